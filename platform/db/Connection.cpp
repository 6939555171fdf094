#include "platform/db/Connection.h"

#include "platform/db/FaultInjection.h"
#include "platform/db/Functions.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementCache.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace db {

Connection::Connection() = default;

Connection::~Connection()
{
    try {
        close();
    } catch (...) {
    }
}

QString Connection::lockFileName(const QString& databaseFile)
{
    const QFileInfo fi(databaseFile);
    return fi.path() + u'/' + fi.completeBaseName() + QStringLiteral(".ldb");
}

void Connection::acquireLock()
{
    const QByteArray path = QFile::encodeName(lockFileName(m_fileName));
    m_lockFd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_lockFd < 0)
        throw DbError(QStringLiteral("无法打开锁定文件 %1").arg(lockFileName(m_fileName)));
    struct flock fl = {};
    fl.l_type = m_shareMode == ShareMode::Exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    if (::fcntl(m_lockFd, F_OFD_SETLK, &fl) != 0) {
        ::close(m_lockFd);
        m_lockFd = -1;
        throw DbError(QStringLiteral("文件已被其他用户使用: %1").arg(m_fileName));
    }
}

void Connection::releaseLock()
{
    if (m_lockFd >= 0) {
        ::close(m_lockFd); // closing the description drops its lock
        m_lockFd = -1;
    }
}

void Connection::open(const QString& fileName, bool create)
{
    close();
    m_fileName = fileName;
    if (!create && !QFileInfo(fileName).isFile())
        throw DbError(QStringLiteral("找不到数据库文件: %1").arg(fileName));
    acquireLock();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create) flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(fileName).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        releaseLock();
        throw DbError(QStringLiteral("无法打开数据库 %1: %2").arg(fileName, text), rc);
    }
    m_db = db;
    // Statements are compiled once per SQL text while the connection is open.
    StatementCache::attach(m_db);
    try {
        configure();
    } catch (...) {
        StatementCache::detach(m_db);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        releaseLock();
        throw;
    }
}

void Connection::configure()
{
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, m_busyTimeout);
    // Reading the schema proves the file is a database before anyone relies on it.
    execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    execute(QStringLiteral("PRAGMA synchronous=FULL"));
    // A bill save or a month closing touches many pages; a larger cache keeps them in memory
    // until the commit instead of spilling them mid-transaction.
    execute(QStringLiteral("PRAGMA cache_size=-32000"));
    scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    registerFunctions(m_db);
}

void Connection::close()
{
    if (m_db) {
        if (m_inTransaction) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            m_inTransaction = false;
        }
        StatementCache::detach(m_db);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    releaseLock();
}

void Connection::setBusyTimeout(int milliseconds)
{
    m_busyTimeout = milliseconds;
    if (m_db) sqlite3_busy_timeout(m_db, milliseconds);
}

QString Connection::lastErrorText() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("数据库未连接");
}

void Connection::throwError(const QString& context) const
{
    const int code = m_db ? sqlite3_extended_errcode(m_db) : 0;
    QString text = lastErrorText();
    if (!context.isEmpty()) text = context + QStringLiteral(": ") + text;
    throw DbError(text, code);
}

void Connection::beginTrans()
{
    if (!m_db) throw DbError(QStringLiteral("数据库未连接"));
    if (m_inTransaction) throw DbError(QStringLiteral("事务已经开始,不能再开始一个事务"));
    execute(QStringLiteral("BEGIN IMMEDIATE"));
    m_inTransaction = true;
}

void Connection::commitTrans()
{
    if (!m_inTransaction) throw DbError(QStringLiteral("没有正在进行的事务"));
    faults::onCommit();
    execute(QStringLiteral("COMMIT"));
    m_inTransaction = false;
}

void Connection::rollbackTrans()
{
    if (!m_inTransaction) return;
    m_inTransaction = false;
    if (m_db && !sqlite3_get_autocommit(m_db)) execute(QStringLiteral("ROLLBACK"));
}

