/*
 * Builds a money report as rows of a scratch table: the two balances are read first, then the
 * opening row, the ledger movements and the closing row are appended in that order. The cash
 * journal and the partner statements share one routine and differ in the ledger column filtered
 * on, in whether the two amounts trade places, and in the sign a movement carries. The running
 * balance is computed by the database from the opening balance, which is bound as a parameter.
 */
#include "ledgers/accounts/journals/MoneyJournal.h"

#include "platform/db/Functions.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"


namespace ledgers {

namespace {

// A column added here must also be named in Columns() and in both lists of the insert in
// buildReport.
const char* const kColumns = "Dates VARCHAR(20), OriginalNo VARCHAR(30), Brief VARCHAR(200), GetSum DOUBLE PRECISION, "
                             "PaySum DOUBLE PRECISION, Balance DOUBLE PRECISION, FundBillNo VARCHAR(20)";

double fixed4(long double value)
{
    // Exact halves go to the even digit: 0.03125 becomes 0.0312 and 0.09375 becomes 0.0938.
    return db::roundHalfEven(double(value), 4);
}

} // namespace

db::Params JournalPeriodParams(const QDate& from, const QDate& to)
{
    // The end is exclusive: a period of 1 to 31 March binds :AfterEnd to 1 April, so a movement
    // with a time of day on the 31st still counts.
    return {{QStringLiteral(":StartDate"), from}, {QStringLiteral(":AfterEnd"), to.addDays(1)}};
}

JournalBalances AccountBalances(db::Connection& connection, const QString& account, const QDate& from,
                                const QDate& to)
{
    db::Statement st(connection, db::Query::savedQuerySql(connection, QStringLiteral("StkGetPayTotal1")));
    st.bindAll(JournalPeriodParams(from, to));
    st.bind(QStringLiteral(":AccountPara"), account);
    JournalBalances b;
    // When the query gives no row, both balances stay 0 and the report still gets its opening and
    // closing rows.
    if (!st.step()) return b;
    b.first = fixed4(st.value(0).toDouble());
    b.last = fixed4(st.value(1).toDouble());
    return b;
}

MoneyJournalTable::MoneyJournalTable(db::Connection& connection)
    : m_table(connection, QStringLiteral("TmpGetDlt"), QString::fromLatin1(kColumns))
{
}

QStringList MoneyJournalTable::Columns()
{
    return {QStringLiteral("Dates"),  QStringLiteral("OriginalNo"), QStringLiteral("Brief"),     QStringLiteral("GetSum"),
            QStringLiteral("PaySum"), QStringLiteral("Balance"),    QStringLiteral("FundBillNo")};
}

QString MoneyJournalTable::SelectSql() const
{
    // Id is the scratch table's own sequence number here, not the ledger's Id, which is not
    // copied.
    return m_table.SelectSql(QStringLiteral("Seq AS Id, ") + Columns().join(QStringLiteral(", ")));
}

void MoneyJournalTable::BuildCashJournal(const QString& account, const QDate& from, const QDate& to)
{
    m_table.Refill([&] {
        buildReport(AccountBalances(m_table.connection(), account, from, to), QStringLiteral("AccountNo = :AccountPara"),
                    {{QStringLiteral(":AccountPara"), account}}, from, to, false, 1);
    });
}

void MoneyJournalTable::BuildStatement(DebtSide side, const QString& partner, const QDate& from, const QDate& to)
{
    m_table.Refill([&] {
        // Supplier example: opening 100, ledger GetSum 30, PaySum 0. The row stores GetSum 0 and
        // PaySum 30, and the balance is 100 − (0 − 30) = 130.
        buildReport(PartnerBalances(m_table.connection(), side, partner, from, to), QStringLiteral("Client = :ClientPara"),
                    {{QStringLiteral(":ClientPara"), partner}}, from, to, true, side == DebtSide::Client ? 1 : -1);
    });
}

void MoneyJournalTable::buildReport(const JournalBalances& balances, const QString& where, const db::Params& params,
                                    const QDate& from, const QDate& to, bool swapped, int direction)
{
    appendBalanceRow(from, balances.first);
    // Without COALESCE a NULL in one amount would make the difference NULL, and SUM would skip the
    // movement's other amount too.
    const QString get = swapped ? QStringLiteral("COALESCE(PaySum, 0)") : QStringLiteral("COALESCE(GetSum, 0)");
    const QString pay = swapped ? QStringLiteral("COALESCE(GetSum, 0)") : QStringLiteral("COALESCE(PaySum, 0)");
    // The amounts carry at most four decimals, so the running sum rounded to four decimals at
    // each row is the fixed-point balance carried from row to row.
    const QString balance = QStringLiteral("RoundEven(:Opening + :Direction * SUM(%1 - %2) OVER (ORDER BY Dates, Id "
                                           "ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW), 4)")
                                .arg(get, pay);
    // The window's order (Dates, Id) must stay the same as the insert's order below, or the
    // balances would not follow from row to row. Id separates movements of the same date.
    db::Params all = params + JournalPeriodParams(from, to);
    all.append({QStringLiteral(":Opening"), balances.first});
    all.append({QStringLiteral(":Direction"), direction});
    m_table.AppendSelect({QStringLiteral("Dates"), QStringLiteral("OriginalNo"), QStringLiteral("Brief"),
                          QStringLiteral("GetSum"), QStringLiteral("PaySum"), QStringLiteral("Balance"),
                          QStringLiteral("FundBillNo")},
                         {QStringLiteral("Dates"), QStringLiteral("OriginalNo"), QStringLiteral("Brief"), get, pay, balance,
                          QStringLiteral("FundBillNo")},
                         QStringLiteral("FROM FundGetPayDlt WHERE %1 AND Dates >= :StartDate AND Dates < :AfterEnd")
                             .arg(where),
                         QStringLiteral("Dates, Id"), all);
    // With no movement in the period the report is just the two balance rows.
    appendBalanceRow(to, balances.last);
}

void MoneyJournalTable::appendBalanceRow(const QDate& date, double balance)
{
    m_table.Append({{QStringLiteral(":Dates"), date}, {QStringLiteral(":Balance"), balance}});
}

} // namespace ledgers
