#pragma once
// The values of the component stream ("TPF0" files): typed tags, little-endian integers,
// 80-bit extended floats and strings in the system code page or UTF-8. The memory table's
// binary files and the layout stream are made of them.
//
// What it keeps true:
// - Extended floats are converted bit by bit, with no long double, so a file reads the same on
//   every machine; a double survives the round trip exactly.
// - The reader never reads past its data: a truncated or malformed value raises sys::Error.

#include "platform/sys/Errors.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace qv {

enum class TValueType : quint8 {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaFalse = 8,
    vaTrue = 9,
    vaLString = 12,
    vaCollection = 14,
    vaUTF8String = 20,
};

using Extended80 = std::array<quint8, 10>;
Extended80 doubleToExtended(double value);
// Rounds to the nearest double (ties to even); out of range gives an infinity or zero.
double extendedToDouble(const Extended80& bytes);

class TQvValueWriter {
public:
    explicit TQvValueWriter(QByteArray& out) : m_out(out) {}
    void writeSignature();
    void writeListBegin();
    void writeListEnd();
    // With the smallest of the three integer tags that holds the value.
    void writeInteger(qint32 value);
    void writeFloat(double value);
    void writeBoolean(bool value);
    // ASCII text as a short or long string, any other text as UTF-8 (of its GBK form).
    void writeString(const QString& text);
    void writeGbk(const QByteArray& bytes);
    // Bytes of the system code page as they stand (a long string when over 255 bytes).
    void writeBytes(const QByteArray& bytes);
    // A bare short string (length byte and GBK bytes, no tag): class, component and property
    // names. sys::Error for a name longer than 255 bytes.
    void writeShortString(const QString& text);
    // A collection value: its tag, then per item a list of properties; writeListEnd closes it.
    void writeCollectionBegin();
    // A 0 byte: the end of a property list, of a component's children or of a stream.
    void writeEnd() { tag(TValueType::vaNull); }

private:
    void put(const void* data, int size) { m_out.append(static_cast<const char*>(data), size); }
    void tag(TValueType t) { m_out.append(char(t)); }
    QByteArray& m_out;
};

class TQvValueReader {
public:
    explicit TQvValueReader(const QByteArray& data) : m_data(data) {}
    // "TPF0" or the invalid-stream-format error.
    void readSignature();
    void readListBegin();
    // True (and consumed) when the next value is the end of a list.
    bool endOfList();
    TValueType nextValue() const;
    qint32 readInteger();
    // An extended float, or an integer value.
    double readFloat();
    bool readBoolean();
    QString readString();
    QString readShortString();
    void readCollectionBegin();
    // Passes over one value of any tag the writer uses.
    void skipValue();
    // A string's bytes in the system code page (UTF-8 strings converted to it).
    QByteArray readStringBytes();
    bool atEnd() const { return m_pos >= m_data.size(); }

private:
    quint8 readByte();
    void read(void* data, qsizetype size);
    QByteArray take(qsizetype size);
    [[noreturn]] static void invalidValue();
    const QByteArray& m_data;
    qsizetype m_pos = 0;
};

} // namespace qv
