/*
 * Stores the settings of one footer cell; its setters pass changes on to the owning column. Field
 * name and alignment fall back when read, so they follow later changes of the column's field or
 * the value type.
 */
#include "library/grids/ColumnFooterEh.h"

#include "library/grids/ColumnEh.h"

namespace qv
{

void TColumnFooterEh::changed()
{
    // Footers decide which sums the grid keeps, so the grid lays out again.
    m_column->Changed(true);
}

void TColumnFooterEh::SetValueType(TFooterValueType value)
{
    if (value == m_valueType) return;
    m_valueType = value;
    changed();
}

QString TColumnFooterEh::FieldName() const
{
    return m_fieldName.isEmpty() ? m_column->FieldName() : m_fieldName;
}

void TColumnFooterEh::SetFieldName(const QString& value)
{
    m_fieldName = value;
    changed();
}

void TColumnFooterEh::SetValue(const QString& value)
{
    m_value = value;
    changed();
}

void TColumnFooterEh::SetDisplayFormat(const QString& value)
{
    m_displayFormat = value;
    changed();
}

Qt::Alignment TColumnFooterEh::Alignment() const
{
    // The flag marks an explicit choice, so a sum footer set to AlignLeft stays left.
    if (m_alignmentSet) return m_alignment;
    return m_valueType == TFooterValueType::fvtStaticText ? Qt::AlignLeft : Qt::AlignRight;
}

void TColumnFooterEh::SetAlignment(Qt::Alignment value)
{
    m_alignment = value;
    m_alignmentSet = true;
    changed();
}

void TColumnFooterEh::Assign(const TColumnFooterEh& source)
{
    m_valueType = source.m_valueType;
    m_fieldName = source.m_fieldName;
    m_value = source.m_value;
    m_displayFormat = source.m_displayFormat;
    m_alignment = source.m_alignment;
    m_alignmentSet = source.m_alignmentSet;
    Formatter = source.Formatter;
    // One notice after the whole copy, so no layout sees a half-copied footer. m_column is not
    // copied: the footer stays with its own column.
    changed();
}

} // namespace qv
