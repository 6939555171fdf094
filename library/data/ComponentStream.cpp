/*
 * Turns values into tagged bytes and back. The writer appends to the caller's byte array and the
 * reader moves m_pos through the caller's data; both hold references, so the arrays must outlive
 * them. A value is a tag byte followed by its payload, apart from short strings, which have no tag
 * and can be read only where the caller expects one. nextValue looks at a tag without consuming
 * it, and endOfList, readFloat, readString and skipValue build on that to choose their path. The
 * caller pairs list and collection beginnings with their ends.
 */
#include "library/data/ComponentStream.h"

#include "platform/sys/Gbk.h"

#include <QtEndian>
#include <bit>
#include <cstring>

namespace qv {

namespace {

constexpr quint64 DoubleFraction = (quint64(1) << 52) - 1;

// The mantissa shifted right, rounded to nearest with ties to even.
quint64 roundShiftRight(quint64 mantissa, int shift)
{
    if (shift <= 0) return mantissa;
    // A 64-bit mantissa shifted by more than 64 is below one half, so it rounds to zero.
    if (shift > 64) return 0;
    // Shifting a 64-bit value by 64 is undefined in C++, so this case is worked out from the bits:
    // above 2^63 gives 1, exactly 2^63 is a tie and goes to the even 0.
    if (shift == 64) {
        const bool round = mantissa >> 63;
        const bool sticky = mantissa & ((quint64(1) << 63) - 1);
        return round && sticky ? 1 : 0;
    }
    quint64 q = mantissa >> shift;
    const quint64 rem = mantissa & ((quint64(1) << shift) - 1);
    const quint64 half = quint64(1) << (shift - 1);
    // With a shift of 2, 6 (1.5) has the odd quotient 1 and goes up to 2, while 10 (2.5) has the
    // even quotient 2 and stays.
    if (rem > half || (rem == half && (q & 1))) ++q;
    return q;
}

} // namespace

// An extended holds its leading bit explicitly: eight bytes of mantissa, then two of sign and
// exponent. 1.0 becomes mantissa 2^63 and exponent 16383, stored as seven 00 bytes, 80, FF, 3F.
Extended80 doubleToExtended(double value)
{
    const quint64 bits = std::bit_cast<quint64>(value);
    const quint16 sign = quint16((bits >> 63) << 15);
    const int exp = int((bits >> 52) & 0x7FF);
    const quint64 frac = bits & DoubleFraction;
    quint64 mantissa = 0;
    int e = 0;
    // Infinities and NaNs keep their fraction bits, so a NaN's payload survives.
    if (exp == 0x7FF) {
        e = 0x7FFF;
        mantissa = (quint64(1) << 63) | (frac << 11);
    } else if (exp == 0) {
        // A zero keeps mantissa and exponent 0; its sign is still written, so -0.0 comes back as
        // -0.0.
        if (frac != 0) {
            // A subnormal double is a normal extended.
            const int lz = std::countl_zero(frac);
            mantissa = frac << lz;
            // The value is frac * 2^-1074 with its leading bit at 63 - lz. The smallest double has
            // frac 1 and lz 63, which gives 15309, that is 16383 - 1074.
            e = 15372 - lz;
        }
    } else {
        mantissa = (quint64(1) << 63) | (frac << 11);
        e = exp - 1023 + 16383;
    }
    Extended80 out{};
    qToLittleEndian<quint64>(mantissa, out.data());
    qToLittleEndian<quint16>(quint16(sign | e), out.data() + 8);
    return out;
}

double extendedToDouble(const Extended80& bytes)
{
    quint64 mantissa = qFromLittleEndian<quint64>(bytes.data());
    const quint16 se = qFromLittleEndian<quint16>(bytes.data() + 8);
    const quint64 sign = quint64(se >> 15) << 63;
    const int e = se & 0x7FFF;
    if (e == 0x7FFF) {
        // The shift drops the explicit leading bit, so an infinity is recognised whether or not
        // that bit is set.
        if ((mantissa << 1) == 0) return std::bit_cast<double>(sign | (quint64(0x7FF) << 52));
        const quint64 payload = (mantissa >> 11) & DoubleFraction;
        // The quiet bit is forced on because the payload loses its low 11 bits; if nothing else
        // were left, the NaN would turn into an infinity.
        return std::bit_cast<double>(sign | (quint64(0x7FF) << 52) | payload | (quint64(1) << 51));
    }
    if (mantissa == 0) return std::bit_cast<double>(sign);
    // value = mantissa * 2^(exponent - 16383 - 63); an exponent of 0 counts as 1 (denormals),
    // and a mantissa without its leading bit is normalised first.
    const int lz = std::countl_zero(mantissa);
    mantissa <<= lz;
    int lead = (e == 0 ? 1 : e) - 16383 - lz; // exponent of the leading bit
    if (lead > 1023) return std::bit_cast<double>(sign | (quint64(0x7FF) << 52));
    if (lead >= -1022) {
        quint64 m = roundShiftRight(mantissa, 11);
        // Rounding 64 bits to 53 can carry: a mantissa of all ones becomes 2^53, is halved to 2^52
        // and raises the exponent by one, which may pass the largest double.
        if (m >> 53) {
            m >>= 1;
            ++lead;
            if (lead > 1023) return std::bit_cast<double>(sign | (quint64(0x7FF) << 52));
        }
        return std::bit_cast<double>(sign | (quint64(lead + 1023) << 52) | (m & DoubleFraction));
    }
    // Subnormal: mantissa * 2^(lead - 63) expressed in units of 2^-1074.
    const int shift = 63 - (lead + 1074);
    const quint64 m = roundShiftRight(mantissa, shift);
    // If rounding carries to 2^52, that bit falls into the exponent field and gives the smallest
    // normal double, so no extra case is needed.
    return std::bit_cast<double>(sign | m);
}

void TQvValueWriter::writeSignature()
{
    m_out.append("TPF0", 4);
}

void TQvValueWriter::writeListBegin()
{
    tag(TValueType::vaList);
}

void TQvValueWriter::writeListEnd()
{
    tag(TValueType::vaNull);
}

// The ranges are signed: 200 doesn't fit the one-byte form and is written as tag 3, then C8 00.
void TQvValueWriter::writeInteger(qint32 value)
{
    if (value >= -128 && value <= 127) {
        tag(TValueType::vaInt8);
        m_out.append(char(qint8(value)));
    } else if (value >= -32768 && value <= 32767) {
        tag(TValueType::vaInt16);
        quint8 b[2];
        qToLittleEndian<qint16>(qint16(value), b);
        put(b, 2);
    } else {
        tag(TValueType::vaInt32);
        quint8 b[4];
        qToLittleEndian<qint32>(value, b);
        put(b, 4);
    }
}

void TQvValueWriter::writeFloat(double value)
{
    tag(TValueType::vaExtended);
    const Extended80 e = doubleToExtended(value);
    put(e.data(), 10);
}

void TQvValueWriter::writeBoolean(bool value)
{
    tag(value ? TValueType::vaTrue : TValueType::vaFalse);
}

void TQvValueWriter::writeBytes(const QByteArray& bytes)
{
    // The short form has a single length byte. 256 bytes take the long form with the length 00 01
    // 00 00.
    if (bytes.size() <= 255) {
        tag(TValueType::vaString);
        m_out.append(char(quint8(bytes.size())));
    } else {
        tag(TValueType::vaLString);
        quint8 b[4];
        qToLittleEndian<qint32>(qint32(bytes.size()), b);
        put(b, 4);
    }
    m_out.append(bytes);
}

// Going through GBK first gives a text and its GBK bytes the same form in the stream.
void TQvValueWriter::writeString(const QString& text)
{
    writeGbk(gbk::encode(text));
}

void TQvValueWriter::writeGbk(const QByteArray& bytes)
{
    bool ascii = true;
    for (char c : bytes)
        if (quint8(c) >= 0x80) {
            ascii = false;
            break;
        }
    // ASCII is the same in GBK and UTF-8, so these bytes need no conversion. Empty text goes this
    // way too.
    if (ascii) return writeBytes(bytes);
    const QByteArray utf8 = gbk::decode(bytes).toUtf8();
    tag(TValueType::vaUTF8String);
    quint8 b[4];
    // The length counts UTF-8 bytes, which differs from the GBK length for the same text.
    qToLittleEndian<qint32>(qint32(utf8.size()), b);
    put(b, 4);
    m_out.append(utf8);
}

void TQvValueWriter::writeShortString(const QString& text)
{
    const QByteArray bytes = gbk::encode(text);
    // Checked before the first append, so a refused name leaves the output unchanged.
    if (bytes.size() > 255) throw sys::Error(QStringLiteral("Invalid property value"));
    m_out.append(char(quint8(bytes.size())));
    m_out.append(bytes);
}

void TQvValueWriter::writeCollectionBegin()
{
    tag(TValueType::vaCollection);
}

void TQvValueReader::invalidValue()
{
    throw sys::Error(QStringLiteral("Invalid property value"));
}

quint8 TQvValueReader::readByte()
{
    if (m_pos >= m_data.size()) throw sys::Error(QStringLiteral("Stream read error"));
    return quint8(m_data[m_pos++]);
}

void TQvValueReader::read(void* data, qsizetype size)
{
    // Comparing with what is left avoids adding size to m_pos, which could overflow for a huge
    // size.
    if (size < 0 || size > m_data.size() - m_pos) throw sys::Error(QStringLiteral("Stream read error"));
    std::memcpy(data, m_data.constData() + m_pos, size_t(size));
    m_pos += size;
}

QByteArray TQvValueReader::take(qsizetype size)
{
    // Checked before anything is allocated: a damaged length must not ask for gigabytes.
    if (size < 0 || size > m_data.size() - m_pos) throw sys::Error(QStringLiteral("Stream read error"));
    QByteArray bytes = m_data.mid(m_pos, size);
    m_pos += size;
    return bytes;
}

void TQvValueReader::readSignature()
{
    if (m_data.size() - m_pos < 4 || std::memcmp(m_data.constData() + m_pos, "TPF0", 4) != 0)
        throw sys::Error(QStringLiteral("Invalid stream format"));
    m_pos += 4;
}

TValueType TQvValueReader::nextValue() const
{
    if (m_pos >= m_data.size()) throw sys::Error(QStringLiteral("Stream read error"));
    return TValueType(quint8(m_data[m_pos]));
}

void TQvValueReader::readListBegin()
{
    if (TValueType(readByte()) != TValueType::vaList) invalidValue();
}

bool TQvValueReader::endOfList()
{
    // On false the position stays at the tag, ready for the next read. A list without an end runs
    // into nextValue's error at the end of the data, so loops on this stop.
    if (nextValue() != TValueType::vaNull) return false;
    ++m_pos;
    return true;
}

qint32 TQvValueReader::readInteger()
{
    switch (TValueType(readByte())) {
    case TValueType::vaInt8:
        // The cast to qint8 restores the sign: FF reads as -1, not 255.
        return qint8(readByte());
    case TValueType::vaInt16: {
        quint8 b[2];
        read(b, 2);
        return qFromLittleEndian<qint16>(b);
    }
    case TValueType::vaInt32: {
        quint8 b[4];
        read(b, 4);
        return qFromLittleEndian<qint32>(b);
    }
    default:
        invalidValue();
    }
}

double TQvValueReader::readFloat()
{
    // The tag is still unread here, so readInteger can take it, and it raises the error for a tag
    // that is no number.
    if (nextValue() != TValueType::vaExtended) return readInteger();
    ++m_pos;
    Extended80 e;
    read(e.data(), 10);
    return extendedToDouble(e);
}

bool TQvValueReader::readBoolean()
{
    switch (TValueType(readByte())) {
    case TValueType::vaFalse:
        return false;
    case TValueType::vaTrue:
        return true;
    default:
        invalidValue();
    }
}

QByteArray TQvValueReader::readStringBytes()
{
    const TValueType t = TValueType(readByte());
    qsizetype length = 0;
    if (t == TValueType::vaString) {
        length = readByte();
    } else if (t == TValueType::vaLString || t == TValueType::vaUTF8String) {
        quint8 b[4];
        read(b, 4);
        // A negative length from damaged data is refused by take.
        length = qFromLittleEndian<qint32>(b);
    } else {
        invalidValue();
    }
    QByteArray bytes = take(length);
    if (t == TValueType::vaUTF8String) return gbk::encode(QString::fromUtf8(bytes));
    return bytes;
}

QString TQvValueReader::readString()
{
    const TValueType t = nextValue();
    // UTF-8 is decoded directly below, since readStringBytes would send it through GBK and back.
    if (t != TValueType::vaUTF8String) return gbk::decode(readStringBytes());
    ++m_pos;
    quint8 b[4];
    read(b, 4);
    return QString::fromUtf8(take(qFromLittleEndian<qint32>(b)));
}

QString TQvValueReader::readShortString()
{
    return gbk::decode(take(readByte()));
}

void TQvValueReader::readCollectionBegin()
{
    if (TValueType(readByte()) != TValueType::vaCollection) invalidValue();
}

void TQvValueReader::skipValue()
{
    switch (nextValue()) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
        ++m_pos;
        return;
    case TValueType::vaInt8:
    case TValueType::vaInt16:
    case TValueType::vaInt32:
        // Skipping reads the value and discards it, so truncated data raises the same errors as a
        // real read.
        readInteger();
        return;
    case TValueType::vaExtended:
        readFloat();
        return;
    case TValueType::vaString:
    case TValueType::vaLString:
    case TValueType::vaUTF8String:
        readStringBytes();
        return;
    case TValueType::vaList:
        ++m_pos;
        while (!endOfList()) skipValue();
        return;
    case TValueType::vaCollection:
        // Items are property lists: a name and a value each, up to the item's end.
        ++m_pos;
        // Names have no tag and need readShortString. In 0E 01 01 41 02 05 00 00 the collection
        // holds one item whose property "A" is 5; the first 00 ends the item, the second the
        // collection.
        while (!endOfList()) {
            readListBegin();
            while (!endOfList()) {
                readShortString();
                skipValue();
            }
        }
        return;
    default:
        invalidValue();
    }
}

} // namespace qv
