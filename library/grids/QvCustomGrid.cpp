/*
 * Lays out, paints and drives a scrolling grid of cells, with fixed rows and columns held at the
 * top and left. CalcDrawInfo derives the geometry of both axes from the counts, the extents and
 * m_topLeft; painting, hit testing, scrolling and invalidation work from it. Key and mouse events
 * go to methods that move m_current and m_anchor, mainly through MoveCurrent and MoveAnchor, which
 * scroll by way of ClampInView and TopLeftMoved. The in-place editor follows m_current through
 * UpdateEdit and writes its text back through HideEdit. Changes of counts or extents must end in
 * UpdateScrollRange, so that the bars and the top-left cell fit the new size.
 */
#include "library/grids/QvCustomGrid.h"

#include "library/grids/QvInplaceEdit.h"
#include "platform/ui/Handlers.h"

#include <utility>
#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace qv
{

namespace
{

constexpr int MaxExtentCount = 134217725;
constexpr int ThumbRange = 127;

[[noreturn]] void invalidOp(const char* text)
{
    throw EInvalidGridOperation(QString::fromLatin1(text));
}

// The right and bottom edges are exclusive, unlike QRect's own two-point constructor, which
// includes its second corner. rectLTRB(10, 0, 30, 20) is 20 pixels wide and its right() is 29.
QRect rectLTRB(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QSize(r - l, b - t));
}

// Keeps an index on the same item after one item has moved. Moving 2 to 5 turns 2 into 5 and 3, 4,
// 5 into 2, 3, 4; moving 5 to 2 turns 5 into 2 and 2, 3, 4 into 3, 4, 5. Indexes outside the span
// stay.
void moveAdjust(int& pos, int from, int to)
{
    if (pos == from) {
        pos = to;
        return;
    }
    const int lo = std::min(from, to), hi = std::max(from, to);
    if (pos >= lo && pos <= hi) pos += from > to ? 1 : -1;
}

// The target is the index the entry has afterwards, so the entry is erased before it is inserted:
// moving 0 to 2 in 10, 20, 30, 40 gives 20, 30, 10, 40. An unset array means default values
// throughout and has nothing to move.
void moveEntry(std::optional<std::vector<int>>& array, int from, int to)
{
    if (!array) return;
    std::vector<int>& a = *array;
    const int v = a[size_t(from)];
    a.erase(a.begin() + from);
    a.insert(a.begin() + to, v);
}

} // namespace

// Qt reports Shift+Tab as Key_Backtab. Folding it into Key_Tab leaves KeyDown one case, which
// tells the direction from the Shift modifier.
int gridKeyOf(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Backtab ? int(Qt::Key_Tab) : e->key();
}

// A null result means that the key types nothing, and keyPressEvent then skips CharMessage. Delete
// can carry the character 127 as its text, so it is ruled out both by key and by code.
QChar gridCharOf(const QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete || e->text().isEmpty()) return QChar();
    const QChar c = e->text().at(0);
    return c.unicode() == 127 ? QChar() : c;
}

TQvCustomGrid::TQvCustomGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer erases the viewport before a paint, so paintGrid has to cover the whole area
    // itself, including what lies beyond the last row and column.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // Moves must arrive with no button down as well, since MouseMove then sets the sizing cursor.
    viewport()->setMouseTracking(true);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    m_timer = new QTimer(this);
    // The timer keeps a drag scrolling while the mouse rests outside the cells. MouseDown starts
    // it when a selection or a move begins.
    m_timer->setInterval(60);
    connect(m_timer, &QTimer::timeout, this, [this] { ui::runHandler([this] { onTimer(); }); });
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        QScrollBar* bar = o == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
        // Without tracking a dragged thumb acts only when released, through onSliderReleased;
        // SetOptions turns tracking on with goThumbTracking.
        bar->setTracking(false);
        connect(bar, &QAbstractSlider::actionTriggered, this,
                [this, o](int action) { ui::runHandler([&] { onScrollAction(o, action); }); });
        connect(bar, &QAbstractSlider::sliderReleased, this,
                [this, o] { ui::runHandler([&] { onSliderReleased(o); }); });
    }
    SetScrollBars(TScrollStyle::ssBoth);
    // The first scrolling cell is the origin for the current cell, the anchor and the view alike.
    m_current = m_anchor = m_topLeft = TGridCoord{m_fixedCols, m_fixedRows};
    resize(m_colCount * m_defaultColWidth, m_rowCount * m_defaultRowHeight);
}

TQvCustomGrid::~TQvCustomGrid() = default;

// ---------------------------------------------------------------------------------------------
// Draw information

int TQvCustomGrid::Extent(const AxisInfo& axis, int index) const
{
    return axis.rows ? RowHeights(index) : ColWidths(index);
}

// Works everything out anew on each call. A DrawInfo taken before a change of counts, extents or
// m_topLeft describes the old layout, so take another one after such a change unless the old
// layout is what you need.
TQvCustomGrid::DrawInfo TQvCustomGrid::CalcDrawInfo() const
{
    DrawInfo info;
    auto calc = [this](AxisInfo& a, bool rows) {
        a.rows = rows;
        // One width serves the fixed and the scrolling part of an axis: if either has lines, both
        // reserve the room. drawLines therefore fills the strips of a part whose lines are off.
        const bool lines = rows ? bool(m_options & (goFixedHorzLine | goHorzLine))
                                : bool(m_options & (goFixedVertLine | goVertLine));
        a.lineWidth = lines ? m_gridLineWidth : 0;
        a.fixedCellCount = rows ? m_fixedRows : m_fixedCols;
        a.fixedBoundary = 0;
        for (int i = 0; i < a.fixedCellCount; ++i)
            a.fixedBoundary += Extent(a, i) + a.lineWidth;
        a.firstGridCell = rows ? m_topLeft.Y : m_topLeft.X;
        a.gridCellCount = rows ? m_rowCount : m_colCount;
        a.gridExtent = rows ? viewport()->height() : viewport()->width();
        a.gridBoundary = a.fixedBoundary;
        a.fullVisBoundary = a.fixedBoundary;
        // The first scrolling cell counts as visible even when it does not fit, so the visible
        // counts do not fall below one.
        a.lastFullVisibleCell = a.firstGridCell;
        for (int i = a.firstGridCell; i < a.gridCellCount; ++i) {
            a.gridBoundary += Extent(a, i) + a.lineWidth;
            // A cell is fully visible even when only its trailing line falls outside. With an
            // extent of 200, no fixed cells and cells of 66 plus a line of 1, the ends are 67, 134
            // and 201; 201 is not above 200 + 1, so the third cell counts. The fourth would end at
            // 268, which cuts gridBoundary to 200 and ends the loop. When the cells run out first,
            // gridBoundary stays at the end of the last one.
            if (a.gridBoundary > a.gridExtent + a.lineWidth) {
                a.gridBoundary = a.gridExtent;
                break;
            }
            a.lastFullVisibleCell = i;
            a.fullVisBoundary = a.gridBoundary;
        }
    };
    calc(info.horz, false);
    calc(info.vert, true);
    return info;
}

// Finds the earliest first cell that still leaves start fully visible, by walking back and using
// up the room. With an extent of 200, no fixed cells, cells of 66 plus 1 and start 9, the room
// goes 201, 134, 67, 0 and cell 7 is the answer; cell 6 would make it negative. A start too large
// for the room is returned as it is, and hidden cells take no room.
int TQvCustomGrid::CalcMaxCell(const AxisInfo& axis, int start) const
{
    int result = start;
    int line = axis.gridExtent + axis.lineWidth;
    for (int i = start; i >= axis.fixedCellCount; --i) {
        const int extent = Extent(axis, i);
        if (extent > 0) {
            line -= extent + axis.lineWidth;
            if (line < axis.fixedBoundary) {
                // When start itself is hidden and the nearest visible cell before it is too large
                // for the room, that cell is taken, so the view does not begin on a hidden one.
                if (result == start && Extent(axis, start) <= 0) result = i;
                break;
            }
            result = i;
        }
    }
    return result;
}

TGridCoord TQvCustomGrid::CalcMaxTopLeft(const TGridCoord& coord, const DrawInfo& info) const
{
    return TGridCoord{CalcMaxCell(info.horz, coord.X), CalcMaxCell(info.vert, coord.Y)};
}

// A miss on either axis makes both coordinates -1, so callers can test one of them. Beware that -1
// is also below the fixed counts: a test for a fixed cell needs a lower bound as well.
TGridCoord TQvCustomGrid::CalcCoordFromPoint(int x, int y, const DrawInfo& info) const
{
    auto calc = [this](const AxisInfo& a, int n) {
        if (n < 0) return -1;
        if (n < a.fixedBoundary) {
            int start = 0;
            for (int i = 0; i < a.fixedCellCount; ++i) {
                // A cell owns its trailing line, so a point on a grid line hits the cell to its
                // left or above it.
                const int stop = start + Extent(a, i) + a.lineWidth;
                if (n >= start && n < stop) return i;
                start = stop;
            }
            return -1;
        }
        // m_colOffset is the pixel scroll of a single wide column. Hits must use the same shifted
        // start that painting uses, or clicks would land beside what is drawn.
        int start = a.fixedBoundary - (a.rows ? 0 : m_colOffset);
        for (int i = a.firstGridCell; i < a.gridCellCount && start < a.gridExtent; ++i) {
            const int stop = start + Extent(a, i) + a.lineWidth;
            if (n >= start && n < stop) return i;
            start = stop;
        }
        return -1;
    };
    TGridCoord c{calc(info.horz, x), calc(info.vert, y)};
    if (c.X < 0 || c.Y < 0) c = TGridCoord{-1, -1};
    return c;
}

TGridCoord TQvCustomGrid::MouseCoord(int x, int y) const
{
    return CalcCoordFromPoint(x, y, CalcDrawInfo());
}

// Gives the visible part of a range in viewport pixels, or an empty rectangle when nothing of it
// shows. Callers rely on the empty result: InvalidateRange skips it, and setExtent and AdjustAxis
// repaint the whole grid instead. With includeLine the trailing line is covered too, which
// repaints need.
QRect TQvCustomGrid::BoxRect(const TGridRect& range, bool includeLine) const
{
    if (range.Left > range.Right || range.Top > range.Bottom) return QRect();
    const DrawInfo info = CalcDrawInfo();
    // The cell after the last full one may be partly visible, hence the one extra.
    if (range.Left > info.horz.lastFullVisibleCell + 1) return QRect();
    if (range.Top > info.vert.lastFullVisibleCell + 1) return QRect();

    auto linePos = [this](const AxisInfo& a, int line) {
        // Gives the pixel where a cell begins. Zero has two meanings: the cell begins at the very
        // edge, or it is out of view, scrolled off before the first cell or beyond the extent. The
        // callers below sort these cases out.
        int result = 0;
        int start;
        if (line < a.fixedCellCount) {
            start = 0;
        } else {
            if (line >= a.firstGridCell) result = a.fixedBoundary - (a.rows ? 0 : m_colOffset);
            start = a.firstGridCell;
        }
        for (int i = start; i < line; ++i) {
            result += Extent(a, i) + a.lineWidth;
            if (result > a.gridExtent) return 0;
        }
        return result;
    };
    auto calcAxis = [&](const AxisInfo& a, int lo, int hi, int& smin, int& smax) {
        // The range begins among the cells scrolled away between the fixed ones and the first
        // visible one. Its visible part begins at the first scrolling cell, and if it also ends
        // there is none.
        if (lo >= a.fixedCellCount && lo < a.firstGridCell) {
            if (hi < a.firstGridCell) return false;
            lo = a.firstGridCell;
        }
        // The end is cut to the last full cell plus the partly visible one. If that extra cell
        // turns out to lie off the area, its position is zero and the end steps back by one.
        if (hi > a.lastFullVisibleCell) {
            hi = a.lastFullVisibleCell;
            if (hi < a.gridCellCount - 1) ++hi;
            if (linePos(a, hi) == 0 && hi > lo) --hi;
        }
        smin = linePos(a, lo);
        smax = linePos(a, hi);
        // Here the end cell begins at pixel 0, so the far edge is measured from the range's start
        // instead.
        if (smax == 0)
            smax = smin + Extent(a, lo);
        else
            smax += Extent(a, hi);
        if (smax > a.gridExtent) smax = a.gridExtent;
        if (includeLine) smax += a.lineWidth;
        return true;
    };
    int l = 0, r = 0, t = 0, b = 0;
    if (!calcAxis(info.horz, range.Left, range.Right, l, r)) return QRect();
    if (!calcAxis(info.vert, range.Top, range.Bottom, t, b)) return QRect();
    if (r <= l || b <= t) return QRect();
    return rectLTRB(l, t, r, b);
}

