#include "tests/support/Rows.h"

#include "platform/db/Statement.h"

#include <QStringList>

namespace test {

QString shown(const QVariant& value)
{
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::asprintf("%g", value.toDouble());
    default:
        return value.toString();
    }
}

QString joined(db::Connection& db, const QString& sql, const db::Params& params, const QString& columnSep,
               const QString& rowSep)
{
    db::Statement statement(db, sql);
    statement.bindAll(params);
    QStringList rows;
    while (statement.step()) {
        QStringList columns;
        for (int c = 0; c < statement.columnCount(); ++c) columns << shown(statement.value(c));
        rows << columns.join(columnSep);
    }
    return rows.join(rowSep);
}

QString listed(db::Connection& db, const QString& sql, const db::Params& params)
{
    return joined(db, sql, params, QStringLiteral("/"), QStringLiteral(","));
}

} // namespace test
