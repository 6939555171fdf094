/*
 * Builds a throwaway installation for a benchmark and removes it afterwards. The constructor
 * copies the staged files into a temporary folder and creates account set B01 through the copied
 * index; the other methods find that set again by folder and number. The free functions print
 * result lines and run widget benchmarks.
 */
#include "bench/support/BenchInstallation.h"

#include "core/AccountSets.h"
#include "platform/db/Server.h"

#include "platform/sys/Process.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace bench {

BenchInstallation::BenchInstallation(const QString& serverTemplate)
{
    QFile::copy(QStringLiteral(VELMO_STAGE_DIR "/RaruzAzivad.mdb"), folder() + core::BusinessFileName);
    QFile::copy(QStringLiteral(VELMO_STAGE_DIR "/AcctSet.mdb"), folder() + core::IndexFileName);
    // QFile::copy carries the permissions over, so a read-only staged file would give an index
    // that cannot take the new set.
    QFile::setPermissions(folder() + core::IndexFileName, QFile::ReadOwner | QFile::WriteOwner);
    db::Connection index;
    index.open(folder() + core::IndexFileName);
    core::createAccountSet(index, folder(),
                           {QStringLiteral("B01"), QStringLiteral("基准"), QStringLiteral("基准公司"), {}, {},
                            QDate(2024, 1, 1), serverTemplate});
}

BenchInstallation::~BenchInstallation()
{
    // The set's folder can still be read here, because the temporary directory is a member and
    // goes only after this body. A set kept in a file has no server database to drop.
    const QString database = core::serverDatabaseOf(core::setDataFolder(folder(), QStringLiteral("B01")));
    if (database.isEmpty()) return;
    try {
        db::dropServerDatabase(database, true);
    } catch (const std::exception&) {
    }
}

std::unique_ptr<db::Connection> BenchInstallation::openBusiness() const
{
    auto c = std::make_unique<db::Connection>();
    c->open(businessFile());
    return c;
}

QString BenchInstallation::businessFile() const
{
    return core::businessTarget(core::setDataFolder(folder(), QStringLiteral("B01")));
}

void printFigure(const char* name, double value)
{
    std::printf("%s: %.3f\n", name, value);
    std::fflush(stdout);
}

void runWidgetBenchmarks(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which is when Qt chooses its platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    sys::initProcess();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

} // namespace bench
