/*
 * Runs write statements on one connection, keeping each prepared statement under its SQL text and
 * each checked table name under its plain name, so that repeated rows skip both steps.
 */
#include "money/StorePlans.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace money {

StorePlans::StorePlans(db::Connection& connection) : m_connection(connection) {}

StorePlans::~StorePlans() = default;

void StorePlans::run(const QString& sql, const QList<QVariant>& values)
{
    // Values must be bound, not written into the SQL, or each row would add another cached
    // statement.
    std::shared_ptr<db::Statement>& st = m_statements[sql];
    if (!st) {
        st = std::make_shared<db::Statement>(m_connection, sql);
    } else {
        // Clears the previous run's values, so none can slip into this one.
        st->reset();
        st->clearBindings();
    }
    // Parameters count from 1, so values[0] fills the first.
    for (int i = 0; i < values.size(); ++i) st->bind(i + 1, values[i]);
    st->execute();
    st->reset();
}

const QString& StorePlans::table(const QString& name)
{
    QString& quoted = m_tables[name];
    // Only the first request for a name is checked and quoted.
    if (quoted.isEmpty()) quoted = db::quoteIdentifier(m_connection.checkedTable(name));
    return quoted;
}

} // namespace money
