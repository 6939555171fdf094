/*
 * Adds footer rows, check-box cells, display formats and title-click sorting to the data grid by
 * overriding its layout, drawing and input hooks. InternalLayout rebuilds the sum list from the
 * columns' footers, and LinkActive gives that list its data set. When the sums change, the footer
 * rows are repainted and GetFooterValue looks each result up by field name and operation. Footers
 * take the last m_footerRowCount rows. Drawing and toggling both use isChecked, so the state shown
 * is the state turned over.
 */
#include "library/grids/DBGridEh.h"
#include "library/grids/titles/HeadTreeNode.h"
#include "library/grids/TitleSort.h"

#include "library/grids/GridArt.h"
#include "library/grids/GridDataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/sys/Format.h"
#include "platform/ui/Handlers.h"

#include <QPainter>

namespace qv
{

TDBGridEh::TDBGridEh(QWidget* parent) : TQvDBGrid(parent), m_sumList(std::make_unique<TDBSumList>())
{
    m_sumList->OnSumListChanged = [this](TDBSumList&) {
        invalidateFooters();
        if (OnSumListChanged) OnSumListChanged(*this);
    };
    // Columns() and the casts to TColumnEh below are unchecked and rely on this collection, whose
    // items are made as TColumnEh.
    InstallColumns(std::make_unique<TDBGridColumnsEh>(this));
    SetScrollBars(TScrollStyle::ssBoth);
}

TDBGridEh::~TDBGridEh()
{
    // The callback is cut first, because detaching the data set could report a change to a grid
    // that is being destroyed.
    m_sumList->OnSumListChanged = nullptr;
    m_sumList->SetDataSet(nullptr);
}

TDBGridColumnsEh* TDBGridEh::Columns() const
{
    return static_cast<TDBGridColumnsEh*>(TQvDBGrid::Columns());
}

// ---------------------------------------------------------------------------------------------
// Footers

void TDBGridEh::SetFooterRowCount(int value)
{
    // Negative counts become 0 before the comparison, so -1 on a grid without footers causes no
    // layout.
    value = std::max(0, value);
    if (value == m_footerRowCount) return;
    m_footerRowCount = value;
    LayoutChanged();
}

QColor TDBGridEh::FooterColor() const
{
    // An invalid colour means unset, so the footers then follow FixedColor.
    return m_footerColor.isValid() ? m_footerColor : FixedColor();
}

void TDBGridEh::SetFooterColor(const QColor& value)
{
    m_footerColor = value;
    invalidateFooters();
}

void TDBGridEh::rebuildSums()
{
    m_sumList->Clear();
    TDBGridColumnsEh* cols = Columns();
    for (int i = 0; i < cols->Count(); ++i) {
        TColumnEh* c = cols->GetColumn(i);
        // Footers beyond the shown rows are left out: with m_footerRowCount 1, a column with 3
        // footers adds at most its first.
        for (int f = 0; f < std::min(c->FooterCount(), m_footerRowCount); ++f) {
            TColumnFooterEh* footer = c->Footers(f);
            if (footer->ValueType() == TFooterValueType::fvtSum)
                m_sumList->Add(footer->FieldName(), TGroupOperation::goSum);
            else if (footer->ValueType() == TFooterValueType::fvtCount)
                m_sumList->Add(footer->FieldName(), TGroupOperation::goCount);
        }
    }
}

QString TDBGridEh::GetFooterValue(int footerRow, TColumnEh* column) const
{
    // Tested before Footers() is called, since that would create the missing footers while the
    // grid is only being drawn.
    if (footerRow < 0 || footerRow >= column->FooterCount()) return QString();
    TColumnFooterEh* footer = column->Footers(footerRow);
    switch (footer->ValueType()) {
    case TFooterValueType::fvtNon:
        return QString();
    case TFooterValueType::fvtStaticText:
        return footer->Value();
    case TFooterValueType::fvtCount:
        // Going through qint64 prints all digits of a count, where a double of 1234567 would come
        // out as 1.23457e+06.
        return QString::number(
            qint64(m_sumList->SumValue(footer->FieldName(), TGroupOperation::goCount)));
    case TFooterValueType::fvtSum: {
        const double v = m_sumList->SumValue(footer->FieldName(), TGroupOperation::goSum);
        if (footer->Formatter) return footer->Formatter(v);
        // The first mask that is not empty wins. The last fallback asks the column's own field,
        // even when the footer sums another one.
        QString mask = footer->DisplayFormat();
        if (mask.isEmpty()) mask = column->DisplayFormat();
        if (mask.isEmpty())
            if (const db::Field* f = column->Field()) mask = f->displayFormat();
        return mask.isEmpty() ? sys::floatToStr(v) : sys::formatFloat(mask, v);
    }
    }
    return QString();
}

void TDBGridEh::invalidateFooters()
{
    // With 20 rows and 2 footer rows this covers rows 18 and 19. In a very short grid the range
    // could reach the titles, which are skipped.
    for (int r = RowCount() - m_footerRowCount; r < RowCount(); ++r)
        if (r >= TitleOffset()) InvalidateRow(r);
}

void TDBGridEh::InternalLayout()
{
    TQvDBGrid::InternalLayout();
    // Rebuilt on every layout, which is how a changed footer type, field name or row count gets
    // into the sum list.
    rebuildSums();
}

void TDBGridEh::LinkActive(bool value)
{
    // Set before the base class reacts, so a layout started from there already works with the
    // current data set.
    m_sumList->SetDataSet(DataSet());
    TQvDBGrid::LinkActive(value);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void TDBGridEh::DrawCell(int col, int row, const QRect& rect, TSWGridDrawState state)
{
    // Index of the first footer row. Rows above it go to the base class, as do title rows when the
    // grid is too short to hold both.
    const int firstFooter = RowCount() - m_footerRowCount;
    if (m_footerRowCount == 0 || row < firstFooter || row < TitleOffset())
        return TQvDBGrid::DrawCell(col, row, rect, state);
    QPainter& p = *Canvas();
    const int dataCol = RawToDataColumn(col);
    if (dataCol < 0) {
        p.fillRect(rect, FixedColor());
        return;
    }
    if (dataCol >= Columns()->Count()) return;
    TColumnEh* c = Columns()->GetColumn(dataCol);
    if (!c->Showing()) return;
    // Filled before the footer is looked up, so a column with fewer footers than there are footer
    // rows still gets a blank cell.
    p.fillRect(rect, FooterColor());
    const int footerRow = row - firstFooter;
    if (footerRow >= c->FooterCount()) return;
    p.setFont(font());
    p.setPen(clr::WindowText);
    WriteText(rect, 2, GetFooterValue(footerRow, c), c->Footers(footerRow)->Alignment());
}

void TDBGridEh::DrawTitleCell(int dataCol, const QRect& rect, TSWGridDrawState state)
{
    if (dataCol >= Columns()->Count()) return;
    TColumnEh* c = Columns()->GetColumn(dataCol);
    if (!c->Showing()) return;
    QPainter& p = *Canvas();
    THeadTreeNode* leaf = TitleLeaf(dataCol);
    // Under a shared heading the column's own title is the lower part of the cell.
    const bool grouped = leaf && leaf->Host && leaf->Host != TitleTree();
    QRect band = rect;
    // Keeps the lowest leaf->Height pixels: with a bottom of 59 and a height of 20 the top is 40,
    // and 40 to 59 make 20.
    if (grouped) band.setTop(rect.bottom() - leaf->Height + 1);
    p.fillRect(band, c->Title()->Color());
    p.setFont(c->Title()->Font());
    p.setPen(clr::WindowText);
    Qt::Alignment h = c->Title()->Alignment() & Qt::AlignHorizontal_Mask;
    // A title alignment without a horizontal part counts as left.
    if (!h) h = Qt::AlignLeft;
    p.drawText(band.adjusted(2, 1, -2, -1), h | Qt::AlignVCenter | Qt::TextWordWrap,
               leaf ? leaf->Text : c->Title()->GetCaption());
    if (!(Options() & dgReceiptMode)) art::drawRaisedInner(p, band);
    if (grouped) DrawTitleBands(leaf, dataCol, rect, band);
}

bool TDBGridEh::isChecked(const db::Field* field, const QVariant& value)
{
    if (value.isNull()) return false;
    if (field && field->dataType() == db::FieldType::Boolean) return value.toBool();
    if (field && field->isNumeric()) return value.toDouble() != 0;
    // Other fields are checked only for these words, ignoring case and outer blanks: " yes " is
    // checked and "2" is not, although 2 in a numeric field is.
    const QString t = value.toString().trimmed().toUpper();
    return t == u"TRUE" || t == u"T" || t == u"Y" || t == u"YES" || t == u"1" || t == u"-1";
}

void TDBGridEh::DrawCellContent(TQvColumn* column, db::Field* field, const QVariant& value,
                                const QString& text, const QRect& rect)
{
    auto* c = static_cast<TColumnEh*>(column);
    if (!c->Checkboxes()) return TQvDBGrid::DrawCellContent(column, field, value, text, rect);
    QPainter& p = *Canvas();
    // Uses the brush already set on the canvas, so the background is whatever was chosen before
    // this call.
    p.fillRect(rect, p.brush());
    art::drawCheckBox(p, rect, isChecked(field, value), isEnabled());
}

QString TDBGridEh::CellText(TQvColumn* column, db::Field* field, const QVariant& value) const
{
    auto* c = static_cast<TColumnEh*>(column);
    if (!field || c->DisplayFormat().isEmpty()) return TQvDBGrid::CellText(column, field, value);
    QString text = field->formatValue(value, c->DisplayFormat());
    // Runs after the column's mask has been applied, so the handler has the last word on the text.
    if (field->onGetText) field->onGetText(*field, text, true);
    return text;
}

// ---------------------------------------------------------------------------------------------
// Check boxes, buttons and sorting

bool TDBGridEh::currentIsCheckColumn() const
{
    const int i = SelectedIndex();
    return i >= 0 && i < Columns()->Count() && Columns()->GetColumn(i)->Checkboxes();
}

bool TDBGridEh::CanShowEditor()
{
    // With no editor over a check column, Space and clicks are left to the grid's own KeyDown and
    // MouseDown.
    return !currentIsCheckColumn() && TQvDBGrid::CanShowEditor();
}

void TDBGridEh::ToggleCheckBox()
{
    db::DataSet* ds = DataSet();
    db::Field* f = SelectedField();
    // CanEditModify is asked last, only once there is a field and a current row to change.
    if (!ds || !f || ds->currentRow() < 0 || !CanEditModify()) return;
    const bool checked = isChecked(f, f->value());
    // The old value is not kept: a numeric 5 counts as checked and becomes 0, and the next toggle
    // gives 1. Text fields get "0" or "1", which isChecked reads back.
    if (f->dataType() == db::FieldType::Boolean)
        f->setValue(!checked);
    else if (f->isNumeric())
        f->setValue(checked ? 0 : 1);
    else
        f->setAsString(checked ? QStringLiteral("0") : QStringLiteral("1"));
    InvalidateCell(Col(), Row());
}

void TDBGridEh::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Space && !(shift & Qt::ControlModifier) && currentIsCheckColumn()) {
        // The base KeyDown is bypassed on this path, so the event is raised here. A handler that
        // changes key prevents the toggle.
        if (OnKeyDown) OnKeyDown(this, key, shift);
        if (key == Qt::Key_Space) {
            ToggleCheckBox();
            RemovePendingChar();
            // Cleared so that the caller does not go on with a Space that has already been used.
            key = 0;
        }
        return;
    }
    TQvDBGrid::KeyDown(key, shift);
}