QRect TQvCustomGrid::CellRect(int col, int row) const
{
    return BoxRect(TGridRect{col, row, col, row}, false);
}

// Counts scrolling columns only: fixed ones are left out, and so is a last one that is cut off.
int TQvCustomGrid::VisibleColCount() const
{
    const DrawInfo info = CalcDrawInfo();
    return info.horz.lastFullVisibleCell - m_topLeft.X + 1;
}

int TQvCustomGrid::VisibleRowCount() const
{
    const DrawInfo info = CalcDrawInfo();
    return info.vert.lastFullVisibleCell - m_topLeft.Y + 1;
}

// m_anchor may lie on either side of m_current, so the corners are sorted. Under goRowSelect
// MoveCurrent puts m_current in the first scrolling column and the anchor in the last one, which
// makes this span the row.
TGridRect TQvCustomGrid::Selection() const
{
    TGridRect r;
    r.Left = std::min(m_anchor.X, m_current.X);
    r.Right = std::max(m_anchor.X, m_current.X);
    r.Top = std::min(m_anchor.Y, m_current.Y);
    r.Bottom = std::max(m_anchor.Y, m_current.Y);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Invalidation

void TQvCustomGrid::InvalidateRange(const TGridRect& range)
{
    // The trailing lines are included, so that a repaint leaves no stale line beside the cells.
    const QRect r = BoxRect(range, true);
    if (!r.isEmpty()) viewport()->update(r);
}

void TQvCustomGrid::InvalidateCell(int col, int row)
{
    InvalidateRange(TGridRect{col, row, col, row});
}

void TQvCustomGrid::InvalidateCol(int col)
{
    const DrawInfo info = CalcDrawInfo();
    // One row past the last full one takes in a row that is cut off at the bottom.
    InvalidateRange(TGridRect{col, 0, col, info.vert.lastFullVisibleCell + 1});
}

void TQvCustomGrid::InvalidateRow(int row)
{
    const DrawInfo info = CalcDrawInfo();
    InvalidateRange(TGridRect{0, row, info.horz.lastFullVisibleCell + 1, row});
}

void TQvCustomGrid::InvalidateGrid()
{
    viewport()->update();
}

// Repaints only the cells that entered or left the selection. The caller takes oldSelection before
// it changes m_current or m_anchor and calls this afterwards, once any scrolling is done, since
// both rectangles are measured in the present layout.
void TQvCustomGrid::selectionMoved(const TGridRect& oldSelection)
{
    const QRegion oldR(BoxRect(oldSelection, true));
    const QRegion newR(BoxRect(Selection(), true));
    const QRegion changed = oldR.xored(newR);
    if (!changed.isEmpty()) viewport()->update(changed);
}

// ---------------------------------------------------------------------------------------------
// Counts and dimension arrays

void TQvCustomGrid::resizeArray(std::optional<std::vector<int>>& array, int index, int amount,
                                int defaultValue)
{
    // An unset array stays unset: its readers fall back to the default for each index.
    if (!array) return;
    const int count = int(array->size());
    if (index < 0 || index > count) invalidOp(gridtext::IndexOutOfRange);
    // The sum is taken in 64 bits, so that a large count plus a large amount reaches the limit
    // test instead of overflowing.
    const qint64 newCount = qint64(count) + amount;
    if (newCount < 0) invalidOp(gridtext::TooManyDeleted);
    if (newCount > MaxExtentCount) invalidOp(gridtext::TooLarge);
    if (amount < 0) {
        // A negative amount removes that many entries from index on: index 2 with amount -3
        // removes 2, 3 and 4. The end is cut to the entries that exist.
        array->erase(array->begin() + index, array->begin() + std::min(count, index - amount));
    } else if (amount > 0) {
        array->insert(array->begin() + index, size_t(amount), defaultValue);
    }
}

void TQvCustomGrid::ChangeSize(int newColCount, int newRowCount)
{
    // The old layout is kept for the comparison in doChange, which repaints only from the first
    // difference on, and the old counts and cells are kept for the way back after a failure.
    const DrawInfo oldInfo = CalcDrawInfo();
    const int oldColCount = m_colCount, oldRowCount = m_rowCount;
    const int oldFixedCols = m_fixedCols, oldFixedRows = m_fixedRows;
    const TGridCoord oldCurrent = m_current, oldAnchor = m_anchor, oldTopLeft = m_topLeft;
    auto doChange = [&] {
        resizeArray(m_colWidths, int(m_colWidths ? m_colWidths->size() : 0),
                    m_colCount - int(m_colWidths ? m_colWidths->size() : 0), m_defaultColWidth);
        resizeArray(m_tabStops, int(m_tabStops ? m_tabStops->size() : 0),
                    m_colCount - int(m_tabStops ? m_tabStops->size() : 0), 1);
        resizeArray(m_rowHeights, int(m_rowHeights ? m_rowHeights->size() : 0),
                    m_rowCount - int(m_rowHeights ? m_rowHeights->size() : 0), m_defaultRowHeight);
        // The current cell is pulled inside the new counts: with 10 rows cut to 6, row 9 becomes
        // row 5. A cell that has ended up among the fixed ones goes to the first scrolling one.
        TGridCoord c = m_current;
        if (c.Y >= m_rowCount) c.Y = m_rowCount - 1;
        if (c.X >= m_colCount) c.X = m_colCount - 1;
        if (c.Y < m_fixedRows) c.Y = std::min(m_fixedRows, m_rowCount - 1);
        if (c.X < m_fixedCols) c.X = std::min(m_fixedCols, m_colCount - 1);
        // MoveCurrent checks its target against the counts, so the new ones must be in place
        // before it runs.
        if (!(c == m_current)) MoveCurrent(c.X, c.Y, true, true);
        if (m_anchor.X >= m_colCount || m_anchor.Y >= m_rowCount) {
            m_anchor = m_current;
            if (m_options & goRowSelect) m_anchor.X = m_colCount - 1;
        }
        if (m_topLeft.X >= m_colCount) m_topLeft.X = std::max(m_fixedCols, m_colCount - 1);
        if (m_topLeft.Y >= m_rowCount) m_topLeft.Y = std::max(m_fixedRows, m_rowCount - 1);
        // Once the first cell has shifted, the two strips below would not cover what changed, so
        // the whole grid is repainted.
        if (m_virtualView || m_topLeft.X != oldInfo.horz.firstGridCell ||
            m_topLeft.Y != oldInfo.vert.firstGridCell) {
            InvalidateGrid();
        } else {
            // Only what lies from the smaller last visible cell of each axis onwards changed.
            const DrawInfo info = CalcDrawInfo();
            const int col =
                std::min(oldInfo.horz.lastFullVisibleCell, info.horz.lastFullVisibleCell);
            const int row =
                std::min(oldInfo.vert.lastFullVisibleCell, info.vert.lastFullVisibleCell);
            const QRect cr = CellRect(std::min(col, m_colCount - 1), m_topLeft.Y);
            const QRect rr = CellRect(m_topLeft.X, std::min(row, m_rowCount - 1));
            // An empty rectangle means that the cell has no visible place to start from; the strip
            // then begins right after the fixed cells.
            const int x = cr.isEmpty() ? info.horz.fixedBoundary : cr.left();
            const int y = rr.isEmpty() ? info.vert.fixedBoundary : rr.top();
            viewport()->update(rectLTRB(x, 0, viewport()->width(), viewport()->height()));
            viewport()->update(rectLTRB(0, y, viewport()->width(), viewport()->height()));
        }
        UpdateScrollRange();
        SizeChanged(oldColCount, oldRowCount);
    };
    m_colCount = newColCount;
    m_rowCount = newRowCount;
    // Fixed cells must leave a scrolling one: a grid with 3 fixed columns that is cut to 2 columns
    // keeps 1 fixed. KeyDown's clamps depend on this.
    if (m_fixedCols >= newColCount) m_fixedCols = std::max(0, newColCount - 1);
    if (m_fixedRows >= newRowCount) m_fixedRows = std::max(0, newRowCount - 1);
    try {
        doChange();
    } catch (...) {
        // Back to the old counts, fixed counts and cells, then let the fault go on.
        m_colCount = oldColCount;
        m_rowCount = oldRowCount;
        m_fixedCols = oldFixedCols;
        m_fixedRows = oldFixedRows;
        m_current = oldCurrent;
        m_anchor = oldAnchor;
        m_topLeft = oldTopLeft;
        try {
            // A second failure, while the old counts are applied again, is swallowed, so the
            // caller gets the first one.
            doChange();
        } catch (...) {
        }
        InvalidateGrid();
        throw;
    }
}

void TQvCustomGrid::SetColCount(int value)
{
    // The count does not go below one, so there is a last column for the code that subtracts one
    // from the count.
    if (value < 1) value = 1;
    if (value == m_colCount) return;
    ChangeSize(value, m_rowCount);
    if (m_options & goRowSelect) {
        // A selected row reaches to the last column, which has just changed.
        m_anchor.X = m_colCount - 1;
        InvalidateGrid();
    }
}

void TQvCustomGrid::SetRowCount(int value)
{
    if (value < 1) value = 1;
    if (value == m_rowCount) return;
    ChangeSize(m_colCount, value);
}

// The value must leave at least one scrolling column, or it throws. The current cell, the anchor
// and the view all go back to the first scrolling cell, and they are set directly, so SelectCell
// is not asked.
void TQvCustomGrid::SetFixedCols(int value)
{
    if (value < 0) invalidOp(gridtext::IndexOutOfRange);
    if (value >= m_colCount) invalidOp(gridtext::FixedColsTooBig);
    if (value == m_fixedCols) return;
    m_fixedCols = value;
    m_current = m_anchor = m_topLeft = TGridCoord{m_fixedCols, m_fixedRows};
    if (m_options & goRowSelect) m_anchor.X = m_colCount - 1;
    UpdateScrollRange();
    InvalidateGrid();
}

void TQvCustomGrid::SetFixedRows(int value)
{
    if (value < 0) invalidOp(gridtext::IndexOutOfRange);
    if (value >= m_rowCount) invalidOp(gridtext::FixedRowsTooBig);
    if (value == m_fixedRows) return;
    m_fixedRows = value;
    m_current = m_anchor = m_topLeft = TGridCoord{m_fixedCols, m_fixedRows};
    if (m_options & goRowSelect) m_anchor.X = m_colCount - 1;
    UpdateScrollRange();
    InvalidateGrid();
}

// Any index is accepted: without a stored width the default is returned. Loops that look one cell
// past the end, as drawLines does, depend on that.
int TQvCustomGrid::ColWidths(int index) const
{
    if (!m_colWidths || index < 0 || index >= int(m_colWidths->size())) return m_defaultColWidth;
    return (*m_colWidths)[size_t(index)];
}

int TQvCustomGrid::RowHeights(int index) const
{
    if (!m_rowHeights || index < 0 || index >= int(m_rowHeights->size())) return m_defaultRowHeight;
    return (*m_rowHeights)[size_t(index)];
}

bool TQvCustomGrid::TabStops(int index) const
{
    // A column without a stored flag takes part in tabbing.
    if (!m_tabStops || index < 0 || index >= int(m_tabStops->size())) return true;
    return (*m_tabStops)[size_t(index)] != 0;
}

void TQvCustomGrid::setExtent(std::optional<std::vector<int>>& array, int count, int defaultValue,
                              int index, int value, bool rows)
{
    if (index < 0 || index >= count) invalidOp(gridtext::IndexOutOfRange);
    // The array appears with the first individual value, filled with the default, so that the
    // other cells keep their size.
    if (!array) array.emplace(size_t(count), defaultValue);
    int& slot = (*array)[size_t(index)];
    if (slot == value) return;
    slot = value;
    // Everything from the changed cell on moves.
    const QRect r = rows ? CellRect(m_fixedCols, index) : CellRect(index, m_fixedRows);
    if (r.isEmpty())
        InvalidateGrid();
    else if (rows)
        viewport()->update(rectLTRB(0, r.top(), viewport()->width(), viewport()->height()));
    else
        viewport()->update(rectLTRB(r.left(), 0, viewport()->width(), viewport()->height()));
    if (rows)
        RowHeightsChanged();
    else
        ColWidthsChanged();
}

void TQvCustomGrid::SetColWidths(int index, int value)
{
    setExtent(m_colWidths, m_colCount, m_defaultColWidth, index, value, false);
}

void TQvCustomGrid::SetRowHeights(int index, int value)
{
    setExtent(m_rowHeights, m_rowCount, m_defaultRowHeight, index, value, true);
}

void TQvCustomGrid::SetTabStops(int index, bool value)
{
    if (index < 0 || index >= m_colCount) invalidOp(gridtext::IndexOutOfRange);
    // The flags are kept as ints, so that they share the array helpers with the extents.
    if (!m_tabStops) m_tabStops.emplace(size_t(m_colCount), 1);
    (*m_tabStops)[size_t(index)] = value ? 1 : 0;
}

void TQvCustomGrid::SetDefaultColWidth(int value)
{
    // A new default also drops every individual width; the columns all take the new value.
    m_colWidths.reset();
    m_defaultColWidth = value;
    ColWidthsChanged();
    InvalidateGrid();
}

void TQvCustomGrid::SetDefaultRowHeight(int value)
{
    m_rowHeights.reset();
    m_defaultRowHeight = value;
    RowHeightsChanged();
    InvalidateGrid();
}

void TQvCustomGrid::ColWidthsChanged()
{
    // The range comes first, since it can move the top-left cell; the editor is then placed by the
    // final layout.
    UpdateScrollRange();
    UpdateEdit();
}

void TQvCustomGrid::RowHeightsChanged()
{
    UpdateScrollRange();
    UpdateEdit();
}

// Inserts rows or columns at index for a positive amount and deletes them for a negative one.
// Unlike ChangeSize, which works at the end, this keeps the extents and the current cell attached
// to the items behind the index.
void TQvCustomGrid::AdjustAxis(int index, int amount, bool rows)
{
    if (amount == 0) return;
    const int count = rows ? m_rowCount : m_colCount;
    const int newCount = count + amount;
    // Fewer items than requested lie from index on. With 10 rows, index 8 and amount -3, the new
    // count of 7 is below 8 and this throws; amount -2 gives 8 and passes.
    if (newCount < index) invalidOp(gridtext::TooManyDeleted);
    std::optional<std::vector<int>>& extents = rows ? m_rowHeights : m_colWidths;
    const int defaultExtent = rows ? m_defaultRowHeight : m_defaultColWidth;
    // The layout has to be taken before the arrays change, because the distance below is summed
    // from the extents of the cells that are about to go.
    const DrawInfo info = CalcDrawInfo();
    const AxisInfo& axis = rows ? info.vert : info.horz;
    int distance = 0;
    if (amount < 0 && extents) {
        for (int i = index; i < index - amount && i < count; ++i)
            distance += Extent(axis, i) + axis.lineWidth;
        distance = -distance;
    } else {
        // The sign of amount carries over, so this also serves a deletion while every cell has the
        // default size: two rows of 20 with a line of 1 give -42.
        distance = amount * (defaultExtent + axis.lineWidth);
    }
    resizeArray(extents, index, amount, defaultExtent);
    if (!rows) resizeArray(m_tabStops, index, amount, 1);
    TGridCoord newCurrent = m_current;
    int& cur = rows ? newCurrent.Y : newCurrent.X;
    if (cur >= index) {
        // A current cell that is itself deleted gives way to the one that moves into its place,
        // and one behind it shifts along. With 3 rows deleted at 4, row 5 becomes 4 and row 9
        // becomes 6.
        if (amount < 0 && cur < index - amount)
            cur = index;
        else
            cur += amount;
    }
    if (rows)
        m_rowCount = newCount;
    else
        m_colCount = newCount;
    if (rows && m_fixedRows >= m_rowCount) m_fixedRows = std::max(0, m_rowCount - 1);
    if (!rows && m_fixedCols >= m_colCount) m_fixedCols = std::max(0, m_colCount - 1);
    // Deleting up to the end leaves the new current index equal to the count, one too far.
    newCurrent.X = std::clamp(newCurrent.X, 0, m_colCount - 1);
    newCurrent.Y = std::clamp(newCurrent.Y, 0, m_rowCount - 1);
    if (m_anchor.X >= m_colCount || m_anchor.Y >= m_rowCount) m_anchor = newCurrent;
    // Shift what lies from the index on, then repaint what was uncovered.
    const QRect from = rows ? CellRect(m_fixedCols, std::max(index, axis.firstGridCell))
                            : CellRect(std::max(index, axis.firstGridCell), m_fixedRows);
    if (!from.isEmpty()) {
        const QRect area =
            rows ? rectLTRB(0, from.top(), viewport()->width(), viewport()->height())
                 : rectLTRB(from.left(), 0, viewport()->width(), viewport()->height());
        viewport()->scroll(rows ? 0 : distance, rows ? distance : 0, area);
    } else {
        InvalidateGrid();
    }
    UpdateScrollRange();
    // SizeChanged receives the previous counts: count holds the old value on the axis that
    // changed, and the other axis is unchanged.
    SizeChanged(rows ? m_colCount : count, rows ? count : m_rowCount);
    // This comes last, since MoveCurrent needs the new counts and can scroll the view.
    if (!(newCurrent == m_current)) MoveCurrent(newCurrent.X, newCurrent.Y, true, true);
}

// ---------------------------------------------------------------------------------------------
// Looks

void TQvCustomGrid::SetColor(const QColor& value)
{
    if (value == m_color) return;
    m_color = value;
    InvalidateGrid();
}

void TQvCustomGrid::SetFixedColor(const QColor& value)
{
    if (value == m_fixedColor) return;
    m_fixedColor = value;
    InvalidateGrid();
}

void TQvCustomGrid::SetLineColor(const QColor& value)
{
    m_lineColor = value;
    InvalidateGrid();
}

void TQvCustomGrid::SetGridLineWidth(int value)
{
    if (value == m_gridLineWidth) return;
    m_gridLineWidth = value;
    UpdateScrollRange();
    InvalidateGrid();
}

void TQvCustomGrid::SetBorderStyle(TBorderStyle value)
{
    if (value == m_borderStyle) return;
    m_borderStyle = value;
    setFrameShape(value == TBorderStyle::bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TQvCustomGrid::SetScrollBars(TScrollStyle value)
{
    // Must be stored before HasVertScrollBar() is asked below, because it reads this field.
    m_scrollBars = value;
    const bool h = value == TScrollStyle::ssHorizontal || value == TScrollStyle::ssBoth;
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(HasVertScrollBar() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    UpdateScrollRange();
}

bool TQvCustomGrid::HasVertScrollBar() const
{
    return m_scrollBars == TScrollStyle::ssVertical || m_scrollBars == TScrollStyle::ssBoth;
}

void TQvCustomGrid::SetOptions(TSWGridOptions value)
{
    if (value == m_options) return;
    // A selected row has no single cell to edit, so goRowSelect turns goAlwaysShowEditor off.
    if (value & goRowSelect) value &= ~TSWGridOptions(goAlwaysShowEditor);
    // The new options must be in place before the calls below, which read them from the member.
    m_options = value;
    horizontalScrollBar()->setTracking(bool(value & goThumbTracking));
    verticalScrollBar()->setTracking(bool(value & goThumbTracking));
    if (!m_editorMode) {
        if (value & goAlwaysShowEditor)
            ShowEditor();
        else
            HideEditor();
    }
    // Brings m_current to the first scrolling column, as a selected row requires.
    if (value & goRowSelect) MoveCurrent(m_current.X, m_current.Y, false, true);
    UpdateScrollRange();
    InvalidateGrid();
}

// ---------------------------------------------------------------------------------------------
// Painting

void TQvCustomGrid::FillRect(const QRect& rect, const QColor& color)
{
    // m_canvas is set only while paintEvent runs; outside it this draws nothing.
    if (m_canvas) m_canvas->fillRect(rect, color);
}

void TQvCustomGrid::DrawFocusRect(const QRect& rect)
{
    if (!m_canvas || rect.isEmpty()) return;
    // The desktop's focus rectangle: alternate pixels inverted, so it shows on any colour.
    QPainter& p = *m_canvas;
    p.save();
    // Exclusive or with white inverts the pixels, so drawing the same frame a second time removes
    // it. A cell must therefore be filled anew before its frame is drawn again.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::white);
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setDashPattern({1.0, 1.0});
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Qt strokes a rectangle one pixel larger than its size with a pen of width 1; the adjustment
    // keeps the frame inside the cell.
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    p.restore();
}

void TQvCustomGrid::drawLines(const DrawInfo& info, bool doHorz, bool doVert, int col, int row,
                              const QRect& bounds, const QColor& offColor)
{
    // One of the four areas of paintGrid. col and row name the first cell in it and bounds gives
    // its place; an empty area, such as the corner of a grid without fixed cells, draws nothing.
    if (bounds.width() <= 0 || bounds.height() <= 0) return;
    const int l = bounds.left(), t = bounds.top(), r = bounds.left() + bounds.width(),
              b = bounds.top() + bounds.height();
    // One call per direction: every boundary of the area as one filled strip of line width.
    auto axisLines = [&](const AxisInfo& axis, int cell, bool vertical, bool on) {
        if (axis.lineWidth == 0 || cell >= axis.gridCellCount) return;
        const int lw = axis.lineWidth;
        // An upper limit for the strips of either axis, used to reserve the memory and to end the
        // loop below.
        const int maxStrokes = std::max(info.horz.lastFullVisibleCell - m_topLeft.X + m_fixedCols,
                                        info.vert.lastFullVisibleCell - m_topLeft.Y + m_fixedRows) +
                               3;
        QVector<QRect> strokes;
        strokes.reserve(maxStrokes);
        // line is the middle of the strip and pos its near edge. With lines of 3 and a cell of 50
        // starting at 0, line is 0 + 1 + 50 = 51 and pos is 50, so the strip covers pixels 50 to
        // 52, right behind the cell.
        int line = (vertical ? l : t) + lw / 2 + Extent(axis, cell);
        const int startMinor = vertical ? t : l;
        const int stopMinor = vertical ? b : r;
        const int stopMajor = (vertical ? r : b) + lw;
        do {
            const int pos = line - lw / 2;
            strokes.append(vertical ? QRect(pos, startMinor, lw, stopMinor - startMinor)
                                    : QRect(startMinor, pos, stopMinor - startMinor, lw));
            ++cell;
            line += Extent(axis, cell) + lw;
        } while (line <= stopMajor && cell <= axis.lastFullVisibleCell &&
                 strokes.size() < maxStrokes);
        m_canvas->setPen(Qt::NoPen);
        // Lines that are switched off are still filled, in the cells' colour. The layout reserves
        // their room, and nothing else would paint it.
        m_canvas->setBrush(on ? m_lineColor : offColor);
        m_canvas->drawRects(strokes);
    };
    // The direction that is off goes first, so that its strips do not cut through the visible
    // lines at the crossings.
    if (!doHorz) {
        axisLines(info.vert, row, false, doHorz);
        axisLines(info.horz, col, true, doVert);
    } else {
        axisLines(info.horz, col, true, doVert);
        axisLines(info.vert, row, false, doHorz);
    }
}

void TQvCustomGrid::drawCells(const DrawInfo& info, const QRegion& clip, int col, int row,
                              int startX, int startY, int stopX, int stopY, const QColor& color,
                              TSWGridDrawState includeState)
{
    // Walks one area from its first cell until the stop edges or the counts are reached. The pixel
    // positions advance with the same extents and line widths as in CalcDrawInfo, so the cells
    // meet the strips of drawLines exactly.
    const TGridRect sel = Selection();
    const bool focused = IsActiveControl();
    int curRow = row;
    int top = startY;
    while (top < stopY && curRow < m_rowCount) {
        const int bottom = top + RowHeights(curRow);
        int curCol = col;
        int left = startX;
        while (left < stopX && curCol < m_colCount) {
            const int right = left + ColWidths(curCol);
            const QRect where = rectLTRB(left, top, right, bottom);
            // Hidden cells and cells outside the damaged region are skipped, yet the positions
            // still advance past them.
            if (right > left && bottom > top && clip.intersects(where)) {
                TSWGridDrawState state = includeState;
                if (focused && curRow == m_current.Y && curCol == m_current.X) state |= gdFocused;
                if (sel.contains(curCol, curRow)) state |= gdSelected;
                // The cell being edited is left to the editor that lies over it.
                const bool editing = (state & gdFocused) && (m_options & goEditing) && m_editorMode;
                if (!editing) {
                    QPainter& p = *m_canvas;
                    p.setFont(font());
                    p.setPen(clr::WindowText);
                    QColor fill = color;
                    if (m_defaultDrawing) {
                        // The focused cell keeps its normal colours, so that it stands out from
                        // the rest of the selection, unless goDrawFocusSelected or goRowSelect
                        // asks for the selection colours there too.
                        if ((state & gdSelected) &&
                            (!(state & gdFocused) ||
                             (m_options & (goDrawFocusSelected | goRowSelect)))) {
                            fill = clr::InfoBk;
                            p.setPen(clr::HighlightText);
                        }
                        p.fillRect(where, fill);
                    }
                    p.setBrush(fill);
                    // DrawCell may change the painter freely: its settings are undone for the next
                    // cell, and its drawing is clipped to this one.
                    p.save();
                    p.setClipRect(where, Qt::IntersectClip);
                    DrawCell(curCol, curRow, where, state);
                    p.restore();
                    // No frame is drawn where the editor is permanently shown, nor under
                    // goRowSelect, where paintGrid draws a single one round the whole row.
                    if (m_defaultDrawing && (state & gdFocused) &&
                        (m_options & (goEditing | goAlwaysShowEditor)) !=
                            TSWGridOptions(goEditing | goAlwaysShowEditor) &&
                        !(m_options & goRowSelect))
                        DrawFocusRect(where);
                }
            }
            left = right + info.horz.lineWidth;
            ++curCol;
        }
        top = bottom + info.vert.lineWidth;
        ++curRow;
    }
}

void TQvCustomGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    m_canvas = &painter;
    // Clears m_canvas however the paint ends, before the painter itself goes out of scope, so the
    // pointer does not outlive what it points to.
    struct Release {
        QPainter*& canvas;
        ~Release() { canvas = nullptr; }
    } release{m_canvas};
    ui::runHandler([&] { paintGrid(event->region()); });
}

void TQvCustomGrid::paintGrid(const QRegion& clip)
{
    // Expects m_canvas to be set by paintEvent. The grid is painted as four areas, the fixed
    // corner, the top, the left and the scrolling body, with their lines first and then their
    // cells. The dotted lines are inverted onto the result and so have to come last.
    QPainter& painter = *m_canvas;
    const DrawInfo info = CalcDrawInfo();
    const int hfb = info.horz.fixedBoundary, vfb = info.vert.fixedBoundary;
    const int hgb = info.horz.gridBoundary, vgb = info.vert.gridBoundary;
    if (info.horz.lineWidth > 0 || info.vert.lineWidth > 0) {
        const bool fh = m_options & goFixedHorzLine, fv = m_options & goFixedVertLine;
        drawLines(info, fh, fv, 0, 0, rectLTRB(0, 0, hfb, vfb), m_fixedColor);
        drawLines(info, fh, fv, m_topLeft.X, 0, rectLTRB(hfb, 0, hgb, vfb), m_fixedColor);
        drawLines(info, fh, fv, 0, m_topLeft.Y, rectLTRB(0, vfb, hfb, vgb), m_fixedColor);
        drawLines(info, m_options & goHorzLine, m_options & goVertLine, m_topLeft.X, m_topLeft.Y,
                  rectLTRB(hfb, vfb, hgb, vgb), m_color);
    }
    const TSWGridDrawState fixedState = m_fixedDrawState | gdFixed;
    drawCells(info, clip, 0, 0, 0, 0, hfb, vfb, m_fixedColor, fixedState);
    // m_colOffset shifts the scrolling columns left. It is in use only with a single column, and a
    // single column cannot be fixed, so the shifted cell does not run into a fixed area.
    drawCells(info, clip, m_topLeft.X, 0, hfb - m_colOffset, 0, hgb, vfb, m_fixedColor, fixedState);
    drawCells(info, clip, 0, m_topLeft.Y, 0, vfb, hfb, vgb, m_fixedColor, fixedState);
    drawCells(info, clip, m_topLeft.X, m_topLeft.Y, hfb - m_colOffset, vfb, hgb, vgb, m_color, {});
    if ((m_options & goRowSelect) && m_defaultDrawing && hasFocus())
        DrawFocusRect(BoxRect(Selection(), false));
    // What lies beyond the last column and row takes the grid's colour.
    if (hgb < info.horz.gridExtent)
        painter.fillRect(rectLTRB(hgb, 0, info.horz.gridExtent, vgb), m_color);
    // This strip takes the full width while the one above ends at vgb, so together they fill the
    // rest without overlap.
    if (vgb < info.vert.gridExtent)
        painter.fillRect(rectLTRB(0, vgb, info.horz.gridExtent, info.vert.gridExtent), m_color);
    // The dotted sizing or moving line, inverted so it shows on any colour.
    const bool sizing =
        m_gridState == TGridState::gsColSizing || m_gridState == TGridState::gsRowSizing;
    const QRect line = sizing ? sizingLineRect() : moveLineRect();
    if (!line.isEmpty()) {
        painter.save();
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        QPen pen(Qt::white);
        pen.setDashPattern({1.0, 1.0});
        painter.setPen(pen);
        // A width of one marks a column line, which runs down; otherwise the line runs across.
        if (line.width() == 1)
            painter.drawLine(line.left(), line.top(), line.left(), line.bottom());
        else
            painter.drawLine(line.left(), line.top(), line.right(), line.top());
        painter.restore();
    }
}

QRect TQvCustomGrid::sizingLineRect() const
{
    const DrawInfo info = CalcDrawInfo();
    if (m_gridState == TGridState::gsColSizing)
        return QRect(m_sizingPos, 0, 1, info.vert.gridBoundary);
    if (m_gridState == TGridState::gsRowSizing)
        return QRect(0, m_sizingPos, info.horz.gridBoundary, 1);
    return QRect();
}

QRect TQvCustomGrid::moveLineRect() const
{
    if (m_gridState != TGridState::gsColMoving && m_gridState != TGridState::gsRowMoving)
        return QRect();
    const bool rows = m_gridState == TGridState::gsRowMoving;
    const QRect cell = rows ? CellRect(0, m_movePos) : CellRect(m_movePos, 0);
    if (cell.isEmpty()) return QRect();
    // Dragged forward, an item ends up behind the target, because the target moves up to close the
    // gap; dragged back, it ends up in front. Moving column 2 to 5 therefore shows the line at the
    // right edge of column 5, and moving 5 to 2 at the left edge of column 2.
    const bool after = m_movePos > m_moveIndex;
    if (rows) {
        const int y = after ? cell.bottom() + 1 : cell.top();
        return QRect(0, y, viewport()->width(), 1);
    }
    const int x = after ? cell.right() + 1 : cell.left();
    return QRect(x, 0, 1, viewport()->height());
}

void TQvCustomGrid::DoDrawFooter(int col, int row, const QRect& rect, TSWGridDrawState state)
{
    if (OnDrawFooter) OnDrawFooter(this, col, row, rect, state);
}

// ---------------------------------------------------------------------------------------------
// Moving the current cell and scrolling

bool TQvCustomGrid::SelectCell(int col, int row)
{
    // A false result refuses the move: MoveCurrent then returns before it has changed anything.
    return true;
}

// The central way to change the current cell. It throws for a cell outside the counts, and returns
// silently when SelectCell refuses, so a caller that needs to know has to compare m_current
// afterwards.
void TQvCustomGrid::MoveCurrent(int col, int row, bool moveAnchor, bool show)
{
    if (col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount)
        invalidOp(gridtext::IndexOutOfRange);
    if (!SelectCell(col, row)) return;
    const TGridRect oldSel = Selection();
    const TGridCoord oldCurrent = m_current;
    m_current = TGridCoord{col, row};
    // m_current has already changed here, but HideEditor writes to the cell the editor was loaded
    // from, so the text still reaches the old cell.
    if (!(m_options & goAlwaysShowEditor)) HideEditor();
    // Without goRangeSelect there is no selection to stretch, and the anchor follows the current
    // cell whatever the caller asked for.
    if (moveAnchor || !(m_options & goRangeSelect)) {
        m_anchor = m_current;
        if (m_options & goRowSelect) m_anchor.X = m_colCount - 1;
    }
    // Only after the anchor was taken from it does m_current go back to the first scrolling
    // column.
    if (m_options & goRowSelect) m_current.X = m_fixedCols;
    // Scrolling comes before the repaints below, because they measure their rectangles in the
    // scrolled layout.
    if (show) ClampInView(m_current);
    selectionMoved(oldSel);
    InvalidateCell(oldCurrent.X, oldCurrent.Y);
    InvalidateCell(col, row);
}

// In a grid that selects ranges and does not edit, the anchor is the end that moves while
// m_current stays; dragging, Shift+click and timed scrolling stretch the selection this way. In
// other grids the current cell itself moves.
void TQvCustomGrid::MoveAnchor(const TGridCoord& cell)
{
    if ((m_options & (goRangeSelect | goEditing)) == TSWGridOptions(goRangeSelect)) {
        const TGridRect oldSel = Selection();
        m_anchor = cell;
        if (m_options & goRowSelect) m_anchor.X = m_colCount - 1;
        ClampInView(cell);
        selectionMoved(oldSel);
    } else {
        MoveCurrent(cell.X, cell.Y, true, true);
    }
}

// Used for moves that did not start with a mouse press, such as keys, the wheel and SetCol.
// OnClick runs for these as well, so handlers see every such call as a click.
void TQvCustomGrid::FocusCell(int col, int row, bool moveAnchor)
{
    MoveCurrent(col, row, moveAnchor, true);
    UpdateEdit();
    if (OnClick) OnClick(this);
}

void TQvCustomGrid::SetCol(int value)
{
    if (value != m_current.X) FocusCell(value, m_current.Y, true);
}

void TQvCustomGrid::SetRow(int value)
{
    if (value != m_current.Y) FocusCell(m_current.X, value, true);
}

void TQvCustomGrid::SetLeftCol(int value)
{
    if (value != m_topLeft.X) MoveTopLeft(value, m_topLeft.Y);
}

void TQvCustomGrid::SetTopRow(int value)
{
    if (value != m_topLeft.Y) MoveTopLeft(m_topLeft.X, value);
}

// Scrolls just far enough to make the cell fully visible. A cell before the view becomes the first
// one; a cell behind it becomes the last full one, so with 10 rows fitting and the view at row 1,
// row 15 gives a view starting at row 6. A fixed cell always shows and does not scroll its axis.
void TQvCustomGrid::ClampInView(const TGridCoord& coord)
{
    const DrawInfo info = CalcDrawInfo();
    if (coord.X > info.horz.lastFullVisibleCell || coord.Y > info.vert.lastFullVisibleCell ||
        coord.X < m_topLeft.X || coord.Y < m_topLeft.Y) {
        const TGridCoord oldTopLeft = m_topLeft;
        const TGridCoord maxTopLeft = CalcMaxTopLeft(coord, info);
        if (coord.X < m_topLeft.X) {
            if (coord.X >= m_fixedCols) m_topLeft.X = coord.X;
        } else if (coord.X > info.horz.lastFullVisibleCell) {
            m_topLeft.X = maxTopLeft.X;
        }
        if (coord.Y < m_topLeft.Y) {
            if (coord.Y >= m_fixedRows) m_topLeft.Y = coord.Y;
        } else if (coord.Y > info.vert.lastFullVisibleCell) {
            m_topLeft.Y = maxTopLeft.Y;
        }
        // Both axes are settled first, so a diagonal move is drawn as one scroll.
        if (!(m_topLeft == oldTopLeft)) TopLeftMoved(oldTopLeft);
    }
}

// Does not check the range. KeyDown and ScrollAction clamp their values before they call this.
void TQvCustomGrid::MoveTopLeft(int left, int top)
{
    if (left == m_topLeft.X && top == m_topLeft.Y) return;
    const TGridCoord old = m_topLeft;
    m_topLeft = TGridCoord{left, top};
    TopLeftMoved(old);
}

// Runs after m_topLeft has changed. It shifts the pixels that stay visible where that is possible,
// and then brings the scroll bars and the editor into line.
void TQvCustomGrid::TopLeftMoved(const TGridCoord& oldTopLeft)
{
    const DrawInfo info = CalcDrawInfo();
    // Pixels passed over on each axis; a shift as large as the scrolling area repaints instead.
    auto calcScroll = [this](const AxisInfo& a, int oldPos, int newPos, int& amount) {
        // Sums the cells between the two positions, whichever is first. From row 1 to row 3, with
        // rows of 20 and lines of 1, that is 42, made negative because the content moves up.
        const int lo = std::min(oldPos, newPos), hi = std::max(oldPos, newPos);
        amount = 0;
        for (int i = lo; i < hi; ++i)
            amount += Extent(a, i) + a.lineWidth;
        if (oldPos < newPos) amount = -amount;
        return std::abs(amount) < a.gridBoundary - a.fixedBoundary;
    };
    int dx = 0, dy = 0;
    if (calcScroll(info.horz, oldTopLeft.X, m_topLeft.X, dx) &&
        calcScroll(info.vert, oldTopLeft.Y, m_topLeft.Y, dy))
        scrollData(dx, dy, info);
    else
        InvalidateGrid();
    UpdateScrollPos();
    TopLeftChanged();
}

void TQvCustomGrid::scrollData(int dx, int dy, const DrawInfo& info)
{
    const int w = viewport()->width(), h = viewport()->height();
    // Sideways scrolling takes the fixed rows along, since their headings belong to the columns,
    // and leaves the fixed columns in place. The vertical scroll below does the reverse.
    if (dx != 0) viewport()->scroll(dx, 0, rectLTRB(info.horz.fixedBoundary, 0, w, h));
    if (dy != 0) viewport()->scroll(0, dy, rectLTRB(0, info.vert.fixedBoundary, w, h));
    // The focus frame round a selected row is drawn on the visible part of the row, so the shift
    // carries its edges to the wrong place and the row has to be repainted.
    if (m_options & goRowSelect) InvalidateRange(Selection());
}

void TQvCustomGrid::TopLeftChanged()
{
    if (m_editorMode && m_editor) m_editor->UpdateLoc(CellRect(m_current.X, m_current.Y));
}

// The stored widths and tab stops, the current cell, the anchor and the editor's column follow the
// move, so each stays with the same column. Both indexes must be valid, otherwise this throws
// before anything changes; equal indexes do nothing.
void TQvCustomGrid::MoveColumn(int fromIndex, int toIndex)
{
    if (fromIndex == toIndex) return;
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= m_colCount || toIndex >= m_colCount)
        invalidOp(gridtext::IndexOutOfRange);
    moveEntry(m_colWidths, fromIndex, toIndex);
    moveEntry(m_tabStops, fromIndex, toIndex);
    moveAdjust(m_current.X, fromIndex, toIndex);
    moveAdjust(m_anchor.X, fromIndex, toIndex);
    // The editor's text belongs to the column it was loaded from; without this, the write-back
    // would go to the neighbour that moved into its place. A value of -1 means that no cell is
    // loaded and is kept.
    if (m_editorCol >= 0) moveAdjust(m_editorCol, fromIndex, toIndex);
    const DrawInfo info = CalcDrawInfo();
    // Columns outside the span between the two indexes keep their place and need no repaint here.
    InvalidateRange(TGridRect{std::min(fromIndex, toIndex), 0, std::max(fromIndex, toIndex),
                              info.vert.lastFullVisibleCell + 1});
    ColumnMoved(fromIndex, toIndex);
    if (m_colWidths) ColWidthsChanged();
    UpdateEdit();
}

// The counterpart of MoveColumn for rows; only the heights move along, since rows have no tab
// stops.
void TQvCustomGrid::MoveRow(int fromIndex, int toIndex)
{
    if (fromIndex == toIndex) return;
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= m_rowCount || toIndex >= m_rowCount)
        invalidOp(gridtext::IndexOutOfRange);
    moveEntry(m_rowHeights, fromIndex, toIndex);
    moveAdjust(m_current.Y, fromIndex, toIndex);
    moveAdjust(m_anchor.Y, fromIndex, toIndex);
    if (m_editorRow >= 0) moveAdjust(m_editorRow, fromIndex, toIndex);
    const DrawInfo info = CalcDrawInfo();
    InvalidateRange(TGridRect{0, std::min(fromIndex, toIndex), info.horz.lastFullVisibleCell + 1,
                              std::max(fromIndex, toIndex)});
    RowMoved(fromIndex, toIndex);
    if (m_rowHeights) RowHeightsChanged();
    UpdateEdit();
}

// Moves the column to the end and then cuts the count by one, so the stored sizes and the editor
// follow through MoveColumn. With a single column neither step does anything, because the count
// does not go below one.
void TQvCustomGrid::DeleteColumn(int col)
{
    // Must be read before the move, which carries m_current along with the column. With 5 columns
    // and column 1 current, m_current goes to 4, is pulled back to 3 by the smaller count and is
    // then set to 1 again.
    const bool wasCurrent = m_current.X == col;
    MoveColumn(col, m_colCount - 1);
    SetColCount(m_colCount - 1);
    // The cell that moved into the deleted one's place becomes current.
    if (wasCurrent && m_current.X != std::min(col, m_colCount - 1) && col >= m_fixedCols)
        MoveCurrent(std::min(col, m_colCount - 1), m_current.Y, true, true);
}

void TQvCustomGrid::DeleteRow(int row)
{
    // Read before the move for the same reason as in DeleteColumn.
    const bool wasCurrent = m_current.Y == row;
    MoveRow(row, m_rowCount - 1);
    SetRowCount(m_rowCount - 1);
    if (wasCurrent && m_current.Y != std::min(row, m_rowCount - 1) && row >= m_fixedRows)
        MoveCurrent(m_current.X, std::min(row, m_rowCount - 1), true, true);
}

// ---------------------------------------------------------------------------------------------
// Editor

bool TQvCustomGrid::IsActiveControl() const
{
    // The editor is a child widget with a focus of its own, so focus there counts as focus in the
    // grid.
    return hasFocus() || (m_editor && m_editor->hasFocus());
}

bool TQvCustomGrid::CanShowEditor()
{
    // m_editorMode only records that an editor is wanted; the options and the focus decide whether
    // it can show. goAlwaysShowEditor does without the focus.
    return (m_options & goEditing) && !(m_options & goRowSelect) && m_editorMode &&
           ((m_options & goAlwaysShowEditor) || IsActiveControl());
}

TQvInplaceEdit* TQvCustomGrid::CreateInplaceEditor()
{
    return new TQvInplaceEdit(viewport());
}

void TQvCustomGrid::UpdateEdit()
{
    // Returning here leaves a visible editor as it is; hiding is the work of HideEdit.
    if (!CanShowEditor()) return;
    if (!m_editor) {
        m_editor = CreateInplaceEditor();
        m_editor->SetGridOwner(this);
        m_editor->setParent(viewport());
        loadEditor();
    } else if (m_current.X != m_editorCol || m_current.Y != m_editorRow) {
        // The old cell's text is written back before the editor takes over the new cell.
        HideEdit();
        loadEditor();
    }
    // Asked again, because the write-back and the loading above can have run code that ended the
    // editing.
    if (CanShowEditor()) m_editor->Move(CellRect(m_current.X, m_current.Y));
}

void TQvCustomGrid::UpdateText()
{
    // The target is the cell the editor was loaded from, not m_current, which may have moved on. A
    // value of -1 means that no cell is loaded, and nothing is written.
    if (m_editorCol != -1 && m_editorRow != -1 && m_editor)
        SetEditText(m_editorCol, m_editorRow, m_editor->text());
}

void TQvCustomGrid::HideEdit()
{
    if (!m_editor) return;
    // If the write-back throws, the editor is still released and hidden before the exception goes
    // on. Otherwise the next HideEdit would try to write the same text again.
    try {
        UpdateText();
    } catch (...) {
        m_editorCol = m_editorRow = -1;
        m_editor->Hide();
        throw;
    }
    m_editorCol = m_editorRow = -1;
    m_editor->Hide();
}

void TQvCustomGrid::ShowEditor()
{
    // The mode must be on before UpdateEdit, since CanShowEditor tests it.
    m_editorMode = true;
    UpdateEdit();
}

// Ends the editing for good. HideEdit alone leaves m_editorMode on, so a later UpdateEdit can
// bring the editor back.
void TQvCustomGrid::HideEditor()
{
    m_editorMode = false;
    HideEdit();
}

void TQvCustomGrid::SetEditorMode(bool value)
{
    if (value) {
        ShowEditor();
        if (m_editor) m_editor->Deselect();
    } else {
        HideEditor();
    }
}

void TQvCustomGrid::ShowEditorChar(QChar ch)
{
    ShowEditor();
    // ShowEditor may have been unable to show the editor, for instance without the focus; the
    // character is then dropped.
    if (m_editor && m_editor->isVisible()) m_editor->CharMessage(ch);
}

void TQvCustomGrid::InvalidateEditor()
{
    // Forgetting the cell first has two effects in UpdateEdit: the editor no longer matches
    // m_current and is loaded anew, and HideEdit finds no target, so the old text is discarded
    // rather than written over the new value.
    m_editorCol = m_editorRow = -1;
    UpdateEdit();
}

bool TQvCustomGrid::CanEditAcceptKey(QChar key)
{
    return true;
}

bool TQvCustomGrid::CanEditModify()
{
    // loadEditor sets the flag for the cell it has loaded, so the answer is only as recent as the
    // last load.
    return m_canEditModify;
}

QString TQvCustomGrid::GetEditText(int col, int row)
{
    return QString();
}

// This class keeps no cell contents, so edited text goes nowhere here, just as GetEditText
// supplies none.
void TQvCustomGrid::SetEditText(int col, int row, const QString& value) {}

QString TQvCustomGrid::GetEditMask(int col, int row)
{
    return QString();
}

int TQvCustomGrid::GetEditLimit()
{
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Keyboard

bool TQvCustomGrid::CanGridAcceptKey(int key, Qt::KeyboardModifiers shift)
{
    // A false result makes KeyDown swallow the key.
    return true;
}

// key is passed by reference so that OnKeyDown can set it to 0 and stop the handling. The keys
// only adjust copies of the top-left and the current cell; both are clamped and applied at the
// end, so the cases need no checks of their own.
void TQvCustomGrid::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (OnKeyDown) OnKeyDown(this, key, shift);
    if (!CanGridAcceptKey(key, shift)) key = 0;
    if (key == 0) return;
    const DrawInfo info = CalcDrawInfo();
    TGridCoord newTopLeft = m_topLeft;
    TGridCoord newCurrent = m_current;
    // A page is one cell less than what fits, which keeps one cell of the old page in view. With
    // rows 1 to 10 visible the step is 9. It is at least 1, so a page key still moves when a
    // single row fits.
    const int pageWidth = std::max(1, info.horz.lastFullVisibleCell - m_topLeft.X);
    const int pageHeight = std::max(1, info.vert.lastFullVisibleCell - m_topLeft.Y);
    const bool rowSelect = m_options & goRowSelect;
    if (shift & Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_Up:
            // With Ctrl the view scrolls by a row while the current cell stays where it is, even
            // out of view.
            --newTopLeft.Y;
            break;
        case Qt::Key_Down:
            ++newTopLeft.Y;
            break;
        case Qt::Key_Left:
            if (!rowSelect) {
                // The current cell and the view move by the same amount, so the cell keeps its
                // place on the screen until an end is reached.
                newCurrent.X -= pageWidth;
                newTopLeft.X -= pageWidth;
            }
            break;
        case Qt::Key_Right:
            if (!rowSelect) {
                newCurrent.X += pageWidth;
                newTopLeft.X += pageWidth;
            }
            break;
        case Qt::Key_PageUp:
            // Goes to the first visible row without scrolling, and Page Down likewise to the last
            // full one.
            newCurrent.Y = m_topLeft.Y;
            break;
        case Qt::Key_PageDown:
            newCurrent.Y = info.vert.lastFullVisibleCell;
            break;
        case Qt::Key_Home:
            newCurrent = TGridCoord{m_fixedCols, m_fixedRows};
            break;
        case Qt::Key_End:
            newCurrent = TGridCoord{m_colCount - 1, m_rowCount - 1};
            break;
        default:
            break;
        }
    } else {
        switch (key) {
        case Qt::Key_Up:
            --newCurrent.Y;
            break;
        case Qt::Key_Down:
            ++newCurrent.Y;
            break;
        case Qt::Key_Left:
            // A selected row has no current column to move, so the arrows scroll sideways instead.
            if (rowSelect)
                --newTopLeft.X;
            else
                --newCurrent.X;
            break;
        case Qt::Key_Right:
            if (rowSelect)
                ++newTopLeft.X;
            else
                ++newCurrent.X;
            break;
        case Qt::Key_PageDown:
            newCurrent.Y += pageHeight;
            newTopLeft.Y += pageHeight;
            break;
        case Qt::Key_PageUp:
            newCurrent.Y -= pageHeight;
            newTopLeft.Y -= pageHeight;
            break;
        case Qt::Key_Home:
            if (rowSelect)
                newCurrent.Y = m_fixedRows;
            else
                newCurrent.X = m_fixedCols;
            break;
        case Qt::Key_End:
            if (rowSelect)
                newCurrent.Y = m_rowCount - 1;
            else
                newCurrent.X = m_colCount - 1;
            break;
        case Qt::Key_Tab:
            if (!(shift & Qt::AltModifier)) {
                // Goes on past columns without a tab stop, and ends at the starting column when no
                // other one has it.
                do {
                    if (shift & Qt::ShiftModifier) {
                        --newCurrent.X;
                        if (newCurrent.X < m_fixedCols) {
                            newCurrent.X = m_colCount - 1;
                            --newCurrent.Y;
                            if (newCurrent.Y < m_fixedRows) newCurrent.Y = m_rowCount - 1;
                        }
                        // Shift has done its work as the direction. Left set, it would make the
                        // final FocusCell keep the anchor and stretch the selection.
                        shift &= ~Qt::KeyboardModifiers(Qt::ShiftModifier);
                    } else {
                        // Past the last column this goes on in the next row, and past the last row
                        // in the first scrolling one.
                        ++newCurrent.X;
                        if (newCurrent.X >= m_colCount) {
                            newCurrent.X = m_fixedCols;
                            ++newCurrent.Y;
                            if (newCurrent.Y >= m_rowCount) newCurrent.Y = m_fixedRows;
                        }
                    }
                } while (!TabStops(newCurrent.X) && newCurrent.X != m_current.X);
            }
            break;
        case Qt::Key_F2:
            SetEditorMode(true);
            break;
        default:
            break;
        }
    }
    // The first cell that still shows the last row and column bounds the view, so paging leaves no
    // empty space behind the end. It depends only on the sizes, so info stays valid for it
    // although the view moves afterwards.
    const TGridCoord maxTopLeft = CalcMaxTopLeft(TGridCoord{m_colCount - 1, m_rowCount - 1}, info);
    newTopLeft.X = std::max(m_fixedCols, std::min(newTopLeft.X, maxTopLeft.X));
    newTopLeft.Y = std::max(m_fixedRows, std::min(newTopLeft.Y, maxTopLeft.Y));
    // The view moves before the cell, so after a page step ClampInView normally finds the cell
    // visible and has nothing to scroll.
    if (!(newTopLeft == m_topLeft)) MoveTopLeft(newTopLeft.X, newTopLeft.Y);
    // std::clamp needs a lower bound not above the upper one, which holds because the fixed counts
    // stay below the totals.
    newCurrent.X = std::clamp(newCurrent.X, m_fixedCols, m_colCount - 1);
    newCurrent.Y = std::clamp(newCurrent.Y, m_fixedRows, m_rowCount - 1);
    // The anchor stays while Shift is held, which stretches the selection in a grid with
    // goRangeSelect.
    if (!(newCurrent == m_current))
        FocusCell(newCurrent.X, newCurrent.Y, !(shift & Qt::ShiftModifier));
}

