#pragma once
// What the bill tests compare: every table of an account set as text (to show that a failed or
// undone write left no trace), and the rule that each stock row is its opening stock plus the
// goods ledger's movements, and each cash or bank account its opening plus the money ledger's.

#include <QMap>
#include <QStringList>
#include <functional>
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
// The cash and bank accounts whose running balance is not their opening balance (FirstAccount;
// none: 0) plus what their money-ledger rows brought in less what they paid out.
QStringList AccountsAgainstLedger(db::Connection& connection);

// Fails the write `run` at its commit and then at each of its statements in turn, expecting each
// failure to tell the user `message` and leave every table as it was, until a run goes through
// (which must have taken at least `minSteps` statements). `run` returns true when it was done;
// the message boxes are answered through the test's running dialog script.
void ExpectEveryFailureLeavesNoTrace(db::Connection& connection, const char* name, const std::function<bool()>& run,
                                     const char* message, int minSteps);

} // namespace test
