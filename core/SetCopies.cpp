/*
 * Copies the tables of one database into another and builds new files or server databases from
 * such a copy. WriteSetFile and WriteServerSet each create a target from a template, open it and
 * pass it to CopySetData. That function holds the transactions, pairs the tables by name without
 * case, makes those the target lacks and has CopyTableRows refill each one. When the copy throws,
 * the two writers discard the target and pass the error on.
 */
#include "core/SetCopies.h"

#include "core/AccountSets.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/Server.h"
#include "platform/db/Statement.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace core {

namespace {

// Well under what either engine accepts in one statement, and enough rows per statement that a
// server is not asked once per row.
constexpr int MaxParameters = 900;
constexpr int MaxRowsPerInsert = 200;

// For names that go unquoted into CREATE TABLE: anything but a plain identifier throws instead of
// reaching the SQL.
QString plainName(const QString& name)
{
    if (!db::isPlainIdentifier(name)) throw db::DbError(QStringLiteral("名称不合法: %1").arg(name));
    return name;
}

// A type the engines read back as the source declared it; anything else is kept as text.
QString columnType(const QString& declared)
{
    // VARCHAR(20), DECIMAL(10, 2) and DOUBLE PRECISION pass unchanged; an empty type, or one
    // followed by further clauses, becomes TEXT. The pattern is anchored at both ends because the
    // accepted text goes straight into the statement.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z]+( [A-Za-z]+)?(\\(\\d+(, *\\d+)?\\))?$"));
    return plain.match(declared).hasMatch() ? declared : QStringLiteral("TEXT");
}

// A table the program made at run time in the source (the template has the others).
void makeTable(db::Connection& target, const QString& table, const QList<db::ColumnInfo>& columns)
{
    QStringList items;
    QList<db::ColumnInfo> key;
    for (const db::ColumnInfo& c : columns) {
        if (c.primaryKeyIndex > 0) key << c;
        // This column carries the primary key itself, so its declared type is not used and the
        // table gets no separate PRIMARY KEY clause below.
        if (c.autoNumbered) {
            items << plainName(c.name) + QStringLiteral(" INTEGER PRIMARY KEY");
            continue;
        }
        items << plainName(c.name) + u' ' + columnType(c.declaredType) + (c.notNull ? QStringLiteral(" NOT NULL") : QString());
    }
    const bool numbered = std::any_of(columns.begin(), columns.end(), [](const db::ColumnInfo& c) { return c.autoNumbered; });
    if (!key.isEmpty() && !numbered) {
        // Key order can differ from column order: column a with index 2 and column b with index 1
        // give PRIMARY KEY (b,a).
        std::sort(key.begin(), key.end(), [](const auto& a, const auto& b) { return a.primaryKeyIndex < b.primaryKeyIndex; });
        QStringList names;
        for (const db::ColumnInfo& c : key) names << c.name;
        items << QStringLiteral("PRIMARY KEY (%1)").arg(names.join(u','));
    }
    target.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(plainName(table), items.join(QStringLiteral(", "))));
}

// Two columns and two rows give VALUES (?,?),(?,?), with the marks numbered from 1 across the
// rows. The names must arrive already quoted.
QString insertSql(const QString& table, const QStringList& columns, int rows)
{
    QStringList marks(columns.size(), QStringLiteral("?"));
    const QString row = u'(' + marks.join(u',') + u')';
    QStringList values(rows, row);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(table, columns.join(u','), values.join(u','));
}

} // namespace

