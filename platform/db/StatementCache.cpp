#include "platform/db/StatementCache.h"

#include <mutex>
#include <sqlite3.h>
#include <unordered_map>

namespace db {

namespace {

struct Kept {
    StatementCache::Prepared prepared;
    quint64 lastUse = 0;
};

struct Cache {
    QHash<QString, Kept> idle;
    quint64 clock = 0;

    void clear()
    {
        for (const Kept& k : std::as_const(idle)) sqlite3_finalize(k.prepared.stmt);
        idle.clear();
    }
    void evictOldest()
    {
        auto oldest = idle.begin();
        for (auto it = idle.begin(); it != idle.end(); ++it)
            if (it->lastUse < oldest->lastUse) oldest = it;
        if (oldest == idle.end()) return;
        sqlite3_finalize(oldest->prepared.stmt);
        idle.erase(oldest);
    }
};

// Connections may live on different threads; each one's statements are used on its own thread,
// the table of connections is shared.
std::mutex g_mutex;
std::unordered_map<sqlite3*, Cache> g_caches;

} // namespace

void StatementCache::attach(sqlite3* db)
{
    if (!db) return;
    std::lock_guard lock(g_mutex);
    g_caches[db];
}

void StatementCache::detach(sqlite3* db)
{
    std::lock_guard lock(g_mutex);
    const auto it = g_caches.find(db);
    if (it == g_caches.end()) return;
    it->second.clear();
    g_caches.erase(it);
}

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

StatementCache::Prepared StatementCache::take(sqlite3* db, const QString& sql)
{
    std::lock_guard lock(g_mutex);
    const auto c = g_caches.find(db);
    if (c == g_caches.end()) return Prepared();
    const auto it = c->second.idle.find(sql);
    if (it == c->second.idle.end()) return Prepared();
    const Prepared p = it->prepared;
    c->second.idle.erase(it);
    return p;
}

void StatementCache::giveBack(const QString& sql, Prepared prepared)
{
    if (!prepared.stmt) return;
    sqlite3_reset(prepared.stmt);
    {
        std::lock_guard lock(g_mutex);
        const auto c = g_caches.find(sqlite3_db_handle(prepared.stmt));
        if (c != g_caches.end() && !c->second.idle.contains(sql)) {
            sqlite3_clear_bindings(prepared.stmt);
            Cache& cache = c->second;
            if (cache.idle.size() >= Capacity) cache.evictOldest();
            cache.idle.insert(sql, Kept{prepared, ++cache.clock});
            return;
        }
    }
    sqlite3_finalize(prepared.stmt);
}

void StatementCache::clear(sqlite3* db)
{
    std::lock_guard lock(g_mutex);
    const auto c = g_caches.find(db);
    if (c != g_caches.end()) c->second.clear();
}

int StatementCache::size(sqlite3* db)
{
    std::lock_guard lock(g_mutex);
    const auto c = g_caches.find(db);
    return c == g_caches.end() ? 0 : int(c->second.idle.size());
}

} // namespace db
