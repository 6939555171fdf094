/*
 * Binds the shared category dialog to the Supplier kind and the module code SetupForm looks up.
 */
#include "framework/categories/uSupplierSort.h"

namespace framework
{

TFrmSupplierSort::TFrmSupplierSort(QWidget* parent) : TFrmSortData(CategoryKind::Supplier, parent)
{
    setObjectName(QStringLiteral("FrmSupplierSort"));
    ModuleCode = QStringLiteral("FrmSupplierSort");
    setWindowTitle(QStringLiteral("供应商分类"));
}

} // namespace framework
