/*
 * Turns evaluated argument lists into values for report expressions, one stateless function for
 * each name the report can call. A call first tests the count and kinds of its arguments, mostly
 * through shape; then text, dateTimeOf or padSource bring them to a common form, and the result
 * goes back as a QVariant or an error value. Text that can grow passes through textResult last.
 * Date shifting goes by way of a day number, with dayCount and fromDayCount as inverses of each
 * other. Nothing here enters the function library until RegisterQryRptFunctions runs, which wraps
 * the static Calculate functions in the callable form the library takes.
 */
#include "library/print/reports/QvQryExpr.h"

#include "platform/report/Expression.h"
#include "platform/sys/Format.h"
#include "platform/sys/Gbk.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

using report::errorValue;

const QString kVendor = QStringLiteral("QryRpt");
// Counted in GBK bytes, not characters; also the largest gap STRETCHSTR inserts.
constexpr int kMaxResultBytes = 255;

bool isFloat(const QVariant& v)
{
    return v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float;
}

bool isInt(const QVariant& v)
{
    // Goes by the stored type, not the value: a double holding 2.0 is not an integer and fails
    // where one is asked for.
    return report::Expression::isNumber(v) && !isFloat(v);
}

bool isNumber(const QVariant& v)
{
    return report::Expression::isNumber(v);
}

// A string argument; a date read from a field counts as its text.
bool isString(const QVariant& v)
{
    return v.metaType().id() == QMetaType::QString || report::Expression::isDate(v);
}

QString text(const QVariant& v)
{
    // Dates need their own branch so that they get the program's format instead of the one
    // QVariant would choose.
    if (report::Expression::isDate(v)) return sys::dateTimeToStr(v.toDateTime());
    return v.toString();
}

QVariant textResult(const QString& s)
{
    return gbk::byteLength(s) > kMaxResultBytes ? gbk::truncateToBytes(s, kMaxResultBytes) : s;
}

