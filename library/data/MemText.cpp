/*
 * Turns text and binary values into a form that fits on one line of a text file, and back.
 * Escaping writes a two-character code for zero, LF, CR and percent; the blob pair regroups the
 * bits of a byte string into six-bit characters. Each direction has its inverse here, so a change
 * to one code must be made in both, and in the byte and QString variants alike.
 */
#include "library/data/MemText.h"

namespace qv {

QByteArray escapeMemBytes(const QByteArray& text)
{
    // Counting first gives the exact size of the result, one extra byte for each special one, and
    // lets a text without any be returned unchanged.
    qsizetype special = 0;
    for (char c : text)
        if (c == '\0' || c == '\n' || c == '\r' || c == '%') ++special;
    if (special == 0) return text;
    QByteArray out;
    out.reserve(text.size() + special);
    for (char c : text) {
        switch (c) {
        case '\0': out.append("%0", 2); break;
        case '\n': out.append("%n", 2); break;
        case '\r': out.append("%c", 2); break;
        case '%': out.append("%%", 2); break;
        default: out.append(c);
        }
    }
    return out;
}

QByteArray unescapeMemBytes(const QByteArray& text)
{
    if (!text.contains('%')) return text;
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A percent sign at the very end has no partner to look at and is copied; the length test
        // also keeps text[i + 1] inside the array.
        if (c != '%' || i + 1 >= text.size()) {
            out.append(c);
            continue;
        }
        // A percent sign before any other character is not an escape the writer makes; both
        // characters are kept as they are.
        switch (text[i + 1]) {
        case '0': out.append('\0'); ++i; break;
        case 'n': out.append('\n'); ++i; break;
        case 'c': out.append('\r'); ++i; break;
        // Stepping over the second percent keeps it from starting a new escape: "%%n" becomes "%n"
        // and not a percent with a line feed.
        case '%': out.append('%'); ++i; break;
        default: out.append(c);
        }
    }
    return out;
}

QByteArray encodeMemBlobBytes(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve((4 * bytes.size() + 2) / 3);
    quint32 bits = 0;
    int count = 0;
    for (char b : bytes) {
        // Bits are taken lowest first. Byte 65 gives 65 & 63 = 1, written as character 33, and
        // leaves 1, written as 33 again, so "A" becomes "!!".
        bits |= quint32(quint8(b)) << count;
        count += 8;
        while (count >= 6) {
            out.append(char((bits & 63) + 32));
            bits >>= 6;
            count -= 6;
        }
    }
    // The last two or four bits get a character of their own, filled up with zero bits.
    if (count > 0) out.append(char((bits & 63) + 32));
    return out;
}

QByteArray decodeMemBlobBytes(const QByteArray& text)
{
    QByteArray out;
    out.reserve(3 * text.size() / 4);
    quint32 bits = 0;
    int count = 0;
    for (char c : text) {
        // The mask keeps six bits of whatever character comes in, so one outside the written range
        // is folded into it and not rejected.
        bits |= quint32((quint8(c) - 32) & 63) << count;
        count += 6;
        if (count >= 8) {
            out.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    // Fewer than eight bits may be left in the buffer; they are the filling of the last character
    // and are dropped.
    return out;
}

// The QString forms keep every character: the four escaped ones are all ASCII.
QString EscapeMemText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case 0: out += QLatin1String("%0"); break;
        case '\n': out += QLatin1String("%n"); break;
        case '\r': out += QLatin1String("%c"); break;
        case '%': out += QLatin1String("%%"); break;
        default: out += c;
        }
    }
    return out;
}

QString UnescapeMemText(const QString& text)
{
    if (!text.contains(u'%')) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'%' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        switch (text[i + 1].unicode()) {
        case '0': out += QChar(0); ++i; break;
        case 'n': out += u'\n'; ++i; break;
        case 'c': out += u'\r'; ++i; break;
        case '%': out += u'%'; ++i; break;
        default: out += c;
        }
    }
    return out;
}

QString EncodeMemBlob(const QByteArray& bytes)
{
    return QString::fromLatin1(encodeMemBlobBytes(bytes));
}

QByteArray DecodeMemBlob(const QString& text)
{
    return decodeMemBlobBytes(text.toLatin1());
}

} // namespace qv
