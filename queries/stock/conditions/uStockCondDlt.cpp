/*
 * Declares the fields of the form for stock-count and cost-adjustment lines, with no department or
 * clerk, and leaves picking and testing to the base.
 */
#include "queries/stock/conditions/uStockCondDlt.h"

namespace queries {

using stocklines::FieldKind;

TFrmStockCondDlt::TFrmStockCondDlt(QWidget* parent) : StockCondDialog(parent)
{
    setObjectName(QStringLiteral("FrmStockCondDlt"));
    EditBillNo = AddField({FieldKind::BillNo, QStringLiteral("单号/票号："), QStringLiteral("单号:"), {}, false});
    AddGoods({FieldKind::Goods, QStringLiteral("商  品："), QStringLiteral("商品:")});
    // Storage, unlike StorageByName, also tests typed text against the code: typing 01 matches
    // StorageNo 01.
    EditStorage = AddField({FieldKind::Storage, QStringLiteral("仓  库："), QStringLiteral("仓库:")}, &BtStorage);
    EditModel = AddField({FieldKind::Text, QStringLiteral("型  号："), QString(), {QStringLiteral("Model")}, false});
    EditStd = AddField({FieldKind::Text, QStringLiteral("规  格："), QString(), {QStringLiteral("Standard")}, false});
    EditBrand = AddField({FieldKind::Text, QStringLiteral("品  牌："), QStringLiteral("品牌:"), {QStringLiteral("Brand")}, false});
    resize(420, 340);
}

} // namespace queries
