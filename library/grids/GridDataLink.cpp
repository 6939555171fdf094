/*
 * Passes data set events on to the grid and keeps a sliding window of records in step with them.
 * The activation, change and scroll handlers re-fit the window with adjust() before they call the
 * grid, so the grid then works from a current first row. Editor text marked by SetModified() stays
 * pending until updateData() has the grid write it, or until a reset, record change or data set
 * change drops it.
 */
#include "library/grids/GridDataLink.h"

#include "library/grids/QvDBGrid.h"

#include <algorithm>

namespace qv
{

TGridDataLink::TGridDataLink(TQvDBGrid* grid) : m_grid(grid) {}

int TGridDataLink::ActiveRecord() const
{
    const db::DataSet* ds = dataSet();
    if (!active() || !ds || ds->currentRow() < 0) return 0;
    return ds->currentRow() - m_first;
}

int TGridDataLink::RecordCount() const
{
    const db::DataSet* ds = dataSet();
    if (!active() || !ds) return 0;
    // Rows can vanish before adjust() runs: first row 8 with 5 rows left gives -3, which becomes
    // 0.
    return std::clamp(ds->rowCount() - m_first, 0, m_bufferCount);
}

void TGridDataLink::SetBufferCount(int value)
{
    // With a size of 0, adjust() would put the first row one past the current row.
    value = std::max(1, value);
    if (value == m_bufferCount) return;
    m_bufferCount = value;
    adjust();
}

bool TGridDataLink::Eof() const
{
    const db::DataSet* ds = dataSet();
    return !active() || !ds || ds->eof();
}

bool TGridDataLink::Bof() const
{
    const db::DataSet* ds = dataSet();
    return !active() || !ds || ds->bof();
}

int TGridDataLink::MoveBy(int distance)
{
    db::DataSet* ds = dataSet();
    if (!active() || !ds) return 0;
    return ds->moveBy(distance);
}

// With 10 rows, a window of 5 and first row 0, a move to row 7 makes the first row 3 and returns
// 3. The inner max keeps the clamp's upper bound from going negative when rows are fewer than the
// window.
int TGridDataLink::adjust()
{
    const db::DataSet* ds = dataSet();
    const int old = m_first;
    if (!active() || !ds || ds->rowCount() == 0) {
        m_first = 0;
        return m_first - old;
    }
    const int n = ds->rowCount();
    const int cur = std::max(0, ds->currentRow());
    if (cur < m_first)
        m_first = cur;
    else if (cur >= m_first + m_bufferCount)
        m_first = cur - m_bufferCount + 1;
    // The window stays full while there are rows enough.
    m_first = std::clamp(m_first, 0, std::max(0, n - m_bufferCount));
    return m_first - old;
}

void TGridDataLink::AddMapping(int fieldIndex)
{
    m_fieldMap.append(fieldIndex);
}

void TGridDataLink::Reset()
{
    if (m_modified) {
        // Lowered before the call, so Modified() already reads false while the grid handles it.
        m_modified = false;
        m_grid->RecordChanged(nullptr);
    } else if (db::DataSet* ds = dataSet(); ds && active()) {
        ds->cancel();
    }
}

void TGridDataLink::Detach()
{
    // Raised first, so that a notification set off by leaving the source is ignored.
    m_detached = true;
    setDataSource(nullptr);
}

void TGridDataLink::activeChanged()
{
    if (m_detached) return;
    m_first = 0;
    m_modified = false;
    adjust();
    m_grid->LinkActive(active());
}

void TGridDataLink::dataSetChanged()
{
    if (m_detached) return;
    adjust();
    m_grid->DataChanged();
    m_modified = false;
}

void TGridDataLink::dataSetScrolled(int)
{
    if (m_detached) return;
    // The grid gets the window's shift, not the cursor's distance: 0 if the row stayed inside.
    m_grid->Scroll(adjust());
}

void TGridDataLink::recordChanged(db::Field* field)
{
    if (m_detached) return;
    m_grid->RecordChanged(field);
    m_modified = false;
}

void TGridDataLink::editingChanged()
{
    if (m_detached) return;
    m_grid->EditingChanged();
}

void TGridDataLink::updateData()
{
    // Stops re-entry while the grid is writing. If UpdateData() throws, m_modified is not cleared
    // here, so the text can be tried again.
    if (m_inUpdateData || m_detached) return;
    m_inUpdateData = true;
    try {
        if (m_modified) m_grid->UpdateData();
        m_modified = false;
    } catch (...) {
        m_inUpdateData = false;
        throw;
    }
    m_inUpdateData = false;
}

void TGridDataLink::layoutChanged()
{
    if (m_detached) return;
    m_grid->m_layoutFromDataset = true;
    try {
        m_grid->LayoutChanged();
    } catch (...) {
        m_grid->m_layoutFromDataset = false;
        throw;
    }
    m_grid->m_layoutFromDataset = false;
    // The window is re-fitted only after the new layout stands.
    dataSetChanged();
}

} // namespace qv
