// Builds a database file from SQL text files: mkdb <output> <file.sql>...
// The output is made anew in a temporary file and moved into place only when every statement
// ran, so a broken SQL file never leaves a half-built template behind.
// mkdb --pg <output.sql> <file.sql>... writes the same template as a script for a database
// server instead (ServerSchema.h), after running it on SQLite to prove it.

#include "platform/db/sqlite/SqliteEngine.h"
#include "template/ServerSchema.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <string>

namespace {

// Runs every statement of a file, keeping each one's text.
bool runFile(sqlite3* db, const char* file, std::vector<TemplateStatement>* statements)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "mkdb: %s: cannot read\n", file);
        return false;
    }
    const std::string text = ss.str();
    const char* p = text.c_str();
    while (*p) {
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, p, -1, &st, &tail) != SQLITE_OK) {
            std::fprintf(stderr, "mkdb: %s: %s\n", file, sqlite3_errmsg(db));
            return false;
        }
        if (st) {
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE) {
                std::fprintf(stderr, "mkdb: %s: %s\n", file, sqlite3_errmsg(db));
                return false;
            }
            statements->push_back({file, std::string(p, size_t(tail - p))});
        }
        p = tail;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const bool server = argc > 1 && std::strcmp(argv[1], "--pg") == 0;
    const int first = server ? 2 : 1;
    if (argc < first + 2) {
        std::fprintf(stderr, "usage: mkdb [--pg] <output> <file.sql>...\n");
        return 2;
    }
    const std::string out = argv[first];
    const std::string tmp = out + ".tmp";
    std::remove(tmp.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(server ? ":memory:" : tmp.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "mkdb: cannot create %s\n", tmp.c_str());
        return 1;
    }
    // The views call the program's functions; reading their columns compiles them.
    if (server) db::sqlite::registerFunctions(db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; BEGIN", nullptr, nullptr, nullptr);
    std::vector<TemplateStatement> statements;
    for (int i = first + 1; i < argc; ++i) {
        if (!runFile(db, argv[i], &statements)) {
            sqlite3_close(db);
            std::remove(tmp.c_str());
            return 1;
        }
    }
    if (sqlite3_exec(db, server ? "COMMIT" : "COMMIT; VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "mkdb: %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    if (server) {
        std::string error;
        const std::string script = serverSchema(statements, db, &error);
        sqlite3_close(db);
        if (script.empty()) {
            std::fprintf(stderr, "mkdb: %s\n", error.c_str());
            return 1;
        }
        std::ofstream file(tmp, std::ios::binary);
        file << script;
        file.close();
        if (!file) {
            std::fprintf(stderr, "mkdb: cannot write %s\n", tmp.c_str());
            return 1;
        }
    } else {
        sqlite3_close(db);
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::fprintf(stderr, "mkdb: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
