#include "periods/MonthClosing.h"

#include "periods/FixedSums.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "queries/statistics/OperatingAmounts.h"

namespace periods
{

namespace
{

const QString kMonth = QStringLiteral("Dates >= :first AND Dates < :next");

QString linesOfMonth(const QString& sumExpr, const QString& master, const QString& lines)
{
    return QStringLiteral("(SELECT ") + Total(sumExpr) + QStringLiteral(" FROM ") + master +
           QStringLiteral(" m JOIN ") + lines +
           QStringLiteral(" d ON d.BillNo = m.BillNo WHERE m.Dates >= :first AND m.Dates < :next)");
}

QString mastersOfMonth(const QString& sumExpr, const QString& master,
                       const QString& where = QString())
{
    return QStringLiteral("(SELECT ") + Total(sumExpr) + QStringLiteral(" FROM ") + master +
           QStringLiteral(" WHERE ") + kMonth +
           (where.isEmpty() ? QString() : QStringLiteral(" AND ") + where) + u')';
}

QString ledgerOfMonth(const QString& sumExpr, const QString& optypes)
{
    return mastersOfMonth(sumExpr, QStringLiteral("GsInOutDlt"),
                          QStringLiteral("OpType IN (") + optypes + u')');
}

// Money taken or paid against receivables and payables: with a goods bill, as an advance, as a
// refund, or through the receipt and payment windows, which leave the type empty.
const QString kReceiptTypes = QStringLiteral("COALESCE(PayType, '') IN ('', %1)");

// The month's row of Monstat: every figure summed in ten-thousandths in one pass of subqueries,
// the derived ones (returns net of their discounts, cost, gross gain, stock at the month's end)
// formed from those integers.
QString monstatSql()
{
    const QString inOut = Fixed("InCostSum") + " - " + Fixed("OutCostSum");
    const QString billTotal = Fixed("TotalSum") + " - " + Fixed("DecSum");
    const std::pair<const char*, QString> columns[] = {
        {"InSum", mastersOfMonth(billTotal, "GoodsIn")},
        {"InTSum", mastersOfMonth(billTotal, "GoodsInT")},
        {"OutSum", linesOfMonth(Fixed("d.Sums"), "GoodsOut", "DetailGsO")},
        {"SalesCost", linesOfMonth(Fixed("d.CostSum"), "GoodsOut", "DetailGsO")},
        {"OutTLines", linesOfMonth(Fixed("d.Sums"), "GoodsOutT", "DetailGsOutT")},
        {"OutTDec", mastersOfMonth(Fixed("DecSum"), "GoodsOutT")},
        {"ReturnCost", linesOfMonth(Fixed("d.CostSum"), "GoodsOutT", "DetailGsOutT")},
        {"OtherOutSum", linesOfMonth(Fixed("d.Sums"), "GoodsOtherOut", "DetailOtherOut")},
        {"OtherInSum", linesOfMonth(Fixed("d.Sums"), "GoodsOtherIn", "DetailOtherIn")},
        {"GetSum", mastersOfMonth(Fixed("PaySum"), "GoodsGet", kReceiptTypes.arg("'应收款', '预收款', '退货'"))},
        {"PaySum", mastersOfMonth(Fixed("PaySum"), "GoodsPay", kReceiptTypes.arg("'应付款', '预付款', '退货'"))},
        {"OtherSum", mastersOfMonth(Fixed("FareSum"), "GoodsIncome")},
        {"FareSum", mastersOfMonth(Fixed("FareSum"), "GoodsFare")},
        {"ChgCostSum", ledgerOfMonth(inOut, "'成本调价'")},
        {"OtherOutCome", mastersOfMonth(Fixed("FareSum"), "GoodsOutcome")},
        {"CheckSum", linesOfMonth(Fixed("d.Sums"), "GoodsCheck", "DetailGsC")},
        {"StockNow", "(SELECT " + Total(Fixed("CostSum")) + " FROM GoodsStock)"},
        {"StockAfter", "(SELECT " + Total(inOut) + " FROM GsInOutDlt WHERE Dates >= :next)"},
        {"MoveCostSum", ledgerOfMonth(inOut, "'调拨出仓', '调拨入仓'")},
        {"MatInSum", linesOfMonth(Fixed("d.Sums"), "GoodsMatIn", "DetailMatIn")},
        {"MatOutSum", linesOfMonth(Fixed("d.Sums"), "GoodsMatOut", "DetailMatOut")},
        {"ProdInSum", linesOfMonth(Fixed("d.Sums"), "GoodsProdIn", "DetailProdIn")},
        {"TzAdd", mastersOfMonth(Fixed("FareSum"), "GoodstzAcct", "tztype IN ('应收款增加', '应付款减少', '资金增加')")},
        {"TzDec", mastersOfMonth(Fixed("FareSum"), "GoodstzAcct", "tztype IN ('应收款减少', '应付款增加', '资金减少')")},
    };
    QStringList selected;
    for (const auto& [name, sql] : columns) selected << sql + " AS " + QLatin1String(name);
    const QString figures = "SELECT " + selected.join(QStringLiteral(", "));
    return QStringLiteral(
               "INSERT INTO Monstat (Years, Months, Dates, InSum, InTSum, OutSum, OutTSum, OtherOutSum,"
               " OtherInSum, GraspSum, GetSum, PaySum, OtherSum, FareSum, CostSum, ChgCostSum, OtherOutCome,"
               " CheckSum, StockSum, MoveCostSum, MatInSum, MatOutSum, ProdInSum, TzAdd, TzDec)"
               " SELECT :y, :m, :stamp, InSum / 10000.0, InTSum / 10000.0, OutSum / 10000.0,"
               " (OutTLines - OutTDec) / 10000.0, OtherOutSum / 10000.0, OtherInSum / 10000.0,"
               " (OutSum - (OutTLines - OutTDec) - (SalesCost - ReturnCost)) / 10000.0,"
               " GetSum / 10000.0, PaySum / 10000.0, OtherSum / 10000.0, FareSum / 10000.0,"
               " (SalesCost - ReturnCost) / 10000.0, ChgCostSum / 10000.0, OtherOutCome / 10000.0,"
               " CheckSum / 10000.0, (StockNow - StockAfter) / 10000.0, MoveCostSum / 10000.0,"
               " MatInSum / 10000.0, MatOutSum / 10000.0, ProdInSum / 10000.0, TzAdd / 10000.0,"
               " TzDec / 10000.0 FROM (") +
           figures + QStringLiteral(") AS f");
}

// The month's sales from QueryOutGain: one aggregate row, its sums empty when nothing was sold.
QString monSaleSql()
{
    auto sum = [](const char* column) { return "SUM(" + Fixed(QLatin1String(column)) + ")"; };
    return QStringLiteral("INSERT INTO MonSale (Years, Months, Dates, Quantity, OutSum, BackQty, BackSum, NetQty,"
                          " NetSum, CostSum, GainSum)"
                          " SELECT :y, :m, :stamp, %1 / 10000.0, %2 / 10000.0, %3 / 10000.0, %4 / 10000.0,"
                          " (%1 - %3) / 10000.0, (%2 - %4) / 10000.0, (%5 - %6) / 10000.0,"
                          " (%2 - %4 - %5 + %6) / 10000.0"
                          " FROM QueryOutGain WHERE Dates >= :first AND Dates < :next")
        .arg(sum("Quantity"), sum("Sums"), sum("BackQty"), sum("BackSum"), sum("CostSum"), sum("BCostSum"));
}

// Every cash or bank account: its balance at the end of the month is today's balance less the
// money-ledger movements after the month, its opening that less the month's movements; one
// grouped pass over the ledger from the month's first day.
QString monBalanceSql()
{
    return QStringLiteral(
               "INSERT INTO MonBalance (years, months, AccountNo, FirstSum, GetSum, PaySum, LastSum)"
               " SELECT :y, :m, Id, (Bal - AfterNet - GetIn + PayOut) / 10000.0, GetIn / 10000.0,"
               " PayOut / 10000.0, (Bal - AfterNet) / 10000.0"
               " FROM (SELECT a.Id AS Id, %1 AS Bal, COALESCE(f.AfterNet, 0) AS AfterNet,"
               "       COALESCE(f.GetIn, 0) AS GetIn, COALESCE(f.PayOut, 0) AS PayOut"
               "       FROM AccountSet a"
               "       LEFT JOIN (SELECT AccountNo, SUM(CASE WHEN Dates >= :next THEN %2 - %3 ELSE 0 END) AS AfterNet,"
               "                  SUM(CASE WHEN Dates < :next THEN %2 ELSE 0 END) AS GetIn,"
               "                  SUM(CASE WHEN Dates < :next THEN %3 ELSE 0 END) AS PayOut"
               "                  FROM FundGetPayDlt WHERE Dates >= :first AND AccountNo IS NOT NULL"
               "                  GROUP BY AccountNo) f ON f.AccountNo = a.Id) AS balances"
               " ORDER BY Id")
        .arg(Fixed("a.BalanceSum"), Fixed("GetSum"), Fixed("PaySum"));
}

// One row per client (role "Client") or supplier ("Supplier"): the debt carried from the
// previous month's row, else from the opening amounts, and the month's ledger rows of the
// partner. A supplier's row reads the same rows with the two sides exchanged.
QString monAccountSql(bool clients)
{
    const QString opening = clients ? Fixed("c.FirstOwe") + " - " + Fixed("c.SFirstOwe")
                                    : Fixed("c.SFirstOwe") + " - " + Fixed("c.FirstOwe");
    return QStringLiteral(
               "INSERT INTO MonAccount (years, months, dates, %1, firNotpay, TotalPay, BePay, NotPay)"
               " SELECT :y, :m, :stamp, Id, P / 10000.0, Owed / 10000.0, Paid / 10000.0,"
               " (P + Owed - Paid) / 10000.0"
               " FROM (SELECT c.Id AS Id, CASE WHEN p.Partner IS NULL THEN %2 ELSE %3 END AS P,"
               "       COALESCE(f.Owed, 0) AS Owed, COALESCE(f.Paid, 0) AS Paid"
               "       FROM Client c"
               "       LEFT JOIN (SELECT %1 AS Partner, NotPay FROM MonAccount"
               "                  WHERE years = :py AND months = :pm AND %1 IS NOT NULL) p ON p.Partner = c.Id"
               "       LEFT JOIN (SELECT Client, SUM(%4) AS Owed, SUM(%5) AS Paid FROM FundGetPayDlt"
               "                  WHERE Dates >= :first AND Dates < :next GROUP BY Client) f ON f.Client = c.Id"
               "       WHERE COALESCE(c.%6, 0) <> 0) AS partners"
               " ORDER BY Id")
        .arg(clients ? QStringLiteral("Client") : QStringLiteral("Supplier"), opening, Fixed("p.NotPay"),
             Fixed(clients ? QStringLiteral("PaySum") : QStringLiteral("GetSum")),
             Fixed(clients ? QStringLiteral("GetSum") : QStringLiteral("PaySum")),
             clients ? QStringLiteral("IsClient") : QStringLiteral("IsSupplier"));
}

// Stock, money and the partners' debts at the end of the month: the stock of the Monstat row
// just written, the balances of the MonBalance rows just written, and each role's opening
// amounts plus its ledger rows up to the month, both roles summed in one pass over the ledger.
QString monAcctStatSql()
{
    return QStringLiteral(
               "INSERT INTO MonAcctStat (Years, Months, Dates, StockSum, Balance, NotGet, NotPay)"
               " SELECT :y, :m, :stamp, (SELECT StockSum FROM Monstat WHERE Years = :y AND Months = :m),"
               " (SELECT %1 FROM MonBalance WHERE years = :y AND months = :m) / 10000.0,"
               " (o.Receivable + l.Receivable) / 10000.0, (o.Payable + l.Payable) / 10000.0"
               " FROM (SELECT COALESCE(SUM(CASE WHEN COALESCE(IsClient, 0) <> 0 THEN %2 - %3 ELSE 0 END), 0) AS Receivable,"
               "              COALESCE(SUM(CASE WHEN COALESCE(IsSupplier, 0) <> 0 THEN %3 - %2 ELSE 0 END), 0) AS Payable"
               "       FROM Client) o,"
               "      (SELECT COALESCE(SUM(CASE WHEN COALESCE(c.IsClient, 0) <> 0 THEN %4 - %5 ELSE 0 END), 0) AS Receivable,"
               "              COALESCE(SUM(CASE WHEN COALESCE(c.IsSupplier, 0) <> 0 THEN %5 - %4 ELSE 0 END), 0) AS Payable"
               "       FROM FundGetPayDlt f JOIN Client c ON c.Id = f.Client WHERE f.Dates < :next) l")
        .arg(Total(Fixed("LastSum")), Fixed("FirstOwe"), Fixed("SFirstOwe"), Fixed("f.PaySum"), Fixed("f.GetSum"));
}

} // namespace

const QStringList& ClosedMasters()
{
    // Cost-price adjustments and assembly bills carry the flag too: their windows refuse a flagged
    // bill, and deleting one of a closed month would change that month's stock after the fact.
    static const QStringList masters{
        "GoodsIn",       "GoodsInT",    "GoodsOut",    "GoodsOutT",   "GoodsOtherIn",
        "GoodsOtherOut", "GoodsCheck",  "GoodsMove",   "GoodsPay",    "GoodsGet",
        "GoodsFare",     "GoodsIncome", "GoodsBank",   "SalaTable",   "GoodsOutcome",
        "GoodsMatIn",    "GoodsMatOut", "GoodsProdIn", "GoodstzAcct", "GoodsChgPrice",
        "GoodsComb"};
    return masters;
}

MonthClosing::MonthClosing(db::Connection& connection, const QDate& startDate)
    : m_connection(connection), m_startDate(startDate)
{
}

YearMonth MonthClosing::Proposal() const
{
    return MonthToClose(m_connection, m_startDate);
}

PeriodSteps MonthClosing::Steps(const YearMonth& month, const QDate& stamp)
{
    const db::Params values{{":first", month.FirstDay()},
                            {":next", month.End()},
                            {":y", month.Year},
                            {":m", month.Month},
                            {":stamp", stamp},
                            {":py", month.Previous().Year},
                            {":pm", month.Previous().Month}};
    PeriodSteps steps;
    auto add = [&](const QString& sql, int progressAfter = -1) {
        steps.append({sql, ParamsOf(sql, values), progressAfter});
    };
    for (const QString& master : ClosedMasters())
        add("UPDATE " + master + " SET Confirms = 1 WHERE " + kMonth);
    steps.last().ProgressAfter = 20;
    add(monstatSql(), 40);
    add(monSaleSql());
    add(monBalanceSql());
    add(monAccountSql(true), 60);
    add(monAccountSql(false), 80);
    add(monAcctStatSql());
    return steps;
}

PeriodStep MonthClosing::GainRow(const YearMonth& month, const QDate& stamp,
                                 const queries::OperatingAmounts& a)
{
    using queries::UnitsToAmount;
    return {QStringLiteral("INSERT INTO MonGainStat (Years, Months, Dates, InSum, OtherInSum, "
                           "OtherGetSum, GetSum, OutSum,"
                           " OtherOutSum, OtherPaySum, OtherFareSum, PaySum, GainSum, MoveSum, "
                           "MatOutSum, ProdInsum, tzAdd,"
                           " tzDec) VALUES (:y, :m, :stamp, :InSum, :OtherInSum, :OtherGetSum, "
                           ":GetSum, :OutSum, :OtherOutSum,"
                           " :OtherPaySum, :OtherFareSum, :PaySum, :GainSum, :MoveSum, :MatOutSum, "
                           ":ProdInsum, :tzAdd, :tzDec)"),
            {{":y", month.Year},
             {":m", month.Month},
             {":stamp", stamp},
             {":InSum", UnitsToAmount(a.netSales())},
             {":OtherInSum", UnitsToAmount(a.otherGoodsIncome())},
             {":OtherGetSum", UnitsToAmount(a.otherIncome + a.adjustmentsUp)},
             {":GetSum", UnitsToAmount(a.income())},
             {":OutSum", UnitsToAmount(a.costOfNetSales())},
             {":OtherOutSum", UnitsToAmount(a.otherGoodsExpenditure())},
             {":OtherPaySum", UnitsToAmount(a.otherExpenditure + a.adjustmentsDown)},
             {":OtherFareSum", UnitsToAmount(a.expenses)},
             {":PaySum", UnitsToAmount(a.expenditure())},
             {":GainSum", UnitsToAmount(a.profit())},
             {":MoveSum", UnitsToAmount(a.transferDifferences)},
             {":MatOutSum", UnitsToAmount(a.materialIssued)},
             {":ProdInsum", UnitsToAmount(a.productReceipts)},
             {":tzAdd", UnitsToAmount(a.adjustmentsUp)},
             {":tzDec", UnitsToAmount(a.adjustmentsDown)}},
            100};
}

void MonthClosing::Run(const YearMonth& month, const QDate& stamp, const Progress& progress)
{
    db::Transaction tx(m_connection);
    if (!(Proposal() == month)) throw ClosingStateChanged();
    // A server numbers new rows after every number it ever gave; numbered after the highest
    // there is, as in a file set, a month undone and closed again gets the rows it had.
    for (const QString& table : {QStringLiteral("MonAccount"), QStringLiteral("MonBalance")}) {
        const QString numbering = m_connection.dialect().continueNumberingSql(table, QStringLiteral("Id"));
        if (!numbering.isEmpty()) m_connection.execute(numbering);
    }
    RunSteps(m_connection, Steps(month, stamp), progress);
    const queries::OperatingAmounts amounts =
        queries::ReadOperatingAmounts(m_connection, month.FirstDay(), month.End().addDays(-1));
    RunSteps(m_connection, {GainRow(month, stamp, amounts)}, progress);
    tx.commit();
}

} // namespace periods
