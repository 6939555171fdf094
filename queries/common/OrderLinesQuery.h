#pragma once
// The order-line windows of the purchase and sales queries: the lines of the condition with a
// completion switch in the top panel, "全部", "未完成" (chosen when the window is made: the lines
// not yet fully received or delivered) and "已完成" (a line taken in excess counts as complete).
// A choice runs the statement again at once under the window's condition; the menu and the
// re-query select by the current choice as well.

#include "framework/bases/DescribedQuery.h"

class QRadioButton;

namespace queries {

class TOrderLinesQuery : public framework::TDescribedQuery {
    Q_OBJECT
public:
    TOrderLinesQuery(const framework::QueryDescription& description, QWidget* parent = nullptr);

    QRadioButton* Rb1; // "全部"
    QRadioButton* Rb2; // "未完成"
    QRadioButton* Rb3; // "已完成"

    void Rb1Click();
    void Rb2Click();
    void Rb3Click();

protected:
    db::Condition OwnCondition() const override;
};

} // namespace queries
