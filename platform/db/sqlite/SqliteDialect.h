#pragma once
// SQLite's dialect. The program's SQL is written in it (without SQLite's own forms), so its
// translation is the text itself.

#include "platform/db/Dialect.h"

namespace db::sqlite {

class SqliteDialect : public Dialect {
public:
    static const SqliteDialect& instance();

    QString name() const override;
    QString translate(const QString& sql) const override;
    QString quoteIdentifier(const QString& name) const override;
    QString likeEscaped(const QString& operand) const override;
    QString nullSafeEquals(const QString& a, const QString& b) const override;
    QString insertReturning(const QString& insert, const QStringList& columns) const override;
    QString readInsertedSql(const QString& table, const QStringList& columns) const override;
    QStringList beginWrite() const override;
    QString beginRead() const override;
    QString tablesSql() const override;
    QString relationSql() const override;
    QString columnsSql() const override;
    bool autoNumbered(const ColumnInfo& column, int keyColumns) const override;
    QString indexesSql() const override;
    QString indexColumnsSql() const override;
    QString schemaVersionSql() const override;
};

} // namespace db::sqlite
