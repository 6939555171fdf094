/*
 * Converts between QString and GBK bytes through one shared codec, and bases ordering on the
 * encoded bytes, while the width functions count without encoding.
 */
#include "platform/sys/Gbk.h"

#include <QTextCodec>

#include <cstring>

namespace gbk {

static QTextCodec* codec()
{
    static QTextCodec* c = QTextCodec::codecForName("GBK");
    return c;
}

QByteArray encode(const QString& text)
{
    return codec()->fromUnicode(text);
}

QString decode(const QByteArray& bytes)
{
    return codec()->toUnicode(bytes);
}

int byteLength(const QString& text)
{
    int n = 0;
    for (QChar c : text) {
        if (c.isLowSurrogate()) continue;
        n += c.unicode() < 0x80 ? 1 : 2;
    }
    return n;
}

QString truncateToBytes(const QString& text, int maxBytes)
{
    int n = 0;
    int i = 0;
    for (; i < text.size(); ++i) {
        const int w = text[i].unicode() < 0x80 ? 1 : 2;
        // With maxBytes 3, "a中文" counts 1, then 3; the next character would make 5, so two
        // characters stay.
        if (n + w > maxBytes) break;
        n += w;
    }
    return text.left(i);
}

QByteArray sortKey(const QString& text)
{
    QByteArray key = encode(text);
    // The second byte of a double-byte character may fall in 'a'..'z' too; folding it would
    // make two different characters equal.
    bool trail = false;
    for (char& ch : key) {
        if (!trail && ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
        // A byte from 0x81 up opens a pair unless it is itself a second byte: 0xB0 0xA1 sets the
        // flag, then clears it.
        trail = !trail && quint8(ch) >= 0x81;
    }
    return key;
}

int compare(const QString& a, const QString& b)
{
    const QByteArray ka = sortKey(a);
    const QByteArray kb = sortKey(b);
    const int c = std::memcmp(ka.constData(), kb.constData(), size_t(std::min(ka.size(), kb.size())));
    if (c != 0) return c < 0 ? -1 : 1;
    // Equal over the shared length, the shorter key sorts first: "AB" before "abc".
    return ka.size() == kb.size() ? 0 : (ka.size() < kb.size() ? -1 : 1);
}

} // namespace gbk
