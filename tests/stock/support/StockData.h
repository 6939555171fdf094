#pragma once
// The account set the stock tests move goods in: goods A1 苹果 (purchase price 5, 12 per 箱) and
// A2 香蕉 (purchase price 3), storages A 一号仓, B 二号仓 and C 三号仓, staff Y1 王五, amounts,
// prices and quantities to 2 decimals, no stock yet. And a stock bill saved and deleted through
// the same store and rules as the window.

#include "bills/base/BillStore.h"
#include "stock/StockBillRules.h"
#include "tests/support/SessionFixture.h"

namespace test {

void InstallStockData(db::Connection& connection);
// A stock row that is also the item's opening stock, so that stock = opening + ledger holds.
void PutStock(db::Connection& connection, const QString& goods, const QString& storage, double qty, double costPrice,
              double costSum);
// "quantity/cost price/cost sum" of a stock row, "none" without one.
QString StockText(db::Connection& connection, const QString& goods, const QString& storage);

// A line as the grid hands it to the save.
bills::BillRecord StockLine(const QString& goods, double quantity, double price, const QString& storage = "A");
// The stored lines of a bill, as the window reloads them for an edit.
QList<bills::BillRecord> StoredStockLines(db::Connection& connection, const stock::StockBillKind& kind,
                                          const QString& number);
// The header of a bill by Y1 on the business date, storage A (a transfer: from A to B).
stock::StockBillHeader StockHeader(const QList<bills::BillRecord>& lines);

bills::BillStore StockStore(db::Connection& connection, stock::StockBillRules& rules);
// Saves through BillStore with the header of StockHeader; the number saved (empty when not done).
QString SaveStockBill(db::Connection& connection, stock::StockBillRules& rules, const QString& shown,
                      const QList<bills::BillRecord>& lines, bills::BillStore::Result* result = nullptr);

} // namespace test