void Connection::savepoint(const QString& name)
{
    execute(QStringLiteral("SAVEPOINT ") + quoteIdentifier(name));
}

void Connection::releaseSavepoint(const QString& name)
{
    execute(QStringLiteral("RELEASE ") + quoteIdentifier(name));
}

void Connection::rollbackToSavepoint(const QString& name)
{
    execute(QStringLiteral("ROLLBACK TO ") + quoteIdentifier(name));
    execute(QStringLiteral("RELEASE ") + quoteIdentifier(name));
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
    return st.step() ? st.value(0) : QVariant();
}

qint64 Connection::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Connection::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

QStringList Connection::tableNames() const
{
    QStringList out;
    Statement st(const_cast<Connection&>(*this),
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    while (st.step()) out << st.value(0).toString();
    return out;
}

bool Connection::tableExists(const QString& table) const
{
    return !const_cast<Connection*>(this)
                ->scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN "
                                        "('table','view') AND name=:n COLLATE NOCASE"),
                         {{QStringLiteral(":n"), table}})
                .isNull();
}

QList<ColumnInfo> Connection::columns(const QString& table) const
{
    QList<ColumnInfo> out;
    Statement st(const_cast<Connection&>(*this),
                 QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk "
                                "FROM pragma_table_info(:t)"));
    st.bind(QStringLiteral(":t"), table);
    while (st.step())
        out.append(ColumnInfo{st.value(0).toString(), st.value(1).toString(),
                              st.value(2).toInt() != 0, st.value(3), st.value(4).toInt()});
    return out;
}

QString Connection::checkedTable(const QString& table) const
{
    const QVariant name = const_cast<Connection*>(this)->scalar(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                       "AND name=:n COLLATE NOCASE"),
        {{QStringLiteral(":n"), table}});
    if (name.isNull()) throw DbError(QStringLiteral("表或查询 '%1' 不存在").arg(table));
    return name.toString();
}

QString Connection::checkedColumn(const QString& table, const QString& column) const
{
    const QString t = checkedTable(table);
    for (const ColumnInfo& c : columns(t))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return c.name;
    throw DbError(QStringLiteral("表 '%1' 没有列 '%2'").arg(t, column));
}

void Connection::copyTo(const QString& targetFile)
{
    if (!m_db) throw DbError(QStringLiteral("数据库未连接"));
    sqlite3* target = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(targetFile).constData(), &target,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        const QString text = target ? QString::fromUtf8(sqlite3_errmsg(target)) : QString();
        sqlite3_close(target);
        throw DbError(QStringLiteral("无法创建文件 %1: %2").arg(targetFile, text));
    }
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", m_db, "main");
    int rc = SQLITE_ERROR;
    if (backup) {
        do {
            rc = sqlite3_backup_step(backup, 256);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(20);
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(backup);
    }
    const QString text = QString::fromUtf8(sqlite3_errmsg(target));
    sqlite3_close(target);
    if (rc != SQLITE_DONE) {
        QFile::remove(targetFile);
        throw DbError(QStringLiteral("复制数据库失败: %1").arg(text), rc);
    }
}

void Connection::compact(const QString& sourceFile, const QString& targetFile)
{
    if (QFileInfo::exists(targetFile))
        throw DbError(QStringLiteral("目标文件已经存在: %1").arg(targetFile));
    Connection source;
    source.setShareMode(ShareMode::Exclusive);
    source.open(sourceFile);
    source.execute(QStringLiteral("VACUUM INTO :target"), {{QStringLiteral(":target"), targetFile}});
}

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    m_connection.beginTrans();
}

Transaction::~Transaction()
{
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
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

QString quoteIdentifier(const QString& name)
{
    if (name.isEmpty()) throw DbError(QStringLiteral("名称不能为空"));
    for (QChar c : name)
        if (c.unicode() < 0x20) throw DbError(QStringLiteral("名称含有非法字符"));
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace db
