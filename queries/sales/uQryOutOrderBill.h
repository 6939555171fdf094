#pragma once
// "销售订单查询" (module FrmOutOrderBill): the sales orders of the condition, one row per order
// with its client's and salesman's names; a row opens its order read-only, and "中止执行" stops
// the order under the cursor (SalesOrderStop) with the right REdit of the sales-order window.

#include "framework/bases/DescribedQuery.h"

class QPushButton;

namespace queries {

class TFrmOutOrderBill : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOutOrderBill(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    // Stops the order under the cursor; afterwards the list is read again and the cursor is back
    // on that order. Nothing happens on an empty list.
    void BtStopClick();

    QPushButton* BtStop;
};

} // namespace queries
