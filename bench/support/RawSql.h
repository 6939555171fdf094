#pragma once
// The raw side of the save benchmarks: prepared statements of SQLite's C API on one handle,
// finalized together, and the next bill number of a prefix and date part as the highest stored
// one plus one, so that a benchmark writes the same rows as the program without its layers.

#include <QString>
#include <sqlite3.h>
#include <vector>

namespace bench {

class RawSql {
public:
    explicit RawSql(sqlite3* db) : m_db(db) {}
    ~RawSql();
    RawSql(const RawSql&) = delete;
    RawSql& operator=(const RawSql&) = delete;

    sqlite3_stmt* prepare(const char* sql);
    void exec(const char* sql);
    // Runs a statement to its first row or its end and resets it; the rows it changed.
    int run(sqlite3_stmt* s);
    static void text(sqlite3_stmt* s, int i, const QString& v);
    [[noreturn]] void fail(const char* what);

private:
    sqlite3* m_db;
    std::vector<sqlite3_stmt*> m_all;
};

// `maxNo` selects max(number) between ?1 and ?2; `key` is the prefix and the date part.
QString NextRawNumber(sqlite3_stmt* maxNo, const QString& key);

} // namespace bench
