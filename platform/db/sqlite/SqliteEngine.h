#pragma once
// The SQLite engine: a database is a file, opened through SQLite's C API.
//
// What it keeps true:
// - The set-in-use lock is an open-file-description lock (F_OFD_SETLK) on a side file
//   ("<name>.ldb") held for the engine's life: never a lock on a second descriptor of the
//   database file, whose closing would drop SQLite's own POSIX locks, and never a classic POSIX
//   lock, which the process drops when it closes any descriptor of the file.
// - Rollback journal with full sync, never WAL: the data root may be a network share.
// - A write transaction begins IMMEDIATE, so a second writer waits (busy timeout) and is
//   serialised by the engine.
// - The functions of Functions.h are registered on every connection.

#include "platform/db/Engine.h"

struct sqlite3;

namespace db::sqlite {

class SqliteEngine : public Engine {
public:
    // Raises DbError when the file is missing (unless create is set), is not a database or is
    // held against the share mode.
    SqliteEngine(const QString& fileName, bool create, ShareMode mode, int busyTimeout);
    ~SqliteEngine() override;

    const Dialect& dialect() const override;
    const void* session() const override { return m_db; }
    std::unique_ptr<EngineStatement> prepare(const QString& sql, bool keep) override;
    qint64 lastInsertKey() const override;
    int changes() const override;
    bool inTransaction() const override;
    QString lastErrorText() const override;
    int lastErrorCode() const override;
    void setBusyTimeout(int milliseconds) override;
    void copyTo(const QString& target) override;
    bool quickCheck() override;

    sqlite3* handle() const { return m_db; }

    static QString lockFileName(const QString& databaseFile);
    static void compact(const QString& sourceFile, const QString& targetFile);

private:
    void acquireLock(const QString& fileName, ShareMode mode);
    void releaseLock();
    void configure(int busyTimeout, bool readOnly);
    void run(const QString& sql);

    sqlite3* m_db = nullptr;
    int m_lockFd = -1;
};

// The SQLite handle of an engine, null when it is another engine's.
sqlite3* handleOf(const Engine* engine);

// Registers the functions of Functions.h on a connection.
void registerFunctions(sqlite3* db);

} // namespace db::sqlite
