#pragma once
// What saving and deleting a cost-price adjustment writes, as the hooks of the goods-bill save:
// each line revalues the stock of one goods item in one storage at its new price, the whole
// stock when the line's quantity is the stock quantity, otherwise only that quantity; a goods-
// ledger row "成本调价" of quantity 0 carries the revaluation amount. Stock quantities never move.
//
// What it keeps true:
// - It posts at every save and its delete undoes it, whatever the audit setting says: the bill
//   has no stock flag.
// - The line keeps what its undo needs: the old cost price (Price1 shown, CostPrice before the
//   posting) and the revaluation amount (CostSum); the undo takes back exactly that amount and
//   restores the old price while the stock quantity has not moved since.
// - Goods without a stock row in the storage get one (quantity 0) at the line's price, so an
//   adjustment sets the cost price of goods not yet in stock.
// - Every write runs inside the store's transaction; values reach SQL only as bound parameters.

#include "bills/base/BillHooks.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace stock {

struct ChgPriceHeader {
    QDate Dates;
    QString StorageNo;
    QString StorageName;
    QString Clerk;
    QString ClerkName;
    QString Department;
    QString Remark;
    double TotalSum = 0;
};

class ChgPriceRules : public bills::BillHooks {
public:
    ChgPriceHeader Header;

    void WriteMaster(bills::BillWrite& w) override;
    void WriteLine(bills::BillWrite& w, bills::BillRecord& line) override;
    void ReverseLine(bills::BillWrite& w, const bills::BillRecord& storedLine) override;
    bool AlwaysPostsStock() const override { return true; }
};

// The save's check of one line: the quantity may not exceed a positive stock of the goods in the
// storage. Empty when it passes, else the refusal.
QString ChgPriceQuantityRefusal(db::Connection& connection, const QString& goods, const QString& storage, double quantity);

} // namespace stock
