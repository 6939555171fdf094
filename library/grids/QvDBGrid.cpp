/*
 * Shows a stretch of a data set's records in the cell grid: the data link buffers as many records
 * as fit, and each buffered record gets a grid row below the title row. Raw grid columns and data
 * columns differ by m_indicatorOffset, grid rows and buffer rows by m_titleOffset, so methods
 * convert before touching either side. Row keys, clicks and the vertical bar move the data set;
 * the link events then resize, shift and repaint the grid, and UpdateActive brings the current row
 * to the active record. Structure is rebuilt in InternalLayout alone, under a lock count that
 * keeps the changes it makes from starting another layout. Text typed in the editor waits in
 * m_editText until UpdateData puts it into the field.
 */
#include "library/grids/QvDBGrid.h"

#include "library/dialogs/QvMessageBoxes.h"
#include "library/grids/DataGridRules.h"
#include "library/grids/FieldLookupHook.h"
#include "library/grids/GridArt.h"
#include "library/grids/GridDataLink.h"
#include "library/grids/QvBookmarkList.h"
#include "library/grids/QvDBGridInplaceEdit.h"
#include "library/grids/RowBookmark.h"
#include "library/grids/dialogs/FrmDBGridDlg.h"
#include "library/grids/dialogs/FrmSetQueryDate.h"
#include "library/grids/dialogs/FrmdbGridChart.h"
#include "library/grids/titles/FindEdit.h"
#include "library/grids/titles/HeadTreeNode.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace qv
{

namespace
{

// dgAllowAdd and dgMultiSelect are not among the defaults: until SetOptions turns them on, moving
// past the last record appends nothing, the Insert key does nothing and Shift with the arrows
// selects no range.
const TQvDBGridOptions DefaultOptions = dgEditing | dgTitles | dgIndicator | dgColumnResize |
                                        dgColLines | dgRowLines | dgTabs | dgConfirmDelete |
                                        dgCancelOnExit;

// Asks for the system's language, not the application's default locale. It decides three things:
// the editor stays shown from construction on, RecordChanged reloads the editor only after Escape,
// and Escape is remembered for that.
bool koreanSystem()
{
    return QLocale::system().language() == QLocale::Korean;
}

// Whether a typed character can go into a field of this type; a Boolean cell is only toggled.
bool fieldAcceptsChar(const db::Field* f, QChar c)
{
    // Codes below 32 are control characters, such as Backspace (8), and go on to the general rule;
    // the space (32) is the first one refused.
    if (f && f->dataType() == db::FieldType::Boolean && c.unicode() >= 32) return false;
    return NumberFieldAcceptsChar(f, c);
}

} // namespace

// The title root, columns, link and bookmarks are made before SetOptions runs, because SetOptions
// clears the bookmarks and starts a layout, which uses the other three. A new member that the
// layout needs must be created above that call too.
TQvDBGrid::TQvDBGrid(QWidget* parent) : TQvCustomGrid(parent)
{
    // The data grid paints every cell itself; its own DefaultDrawing decides about text and
    // check boxes.
    TQvCustomGrid::SetDefaultDrawing(false);
    // The order is the picture index used by DrawIndicatorCell: 0 arrow, 1 edit, 2 insert, 3 dot
    // of a selected record, 4 arrow of a selected record. Reordering the names changes the
    // pictures shown.
    for (const char* name :
         {"SWDBGARROW", "SWDBEDIT", "SWDBINSERT", "SWDBMULTIDOT", "SWDBMULTIARROW"})
        m_indicators.append(art::resourceBitmap(QString::fromLatin1(name)));
    m_titleFont = font();
    m_titleRoot = std::make_unique<THeadTreeNode>(QStringLiteral("根接点"), 10, 0);
    m_columns = std::make_unique<TQvDBGridColumns>(this);
    m_dataLink = std::make_unique<TGridDataLink>(this);
    m_bookmarks = std::make_unique<TBookmarkList>(this);
    SetVirtualView(true);
    SetScrollBars(TScrollStyle::ssHorizontal);
    TQvDBGridOptions options = DefaultOptions;
    if (koreanSystem()) options |= dgAlwaysShowEditor;
    m_dbOptions = TQvDBGridOptions(~quint32(options)); // so that SetOptions applies everything
    SetOptions(options);
    SetColCount(2);
    SetRowCount(2);
    LayoutChanged();
}

TQvDBGrid::~TQvDBGrid()
{
    // The find box lives beside the grid, in its parent.
    delete m_findEdit.data();
    // The link must not call back into a grid that is half gone.
    m_dataLink->Detach();
    // The columns were given a pointer to the grid, so they are freed here while the grid's other
    // members still exist, not later in member order.
    m_columns.reset();
}

// Takes ownership; the pointer must not be null, since the layout uses it at once. Pointers to the
// former columns end here. Do not call it inside a layout bracket: BeginLayout has called
// BeginUpdate on the old collection, and EndLayout would call EndUpdate on the new one.
void TQvDBGrid::InstallColumns(std::unique_ptr<TQvDBGridColumns> columns)
{
    m_columns = std::move(columns);
    LayoutChanged();
}

// ---------------------------------------------------------------------------------------------
// Published surface

db::DataSource* TQvDBGrid::DataSource() const
{
    return m_dataLink->dataSource();
}

// The bookmarks name records of the old data set, so they are dropped before the link changes
// over. Setting the same source again keeps the selection.
void TQvDBGrid::SetDataSource(db::DataSource* source)
{
    if (source == m_dataLink->dataSource()) return;
    m_bookmarks->Clear();
    m_dataLink->setDataSource(source);
}

db::DataSet* TQvDBGrid::DataSet() const
{
    return m_dataLink->dataSet();
}

void TQvDBGrid::SetColumns(const TQvDBGridColumns& columns)
{
    m_columns->Assign(columns);
}

// Row selection wins over editing: dgRowSelect with dgEditing is stored as dgRowSelect alone. The
// data grid's flags are then translated into the base grid's, and only a change that affects
// counts, sizes or drawing of the selection costs a full layout.
void TQvDBGrid::SetOptions(TQvDBGridOptions value)
{
    if (value == m_dbOptions) return;
    if (value & dgRowSelect) value &= ~TQvDBGridOptions(dgEditing | dgAlwaysShowEditor);
    TSWGridOptions base;
    if (value & dgColLines) base |= goFixedVertLine | goVertLine;
    if (value & dgRowLines) base |= goFixedHorzLine | goHorzLine;
    if (value & dgColumnResize) base |= goColSizing | goColMoving;
    if (value & dgTabs) base |= goTabs;
    if (value & dgRowSelect) base |= goRowSelect;
    if (value & dgEditing) base |= goEditing;
    if (value & dgAlwaysShowEditor) base |= goAlwaysShowEditor;
    if (value & dgReceiptMode) base |= goReceiptMode;
    // The bits that differ between old and new, taken before m_dbOptions is overwritten. With
    // dgTitles on before and off now, only that bit is set in it.
    const TQvDBGridOptions changed = value ^ m_dbOptions;
    m_dbOptions = value;
    TQvCustomGrid::SetOptions(base);
    if ((changed & dgMultiSelect) && !(value & dgMultiSelect)) m_bookmarks->Clear();
    // Flags outside this set, such as dgTabs, dgConfirmDelete or dgMultiSelect, change no count or
    // size, so a repaint is enough for them.
    const TQvDBGridOptions layoutOptions = dgEditing | dgAlwaysShowEditor | dgTitles | dgIndicator |
                                           dgColLines | dgRowLines | dgRowSelect |
                                           dgAlwaysShowSelection;
    if (changed & layoutOptions)
        LayoutChanged();
    else
        InvalidateGrid();
}

// Negative values are ignored. A value above the number of columns is stored as it is, and
// InternalLayout limits the fixed columns so that one column can still scroll: 99 with an
// indicator and 4 data columns gives 4 fixed columns of 5.
void TQvDBGrid::SetFrozenCols(int value)
{
    if (value < 0) return;
    m_frozenCols = value;
    LayoutChanged();
}

// This is the grid's own flag, apart from the link's readOnly that CanModifyData tests. The layout
// is needed because UpdateRowCount gives the lone row of an empty grid no height when nothing can
// be typed into it.
void TQvDBGrid::SetReadOnly(bool value)
{
    m_readOnly = value;
    if (value) HideEditor();
    LayoutChanged();
}

// Once a title font is set here, changeEvent no longer lets the titles follow the grid's font. The
// layout measures the title row with the new font; without titles there is nothing to measure.
void TQvDBGrid::SetTitleFont(const QFont& value)
{
    m_titleFont = value;
    m_titleFontAssigned = true;
    if (m_dbOptions & dgTitles) LayoutChanged();
}

// With false, DrawDataCellAt skips DrawCellContent, so even the background of a record's cell is
// left to the draw events. Titles and indicator cells are painted either way.
void TQvDBGrid::SetDefaultDrawing(bool value)
{
    m_dbDefaultDrawing = value;
    InvalidateGrid();
}

int TQvDBGrid::SelectedIndex() const
{
    return RawToDataColumn(Col());
}

// Goes through MoveCol, so a pending edit is written first and the column-exit handler may refuse
// the move. Direction 0 means that a column of zero width is not skipped.
void TQvDBGrid::SetSelectedIndex(int value)
{
    MoveCol(DataToRawColumn(value), 0);
}

TQvColumn* TQvDBGrid::SelectedColumn() const
{
    const int i = SelectedIndex();
    return i >= 0 && i < m_columns->Count() ? m_columns->GetColumn(i) : nullptr;
}

// Null both when no column is selected and when the column has no field, so callers must check it
// before use.
db::Field* TQvDBGrid::SelectedField() const
{
    TQvColumn* c = SelectedColumn();
    return c ? c->Field() : nullptr;
}

// Titles, footers and the blank row of an empty grid give -1. Example: with one title row and the
// buffer starting at record 20, grid row 3 is buffer row 2 and so record 22.
int TQvDBGrid::DataSetRowOf(int gridRow) const
{
    const int dataRow = gridRow - m_titleOffset;
    if (dataRow < 0 || dataRow >= m_dataLink->RecordCount()) return -1;
    return m_dataLink->FirstRow() + dataRow;
}

// The inverse of DataSetRowOf: with the same numbers record 22 gives grid row 3. A record outside
// the buffered stretch gives -1, which means not on screen, not missing.
int TQvDBGrid::GridRowOf(int dataSetRow) const
{
    const int dataRow = dataSetRow - m_dataLink->FirstRow();
    if (dataRow < 0 || dataRow >= m_dataLink->RecordCount()) return -1;
    return dataRow + m_titleOffset;
}

// Looks at the data set and the link only. Callers that let the user change data test m_readOnly
// as well.
bool TQvDBGrid::CanModifyData() const
{
    db::DataSet* ds = DataSet();
    return ds && ds->isActive() && m_dataLink->active() && !m_dataLink->readOnly;
}

// ---------------------------------------------------------------------------------------------
// Layout

bool TQvDBGrid::AcquireLayoutLock()
{
    // Succeeds only when no update or layout bracket is open. After true the caller must call
    // EndLayout, which also runs the layout; after false there is nothing to undo.
    const bool ok = m_updateLock == 0 && m_layoutLock == 0;
    if (ok) BeginLayout();
    return ok;
}

// Brackets may be nested: each level opens an update bracket, but the column collection is
// bracketed once, by the outermost level. Each call needs its EndLayout, also when an exception
// passes.
void TQvDBGrid::BeginLayout()
{
    BeginUpdate();
    if (m_layoutLock == 0) m_columns->BeginUpdate();
    ++m_layoutLock;
}

// Only the outermost level lays out, and it does so with the count still at 1, so that
// LayoutChanged, columnChanged and ColWidthsChanged stay quiet about the changes the layout makes
// itself.
void TQvDBGrid::EndLayout()
{
    if (m_layoutLock <= 0) return;
    // Lowers the count and closes the update bracket even when the layout throws; otherwise the
    // grid would ignore later layout requests.
    struct Leave {
        TQvDBGrid* g;
        ~Leave()
        {
            --g->m_layoutLock;
            g->EndUpdate();
        }
    } leave{this};
    if (m_layoutLock == 1) {
        // Column changes made inside the bracket are covered by the layout that follows.
        m_columns->EndUpdate();
        InternalLayout();
    }
}

// Has three outcomes: nothing while the layout lock is held, a layout at once when no bracket is
// open, and a deferred one when only an update bracket is open.
void TQvDBGrid::LayoutChanged()
{
    if (m_layoutLock > 0) return; // the layout in progress covers it
    if (AcquireLayoutLock()) {
        EndLayout();
        return;
    }
    DeferLayout();
}

void TQvDBGrid::DeferLayout()
{
    // Deferred until the update bracket is closed.
    if (m_layoutPending) return;
    // Further requests join the one already queued. InternalLayout also clears the flag, so a
    // layout that runs earlier makes the queued call do nothing.
    m_layoutPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_layoutPending) return;
            // Cleared before LayoutChanged, because that may find the update bracket still open
            // and has to be able to queue the layout once more.
            m_layoutPending = false;
            ui::runHandler([this] { LayoutChanged(); });
        },
        Qt::QueuedConnection);
}

