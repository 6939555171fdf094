/*
 * Works out how each row of the vertical grid looks and behaves, and passes changes on to the
 * grid. A column and its title share one bit mask, m_assigned: the setter of an optional attribute
 * stores the value, sets its bit and calls Changed, and the getter tests that bit before it falls
 * back to the field or the grid. Changed goes through the collection, which calls the grid's
 * columnChanged at once or, between BeginUpdate and EndUpdate, notes that one call is due.
 */
#include "library/grids/vgrid/VColumns.h"

#include "library/grids/vgrid/QvDBVGrid.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QFontMetrics>

namespace qv
{

// ---------------------------------------------------------------------------------------------
// Title

Qt::Alignment TVColumnTitle::Alignment() const
{
    return (m_column->m_assigned & cvTitleAlignment) ? m_alignment : Qt::AlignLeft;
}

void TVColumnTitle::SetAlignment(Qt::Alignment value)
{
    m_alignment = value;
    m_column->m_assigned |= cvTitleAlignment;
    m_column->Changed();
}

QString TVColumnTitle::GetCaption() const
{
    if (m_column->m_assigned & cvTitleCaption) return m_caption;
    if (db::Field* f = m_column->Field()) return f->displayLabel();
    return m_column->FieldName();
}

void TVColumnTitle::SetCaption(const QString& value)
{
    m_caption = value;
    m_column->m_assigned |= cvTitleCaption;
    m_column->Changed();
}

QColor TVColumnTitle::Color() const
{
    if (m_column->m_assigned & cvTitleColor) return m_color;
    TQvCustomDBVGrid* g = m_column->Grid();
    return g ? g->FixedColor() : clr::BtnFace;
}

void TVColumnTitle::SetColor(const QColor& value)
{
    m_color = value;
    m_column->m_assigned |= cvTitleColor;
    m_column->Changed();
}

QFont TVColumnTitle::Font() const
{
    if (m_column->m_assigned & cvTitleFont) return m_font;
    TQvCustomDBVGrid* g = m_column->Grid();
    return g ? g->TitleFont() : m_column->Font();
}

void TVColumnTitle::SetFont(const QFont& value)
{
    m_font = value;
    m_column->m_assigned |= cvTitleFont;
    m_column->Changed();
}

void TVColumnTitle::RestoreDefaults()
{
    // The mask also holds the column's own bits, so just the title's are cleared. The old colour,
    // font and alignment stay stored but are no longer read. No change is reported from here;
    // TVColumn::RestoreDefaults does that afterwards.
    m_column->m_assigned &= ~quint16(cvTitleAlignment | cvTitleCaption | cvTitleColor | cvTitleFont);
    m_caption.clear();
}

void TVColumnTitle::Assign(const TVColumnTitle& source)
{
    const quint16 flags = source.m_column->m_assigned;
    if (flags & cvTitleAlignment) SetAlignment(source.m_alignment);
    if (flags & cvTitleCaption) SetCaption(source.m_caption);
    if (flags & cvTitleColor) SetColor(source.m_color);
    if (flags & cvTitleFont) SetFont(source.m_font);
}

// ---------------------------------------------------------------------------------------------
// Column

TVColumn::TVColumn(TQvDBVGridColumns* collection)
    : m_collection(collection), m_title(std::make_unique<TVColumnTitle>(this))
{
}

TQvCustomDBVGrid* TVColumn::Grid() const
{
    return m_collection ? m_collection->Grid() : nullptr;
}

int TVColumn::Index() const
{
    return m_collection ? m_collection->IndexOf(this) : -1;
}

void TVColumn::SetIndex(int value)
{
    if (m_collection) m_collection->Move(Index(), value);
}

db::Field* TVColumn::Field() const
{
    TQvCustomDBVGrid* g = Grid();
    db::DataSet* ds = g ? g->DataSet() : nullptr;
    if (m_fieldName.isEmpty() || !ds || !ds->isActive()) return nullptr;
    return ds->findField(m_fieldName);
}

void TVColumn::SetField(db::Field* field)
{
    // Just the name is taken from the field, not the pointer. A null field empties a default
    // column, while a designed one keeps its name and settings and merely reports a change.
    if (field) {
        m_fieldName = field->fieldName();
    } else if (m_default) {
        m_fieldName.clear();
        RestoreDefaults();
    }
    Changed();
}

void TVColumn::SetFieldName(const QString& value)
{
    m_fieldName = value;
    Changed();
}

QColor TVColumn::Color() const
{
    if (m_assigned & cvColor) return m_color;
    TQvCustomDBVGrid* g = Grid();
    return g ? g->Color() : clr::Window;
}

void TVColumn::SetColor(const QColor& value)
{
    m_color = value;
    m_assigned |= cvColor;
    Changed();
}

int TVColumn::Width() const
{
    if (m_assigned & cvWidth) return m_width;
    TQvCustomDBVGrid* g = Grid();
    if (!g) return 64;
    db::Field* f = Field();
    if (!f) return g->DefaultColWidth();
    // The field's display width in the column's font, at least the title's width.
    const QFontMetrics fm(Font());
    // With a digit 7 pixels wide and a display width of 10 this gives 7 * 10 + 4 = 74; if titles
    // are shown and the caption is 90 pixels wide, the result rises to 94.
    int w = fm.horizontalAdvance(u'0') * f->displayWidth() + 4;
    if (g->Options() & TDBVGridOption::dgTitles)
        w = std::max(w, QFontMetrics(m_title->Font()).horizontalAdvance(m_title->GetCaption()) + 4);
    return w;
}

void TVColumn::SetWidth(int value)
{
    // Setting the width an unassigned column already has leaves it unassigned, so it goes on
    // following the font, field and title.
    if (!(m_assigned & cvWidth) && value == Width()) return;
    m_width = value;
    m_assigned |= cvWidth;
    Changed();
}

QFont TVColumn::Font() const
{
    if (m_assigned & cvFont) return m_font;
    TQvCustomDBVGrid* g = Grid();
    return g ? g->font() : QFont();
}

void TVColumn::SetFont(const QFont& value)
{
    m_font = value;
    m_assigned |= cvFont;
    Changed();
}

Qt::Alignment TVColumn::Alignment() const
{
    if (m_assigned & cvAlignment) return m_alignment;
    db::Field* f = Field();
    return f ? f->alignment() : Qt::AlignLeft;
}

void TVColumn::SetAlignment(Qt::Alignment value)
{
    m_alignment = value;
    m_assigned |= cvAlignment;
    Changed();
}

bool TVColumn::GetReadOnly() const
{
    // An assigned value wins outright: an assigned false gives false even when the grid or the
    // field is read-only.
    if (m_assigned & cvReadOnly) return m_readOnly;
    TQvCustomDBVGrid* g = Grid();
    db::Field* f = Field();
    return (g && g->ReadOnly()) || (f && f->readOnly());
}

void TVColumn::SetReadOnly(bool value)
{
    m_readOnly = value;
    m_assigned |= cvReadOnly;
    Changed();
}

TImeMode TVColumn::ImeMode() const
{
    if (m_assigned & cvImeMode) return m_imeMode;
    TQvCustomDBVGrid* g = Grid();
    return g ? g->ImeMode() : TImeMode::imDontCare;
}

void TVColumn::SetImeMode(TImeMode value)
{
    m_imeMode = value;
    m_assigned |= cvImeMode;
    Changed();
}

QString TVColumn::ImeName() const
{
    if (m_assigned & cvImeName) return m_imeName;
    TQvCustomDBVGrid* g = Grid();
    return g ? g->ImeName() : QString();
}

void TVColumn::SetImeName(const QString& value)
{
    m_imeName = value;
    m_assigned |= cvImeName;
    Changed();
}

void TVColumn::SetButtonStyle(TQvColumnButtonStyle value)
{
    if (value == m_buttonStyle) return;
    m_buttonStyle = value;
    Changed();
}

void TVColumn::RestoreDefaults()
{
    // This drops the title's bits too, but the title's own call is still needed to clear its
    // caption text. The field name, default mark, popup menu, DropDownRows and IMEControl are
    // kept.
    m_assigned = 0;
    m_title->RestoreDefaults();
    m_pickList.clear();
    m_buttonStyle = TQvColumnButtonStyle::cbsAuto;
    Changed();
}

void TVColumn::Assign(const TVColumn& source)
{
    m_fieldName = source.m_fieldName;
    const quint16 flags = source.m_assigned;
    if (flags & cvColor) m_color = source.m_color;
    if (flags & cvWidth) m_width = source.m_width;
    if (flags & cvFont) m_font = source.m_font;
    if (flags & cvAlignment) m_alignment = source.m_alignment;
    if (flags & cvReadOnly) m_readOnly = source.m_readOnly;
    if (flags & cvImeMode) m_imeMode = source.m_imeMode;
    if (flags & cvImeName) m_imeName = source.m_imeName;
    // Bits are added, not replaced, so an attribute assigned here but not in the source keeps its
    // value. The title's bits are left out because the title's Assign sets each one along with its
    // value.
    m_assigned |= flags & ~quint16(cvTitleAlignment | cvTitleCaption | cvTitleColor | cvTitleFont);
    m_title->Assign(*source.m_title);
    DropDownRows = source.DropDownRows;
    m_buttonStyle = source.m_buttonStyle;
    m_pickList = source.m_pickList;
    m_popupMenu = source.m_popupMenu;
    IMEControl = source.IMEControl;
    Changed();
}

void TVColumn::Changed()
{
    if (m_collection) m_collection->changed(this);
}

// ---------------------------------------------------------------------------------------------
// Collection

TVColumn* TQvDBVGridColumns::Add()
{
    m_items.push_back(std::make_unique<TVColumn>(this));
    changed(nullptr);
    return m_items.back().get();
}

TVColumn* TQvDBVGridColumns::AddDefault()
{
    // Unlike Add, this reports no change, so the grid is not called back while it builds its
    // default rows.
    m_items.push_back(std::make_unique<TVColumn>(this));
    m_items.back()->m_default = true;
    return m_items.back().get();
}

void TQvDBVGridColumns::Clear()
{
    m_items.clear();
    changed(nullptr);
}

void TQvDBVGridColumns::Delete(int index)
{
    // The index is not checked and must lie between 0 and Count() - 1. The column is destroyed
    // before the grid is told.
    m_items.erase(m_items.begin() + index);
    changed(nullptr);
}

int TQvDBVGridColumns::IndexOf(const TVColumn* column) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == column) return int(i);
    return -1;
}