void TQvCustomGrid::KeyPress(QChar& key)
{
    // The plus sign is swallowed before OnKeyPress, so handlers do not see it here.
    if (key == u'+') {
        key = QChar();
        return;
    }
    if (OnKeyPress) OnKeyPress(this, key);
    // Enter opens and closes the editor. This is tested after OnKeyPress, which may have replaced
    // or cleared the key.
    if (!(m_options & goAlwaysShowEditor) && key == u'\r') {
        if (m_editorMode)
            HideEditor();
        else
            ShowEditor();
        key = QChar();
    }
}

void TQvCustomGrid::KeyUp(int& key, Qt::KeyboardModifiers shift)
{
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TQvCustomGrid::CharMessage(QChar ch)
{
    const ushort code = ch.unicode();
    // In an editing grid, printable characters and Backspace (8) open the editor and go into it.
    // Control characters such as Enter (13) and Escape (27) go to KeyPress, and so does the plus
    // sign, which therefore does not start an edit.
    if ((m_options & goEditing) && (code == 8 || code >= 32) && ch != u'+') {
        ShowEditorChar(ch);
        return;
    }
    KeyPress(ch);
}

bool TQvCustomGrid::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Qt uses Tab and Backtab in QWidget::event to move the focus, before keyPressEvent would
        // see them. With goTabs they are taken here instead; in a grid that selects rows they
        // still leave the grid.
        if ((ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) && (m_options & goTabs) &&
            !(m_options & goRowSelect)) {
            keyPressEvent(ke);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TQvCustomGrid::keyPressEvent(QKeyEvent* event)
{
    ui::runHandler([&] {
        int key = gridKeyOf(event);
        const QChar ch = gridCharOf(event);
        // Cleared for each key press; code that runs during KeyDown can set it to keep the
        // character of the same press from reaching CharMessage.
        m_dropPendingChar = false;
        KeyDown(key, event->modifiers());
        if (!ch.isNull() && !m_dropPendingChar) CharMessage(ch);
    });
    // The event is accepted even when nothing used the key, so it does not go on to the parent
    // widget.
    event->accept();
}

void TQvCustomGrid::keyReleaseEvent(QKeyEvent* event)
{
    ui::runHandler([&] {
        int key = gridKeyOf(event);
        KeyUp(key, event->modifiers());
    });
}

// ---------------------------------------------------------------------------------------------
// Mouse

void TQvCustomGrid::SizingStateAt(int x, int y, TGridState& state, int& index, int& sizingPos,
                                  int& sizingOffset, const DrawInfo& info)
{
    // Tells whether a point lies on a border that can be dragged. sizingPos and sizingOffset are
    // written only when a border is found; with gsNormal they keep what they held, so callers test
    // the state first.
    state = TGridState::gsNormal;
    index = -1;
    if (!(m_options & (goColSizing | goRowSizing))) return;
    auto calcAxis = [&](const AxisInfo& a, int pos, TGridState newState) {
        int line = a.fixedBoundary;
        int range = a.lineWidth;
        int back = 0;
        // A border can be grabbed in a zone of at least 7 pixels. With a line of 1 at pixel 100,
        // back is 3 and positions 97 to 104 count.
        if (range < 7) {
            range = 7;
            back = (range - a.lineWidth) / 2;
        }
        for (int i = a.firstGridCell; i < a.gridCellCount; ++i) {
            const int extent = Extent(a, i);
            line += extent;
            if (line > a.gridBoundary) break;
            // A hidden cell shares its border with the visible one before it; skipping it lets the
            // visible one be sized.
            if (extent > 0 && pos >= line - back && pos <= line - back + range) {
                state = newState;
                sizingPos = line;
                // The distance between the border and the point where it was grabbed. MouseMove
                // adds it back, so the line does not jump to the mouse.
                sizingOffset = line - pos;
                index = i;
                return;
            }
            line += a.lineWidth;
        }
        // The last cell is cut off by the edge, so its real border cannot be reached; the edge
        // stands in for it. The index may lie past the last cell, which MouseUp checks before it
        // uses it.
        if (a.gridBoundary == a.gridExtent && pos >= a.gridExtent - back && pos <= a.gridExtent) {
            state = newState;
            sizingPos = a.gridExtent;
            sizingOffset = a.gridExtent - pos;
            index = a.lastFullVisibleCell + 1;
        }
    };
    if (x > info.horz.fixedBoundary && (m_options & goColSizing)) {
        // Columns are sized in the fixed rows only and rows in the fixed columns only, so the body
        // stays free for selecting.
        if (y >= info.vert.fixedBoundary) return;
        calcAxis(info.horz, x, TGridState::gsColSizing);
    } else if (y > info.vert.fixedBoundary && (m_options & goRowSizing)) {
        if (x >= info.horz.fixedBoundary) return;
        calcAxis(info.vert, y, TGridState::gsRowSizing);
    }
}

// The begin, check and end hooks for both directions accept everything here. A false result
// refuses the start, the new target or the drop. The two indexes are references, so the begin and
// check hooks can also redirect the drag.
bool TQvCustomGrid::BeginColumnDrag(int&, int&, const QPoint&)
{
    return true;
}
bool TQvCustomGrid::BeginRowDrag(int&, int&, const QPoint&)
{
    return true;
}
bool TQvCustomGrid::CheckColumnDrag(int&, int&, const QPoint&)
{
    return true;
}
bool TQvCustomGrid::CheckRowDrag(int&, int&, const QPoint&)
{
    return true;
}
bool TQvCustomGrid::EndColumnDrag(int&, int&, const QPoint&)
{
    return true;
}
bool TQvCustomGrid::EndRowDrag(int&, int&, const QPoint&)
{
    return true;
}

void TQvCustomGrid::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, bool doubleClick,
                              int x, int y)
{
    // The edited text is written back before the press can change the current cell. Only the
    // editor is hidden; the editing mode stays as it was.
    HideEdit();
    if (isVisible() && isEnabled()) {
        setFocus(Qt::MouseFocusReason);
        // Refused focus (another control keeps it) ends the press; a window that is not active
        // yet gets the focus with its activation, so its press goes on.
        if (!IsActiveControl() && window()->isActiveWindow()) return;
    }
    if (button == Qt::LeftButton && doubleClick) {
        if (OnDblClick) OnDblClick(this);
    } else if (button == Qt::LeftButton) {
        const DrawInfo info = CalcDrawInfo();
        // Borders come before cells, because their zone lies over the fixed cells that would
        // otherwise start a move. A press on a border returns without OnMouseDown.
        SizingStateAt(x, y, m_gridState, m_sizingIndex, m_sizingPos, m_sizingOffset, info);
        if (m_gridState != TGridState::gsNormal) {
            viewport()->update();
            return;
        }
        const TGridCoord hit = CalcCoordFromPoint(x, y, info);
        if (hit.X >= m_fixedCols && hit.Y >= m_fixedRows) {
            // An editing grid does not select by dragging. A press on the current cell opens the
            // editor, and a press on another one only moves there.
            if (m_options & goEditing) {
                if (hit == m_current) {
                    ShowEditor();
                } else {
                    MoveCurrent(hit.X, hit.Y, true, true);
                    UpdateEdit();
                }
                if (OnClick) OnClick(this);
            } else {
                m_gridState = TGridState::gsSelecting;
                m_timer->start();
                if (shift & Qt::ShiftModifier)
                    MoveAnchor(hit);
                else
                    MoveCurrent(hit.X, hit.Y, true, true);
            }
        } else if ((m_options & goRowMoving) && hit.X >= 0 && hit.X < m_fixedCols &&
                   hit.Y >= m_fixedRows) {
            // Row headings start a row move and column headings a column move; a cell in the fixed
            // corner starts neither. The hook gets the members themselves, so it can replace both
            // the item and the first target.
            m_moveIndex = m_movePos = hit.Y;
            if (BeginRowDrag(m_moveIndex, m_movePos, QPoint(x, y))) {
                m_gridState = TGridState::gsRowMoving;
                viewport()->update();
                m_timer->start();
            }
        } else if ((m_options & goColMoving) && hit.Y >= 0 && hit.Y < m_fixedRows &&
                   hit.X >= m_fixedCols) {
            m_moveIndex = m_movePos = hit.X;
            if (BeginColumnDrag(m_moveIndex, m_movePos, QPoint(x, y))) {
                m_gridState = TGridState::gsColMoving;
                viewport()->update();
                m_timer->start();
            }
        }
    }
    try {
        if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
    } catch (...) {
        // A handler that throws often means that no ordinary release follows, as when it has
        // opened a dialog, so the move just started is called off and its timer stopped.
        if (m_gridState == TGridState::gsRowMoving || m_gridState == TGridState::gsColMoving) {
            m_gridState = TGridState::gsNormal;
            m_timer->stop();
            viewport()->update();
        }
        throw;
    }
}

void TQvCustomGrid::moveAndScroll(int mouse, int cellHit, const DrawInfo& info,
                                  const AxisInfo& axis, bool rows, const QPoint& point)
{
    if (cellHit == m_movePos) return;
    if (mouse < axis.fixedBoundary && m_movePos == axis.firstGridCell) return;
    // At the last cell with the mouse still beyond it there is nowhere further to go.
    if (mouse >= axis.fullVisBoundary && m_movePos == axis.gridCellCount - 1) return;
    viewport()->update();
    if (mouse < axis.fixedBoundary) {
        if (m_movePos > axis.firstGridCell) {
            if (rows)
                MoveTopLeft(m_topLeft.X, m_topLeft.Y - 1);
            else
                MoveTopLeft(m_topLeft.X - 1, m_topLeft.Y);
        }
        cellHit = rows ? m_topLeft.Y : m_topLeft.X;
    } else if (mouse >= axis.fullVisBoundary) {
        // The target has reached the last full cell, so the view moves on by one. The timer calls
        // this again while the mouse rests outside, which carries the target along cell by cell.
        if (m_movePos == axis.lastFullVisibleCell && m_movePos < axis.gridCellCount - 1) {
            if (rows)
                MoveTopLeft(m_topLeft.X, std::min(m_topLeft.Y + 1, m_rowCount - 1));
            else
                MoveTopLeft(std::min(m_topLeft.X + 1, m_colCount - 1), m_topLeft.Y);
        }
        // The layout is computed anew, because the view may just have moved and the info passed in
        // is then out of date.
        cellHit = CalcDrawInfo().vert.lastFullVisibleCell;
        if (!rows) cellHit = CalcDrawInfo().horz.lastFullVisibleCell;
    } else if (cellHit < 0) {
        // The point hit no cell, so the target stays where it was.
        cellHit = m_movePos;
    }
    // CheckRowDrag and CheckColumnDrag get copies: dest may be changed and is then taken, while a
    // new origin is ignored. A refusal keeps the last accepted target.
    int origin = m_moveIndex, dest = cellHit;
    const bool ok = rows ? CheckRowDrag(origin, dest, point) : CheckColumnDrag(origin, dest, point);
    if (ok) m_movePos = dest;
    viewport()->update();
}

void TQvCustomGrid::MouseMove(Qt::KeyboardModifiers shift, int x, int y)
{
    const DrawInfo info = CalcDrawInfo();
    switch (m_gridState) {
    case TGridState::gsSelecting: {
        const TGridCoord hit = CalcCoordFromPoint(x, y, info);
        // Fixed cells and misses do not stretch the selection. The partly visible cell after the
        // last full one does, and ClampInView then scrolls it into view.
        if (hit.X >= m_fixedCols && hit.Y >= m_fixedRows &&
            hit.X <= info.horz.lastFullVisibleCell + 1 &&
            hit.Y <= info.vert.lastFullVisibleCell + 1)
            MoveAnchor(hit);
        break;
    }
    case TGridState::gsColSizing:
    case TGridState::gsRowSizing:
        // The size itself changes only on release; until then just the line moves, and the full
        // update removes the old one.
        m_sizingPos = (m_gridState == TGridState::gsColSizing ? x : y) + m_sizingOffset;
        viewport()->update();
        break;
    case TGridState::gsColMoving: {
        const TGridCoord hit = CalcCoordFromPoint(x, y, info);
        moveAndScroll(x, hit.X, info, info.horz, false, QPoint(x, y));
        break;
    }
    case TGridState::gsRowMoving: {
        const TGridCoord hit = CalcCoordFromPoint(x, y, info);
        moveAndScroll(y, hit.Y, info, info.vert, true, QPoint(x, y));
        break;
    }
    default:
        updateCursor(x, y);
        break;
    }
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TQvCustomGrid::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    // The state is copied, since the member goes back to gsNormal before the sizing or the move is
    // carried out.
    const TGridState state = m_gridState;
    try {
        switch (state) {
        case TGridState::gsSelecting:
            // The release counts as a last move, so the selection reaches the cell under the mouse
            // even if no move event came for it.
            MouseMove(shift, x, y);
            m_timer->stop();
            UpdateEdit();
            if (OnClick) OnClick(this);
            break;
        case TGridState::gsColSizing:
        case TGridState::gsRowSizing: {
            const DrawInfo info = CalcDrawInfo();
            const AxisInfo& axis = state == TGridState::gsColSizing ? info.horz : info.vert;
            // Finds where the sized cell begins; the dragged line then gives its new size. With a
            // fixed part of 50, first cell 1, a width of 60 and lines of 1, column 2 begins at
            // 111, and a line left at 191 makes it 80 wide.
            int start = axis.fixedBoundary;
            for (int i = axis.firstGridCell; i < m_sizingIndex; ++i)
                start += Extent(axis, i) + axis.lineWidth;
            const int newSize = m_sizingPos - start;
            // Reset before the size is set, so that the repaint no longer draws the sizing line.
            m_gridState = TGridState::gsNormal;
            viewport()->update();
            // A border dragged to one pixel or less is not taken.
            if (newSize > 1) {
                const int count = state == TGridState::gsColSizing ? m_colCount : m_rowCount;
                if (m_sizingIndex >= 0 && m_sizingIndex < count) {
                    if (state == TGridState::gsColSizing)
                        SetColWidths(m_sizingIndex, newSize);
                    else
                        SetRowHeights(m_sizingIndex, newSize);
                }
            }
            break;
        }
        case TGridState::gsColMoving:
        case TGridState::gsRowMoving: {
            m_timer->stop();
            m_gridState = TGridState::gsNormal;
            viewport()->update();
            // The end hooks get copies. Their result decides whether the move happens, but changed
            // indexes have no effect, as the move uses the members.
            int origin = m_moveIndex, dest = m_movePos;
            const bool rows = state == TGridState::gsRowMoving;
            const bool ok = rows ? EndRowDrag(origin, dest, QPoint(x, y))
                                 : EndColumnDrag(origin, dest, QPoint(x, y));
            // Dropped on its own place, the item does not move.
            if (ok && m_movePos != m_moveIndex) {
                if (rows)
                    MoveRow(m_moveIndex, m_movePos);
                else
                    MoveColumn(m_moveIndex, m_movePos);
            }
            UpdateEdit();
            break;
        }
        default:
            UpdateEdit();
            break;
        }
        if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
    } catch (...) {
        // Whatever a handler throws, the grid does not stay in a drag with no button down.
        m_gridState = TGridState::gsNormal;
        throw;
    }
    m_gridState = TGridState::gsNormal;
}

bool TQvCustomGrid::MouseWheel(int steps, Qt::KeyboardModifiers shift)
{
    // The wheel moves the current row rather than the view, one SetRow per step, so SelectCell and
    // OnClick run for each row passed. At either end the remaining steps do nothing, but the wheel
    // still counts as handled.
    for (int i = 0; i < std::abs(steps); ++i) {
        if (steps > 0) {
            if (m_current.Y < m_rowCount - 1) SetRow(m_current.Y + 1);
        } else {
            if (m_current.Y > m_fixedRows) SetRow(m_current.Y - 1);
        }
    }
    return true;
}

void TQvCustomGrid::updateCursor(int x, int y)
{
    TGridState state;
    int index, pos, ofs;
    SizingStateAt(x, y, state, index, pos, ofs, CalcDrawInfo());
    if (state == TGridState::gsColSizing)
        viewport()->setCursor(Qt::SplitHCursor);
    else if (state == TGridState::gsRowSizing)
        viewport()->setCursor(Qt::SplitVCursor);
    else
        viewport()->unsetCursor();
}

void TQvCustomGrid::onTimer()
{
    // A mouse that rests outside the cells sends no more moves, so each tick uses the last known
    // position and goes one cell further.
    const DrawInfo info = CalcDrawInfo();
    if (m_gridState == TGridState::gsSelecting) {
        const QPoint p = m_lastMouse;
        const bool left = p.x() < info.horz.fixedBoundary;
        const bool right = p.x() > info.horz.fullVisBoundary;
        const bool up = p.y() < info.vert.fixedBoundary;
        const bool down = p.y() > info.vert.fullVisBoundary;
        if (left || right || up || down) TimedScroll(left, right, up, down);
    } else if (m_gridState == TGridState::gsColMoving) {
        const TGridCoord hit = CalcCoordFromPoint(m_lastMouse.x(), m_lastMouse.y(), info);
        moveAndScroll(m_lastMouse.x(), hit.X, info, info.horz, false, m_lastMouse);
    } else if (m_gridState == TGridState::gsRowMoving) {
        const TGridCoord hit = CalcCoordFromPoint(m_lastMouse.x(), m_lastMouse.y(), info);
        moveAndScroll(m_lastMouse.y(), hit.Y, info, info.vert, true, m_lastMouse);
    } else {
        // No drag is going on any more, so the timer stops itself.
        m_timer->stop();
    }
}

// Moves the anchor by at most one cell on each axis per tick, within the scrolling cells. The
// scrolling itself comes from ClampInView inside MoveAnchor.
void TQvCustomGrid::TimedScroll(bool left, bool right, bool up, bool down)
{
    TGridCoord anchor = m_anchor;
    if (left && anchor.X > m_fixedCols) --anchor.X;
    if (right && anchor.X < m_colCount - 1) ++anchor.X;
    if (up && anchor.Y > m_fixedRows) --anchor.Y;
    if (down && anchor.Y < m_rowCount - 1) ++anchor.Y;
    if (!(anchor == m_anchor)) MoveAnchor(anchor);
}

// Ends a drag without applying it: no size is set and no row or column moves. A selection made so
// far stays.
void TQvCustomGrid::cancelMode()
{
    if (m_gridState == TGridState::gsNormal) return;
    m_timer->stop();
    m_gridState = TGridState::gsNormal;
    viewport()->update();
}

void TQvCustomGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // Stored before MouseDown starts the timer, so that the first tick does not use an old
    // position.
    m_lastMouse = p;
    if (m_editor) m_editor->SetClickTime(QDateTime::currentMSecsSinceEpoch());
    ui::runHandler([&] { MouseDown(event->button(), event->modifiers(), false, p.x(), p.y()); });
    event->accept();
}

void TQvCustomGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of the second press of a double click, so the first click has already
    // gone through mousePressEvent.
    const QPoint p = event->position().toPoint();
    m_lastMouse = p;
    ui::runHandler([&] { MouseDown(event->button(), event->modifiers(), true, p.x(), p.y()); });
    event->accept();
}

void TQvCustomGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    m_lastMouse = p;
    ui::runHandler([&] { MouseMove(event->modifiers(), p.x(), p.y()); });
}

void TQvCustomGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    m_lastMouse = p;
    ui::runHandler([&] { MouseUp(event->button(), event->modifiers(), p.x(), p.y()); });
}

void TQvCustomGrid::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // A purely sideways turn has no vertical part and is left to the base class.
    if (delta == 0) return QAbstractScrollArea::wheelEvent(event);
    // A wheel notch is 120 units, positive away from the user, while positive steps go down; hence
    // the sign. A delta of 240 gives -2. Smaller parts of a notch, as from fine wheels, count as
    // one step: 30 gives -1.
    const int steps = -(delta / 120 != 0 ? delta / 120 : (delta > 0 ? 1 : -1));
    bool handled = false;
    ui::runHandler([&] { handled = MouseWheel(steps, event->modifiers()); });
    if (handled)
        event->accept();
    else
        QAbstractScrollArea::wheelEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Focus