// A date (and time) text as the program writes it; a time alone ("23:59:30") falls on no day.
QDateTime dateTimeOf(const QVariant& v)
{
    // A real date value is taken as it is; going through its text could lose parts the text format
    // does not show.
    if (report::Expression::isDate(v)) return v.toDateTime();
    const QString s = text(v).trimmed();
    const QDateTime d = sys::strToDateTime(s);
    if (d.isValid()) return d;
    // Tried only after the full parse has failed. Seconds may be missing, as in "6:05", where the
    // empty third capture converts to 0. A text such as "25:10" fits the pattern but gives an
    // invalid QTime, and so an invalid result.
    static const QRegularExpression timeOnly(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const auto m = timeOnly.match(s);
    if (!m.hasMatch()) return QDateTime();
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // All times alone share one fixed day, so DATEDIFF of "06:00" and "18:00" gives 0.5. That day
    // lies before day 0 of the calendar below, so CALCDATE answers such a start with an error.
    return t.isValid() ? QDateTime(QDate(1899, 12, 30), t) : QDateTime();
}

// The two kinds of arguments a function asks for, checked together with their count.
bool shape(const QVariantList& args, const char* kinds)
{
    // One letter per argument, in order. The count must match exactly, so after a true result the
    // caller may index args up to the length of kinds.
    const qsizetype n = qsizetype(qstrlen(kinds));
    if (args.size() != n) return false;
    for (qsizetype i = 0; i < n; ++i) {
        const QVariant& a = args[i];
        switch (kinds[i]) {
        case 'S': // string
            if (!isString(a)) return false;
            break;
        case 'I': // integer
            if (!isInt(a)) return false;
            break;
        case 'N': // integer or float
            if (!isNumber(a)) return false;
            break;
        case 'F': // float only
            if (!isFloat(a)) return false;
            break;
        default:
            return false;
        }
    }
    return true;
}

QVariant dateText(const QDate& d)
{
    return sys::dateToStr(d);
}

// Day counts of a 16-bit calendar whose day 0 is 1900-01-01 (to 2079-06-06).
int dayCount(int d, int m, int y)
{
    if (y == 1900 && m == 1) return d - 1;
    if (y == 1900 && m == 2) return d + 30;
    // Years are counted from March, which becomes month 0, so a leap day falls at the very end of
    // a year and shifts no later month. January and February become months 10 and 11 of the year
    // before.
    if (m > 2) {
        m -= 3;
    } else {
        m += 9;
        y -= 1;
    }
    // (m * 153 + 2) / 5 is the number of days before month m: 0 for March, 31 for April, 61 for
    // May. 1461 is four years of days, and 58 sets 1900-03-01 to 59. The day is not checked
    // against its month: February 31 simply counts on into March, which CALCDATE relies on.
    return d + (m * 153 + 2) / 5 + ((y - 1900) * 1461) / 4 + 58;
}

void fromDayCount(int c, int* d, int* m, int* y)
{
    // January and February 1900 are worked out directly, because the formula below would start
    // from a negative k and integer division would round it the wrong way.
    if (c <= 58) {
        *y = 1900;
        if (c > 30) {
            *m = 2;
            *d = c - 30;
        } else {
            *m = 1;
            *d = c + 1;
        }
        return;
    }
    // Undoes the March-based count. For c = 59, k is 3, so the year offset is 0, e is 2, the month
    // 0 and the day 1: 1900-03-01.
    const int k = 4 * c - 233;
    *y = k / 1461;
    const int e = (k % 1461) / 4 * 5 + 2;
    *m = e / 153;
    *d = (e % 153) / 5 + 1;
    *y += 1900;
    // Months 10 and 11 of the March-based year are January and February of the next calendar year.
    if (*m > 9) {
        *m -= 9;
        *y += 1;
    } else {
        *m += 3;
    }
}

bool inCalendar(int count)
{
    return count >= 0 && count <= 0xFFFF;
}

// Blanks (or zeros) in front of or after the text until its GBK length reaches len.
QString padded(const QString& s, qint64 len, QChar pad, bool front)
{
    // Measured in GBK bytes, so a Chinese character takes two places: two of them padded to 6 get
    // two blanks. The pad characters in use are one byte each, so missing bytes equal missing
    // characters.
    const qint64 missing = len - gbk::byteLength(s);
    if (missing <= 0) return s;
    // The limit keeps a huge length argument from building a huge string. It changes no result,
    // since the callers cut to 255 bytes afterwards.
    const QString fill(int(qMin<qint64>(missing, 4096)), pad);
    return front ? fill + s : s + fill;
}

// The text an integer or float argument of the pad functions gives.
QString padSource(const QVariant& v)
{
    if (isInt(v)) return QString::number(v.toLongLong());
    if (isFloat(v)) return sys::floatToStr(v.toDouble());
    return text(v);
}

// Two tables in one: indexes 0 to 9 are the units of the ten grid positions, from ten millions
// down to fen, and indexes 10 to 19 are the capital digits 0 to 9. Both offsets are used in RMBDX,
// so the order must stay.
const QString kCapital = QStringLiteral("仟佰拾万仟佰拾元角分零壹贰叁肆伍陆柒捌玖");

} // namespace

bool RegisterReportFunction(report::ReportFunction function, const QString& name, const QString& description,
                            const QString& vendor, const QString& argumentCode)
{
    return report::FunctionLibrary::add(name, description, vendor, argumentCode, std::move(function));
}

