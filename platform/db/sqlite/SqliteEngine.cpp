/*
 * Opens a database file through SQLite's C API under a share lock and runs compiled statements on
 * it. The constructor takes the lock, opens the handle and configures it, in that order, and the
 * destructor closes the handle before it lets the lock go. prepare() hands out statement objects
 * that own their sqlite3_stmt but borrow the connection; a caller binds, steps, reads the row and
 * resets. Error text, change counts and the last inserted key live on the connection, so they are
 * shared by everything that runs on it and hold good only until the next call that alters them.
 */
#include "platform/db/sqlite/SqliteEngine.h"

#include "platform/db/DbError.h"
#include "platform/db/sqlite/SqliteDialect.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace db::sqlite {

namespace {

// Reads the connection's latest error, so it has to be called before another SQLite call on the
// same handle replaces it. The context, usually the SQL, goes in front of SQLite's own text.
[[noreturn]] void fail(sqlite3* db, const QString& context = QString())
{
    QString text = QString::fromUtf8(sqlite3_errmsg(db));
    if (!context.isEmpty()) text = context + QStringLiteral(": ") + text;
    throw DbError(text, sqlite3_extended_errcode(db));
}

// Owns one compiled statement and finalizes it on destruction. Parameter indexes count from 1 and
// column indexes from 0, as in SQLite's API.
class SqliteStatement : public EngineStatement {
public:
    SqliteStatement(sqlite3_stmt* stmt, bool countsAsWrite) : m_stmt(stmt), m_countsAsWrite(countsAsWrite) {}
    ~SqliteStatement() override { sqlite3_finalize(m_stmt); }

    // The same pointer SqliteEngine::session() returns, so a statement can be matched to its
    // connection.
    const void* session() const override { return sqlite3_db_handle(m_stmt); }
    int parameterCount() const override { return sqlite3_bind_parameter_count(m_stmt); }
    // The name keeps its prefix, as in ":name". A plain "?" has no name and gives a null string.
    QString parameterName(int index) const override
    {
        return QString::fromUtf8(sqlite3_bind_parameter_name(m_stmt, index));
    }

    // SQLite accepts new values only before the first step or after a reset; binding in the middle
    // of a result fails and raises DbError with the SQL as context.
    void bind(int index, const QVariant& value) override
    {
        int rc = SQLITE_OK;
        if (value.isNull()) {
            rc = sqlite3_bind_null(m_stmt, index);
        } else {
            switch (value.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::Short:
            case QMetaType::Char:
            case QMetaType::UChar:
                rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = value.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the local array is gone
                // before the statement is stepped.
                rc = sqlite3_bind_blob64(m_stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
                break;
            }
            // Types without a case of their own, dates among them, are stored as the text QVariant
            // gives for them.
            default: {
                const QByteArray t = value.toString().toUtf8();
                rc = sqlite3_bind_text64(m_stmt, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) fail(sqlite3_db_handle(m_stmt), QString::fromUtf8(sqlite3_sql(m_stmt)));
    }

    // reset() leaves the bound values in place, so a statement can be run again with the same
    // ones; this sets them all to NULL.
    void clearBindings() override { sqlite3_clear_bindings(m_stmt); }

    // True means a row is ready to read, false that the statement has finished.
    bool step() override
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        sqlite3* db = sqlite3_db_handle(m_stmt);
        // Code and text are taken before the reset, which is itself a call on the handle. The
        // reset ends the failed run, so the statement can be bound and stepped again.
        const int code = sqlite3_extended_errcode(db);
        const QString text = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_reset(m_stmt);
        throw DbError(text, code);
    }

    void reset() override { sqlite3_reset(m_stmt); }
    // The count belongs to the connection, not to this statement: another write in between
    // replaces it.
    int changes() const override { return sqlite3_changes(sqlite3_db_handle(m_stmt)); }
    bool isReadOnly() const override { return sqlite3_stmt_readonly(m_stmt) != 0; }
    bool countsAsWrite() const override { return m_countsAsWrite; }

    int columnCount() const override { return sqlite3_column_count(m_stmt); }
    QString columnName(int column) const override { return QString::fromUtf8(sqlite3_column_name(m_stmt, column)); }
    bool isNull(int column) const override { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

    QVariant value(int column) const override
    {
        switch (sqlite3_column_type(m_stmt, column)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(m_stmt, column));
        case SQLITE_TEXT: {
            // The text is fetched before its length, so that the byte count is that of the UTF-8
            // form just produced. Passing the length keeps texts with embedded zero characters
            // whole.
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
            return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column)));
        }
        case SQLITE_BLOB: {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
            return QVariant(QByteArray(p, sqlite3_column_bytes(m_stmt, column)));
        }
        default:
            return QVariant();
        }
    }

