#pragma once
// The bill finder: the modal dialog with which a goods-bill window finds a stored bill of its
// own kind. It lists the kind's bills with at least one line within a date range, narrowed by
// number, goods, partner, department, staff and remark, and returns the chosen number with the
// date range, which the window then uses for its own list of bills.
//
// What it keeps true:
// - Typed filters reach SQL only as bound values; a picked record matches by its code, a typed
//   text (its code cleared by typing) by the text only.
// - An operator limited to his own bills (IsBrow) sees only the bills he made.
// - Without the cost right the total column of the stock bills is not shown to this user; the
//   shared layout rows are not rewritten for it.

#include "bills/finder/FindBillQuery.h"
#include "framework/bases/uFindCode.h"
#include "platform/db/Condition.h"
#include "platform/ui/DateEdit.h"

class QLabel;
class QPushButton;

namespace bills {

class TMyEdit;

class TFrmFindBill : public framework::TFrmFindCode {
    Q_OBJECT
public:
    explicit TFrmFindBill(QWidget* parent = nullptr);

    QString MasterTable;
    QString DetailTable;
    QString FoundBillNo;
    db::Condition DateCondition;

    void SetupForm() override;
    void HidePartner();

    void bt_findClick();
    void bt_okClick();
    void SBtObjClick();
    void SpeedButton1Click();
    void SbtDeptClick();
    void SbtClerkClick();
    void SbtinterfaceClick() override;

    // The filters as they stand.
    FindBillFilter Filter() const;

    ui::DateEdit* Date1;
    ui::DateEdit* Date2;
    QLineEdit* ed_billno;
    QLabel* LbObj;
    TMyEdit* EditObj;
    QToolButton* SBtObj;
    TMyEdit* Ed_Goods;
    QToolButton* SpeedButton1;
    QLineEdit* EditDept;
    QToolButton* SbtDept;
    TMyEdit* EditClerk;
    QToolButton* SbtClerk;
    QLineEdit* EditRem;
    QPushButton* bt_find;
    QPushButton* bt_ok;
    QPushButton* bt_cancel;

protected:
    // "确定", a double click and Enter in the list: the current row's number.
    void ChooseCurrentRow() override;
    void FormClose() override;

private:
    void runList(bool firstList);
    void buildColumns();
};

} // namespace bills