// A negative amount (a red reversal) gets no capital digits: the grid has no place for a sign,
// and an error value prints nothing instead of stopping the whole report.
QVariant TQREvRmbDxFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "N")) return errorValue();
    const double amount = args[0].toDouble();
    if (amount < 0 || !std::isfinite(amount)) return errorValue();
    if (amount == 0) return QString();
    // The amount as whole fen without a point, so each character is one grid position. Its length
    // alone decides where the number starts.
    const QString fen = sys::formatFloat(QStringLiteral("0"), amount * 100);
    const int n = int(fen.size());
    // More than ten digits, from 100,000,000.00 on, do not fit the grid and print nothing, as does
    // an amount of zero.
    if (n > 10) return QString();
    QString out;
    // Each position writes a mark and then its unit. For 1234.56, fen is "123456" and n is 6:
    // positions 1 to 3 get a blank, position 4 the ￥, and positions 5 to 10 the digits fen[0] to
    // fen[5]. With ten digits the ￥ would fall on position 0 and is left out.
    for (int pos = 1; pos <= 10; ++pos) {
        QChar mark = u' ';
        if (pos == 10 - n) mark = QChar(0xFFE5); // ￥
        else if (pos > 10 - n) mark = kCapital[10 + fen[pos - (11 - n)].digitValue()];
        out += mark;
        out += kCapital[pos - 1];
    }
    return out;
}

QVariant TQREvYuanFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "N")) return errorValue(QStringLiteral("数据类型必须为整数或浮点数"));
    // The second section of the format serves negative amounts and puts the minus after the
    // currency sign: -1234.5 gives "￥-1,234.50".
    return sys::formatFloat(QStringLiteral("￥#,##0.00;￥-#,##0.00"), args[0].toDouble());
}

QVariant TQREvLongDateFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "S")) return errorValue();
    const QDateTime d = dateTimeOf(args[0]);
    // A text with no readable date is not an error here: it gives the same form with blanks for
    // the digits, as wide as a filled-in date.
    if (!d.isValid()) return QStringLiteral("    年  月  日");
    return sys::formatDateTime(QStringLiteral("yyyy\"年\"mm\"月\"dd\"日\""), d);
}

QVariant TQREvLongDate1Function::Calculate(const QVariantList& args)
{
    if (!shape(args, "S")) return errorValue();
    const QDateTime d = dateTimeOf(args[0]);
    // Ten blanks, the length of a written date, so the text keeps its width without one.
    if (!d.isValid()) return QString(10, u' ');
    return sys::formatDateTime(QStringLiteral("yyyy\"-\"mm\"-\"dd"), d);
}

QVariant TQREvCurrencyFunction::Calculate(const QVariantList&)
{
    // Looks at no argument, so no argument list makes it fail.
    return QStringLiteral("￥");
}

QVariant TQREvStrToIntFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "S")) return errorValue();
    bool ok = false;
    // Parsed in 64 bits and then held to the 32-bit range, so "2147483648" is an error. An empty
    // text is an error too, unlike in STRTONUM.
    const qlonglong v = text(args[0]).trimmed().toLongLong(&ok);
    if (!ok || v < INT_MIN || v > INT_MAX) return errorValue();
    return v;
}

QVariant TQREvStrToNumFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "S")) return errorValue();
    const QString s = text(args[0]);
    // An empty text counts as zero; a text that cannot be read as a number is an error.
    if (s.isEmpty()) return 0.0;
    double v = 0;
    if (!sys::tryStrToFloat(s, &v)) return errorValue();
    return v;
}

QVariant TQREvDateDiffFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "SS")) return errorValue();
    const QDateTime d1 = dateTimeOf(args[0]);
    const QDateTime d2 = dateTimeOf(args[1]);
    if (!d1.isValid() || !d2.isValid()) return errorValue();
    // In days with a fraction, positive when the second date is the later one.
    return double(d1.msecsTo(d2)) / 86400000.0;
}

QVariant TQREvFormatDateTimeFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "SS")) return errorValue();
    const QDateTime d = dateTimeOf(args[0]);
    if (!d.isValid()) return errorValue();
    return textResult(sys::formatDateTime(text(args[1]), d));
}

