#include "framework/scratch/ScratchTable.h"

#include "platform/db/DbError.h"

namespace framework {

ScratchTable::ScratchTable(db::Connection& connection, const QString& table, const QString& columns)
    : m_connection(connection), m_table(table), m_columns(columns)
{
    // The name is the program's own and is written as it stands, one spelling on every engine.
    if (!db::isPlainIdentifier(table)) throw db::DbError(QStringLiteral("名称含有非法字符"));
}

ScratchTable::~ScratchTable()
{
    // A failed statement would spoil a transaction under way, so the rows then wait for the
    // connection to close; a failure here has nobody to tell and leaves them the same way.
    if (m_last < m_first || !m_connection.isOpen() || m_connection.inTransaction()) return;
    try {
        remove(m_first, m_last);
    } catch (const db::DbError&) {
    }
}

void ScratchTable::ensure()
{
    // An INTEGER key is the row's own key on SQLite and an identity column on a server: either
    // numbers new rows above every row the table holds.
    m_connection.execute(
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (Seq INTEGER PRIMARY KEY, %2)").arg(m_table, m_columns));
}

void ScratchTable::remove(qint64 first, qint64 last)
{
    m_connection.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, OwnerCondition()),
                         {{QStringLiteral(":OwnerFirst"), first}, {QStringLiteral(":OwnerLast"), last}});
}

void ScratchTable::Refill(const std::function<void()>& fill)
{
    ensure();
    const QString savepoint = QStringLiteral("refill_") + m_table;
    m_connection.savepoint(savepoint);
    try {
        if (m_last >= m_first) remove(m_first, m_last);
        m_appended = 0;
        fill();
        const qint64 last = m_appended > 0 ? LastKey() : 0;
        m_connection.releaseSavepoint(savepoint);
        m_first = last - m_appended + 1;
        m_last = last;
    } catch (...) {
        m_connection.rollbackToSavepoint(savepoint);
        throw;
    }
}

void ScratchTable::Clear()
{
    Refill([] {});
}

void ScratchTable::Append(const db::Params& values)
{
    QStringList columns, placeholders;
    for (const auto& [name, value] : values) {
        placeholders << name;
        columns << (name.startsWith(u':') ? name.mid(1) : name);
    }
    m_connection.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(m_table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))),
                         values);
    ++m_appended;
}

int ScratchTable::AppendSelect(const QStringList& columns, const QStringList& expressions, const QString& from,
                               const QString& orderBy, const db::Params& params)
{
    // The keys follow the order in which the rows go in: the SELECT's own order.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 %4 ORDER BY %5")
                            .arg(m_table, columns.join(QStringLiteral(", ")), expressions.join(QStringLiteral(", ")),
                                 from, orderBy);
    const int appended = m_connection.execute(sql, params);
    m_appended += appended;
    return appended;
}

qint64 ScratchTable::LastKey() const
{
    return m_connection.scalar(QStringLiteral("SELECT MAX(Seq) FROM %1").arg(m_table)).toLongLong();
}

QString ScratchTable::SelectSql(const QString& columns) const
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY Seq").arg(columns, m_table, OwnerCondition());
}

QString ScratchTable::OwnerCondition()
{
    return QStringLiteral("Seq BETWEEN :OwnerFirst AND :OwnerLast");
}

db::Params ScratchTable::OwnerParam() const
{
    return {{QStringLiteral(":OwnerFirst"), m_first}, {QStringLiteral(":OwnerLast"), m_last}};
}

} // namespace framework
