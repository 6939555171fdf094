/*
 * The grid shows one record with its fields running downwards, so grid rows stand for columns of
 * the data set and the grid's only data column is the current record. Raw rows and columns include
 * the indicator row and the title column; m_indicatorOffset and m_titleOffset convert them. Link
 * forwards data set events to the grid. Typed text waits in m_editText: CanEditModify marks the
 * link modified, and UpdateRecord later writes the text to the selected field, so it has to run
 * before the row or record changes. Structural changes go through LayoutChanged, which rebuilds
 * rows, offsets and heights under a lock.
 */
#include "library/grids/vgrid/QvDBVGrid.h"

#include "library/data/DmDatabase.h"
#include "library/dialogs/QvMessageBoxes.h"
#include "library/grids/DataGridRules.h"
#include "library/grids/FieldLookupHook.h"
#include "library/grids/GridArt.h"
#include "library/grids/QvIMEPad.h"
#include "library/grids/dialogs/FrmSetQueryDate.h"
#include "library/grids/vgrid/DBVGridInplaceEdit.h"
#include "platform/db/DataLink.h"
#include "platform/db/Field.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

namespace qv
{

const TDBVGridOptions TQvCustomDBVGrid::DefaultOptions =
    TDBVGridOption::dgEditing | TDBVGridOption::dgTitles | TDBVGridOption::dgIndicator |
    TDBVGridOption::dgColumnResize | TDBVGridOption::dgColLines | TDBVGridOption::dgRowLines |
    TDBVGridOption::dgTabs | TDBVGridOption::dgConfirmDelete | TDBVGridOption::dgCancelOnExit;

namespace
{

using O = TDBVGridOption;
using M = TDBGridModeItem;

} // namespace

// The grid's link to its data set: one record, the current one.
class TQvCustomDBVGrid::Link : public db::DataLink
{
public:
    explicit Link(TQvCustomDBVGrid* grid) : m_grid(grid) {}
    // True from the moment CanEditModify allows a change until the text is written or dropped.
    bool Modified() const { return m_modified; }
    void SetModified() { m_modified = true; }
    void Detach()
    {
        // The flag goes first, because letting go of the data source raises events that must no
        // longer reach a grid being destroyed.
        m_detached = true;
        setDataSource(nullptr);
    }
    // Esc: a modified record is read again (the typed text dropped), else its edit cancelled.
    void Reset()
    {
        // Esc therefore works in two steps: the first press drops the typed text, the next one
        // cancels the data set's edit.
        if (m_modified) {
            m_modified = false;
            m_grid->RecordChanged(nullptr);
        } else if (db::DataSet* ds = dataSet(); ds && active()) {
            ds->cancel();
        }
    }
    void UpdateRecord() { updateData(); }

protected:
    void activeChanged() override
    {
        if (m_detached) return;
        m_modified = false;
        m_grid->LinkActive(active());
    }
    void dataSetChanged() override
    {
        if (m_detached) return;
        // The grid refreshes from the data set, and text still pending at this point counts as
        // dropped.
        m_grid->DataChanged();
        m_modified = false;
    }
    void dataSetScrolled(int distance) override
    {
        if (!m_detached) m_grid->Scroll(distance);
    }
    void recordChanged(db::Field* field) override
    {
        if (m_detached) return;
        m_grid->RecordChanged(field);
        m_modified = false;
    }
    void editingChanged() override
    {
        if (!m_detached) m_grid->EditingChanged();
    }
    void updateData() override
    {
        // Writing the field puts the data set into edit and changes a value, and both can raise
        // events that lead back here; the flag cuts that off.
        if (m_inUpdate || m_detached) return;
        m_inUpdate = true;
        struct Leave {
            bool& flag;
            ~Leave() { flag = false; }
        } leave{m_inUpdate};
        // If the write raises, the modified mark stays set, so the text is still pending and can
        // be written on a later try.
        if (m_modified) m_grid->UpdateData();
        m_modified = false;
    }
    void layoutChanged() override
    {
        if (m_detached) return;
        m_grid->LayoutChanged();
        // New columns also mean new contents, so the data is refreshed after the layout, when the
        // rows exist.
        dataSetChanged();
    }

private:
    TQvCustomDBVGrid* m_grid;
    bool m_modified = false;
    bool m_inUpdate = false;
    bool m_detached = false;
};

TQvCustomDBVGrid::TQvCustomDBVGrid(QWidget* parent) : TQvCustomGrid(parent)
{
    TQvCustomGrid::SetDefaultDrawing(false);
    // DrawCell picks these pictures by position: 0 for browsing, 1 for editing, 2 for inserting
    // and 4 for a selected record.
    for (const char* name : {"DBVGARROW", "DBVEDIT", "DBVINSERT", "DBVMULTIDOT", "DBVMULTIARROW"})
        m_indicators.append(art::resourceBitmap(QString::fromLatin1(name)));
    m_titleFont = font();
    // Columns and link must exist before SetOptions and LayoutChanged run, as both lead to a
    // layout that reads them.
    m_columns = std::make_unique<TQvDBVGridColumns>(this);
    m_link = std::make_unique<Link>(this);
    m_mode = TDBGridModeItem::dmDelete | TDBGridModeItem::dmAppend | TDBGridModeItem::dmInsert;
    SetVirtualView(true);
    SetScrollBars(TScrollStyle::ssNone);
    TQvCustomGrid::SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine |
                              goColSizing | goColMoving | goEditing | goTabs);
    m_options = TDBVGridOptions(quint16(~quint16(DefaultOptions))); // so SetOptions applies all
    SetOptions(DefaultOptions);
    SetDefaultColWidth(120);
    SetColCount(2);
    SetRowCount(2);
    SetColor(clr::Window);
    LayoutChanged();
    SetTitlesWidth(100);
}

TQvCustomDBVGrid::~TQvCustomDBVGrid()
{
    delete m_imePad.data();
    // The link is cut before the columns go, so no data event can reach a column list that is
    // already freed.
    m_link->Detach();
    m_columns.reset();
}

// ---------------------------------------------------------------------------------------------
// Published surface

