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

QStringList everyTable(db::Connection& db)
{
    QStringList out;
    for (const QString& table : db.tableNames()) {
        db::Statement statement(db, QStringLiteral("SELECT * FROM ") + db::quoteIdentifier(table));
        QStringList rows;
        while (statement.step()) {
            QStringList columns;
            for (int c = 0; c < statement.columnCount(); ++c) {
                const QVariant v = statement.value(c);
                columns << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            rows << columns.join(u'|');
        }
        rows.sort();
        out << table + u':' << rows;
    }
    return out;
}

} // namespace test
