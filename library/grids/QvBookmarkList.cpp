/*
 * Holds the selection as an array of bookmark ids without duplicates and answers whether a record
 * is in it. Single-bookmark tests and changes go through Find(), whose last answer is cached, so
 * any change to the array has to reset that cache; changed() does this and repaints the grid.
 * Operations on the current row throw when the data set is closed, while SelectAll() and Delete()
 * just return.
 */
#include "library/grids/QvBookmarkList.h"

#include "library/grids/QvDBGrid.h"
#include "platform/db/DbError.h"

#include <algorithm>

namespace qv
{

TBookmarkList::TBookmarkList(TQvDBGrid* grid) : m_grid(grid) {}

int TBookmarkList::Compare(const db::Bookmark& a, const db::Bookmark& b)
{
    return a.id < b.id ? -1 : (a.id > b.id ? 1 : 0);
}

db::Bookmark TBookmarkList::GetItem(int index) const
{
    if (index < 0 || index >= m_items.size())
        throw sys::Error(QStringLiteral("List index out of bounds (%1)").arg(index));
    return db::Bookmark{m_items[index]};
}

db::Bookmark TBookmarkList::CurrentRow() const
{
    db::DataSet* ds = m_grid->DataSet();
    if (!m_linkActive || !ds || !ds->isActive())
        throw db::DbError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    return ds->bookmark();
}

// With ids 3, 7 and 9, looking for 5 gives index 1 and false, and inserting at 1 keeps the order.
// The cache remembers misses as well as hits.
bool TBookmarkList::Find(const db::Bookmark& bookmark, int& index) const
{
    if (bookmark.id == m_cacheId) {
        index = m_cacheIndex;
        return m_cacheFound;
    }
    const auto it = std::lower_bound(m_items.begin(), m_items.end(), bookmark.id);
    index = int(it - m_items.begin());
    const bool found = it != m_items.end() && *it == bookmark.id;
    m_cacheId = bookmark.id;
    m_cacheIndex = index;
    m_cacheFound = found;
    return found;
}

bool TBookmarkList::IsSelected(const db::Bookmark& bookmark) const
{
    if (!bookmark.isValid() || m_items.isEmpty()) return false;
    int index;
    return Find(bookmark, index);
}

bool TBookmarkList::CurrentRowSelected() const
{
    return IsSelected(CurrentRow());
}

void TBookmarkList::SetSelected(const db::Bookmark& bookmark, bool value)
{
    if (!bookmark.isValid()) return;
    int index;
    const bool found = Find(bookmark, index);
    if (found == value) return;
    // The index from Find() serves both cases: the insertion point for a new id, the position of
    // an existing one.
    if (value)
        m_items.insert(index, bookmark.id);
    else
        m_items.remove(index);
    changed();
}

void TBookmarkList::SetCurrentRowSelected(bool value)
{
    SetSelected(CurrentRow(), value);
}

void TBookmarkList::Clear()
{
    if (m_items.isEmpty()) return;
    m_items.clear();
    changed();
}

void TBookmarkList::SelectAll()
{
    db::DataSet* ds = m_grid->DataSet();
    if (!ds || !ds->isActive() || !m_linkActive) return;
    m_items.reserve(m_items.size() + ds->rowCount());
    for (int row = 0; row < ds->rowCount(); ++row)
        if (const db::Bookmark b = ds->rowBookmark(row); b.isValid()) m_items.append(b.id);
    // Row order need not be id order, and records selected earlier are now in the array twice.
    // Both must be put right before the next binary search.
    std::sort(m_items.begin(), m_items.end());
    m_items.erase(std::unique(m_items.begin(), m_items.end()), m_items.end());
    changed();
}

void TBookmarkList::Delete()
{
    db::DataSet* ds = m_grid->DataSet();
    if (!ds || !ds->isActive() || m_items.isEmpty()) return;
    ds->disableControls();
    try {
        // Going backwards keeps the remaining indexes valid. An id leaves the array only after its
        // record is deleted, so when a deletion throws, that record and those not yet reached stay
        // selected.
        for (int i = m_items.size() - 1; i >= 0; --i) {
            const db::Bookmark b{m_items[i]};
            // A bookmark whose record is already gone is only dropped from the list.
            if (ds->bookmarkValid(b)) {
                ds->gotoBookmark(b);
                ds->deleteRecord();
            }
            m_items.remove(i);
            // Reset in every round, as a lookup made during the next deletion must not get a
            // position from before this removal.
            m_cacheId = -1;
        }
    } catch (...) {
        m_cacheId = -1;
        ds->enableControls();
        throw;
    }
    ds->enableControls();
    changed();
}

void TBookmarkList::SetLinkActive(bool value)
{
    // The selection never outlives a change of link state, in either direction.
    Clear();
    m_linkActive = value;
}

void TBookmarkList::changed()
{
    m_cacheId = -1;
    m_grid->InvalidateGrid();
}

} // namespace qv