QVariant TQREvCalcDateFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "SIII")) return errorValue();
    const QDateTime start = dateTimeOf(args[0]);
    if (!start.isValid()) return errorValue();
    const QDate s = start.date();
    const int count = dayCount(s.day(), s.month(), s.year());
    // Refuses a start outside the calendar before anything is added to it.
    if (!inCalendar(count)) return errorValue();
    int d = 0, m = 0, y = 0;
    fromDayCount(count, &d, &m, &y);
    // A month index from 0, so that division by 12 gives the years to carry. Flooring and the
    // double remainder make it work backwards as well: January minus one month gives k = -1, so
    // the year drops by 1 and the month is 12.
    const qint64 k = m + args[2].toLongLong() - 1;
    const qint64 year = y + args[3].toLongLong() + qint64(std::floor(double(k) / 12.0));
    const int month = int(((k % 12) + 12) % 12) + 1;
    // One year wider than the calendar on both sides, since the days added next can still bring
    // the date back inside. It also keeps the year small enough for the cast to int.
    if (year < 1899 || year > 2080) return errorValue();
    // Months and years are applied before days, and a day its month lacks runs on: "2024-01-31"
    // plus one month becomes February 31, count 45351, which reads back as 2024-03-02.
    const qint64 moved = qint64(dayCount(d, month, int(year))) + args[1].toLongLong();
    if (moved < 0 || moved > 0xFFFF) return errorValue();
    fromDayCount(int(moved), &d, &m, &y);
    const QDate result(y, m, d);
    if (!result.isValid()) return errorValue();
    return dateText(result);
}

QVariant TQREvExtractDayFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "S")) return errorValue();
    const QDateTime d = dateTimeOf(args[0]);
    return d.isValid() ? QVariant(qlonglong(d.date().day())) : errorValue();
}

QVariant TQREvExtractMonthFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "S")) return errorValue();
    const QDateTime d = dateTimeOf(args[0]);
    return d.isValid() ? QVariant(qlonglong(d.date().month())) : errorValue();
}

QVariant TQREvExtractYearFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "S")) return errorValue();
    const QDateTime d = dateTimeOf(args[0]);
    return d.isValid() ? QVariant(qlonglong(d.date().year())) : errorValue();
}

QVariant TQREvDayOfWeekFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "S")) return errorValue();
    const QDateTime d = dateTimeOf(args[0]);
    if (!d.isValid()) return errorValue();
    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0 before 1 is added.
    return qlonglong(d.date().dayOfWeek() % 7 + 1); // Sunday 1 … Saturday 7
}

QVariant TQREvDayStringFunction::Calculate(const QVariantList& args)
{
    static const QStringList names = {QStringLiteral("星期日"), QStringLiteral("星期一"), QStringLiteral("星期二"),
                                      QStringLiteral("星期三"), QStringLiteral("星期四"), QStringLiteral("星期五"),
                                      QStringLiteral("星期六")};
    if (!shape(args, "I")) return errorValue();
    // Takes the numbering DAYOFWEEK returns, 1 for Sunday to 7 for Saturday, so the two can be
    // nested; 0 is an error.
    const qlonglong d = args[0].toLongLong();
    if (d < 1 || d > 7) return errorValue();
    return names[int(d - 1)];
}

QVariant TQREvMonthStringFunction::Calculate(const QVariantList& args)
{
    static const QStringList names = {QStringLiteral("一月"), QStringLiteral("二月"),   QStringLiteral("三月"),
                                      QStringLiteral("四月"), QStringLiteral("五月"),   QStringLiteral("六月"),
                                      QStringLiteral("七月"), QStringLiteral("八月"),   QStringLiteral("九月"),
                                      QStringLiteral("十月"), QStringLiteral("十一月"), QStringLiteral("十二月")};
    if (!shape(args, "I")) return errorValue();
    const qlonglong m = args[0].toLongLong();
    if (m < 1 || m > 12) return errorValue();
    return names[int(m - 1)];
}

