/*
 * Declares the fields of the transfer condition form as a list of calls to the base, which owns
 * the picking and the confirm. The two storage fields share one kind and differ in their columns.
 */
#include "queries/stock/conditions/uMoveCondDlt.h"

namespace queries {

using stocklines::FieldKind;

TFrmMoveCondDlt::TFrmMoveCondDlt(QWidget* parent) : StockCondDialog(parent)
{
    setObjectName(QStringLiteral("FrmMoveCondDlt"));
    EditBillNo = AddField({FieldKind::BillNo, QStringLiteral("单号/票号："), QStringLiteral("单号:"), {}, false});
    AddGoods({FieldKind::Goods, QStringLiteral("商  品："), QStringLiteral("商品:")});
    // Picking storage 01 here and 02 below finds only lines moved from 01 to 02, as the pieces are
    // joined with AND.
    EditStorage1 = AddField({FieldKind::StorageByName, QStringLiteral("调出仓："), QStringLiteral("调出仓:"),
                             {QStringLiteral("StorageNo1"), QStringLiteral("StorageName1")}},
                            &BtStorage1);
    EditStorage2 = AddField({FieldKind::StorageByName, QStringLiteral("调入仓："), QStringLiteral("调入仓:"),
                             {QStringLiteral("StorageNo2"), QStringLiteral("StorageName2")}},
                            &BtStorage2);
    EditModel = AddField({FieldKind::Text, QStringLiteral("型  号："), QString(), {QStringLiteral("Model")}, false});
    EditStd = AddField({FieldKind::Text, QStringLiteral("规  格："), QString(), {QStringLiteral("Standard")}, false});
    // Without a picker button the department is typed, and must equal the column in full.
    EditDept = AddField({FieldKind::Department, QStringLiteral("部  门："), QStringLiteral("部门:"), {}, false});
    EditClerk = AddField({FieldKind::Clerk, QStringLiteral("经办人："), QStringLiteral("经办人:")}, &BtClerk);
    EditBrand = AddField({FieldKind::Text, QStringLiteral("品  牌："), QStringLiteral("品牌:"), {QStringLiteral("Brand")}, false});
    resize(420, 420);
}

} // namespace queries