void TQvDBVGridColumns::Move(int from, int to)
{
    if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to) return;
    // The target is the position after the move: taking 0 to 2 in A, B, C leaves B, C and then
    // gives B, C, A. The pointer is moved out first because erase would otherwise destroy the
    // column.
    auto item = std::move(m_items[size_t(from)]);
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + to, std::move(item));
    changed(nullptr);
}

void TQvDBVGridColumns::Assign(const TQvDBVGridColumns& source)
{
    BeginUpdate();
    m_items.clear();
    // Add reports a change for each column and Assign several more, which the update pair folds
    // into one. The default mark is not copied, so copies of default columns count as designed.
    for (const auto& c : source.m_items)
        Add()->Assign(*c);
    EndUpdate();
}

void TQvDBVGridColumns::EndUpdate()
{
    // Updates nest, and the outermost end reports. An end without a begin takes the count to -1;
    // it is put back to 0 so that the next BeginUpdate holds changes back again.
    if (--m_updateCount > 0) return;
    m_updateCount = 0;
    if (m_changedInUpdate) {
        m_changedInUpdate = false;
        changed(nullptr);
    }
}

void TQvDBVGridColumns::changed(TVColumn* column)
{
    // Which column changed is not kept during an update, so EndUpdate reports null, as changes to
    // the list itself do.
    if (m_updateCount > 0) {
        m_changedInUpdate = true;
        return;
    }
    if (m_grid) m_grid->columnChanged(column);
}

} // namespace qv
