/*
 * Maps double-byte text through a table that is read from the device while it runs, with one seek
 * and one two-byte read per pair.
 */
#include "library/data/DbcsText.h"

#include <QIODevice>

namespace qv {

QByteArray TranslateDbcsText(QIODevice& table, const QByteArray& text)
{
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const quint8 first = quint8(text[i]);
        if (first <= 0xA0) {
            result.append(char(first));
            ++i;
            continue;
        }
        const bool hasSecond = i + 1 < text.size();
        const quint8 second = hasSecond ? quint8(text[i + 1]) : 0;
        const int code = first * 256 + second;
        // The mask turns a code below the first one into a large offset: 0xA1A2 gives 2, but
        // 0xA140 gives 2 * 0xFF9F = 130878, beyond the 48316 bytes of DbcsTableSize.
        const qint64 offset = 2 * qint64((code - DbcsTableFirstCode) & 0xFFFF);
        QByteArray entry;
        if (offset + 2 <= table.size() && table.seek(offset)) entry = table.read(2);
        if (entry.size() != 2) {
            // Outside the table: the pair stays as it was.
            result.append(text.mid(i, hasSecond ? 2 : 1));
        } else {
            const qsizetype zero = entry.indexOf('\0');
            result.append(zero < 0 ? entry : entry.left(zero));
        }
        i += 2;
    }
    return result;
}

} // namespace qv