db::DataSource* TQvCustomDBVGrid::DataSource() const
{
    return m_link->dataSource();
}

void TQvCustomDBVGrid::SetDataSource(db::DataSource* source)
{
    if (source == m_link->dataSource()) return;
    // Bookmarks belong to the old data set and mean nothing in the new one.
    m_bookmarks.clear();
    m_link->setDataSource(source);
    LinkActive(m_link->active());
}

db::DataSet* TQvCustomDBVGrid::DataSet() const
{
    return m_link->dataSet();
}

void TQvCustomDBVGrid::SetOptions(TDBVGridOptions value)
{
    if (value == m_options) return;
    TSWGridOptions base;
    if (value & O::dgColumnResize) base |= goColSizing | goRowMoving;
    if (value & O::dgTabs) base |= goTabs;
    if (value & O::dgReceiptMode) base |= goReceiptMode;
    // Row select excludes editing, so both editing options are taken out of the value before it is
    // compared and stored. Reading the options back can therefore give fewer than were set.
    if (value & O::dgRowSelect) {
        base |= goRowSelect;
        value &= ~TDBVGridOptions(O::dgEditing | O::dgAlwaysShowEditor);
    }
    if (value & O::dgEditing) base |= goEditing;
    if (value & O::dgAlwaysShowEditor) base |= goAlwaysShowEditor;
    // Library rule: the grid lines are always drawn, whatever dgColLines and dgRowLines say.
    base |= goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goReceiptMode;
    TQvCustomGrid::SetOptions(base);
    // The exclusive or leaves just the options that differ: going from titles and tabs to titles
    // alone gives tabs, which needs no layout.
    const TDBVGridOptions changed = value ^ m_options;
    if ((changed & O::dgMultiSelect) && !(value & O::dgMultiSelect)) m_bookmarks.clear();
    m_options = value;
    const TDBVGridOptions layoutOptions = O::dgEditing | O::dgAlwaysShowEditor | O::dgTitles |
                                          O::dgIndicator | O::dgColLines | O::dgRowLines |
                                          O::dgRowSelect | O::dgAlwaysShowSelection;
    if (changed & layoutOptions) LayoutChanged();
    InvalidateGrid();
}

void TQvCustomDBVGrid::SetReadOnly(bool value)
{
    m_readOnly = value;
    if (value) HideEditor();
    InvalidateGrid();
}

void TQvCustomDBVGrid::SetTitleFont(const QFont& value)
{
    m_titleFont = value;
    // From now on a change of the grid's own font no longer replaces the title font.
    m_titleFontAssigned = true;
    if (m_options & O::dgTitles) LayoutChanged();
}

void TQvCustomDBVGrid::SetTitlesWidth(int value)
{
    // The width is remembered even without titles, but reaches the grid only while a title column
    // stands beside the record column.
    m_titlesWidth = value;
    if ((m_options & O::dgTitles) && ColCount() > 1) SetColWidths(0, value);
}

void TQvCustomDBVGrid::SetDefaultDrawing(bool value)
{
    m_dbDefaultDrawing = value;
    InvalidateGrid();
}

TVColumn* TQvCustomDBVGrid::SelectedColumn() const
{
    const int i = SelectedIndex();
    return i >= 0 && i < m_columns->Count() ? m_columns->GetColumn(i) : nullptr;
}

db::Field* TQvCustomDBVGrid::SelectedField() const
{
    TVColumn* c = SelectedColumn();
    return c ? c->Field() : nullptr;
}

void TQvCustomDBVGrid::SetSelectedField(db::Field* field)
{
    // Null is refused here because it would otherwise match the first column that has no field.
    if (!field) return;
    for (int i = 0; i < m_columns->Count(); ++i)
        if (m_columns->GetColumn(i)->Field() == field) return SetSelectedIndex(i);
}

bool TQvCustomDBVGrid::CanModifyData() const
{
    // This asks only about the data set and its link. The grid's own read-only setting is not
    // included, so callers that change records test m_readOnly as well.
    db::DataSet* ds = DataSet();
    return ds && ds->isActive() && m_link->active() && !m_link->readOnly;
}

void TQvCustomDBVGrid::Localise(const std::function<QString(const QString&)>& hook)
{
    m_imeMode = TImeMode::imDontCare;
    for (int i = 0; i < m_columns->Count(); ++i) {
        TVColumnTitle* t = m_columns->GetColumn(i)->Title();
        const QString caption = t->GetCaption();
        const QString converted = hook(caption);
        if (converted != caption) t->SetCaption(converted);
    }
    LayoutChanged();
}

void TQvCustomDBVGrid::ApplyTheme(const TQvSysControl& theme)
{
    SetLineColor(theme.LineColor);
}

// ---------------------------------------------------------------------------------------------
// Layout

void TQvCustomDBVGrid::BeginLayout()
{
    BeginUpdate();
    // Only the outermost call locks the columns; nested layouts just raise the counter.
    if (m_layoutLock == 0) m_columns->BeginUpdate();
    ++m_layoutLock;
}

void TQvCustomDBVGrid::EndLayout()
{
    if (m_layoutLock <= 0) return;
    // The lock is lowered when the function ends, even by an exception. InternalLayout thus still
    // runs with the lock held, and a LayoutChanged raised from inside it returns at once.
    struct Leave {
        TQvCustomDBVGrid* g;
        ~Leave()
        {
            --g->m_layoutLock;
            g->EndUpdate();
        }
    } leave{this};
    if (m_layoutLock == 1) {
        // Changes gathered by the columns are dropped here because the layout that follows covers
        // them all.
        m_columns->m_updateCount = 0;
        m_columns->m_changedInUpdate = false;
        InternalLayout();
    }
}

void TQvCustomDBVGrid::LayoutChanged()
{
    if (m_layoutLock > 0) return; // the layout in progress covers it
    BeginLayout();
    EndLayout();
}