void TDBGridEh::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, bool doubleClick,
                          int x, int y)
{
    // Worked out before the base class handles the press, which may scroll the grid so that the
    // same point names another cell. The later comparison with the selection means that a click
    // which did not make this cell current toggles nothing.
    const TGridCoord cell = MouseCoord(x, y);
    const int dataCol = RawToDataColumn(cell.X);
    const bool onCheck =
        button == Qt::LeftButton && !doubleClick && cell.Y >= 0 && DataSetRowOf(cell.Y) >= 0 &&
        dataCol >= 0 && dataCol < Columns()->Count() && Columns()->GetColumn(dataCol)->Checkboxes();
    TQvDBGrid::MouseDown(button, shift, doubleClick, x, y);
    // A click on a check box turns it over once the click has made its cell current.
    if (onCheck && SelectedIndex() == dataCol && Row() == cell.Y) ToggleCheckBox();
}

void TDBGridEh::EditButtonClick()
{
    const int i = SelectedIndex();
    TColumnEh* c = i >= 0 && i < Columns()->Count() ? Columns()->GetColumn(i) : nullptr;
    // A column with its own event never falls back to the grid's; in a read-only grid the press
    // simply ends here.
    if (c && c->OnEditButtonClick) {
        if (!ReadOnly()) c->OnEditButtonClick(c);
        return;
    }
    TQvDBGrid::EditButtonClick();
}

void TDBGridEh::SortByTitleClick(TQvColumn* column)
{
    // The qualified name selects the free function, since the plain name would find this method
    // again. m_sortField lives in the grid, so it lasts from one click to the next.
    qv::SortByTitleClick(*this, column, m_sortField);
}

} // namespace qv
