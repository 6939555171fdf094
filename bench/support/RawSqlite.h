#pragma once
// The raw side of the save benchmarks: prepared statements of SQLite's C API, kept for the run
// and finalized at its end, and the next bill number of a prefix as the store draws it.

#include <QString>
#include <sqlite3.h>
#include <vector>

namespace bench {

class RawSqlite {
public:
    explicit RawSqlite(sqlite3* db) : m_db(db) {}
    ~RawSqlite();
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    sqlite3_stmt* prepare(const char* sql);
    void exec(const char* sql);
    // Steps and resets the statement; the rows it changed.
    int run(sqlite3_stmt* s);
    static void text(sqlite3_stmt* s, int i, const QString& v);
    [[noreturn]] void fail(const char* what);

private:
    sqlite3* m_db;
    std::vector<sqlite3_stmt*> m_all;
};

// The next number of `key` (prefix and date part) from `maxNo` (SELECT max(number) with ?1 the
// lowest and ?2 the first text above the key's range): the highest stored one plus one.
QString NextNumber(sqlite3_stmt* maxNo, const QString& key);

} // namespace bench
