#include "periods/MonthClosing.h"

#include "periods/FixedSums.h"
#include "platform/db/Connection.h"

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
    const QString figures =
        "SELECT " + mastersOfMonth(Fixed("TotalSum") + " - " + Fixed("DecSum"), "GoodsIn") +
        " AS InSum, " + mastersOfMonth(Fixed("TotalSum") + " - " + Fixed("DecSum"), "GoodsInT") +
        " AS InTSum, " + linesOfMonth(Fixed("d.Sums"), "GoodsOut", "DetailGsO") + " AS OutSum, " +
        linesOfMonth(Fixed("d.CostSum"), "GoodsOut", "DetailGsO") + " AS SalesCost, " +
        linesOfMonth(Fixed("d.Sums"), "GoodsOutT", "DetailGsOutT") + " AS OutTLines, " +
        mastersOfMonth(Fixed("DecSum"), "GoodsOutT") + " AS OutTDec, " +
        linesOfMonth(Fixed("d.CostSum"), "GoodsOutT", "DetailGsOutT") + " AS ReturnCost, " +
        linesOfMonth(Fixed("d.Sums"), "GoodsOtherOut", "DetailOtherOut") + " AS OtherOutSum, " +
        linesOfMonth(Fixed("d.Sums"), "GoodsOtherIn", "DetailOtherIn") + " AS OtherInSum, " +
        mastersOfMonth(Fixed("PaySum"), "GoodsGet",
                       kReceiptTypes.arg("'应收款', '预收款', '退货'")) +
        " AS GetSum, " +
        mastersOfMonth(Fixed("PaySum"), "GoodsPay",
                       kReceiptTypes.arg("'应付款', '预付款', '退货'")) +
        " AS PaySum, " + mastersOfMonth(Fixed("FareSum"), "GoodsIncome") + " AS OtherSum, " +
        mastersOfMonth(Fixed("FareSum"), "GoodsFare") + " AS FareSum, " +
        ledgerOfMonth(inOut, "'成本调价'") + " AS ChgCostSum, " +
        mastersOfMonth(Fixed("FareSum"), "GoodsOutcome") + " AS OtherOutCome, " +
        linesOfMonth(Fixed("d.Sums"), "GoodsCheck", "DetailGsC") + " AS CheckSum, " + "(SELECT " +
        Total(Fixed("CostSum")) + " FROM GoodsStock) AS StockNow, " + "(SELECT " + Total(inOut) +
        " FROM GsInOutDlt WHERE Dates >= :next) AS StockAfter, " +
        ledgerOfMonth(inOut, "'调拨出仓', '调拨入仓'") + " AS MoveCostSum, " +
        linesOfMonth(Fixed("d.Sums"), "GoodsMatIn", "DetailMatIn") + " AS MatInSum, " +
        linesOfMonth(Fixed("d.Sums"), "GoodsMatOut", "DetailMatOut") + " AS MatOutSum, " +
        linesOfMonth(Fixed("d.Sums"), "GoodsProdIn", "DetailProdIn") + " AS ProdInSum, " +
        mastersOfMonth(Fixed("FareSum"), "GoodstzAcct",
                       "tztype IN ('应收款增加', '应付款减少', '资金增加')") +
        " AS TzAdd, " +
        mastersOfMonth(Fixed("FareSum"), "GoodstzAcct",
                       "tztype IN ('应收款减少', '应付款增加', '资金减少')") +
        " AS TzDec";
    return QStringLiteral("INSERT INTO Monstat (Years, Months, Dates, InSum, InTSum, OutSum, "
                          "OutTSum, OtherOutSum, OtherInSum, GraspSum,"
                          " GetSum, PaySum, OtherSum, FareSum, CostSum, ChgCostSum, OtherOutCome, "
                          "CheckSum, StockSum, MoveCostSum,"
                          " MatInSum, MatOutSum, ProdInSum, TzAdd, TzDec)"
                          " SELECT :y, :m, :stamp, InSum / 10000.0, InTSum / 10000.0, OutSum / "
                          "10000.0, (OutTLines - OutTDec) / 10000.0,"
                          " OtherOutSum / 10000.0, OtherInSum / 10000.0,"
                          " (OutSum - (OutTLines - OutTDec) - (SalesCost - ReturnCost)) / 10000.0,"
                          " GetSum / 10000.0, PaySum / 10000.0, OtherSum / 10000.0, FareSum / "
                          "10000.0, (SalesCost - ReturnCost) / 10000.0,"
                          " ChgCostSum / 10000.0, OtherOutCome / 10000.0, CheckSum / 10000.0, "
                          "(StockNow - StockAfter) / 10000.0,"
                          " MoveCostSum / 10000.0, MatInSum / 10000.0, MatOutSum / 10000.0, "
                          "ProdInSum / 10000.0, TzAdd / 10000.0,"
                          " TzDec / 10000.0 FROM (") +
           figures + u')';
}

