#pragma once
// The escapes of the memory table's text files: texts keep CR, LF, zero and percent signs out
// of a line (EscapeMemText), binary values become characters 0x20..0x5F (EncodeMemBlob). Both
// work on GBK bytes too, since every byte they change is below the range of GBK trail bytes.

#include <QByteArray>
#include <QString>

namespace qv {

QString EscapeMemText(const QString& text);
QString UnescapeMemText(const QString& text);
QString EncodeMemBlob(const QByteArray& bytes);
QByteArray DecodeMemBlob(const QString& text);

QByteArray escapeMemBytes(const QByteArray& text);
QByteArray unescapeMemBytes(const QByteArray& text);
QByteArray encodeMemBlobBytes(const QByteArray& bytes);
QByteArray decodeMemBlobBytes(const QByteArray& text);

} // namespace qv