    // Hands a whole row over without building a QVariant for each cell. The text and blob pointers
    // are SQLite's memory and last only until the next step, reset or finalize, so a writer has to
    // copy what it keeps.
    void readCells(CellWriter& writer) const override
    {
        for (int c = 0, n = sqlite3_column_count(m_stmt); c < n; ++c) {
            switch (sqlite3_column_type(m_stmt, c)) {
            case SQLITE_INTEGER:
                writer.integer(sqlite3_column_int64(m_stmt, c));
                break;
            case SQLITE_FLOAT:
                writer.real(sqlite3_column_double(m_stmt, c));
                break;
            case SQLITE_TEXT: {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
                writer.text(p, sqlite3_column_bytes(m_stmt, c));
                break;
            }
            case SQLITE_BLOB: {
                const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, c));
                writer.bytes(p, sqlite3_column_bytes(m_stmt, c));
                break;
            }
            default:
                writer.null();
            }
        }
    }

    // An expression such as count(*) has no declared type and no origin; SQLite returns null then
    // and these three methods give a null string.
    QString declaredType(int column) const override
    {
        return QString::fromUtf8(sqlite3_column_decltype(m_stmt, column));
    }
    QString originTable(int column) const override
    {
        return QString::fromUtf8(sqlite3_column_table_name(m_stmt, column));
    }
    QString originColumn(int column) const override
    {
        return QString::fromUtf8(sqlite3_column_origin_name(m_stmt, column));
    }

private:
    sqlite3_stmt* m_stmt;
    bool m_countsAsWrite;
};

} // namespace

// A throwing constructor gets no destructor call, so each failure after acquireLock() closes the
// handle and releases the lock itself before it throws.
SqliteEngine::SqliteEngine(const QString& fileName, bool create, ShareMode mode, int busyTimeout)
{
    if (!create && !QFileInfo(fileName).isFile())
        throw DbError(QStringLiteral("找不到数据库文件: %1").arg(fileName));
    acquireLock(fileName, mode);
    // NOMUTEX drops SQLite's own locking around the handle: two threads must not use one engine at
    // the same time.
    int flags = (mode == ShareMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (create) flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(fileName).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite returns a handle even when opening fails, and the message is read from it; the
        // handle is null only when it could not be allocated. Either way it is passed to
        // sqlite3_close, which accepts null.
        const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        releaseLock();
        throw DbError(QStringLiteral("无法打开数据库 %1: %2").arg(fileName, text), rc);
    }
    m_db = db;
    try {
        configure(busyTimeout, mode == ShareMode::ReadOnly);
    } catch (...) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        releaseLock();
        throw;
    }
}

SqliteEngine::~SqliteEngine()
{
    // A statement still in use keeps the handle allocated until its owner finalizes it, so the
    // handle's address cannot come back as another session's while a statement of it lives.
    sqlite3_close_v2(m_db);
    releaseLock();
}

const Dialect& SqliteEngine::dialect() const
{
    return SqliteDialect::instance();
}

// Only the last suffix is replaced: "data/shop.2024.db" is locked through "data/shop.2024.ldb".
QString SqliteEngine::lockFileName(const QString& databaseFile)
{
    const QFileInfo fi(databaseFile);
    return fi.path() + u'/' + fi.completeBaseName() + QStringLiteral(".ldb");
}

void SqliteEngine::acquireLock(const QString& fileName, ShareMode mode)
{
    const QByteArray path = QFile::encodeName(lockFileName(fileName));
    // Opened for reading and writing because a read lock needs a readable descriptor and a write
    // lock a writable one. O_CLOEXEC keeps a started program from inheriting the descriptor, which
    // would hold the lock after this engine closed it.
    m_lockFd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // A file read without writing may lie where nothing can be written (a backup on read-only
    // media); it is read unlocked then.
    if (m_lockFd < 0 && mode == ShareMode::ReadOnly) return;
    if (m_lockFd < 0) throw DbError(QStringLiteral("无法打开锁定文件 %1").arg(lockFileName(fileName)));
    // Open-file-description locks require l_pid to be 0, which the empty initializer provides.
    struct flock fl = {};
    // Exclusive takes a write lock on byte 0, the other modes a read lock. Read locks coexist, so
    // several sharers may open the file, while an exclusive opener and any other shut each other
    // out. F_OFD_SETLK does not wait: a conflict fails at once.
    fl.l_type = mode == ShareMode::Exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    if (::fcntl(m_lockFd, F_OFD_SETLK, &fl) != 0) {
        ::close(m_lockFd);
        m_lockFd = -1;
        throw DbError(QStringLiteral("文件已被其他用户使用: %1").arg(fileName));
    }
}

// Can be called again without harm, and does nothing for a file that is read unlocked, since
// m_lockFd is -1 then.
void SqliteEngine::releaseLock()
{
    if (m_lockFd >= 0) {
        ::close(m_lockFd); // closing the description drops its lock
        m_lockFd = -1;
    }
}

void SqliteEngine::run(const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK) fail(m_db, sql);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    // Finalizing a failed statement reports its error again, so the handle still describes the
    // failure when fail() reads it.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) fail(m_db, sql);
}