// A null column stands for a change to the list as a whole and needs a full layout; a single
// column repaints its own row.
void TQvCustomDBVGrid::columnChanged(TVColumn* column)
{
    if (m_layoutLock > 0) return;
    if (!column) return LayoutChanged();
    const int raw = column->Index() + m_indicatorOffset;
    if (raw >= 0 && raw < RowCount()) InvalidateRow(raw);
}

void TQvCustomDBVGrid::DefineFieldMap()
{
    // Designed columns keep their own list; default columns follow the visible fields.
    if (m_columns->Designed()) return;
    // The list is emptied before the data set is tested, so without a data set no old columns stay
    // behind.
    m_columns->m_items.clear();
    db::DataSet* ds = DataSet();
    if (!ds) return;
    for (int i = 0; i < ds->fieldCount(); ++i) {
        db::Field* f = ds->field(i);
        if (!f->visible()) continue;
        m_columns->AddDefault()->m_fieldName = f->fieldName();
    }
}

void TQvCustomDBVGrid::InternalLayout()
{
    auto& items = m_columns->m_items;
    // A designed column among default ones: the default ones go.
    bool anyDesigned = false;
    for (const auto& c : items)
        anyDesigned = anyDesigned || !c->IsDefault();
    if (anyDesigned)
        items.erase(std::remove_if(items.begin(), items.end(), [](const auto& c) { return c->IsDefault(); }),
                    items.end());

    // The offset must be settled first, since all the row counts below add it to the number of
    // columns.
    m_indicatorOffset = (m_options & O::dgIndicator) ? 1 : 0;
    if (m_link->active())
        DefineFieldMap();
    else if (!m_columns->Designed())
        items.clear();
    if (items.empty()) m_columns->AddDefault(); // one empty row

    // Changing the counts can move the current row, so it is noted here and restored once the rows
    // stand.
    const int oldRow = Row();
    // Counts first grow, then the fixed counts follow, so the grid never sees fixed >= count.
    SetRowCount(std::max(RowCount(), m_columns->Count() + m_indicatorOffset));
    SetFixedRows(m_indicatorOffset);
    SetRowCount(m_columns->Count() + m_indicatorOffset);
    m_titleOffset = (m_options & O::dgTitles) ? 1 : 0;

    // Row height: "Wg" in the grid's font with a margin, never below 20; titles may ask more.
    const QFontMetrics fm(font());
    // With text 15 high and a line of 1 this gives 15 + 3 + 1 = 19, raised to 20. A title font 18
    // high asks for 22, which then wins for all rows.
    int height = fm.height() + 3;
    if (m_options & O::dgRowLines) height += GridLineWidth();
    height = std::max(height, 20);
    if (m_options & O::dgTitles) {
        int titleHeight = QFontMetrics(m_titleFont).height() + 4;
        for (int i = 0; i < m_columns->Count(); ++i)
            titleHeight = std::max(titleHeight, QFontMetrics(m_columns->GetColumn(i)->Title()->Font()).height() + 4);
        height = std::max(height, titleHeight);
    }
    if (height != DefaultRowHeight()) SetDefaultRowHeight(height);
    SetRowHeights(0, 0); // row 0 is never visible

    UpdateRowCount();
    SetColumnAttributes();
    // The old row is taken up again if it still exists as a data row. Otherwise the current row is
    // only corrected when it has ended up in the indicator row.
    if (oldRow >= m_indicatorOffset && oldRow < RowCount() && oldRow != Row())
        MoveCurrent(Col(), oldRow, true, false);
    else if (Row() < m_indicatorOffset && RowCount() > m_indicatorOffset)
        MoveCurrent(Col(), m_indicatorOffset, true, false);
    UpdateActive();
    InvalidateGrid();
}

void TQvCustomDBVGrid::UpdateRowCount()
{
    // One record column after the titles.
    SetColCount(std::max(ColCount(), m_titleOffset + 1));
    SetFixedCols(m_titleOffset);
    // With titles there are two columns and the record is column 1; without them the record is
    // column 0 and stands alone.
    SetColCount(m_titleOffset + 1);
    if (Col() != m_titleOffset) MoveCurrent(m_titleOffset, std::max(Row(), FixedRows()), true, false);
}

void TQvCustomDBVGrid::SetColumnAttributes()
{
    // Library rule: the layout puts the titles column at 100 pixels; TitlesWidth counts only
    // when it is written afterwards.
    if (m_options & O::dgIndicator) SetColWidths(0, 100);
}

void TQvCustomDBVGrid::ColWidthsChanged()
{
    TQvCustomGrid::ColWidthsChanged();
    // Width changes made by the layout itself are not the user's and are ignored, as are those
    // made while there are no real columns.
    if (m_layoutLock > 0 || !(m_link->active() || m_columns->Designed())) return;
    BeginLayout();
    for (int i = 0; i < m_columns->Count(); ++i) {
        TVColumn* c = m_columns->GetColumn(i);
        c->m_width = DefaultColWidth();
        c->m_assigned |= cvWidth;
    }
    // The lock is lowered by hand because EndLayout would run a layout, and with the indicator on
    // that puts column 0 back to 100 pixels.
    --m_layoutLock;
    EndUpdate();
}

void TQvCustomDBVGrid::UpdateActive()
{
    db::DataSet* ds = DataSet();
    if (!m_link->active() || !ds) return;
    if (Col() != m_titleOffset) {
        if (!(m_options & O::dgAlwaysShowEditor)) HideEditor();
        MoveCurrent(m_titleOffset, Row(), false, false);
        InvalidateEditor();
    }
    db::Field* f = SelectedField();
    // m_editText is the text last fetched or typed, so the editor is reloaded only when the field
    // now says something else.
    if (f && ds->currentRow() >= 0 && f->text() != m_editText) InvalidateEditor();
}

// ---------------------------------------------------------------------------------------------
// Data link events

void TQvCustomDBVGrid::LinkActive(bool value)
{
    // The editor closes before the layout when the data goes away, and opens after it when data
    // arrives, because CanShowEditor refuses during a layout.
    if (!value) HideEditor();
    m_bookmarks.clear();
    LayoutChanged();
    if (value && (m_options & O::dgAlwaysShowEditor)) ShowEditor();
}

