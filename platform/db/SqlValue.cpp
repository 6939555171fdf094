/*
 * Converts dates and Booleans between their Qt types and the form kept in the database. Writing
 * goes through toStorage(), which Statement applies to each bound value. Reading goes through
 * dateTimeFromSql(), which tries the fixed-position reader first and leaves other texts to the
 * general parser.
 */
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

namespace {

// The two forms this layer writes ("yyyy-mm-dd" and "yyyy-mm-dd hh:mm:ss"), read without the
// general parser: record sets read dates by the ten thousand. False for any other text.
bool readStorageForm(const QString& text, QDateTime* out)
{
    // The length is checked first because the fixed positions below are read without a further
    // bounds check.
    const qsizetype n = text.size();
    if (n != 10 && n != 19) return false;
    const QChar* p = text.constData();
    auto number = [p](int from, int count, int* value) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = p[i].unicode();
            if (c < u'0' || c > u'9') return false;
            v = v * 10 + (c - u'0');
        }
        *value = v;
        return true;
    };
    // The time parts start at zero, so "2024-03-05" reads as midnight of that day.
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (p[4] != u'-' || p[7] != u'-' || !number(0, 4, &y) || !number(5, 2, &mo) || !number(8, 2, &d))
        return false;
    if (n == 19
        && (p[10] != u' ' || p[13] != u':' || p[16] != u':' || !number(11, 2, &h) || !number(14, 2, &mi)
            || !number(17, 2, &s)))
        return false;
    // Digits in the right places may still name no real day: "2023-02-30" is refused here, and the
    // caller then tries the general parser.
    const QDate date(y, mo, d);
    const QTime time(h, mi, s);
    if (!date.isValid() || !time.isValid()) return false;
    *out = QDateTime(date, time);
    return true;
}

} // namespace

QDateTime dateTimeFromSql(const QVariant& stored)
{
    if (stored.isNull()) return QDateTime();
    switch (stored.metaType().id()) {
    case QMetaType::QDateTime:
        return stored.toDateTime();
    case QMetaType::QDate:
        return QDateTime(stored.toDate(), QTime(0, 0));
    case QMetaType::QString: {
        QDateTime value;
        // The type id was just checked, so the string can be read in place without a copy.
        if (readStorageForm(*static_cast<const QString*>(stored.constData()), &value)) return value;
        return sys::strToDateTime(stored.toString());
    }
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
        // The result is an integer, so a bound true compares equal to a stored 1.
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

} // namespace db
