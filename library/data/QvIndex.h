#pragma once
// One order of a memory table's records: a list of slots, either the row order (the order the
// records were added or inserted in) or sorted on key fields. Records with equal keys keep the
// order they were stored in; a descending index reverses both.
//
// What it keeps true:
// - An ordered index holds every stored record in its order; an index that is not ordered
//   (indexes switched off, a non-maintained index, a failed rebuild) is rebuilt before it is
//   trusted again, and a removed record is taken out of every index at once.

#include "library/data/MemTableTypes.h"

#include <QString>
#include <vector>

namespace qv {

class TQvCustomMemTable;
class MemRecordStore;

class TQvIndex {
public:
    static inline const QString RowOrderName = QStringLiteral("__MT__ROWORDER");

    TQvIndex(TQvCustomMemTable* table, const QString& name, const QString& fieldNames,
             TIndexOptions options, bool sorted);

    QString name;
    std::vector<qint32> entries;
    TQvCustomMemTable* table;
    QString fieldNames;
    std::vector<int> keyFields;
    TIndexOptions options;
    TQvMemTableCompareOptions compareOptions;
    bool ordered = false;
    bool sorted = false;
    bool rowOrder = false;
    // Row order only: the entries ascend by slot, so a slot is found by halving.
    bool slotOrdered = true;
    int position = 0;

    bool maintained() const;
    // Every stored record, in slot order, then sorted; a duplicate in a unique index raises
    // after the sort (the index stays sorted and ordered).
    void rebuild();
    // Position of a stored record; -1 when the index does not hold it.
    int find(int slot) const;
    // Position at which a stored record belongs in a sorted ordered index.
    int insertPosition(int slot) const;
    // First position whose leading `count` key fields equal those of the key record; -1 when
    // none. Needs an ordered sorted index.
    int findKey(const uchar* key, int count, TQvMemTableCompareOptions options) const;
    // Compares the key record with a stored record on the leading `count` key fields, in this
    // index's direction.
    int compareKey(const uchar* key, int slot, int count, TQvMemTableCompareOptions options) const;
    // Whether the unique key of the key record is held by a record other than `self`.
    bool hasDuplicate(const uchar* key, int self) const;

    void insertAt(int pos, int slot);
    void erase(int pos);

private:
    const MemRecordStore& store() const;
    int compareSlots(int a, int b) const;
};

} // namespace qv
