/*
 * Turns numbers, dates and times into text and back. Number formatting runs in stages: a mask is
 * split into sections by sign, the chosen section is parsed into counts and literals, and the
 * value is rounded in decimal digits before those counts shape it. Date patterns are walked one
 * letter run at a time instead. On bad text the strict number readers throw sys::Error, while the
 * others signal it through their result.
 */
#include "platform/sys/Format.h"

#include "platform/sys/Errors.h"

#include <QRegularExpression>
#include <cmath>

namespace sys {

namespace {

struct Section {
    QString prefix, suffix;
    int intZeros = 0;      // '0' before the point: minimum integer digits
    int minDecimals = 0;   // '0' after the point
    int maxDecimals = 0;   // '0' and '#' after the point
    bool thousands = false;
    bool hasDigits = false;
};

// For "#,##0.00 kg" this yields one required integer digit, thousands, minimum and maximum
// decimals of two, and the suffix " kg".
Section parseSection(const QString& mask)
{
    Section s;
    bool inDigits = false, afterPoint = false, seenDigits = false;
    QChar quote;
    QString* literal = &s.prefix;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            else *literal += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            // Quoted text right after the digits follows the number, as unquoted text does.
            if (inDigits) {
                inDigits = false;
                literal = &s.suffix;
            }
            quote = c;
            continue;
        }
        const bool digitChar = c == u'0' || c == u'#' || c == u'.' || c == u',';
        // Once the digit run has ended, further digit characters are plain text: "0.0 m0" has the
        // suffix " m0".
        if (digitChar && !(seenDigits && !inDigits)) {
            inDigits = seenDigits = true;
            s.hasDigits = true;
            if (c == u'.') afterPoint = true;
            else if (c == u',') s.thousands = s.thousands || !afterPoint;
            else if (afterPoint) {
                ++s.maxDecimals;
                // A '0' also makes the places before it required: "0.#0" shows two decimals even
                // for a whole number.
                if (c == u'0') s.minDecimals = s.maxDecimals;
            } else if (c == u'0') {
                ++s.intZeros;
            }
            continue;
        }
        if (inDigits) {
            inDigits = false;
            literal = &s.suffix;
        }
        *literal += c;
    }
    return s;
}

// Digits of |value| rounded half away from zero at `decimals` places, from its 15-digit form
// (the precision a user reads: 2.675 is 2.68, not the 2.67 of its last binary digits).
void roundedDigits(double value, int decimals, QString* intPart, QString* fracPart)
{
    const QByteArray e = QByteArray::number(std::fabs(value), 'e', 14); // d.dddde±xx
    const int ePos = int(e.indexOf('e'));
    QByteArray digits = e.left(1) + e.mid(2, ePos - 2);
    int exp10 = e.mid(ePos + 1).toInt(); // position of the point after the first digit
    // Place the digits so that the point sits after index (exp10 + 1).
    int pointAt = exp10 + 1;
    // 0.05 arrives as 5 with exponent -2, so pointAt is -1; two zeros in front give 005... with
    // the point after the first digit.
    if (pointAt <= 0) {
        digits = QByteArray(-pointAt + 1, '0') + digits;
        pointAt = 1;
    }
    if (digits.size() < pointAt) digits += QByteArray(pointAt - digits.size(), '0');
    const int keep = pointAt + decimals;
    if (digits.size() > keep) {
        const bool up = digits[keep] >= '5';
        digits.truncate(keep);
        // A carry can run through all kept digits: 9.996 at two places keeps 999, turns it into
        // 000, and the new leading 1 gives 1000 with the point after 10.
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i >= 0) digits[i] = char(digits[i] + 1);
            else {
                digits.prepend('1');
                ++pointAt;
            }
        }
    } else {
        digits += QByteArray(keep - digits.size(), '0');
    }
    QString ip = QString::fromLatin1(digits.left(pointAt));
    while (ip.size() > 1 && ip.startsWith(u'0')) ip.remove(0, 1);
    *intPart = ip;
    *fracPart = QString::fromLatin1(digits.mid(pointAt));
}

// The sign is lost in roundedDigits(), so the caller has to add it. A section without digit places
// prints its literal text whatever the value.
QString applySection(const Section& s, double value)
{
    if (!s.hasDigits) return s.prefix + s.suffix;
    QString ip, fp;
    roundedDigits(value, s.maxDecimals, &ip, &fp);
    while (fp.size() > s.minDecimals && fp.endsWith(u'0')) fp.chop(1);
    // Lets "#.##" show 0.5 as ".5" and 0 as nothing at all.
    if (ip == u"0" && s.intZeros == 0) ip.clear();
    while (ip.size() < s.intZeros) ip.prepend(u'0');
    // Works from the right so that the positions still to come stay valid: 1234567 gets commas at
    // 4, then at 1. Padding zeros are already in place and are grouped too.
    if (s.thousands)
        for (int i = int(ip.size()) - 3; i > 0; i -= 3) ip.insert(i, u',');
    QString out = ip;
    if (!fp.isEmpty()) out += u'.' + fp;
    return s.prefix + out + s.suffix;
}

