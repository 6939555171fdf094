#pragma once
// The prepared statements of each open connection kept for the next Statement with the same SQL
// text, so that a save, a check or a look-up run again and again does not compile its SQL every
// time. A connection attaches its database handle when it opens and detaches it when it closes.
//
// What it keeps true:
// - A kept statement is idle: reset (no read or write lock outlives its use) and with every
//   binding cleared, so it starts exactly like a freshly prepared one.
// - A statement is handed to one Statement at a time; a second user of the same text while the
//   first still holds it prepares its own.
// - Only statements of an attached handle are kept; after the connection closes nothing is kept
//   and statements still in use are finalized by their owners. (A closed handle stays allocated
//   while any of its statements lives, so its address cannot come back as another connection's.)
// - Schema statements (CREATE, DROP, ALTER ...) are never kept, and preparing one lets go of
//   every kept statement, so a changed schema never meets a statement compiled before it.
// - At most Capacity statements per connection are kept; the one unused longest goes first.

#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class StatementCache {
public:
    static constexpr int Capacity = 100;

    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        bool countsAsWrite = false;
    };

    static void attach(sqlite3* db);
    // Finalizes what is kept for the handle; nothing is kept for it from now on.
    static void detach(sqlite3* db);
    // A kept statement for the text, taken out of the cache; none (stmt null) when there is none.
    static Prepared take(sqlite3* db, const QString& sql);
    // Hands a statement back when its user is done: kept for the next user, or finalized.
    static void giveBack(const QString& sql, Prepared prepared);
    // Whether statements of this text may be kept (not a schema statement).
    static bool mayKeep(const QString& sql);
    // Finalizes every statement kept for the handle.
    static void clear(sqlite3* db);
    // How many statements are kept for the handle.
    static int size(sqlite3* db);
};

} // namespace db
