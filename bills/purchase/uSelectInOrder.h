#pragma once
// "选择进货订单": the purchase orders of a supplier (dated within the chosen range) that still
// have lines not received in full, and below them the open lines of the order under the cursor,
// each with a tick. The caller sets SupplierCode, runs the dialog and reads ChosenOrderNo (empty
// when cancelled) and the ticked rows of AdoqLines as the dialog left them.
//
// What it keeps true: nothing is written; the ticks live in the rows held in memory. Dates and
// codes reach SQL only as bound values.

#include "core/uBaseD.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"

class QPushButton;

namespace qv {
class TDBGridEh;
}

namespace bills {

class TFrmSelectInOrder : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmSelectInOrder(QWidget* parent = nullptr);
    ~TFrmSelectInOrder() override;

    // In: the supplier whose orders are listed (a code containing it matches; empty: all).
    QString SupplierCode;
    // Out: the order chosen; empty when cancelled.
    QString ChosenOrderNo;

    ui::DateEdit* Date1;
    ui::DateEdit* Date2;
    QPushButton* BtQuery;
    qv::TDBGridEh* DBGrid1; // orders
    qv::TDBGridEh* DBGrid2; // open lines of the order
    QPushButton* BtSelectAll;
    QPushButton* BtOk;
    QPushButton* BtCancel;
    db::Query AdoqOrders;
    db::Query AdoqLines;
    db::DataSource DsOrders;
    db::DataSource DsLines;

    void SetupForm() override;
    // "查询": the orders of the dates as entered.
    void BtQueryClick();
    // The open lines of the order under the cursor.
    void OpenLines();
    // "全选": every listed line ticked.
    void BtSelectAllClick();
    // "确定", a double click or Enter in the order list.
    void BtOkClick();
    void BtCancelClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_shownOrder;
};

} // namespace bills
