#include "tests/queries/support/BookLines.h"

#include "bills/base/BillStore.h"

#include <gtest/gtest.h>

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
    r.set(QStringLiteral("Sums"), l.quantity * l.price);
    r.set(QStringLiteral("TaxSums"), 0.0);
    r.set(QStringLiteral("OrderNo"), QString::fromUtf8(l.orderNo));
    return r;
}

QString SaveBookBill(db::Connection& c, bills::BillHooks& rules, const char* master, const char* detail,
                     const QList<bills::BillRecord>& lines)
{
    bills::BillStore store(c, rules);
    store.MasterTable = QString::fromLatin1(master);
    store.DetailTable = QString::fromLatin1(detail);
    const bills::BillStore::Result result = store.Save(QString(), {lines});
    EXPECT_EQ(result, bills::BillStore::Result::Done) << master;
    return store.SavedNumber();
}

} // namespace test
