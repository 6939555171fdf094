#include "sms/SmsMessages.h"

namespace sms
{

namespace
{

bool isBlank(QChar c)
{
    return c.unicode() > 0 && c.unicode() <= 0x20;
}

// A double-quoted piece from the opening quote at `at`: doubled quotes inside stand for one; an
// unclosed piece runs to the end. `at` ends after the closing quote.
QString quotedPiece(const QString& text, qsizetype& at)
{
    QString piece;
    ++at;
    while (at < text.size()) {
        if (text[at] == u'"') {
            if (at + 1 < text.size() && text[at + 1] == u'"') {
                piece += u'"';
                at += 2;
                continue;
            }
            ++at;
            return piece;
        }
        piece += text[at++];
    }
    return piece;
}

// The items of a comma list: separated by a comma or by blanks; consecutive commas and a
// trailing comma give empty items.
QStringList splitList(const QString& text)
{
    QStringList items;
    qsizetype at = 0;
    const qsizetype n = text.size();
    while (at < n && isBlank(text[at]))
        ++at;
    while (at < n) {
        if (text[at] == u'"') {
            items << quotedPiece(text, at);
        } else {
            const qsizetype begin = at;
            while (at < n && !isBlank(text[at]) && text[at] != u',')
                ++at;
            items << text.mid(begin, at - begin);
        }
        while (at < n && isBlank(text[at]))
            ++at;
        if (at < n && text[at] == u',') {
            if (at + 1 == n) items << QString();
            do
                ++at;
            while (at < n && isBlank(text[at]));
        }
    }
    return items;
}

QString listItem(const QString& item)
{
    for (const QChar c : item)
        if (c.unicode() <= 0x20 || c == u'"' || c == u',')
            return u'"' + QString(item).replace(u'"', QStringLiteral("\"\"")) + u'"';
    return item;
}

} // namespace

int SmsCountChars(const QString& text)
{
    int count = 0;
    for (const QChar c : text) {
        if (c.isLowSurrogate()) continue; // a character outside the basic plane counts once
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if (u >= 0x21 && u <= 0x7E) ++count;
        } else {
            ++count;
        }
    }
    return count;
}

SmsNumbers SmsNumberList(const QStringList& handTels)
{
    QStringList present;
    for (const QString& tel : handTels)
        if (!tel.isEmpty()) present << tel;
    const QStringList items = splitList(present.join(u','));
    QStringList written;
    for (const QString& item : items)
        written << listItem(item);
    return {int(items.size()), written.join(u',')};
}

} // namespace sms
