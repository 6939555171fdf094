/*
 * Works out a column's display attributes from its own assigned values, the bound field or the
 * grid, and reports changes to the owning collection. A bit in m_assigned says whether the
 * column's own value counts; setters raise it and RestoreDefaults() clears them all. A column that
 * is not stored writes its alignment and read-only state into the bound field instead, as long as
 * the link is active. Setters finish with Changed(), and Assign() and SetIndex() bracket their
 * work in begin and end calls that must stay paired even when an exception passes through.
 */
#include "library/grids/QvColumn.h"

#include "library/grids/GridArt.h"
#include "library/grids/GridDataLink.h"
#include "library/grids/QvDBGrid.h"
#include "library/grids/QvDBGridColumns.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QFontMetrics>
#include <QWidget>

namespace qv
{

// ---------------------------------------------------------------------------------------------
// Column

TQvColumn::TQvColumn(TQvDBGridColumns* collection) : m_collection(collection)
{
    m_title = std::make_unique<TQvColumnTitle>(this);
    // No value is assigned yet, so this takes the grid's font, or the default font when there is
    // no grid.
    m_font = Font();
}

TQvColumn::~TQvColumn() = default;

std::unique_ptr<TQvColumnTitle> TQvColumn::CreateTitle()
{
    return std::make_unique<TQvColumnTitle>(this);
}

TQvDBGrid* TQvColumn::Grid() const
{
    return m_collection ? m_collection->Grid() : nullptr;
}

int TQvColumn::Index() const
{
    return m_collection ? m_collection->IndexOf(this) : -1;
}

void TQvColumn::SetIndex(int value)
{
    if (!m_collection) return;
    TQvDBGrid* g = Grid();
    // The grid's layout is held during the move. Both ways out must end it, or the hold would stay
    // in place.
    if (g) g->BeginLayout();
    try {
        m_collection->Move(Index(), value);
    } catch (...) {
        if (g) g->EndLayout();
        throw;
    }
    if (g) g->EndLayout();
}

db::Field* TQvColumn::Field() const
{
    TQvDBGrid* g = Grid();
    db::DataSet* ds = g ? g->DataSet() : nullptr;
    if (!ds || !ds->isActive() || m_fieldName.isEmpty()) return nullptr;
    // The remembered index is only a hint, so the name is checked before it is trusted. If a
    // column "Name" remembers index 2 and the reopened data set has "City" there, the search by
    // name runs and stores the new index.
    if (m_fieldIndex >= 0 && m_fieldIndex < ds->fieldCount()) {
        db::Field* f = ds->field(m_fieldIndex);
        if (f->fieldName().compare(m_fieldName, Qt::CaseInsensitive) == 0) return f;
    }
    db::Field* f = ds->findField(m_fieldName);
    m_fieldIndex = f ? f->index() : -1;
    return f;
}

void TQvColumn::SetField(db::Field* field)
{
    if (field && field == Field()) return;
    if (field) {
        m_fieldName = field->fieldName();
        m_fieldIndex = field->index();
    } else {
        // A stored column keeps its name, so Field() can bind it again later. A default column
        // exists only for its field and loses both its name and its assigned values.
        m_fieldIndex = -1;
        if (!m_stored) {
            m_fieldName.clear();
            RestoreDefaults();
        }
    }
    Changed();
}

void TQvColumn::SetFieldName(const QString& value)
{
    m_fieldName = value;
    m_fieldIndex = -1;
    Changed();
}

QString TQvColumn::DisplayName() const
{
    return m_fieldName.isEmpty() ? QStringLiteral("TQvColumn") : m_fieldName;
}

bool TQvColumn::linkActiveWithField() const
{
    TQvDBGrid* g = Grid();
    return g && g->DataLink()->active() && Field();
}

QColor TQvColumn::Color() const
{
    if (m_assigned & cvColor) return m_color;
    if (TQvDBGrid* g = Grid()) return g->Color();
    return clr::Window;
}

void TQvColumn::SetColor(const QColor& value)
{
    // An unassigned colour is recorded even when it equals the grid's. From then on the column no
    // longer follows the grid's colour.
    if ((m_assigned & cvColor) && value == m_color) return;
    m_color = value;
    m_assigned |= cvColor;
    Changed();
}

int TQvColumn::DefaultWidth() const
{
    TQvDBGrid* g = Grid();
    if (!g) return 64;
    db::Field* f = Field();
    if (!f) return g->DefaultColWidth();
    const QFontMetrics fm(Font());
    // With digits 7 pixels wide and a display width of 10 this gives 74. If titles are shown and
    // the caption takes 90 pixels, the result is 94.
    int w = fm.horizontalAdvance(QLatin1Char('0')) * f->displayWidth() + 4;
    if (g->Options() & dgTitles) {
        const QFontMetrics tm(m_title->Font());
        w = std::max(w, tm.horizontalAdvance(m_title->GetCaption()) + 4);
    }
    return w;
}

int TQvColumn::GetWidth() const
{
    if (!Showing()) return -1;
    // A hidden column has already answered -1 above, even if a width is assigned. The assigned
    // width is kept and counts again once the column is shown.
    if (m_assigned & cvWidth) return m_width;
    return DefaultWidth();
}

void TQvColumn::SetWidth(int value)
{
    TQvDBGrid* g = Grid();
    db::Field* f = Field();
    if (!m_stored && g && f && g->UpdateFields()) {
        // A default column's width is its field's display width.
        const QFontMetrics fm(Font());
        const int avg = std::max(1, fm.averageCharWidth());
        // Turns pixels back into characters: with an average width of 7, 74 pixels give (74 + 3 -
        // 3) / 7 = 10. The lower bound of 1 keeps a very narrow column from giving its field a
        // width of zero.
        f->setDisplayWidth(std::max(1, (value + avg / 2 - 3) / avg));
    }
    // Skipped only for a default column with no assigned width while the grid lays out from the
    // data set, so a computed width does not turn into an assigned one. The comparison with
    // DefaultWidth() comes after the field was updated: with 7-pixel characters and a short title,
    // 74 matches the new default and stays unassigned, while 77 gives 11 characters, a default of
    // 81, and is therefore stored. The value -1 means hidden and is never stored.
    if (m_stored || !g || !g->LayingOutFromDataset() || (m_assigned & cvWidth)) {
        // A width the program gives a stored column is kept even when it equals the default of
        // the moment (before the data set is bound the default is the grid's, not the field's).
        if ((m_stored || (m_assigned & cvWidth) || value != DefaultWidth()) && value != -1) {
            m_width = value;
            m_assigned |= cvWidth;
        }
    }
    Changed();
}

QFont TQvColumn::Font() const
{
    if (m_assigned & cvFont) return m_font;
    if (TQvDBGrid* g = Grid()) return g->font();
    return m_font;
}

void TQvColumn::SetFont(const QFont& value)
{
    m_font = value;
    m_assigned |= cvFont;
    // A title without a font of its own gets its copy refreshed. This has to follow the two lines
    // above, so that a lookup through the column already finds the new font.
    if (!(m_assigned & cvTitleFont)) m_title->m_font = m_title->Font();
    Changed();
}

Qt::Alignment TQvColumn::Alignment() const
{
    if (m_assigned & cvAlignment) return m_alignment;
    if (db::Field* f = Field()) return f->alignment();
    return Qt::AlignLeft;
}

void TQvColumn::SetAlignment(Qt::Alignment value)
{
    // The assigned bit stays clear on this path, so Alignment() goes on reading the field and sees
    // the value just written.
    if (!m_stored && linkActiveWithField()) {
        Field()->setAlignment(value);
        Changed();
        return;
    }
    if ((m_assigned & cvAlignment) && value == m_alignment) return;
    m_alignment = value;
    m_assigned |= cvAlignment;
    Changed();
}

bool TQvColumn::ReadOnly() const
{
    // An assigned value outranks both sources below: an assigned false is returned even if the
    // grid or the field is read-only. Without one, either of them is enough to make the column
    // read-only.
    if (m_assigned & cvReadOnly) return m_readOnly;
    TQvDBGrid* g = Grid();
    db::Field* f = Field();
    return (g && g->ReadOnly()) || (f && f->readOnly());
}

void TQvColumn::SetReadOnly(bool value)
{
    if (!m_stored && linkActiveWithField()) {
        Field()->setReadOnly(value);
        Changed();
        return;
    }
    if ((m_assigned & cvReadOnly) && value == m_readOnly) return;
    m_readOnly = value;
    m_assigned |= cvReadOnly;
    Changed();
}

TImeMode TQvColumn::ImeMode() const
{
    if (m_assigned & cvImeMode) return m_imeMode;
    if (TQvDBGrid* g = Grid()) return g->ImeMode();
    return m_imeMode;
}

void TQvColumn::SetImeMode(TImeMode value)
{
    // Unlike a colour, a mode equal to the inherited one is not recorded, so the column keeps
    // following the grid. Once a mode is assigned, later values are stored even if they match the
    // grid's.
    if ((m_assigned & cvImeMode) || value != ImeMode()) {
        m_imeMode = value;
        m_assigned |= cvImeMode;
    }
    Changed();
}

QString TQvColumn::ImeName() const
{
    if (m_assigned & cvImeName) return m_imeName;
    if (TQvDBGrid* g = Grid()) return g->ImeName();
    return m_imeName;
}

void TQvColumn::SetImeName(const QString& value)
{
    // Follows the same rule as SetImeMode(): a name equal to the inherited one leaves the column
    // unassigned.
    if ((m_assigned & cvImeName) || value != ImeName()) {
        m_imeName = value;
        m_assigned |= cvImeName;
    }
    Changed();
}

void TQvColumn::SetButtonStyle(TQvColumnButtonStyle value)
{
    if (value == m_buttonStyle) return;
    m_buttonStyle = value;
    // A glyph that is already set is kept. The default picture depends on the field's type, so a
    // column with no field at this moment gets none.
    if (value == TQvColumnButtonStyle::cbsEllipsis && Glyph.isNull()) {
        if (db::Field* f = Field()) {
            const db::FieldType t = f->dataType();
            const QString name = t == db::FieldType::DateTime ? QStringLiteral("QVDATEBMP")
                                 : t == db::FieldType::Memo   ? QStringLiteral("QVMEMOBMP")
                                                              : QStringLiteral("QVBUTTONBMP");
            Glyph = art::resourceBitmap(name);
        }
    }
    Changed();
}

void TQvColumn::SetVisible(bool value)
{
    if (value == m_visible) return;
    m_visible = value;
    // Passes true because hiding or showing one column moves its neighbours, so they all need the
    // update.
    Changed(true);
}

void TQvColumn::SetExpanded(bool value)
{
    if (value == m_expanded) return;
    m_expanded = value;
    Changed(true);
}

void TQvColumn::RestoreDefaults()
{
    // Must be read before the bits are cleared below. Losing an assigned font updates every
    // column, otherwise only this one is updated.
    const bool fontAssigned = m_assigned & cvFont;
    m_title->RestoreDefaults();
    m_assigned = 0;
    // Needs the cleared bits: with cvFont still set, Font() would just return the old m_font.
    m_font = Font();
    m_pickList.clear();
    m_buttonStyle = TQvColumnButtonStyle::cbsAuto;
    Changed(fontAssigned);
}

void TQvColumn::Assign(const TQvColumn& source)
{
    if (m_collection) m_collection->BeginUpdate();
    try {
        // Removes this column's own assigned values first; the copy below skips unassigned ones
        // and would leave them behind.
        RestoreDefaults();
        // The name comes before the attributes, because the width, alignment and read-only setters
        // look up the field through it.
        SetFieldName(source.m_fieldName);
        // Only assigned values are copied. The rest keep coming from this column's own grid and
        // field, which may differ from the source's.
        const quint16 a = source.m_assigned;
        if (a & cvColor) SetColor(source.m_color);
        if (a & cvWidth) SetWidth(source.m_width);
        if (a & cvFont) SetFont(source.m_font);
        if (a & cvImeMode) SetImeMode(source.m_imeMode);
        if (a & cvImeName) SetImeName(source.m_imeName);
        if (a & cvAlignment) SetAlignment(source.m_alignment);
        if (a & cvReadOnly) SetReadOnly(source.m_readOnly);
        m_title->Assign(*source.m_title);
        DropDownRows = source.DropDownRows;
        // Written directly, not through SetButtonStyle(), so no default glyph is loaded; the
        // source's glyph is copied below. EndUpdate() closes the group for these silent writes
        // too.
        m_buttonStyle = source.m_buttonStyle;
        m_pickList = source.m_pickList;
        m_popupMenu = source.m_popupMenu;
        m_visible = source.m_visible;
        m_expanded = source.m_expanded;
        Glyph = source.Glyph;
        FixedColumns = source.FixedColumns;
        IMEControl = source.IMEControl;
        TabStop = source.TabStop;
    } catch (...) {
        if (m_collection) m_collection->EndUpdate();
        throw;
    }
    if (m_collection) m_collection->EndUpdate();
}

void TQvColumn::Changed(bool all)
{
    // A null column stands for all of them.
    if (m_collection) m_collection->Update(all ? nullptr : this);
}

void ApplyImeMode(QWidget* control, TImeMode mode)
{
    if (!control) return;
    switch (mode) {
    case TImeMode::imDisable:
    case TImeMode::imClose:
        control->setAttribute(Qt::WA_InputMethodEnabled, false);
        control->setInputMethodHints(Qt::ImhNone);
        break;
    case TImeMode::imAlpha:
    case TImeMode::imSAlpha:
        control->setAttribute(Qt::WA_InputMethodEnabled, true);
        control->setInputMethodHints(Qt::ImhLatinOnly);
        break;
    default:
        // Both settings are written out even for modes without a counterpart, so a control used
        // before with imDisable or imAlpha does not keep that state.
        control->setAttribute(Qt::WA_InputMethodEnabled, true);
        control->setInputMethodHints(Qt::ImhNone);
        break;
    }
}

TQvColumn* FindGridColumn(const TQvDBGrid* grid, const QString& fieldName)
{
    if (!grid) return nullptr;
    const TQvDBGridColumns* cols = grid->Columns();
    // Hidden columns are searched too. An empty fieldName matches the first column that has no
    // field name.
    for (int i = 0; i < cols->Count(); ++i)
        if (cols->GetColumn(i)->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return cols->GetColumn(i);
    return nullptr;
}

TQvColumn* FindColumnByTitle(const TQvDBGrid* grid, const QString& caption)
{
    if (!grid) return nullptr;
    const TQvDBGridColumns* cols = grid->Columns();
    // Captions need not be unique, so the column that comes first in the collection wins, whether
    // it is visible or not.
    for (int i = 0; i < cols->Count(); ++i)
        if (cols->GetColumn(i)->Title()->GetCaption().compare(caption, Qt::CaseInsensitive) == 0)
            return cols->GetColumn(i);
    return nullptr;
}

} // namespace qv