QVariant TQREvCalcTimeFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "SIII")) return errorValue();
    const QDateTime t = dateTimeOf(args[0]);
    if (!t.isValid()) return errorValue();
    // Whole days carried in either direction drop out: the result is a time of day.
    qint64 s = t.time().second() + args[3].toLongLong();
    // Each carry must be taken before its own unit is reduced, from seconds up to hours.
    // "23:59:30" plus 45 seconds gives s = 75, m = 60 and h = 24, which reduce to 00:00:15.
    // Flooring makes negative amounts borrow: 10 seconds past midnight minus 20 seconds gives
    // 23:59:50.
    qint64 m = t.time().minute() + args[2].toLongLong() + qint64(std::floor(double(s) / 60));
    s = ((s % 60) + 60) % 60;
    qint64 h = t.time().hour() + args[1].toLongLong() + qint64(std::floor(double(m) / 60));
    m = ((m % 60) + 60) % 60;
    h = ((h % 24) + 24) % 24;
    return sys::timeToStr(QTime(int(h), int(m), int(s), t.time().msec()));
}

QVariant TQREvTrimFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "S")) return errorValue();
    QString s = text(args[0]);
    // Only the plain blank is removed; tabs and full-width blanks stay. A text of blanks alone
    // ends with b equal to e and gives an empty string.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ') ++b;
    while (e > b && s[e - 1] == u' ') --e;
    return s.mid(b, e - b);
}

QVariant TQREvStrLenFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "S")) return errorValue();
    // The same GBK measure the pad functions use, so "A中" has length 3.
    return qlonglong(gbk::byteLength(text(args[0])));
}

// Works on whole characters, so a Chinese character is never split into two halves.
QVariant TQREvStretchStrFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "SI")) return errorValue();
    const QString s = text(args[0]);
    // A negative gap counts as none, and a gap above the limit could not survive the final cut
    // anyway.
    const int gap = int(std::clamp<qlonglong>(args[1].toLongLong(), 0, kMaxResultBytes));
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        out += s[i];
        // Keeps both halves of a surrogate pair together, so the gap never falls inside one
        // character.
        if (s[i].isHighSurrogate() && i + 1 < s.size()) out += s[++i];
        // The last character gets a gap too, which the loop below takes off again, along with
        // blanks that ended the source: "AB" with 2 gives "A  B".
        out += QString(gap, u' ');
    }
    while (out.endsWith(u' ')) out.chop(1);
    return textResult(out);
}

QVariant TQREvChrFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "I")) return errorValue();
    // Only the low byte counts, so 321 gives "A" just as 65 does.
    return QString(QChar(char16_t(args[0].toLongLong() & 0xFF)));
}

QVariant TQREvAbsFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "N")) return errorValue();
    // An integer stays an integer, so the result still fits arguments that refuse floats.
    if (isInt(args[0])) return qlonglong(std::llabs(args[0].toLongLong()));
    return std::fabs(args[0].toDouble());
}

QVariant TQREvPadLeftFunction::Calculate(const QVariantList& args)
{
    // Checked by hand because the first argument may be a text or a number, which no single letter
    // of shape covers.
    if (args.size() != 2 || !(isString(args[0]) || isNumber(args[0])) || !isInt(args[1])) return errorValue();
    return textResult(padded(padSource(args[0]), args[1].toLongLong(), u' ', true));
}

QVariant TQREvPadRightFunction::Calculate(const QVariantList& args)
{
    if (args.size() != 2 || !(isString(args[0]) || isNumber(args[0])) || !isInt(args[1])) return errorValue();
    return textResult(padded(padSource(args[0]), args[1].toLongLong(), u' ', false));
}

QVariant TQREvPadLeftZeroFunction::Calculate(const QVariantList& args)
{
    // Floats are refused here, unlike in the other two pad functions. The zeros go in front: 7
    // with length 3 gives "007".
    if (args.size() != 2 || !(isString(args[0]) || isInt(args[0])) || !isInt(args[1])) return errorValue();
    return textResult(padded(padSource(args[0]), args[1].toLongLong(), u'0', true));
}

