#pragma once
// The server's dialect (PostgreSQL). The program's SQL reaches the server through translate():
// parameters become $n, LIKE keeps SQLite's ASCII case folding (ILIKE on a C-locale database),
// quoted names take the server's folding, and a CAST to REAL stays a double.

#include "platform/db/Dialect.h"

#include <QHash>

namespace db::pg {

// A statement of the program in the server's text, with what the translation learnt on the way.
struct Translation {
    QString sql;
    // The name of each $n in order (":name", or empty for a '?'); a name used twice is two $n.
    QStringList parameters;
    // Every name the statement spells, by its lower case: a result column comes back folded and
    // takes the statement's own spelling first.
    QHash<QString, QString> spellings;
};

Translation translateStatement(const QString& sql);

class PgDialect : public Dialect {
public:
    static const PgDialect& instance();

    QString name() const override;
    QString translate(const QString& sql) const override;
    QString quoteIdentifier(const QString& name) const override;
    QString likeEscaped(const QString& operand) const override;
    QString nullSafeEquals(const QString& a, const QString& b) const override;
    QString insertReturning(const QString& insert, const QStringList& columns) const override;
    QString readInsertedSql(const QString& table, const QStringList& columns) const override;
    QStringList beginWrite() const override;
    bool savepointNeedsTransaction() const override { return true; }
    QString beginRead() const override;
    QString tablesSql() const override;
    QString relationSql() const override;
    QString columnsSql() const override;
    bool autoNumbered(const ColumnInfo& column, int keyColumns) const override;
    QString continueNumberingSql(const QString& table, const QString& column) const override;
    QString indexesSql() const override;
    QString indexColumnsSql() const override;
    QString schemaVersionSql() const override;

    // Advisory lock keys of a set's database: the set-in-use lock and the write lock.
    static constexpr qint64 SetLockKey = 0x56454c4d4f01;
    static constexpr qint64 WriteLockKey = 0x56454c4d4f02;
};

} // namespace db::pg
