#pragma once
// The server engine: a set is a database on a PostgreSQL server, reached through libpq.
//
// What it keeps true:
// - The set-in-use lock is a session advisory lock in the set's database (shared or exclusive),
//   so the server frees it when a workstation's session ends, however it ends.
// - A write transaction takes a transaction advisory lock as it begins: writers are one at a time
//   as on SQLite; a statement waits for a lock at most the busy timeout (lock_timeout), then
//   fails with SQLite's busy text.
// - Statements are prepared on the server once and run by name; values go as untyped text (the
//   server gives each parameter the type its place asks for), doubles in their shortest exact
//   form, and results come back in the layer's forms: integers, doubles, text, Booleans as 0/1,
//   timestamps as the layer's date texts.
// - Result and catalog names come back in the template's spelling: the statement's own first,
//   then the name dictionary the schema brings (velmo.names, velmo.decls).

#include "platform/db/Engine.h"

#include <memory>

namespace db::pg {

struct PgSession;

class PgEngine : public Engine {
public:
    PgEngine(const QString& database, bool create, ShareMode mode, int busyTimeout);
    ~PgEngine() override;

    const Dialect& dialect() const override;
    const void* session() const override;
    std::unique_ptr<EngineStatement> prepare(const QString& sql, bool keep) override;
    qint64 lastInsertKey() const override;
    int changes() const override;
    bool inTransaction() const override;
    QString lastErrorText() const override;
    int lastErrorCode() const override;
    void setBusyTimeout(int milliseconds) override;
    void copyTo(const QString& target) override;
    bool quickCheck() override;

private:
    std::shared_ptr<PgSession> m_session;
};

} // namespace db::pg
