#pragma once
// The session a save benchmark runs in: the account set of a bench installation opened as the
// program opens it (data module, user "Admin", its settings with two decimals, stock moving at
// the save and never below zero), optionally without the commit's disk sync.

#include "bench/support/BenchInstallation.h"
#include "core/uDMData.h"

#include <QDate>
#include <memory>

namespace bench {

struct BenchSession {
    BenchSession(BenchInstallation& installation, const QDate& businessDate, bool fullSync);
    ~BenchSession();
    db::Connection& connection() { return dm->ADOConnection1; }

    std::unique_ptr<core::TDMData> dm;
};

} // namespace bench
