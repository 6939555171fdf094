/*
 * Runs one SQL text on a connection and adds the bookkeeping around the engine's own statement.
 * The constructor takes a compiled statement from the cache or prepares one, bind() and step()
 * drive it, and the destructor hands it back or deletes it. m_started marks a run in progress: it
 * decides when binding must rewind first and keeps the checks at the start of a run from repeating
 * for each row. Engine errors while preparing or running are reported to the connection before
 * they are passed on.
 */
#include "platform/db/Statement.h"

#include "platform/db/Connection.h"
#include "platform/db/Engine.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/StatementCache.h"

namespace db {

Statement::Statement(Connection& connection, const QString& sql)
    : m_connection(connection), m_sql(sql)
{
    Engine* engine = connection.engine();
    if (!engine) throw DbError(QStringLiteral("数据库未连接"));
    connection.requireUsableTransaction();
    // The compiled statement comes from the connection's cache when the text ran before; it goes
    // back there when this one is destroyed.
    m_stmt = StatementCache::take(engine->session(), sql);
    // A hit needs no clearing of the cache, because the destructor gives back only texts that
    // mayKeep() accepts.
    if (m_stmt) return;
    // A schema change must not meet statements compiled before it.
    const bool keep = StatementCache::mayKeep(sql);
    if (!keep) StatementCache::clear(engine->session());
    try {
        m_stmt = engine->prepare(sql, keep).release();
    } catch (const DbError&) {
        connection.noteFailure();
        throw;
    }
}

Statement::~Statement()
{
    // Must be the same test as in the constructor: it decides whether the cache takes the pointer
    // over or this object deletes it.
    if (StatementCache::mayKeep(m_sql))
        StatementCache::giveBack(m_sql, m_stmt);
    else
        delete m_stmt;
}

bool Statement::isReadOnly() const
{
    return m_stmt->isReadOnly();
}

int Statement::parameterCount() const
{
    return m_stmt->parameterCount();
}

QString Statement::parameterName(int index) const
{
    return m_stmt->parameterName(index);
}

// Returns a 1-based index, or 0 when the name is unknown. With the parameters ":code" and ":name",
// both "name" and ":name" give 2. A name without prefix matches only a ':' parameter, so "@name"
// must be given in full.
int Statement::parameterIndex(const QString& name) const
{
    // A statement reused in a loop is bound by the same names row after row: the names are read
    // once and compared as they stand, without converting the name for every value.
    if (!m_namesRead) {
        const int n = m_stmt->parameterCount();
        m_parameterNames.reserve(n);
        for (int i = 1; i <= n; ++i) m_parameterNames.append(m_stmt->parameterName(i));
        m_namesRead = true;
    }
    const bool prefixed = name.startsWith(u':') || name.startsWith(u'@') || name.startsWith(u'$');
    for (qsizetype i = 0; i < m_parameterNames.size(); ++i) {
        const QString& p = m_parameterNames.at(i);
        if (prefixed ? p == name
                     : p.size() == name.size() + 1 && p.startsWith(u':') && QStringView(p).mid(1) == name)
            return int(i) + 1;
    }
    return 0;
}

bool Statement::hasParameter(const QString& name) const
{
    return parameterIndex(name) > 0;
}

void Statement::bind(const QString& name, const QVariant& value)
{
    const int index = parameterIndex(name);
    if (index == 0) throw DbError(QStringLiteral("参数 %1 不在语句中: %2").arg(name, m_sql));
    bind(index, value);
}

void Statement::bind(int index, const QVariant& raw)
{
    // Rewinds a statement that has already run, so a loop can simply bind and execute again.
    // Values not bound anew keep their last setting.
    if (m_started) reset();
    m_stmt->bind(index, toStorage(raw));
}

void Statement::bindAll(const Params& params)
{
    for (const auto& [name, value] : params) bind(name, value);
}

bool Statement::step()
{
    // Only the first step of a run does this, so a write counts once however many rows it returns.
    if (!m_started) {
        m_connection.requireUsableTransaction();
        m_started = true;
        if (m_stmt->countsAsWrite()) {
            try {
                faults::onWriteStatement();
            } catch (const DbError&) {
                m_connection.noteFailure();
                throw;
            }
        }
    }
    try {
        return m_stmt->step();
    } catch (const DbError&) {
        // After a failure the next step counts as a new run and goes through the starting checks
        // again.
        m_started = false;
        m_connection.noteFailure();
        throw;
    }
}

// m_started stays set at the end, so the next bind() or an explicit reset() rewinds the statement.
int Statement::execute()
{
    while (step()) {
    }
    return m_stmt->changes();
}

void Statement::executeQueued()
{
    if (!m_connection.inTransaction()) {
        execute();
        return;
    }
    // Needed when the statement is repeated without a new bind, which would otherwise have done
    // the rewinding.
    if (m_started) reset();
    m_connection.requireUsableTransaction();
    try {
        if (m_stmt->countsAsWrite()) faults::onWriteStatement();
        // When the engine queues the write, m_started stays false, since no rows are left to step
        // through.
        if (m_stmt->sendQueued()) return;
    } catch (const DbError&) {
        m_connection.noteFailure();
        throw;
    }
    // The engine runs it at once: the write is counted already.
    m_started = true;
    execute();
}

void Statement::reset()
{
    m_stmt->reset();
    m_started = false;
}

void Statement::clearBindings()
{
    reset();
    m_stmt->clearBindings();
}

int Statement::columnCount() const
{
    return m_stmt->columnCount();
}

QString Statement::columnName(int column) const
{
    return m_stmt->columnName(column);
}

bool Statement::isNull(int column) const
{
    return m_stmt->isNull(column);
}

QVariant Statement::value(int column) const
{
    return m_stmt->value(column);
}

// Whoever fills a RecordCells relies on one cell per column here, because rows are found by
// counting cells.
void Statement::readCells(CellWriter& writer) const
{
    m_stmt->readCells(writer);
}

QString Statement::declaredType(int column) const
{
    return m_stmt->declaredType(column);
}

QString Statement::originTable(int column) const
{
    return m_stmt->originTable(column);
}

QString Statement::originColumn(int column) const
{
    return m_stmt->originColumn(column);
}

} // namespace db
