#pragma once
// What the sales dialogs read, as plain statements over the business connection: the open sales
// orders of a client and their open lines, the receipts of one sales bill, the recipes and the
// lines of one recipe. Nothing here writes.
//
// What it keeps true:
// - A client filter matches the client code exactly (an empty filter matches every client), so a
//   bill of one client never delivers another client's order; typed text reaches SQL only as a
//   bound value.
// - Date ranges are whole days, whatever time of day a stored date holds.

#include "bills/base/BillRecord.h"
#include "platform/db/Condition.h"

#include <QDate>

namespace db {
class Connection;
}

namespace sales {

// The order list of the sales-order picker: one row per order with open lines, numbered
// BillNo, Dates, Sums (of the open lines), GiveDate, OriginalNo, GivePlace, by number.
struct SqlWithCondition {
    QString Sql;
    db::Condition Where;
    QString Tail;
};
SqlWithCondition OpenSalesOrdersQuery(const QString& clientFilter, const QDate& from, const QDate& to);
// The open lines of one order from QueryOutOrder, with Notqty and the tick isSelect.
SqlWithCondition OpenOrderLinesQuery(const QString& orderNo);

// The receipts of one sales bill.
struct ReceiptHistory {
    QString ClientId;
    QString ClientName;
    double Total = 0;    // the lines' amounts
    double Received = 0; // every allocation line of the bill
    double NotPaid() const;
};
ReceiptHistory ReadReceiptHistory(db::Connection& connection, const QString& salesBillNo);
// Dates, FundBillNo, AccountNo, ThisPay of every receipt settled against the bill.
SqlWithCondition ReceiptRowsQuery(const QString& salesBillNo);

// The recipe list: recipes with lines, filtered by product (code equal or name containing) and
// number (OriginalNo equal); empty filters list all.
SqlWithCondition RecipesQuery(const QString& product, const QString& number);
// The lines of one recipe from QueryMix, in line order.
QList<bills::BillRecord> RecipeLines(db::Connection& connection, const QString& recipeNo);
// The quantity a recipe line puts on a bill.
double RecipeQuantity(double recipeQuantity, double procQty, double batchQty);

} // namespace sales
