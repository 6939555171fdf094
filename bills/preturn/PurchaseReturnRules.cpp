/*
 * Writes a purchase return and takes a stored one back: its master fields, refund, ledger rows,
 * stock movement and the marks on the purchase lines it returns. WriteMaster prepares the stock
 * rows and the money side, and WriteLine works out a line's cost, posts it and marks its source
 * line. ReverseLine undoes a line from the values stored in it, and DeleteMoneyRecords removes the
 * refund. The BillWrite passed to each step carries the connection, the poster, the bill number
 * and the flags that say whether stock is or was posted.
 */
#include "bills/preturn/PurchaseReturnRules.h"

#include "bills/posting/ExportStock.h"
#include "bills/base/ReturnPosting.h"
#include "bills/base/SettledBill.h"
#include "bills/posting/NextBillNo.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace bills {

const QString PurchaseReturnRules::RefundType = QStringLiteral("退货");
// Written into both the fund ledger and the goods ledger; rows already stored keep the old text if
// this wording changes.
const QString PurchaseReturnRules::LedgerType = QStringLiteral("进货退货");
const QString PurchaseReturnRules::RefundLedgerType = QStringLiteral("进货退货收款");
// Compared exactly with Header.FormType in WriteLine, where it decides whether tax is part of the
// cost.
const QString PurchaseReturnRules::VatInvoice = QStringLiteral("增值税发票");
const QString PurchaseReturnRules::SourceLineColumn = QStringLiteral("InLineId");

namespace {

const QString kFundBillNo = QStringLiteral("FundBillNo");
const QString kAccountNo = QStringLiteral("AccountNo");
const QString kPaySum = QStringLiteral("PaySum");

// Writing and deleting a refund both take this one description, so a deletion works on the same
// tables the refund was written to.
RefundBook refundBook()
{
    return {QStringLiteral("GoodsPay"), QStringLiteral("DetailPay"), QStringLiteral("Supplier"), PaymentPrefix,
            QStringLiteral("进货退货单"), TVLExportStock::BalanceAdd};
}

// Asked both when stock is posted and when it is undone, so a service line is left out in both
// directions.
bool isService(BillWrite& w, const QString& goodsId)
{
    return w.Poster->GetGoodsProp(goodsId) == TVLExportStock::ServiceGoods;
}

} // namespace

// Empty or unreadable text gives 0, which the rest of the class treats as no refund.
double PurchaseReturnRules::Refund() const
{
    return Header.PayText.trimmed().toDouble();
}

double PurchaseReturnRules::Discount() const
{
    return Header.DecSumText.trimmed().toDouble();
}

void PurchaseReturnRules::WriteMaster(BillWrite& w)
{
    // The new row starts with quantity 0, so only the posting of the lines moves stock. If a row
    // has appeared since the checks, DO NOTHING keeps its quantity and cost; the clause needs a
    // unique key over GoodsId and StorageNo.
    db::Connection& c = w.Connection;
    // Goods that had no stock row in their storage get the cost price the clerk gave, here and
    // not at the checks, so that a refused or failed save leaves no row behind.
    if (w.PostsNow)
        for (const PendingStockRow& p : PendingStockRows)
            c.execute(QStringLiteral("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) "
                                     "VALUES (:g, :s, 0, :p, 0) ON CONFLICT (GoodsId, StorageNo) DO NOTHING"),
                      {{QStringLiteral(":g"), p.GoodsId},
                       {QStringLiteral(":s"), p.StorageNo},
                       {QStringLiteral(":p"), p.CostPrice}});

    // The refund is written first because its number goes into the master row and into the
    // refund's ledger row.
    const double refund = Refund();
    const QString refundNo =
        WriteRefund(w, refundBook(), {Header.Dates, Header.Supplier, Header.Clerk, Header.AccountNo, refund});
    w.Master.set(QStringLiteral("Supplier"), Header.Supplier);
    w.Master.set(QStringLiteral("Dates"), Header.Dates);
    w.Master.set(QStringLiteral("OriginalNo"), Header.OriginalNo);
    w.Master.set(QStringLiteral("Operator"), core::Session().CurUserName);
    w.Master.set(QStringLiteral("Operationer"), Header.Clerk);
    w.Master.set(kFundBillNo, refundNo);
    // An account chosen without any refund is not stored.
    w.Master.set(kAccountNo, refund != 0 ? Header.AccountNo : QString());
    w.Master.set(QStringLiteral("BillInno"), SourceBill());
    w.Master.set(QStringLiteral("TotalSum"), Header.TotalSum);
    w.Master.set(QStringLiteral("Department"), Header.Department);
    w.Master.set(QStringLiteral("Remark"), Header.Remark);
    w.Master.set(QStringLiteral("DecSum"), Discount());
    w.Master.set(kPaySum, refund);
    w.Master.set(QStringLiteral("FormType"), Header.FormType);
    writeLedgerRows(w, refundNo);
    RefuseChangingSettledBill(w, PurchaseSettling(true));
}

