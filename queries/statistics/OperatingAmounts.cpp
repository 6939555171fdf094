/*
 * Computes the operating result of a period from aggregate statements and lists it as labelled
 * rows. OperatingAmountStatements builds the SQL, ReadOperatingAmounts runs each statement and
 * stores its sum in the matching field, and OperatingRows combines the fields through the struct's
 * own methods. Statements and fields are matched by position alone, so their orders must stay the
 * same. Sums become integer Units as they are read, which keeps the later additions and
 * subtractions exact.
 */
#include "queries/statistics/OperatingAmounts.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/Statement.h"

#include <cmath>

namespace queries {
namespace {

const QString kPeriod = QStringLiteral("Dates >= :StartDate AND Dates < :AfterEnd");

// One aggregate over the period; an empty sum reads as 0.
QString sumOf(const QString& table, const QString& expression, const QString& condition = QString())
{
    // The condition is joined on with AND and no brackets, so one that contains OR at its top
    // level would need its own, or it would let in rows outside the period.
    QString sql = QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE %3").arg(expression, table, kPeriod);
    if (!condition.isEmpty()) sql += QStringLiteral(" AND ") + condition;
    return sql;
}

QString ledger(const QString& expression, const QString& types)
{
    // The types arrive as a ready list of quoted literals and go straight into IN (...), so each
    // must be spelled exactly as the ledger stores it.
    return sumOf(QStringLiteral("GsInOutDlt"), expression, QStringLiteral("OpType IN (%1)").arg(types));
}

QString money(const QString& expression, const QString& types)
{
    return sumOf(QStringLiteral("FundGetPayDlt"), expression, QStringLiteral("Optype IN (%1)").arg(types));
}

const QString kIn = QStringLiteral("COALESCE(InCostSum, 0)");
const QString kOut = QStringLiteral("COALESCE(OutCostSum, 0)");
// Each side needs its own COALESCE. For a row with 50 in and null out, the bare difference would
// be null, and SUM would leave out the 50 altogether.
const QString kInLessOut = QStringLiteral("COALESCE(InCostSum, 0) - COALESCE(OutCostSum, 0)");
const QString kOutLessIn = QStringLiteral("COALESCE(OutCostSum, 0) - COALESCE(InCostSum, 0)");
const QString kPayLessGet = QStringLiteral("COALESCE(PaySum, 0) - COALESCE(GetSum, 0)");
const QString kGetLessPay = QStringLiteral("COALESCE(GetSum, 0) - COALESCE(PaySum, 0)");
const QString kFare = QStringLiteral("COALESCE(FareSum, 0)");

} // namespace

QStringList OperatingAmountStatements()
{
    // The letters match those beside the fields of OperatingAmounts. A statement added or moved
    // here needs the same change in the fields array of ReadOperatingAmounts.
    static const QStringList statements = {
        ledger(kOut, QStringLiteral("'销售出仓'")),                                          // a
        money(kPayLessGet, QStringLiteral("'销售出仓', '红冲销售'")),                       // b
        ledger(kInLessOut, QStringLiteral("'销售退货', '零售退货'")),                       // c
        money(kGetLessPay, QStringLiteral("'销售退货'")),                                   // d
        ledger(kOut, QStringLiteral("'其他出仓'")),                                         // e
        ledger(kIn, QStringLiteral("'其他入仓'")),                                          // f
        sumOf(QStringLiteral("GoodsFare"), kFare),                                          // g
        sumOf(QStringLiteral("GoodsIncome"), kFare, QStringLiteral("COALESCE(NoCalcu, 0) = 0")),  // h
        sumOf(QStringLiteral("GoodsOutcome"), kFare, QStringLiteral("COALESCE(NoCalcu, 0) = 0")), // i
        ledger(kInLessOut, QStringLiteral("'成本调价'")),                                   // j
        ledger(kIn, QStringLiteral("'调整库存'")),                                          // k
        ledger(kInLessOut, QStringLiteral("'调拨出仓', '调拨入仓'")),                       // l
        ledger(kOutLessIn, QStringLiteral("'领料出仓', '退料入仓'")),                       // m
        ledger(kIn, QStringLiteral("'产品入仓'")),                                          // n
        sumOf(QStringLiteral("GoodstzAcct"), kFare, QStringLiteral("tztype IN ('应收款增加', '应付款减少', '资金增加')")), // p
        sumOf(QStringLiteral("GoodstzAcct"), kFare, QStringLiteral("tztype IN ('应收款减少', '应付款增加', '资金减少')")), // q
        ledger(kInLessOut, QStringLiteral("'组拆出仓', '组拆入仓'")),                       // r
    };
    return statements;
}

OperatingAmounts ReadOperatingAmounts(db::Connection& connection, const QDate& from, const QDate& to)
{
    OperatingAmounts a;
    // Entry i receives the result of statement i. Swapping two entries would still compile and
    // run, but would book each amount under the other's name.
    Units* const fields[] = {&a.costOfSales,      &a.sales,          &a.returnedCost,      &a.salesReturns,
                             &a.otherIssues,      &a.otherReceipts,  &a.expenses,          &a.otherIncome,
                             &a.otherExpenditure, &a.costAdjustments, &a.countDifferences, &a.transferDifferences,
                             &a.materialIssued,   &a.productReceipts, &a.adjustmentsUp,    &a.adjustmentsDown,
                             &a.assemblyDifferences};
    const QStringList statements = OperatingAmountStatements();
    // Compares only the number of entries, not their order, and does nothing in builds where
    // assertions are turned off.
    Q_ASSERT(statements.size() == int(std::size(fields)));
    // Opened before the loop so that all the sums see the same state; otherwise a sale booked
    // between two reads could count in the sales but not in their cost.
    db::ReadTransaction read(connection);
    for (int i = 0; i < statements.size(); ++i) {
        db::Statement st(connection, statements.at(i));
        st.bind(QStringLiteral(":StartDate"), from);
        // For a period ending on 31 January this binds 1 February, and the statement's "<" then
        // takes in the whole of the 31st, whatever time a row carries.
        st.bind(QStringLiteral(":AfterEnd"), to.addDays(1));
        *fields[i] = st.step() ? AmountToUnits(st.value(0).toDouble()) : 0;
    }
    return a;
}

QList<OperatingRow> OperatingRows(const OperatingAmounts& a)
{
    // GainDetailSql finds its statement by the text within these labels, so a reworded label must
    // still contain the matching text there. Net sales and their cost are differences of two
    // fields but are not marked as totals, since they have movements to list. With sales of 1000,
    // returns of 100, cost of 600 and returned cost of 80, and nothing else, the rows show 900,
    // 520 and a profit of 380.
    return {
        {QStringLiteral("【收入类】"), a.income(), true},
        {QStringLiteral("     [销售收入]"), a.netSales(), false},
        {QStringLiteral("     [商品类其他收入]"), a.otherGoodsIncome(), true},
        {QStringLiteral("        其他入库收入"), a.otherReceipts, false},
        {QStringLiteral("        库存调价收入"), a.costAdjustments, false},
        {QStringLiteral("        库存盘点收入"), a.countDifferences, false},
        {QStringLiteral("        调拨差价收入"), a.transferDifferences, false},
        {QStringLiteral("        产品入仓收入"), a.productReceipts, false},
        {QStringLiteral("        组拆差价收入"), a.assemblyDifferences, false},
        {QStringLiteral("     [其他收入]"), a.otherIncome, false},
        {QStringLiteral("     [调帐收入]"), a.adjustmentsUp, false},
        {QStringLiteral("【支出类】"), a.expenditure(), true},
        {QStringLiteral("     [销售成本]"), a.costOfNetSales(), false},
        {QStringLiteral("     [商品类其他支出]"), a.otherGoodsExpenditure(), true},
        {QStringLiteral("        其他出库支出"), a.otherIssues, false},
        {QStringLiteral("        领料出库支出"), a.materialIssued, false},
        {QStringLiteral("     [费用支出]"), a.expenses, false},
        {QStringLiteral("     [其他支出]"), a.otherExpenditure, false},
        {QStringLiteral("     [调帐支出]"), a.adjustmentsDown, false},
        {QStringLiteral("【利润】"), a.profit(), true},
    };
}

double UnitsToAmount(Units units)
{
    // The result is a binary double, so it is meant for showing or storing; further sums should be
    // made in Units.
    return double(units) / 10000.0;
}

Units AmountToUnits(double amount)
{
    // Rounding to four decimals comes first and decides the value: 1.23456 becomes 1.2346 and then
    // 12346. The product can fall just beside a whole number in binary, and llround brings it
    // back, where a plain cast could cut it to one unit less.
    return Units(std::llround(core::RoundHalfAway(4, amount) * 10000.0));
}

} // namespace queries
