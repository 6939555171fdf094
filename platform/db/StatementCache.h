#pragma once
// The prepared statements of each open connection kept for the next Statement with the same SQL
// text, so that a save, a check or a look-up run again and again does not compile its SQL every
// time. A connection attaches its engine session when it opens and detaches it when it closes.
//
// What it keeps true:
// - A kept statement is idle: reset (no read or write lock outlives its use) and with every
//   binding cleared, so it starts exactly like a freshly prepared one.
// - A statement is handed to one Statement at a time; a second user of the same text while the
//   first still holds it prepares its own.
// - Only statements of an attached session are kept; after the connection closes nothing is kept
//   and statements still in use are deleted by their owners. (An engine keeps a closed session's
//   key unused while any of its statements lives, so it cannot come back as another session's.)
// - Schema statements (CREATE, DROP, ALTER ...) are never kept, and preparing one lets go of
//   every kept statement, so a changed schema never meets a statement compiled before it.
// - At most Capacity statements per connection are kept; the one unused longest goes first.

#include <QHash>
#include <QString>

namespace db {

class EngineStatement;

class StatementCache {
public:
    static constexpr int Capacity = 100;

    static void attach(const void* session);
    // Deletes what is kept for the session; nothing is kept for it from now on.
    static void detach(const void* session);
    // A kept statement for the text, taken out of the cache (the caller owns it); null when none.
    static EngineStatement* take(const void* session, const QString& sql);
    // Hands a statement back when its user is done: kept for the next user, or deleted.
    static void giveBack(const QString& sql, EngineStatement* statement);
    // Whether statements of this text may be kept (not a schema statement).
    static bool mayKeep(const QString& sql);
    // Deletes every statement kept for the session.
    static void clear(const void* session);
    // How many statements are kept for the session.
    static int size(const void* session);
};

} // namespace db