// Writes one row for the goods under the bill's own number and, if money came back, a second one
// under the refund's number.
void PurchaseReturnRules::writeLedgerRows(BillWrite& w, const QString& refundNo)
{
    FundLedgerEntry e;
    e.FundBillNo = w.BillNo;
    e.Dates = Header.Dates;
    e.Brief = QStringLiteral("进货退货【") + Header.CurrentGoodsName + QStringLiteral("】等给【") + Header.SupplierName +
              QStringLiteral("】:") + Header.ClerkName + u':' + Header.Remark;
    e.AccountNo = QStringLiteral("库存商品");
    e.OriginalNo = Header.OriginalNo;
    e.Name = Header.SupplierName;
    // The goods row carries the total less the discount: 1000 with a discount of 50 gives 950.
    e.PaySum = Header.TotalSum - Discount();
    e.Optype = LedgerType;
    e.Client = Header.Supplier;
    e.ClientName = Header.SupplierName;
    e.Clerk = Header.Clerk;
    e.ClerkName = Header.ClerkName;
    w.Poster->WriteFundLedger(TVLExportStock::FundInsert, e);
    if (Refund() == 0) return;
    // The entry is reused, so date, original number, supplier and clerk carry over from the goods
    // row. PaySum has to be cleared below, or the goods amount would be booked again beside the
    // refund.
    e.FundBillNo = refundNo;
    e.Brief = u'【' + Header.AccountNo + QStringLiteral("】进货退货从【") + Header.SupplierName + QStringLiteral("】收款 :") +
              Header.ClerkName + u':' + Header.Remark;
    e.AccountNo = Header.AccountNo;
    e.GetSum = Refund();
    e.PaySum = 0;
    e.Optype = RefundLedgerType;
    w.Poster->WriteFundLedger(TVLExportStock::FundInsert, e);
}

// The sign is 1 when a line is written and -1 when it is undone; both directions go through here
// with the same kinds of amounts.
void PurchaseReturnRules::markSourceLine(BillWrite& w, const QVariant& sourceId, double sign, double qty, double sums,
                                         double cost)
{
    MarkReturned(w.Connection, PurchaseReturnSource(), sourceId, sign, qty, sums, cost);
}

void PurchaseReturnRules::WriteLine(BillWrite& w, BillRecord& line)
{
    const int priceDeci = core::Session().AcctSettings.PriceDeci;
    // Must come before the posting, which reads the storage from the line.
    if (line.text(QStringLiteral("StorageNo")).isEmpty()) line.set(QStringLiteral("StorageNo"), Header.StorageNo);
    line.set(QStringLiteral("OldBillNo"), SourceBill());
    const double qty = line.number(QStringLiteral("Quantity"));
    const double sums = line.number(QStringLiteral("Sums"));
    // With a VAT invoice the purchase tax was deductible, so the goods cost what they cost net.
    const double cost = Header.FormType == VatInvoice ? sums - line.number(QStringLiteral("TaxSums")) : sums;
    // With a VAT invoice, Sums 113 and TaxSums 13 give a cost of 100; with any other form type it
    // is 113. For a quantity of 3 and two price decimals, a cost of 100 gives a CostPrice of
    // 33.33. Since 3 times 33.33 is only 99.99, stock is posted from CostSum and not from the
    // price.
    line.set(QStringLiteral("CostSum"), cost);
    line.set(QStringLiteral("CostPrice"), qty != 0 ? core::RoundHalfAway(priceDeci, cost / qty) : 0.0);
    line.set(QStringLiteral("ItemIndex"), w.LineNumber);
    // PostLineStock reads CostSum and ItemIndex from the line, so both are set above. A bill that
    // does not post now still marks its source line below.
    if (w.PostsNow) PostLineStock(w, line);

    const QString goods = line.text(QStringLiteral("GoodsId"));
    QVariant source = line.value(SourceLineColumn);
    if (source.isNull() || source.toString().isEmpty()) {
        const qint64 found = FirstOpenLine(w.Connection, PurchaseReturnSource(), SourceBill(), goods);
        source = found ? QVariant(found) : QVariant();
    }
    if (source.isNull() || source.toString().isEmpty()) {
        // With no purchase line found the link is stored as null; nothing is marked now, and
        // UndoLineBookkeeping will skip the line later.
        line.set(SourceLineColumn, QVariant());
        return;
    }
    // The link found is kept in the line, so the undo takes the mark off the same purchase line
    // without searching again.
    line.set(SourceLineColumn, source.toLongLong());
    markSourceLine(w, source, 1, qty, sums, cost);
}

