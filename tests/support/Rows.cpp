/*
 * Turns query results into plain strings that a test can compare in one go. The helpers that take
 * a query pass each value through shown, which favours short text. everyTable makes its own text,
 * in which nulls stay distinct from empty strings, so that two snapshots of the whole database can
 * be compared.
 */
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
        // Six significant digits, without trailing zeros: 10.0 gives "10" and 0.1 + 0.2 gives
        // "0.3".
        return QString::asprintf("%g", value.toDouble());
    default:
        return value.toString();
    }
}

QString formatted(db::Connection& db, const QString& sql, const QString& rowFormat, const db::Params& params,
                  const QString& rowSep)
{
    db::Statement statement(db, sql);
    statement.bindAll(params);
    QStringList rows;
    while (statement.step()) {
        QString row;
        for (qsizetype i = 0; i < rowFormat.size(); ++i) {
            qsizetype end = i + 1;
            // Takes all digits after the percent sign, so %12 is column 12 and not column 1
            // followed by a 2. A percent sign without digits is copied as it is.
            if (rowFormat.at(i) == u'%')
                while (end < rowFormat.size() && rowFormat.at(end).isDigit()) ++end;
            if (end == i + 1) {
                row += rowFormat.at(i);
                continue;
            }
            // Columns count from 1 in the format and from 0 in the statement.
            row += shown(statement.value(rowFormat.mid(i + 1, end - i - 1).toInt() - 1));
            i = end - 1;
        }
        rows << row;
    }
    return rows.join(rowSep);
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
        // The select has no ORDER BY, so sorting keeps a mere change in row order from looking
        // like changed data.
        rows.sort();
        out << table + u':' << rows;
    }
    return out;
}

} // namespace test
