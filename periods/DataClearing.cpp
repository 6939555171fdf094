/*
 * Empties an account set in three ways: all the listed tables, the business data only, or just the
 * bills up to the end of a closed month. The first two build a list of unconditional deletes and
 * run it through runDeletes. For the third, CheckCutOff must accept the month first, as ClearUpTo
 * does not test it again; ClearUpTo carries debts, account balances and stock into the opening
 * figures and only then deletes the old bills and ledger rows. Each way works in one transaction
 * and reports percentages to an optional callback.
 */
#include "periods/DataClearing.h"

#include "periods/FixedSums.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"

#include <algorithm>
#include <cmath>

namespace periods
{

namespace
{

// Deletes of every row, in order; `marks` gives the percent reached before a table is deleted.
PeriodSteps deletesOf(const QStringList& tables, const QList<std::pair<QString, int>>& marks)
{
    // A mark is stored as ProgressAfter on the step before the table it names: with GoodsOutT at
    // 40, the step that deletes DetailGsOutT carries the 40. A mark on the first table has no step
    // to sit on and is dropped.
    PeriodSteps steps;
    for (const QString& table : tables) {
        for (const auto& [before, percent] : marks)
            if (before == table && !steps.isEmpty()) steps.last().ProgressAfter = percent;
        steps.append({QStringLiteral("DELETE FROM ") + table, {}});
    }
    return steps;
}

// Cost-price adjustments and assembly bills, lines first.
const QStringList kAdjustmentsAndAssemblies{"DetailChgPrice", "GoodsChgPrice", "DetailComb1",
                                            "DetailComb2", "GoodsComb"};

struct BillKind {
    const char* lines; // empty: a master without lines
    const char* master;
    const char* key; // the key the lines name their master by
};

// The kinds the third mode deletes up to the month, in order; the ledgers and the salary tables
// stand among them where they are deleted.
const BillKind kUpToMonth[] = {
    {"DetailGsIn", "GoodsIn", "BillNo"},
    {"DetailGsInT", "GoodsInT", "BillNo"},
    {"DetailGsO", "GoodsOut", "BillNo"},
    {"DetailGsOutT", "GoodsOutT", "BillNo"},
    {"DetailGsC", "GoodsCheck", "BillNo"},
    {"DetailGsM", "GoodsMove", "BillNo"},
    {"DetailPay", "GoodsPay", "FundBillNo"},
    {"DetailGet", "GoodsGet", "FundBillNo"},
    {"DetailFare", "GoodsFare", "FundBillNo"},
    {"DetailIncome", "GoodsIncome", "FundBillNo"},
    {"", "GoodsBank", ""},
    {"DetailInOrder", "GoodsInOrder", "BillNo"},
    {"DetailOutOrder", "GoodsOutOrder", "BillNo"},
    {"DetailOtherIn", "GoodsOtherIn", "BillNo"},
    {"DetailOtherOut", "GoodsOtherOut", "BillNo"},
    {"", "DltAccount", ""},
    {"SalaTableDlt", "SalaTable", "cTableId"},
    {"", "GsInOutDlt", ""},
    {"DetailOutcome", "GoodsOutcome", "FundBillNo"},
    {"", "FundGetPayDlt", ""},
    {"DetailProdIn", "GoodsProdIn", "BillNo"},
    {"DetailMatOut", "GoodsMatOut", "BillNo"},
    {"DetailMatIn", "GoodsMatIn", "BillNo"},
    {"DetailtzAcct", "GoodstzAcct", "FundBillNo"},
    {"DetailChgPrice", "GoodsChgPrice", "BillNo"},
    {"DetailComb1", "GoodsComb", "BillNo"},
    {"DetailComb2", "GoodsComb", "BillNo"},
};

PeriodSteps upToMonthDeletes(const YearMonth& month)
{
    // The cut is exclusive: for March 2024 :next is 1 April 2024, so a bill dated 31 March goes
    // and one dated 1 April stays.
    const db::Params cut{{":next", month.End()}};
    PeriodSteps steps;
    for (const BillKind& kind : kUpToMonth) {
        const QString master = QLatin1String(kind.master);
        if (*kind.lines) {
            // Lines are found through the keys of their dated masters, so they must be deleted
            // first. Once the masters were gone, the subselect would return no keys and the lines
            // would stay behind as orphans.
            steps.append({QStringLiteral(
                              "DELETE FROM %1 WHERE %2 IN (SELECT %2 FROM %3 WHERE Dates < :next)")
                              .arg(QLatin1String(kind.lines), QLatin1String(kind.key), master),
                          cut});
            // This mark and the 90 after GoodsGet continue from the 60 that ClearUpTo reports
            // before it runs these steps.
            if (QLatin1String(kind.lines) == QLatin1String("DetailGsOutT"))
                steps.last().ProgressAfter = 80;
        }
        // An assembly bill has two kinds of lines: its master goes after the second.
        if (master == QLatin1String("GoodsComb") &&
            QLatin1String(kind.lines) == QLatin1String("DetailComb1"))
            continue;
        steps.append({QStringLiteral("DELETE FROM %1 WHERE Dates < :next").arg(master), cut});
        if (master == QLatin1String("GoodsGet")) steps.last().ProgressAfter = 90;
    }
    return steps;
}

// 10^n for the few decimals a price has.
qint64 tenTo(int n)
{
    // Built from integers, so the power is exact: tenTo(2) is 100, and an n of zero or less gives
    // 1.
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

// Divides an opening sum by its quantity in integers, so binary fractions cannot tip the rounding.
// With a sum of 10, a quantity of 3 and 2 decimals, it computes 100000 * 100 / 30000 = 333 with a
// remainder of 10000, less than half the divisor, and returns 3.33.
double OpeningPrice(double stkSum, double stkQty, int decimals)
{
    // Both figures are taken in ten-thousandths, which cancel out in the division. A quantity that
    // rounds to zero there, such as 0.00004, gives the price 0 instead of a division by zero.
    const qint64 qty = std::llround(stkQty * 10000);
    if (qty == 0) return 0;
    const qint64 sum = std::llround(stkSum * 10000);
    // Eight decimals at most: a sum of a billion is 10^13 in ten-thousandths and 10^21 after
    // scaling, beyond 64 bits, hence the 128-bit numerator.
    decimals = std::clamp(decimals, 0, 8);
    // sum / qty exactly, to `decimals` places, halves to even.
    __int128 num = static_cast<__int128>(sum) * tenTo(decimals);
    __int128 den = qty;
    // The sign moves to the numerator and is then set aside, so the rounding works on positive
    // numbers and negative stock is rounded like positive stock. A negative sum over a negative
    // quantity gives a positive price.
    if (den < 0) num = -num, den = -den;
    const bool negative = num < 0;
    if (negative) num = -num;
    __int128 q = num / den;
    // Compares the doubled remainder with the divisor, to avoid halving an odd number. On a tie
    // only an odd quotient goes up: at 2 decimals 0.25 / 2 = 0.125 becomes 0.12, and 0.75 / 2 =
    // 0.375 becomes 0.38.
    const __int128 twice = 2 * (num % den);
    if (twice > den || (twice == den && (q % 2) != 0)) ++q;
    const double magnitude = static_cast<double>(q) / static_cast<double>(tenTo(decimals));
    return negative ? -magnitude : magnitude;
}

DataClearing::DataClearing(db::Connection& connection) : m_connection(connection) {}

// The list for clearing the whole set, master data such as Goods, Client and Storage included. The
// marks are matched by table name, so a marked table taken out of the list takes its percentage
// with it.
PeriodSteps DataClearing::AllSteps()
{
    QStringList tables{
        "DetailGsIn",    "GoodsIn",       "DetailGsInT",    "GoodsInT",       "DetailGsO",
        "GoodsOut",      "DetailGsOutT",  "GoodsOutT",      "DetailGsC",      "GoodsCheck",
        "DetailGsM",     "GoodsMove",     "DetailPay",      "GoodsPay",       "DetailGet",
        "GoodsGet",      "DetailFare",    "GoodsFare",      "DetailIncome",   "GoodsIncome",
        "GoodsBank",     "DetailInOrder", "GoodsInOrder",   "DetailOutOrder", "GoodsOutOrder",
        "DetailOtherIn", "GoodsOtherIn",  "DetailOtherOut", "GoodsOtherOut",  "Goods",
        "Client",        "Supplier",      "Operationer",    "Storage",        "PayMode",
        "Fare",          "BriefSet",      "GoodsSort",      "ClientSort",     "SupplierSort",
        "ClientPrice",   "SupplierPrice", "GoodsStock",     "GsInOutDlt",     "MonAccount",
        "Monstat",       "DltAccount",    "AccountSet",     "FirstStock",     "FirstAccount",
        "Department",    "SalaBasic",     "SalaTable",      "SalaTableDlt",   "FundGetPayDlt",
        "DetailOutcome", "GoodsOutcome",  "MonSale",        "OtherType",      "MonAcctStat",
        "MonGainStat",   "MonBalance",    "DetailProdIn",   "GoodsProdIn",    "DetailMatOut",
        "GoodsMatOut",   "DetailMatIn",   "GoodsMatIn",     "DetailtzAcct",   "GoodstzAcct",
        "DetailGsMix",   "GoodsMix"};
    tables << kAdjustmentsAndAssemblies;
    return deletesOf(tables, {{"GoodsOutT", 40}, {"DetailFare", 60}, {"GoodsSort", 80}});
}

// Leaves master data such as Goods, Client, Storage and Department in place, but removes the
// closings in Monstat and the opening figures in FirstStock and FirstAccount along with the bills.
PeriodSteps DataClearing::BusinessSteps()
{
    QStringList tables{
        "DetailGsIn",    "GoodsIn",       "DetailGsInT",    "GoodsInT",       "DetailGsO",
        "GoodsOut",      "DetailGsOutT",  "GoodsOutT",      "DetailGsC",      "GoodsCheck",
        "DetailGsM",     "GoodsMove",     "DetailPay",      "GoodsPay",       "DetailGet",
        "GoodsGet",      "DetailFare",    "GoodsFare",      "DetailIncome",   "GoodsIncome",
        "GoodsBank",     "DetailInOrder", "GoodsInOrder",   "DetailOutOrder", "GoodsOutOrder",
        "DetailOtherIn", "GoodsOtherIn",  "DetailOtherOut", "GoodsOtherOut",  "ClientPrice",
        "SupplierPrice", "GoodsStock",    "MonAccount",     "Monstat",        "FirstStock",
        "DltAccount",    "AccountSet",    "FirstAccount",   "SalaTable",      "SalaTableDlt",
        "GsInOutDlt",    "FundGetPayDlt", "DetailOutcome",  "GoodsOutcome",   "MonSale",
        "MonAcctStat",   "MonGainStat",   "MonBalance",     "DetailProdIn",   "GoodsProdIn",
        "DetailMatOut",  "GoodsMatOut",   "DetailMatIn",    "GoodsMatIn",     "DetailtzAcct",
        "GoodstzAcct"};
    tables << kAdjustmentsAndAssemblies;
    return deletesOf(tables, {{"GoodsOutT", 40}, {"DetailFare", 80}});
}

// Shared by the two full clearings, which differ in their steps and in the percentage they start
// from. An exception in a step skips the commit, so no part of the clearing is committed; 100 is
// reported only after the commit.
void DataClearing::runDeletes(const PeriodSteps& steps, int startPercent, const Progress& progress)
{
    if (progress) progress(startPercent);
    db::Transaction tx(m_connection);
    RunSteps(m_connection, steps, progress);
    tx.commit();
    if (progress) progress(100);
}

void DataClearing::ClearAll(const Progress& progress)
{
    runDeletes(AllSteps(), 20, progress);
}

void DataClearing::ClearBusiness(const Progress& progress)
{
    runDeletes(BusinessSteps(), 0, progress);
}

// Returns the message to show, or an empty string when the month may be used. `month` is written
// only on success, so after a refusal the caller's value is unchanged.
QString DataClearing::CheckCutOff(const QString& yearText, const QString& monthText,
                                  YearMonth& month) const
{
    const QString y = yearText.trimmed(), m = monthText.trimmed();
    if (y.isEmpty() || m.isEmpty()) return QStringLiteral("输入数据不完整!");
    bool yearOk = false, monthOk = false;
    const int year = y.toInt(&yearOk);
    const int mon = m.toInt(&monthOk);
    // The year needs four characters, so "24" is refused while "2024" with "3" passes on to the
    // Monstat check.
    if (y.size() != 4 || !yearOk || !monthOk || mon < 1 || mon > 12)
        return QStringLiteral("输入数据不合法!");
    if (m_connection
            .scalar(QStringLiteral("SELECT 1 FROM Monstat WHERE Years = :y AND Months = :m"),
                    {{":y", year}, {":m", mon}})
            .isNull())
        return QStringLiteral("此年月还没有月结,不能清理!");
    month = {year, mon};
    return {};
}

void DataClearing::carryStock(const YearMonth& month, int priceDeci)
{
    // FirstStock is rebuilt from nothing, so the inserts below meet no rows of an earlier opening.
    m_connection.execute(QStringLiteral("DELETE FROM FirstStock"));
    struct Opening {
        QVariant goods, storage;
        double qty, sum;
    };
    // The rows are collected first and the reading statement ends with its block, so no query is
    // still open on the connection while the tables are written.
    QList<Opening> openings;
    {
        db::Statement st(m_connection,
                         db::Query::savedQuerySql(m_connection, QStringLiteral("StkPrdStock")));
        st.bind(QStringLiteral(":cYear"), month.Year);
        st.bind(QStringLiteral(":cMonth"), month.Month);
        while (st.step())
            openings.append(
                {st.value(0), st.value(1), st.value(2).toDouble(), st.value(3).toDouble()});
    }
    db::Statement insert(
        m_connection,
        QStringLiteral("INSERT INTO FirstStock (GoodsId, StorageNo, Quantity, Price, Sums)"
                       " VALUES (:g, :s, :q, :p, :v)"));
    db::Statement update(
        m_connection,
        QStringLiteral("UPDATE GoodsStock SET FirstQty = :q, FirstPrice = :p, FirstSum = :v"
                       " WHERE GoodsId = :g AND StorageNo = :s"));
    // Each opening is written twice with the same values, as a new FirstStock row and into the
    // GoodsStock row of the same goods and storage; where GoodsStock has no such row, the update
    // changes nothing. The price is worked out anew from sum and quantity.
    for (const Opening& o : openings) {
        const double price = OpeningPrice(o.sum, o.qty, priceDeci);
        for (db::Statement* st : {&insert, &update}) {
            // Both statements are prepared once and used for each row, so they must be reset
            // before new values are bound.
            st->reset();
            st->bindAll(
                {{":g", o.goods}, {":s", o.storage}, {":q", o.qty}, {":p", price}, {":v", o.sum}});
            st->execute();
        }
    }
}

void DataClearing::ClearUpTo(const YearMonth& month, int priceDeci, const Progress& progress)
{
    if (progress) progress(0);
    const db::Params cut{{":next", month.End()}};
    // The transaction covers the carrying and the deleting together: committing only one of them
    // would count the old bills twice or lose them from the balances.
    db::Transaction tx(m_connection);
    // A client (also when a supplier) carries its whole debt as a client; a supplier that is no
    // client carries what it is owed. Both updates read the openings as they were before.
    const QString carried = QStringLiteral(
        "(%1 - %2 + COALESCE((SELECT SUM(%3 - %4) FROM FundGetPayDlt f"
        " WHERE f.Client = Client.Id AND f.Dates < :next), 0)) / 10000.0");
    // Debts are added up in ten-thousandths and divided back at the end. A client with FirstOwe
    // 500, SFirstOwe 100 and ledger rows before the cut of 250 more in PaySum than in GetSum gets
    // FirstOwe 500 - 100 + 250 = 650, and SFirstOwe becomes 0.
    m_connection.execute(QStringLiteral("UPDATE Client SET FirstOwe = %1, SFirstOwe = 0, Firstdate = :next"
                                        " WHERE COALESCE(IsClient, 0) <> 0")
                             .arg(carried.arg(Fixed("FirstOwe"), Fixed("SFirstOwe"), Fixed("f.PaySum"),
                                              Fixed("f.GetSum"))),
                         cut);
    // The same sum with the sides exchanged. The two conditions exclude each other, so a partner
    // who is both client and supplier is carried once, by the update above.
    m_connection.execute(QStringLiteral("UPDATE Client SET SFirstOwe = %1, FirstOwe = 0, Firstdate = :next"
                                        " WHERE COALESCE(IsSupplier, 0) <> 0 AND COALESCE(IsClient, 0) = 0")
                             .arg(carried.arg(Fixed("SFirstOwe"), Fixed("FirstOwe"), Fixed("f.GetSum"),
                                              Fixed("f.PaySum"))),
                         cut);
    if (progress) progress(40);
    // An account opened after the closing has no row of the month and keeps its opening.
    m_connection.execute(
        QStringLiteral(
            "UPDATE FirstAccount SET BalanceSum = COALESCE((SELECT b.LastSum FROM MonBalance b"
            " WHERE b.years = :y AND b.months = :m AND b.AccountNo = FirstAccount.Id"
            " ORDER BY b.Id LIMIT 1), BalanceSum)"),
        {{":y", month.Year}, {":m", month.Month}});
    // Copies the balances just carried, so it must follow the update of FirstAccount. The IN
    // condition keeps accounts without a FirstAccount row from being set to null.
    m_connection.execute(
        QStringLiteral("UPDATE AccountSet SET FirstSum = (SELECT f.BalanceSum FROM FirstAccount f"
                       " WHERE f.Id = AccountSet.Id) WHERE Id IN (SELECT Id FROM FirstAccount)"));
    if (progress) progress(60);
    carryStock(month, priceDeci);
    // Comes last because the debts above are summed from FundGetPayDlt rows that these steps
    // delete.
    RunSteps(m_connection, upToMonthDeletes(month), progress);
    tx.commit();
    if (progress) progress(100);
}

} // namespace periods
