#pragma once
// A connection to one database: the stand-in for an ADO connection with the Jet provider, over
// the engine that holds the database (Engine.h; SQLite for now).
//
// What it keeps true:
// - Share modes are ours: while it is open the connection holds the engine's set-in-use lock,
//   shared for deny-none and exclusive for exclusive. An exclusive open fails while any other
//   connection (in this process or another) holds the database, and while it is held every other
//   open fails.
// - Writes run in transactions that take the engine's write lock as they begin, so a second
//   workstation that writes waits (busy timeout) and is serialised. Transactions do not nest.
// - A statement that fails inside a transaction leaves it fit only for a rollback: every later
//   statement and the commit fail until rollbackTrans (or rollbackToSavepoint) — as on a server
//   engine, so no code carries on after a failed statement on one engine only.
// - The catalog is read through the calls below, never through an engine's own tables.

#include "platform/db/DbError.h"
#include "platform/db/DbTypes.h"
#include "platform/db/SqlValue.h"

#include <QString>
#include <QStringList>
#include <memory>

struct sqlite3;

namespace db {

class Dialect;
class Engine;

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database; with create set, a missing file is created. Raises DbError
    // when the file is missing, is not a database or is held against the share mode.
    void open(const QString& fileName, bool create = false);
    void close();
    bool isOpen() const { return m_engine != nullptr; }
    const QString& fileName() const { return m_fileName; }
    // Which opening this is: a number no other opening in the process has had, 0 while closed.
    // Callers that keep something per connection (prepared plans, a schema read) compare it.
    quint64 sessionId() const { return m_sessionId; }

    // Takes effect at the next open.
    void setShareMode(ShareMode mode) { m_shareMode = mode; }
    ShareMode shareMode() const { return m_shareMode; }
    // How long a statement waits for another workstation's lock before it fails.
    void setBusyTimeout(int milliseconds);

    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return m_inTransaction; }
    // Which write transaction is under way: a number no other transaction in the process has had,
    // 0 outside one. What a caller read inside one it may keep until the number changes.
    quint64 transactionNumber() const { return m_inTransaction ? m_transactionNumber : 0; }

    // Savepoints let a batch write be all-or-nothing inside or outside a caller's transaction.
    void savepoint(const QString& name);
    void releaseSavepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);

    // Runs one statement with its parameters; returns the rows changed.
    int execute(const QString& sql, const Params& params = {});
    // The first column of the first row, or a null value.
    QVariant scalar(const QString& sql, const Params& params = {});
    qint64 lastInsertRowId() const;
    int changes() const;

    // The catalog.
    QStringList tableNames() const;
    // Whether a table or view of that name exists (compared without case).
    bool tableExists(const QString& table) const;
    QList<ColumnInfo> columnsOf(const QString& table) const;
    QList<ColumnInfo> columns(const QString& table) const { return columnsOf(table); } // its older name
    QList<IndexInfo> indexesOf(const QString& table) const;
    // A number that changes whenever the schema changes.
    qint64 schemaVersion() const;
    // The schema's spelling of a table or column named by metadata; DbError when there is none.
    QString checkedTable(const QString& table) const;
    QString checkedColumn(const QString& table, const QString& column) const;

    // Online copy of the open database into a new file (backups while the set is in use).
    void copyTo(const QString& targetFile);
    // Whether the open database's structure is sound.
    bool quickCheck();
    // Compacts a database into a new file. Fails when the target exists or when any other
    // connection holds the source.
    static void compact(const QString& sourceFile, const QString& targetFile);

    const Dialect& dialect() const;
    // For the layer itself.
    Engine* engine() const { return m_engine.get(); }
    // The SQLite handle while an SQLite database is open: for the layer's tests and the
    // benchmarks' raw baselines only.
    sqlite3* handle() const;
    QString lastErrorText() const;
    [[noreturn]] void throwError(const QString& context = QString()) const;

    static QString lockFileName(const QString& databaseFile);

    // For Statement: a failure inside a transaction, and the refusal to go on after one.
    void noteFailure();
    void requireUsableTransaction() const
    {
        if (m_failed) refuseAfterFailure();
    }
    // For ReadTransaction.
    bool beginRead();
    void endRead();

private:
    [[noreturn]] void refuseAfterFailure() const;
    void runControl(const QString& sql);
    void endSavepointTransaction(const QString& name, bool commit);

    std::unique_ptr<Engine> m_engine;
    QString m_fileName;
    ShareMode m_shareMode = ShareMode::DenyNone;
    int m_busyTimeout = 30000;
    quint64 m_sessionId = 0;
    quint64 m_transactionNumber = 0;
    bool m_inTransaction = false;
    bool m_failed = false;
    // The savepoint that had to open its own transaction; releasing it ends that transaction.
    QString m_savepointTransaction;
};

// Unit of work: begins a transaction, rolls it back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& m_connection;
    bool m_done = false;
};

// Quotes an identifier for SQL after checking that it is a plain name (letters, digits, '_').
QString quoteIdentifier(const QString& name);
bool isPlainIdentifier(const QString& name);

} // namespace db