// Returns false for a service, which moves no stock and gets no goods ledger row.
bool PurchaseReturnRules::PostLineStock(BillWrite& w, BillRecord& line)
{
    const QString goods = line.text(QStringLiteral("GoodsId"));
    if (isService(w, goods)) return false;
    const QString storage = line.text(QStringLiteral("StorageNo"));
    const double qty = line.number(QStringLiteral("Quantity"));
    const double cost = line.number(QStringLiteral("CostSum"));
    w.Poster->PostAtGivenCost(TVLExportStock::ModeOut, goods, storage, qty, cost);
    GoodsLedgerEntry e;
    e.OpType = LedgerType;
    e.Dates = Header.Dates;
    e.BillNo = w.BillNo;
    e.GoodsId = goods;
    e.StorageNo = storage;
    // The poster gets positive amounts with ModeOut, while the ledger row is an entry in ModeIn
    // with negative ones: quantity 3 at cost 100 is written as -3 and -100, with the unit price
    // still positive.
    e.Qty = -qty;
    e.Price = qty != 0 ? core::RoundHalfAway(core::Session().AcctSettings.PriceDeci, cost / qty) : 0.0;
    e.CostSum = -cost;
    e.Brief = QStringLiteral("进货退货【") + line.text(QStringLiteral("GoodsName")) + QStringLiteral("】给【") +
              Header.SupplierName + QStringLiteral("】仓库:") + Header.StorageName + u':' + Header.ClerkName + u':' +
              Header.Remark;
    // ReverseLine finds the ledger row by bill, goods, storage and this index, which tells apart
    // two lines of the same goods and storage.
    e.ItemIndex = line.value(QStringLiteral("ItemIndex")).toInt();
    e.Sum = -cost;
    e.Client = Header.Supplier;
    e.ClientName = Header.SupplierName;
    e.Clerk = Header.Clerk;
    e.ClerkName = Header.ClerkName;
    w.Poster->WriteGoodsLedger(TVLExportStock::ModeIn, e);
    return true;
}

// The check for a settled bill stands before the deletion, so a refusal stops the step while the
// refund is still in place.
void PurchaseReturnRules::DeleteMoneyRecords(BillWrite& w)
{
    RefuseDeletingSettledBill(w, PurchaseSettling(true));
    DeleteRefund(w, refundBook());
}

// StoredPosted describes the bill as it was saved, which can differ from whether the new save
// posts. The ledger row is deleted only if stock was really undone, so services are passed over.
// The bookkeeping is undone in either case, because WriteLine marks the source line even without
// posting.
void PurchaseReturnRules::ReverseLine(BillWrite& w, const BillRecord& stored)
{
    if (w.StoredPosted && UndoLineStock(w, stored))
        w.Poster->DeleteGoodsLedgerRow(w.BillNo, stored.text(QStringLiteral("GoodsId")),
                                       stored.text(QStringLiteral("StorageNo")),
                                       stored.value(QStringLiteral("ItemIndex")).toInt());
    UndoLineBookkeeping(w, stored);
}

// Puts back the stored CostSum and not quantity times price, so goods that left at 100 come back
// at 100 and not at 99.99.
bool PurchaseReturnRules::UndoLineStock(BillWrite& w, const BillRecord& stored)
{
    const QString goods = stored.text(QStringLiteral("GoodsId"));
    if (isService(w, goods)) return false;
    w.Poster->PostAtGivenCost(TVLExportStock::ModeIn, goods, stored.text(QStringLiteral("StorageNo")),
                              stored.number(QStringLiteral("Quantity")), stored.number(QStringLiteral("CostSum")));
    return true;
}

// The amounts come from the stored line and are not worked out again, because the form type in the
// header may have changed since and would give another cost.
void PurchaseReturnRules::UndoLineBookkeeping(BillWrite& w, const BillRecord& stored)
{
    const QVariant source = stored.value(SourceLineColumn);
    if (!source.isNull() && !source.toString().isEmpty())
        markSourceLine(w, source, -1, stored.number(QStringLiteral("Quantity")), stored.number(QStringLiteral("Sums")),
                       stored.number(QStringLiteral("CostSum")));
}

} // namespace bills
