#include "platform/db/sqlite/SqliteDialect.h"

#include "platform/db/Connection.h"

namespace db::sqlite {

const SqliteDialect& SqliteDialect::instance()
{
    static const SqliteDialect dialect;
    return dialect;
}

QString SqliteDialect::name() const
{
    return QStringLiteral("SQLite");
}

QString SqliteDialect::translate(const QString& sql) const
{
    return sql;
}

QString SqliteDialect::quoteIdentifier(const QString& name) const
{
    return db::quoteIdentifier(name);
}

QString SqliteDialect::likeEscaped(const QString& operand) const
{
    return operand + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

QString SqliteDialect::nullSafeEquals(const QString& a, const QString& b) const
{
    // SQLite's IS is IS NOT DISTINCT FROM, and the form its planner takes to an index.
    return a + QStringLiteral(" IS ") + b;
}

QString SqliteDialect::insertReturning(const QString&, const QStringList&) const
{
    // SQLite's RETURNING gathers the rows in a table of its own first: reading the row by its
    // number is the faster way here.
    return QString();
}

QString SqliteDialect::readInsertedSql(const QString& table, const QStringList& columns) const
{
    return QStringLiteral("SELECT ") + columns.join(u',') + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE rowid=?");
}

QStringList SqliteDialect::beginWrite() const
{
    return {QStringLiteral("BEGIN IMMEDIATE")};
}

QString SqliteDialect::beginRead() const
{
    // A deferred BEGIN takes no lock until the first read.
    return QStringLiteral("BEGIN DEFERRED");
}

QString SqliteDialect::tablesSql() const
{
    return QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                          "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
}

QString SqliteDialect::relationSql() const
{
    return QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name=:name COLLATE NOCASE");
}

QString SqliteDialect::columnsSql() const
{
    return QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(:name)");
}

bool SqliteDialect::autoNumbered(const ColumnInfo& column, int keyColumns) const
{
    // A single-column INTEGER primary key is the row's number, which SQLite gives new rows.
    return keyColumns == 1 && column.primaryKeyIndex == 1
           && column.declaredType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
}

QString SqliteDialect::indexesSql() const
{
    return QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(:name) ORDER BY name");
}

QString SqliteDialect::indexColumnsSql() const
{
    return QStringLiteral("SELECT name FROM pragma_index_info(:name) ORDER BY seqno");
}

QString SqliteDialect::schemaVersionSql() const
{
    return QStringLiteral("SELECT schema_version FROM pragma_schema_version");
}

} // namespace db::sqlite

namespace db {

const Dialect& Dialect::portable()
{
    return sqlite::SqliteDialect::instance();
}

} // namespace db
