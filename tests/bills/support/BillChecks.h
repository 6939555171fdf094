#pragma once
// What the bill tests compare: every table of an account set as text (to show that a failed or
// undone write left no trace), and the rule that each stock row is its opening stock plus the
// goods ledger's movements.

#include <QMap>
#include <QStringList>
#include <ostream>
#include <string>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace db {
class Connection;
}

namespace test {

// Rows of every table (the usage log and SQLite's own tables left out), sorted, as text.
QMap<QString, QStringList> SnapshotTables(db::Connection& connection);
// Tables whose rows differ, each with the first differing row, for a failure message.
std::string SnapshotDifference(const QMap<QString, QStringList>& before, const QMap<QString, QStringList>& after);
// The stock rows that do not equal opening stock plus the ledger's in and out sums.
QStringList StockAgainstLedger(db::Connection& connection);

} // namespace test
