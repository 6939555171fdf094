/*
 * Resolves each title property on reading: a bit in the owning column's m_assigned says whether
 * the stored value counts, and otherwise the value is looked up in the field, the grid or the
 * column. Setters store the value, raise the bit and then call the column's Changed. Since the
 * bits live in the column, and m_column is used without a null test, a title works only with a
 * live column.
 */
#include "library/grids/QvColumnTitle.h"

#include "library/grids/QvColumn.h"
#include "library/grids/QvDBGrid.h"
#include "platform/db/Field.h"

namespace qv
{

TQvColumnTitle::TQvColumnTitle(TQvColumn* column) : m_column(column)
{
    // Font() reads the column's m_assigned, so the column must have set that up before it builds
    // its title.
    m_font = Font();
}

QString TQvColumnTitle::GetCaption() const
{
    if (m_column->m_assigned & cvTitleCaption) return m_caption;
    if (db::Field* f = m_column->Field()) return f->displayLabel();
    return m_column->FieldName();
}

void TQvColumnTitle::SetCaption(const QString& value)
{
    // A default column's caption is its field's label.
    if (!m_column->Stored() && m_column->linkActiveWithField()) {
        m_column->Field()->setDisplayLabel(value);
        m_column->Changed();
        return;
    }
    // Equality counts only once the bit is set, so assigning the present default still pins it.
    if ((m_column->m_assigned & cvTitleCaption) && value == m_caption) return;
    m_caption = value;
    m_column->m_assigned |= cvTitleCaption;
    m_column->Changed();
}

Qt::Alignment TQvColumnTitle::Alignment() const
{
    return (m_column->m_assigned & cvTitleAlignment) ? m_alignment : Qt::AlignLeft;
}

void TQvColumnTitle::SetAlignment(Qt::Alignment value)
{
    if ((m_column->m_assigned & cvTitleAlignment) && value == m_alignment) return;
    m_alignment = value;
    m_column->m_assigned |= cvTitleAlignment;
    m_column->Changed();
}

QColor TQvColumnTitle::Color() const
{
    if (m_column->m_assigned & cvTitleColor) return m_color;
    if (TQvDBGrid* g = m_column->Grid()) return g->FixedColor();
    return clr::BtnFace;
}

void TQvColumnTitle::SetColor(const QColor& value)
{
    if ((m_column->m_assigned & cvTitleColor) && value == m_color) return;
    m_color = value;
    m_column->m_assigned |= cvTitleColor;
    m_column->Changed();
}

QFont TQvColumnTitle::Font() const
{
    if (m_column->m_assigned & cvTitleFont) return m_font;
    if (TQvDBGrid* g = m_column->Grid()) return g->TitleFont();
    return m_column->Font();
}

void TQvColumnTitle::SetFont(const QFont& value)
{
    m_font = value;
    m_column->m_assigned |= cvTitleFont;
    m_column->Changed(true);
}

void TQvColumnTitle::RestoreDefaults()
{
    // The bits go first, or Font() below would return the old assigned font.
    m_column->m_assigned &=
        ~quint16(cvTitleColor | cvTitleCaption | cvTitleAlignment | cvTitleFont);
    m_caption.clear();
    m_font = Font();
}

void TQvColumnTitle::Assign(const TQvColumnTitle& source)
{
    const quint16 a = source.m_column->m_assigned;
    // Properties the source has not assigned leave this title's own untouched.
    if (a & cvTitleAlignment) SetAlignment(source.m_alignment);
    if (a & cvTitleColor) SetColor(source.m_color);
    if (a & cvTitleCaption) SetCaption(source.m_caption);
    if (a & cvTitleFont) SetFont(source.m_font);
}

} // namespace qv
