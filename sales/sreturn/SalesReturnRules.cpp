/*
 * Writes a sales return and takes a stored one back. Saving posts the refund and the fund ledger
 * rows with the master, then each line brings goods into stock and is counted on its source sales
 * line. Undoing mirrors this from the stored line values, so CostSum and the source link written
 * by a save must be exactly what was posted. Stock moves only when the bill is posted, while the
 * counting on the source line does not depend on that.
 */
#include "sales/sreturn/SalesReturnRules.h"

#include "bills/base/ReturnPosting.h"
#include "bills/base/SettledBill.h"
#include "bills/posting/ExportStock.h"
#include "bills/posting/NextBillNo.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"

namespace sales {

using bills::BillRecord;
using bills::BillWrite;
using bills::TVLExportStock;

const QString SalesReturnRules::LedgerType = QStringLiteral("销售退货");
const QString SalesReturnRules::RefundLedgerType = QStringLiteral("销售退货付款");
const QString SalesReturnRules::SourceLineColumn = QStringLiteral("OutLineId");

namespace {

// Saving and deleting a refund share this description, so the delete looks in the same tables the
// save wrote to.
bills::RefundBook refundBook()
{
    return {QStringLiteral("GoodsGet"), QStringLiteral("DetailGet"), QStringLiteral("Client"), bills::ReceiptPrefix,
            QStringLiteral("销售退货单"), TVLExportStock::BalanceSubtract};
}

bool isService(BillWrite& w, const QString& goodsId)
{
    return w.Poster->GetGoodsProp(goodsId) == TVLExportStock::ServiceGoods;
}

} // namespace

// Empty text or text that is not a plain number converts to 0, which the code below treats as no
// refund.
double SalesReturnRules::Refund() const
{
    return Header.PayText.trimmed().toDouble();
}

double SalesReturnRules::Discount() const
{
    return Header.DecSumText.trimmed().toDouble();
}

void SalesReturnRules::WriteMaster(BillWrite& w)
{
    const double refund = Refund();
    // The refund goes first because its number is stored in the master and keys the payment row of
    // the ledger.
    const QString refundNo =
        bills::WriteRefund(w, refundBook(), {Header.Dates, Header.Client, Header.Clerk, Header.AccountNo, refund});
    w.Master.set(QStringLiteral("Client"), Header.Client);
    w.Master.set(QStringLiteral("Dates"), Header.Dates);
    w.Master.set(QStringLiteral("OriginalNo"), Header.OriginalNo);
    w.Master.set(QStringLiteral("Operator"), core::Session().CurUserName);
    w.Master.set(QStringLiteral("Operationer"), Header.Clerk);
    w.Master.set(QStringLiteral("FundBillNo"), refundNo);
    w.Master.set(QStringLiteral("AccountNo"), refund != 0 ? Header.AccountNo : QString());
    w.Master.set(QStringLiteral("BillOutNo"), SourceBill());
    w.Master.set(QStringLiteral("TotalSum"), Header.TotalSum);
    w.Master.set(QStringLiteral("Department"), Header.Department);
    w.Master.set(QStringLiteral("Remark"), Header.Remark);
    w.Master.set(QStringLiteral("DecSum"), Discount());
    w.Master.set(QStringLiteral("PaySum"), refund);
    w.Master.set(QStringLiteral("FormType"), Header.FormType);
    writeLedgerRows(w, refundNo);
    // The refund and ledger rows are already written at this point, so a refusal here relies on
    // the caller's transaction being rolled back.
    bills::RefuseChangingSettledBill(w, bills::SalesSettling(true));
}

// Writes one row for the return under the bill's number and, when money was refunded, a second
// under the refund's number. With a total of 500, a discount of 20 and a refund of 300, the first
// row has GetSum 480 and the second PaySum 300.
void SalesReturnRules::writeLedgerRows(BillWrite& w, const QString& refundNo)
{
    bills::FundLedgerEntry e;
    e.FundBillNo = w.BillNo;
    e.Dates = Header.Dates;
    e.Brief = QStringLiteral("销售退货【") + Header.CurrentGoodsName + QStringLiteral("】等,给【") + Header.ClientName +
              QStringLiteral("】:") + Header.ClerkName + u':' + Header.Remark;
    e.AccountNo = QStringLiteral("库存商品");
    e.OriginalNo = Header.OriginalNo;
    e.Name = Header.ClientName;
    e.GetSum = Header.TotalSum - Discount();
    e.Optype = LedgerType;
    e.Client = Header.Client;
    e.ClientName = Header.ClientName;
    e.Clerk = Header.Clerk;
    e.ClerkName = Header.ClerkName;
    w.Poster->WriteFundLedger(TVLExportStock::FundInsert, e);
    if (Refund() == 0) return;
    e.FundBillNo = refundNo;
    e.Brief = u'【' + Header.AccountNo + QStringLiteral("】销售退货付款给【") + Header.ClientName + QStringLiteral("】:") +
              Header.ClerkName + u':' + Header.Remark;
    e.AccountNo = Header.AccountNo;
    // The entry is reused from the first row, so without this reset the payment row would carry
    // the return's net sum as well.
    e.GetSum = 0;
    e.PaySum = Refund();
    e.Optype = RefundLedgerType;
    w.Poster->WriteFundLedger(TVLExportStock::FundInsert, e);
}

// Storage and ItemIndex are filled in before the stock posting because it reads both, and the
// posting comes before MarkReturned because it sets the CostSum passed there.
void SalesReturnRules::WriteLine(BillWrite& w, BillRecord& line)
{
    if (line.text(QStringLiteral("StorageNo")).isEmpty()) line.set(QStringLiteral("StorageNo"), Header.StorageNo);
    line.set(QStringLiteral("OldBillNo"), SourceBill());
    line.set(QStringLiteral("ItemIndex"), w.LineNumber);
    if (w.PostsNow) PostLineStock(w, line);

    const QString goods = line.text(QStringLiteral("GoodsId"));
    QVariant source = line.value(SourceLineColumn);
    // A line without a link is matched by its goods to a line of the source bill; a result of 0
    // means none was found.
    if (source.isNull() || source.toString().isEmpty()) {
        const qint64 found = bills::FirstOpenLine(w.Connection, bills::SalesReturnSource(), SourceBill(), goods);
        source = found ? QVariant(found) : QVariant();
    }
    // An unlinked line is stored with a null link and counted nowhere, which is how the undo knows
    // to skip it.
    if (source.isNull()) {
        line.set(SourceLineColumn, QVariant());
        return;
    }
    line.set(SourceLineColumn, source.toLongLong());
    bills::MarkReturned(w.Connection, bills::SalesReturnSource(), source, 1, line.number(QStringLiteral("Quantity")),
                        line.number(QStringLiteral("Sums")), line.number(QStringLiteral("CostSum")));
}

// Returns false for service goods, which move no stock and get no goods ledger row; their cost
// fields stay as they were.
bool SalesReturnRules::PostLineStock(BillWrite& w, BillRecord& line)
{
    const core::TAcctSettings& s = core::Session().AcctSettings;
    const QString goods = line.text(QStringLiteral("GoodsId"));
    if (isService(w, goods)) return false;
    const QString storage = line.text(QStringLiteral("StorageNo"));
    const double qty = line.number(QStringLiteral("Quantity"));
    const double sums = line.number(QStringLiteral("Sums"));
    // This must precede the posting at stock cost. A second line of the same goods and storage
    // finds the row present and inserts nothing.
    const auto price = CostPrices.constFind(StockKey(goods, storage));
    if (price != CostPrices.constEnd())
        // The cost price the clerk gave for goods without stock becomes their stock row.
        w.Connection.execute(QStringLiteral("INSERT INTO GoodsStock (GoodsId, StorageNo, CostPrice, Quantity, CostSum) "
                                            "SELECT :g, :s, :p, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GoodsStock "
                                            "WHERE GoodsId = :g AND StorageNo = :s)"),
                             {{QStringLiteral(":g"), goods}, {QStringLiteral(":s"), storage}, {QStringLiteral(":p"), *price}});
    const double storedCost = line.number(QStringLiteral("CostPrice"));
    double cost = 0;
    // A new bill, or a line with no cost yet, takes its cost from stock. An edited line keeps the
    // cost price it was saved with: 4 pieces at 2.5 go back in at 10, even if the stock cost has
    // changed since.
    if (w.IsNew || storedCost == 0) {
        cost = w.Poster->PostAtStockCost(TVLExportStock::ModeIn, goods, storage, qty, sums);
        line.set(QStringLiteral("CostPrice"), qty != 0 ? core::RoundHalfAway(s.PriceDeci, cost / qty) : 0.0);
    } else {
        cost = core::RoundHalfAway(s.SumDeci, qty * storedCost);
        w.Poster->PostAtGivenCost(TVLExportStock::ModeIn, goods, storage, qty, cost);
    }
    line.set(QStringLiteral("CostSum"), cost);

    bills::GoodsLedgerEntry e;
    e.OpType = LedgerType;
    e.Dates = Header.Dates;
    e.BillNo = w.BillNo;
    e.GoodsId = goods;
    e.StorageNo = storage;
    // The row is booked as an outward movement with negative figures, so a return of 4 costing 10
    // appears as -4 and -10 and offsets sales. Price is computed from the unsigned values and
    // stays positive.
    e.Qty = -qty;
    e.Price = qty != 0 ? core::RoundHalfAway(s.PriceDeci, cost / qty) : 0.0;
    e.CostSum = -cost;
    e.Brief = QStringLiteral("退货【") + line.text(QStringLiteral("GoodsName")) + QStringLiteral("】从【") + Header.ClientName +
              QStringLiteral("】仓库:") + Header.StorageName + u':' + Header.ClerkName + u':' + Header.Remark;
    e.ItemIndex = line.value(QStringLiteral("ItemIndex")).toInt();
    e.Sum = -sums;
    e.Client = Header.Client;
    e.ClientName = Header.ClientName;
    e.Clerk = Header.Clerk;
    e.ClerkName = Header.ClerkName;
    w.Poster->WriteGoodsLedger(TVLExportStock::ModeOut, e);
    return true;
}

void SalesReturnRules::DeleteMoneyRecords(BillWrite& w)
{
    // The check runs before the refund is deleted, so a refusal leaves the refund in place.
    bills::RefuseDeletingSettledBill(w, bills::SalesSettling(true));
    bills::DeleteRefund(w, refundBook());
}

// A bill that was not posted has no stock or ledger row to take back. The bookkeeping is undone
// either way, because WriteLine counts the return even when it does not post.
void SalesReturnRules::ReverseLine(BillWrite& w, const BillRecord& stored)
{
    if (w.StoredPosted && UndoLineStock(w, stored))
        w.Poster->DeleteGoodsLedgerRow(w.BillNo, stored.text(QStringLiteral("GoodsId")),
                                       stored.text(QStringLiteral("StorageNo")),
                                       stored.value(QStringLiteral("ItemIndex")).toInt());
    UndoLineBookkeeping(w, stored);
}

bool SalesReturnRules::UndoLineStock(BillWrite& w, const BillRecord& stored)
{
    const QString goods = stored.text(QStringLiteral("GoodsId"));
    if (isService(w, goods)) return false;
    // Uses the stored CostSum rather than the present stock cost, so a line that brought in 10
    // takes out 10.
    w.Poster->PostAtGivenCost(TVLExportStock::ModeOut, goods, stored.text(QStringLiteral("StorageNo")),
                              stored.number(QStringLiteral("Quantity")), stored.number(QStringLiteral("CostSum")));
    return true;
}

// The factor -1 takes off the same quantity, sum and cost that WriteLine added with 1, so the
// values must come from the stored line, not an edited one.
void SalesReturnRules::UndoLineBookkeeping(BillWrite& w, const BillRecord& stored)
{
    const QVariant source = stored.value(SourceLineColumn);
    if (!source.isNull() && !source.toString().isEmpty())
        bills::MarkReturned(w.Connection, bills::SalesReturnSource(), source, -1, stored.number(QStringLiteral("Quantity")),
                            stored.number(QStringLiteral("Sums")), stored.number(QStringLiteral("CostSum")));
}

} // namespace sales
