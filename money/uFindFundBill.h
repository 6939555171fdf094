#pragma once
// The money-bill finder "单据查询": the modal dialog in which a receipt or payment window (and the
// advance settlements) looks up a stored bill of its master table. It lists the bills of a date
// range, newest number first, narrowed by number or ticket, counterpart, department, clerk,
// remarks and "未对单结算", and hands back the chosen number and the searched date range.
//
// What it keeps true:
// - Typed filters reach SQL only as bound values; the date range goes back as a condition with
//   bound dates (whole days), never as SQL text.
// - Bills goods bills made and reversed bills are never listed.
// - A number taken by 确定 or a double click stays the result, also when the dialog is then
//   closed with 取消.

#include "framework/bases/uFindCode.h"
#include "money/FindFundBillQuery.h"
#include "platform/db/Condition.h"

class QCheckBox;
class QLabel;

namespace bills {
class TMyEdit;
}

namespace ui {
class DateEdit;
}

namespace money {

class TFrmFindFundBill : public framework::TFrmFindCode {
    Q_OBJECT
public:
    explicit TFrmFindFundBill(QWidget* parent = nullptr);

    QString MasterTable = QStringLiteral("GoodsGet");
    int AdvanceMode = 0;
    QString FoundBillNo;
    db::WhereText WhereText;

    void SetupForm() override;
    void bt_findClick();
    void Bt_okClick();
    void SBtObjClick();
    void SbtDeptClick();
    void SbtClerkClick();
    void SbtinterfaceClick() override;
    // The filters as they stand.
    FundFinderInput Filter() const;

    QLineEdit* ed_billno;
    ui::DateEdit* Date1;
    ui::DateEdit* Date2;
    bills::TMyEdit* EditObj;
    QToolButton* SBtObj;
    QLineEdit* EditDept;
    QToolButton* SbtDept;
    bills::TMyEdit* EditClerk;
    QToolButton* SbtClerk;
    QLineEdit* EditRem;
    QCheckBox* ChkBill;
    QPushButton* bt_find;
    QPushButton* Bt_ok;
    QPushButton* bt_cancel;

protected:
    void ChooseCurrentRow() override;
    void FormClose() override;

private:
    void runList();
    void buildColumns();
};

} // namespace money
