/*
 * Turns lists of tagged values into bound SQLite parameters and opens a direct connection to a
 * database file. An Insert builds its statement with one placeholder per column; each row then
 * passes the count check, is bound from parameter 1 and is run through RawSqlite. The prepared
 * statement is reused, so a row has to bind its whole column list again.
 */
#include "bench/support/books/RawRows.h"

#include "platform/db/sqlite/SqliteEngine.h"

#include <stdexcept>

namespace bench::books {

namespace {

void bindAll(sqlite3_stmt* s, std::initializer_list<Value> values)
{
    int i = 0;
    for (const Value& v : values) {
        ++i;
        switch (v.kind) {
        case Value::Null:
            sqlite3_bind_null(s, i);
            break;
        case Value::Text:
            // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes, so the binding does
            // not depend on how long the caller's Value lives.
            sqlite3_bind_text(s, i, v.text.constData(), int(v.text.size()), SQLITE_TRANSIENT);
            break;
        case Value::Real:
            sqlite3_bind_double(s, i, v.real);
            break;
        case Value::Integer:
            sqlite3_bind_int64(s, i, v.integer);
            break;
        }
    }
}

} // namespace

QString ColumnText(sqlite3_stmt* s, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)));
}

RawDatabase::RawDatabase(const QString& file)
{
    if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // The text is copied before the close because it belongs to the handle. The close is
        // needed here since a throwing constructor never reaches the destructor.
        const std::string why = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error("cannot open " + file.toStdString() + ": " + why);
    }
    sqlite3_busy_timeout(m_db, 10000);
    // The template's views call the functions every connection of the program has.
    db::sqlite::registerFunctions(m_db);
}

RawDatabase::~RawDatabase()
{
    sqlite3_close(m_db);
}

Insert::Insert(RawSqlite& raw, const char* table, std::initializer_list<const char*> columns) : m_raw(raw)
{
    QByteArray names, params;
    for (const char* c : columns) {
        if (!names.isEmpty()) {
            names += ", ";
            params += ", ";
        }
        names += c;
        params += '?';
        ++m_columns;
    }
    const QByteArray sql = "INSERT INTO " + QByteArray(table) + " (" + names + ") VALUES (" + params + ")";
    m_statement = raw.prepare(sql.constData());
}

qint64 Insert::row(std::initializer_list<Value> values)
{
    // Resetting a statement keeps its old bindings, so a short list could repeat values of the row
    // before.
    if (int(values.size()) != m_columns) throw std::logic_error(std::string("wrong value count for ") + sqlite3_sql(m_statement));
    bindAll(m_statement, values);
    m_raw.run(m_statement);
    return sqlite3_last_insert_rowid(sqlite3_db_handle(m_statement));
}

void RunWith(RawSqlite& raw, sqlite3_stmt* statement, std::initializer_list<Value> values)
{
    bindAll(statement, values);
    raw.run(statement);
}

} // namespace bench::books
