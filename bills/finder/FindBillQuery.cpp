/*
 * Builds the SELECT for a bill list and returns its SQL and bound values without running it. The
 * master table's name, and failing that its columns, decides which partner and staff columns are
 * used; these in turn decide the joins and which filters can apply. Optional columns the table
 * lacks become empty constants, so one result shape serves differing bill tables. Select list,
 * joins, conditions and grouping are put together in that order, and the grouping is derived from
 * the select list, so the two stay in step.
 */
#include "bills/finder/FindBillQuery.h"

#include "framework/bases/uBaseCond.h"
#include "platform/db/Condition.h"
#include "platform/db/Connection.h"

#include <QSet>

namespace bills {

namespace {

bool isOneOf(const QString& value, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (value.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

// Names are compared without regard to case. A table in neither list counts as Stock, which
// FindBillListQuery takes as a first answer and corrects by the table's columns.
BillSide SideOfBill(const QString& masterTable)
{
    if (isOneOf(masterTable, {"GoodsInOrder", "GoodsIn", "GoodsInT"})) return BillSide::Purchase;
    if (isOneOf(masterTable, {"GoodsOutOrder", "GoodsOut", "GoodsOutT"})) return BillSide::Sales;
    return BillSide::Stock;
}

PrintQuery FindBillListQuery(db::Connection& connection, const QString& masterTable, const QString& detailTable,
                             const FindBillFilter& filter, bool firstList)
{
    const QString master = connection.checkedTable(masterTable);
    const QString detail = connection.checkedTable(detailTable);
    // Column names are kept in lower case, so every name tested against this set must be lower
    // case too.
    QSet<QString> has;
    for (const db::ColumnInfo& c : connection.columnsOf(master)) has.insert(c.name.toLower());
    // A missing column yields '' under the same alias: without Remark the list still has an empty
    // Remark column, and a grid bound to that name keeps working.
    auto col = [&](const char* name, const char* as) {
        return has.contains(QString::fromLatin1(name).toLower())
                   ? QStringLiteral("m.%1 AS %2").arg(QString::fromLatin1(name), QString::fromLatin1(as))
                   : QStringLiteral("'' AS %1").arg(QString::fromLatin1(as));
    };
    BillSide side = SideOfBill(masterTable);
    // A bill kind of its own (not one of the system's trade bills) is known by its partner column.
    if (side == BillSide::Stock && has.contains(QStringLiteral("supplier"))) side = BillSide::Purchase;
    else if (side == BillSide::Stock && has.contains(QStringLiteral("client"))) side = BillSide::Sales;
    // On the Stock side this name goes unused: both the join and the partner filter are skipped
    // there.
    const QString partnerColumn = side == BillSide::Purchase ? QStringLiteral("m.Supplier") : QStringLiteral("m.Client");
    const QString staffColumn = side == BillSide::Stock ? QStringLiteral("m.Clerk") : QStringLiteral("m.Operationer");
    // mid(2) cuts off the "m." prefix, so "m.Clerk" is looked up as "clerk". For GoodsChgPrice the
    // staff name appears in the opening list but stays empty in a search.
    const bool staffShown = has.contains(staffColumn.mid(2).toLower()) &&
                            (firstList || !isOneOf(masterTable, {"GoodsChgPrice"}));

    QStringList select{QStringLiteral("m.Dates AS Dates"), QStringLiteral("m.BillNo AS BillNo"),
                       col("OriginalNo", "OriginalNo")};
    if (firstList) select.append(col("CheckStr", "CheckStr"));
    select.append(side == BillSide::Stock ? QStringLiteral("'' AS ClientName") : QStringLiteral("c.Name AS ClientName"));
    select.append(QStringLiteral("SUM(d.Sums) AS TotalSum"));
    select.append(staffShown ? QStringLiteral("o.Name AS ClerkName") : QStringLiteral("'' AS ClerkName"));
    select << col("Remark", "Remark") << col("Operator", "Operator") << col("Department", "Department");

    // The inner join repeats the master row for each line, which is what SUM(d.Sums) adds up, and
    // drops bills without lines.
    QString from = QStringLiteral(" FROM %1 m INNER JOIN %2 d ON d.BillNo = m.BillNo")
                       .arg(db::quoteIdentifier(master), db::quoteIdentifier(detail));
    // Suppliers and clients are both looked up in Client. The left join keeps a bill whose partner
    // code has no record there. Id has to be unique in the joined tables, since a second match
    // would repeat the bill's lines and inflate or split its total.
    if (side != BillSide::Stock) from += QStringLiteral(" LEFT JOIN Client c ON c.Id = %1").arg(partnerColumn);
    if (staffShown) from += QStringLiteral(" LEFT JOIN Operationer o ON o.Id = %1").arg(staffColumn);

    db::Condition where = framework::TFrmBaseCond::PeriodCondition(filter.from, filter.to, QStringLiteral("m.Dates"));
    // Sales bills numbered with "L" in front are not the sales windows' own.
    if (side == BillSide::Sales) where &= db::Condition::startsWith(QStringLiteral("m.BillNo"), QStringLiteral("L")).negated();
    // The opening list ignores the typed filters, but the period, the "L" rule and the operator
    // restriction below hold for both lists.
    if (!firstList) {
        if (!filter.billNo.isEmpty()) {
            // The two number tests are joined with OR in a condition of their own before being
            // added, so the OR cannot loosen the period or the other filters.
            db::Condition number = db::Condition::contains(QStringLiteral("m.BillNo"), filter.billNo);
            if (has.contains(QStringLiteral("originalno")))
                number |= db::Condition::contains(QStringLiteral("m.OriginalNo"), filter.billNo);
            where &= number;
        }
        // A picked record matches by its code too; typed text alone never matches an empty code.
        auto codeOr = [](db::Condition typed, const QString& column, const QString& code) {
            return code.isEmpty() ? typed : typed || db::Condition::equals(column, code);
        };
        // The goods are sought in a subquery, not on the joined lines, so the total still covers
        // the whole bill: with lines of 100 for goods A and 50 for goods B, a search for A shows
        // 150. The number of placeholders must match the values: one for the text alone, two when
        // a code was picked.
        if (!filter.goodsText.isEmpty())
            where &= db::Condition(QStringLiteral("m.BillNo IN (SELECT BillNo FROM %1 WHERE %2)")
                                       .arg(db::quoteIdentifier(detail),
                                            filter.goodsCode.isEmpty() ? QStringLiteral("GoodsId = ?")
                                                                       : QStringLiteral("GoodsId = ? OR GoodsId = ?")),
                                   filter.goodsCode.isEmpty() ? QVariantList{filter.goodsText}
                                                              : QVariantList{filter.goodsText, filter.goodsCode});
        // c.Name exists only when Client is joined, hence the test for the Stock side.
        if (!filter.partnerText.isEmpty() && side != BillSide::Stock)
            where &= codeOr(db::Condition::contains(QStringLiteral("c.Name"), filter.partnerText), partnerColumn,
                            filter.partnerCode);
        if (!filter.department.isEmpty() && has.contains(QStringLiteral("department")))
            where &= db::Condition::equals(QStringLiteral("m.Department"), filter.department);
        // This tests the master's own staff column, not the joined name, so it also works where
        // the Operationer join was left out.
        if (!filter.clerkText.isEmpty() && has.contains(staffColumn.mid(2).toLower()))
            where &= codeOr(db::Condition::equals(staffColumn, filter.clerkText), staffColumn, filter.clerkCode);
        if (!filter.remark.isEmpty() && has.contains(QStringLiteral("remark")))
            where &= db::Condition::contains(QStringLiteral("m.Remark"), filter.remark);
    }
    if (!filter.onlyOperator.isEmpty()) where &= db::Condition::equals(QStringLiteral("m.Operator"), filter.onlyOperator);

    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + from;
    db::Params params;
    // The condition's text and values are appended together, and before GROUP BY, where SQL
    // expects the WHERE clause.
    db::Condition::appendWhere(&sql, &params, where);
    QStringList grouped; // every selected column that is not the sum or a constant
    // The part before " AS " is the grouping expression: "c.Name AS ClientName" gives c.Name. The
    // match is on exact text, so a new select entry needs an upper-case " AS ", and a sum must
    // begin with "SUM(".
    for (const QString& s : select)
        if (!s.startsWith(QLatin1String("SUM(")) && !s.startsWith(u'\'')) grouped << s.section(QLatin1String(" AS "), 0, 0);
    sql += QStringLiteral(" GROUP BY ") + grouped.join(QStringLiteral(", ")) + QStringLiteral(" ORDER BY m.BillNo DESC");
    return PrintQuery{sql, params};
}

} // namespace bills