void TQvCustomDBVGrid::DataChanged()
{
    UpdateActive();
    InvalidateEditor();
    InvalidateGrid();
}

void TQvCustomDBVGrid::Scroll(int distance)
{
    // A distance of 0 means the current record stayed the same, so the editor is left open and
    // only the record column is repainted.
    UpdateActive();
    if (distance != 0) {
        HideEditor();
        InvalidateGrid();
        if (m_options & O::dgAlwaysShowEditor) ShowEditor();
    }
    InvalidateCol(m_titleOffset);
}

void TQvCustomDBVGrid::RecordChanged(db::Field* field)
{
    // Null stands for the whole record. A given field repaints every row bound to it, since more
    // than one column may show the same field.
    if (!field) {
        InvalidateGrid();
    } else {
        for (int i = 0; i < m_columns->Count(); ++i)
            if (m_columns->GetColumn(i)->Field() == field) InvalidateRow(i + m_indicatorOffset);
    }
    db::Field* current = SelectedField();
    db::DataSet* ds = DataSet();
    // Changes to other fields leave the editor alone, so text being typed in the current one is
    // not disturbed.
    if ((!field || current == field) && current && ds && ds->currentRow() >= 0 &&
        current->text() != m_editText) {
        InvalidateEditor();
        if (InplaceEditor()) InplaceEditor()->Deselect();
    }
}

void TQvCustomDBVGrid::EditingChanged()
{
    // The indicator row shows the edit or insert picture, so it is repainted when the state
    // changes.
    if (m_options & O::dgIndicator) InvalidateRow(0);
    if (InplaceEditor()) InplaceEditor()->update();
}

void TQvCustomDBVGrid::UpdateData()
{
    db::Field* f = SelectedField();
    if (!f) return;
    // The data set has to be in an editing state before the field is given a value; an insert
    // already under way is kept as it is.
    if (db::DataSet* ds = DataSet(); ds && !ds->isEditing()) m_link->edit();
    f->setText(m_editText);
}

void TQvCustomDBVGrid::UpdateRecord()
{
    m_link->UpdateRecord();
}

// ---------------------------------------------------------------------------------------------
// Drawing

bool TQvCustomDBVGrid::HighlightCell(int, int, const QString&, TSWGridDrawState state)
{
    // A selected record is highlighted in all its field rows, whether or not the grid has the
    // focus. The ordinary highlight below concerns the current cell.
    if ((m_options & O::dgMultiSelect) && m_link->active()) {
        db::DataSet* ds = DataSet();
        if (ds && m_bookmarks.contains(ds->bookmark())) return true;
    }
    return (state & gdSelected) && ((m_options & O::dgAlwaysShowSelection) || hasFocus()) &&
           (m_updateLock == 0 || (m_options & O::dgRowSelect));
}

// The caller sets font, pen and brush beforehand, and the brush fills the whole cell. dx counts
// for left-aligned text only. In a cell from 0 to 99, text 30 wide starts at 99 - 30 - 3 = 66 when
// aligned right and at 35 when centred. Text that is too wide is clipped.
void TQvCustomDBVGrid::WriteText(const QRect& rect, int dx, int dy, const QString& text,
                                 Qt::Alignment alignment)
{
    QPainter& p = *Canvas();
    const QFontMetrics fm(p.font());
    const int width = fm.horizontalAdvance(text);
    int x = rect.left() + dx;
    if (alignment & Qt::AlignRight)
        x = rect.right() - width - 3;
    else if (alignment & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - width) / 2;
    p.save();
    p.setClipRect(rect, Qt::IntersectClip);
    p.fillRect(rect, p.brush());
    p.drawText(x, rect.top() + dy + fm.ascent(), text);
    p.restore();
}

void TQvCustomDBVGrid::DrawCell(int col, int row, const QRect& rect, TSWGridDrawState state)
{
    QPainter& p = *Canvas();
    // The names are those of a horizontal grid: a data column is a grid row here. With both
    // offsets 1, row 3 in column 1 is data column 2 of data row 0, and a title has data row -1.
    const int dataCol = row - m_indicatorOffset;
    const int dataRow = col - m_titleOffset;
    const bool bothLines = (m_options & O::dgColLines) && (m_options & O::dgRowLines) &&
                           !(m_options & O::dgReceiptMode);
    const int indent = (state & gdFixed) && bothLines ? 1 : 2;
    if (dataCol < 0) {
        p.fillRect(rect, FixedColor());
        db::DataSet* ds = DataSet();
        if (m_link->active() && ds && dataRow >= 0 && ds->currentRow() >= 0) {
            // The state of the edit comes before the selection: a selected record that is being
            // edited shows the edit picture.
            int image = 0;
            if (ds->state() == db::DataSetState::Edit) image = 1;
            else if (ds->state() == db::DataSetState::Insert) image = 2;
            else if (m_bookmarks.contains(ds->bookmark())) image = 4;
            const QPixmap& pm = m_indicators[image];
            p.drawPixmap(rect.left() + indent, rect.top() + (rect.height() - pm.height()) / 2, pm);
        }
        return;
    }
    if (dataCol >= m_columns->Count()) {
        p.fillRect(rect, Color());
        return;
    }
    TVColumn* c = m_columns->GetColumn(dataCol);
    if (dataRow < 0) {
        TVColumnTitle* t = c->Title();
        p.setFont(t->Font());
        p.setPen(clr::WindowText);
        p.setBrush(t->Color());
        const QRect r = (state & gdFixed) && bothLines ? rect.adjusted(1, 1, -1, -1) : rect;
        const int dy = (r.height() - QFontMetrics(t->Font()).height()) / 2;
        WriteText(r, indent, std::max(indent, dy), t->GetCaption(), t->Alignment());
        return;
    }
    db::DataSet* ds = DataSet();
    if (!m_link->active() || !ds) {
        p.fillRect(rect, Color());
        return;
    }
    db::Field* f = c->Field();
    // Without a current record the cell still gets its background, with empty text and an
    // unchecked box.
    const QString text = f && ds->currentRow() >= 0 ? f->displayText() : QString();
    QColor brush = c->Color();
    QColor pen = clr::WindowText;
    if (HighlightCell(dataCol, dataRow, text, state)) {
        brush = clr::Highlight;
        pen = clr::HighlightText;
    }
    // A disabled grid greys the text even in a highlighted cell.
    if (!isEnabled()) pen = clr::GrayText;
    p.setFont(c->Font());
    p.setPen(pen);
    p.setBrush(brush);
    // With default drawing off nothing is painted here, but font, pen and brush are already set,
    // so the draw handlers below start from the column's look.
    if (m_dbDefaultDrawing) {
        if (f && f->dataType() == db::FieldType::Boolean) {
            // Library rule: a Boolean value shows as the flat check box its editor shows.
            p.fillRect(rect, brush);
            art::drawCheckBox(p, rect, ds->currentRow() >= 0 && f->asBoolean(), isEnabled());
        } else {
            const int dy = (rect.height() - QFontMetrics(c->Font()).height()) / 2;
            WriteText(rect, 2, std::max(2, dy), text, c->Alignment());
        }
    }
    // The field-based handler runs for default columns only, the column-based one for both kinds.
    // Both come after the default drawing and so paint over it.
    if (!m_columns->Designed()) DrawDataCell(rect, f, state);
    DrawColumnCell(rect, dataCol, c, state);
    if (DrawsFocusRect(m_dbDefaultDrawing, state, bool(m_options & O::dgAlwaysShowSelection),
                       bool(m_options & O::dgRowSelect), m_updateLock, hasFocus()))
        DrawFocusRect(rect);
}