// The month's sales from QueryOutGain: one aggregate row, its sums empty when nothing was sold.
QString monSaleSql()
{
    const QString qty = "SUM(" + Fixed("Quantity") + ")", sums = "SUM(" + Fixed("Sums") + ")";
    const QString backQty = "SUM(" + Fixed("BackQty") + ")",
                  backSum = "SUM(" + Fixed("BackSum") + ")";
    const QString cost = "SUM(" + Fixed("CostSum") + ")",
                  backCost = "SUM(" + Fixed("BCostSum") + ")";
    return "INSERT INTO MonSale (Years, Months, Dates, Quantity, OutSum, BackQty, BackSum, NetQty, "
           "NetSum, CostSum, GainSum)"
           " SELECT :y, :m, :stamp, " +
           qty + " / 10000.0, " + sums + " / 10000.0, " + backQty + " / 10000.0, " + backSum +
           " / 10000.0, (" + qty + " - " + backQty + ") / 10000.0, (" + sums + " - " + backSum +
           ") / 10000.0, (" + cost + " - " + backCost + ") / 10000.0, (" + sums + " - " + backSum +
           " - " + cost + " + " + backCost + ") / 10000.0 FROM QueryOutGain WHERE " + kMonth;
}

// Every cash or bank account: its balance at the end of the month is today's balance less the
// money-ledger movements after the month, its opening that less the month's movements; one
// grouped pass over the ledger from the month's first day.
QString monBalanceSql()
{
    return "INSERT INTO MonBalance (years, months, AccountNo, FirstSum, GetSum, PaySum, LastSum)"
           " SELECT :y, :m, Id, (Bal - AfterNet - GetIn + PayOut) / 10000.0, GetIn / 10000.0, "
           "PayOut / 10000.0,"
           " (Bal - AfterNet) / 10000.0"
           " FROM (SELECT a.Id AS Id, " +
           Fixed("a.BalanceSum") +
           " AS Bal, COALESCE(f.AfterNet, 0) AS AfterNet, COALESCE(f.GetIn, 0) AS GetIn, "
           "COALESCE(f.PayOut, 0) AS PayOut"
           " FROM AccountSet a LEFT JOIN"
           " (SELECT AccountNo, SUM(CASE WHEN Dates >= :next THEN " +
           Fixed("GetSum") + " - " + Fixed("PaySum") + " ELSE 0 END) AS AfterNet," +
           " SUM(CASE WHEN Dates < :next THEN " + Fixed("GetSum") + " ELSE 0 END) AS GetIn," +
           " SUM(CASE WHEN Dates < :next THEN " + Fixed("PaySum") +
           " ELSE 0 END) AS PayOut"
           " FROM FundGetPayDlt WHERE Dates >= :first AND AccountNo IS NOT NULL GROUP BY "
           "AccountNo) f"
           " ON f.AccountNo = a.Id) ORDER BY Id";
}