// Source is a format text with Insert as its one string value: "%s" (with an optional "0:"
// index, "-", width and precision) takes it, "%%" is a percent sign, and anything else (a
// second directive, another type) makes the call an error.
QVariant TQREvInsertStrFunction::Calculate(const QVariantList& args)
{
    if (!shape(args, "SS")) return errorValue();
    const QString source = text(args[0]);
    const QString insert = text(args[1]);
    // Captures, in order: the "-" for left alignment, the width, the precision and the type
    // letter.
    static const QRegularExpression directive(QStringLiteral("^%(?:0:)?(-)?(\\d*)(?:\\.(\\d+))?([A-Za-z])"));
    QString out;
    bool used = false;
    for (qsizetype i = 0; i < source.size();) {
        if (source[i] != u'%') {
            out += source[i++];
            continue;
        }
        // Tested before the directive, so "100%%" gives "100%" and the one insertion is not used
        // up.
        if (i + 1 < source.size() && source[i + 1] == u'%') {
            out += u'%';
            i += 2;
            continue;
        }
        const auto m = directive.match(QStringView(source).mid(i));
        // A lone "%" at the end matches nothing and fails here as well. A source with no directive
        // at all is fine and comes back without the inserted text.
        if (!m.hasMatch() || used || m.captured(4).toLower() != u"s") return errorValue();
        QString value = insert;
        // Precision cuts before width pads: "%-5.2s" with "abc" gives "ab" and three blanks. Both
        // count characters, not GBK bytes, and a value longer than the width is kept whole.
        if (!m.captured(3).isEmpty()) value = value.left(m.captured(3).toInt());
        const int width = m.captured(2).toInt();
        if (value.size() < width) value = m.captured(1).isEmpty() ? value.rightJustified(width) : value.leftJustified(width);
        // Goes straight to the output and is not scanned again, so percent signs in the inserted
        // text stay as they are.
        out += value;
        used = true;
        i += m.capturedLength();
    }
    return textResult(out);
}

QVariant TQREvRoundFunction::Calculate(const QVariantList& args)
{
    // The first argument must be a float; an integer is answered with an error value.
    if (!shape(args, "FI")) return errorValue();
    const double x = args[0].toDouble();
    const qlonglong n = args[1].toLongLong();
    // Keeps the power of ten finite; a double ends a little above 1e308.
    if (n > 300 || n < -300) return errorValue();
    // Negative digits divide by a positive power instead of multiplying by a fraction such as 0.1,
    // which a double cannot hold exactly. 125.0 with -1 gives 12.5, then 12, then 120, while 135.0
    // gives 140.
    const double p = std::pow(10.0, double(std::llabs(n)));
    // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
    return n < 0 ? std::nearbyint(x / p) * p : std::nearbyint(x * p) / p;
}

