#pragma once
// What a purchase bill must pass before its save transaction begins, in the order the clerk is
// told: the date against the start of accounts, closed months and the business date, the
// supplier, the lines, the payment account, and per line its quantity, its storage and the stock
// it would leave.
//
// What it keeps true:
// - The first refusal is shown (an information box, or an error box naming the goods code for a
//   line) and ends the checks; nothing is written either way.
// - Only a bill dated after the business date is a question; every other check refuses.
// - Stock must stay non-negative unless the set allows negative stock (IfExcess) or posts only
//   at the audit (Ischeck); service goods need neither a storage nor stock.
// - An edit never takes a line away from the purchase returns that name it, nor lowers it below
//   the quantity they returned.

#include "bills/base/BillRecord.h"

#include <QDate>
#include <QList>

class QWidget;

namespace db {
class Connection;
}

namespace bills {

struct PurchaseCheckInput {
    QDate BillDate;
    QString SupplierText; // the supplier edit as shown
    QString PaymentText;  // the payment field as typed
    QString AccountNo;
    bool StoredBill = false; // a stored bill being edited (its lines carry their stored Id)
    QString BillNo;          // the stored bill's number in an edit
    QList<BillRecord> Lines; // GoodsId, Quantity, StorageNo, Id
};

bool CheckPurchaseBill(db::Connection& connection, const PurchaseCheckInput& input, QWidget* parent = nullptr);

} // namespace bills
