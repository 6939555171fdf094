/*
 * Builds a money report in a work table: an opening balance row, the movements of the period with
 * a running balance, and a closing balance row. BuildCashJournal and BuildStatement choose the
 * filter, the column order and the sign, then both go through buildReport. Rows are told apart by
 * Owner and ordered by Seq, so the order in which they are appended is the order in which the
 * report reads. SelectSql then reads the finished rows for display.
 */
#include "ledgers/accounts/MoneyJournal.h"

#include "platform/db/Functions.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"

#include <vector>

namespace ledgers {

namespace {

const char* const kColumns = "Dates VARCHAR(20), OriginalNo VARCHAR(30), Brief VARCHAR(200), GetSum DOUBLE PRECISION, "
                             "PaySum DOUBLE PRECISION, Balance DOUBLE PRECISION, FundBillNo VARCHAR(20)";

// Rounds to four decimals, so that small binary errors do not add up along a running balance.
double fixed4(long double value)
{
    return db::roundHalfEven(double(value), 4);
}

} // namespace

// The period is half open: the end is the day after the last one, compared with "less than". For 1
// to 31 March, AfterEnd is 1 April, so an entry at any time on 31 March still counts.
db::Params JournalPeriodParams(const QDate& from, const QDate& to)
{
    return {{QStringLiteral(":StartDate"), from}, {QStringLiteral(":AfterEnd"), to.addDays(1)}};
}

// The saved query gives the opening balance in its first column and the closing balance in its
// second; without a row the result keeps its initial values.
JournalBalances AccountBalances(db::Connection& connection, const QString& account, const QDate& from,
                                const QDate& to)
{
    db::Statement st(connection, db::Query::savedQuerySql(connection, QStringLiteral("StkGetPayTotal1")));
    st.bindAll(JournalPeriodParams(from, to));
    st.bind(QStringLiteral(":AccountPara"), account);
    JournalBalances b;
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

// Seq is handed out as Id, giving each displayed row its place in the report.
QString MoneyJournalTable::SelectSql() const
{
    return m_table.SelectSql(QStringLiteral("Seq AS Id, ") + Columns().join(QStringLiteral(", ")));
}

// Cash accounts keep the columns as stored, and money received raises the balance: 100 with 50
// received and 20 paid gives 130.
void MoneyJournalTable::BuildCashJournal(const QString& account, const QDate& from, const QDate& to)
{
    m_table.Refill([&] {
        buildReport(AccountBalances(m_table.connection(), account, from, to), QStringLiteral("AccountNo = :AccountPara"),
                    {{QStringLiteral(":AccountPara"), account}}, from, to, false, 1);
    });
}

// A partner's statement swaps the two amount columns, and the direction turns the sign for
// suppliers. From 100, 30 received from a client lands in PaySum and gives 100 + (0 - 30) = 70; 30
// paid to a supplier lands in GetSum and gives 100 - (30 - 0) = 70.
void MoneyJournalTable::BuildStatement(DebtSide side, const QString& partner, const QDate& from, const QDate& to)
{
    m_table.Refill([&] {
        buildReport(PartnerBalances(m_table.connection(), side, partner, from, to), QStringLiteral("Client = :ClientPara"),
                    {{QStringLiteral(":ClientPara"), partner}}, from, to, true, side == DebtSide::Client ? 1 : -1);
    });
}

void MoneyJournalTable::buildReport(const JournalBalances& balances, const QString& where, const db::Params& params,
                                    const QDate& from, const QDate& to, bool swapped, int direction)
{
    appendBalanceRow(from, balances.first);
    // Marks the opening row, so that runBalances starts behind it and leaves its balance alone.
    const qint64 opening = m_table.LastSeq();
    // Missing amounts become 0, so the balance can be computed for every movement. Sorting by date
    // and then Id keeps entries of the same date in a fixed order.
    m_table.AppendSelect({QStringLiteral("Dates"), QStringLiteral("OriginalNo"), QStringLiteral("Brief"),
                          QStringLiteral("GetSum"), QStringLiteral("PaySum"), QStringLiteral("FundBillNo")},
                         {QStringLiteral("Dates"), QStringLiteral("OriginalNo"), QStringLiteral("Brief"),
                          swapped ? QStringLiteral("COALESCE(PaySum, 0)") : QStringLiteral("COALESCE(GetSum, 0)"),
                          swapped ? QStringLiteral("COALESCE(GetSum, 0)") : QStringLiteral("COALESCE(PaySum, 0)"),
                          QStringLiteral("FundBillNo")},
                         QStringLiteral("FROM FundGetPayDlt WHERE %1 AND Dates >= :StartDate AND Dates < :AfterEnd")
                             .arg(where),
                         QStringLiteral("Dates, Id"), params + JournalPeriodParams(from, to));
    // Runs before the closing row is appended, as it would otherwise treat that row as a movement.
    // The closing balance comes from the balance query, not from the last running value.
    runBalances(balances.first, opening, direction);
    appendBalanceRow(to, balances.last);
}

// Fills only date and balance; amounts and bill number stay unset, which marks the row as one
// without a bill.
void MoneyJournalTable::appendBalanceRow(const QDate& date, double balance)
{
    db::Statement insert(m_table.connection(), m_table.InsertSql({QStringLiteral("Dates"), QStringLiteral("Balance")}));
    insert.bind(QStringLiteral(":Owner"), m_table.owner());
    insert.bind(QStringLiteral(":Seq"), m_table.NextSeq());
    insert.bind(QStringLiteral(":Dates"), date);
    insert.bind(QStringLiteral(":Balance"), balance);
    insert.execute();
}

void MoneyJournalTable::runBalances(double opening, qint64 afterSeq, int direction)
{
    db::Connection& connection = m_table.connection();
    struct Move {
        qint64 seq;
        double balance;
    };
    // The new balances are collected first and written after the reading statement is gone, so the
    // table is not updated while it is being read.
    std::vector<Move> moves;
    {
        db::Statement read(connection, QStringLiteral("SELECT Seq, GetSum, PaySum FROM %1 WHERE Owner = :Owner AND "
                                                      "Seq > :After ORDER BY Seq")
                                           .arg(m_table.table()));
        read.bindAll(m_table.OwnerParam());
        read.bind(QStringLiteral(":After"), afterSeq);
        double balance = opening;
        while (read.step()) {
            // Each step starts from the rounded balance before it, so every line agrees with the
            // one above to four decimals.
            balance = fixed4((long double)balance +
                             direction * ((long double)read.value(1).toDouble() - read.value(2).toDouble()));
            moves.push_back({read.value(0).toLongLong(), balance});
        }
    }
    db::Statement update(connection, QStringLiteral("UPDATE %1 SET Balance = :Balance WHERE Owner = :Owner AND Seq = :Seq")
                                         .arg(m_table.table()));
    for (const Move& m : moves) {
        // One prepared statement serves all rows; it has to be reset before new values are bound.
        update.reset();
        update.bind(QStringLiteral(":Balance"), m.balance);
        update.bindAll(m_table.OwnerParam());
        update.bind(QStringLiteral(":Seq"), m.seq);
        update.execute();
    }
}

} // namespace ledgers