void TQvCustomGrid::DoEnter()
{
    if (OnEnter) OnEnter(this);
}

void TQvCustomGrid::DoExit()
{
    // Both ways write the text back. With goAlwaysShowEditor the mode stays on, so the editor can
    // return when the focus does.
    if (!(m_options & goAlwaysShowEditor))
        HideEditor();
    else
        HideEdit();
    if (OnExit) OnExit(this);
}

void TQvCustomGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    ui::runHandler([&] {
        // m_focusWithin covers the grid and its editor together, so OnEnter runs when the focus
        // comes from elsewhere and not when it passes between the two.
        if (!m_focusWithin) {
            m_focusWithin = true;
            DoEnter();
        }
        InvalidateRange(Selection());
        // The flag is used up at once, so it applies to this one change of focus. When the focus
        // comes from the editor, UpdateEdit is skipped and the editor is not shown again.
        const bool fromEditor = std::exchange(m_focusFromEditor, false);
        if (!fromEditor) UpdateEdit();
    });
}

void TQvCustomGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // The focus returns after a window switch or a popup, so the grid does not count as left: the
    // editor stays and OnExit does not run.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // Qt has already recorded the new focus widget when it sends this event. If that is the
    // editor, the focus is still within the grid.
    QWidget* next = QApplication::focusWidget();
    if (m_editor && next == m_editor) return;
    ui::runHandler([&] {
        // The drag is ended before OnExit, so handlers find the grid at rest.
        cancelMode();
        InvalidateRange(Selection());
        m_focusWithin = false;
        DoExit();
    });
}