// Called when a column's properties changed. It takes the cheapest sufficient answer: nothing
// during a layout, a full layout when the grid has no such column or its titles must be rebuilt,
// else the new width and a repaint of that column.
void TQvDBGrid::columnChanged(TQvColumn* column)
{
    if (m_layoutLock > 0) return;
    const int raw = DataToRawColumn(column->Index());
    if (raw < 0 || raw >= ColCount()) return LayoutChanged();
    if (TitlesOutdated(column)) {
        // A layout makes a field's default column anew, so the caller's pointer to it must
        // outlive this change: its new titles come with the next turn of the event loop.
        if (column->Stored()) return LayoutChanged();
        // The new width and the repaint below still take effect at once; only the rebuilt titles
        // wait.
        DeferLayout();
    }
    if (BeginLayoutForWidth()) {
        // Library rule: the first grid column is never narrower than 20.
        SetColWidths(raw, raw == 0 ? std::max(20, column->Width()) : column->Width());
        EndWidthLayout();
    }
    // Needed even when the width is the same, since the change may be one of colour, font or
    // alignment.
    InvalidateCol(raw);
}

// Raises the lock count alone, with no update bracket and no layout to follow, so that
// AcquireLayoutLock fails in ColWidthsChanged. After true it must be closed with EndWidthLayout;
// EndLayout would run a whole layout and close an update bracket that was never opened.
bool TQvDBGrid::BeginLayoutForWidth()
{
    // Writing ColWidths from a column must not write the width back into the column again.
    if (m_layoutLock > 0) return false;
    ++m_layoutLock;
    return true;
}

void TQvDBGrid::EndWidthLayout()
{
    --m_layoutLock;
}

// Tells the link which field belongs to each column. Customized columns are kept and looked up;
// default columns are thrown away and made anew from the data set's fields, so a pointer to a
// default column does not survive this call.
void TQvDBGrid::DefineFieldMap()
{
    db::DataSet* ds = DataSet();
    if (m_columns->State() == TQvDBGridColumnsState::csCustomized) {
        // A column whose field is not found still gets an entry, -1, so that entry i of the map
        // stays the one of column i.
        m_dataLink->SetSparseMap(true);
        for (int i = 0; i < m_columns->Count(); ++i) {
            db::Field* f = m_columns->GetColumn(i)->Field();
            m_dataLink->AddMapping(f ? f->index() : -1);
        }
        return;
    }
    // Default columns: one per visible field, in field order.
    m_dataLink->SetSparseMap(false);
    m_columns->m_items.clear();
    if (!ds) return;
    for (int i = 0; i < ds->fieldCount(); ++i) {
        db::Field* f = ds->field(i);
        // An invisible field gets no column at all, not a hidden one, so data column numbers and
        // field indexes may differ; the field's index is therefore kept in the column.
        if (!f->visible()) continue;
        TQvColumn* c = m_columns->AddDefault();
        c->m_fieldName = f->fieldName();
        c->m_fieldIndex = f->index();
        m_dataLink->AddMapping(f->index());
    }
}

// Runs under the layout lock and in a fixed order: which columns exist, then the column counts,
// the row height, the titles and widths, and last the rows that fit and the current cell. Each
// step reads what the earlier ones set.
void TQvDBGrid::InternalLayout()
{
    m_layoutPending = false;
    // A default column before a stored one: the default columns go.
    auto& items = m_columns->m_items;
    bool seenDefault = false, mixed = false;
    for (const auto& c : items) {
        if (!c->Stored())
            seenDefault = true;
        else if (seenDefault)
            mixed = true;
    }
    // Afterwards the list is either all stored or all default. A list of default, stored, default
    // keeps just the stored one, and so does one that begins with a stored column.
    if (mixed || (!items.empty() && items.front()->Stored()))
        items.erase(
            std::remove_if(items.begin(), items.end(), [](const auto& c) { return !c->Stored(); }),
            items.end());

    // Remembered as a data column because the indicator may come or go below, which shifts the raw
    // columns by one.
    const int oldDataCol = SelectedIndex();
    m_indicatorOffset = (m_dbOptions & dgIndicator) ? 1 : 0;
    m_dataLink->ClearMapping();
    const bool customized = m_columns->State() == TQvDBGridColumnsState::csCustomized;
    if (m_dataLink->active()) {
        DefineFieldMap();
    } else if (!customized) {
        // A default column stands for a field of an open data set; with the link inactive there is
        // none, so the list is emptied and the blank column below takes its place.
        items.clear();
    }
    if (items.empty() && !customized) m_columns->AddDefault(); // one empty column

    // Frozen columns: hidden columns among them do not use up the count.
    const int n = m_columns->Count();
    // Example: 2 frozen columns and the first of four columns hidden. The loop counts 1 hidden and
    // stops at column 3, so with the indicator 1 + 1 + 2 = 4 raw columns are fixed and two showing
    // columns are frozen.
    int hidden = 0;
    for (int i = 0; i < n && i < m_frozenCols + hidden; ++i)
        if (!m_columns->GetColumn(i)->Showing()) ++hidden;
    // Hidden columns right after the frozen ones are made fixed too, so that the first scrolling
    // column is one that shows.
    for (int i = m_frozenCols + hidden; i < n && !m_columns->GetColumn(i)->Showing(); ++i)
        ++hidden;
    bool anyShowing = false;
    for (int i = 0; i < n; ++i)
        anyShowing = anyShowing || m_columns->GetColumn(i)->Showing();
    // With all columns hidden, one is taken back out of the count, so that not all of them end up
    // fixed.
    if (!anyShowing && hidden > 0) --hidden;

    // The count comes before the fixed columns, since their limit below is taken from it.
    SetColCount(n + m_indicatorOffset);
    int fixed = m_indicatorOffset + hidden;
    // The single blank column of an inactive default grid is not a column the user froze, so the
    // frozen count is left out then.
    if (m_dataLink->active() || customized) fixed += m_frozenCols;
    fixed = std::clamp(fixed, 0, ColCount() - 1);
    SetFixedCols(fixed);

    m_titleOffset = (m_dbOptions & dgTitles) ? 1 : 0;

    // Row height: font-based when designed at 25 or less, never below 20.
    const QFontMetrics fm(font());
    // Example: with "Wg" 14 pixels high and a line of 1, k is 14 + 3 + 1 = 18. A default height of
    // 22 is replaced by 18 and then raised to 20; one of 30 stays 30.
    int k = fm.tightBoundingRect(QStringLiteral("Wg")).height() + 3;
    if (m_dbOptions & dgRowLines) k += GridLineWidth();
    int rowHeight = DefaultRowHeight();
    if (rowHeight <= 25) rowHeight = k;
    rowHeight = std::max(rowHeight, 20);
    if (rowHeight != DefaultRowHeight()) SetDefaultRowHeight(rowHeight);

    // Needed before the titles are measured: it makes the title row exist and fixed, so that its
    // height can be set.
    UpdateRowCount();
    if (m_titleOffset > 0) MeasureTitles();
    SetColumnAttributes();
    // Done again because the height of the title row, known only now, changes how many records fit
    // below it.
    UpdateRowCount();
    UpdateScrollBar();
    UpdateActive();
    // Puts the current cell back on the same data column when its raw number changed. It calls
    // MoveCurrent and not MoveCol, since the user did not leave a column and no exit handler
    // should run; a column that is now fixed is not chosen.
    if (oldDataCol >= 0 && oldDataCol < n && DataToRawColumn(oldDataCol) != Col() &&
        DataToRawColumn(oldDataCol) >= FixedCols())
        MoveCurrent(DataToRawColumn(oldDataCol), Row(), true, true);
    UpdateScrollRange();
    InvalidateGrid();
}

namespace
{

// A title's text height wrapped in its width less 4: the first line as tall as "Wg", every
// further line a line spacing; 0 for no text.
int titleTextHeight(const QFont& font, int width, const QString& caption)
{
    // An empty caption takes no height, which lets MeasureTitles recognise a title row without any
    // text by a total of 0.
    if (caption.isEmpty()) return 0;
    const QFontMetrics fm(font);
    const int oneLine = fm.tightBoundingRect(QStringLiteral("Wg")).height();
    const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, width - 4), 100000), Qt::TextWordWrap, caption);
    // Rounds to the nearest number of lines. With a line spacing of 16 a wrapped height of 32
    // gives (32 + 8) / 16 = 2 lines, and with "Wg" 14 high the result is 14 + 16 = 30. The 100000
    // above only keeps the height from limiting the wrapping.
    const int lines = std::max(1, (r.height() + fm.lineSpacing() / 2) / std::max(1, fm.lineSpacing()));
    return oneLine + (lines - 1) * fm.lineSpacing();
}

} // namespace

