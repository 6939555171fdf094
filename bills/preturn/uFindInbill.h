#pragma once
// "单据查询": the purchase bill a purchase return answers, on the frame of the return finders.
// The caller sets SupplierId and SupplierName (the return's supplier, may be empty), runs the
// dialog, and when SelectedBillNo is not empty takes the supplier and the ticked rows of AdoqLines.
//
// What it keeps true:
// - Each line offers what is left to return of it (its quantity less every earlier return) and
//   carries its Id as InLineId; lines returned in full are not offered.
// - Every typed value reaches SQL as a bound value.

#include "bills/finder/uFindSourceBill.h"

namespace bills {

class TFrmFindInBill : public TFrmFindSourceBill {
    Q_OBJECT
public:
    explicit TFrmFindInBill(QWidget* parent = nullptr);

    // In: the return's supplier; out: the supplier of the chosen purchase bill.
    QString SupplierId;
    QString SupplierName;

    void SetupForm() override;
    void SBtObjClick() override;

protected:
    void ListBills(bool withConditions) override;
    void LoadLines(const QString& billNo) override;
    void TakePartner(bool chosen) override;
};

} // namespace bills
