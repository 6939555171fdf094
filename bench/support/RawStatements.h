#pragma once
// The raw side of the save benchmarks: statements prepared once through SQLite's C API and run
// again for every row, as the fastest code writing the same rows would do.

#include <QString>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

class RawStatements {
public:
    explicit RawStatements(sqlite3* db) : m_db(db) {}
    ~RawStatements()
    {
        for (sqlite3_stmt* s : m_all) sqlite3_finalize(s);
    }
    RawStatements(const RawStatements&) = delete;
    RawStatements& operator=(const RawStatements&) = delete;

    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK) fail(sql);
        m_all.push_back(s);
        return s;
    }
    void exec(const char* sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
    }
    // Steps a statement once and resets it; returns the rows it changed.
    int run(sqlite3_stmt* s)
    {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) fail(sqlite3_sql(s));
        return sqlite3_changes(m_db);
    }
    static void text(sqlite3_stmt* s, int i, const QString& v)
    {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    [[noreturn]] void fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(m_db)); }

private:
    sqlite3* m_db;
    std::vector<sqlite3_stmt*> m_all;
};

} // namespace bench