void TQvDBGrid::MeasureTitles()
{
    // The title tree from the showing columns, measured: a caption wraps in its column (a band's
    // in the band's width); row 0 is as high as the tallest stack of levels, less 1.
    QList<TitleTreeColumn> columns;
    // The captions are kept as they were measured, so that TitlesOutdated can later tell whether a
    // column's caption has changed since.
    m_titleCaptions.clear();
    for (int i = 0; i < m_columns->Count(); ++i) {
        TQvColumn* c = m_columns->GetColumn(i);
        // Hidden columns are passed too, marked as not showing, because TitleLeaf looks a leaf up
        // by its data column number.
        columns.append({c->Title()->GetCaption(), c->Width(), c->Showing()});
        m_titleCaptions.append(columns.last().caption);
    }
    const int rowHeight = RowCount() > 0 ? RowHeights(0) : DefaultRowHeight();
    m_titleLeaves = CreateFieldTree(*m_titleRoot, columns, rowHeight, GroupedTitles(), TitleSeparator());
    // Supplies the text height of one node. A leaf is measured in its own column's title font,
    // found through its place in m_titleLeaves; bands, and a leaf that is not in the list, use the
    // grid's title font.
    int total = MeasureTitleTree(*m_titleRoot, [this](const THeadTreeNode& node) {
        if (!node.IsLeaf()) return titleTextHeight(m_titleFont, node.Width, node.Text);
        const int column = int(m_titleLeaves.indexOf(const_cast<THeadTreeNode*>(&node)));
        const QFont font = column >= 0 ? m_columns->GetColumn(column)->Title()->Font() : m_titleFont;
        return titleTextHeight(font, node.Width, node.Text);
    });
    if (total == 0) {
        // No caption anywhere: one line of the title font.
        const QFontMetrics fm(m_titleFont);
        total = fm.tightBoundingRect(QStringLiteral("Wg")).height() + TitleLineMargin;
        // The nodes get the height as well as the row, because drawing places the bands by the
        // heights stored in them.
        for (THeadTreeNode* leaf : m_titleRoot->Children())
            leaf->Height = total;
        m_titleRoot->Height = total;
    }
    const int height = std::max(total - 1, 1);
    // Set only when it differs, so that an unchanged title row sets off no row-height change.
    if (RowCount() > 0 && RowHeights(0) != height) SetRowHeights(0, height);
}

// True when a column's change makes the title tree wrong, which columnChanged answers with a
// layout. Without bands or without titles it is false, and the column's own repaint is enough.
bool TQvDBGrid::TitlesOutdated(TQvColumn* column) const
{
    // The bands are built from the captions and widths of the last layout.
    if (!GroupedTitles() || !(m_dbOptions & dgTitles)) return false;
    const int i = column->Index();
    const THeadTreeNode* leaf = TitleLeaf(i);
    // A hidden column is out of date while it still has a leaf; a showing one when it has no leaf
    // yet or when its width or caption is not the one measured.
    if (!column->Showing()) return leaf != nullptr;
    return !leaf || leaf->Width != column->Width() || m_titleCaptions.value(i) != column->Title()->GetCaption();
}

// The root belongs to the grid and stays; the nodes below it are made over when the titles are
// measured, so do not keep one across a layout.
const THeadTreeNode* TQvDBGrid::TitleTree() const
{
    return m_titleRoot.get();
}

// Null for a column outside the list, as before the first measuring, and for a hidden column.
// Callers then fall back to the column's own caption.
THeadTreeNode* TQvDBGrid::TitleLeaf(int dataCol) const
{
    return dataCol >= 0 && dataCol < m_titleLeaves.size() ? m_titleLeaves[dataCol] : nullptr;
}

// Copies the columns' widths and tab stops into the grid, under the layout lock so that the widths
// are not written back. A tab stop needs an open link, a showing and writable column, and a
// writable field; Tab skips the others.
void TQvDBGrid::SetColumnAttributes()
{
    const bool active = m_dataLink->active();
    for (int i = 0; i < m_columns->Count(); ++i) {
        TQvColumn* c = m_columns->GetColumn(i);
        const int raw = DataToRawColumn(i);
        if (raw >= ColCount()) break;
        db::Field* f = c->Field();
        const bool tab =
            c->Showing() && !c->ReadOnly() && active && f && !f->readOnly() && c->TabStop;
        SetTabStops(raw, tab);
        SetColWidths(raw, c->Width());
    }
    if (m_dbOptions & dgIndicator) SetColWidths(0, 11);
    // Applies to the indicator as well: the 11 just set becomes 20. Without an indicator it is the
    // first data column that is kept at 20 or more.
    if (ColCount() > 0) SetColWidths(0, std::max(20, ColWidths(0)));
}

int TQvDBGrid::RowsThatFit() const
{
    const DrawInfo info = CalcDrawInfo();
    const int lw = info.vert.lineWidth;
    int fixed = 0;
    // Each title row takes its own height and the line below it.
    for (int i = 0; i < m_titleOffset; ++i)
        fixed += RowHeights(i) + lw;
    const int avail = viewport()->height() - fixed + lw;
    return std::max(1, avail / std::max(1, DefaultRowHeight() + lw));
}

// Fits the number of grid rows to the records: titles, buffered records, footers. It is called
// after anything that changes the height available or the number of records, and it sets the
// link's buffer size on the way.
void TQvDBGrid::UpdateRowCount()
{
    const int oldRows = RowCount();
    // There must be a row beyond the fixed ones, so the count grows before FixedRows is raised.
    if (RowCount() <= m_titleOffset) SetRowCount(m_titleOffset + 1);
    if (FixedRows() != m_titleOffset) {
        if (RowCount() <= m_titleOffset) SetRowCount(m_titleOffset + 1);
        SetFixedRows(m_titleOffset);
    }
    db::DataSet* ds = DataSet();
    const int footers = FooterRowCount();
    if (m_dataLink->active() && ds && ds->rowCount() > 0) {
        // Example: 8 rows fit and there is 1 footer, so the buffer is asked for 7 records. If the
        // link then holds only 5, the grid gets 5 + 1 title + 1 footer = 7 rows. At least one
        // record is asked for, however low the grid is.
        m_dataLink->SetBufferCount(std::max(1, RowsThatFit() - footers));
        SetRowCount(m_dataLink->RecordCount() + m_titleOffset + footers);
        // The rows are made to fit the window, so with row selection the view is kept at the first
        // data row and the data set alone scrolls.
        if (m_dbOptions & dgRowSelect) SetTopRow(FixedRows());
        UpdateActive();
    } else {
        SetRowCount(m_titleOffset + 1 + footers);
    }
    // Without records the grid keeps one row to type the first record into; a grid that takes
    // no typing shows that row as empty space, not as a blank record.
    const bool noRecords = !(m_dataLink->active() && ds && ds->rowCount() > 0);
    const bool takesTyping = !m_readOnly && (m_dbOptions & dgEditing);
    const int height = noRecords && !takesTyping ? 0 : DefaultRowHeight();
    // Only the first data row is adjusted. It gets its normal height back here as soon as records
    // arrive or typing is allowed.
    if (RowCount() > m_titleOffset && RowHeights(m_titleOffset) != height)
        SetRowHeights(m_titleOffset, height);
    if (RowCount() != oldRows) InvalidateGrid();
}

// Brings the grid's current row to the link's active record. The record has already moved, so
// MoveCurrent is called directly: no exit check runs and the data set is not moved again.
void TQvDBGrid::UpdateActive()
{
    db::DataSet* ds = DataSet();
    if (!m_dataLink->active() || !ds) return;
    // Example: active record 4 under one title row is grid row 5. The upper limit keeps the
    // current cell out of the footers while the row count still lags behind the link.
    const int newRow =
        std::min(m_dataLink->ActiveRecord() + m_titleOffset, RowCount() - 1 - FooterRowCount());
    if (newRow >= 0 && Row() != newRow && newRow >= FixedRows()) {
        if (!(m_dbOptions & dgAlwaysShowEditor)) HideEditor();
        MoveCurrent(Col(), newRow, false, false);
        InvalidateEditor();
    }
    db::Field* f = SelectedField();
    // The row may stay the same while the record in it changes, as when scrolling at the lower
    // edge of the window. The text last given to the editor then differs from the field's, and the
    // editor is loaded again.
    if (f && ds->currentRow() >= 0 && f->text() != m_editText) InvalidateEditor();
}

void TQvDBGrid::UpdateScrollBar()
{
    const DrawInfo info = CalcDrawInfo();
    UpdateVertScrollBar(info, TGridCoord{}, true);
}

// The constructor asks for a horizontal bar only, yet the vertical one is allowed: it stands for
// the record position, not for grid rows. Only ssNone rules it out.
bool TQvDBGrid::HasVertScrollBar() const
{
    return ScrollBars() != TScrollStyle::ssNone;
}

void TQvDBGrid::UpdateVertScrollBar(const DrawInfo&, const TGridCoord&, bool)
{
    // The bar shows the record position: one step per record, a page per window.
    QScrollBar* v = verticalScrollBar();
    db::DataSet* ds = DataSet();
    if (!m_dataLink->active() || !ds || ds->rowCount() == 0) {
        // An empty range takes the bar away while there is nothing to move through.
        if (v->maximum() != 0 || v->minimum() != 0) v->setRange(0, 0);
        return;
    }
    const int n = ds->rowCount();
    if (v->minimum() != 1 || v->maximum() != n) v->setRange(1, n);
    const int page = std::max(1, m_dataLink->BufferCount());
    if (v->pageStep() != page) v->setPageStep(page);
    v->setSingleStep(1);
    // Bar positions count from 1 and records from 0: record 0 of 200 is position 1 in the range 1
    // to 200. No current record (-1) also gives 1. ScrollAction takes the 1 off again.
    const int pos = std::max(1, ds->currentRow() + 1);
    if (v->value() != pos) v->setValue(pos);
}

// A new height changes how many records fit, and with that the link's buffer. Inside an update
// bracket the row count is left alone.
void TQvDBGrid::ClientResized()
{
    if (m_updateLock == 0) UpdateRowCount();
    for (int r = 0; r < m_titleOffset; ++r)
        InvalidateRow(r);
}

// A new font changes the row height, which is worked out from it, so it needs a layout. Enabling
// or disabling changes only text colours and check boxes, for which a repaint is enough.
void TQvDBGrid::changeEvent(QEvent* event)
{
    TQvCustomGrid::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        if (!m_titleFontAssigned) m_titleFont = font();
        ui::runHandler([this] { LayoutChanged(); });
    } else if (event->type() == QEvent::EnabledChange) {
        InvalidateGrid();
    }
}

