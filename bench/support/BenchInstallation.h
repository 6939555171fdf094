#pragma once
// A temporary installation with one account set for benchmarks, and the `name: value` lines
// every benchmark ends with.

#include "platform/db/Connection.h"

#include <QTemporaryDir>
#include <memory>

namespace bench {

class BenchInstallation {
public:
    // With serverTemplate, the set is a database on the server, a copy of that template database.
    explicit BenchInstallation(const QString& serverTemplate = QString());
    ~BenchInstallation();
    std::unique_ptr<db::Connection> openBusiness() const;
    // What opens the account set: its database file, or its database on the server.
    QString businessFile() const;
    QString folder() const { return m_dir.path() + u'/'; }

private:
    QTemporaryDir m_dir;
};

void printFigure(const char* name, double value);

// Runs the registered benchmarks inside a QApplication on the offscreen platform (unless the
// environment names another), for benchmarks of windows.
void runWidgetBenchmarks(int argc, char** argv);

} // namespace bench
