/*
 * Keeps a grid's columns in display order and tells the grid when they change. Public changes of
 * the list end in Update(nullptr), which asks the grid for a new layout; inside BeginUpdate and
 * EndUpdate it only sets a flag, which the outermost EndUpdate turns into one layout. New columns
 * come from CreateItem, so an override decides the class of all of them. AddDefault alone appends
 * without reporting.
 */
#include "library/grids/QvDBGridColumns.h"

#include "library/grids/QvDBGrid.h"
#include "platform/db/DataSet.h"
#include "platform/sys/Errors.h"

namespace qv
{

TQvDBGridColumns::TQvDBGridColumns(TQvDBGrid* grid) : m_grid(grid) {}

TQvDBGridColumns::~TQvDBGridColumns()
{
    // Columns must not report to a grid that is going away.
    m_grid = nullptr;
    m_items.clear();
}

std::unique_ptr<TQvColumn> TQvDBGridColumns::CreateItem()
{
    return std::make_unique<TQvColumn>(this);
}

TQvColumn* TQvDBGridColumns::Add()
{
    if (m_grid) m_grid->BeginLayout();
    TQvColumn* c = nullptr;
    try {
        m_items.push_back(CreateItem());
        c = m_items.back().get();
        Update(nullptr);
    } catch (...) {
        // The layout bracket is closed on the failure path too, so the grid's BeginLayout and
        // EndLayout calls stay paired.
        if (m_grid) m_grid->EndLayout();
        throw;
    }
    if (m_grid) m_grid->EndLayout();
    return c;
}

TQvColumn* TQvDBGridColumns::AddDefault()
{
    m_items.push_back(CreateItem());
    // Not stored, so State() still reads csDefault when this is the first column. There is no
    // Update here: the layout makes these columns, and a report would ask for another layout.
    m_items.back()->m_stored = false;
    return m_items.back().get();
}

TQvColumn* TQvDBGridColumns::GetColumn(int index) const
{
    if (index < 0 || index >= Count())
        throw sys::Error(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_items[size_t(index)].get();
}

int TQvDBGridColumns::IndexOf(const TQvColumn* column) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == column) return int(i);
    return -1;
}

void TQvDBGridColumns::Delete(int index)
{
    // Called only for its range check, which raises before anything is erased.
    GetColumn(index);
    m_items.erase(m_items.begin() + index);
    Update(nullptr);
}

void TQvDBGridColumns::Clear()
{
    if (m_items.empty()) return;
    m_items.clear();
    Update(nullptr);
}

void TQvDBGridColumns::Move(int fromIndex, int toIndex)
{
    GetColumn(fromIndex);
    // The source index must exist, but the target is clamped. GetColumn has proved that Count() is
    // at least 1, so the upper bound is never negative.
    toIndex = std::clamp(toIndex, 0, Count() - 1);
    if (fromIndex == toIndex) return;
    auto item = std::move(m_items[size_t(fromIndex)]);
    m_items.erase(m_items.begin() + fromIndex);
    // toIndex is the final position: with A B C D, Move(0, 2) first leaves B C D, then gives B C A
    // D.
    m_items.insert(m_items.begin() + toIndex, std::move(item));
    Update(nullptr);
}

TQvDBGridColumnsState TQvDBGridColumns::State() const
{
    return !m_items.empty() && m_items.front()->Stored() ? TQvDBGridColumnsState::csCustomized
                                                         : TQvDBGridColumnsState::csDefault;
}

void TQvDBGridColumns::SetState(TQvDBGridColumnsState value)
{
    if (value == State()) return;
    if (value == TQvDBGridColumnsState::csDefault)
        Clear();
    else
        RebuildColumns();
}

void TQvDBGridColumns::RebuildColumns()
{
    db::DataSet* ds = m_grid ? m_grid->DataSet() : nullptr;
    if (m_grid) m_grid->BeginLayout();
    try {
        m_items.clear();
        if (ds && ds->isActive())
            for (int i = 0; i < ds->fieldCount(); ++i) {
                m_items.push_back(CreateItem());
                m_items.back()->SetFieldName(ds->field(i)->fieldName());
            }
        Update(nullptr);
    } catch (...) {
        if (m_grid) m_grid->EndLayout();
        throw;
    }
    if (m_grid) m_grid->EndLayout();
}

void TQvDBGridColumns::RestoreDefaults()
{
    BeginUpdate();
    for (auto& c : m_items)
        c->RestoreDefaults();
    EndUpdate();
}

void TQvDBGridColumns::Assign(const TQvDBGridColumns& source)
{
    BeginUpdate();
    try {
        m_items.clear();
        for (const auto& c : source.m_items) {
            m_items.push_back(CreateItem());
            m_items.back()->m_stored = c->m_stored;
            m_items.back()->Assign(*c);
        }
        // Set directly, so that copying an empty source also leads to a layout.
        m_changedWhileUpdating = true;
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TQvDBGridColumns::BeginUpdate()
{
    ++m_updateCount;
}

void TQvDBGridColumns::EndUpdate()
{
    // An EndUpdate without its BeginUpdate is ignored, so the count never goes negative.
    if (m_updateCount == 0) return;
    if (--m_updateCount == 0 && m_changedWhileUpdating) {
        m_changedWhileUpdating = false;
        Update(nullptr);
    }
}

void TQvDBGridColumns::Update(TQvColumn* item)
{
    if (m_updateCount > 0) {
        // Which column changed is not remembered: even a single column's change becomes a full
        // layout when the bracket closes.
        m_changedWhileUpdating = true;
        return;
    }
    if (!m_grid) return;
    if (item)
        m_grid->columnChanged(item);
    else
        m_grid->LayoutChanged();
}

} // namespace qv