// ---------------------------------------------------------------------------------------------
// Data link events

void TQvDBGrid::LinkActive(bool value)
{
    // The editor goes first on closing, while the columns it refers to still exist, since the
    // layout below may throw them away.
    if (!value) HideEditor();
    m_bookmarks->SetLinkActive(value);
    // When the layout fails, the scroll bar is still brought in line with the link before the
    // exception goes on.
    try {
        LayoutChanged();
    } catch (...) {
        UpdateScrollBar();
        throw;
    }
    UpdateScrollBar();
    // Comes last because CanShowEditor refuses while a layout is in progress.
    if (value && (m_dbOptions & dgAlwaysShowEditor)) ShowEditor();
}

// The row count comes first: it sets the buffer size that the scroll bar uses as its page and the
// rows that UpdateActive moves among. The editor is reloaded even when the row stays, because the
// text in the same record may be new.
void TQvDBGrid::DataChanged()
{
    UpdateRowCount();
    UpdateScrollBar();
    UpdateActive();
    InvalidateEditor();
    InvalidateGrid();
}

// Answers a move of the active record. The distance is the number of records by which the window
// moved: 0 means that only the current row changed, a positive value that later records came in
// and the picture moves up.
void TQvDBGrid::Scroll(int distance)
{
    // Taken before UpdateActive changes Row, so that the row just left is repainted as well as the
    // new one.
    const QRect oldRect = BoxRect(TGridRect{0, Row(), ColCount() - 1, Row()}, true);
    if (m_dataLink->ActiveRecord() >= RowCount() - m_titleOffset - FooterRowCount())
        UpdateRowCount();
    UpdateScrollBar();
    UpdateActive();
    const QRect newRect = BoxRect(TGridRect{0, Row(), ColCount() - 1, Row()}, true);
    viewport()->update(oldRect);
    viewport()->update(newRect);
    if (distance == 0) return;
    // The editor is a child widget and does not move with the shifted pixels, so it is hidden
    // first. Reshow brings an always-shown editor back on each way out of the method.
    HideEditor();
    struct Reshow {
        TQvDBGrid* g;
        ~Reshow()
        {
            if (g->m_dbOptions & dgAlwaysShowEditor) g->ShowEditor();
        }
    } reshow{this};
    const int visible = m_dataLink->BufferCount();
    // Nothing on screen can be reused after a move longer than the buffer.
    if (std::abs(distance) > visible) {
        InvalidateGrid();
        return;
    }
    int rowHeight = DefaultRowHeight();
    if (m_dbOptions & dgRowLines) rowHeight += GridLineWidth();
    // Marks the row where the arrow was last drawn, so that the shift does not carry an old arrow
    // along.
    if (m_dbOptions & dgIndicator) InvalidateCell(0, m_selRow);
    // Only the data rows move; titles and footers stay.
    const int lastDataRow = m_titleOffset + std::max(1, m_dataLink->RecordCount()) - 1;
    const QRect area = BoxRect(TGridRect{0, m_titleOffset, ColCount() - 1, lastDataRow}, true);
    // Example: rows of 30 with a line of 1 and a distance of 2 shift the picture by -62, that is
    // upwards; a distance of -1 shifts it 31 down. Qt repaints only the strip uncovered.
    if (!area.isEmpty()) viewport()->scroll(0, -rowHeight * distance, area);
    if (m_dbOptions & dgIndicator) InvalidateCell(0, Row());
}

// A null field means that the whole record may have changed. A given field may stand in several
// columns, so the list is searched to its end.
void TQvDBGrid::RecordChanged(db::Field* field)
{
    if (!field) {
        InvalidateGrid();
    } else {
        for (int i = 0; i < m_columns->Count(); ++i)
            if (m_columns->GetColumn(i)->Field() == field) InvalidateCol(DataToRawColumn(i));
    }
    db::Field* current = SelectedField();
    db::DataSet* ds = DataSet();
    // The editor is left alone while its text equals the field's, so the caret and selection in it
    // survive. On a Korean system it is reloaded here only after Escape, a state that the next
    // typed character ends.
    if ((!field || current == field) && current && ds && ds->currentRow() >= 0 &&
        current->text() != m_editText && (!koreanSystem() || m_escapePressed)) {
        InvalidateEditor();
        // The editor is null until it is first needed.
        if (InplaceEditor()) InplaceEditor()->Deselect();
    }
}

// The indicator's picture depends on the data set's state, so both the row where it was last drawn
// and the current row are repainted.
void TQvDBGrid::EditingChanged()
{
    if (m_dbOptions & dgIndicator) InvalidateCell(0, m_selRow);
    InvalidateCell(0, Row());
}

// Writes the editor's waiting text into the selected field, putting the data set into editing
// first if it is not. It is the other half of SetEditText, which only stores the text.
void TQvDBGrid::UpdateData()
{
    db::Field* f = SelectedField();
    if (!f) return;
    db::DataSet* ds = DataSet();
    if (ds && !ds->isEditing()) m_dataLink->edit();
    f->setText(m_editText);
}

// ---------------------------------------------------------------------------------------------
// Drawing

bool TQvDBGrid::IsRowSelected(int dataSetRow) const
{
    // Leaves early so that a grid without selected records builds no bookmark for each cell it
    // draws.
    if (m_bookmarks->Count() == 0) return false;
    db::DataSet* ds = DataSet();
    return ds && m_bookmarks->IsSelected(rowBookmark(*ds, dataSetRow));
}

// Chooses the painter by position: title row or not, indicator or data column. A negative data
// column means the indicator, and in the title row the blank corner above it. Canvas exists only
// while the grid paints, so this must not be called from elsewhere.
void TQvDBGrid::DrawCell(int col, int row, const QRect& rect, TSWGridDrawState state)
{
    const int dataCol = RawToDataColumn(col);
    QPainter& p = *Canvas();
    if (row < m_titleOffset) {
        if (dataCol < 0) {
            p.fillRect(rect, FixedColor());
            if (!(m_dbOptions & dgReceiptMode)) art::drawRaisedInner(p, rect);
        } else {
            DrawTitleCell(dataCol, rect, state);
        }
        return;
    }
    if (dataCol < 0) {
        DrawIndicatorCell(row, rect, state);
        return;
    }
    DrawDataCellAt(dataCol, row - m_titleOffset, rect, state);
}

void TQvDBGrid::DrawTitleCell(int dataCol, const QRect& rect, TSWGridDrawState state)
{
    if (dataCol >= m_columns->Count()) return;
    TQvColumn* c = m_columns->GetColumn(dataCol);
    if (!c->Showing()) return;
    QPainter& p = *Canvas();
    THeadTreeNode* leaf = TitleLeaf(dataCol);
    // The leaf's band is the lower part of the cell; a leaf right under the root fills it.
    QRect band = rect;
    // Example: with the cell's bottom at 59 and a leaf 20 high the band begins at 59 - 20 + 1 =
    // 40; what is above it is left to DrawTitleBands.
    if (leaf && leaf->Host && leaf->Host != m_titleRoot.get())
        band.setTop(rect.bottom() - leaf->Height + 1);
    const QColor colour = c->Title()->Color();
    p.fillRect(band, colour);
    p.setFont(c->Title()->Font());
    // A caption stays readable on a dark title (the navy of a required layout field).
    p.setPen(colour.lightness() < 128 ? clr::HighlightText : clr::WindowText);
    p.drawText(band.adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextWordWrap, leaf ? leaf->Text : c->Title()->GetCaption());
    if (!(m_dbOptions & dgReceiptMode)) art::drawRaisedInner(p, band);
    if (leaf) DrawTitleBands(leaf, dataCol, rect, band);
}

void TQvDBGrid::DrawTitleBands(THeadTreeNode* leaf, int dataCol, const QRect& cell, const QRect& leafBand)
{
    // Each title cell paints the slice of its groups' bands above it, so a band looks drawn in
    // one piece and survives any partial repaint; the slice takes the line to the cell's right
    // when the band goes on beyond it.
    const int lw = (m_dbOptions & dgColLines) ? GridLineWidth() : 0;
    const DrawInfo info = CalcDrawInfo();
    const int raw = DataToRawColumn(dataCol);
    // The left limit of what a band may cover. For a fixed title it is the right side of the
    // indicator, for a scrolling one the edge of the fixed columns, so that a band scrolled partly
    // out of view does not paint over them.
    const int cutAt = raw < FixedCols() ? (m_indicatorOffset > 0 ? ColWidths(0) + lw : 0)
                                        : info.horz.fixedBoundary;
    QPainter& p = *Canvas();
    THeadTreeNode* node = leaf;
    int left = leafBand.left();
    int bottom = leafBand.top() - 1;
    for (THeadTreeNode* host = node->Host; host && host != m_titleRoot.get(); node = host, host = host->Host) {
        // Walks back to where the group begins. With a leaf at 300, two earlier siblings of 80 and
        // 60 and a line of 1, the band starts at 300 - 81 - 61 = 158, which may lie far outside
        // this cell.
        for (THeadTreeNode* sibling = host->Child; sibling != node; sibling = sibling->Next)
            left -= sibling->Width + lw;
        QRect band(left, bottom - host->Height + 1, host->Width, host->Height);
        const bool cut = band.left() < cutAt;
        if (cut) band.setLeft(cutAt);
        QRect slice(cell.left(), band.top(), cell.width(), band.height());
        if (band.right() > cell.right()) slice.setRight(std::min(band.right(), cell.right() + lw));
        p.save();
        // The whole band with its centred caption is drawn each time, but only the slice above
        // this cell shows, so that neighbouring slices fit together.
        p.setClipRect(slice, Qt::ReplaceClip);
        p.fillRect(band, FixedColor());
        p.setFont(m_titleFont);
        p.setPen(clr::WindowText);
        p.drawText(band.adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextWordWrap, host->Text);
        if ((m_dbOptions & dgColLines) && (m_dbOptions & dgRowLines) && !(m_dbOptions & dgReceiptMode)) {
            p.setPen(clr::BtnHighlight);
            p.drawLine(band.left(), band.top(), band.right(), band.top());
            // A cut band has no left edge on screen, so the light line is left out there.
            if (!cut) p.drawLine(band.left(), band.top(), band.left(), band.bottom());
            p.setPen(clr::BtnShadow);
            p.drawLine(band.right(), band.top(), band.right(), band.bottom());
        }
        p.setPen((m_dbOptions & dgReceiptMode) ? LineColor() : QColor(Qt::black));
        p.drawLine(band.left(), band.bottom(), band.right(), band.bottom());
        p.restore();
        host->Drawn = true;
        // The next level's band stands directly on top of this one.
        bottom = band.top() - 1;
    }
}

