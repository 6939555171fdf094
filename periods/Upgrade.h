#pragma once
// "数据升级": the current account set filled from an older database of this program or from a
// backup of one. The older file is only read; the copy into the current set is one transaction,
// so a failure leaves the set as it was.

#include "periods/CopySetTables.h"

namespace periods {

// The 6.2 depth (base data only) or the 6.3 depth (every common table but the settings, users,
// rights, report formats and metadata of the current set).
CopyRule UpgradeCopy(bool fullDepth);

// Opens `file` read-only as the source of an upgrade: it must be a sound account-set database of
// this program (any data version). Raises DbError otherwise, leaving `source` closed.
void OpenUpgradeSource(db::Connection& source, const QString& file);

// Copies from the source into the current set in one transaction on it.
void UpgradeCurrentSet(db::Connection& source, db::Connection& current, bool fullDepth,
                       const CopyProgress& progress = {});

} // namespace periods
