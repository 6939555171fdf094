/*
 * Runs SQL, transactions and catalog reads on the engine that open() chose, and adds the failure
 * rule on top of it. SQL text goes through a Statement, which uses noteFailure and
 * requireUsableTransaction: an error inside a transaction sets m_failed, and later work is refused
 * until a rollback clears it. m_inTransaction marks a transaction begun by beginTrans, while the
 * engine's own inTransaction() also covers read and savepoint transactions, so the methods often
 * ask both. Transaction wraps begin, commit and rollback for a scope.
 */
#include "platform/db/Connection.h"

#include "platform/db/Dialect.h"
#include "platform/db/Engine.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementCache.h"
#include "platform/db/sqlite/SqliteEngine.h"

#include <QRegularExpression>

#include <atomic>

namespace db {

namespace {

// Shared by all connections and incremented before use, so the first number handed out is 1 and 0
// stays free for "closed" or "no transaction".
std::atomic<quint64> g_lastSession{0};
std::atomic<quint64> g_lastTransaction{0};

} // namespace

Connection::Connection() = default;

Connection::~Connection()
{
    // An exception that leaves a destructor ends the program, and close() itself swallows DbError
    // alone.
    try {
        close();
    } catch (...) {
    }
}

QString Connection::lockFileName(const QString& databaseFile)
{
    return sqlite::SqliteEngine::lockFileName(databaseFile);
}

void Connection::open(const QString& fileName, bool create)
{
    // Ends any earlier session first. If openEngine then throws, the connection stays closed with
    // sessionId 0, though m_fileName already names the new file.
    close();
    m_fileName = fileName;
    m_engine = openEngine(fileName, create, m_shareMode, m_busyTimeout);
    m_sessionId = ++g_lastSession;
    // Statements are compiled once per SQL text while the connection is open.
    StatementCache::attach(m_engine->session());
}

void Connection::close()
{
    if (!m_engine) return;
    // The flags are reset before the ROLLBACK, so they are right even when it raises. Its DbError
    // is dropped because the engine is released next in any case.
    if (m_inTransaction) {
        m_inTransaction = false;
        m_failed = false;
        try {
            if (m_engine->inTransaction()) runControl(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
        }
    }
    m_failed = false;
    // Must come before the reset, since the session belongs to the engine.
    StatementCache::detach(m_engine->session());
    m_engine.reset();
    m_sessionId = 0;
}

void Connection::setBusyTimeout(int milliseconds)
{
    m_busyTimeout = milliseconds;
    // An open engine takes the new value at once; otherwise the stored one is passed at the next
    // open.
    if (m_engine) m_engine->setBusyTimeout(milliseconds);
}

const Dialect& Connection::dialect() const
{
    return m_engine ? m_engine->dialect() : Dialect::portable();
}

sqlite3* Connection::handle() const
{
    return sqlite::handleOf(m_engine.get());
}

QString Connection::lastErrorText() const
{
    return m_engine ? m_engine->lastErrorText() : QStringLiteral("数据库未连接");
}

void Connection::throwError(const QString& context) const
{
    const int code = m_engine ? m_engine->lastErrorCode() : 0;
    QString text = lastErrorText();
    if (!context.isEmpty()) text = context + QStringLiteral(": ") + text;
    throw DbError(text, code);
}

void Connection::noteFailure()
{
    // Both are asked because beginRead and savepoint can open a transaction that m_inTransaction
    // does not show. Outside a transaction a failure leaves the connection usable.
    if (m_inTransaction || (m_engine && m_engine->inTransaction())) m_failed = true;
}

void Connection::refuseAfterFailure() const
{
    throw DbError(QStringLiteral("事务中的语句已经失败，只能回滚这个事务"));
}

// Transaction control runs even after a failure: it is what ends the failed state.
void Connection::runControl(const QString& sql)
{
    // Must precede the Statement, which would otherwise be refused in a failed transaction.
    m_failed = false;
    Statement st(*this, sql);
    st.execute();
}

void Connection::beginTrans()
{
    if (!m_engine) throw DbError(QStringLiteral("数据库未连接"));
    if (m_inTransaction) throw DbError(QStringLiteral("事务已经开始,不能再开始一个事务"));
    // The first statement opens the transaction and any others run inside it. m_inTransaction is
    // set between them: if the first fails there is nothing to undo, if a later one fails
    // rollbackTrans sees the flag and rolls back.
    const QStringList begin = m_engine->dialect().beginWrite();
    execute(begin.first());
    m_inTransaction = true;
    m_transactionNumber = ++g_lastTransaction;
    try {
        for (qsizetype i = 1; i < begin.size(); ++i) execute(begin.at(i));
    } catch (...) {
        rollbackTrans();
        throw;
    }
}

void Connection::commitTrans()
{
    if (!m_inTransaction) throw DbError(QStringLiteral("没有正在进行的事务"));
    requireUsableTransaction();
    faults::onCommit();
    execute(QStringLiteral("COMMIT"));
    // Reached only when COMMIT succeeded. After a failed COMMIT the transaction still counts as
    // open and needs a rollback.
    m_inTransaction = false;
}

void Connection::rollbackTrans()
{
    // Without a transaction of beginTrans this does nothing, so a read transaction is left alone.
    // The engine is asked below because it may already have ended the transaction itself after an
    // error.
    if (!m_inTransaction) return;
    m_inTransaction = false;
    m_failed = false;
    if (m_engine && m_engine->inTransaction()) runControl(QStringLiteral("ROLLBACK"));
}

bool Connection::beginRead()
{
    // False means that nothing was begun. The caller must then not call endRead, which would roll
    // back the surrounding transaction.
    if (!m_engine || m_engine->inTransaction()) return false;
    execute(m_engine->dialect().beginRead());
    return true;
}

void Connection::endRead()
{
    if (m_engine && m_engine->inTransaction()) runControl(QStringLiteral("ROLLBACK"));
    m_failed = false;
}

void Connection::savepoint(const QString& name)
{
    // Where savepoints need a transaction, the outermost one opens it and leaves its name. With
    // "a" and then "b" inside it, "b" finds a transaction open, so ending "b" leaves it running
    // and ending "a" closes it.
    const bool ownTransaction = m_engine && m_engine->dialect().savepointNeedsTransaction()
                                && !m_engine->inTransaction();
    if (ownTransaction) {
        runControl(QStringLiteral("BEGIN"));
        m_savepointTransaction = name;
    }
    try {
        execute(QStringLiteral("SAVEPOINT ") + quoteIdentifier(name));
    } catch (...) {
        endSavepointTransaction(name, false);
        throw;
    }
}

void Connection::releaseSavepoint(const QString& name)
{
    try {
        execute(QStringLiteral("RELEASE ") + quoteIdentifier(name));
    } catch (...) {
        endSavepointTransaction(name, false);
        throw;
    }
    endSavepointTransaction(name, true);
}

void Connection::rollbackToSavepoint(const QString& name)
{
    // Back at the savepoint the transaction is sound again, on every engine.
    try {
        runControl(QStringLiteral("ROLLBACK TO ") + quoteIdentifier(name));
        // ROLLBACK TO undoes the work but keeps the savepoint itself, so it is released as well.
        // The COMMIT that may follow has none of the undone work to write.
        execute(QStringLiteral("RELEASE ") + quoteIdentifier(name));
    } catch (...) {
        endSavepointTransaction(name, false);
        throw;
    }
    endSavepointTransaction(name, true);
}

void Connection::endSavepointTransaction(const QString& name, bool commit)
{
    // Does nothing for a savepoint that did not open the transaction, so callers need not check.
    if (m_savepointTransaction.isEmpty() || m_savepointTransaction != name) return;
    m_savepointTransaction.clear();
    if (m_engine && m_engine->inTransaction()) runControl(commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
}

int Connection::execute(const QString& sql, const Params& params)
{
    Statement st(*this, sql);
    st.bindAll(params);
    return st.execute();
}

QVariant Connection::scalar(const QString& sql, const Params& params)
{
    Statement st(*this, sql);
    st.bindAll(params);
    // No row gives a null QVariant, just as an SQL NULL does; tableExists and checkedTable rely on
    // that.
    return st.step() ? st.value(0) : QVariant();
}

qint64 Connection::lastInsertRowId() const
{
    return m_engine ? m_engine->lastInsertKey() : 0;
}

int Connection::changes() const
{
    return m_engine ? m_engine->changes() : 0;
}

QStringList Connection::tableNames() const
{
    QStringList out;
    Statement st(const_cast<Connection&>(*this), dialect().tablesSql());
    while (st.step()) out << st.value(0).toString();
    return out;
}

bool Connection::tableExists(const QString& table) const
{
    return !const_cast<Connection*>(this)->scalar(dialect().relationSql(), {{QStringLiteral(":name"), table}}).isNull();
}

QList<ColumnInfo> Connection::columnsOf(const QString& table) const
{
    QList<ColumnInfo> out;
    // The dialect needs the number of key columns to judge each column, and that is known after
    // the last row, hence the second loop. With a two-column key each call gets 2.
    int keyColumns = 0;
    {
        Statement st(const_cast<Connection&>(*this), dialect().columnsSql());
        st.bind(QStringLiteral(":name"), table);
        while (st.step()) {
            out.append(ColumnInfo{st.value(0).toString(), st.value(1).toString(), st.value(2).toInt() != 0, st.value(3),
                                  st.value(4).toInt()});
            if (out.last().primaryKeyIndex > 0) ++keyColumns;
        }
    }
    for (ColumnInfo& c : out) c.autoNumbered = dialect().autoNumbered(c, keyColumns);
    return out;
}

QList<IndexInfo> Connection::indexesOf(const QString& table) const
{
    QList<IndexInfo> out;
    {
        Statement st(const_cast<Connection&>(*this), dialect().indexesSql());
        st.bind(QStringLiteral(":name"), table);
        while (st.step()) out.append(IndexInfo{st.value(0).toString(), st.value(1).toInt() != 0, {}});
    }
    // One statement is bound again for each index, after the index list has been read to its end.
    Statement columns(const_cast<Connection&>(*this), dialect().indexColumnsSql());
    for (IndexInfo& index : out) {
        columns.bind(QStringLiteral(":name"), index.name);
        while (columns.step()) index.columns << columns.value(0).toString();
    }
    return out;
}

qint64 Connection::schemaVersion() const
{
    return const_cast<Connection*>(this)->scalar(dialect().schemaVersionSql()).toLongLong();
}

QString Connection::checkedTable(const QString& table) const
{
    const QVariant name =
        const_cast<Connection*>(this)->scalar(dialect().relationSql(), {{QStringLiteral(":name"), table}});
    if (name.isNull()) throw DbError(QStringLiteral("表或查询 '%1' 不存在").arg(table));
    return name.toString();
}

QString Connection::checkedColumn(const QString& table, const QString& column) const
{
    const QString t = checkedTable(table);
    for (const ColumnInfo& c : columnsOf(t))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return c.name;
    throw DbError(QStringLiteral("表 '%1' 没有列 '%2'").arg(t, column));
}

void Connection::copyTo(const QString& targetFile)
{
    if (!m_engine) throw DbError(QStringLiteral("数据库未连接"));
    m_engine->copyTo(targetFile);
}

bool Connection::quickCheck()
{
    if (!m_engine) throw DbError(QStringLiteral("数据库未连接"));
    return m_engine->quickCheck();
}

void Connection::compact(const QString& sourceFile, const QString& targetFile)
{
    compactDatabase(sourceFile, targetFile);
}

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    m_connection.beginTrans();
}

Transaction::~Transaction()
{
    // Also true when commit() threw, because m_done is set after commitTrans returns.
    if (!m_done) {
        try {
            m_connection.rollbackTrans();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    m_connection.commitTrans();
    m_done = true;
}

bool isPlainIdentifier(const QString& name)
{
    // ASCII only: "T_1" passes, "1T", an empty name and Chinese names do not.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

QString quoteIdentifier(const QString& name)
{
    // Accepts more than isPlainIdentifier: spaces and Chinese letters pass, while empty names and
    // control characters raise. Inner quotes are doubled, so a"b becomes "a""b".
    if (name.isEmpty()) throw DbError(QStringLiteral("名称不能为空"));
    for (QChar c : name)
        if (c.unicode() < 0x20) throw DbError(QStringLiteral("名称含有非法字符"));
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace db
