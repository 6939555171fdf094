#include "platform/db/SqlValue.h"

#include "platform/sys/Format.h"

namespace db {

QString dateToSql(const QDate& date)
{
    return sys::dateToStr(date);
}

QString dateTimeToSql(const QDateTime& value)
{
    return sys::dateTimeToStr(value);
}

QDateTime dateTimeFromSql(const QVariant& stored)
{
    if (stored.isNull()) return QDateTime();
    switch (stored.metaType().id()) {
    case QMetaType::QDateTime:
        return stored.toDateTime();
    case QMetaType::QDate:
        return QDateTime(stored.toDate(), QTime(0, 0));
    default:
        return sys::strToDateTime(stored.toString());
    }
}

QVariant toStorage(const QVariant& value)
{
    if (value.isNull()) return QVariant();
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return dateToSql(value.toDate());
    case QMetaType::QDateTime:
        return dateTimeToSql(value.toDateTime());
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

} // namespace db