void RegisterQryRptFunctions()
{
    // A new function needs a row here to be callable by name. The argument code is only passed on
    // to the library; the checks that decide a call are those in Calculate.
    const struct {
        QVariant (*calculate)(const QVariantList&);
        const char* name;
        const char* code;
        const char* description;
    } functions[] = {
        {&TQREvRmbDxFunction::Calculate, "RMBDX", "3N", "RMBDx(<F>)|将整数或浮点数转换成人民币大写"},
        {&TQREvYuanFunction::Calculate, "RMB", "2N", "RMB(<F>)|将整数或浮点数转换为货币格式(￥#,##0.00)"},
        {&TQREvLongDateFunction::Calculate, "LongDate", "1S", "LongDate(<F>)|格式化日期为: yyyy年mm月dd日"},
        {&TQREvLongDate1Function::Calculate, "LongDate1", "1S", "LongDate1(<F>)|格式化日期为: yyyy-mm-dd"},
        {&TQREvCurrencyFunction::Calculate, "CURRENCY", "7", "CURRENCY|取当前缺省货币符号"},
        {&TQREvStrToIntFunction::Calculate, "STRTOINT", "7S", "STRTOINT(<X>)|将字符串转换成整数"},
        {&TQREvStrToNumFunction::Calculate, "STRTONUM", "7S", "STRTONUM(<X>)|将字符串转换成数字"},
        {&TQREvDateDiffFunction::Calculate, "DATEDIFF", "1SS", "DATEDIFF(<D1>,<D2>)|计算日期< D1 >与< D2 >之间的差值"},
        {&TQREvFormatDateTimeFunction::Calculate, "FORMATDATETIME", "1SS",
         "FORMATDATETIME(<D>,<F>)|用格式<F>格式化日期与时间<D>"},
        {&TQREvCalcDateFunction::Calculate, "CALCDATE", "1SNNN", "CALCDATE( DT, D, M, Y )|日期<DT>加上< D >日,< M >月,< Y >年"},
        {&TQREvExtractDayFunction::Calculate, "EXTRACTDAY", "1S", "EXTRACTDAY(<DATE>)|取日期<DATE>的日(Day)"},
        {&TQREvExtractMonthFunction::Calculate, "EXTRACTMONTH", "1S", "EXTRACTMONTH(<DATE>)|取日期<DATE>的月份"},
        {&TQREvExtractYearFunction::Calculate, "EXTRACTYEAR", "1S", "EXTRACTYEAR(<DATE>)|取日期<DATE>的年份"},
        {&TQREvDayOfWeekFunction::Calculate, "DAYOFWEEK", "1S", "DAYOFWEEK(<DATE>)|日期<DATE>是星期几(1..7)"},
        {&TQREvDayStringFunction::Calculate, "DAYSTRING", "1N", "DAYSTRING(<D>)|取数字<D>(0..6)的星期名"},
        {&TQREvMonthStringFunction::Calculate, "MONTHSTRING", "1N", "MONTHSTRING(<M>)|取数字<M>(1..12)的月份名"},
        {&TQREvCalcTimeFunction::Calculate, "CALCTIME", "1SNNN", "CALCTIME( T, H, M, S )|时间< T > 增加 H 小时, M 分钟 , S 秒"},
        {&TQREvTrimFunction::Calculate, "TRIM", "7S", "TRIM(<S>)|去除字符串< S >的前后空格"},
        {&TQREvStrLenFunction::Calculate, "STRLEN", "7S", "STRLEN(<S>)|返回< S >的字符长度"},
        {&TQREvStretchStrFunction::Calculate, "STRETCHSTR", "7SN", "STRETCHSTR(<S>,<L>)|在字符串< S >的每个字符之间添加< L >个空格"},
        {&TQREvChrFunction::Calculate, "CHR", "7N", "CHR(<I>)|将ASCII码转换成字符"},
        {&TQREvAbsFunction::Calculate, "ABS", "2N", "ABS(<I>)|返回< I >的绝对值"},
        {&TQREvPadLeftFunction::Calculate, "PADLEFT", "7SN", "PADLEFT(<S>,<Len>)|在字符串< S >前添加空格,直至长度为< Len >"},
        {&TQREvPadRightFunction::Calculate, "PADRIGHT", "7SN", "PADRIGHT(<S>,<Len>)|在字符串< S >后添加空格,直至长度为< Len >"},
        {&TQREvPadLeftZeroFunction::Calculate, "PADLEFTZERO", "7SN",
         "PADLEFTZERO(<S>,<Len>)|在字符串< S >后添加\"0\",直至长度为< Len >"},
        {&TQREvInsertStrFunction::Calculate, "INSERTSTR", "7SS",
         "INSERTSTR(<Source>,<Insert>)|在字符串<Source>包含\"%s\"的地方，用<Insert>代替"},
        {&TQREvRoundFunction::Calculate, "ROUND", "7NN",
         "ROUND(<浮点数>,<第几位取整>)|<浮点数>按<第几位取整>取整，round(126.12,1) ==> 126.1 ; round(126.12,-1) ==> 130 "},
    };
    // Results of the registrations are dropped, so a name already taken is passed over and the
    // rest still go in.
    for (const auto& f : functions) {
        // The pointer is captured by value because the stored callable outlives this local table.
        // The evaluation context is ignored: results depend on the arguments alone.
        auto calculate = f.calculate;
        RegisterReportFunction([calculate](const QVariantList& args, report::EvalContext&) { return calculate(args); },
                               QString::fromUtf8(f.name), QString::fromUtf8(f.description), kVendor,
                               QString::fromLatin1(f.code));
    }
}

} // namespace qv
