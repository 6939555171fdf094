#include "framework/scratch/ScratchTable.h"

#include <atomic>

namespace framework {

namespace {

QString newOwner(const QString& table)
{
    static std::atomic<qint64> next{0};
    return table + u'#' + QString::number(++next);
}

} // namespace

ScratchTable::ScratchTable(db::Connection& connection, const QString& table, const QString& columns)
    : m_connection(connection), m_table(table), m_columns(columns), m_owner(newOwner(table))
{
    // The name is the program's own and is written as it stands, one spelling on every engine.
    if (!db::isPlainIdentifier(table)) throw db::DbError(QStringLiteral("名称含有非法字符"));
}

void ScratchTable::ensure()
{
    m_connection.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (Owner VARCHAR(40) NOT NULL, "
                                        "Seq BIGINT NOT NULL, %2, PRIMARY KEY (Owner, Seq))")
                             .arg(m_table, m_columns));
}

void ScratchTable::Refill(const std::function<void()>& fill)
{
    ensure();
    const QString savepoint = QStringLiteral("refill_") + m_table;
    m_connection.savepoint(savepoint);
    try {
        m_connection.execute(QStringLiteral("DELETE FROM %1 WHERE Owner = :Owner").arg(m_table),
                             OwnerParam());
        m_seq = 0;
        fill();
        m_connection.releaseSavepoint(savepoint);
    } catch (...) {
        m_connection.rollbackToSavepoint(savepoint);
        throw;
    }
}

void ScratchTable::Clear()
{
    Refill([] {});
}

QString ScratchTable::InsertSql(const QStringList& columns) const
{
    QStringList values;
    for (const QString& c : columns) values << u':' + c;
    return QStringLiteral("INSERT INTO %1 (Owner, Seq, %2) VALUES (:Owner, :Seq, %3)")
        .arg(m_table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

int ScratchTable::AppendSelect(const QStringList& columns, const QStringList& expressions, const QString& from,
                               const QString& orderBy, const db::Params& params)
{
    const QString sql = QStringLiteral("INSERT INTO %1 (Owner, Seq, %2) SELECT :Owner, :SeqBase + ROW_NUMBER() OVER "
                                       "(ORDER BY %3), %4 %5")
                            .arg(m_table, columns.join(QStringLiteral(", ")), orderBy,
                                 expressions.join(QStringLiteral(", ")), from);
    db::Params all = params;
    all.append(OwnerParam());
    all.append({QStringLiteral(":SeqBase"), m_seq});
    const int appended = m_connection.execute(sql, all);
    m_seq += appended;
    return appended;
}

QString ScratchTable::SelectSql(const QString& columns) const
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE Owner = :Owner ORDER BY Seq").arg(columns, m_table);
}

db::Params ScratchTable::OwnerParam() const
{
    return {{QStringLiteral(":Owner"), m_owner}};
}

} // namespace framework
