/*
 * Builds a stock condition dialog whose type field follows the bill kind and whose type,
 * department and clerk labels follow the texts given. The remaining fields are the same for each
 * kind, and the edits are kept in members.
 */
#include "queries/stock/conditions/OtherStockCondDialog.h"

#include "stock/StockBillKind.h"

namespace queries {

using stocklines::FieldKind;

OtherStockCondDialog::OtherStockCondDialog(const stock::StockBillKind& kind, const Texts& texts, QWidget* parent)
    : StockCondDialog(parent)
{
    EditBillNo = AddField({FieldKind::BillNo, QStringLiteral("单号/票号："), QStringLiteral("单号:"), {}, false});
    AddGoods({FieldKind::Goods, QStringLiteral("商  品："), QStringLiteral("商品:")});
    EditStorage = AddField({FieldKind::Storage, QStringLiteral("仓  库："), QStringLiteral("仓库:")}, &BtStorage);
    EditModel = AddField({FieldKind::Text, QStringLiteral("型  号："), QString(), {QStringLiteral("Model")}, false});
    EditStd = AddField({FieldKind::Text, QStringLiteral("规  格："), QString(), {QStringLiteral("Standard")}, false});
    // Column and choices both come from the kind, so the choices offered fit the column they are
    // compared with. The labels are narrow strings in UTF-8; reading them as Latin-1 would garble
    // Chinese text.
    EditType = AddType({FieldKind::Type, QString::fromUtf8(texts.typeLabel), QString::fromUtf8(texts.typeSummary),
                        {kind.TypeColumn}, false},
                       kind.TypeItems);
    // The label in the dialog varies with the texts, while the summary label stays fixed; the
    // clerk field below works the same way.
    EditDept = AddField({FieldKind::Department, QString::fromUtf8(texts.deptLabel), QStringLiteral("部门:")}, &BtDept);
    EditClerk = AddField({FieldKind::Clerk, QString::fromUtf8(texts.clerkLabel), QStringLiteral("经办人:")}, &BtClerk);
    EditBrand = AddField({FieldKind::Text, QStringLiteral("品  牌："), QStringLiteral("品牌:"), {QStringLiteral("Brand")}, false});
    resize(420, 420);
}

} // namespace queries
