#include "bills/posting/WriteTransaction.h"

#include "platform/db/Connection.h"
#include "platform/sys/Errors.h"

namespace bills {

void RequireWriteTransaction(const db::Connection& connection, const QString& operation)
{
    if (!connection.isOpen()) throw sys::Error(QStringLiteral("数据库未连接"));
    // Every transaction of the layer begins with BEGIN IMMEDIATE, so being inside one means
    // holding the write lock.
    if (!connection.inTransaction())
        throw sys::Error(QStringLiteral("%1只能在保存单据的事务中进行").arg(operation));
}

} // namespace bills
