#include "platform/db/Statement.h"

#include "platform/db/Connection.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/StatementCache.h"

#include <sqlite3.h>

namespace db {

Statement::Statement(Connection& connection, const QString& sql)
    : m_connection(connection), m_sql(sql)
{
    if (!connection.handle()) throw DbError(QStringLiteral("数据库未连接"));
    // The compiled statement comes from the connection's cache when the text ran before; it goes
    // back there when this one is destroyed.
    const StatementCache::Prepared kept = StatementCache::take(connection.handle(), sql);
    if (kept.stmt) {
        m_stmt = kept.stmt;
        m_countsAsWrite = kept.countsAsWrite;
        return;
    }
    // A schema change must not meet statements compiled before it.
    const bool keep = StatementCache::mayKeep(sql);
    if (!keep) StatementCache::clear(connection.handle());
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(connection.handle(), utf8.constData(), int(utf8.size()),
                           keep ? SQLITE_PREPARE_PERSISTENT : 0, &m_stmt, &tail)
        != SQLITE_OK)
        connection.throwError(sql);
    if (!m_stmt) throw DbError(QStringLiteral("空的SQL语句"));
    m_countsAsWrite = !sqlite3_stmt_readonly(m_stmt)
                      && !sql.trimmed().startsWith(QStringLiteral("PRAGMA"), Qt::CaseInsensitive);
}

Statement::~Statement()
{
    if (StatementCache::mayKeep(m_sql))
        StatementCache::giveBack(m_sql, {m_stmt, m_countsAsWrite});
    else
        sqlite3_finalize(m_stmt);
}

bool Statement::isReadOnly() const
{
    return sqlite3_stmt_readonly(m_stmt) != 0;
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

QString Statement::parameterName(int index) const
{
    return QString::fromUtf8(sqlite3_bind_parameter_name(m_stmt, index));
}

int Statement::parameterIndex(const QString& name) const
{
    // A statement reused in a loop is bound by the same names row after row: the names are read
    // once and compared as they stand, without converting the name for every value.
    if (!m_namesRead) {
        const int n = sqlite3_bind_parameter_count(m_stmt);
        m_parameterNames.reserve(n);
        for (int i = 1; i <= n; ++i)
            m_parameterNames.append(QString::fromUtf8(sqlite3_bind_parameter_name(m_stmt, i)));
        m_namesRead = true;
    }
    const bool prefixed = name.startsWith(u':') || name.startsWith(u'@') || name.startsWith(u'$');
    for (qsizetype i = 0; i < m_parameterNames.size(); ++i) {
        const QString& p = m_parameterNames.at(i);
        if (prefixed ? p == name
                     : p.size() == name.size() + 1 && p.startsWith(u':') && QStringView(p).mid(1) == name)
            return int(i) + 1;
    }
    return 0;
}

bool Statement::hasParameter(const QString& name) const
{
    return parameterIndex(name) > 0;
}

void Statement::bind(const QString& name, const QVariant& value)
{
    const int index = parameterIndex(name);
    if (index == 0) throw DbError(QStringLiteral("参数 %1 不在语句中: %2").arg(name, m_sql));
    bind(index, value);
}

void Statement::bind(int index, const QVariant& raw)
{
    if (m_started) reset();
    const QVariant value = toStorage(raw);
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
            rc = sqlite3_bind_blob64(m_stmt, index, b.constData(), sqlite3_uint64(b.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, t.constData(), sqlite3_uint64(t.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK) m_connection.throwError(m_sql);
}

void Statement::bindAll(const Params& params)
{
    for (const auto& [name, value] : params) bind(name, value);
}

bool Statement::step()
{
    if (!m_started) {
        m_started = true;
        if (m_countsAsWrite) faults::onWriteStatement();
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const int code = sqlite3_extended_errcode(m_connection.handle());
    const QString text = m_connection.lastErrorText();
    sqlite3_reset(m_stmt);
    m_started = false;
    throw DbError(text, code);
}

int Statement::execute()
{
    while (step()) {
    }
    return sqlite3_changes(m_connection.handle());
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    m_started = false;
}

void Statement::clearBindings()
{
    reset();
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT: {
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

QString Statement::declaredType(int column) const
{
    return QString::fromUtf8(sqlite3_column_decltype(m_stmt, column));
}

QString Statement::originTable(int column) const
{
    return QString::fromUtf8(sqlite3_column_table_name(m_stmt, column));
}

QString Statement::originColumn(int column) const
{
    return QString::fromUtf8(sqlite3_column_origin_name(m_stmt, column));
}

} // namespace db
