/*
 * Keeps idle prepared statements per engine session, keyed by their SQL text, behind one mutex
 * shared by all connections. A session has to be attached before anything is kept for it. take
 * moves a statement out of its session's table and giveBack returns it reset and unbound, so a
 * kept entry is never in use. Detaching deletes what is left, and a statement given back after
 * that is deleted instead of kept.
 */
#include "platform/db/StatementCache.h"

#include "platform/db/Engine.h"

#include <mutex>
#include <unordered_map>

namespace db {

namespace {

struct Kept {
    EngineStatement* statement = nullptr;
    // The cache's clock when the statement was last given back; the smallest value marks the one
    // to evict.
    quint64 lastUse = 0;
};

struct Cache {
    QHash<QString, Kept> idle;
    quint64 clock = 0;

    void clear()
    {
        for (const Kept& k : std::as_const(idle)) delete k.statement;
        idle.clear();
    }
    void evictOldest()
    {
        auto oldest = idle.begin();
        for (auto it = idle.begin(); it != idle.end(); ++it)
            if (it->lastUse < oldest->lastUse) oldest = it;
        if (oldest == idle.end()) return;
        delete oldest->statement;
        idle.erase(oldest);
    }
};

// Connections may live on different threads; each one's statements are used on its own thread,
// the table of connections is shared.
std::mutex g_mutex;
std::unordered_map<const void*, Cache> g_caches;

} // namespace

void StatementCache::attach(const void* session)
{
    if (!session) return;
    std::lock_guard lock(g_mutex);
    g_caches[session];
}

void StatementCache::detach(const void* session)
{
    std::lock_guard lock(g_mutex);
    const auto it = g_caches.find(session);
    if (it == g_caches.end()) return;
    it->second.clear();
    g_caches.erase(it);
}

// Looks at the first run of letters after leading spaces, in any case: "  drop TABLE x" yields
// "drop" and false, "SELECT 1" yields true.
bool StatementCache::mayKeep(const QString& sql)
{
    const QStringView s(sql);
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace()) ++i;
    qsizetype j = i;
    while (j < s.size() && s.at(j).isLetter()) ++j;
    const QStringView word = s.mid(i, j - i);
    for (const char* schema : {"CREATE", "DROP", "ALTER", "VACUUM", "ATTACH", "DETACH", "PRAGMA", "REINDEX", "ANALYZE"})
        if (word.compare(QLatin1String(schema), Qt::CaseInsensitive) == 0) return false;
    return true;
}

EngineStatement* StatementCache::take(const void* session, const QString& sql)
{
    std::lock_guard lock(g_mutex);
    const auto c = g_caches.find(session);
    if (c == g_caches.end()) return nullptr;
    const auto it = c->second.idle.find(sql);
    if (it == c->second.idle.end()) return nullptr;
    EngineStatement* statement = it->statement;
    // Erasing drops the entry but not the statement, which now belongs to the caller to give back
    // or delete.
    c->second.idle.erase(it);
    return statement;
}

void StatementCache::giveBack(const QString& sql, EngineStatement* statement)
{
    if (!statement) return;
    statement->reset();
    {
        std::lock_guard lock(g_mutex);
        const auto c = g_caches.find(statement->session());
        // Two users of one text may each bring a statement back; the first is kept and the second
        // falls through to the delete below.
        if (c != g_caches.end() && !c->second.idle.contains(sql)) {
            statement->clearBindings();
            Cache& cache = c->second;
            // Evicting at 100 before inserting keeps the table from growing past 100.
            if (cache.idle.size() >= Capacity) cache.evictOldest();
            cache.idle.insert(sql, Kept{statement, ++cache.clock});
            return;
        }
    }
    delete statement;
}

void StatementCache::clear(const void* session)
{
    std::lock_guard lock(g_mutex);
    const auto c = g_caches.find(session);
    if (c != g_caches.end()) c->second.clear();
}

int StatementCache::size(const void* session)
{
    std::lock_guard lock(g_mutex);
    const auto c = g_caches.find(session);
    return c == g_caches.end() ? 0 : int(c->second.idle.size());
}

} // namespace db
