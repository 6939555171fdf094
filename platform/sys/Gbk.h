#pragma once
// GBK, the code page of every file the program shares with the outside (dictionary, settings,
// exported texts) and the unit of the byte limits of codes and names.

#include <QByteArray>
#include <QString>

namespace gbk {

QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);

// Bytes the text takes in GBK: one per ASCII character, two per Chinese character.
int byteLength(const QString& text);

// The longest prefix of the text that fits into maxBytes bytes of GBK without splitting a
// character.
QString truncateToBytes(const QString& text, int maxBytes);

// Compares two texts by their GBK bytes with ASCII letters folded, the order a user of the
// Chinese code page expects (first-level characters come out in pinyin order).
int compare(const QString& a, const QString& b);
QByteArray sortKey(const QString& text);

} // namespace gbk
