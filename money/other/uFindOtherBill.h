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

#include "money/other/FindOtherBillQuery.h"
#include "money/uFindMoneyBill.h"
#include "platform/db/Condition.h"

namespace money {

class TFrmFindOtherBill : public TFrmFindMoneyBill {
    Q_OBJECT
public:
    explicit TFrmFindOtherBill(QWidget* parent = nullptr);

    QString CallerModule;
    QString BillPrefix;
    QString SelectedBillNo;
    db::Condition DateWhere;

    void SBtObjClick() override;
    OtherFinderInput Filter() const;

protected:
    void TakePeriod() override;
    void runList() override;
    void ChooseCurrentRow() override;
    // The counterpart of the caller's bills is the person in charge (funds adjustments, bank).
    bool byPerson() const;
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
