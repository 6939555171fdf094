/*
 * Offers income and expenditure types for picking, narrowed to one kind when the caller sets a
 * filter.
 */
#include "money/basedata/uFindOtherType.h"

#include "money/basedata/uOtherTypeDataEdit.h"

namespace money
{

TFrmFindOtherType::TFrmFindOtherType(QWidget* parent) : MoneyBasePicker(MoneyBaseKind::OtherType, parent) {}

std::unique_ptr<MoneyBaseEdit> TFrmFindOtherType::CreateEditDialog()
{
    return std::make_unique<TFrmOtherTypeDataEdit>(this);
}

bool TFrmFindOtherType::Offers(db::DataSet& row) const
{
    // The kind must match exactly, so a partial or differently written TypeFilter hides the row.
    return TypeFilter.isEmpty() || row.fieldByName(QStringLiteral("Type")).asString() == TypeFilter;
}

} // namespace money
