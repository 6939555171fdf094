/*
 * Holds the table of goods-bill kinds and builds the column names and SELECT texts that follow
 * from a kind. type() fills an entry from the names given and derives the flags and column lists
 * from the kind; the audit and the reversal steer by these instead of testing for kinds themselves
 * in most places. The list is built once and handed out by reference, so objects such as
 * GoodsBillAudit can hold on to an entry. The SELECT methods insert table names straight from the
 * entries, which are fixed in this file.
 */
#include "ledgers/browsers/GoodsBillTypes.h"

#include "ledgers/browsers/uBillListCond.h"

#include <stdexcept>

namespace ledgers {

namespace {

using K = GoodsBillKind;
using framework::MakeConditionDialog;

// `item` and `caption` are separate because they can differ: the purchase order is 采购订单 as item
// and 进货订单 in the caption. Both are decoded as UTF-8 for their Chinese text, while the table and
// module names are plain ASCII.
GoodsBillType type(K kind, const char* item, const char* caption, const char* master, const char* detail,
                   const char* module, PartnerSide partner, framework::ConditionDialogMaker dialog)
{
    GoodsBillType t;
    t.Kind = kind;
    t.Item = QString::fromUtf8(item);
    t.Caption = QStringLiteral("单据查询--") + QString::fromUtf8(caption);
    t.MasterTable = QString::fromLatin1(master);
    t.DetailTable = QString::fromLatin1(detail);
    t.BillModule = QString::fromLatin1(module);
    t.Partner = partner;
    t.Dialog = dialog;
    // RefusalOf turns this flag into the refusal for orders and counts.
    t.Reversible = kind != K::SalesOrder && kind != K::PurchaseOrder && kind != K::Count;
    // These four kinds have a partner and money behind them. In the reversal the flag decides on
    // the money-ledger row, the check for returns and settlements, and the payment warning.
    t.Trade = kind == K::Purchase || kind == K::PurchaseReturn || kind == K::Sale || kind == K::SalesReturn;
    // Makes the audit post a purchase under the bill's own Dates; the other kinds take the
    // business date.
    t.LedgerDatedByBill = kind == K::Purchase;
    // A count's posting values its difference: the price and amount of the line are the cost.
    t.PostedLineColumns = kind == K::Count ? QStringList{QStringLiteral("Price"), QStringLiteral("Sums")}
                                           : QStringList{QStringLiteral("CostPrice"), QStringLiteral("CostSum")};
    // StorageNo1 is the storage the goods leave and StorageNo2 the one they enter, as the names in
    // LineSelect show. The un-audit deletes one ledger row per column listed here.
    t.LineStorageColumns = kind == K::Transfer ? QStringList{QStringLiteral("StorageNo1"), QStringLiteral("StorageNo2")}
                                               : QStringList{QStringLiteral("StorageNo")};
    return t;
}

} // namespace

const QList<GoodsBillType>& GoodsBillTypes()
{
    using P = PartnerSide;
    // Built on the first call, so it does not depend on the order in which other files' static
    // objects are initialised. A new kind needs an entry here, or GoodsBillTypeOf throws for it.
    static const QList<GoodsBillType> types = {
        type(K::SalesOrder, "销售订单", "销售订单", "GoodsOutOrder", "DetailOutOrder", "FrmOrderOut", P::Client,
             MakeConditionDialog<TFrmOutOrderCond1>),
        type(K::PurchaseOrder, "采购订单", "进货订单", "GoodsInOrder", "DetailInOrder", "FrmOrderIn", P::Supplier,
             MakeConditionDialog<TFrmInOrderCond1>),
        type(K::Purchase, "进货入仓单", "进货入仓单", "GoodsIn", "DetailGsIn", "FrmBillIn", P::Supplier,
             MakeConditionDialog<TFrmInCondDlt1>),
        type(K::PurchaseReturn, "进货退货单", "进货退货单", "GoodsInT", "DetailGsInT", "FrmBillInT", P::Supplier,
             MakeConditionDialog<TFrmInCondDlt1>),
        type(K::Sale, "销售出仓单", "销售出仓单", "GoodsOut", "DetailGsO", "FrmBillOut", P::Client,
             MakeConditionDialog<TFrmOutCondDlt1>),
        type(K::SalesReturn, "销售退货单", "销售退货单", "GoodsOutT", "DetailGsOutT", "FrmBillOutT", P::Client,
             MakeConditionDialog<TFrmOutCondDlt1>),
        type(K::Transfer, "调拨单", "调拨单", "GoodsMove", "DetailGsM", "FrmBillMove", P::None,
             MakeConditionDialog<TFrmMoveCondDlt1>),
        type(K::OtherIn, "其他入仓单", "其他入仓单", "GoodsOtherIn", "DetailOtherIn", "FrmBillOtherIn", P::None,
             MakeConditionDialog<TFrmStockCondDlt1>),
        type(K::OtherOut, "其他出仓单", "其他出仓单", "GoodsOtherOut", "DetailOtherOut", "FrmBillOtherOut", P::None,
             MakeConditionDialog<TFrmStockCondDlt1>),
        type(K::Count, "盘点单", "盘点单", "GoodsCheck", "DetailGsC", "FrmBillCheck", P::None,
             MakeConditionDialog<TFrmStockCondDlt1>),
        type(K::MatOut, "领料出仓单", "领料出仓单", "GoodsMatOut", "DetailMatOut", "FrmBillMatOut", P::None,
             MakeConditionDialog<TFrmStockCondDlt1>),
        type(K::MatIn, "退料入仓单", "退料入仓单", "GoodsMatIn", "DetailMatIn", "FrmBillMatIn", P::None,
             MakeConditionDialog<TFrmStockCondDlt1>),
        type(K::ProdIn, "产品入仓单", "产品入仓单", "GoodsProdIn", "DetailProdIn", "FrmBillProdIn", P::None,
             MakeConditionDialog<TFrmStockCondDlt1>),
    };
    return types;
}

const GoodsBillType& GoodsBillTypeOf(GoodsBillKind kind)
{
    // The loop variable must stay a reference: the function returns the list's own entry, and a
    // copy would be gone on return.
    for (const GoodsBillType& t : GoodsBillTypes())
        if (t.Kind == kind) return t;
    throw std::logic_error("unknown goods-bill kind");
}

QString GoodsBillType::PartnerColumn() const
{
    // There is no default case, so a compiler that checks enum switches can point out a side added
    // later. Kinds without a partner get an empty name, which callers must not put into SQL.
    switch (Partner) {
    case PartnerSide::Client: return QStringLiteral("Client");
    case PartnerSide::Supplier: return QStringLiteral("Supplier");
    case PartnerSide::None: break;
    }
    return QString();
}

QString GoodsBillType::PartnerNameColumn() const
{
    switch (Partner) {
    case PartnerSide::Client: return QStringLiteral("ClientName");
    case PartnerSide::Supplier: return QStringLiteral("SupplierName");
    case PartnerSide::None: break;
    }
    return QString();
}

QString GoodsBillType::PersonColumn() const
{
    // Bills without a partner keep their person in Clerk, the others in Operationer. Both columns
    // hold an Id of the table Operationer, as the joins in MasterSelect show.
    return Partner == PartnerSide::None ? QStringLiteral("Clerk") : QStringLiteral("Operationer");
}

QString GoodsBillType::PersonNameColumn() const
{
    return Partner == PartnerSide::None ? QStringLiteral("ClerkName") : QStringLiteral("OperationerName");
}

QString GoodsBillType::MasterSelect() const
{
    // Neither select has a WHERE, so the caller adds its own condition, using the alias a for the
    // bill's columns. The left joins keep a bill whose partner or person is gone and give it an
    // empty name. For a sale the second form reads d.Name AS ClientName from GoodsOut, joined on
    // a.Client.
    if (Partner == PartnerSide::None)
        return QStringLiteral("SELECT a.*, COALESCE(c.Name, '') AS ClerkName FROM %1 a "
                              "LEFT JOIN Operationer c ON c.Id = a.Clerk")
            .arg(MasterTable);
    // Suppliers are rows of Client, for the orders as for the bills.
    return QStringLiteral("SELECT a.*, COALESCE(d.Name, '') AS %2, COALESCE(c.Name, '') AS OperationerName FROM %1 a "
                          "LEFT JOIN Client d ON d.Id = a.%3 LEFT JOIN Operationer c ON c.Id = a.Operationer")
        .arg(MasterTable, PartnerNameColumn(), PartnerColumn());
}

QString GoodsBillType::LineSelect(bool listed) const
{
    // A listing drops lines whose goods or storage no longer exists; with `listed` false they
    // stay, which posting and reversing need in order to reach every line.
    const QString join = listed ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN");
    QString storages;
    QString joins = QStringLiteral(" %1 Goods g ON g.Id = a.GoodsId").arg(join);
    if (isTransfer()) {
        storages = QStringLiteral(", COALESCE(s1.Name, '') AS StorageOutName, COALESCE(s2.Name, '') AS StorageInName");
        // One arg call fills both places marked %1, so the two storage joins are always of the
        // same sort.
        joins += QStringLiteral(" %1 Storage s1 ON s1.Id = a.StorageNo1 %1 Storage s2 ON s2.Id = a.StorageNo2").arg(join);
    } else if (!isOrder()) {
        // Orders skip this branch and get no StorageName column, so code reading their lines
        // cannot count on one.
        storages = QStringLiteral(", COALESCE(s.Name, '') AS StorageName");
        joins += QStringLiteral(" %1 Storage s ON s.Id = a.StorageNo").arg(join);
    }
    // Ordering by Id after ItemIndex keeps lines with the same index in a fixed order. The
    // reversal relies on the order when it names the first line's goods in its summary.
    return QStringLiteral("SELECT a.*, COALESCE(g.Name, '') AS GoodsName, g.Unit AS Unit, g.Unit1 AS Unit1, "
                          "g.Standard AS Standard, g.Model AS Model, g.Barcode AS Barcode, g.Factory AS Factory%1 "
                          "FROM %2 a%3 WHERE a.BillNo = :BillNo ORDER BY a.ItemIndex, a.Id")
        .arg(storages, DetailTable, joins);
}

} // namespace ledgers
