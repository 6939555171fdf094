#include "platform/db/ReadTransaction.h"

#include "platform/db/Connection.h"

#include <sqlite3.h>

namespace db {

ReadTransaction::ReadTransaction(Connection& connection) : m_connection(connection)
{
    // A deferred BEGIN takes no lock until the first read.
    if (connection.handle() && sqlite3_get_autocommit(connection.handle())) {
        connection.execute(QStringLiteral("BEGIN DEFERRED"));
        m_open = true;
    }
}

ReadTransaction::~ReadTransaction()
{
    try {
        end();
    } catch (...) {
    }
}

void ReadTransaction::end()
{
    if (!m_open) return;
    m_open = false;
    if (m_connection.handle() && !sqlite3_get_autocommit(m_connection.handle()))
        m_connection.execute(QStringLiteral("ROLLBACK"));
}

} // namespace db