void TQvCustomDBVGrid::DrawDataCell(const QRect& rect, db::Field* field, TSWGridDrawState state)
{
    if (OnDrawDataCell) OnDrawDataCell(this, rect, field, state);
}

void TQvCustomDBVGrid::DrawColumnCell(const QRect& rect, int dataCol, TVColumn* column,
                                      TSWGridDrawState state)
{
    if (OnDrawColumnCell) OnDrawColumnCell(this, rect, dataCol, column, state);
}

// ---------------------------------------------------------------------------------------------
// Editing

TQvInplaceEdit* TQvCustomDBVGrid::CreateInplaceEditor()
{
    return new TDBVGridInplaceEdit(viewport());
}

bool TQvCustomDBVGrid::CanShowEditor()
{
    // During a layout the rows and columns may not match yet, so an editor could be placed on the
    // wrong field.
    return m_layoutLock == 0 && TQvCustomGrid::CanShowEditor();
}

bool TQvCustomDBVGrid::CanEditAcceptKey(QChar key)
{
    return m_link->active() && NumberFieldAcceptsChar(SelectedField(), key);
}

bool TQvCustomDBVGrid::CanEditModify()
{
    TVColumn* c = SelectedColumn();
    // A missing column counts as read-only, so no edit is started for it.
    const bool editing =
        EditThroughLink(*m_link, m_readOnly, !c || c->ReadOnly(), c ? c->Field() : nullptr);
    // This mark is what makes UpdateRecord write m_editText later. The call therefore has an
    // effect and belongs right before a real change, not in a mere test.
    if (editing) m_link->SetModified();
    return editing;
}

// Besides answering, this stores the text in m_editText, which UpdateActive and RecordChanged
// compare with the field to see whether the editor is out of date.
QString TQvCustomDBVGrid::GetEditText(int, int row)
{
    QString result;
    db::DataSet* ds = DataSet();
    const int dataCol = row - m_indicatorOffset;
    if (m_link->active() && ds && ds->currentRow() >= 0 && dataCol >= 0 && dataCol < m_columns->Count())
        if (db::Field* f = m_columns->GetColumn(dataCol)->Field()) result = f->text();
    m_editText = result;
    return result;
}

void TQvCustomDBVGrid::SetEditText(int, int, const QString& value)
{
    // The text is only held here; the field gets it in UpdateData, so an unfinished value never
    // reaches the field.
    m_editText = value;
}

QString TQvCustomDBVGrid::GetEditMask(int, int)
{
    return QString();
}

int TQvCustomDBVGrid::GetEditLimit()
{
    db::Field* f = SelectedField();
    // Only text fields limit the length by their size; the others return 0.
    return f && f->dataType() == db::FieldType::String ? f->size() : 0;
}

void TQvCustomDBVGrid::EditButtonClick()
{
    // A handler replaces the default action entirely and is called even in a read-only grid.
    if (OnEditButtonClick) {
        OnEditButtonClick(this);
        return;
    }
    if (!m_readOnly) DefaultEditButtonAction(this, SelectedField());
}

void TQvCustomDBVGrid::ColumnMoved(int fromIndex, int toIndex)
{
    RowMoved(fromIndex, toIndex);
}

void TQvCustomDBVGrid::RowMoved(int fromIndex, int toIndex)
{
    // With the indicator row shown, moving row 3 to row 1 moves column 2 to position 0. The list
    // is changed first, so the handler sees the new order.
    const int from = fromIndex - m_indicatorOffset, to = toIndex - m_indicatorOffset;
    m_columns->Move(from, to);
    if (OnColumnMoved) OnColumnMoved(this, from, to);
}

// ---------------------------------------------------------------------------------------------
// Moving between fields

void TQvCustomDBVGrid::ColEnter()
{
    // The editor is shared by all rows, so its input mode is set anew for each field entered.
    if (TVColumn* c = SelectedColumn())
        if (InplaceEditor()) ApplyImeMode(InplaceEditor(), c->ImeMode());
    if (OnColEnter) OnColEnter(this);
}

void TQvCustomDBVGrid::ColExit(bool& canExit)
{
    if (OnColExit) OnColExit(this, canExit);
}

