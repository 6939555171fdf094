#pragma once
// The books the query and ledger benchmarks run on: an account set of a bench installation
// filled, through prepared statements of SQLite's C API, with base lists, opening stock, goods
// bills of every kind with their lines, both ledgers, the money bills that settle them, stock
// rows and account balances, all as the program's own save paths would have written them bill by
// bill. Seeded: the same size gives the same books.
//
// What it keeps true:
// - Nothing is reported before the books have checked themselves (BooksCheck): a failed check
//   throws with what failed; a cached file is checked like a new one.
// - With the cache, the file is shared by every benchmark of a run (and later runs) while the
//   size, the template and the generator's sources stay the same; it is written whole, by rename.

#include "bench/support/books/BillPlan.h"
#include "bench/support/books/BooksSize.h"

#include <QList>
#include <QString>
#include <functional>
#include <utility>

namespace bench {

class BenchInstallation;

namespace books {
class Books;
}

struct BooksOptions {
    // Reuse (or leave) a copy of the generated file keyed by the size and the template.
    bool UseCache = false;
    // Each bill as planned and written, in order (the opening stock first).
    std::function<void(const books::Books&, const books::BillPlan&)> OnBill;
};

struct BooksFigures {
    QList<std::pair<QString, qint64>> Tables; // rows per filled table
    qint64 GoodsBills = 0;
    qint64 MoneyBills = 0;
    qint64 Lines = 0;
    qint64 GoodsLedgerRows = 0;
    qint64 MoneyLedgerRows = 0;
    qint64 Rows = 0;           // every row of the filled tables
    double Seconds = 0;        // generating (or copying the cached file)
    double CheckSeconds = 0;
    bool FromCache = false;
};

// Fills the installation's account set; throws std::runtime_error when anything fails,
// the self-check included.
BooksFigures GenerateBooks(BenchInstallation& installation, const BooksSize& size, const BooksOptions& options = {});

// Prints the figures as `name: value` lines, `rows` and `seconds` last.
void PrintBooksFigures(const BooksFigures& figures);

} // namespace bench
