#pragma once
// "选择销售订单": the open sales orders of one client in a date range (the business month at
// first) and the open lines of the order under the cursor, to be ticked. The caller sets
// ClientFilter, runs the dialog and reads ChosenOrderNo (empty: nothing chosen), GivePlace and
// TickedLines(); the ticks live only in the dialog's line list, never in the database.

#include "bills/base/BillRecord.h"
#include "core/uBaseD.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"

class QPushButton;

namespace qv {
class TDBGridEh;
}

namespace sales {

class TFrmSelectOutOrder : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmSelectOutOrder(QWidget* parent = nullptr);
    ~TFrmSelectOutOrder() override;

    QString ClientFilter;  // in: the client code
    QString ChosenOrderNo; // out
    QString GivePlace;     // out: the chosen order's delivery place

    ui::DateEdit* Date1;
    ui::DateEdit* Date2;
    qv::TDBGridEh* DBGrid1;
    qv::TDBGridEh* DBGrid2;
    QPushButton* bt_find;
    QPushButton* bt_ok;
    QPushButton* bt_cancel;
    QPushButton* BtAll;
    db::Query ADOqFind;
    db::Query AdoqLines;
    db::DataSource DsFind;
    db::DataSource DsLines;

    void SetupForm() override;
    // Enter in a date moves on to the next control (the end date, then "查询").
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;
    void bt_findClick();
    void bt_okClick();
    void bt_cancelClick();
    void BtAllClick();
    void ADOqFindAfterScroll();
    // The ticked lines of the order list's current order, in list order.
    QList<bills::BillRecord> TickedLines() const;

private:
    void openOrders();
};

} // namespace sales
