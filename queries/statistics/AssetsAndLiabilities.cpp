/*
 * Works out what was held and owed at both ends of a period and lays the figures out as rows.
 * ReadAssetsAndLiabilities fills one struct from the stock, account and debt readers under a
 * single read transaction, and BalanceRows then turns that struct into labelled rows without
 * touching the database. Totals are added up in integer Units and become doubles again only for
 * the rows.
 */
#include "queries/statistics/AssetsAndLiabilities.h"

#include "ledgers/accounts/partners/PartnerBalances.h"
#include "ledgers/stock/StockAtDate.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/Statement.h"

namespace queries {
namespace {

// The in and out cost of the goods-ledger rows the condition selects.
std::pair<Units, Units> movedCost(db::Connection& connection, const QString& dates, const db::Params& params)
{
    // The caller's condition goes into the statement as text, and params must supply exactly the
    // placeholders it names. SUM over no rows is null, so COALESCE turns a period without
    // movements into 0.
    db::Statement st(connection, QStringLiteral("SELECT COALESCE(SUM(InCostSum), 0), COALESCE(SUM(OutCostSum), 0) "
                                                "FROM GsInOutDlt WHERE ") +
                                     dates);
    st.bindAll(params);
    if (!st.step()) return {0, 0};
    return {AmountToUnits(st.value(0).toDouble()), AmountToUnits(st.value(1).toDouble())};
}

void readStock(db::Connection& connection, const QDate& from, const QDate& to, AssetsAndLiabilities& f)
{
    const db::Params period = ledgers::StockPeriodParams(from, to);
    const Units now =
        AmountToUnits(connection.scalar(QStringLiteral("SELECT COALESCE(SUM(CostSum), 0) FROM GoodsStock")).toDouble());
    // Only the second period parameter is bound here, so this relies on StockPeriodParams
    // returning the start first and the day after the end second.
    const auto [inAfter, outAfter] =
        movedCost(connection, QStringLiteral("Dates >= :AfterEnd"), {period.at(1)});
    const auto [inPeriod, outPeriod] =
        movedCost(connection, QStringLiteral("Dates >= :StartDate AND Dates < :AfterEnd"), period);
    // Receipts are taken off and issues put back to go back in time. With 100 in stock now, 30
    // received and 10 issued after the period, the end is 80; with 50 received and 20 issued
    // within it, the start is 50.
    f.stockEnd = now - inAfter + outAfter;
    f.stockStart = f.stockEnd - inPeriod + outPeriod;
}

void readAccounts(db::Connection& connection, const QDate& from, const QDate& to, AssetsAndLiabilities& f)
{
    db::Statement st(connection, db::Query::savedQuerySql(connection, QStringLiteral("StkGetPayTotal")));
    st.bindAll(ledgers::StockPeriodParams(from, to));
    while (st.step()) {
        AccountBalance a{st.value(0).toString(), st.value(1).toDouble(), st.value(2).toDouble()};
        // Each balance is rounded to Units before it is added, so the totals are integer sums,
        // while the account row keeps the value as read.
        f.cashStart += AmountToUnits(a.first);
        f.cashEnd += AmountToUnits(a.last);
        f.accounts.append(a);
    }
}

std::pair<Units, Units> readDebts(db::Connection& connection, ledgers::DebtSide side, const QDate& from, const QDate& to)
{
    db::Params params;
    // The empty condition leaves every partner of the side in. The call also fills params, so it
    // must come before bindAll.
    const QString summary = ledgers::PartnerSummarySql(side, db::Condition(), from, to, &params);
    db::Statement st(connection, QStringLiteral("SELECT COALESCE(SUM(s.LastNotpay), 0), COALESCE(SUM(s.Thisnotpay), 0) "
                                                "FROM (%1) s")
                                     .arg(summary));
    st.bindAll(params);
    if (!st.step()) return {0, 0};
    return {AmountToUnits(st.value(0).toDouble()), AmountToUnits(st.value(1).toDouble())};
}

} // namespace

AssetsAndLiabilities ReadAssetsAndLiabilities(db::Connection& connection, const QDate& from, const QDate& to)
{
    AssetsAndLiabilities f;
    // Opened before the first read and held until the return, so a booking made meanwhile cannot
    // show in the debts but not in the stock.
    db::ReadTransaction read(connection);
    readStock(connection, from, to, f);
    readAccounts(connection, from, to, f);
    std::tie(f.receivableStart, f.receivableEnd) = readDebts(connection, ledgers::DebtSide::Client, from, to);
    std::tie(f.payableStart, f.payableEnd) = readDebts(connection, ledgers::DebtSide::Supplier, from, to);
    return f;
}

QList<BalanceRow> BalanceRows(const AssetsAndLiabilities& f)
{
    // A default row has an empty label and null values, which is what isSpacer() tests for.
    const BalanceRow spacer;
    QList<BalanceRow> rows;
    rows << BalanceRow{kStockRow, UnitsToAmount(f.stockStart), UnitsToAmount(f.stockEnd)} << spacer;
    rows << BalanceRow{kCashRow, UnitsToAmount(f.cashStart), UnitsToAmount(f.cashEnd)};
    for (const AccountBalance& a : f.accounts) rows << BalanceRow{a.accountNo, a.first, a.last};
    rows << spacer << BalanceRow{kReceivableRow, UnitsToAmount(f.receivableStart), UnitsToAmount(f.receivableEnd)};
    rows << spacer << BalanceRow{kPayableRow, UnitsToAmount(f.payableStart), UnitsToAmount(f.payableEnd)};
    return rows;
}

} // namespace queries
