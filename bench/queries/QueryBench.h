#pragma once
// The frame of the query-window benchmarks over the generated books (two years, 200,000 goods
// bills). Each case is timed through the window path a clerk takes (the menu item pressed, its
// condition dialog answered with the period and confirmed, the condition, the statement, the
// record set, the grid painted with its footer sums) and, in the same run, as the very statements
// the window ran, with their values, stepped through SQLite's C API on a connection of its own,
// summing the same columns of the last. Each side runs five times after a first run that warms the page
// cache and keeps its best; both sides must agree on the rows and the sums before a figure is
// printed.

#include "platform/db/SqlValue.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace framework {
class TDescribedQuery;
}

namespace bench {

// A statement a window ran, with its values.
struct QueryBenchStatement {
    QString sql;
    db::Params params;
};

struct QueryBenchCase {
    const char* name;    // the figures' prefix, e.g. "lines_month"
    const char* item;    // the menu item
    bool wholeYear;      // the books' first whole year, else their last whole month
    QStringList summed;  // the columns whose footers sum them
    bool modal = false;  // the item shows its window modally (a ranking): it is looked at while open
    // The statements the window runs before its rows (a ranking's period totals).
    std::function<QList<QueryBenchStatement>(framework::TDescribedQuery&)> leading = {};
};

// Runs the cases on the books (`--small`: the test's size, `--cache`: the shared cache) in a
// session on the last day of the books' last whole month, with the query items wired and no box
// left to a user. Prints the books' size, each case's rows, times and ratio and, last, the largest
// ratio as `ratio`. The process's exit code.
int RunQueryBench(int argc, char** argv, const QList<QueryBenchCase>& cases);

} // namespace bench
