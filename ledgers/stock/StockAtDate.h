#pragma once
// Stock at a date, the one rule every stock report follows (the ledger, the totals, the stock
// windows and the assets analysis): the stock at the end of day D is the stock row as it is now
// less every goods-ledger movement dated after D, and a period's opening is that rule at the day
// before the period starts. The rule itself is written once, in the saved queries QueryStock1,
// QueryStock2, StkStockTotal and StkStockTotal1 of the template; this file binds their periods
// and reads them.
//
// Periods are whole days: :StartDate is the first day and :AfterEnd the day after the last, so
// a movement stored with a time of day belongs to its day.

#include "platform/db/SqlValue.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace ledgers {

struct StockBalance {
    double firstQty = 0; // at the end of the day before the period
    double firstSum = 0;
    double stkQty = 0; // at the end of the period's last day
    double stkSum = 0;
};

// :StartDate and :AfterEnd of a period.
db::Params StockPeriodParams(const QDate& from, const QDate& to);

// Opening and closing of a goods item over a period, in one storage or (storage empty) over all;
// each value to four decimals, halves to even.
StockBalance StockOverPeriod(db::Connection& connection, const QString& goods, const QString& storage,
                             const QDate& from, const QDate& to);

// The saved query of the totals: StkStockTotal over all storages, StkStockTotal1 for one.
QString StockTotalQuery(const QString& storage);
db::Params StockTotalParams(const QString& storage, const QDate& from, const QDate& to);

} // namespace ledgers
