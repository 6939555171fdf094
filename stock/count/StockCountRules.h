#pragma once
// What saving and deleting a stock count writes, as the hooks of the goods-bill save: the header
// fields of GoodsCheck, each counted difference entered into the counted storage as "调整库存"
// (a loss as a negative receipt) with its goods-ledger row, the undo of a stored line; and the
// stock rows the bulk entry offers for counting.
//
// What it keeps true:
// - Every write runs inside the store's transaction; values reach SQL only as bound parameters.
// - A difference enters at the storage's cost at the moment of the save, and the line's Price
//   and Sums are set to exactly that cost, so the ledger row equals the stock change and the
//   delete takes back exactly what the save brought (not the price read when the line was filled).
// - Lines without a difference move nothing and write no ledger row; a stored line is undone
//   only when the stored bill moved stock (its own IsRk), whatever the account setting says today.

#include "bills/base/BillHooks.h"
#include "platform/db/Condition.h"

#include <QDate>
#include <QList>

namespace db {
class Connection;
}

namespace stock {

struct StockCountHeader {
    QDate Dates;
    QString StorageNo;
    QString StorageName;
    QString Clerk;
    QString ClerkName;
    QString Remark;
};

class StockCountRules : public bills::BillHooks {
public:
    StockCountHeader Header;

    void WriteMaster(bills::BillWrite& w) override;
    void WriteLine(bills::BillWrite& w, bills::BillRecord& line) override;
    void AfterLines(bills::BillWrite& w) override;
    void ReverseLine(bills::BillWrite& w, const bills::BillRecord& storedLine) override;
    bool PostLineStock(bills::BillWrite& w, bills::BillRecord& line) override;
    bool UndoLineStock(bills::BillWrite& w, const bills::BillRecord& storedLine) override;
};

// The count of one goods item read from a stock row: book and counted quantity, no difference.
struct CountedStock {
    QString GoodsId, GoodsName, Unit, Model, Standard, Factory;
    double Quantity = 0;
    double CostPrice = 0;
};

// The rows of QueryStock that satisfy `where` (the bulk entry's condition), ordered by goods.
QList<CountedStock> StockRowsToCount(db::Connection& connection, const db::Condition& where);

} // namespace stock
