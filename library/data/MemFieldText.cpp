/*
 * Converts field values to text and back for the memory table's files, choosing the form by field
 * type. Writing can use the fixed file form or the user's settings, while reading accepts the
 * fixed form through the two strict parsers below. Text that does not convert ends in one shared
 * error routine that throws.
 */
#include "library/data/MemFieldText.h"

#include "platform/db/SqlValue.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"

#include <QDateTime>
#include <QRegularExpression>

namespace qv {

namespace {

QDate parseDate(const QString& text, bool* ok)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{1,4})$"));
    const QRegularExpressionMatch m = re.match(text);
    *ok = false;
    if (!m.hasMatch()) return QDate();
    int year = m.captured(3).toInt();
    // Years of one or two digits are placed between 1950 and 2049: 49 gives 2049 and 50 gives
    // 1950. Years of three or four digits are taken as written.
    if (m.captured(3).size() <= 2) year += year < 50 ? 2000 : 1900;
    // The pattern only limits the digits; QDate finds impossible days such as 31/02/2020, and the
    // day comes before the month in the text.
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    *ok = d.isValid();
    return d;
}

QTime parseTime(const QString& text, bool* ok)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:\\.(\\d{1,3}))?)?$"));
    const QRegularExpressionMatch m = re.match(text);
    *ok = false;
    if (!m.hasMatch()) return QTime();
    // Seconds that are absent are captured as empty text and convert to 0. The fraction is padded
    // on the right because it counts decimal places: ".5" becomes "500", that is 500 ms, not 5.
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                  m.captured(4).leftJustified(3, u'0').toInt());
    *ok = t.isValid();
    return t;
}

// Being declared noreturn, it can end a case of memFieldValue without a return after it, as the
// Boolean case does.
[[noreturn]] void invalid(const QString& text, const char* what)
{
    throw sys::Error(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

} // namespace

QString memFieldText(TFieldType type, const QVariant& value, bool local)
{
    using T = TFieldType;
    // Null is written as empty text, which memFieldValue reads as null; an empty string therefore
    // also comes back as null.
    if (value.isNull()) return QString();
    switch (type) {
    case T::ftSmallint: case T::ftInteger: case T::ftWord: case T::ftAutoInc: case T::ftLargeint:
        return QString::number(value.toLongLong());
    case T::ftBoolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case T::ftFloat: case T::ftCurrency: case T::ftBCD:
        return sys::floatToStr(value.toDouble());
    case T::ftDate: {
        const QDate d = db::dateTimeFromSql(value).date();
        return local ? sys::dateToStr(d) : d.toString(QStringLiteral("dd/MM/yyyy"));
    }
    case T::ftTime: {
        const QTime t = db::dateTimeFromSql(value).time();
        return local ? sys::timeToStr(t) : t.toString(QStringLiteral("HH:mm:ss"));
    }
    case T::ftDateTime: {
        const QDateTime d = db::dateTimeFromSql(value);
        if (local) return sys::dateTimeToStr(d);
        QString text = d.date().toString(QStringLiteral("dd/MM/yyyy"));
        // Midnight is left out, and memFieldValue gives a date without a time midnight again.
        // Milliseconds are not written in this form.
        if (d.time() != QTime(0, 0)) text += d.time().toString(QStringLiteral(" HH:mm:ss"));
        return text;
    }
    default:
        return value.toString();
    }
}

QVariant memFieldValue(TFieldType type, const QString& raw)
{
    using T = TFieldType;
    const QString text = raw.trimmed();
    if (text.isEmpty()) return QVariant();
    switch (type) {
    case T::ftSmallint: case T::ftInteger: case T::ftWord: case T::ftAutoInc: case T::ftLargeint: {
        bool ok = false;
        // A leading "$" marks a hexadecimal number: "$1F" gives 31.
        const qlonglong n = text.startsWith(u'$') ? text.mid(1).toLongLong(&ok, 16) : text.toLongLong(&ok, 10);
        if (!ok) invalid(raw, "integer value");
        return n;
    }
    case T::ftBoolean: {
        // Any beginning of the word will do in either case, so "t" and "TR" are true. Empty text,
        // which would match too, has already been returned as null.
        if (QStringLiteral("True").startsWith(text, Qt::CaseInsensitive)) return true;
        if (QStringLiteral("False").startsWith(text, Qt::CaseInsensitive)) return false;
        invalid(raw, "boolean value");
    }
    case T::ftFloat: case T::ftCurrency: case T::ftBCD: {
        double v = 0;
        if (!sys::tryStrToFloat(text, &v)) invalid(raw, "floating point value");
        return v;
    }
    case T::ftDate: {
        bool ok = false;
        const QDate d = parseDate(text, &ok);
        if (!ok) invalid(raw, "date");
        return QDateTime(d, QTime(0, 0));
    }
    case T::ftTime: {
        bool ok = false;
        const QTime t = parseTime(text, &ok);
        if (!ok) invalid(raw, "time");
        // A time needs some date to travel in a QDateTime; MemRecordStore::value uses the same day
        // for its times.
        return QDateTime(QDate(1899, 12, 30), t);
    }
    case T::ftDateTime: {
        const qsizetype blank = text.indexOf(u' ');
        // timeOk starts as true because the time may be missing, whereas the date must be parsed
        // successfully.
        bool ok = false, timeOk = true;
        const QDate d = parseDate(blank < 0 ? text : text.left(blank), &ok);
        QTime t(0, 0);
        if (blank >= 0) t = parseTime(text.mid(blank + 1).trimmed(), &timeOk);
        if (!ok || !timeOk) invalid(raw, "date and time");
        return QDateTime(d, t);
    }
    default:
        // Other types get the text with its outer blanks, but a text of blanks alone has already
        // become null above.
        return raw;
    }
}

} // namespace qv