// Paints the row's marker: which record is current, in what state it is, and whether it is
// selected. Rows without a record, such as footers, get only the background.
void TQvDBGrid::DrawIndicatorCell(int row, const QRect& rect, TSWGridDrawState state)
{
    QPainter& p = *Canvas();
    const QRect r = rect.adjusted(0, 0, 0, 1);
    if (m_dbOptions & dgReceiptMode) {
        p.fillRect(r, FixedColor());
    } else {
        const bool pressed = m_indicatorPressed && row == m_pressedIndicatorRow;
        p.fillRect(r, FixedColor());
        if (pressed) art::drawButtonFace(p, r, true, FixedColor());
    }
    db::DataSet* ds = DataSet();
    if (!m_dataLink->active() || !ds) return;
    const int dataRow = row - m_titleOffset;
    if (dataRow < 0 || dataRow >= m_dataLink->RecordCount()) return;
    const int dsRow = m_dataLink->FirstRow() + dataRow;
    const bool active = dataRow == m_dataLink->ActiveRecord();
    const bool selected = IsRowSelected(dsRow);
    if (!active && !selected) return;
    // Editing or inserting shows on the current record even when it is selected (1 or 2).
    // Otherwise a selected record has the arrow with a mark (4) if current and a dot (3) if not,
    // and a current one without selection the plain arrow (0).
    int image = 0;
    switch (ds->state()) {
    case db::DataSetState::Edit:
        image = active ? 1 : 3;
        break;
    case db::DataSetState::Insert:
        image = active ? 2 : 3;
        break;
    default:
        image = selected ? (active ? 4 : 3) : 0;
        break;
    }
    const QPixmap& pm = m_indicators[image];
    const int x = r.left() + r.width() - pm.width();
    const int y = (r.top() + r.bottom() - pm.height()) / 2 + 1;
    p.drawPixmap(x, y, pm);
    // Remembered for Scroll and EditingChanged, which must repaint the row where the marker last
    // stood.
    if (active) m_selRow = row;
}

// The value comes from the row being drawn, not from the field's current record, which is usually
// another one. An event handler may then replace the formatted text.
QString TQvDBGrid::CellText(TQvColumn* column, db::Field* field, const QVariant& value) const
{
    if (!field) return QString();
    QString text = field->formatValue(value, field->displayFormat());
    if (field->onGetText) field->onGetText(*field, text, true);
    return text;
}

// Frozen columns are not highlighted. A selected record counts only with dgMultiSelect; the
// current cell needs the focus or dgAlwaysShowSelection, and inside an update bracket it is
// highlighted only with row selection.
bool TQvDBGrid::HighlightCell(int dataCol, int dataRow, TSWGridDrawState state, bool rowSelected)
{
    if (dataCol < m_frozenCols) return false;
    if ((m_dbOptions & dgMultiSelect) && m_dataLink->active() && rowSelected) return true;
    return (state & gdSelected) && ((m_dbOptions & dgAlwaysShowSelection) || hasFocus()) &&
           (m_updateLock == 0 || (m_dbOptions & dgRowSelect));
}

void TQvDBGrid::GetCellTextStyle(const QString& fieldName, QString& text, QColor& color)
{
    if (OnGetCellTextStyle) OnGetCellTextStyle(this, fieldName, text, color);
}

// The inset counts for left-aligned text only; right-aligned text ends 3 pixels before the edge.
// Centred, a text 41 wide in a cell 100 wide starts at 50 - 20 = 30 from the left.
void TQvDBGrid::WriteText(const QRect& rect, int inset, const QString& text,
                          Qt::Alignment alignment)
{
    QPainter& p = *Canvas();
    const QFontMetrics fm(p.font());
    const int textWidth = fm.horizontalAdvance(text);
    int x;
    if (alignment & Qt::AlignRight)
        x = rect.left() + rect.width() - textWidth - 3;
    else if (alignment & Qt::AlignHCenter)
        x = rect.left() + rect.width() / 2 - textWidth / 2;
    else
        x = rect.left() + inset;
    // Library rule: the text sits in the vertical middle of its cell.
    const int y = rect.top() + rect.height() / 2 - fm.height() / 2;
    p.save();
    // Text wider than the cell is cut at its edges: a right-aligned one loses its beginning.
    // Intersecting keeps the clip of the paint event in force.
    p.setClipRect(rect, Qt::IntersectClip);
    // drawText takes the baseline, so the ascent is added to the top of the line.
    p.drawText(x, y + fm.ascent(), text);
    p.restore();
}

void TQvDBGrid::DrawCellContent(TQvColumn* column, db::Field* field, const QVariant& value,
                                const QString& text, const QRect& rect)
{
    QPainter& p = *Canvas();
    p.fillRect(rect, p.brush());
    if (field && field->dataType() == db::FieldType::Boolean) {
        // A null value shows as an unchecked box.
        const bool checked = !value.isNull() && value.toBool();
        art::drawCheckBox(p, rect, checked, isEnabled());
        return;
    }
    WriteText(rect, 2, text, column->Alignment());
}

// Later rules override earlier ones: the column's colours, the highlight, the selected bar, the
// handler's colour, the disabled grey, and last the plain look of frozen columns. Columns beyond
// the list, a closed data set and rows without a record are filled and left.
void TQvDBGrid::DrawDataCellAt(int dataCol, int dataRow, const QRect& rect, TSWGridDrawState state)
{
    QPainter& p = *Canvas();
    if (dataCol >= m_columns->Count()) {
        p.fillRect(rect, Color());
        return;
    }
    TQvColumn* c = m_columns->GetColumn(dataCol);
    if (!c->Showing()) return;
    db::DataSet* ds = DataSet();
    if (!m_dataLink->active() || !ds) {
        p.fillRect(rect, Color());
        return;
    }
    const int dsRow = m_dataLink->FirstRow() + dataRow;
    QFont font = c->Font();
    QColor brush = c->Color();
    QColor pen = clr::WindowText;
    if (dsRow < 0 || dsRow >= ds->rowCount()) {
        p.fillRect(rect, brush);
        return;
    }
    db::Field* f = c->Field();
    // Names the record being drawn, for handlers that run meanwhile. Done sets it back to -1 even
    // when one of them throws.
    m_drawingRow = dsRow;
    struct Done {
        int& row;
        ~Done() { row = -1; }
    } done{m_drawingRow};
    // Reads the row's value without moving the data set, which would start scrolling in the middle
    // of painting.
    const QVariant value = f ? ds->rowValue(dsRow, f->index()) : QVariant();
    QString text = CellText(c, f, value);
    const bool rowSelected = IsRowSelected(dsRow);
    if (HighlightCell(dataCol, dataRow, state, rowSelected)) {
        brush = clr::Highlight;
        pen = clr::HighlightText;
    }
    if (rowSelected && (m_dbOptions & dgSelectedBar)) {
        brush = clr::Light3D;
        pen = QColor(0, 0, 0);
    }
    QColor styled = pen;
    GetCellTextStyle(c->FieldName(), text, styled);
    // The handler's colour is recognised by comparison: a colour other than the one offered makes
    // the text bold on a light background, in place of any highlight. Returning the offered colour
    // changes nothing.
    if (styled != pen) {
        font.setBold(true);
        brush = clr::Light3D;
    }
    pen = styled;
    if (!isEnabled()) pen = clr::GrayText;
    if (dataCol < m_frozenCols) {
        brush = Color();
        pen = QColor(0, 0, 0);
    }
    // Font, pen and brush are set before anything is drawn, because DrawCellContent fills with the
    // brush and the draw events find them on the Canvas.
    p.setFont(font);
    p.setPen(pen);
    p.setBrush(brush);
    if (m_dbDefaultDrawing) DrawCellContent(c, f, value, text, rect);
    // This event runs for default columns only, the column event for both kinds. Both come after
    // the default content and so draw over it.
    if (m_columns->State() == TQvDBGridColumnsState::csDefault) DrawDataCell(rect, f, state);
    DrawColumnCell(rect, dataCol, c, state);
    if (DrawsFocusRect(m_dbDefaultDrawing, state, bool(m_dbOptions & dgAlwaysShowSelection),
                       bool(m_dbOptions & dgRowSelect), m_updateLock, hasFocus()))
        DrawFocusRect(rect);
}

void TQvDBGrid::DrawDataCell(const QRect& rect, db::Field* field, TSWGridDrawState state)
{
    if (OnDrawDataCell) OnDrawDataCell(this, rect, field, state);
}

void TQvDBGrid::DrawColumnCell(const QRect& rect, int dataCol, TQvColumn* column,
                               TSWGridDrawState state)
{
    if (OnDrawColumnCell) OnDrawColumnCell(this, rect, dataCol, column, state);
}

// ---------------------------------------------------------------------------------------------
// Editing

TQvInplaceEdit* TQvDBGrid::CreateInplaceEditor()
{
    // As a child of the viewport the editor shares the coordinates of the cells and of the mouse;
    // MouseUp relies on this when it compares the editor's geometry with the point.
    return new TQvDBGridInplaceEdit(viewport());
}

// During a layout the columns and rows under the editor are still changing, so it is not placed
// until the lock is gone.
bool TQvDBGrid::CanShowEditor()
{
    return m_layoutLock == 0 && TQvCustomGrid::CanShowEditor();
}

bool TQvDBGrid::CanEditAcceptKey(QChar key)
{
    return m_dataLink->active() && fieldAcceptsChar(SelectedField(), key);
}

// More than a question: a yes has gone through the link and marks it modified, so ask only when a
// change really follows. No selected column counts as read-only.
bool TQvDBGrid::CanEditModify()
{
    TQvColumn* c = SelectedColumn();
    const bool editing =
        EditThroughLink(*m_dataLink, m_readOnly, !c || c->ReadOnly(), c ? c->Field() : nullptr);
    if (editing) m_dataLink->SetModified();
    return editing;
}

// The text is that of the data set's current record; the row argument is not used. It is also kept
// in m_editText, against which UpdateActive and RecordChanged later compare the field.
QString TQvDBGrid::GetEditText(int col, int row)
{
    QString result;
    db::DataSet* ds = DataSet();
    if (m_dataLink->active() && ds && ds->currentRow() >= 0) {
        const int dataCol = RawToDataColumn(col);
        if (dataCol >= 0 && dataCol < m_columns->Count())
            if (db::Field* f = m_columns->GetColumn(dataCol)->Field()) result = f->text();
    }
    m_editText = result;
    return result;
}

void TQvDBGrid::SetEditText(int col, int row, const QString& value)
{
    m_editText = value;
}

QString TQvDBGrid::GetEditMask(int col, int row)
{
    return QString();
}

// A string field limits the input to its size; 0 means no limit for the other types.
int TQvDBGrid::GetEditLimit()
{
    db::Field* f = SelectedField();
    if (f && f->dataType() == db::FieldType::String) return f->size();
    return 0;
}

