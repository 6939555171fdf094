#pragma once
// "单据查询": the frame of the finders a return takes its lines from (the purchase bill of a
// purchase return, the sales bill of a sales return). The clerk finds a bill by dates, number or
// paper number, partner and goods, sees its lines under the bill list and ticks the lines to
// take, which may be edited in the list before they are taken. A descendant names its partner,
// lists the bills and loads the lines of one bill; the caller runs the dialog and, when
// SelectedBillNo is not empty, takes the ticked rows of AdoqLines.
//
// What it keeps true:
// - Nothing is written: ticks and edits live in the rows held in memory, and the lines follow
//   the bill under the cursor (ticks on another bill's lines are dropped).
// - Cancel, Esc and a confirmation on an empty list all leave SelectedBillNo empty.

#include "core/uBaseD.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qv {
class TDBGridEh;
}

namespace bills {

class TFrmFindSourceBill : public core::TFrmBaseD {
    Q_OBJECT
public:
    // `billLayout` and `lineLayout`: the TableStructure layouts of the two lists.
    TFrmFindSourceBill(const QString& billLayout, const QString& lineLayout, QWidget* parent = nullptr);
    ~TFrmFindSourceBill() override;

    // Out: the chosen bill; empty when nothing was chosen.
    QString SelectedBillNo;

    ui::DateEdit* Date1;
    ui::DateEdit* Date2;
    QLineEdit* ed_billno;
    QLabel* LbObj;
    QLineEdit* EditObj;   // partner name shown, code in the tool tip
    QToolButton* SBtObj;
    QLineEdit* EditGoods; // goods name shown, code in the tool tip
    QToolButton* SpeedButton1;
    QPushButton* bt_find;
    qv::TDBGridEh* DBGrid1; // bills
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
    // The lines of the bill under the cursor (kept while the cursor stays on that bill).
    void OpenLines();
    virtual void SBtObjClick() = 0;
    void SpeedButton1Click();
    void BtAllClick();
    void bt_okClick();
    void bt_cancelClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The bill list: on show without the typed conditions (`withConditions` false), on "查询"
    // with them; the lines follow its first bill.
    virtual void ListBills(bool withConditions) = 0;
    // Opens AdoqLines on the lines of `billNo` (empty: none).
    virtual void LoadLines(const QString& billNo) = 0;
    // The chosen bill's partner into the descendant's fields; `chosen` false clears them.
    virtual void TakePartner(bool chosen) = 0;
    // Opens AdoqBills and its first bill's lines.
    void ShowBills(const QString& sql, const db::Params& params);

private:
    QString m_billLayout;
    QString m_lineLayout;
    QString m_shownBill;
};

} // namespace bills