void TQvCustomGrid::loadEditor()
{
    // The cell is recorded with the load, because UpdateText later writes to this cell whatever
    // m_current is by then.
    m_editorCol = m_current.X;
    m_editorRow = m_current.Y;
    m_editor->UpdateContents();
    // A limit of -1 marks contents that may not be changed; CanEditModify passes this on.
    m_canEditModify = m_editor->EditLimit() != -1;
    m_editor->SelectAll();
}

void TQvCustomGrid::editorRegainsFocus()
{
    // The cell changed while the keyboard was elsewhere (its field filled from a dialog over the
    // grid, say): the editor was invalidated but could not load then, so it loads now rather
    // than show, and later write back, the old text.
    if (m_editor && m_editor->isVisible() &&
        (m_current.X != m_editorCol || m_current.Y != m_editorRow))
        loadEditor();
}

void TQvCustomGrid::editorFocusIn()
{
    if (m_focusWithin) return;
    m_focusWithin = true;
    DoEnter();
}

void TQvCustomGrid::editorFocusOut(QWidget* next)
{
    // The focus only goes back to the grid, so OnExit does not run. The flag tells focusInEvent
    // where the focus came from.
    if (next == this) {
        m_focusFromEditor = true;
        return;
    }
    cancelMode();
    InvalidateRange(Selection());
    m_focusWithin = false;
    DoExit();
}

