/*
 * Declares the fields of the form that the material windows share, and leaves picking and testing
 * to the base. The columns taken by default here, such as Department and Clerk, must exist in each
 * view the form filters.
 */
#include "queries/stock/conditions/uProdInCond.h"

namespace queries {

using stocklines::FieldKind;

TFrmProdInCond::TFrmProdInCond(QWidget* parent) : StockCondDialog(parent)
{
    setObjectName(QStringLiteral("FrmProdInCond"));
    EditBillNo = AddField({FieldKind::BillNo, QStringLiteral("单号/票号："), QStringLiteral("单号/票号:"), {}, false});
    AddGoods({FieldKind::Goods, QStringLiteral("商  品："), QStringLiteral("商品:")});
    EditStorage = AddField({FieldKind::Storage, QStringLiteral("仓  库："), QStringLiteral("仓库:")}, &BtStorage);
    EditDept = AddField({FieldKind::Department, QStringLiteral("部  门:"), QStringLiteral("部门:")}, &BtDept);
    EditClerk = AddField({FieldKind::Clerk, QStringLiteral("经办人:"), QStringLiteral("经办人:")}, &BtClerk);
    // Model and standard have no summary label: they narrow the lines without appearing in the
    // caption.
    EditModel = AddField({FieldKind::Text, QStringLiteral("型  号："), QString(), {QStringLiteral("Model")}, false});
    EditStd = AddField({FieldKind::Text, QStringLiteral("规  格："), QString(), {QStringLiteral("Standard")}, false});
    EditBrand = AddField({FieldKind::Text, QStringLiteral("品  牌："), QStringLiteral("品牌:"), {QStringLiteral("Brand")}, false});
    resize(420, 400);
}

} // namespace queries
