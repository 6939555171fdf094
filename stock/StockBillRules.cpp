/*
 * Turns a stock bill into its master fields, stock movements and goods-ledger rows, and takes a
 * stored line back again. WriteMaster has to come before the lines, since it creates the stock
 * rows they may post to. Each line is completed first and then posted, either through the shared
 * poster or, for a transfer, through the two-sided stock helper. The cost that results is stored
 * on the line, and the undo depends on it: ReverseLine works from the stored line alone and
 * removes ledger rows only after the stock is given back.
 */
#include "stock/StockBillRules.h"

#include "bills/posting/ExportStock.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlValue.h"
#include "platform/db/Statement.h"
#include "stock/LineColumns.h"

namespace stock {

using bills::BillRecord;
using bills::BillWrite;
using bills::TVLExportStock;

namespace {

const QString kStorageNo1 = QStringLiteral("StorageNo1");
const QString kStorageNo2 = QStringLiteral("StorageNo2");

// Transfers never reach this mapping or the next one; both callers send them to m_transfer first.
int undoMode(StockMove move)
{
    return move == StockMove::Out ? TVLExportStock::ModeIn : TVLExportStock::ModeOut;
}

int postMode(StockMove move)
{
    return move == StockMove::Out ? TVLExportStock::ModeOut : TVLExportStock::ModeIn;
}

} // namespace

void WritePendingStockRows(db::Connection& c, const QList<PendingStockRow>& rows)
{
    // The row starts with no quantity and no value, so it only supplies a price. If the list names
    // the same goods and storage twice, the first price stands and the second insert does nothing.
    for (const PendingStockRow& p : rows)
        c.execute(QStringLiteral("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) "
                                 "VALUES (:g, :s, 0, :p, 0) ON CONFLICT (GoodsId, StorageNo) DO NOTHING"),
                  {{QStringLiteral(":g"), p.GoodsId}, {QStringLiteral(":s"), p.StorageNo}, {QStringLiteral(":p"), p.CostPrice}});
}

QList<BillRecord> StoredLines(db::Connection& c, const QString& table, const QString& billNo)
{
    // A table name cannot be a bound parameter, so it is checked and quoted instead. Id settles
    // the order of lines that share an ItemIndex.
    db::Statement st(c, QStringLiteral("SELECT * FROM %1 WHERE BillNo = :b ORDER BY ItemIndex, Id")
                            .arg(db::quoteIdentifier(c.checkedTable(table))));
    st.bind(QStringLiteral(":b"), billNo);
    QList<BillRecord> out;
    while (st.step()) out.append(BillRecord::fromStatement(st));
    return out;
}

void StockBillRules::WriteMaster(BillWrite& w)
{
    // Goods that had no stock row in their storage get the cost price the clerk gave, here and
    // not at the checks, so that a refused or failed save leaves no row behind.
    if (w.PostsNow) WritePendingStockRows(w.Connection, PendingStockRows);
    BillRecord& m = w.Master;
    m.set(QStringLiteral("Dates"), db::dateToSql(Header.Dates));
    if (!Kind.TypeColumn.isEmpty()) m.set(Kind.TypeColumn, Header.Type);
    m.set(QStringLiteral("OriginalNo"), Header.OriginalNo);
    m.set(QStringLiteral("Operator"), core::Session().CurUserName);
    m.set(QStringLiteral("Remark"), Header.Remark);
    m.set(QStringLiteral("Clerk"), Header.Clerk);
    m.set(QStringLiteral("Department"), Header.Department);
    m.set(QStringLiteral("TotalSum"), Header.TotalSum);
}

// For an other issue this gives "出货【goods】仓库:storage:clerk:remark"; with an empty remark the text
// ends in the colon.
QString StockBillRules::brief(const QString& open, const QString& goodsName, const QString& storageName) const
{
    return open + goodsName + Kind.BriefClose + storageName + u':' + Header.ClerkName + u':' + Header.Remark;
}

void StockBillRules::WriteLine(BillWrite& w, BillRecord& line)
{
    if (Kind.isTransfer()) {
        // The header's storages always win over what a line carries.
        line.set(kStorageNo1, Header.StorageNo);
        line.set(kStorageNo2, Header.StorageNo2);
    } else if (line.text(kStorageNo).isEmpty()) {
        line.set(kStorageNo, Header.StorageNo);
    }
    // Must be set before posting: the ledger row takes its ItemIndex from the line, and
    // ReverseLine later finds the row by that number.
    line.set(kItemIndex, w.LineNumber);
    if (Kind.PostsAtLineAmount) {
        // The line's own amount is its cost, whatever the stock holds, also for the audit's posting.
        line.set(kCostPrice, line.number(kPrice));
        line.set(kCostSum, line.number(kSums));
    }
    if (w.PostsNow) PostLineStock(w, line);
}

bool StockBillRules::PostLineStock(BillWrite& w, BillRecord& line)
{
    if (Kind.isTransfer())
        postTransfer(w, line);
    else
        postIssueOrReceipt(w, line);
    return true;
}

void StockBillRules::postIssueOrReceipt(BillWrite& w, BillRecord& line)
{
    const core::TAcctSettings& s = core::Session().AcctSettings;
    TVLExportStock& poster = *w.Poster;
    const QString goods = line.text(kGoodsId);
    const QString storage = line.text(kStorageNo);
    const double qty = line.number(kQuantity);
    double costSum = 0;
    // Three sources of cost: the amount typed on the line, the stock's current cost, or the cost
    // the line already carries. The zero test in the second case catches lines added while editing
    // an old bill, and also re-costs a stored line whose cost was zero.
    if (Kind.PostsAtLineAmount) {
        costSum = line.number(kCostSum);
        poster.PostAtGivenCost(postMode(Kind.Move), goods, storage, qty, costSum);
    } else if (w.IsNew || line.number(kCostPrice) == 0) {
        costSum = poster.PostAtStockCost(postMode(Kind.Move), goods, storage, qty, line.number(kSums));
        // Read after the posting, so it reflects the stock row as the movement left it, while
        // costSum is the figure the posting itself returned.
        line.set(kCostPrice, poster.GetCostPrice(goods, storage));
    } else {
        // A stored line keeps the cost it was first posted at.
        costSum = core::RoundHalfAway(s.SumDeci, qty * line.number(kCostPrice));
        // A line first posted at 2.50 and edited from 3 to 5 pieces goes in at 12.50, whatever the
        // stock costs now.
        poster.PostAtGivenCost(postMode(Kind.Move), goods, storage, qty, costSum);
    }
    line.set(kCostSum, costSum);

    bills::GoodsLedgerEntry e;
    e.OpType = Kind.OpType;
    e.Dates = Header.Dates;
    e.BillNo = w.BillNo;
    e.GoodsId = goods;
    e.StorageNo = storage;
    // The sign applies to quantity, cost and amount but not to the price: a material return of 5
    // costing 50 is written as -5 and -50 at a unit price of 10.
    e.Qty = Kind.LedgerSign * qty;
    // A line without a quantity has no unit cost: nothing infinite reaches the ledger.
    e.Price = qty != 0 ? core::RoundHalfAway(s.PriceDeci, costSum / qty) : 0.0;
    e.CostSum = Kind.LedgerSign * costSum;
    e.Brief = brief(Kind.BriefOpen, line.text(QStringLiteral("GoodsName")), Header.StorageName);
    e.ItemIndex = line.value(kItemIndex).toInt();
    e.Sum = Kind.LedgerSign * line.number(kSums);
    e.Clerk = Header.Clerk;
    e.ClerkName = Header.ClerkName;
    poster.WriteGoodsLedger(Kind.LedgerMode, e);
}

// The two sides may carry different values. If TakeOut reports a cost of 4 for 10 pieces priced at
// 5, the out row shows 40 and the in row 50; the line keeps 40 as its CostSum and 50 as its Sums,
// and the undo needs both.
void StockBillRules::postTransfer(BillWrite& w, BillRecord& line)
{
    const QString goods = line.text(kGoodsId);
    const double qty = line.number(kQuantity);
    const double price = line.number(kPrice);
    const double sums = line.number(kSums);
    const TransferStock::OutResult out = m_transfer.TakeOut(w.Connection, goods, Header.StorageNo, qty, price, sums);
    line.set(kCostPrice, out.CostPrice);
    line.set(kCostSum, out.CostSum);
    m_transfer.BringIn(w.Connection, goods, Header.StorageNo2, qty, price, sums);

    bills::GoodsLedgerEntry e;
    e.Dates = Header.Dates;
    e.BillNo = w.BillNo;
    e.GoodsId = goods;
    e.Qty = qty;
    e.ItemIndex = line.value(kItemIndex).toInt();
    e.Sum = sums;
    e.Clerk = Header.Clerk;
    e.ClerkName = Header.ClerkName;
    const QString name = line.text(QStringLiteral("GoodsName"));

    // One entry serves both rows. The five fields that differ between the sides are set again
    // before the second write, so any further field that differs must be set in both blocks.
    e.OpType = Kind.OpType;
    e.StorageNo = Header.StorageNo;
    e.Price = out.CostPrice;
    e.CostSum = out.CostSum;
    e.Brief = brief(Kind.BriefOpen, name, Header.StorageName);
    w.Poster->WriteGoodsLedger(TVLExportStock::ModeOut, e);

    e.OpType = Kind.OpTypeIn;
    e.StorageNo = Header.StorageNo2;
    e.Price = price;
    e.CostSum = sums;
    e.Brief = brief(Kind.BriefOpenIn, name, Header.StorageName2);
    w.Poster->WriteGoodsLedger(TVLExportStock::ModeIn, e);
}

void StockBillRules::ReverseLine(BillWrite& w, const BillRecord& stored)
{
    // A stored bill that never moved stock has nothing to give back, so its lines are left alone
    // here.
    if (!w.StoredPosted || !UndoLineStock(w, stored)) return;
    const QString goods = stored.text(kGoodsId);
    const int item = stored.value(kItemIndex).toInt();
    // Storages come from the stored line, not the header, because the edit may have changed the
    // header since. A transfer left two ledger rows, one per storage.
    if (Kind.isTransfer()) {
        w.Poster->DeleteGoodsLedgerRow(w.BillNo, goods, stored.text(kStorageNo1), item);
        w.Poster->DeleteGoodsLedgerRow(w.BillNo, goods, stored.text(kStorageNo2), item);
        return;
    }
    w.Poster->DeleteGoodsLedgerRow(w.BillNo, goods, stored.text(kStorageNo), item);
}

bool StockBillRules::UndoLineStock(BillWrite& w, const BillRecord& stored)
{
    const QString goods = stored.text(kGoodsId);
    const double qty = stored.number(kQuantity);
    if (Kind.isTransfer()) {
        // Each side is undone with the sum it was posted at: the out storage regains CostSum, the
        // in storage gives up Sums.
        m_transfer.UndoOut(w.Connection, goods, stored.text(kStorageNo1), qty, stored.number(kPrice),
                           stored.number(kCostSum));
        m_transfer.UndoIn(w.Connection, goods, stored.text(kStorageNo2), qty, stored.number(kCostPrice),
                          stored.number(kSums));
        return true;
    }
    // A receipt of 10 that cost 50 is undone as an issue of 10 at 50, not at today's average.
    w.Poster->PostAtGivenCost(undoMode(Kind.Move), goods, stored.text(kStorageNo), qty, stored.number(kCostSum));
    return true;
}

} // namespace stock
