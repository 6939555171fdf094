#pragma once
// A connection to one database file: the stand-in for an ADO connection with the Jet provider.
//
// What it keeps true:
// - Share modes are ours: SQLite holds no lock while idle, so a connection holds an
//   open-file-description lock on a side file ("<name>.ldb") for its whole life, shared for
//   deny-none and exclusive for exclusive. An exclusive open fails while any other connection
//   (in this process or another) holds the file, and while it is held every other open fails.
// - Writes run in transactions that begin with BEGIN IMMEDIATE, so a second workstation that
//   writes waits (busy timeout) and is serialised by the engine. Transactions do not nest.
// - Rollback journal with full sync, never WAL: the data root may be a network share.

#include "platform/db/DbError.h"
#include "platform/db/SqlValue.h"

#include <QString>
#include <QStringList>

struct sqlite3;

namespace db {

enum class ShareMode { DenyNone, Exclusive };

struct ColumnInfo {
    QString name;
    QString declaredType;
    bool notNull = false;
    QVariant defaultValue;   // the default's SQL text, null when the column has none
    int primaryKeyIndex = 0; // 1-based position in the primary key, 0 when not part of it
};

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
    bool isOpen() const { return m_db != nullptr; }
    const QString& fileName() const { return m_fileName; }

    // Takes effect at the next open.
    void setShareMode(ShareMode mode) { m_shareMode = mode; }
    ShareMode shareMode() const { return m_shareMode; }
    // How long a statement waits for another workstation's lock before it fails.
    void setBusyTimeout(int milliseconds);

    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return m_inTransaction; }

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

    QStringList tableNames() const;
    bool tableExists(const QString& table) const;
    QList<ColumnInfo> columns(const QString& table) const;
    // The schema's spelling of a table or column named by metadata; DbError when there is none.
    QString checkedTable(const QString& table) const;
    QString checkedColumn(const QString& table, const QString& column) const;

    // Online copy of the open database into a new file (backups while the set is in use).
    void copyTo(const QString& targetFile);
    // Compacts a database into a new file. Fails when the target exists or when any other
    // connection holds the source.
    static void compact(const QString& sourceFile, const QString& targetFile);

    sqlite3* handle() const { return m_db; }
    QString lastErrorText() const;
    [[noreturn]] void throwError(const QString& context = QString()) const;

    static QString lockFileName(const QString& databaseFile);

private:
    void acquireLock();
    void releaseLock();
    void configure();

    sqlite3* m_db = nullptr;
    QString m_fileName;
    ShareMode m_shareMode = ShareMode::DenyNone;
    int m_busyTimeout = 30000;
    int m_lockFd = -1;
    bool m_inTransaction = false;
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
