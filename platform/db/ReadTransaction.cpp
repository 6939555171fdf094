/*
 * Opens a read transaction for the object's lifetime and ends it once, by end() or by the
 * destructor.
 */
#include "platform/db/ReadTransaction.h"

#include "platform/db/Connection.h"

namespace db {

ReadTransaction::ReadTransaction(Connection& connection) : m_connection(connection)
{
    m_open = connection.beginRead();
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
    // Cleared before endRead(), so if that throws the destructor does not try again.
    m_open = false;
    m_connection.endRead();
}

} // namespace db
