/*
 * Extends the data grid's column with a display format, check boxes and footers made on demand.
 * The setters ignore an equal value and otherwise call Changed.
 */
#include "library/grids/ColumnEh.h"

#include "library/grids/DBGridEh.h"
#include "platform/db/Field.h"

namespace qv
{

TColumnEh::TColumnEh(TQvDBGridColumns* collection) : TQvColumn(collection) {}

TColumnEh::~TColumnEh() = default;

TDBGridEh* TColumnEh::GridEh() const
{
    // Null when the column has no grid or a grid of another type.
    return qobject_cast<TDBGridEh*>(Grid());
}

void TColumnEh::SetDisplayFormat(const QString& value)
{
    if (value == m_displayFormat) return;
    m_displayFormat = value;
    Changed();
}

bool TColumnEh::Checkboxes() const
{
    if (m_checkboxes) return true;
    const db::Field* f = Field();
    return f && f->dataType() == db::FieldType::Boolean;
}

void TColumnEh::SetCheckboxes(bool value)
{
    if (value == m_checkboxes) return;
    m_checkboxes = value;
    Changed();
}

TColumnFooterEh* TColumnEh::Footers(int row)
{
    // Asking an empty column for row 2 makes rows 0, 1 and 2; row must not be negative.
    while (int(m_footers.size()) <= row)
        m_footers.push_back(std::make_unique<TColumnFooterEh>(this));
    return m_footers[size_t(row)].get();
}

void TColumnEh::Assign(const TQvColumn& source)
{
    TQvColumn::Assign(source);
    if (const auto* eh = dynamic_cast<const TColumnEh*>(&source)) {
        m_displayFormat = eh->m_displayFormat;
        m_checkboxes = eh->m_checkboxes;
        OnEditButtonClick = eh->OnEditButtonClick;
        // Surplus footers stay: copying 1 footer onto a column with 3 leaves rows 1 and 2
        // unchanged.
        for (int i = 0; i < eh->FooterCount(); ++i)
            Footers(i)->Assign(*eh->m_footers[size_t(i)]);
    }
}

} // namespace qv
