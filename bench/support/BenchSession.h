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

// Goods "G000" ... with a million of stock at cost 6 in each of the storages "01" ("一号仓") and
// "02" ("二号仓"), the staff member "E01" and, with a client name, the client "C01": what the
// goods-bill benchmarks save against. Runs in its own transaction.
void SeedGoodsAndStock(db::Connection& c, int goodsCount, const QString& clientName = QString());

} // namespace bench
