/*
 * Wraps one SQLite handle so that benchmark code can prepare, bind and run statements with errors
 * turned into exceptions. Statements from prepare belong to the object and die with it, while the
 * handle stays the caller's and must outlive it. NextNumber uses such a statement to continue a
 * bill number series.
 */
#include "bench/support/RawSqlite.h"

#include <stdexcept>
#include <string>

namespace bench {

RawSqlite::~RawSqlite()
{
    for (sqlite3_stmt* s : m_all) sqlite3_finalize(s);
}

sqlite3_stmt* RawSqlite::prepare(const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK) fail(sql);
    m_all.push_back(s);
    return s;
}

void RawSqlite::exec(const char* sql)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
}

int RawSqlite::run(sqlite3_stmt* s)
{
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) fail(sqlite3_sql(s));
    // SQLite reports the last INSERT, UPDATE or DELETE here, so after a SELECT the count is an
    // older one.
    return sqlite3_changes(m_db);
}

void RawSqlite::text(sqlite3_stmt* s, int i, const QString& v)
{
    const QByteArray u = v.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u dies on return.
    sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void RawSqlite::fail(const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(m_db));
}

QString NextNumber(sqlite3_stmt* maxNo, const QString& key)
{
    QString high = key.toLower();
    // Raising the last character bounds the range: "jh240101" gives "jh240102". The key must not
    // be empty.
    high[high.size() - 1] = QChar(high.at(high.size() - 1).unicode() + 1);
    RawSqlite::text(maxNo, 1, key.toLower());
    RawSqlite::text(maxNo, 2, high);
    QString number;
    // max() yields a row even when nothing matches, with NULL in it, hence the second test.
    if (sqlite3_step(maxNo) == SQLITE_ROW && sqlite3_column_type(maxNo, 0) != SQLITE_NULL) {
        const QString last = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(maxNo, 0)));
        // Assumes a two-letter prefix and 11 digits: "JH24010100007" is followed by
        // "JH24010100008".
        number = key.left(2) + QString::number(last.mid(2).toLongLong() + 1).rightJustified(11, u'0');
    } else {
        number = key + QStringLiteral("00001");
    }
    sqlite3_reset(maxNo);
    return number;
}

} // namespace bench