void TQvCustomDBVGrid::MoveCol(int rawRow)
{
    // The pending text belongs to the row being left, so it is written before anything moves, and
    // also when the target turns out to be the same row.
    m_link->UpdateRecord();
    // A target outside the rows is pulled to the nearest field: with fields in rows 1 to 4, row 0
    // becomes 1 and row 9 becomes 4.
    rawRow = std::clamp(rawRow, m_indicatorOffset, RowCount() - 1);
    if (rawRow == Row()) return;
    bool canExit = true;
    // A move made by the exit handler itself comes back here with the flag set and does not ask
    // the handler again.
    if (!m_inColExit) {
        const int before = Row();
        m_inColExit = true;
        struct Leave {
            bool& flag;
            ~Leave() { flag = false; }
        } leave{m_inColExit};
        ColExit(canExit);
        // If the handler has moved to another row, that move stands and this one is given up.
        if (Row() != before) return;
    }
    if (!(m_options & O::dgAlwaysShowEditor)) HideEditor();
    // A refused exit keeps the row, but the editor has been hidden by then unless it is shown
    // permanently.
    if (!canExit) return;
    MoveCurrent(Col(), rawRow, true, true);
    ColEnter();
}

// Tab stops only on rows for which this is true; read-only columns and columns without a field are
// passed over.
bool TQvCustomDBVGrid::FieldRowEditable(int rawRow) const
{
    const int i = rawRow - m_indicatorOffset;
    if (i < 0 || i >= m_columns->Count()) return false;
    TVColumn* c = m_columns->GetColumn(i);
    db::Field* f = c->Field();
    return !c->ReadOnly() && m_link->active() && f != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Moving between records

void TQvCustomDBVGrid::ClearSelection()
{
    if (m_options & O::dgMultiSelect) {
        m_bookmarks.clear();
        m_selecting = false;
        InvalidateGrid();
    }
}

// Makes one step between records and keeps the multiple selection in line with it. Returns false
// only when the exit handler refuses to leave the field, and the record then stays.
bool TQvCustomDBVGrid::SelectionStep(int distance, bool extend, Qt::KeyboardModifiers shift)
{
    db::DataSet* ds = DataSet();
    const bool multi = (m_options & O::dgMultiSelect) && m_link->active();
    if (multi) {
        if (!extend || !(shift & Qt::ShiftModifier)) {
            ClearSelection();
        } else {
            const db::Bookmark current = ds->bookmark();
            // The first step with Shift makes the current record the anchor, from which the range
            // grows either way.
            if (!m_selecting) {
                m_selectionAnchor = current;
                if (!m_bookmarks.contains(current)) m_bookmarks.append(current);
                m_selecting = true;
            } else if (m_bookmarks.contains(current) && !(current == m_selectionAnchor)) {
                // Stepping back towards the anchor shrinks the range.
                const bool towardsAnchor = (distance > 0) == (current.id < m_selectionAnchor.id);
                if (towardsAnchor) m_bookmarks.removeAll(current);
            }
        }
    }
    // An open editor may hold unwritten text, so it is written and the exit handler asked before
    // the record changes.
    if (InplaceEditor() && InplaceEditor()->isVisible()) {
        m_link->UpdateRecord();
        bool canExit = true;
        ColExit(canExit);
        if (!canExit) return false;
        if (m_mode & M::dmNext) ds->moveBy(distance);
    } else if (m_mode & M::dmAppend) {
        ds->moveBy(distance);
    }
    if (multi && extend && (shift & Qt::ShiftModifier)) {
        const db::Bookmark reached = ds->bookmark();
        // At the first or last record the step goes nowhere and the bookmark is already listed;
        // the test keeps it from being added twice.
        if (!m_bookmarks.contains(reached)) m_bookmarks.append(reached);
        InvalidateGrid();
    }
    return true;
}

void TQvCustomDBVGrid::NextRecord(bool extend, Qt::KeyboardModifiers shift)
{
    db::DataSet* ds = DataSet();
    if (ds->state() == db::DataSetState::Insert && !ds->modified() && !m_link->Modified()) {
        // An untouched new record at the end stays as it is, so repeated steps do not pile up
        // empty records. Elsewhere it is cancelled.
        if (ds->currentRow() >= ds->rowCount() - 1) return;
        ds->cancel();
    } else if (!SelectionStep(1, extend, shift)) {
        return;
    }
    // Running past the last record starts a new one when the grid may edit and append. The data
    // set reports its end only once a step has failed to go further.
    if (ds->eof() && CanModifyData() && !m_readOnly && (m_options & O::dgEditing)) {
        if (m_mode & M::dmAppend) ds->append();
        HideEditor();
        ColEnter();
    }
}

void TQvCustomDBVGrid::PriorRecord(bool extend, Qt::KeyboardModifiers shift)
{
    db::DataSet* ds = DataSet();
    // For an untouched new record at the end, cancelling takes the place of the step back.
    if (ds->state() == db::DataSetState::Insert && !ds->modified() && !m_link->Modified() &&
        ds->currentRow() == ds->rowCount() - 1)
        ds->cancel();
    else
        SelectionStep(-1, extend, shift);
}

// Goes to the next or previous editable field and on into the neighbouring record at either end.
// With fields in rows 1 to 3, going forward from row 3 reaches 4, moves to the next record and
// continues at row 1.
void TQvCustomDBVGrid::Tab(bool goForward)
{
    const int start = Row();
    int row = start;
    BeginUpdate();
    struct End {
        TQvCustomDBVGrid* g;
        ~End() { g->EndUpdate(); }
    } end{this};
    // Each row is visited at most once, records moved at most once either way.
    for (int steps = 0; steps <= RowCount(); ++steps) {
        row += goForward ? 1 : -1;
        if (row >= RowCount()) {
            NextRecord(false, {});
            row = m_indicatorOffset;
        } else if (row < m_indicatorOffset) {
            PriorRecord(false, {});
            row = RowCount() - 1;
        }
        // Back at the start no other field could be edited. With a single field row this is the
        // normal end, and the record has already moved.
        if (row == start) return;
        if (FieldRowEditable(row)) {
            MoveCol(row);
            return;
        }
    }
}

void TQvCustomDBVGrid::DeleteAction()
{
    db::DataSet* ds = DataSet();
    if (m_readOnly || !ds || !ds->isActive() || ds->isEmpty() || !CanModifyData() ||
        !(m_mode & M::dmDelete))
        return;
    // One selected record is asked about like the current one; only two or more get the question
    // for several.
    const QString question = m_bookmarks.size() < 2 ? QStringLiteral("Delete record?")
                                                    : QStringLiteral("Delete all selected records?");
    if ((m_options & O::dgConfirmDelete) && !ConfirmBox(QStringLiteral("确认"), question, 1)) return;
    // Without a selection the current record goes. With one, just the selected records go, even if
    // the current record is not among them.
    if (m_bookmarks.isEmpty()) {
        ds->deleteRecord();
        return;
    }
    ds->disableControls();
    // The guard switches the controls on again even if a deletion raises, so the grid does not
    // stay frozen.
    struct Enable {
        db::DataSet* ds;
        ~Enable() { ds->enableControls(); }
    } enable{ds};
    // The loop runs over a copy, so events raised by the deletions cannot change the list under
    // it.
    const QVector<db::Bookmark> selected = m_bookmarks;
    m_bookmarks.clear();
    for (const db::Bookmark& b : selected) {
        if (!ds->bookmarkValid(b)) continue;
        ds->gotoBookmark(b);
        ds->deleteRecord();
    }
}

// ---------------------------------------------------------------------------------------------
// Keys

void TQvCustomDBVGrid::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (OnKeyDown) OnKeyDown(this, key, shift);
    // The handler has the first word and can use up a key by setting it to 0.
    if (!m_link->active() || key == 0 || !CanGridAcceptKey(key, shift)) return;
    db::DataSet* ds = DataSet();
    const bool ctrl = shift & Qt::ControlModifier;
    const int firstRow = m_indicatorOffset, lastRow = RowCount() - 1;
    // With one field row, or with whole rows selected, Home and End have no fields to move between
    // and go to the first and last record instead.
    const bool singleRow = RowCount() - m_indicatorOffset <= 1 || (m_options & O::dgRowSelect);
    if (ctrl && key != Qt::Key_Control) {
        switch (key) {
        case Qt::Key_PageUp:
        case Qt::Key_Left:
            ClearSelection();
            break; // the buffer holds the current record only
        case Qt::Key_PageDown:
        case Qt::Key_Right:
            ClearSelection();
            break;
        case Qt::Key_Home:
            ClearSelection();
            ds->first();
            break;
        case Qt::Key_End:
            ClearSelection();
            ds->last();
            break;
        case Qt::Key_Up:
            ClearSelection();
            MoveCol(firstRow);
            break;
        case Qt::Key_Down:
            ClearSelection();
            MoveCol(lastRow);
            break;
        case Qt::Key_Delete:
            DeleteAction();
            break;
        default:
            break;
        }
        // Combinations with Ctrl end here, so an unknown one is not taken for the plain key below.
        return;
    }
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Shift turns the direction round, and with Alt the key does nothing here.
        if (!(shift & Qt::AltModifier)) Tab(!(shift & Qt::ShiftModifier));
        break;
    case Qt::Key_Escape:
        m_link->Reset();
        ClearSelection();
        if (!(m_options & O::dgAlwaysShowEditor)) HideEditor();
        break;
    case Qt::Key_PageUp:
        ClearSelection();
        // A page is as many records as columns are visible, at least one, so the key still moves
        // when none counts as visible.
        ds->moveBy(-std::max(1, VisibleColCount()));
        break;
    case Qt::Key_PageDown:
        ClearSelection();
        ds->moveBy(std::max(1, VisibleColCount()));
        break;
    case Qt::Key_Home:
        if (singleRow) {
            ClearSelection();
            ds->first();
        } else {
            MoveCol(firstRow);
        }
        break;
    case Qt::Key_End:
        if (singleRow) {
            ClearSelection();
            ds->last();
        } else {
            MoveCol(lastRow);
        }
        break;
    case Qt::Key_Left:
        // Records lie sideways in this grid, so Left and Right step between them, and Shift
        // extends the selection on the way.
        PriorRecord(true, shift);
        break;
    case Qt::Key_Right:
        NextRecord(true, shift);
        break;
    case Qt::Key_Up:
        // With whole rows selected, Up and Down also step between records, but they do not extend
        // the selection and so clear it.
        if (m_options & O::dgRowSelect)
            PriorRecord(false, shift);
        else
            MoveCol(Row() - 1);
        break;
    case Qt::Key_Down:
        if (m_options & O::dgRowSelect)
            NextRecord(false, shift);
        else
            MoveCol(Row() + 1);
        break;
    case Qt::Key_Insert:
        if (CanModifyData() && !m_readOnly && (m_options & O::dgEditing)) {
            ClearSelection();
            if (m_mode & M::dmInsert) ds->insert();
        }
        break;
    case Qt::Key_F2:
        SetEditorMode(true);
        break;
    default:
        break;
    }
}

