/*
 * Keeps a list of slot numbers in row order or key order and searches it by halving where the
 * flags allow that, or from end to end where they do not. Records stay in the table's store;
 * comparisons fetch them by slot, so an entry must name a stored record when keys are compared. A
 * rebuild collects the live slots and sorts them, after which single changes go through
 * insertPosition, insertAt and erase. The searches trust the ordered flag, so an index must be
 * rebuilt before key searches if it is not set.
 */
#include "library/data/QvIndex.h"

#include "library/data/MemRecordStore.h"
#include "library/data/QvCustomMemTable.h"

#include <algorithm>

namespace qv {

TQvIndex::TQvIndex(TQvCustomMemTable* owner, const QString& indexName, const QString& names,
                   TIndexOptions indexOptions, bool isSorted)
    : name(indexName), table(owner), fieldNames(names), options(indexOptions), sorted(isSorted)
{
    if (options.testFlag(TIndexOption::ixDescending))
        compareOptions |= TQvMemTableCompareOption::mtcoDescending;
    if (options.testFlag(TIndexOption::ixCaseInsensitive))
        compareOptions |= TQvMemTableCompareOption::mtcoCaseInsensitive;
    if (!fieldNames.isEmpty()) keyFields = table->resolveKeyFields(fieldNames);
    // An index over no records is complete as it stands. With records present it starts unordered
    // and needs a rebuild.
    ordered = !table->m_store || table->m_store->liveCount() == 0;
}

const MemRecordStore& TQvIndex::store() const
{
    return *table->m_store;
}

bool TQvIndex::maintained() const
{
    return table->m_enableIndexes && !options.testFlag(TIndexOption::ixNonMaintained);
}

// Equal keys are decided by storage sequence, so two different records do not tie. The descending
// sign applies to that decision too: with equal keys, sequences 3 and 8 give -1 ascending but 1
// descending, which puts 8 first.
int TQvIndex::compareSlots(int a, int b) const
{
    const MemRecordStore& s = store();
    int c = s.compare(s.record(a), s.record(b), keyFields.data(), int(keyFields.size()),
                      compareOptions & TQvMemTableCompareOption::mtcoCaseInsensitive);
    if (c == 0) {
        const quint32 x = s.sequence(a), y = s.sequence(b);
        c = x < y ? -1 : (y < x ? 1 : 0);
    }
    return compareOptions.testFlag(TQvMemTableCompareOption::mtcoDescending) ? -c : c;
}

// The direction bit in opts is dropped, since the index's own direction decides the sign. A
// negative result means the key belongs before the slot's record in this index. A count above the
// number of key fields is cut down to it.
int TQvIndex::compareKey(const uchar* key, int slot, int count, TQvMemTableCompareOptions opts) const
{
    const MemRecordStore& s = store();
    const int c = s.compare(key, s.record(slot), keyFields.data(), std::min(count, int(keyFields.size())),
                            opts & ~TQvMemTableCompareOptions(TQvMemTableCompareOption::mtcoDescending));
    return compareOptions.testFlag(TQvMemTableCompareOption::mtcoDescending) ? -c : c;
}

void TQvIndex::rebuild()
{
    const MemRecordStore& s = store();
    // Cleared first, so that an exception during filling or sorting leaves the index marked as
    // unusable for halving.
    ordered = false;
    entries.clear();
    entries.reserve(size_t(s.liveCount()));
    for (int slot = 0; slot < s.slotCount(); ++slot)
        if (s.isLive(slot)) entries.push_back(slot);
    slotOrdered = true;
    if (sorted && !entries.empty())
        std::sort(entries.begin(), entries.end(), [this](int a, int b) { return compareSlots(a, b) < 0; });
    ordered = true;
    // After sorting, equal keys stand side by side, so comparing neighbours finds every duplicate.
    // The ordered flag is already set when this raises.
    if (options.testFlag(TIndexOption::ixUnique))
        for (size_t i = 1; i < entries.size(); ++i)
            if (compareKey(s.record(entries[i - 1]), entries[i], int(keyFields.size()), compareOptions) == 0)
                throw EMemTableError(QStringLiteral("Duplicate index value. Operation aborted."));
}

int TQvIndex::insertPosition(int slot) const
{
    const auto at = std::lower_bound(entries.begin(), entries.end(), slot,
                                     [this](int e, int s) { return compareSlots(e, s) < 0; });
    return int(at - entries.begin());
}

// Tries halving first and falls through to a plain scan. The scan also finds a record that does
// not stand where its present key would place it, at the cost of a full pass.
int TQvIndex::find(int slot) const
{
    if (rowOrder && slotOrdered) {
        const auto at = std::lower_bound(entries.begin(), entries.end(), slot);
        if (at != entries.end() && *at == slot) return int(at - entries.begin());
    } else if (!rowOrder && ordered && store().isLive(slot)) {
        const int pos = insertPosition(slot);
        if (pos < int(entries.size()) && entries[size_t(pos)] == slot) return pos;
    }
    const auto at = std::find(entries.begin(), entries.end(), slot);
    return at == entries.end() ? -1 : int(at - entries.begin());
}

// After a match the search goes on to the left. With keys 10, 20, 20, 30 and key 20 it hits
// position 2, then 1, then sees 10 at position 0 and returns 1. Rounding mid up is harmless,
// because both bounds move past it.
int TQvIndex::findKey(const uchar* key, int count, TQvMemTableCompareOptions opts) const
{
    int lo = 0, hi = int(entries.size()) - 1, found = -1;
    while (lo <= hi) {
        const int mid = (lo + hi + 1) / 2;
        const int c = compareKey(key, entries[size_t(mid)], count, opts);
        if (c == 0) {
            found = mid;
            hi = mid - 1; // go on to the first equal entry
        } else if (c < 0) {
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    return found;
}

bool TQvIndex::hasDuplicate(const uchar* key, int self) const
{
    const int n = int(keyFields.size());
    if (ordered && sorted) {
        // Starts at the first equal entry and walks the run of equal keys, since self may be one
        // of them and must not count as its own duplicate.
        for (int pos = findKey(key, n, compareOptions); pos >= 0 && pos < int(entries.size()); ++pos) {
            if (compareKey(key, entries[size_t(pos)], n, compareOptions) != 0) break;
            if (entries[size_t(pos)] != self) return true;
        }
        return false;
    }
    for (int slot : entries)
        if (slot != self && compareKey(key, slot, n, compareOptions) == 0) return true;
    return false;
}

// A position out of range is pulled to the nearest end. Row order loses slotOrdered when the new
// slot does not fit between its neighbours: slot 3 put at position 1 of 0, 1, 2 fails because 3 is
// not below 1. The flag does not return here.
void TQvIndex::insertAt(int pos, int slot)
{
    pos = std::clamp(pos, 0, int(entries.size()));
    if (rowOrder && slotOrdered) {
        const bool ascending = (pos == 0 || entries[size_t(pos) - 1] < slot)
                               && (pos == int(entries.size()) || slot < entries[size_t(pos)]);
        slotOrdered = ascending;
    }
    entries.insert(entries.begin() + pos, slot);
}

// The position must exist, so a -1 from find has to be caught by the caller. Removing an entry
// cannot disturb the order of the rest.
void TQvIndex::erase(int pos)
{
    entries.erase(entries.begin() + pos);
}

} // namespace qv
