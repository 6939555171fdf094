#include "periods/CopySetTables.h"

#include "platform/db/Statement.h"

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
    QHash<QString, QString> targetColumns;
    for (const db::ColumnInfo& c : target.columnsOf(targetTable)) targetColumns.insert(c.name.toLower(), c.name);
    const bool copiesId = listed(rule.idTables, sourceTable);
    QStringList from, to, params;
    for (const db::ColumnInfo& c : source.columnsOf(sourceTable)) {
        if (!copiesId && c.name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) continue;
        if (listed(rule.neverCopied, c.name)) continue;
        const QString targetName = targetColumns.value(c.name.toLower());
        if (targetName.isEmpty()) continue;
        from << db::quoteIdentifier(c.name);
        to << db::quoteIdentifier(targetName);
        params << QStringLiteral(":p%1").arg(params.size() + 1);
    }
    target.execute(QStringLiteral("DELETE FROM ") + db::quoteIdentifier(targetTable));
    // A row whose every column is skipped adds nothing.
    if (from.isEmpty()) return;
    db::Statement read(source, QStringLiteral("SELECT %1 FROM %2").arg(from.join(u','), db::quoteIdentifier(sourceTable)));
    db::Statement write(target, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(db::quoteIdentifier(targetTable), to.join(u','), params.join(u',')));
    const int n = int(from.size());
    while (read.step()) {
        for (int i = 0; i < n; ++i) write.bind(i + 1, read.value(i));
        write.execute();
    }
}

} // namespace

bool CopiesTable(const CopyRule& rule, const QString& table)
{
    if (isSavedQueryTable(table)) return false;
    return listed(rule.tables, table) == (rule.kind == CopyRule::Keep);
}

void CopySetTables(db::Connection& source, db::Connection& target, const CopyRule& rule, const CopyProgress& progress)
{
    const QStringList sourceTables = source.tableNames();
    const QHash<QString, QString> targetTables = byFoldedName(target.tableNames());
    for (int i = 0; i < sourceTables.size(); ++i) {
        const QString& table = sourceTables.at(i);
        if (progress) progress(i, int(sourceTables.size()));
        const QString targetTable = targetTables.value(table.toLower());
        if (targetTable.isEmpty() || !CopiesTable(rule, table)) continue;
        copyTable(source, target, rule, table, targetTable);
    }
}

} // namespace periods