bool isZeroText(const QString& text)
{
    for (QChar c : text)
        if (c.isDigit() && c != u'0') return false;
    return true;
}

} // namespace

// Sections are positive, negative and zero, in that order; a missing or empty later one falls back
// to the first.
QString formatFloat(const QString& mask, double value)
{
    if (mask.isEmpty()) return floatToStr(value);
    const QStringList sections = mask.split(u';');
    const Section pos = parseSection(sections[0]);
    if (value < 0) {
        // A negative section must bring its own sign: "0.00;(0.00)" turns -5 into "(5.00)".
        if (sections.size() > 1 && !sections[1].isEmpty())
            return applySection(parseSection(sections[1]), value);
        const QString text = applySection(pos, value);
        // No minus goes before a result rounded to zero: -0.001 under "0.00" is "0.00".
        return isZeroText(text) ? text : u'-' + text;
    }
    if (value == 0 && sections.size() > 2 && !sections[2].isEmpty())
        return applySection(parseSection(sections[2]), value);
    return applySection(pos, value);
}

QString floatToStr(double value)
{
    if (value == 0) return QStringLiteral("0");
    // Fifteen significant digits hide binary noise: the sum of 0.1 and 0.2 gives "0.3".
    QString s = QString::number(value, 'g', 15);
    const int e = int(s.indexOf(u'e'));
    if (e >= 0) {
        const QString mant = s.left(e);
        int exp = s.mid(e + 1).toInt();
        s = mant + u'E' + QString::number(exp);
    }
    return s;
}

bool tryStrToFloat(const QString& text, double* value)
{
    static const QRegularExpression re(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch()) return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // *value stays untouched on failure, and value may be null when the caller just wants the
    // test.
    if (ok && value) *value = v;
    return ok;
}

double strToFloat(const QString& text)
{
    double v = 0;
    if (!tryStrToFloat(text, &v))
        throw Error(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

int strToInt(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) throw Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

QString dateToStr(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString timeToStr(const QTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString dateTimeToStr(const QDateTime& value)
{
    if (!value.isValid()) return QString();
    // Midnight is shown as a bare date, which strToDateTime() reads back as midnight.
    if (value.time() == QTime(0, 0)) return dateToStr(value.date());
    return dateToStr(value.date()) + u' ' + timeToStr(value.time());
}

QDateTime strToDateTime(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:\\.\\d+)?)?)?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch()) return QDateTime();
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Parts that were not matched are empty and convert to 0, so a bare date means midnight;
    // fractions of a second are accepted and dropped.
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The pattern checks digit counts alone; this turns away 2023-02-30 or hour 24.
    if (!d.isValid() || !t.isValid()) return QDateTime();
    return QDateTime(d, t);
}

// A run of one letter, in either case, is one field, and its length sets the padding: "yyyy-m-dd"
// for 5 March 2024 gives "2024-3-05".
QString formatDateTime(const QString& pattern, const QDateTime& value)
{
    QString out;
    const QDate d = value.date();
    const QTime t = value.time();
    bool lastWasHour = false;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'"' || c == u'\'') {
            const int end = int(pattern.indexOf(c, i + 1));
            out += pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            i = end < 0 ? int(pattern.size()) : end + 1;
            continue;
        }
        int n = 1;
        const QChar lc = c.toLower();
        while (i + n < pattern.size() && pattern[i + n].toLower() == lc) ++n;
        auto num = [&](int v, int width) { return QString::number(v).rightJustified(width, u'0'); };
        switch (lc.unicode()) {
        case 'y':
            out += n <= 2 ? num(d.year() % 100, 2) : num(d.year(), 4);
            break;
        case 'm':
            // "m" means minutes after an hour and months elsewhere: in "yyyy-mm-dd hh:mm" the
            // first is the month, the second the minute.
            if (lastWasHour) out += n >= 2 ? num(t.minute(), 2) : QString::number(t.minute());
            else out += n >= 2 ? num(d.month(), 2) : QString::number(d.month());
            break;
        case 'd':
            out += n >= 2 ? num(d.day(), 2) : QString::number(d.day());
            break;
        case 'h':
            out += n >= 2 ? num(t.hour(), 2) : QString::number(t.hour());
            break;
        case 'n':
            out += n >= 2 ? num(t.minute(), 2) : QString::number(t.minute());
            break;
        case 's':
            out += n >= 2 ? num(t.second(), 2) : QString::number(t.second());
            break;
        default:
            out += pattern.mid(i, n);
            // A colon or space keeps the hour remembered, so "hh : mm" shows minutes; other
            // unquoted literals forget it, so the "mm" in "hh-mm" is the month.
            if (lc != u':' && lc != u' ') lastWasHour = false;
            i += n;
            continue;
        }
        lastWasHour = lc == u'h';
        i += n;
    }
    return out;
}

} // namespace sys
