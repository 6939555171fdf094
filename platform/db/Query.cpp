/*
 * Runs a statement, loads its whole result into the data set and writes changed records back to
 * one base table. Opening derives the field definitions, then works out which columns belong to
 * that table and which of them identify a record. Edits arrive one at a time through
 * applyRowChange or together through updateBatch, and both use the same insert, update and delete
 * writers. Those writers share statements cached until the query closes.
 */
#include "platform/db/Query.h"

#include "platform/db/Dialect.h"
#include "platform/db/RecordCells.h"
#include "platform/db/Statement.h"

#include <QRegularExpression>

namespace db {

// Matches by substring, so the order of the tests matters: LONGTEXT must be met before the TEXT
// test. The first number in parentheses becomes the size: VARCHAR(50) gives String with 50, and
// DECIMAL(10,2) gives Float with 10. Character types without a number get 255, and an unrecognised
// declaration becomes String.
FieldType fieldTypeFromDeclared(const QString& declared, int* size)
{
    const QString d = declared.toUpper();
    *size = 0;
    static const QRegularExpression sizeRe(QStringLiteral("\\(\\s*(\\d+)"));
    const auto m = sizeRe.match(d);
    if (m.hasMatch()) *size = m.captured(1).toInt();
    if (d.contains(u"BOOL") || d == u"BIT" || d.contains(u"YESNO")) return FieldType::Boolean;
    if (d.contains(u"DATE") || d.contains(u"TIME")) return FieldType::DateTime;
    if (d.contains(u"INT") || d.contains(u"COUNTER")) return FieldType::Integer;
    if (d.contains(u"CURRENCY") || d.contains(u"MONEY")) return FieldType::Currency;
    if (d.contains(u"REAL") || d.contains(u"FLOA") || d.contains(u"DOUB") || d.contains(u"NUM")
        || d.contains(u"DEC"))
        return FieldType::Float;
    if (d.contains(u"BLOB") || d.contains(u"BINARY") || d.contains(u"IMAGE")) return FieldType::Blob;
    if (d.contains(u"MEMO") || d.contains(u"LONGTEXT")) return FieldType::Memo;
    if (d.contains(u"CHAR") || d.contains(u"TEXT") || d.contains(u"CLOB")) {
        if (*size == 0) *size = 255;
        return FieldType::String;
    }
    return FieldType::String;
}

Query::Query(Connection* connection) : m_connection(connection) {}

Query::~Query() = default;

// Closes first, since the cached statements were prepared on the old connection.
void Query::setConnection(Connection* connection)
{
    close();
    m_connection = connection;
}

void Query::setSql(const QString& sql, const Params& params)
{
    close();
    m_sql = sql;
    m_params = params;
}

// The condition goes between the two pieces of text, so tail holds what must follow WHERE, such as
// ORDER BY, and needs its own leading space.
void Query::setSql(const QString& sql, const Condition& where, const QString& tail)
{
    QString text = sql;
    Params params;
    Condition::appendWhere(&text, &params, where);
    setSql(text + tail, params);
}

// Names must match exactly, including case. An open record set is unaffected; the value is bound
// at the next doOpen or execSql.
void Query::setParam(const QString& name, const QVariant& value)
{
    for (auto& p : m_params)
        if (p.first == name) {
            p.second = value;
            return;
        }
    m_params.append({name, value});
}

void Query::setBatchMode(bool on)
{
    if (isActive() && hasPendingUpdates())
        throw DbError(QStringLiteral("Cannot change the update mode while changes are held"));
    setBatchUpdates(on);
}

// A statement without result columns is refused; those go through execSql.
void Query::doOpen()
{
    if (!m_connection || !m_connection->isOpen()) throw DbError(QStringLiteral("数据库未连接"));
    Statement st(*m_connection, m_sql);
    st.bindAll(m_params);
    const int n = st.columnCount();
    if (n == 0) throw DbError(QStringLiteral("The statement returns no record set: %1").arg(m_sql));

    QList<FieldDef> defs;
    std::vector<bool> declared(size_t(n), false);
    for (int i = 0; i < n; ++i) {
        FieldDef def;
        def.name = st.columnName(i);
        // Field names must be unique without regard to case. A second ID becomes Orders.ID when
        // its origin table is Orders, or ID_3 when it is column 3 and has no origin.
        for (const FieldDef& d : defs)
            if (d.name.compare(def.name, Qt::CaseInsensitive) == 0) {
                const QString t = st.originTable(i);
                def.name = (t.isEmpty() ? def.name + u'_' + QString::number(i) : t + u'.' + def.name);
                break;
            }
        const QString decl = st.declaredType(i);
        declared[size_t(i)] = !decl.isEmpty();
        def.type = fieldTypeFromDeclared(decl, &def.size);
        def.originTable = st.originTable(i);
        def.originColumn = st.originColumn(i);
        defs.append(def);
    }

    // The records stay as cells until something reads them; a value takes its field's type
    // as it is read. A column without a declared type learns its type from all its cells.
    RecordCells cells(n);
    while (st.step()) st.readCells(cells);
    // Must follow the loop above, since inference looks at the cells already read. Declared types
    // are left as they are.
    for (int i = 0; i < n; ++i)
        if (!declared[size_t(i)]) defs[i].type = cells.inferredType(i);

    // The definitions must be in place first, because resolveBaseTable adjusts their types and
    // required flags, and the cells added last are read by those types.
    fieldDefs() = defs;
    // The base table may mark a key column auto-numbered; its values are integers all the same.
    resolveBaseTable();
    addStoredCells(std::move(cells));
}

// An explicit update table wins; otherwise the first column that has an origin table decides.
// Without a usable table the base table stays empty and the record set cannot be written.
void Query::resolveBaseTable()
{
    m_baseTable.clear();
    m_baseFields.clear();
    m_keyFields.clear();
    QList<FieldDef>& defs = fieldDefs();
    QString table = m_updateTable;
    if (table.isEmpty())
        for (const FieldDef& d : defs)
            if (!d.originTable.isEmpty()) {
                table = d.originTable;
                break;
            }
    if (table.isEmpty() || !m_connection->tableExists(table)) return;
    m_baseTable = m_connection->checkedTable(table);
    const QList<ColumnInfo> columns = m_connection->columns(m_baseTable);
    int pkCount = 0;
    for (const ColumnInfo& c : columns) pkCount += c.primaryKeyIndex > 0 ? 1 : 0;
    for (int i = 0; i < defs.size(); ++i) {
        FieldDef& d = defs[i];
        if (d.originTable.compare(m_baseTable, Qt::CaseInsensitive) != 0 || d.originColumn.isEmpty())
            continue;
        // Columns computed or joined from other tables are left out here, so the writers skip
        // them.
        m_baseFields.push_back(i);
        for (const ColumnInfo& c : columns) {
            if (c.name.compare(d.originColumn, Qt::CaseInsensitive) != 0) continue;
            if (c.autoNumbered) d.type = FieldType::AutoInc;
            // A null is acceptable when the engine can fill the column itself, by a default or by
            // numbering.
            d.required = c.notNull && c.defaultValue.isNull() && !c.autoNumbered;
        }
    }
    // The primary key finds a record when every key column is present.
    std::vector<int> key;
    for (const ColumnInfo& c : columns) {
        if (c.primaryKeyIndex == 0) continue;
        for (int i : m_baseFields)
            if (defs[i].originColumn.compare(c.name, Qt::CaseInsensitive) == 0) key.push_back(i);
    }
    // If a two-column key has only one column in the result, all base fields identify the record
    // instead, compared by their original values.
    m_keyFields = pkCount > 0 && int(key.size()) == pkCount ? key : m_baseFields;
}

void Query::doClose()
{
    m_statements.clear();
    m_insertPlans.clear();
    m_readBack.reset();
}

// Keyed by the SQL text. The map owns the statement, so the reference holds until doClose. Old
// bindings are cleared because the same text is reused with new values.
Statement& Query::cached(const QString& sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        it = m_statements.insert(sql, std::make_shared<Statement>(*m_connection, sql));
    (*it)->clearBindings();
    return **it;
}

// Compares with the values as read, not as edited, so a changed key still finds its record. The
// comparison must be null-safe: when all base fields serve as the key some may be null, and a
// plain = matches no null. Names such as :k3 carry the field index and stay apart from the :v
// names in writeUpdate.
QString Query::keyWhere(const QVector<QVariant>& original, Params* params) const
{
    const Dialect& dialect = m_connection->dialect();
    QStringList parts;
    for (int i : m_keyFields) {
        const QString p = QStringLiteral(":k") + QString::number(i);
        parts << dialect.nullSafeEquals(dialect.quoteIdentifier(fieldDefs()[i].originColumn), p);
        params->append({p, original[i]});
    }
    return parts.join(QStringLiteral(" AND "));
}

// On return, values holds the stored row if any base column was null; otherwise it is unchanged.
void Query::writeInsert(QVector<QVariant>& values)
{
    // The statement depends only on which columns hold a value; it is built once per shape. When
    // a column is left to its default the stored row is read back, so that defaults and
    // auto-numbers show: returned by the insert itself, or read by the key the engine gave it,
    // whichever the engine's dialect does faster.
    QByteArray shape(qsizetype(m_baseFields.size()), '0');
    bool anyLeftOut = false;
    for (size_t k = 0; k < m_baseFields.size(); ++k) {
        if (values[m_baseFields[k]].isNull()) anyLeftOut = true;
        else shape[qsizetype(k)] = '1';
    }
    const Dialect& dialect = m_connection->dialect();
    const auto quoted = [&] {
        QStringList all;
        for (int i : m_baseFields) all << dialect.quoteIdentifier(fieldDefs()[i].originColumn);
        return all;
    };
    auto plan = m_insertPlans.find(shape);
    if (plan == m_insertPlans.end()) {
        const QString table = dialect.quoteIdentifier(m_baseTable);
        const QStringList all = quoted();
        QStringList cols, marks;
        for (size_t k = 0; k < m_baseFields.size(); ++k)
            if (shape[qsizetype(k)] == '1') {
                cols << all.at(qsizetype(k));
                marks << QStringLiteral("?");
            }
        // With no value at all there is no column list to write, so the row is created entirely
        // from defaults.
        QString sql = cols.isEmpty() ? QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES")
                                     : QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(u',')
                                           + QStringLiteral(") VALUES (") + marks.join(u',') + u')';
        // An empty result means the dialect offers no returning form, and the plain insert is
        // prepared instead.
        const QString returning = anyLeftOut ? dialect.insertReturning(sql, all) : QString();
        plan = m_insertPlans.insert(shape, std::make_shared<Statement>(*m_connection, returning.isEmpty() ? sql : returning));
    }
    Statement& ins = **plan;
    ins.reset();
    int index = 0;
    // Parameters are numbered over the filled columns only, matching the marks built for this
    // shape.
    for (size_t k = 0; k < m_baseFields.size(); ++k)
        if (shape[qsizetype(k)] == '1') ins.bind(++index, values[m_baseFields[k]]);
    if (!anyLeftOut) {
        ins.execute();
        return;
    }
    Statement* stored = &ins;
    // No result columns means a plain insert: it runs here, and the row is then fetched by the id
    // just generated. That id must be read before another insert on the connection. A returning
    // insert skips this block and runs in the step below.
    if (ins.columnCount() == 0) {
        ins.execute();
        if (!m_readBack) m_readBack = std::make_shared<Statement>(*m_connection, dialect.readInsertedSql(dialect.quoteIdentifier(m_baseTable), quoted()));
        stored = m_readBack.get();
        stored->reset();
        stored->bind(1, QVariant(qlonglong(m_connection->lastInsertRowId())));
    }
    if (stored->step()) {
        // The columns come back in m_baseFields order, because both ways of reading receive the
        // list from quoted().
        for (size_t k = 0; k < m_baseFields.size(); ++k) {
            const int i = m_baseFields[k];
            values[i] = fieldValue(stored->value(int(k)), fieldDefs()[i].type);
        }
    }
    stored->reset();
}

void Query::writeUpdate(const QVector<QVariant>& original, const QVector<QVariant>& values)
{
    QStringList sets;
    Params params;
    for (int i : m_baseFields) {
        // The null test is separate because a null and an empty value can compare equal as
        // variants, and that change must still be written.
        if (original[i] == values[i] && original[i].isNull() == values[i].isNull()) continue;
        const QString p = QStringLiteral(":v") + QString::number(i);
        sets << m_connection->dialect().quoteIdentifier(fieldDefs()[i].originColumn) + u'=' + p;
        params.append({p, values[i]});
    }
    // SET needs at least one column; an unchanged record is accepted without touching the
    // database.
    if (sets.isEmpty()) return;
    const QString where = keyWhere(original, &params);
    Statement& st = cached(QStringLiteral("UPDATE ") + m_connection->dialect().quoteIdentifier(m_baseTable) + QStringLiteral(" SET ")
                           + sets.join(u',') + QStringLiteral(" WHERE ") + where);
    st.bindAll(params);
    // Zero rows means the record was deleted or its identifying values changed since reading; more
    // than one means they were not unique.
    if (st.execute() != 1)
        throw DbError(QStringLiteral("Row cannot be located for updating. Some values may have been "
                                     "changed since it was last read."));
}

void Query::writeDelete(const QVector<QVariant>& original)
{
    Params params;
    const QString where = keyWhere(original, &params);
    Statement& st = cached(QStringLiteral("DELETE FROM ") + m_connection->dialect().quoteIdentifier(m_baseTable)
                           + QStringLiteral(" WHERE ") + where);
    st.bindAll(params);
    if (st.execute() != 1)
        throw DbError(QStringLiteral("Row cannot be located for deleting. Some values may have been "
                                     "changed since it was last read."));
}

// For Update and Delete, row must point to the record as read. For Insert it is not used, and
// values may come back with defaults filled in.
void Query::applyRowChange(RowChange change, const Row* row, QVector<QVariant>& values)
{
    if (m_baseTable.isEmpty())
        throw DbError(QStringLiteral("This record set has no table to write to"));
    switch (change) {
    case RowChange::Insert:
        writeInsert(values);
        break;
    case RowChange::Update:
        writeUpdate(row->values, values);
        break;
    case RowChange::Delete:
        writeDelete(row->values);
        break;
    }
}

// Writes every held change or none. Inside a caller's transaction a savepoint limits the undo to
// this batch; otherwise the batch has its own transaction.
void Query::updateBatch()
{
    checkBrowseMode();
    if (!hasPendingUpdates()) return;
    if (m_baseTable.isEmpty())
        throw DbError(QStringLiteral("This record set has no table to write to"));
    const bool outer = m_connection->inTransaction();
    const QString sp = QStringLiteral("batch_update");
    if (outer) m_connection->savepoint(sp);
    else m_connection->beginTrans();
    // Values read back after inserts are kept aside until everything is written.
    std::vector<std::pair<Row*, QVector<QVariant>>> readBack;
    try {
        for (const auto& r : storedRows()) {
            switch (r->status) {
            case UpdateStatus::Deleted:
                writeDelete(*r->original);
                break;
            case UpdateStatus::Modified:
                writeUpdate(*r->original, r->values);
                break;
            case UpdateStatus::Inserted: {
                // The insert works on a copy because writeInsert overwrites its argument; a later
                // failure must leave the held row as the user entered it.
                QVector<QVariant> v = r->values;
                writeInsert(v);
                readBack.emplace_back(r.get(), v);
                break;
            }
            case UpdateStatus::Unmodified:
                break;
            }
        }
        if (outer) m_connection->releaseSavepoint(sp);
        else m_connection->commitTrans();
    } catch (...) {
        // A failure while rolling back is swallowed so that the caller gets the error that caused
        // it.
        try {
            if (outer) m_connection->rollbackToSavepoint(sp);
            else m_connection->rollbackTrans();
        } catch (...) {
        }
        throw;
    }
    // Runs only after the commit or release. Rows take their stored values first, then lose their
    // pending status, and the view is refreshed last.
    for (auto& [row, v] : readBack) setRowValues(*row, v);
    acceptUpdates();
    refreshView();
}

// Restores the position by number, not by key, so the cursor may stand on another record if rows
// were added or removed.
void Query::requery()
{
    const int rec = recNo();
    close();
    open();
    if (rec > 1) moveToRow(rec - 1);
}

// Uses its own statement and leaves an open record set as it is; showing the effect there takes a
// requery.
int Query::execSql()
{
    if (!m_connection || !m_connection->isOpen()) throw DbError(QStringLiteral("数据库未连接"));
    Statement st(*m_connection, m_sql);
    st.bindAll(m_params);
    return st.execute();
}

QString Query::savedQuerySql(Connection& connection, const QString& name)
{
    const QVariant sql = connection.scalar(
        QStringLiteral("SELECT SqlText FROM SavedQuery WHERE QueryName=:n"), {{QStringLiteral(":n"), name}});
    // Raised for an unknown name and also for a saved query whose text is null.
    if (sql.isNull()) throw DbError(QStringLiteral("查询 '%1' 不存在").arg(name));
    return sql.toString();
}

void Query::openSaved(const QString& name, const Params& params)
{
    setSql(savedQuerySql(*m_connection, name), params);
    open();
}

} // namespace db
