/*
 * Builds the picker queries in three pieces and reads receipt totals and recipe lines directly.
 * Where must go between Sql and Tail, because Tail starts with GROUP BY or ORDER BY. The query
 * builders touch no database, whereas ReadReceiptHistory and RecipeLines run their statements on
 * the connection they are given. Typed filters are trimmed, and a blank one adds no condition.
 */
#include "sales/SalesPickers.h"

#include "core/uFunction.h"
#include "framework/bases/uBaseCond.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace sales {

SqlWithCondition OpenSalesOrdersQuery(const QString& clientFilter, const QDate& from, const QDate& to)
{
    SqlWithCondition q;
    q.Sql = QStringLiteral("SELECT m.BillNo AS BillNo, m.Dates AS Dates, SUM(d.Sums) AS Sums, m.GiveDate AS GiveDate, "
                           "m.OriginalNo AS OriginalNo, m.GivePlace AS GivePlace "
                           "FROM GoodsOutOrder m JOIN DetailOutOrder d ON d.BillNo = m.BillNo");
    // The test drops single lines before the grouping, so Sums adds the full amounts of open
    // lines: with one line of 100 fully delivered and one of 50 partly delivered, the order shows
    // 50. An order with no open line disappears, and an empty BeQuantity counts as nothing
    // delivered.
    q.Where = framework::TFrmBaseCond::PeriodCondition(from, to, QStringLiteral("m.Dates")) &&
              db::Condition(QStringLiteral("d.Quantity > COALESCE(d.BeQuantity, 0)"));
    if (!clientFilter.trimmed().isEmpty()) q.Where &= db::Condition::equals(QStringLiteral("m.Client"), clientFilter.trimmed());
    q.Tail = QStringLiteral(" GROUP BY m.BillNo, m.Dates, m.GiveDate, m.GivePlace, m.OriginalNo ORDER BY m.BillNo");
    return q;
}

SqlWithCondition OpenOrderLinesQuery(const QString& orderNo)
{
    SqlWithCondition q;
    q.Sql = QStringLiteral("SELECT * FROM QueryOutOrder");
    q.Where = db::Condition::equals(QStringLiteral("BillNo"), orderNo) &&
              db::Condition(QStringLiteral("Quantity > COALESCE(BeQuantity, 0)"));
    q.Tail = QStringLiteral(" ORDER BY ItemIndex, Id");
    return q;
}

double ReceiptHistory::NotPaid() const
{
    // Rounding again after the subtraction removes binary remainders, so a settled bill gives
    // exactly 0; receipts above the total give a negative result.
    return core::RoundHalfAway(4, Total - Received);
}

ReceiptHistory ReadReceiptHistory(db::Connection& c, const QString& billNo)
{
    ReceiptHistory h;
    {
        // The inner join gives no row for a bill without lines, which leaves ClientId empty and
        // Total 0, while Received is still read below.
        db::Statement st(c, QStringLiteral("SELECT m.Client, SUM(d.Sums) FROM GoodsOut m JOIN DetailGsO d ON d.BillNo = m.BillNo "
                                           "WHERE m.BillNo = :b GROUP BY m.Client"));
        st.bind(QStringLiteral(":b"), billNo);
        if (st.step()) {
            h.ClientId = st.value(0).toString();
            h.Total = core::RoundHalfAway(4, st.value(1).toDouble());
        }
    }
    h.ClientName =
        c.scalar(QStringLiteral("SELECT Name FROM Client WHERE Id = :c"), {{QStringLiteral(":c"), h.ClientId}}).toString();
    h.Received = core::RoundHalfAway(
        4, c.scalar(QStringLiteral("SELECT COALESCE(SUM(ThisPay), 0) FROM DetailGet WHERE BillNo = :b"), {{QStringLiteral(":b"), billNo}})
               .toDouble());
    return h;
}

SqlWithCondition ReceiptRowsQuery(const QString& billNo)
{
    SqlWithCondition q;
    // One row comes back per allocation line, so a receipt with two lines for this bill is listed
    // twice.
    q.Sql = QStringLiteral("SELECT g.Dates AS Dates, g.FundBillNo AS FundBillNo, g.AccountNo AS AccountNo, d.ThisPay AS ThisPay "
                           "FROM GoodsGet g JOIN DetailGet d ON d.FundBillNo = g.FundBillNo");
    q.Where = db::Condition::equals(QStringLiteral("d.BillNo"), billNo);
    q.Tail = QStringLiteral(" ORDER BY g.Dates, g.FundBillNo");
    return q;
}

SqlWithCondition RecipesQuery(const QString& product, const QString& number)
{
    SqlWithCondition q;
    // Recipes without lines drop out through the inner join, while the left join keeps a recipe
    // whose product has no Goods row.
    q.Sql = QStringLiteral("SELECT m.BillNo AS BillNo, m.ProcGoodsId AS ProcGoodsId, m.ProcQty AS ProcQty, "
                           "m.ProcPrice AS ProcPrice, g.Name AS GoodsName, m.Dates AS Dates, m.OriginalNo AS OriginalNo, "
                           "SUM(d.Sums) AS Sums FROM GoodsMix m JOIN DetailGsMix d ON d.BillNo = m.BillNo "
                           "LEFT JOIN Goods g ON g.Id = m.ProcGoodsId");
    // The two product tests are joined by "or" before being added to Where, so the number filter
    // below still narrows both.
    if (!product.trimmed().isEmpty())
        q.Where &= db::Condition::equals(QStringLiteral("m.ProcGoodsId"), product.trimmed()) ||
                   db::Condition::contains(QStringLiteral("g.Name"), product.trimmed());
    if (!number.trimmed().isEmpty()) q.Where &= db::Condition::equals(QStringLiteral("m.OriginalNo"), number.trimmed());
    q.Tail = QStringLiteral(" GROUP BY m.BillNo, m.ProcGoodsId, m.ProcQty, m.ProcPrice, g.Name, m.Dates, m.OriginalNo "
                            "ORDER BY m.BillNo");
    return q;
}

QList<bills::BillRecord> RecipeLines(db::Connection& c, const QString& recipeNo)
{
    // Id settles the order of lines that share an ItemIndex.
    db::Statement st(c, QStringLiteral("SELECT * FROM QueryMix WHERE BillNo = :b ORDER BY ItemIndex, Id"));
    st.bind(QStringLiteral(":b"), recipeNo);
    QList<bills::BillRecord> out;
    while (st.step()) out.append(bills::BillRecord::fromStatement(st));
    return out;
}

double RecipeQuantity(double recipeQuantity, double procQty, double batchQty)
{
    // Only the final product is rounded: at one decimal, 0.25 * 3 * 2 gives 1.5, whereas rounding
    // 0.25 to 0.3 first would give 1.8.
    return core::RoundHalfAway(core::Session().AcctSettings.QuantDeci, recipeQuantity * procQty * batchQty);
}

} // namespace sales
