#pragma once
// "单据查询": the purchase bill a purchase return answers. The clerk finds a purchase bill by
// dates, number or paper number, supplier and goods, and ticks the lines to return, which may be
// edited in the list before they are taken. The caller sets SupplierId and SupplierName (the
// return's supplier, may be empty), runs the dialog, and when SelectedBillNo is not empty takes
// the supplier and the ticked rows of AdoqLines.
//
// What it keeps true:
// - Each line offers what is left to return of it (its quantity less every earlier return) and
//   carries its Id as InLineId; lines returned in full are not offered.
// - Nothing is written: ticks and edits live in the rows held in memory. Every typed value
//   reaches SQL as a bound value.

#include "core/uBaseD.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qv {
class TDBGridEh;
}

namespace bills {

class TFrmFindInBill : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmFindInBill(QWidget* parent = nullptr);
    ~TFrmFindInBill() override;

    // In: the return's supplier; out: the supplier of the chosen purchase bill.
    QString SupplierId;
    QString SupplierName;
    // Out: the chosen purchase bill; empty when nothing was chosen.
    QString SelectedBillNo;

    QDateEdit* Date1;
    QDateEdit* Date2;
    QLineEdit* ed_billno;
    QLabel* LbObj;
    QLineEdit* EditObj;   // supplier name shown, code in the tool tip
    QToolButton* SBtObj;
    QLineEdit* EditGoods; // goods name shown, code in the tool tip
    QToolButton* SpeedButton1;
    QPushButton* bt_find;
    qv::TDBGridEh* DBGrid1; // purchase bills
    qv::TDBGridEh* DBGrid2; // lines of the current bill
    QPushButton* BtAll;
    QPushButton* bt_ok;
    QPushButton* bt_cancel;
    db::Query AdoqBills;
    db::Query AdoqLines;
    db::DataSource DsBills;
    db::DataSource DsLines;

    void SetupForm() override;
    void bt_findClick();
    // The lines of the bill under the cursor.
    void OpenLines();
    void SBtObjClick();
    void SpeedButton1Click();
    void BtAllClick();
    void bt_okClick();
    void bt_cancelClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listBills(bool withConditions);
    QString m_shownBill;
};

} // namespace bills
