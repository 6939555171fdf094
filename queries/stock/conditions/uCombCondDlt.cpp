/*
 * The constructor declares each field once, and the base does the rest: picking, testing and the
 * caption.
 */
#include "queries/stock/conditions/uCombCondDlt.h"

namespace queries {

using stocklines::FieldKind;

TFrmCombCondDlt::TFrmCombCondDlt(QWidget* parent) : StockCondDialog(parent)
{
    setObjectName(QStringLiteral("FrmCombCondDlt"));
    AddGoods({FieldKind::Goods, QStringLiteral("商  品："), QStringLiteral("商品:")});
    EditStorage = AddField({FieldKind::StorageByName, QStringLiteral("仓  库："), QStringLiteral("仓库:")}, &BtStorage);
    // These columns replace Clerk and ClerkName: code first, name second, as the clerk test reads
    // them by position.
    EditClerk = AddField({FieldKind::Clerk, QStringLiteral("经办人："), QStringLiteral("经办人:"),
                          {QStringLiteral("Operationer"), QStringLiteral("OperationerName")}},
                         &BtClerk);
    EditDept = AddField({FieldKind::Department, QStringLiteral("部  门："), QStringLiteral("部门：")}, &BtDept);
    // The empty column list selects the kind's BillNo and OriginalNo.
    EditBillNo = AddField({FieldKind::BillNo, QStringLiteral("单号/票号："), QStringLiteral("单号/票号:"), {}, false});
    resize(420, 320);
}

} // namespace queries
