#pragma once
// The data grid's link to its data set. Like the classic grid link it keeps a window of as many
// records as rows are visible: buffer row 0 is data set row FirstRow(), the active record is the
// current row's place in that window, and scrolling the data set slides the window only as far
// as needed to keep the current row inside it. The grid reads every value straight from the
// data set through that window; nothing is copied.
//
// What it keeps true: the current row (when there is one) lies inside the window, and the window
// stays full whenever the data set has enough rows.

#include "platform/db/DataLink.h"

#include <QVector>

namespace qv
{

class TQvDBGrid;

class TGridDataLink : public db::DataLink
{
public:
    explicit TGridDataLink(TQvDBGrid* grid);

    TQvDBGrid* Grid() const { return m_grid; }
    // Leaves the data source without telling the grid (the grid is being destroyed).
    void Detach();
    // The current row's place in the window (0 when the data set has no rows).
    int ActiveRecord() const;
    // Records in the window.
    int RecordCount() const;
    int BufferCount() const { return m_bufferCount; }
    void SetBufferCount(int value);
    // The data set row shown in buffer row 0.
    int FirstRow() const { return m_first; }
    bool Eof() const;
    bool Bof() const;
    int MoveBy(int distance);

    // The editor's text waits to be written into the field.
    bool Modified() const { return m_modified; }
    void SetModified() { m_modified = true; }
    // Writes the editor's pending text into the field now.
    void UpdateRecord() { updateData(); }
    // Esc: a pending text is dropped first; without one the record's changes are cancelled.
    void Reset();
    virtual bool IsAggRow() const { return false; }

    // Field index per grid column (-1: the column has no field).
    const QVector<int>& FieldMap() const { return m_fieldMap; }
    void ClearMapping() { m_fieldMap.clear(); }
    void AddMapping(int fieldIndex);
    bool SparseMap() const { return m_sparseMap; }
    void SetSparseMap(bool value) { m_sparseMap = value; }

protected:
    void activeChanged() override;
    void dataSetChanged() override;
    void dataSetScrolled(int distance) override;
    void recordChanged(db::Field* field) override;
    void editingChanged() override;
    void updateData() override;
    void layoutChanged() override;

private:
    // Slides the window to hold the current row; returns how far it moved.
    int adjust();

    TQvDBGrid* m_grid;
    int m_first = 0;
    int m_bufferCount = 1;
    bool m_modified = false;
    bool m_inUpdateData = false;
    bool m_sparseMap = false;
    bool m_detached = false;
    QVector<int> m_fieldMap;
};

} // namespace qv
