/*
 * Prepares an account set and builds the headers, lines and stores that the sales-return tests
 * feed into checks and saves. InstallReturnData has to run before the rest, because the tests
 * count on its stock and cost. Lines go into the header, whose total is added up from them, and
 * the two readers return stored lines and Ids in line order, so a test can address them by
 * position.
 */
#include "tests/sales/sreturn/ReturnData.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "tests/sales/support/SalesData.h"

namespace test {

void InstallReturnData(db::Connection& c)
{
    InstallSalesData(c);
    // The sums are 10 units times 30, so price and sum agree with the quantity already in the row.
    c.execute(QStringLiteral("UPDATE GoodsStock SET CostPrice = 30, CostSum = 300, FirstPrice = 30, FirstSum = 300 "
                             "WHERE GoodsId = 'A1' AND StorageNo = 'A'"));
}

sales::SalesReturnHeader SalesReturnHeaderFor(const QList<bills::BillRecord>& lines, const QString& sourceBill)
{
    sales::SalesReturnHeader h;
    h.Dates = core::Session().BusinessDate;
    h.Client = QStringLiteral("C1");
    h.ClientName = QStringLiteral("客户甲");
    h.Clerk = QStringLiteral("Y1");
    h.ClerkName = QStringLiteral("王五");
    h.StorageNo = QStringLiteral("A");
    h.StorageName = QStringLiteral("一号仓");
    // Lower case with a trailing blank, while the rules test expects the saved BillOutNo to equal
    // the sale's own number. Without a source this is a lone blank.
    h.BillOutNo = sourceBill.toLower() + QStringLiteral(" ");
    h.CurrentGoodsName = QStringLiteral("苹果");
    for (const bills::BillRecord& l : lines) h.TotalSum += l.number(QStringLiteral("Sums"));
    return h;
}

bills::BillRecord SalesReturnLine(const QString& goods, double quantity, double price, qint64 sourceLine)
{
    bills::BillRecord r = SalesLine(goods, quantity, price);
    // With 0 the column stays unset, as in a line typed by hand.
    if (sourceLine) r.set(sales::SalesReturnRules::SourceLineColumn, sourceLine);
    return r;
}

QList<bills::BillRecord> StoredReturnLines(db::Connection& c, const QString& number)
{
    db::Statement st(c, QStringLiteral("SELECT * FROM DetailGsOutT WHERE BillNo = :n ORDER BY ItemIndex, Id"));
    st.bind(QStringLiteral(":n"), number);
    QList<bills::BillRecord> out;
    while (st.step()) out.append(bills::BillRecord::fromStatement(st));
    return out;
}

QList<qint64> SalesLineIds(db::Connection& c, const QString& number)
{
    db::Statement st(c, QStringLiteral("SELECT Id FROM DetailGsO WHERE BillNo = :n ORDER BY ItemIndex, Id"));
    st.bind(QStringLiteral(":n"), number);
    QList<qint64> ids;
    while (st.step()) ids.append(st.value(0).toLongLong());
    return ids;
}

bills::BillStore SalesReturnStore(db::Connection& c, sales::SalesReturnRules& rules)
{
    bills::BillStore s(c, rules);
    s.MasterTable = QStringLiteral("GoodsOutT");
    s.DetailTable = QStringLiteral("DetailGsOutT");
    return s;
}

} // namespace test