// Extended codes and the busy timeout come first, so that the statements below already wait for a
// busy file and report detailed codes.
void SqliteEngine::configure(int busyTimeout, bool readOnly)
{
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, busyTimeout);
    // Reading the schema proves the file is a database before anyone relies on it.
    if (!readOnly) {
        // WAL mode is recorded in the file itself, so this also turns a file left in it back to a
        // rollback journal. The synchronous setting is not recorded and has to be made on each
        // connection.
        run(QStringLiteral("PRAGMA journal_mode=DELETE"));
        run(QStringLiteral("PRAGMA synchronous=FULL"));
    }
    // A bill save or a month closing touches many pages; a larger cache keeps them in memory
    // until the commit instead of spilling them mid-transaction.
    run(QStringLiteral("PRAGMA cache_size=-32000"));
    // sqlite3_open_v2 can succeed on a file that is no database, because it puts off reading. Such
    // a file fails here at the latest, and the constructor then closes it.
    run(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    registerFunctions(m_db);
}

// Compiles the first statement of the text. keep tells SQLite that the statement will be held for
// long, which affects how it allocates memory for it.
std::unique_ptr<EngineStatement> SqliteEngine::prepare(const QString& sql, bool keep)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), keep ? SQLITE_PREPARE_PERSISTENT : 0, &stmt,
                           nullptr)
        != SQLITE_OK)
        fail(m_db, sql);
    // Blank text or a lone comment compiles without error but yields no statement.
    if (!stmt) throw DbError(QStringLiteral("空的SQL语句"));
    const bool countsAsWrite =
        !sqlite3_stmt_readonly(stmt) && !sql.trimmed().startsWith(QStringLiteral("PRAGMA"), Qt::CaseInsensitive);
    return std::make_unique<SqliteStatement>(stmt, countsAsWrite);
}

qint64 SqliteEngine::lastInsertKey() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int SqliteEngine::changes() const
{
    return sqlite3_changes(m_db);
}

// Asks SQLite instead of tracking BEGIN and COMMIT, because some errors, such as a full disk, can
// make SQLite roll back by itself.
bool SqliteEngine::inTransaction() const
{
    return !sqlite3_get_autocommit(m_db);
}

QString SqliteEngine::lastErrorText() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

int SqliteEngine::lastErrorCode() const
{
    return sqlite3_extended_errcode(m_db);
}

// Replaces the earlier timeout; zero or less turns waiting off.
void SqliteEngine::setBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(m_db, milliseconds);
}

// Copies through SQLite's backup interface while this connection stays open.
void SqliteEngine::copyTo(const QString& targetFile)
{
    sqlite3* target = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(targetFile).constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr)
        != SQLITE_OK) {
        const QString text = target ? QString::fromUtf8(sqlite3_errmsg(target)) : QString();
        sqlite3_close(target);
        throw DbError(QStringLiteral("无法创建文件 %1: %2").arg(targetFile, text));
    }
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", m_db, "main");
    // Stays an error when the backup cannot even be started; the reason is then on the target
    // handle, where the backup calls leave their errors.
    int rc = SQLITE_ERROR;
    if (backup) {
        do {
            // Copies 256 pages a turn, so 1000 pages take four turns: three of 256 and one of 232,
            // which returns SQLITE_DONE. A busy or locked database is tried again after 20 ms,
            // without a limit on the number of tries.
            rc = sqlite3_backup_step(backup, 256);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(20);
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(backup);
    }
    const QString text = QString::fromUtf8(sqlite3_errmsg(target));
    sqlite3_close(target);
    if (rc != SQLITE_DONE) {
        // An incomplete copy must not be left behind to be taken for a database.
        QFile::remove(targetFile);
        throw DbError(QStringLiteral("复制数据库失败: %1").arg(text), rc);
    }
}

bool SqliteEngine::quickCheck()
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) fail(m_db);
    // A sound file yields the single row "ok", while a damaged one yields descriptions of its
    // problems, so the first row decides. A step that fails counts as not sound; only a failed
    // prepare raises.
    const bool ok = sqlite3_step(stmt) == SQLITE_ROW
                    && QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == u"ok";
    sqlite3_finalize(stmt);
    return ok;
}

void SqliteEngine::compact(const QString& sourceFile, const QString& targetFile)
{
    if (QFileInfo::exists(targetFile)) throw DbError(QStringLiteral("目标文件已经存在: %1").arg(targetFile));
    // A whole engine is opened for the work, so its exclusive lock keeps other engines out until
    // the function returns or throws.
    SqliteEngine source(sourceFile, false, ShareMode::Exclusive, 30000);
    sqlite3_stmt* stmt = nullptr;
    // The target path is bound as a parameter, so quotes in it need no escaping.
    if (sqlite3_prepare_v2(source.m_db, "VACUUM INTO ?1", -1, &stmt, nullptr) != SQLITE_OK) fail(source.m_db);
    const QByteArray target = targetFile.toUtf8();
    sqlite3_bind_text(stmt, 1, target.constData(), int(target.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) fail(source.m_db, QStringLiteral("VACUUM INTO"));
}

// A null engine gives null as well. The handle remains the engine's and must not be closed by the
// caller.
sqlite3* handleOf(const Engine* engine)
{
    const auto* e = dynamic_cast<const SqliteEngine*>(engine);
    return e ? e->handle() : nullptr;
}

} // namespace db::sqlite
