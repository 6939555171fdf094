#pragma once
// The data grid's collection of columns. It is customized when its first column is stored (the
// program built the columns), default otherwise (the grid's layout makes one column per field).
// Changes of one column repaint that column; changes of the whole collection lay the grid out
// again, once, when the outermost update bracket closes.

#include "library/grids/QvColumn.h"

#include <memory>
#include <vector>

namespace qv
{

enum class TQvDBGridColumnsState { csDefault, csCustomized };

class TQvDBGridColumns
{
public:
    explicit TQvDBGridColumns(TQvDBGrid* grid);
    virtual ~TQvDBGridColumns();
    TQvDBGridColumns(const TQvDBGridColumns&) = delete;
    TQvDBGridColumns& operator=(const TQvDBGridColumns&) = delete;

    TQvDBGrid* Grid() const { return m_grid; }
    // Appends a new stored column.
    TQvColumn* Add();
    // The column at index; an index outside 0..Count-1 raises the list-index error.
    TQvColumn* GetColumn(int index) const;
    TQvColumn* operator[](int index) const { return GetColumn(index); }
    int Count() const { return int(m_items.size()); }
    void Delete(int index);
    void Clear();
    void Move(int fromIndex, int toIndex);
    int IndexOf(const TQvColumn* column) const;

    TQvDBGridColumnsState State() const;
    void SetState(TQvDBGridColumnsState value);
    void RebuildColumns();
    void RestoreDefaults();
    void Assign(const TQvDBGridColumns& source);

    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return m_updateCount > 0; }

protected:
    // A new, empty item; descendants of the grid return their own column class.
    virtual std::unique_ptr<TQvColumn> CreateItem();
    // A column changed (nullptr: the whole collection).
    void Update(TQvColumn* item);
    // Appends a column that the grid's layout made for a field.
    TQvColumn* AddDefault();

private:
    friend class TQvColumn;
    friend class TQvDBGrid;
    TQvDBGrid* m_grid;
    std::vector<std::unique_ptr<TQvColumn>> m_items;
    int m_updateCount = 0;
    bool m_changedWhileUpdating = false;
};

} // namespace qv
