#pragma once
// The seam under the database layer: Connection, Statement, StatementCache, ReadTransaction and
// Query speak to an engine only through these two interfaces, so that one more engine is one more
// implementation of them (SQLite, in sqlite/, is the one there is).
//
// What an engine keeps true:
// - It is opened on one database and holds, for as long as it is open, the lock that tells other
//   workstations the set is in use: shared for ShareMode::DenyNone, exclusive for Exclusive. An
//   open that meets a lock it cannot share fails with DbError. (SQLite: an open-file-description
//   lock on a side file; a server: a session-level advisory lock.)
// - prepare() takes the program's SQL (Dialect::portable(), with ":name" parameters) and answers
//   with one statement; values are bound by 1-based position in their storage form (toStorage():
//   null, integer, real, text or bytes) and the engine lets the statement decide their types.
// - Every failure raises DbError with the engine's text and code. A failure inside a transaction
//   leaves that transaction fit only for a rollback (the connection enforces it, so code that
//   would carry on after a failed statement fails on every engine alike).
// - File-level features (the online copy, the compacting copy, the structure check) are named
//   calls that each engine answers in its own way.

#include "platform/db/CellWriter.h"
#include "platform/db/DbTypes.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace db {

class Dialect;

class EngineStatement {
public:
    virtual ~EngineStatement() = default;

    // The open engine session that prepared it; statements are kept per session.
    virtual const void* session() const = 0;

    virtual int parameterCount() const = 0;
    virtual QString parameterName(int index) const = 0; // 1-based, with its ':'
    virtual void bind(int index, const QVariant& storageValue) = 0;
    virtual void clearBindings() = 0;

    // Runs to the next row: true for a row, false when done.
    virtual bool step() = 0;
    // Sends one run of a write inside a transaction without waiting for its outcome, where the
    // engine talks to a server: the outcome is read, and a failure raised, with the session's next
    // statement. False when the engine can only run it as step() does.
    virtual bool sendQueued() { return false; }
    virtual void reset() = 0;
    // Rows changed by the statement's last run.
    virtual int changes() const = 0;
    virtual bool isReadOnly() const = 0;
    // Whether running it changes the data (what the fault seam counts); settings do not.
    virtual bool countsAsWrite() const = 0;

    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual QVariant value(int column) const = 0; // null, qlonglong, double, QString or QByteArray
    // Every column of the current row into `writer`, in order; the same values as value() gives.
    // An engine that can hand cells over without building values overrides it.
    virtual void readCells(CellWriter& writer) const
    {
        for (int c = 0, n = columnCount(); c < n; ++c) writeCell(writer, value(c));
    }
    virtual bool isNull(int column) const = 0;
    virtual QString declaredType(int column) const = 0;
    virtual QString originTable(int column) const = 0;
    virtual QString originColumn(int column) const = 0;
};

class Engine {
public:
    virtual ~Engine() = default;

    virtual const Dialect& dialect() const = 0;
    // The key its statements give as session(); unique among open sessions.
    virtual const void* session() const = 0;

    // keep: the statement will be kept and used again (the engine may prepare it for that).
    virtual std::unique_ptr<EngineStatement> prepare(const QString& sql, bool keep) = 0;
    // The key the engine gave the row of the last insert, for a dialect that reads inserted rows
    // back by it (Dialect::readInsertedSql) instead of having the insert return them.
    virtual qint64 lastInsertKey() const = 0;
    virtual int changes() const = 0;
    // Whether a transaction is open on the engine's side.
    virtual bool inTransaction() const = 0;
    virtual QString lastErrorText() const = 0;
    virtual int lastErrorCode() const = 0;
    // How long a statement waits for another workstation's lock before it fails.
    virtual void setBusyTimeout(int milliseconds) = 0;

    // An online copy of the open database into a new target (backups while the set is in use).
    virtual void copyTo(const QString& target) = 0;
    // Whether the database's structure is sound.
    virtual bool quickCheck() = 0;
};

// Opens the engine that holds the database `target`: a database on the server for a server
// target (Server.h), else an SQLite file.
// With create set, a missing database is created.
std::unique_ptr<Engine> openEngine(const QString& target, bool create, ShareMode mode, int busyTimeout);
// A compacted copy of `source` in the new `target`; fails while anyone else holds the source or
// when the target exists.
void compactDatabase(const QString& source, const QString& target);

} // namespace db
