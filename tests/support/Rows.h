#pragma once
// A query's rows as one text for a check, formatted on this side so the check's SQL stays the same
// on every engine: a floating-point value as "%g" (six significant digits), an integer as is, a
// text as is, NULL as an empty text; columns joined by `columnSep`, rows by `rowSep`.

#include "platform/db/Connection.h"

#include <QString>

namespace test {

QString joined(db::Connection& db, const QString& sql, const db::Params& params = {},
               const QString& columnSep = QStringLiteral("/"), const QString& rowSep = QStringLiteral(" "));

// The rows of a query, each written as `rowFormat` with %1, %2... standing for its columns as
// `joined` shows them (SQLite's printf and || formatted each engine's numbers differently).
QString formatted(db::Connection& db, const QString& sql, const QString& rowFormat, const db::Params& params = {},
                  const QString& rowSep = QStringLiteral(" "));

// One value as `joined` shows it.
QString shown(const QVariant& value);

// The values of a one-column read joined by commas (as SQLite's group_concat showed them).
QString listed(db::Connection& db, const QString& sql, const db::Params& params = {});

// Every row of every table, exactly (numbers in their shortest exact form), one table after
// another in the catalog's order and each table's rows sorted: equal for two databases that hold
// the same data, whatever engine holds each.
QStringList everyTable(db::Connection& db);

} // namespace test
