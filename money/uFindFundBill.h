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

#include "money/FindFundBillQuery.h"
#include "money/uFindMoneyBill.h"
#include "platform/db/Condition.h"

class QCheckBox;

namespace money {

class TFrmFindFundBill : public TFrmFindMoneyBill {
    Q_OBJECT
public:
    explicit TFrmFindFundBill(QWidget* parent = nullptr);

    int AdvanceMode = 0;
    QString FoundBillNo;
    db::WhereText WhereText;

    void SetupForm() override;
    void SBtObjClick() override;
    // The filters as they stand.
    FundFinderInput Filter() const;

    QCheckBox* ChkBill;

protected:
    QDate FirstDate() const override;
    void TakePeriod() override;
    void runList() override;
    void ChooseCurrentRow() override;
};

} // namespace money
