/*
 * Turns the tests' short lines into bill records set column by column, and hands them to
 * SaveNewBill with the caller's rules, which carry the bill's header.
 */
#include "tests/queries/support/BookLines.h"

#include "tests/queries/support/SaveBill.h"

namespace test {

bills::BillRecord BookLineRecord(const BookLine& l, const QString& storage)
{
    bills::BillRecord r;
    r.set(QStringLiteral("GoodsId"), QString::fromUtf8(l.goods));
    r.set(QStringLiteral("StorageNo"), storage);
    r.set(QStringLiteral("Quantity"), l.quantity);
    r.set(QStringLiteral("Price"), l.price);
    r.set(QStringLiteral("Rebate"), 0.0);
    r.set(QStringLiteral("TaxRate"), 0.0);
    // The sum is worked out here and never passed in: 10 at a price of 4 gives 40.
    r.set(QStringLiteral("Sums"), l.quantity * l.price);
    r.set(QStringLiteral("TaxSums"), 0.0);
    r.set(QStringLiteral("OrderNo"), QString::fromUtf8(l.orderNo));
    return r;
}

QString SaveBookBill(db::Connection& c, bills::BillHooks& rules, const char* master, const char* detail,
                     const QList<bills::BillRecord>& lines)
{
    return SaveNewBill(c, rules, QString::fromLatin1(master), QString::fromLatin1(detail), {lines});
}

} // namespace test
