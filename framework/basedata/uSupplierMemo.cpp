/*
 * Reuses the goods remarks editor unchanged, setting just the object name and caption.
 */
#include "framework/basedata/uSupplierMemo.h"

namespace framework
{

TFrmSupplierMemo::TFrmSupplierMemo(QWidget* parent) : TFrmGoodsMemo(parent)
{
    setObjectName(QStringLiteral("FrmSupplierMemo"));
    setWindowTitle(QStringLiteral("供应商备注"));
}

} // namespace framework
