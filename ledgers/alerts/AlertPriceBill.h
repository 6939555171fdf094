#pragma once
// "进调价单" of the cost-deviation alert: the listed stock turned into a new cost-price adjustment.
// The adjustment window is opened (or brought forward) and its new-bill command given, the header
// takes the storage, and each listed row from the current one to the last becomes a line at its
// stock quantity, its cost as the old price and the last purchase price as the new one. The
// quantity is entered through the window's own line arithmetic, so the amounts are the window's.
// The clerk checks and saves the bill there.

#include <QString>

namespace db {
class DataSet;
}

namespace ledgers {

// False when the add right is refused or the window did not start a new bill.
bool FillPriceAdjustment(db::DataSet& list, const QString& storageNo, const QString& storageName);

} // namespace ledgers
