/*
 * Builds the statement that nets partner debts before and within a period, and reads one partner's
 * opening and closing balance from it. PartnerBalances runs the SQL of PartnerSummarySql narrowed
 * to one Id, so summary and statement balances follow the same arithmetic. The order of the
 * selected columns is therefore a contract between the two.
 */
#include "ledgers/accounts/partners/PartnerBalances.h"

#include "ledgers/accounts/journals/MoneyJournal.h"
#include "platform/db/Functions.h"
#include "platform/db/Statement.h"

namespace ledgers {

QString PartnerSummarySql(DebtSide side, const db::Condition& partners, const QDate& from, const QDate& to,
                          db::Params* params)
{
    const bool client = isClient(side);
    // Which ledger column raises the partner's debt on this side, and which settles it.
    const QString adds = client ? QStringLiteral("PaySum") : QStringLiteral("GetSum");
    // Swapping the two columns is all that turns the ledger sums from receivable to payable.
    const QString settles = client ? QStringLiteral("GetSum") : QStringLiteral("PaySum");
    const QString kind = client ? QStringLiteral("IsClient = 1") : QStringLiteral("IsSupplier = 1");
    db::Params own;
    db::Condition where(kind);
    if (!partners.isEmpty()) where = where && partners;
    QString select = QStringLiteral("SELECT Id, Name, Tel, Addr, Contact, %1 AS FirstOwe FROM Client")
                         .arg(client ? QStringLiteral("COALESCE(FirstOwe, 0) - COALESCE(SFirstOwe, 0)")
                                     : QStringLiteral("COALESCE(SFirstOwe, 0) - COALESCE(FirstOwe, 0)"));
    // The values of the partner condition are collected in own and later put ahead of the period
    // values, matching their place in the finished statement.
    db::Condition::appendWhere(&select, &own, where);
    // Each sub-select yields one row per Client, so the joins cannot multiply rows. Example for a
    // client: FirstOwe 100, SFirstOwe 20, earlier PaySum 50 and GetSum 30 give LastNotpay 80 + 20
    // = 100; a period with PaySum 40 and GetSum 60 gives Thisnotpay 80.
    const QString sql =
        QStringLiteral(
            "SELECT a.Id AS %1, COALESCE(a.Name, '') AS Name, COALESCE(a.Tel, '') AS Tel, COALESCE(a.Addr, '') AS Addr, "
            "COALESCE(a.Contact, '') AS Contact, "
            "RoundEven(a.FirstOwe + COALESCE(b.LastNotpay, 0), 4) AS LastNotpay, "
            "RoundEven(COALESCE(c.TotalSum, 0), 4) AS TotalSum, RoundEven(COALESCE(c.PaySum, 0), 4) AS BePay, "
            "RoundEven(a.FirstOwe + COALESCE(b.LastNotpay, 0) + COALESCE(c.TotalSum, 0) - COALESCE(c.PaySum, 0), 4) "
            "AS Thisnotpay "
            "FROM (%2) a "
            "LEFT JOIN (SELECT Client, SUM(COALESCE(%3, 0) - COALESCE(%4, 0)) AS LastNotpay FROM FundGetPayDlt "
            "WHERE Dates < :StartDate GROUP BY Client) b ON b.Client = a.Id "
            "LEFT JOIN (SELECT Client, SUM(COALESCE(%3, 0)) AS TotalSum, SUM(COALESCE(%4, 0)) AS PaySum FROM FundGetPayDlt "
            "WHERE Dates >= :StartDate AND Dates < :AfterEnd GROUP BY Client) c ON c.Client = a.Id "
            "ORDER BY a.Id")
            .arg(client ? QStringLiteral("Client") : QStringLiteral("Supplier"), select, adds, settles);
    *params = own + JournalPeriodParams(from, to);
    return sql;
}

JournalBalances PartnerBalances(db::Connection& connection, DebtSide side, const QString& partner,
                                const QDate& from, const QDate& to)
{
    db::Params params;
    const QString sql = PartnerSummarySql(side, db::Condition(QStringLiteral("Id = ?"), {partner}), from, to, &params);
    db::Statement st(connection, sql);
    st.bindAll(params);
    JournalBalances b;
    if (!st.step()) return b;
    // Columns count from 0: 5 is LastNotpay and 8 is Thisnotpay. Reordering the SELECT means
    // changing these too.
    b.first = db::roundHalfEven(st.value(5).toDouble(), 4);
    b.last = db::roundHalfEven(st.value(8).toDouble(), 4);
    return b;
}

} // namespace ledgers