// One row per client (role "Client") or supplier ("Supplier"): the debt carried from the
// previous month's row, else from the opening amounts, and the month's ledger rows of the
// partner. A supplier's row reads the same rows with the two sides exchanged.
QString monAccountSql(bool clients)
{
    const QString role = clients ? QStringLiteral("Client") : QStringLiteral("Supplier");
    const QString opening = clients ? Fixed("c.FirstOwe") + " - " + Fixed("c.SFirstOwe")
                                    : Fixed("c.SFirstOwe") + " - " + Fixed("c.FirstOwe");
    const QString owed = clients ? QStringLiteral("PaySum") : QStringLiteral("GetSum");
    const QString paid = clients ? QStringLiteral("GetSum") : QStringLiteral("PaySum");
    const QString flag = clients ? QStringLiteral("IsClient") : QStringLiteral("IsSupplier");
    return "INSERT INTO MonAccount (years, months, dates, " + role +
           ", firNotpay, TotalPay, BePay, NotPay)"
           " SELECT :y, :m, :stamp, Id, P / 10000.0, Owed / 10000.0, Paid / 10000.0, (P + Owed - "
           "Paid) / 10000.0"
           " FROM (SELECT c.Id AS Id, CASE WHEN p.Partner IS NULL THEN " +
           opening + " ELSE " + Fixed("p.NotPay") +
           " END AS P, COALESCE(f.Owed, 0) AS Owed, COALESCE(f.Paid, 0) AS Paid"
           " FROM Client c"
           " LEFT JOIN (SELECT " +
           role + " AS Partner, NotPay FROM MonAccount WHERE years = :py AND months = :pm AND " +
           role +
           " IS NOT NULL) p ON p.Partner = c.Id"
           " LEFT JOIN (SELECT Client, SUM(" +
           Fixed(owed) + ") AS Owed, SUM(" + Fixed(paid) + ") AS Paid FROM FundGetPayDlt WHERE " +
           kMonth +
           " GROUP BY Client) f ON f.Client = c.Id"
           " WHERE COALESCE(c." +
           flag + ", 0) <> 0) ORDER BY Id";
}

// Stock, money and the partners' debts at the end of the month: the stock of the Monstat row
// just written, the balances of the MonBalance rows just written, and each role's opening
// amounts plus its ledger rows up to the month.
QString monAcctStatSql()
{
    auto debts = [](const QString& flag, const QString& opening, const QString& net) {
        return "((SELECT " + Total(opening) + " FROM Client WHERE COALESCE(" + flag +
               ", 0) <> 0) + (SELECT " + Total(net) +
               " FROM FundGetPayDlt f JOIN Client c ON c.Id = f.Client WHERE COALESCE(c." + flag +
               ", 0) <> 0 AND f.Dates < :next)) / 10000.0";
    };
    return "INSERT INTO MonAcctStat (Years, Months, Dates, StockSum, Balance, NotGet, NotPay)"
           " SELECT :y, :m, :stamp, (SELECT StockSum FROM Monstat WHERE Years = :y AND Months = "
           ":m),"
           " (SELECT " +
           Total(Fixed("LastSum")) +
           " FROM MonBalance WHERE years = :y AND months = :m) / 10000.0, " +
           debts("IsClient", Fixed("FirstOwe") + " - " + Fixed("SFirstOwe"),
                 Fixed("f.PaySum") + " - " + Fixed("f.GetSum")) +
           ", " +
           debts("IsSupplier", Fixed("SFirstOwe") + " - " + Fixed("FirstOwe"),
                 Fixed("f.GetSum") + " - " + Fixed("f.PaySum"));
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

void MonthClosing::Run(const YearMonth& month, const QDate& stamp, const Progress& progress)
{
    db::Transaction tx(m_connection);
    if (!(Proposal() == month)) throw ClosingStateChanged();
    RunSteps(m_connection, Steps(month, stamp), progress);
    tx.commit();
    if (progress) progress(100);
}

} // namespace periods
