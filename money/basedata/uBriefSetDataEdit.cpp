/*
 * Ties the shared base-data dialog to the Brief kind under a fixed object name.
 */
#include "money/basedata/uBriefSetDataEdit.h"

namespace money
{

TFrmBriefSetDataEdit::TFrmBriefSetDataEdit(QWidget* parent) : MoneyBaseEdit(MoneyBaseKind::Brief, parent)
{
    setObjectName(QStringLiteral("FrmBriefSetDataEdit"));
}

} // namespace money
