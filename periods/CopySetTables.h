#pragma once
// Rows moved between two account-set databases by table and column name: the year closing, the
// carry-forward into a new set and the upgrade from an older database fill one set from another
// through it.
//
// What it keeps true:
// - Only tables both databases have are touched; names of tables and columns compare without
//   case. Each copied table of the target is emptied and refilled from the source.
// - The template's saved queries are never touched: tables named "QUERY..." or "STK..." (in any
//   case) and SavedQuery, the store of the parameter queries, are skipped whatever the rule says.
// - A source column the target lacks is dropped; a target column the source lacks keeps its
//   default. A column named ID is copied only in the ID tables; the never-copied columns never.
// - No table, column or query is created, and it opens no transaction of its own: it runs inside
//   the caller's transaction on the target, which makes the whole copy one unit.

#include "platform/db/Connection.h"

#include <QStringList>
#include <functional>

namespace periods {

struct CopyRule {
    enum Kind { Keep, Exclude };
    // Keep: only the listed tables; Exclude: every table but the listed ones.
    Kind kind = Keep;
    QStringList tables;
    QStringList idTables;        // tables whose column ID is copied
    QStringList neverCopied;     // columns copied in no table
};

// Called before each source table with its index in the source's list and the list's length.
using CopyProgress = std::function<void(int index, int count)>;

// Copies the selected tables from source into target; raises the first database error.
void CopySetTables(db::Connection& source, db::Connection& target, const CopyRule& rule,
                   const CopyProgress& progress = {});

// Whether the rule copies the table (the saved-query tables never).
bool CopiesTable(const CopyRule& rule, const QString& table);

} // namespace periods
