#pragma once
// Where a memory table keeps its records: fixed-size blocks laid out once at open, numbered by
// slot, in chunks so that a million records cost little more than their bytes. Attached tables
// share one store. Values are converted between the blocks and the data set's variants here,
// and records are compared here, by type on their bytes.
//
// What it keeps true:
// - A record's block is a null-flag byte plus the value bytes for each field, in field order
//   (a String(20) takes 22 bytes, a Currency 9, a Boolean 3); texts are GBK.
// - A freed slot is reused before the slot counter grows, the last freed first.
// - A blob value belongs to exactly one stored record and is freed with it.

#include "library/data/MemTableTypes.h"

#include <QByteArray>
#include <QVariant>
#include <memory>
#include <vector>

namespace qv {

class TQvCustomMemTable;

struct MemField {
    TFieldType type = TFieldType::ftString;
    int size = 0;   // declared size
    int offset = 0; // of the null flag; the value follows it
    int width = 0;  // value bytes
};

// The value bytes a field of this type and declared size takes.
int memFieldWidth(TFieldType type, int size);

class MemRecordStore {
public:
    static constexpr int SlotLimit = 0x7FFFFFCF;

    // Only while the store holds no record.
    void setLayout(std::vector<MemField> fields);
    const std::vector<MemField>& fields() const { return m_fields; }
    int dataSize() const { return m_dataSize; }

    // A new zero-filled record; its slot.
    int allocate();
    void release(int slot);
    void clearRecords();
    // Slots handed out so far (the length of the record list), live or free.
    int slotCount() const { return m_counter; }
    int liveCount() const { return m_counter - int(m_free.size()); }
    bool isLive(int slot) const { return slot >= 0 && slot < m_counter && m_seq[size_t(slot)] != 0; }
    // Increases with every record stored: the order records were added in.
    quint32 sequence(int slot) const { return m_seq[size_t(slot)]; }
    bool counterOverflow() const { return m_counter > SlotLimit; }
    uchar* record(int slot) { return m_chunks[size_t(slot) >> ChunkBits].get() + size_t(slot & ChunkMask) * size_t(m_dataSize); }
    const uchar* record(int slot) const { return const_cast<MemRecordStore*>(this)->record(slot); }

    QVariant value(const uchar* rec, int field) const;
    void read(const uchar* rec, QVector<QVariant>& values) const;
    // Stores a value into a stored record (freeing a blob it replaces) or into a key record
    // (withBlobs false: blob fields are left alone). The value is of the field's data-set type.
    void write(uchar* rec, int field, const QVariant& value, bool withBlobs = true);
    bool isNull(const uchar* rec, int field) const { return rec[m_fields[size_t(field)].offset] == 0; }
    // The raw value bytes of a text field (up to its terminating zero).
    QByteArray textBytes(const uchar* rec, int field) const;
    // The stored bytes of a blob field (GBK for memos).
    QByteArray blobBytes(const uchar* rec, int field) const;
    void setTextBytes(uchar* rec, int field, const QByteArray& gbk);
    void setBlobBytes(uchar* rec, int field, const QByteArray& bytes);

    // Compares two records on the fields, as an index orders them: null first, texts by their
    // GBK bytes (ASCII letters folded with caseInsensitive; with partialKey b's text cut to the
    // length of a's), numbers and dates by value; BCD, Bytes, ADT and Array always equal.
    int compare(const uchar* a, const uchar* b, const int* fields, int count,
                TQvMemTableCompareOptions options) const;

    // Tables that share this store: the owner first, then its attachments.
    std::vector<TQvCustomMemTable*> tables;
    // While a file is read: every slot added, so a failed read can take them out again.
    std::vector<int>* addedLog = nullptr;

private:
    static constexpr int ChunkBits = 10;
    static constexpr int ChunkMask = (1 << ChunkBits) - 1;
    quint32 storeBlob(const QByteArray& bytes);
    void releaseBlob(quint32 handle);
    void releaseBlobs(uchar* rec);

    std::vector<MemField> m_fields;
    int m_dataSize = 0;
    bool m_hasBlobs = false;
    std::vector<std::unique_ptr<uchar[]>> m_chunks;
    std::vector<quint32> m_seq; // per slot; 0 while free
    std::vector<int> m_free;
    int m_counter = 0;
    quint32 m_nextSeq = 0;
    std::vector<QByteArray> m_blobs; // handle - 1
    std::vector<quint32> m_freeBlobs;
};

// GBK bytes compared with ASCII letters folded; trail bytes of double-byte characters are
// never folded.
int compareGbkBytes(const char* a, qsizetype la, const char* b, qsizetype lb, bool caseInsensitive);

// Day numbers and milliseconds of the record forms of dates and times.
qint32 dayNumber(const QDate& date);
QDate dateOfDayNumber(qint64 day);

} // namespace qv
