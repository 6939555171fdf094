/*
 * Binds the shared category dialog to the Goods kind and the module code SetupForm looks up.
 */
#include "framework/categories/uGoodsSort.h"

namespace framework
{

TFrmGoodsSort::TFrmGoodsSort(QWidget* parent) : TFrmSortData(CategoryKind::Goods, parent)
{
    setObjectName(QStringLiteral("FrmGoodsSort"));
    ModuleCode = QStringLiteral("FrmGoodsSort");
    setWindowTitle(QStringLiteral("商品分类"));
}

} // namespace framework
