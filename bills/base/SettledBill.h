#pragma once
// What a bill keeps while receipts or payments settle it (their allocation lines name it): a goods
// bill or a receivable or payable adjustment is not deleted, its partner does not change and its
// amount does not fall below what they settled. Otherwise a money bill would point at a missing bill or at another partner's bill, and
// the partner's balance in the money ledger would no longer be what its open bills add up to.
// The clerk deletes or changes the receipt or payment first.
//
// What it keeps true:
// - The bill's own money record (paid, received or refunded on the bill, its FundBillNo) settles
//   nothing here: it lives and dies with the bill and is never counted.
// - Every other money bill whose lines name the bill counts: a receipt or payment, and an advance
//   or an order's prepayment allocated over it later.
// - Both refusals run inside the bill's save or delete transaction: the clerk is told and the
//   transaction is silently abandoned, so nothing of the attempt is written.
// - Values reach SQL only as bound parameters; table and column names are the program's own.

#include "bills/base/BillHooks.h"

namespace bills
{

// Where the money bills that settle one kind of bill keep their lines.
struct SettlingBook {
    QString LineTable;     // DetailPay or DetailGet
    QString PartnerColumn; // the bill's partner: Supplier or Client
    QString MoneyWord;     // "付款" or "收款"
    QString PartnerWord;   // "供应商" or "客户"
    double Sign = 1;       // -1 for a return or a decrease: the open-bill list counts it against
                           // its partner
};

// Purchase bills and purchase returns (payments); sales bills and sales returns (receipts).
SettlingBook PurchaseSettling(bool isReturn);
SettlingBook SalesSettling(bool isReturn);
// Receivable adjustments (receipts) and payable adjustments (payments); their partner is in
// Client whichever side they are on.
SettlingBook AdjustmentSettling(bool payable, bool decrease);

// The lines of other money bills naming `bill` (its own records left out) and what they settled
// (ThisPay and ThisDecSum, as the open-bill list counts them), in the bill's own sign.
struct Settlement {
    int Lines = 0;
    double Amount = 0;
};
Settlement SettledOn(db::Connection& connection, const SettlingBook& book, const QString& bill,
                     const QStringList& ownRecords);

// A stored bill's partner and amount against what its save would store.
struct BillChange {
    QString StoredPartner;
    QString Partner;
    double StoredAmount = 0;
    double Amount = 0;
};

// The rule on any bill, inside its delete or save transaction: while money bills other than
// `ownRecords` settle `bill`, its delete, a change of partner or an amount lowered below what
// they settled is refused with the texts below, and the transaction stops.
void RefuseDeletingSettledBill(db::Connection& connection, const SettlingBook& book,
                               const QString& bill, const QStringList& ownRecords = {});
void RefuseChangingSettledBill(db::Connection& connection, const SettlingBook& book,
                               const QString& bill, const BillChange& change,
                               const QStringList& ownRecords = {});

// The first step of a goods bill's delete, inside its transaction: while money bills settle it,
// "该单据已有付款，不能删除!" (收款) and the delete stops.
void RefuseDeletingSettledBill(BillWrite& w, const SettlingBook& book);
// The last step of an edited goods bill's WriteMaster, w.Master holding the bill as it will be
// stored: while money bills settle it, its partner stays and its amount (TotalSum less DecSum)
// is not lowered below what they settled; otherwise the clerk is told and the save stops.
void RefuseChangingSettledBill(BillWrite& w, const SettlingBook& book);

} // namespace bills
