#pragma once
// "进货订单查询": the purchase-order lines of the condition by date, all of them or only those not
// yet fully received ("未完成", the first choice) or fully received ("已完成"; a line received in
// excess counts as complete); a row opens its order read-only.

#include "framework/bases/DescribedQuery.h"

class QRadioButton;

namespace queries {

class TFrmINOrder : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmINOrder(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    QRadioButton* Rb1; // "全部"
    QRadioButton* Rb2; // "未完成"
    QRadioButton* Rb3; // "已完成"

    // A choice runs the statement again at once under the window's condition.
    void Rb1Click();
    void Rb2Click();
    void Rb3Click();

protected:
    db::Condition OwnCondition() const override;
};

} // namespace queries
