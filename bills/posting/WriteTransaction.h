#pragma once
// The guard of every posting and numbering step: they write only inside the caller's save
// transaction, never on their own, so a bill's effects commit or roll back together.

#include <QString>

namespace db {
class Connection;
}

namespace bills {

// Raises a sys::Error naming the operation when the connection is not open or holds no
// transaction.
void RequireWriteTransaction(const db::Connection& connection, const QString& operation);

} // namespace bills