// ---------------------------------------------------------------------------------------------
// Scroll bars

void TQvCustomGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    ui::runHandler([this] {
        // The range comes first, as it can move the top-left cell and with it the editor's place.
        UpdateScrollRange();
        ClientResized();
        if (m_editorMode && m_editor && m_editor->isVisible())
            m_editor->UpdateLoc(CellRect(m_current.X, m_current.Y));
    });
}

void TQvCustomGrid::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // The size may have settled only now, so the range is worked out again before the first paint.
    ui::runHandler([this] { UpdateScrollRange(); });
}

// Fits the range, page and position of both bars to the present layout. Setting a range can show
// or hide a bar, which resizes the viewport and leads back here through resizeEvent;
// m_inScrollUpdate cuts that loop.
void TQvCustomGrid::UpdateScrollRange()
{
    if (m_inScrollUpdate) return;
    m_inScrollUpdate = true;
    // Showing one bar shrinks the client area for the other, so settle both until stable.
    for (int pass = 0; pass < 3; ++pass) {
        const QSize before = viewport()->size();
        const DrawInfo info = CalcDrawInfo();
        const TGridCoord maxTopLeft =
            CalcMaxTopLeft(TGridCoord{m_colCount - 1, m_rowCount - 1}, info);
        QScrollBar* h = horizontalScrollBar();
        if (m_colCount == 1) {
            // A single column is scrolled in pixels: 500 wide in a viewport of 300, it gives a
            // range of 0 to 200. An offset beyond a smaller range is pulled back.
            const int range = std::max(0, ColWidths(0) - viewport()->width());
            h->setRange(0, range);
            h->setSingleStep(std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0'))));
            h->setPageStep(std::max(1, viewport()->width() - info.horz.fixedBoundary));
            if (m_colOffset > range) setColumnOffset(range);
        } else {
            const int scrolling = std::max(1, m_colCount - m_fixedCols);
            // With several columns the bar has a fixed scale up to ThumbRange, whatever their
            // number. A range of 0 means that everything fits, and a bar shown as needed then
            // disappears.
            h->setRange(0, maxTopLeft.X > m_fixedCols ? ThumbRange : 0);
            h->setSingleStep(1);
            // The page is the visible share of the scale: 10 of 100 scrolling columns give 127 *
            // 10 / 100 = 12.
            h->setPageStep(std::max(
                1, ThumbRange * (info.horz.lastFullVisibleCell - m_topLeft.X + 1) / scrolling));
            if (m_colOffset != 0) setColumnOffset(0);
        }
        UpdateVertScrollBar(info, maxTopLeft, true);
        // A top-left beyond the largest one (the client grew) comes back.
        if (m_topLeft.X > maxTopLeft.X && maxTopLeft.X >= m_fixedCols && m_colCount > 1)
            MoveTopLeft(std::max(m_fixedCols, maxTopLeft.X), m_topLeft.Y);
        if (m_topLeft.Y > maxTopLeft.Y && maxTopLeft.Y >= m_fixedRows)
            MoveTopLeft(m_topLeft.X, std::max(m_fixedRows, maxTopLeft.Y));
        // UpdateScrollPos returns at once while the guard is up, and for that reason the moves
        // just above have not set the bars either. It is lowered for this one call.
        m_inScrollUpdate = false;
        UpdateScrollPos();
        m_inScrollUpdate = true;
        // An unchanged viewport means that both bars have settled; the number of passes is limited
        // in case they do not.
        if (viewport()->size() == before) break;
    }
    m_inScrollUpdate = false;
}

// Puts the thumbs where the view is. Top-left 51 with 1 fixed column and a largest top-left of 101
// gives 50 * 127 / 100 = 63. The product is taken in 64 bits, because large counts would overflow
// an int.
void TQvCustomGrid::UpdateScrollPos()
{
    if (m_inScrollUpdate) return;
    const DrawInfo info = CalcDrawInfo();
    const TGridCoord maxTopLeft = CalcMaxTopLeft(TGridCoord{m_colCount - 1, m_rowCount - 1}, info);
    QScrollBar* h = horizontalScrollBar();
    if (m_colCount == 1)
        h->setValue(m_colOffset);
    else if (maxTopLeft.X > m_fixedCols)
        h->setValue(qint64(m_topLeft.X - m_fixedCols) * ThumbRange / (maxTopLeft.X - m_fixedCols));
    UpdateVertScrollBar(info, maxTopLeft, false);
}

void TQvCustomGrid::UpdateVertScrollBar(const DrawInfo& info, const TGridCoord& maxTopLeft,
                                        bool range)
{
    QScrollBar* v = verticalScrollBar();
    // Moving the view changes only the thumb's position, so UpdateScrollPos leaves out the range
    // and the page.
    if (range) {
        const int scrollingRows = std::max(1, m_rowCount - m_fixedRows);
        v->setRange(0, maxTopLeft.Y > m_fixedRows ? ThumbRange : 0);
        v->setSingleStep(1);
        v->setPageStep(std::max(1, ThumbRange * (info.vert.lastFullVisibleCell - m_topLeft.Y + 1) /
                                       scrollingRows));
    }
    if (maxTopLeft.Y > m_fixedRows)
        v->setValue(qint64(m_topLeft.Y - m_fixedRows) * ThumbRange / (maxTopLeft.Y - m_fixedRows));
}

void TQvCustomGrid::setColumnOffset(int offset)
{
    if (offset == m_colOffset) return;
    // A larger offset moves the content to the left, so the pixel shift is the old offset minus
    // the new one.
    const int dx = m_colOffset - offset;
    m_colOffset = offset;
    const DrawInfo info = CalcDrawInfo();
    viewport()->scroll(
        dx, 0, rectLTRB(info.horz.fixedBoundary, 0, viewport()->width(), viewport()->height()));
    InvalidateRange(TGridRect{0, 0, m_colCount - 1, m_fixedRows - 1});
    // The editor is placed by CellRect, which already includes the new offset.
    if (m_editorMode && m_editor) m_editor->UpdateLoc(CellRect(m_current.X, m_current.Y));
}

void TQvCustomGrid::onScrollAction(Qt::Orientation orientation, int action)
{
    // Using a scroll bar brings the focus to the grid, as a click on a cell would.
    if (isVisible() && isEnabled() && focusPolicy() != Qt::NoFocus) setFocus(Qt::OtherFocusReason);
    QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    ScrollAction(orientation, action, bar->sliderPosition());
}

void TQvCustomGrid::onSliderReleased(Qt::Orientation orientation)
{
    // With thumb tracking the view has followed the drag already. Otherwise the whole drag is
    // applied here as one move.
    if (m_options & goThumbTracking) return;
    QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    ScrollAction(orientation, QAbstractSlider::SliderMove, bar->sliderPosition());
}

// Turns a scroll bar action into a new first cell, moves the view there and then sets the thumb
// from where the view really is. A single column is handled apart, in pixels.
void TQvCustomGrid::ScrollAction(Qt::Orientation orientation, int action, int sliderPosition)
{
    QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    const DrawInfo info = CalcDrawInfo();
    if (orientation == Qt::Horizontal && m_colCount == 1) {
        // One column wider than the window scrolls by pixels.
        const int largest = bar->maximum();
        int offset = m_colOffset;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            offset += bar->singleStep();
            break;
        case QAbstractSlider::SliderSingleStepSub:
            offset -= bar->singleStep();
            break;
        case QAbstractSlider::SliderPageStepAdd:
            offset += bar->pageStep();
            break;
        case QAbstractSlider::SliderPageStepSub:
            offset -= bar->pageStep();
            break;
        case QAbstractSlider::SliderToMinimum:
            offset = 0;
            break;
        case QAbstractSlider::SliderToMaximum:
            offset = largest;
            break;
        case QAbstractSlider::SliderMove:
            offset = sliderPosition;
            break;
        default:
            break;
        }
        // The offset is clamped before it is applied, and the slider then takes the value that was
        // kept.
        setColumnOffset(std::clamp(offset, 0, largest));
        bar->setSliderPosition(m_colOffset);
        return;
    }
    const bool rows = orientation == Qt::Vertical;
    const AxisInfo& axis = rows ? info.vert : info.horz;
    const int fixed = rows ? m_fixedRows : m_fixedCols;
    // The largest useful first cell, which just shows the last row and column.
    const TGridCoord maxTopLeft = CalcMaxTopLeft(TGridCoord{m_colCount - 1, m_rowCount - 1}, info);
    const int largest = rows ? maxTopLeft.Y : maxTopLeft.X;
    const int first = rows ? m_topLeft.Y : m_topLeft.X;
    int result = first;
    auto step = [&](int value) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            return value - 1;
        case QAbstractSlider::SliderSingleStepAdd:
            return value + 1;
        case QAbstractSlider::SliderPageStepSub: {
            // Goes back so far that the present first cell becomes the last full one. With first
            // 20 and 10 rows fitting, CalcMaxCell gives 11, so the step is 9. It is at least 1, so
            // a very tall row cannot block paging.
            const int back = std::max(1, first - CalcMaxCell(axis, first));
            return value - back;
        }
        case QAbstractSlider::SliderPageStepAdd:
            // The last full cell becomes the first: from 20 with 29 as the last full one, the step
            // is 9.
            return value + std::max(1, axis.lastFullVisibleCell - first);
        case QAbstractSlider::SliderMove:
            if (largest <= fixed) return value;
            // The reverse of the calculation in UpdateScrollPos. Both round down, so a round trip
            // can come out one cell short: with 1 fixed and 101 as the largest, position 63 gives
            // 1 + 6300 / 127 = 50, where 51 had given 63.
            return fixed + int(qint64(sliderPosition) * (largest - fixed) / ThumbRange);
        case QAbstractSlider::SliderToMinimum:
            return fixed;
        case QAbstractSlider::SliderToMaximum:
            return largest;
        default:
            return value;
        }
    };
    // Only line and page steps have a direction in which to go on past hidden cells; the thumb and
    // the two ends name a cell directly.
    const bool repeats = action == QAbstractSlider::SliderSingleStepAdd ||
                         action == QAbstractSlider::SliderSingleStepSub ||
                         action == QAbstractSlider::SliderPageStepAdd ||
                         action == QAbstractSlider::SliderPageStepSub;
    result = step(result);
    // Line and page steps pass over hidden cells.
    while (repeats && result > fixed && result < largest && Extent(axis, result) == 0) {
        const int next = result + (action == QAbstractSlider::SliderSingleStepSub ||
                                           action == QAbstractSlider::SliderPageStepSub
                                       ? -1
                                       : 1);
        result = next;
    }
    // The upper bound is raised to the fixed count if need be, so that std::clamp gets bounds in
    // the right order.
    result = std::clamp(result, fixed, std::max(fixed, largest));
    if (result != first) {
        if (rows)
            MoveTopLeft(m_topLeft.X, result);
        else
            MoveTopLeft(result, m_topLeft.Y);
    }
    int pos = 0;
    // Read again after the move, so the thumb shows the actual first cell and not the wish.
    const int now = rows ? m_topLeft.Y : m_topLeft.X;
    if (largest > fixed) pos = int(qint64(now - fixed) * ThumbRange / (largest - fixed));
    // Qt takes over the slider position as the bar's value once actionTriggered has been handled,
    // so setting it here replaces the step the bar had chosen itself.
    bar->setSliderPosition(pos);
}

} // namespace qv