void TQvCustomDBVGrid::KeyPress(QChar& key)
{
    // A permanently shown editor is not closed by Enter, so only the other mode writes its text at
    // this point.
    if (!(m_options & O::dgAlwaysShowEditor) && key == u'\r') m_link->UpdateRecord();
    TQvCustomGrid::KeyPress(key);
}

// ---------------------------------------------------------------------------------------------
// Mouse

void TQvCustomDBVGrid::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                 bool doubleClick, int x, int y)
{
    if (isVisible() && isEnabled()) {
        setFocus(Qt::MouseFocusReason);
        // If another control has kept the focus although this window is active, the click is given
        // up, since acting on it would move the record behind that control's back.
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
    const TGridCoord cell = MouseCoord(x, y);
    if (sizing != TGridState::gsNormal || (cell.X >= 0 && cell.X < m_titleOffset && (m_options & O::dgColumnResize))) {
        // Sizing and moving rows can change which field is selected, so the pending text is
        // written first.
        m_link->UpdateRecord();
        TQvCustomGrid::MouseDown(button, shift, doubleClick, x, y);
        return;
    }
    if (!m_link->active() || cell.X < 0 || cell.Y < 0) return;
    BeginUpdate();
    struct End {
        TQvCustomDBVGrid* g;
        ~End() { g->EndUpdate(); }
    } end{this};
    // This has to be read before MoveCol below, after which the clicked row would always be the
    // current one.
    const bool onCurrent = cell.Y == Row() && cell.X == Col();
    HideEditor();
    if (cell.Y >= m_indicatorOffset && cell.Y != Row()) MoveCol(cell.Y);
    if (m_options & O::dgMultiSelect) {
        db::DataSet* ds = DataSet();
        const db::Bookmark current = ds->bookmark();
        // There is just one record on show, so a click selects that record whichever field it
        // hits. Ctrl turns its selection over, a plain click makes it the only one.
        if (shift & Qt::ControlModifier) {
            if (m_bookmarks.contains(current)) m_bookmarks.removeAll(current);
            else m_bookmarks.append(current);
        } else {
            m_bookmarks = {current};
        }
    }
    // A first click on another field only goes there; a second one, on the field now current,
    // opens the editor.
    if (button != Qt::LeftButton || (!onCurrent && !(m_options & O::dgAlwaysShowEditor)))
        InvalidateEditor();
    else if (onCurrent)
        ShowEditor();
}

void TQvCustomDBVGrid::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    // The state is read before the base class handles the release, because that ends the sizing
    // and the click would then look like an ordinary one.
    const TGridState state = GridState();
    TQvCustomGrid::MouseUp(button, shift, x, y);
    if (state == TGridState::gsColSizing || state == TGridState::gsRowSizing) return;
    if (InplaceEditor() && InplaceEditor()->isVisible() && InplaceEditor()->geometry().contains(x, y)) return;
    const TGridCoord cell = MouseCoord(x, y);
    const int dataCol = cell.Y - m_indicatorOffset;
    if (dataCol < 0 || dataCol >= m_columns->Count()) return;
    TVColumn* c = m_columns->GetColumn(dataCol);
    if (button == Qt::LeftButton) {
        if (cell.X >= m_titleOffset)
            CellClick(SelectedColumn());
        else if (cell.X >= 0)
            TitleClick(c);
    } else if (button == Qt::RightButton && c->PopupMenu()) {
        c->PopupMenu()->popup(viewport()->mapToGlobal(QPoint(x, y)));
    }
}

