#pragma once
// The finder "单据查询" of the item-line money bills (and, as TFrmFindBankBill, of the bank bill):
// the modal dialog that lists the stored bills of a date range, newest number first, narrowed by
// number or voucher, counterpart, department, person in charge and remark, and hands back the
// chosen number and the date range last searched.
//
// What it keeps true:
// - Typed filters reach SQL only as bound values; the date range goes back as a condition with
//   bound dates (whole days), never as SQL text.
// - An adjustment window's finder lists only the numbers of its prefix.
// - The range handed back is the one of the last search, not what the date pickers show now.

#include "framework/bases/uFindCode.h"
#include "money/other/FindOtherBillQuery.h"
#include "platform/db/Condition.h"

class QLabel;

namespace bills {
class TMyEdit;
}

namespace ui {
class DateEdit;
}

namespace money {

class TFrmFindOtherBill : public framework::TFrmFindCode {
    Q_OBJECT
public:
    explicit TFrmFindOtherBill(QWidget* parent = nullptr);

    QString MasterTable = QStringLiteral("GoodsFare");
    QString CallerModule;
    QString BillPrefix;
    QString SelectedBillNo;
    db::Condition DateWhere;

    void SetupForm() override;
    void bt_findClick();
    void Bt_okClick();
    void SBtObjClick();
    void SbtDeptClick();
    void SbtClerkClick();
    void SbtinterfaceClick() override;
    OtherFinderInput Filter() const;

    QLineEdit* ed_billno;
    ui::DateEdit* Date1;
    ui::DateEdit* Date2;
    QLabel* LbObj;
    bills::TMyEdit* EditObj;
    QToolButton* SBtObj;
    QLabel* LbDept;
    QLineEdit* EditDept;
    QToolButton* SbtDept;
    bills::TMyEdit* EditClerk;
    QToolButton* SbtClerk;
    QLabel* LbRem;
    QLineEdit* EditRem;
    QPushButton* bt_find;
    QPushButton* Bt_ok;
    QPushButton* bt_cancel;

protected:
    void ChooseCurrentRow() override;
    void FormClose() override;
    // The counterpart of the caller's bills is the person in charge (funds adjustments, bank).
    bool byPerson() const;
    QString m_layout = QStringLiteral("FindOtherBill");

private:
    void runList();
    void buildColumns();
};

// The bank bill's finder: the same dialog over GoodsBank, whose filters are number or voucher,
// person in charge and summary text.
class TFrmFindBankBill : public TFrmFindOtherBill {
    Q_OBJECT
public:
    explicit TFrmFindBankBill(QWidget* parent = nullptr);
    QString& TableName = MasterTable;
    QString& SelectedFundBillNo = SelectedBillNo;
};

} // namespace money
