/*
 * Collects rows in one flat list and writes them as a single UPDATE joined to a VALUES list
 * whenever a batch is full. add() triggers the full batches, and finish() must be called for the
 * remainder.
 */
#include "platform/db/KeyedUpdate.h"

#include "platform/db/Statement.h"

namespace db {

namespace {

// Positions count from 1 in the VALUES row: the key is column1 and the first data column is
// column2. Text needs no cast.
QString valueOf(const KeyedUpdate::Column& column, int position)
{
    const QString v = QStringLiteral("v.column%1").arg(position);
    switch (column.kind) {
    case KeyedUpdate::Kind::Integer:
        return QStringLiteral("CAST(%1 AS INTEGER)").arg(v);
    case KeyedUpdate::Kind::Real:
        return QStringLiteral("CAST(%1 AS REAL)").arg(v);
    case KeyedUpdate::Kind::Text:
        break;
    }
    return v;
}

} // namespace

KeyedUpdate::KeyedUpdate(Connection& connection, const QString& table, const Column& key,
                         const QList<Column>& columns, int rowsPerStatement)
    : m_connection(connection), m_table(table), m_key(key), m_columns(columns),
      m_rowsPerStatement(std::max(1, rowsPerStatement))
{
    // Names go into the statement's text: plain names only.
    quoteIdentifier(table);
    quoteIdentifier(key.name);
    for (const Column& c : columns) quoteIdentifier(c.name);
}

void KeyedUpdate::add(const QVariant& key, const QVariantList& values)
{
    if (values.size() != m_columns.size())
        throw DbError(QStringLiteral("KeyedUpdate: %1 values for %2 columns").arg(values.size()).arg(m_columns.size()));
    m_pending << key << values;
    // Each row takes one entry for the key plus one per column: with two columns, 500 rows are
    // 1500 entries.
    if (m_pending.size() / (m_columns.size() + 1) >= m_rowsPerStatement) write();
}

int KeyedUpdate::finish()
{
    if (!m_pending.isEmpty()) write();
    return m_changed;
}

// The text depends on the row count, so a shorter last batch gets its own statement.
QString KeyedUpdate::sql(int rows) const
{
    QStringList sets;
    for (qsizetype c = 0; c < m_columns.size(); ++c)
        sets << m_columns.at(c).name + QStringLiteral(" = ") + valueOf(m_columns.at(c), int(c) + 2);
    const QString row = u'(' + QStringList(m_columns.size() + 1, QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    return QStringLiteral("UPDATE %1 SET %2 FROM (VALUES %3) AS v WHERE %1.%4 = %5")
        .arg(m_table, sets.join(QStringLiteral(", ")), QStringList(rows, row).join(QStringLiteral(", ")), m_key.name,
             valueOf(m_key, 1));
}

void KeyedUpdate::write()
{
    const int rows = int(m_pending.size() / (m_columns.size() + 1));
    Statement st(m_connection, sql(rows));
    // The flat order of m_pending equals the order of the question marks, row by row with the key
    // first.
    for (qsizetype i = 0; i < m_pending.size(); ++i) st.bind(int(i) + 1, m_pending.at(i));
    m_changed += st.execute();
    m_pending.clear();
}

} // namespace db
