// Generates the books the query and ledger benchmarks run on (two years of a firm with 5,000
// goods, 200,000 goods bills and their money) into a fresh account set, checks them and prints
// how many rows each table got and how long it took. `--small` makes the test-sized books;
// `--cache` takes them from (or leaves them in) the cache the other benchmarks of a run share.

#include "bench/support/BenchInstallation.h"
#include "bench/support/books/GenerateBooks.h"
#include "platform/sys/Process.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    sys::initProcess();
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const bench::BooksSize size = args.contains(QStringLiteral("--small")) ? bench::BooksSize::Small() : bench::BooksSize::Full();
    bench::BooksOptions options;
    options.UseCache = args.contains(QStringLiteral("--cache"));
    try {
        bench::BenchInstallation installation;
        bench::PrintBooksFigures(bench::GenerateBooks(installation, size, options));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