void CopyTableRows(db::Connection& source, db::Connection& target, const QString& table, const QString& targetTable,
                   const CopiedColumn& copied)
{
    QHash<QString, db::ColumnInfo> targetColumns;
    for (const db::ColumnInfo& c : target.columnsOf(targetTable)) targetColumns.insert(c.name.toLower(), c);
    // The two lists stay parallel, each name in its own table's spelling, so value i of a row read
    // belongs to column i of the insert.
    QStringList from, to;
    for (const db::ColumnInfo& c : source.columnsOf(table)) {
        const auto it = targetColumns.constFind(c.name.toLower());
        if (it == targetColumns.constEnd() || (copied && !copied(c.name))) continue;
        from << db::quoteIdentifier(c.name);
        to << db::quoteIdentifier(it->name);
    }
    const QString into = db::quoteIdentifier(targetTable);
    // Emptied before the test for shared columns, so a table with none in common ends up empty
    // rather than keeping the template's rows.
    target.execute(QStringLiteral("DELETE FROM ") + into);
    if (from.isEmpty()) return;

    const int columns = int(from.size());
    // Ten columns give 900 / 10 = 90 rows per insert; three would give 300 and are capped at 200;
    // a table of more than 900 columns gives 0, raised to 1.
    const int perInsert = std::clamp(MaxParameters / columns, 1, MaxRowsPerInsert);
    db::Statement read(source, QStringLiteral("SELECT %1 FROM %2").arg(from.join(u','), db::quoteIdentifier(table)));
    db::Statement full(target, insertSql(into, to, perInsert));
    QList<QVariant> pending;
    pending.reserve(perInsert * columns);
    while (read.step()) {
        for (int i = 0; i < columns; ++i) pending << read.value(i);
        // The values lie row after row in one flat list. With ten columns the batch is sent at 900
        // values, and the same statement is bound anew for the next one.
        if (pending.size() < perInsert * columns) continue;
        for (int i = 0; i < pending.size(); ++i) full.bind(i + 1, pending.at(i));
        full.execute();
        pending.clear();
    }
    // The remainder is always whole rows, so the division is exact: 450 values of ten columns need
    // a statement for 45 rows.
    if (!pending.isEmpty()) {
        db::Statement rest(target, insertSql(into, to, int(pending.size()) / columns));
        for (int i = 0; i < pending.size(); ++i) rest.bind(i + 1, pending.at(i));
        rest.execute();
    }
}

void CopySetData(db::Connection& source, db::Connection& target, const CopyStep& step)
{
    // Begun before the table names are read, so that the list and the rows come from the same
    // state.
    db::ReadTransaction snapshot(source);
    const QStringList tables = source.tableNames();
    QHash<QString, QString> targetTables;
    for (const QString& t : target.tableNames()) targetTables.insert(t.toLower(), t);
    db::Transaction tx(target);
    for (int i = 0; i < tables.size(); ++i) {
        if (step) step(i, int(tables.size()));
        const QString& table = tables.at(i);
        // A name not in the hash gives an empty string, which marks a table to be made under the
        // source's spelling.
        QString targetTable = targetTables.value(table.toLower());
        if (targetTable.isEmpty()) {
            makeTable(target, table, source.columnsOf(table));
            targetTable = table;
        }
        CopyTableRows(source, target, table, targetTable);
    }
    tx.commit();
}

void DiscardDatabaseFile(const QString& file)
{
    QFile::remove(file);
    QFile::remove(db::Connection::lockFileName(file));
}

void DiscardServerDatabase(const QString& database)
{
    // Called while another error is being handled; an exception leaving here would replace the one
    // the caller is about to report.
    try {
        db::dropServerDatabase(database, true);
    } catch (const std::exception&) {
    }
}

void WriteSetFile(db::Connection& source, const QString& templateFile, const QString& file)
{
    // Tested ahead of any clean-up path, so a file that was already there is never deleted by this
    // function.
    if (QFile::exists(file)) throw db::DbError(QStringLiteral("文件已存在: %1").arg(file));
    if (!QFile::copy(templateFile, file)) {
        DiscardDatabaseFile(file);
        throw db::DbError(QStringLiteral("无法复制模板数据库"));
    }
    // The copy takes over the template's permissions, and a read-only template would give a file
    // that cannot be filled.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    try {
        db::Connection target;
        target.open(file);
        CopySetData(source, target);
    } catch (...) {
        DiscardDatabaseFile(file);
        throw;
    }
    // The connection is out of scope by now, and without its lock file the set is a single file
    // that moveSetToFile can rename.
    QFile::remove(db::Connection::lockFileName(file));
}

QString WriteServerSet(db::Connection& source, const QString& serverTemplate)
{
    const QString database = newServerDatabaseName();
    db::createServerDatabase(database, serverTemplate);
    try {
        db::Connection target;
        target.open(db::serverTarget(database));
        CopySetData(source, target);
    } catch (...) {
        DiscardServerDatabase(database);
        throw;
    }
    return database;
}

} // namespace core
