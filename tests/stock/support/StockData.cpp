/*
 * Seeds a database and the session's settings with a small fixed set of stock data, reads stock
 * rows and bill lines back, and runs bill saves through BillStore. Headers and lines use ids
 * written out here, so InstallStockData has to run before helpers that rely on those rows. A save
 * flows from StockLine records through StockHeader, which totals them, into the rules object that
 * the store is built with.
 */
#include "tests/stock/support/StockData.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "tests/support/Rows.h"

namespace test {

void InstallStockData(db::Connection& c)
{
    const char* statements[] = {
        "insert into Goods (Id, Name, Unit, InPrice, LastInPrice, QtyRate, Unit1) values "
        "('A1', '苹果', '斤', 5, 5, 12, '箱'), ('A2', '香蕉', '斤', 3, 3, 0, '')",
        "insert into Storage (Id, Name) values ('A', '一号仓'), ('B', '二号仓'), ('C', '三号仓')",
        "insert into Operationer (Id, Name, Department) values ('Y1', '王五', '仓储部')",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
    // A reference into the session, so these settings outlast the call and apply to whatever runs
    // in that session afterwards.
    core::TAcctSettings& a = core::Session().AcctSettings;
    a.SumDeci = 2;
    a.PriceDeci = 2;
    a.QuantDeci = 2;
    a.Ischeck = false;
    a.IfExcess = false;
    a.IsNoHint = false;
    a.Billfmt = 0;
    a.SelStorage.clear();
    a.StartDate = QDate(2024, 1, 1);
}

void PutStock(db::Connection& c, const QString& goods, const QString& storage, double qty, double costPrice,
              double costSum)
{
    // The named values :q, :p and :c each fill two columns: quantity 10, price 5 and sum 50 become
    // both the current and the opening figures. The sum is stored as given, not computed from
    // quantity and price.
    c.execute(QStringLiteral("insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, FirstQty, FirstPrice, "
                             "FirstSum) values (:g, :s, :q, :p, :c, :q, :p, :c)"),
              {{":g", goods}, {":s", storage}, {":q", qty}, {":p", costPrice}, {":c", costSum}});
}

QString StockText(db::Connection& c, const QString& goods, const QString& storage)
{
    const QString row = joined(c, QStringLiteral("select Quantity, CostPrice, CostSum from GoodsStock "
                                                 "where GoodsId = :g and StorageNo = :s"),
                               {{":g", goods}, {":s", storage}});
    // A row that was found has separators in its text even when its columns are null, so empty
    // text means that no row matched.
    return row.isEmpty() ? QStringLiteral("none") : row;
}

bills::BillRecord StockLine(const QString& goods, double quantity, double price, const QString& storage)
{
    bills::BillRecord r;
    r.set(QStringLiteral("GoodsId"), goods);
    r.set(QStringLiteral("GoodsName"), goods == QStringLiteral("A1") ? QStringLiteral("苹果") : QStringLiteral("香蕉"));
    r.set(QStringLiteral("StorageNo"), storage);
    r.set(QStringLiteral("Quantity"), quantity);
    r.set(QStringLiteral("Price"), price);
    // Rounded per line because StockHeader adds up the Sums as they stand: 2.5 at 1.25 is 3.125
    // before rounding.
    r.set(QStringLiteral("Sums"), core::RoundHalfAway(2, quantity * price));
    r.set(QStringLiteral("CostPrice"), 0);
    return r;
}

QList<bills::BillRecord> StoredStockLines(db::Connection& c, const stock::StockBillKind& kind, const QString& number)
{
    // A table name cannot be a bound parameter, so it is put into the text while the bill number
    // is bound. Id settles the order of lines with equal ItemIndex.
    db::Statement st(c, QStringLiteral("SELECT * FROM %1 WHERE BillNo = :n ORDER BY ItemIndex, Id").arg(kind.DetailTable));
    st.bind(QStringLiteral(":n"), number);
    QList<bills::BillRecord> out;
    while (st.step()) {
        bills::BillRecord r = bills::BillRecord::fromStatement(st);
        r.set(QStringLiteral("GoodsName"), r.text(QStringLiteral("GoodsId")) == QStringLiteral("A1") ? QStringLiteral("苹果")
                                                                                                    : QStringLiteral("香蕉"));
        out.append(r);
    }
    return out;
}

stock::StockBillHeader StockHeader(const QList<bills::BillRecord>& lines)
{
    stock::StockBillHeader h;
    h.Dates = core::Session().BusinessDate;
    h.Type = QStringLiteral("报损");
    h.Clerk = QStringLiteral("Y1");
    h.ClerkName = QStringLiteral("王五");
    h.Remark = QStringLiteral("备");
    h.StorageNo = QStringLiteral("A");
    h.StorageName = QStringLiteral("一号仓");
    h.StorageNo2 = QStringLiteral("B");
    h.StorageName2 = QStringLiteral("二号仓");
    for (const bills::BillRecord& l : lines) h.TotalSum += l.number(QStringLiteral("Sums"));
    return h;
}

bills::BillStore StockStore(db::Connection& c, stock::StockBillRules& rules)
{
    bills::BillStore s(c, rules);
    s.MasterTable = rules.Kind.MasterTable;
    s.DetailTable = rules.Kind.DetailTable;
    return s;
}

QString SaveStockBill(db::Connection& c, stock::StockBillRules& rules, const QString& shown,
                      const QList<bills::BillRecord>& lines, bills::BillStore::Result* result)
{
    // Replaces any header the caller had set on rules, and the new one stays there after the call.
    rules.Header = StockHeader(lines);
    bills::BillStore s = StockStore(c, rules);
    const bills::BillStore::Result r = s.Save(shown, {lines});
    if (result) *result = r;
    return r == bills::BillStore::Result::Done ? s.SavedNumber() : QString();
}

} // namespace test
