#pragma once
// "商品组拆查询": the lines of assembly and disassembly bills by date, those put into stock ("查进仓",
// chosen when the window opens) or those taken out of it ("查出仓"); a choice runs the statement
// again at once under the window's condition and captions. Only "查看单据(&L)" opens a line's bill
// (the grid has no double click), with both line lists and the buttons of its browse state.

#include "framework/bases/DescribedQuery.h"

class QRadioButton;

namespace queries {

class TFrmCombGoods : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmCombGoods(QWidget* parent = nullptr);
    // The lines put into stock: the menu's and the dialog's description.
    static const framework::QueryDescription& Description();
    // The lines taken out of stock.
    static const framework::QueryDescription& OutDescription();

    QRadioButton* Rb1; // "查进仓"
    QRadioButton* Rb2; // "查出仓"

    void Rb1Click();
    void Rb2Click();

protected:
    const framework::QueryDescription& StatementDescription() const override;
};

} // namespace queries
