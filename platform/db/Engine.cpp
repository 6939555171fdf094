/*
 * One test, isServerTarget(), decides everything here: server targets go to PgEngine, and any
 * other string is taken as an SQLite file.
 */
#include "platform/db/Engine.h"

#include "platform/db/DbError.h"
#include "platform/db/Server.h"
#include "platform/db/pg/PgEngine.h"
#include "platform/db/sqlite/SqliteEngine.h"

namespace db {

std::unique_ptr<Engine> openEngine(const QString& target, bool create, ShareMode mode, int busyTimeout)
{
    if (isServerTarget(target))
        return std::make_unique<pg::PgEngine>(serverDatabase(target), create, mode, busyTimeout);
    return std::make_unique<sqlite::SqliteEngine>(target, create, mode, busyTimeout);
}

void compactDatabase(const QString& source, const QString& target)
{
    // One server side is enough to refuse, and the refusal comes before any file is touched.
    if (isServerTarget(source) || isServerTarget(target))
        throw DbError(QStringLiteral("服务器上的帐套由服务器整理,不能压缩为文件"));
    sqlite::SqliteEngine::compact(source, target);
}

} // namespace db
