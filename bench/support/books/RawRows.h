#pragma once
// Rows written through prepared statements of SQLite's C API: one INSERT per table and column
// list, prepared once and run for every row with its values bound by position.
//
// What it keeps true:
// - An empty text is bound as '' (the ledgers store it so); Opt() binds it as NULL, as the bill
//   stores leave an empty header or line field to the table's default.
// - A failing statement throws with SQLite's message and the statement's text.

#include "bench/support/RawSqlite.h"
#include "bench/support/books/Books.h"

#include <initializer_list>
#include <vector>

namespace bench::books {

struct Value {
    enum Kind { Null, Text, Real, Integer } kind = Null;
    QByteArray text;
    double real = 0;
    qint64 integer = 0;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(const QString& s) : kind(Text), text(s.toUtf8()) {}
    Value(const QByteArray& s) : kind(Text), text(s) {}
    Value(const books::Text& s) : kind(Text), text(s.U) {}
    Value(const char* s) : kind(Text), text(s) {}
    Value(double v) : kind(Real), real(v) {}
    Value(int v) : kind(Integer), integer(v) {}
    Value(qint64 v) : kind(Integer), integer(v) {}
    Value(bool v) : kind(Integer), integer(v ? 1 : 0) {}
};

// NULL for an empty text: a bill store leaves the column to its default.
inline Value Opt(const QString& s)
{
    return s.isEmpty() ? Value() : Value(s);
}
inline Value Opt(const books::Text& s)
{
    return s.isEmpty() ? Value() : Value(s);
}

QString ColumnText(sqlite3_stmt* s, int column);

// An account set's file opened on SQLite's C API for the length of a scope.
class RawDatabase {
public:
    explicit RawDatabase(const QString& file);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

class Insert {
public:
    Insert(RawSqlite& raw, const char* table, std::initializer_list<const char*> columns);
    // Inserts one row; returns its rowid.
    qint64 row(std::initializer_list<Value> values);

private:
    RawSqlite& m_raw;
    sqlite3_stmt* m_statement = nullptr;
    int m_columns = 0;
};

// Binds the values from parameter 1 and runs the statement.
void RunWith(RawSqlite& raw, sqlite3_stmt* statement, std::initializer_list<Value> values);

} // namespace bench::books
