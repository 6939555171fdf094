#pragma once
// The double-byte code conversion of caption texts: GBK text in, the code table's codes out,
// pair by pair (the library's table turns simplified GB 2312 characters into traditional Big5
// ones). The table holds two bytes for every code from 0xA1A1 to 0xFFFE in order.

#include <QByteArray>

class QIODevice;

namespace qv {

// Bytes up to 0xA0 are copied; a byte above starts a pair with the next byte (a 0 byte when the
// text ends there) whose table entry is appended up to its first 0 byte. A pair whose entry lies
// outside the table (codes below 0xA1A1, a short table) is copied unchanged.
QByteArray TranslateDbcsText(QIODevice& table, const QByteArray& text);

// The first code the table holds and its size in bytes.
constexpr int DbcsTableFirstCode = 0xA1A1;
constexpr int DbcsTableSize = 2 * (0xFFFE - 0xA1A1 + 1);

} // namespace qv
