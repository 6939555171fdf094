#pragma once
// The data grid's multi-selection: the bookmarks of the selected records, kept sorted by the
// data set's bookmark order, with a one-entry cache for the row being painted or tested.

#include "platform/db/DataSet.h"

#include <QVector>

namespace qv
{

class TQvDBGrid;

class TBookmarkList
{
public:
    explicit TBookmarkList(TQvDBGrid* grid);

    int GetCount() const { return int(m_items.size()); }
    int Count() const { return GetCount(); }
    db::Bookmark GetItem(int index) const;
    // Whether the current record is selected; raises on a closed data set.
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool value);
    bool IsSelected(const db::Bookmark& bookmark) const;
    void SetSelected(const db::Bookmark& bookmark, bool value);
    // Binary search; index is where the bookmark is or would go.
    bool Find(const db::Bookmark& bookmark, int& index) const;
    void Clear();
    // Every record of the data set joins the selection (one repaint); the cursor stays.
    void SelectAll();
    // Deletes the selected records from the last in list order to the first.
    void Delete();
    void SetLinkActive(bool value);
    // The current record's bookmark; raises "Cannot perform this operation on a closed dataset".
    db::Bookmark CurrentRow() const;
    static int Compare(const db::Bookmark& a, const db::Bookmark& b);

private:
    void changed();

    TQvDBGrid* m_grid;
    QVector<qint64> m_items;
    bool m_linkActive = false;
    mutable qint64 m_cacheId = -1;
    mutable int m_cacheIndex = 0;
    mutable bool m_cacheFound = false;
};

} // namespace qv
