#pragma once
// The storage form of values: dates as text "yyyy-mm-dd" (no time) or "yyyy-mm-dd hh:mm:ss",
// Booleans as 0/1. This is the one place that writes and reads dates for SQL, so that date-only
// values compare equal and a value with a time sorts after the same day's date.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace db {

// Named parameter values: {{":code", code}, {":name", name}}.
using Params = QList<std::pair<QString, QVariant>>;

QString dateToSql(const QDate& date);
QString dateTimeToSql(const QDateTime& value);
// Reads a stored date (text in either form); anything else gives an invalid value.
QDateTime dateTimeFromSql(const QVariant& stored);

// The value as it is handed to SQLite: dates to text, Booleans to 0/1, everything else as is.
QVariant toStorage(const QVariant& value);

} // namespace db
