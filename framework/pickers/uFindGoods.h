#pragma once
// The plain goods picker "选择商品": one goods item for the bill finders, the stock-taking and
// recipe windows, the condition dialogs and the alert window.
//
// Contract: the caller creates it, may put the typed text into SelectedId (the first filter) and
// its own component name into CallerModule, runs it through ui::DialogService::exec and reads
// SelectedId (the goods code; empty: nothing chosen) and SelectedName (its name).
//
// It lists service goods for every caller; a typed search covers every category whatever the
// tree shows; its mode box does not remember the mode (only F6 does).

#include "framework/pickers/GoodsPicker.h"

class QAction;

namespace framework
{

class TFrmFindGoods : public GoodsPicker
{
    Q_OBJECT
public:
    explicit TFrmFindGoods(QWidget* parent = nullptr);

    // "查看仓库" of the list's menu, and the right mouse button on the list.
    void ShowStockClick();

    QAction* NShowStock;

protected:
    GoodsPickerQuery ListHead() const override;
    bool TypedSearchKeepsCategory() const override { return false; }
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace framework
