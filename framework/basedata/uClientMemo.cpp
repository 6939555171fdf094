/*
 * Reuses the goods remarks editor whole and replaces only its object name and caption.
 */
#include "framework/basedata/uClientMemo.h"

namespace framework
{

TFrmClientMemo::TFrmClientMemo(QWidget* parent) : TFrmGoodsMemo(parent)
{
    setObjectName(QStringLiteral("FrmClientMemo"));
    setWindowTitle(QStringLiteral("客户备注"));
}

} // namespace framework