void TQvCustomDBVGrid::CellClick(TVColumn* column)
{
    if (OnCellClick && column) OnCellClick(column);
}

void TQvCustomDBVGrid::TitleClick(TVColumn* column)
{
    if (OnTitleClick) OnTitleClick(column);
}

void TQvCustomDBVGrid::DoExit()
{
    // Leaving the grid writes the pending text; an untouched inserted record goes with
    // dgCancelOnExit.
    if (m_link->active()) {
        try {
            db::DataSet* ds = DataSet();
            if ((m_options & O::dgCancelOnExit) && ds && ds->state() == db::DataSetState::Insert &&
                !ds->modified() && !m_link->Modified())
                ds->cancel();
            else
                m_link->UpdateRecord();
        } catch (...) {
            // If writing fails, the keyboard returns to the grid so the user can correct the text,
            // and the error goes on to the caller.
            setFocus(Qt::OtherFocusReason);
            throw;
        }
    }
    TQvCustomGrid::DoExit();
}

void TQvCustomDBVGrid::changeEvent(QEvent* event)
{
    TQvCustomGrid::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The title font follows the grid's font until one has been set. The layout comes after it
        // because row heights depend on both.
        if (!m_titleFontAssigned) m_titleFont = font();
        ui::runHandler([this] { LayoutChanged(); });
    }
}

// ---------------------------------------------------------------------------------------------
// Input help

TQvIMEPad* TQvCustomDBVGrid::ImePad()
{
    // The pad is made on first use and belongs to the grid as its child widget. A click on it
    // leads to pickFromImePad.
    if (!m_imePad) {
        m_imePad = new TQvIMEPad(this);
        m_imePad->OnMouseDown = [this](TQvIMEPad* pad) { pickFromImePad(pad); };
    }
    return m_imePad;
}

void TQvCustomDBVGrid::CellTextChange(const QString& text, TQvIMEPad*& pad)
{
    // The pad is passed by reference, so the handler may exchange it or set it to null to show no
    // help.
    if (OnCellTextChange) OnCellTextChange(this, text, pad);
}

void TQvCustomDBVGrid::CellImeCode(int index, QString& code)
{
    if (OnCellImeCode) OnCellImeCode(this, index, code);
}

void TQvCustomDBVGrid::HotKeyHint(const QString& hint)
{
    if (OnHotKeyHint) OnHotKeyHint(this, hint);
}

void TQvCustomDBVGrid::ShowInputHelp(QLineEdit* editor)
{
    TVColumn* column = SelectedColumn();
    if (!column || !column->IMEControl) return;
    TQvIMEPad* pad = ImePad();
    // Candidates from the previous text are removed before the handler fills the list for the new
    // one.
    pad->Candidates.clear();
    CellTextChange(editor->text(), pad);
    if (!pad) return;
    pad->resize(200, pad->height());
    PopupInputHelp(this, *pad, editor);
}

void TQvCustomDBVGrid::HideInputHelp()
{
    // A pad that was never opened is not created just to be hidden.
    if (m_imePad) m_imePad->hide();
}

void TQvCustomDBVGrid::pickFromImePad(TQvIMEPad* pad)
{
    TVColumn* column = SelectedColumn();
    // The choice counts only while the selected column still uses input help. Its number is first
    // turned into a code by the grid's handler, and the code is then written to the field.
    TakeInputHelpChoice(
        *pad, column && column->IMEControl,
        [this](int index, QString& code) { CellImeCode(index, code); },
        [this](const QString& code) {
            db::Field* field = SelectedField();
            // The edit has to be allowed before the field is touched, since both ways of writing
            // below need the data set in an editing state.
            if (!field || !CanEditModify()) return;
            // An empty code clears the field here, while Enter in the cell editor ignores an empty
            // code.
            if (code.isEmpty())
                field->clear();
            else
                field->setText(code);
        });
}

} // namespace qv
