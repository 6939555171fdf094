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

#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>

namespace core {
class TFrmMain;
}
namespace db {
class DataSet;
}
namespace framework {
class TDescribedQuery;
}
namespace qv {
class TDBGridEh;
}

namespace bench {

// A statement a window ran, with its values.
struct QueryBenchStatement {
    QString sql;
    db::Params params;
};

// What a window path of its own shows once it has listed: its rows, the grid painting them with
// their footers, and the statement that listed them with its values.
struct ShownRows {
    db::DataSet* rows = nullptr;
    qv::TDBGridEh* grid = nullptr;
    QueryBenchStatement ran;
};

// A window path of its own (a browser asking its conditions from its own button, a cross table in a
// memory table): it opens the window for the period as the clerk does and calls `shown` while the
// window is still up, once its rows are listed.
using WindowPath = std::function<void(core::TFrmMain& main, const QDate& from, const QDate& to,
                                      const std::function<void(const ShownRows&)>& shown)>;

struct QueryBenchCase {
    const char* name;    // the figures' prefix, e.g. "lines_month"
    const char* item;    // the menu item
    bool wholeYear;      // the books' first whole year, else their last whole month
    QStringList summed;  // the columns whose footers sum them
    bool modal = false;  // the item shows its window modally (a ranking): it is looked at while open
    // The statements the window runs before its rows (a ranking's period totals).
    std::function<QList<QueryBenchStatement>(framework::TDescribedQuery&)> leading = {};
    WindowPath path = {}; // the window's own path in place of the item's dialog
    // A statement of its own for the C API side (else the window's), with the period bound to
    // :from and :to: its rows may differ from the window's, its sums may not.
    QString statement = {};
};

// Runs the cases on the books (`--small`: the test's size, `--cache`: the shared cache) in a
// session on the last day of the books' last whole month, with the query items wired and no box
// left to a user. Prints the books' size, each case's rows, times and ratio and, last, the largest
// ratio as `ratio`. The process's exit code.
int RunQueryBench(int argc, char** argv, const QList<QueryBenchCase>& cases);

} // namespace bench