// A handler replaces the built-in action entirely. With a read-only grid neither of them runs.
void TQvDBGrid::EditButtonClick()
{
    if (OnEditButtonClick) {
        if (!m_readOnly) OnEditButtonClick(this);
        return;
    }
    // Library rule: the date dialog for a date column, the layout tables' field lookup for any
    // other; a read-only grid would show a nested data set's pop-up editor, which this data set
    // model does not have.
    if (!m_readOnly) DefaultEditButtonAction(this, SelectedField());
}

// ---------------------------------------------------------------------------------------------
// Find and title menu

namespace
{

// One function for all grids of the program, made on first use and empty until SetExportDialog
// fills it; the menu's export entry does nothing until then.
std::function<void(TQvDBGrid*)>& exportDialog()
{
    static std::function<void(TQvDBGrid*)> show;
    return show;
}

} // namespace

void TQvDBGrid::SetExportDialog(std::function<void(TQvDBGrid*)> show)
{
    exportDialog() = std::move(show);
}

void TQvDBGrid::StartFind()
{
    db::DataSet* ds = DataSet();
    if (!m_dataLink->active() || !ds || ds->isEmpty()) {
        ui::beep();
        return;
    }
    // Made on first use and placed in the grid's parent, so it can stand outside the grid; a grid
    // without a parent holds it itself. The font is set at each start, as the title font may have
    // changed since.
    if (!m_findEdit) m_findEdit = new TFindEdit(this, parentWidget() ? parentWidget() : this);
    m_findEdit->setFont(m_titleFont);
    m_findEdit->Start();
}

TFindEdit* TQvDBGrid::FindEdit() const
{
    return m_findEdit;
}

QMenu* TQvDBGrid::TitleMenu() const
{
    return m_titleMenu;
}

void TQvDBGrid::PopupTitleMenu(const QPoint& at)
{
    if (!m_titleMenu) m_titleMenu = new QMenu(this);
    // The entries are built afresh for each popup. Their tag, not their place in the menu, tells
    // TitleMenuClick what to do, so entries may be reordered freely but must keep their tags.
    m_titleMenu->clear();
    const struct {
        int tag;
        const char* caption;
    } items[] = {{0, "输入及显示控制"}, {1, "数据转入转出"}, {2, "数据定位"}, {3, "全部选定"},
                 {4, "清除所选"},       {10, "-"},           {5, "保存设置"}, {6, "恢复设置"},
                 {7, "-"},              {8, "数据输出"},     {9, "数据图表"}};
    for (const auto& item : items) {
        const QString caption = QString::fromUtf8(item.caption);
        if (caption == u"-") {
            m_titleMenu->addSeparator()->setData(item.tag);
            continue;
        }
        QAction* action = m_titleMenu->addAction(caption);
        action->setData(item.tag);
        // Nothing is settled that "恢复设置" could restore.
        action->setEnabled(item.tag != 6);
        const int tag = item.tag;
        connect(action, &QAction::triggered, this, [this, tag] { ui::runHandler([&] { TitleMenuClick(tag); }); });
    }
    // popup returns at once, before anything is chosen, which is why the menu is a member and the
    // work is done in the triggered handlers.
    m_titleMenu->popup(at);
}

