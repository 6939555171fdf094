/*
 * Walks the source's tables, pairs each with the target's table of the same name and copies the
 * rows of those the rule selects. CopiesTable decides about whole tables, and the filter in
 * copyTable about single columns. The target's own spelling of a table name is kept for writing to
 * it.
 */
#include "periods/CopySetTables.h"

#include "core/SetCopies.h"

#include <QHash>

namespace periods {

namespace {

bool listed(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

bool isSavedQueryTable(const QString& table)
{
    return table.left(5).toUpper() == QLatin1String("QUERY") || table.left(3).toUpper() == QLatin1String("STK")
        || table.compare(QLatin1String("SavedQuery"), Qt::CaseInsensitive) == 0;
}

// The target's spelling of each name, under its folded form.
QHash<QString, QString> byFoldedName(const QStringList& names)
{
    QHash<QString, QString> out;
    for (const QString& n : names) out.insert(n.toLower(), n);
    return out;
}

void copyTable(db::Connection& source, db::Connection& target, const CopyRule& rule, const QString& sourceTable,
               const QString& targetTable)
{
    // Decided once per table. Outside the ID tables the source's ID is not carried over;
    // neverCopied is checked as well, so it also wins over idTables.
    const bool copiesId = listed(rule.idTables, sourceTable);
    core::CopyTableRows(source, target, sourceTable, targetTable, [&](const QString& column) {
        if (!copiesId && column.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) return false;
        return !listed(rule.neverCopied, column);
    });
}

} // namespace

bool CopiesTable(const CopyRule& rule, const QString& table)
{
    if (isSavedQueryTable(table)) return false;
    // One comparison serves both kinds: under Keep a listed table gives true == true and is
    // copied; under Exclude it gives true == false and is skipped, while an unlisted one gives
    // false == false and is copied.
    return listed(rule.tables, table) == (rule.kind == CopyRule::Keep);
}

void CopySetTables(db::Connection& source, db::Connection& target, const CopyRule& rule, const CopyProgress& progress)
{
    const QStringList sourceTables = source.tableNames();
    const QHash<QString, QString> targetTables = byFoldedName(target.tableNames());
    for (int i = 0; i < sourceTables.size(); ++i) {
        const QString& table = sourceTables.at(i);
        // Called ahead of the checks, so skipped tables count too; with 50 source tables the last
        // call is (49, 50).
        if (progress) progress(i, int(sourceTables.size()));
        const QString targetTable = targetTables.value(table.toLower());
        if (targetTable.isEmpty() || !CopiesTable(rule, table)) continue;
        copyTable(source, target, rule, table, targetTable);
    }
}

} // namespace periods
