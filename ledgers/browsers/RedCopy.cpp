/*
 * Writes a copy of a row into a table with chosen columns negated and chosen values replaced. The
 * constructor reads the table's columns once and marks, ignoring case, which are left out and
 * which change sign. Insert then walks them for each row, collects what is to be written and runs
 * a prepared INSERT.
 */
#include "ledgers/browsers/RedCopy.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace ledgers {

namespace {

bool listed(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace

RedCopy::RedCopy(db::Connection& connection, const QString& table, const QStringList& negated,
                 const QStringList& skipped)
    : m_connection(connection)
{
    const QString checked = connection.checkedTable(table);
    m_table = db::quoteIdentifier(checked);
    for (const db::ColumnInfo& c : connection.columns(checked)) {
        if (listed(skipped, c.name)) continue;
        m_columns.append(c.name);
        m_negated.append(listed(negated, c.name));
    }
}

RedCopy::~RedCopy() = default;

void RedCopy::Insert(const bills::BillRecord& row, const bills::BillRecord& set)
{
    QString shape;
    QStringList names;
    QList<QVariant> values;
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString& name = m_columns[i];
        QVariant v;
        // A value from set is written as it stands, even when empty, and is not negated; only the
        // row's own values are tested for emptiness and change sign.
        if (set.has(name)) {
            v = set.value(name);
        } else {
            v = row.value(name);
            if (bills::IsEmptyValue(v)) continue;
            if (m_negated[i]) v = -v.toDouble();
        }
        names.append(db::quoteIdentifier(name));
        values.append(v);
        // One character per written column, its index plus one: columns 0 and 2 give the
        // characters 1 and 3. The columns are walked in a fixed order, so equal shapes mean equal
        // INSERT texts and the cached statement fits.
        shape.append(QChar(char16_t(i + 1)));
    }
    std::shared_ptr<db::Statement>& st = m_statements[shape];
    if (!st) {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i) marks.append(QStringLiteral("?"));
        st = std::make_shared<db::Statement>(m_connection, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                               .arg(m_table, names.join(u','), marks.join(u',')));
    } else {
        st->reset();
        st->clearBindings();
    }
    for (int i = 0; i < values.size(); ++i) st->bind(i + 1, values[i]);
    st->execute();
}

} // namespace ledgers