void TQvDBGrid::TitleMenuClick(int tag)
{
    switch (tag) {
    case 0:
    case 1:
        ShowGridColumnDialog(this, tag);
        break;
    case 2:
        StartFind();
        break;
    case 3:
        if (db::DataSet* ds = DataSet(); ds && ds->isActive() && !ds->isEmpty()) m_bookmarks->SelectAll();
        break;
    case 4:
        m_bookmarks->Clear();
        break;
    case 5:
        if (OnSaveTitleClick) OnSaveTitleClick(this);
        break;
    case 8:
        if (exportDialog()) exportDialog()(this);
        break;
    case 9:
        ShowGridChart(this);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Moving

void TQvDBGrid::ColEnter()
{
    // Runs after the current column has changed, so SelectedColumn is the new one. Its input mode
    // goes to the editor if there is one.
    if (TQvColumn* c = SelectedColumn())
        if (InplaceEditor()) ApplyImeMode(InplaceEditor(), c->ImeMode());
    if (OnColEnter) OnColEnter(this);
}

// Asks the handler whether the column may be left; without a handler it may. A message is shown
// only with a refusal, and a refusal without text is silent.
bool TQvDBGrid::ColExit()
{
    bool canExit = true;
    QString err;
    if (OnColExit) OnColExit(this, canExit, err);
    m_colExitMessage = err;
    if (!canExit && !err.isEmpty())
        ShowInfoBox(TDefaultIcons::icInformation, QStringLiteral("提示"), err);
    return canExit;
}

void TQvDBGrid::HotKeyHint(const QString& hint)
{
    if (OnHotKeyHint) OnHotKeyHint(this, hint);
}

// The way the user changes columns: it writes the pending edit, keeps the target among the data
// columns, asks the exit handler, then moves. If writing the edit throws, the cell stays where it
// is.
void TQvDBGrid::MoveCol(int rawCol, int direction)
{
    m_dataLink->UpdateRecord();
    if (rawCol >= ColCount()) rawCol = ColCount() - 1;
    if (rawCol < m_indicatorOffset) rawCol = m_indicatorOffset;
    if (direction != 0) {
        // The direction skips columns of zero width: from raw 3 with raw 4 hidden, MoveCol(4, 1)
        // ends on 5. Running out at either end leaves the cell in place.
        while (rawCol < ColCount() && rawCol >= m_indicatorOffset && ColWidths(rawCol) <= 0)
            rawCol += direction;
        if (rawCol >= ColCount() || rawCol < m_indicatorOffset) return;
    }
    const int oldCol = Col();
    if (rawCol == oldCol) return;
    // The handler may move the column itself. That inner call must not ask again, so the flag lets
    // it through; afterwards Col() differs from oldCol and the outer move gives way to it.
    if (!m_inColExit) {
        m_inColExit = true;
        bool allowed = false;
        try {
            allowed = ColExit();
        } catch (...) {
            m_inColExit = false;
            throw;
        }
        m_inColExit = false;
        if (!allowed || Col() != oldCol) return;
    }
    if (!(m_dbOptions & dgAlwaysShowEditor)) HideEditor();
    SetCol(rawCol);
    ColEnter();
}

// Acts only with dgMultiSelect, so marks set by other means stay without it. Ending m_selecting
// makes the next Shift move begin a new range with its own anchor.
void TQvDBGrid::ClearSelection()
{
    if (m_dbOptions & dgMultiSelect) {
        m_bookmarks->Clear();
        m_selecting = false;
    }
}

// Moves one record and extends or shrinks the Shift selection on the way. False means that the
// exit handler refused; true does not promise that the record changed, as at the end of the data.
bool TQvDBGrid::DoSelection(bool select, int direction, Qt::KeyboardModifiers shift)
{
    db::DataSet* ds = DataSet();
    bool addAfter = false;
    BeginUpdate();
    struct End {
        TQvDBGrid* g;
        ~End() { g->EndUpdate(); }
    } end{this};
    if ((m_dbOptions & dgMultiSelect) && m_dataLink->active()) {
        if (select && (shift & Qt::ShiftModifier)) {
            if (!m_selecting) {
                m_selectionAnchor = m_bookmarks->CurrentRow();
                m_bookmarks->SetCurrentRowSelected(true);
                m_selecting = true;
                addAfter = true;
            } else {
                // Example with the anchor at record 5: Shift+Down marks 5, moves and marks 6.
                // Shift+Up from 6 goes back towards the anchor, so 6 is unmarked and 5 is not
                // marked again. Shift+Up from 5 leads away once more, and 4 is marked.
                addAfter = TBookmarkList::Compare(m_bookmarks->CurrentRow(), m_selectionAnchor) !=
                           -direction;
                if (!addAfter) m_bookmarks->SetCurrentRowSelected(false);
            }
        } else {
            ClearSelection();
        }
    }
    // Library rule: a row move with the editor shown passes the column-exit check first.
    if (InplaceEditor() && InplaceEditor()->isVisible()) {
        m_dataLink->UpdateRecord();
        if (!m_inColExit) {
            m_inColExit = true;
            bool allowed = false;
            try {
                allowed = ColExit();
            } catch (...) {
                m_inColExit = false;
                throw;
            }
            m_inColExit = false;
            if (!allowed) return false;
        }
    }
    ds->moveBy(direction);
    // Done after the move, since it is the record arrived at that joins the selection.
    if (addAfter) m_bookmarks->SetCurrentRowSelected(true);
    return true;
}

// A new record that nothing was typed into is dropped instead of being left behind, and its going
// is the move; if it is the last one, nothing happens. The caller must have an open data set.
void TQvDBGrid::NextRow(bool select, Qt::KeyboardModifiers shift)
{
    db::DataSet* ds = DataSet();
    if (ds->state() == db::DataSetState::Insert && !ds->modified() && !m_dataLink->Modified()) {
        if (ds->currentRow() >= ds->rowCount() - 1) return;
        ds->cancel();
    } else if (!DoSelection(select, 1, shift)) {
        return;
    }
    // Going beyond the last record appends one if dgAllowAdd is set, and either way puts the cell
    // in the first showing column. SetCol is used directly, so no exit check runs a second time.
    if (ds->eof() && CanModifyData() && !m_readOnly && (m_dbOptions & dgEditing)) {
        if (m_dbOptions & dgAllowAdd) ds->append();
        HideEditor();
        if (SelectedIndex() != 0) {
            SetCol(FirstDataColumn());
            ColEnter();
        }
    }
}

// The first data column with a width. If all are hidden, the first one is returned even so, and
// the result is still a data column.
int TQvDBGrid::FirstDataColumn() const
{
    for (int raw = m_indicatorOffset; raw < ColCount(); ++raw)
        if (ColWidths(raw) > 0) return raw;
    return m_indicatorOffset;
}

void TQvDBGrid::PriorRow(bool select, Qt::KeyboardModifiers shift)
{
    db::DataSet* ds = DataSet();
    // For an untouched new record at the end, cancelling it is itself the step up, so no further
    // move follows. Elsewhere the ordinary move is made.
    if (ds->state() == db::DataSetState::Insert && !ds->modified() &&
        ds->currentRow() == ds->rowCount() - 1 && !m_dataLink->Modified())
        ds->cancel();
    else
        DoSelection(select, -1, shift);
}

// Walks to the next cell with a tab stop, going on to the next or previous record at the end of a
// row. The caller must have an open data set, as the row moves use it unchecked.
void TQvDBGrid::Tab(bool goForward)
{
    int col = Col();
    const int original = col;
    BeginUpdate();
    struct End {
        TQvDBGrid* g;
        ~End() { g->EndUpdate(); }
    } end{this};
    db::DataSet* ds = DataSet();
    while (true) {
        const int rowBefore = ds ? ds->currentRow() : -1;
        col += goForward ? 1 : -1;
        // Example: with an indicator and 5 raw columns, going on from raw 4 gives 5, so the next
        // record is taken and the search continues at raw 1.
        if (col >= ColCount()) {
            NextRow(false, {});
            col = m_indicatorOffset;
            // A refused or impossible row move ends the walk where it is.
            if (ds && ds->currentRow() == rowBefore && ds->state() != db::DataSetState::Insert)
                return;
        } else if (col < m_indicatorOffset) {
            PriorRow(false, {});
            col = ColCount() - m_indicatorOffset;
            if (ds && ds->currentRow() == rowBefore) return;
        }
        // Back at the starting column without finding a stop: without this the walk would never
        // end in a grid that has none.
        if (col == original) return;
        // Without an indicator the wrap backwards starts at ColCount(), one past the last column,
        // so the index is limited here; MoveCol limits it in the same way.
        if (TabStops(std::min(col, ColCount() - 1))) {
            MoveCol(col, 0);
            return;
        }
    }
}

// Deletes the selected records, or the current one when none is selected. With listOrder they go
// one at a time in the order of the list, otherwise the bookmark list does it.
void TQvDBGrid::DeleteRecords(bool listOrder)
{
    db::DataSet* ds = DataSet();
    if (!ds || !ds->isActive() || m_readOnly || ds->isEmpty() || !CanModifyData()) return;
    if ((m_dbOptions & dgConfirmDelete) &&
        !ConfirmBox(QStringLiteral("询问"), QStringLiteral("您是否确定删除?"), 2))
        return;
    if (m_bookmarks->Count() > 0) {
        if (listOrder) {
            // Keeps the grid from following each single deletion. Controls are enabled again on
            // both ways out, or the grid would stay frozen after an error.
            ds->disableControls();
            try {
                for (int i = 0; i < m_bookmarks->Count(); ++i) {
                    const db::Bookmark b = m_bookmarks->GetItem(i);
                    // A record may be gone by its turn, for instance through an earlier deletion.
                    if (!ds->bookmarkValid(b)) continue;
                    ds->gotoBookmark(b);
                    ds->deleteRecord();
                }
            } catch (...) {
                ds->enableControls();
                m_bookmarks->Clear();
                throw;
            }
            ds->enableControls();
        } else {
            m_bookmarks->Delete();
        }
    } else {
        ds->deleteRecord();
    }
    // The marks would otherwise name records that no longer exist.
    m_bookmarks->Clear();
}

// Handles the keys itself and does not call the base grid, whose moves would change the cell
// without moving the record. The event handler runs first, also for a closed data set, and can end
// the handling by setting the key to 0.
void TQvDBGrid::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (OnKeyDown) OnKeyDown(this, key, shift);
    if (!m_dataLink->active() || !CanGridAcceptKey(key, shift) || key == 0) return;
    db::DataSet* ds = DataSet();
    const bool ctrl = shift & Qt::ControlModifier;
    const bool keypad = shift & Qt::KeypadModifier;
    if (ctrl && key != Qt::Key_Control) {
        switch (key) {
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            ClearSelection();
            // Goes to the first record in the window: with active record 3 the move is -3.
            m_dataLink->MoveBy(-m_dataLink->ActiveRecord());
            break;
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            ClearSelection();
            // Goes to the last record in the window: with 8 records and active record 3 the move
            // is 8 - 3 - 1 = 4.
            m_dataLink->MoveBy(m_dataLink->RecordCount() - m_dataLink->ActiveRecord() - 1);
            break;
        case Qt::Key_Home:
            ClearSelection();
            ds->first();
            break;
        case Qt::Key_End:
            ClearSelection();
            ds->last();
            break;
        case Qt::Key_Left:
            // Starts at the first data column and goes right past hidden ones; Ctrl+Right does the
            // same from the other end.
            MoveCol(m_indicatorOffset, 1);
            break;
        case Qt::Key_Right:
            MoveCol(ColCount() - 1, -1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Library rule: Ctrl+Enter selects or unselects the current record.
            if (ds->currentRow() >= 0)
                m_bookmarks->SetCurrentRowSelected(!m_bookmarks->CurrentRowSelected());
            // The character that comes with the key would otherwise reach the cell as typing.
            RemovePendingChar();
            break;
        case Qt::Key_Delete:
            DeleteRecords(true);
            break;
        case Qt::Key_F: {
            // Dates are not found by their beginnings.
            const db::Field* f = SelectedField();
            if (!f || f->dataType() != db::FieldType::DateTime) StartFind();
            // Its control character is no typing: it must not start a record.
            RemovePendingChar();
            break;
        }
        default:
            break;
        }
        // Keys with Ctrl end here, handled or not, so that none of them also acts as the plain key
        // below.
        return;
    }
    switch (key) {
    case Qt::Key_Up:
        PriorRow(true, shift);
        break;
    case Qt::Key_Down:
        NextRow(true, shift);
        break;
    case Qt::Key_Left:
        // With row selection there is no cell to move to, so Left and Right change the record.
        // They pass false and therefore end a selection instead of extending it.
        if (m_dbOptions & dgRowSelect)
            PriorRow(false, shift);
        else
            MoveCol(Col() - 1, -1);
        break;
    case Qt::Key_Right:
        if (m_dbOptions & dgRowSelect)
            NextRow(false, shift);
        else
            MoveCol(Col() + 1, 1);
        break;
    case Qt::Key_Home:
        // With a single data column Home and End would have nowhere to go within the row, so they
        // go to the first and last record.
        if (ColCount() == m_indicatorOffset + 1 || (m_dbOptions & dgRowSelect)) {
            ClearSelection();
            ds->first();
        } else {
            MoveCol(m_indicatorOffset, 1);
        }
        break;
    case Qt::Key_End:
        if (ColCount() == m_indicatorOffset + 1 || (m_dbOptions & dgRowSelect)) {
            ClearSelection();
            ds->last();
        } else {
            MoveCol(ColCount() - 1, -1);
        }
        break;
    case Qt::Key_PageDown:
        ClearSelection();
        m_dataLink->MoveBy(m_dataLink->BufferCount());
        break;
    case Qt::Key_PageUp:
        ClearSelection();
        m_dataLink->MoveBy(-m_dataLink->BufferCount());
        break;
    case Qt::Key_Insert:
        if (CanModifyData() && !m_readOnly && (m_dbOptions & dgEditing) &&
            (m_dbOptions & dgAllowAdd)) {
            ClearSelection();
            ds->insert();
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter walks the cells just as Tab does; Shift turns the direction round, and with Alt
        // the key is left alone.
        if (!(shift & Qt::AltModifier)) Tab(!(shift & Qt::ShiftModifier));
        break;
    case Qt::Key_Escape:
        // Set before the reset, whose field changes lead to RecordChanged, where this flag lets
        // the editor be loaded again.
        if (koreanSystem()) m_escapePressed = true;
        m_dataLink->Reset();
        ClearSelection();
        if (!(m_dbOptions & dgAlwaysShowEditor)) HideEditor();
        break;
    case Qt::Key_Delete: {
        // While the editor is shown, Delete belongs to its text and must not remove a record.
        const bool editorShown = InplaceEditor() && InplaceEditor()->isVisible();
        if (!editorShown) DeleteRecords(false);
        break;
    }
    case Qt::Key_Plus:
        // Library rule: the numeric-pad plus selects or unselects the current record.
        if (keypad && ds->currentRow() >= 0)
            m_bookmarks->SetCurrentRowSelected(!m_bookmarks->CurrentRowSelected());
        break;
    case Qt::Key_F2:
        SetEditorMode(true);
        break;
    default:
        break;
    }
}

// A typed character ends the time after Escape in which RecordChanged may reload the editor on a
// Korean system.
void TQvDBGrid::KeyPress(QChar& key)
{
    m_escapePressed = false;
    TQvCustomGrid::KeyPress(key);
}

// ---------------------------------------------------------------------------------------------
// Mouse

void TQvDBGrid::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, bool doubleClick,
                          int x, int y)
{
    if (m_acquireFocus && isVisible() && isEnabled()) {
        setFocus(Qt::MouseFocusReason);
        // If the focus did not come although the window is active, another control has kept it,
        // and the click is dropped rather than moving the record behind it.
        if (!IsActiveControl() && window()->isActiveWindow()) return;
    }
    if (doubleClick && button == Qt::LeftButton) {
        if (OnDblClick) OnDblClick(this);
        return;
    }
    TGridState sizing;
    int index, pos, ofs;
    const DrawInfo info = CalcDrawInfo();
    SizingStateAt(x, y, sizing, index, pos, ofs, info);
    if (button == Qt::LeftButton && sizing != TGridState::gsNormal) {
        // A click on a sizing border writes the pending edit and leaves the rest to the base grid;
        // it picks no cell.
        m_dataLink->UpdateRecord();
        TQvCustomGrid::MouseDown(button, shift, doubleClick, x, y);
        return;
    }
    const TGridCoord cell = MouseCoord(x, y);
    if (cell.X < 0 || cell.Y < 0) {
        TQvCustomGrid::MouseDown(button, shift, doubleClick, x, y);
        return;
    }
    // Library rule: a click on a row's indicator selects or unselects that record only.
    if ((m_dbOptions & dgIndicator) && cell.X < m_indicatorOffset && button == Qt::LeftButton) {
        m_pressedIndicatorRow = cell.Y;
        m_indicatorPressed = true;
        const int dsRow = DataSetRowOf(cell.Y);
        db::DataSet* ds = DataSet();
        if (m_dataLink->active() && ds && cell.Y > 0 && dsRow >= 0) {
            const db::Bookmark b = rowBookmark(*ds, dsRow);
            // Toggles the mark through the record's own bookmark, so the current record does not
            // have to move there.
            m_bookmarks->SetSelected(b, !m_bookmarks->IsSelected(b));
        }
        InvalidateCol(0);
        if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
        return;
    }
    // Clears a press whose release never arrived, or the indicator would go on being drawn
    // pressed.
    if (m_indicatorPressed) {
        m_indicatorPressed = false;
        m_pressedIndicatorRow = -1;
        InvalidateCol(0);
    }
    if (button == Qt::RightButton && cell.Y == 0 && cell.X >= m_indicatorOffset) {
        // Only noted here; the menu opens on release, in MouseUp.
        m_titleRightClicked = true;
        if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
        return;
    }
    // With resizable columns a press on a title may begin a column move, which is the base grid's
    // work.
    if ((m_dbOptions & dgColumnResize) && cell.Y < m_titleOffset) {
        m_dataLink->UpdateRecord();
        TQvCustomGrid::MouseDown(button, shift, doubleClick, x, y);
        return;
    }
    // The row an empty grid keeps for typing its first record is a row like any other: a click
    // there picks the cell the typing goes into.
    db::DataSet* clicked = DataSet();
    const bool typingRow = m_dataLink->active() && clicked && clicked->rowCount() == 0 &&
                           cell.Y == m_titleOffset && RowHeights(cell.Y) > 0;
    if (m_dataLink->active() && cell.Y >= m_titleOffset && (DataSetRowOf(cell.Y) >= 0 || typingRow)) {
        db::DataSet* ds = clicked;
        BeginUpdate();
        struct End {
            TQvDBGrid* g;
            ~End() { g->EndUpdate(); }
        } end{this};
        // The edit is written and the editor hidden before the record moves, while the text still
        // belongs to the record it was typed for.
        m_dataLink->UpdateRecord();
        HideEditor();
        // Read before the move, to tell a click on the cell that was already current from one on
        // another cell.
        const int oldCol = Col(), oldRow = Row();
        // Grid rows are consecutive records, so the difference in rows is the distance to move:
        // from row 2 to a click on row 5 it is 3.
        if (!typingRow && cell.Y - Row() != 0) ds->moveBy(cell.Y - Row());
        if (cell.X >= m_indicatorOffset) MoveCol(cell.X, 0);
        if ((m_dbOptions & dgMultiSelect) && !typingRow) {
            m_selecting = false;
            if (shift & Qt::ControlModifier) {
                m_bookmarks->SetCurrentRowSelected(!m_bookmarks->CurrentRowSelected());
            } else {
                // A plain click starts over with the clicked record alone; Ctrl adds it or takes
                // it out. Both end a running Shift selection.
                m_bookmarks->Clear();
                m_bookmarks->SetCurrentRowSelected(true);
            }
        }
        // A first click selects a cell and a second one on it opens the editor, unless the editor
        // is shown all the time.
        if (button == Qt::LeftButton &&
            ((cell.X == oldCol && cell.Y == oldRow) || (m_dbOptions & dgAlwaysShowEditor)))
            ShowEditor();
        else
            InvalidateEditor();
    }
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TQvDBGrid::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (m_titleRightClicked) {
        m_titleRightClicked = false;
        if (LibraryTitles()) PopupTitleMenu(viewport()->mapToGlobal(QPoint(x, y)));
        if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
        return;
    }
    if (m_indicatorPressed) {
        m_indicatorPressed = false;
        m_pressedIndicatorRow = -1;
        InvalidateCol(0);
    }
    // Read before the base grid handles the release and ends the sizing; otherwise the end of a
    // resize would count as a click on the title.
    const TGridState state = GridState();
    const TGridCoord cell = MouseCoord(x, y);
    if (button == Qt::RightButton && cell.X >= m_indicatorOffset && cell.Y >= 0 &&
        RawToDataColumn(cell.X) < m_columns->Count()) {
        if (QMenu* menu = m_columns->GetColumn(RawToDataColumn(cell.X))->PopupMenu())
            menu->popup(viewport()->mapToGlobal(QPoint(x, y)));
    }
    TQvCustomGrid::MouseUp(button, shift, x, y);
    if (state == TGridState::gsRowSizing || state == TGridState::gsColSizing) return;
    // A click that opened the editor is released over it and is not reported as a cell click.
    if (InplaceEditor() && InplaceEditor()->isVisible() &&
        InplaceEditor()->geometry().contains(x, y))
        return;
    if (button == Qt::LeftButton && cell.X >= m_indicatorOffset && cell.Y >= 0 &&
        cell.Y < RowCount() - FooterRowCount()) {
        const int dataCol = RawToDataColumn(cell.X);
        if (cell.Y < m_titleOffset) {
            if (dataCol < m_columns->Count()) TitleClick(m_columns->GetColumn(dataCol));
        } else if (TQvColumn* c = SelectedColumn()) {
            CellClick(c);
        }
    }
}

// Each notch moves the current record by one instead of scrolling the view, and with multiple
// selection it clears the marks. It reports the wheel as handled even without an open data set.
bool TQvDBGrid::MouseWheel(int steps, Qt::KeyboardModifiers shift)
{
    if (!m_dataLink->active()) return true;
    for (int i = 0; i < std::abs(steps); ++i) {
        if (steps > 0)
            NextRow(false, {});
        else
            PriorRow(false, {});
    }
    return true;
}

void TQvDBGrid::CellClick(TQvColumn* column)
{
    if (OnCellClick) OnCellClick(column);
}

void TQvDBGrid::TitleClick(TQvColumn* column)
{
    if (OnTitleClick) OnTitleClick(column);
}

// Carries a column dragged in the grid over to the column list. The layout bracket gathers the
// changes of the move into one layout, and the event is raised only after it, with data column
// numbers.
void TQvDBGrid::ColumnMoved(int fromIndex, int toIndex)
{
    const int from = RawToDataColumn(fromIndex), to = RawToDataColumn(toIndex);
    if (from < 0 || to < 0 || from >= m_columns->Count() || to >= m_columns->Count()) return;
    BeginLayout();
    try {
        m_columns->Move(from, to);
    } catch (...) {
        EndLayout();
        throw;
    }
    EndLayout();
    if (OnColumnMoved) OnColumnMoved(this, from, to);
}

void TQvDBGrid::ColWidthsChanged()
{
    TQvCustomGrid::ColWidthsChanged();
    // Writes widths the user dragged back into the columns. The lock is refused when the widths
    // came from a layout or from a column itself, which ends the circle. The closing EndLayout
    // measures titles and rows anew.
    if ((m_dataLink->active() || m_columns->State() == TQvDBGridColumnsState::csCustomized) &&
        AcquireLayoutLock()) {
        struct End {
            TQvDBGrid* g;
            ~End() { g->EndLayout(); }
        } end{this};
        for (int raw = m_indicatorOffset; raw < ColCount(); ++raw) {
            const int dataCol = RawToDataColumn(raw);
            if (dataCol >= m_columns->Count()) break;
            TQvColumn* c = m_columns->GetColumn(dataCol);
            // Hidden columns are passed over, so that their zero width in the grid does not
            // replace their own.
            if (c->Showing() && ColWidths(raw) != c->Width()) c->SetWidth(ColWidths(raw));
        }
    }
}

// The visible part of a band changes with the first column, and its caption is centred in that
// part, so shifted pixels would be wrong there; the title rows are repainted whole.
void TQvDBGrid::TopLeftChanged()
{
    for (int r = 0; r < m_titleOffset; ++r)
        InvalidateRow(r);
    TQvCustomGrid::TopLeftChanged();
}

void TQvDBGrid::focusInEvent(QFocusEvent* event)
{
    TQvCustomGrid::focusInEvent(event);
    ui::runHandler([this] {
        // Library rule: the key help of the grid for the status line.
        if (!InplaceEditor() || !InplaceEditor()->isVisible())
            HotKeyHint(QStringLiteral(" [+键]: 选择当前记录 ") +
                       QStringLiteral(" [CTRL键] + [F键]: 查找当前列 "));
        // The highlight of the selected row depends on the focus and runs across the whole row.
        if (m_dbOptions & dgRowSelect) InvalidateGrid();
    });
}

void TQvDBGrid::DoExit()
{
    db::DataSet* ds = DataSet();
    if (m_dataLink->active() && ds) {
        try {
            // A new record left untouched is dropped; anything else pending is written. If that
            // fails, the focus is taken back so that the user can correct the entry, and the base
            // grid's exit handling does not run.
            if ((m_dbOptions & dgCancelOnExit) && ds->state() == db::DataSetState::Insert &&
                !ds->modified() && !m_dataLink->Modified())
                ds->cancel();
            else
                m_dataLink->UpdateRecord();
        } catch (...) {
            setFocus(Qt::OtherFocusReason);
            throw;
        }
    }
    TQvCustomGrid::DoExit();
}

// The vertical bar moves the data set and the horizontal one scrolls columns as in the base grid.
// In the end the slider is put where the data set really stands, which need not be where it was
// dragged.
void TQvDBGrid::ScrollAction(Qt::Orientation orientation, int action, int sliderPosition)
{
    if (orientation == Qt::Horizontal)
        return TQvCustomGrid::ScrollAction(orientation, action, sliderPosition);
    db::DataSet* ds = DataSet();
    QScrollBar* bar = verticalScrollBar();
    if (!m_dataLink->active() || !ds || !isEnabled() || ds->rowCount() == 0) {
        bar->setSliderPosition(bar->value());
        return;
    }
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        // A step goes just beyond the window, so that the view scrolls by one record: with active
        // record 3 the move is -4, to the record above the first one shown.
        m_dataLink->MoveBy(-(m_dataLink->ActiveRecord() + 1));
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        // The same downwards: with 8 records and active record 3 the move is 5, to the record
        // below the last one shown.
        m_dataLink->MoveBy(m_dataLink->RecordCount() - m_dataLink->ActiveRecord());
        break;
    case QAbstractSlider::SliderPageStepSub:
        m_dataLink->MoveBy(-m_dataLink->BufferCount());
        break;
    case QAbstractSlider::SliderPageStepAdd:
        m_dataLink->MoveBy(m_dataLink->BufferCount());
        break;
    case QAbstractSlider::SliderToMinimum:
        ds->first();
        break;
    case QAbstractSlider::SliderToMaximum:
        ds->last();
        break;
    case QAbstractSlider::SliderMove:
        // Slider positions begin at 1, so position 40 is record 39. Both ends use first and last
        // rather than a plain row move.
        if (sliderPosition <= 1)
            ds->first();
        else if (sliderPosition >= ds->rowCount())
            ds->last();
        else
            ds->moveToRow(sliderPosition - 1);
        break;
    default:
        break;
    }
    bar->setSliderPosition(std::max(1, ds->currentRow() + 1));
}

// ---------------------------------------------------------------------------------------------
// Captions

void TQvDBGrid::Localise(const std::function<QString(const QString&)>& hook)
{
    m_imeMode = TImeMode::imDontCare;
    // One layout for all the new captions.
    BeginLayout();
    try {
        for (int i = 0; i < m_columns->Count(); ++i) {
            TQvColumn* c = m_columns->GetColumn(i);
            const QString caption = c->Title()->GetCaption();
            const QString converted = hook(caption);
            // Only a changed caption is stored; a column whose caption the hook returns as it was
            // is left alone.
            if (converted != caption) c->Title()->SetCaption(converted);
        }
    } catch (...) {
        EndLayout();
        throw;
    }
    EndLayout();
    // One pixel wider and back makes the grid lay its columns out again.
    if (m_columns->Count() > 0) {
        // Fetched after EndLayout, because that layout may have made default columns anew and
        // ended the earlier pointers.
        TQvColumn* last = m_columns->GetColumn(m_columns->Count() - 1);
        const int w = last->Width();
        if (w >= 0) {
            last->SetWidth(w + 1);
            last->SetWidth(w);
        }
    }
}

} // namespace qv
