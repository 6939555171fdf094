/*
 * Binds the shared category dialog to the Client kind and the module code SetupForm looks up.
 */
#include "framework/categories/uClientSort.h"

namespace framework
{

TFrmClientSort::TFrmClientSort(QWidget* parent) : TFrmSortData(CategoryKind::Client, parent)
{
    setObjectName(QStringLiteral("FrmClientSort"));
    ModuleCode = QStringLiteral("FrmClientSort");
    setWindowTitle(QStringLiteral("单位分类"));
}

} // namespace framework
