/*
 * Keeps records as packed byte blocks in fixed chunks and converts each field between its bytes
 * and a variant. setLayout must come first, since it fixes the offsets and the block size that the
 * other methods calculate with. A record is then allocated, filled through write, read through
 * value or compare, and released for reuse. Blob fields hold only a handle in the block; their
 * bytes lie in a separate list, so copying a block does not copy its blobs. The byte form of each
 * type is agreed between memFieldWidth, write, value and compare, which have to change together.
 */
#include "library/data/MemRecordStore.h"

#include "platform/db/SqlValue.h"
#include "platform/sys/Gbk.h"

#include <QDateTime>
#include <cmath>
#include <cstring>

namespace qv {

namespace {

constexpr qint64 MSecsPerDay = 86400000;
constexpr qint64 DayNumberOffset = 1721425; // Julian day of 0001-01-01 minus one

// Values follow a one-byte flag and can start at an odd address, so they are copied with memcpy
// rather than read through a typed pointer.
template <typename T> T load(const uchar* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T> void store(uchar* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// Built on "less than" alone, so two doubles that cannot be ordered, such as NaN and 1, count as
// equal.
template <typename T> int sign(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

qsizetype textLength(const uchar* p, int width)
{
    // A value without a zero fills the whole width; the search never runs on into the next field.
    const void* zero = std::memchr(p, 0, size_t(width));
    return zero ? static_cast<const uchar*>(zero) - p : width;
}

} // namespace

// Day 1 is 0001-01-01, whose Julian day is 1721426. dateOfDayNumber is the exact inverse.
qint32 dayNumber(const QDate& date)
{
    return qint32(date.toJulianDay() - DayNumberOffset);
}

QDate dateOfDayNumber(qint64 day)
{
    return QDate::fromJulianDay(day + DayNumberOffset);
}

int memFieldWidth(TFieldType type, int size)
{
    using T = TFieldType;
    switch (type) {
    case T::ftString:
    case T::ftFixedChar:
    case T::ftWideString:
        // One byte more than the declared size keeps room for the terminating zero, and a negative
        // size counts as 0.
        return std::max(size, 0) + 1;
    case T::ftSmallint:
    case T::ftWord:
    case T::ftBoolean:
        return 2;
    case T::ftInteger:
    case T::ftAutoInc:
        return 4;
    case T::ftFloat:
    case T::ftCurrency:
    case T::ftDate:
    case T::ftTime:
    case T::ftDateTime:
    case T::ftLargeint:
        return 8;
    case T::ftBCD:
        // The field reserves 34 bytes, but write and value use only the first eight of them, as a
        // double.
        return 34;
    case T::ftBytes:
        return std::max(size, 0);
    default:
        // The four bytes of a blob field are its handle. The remaining types take no value bytes,
        // only their null flag.
        return isBlobFieldType(type) ? 4 : 0;
    }
}

int compareGbkBytes(const char* a, qsizetype la, const char* b, qsizetype lb, bool caseInsensitive)
{
    const qsizetype n = std::min(la, lb);
    // Tells whether the current byte is the second of a double-byte character. One flag serves
    // both texts, because the loop goes on only while their bytes agree. Without it 0x81 0x61 and
    // 0x81 0x41, two different characters, would be folded into one.
    bool trail = false;
    for (qsizetype i = 0; i < n; ++i) {
        quint8 x = quint8(a[i]), y = quint8(b[i]);
        if (caseInsensitive && !trail) {
            if (x >= 'a' && x <= 'z') x = quint8(x - 32);
            if (y >= 'a' && y <= 'z') y = quint8(y - 32);
        }
        if (x != y) return x < y ? -1 : 1;
        trail = !trail && x >= 0x81;
    }
    // When one text begins with the other, the shorter one comes first.
    return sign(la, lb);
}

void MemRecordStore::setLayout(std::vector<MemField> fields)
{
    // Existing chunks were sized for the old layout, so they must go before m_dataSize changes.
    clearRecords();
    m_fields = std::move(fields);
    m_dataSize = 0;
    m_hasBlobs = false;
    for (MemField& f : m_fields) {
        f.width = memFieldWidth(f.type, f.size);
        // An Integer followed by a String(20) gets offsets 0 and 5: the first takes 1 + 4 bytes,
        // the second 1 + 21, and the block is 27 bytes long.
        f.offset = m_dataSize;
        m_dataSize += 1 + f.width;
        m_hasBlobs = m_hasBlobs || isBlobFieldType(f.type);
    }
}

int MemRecordStore::allocate()
{
    int slot;
    if (!m_free.empty()) {
        // A reused slot needs no clearing here, since release has zeroed its block; a new chunk is
        // zeroed when it is created.
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = m_counter++;
        // A chunk holds 1024 records, so slot 1023 still lies in chunk 0 and slot 1024 opens chunk
        // 1. Chunks are not moved when more are added, so a record pointer stays valid until
        // clearRecords.
        if (size_t(slot >> ChunkBits) >= m_chunks.size())
            m_chunks.emplace_back(new uchar[size_t(m_dataSize) << ChunkBits]());
        m_seq.push_back(0);
    }
    // When the number wraps round, 0 is skipped, because a sequence of 0 marks a free slot.
    if (++m_nextSeq == 0) ++m_nextSeq;
    m_seq[size_t(slot)] = m_nextSeq;
    if (addedLog) addedLog->push_back(slot);
    return slot;
}

void MemRecordStore::release(int slot)
{
    // Without this test a second release would put the slot on the free list twice, and two later
    // records would share it.
    if (!isLive(slot)) return;
    uchar* rec = record(slot);
    // The blobs have to go first: their handles are in the block that the next step wipes.
    releaseBlobs(rec);
    std::memset(rec, 0, size_t(m_dataSize));
    m_seq[size_t(slot)] = 0;
    m_free.push_back(slot);
}

void MemRecordStore::clearRecords()
{
    // The layout stays, and so does m_nextSeq: records added later continue the numbering instead
    // of starting again at 1.
    m_chunks.clear();
    m_seq.clear();
    m_free.clear();
    m_counter = 0;
    m_blobs.clear();
    m_freeBlobs.clear();
}

quint32 MemRecordStore::storeBlob(const QByteArray& bytes)
{
    if (!m_freeBlobs.empty()) {
        const quint32 h = m_freeBlobs.back();
        m_freeBlobs.pop_back();
        // A handle is the position in the list plus one, which leaves 0 to mean no blob.
        m_blobs[h - 1] = bytes;
        return h;
    }
    m_blobs.push_back(bytes);
    return quint32(m_blobs.size());
}

void MemRecordStore::releaseBlob(quint32 handle)
{
    if (handle == 0 || handle > m_blobs.size()) return;
    // The entry is emptied but stays in the list, so the other handles keep their positions. The
    // caller must overwrite or clear its own copy of the handle, or it would end up reading the
    // blob of whichever record gets the handle next.
    m_blobs[handle - 1] = QByteArray();
    m_freeBlobs.push_back(handle);
}

void MemRecordStore::releaseBlobs(uchar* rec)
{
    if (!m_hasBlobs) return;
    for (const MemField& f : m_fields)
        if (isBlobFieldType(f.type) && rec[f.offset]) {
            releaseBlob(load<quint32>(rec + f.offset + 1));
            // Clearing the flag and the handle keeps a second pass over the same block from
            // freeing the blob again.
            rec[f.offset] = 0;
            store<quint32>(rec + f.offset + 1, 0);
        }
}

QByteArray MemRecordStore::textBytes(const uchar* rec, int field) const
{
    const MemField& f = m_fields[size_t(field)];
    const uchar* p = rec + f.offset + 1;
    // The null flag is not looked at: a null text gives empty bytes because write zeroes its
    // value, so a caller that must tell the two apart uses isNull.
    return QByteArray(reinterpret_cast<const char*>(p), textLength(p, f.width));
}

QByteArray MemRecordStore::blobBytes(const uchar* rec, int field) const
{
    const MemField& f = m_fields[size_t(field)];
    if (!rec[f.offset]) return QByteArray();
    const quint32 h = load<quint32>(rec + f.offset + 1);
    return h > 0 && h <= m_blobs.size() ? m_blobs[h - 1] : QByteArray();
}

void MemRecordStore::setTextBytes(uchar* rec, int field, const QByteArray& gbk)
{
    const MemField& f = m_fields[size_t(field)];
    uchar* p = rec + f.offset + 1;
    // Zeroing the full width first supplies the terminator and removes the rest of a longer old
    // text.
    std::memset(p, 0, size_t(f.width));
    // Cut at a zero and to the declared size, never inside a double-byte character.
    qsizetype n = std::min<qsizetype>(textLength(reinterpret_cast<const uchar*>(gbk.constData()), int(gbk.size())), f.width - 1);
    qsizetype i = 0;
    // Steps over whole characters. With a declared size of 4, a letter followed by two double-byte
    // characters goes from 1 to 3 and stops, as the next step would reach 5; three bytes are
    // stored.
    while (i < n) {
        const qsizetype w = quint8(gbk[i]) >= 0x81 ? 2 : 1;
        if (i + w > n) break;
        i += w;
    }
    std::memcpy(p, gbk.constData(), size_t(i));
    rec[f.offset] = 1;
}

void MemRecordStore::setBlobBytes(uchar* rec, int field, const QByteArray& bytes)
{
    const MemField& f = m_fields[size_t(field)];
    // The old handle is freed before the new bytes are stored, so storeBlob takes that same handle
    // back at once.
    if (rec[f.offset]) releaseBlob(load<quint32>(rec + f.offset + 1));
    store<quint32>(rec + f.offset + 1, storeBlob(bytes));
    rec[f.offset] = 1;
}

QVariant MemRecordStore::value(const uchar* rec, int field) const
{
    using T = TFieldType;
    const MemField& f = m_fields[size_t(field)];
    if (!rec[f.offset]) return QVariant();
    const uchar* p = rec + f.offset + 1;
    switch (f.type) {
    case T::ftString:
    case T::ftFixedChar:
    case T::ftWideString:
        // fromRawData wraps the block's bytes without copying them, which holds here because they
        // are decoded within the same expression.
        return gbk::decode(QByteArray::fromRawData(reinterpret_cast<const char*>(p), textLength(p, f.width)));
    case T::ftSmallint:
        return qlonglong(load<qint16>(p));
    case T::ftWord:
        return qlonglong(load<quint16>(p));
    case T::ftBoolean:
        return load<qint16>(p) != 0;
    case T::ftInteger:
    case T::ftAutoInc:
        return qlonglong(load<qint32>(p));
    case T::ftLargeint:
        return qlonglong(load<qint64>(p));
    case T::ftFloat:
    case T::ftCurrency:
    case T::ftBCD:
        return load<double>(p);
    case T::ftDate:
        return QDateTime(dateOfDayNumber(load<qint32>(p)), QTime(0, 0));
    case T::ftTime:
        return QDateTime(QDate(1899, 12, 30), QTime::fromMSecsSinceStartOfDay(load<qint32>(p)));
    case T::ftDateTime: {
        // A date and time is one count of milliseconds, day number times 86400000 plus the time of
        // day: 172801000 splits into day 2 and 1000 ms, one second past midnight.
        const qint64 ms = qint64(std::llround(load<double>(p)));
        return QDateTime(dateOfDayNumber(ms / MSecsPerDay), QTime::fromMSecsSinceStartOfDay(int(ms % MSecsPerDay)));
    }
    case T::ftBytes:
        return QByteArray(reinterpret_cast<const char*>(p), f.width);
    case T::ftMemo:
    case T::ftFmtMemo:
        return gbk::decode(blobBytes(rec, field));
    default:
        if (isBlobFieldType(f.type)) return blobBytes(rec, field);
        return QVariant();
    }
}

void MemRecordStore::read(const uchar* rec, QVector<QVariant>& values) const
{
    values.resize(qsizetype(m_fields.size()));
    for (int i = 0; i < int(m_fields.size()); ++i) values[i] = value(rec, i);
}

void MemRecordStore::write(uchar* rec, int field, const QVariant& v, bool withBlobs)
{
    using T = TFieldType;
    const MemField& f = m_fields[size_t(field)];
    uchar* p = rec + f.offset + 1;
    if (isBlobFieldType(f.type)) {
        // A key record must not own blobs, since nothing frees them with it.
        if (!withBlobs) return;
        if (v.isNull()) {
            if (rec[f.offset]) releaseBlob(load<quint32>(p));
            rec[f.offset] = 0;
            store<quint32>(p, 0);
            return;
        }
        const bool memo = f.type == T::ftMemo || f.type == T::ftFmtMemo;
        return setBlobBytes(rec, field, memo ? gbk::encode(v.toString()) : v.toByteArray());
    }
    if (v.isNull()) {
        rec[f.offset] = 0;
        // The value bytes are cleared along with the flag, so that textBytes finds an empty text
        // in a null field.
        std::memset(p, 0, size_t(f.width));
        return;
    }
    switch (f.type) {
    case T::ftString:
    case T::ftFixedChar:
    case T::ftWideString:
        return setTextBytes(rec, field, gbk::encode(v.toString()));
    case T::ftSmallint:
        store<qint16>(p, qint16(v.toLongLong()));
        break;
    case T::ftWord:
        store<quint16>(p, quint16(v.toLongLong()));
        break;
    case T::ftBoolean:
        store<qint16>(p, v.toBool() ? 1 : 0);
        break;
    case T::ftInteger:
    case T::ftAutoInc:
        store<qint32>(p, qint32(v.toLongLong()));
        break;
    case T::ftLargeint:
        store<qint64>(p, v.toLongLong());
        break;
    case T::ftFloat:
    case T::ftCurrency:
    case T::ftBCD:
        store<double>(p, v.toDouble());
        break;
    case T::ftDate:
        // Dates and times fill only the first four of their eight bytes, as a 32-bit integer;
        // value and compare load them the same way.
        store<qint32>(p, dayNumber(db::dateTimeFromSql(v).date()));
        break;
    case T::ftTime:
        store<qint32>(p, db::dateTimeFromSql(v).time().msecsSinceStartOfDay());
        break;
    case T::ftDateTime: {
        const QDateTime d = db::dateTimeFromSql(v);
        // A double holds such counts exactly: even the last day of year 9999 gives about 3.2e14,
        // well below 2^53.
        store<double>(p, double(dayNumber(d.date())) * MSecsPerDay + d.time().msecsSinceStartOfDay());
        break;
    }
    case T::ftBytes: {
        const QByteArray b = v.toByteArray();
        // Shorter input is filled up with zeros and longer input is cut to the field's width.
        std::memset(p, 0, size_t(f.width));
        std::memcpy(p, b.constData(), size_t(std::min<qsizetype>(b.size(), f.width)));
        break;
    }
    default:
        break; // ADT and Array hold nothing of their own
    }
    rec[f.offset] = 1;
}

int MemRecordStore::compare(const uchar* a, const uchar* b, const int* fields, int count,
                            TQvMemTableCompareOptions options) const
{
    using T = TFieldType;
    // Fields are compared in the order given, and the first difference decides; equal fields, or a
    // count of 0, give 0.
    for (int k = 0; k < count; ++k) {
        const MemField& f = m_fields[size_t(fields[k])];
        const bool an = a[f.offset] != 0, bn = b[f.offset] != 0;
        if (!an || !bn) {
            // With one null the record holding it comes first; with two nulls the field counts as
            // equal and the next one is tried.
            if (an != bn) return an ? 1 : -1;
            continue;
        }
        const uchar* x = a + f.offset + 1;
        const uchar* y = b + f.offset + 1;
        int c = 0;
        switch (f.type) {
        case T::ftString:
        case T::ftFixedChar:
        case T::ftWideString: {
            const qsizetype lx = textLength(x, f.width);
            qsizetype ly = textLength(y, f.width);
            // Only b is shortened, so the partial key must be passed as a: "AB" against "ABC"
            // gives 0, but "ABC" against "AB" gives 1.
            if (options.testFlag(TQvMemTableCompareOption::mtcoPartialKey)) ly = std::min(ly, lx);
            c = compareGbkBytes(reinterpret_cast<const char*>(x), lx, reinterpret_cast<const char*>(y), ly,
                                options.testFlag(TQvMemTableCompareOption::mtcoCaseInsensitive));
            break;
        }
        case T::ftSmallint: c = sign(load<qint16>(x), load<qint16>(y)); break;
        case T::ftWord: c = sign(load<quint16>(x), load<quint16>(y)); break;
        // Both sides are reduced to true or false first, so any two nonzero values are equal, and
        // false comes before true.
        case T::ftBoolean: c = sign(load<qint16>(x) != 0, load<qint16>(y) != 0); break;
        case T::ftInteger:
        case T::ftAutoInc:
        case T::ftDate:
        case T::ftTime: c = sign(load<qint32>(x), load<qint32>(y)); break;
        case T::ftLargeint: c = sign(load<qint64>(x), load<qint64>(y)); break;
        case T::ftFloat:
        case T::ftCurrency:
        case T::ftDateTime: c = sign(load<double>(x), load<double>(y)); break;
        default: break;
        }
        if (c != 0) return c;
    }
    return 0;
}

} // namespace qv
