// Saves 300 purchase bills of 20 lines through the purchase window's own save path, once on a set
// kept as a file (SQLite) and once on a set kept on the PostgreSQL server that libpq's PGHOST,
// PGPORT and PGUSER name (a local socket), each on a fresh set and each side twice, keeping its
// better run. Prints bills per second of both and `ratio`: the server's time per bill over
// SQLite's.

#include "bench/purchase/PurchaseBills.h"
#include "bench/support/BenchInstallation.h"
#include "core/AccountSets.h"
#include "platform/db/Server.h"
#include "platform/sys/Process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Bills = 300;

qint64 saveBills(const QString& serverTemplate)
{
    bench::BenchInstallation inst(serverTemplate);
    bench::purchase::PurchaseSession session(inst.folder());
    db::Connection& c = session.dm->ADOConnection1;
    bills::PurchaseBillRules rules;
    bench::purchase::prepareRules(rules);
    bills::BillStore store = bench::purchase::makeStore(c, rules);
    QElapsedTimer clock;
    clock.start();
    for (int b = 0; b < Bills; ++b) bench::purchase::saveBill(c, store, rules, b);
    return clock.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    sys::initProcess();
    QCoreApplication app(argc, argv);
    try {
        db::setServer({});
        const QString serverTemplate =
            core::serverTemplateDatabase(QStringLiteral(VELMO_STAGE_DIR "/") + core::ServerTemplateScript);
        const qint64 file1 = saveBills(QString());
        const qint64 server1 = saveBills(serverTemplate);
        const qint64 server = std::min(server1, saveBills(serverTemplate));
        const qint64 file = std::min(file1, saveBills(QString()));
        const auto perSecond = [](qint64 ns) { return Bills / (double(ns) / 1e9); };
        bench::printFigure("sqlite_bills_per_second", perSecond(file));
        bench::printFigure("server_bills_per_second", perSecond(server));
        bench::printFigure("server_ms_per_bill", double(server) / 1e6 / Bills);
        bench::printFigure("ratio", double(server) / double(file));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
