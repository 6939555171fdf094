/*
 * Builds the constant rows that let one set of rules serve eight sorts of stock bill. A shared
 * helper fills the basic fields and derives the report names and the default quantity warning from
 * its arguments; each accessor then changes only what departs from those defaults. A row is built
 * on the first call and lives as a static object until the program ends, so StockBillRules can
 * hold a plain reference to it.
 */
#include "stock/StockBillKind.h"

namespace stock {

// A transfer line has two storages, and the out side is the one whose stock can run short, so that
// column is chosen.
QString StockBillKind::StorageColumn() const
{
    return isTransfer() ? QStringLiteral("StorageNo1") : QStringLiteral("StorageNo");
}

namespace kinds {

namespace {

// Codes and table names are plain ASCII, but the operation and brief texts hold Chinese and must
// be decoded as UTF-8. A master table GoodsMove gives the report file GoodsMove.rmf and the class
// GoodsMove.
StockBillKind make(const char* module, const char* master, const char* detail, StockMove move, int ledgerMode,
                   const char* opType, const char* briefOpen, const char* briefClose, const char* printView)
{
    StockBillKind k;
    k.ModuleCode = QString::fromLatin1(module);
    k.MasterTable = QString::fromLatin1(master);
    k.DetailTable = QString::fromLatin1(detail);
    k.Move = move;
    k.LedgerMode = ledgerMode;
    k.OpType = QString::fromUtf8(opType);
    k.BriefOpen = QString::fromUtf8(briefOpen);
    k.BriefClose = QString::fromUtf8(briefClose);
    k.ReportFile = k.MasterTable + QStringLiteral(".rmf");
    k.ReportClass = k.MasterTable;
    k.PrintView = QString::fromLatin1(printView);
    // Issues and transfers both take goods out of a storage, so both warn; a receipt does not.
    k.WarnsOnQuantity = move != StockMove::In;
    return k;
}

} // namespace

const StockBillKind& Move()
{
    static const StockBillKind k = [] {
        StockBillKind m = make("FrmBillMove", "GoodsMove", "DetailGsM", StockMove::Transfer, 2, "调拨出仓", "出库【",
                               "】 仓库:", "QueryMove");
        // The fields set by the helper describe the out row; these two describe the in row.
        // BriefClose serves both.
        m.OpTypeIn = QStringLiteral("调拨入仓");
        m.BriefOpenIn = QStringLiteral("入库【");
        return m;
    }();
    return k;
}

const StockBillKind& OtherOut()
{
    static const StockBillKind k = [] {
        StockBillKind m = make("FrmBillOtherOut", "GoodsOtherOut", "DetailOtherOut", StockMove::Out, 2, "其他出仓",
                               "出货【", "】仓库:", "QueryOtherOut");
        // Naming the column is what makes WriteMaster store the header's type; kinds that leave it
        // empty skip that write.
        m.TypeColumn = QStringLiteral("TypeOut");
        m.TypeLabel = QStringLiteral("出仓类型:");
        m.TypeItems = {QStringLiteral("报损"), QStringLiteral("借出"),     QStringLiteral("借入还出"),
                       QStringLiteral("赠送"), QStringLiteral("委外销售"), QStringLiteral("其他出仓")};
        return m;
    }();
    return k;
}

const StockBillKind& OtherIn()
{
    static const StockBillKind k = [] {
        StockBillKind m = make("FrmBillOtherIn", "GoodsOtherIn", "DetailOtherIn", StockMove::In, 1, "其他入仓",
                               "入库【", "】 仓库:", "QueryOtherIn");
        m.TypeColumn = QStringLiteral("TypeIn");
        m.TypeLabel = QStringLiteral("入仓类型:");
        m.TypeItems = {QStringLiteral("报溢"), QStringLiteral("借入"),     QStringLiteral("借出还入"),
                       QStringLiteral("受赠"), QStringLiteral("委销入仓"), QStringLiteral("其他入仓")};
        return m;
    }();
    return k;
}

const StockBillKind& MatOut()
{
    static const StockBillKind k = [] {
        StockBillKind m = make("FrmBillMatOut", "GoodsMatOut", "DetailMatOut", StockMove::Out, 2, "领料出仓",
                               "领料出仓【", "】仓库:", "QueryMatOut");
        m.WarningNeedsStorage = false;
        m.LoadsRecipe = true;
        return m;
    }();
    return k;
}

const StockBillKind& MatIn()
{
    static const StockBillKind k = [] {
        // A return stands in the ledger as a negative issue.
        StockBillKind m = make("FrmBillMatIn", "GoodsMatIn", "DetailMatIn", StockMove::In, 2, "退料入仓",
                               "退料入仓【", "】 仓库:", "QueryMatIn");
        // Stock still rises, because the move is In; only the ledger's out columns show minus
        // figures.
        m.LedgerSign = -1;
        m.StockCaptionByLine = true;
        return m;
    }();
    return k;
}

const StockBillKind& ProdIn()
{
    static const StockBillKind k = [] {
        // Finished goods enter at the workshop's cost typed on each line.
        StockBillKind m = make("FrmBillProdIn", "GoodsProdIn", "DetailProdIn", StockMove::In, 1, "产品入仓", "产品【",
                               "】入仓,仓库:", "QueryProdin");
        // WriteLine then copies the typed price and amount into the cost fields before posting.
        m.PostsAtLineAmount = true;
        m.StockCaptionByLine = true;
        return m;
    }();
    return k;
}

const StockBillKind& Check()
{
    static const StockBillKind k = make("FrmBillCheck", "GoodsCheck", "DetailGsC", StockMove::In, 1, "调整库存", "调整【",
                                        "】 仓库:", "QueryCheck");
    return k;
}

const StockBillKind& ChgPrice()
{
    static const StockBillKind k = [] {
        StockBillKind m = make("FrmBillChgPrice", "GoodsChgPrice", "DetailChgPrice", StockMove::In, 1, "成本调价",
                               "调整【", "】 仓库:", "Querychgprice");
        m.StockCaptionOfHeader = true;
        return m;
    }();
    return k;
}

} // namespace kinds

} // namespace stock
