/*
 * Books what a sales bill does to money, stock and ledgers, and takes it back when the bill is
 * changed or deleted. WriteMaster brings the receipt, the account balance and the fund ledger in
 * line with Header; WriteLine records prices and order progress and, when the bill posts now,
 * moves the stock. ReverseLine and DeleteMoneyRecords work from the stored records rather than
 * from Header, so the amounts given back are those once booked. The methods share Header, the cost
 * prices in CostPrices and a cache of prepared statements.
 */
#include "sales/SalesBillRules.h"

#include "bills/base/ReturnPosting.h"
#include "bills/base/SettledBill.h"
#include "bills/posting/ExportStock.h"
#include "bills/posting/NextBillNo.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlValue.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"

#include <cmath>

namespace sales {

using bills::BillRecord;
using bills::BillWrite;
using bills::TVLExportStock;

// These texts are written into the rows as pay type and operation type, so rows already stored
// keep the old wording if one is changed.
const QString SalesBillRules::ReceiptType = QStringLiteral("应收款");
const QString SalesBillRules::SaleOpType = QStringLiteral("销售出仓");
const QString SalesBillRules::ReceiptOpType = QStringLiteral("销售收款");

namespace {

// Reads an amount typed as text: blank counts as 0, and anything that is not a plain number
// throws. "1200.5" is accepted, "1,200" is not, since the conversion knows no thousands separator.
double amountOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) throw sys::Error(QStringLiteral("金额 %1 不是数字").arg(t));
    return v;
}

QString K(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

SalesBillRules::SalesBillRules() = default;
SalesBillRules::~SalesBillRules() = default;

// Parsed from the header text on each call, so it follows the current text and throws when that is
// not a number.
double SalesBillRules::Payment() const
{
    return amountOf(Header.PayText);
}

double SalesBillRules::Discount() const
{
    return amountOf(Header.DecSumText);
}

// Returns the prepared statement for this SQL text, preparing it only once per connection, which
// spares repeated preparation when a bill has many lines. The reference lasts until a call with
// another connection, and asking for the same text again resets it, so one use has to be finished
// before the next.
db::Statement& SalesBillRules::plan(db::Connection& c, const QString& sql)
{
    // Statements belong to the connection they were prepared on, so another connection empties the
    // cache.
    if (m_planned != &c) {
        m_plans.clear();
        m_planned = &c;
    }
    std::shared_ptr<db::Statement>& st = m_plans[sql];
    if (!st) {
        st = std::make_shared<db::Statement>(c, sql);
    } else {
        // A reused statement is reset and loses its old values, so nothing from the previous line
        // can slip into the next.
        st->reset();
        st->clearBindings();
    }
    return *st;
}

// Brings the receipt, account and fund ledger in line with the header and fills the master record.
// There are three receipt cases: an existing one with a payment is rewritten under its number, an
// existing one without a payment is deleted, and a first payment creates a new one.
void SalesBillRules::WriteMaster(BillWrite& w)
{
    db::Connection& c = w.Connection;
    // Payment, discount and credit days are parsed before the first statement, so a bad entry in
    // them throws while this method has written nothing.
    const double pay = Payment();
    const double discount = Discount();
    bool daysOk = true;
    // Blank means 0 days; "30" is accepted, while "30.5" throws.
    const int days = Header.LimitDay.trimmed().isEmpty() ? 0 : Header.LimitDay.trimmed().toInt(&daysOk);
    if (!daysOk) throw sys::Error(QStringLiteral("收款期限不是整数"));

    // The money of the stored bill comes back first: its receipt is rewritten or removed, its
    // account gives back what it took.
    QString receiptNo;
    if (!w.IsNew) {
        receiptNo = w.Stored.text(QStringLiteral("FundBillNo"));
        const QString oldAccount = w.Stored.text(QStringLiteral("AccountNo"));
        if (!receiptNo.isEmpty()) {
            if (pay != 0) {
                db::Statement& up = plan(c, K("UPDATE GoodsGet SET Dates = :d, Client = :c, PaySum = :p, Operator = :o, "
                                              "AccountNo = :a, Clerk = :k WHERE FundBillNo = :n"));
                up.bind(QStringLiteral(":d"), db::dateToSql(Header.Dates));
                up.bind(QStringLiteral(":c"), Header.Client);
                up.bind(QStringLiteral(":p"), pay);
                up.bind(QStringLiteral(":o"), core::Session().CurUserName);
                up.bind(QStringLiteral(":a"), Header.AccountNo);
                up.bind(QStringLiteral(":k"), Header.Clerk);
                up.bind(QStringLiteral(":n"), receiptNo);
                up.execute();
                db::Statement& dt = plan(c, K("UPDATE DetailGet SET ThisPay = :p, Dates = :d, TotalSum = :t, DecSum = :x "
                                              "WHERE FundBillNo = :n"));
                dt.bind(QStringLiteral(":p"), pay);
                dt.bind(QStringLiteral(":d"), db::dateToSql(Header.Dates));
                dt.bind(QStringLiteral(":t"), Header.TotalSum);
                dt.bind(QStringLiteral(":x"), discount);
                dt.bind(QStringLiteral(":n"), receiptNo);
                dt.execute();
            } else {
                // The detail rows go before the receipt they belong to.
                for (const char* sql : {"DELETE FROM DetailGet WHERE FundBillNo = :n", "DELETE FROM GoodsGet WHERE FundBillNo = :n"}) {
                    db::Statement& del = plan(c, K(sql));
                    del.bind(QStringLiteral(":n"), receiptNo);
                    del.execute();
                }
            }
        }
        // Takes back the stored payment in full; the new one is added further down. Going from 100
        // on account A to 80 on account B gives A minus 100 and B plus 80, and on one and the same
        // account the net change is minus 20.
        if (!oldAccount.isEmpty())
            w.Poster->AdjustAccountBalance(TVLExportStock::BalanceSubtract, oldAccount,
                                           w.Stored.number(QStringLiteral("PaySum")));
    }
    // Kept before a new number may be assigned, because the ledger clean-up below needs the number
    // the stored bill had.
    const QString oldReceiptNo = receiptNo;
    // Reached for a new bill with a payment and for a stored one that had no receipt until now.
    if (receiptNo.isEmpty() && pay != 0) {
        receiptNo = bills::NextBillNo(c, QStringLiteral("GoodsGet"), QStringLiteral("FundBillNo"), bills::ReceiptPrefix);
        db::Statement& get = plan(c, K("INSERT INTO GoodsGet (FundBillNo, Dates, Client, PayType, PaySum, AccountNo, Clerk, "
                                       "Operator, Remarks, Isover) VALUES (:n, :d, :c, :t, :p, :a, :k, :o, :r, 1)"));
        get.bind(QStringLiteral(":n"), receiptNo);
        get.bind(QStringLiteral(":d"), db::dateToSql(Header.Dates));
        get.bind(QStringLiteral(":c"), Header.Client);
        get.bind(QStringLiteral(":t"), ReceiptType);
        get.bind(QStringLiteral(":p"), pay);
        get.bind(QStringLiteral(":a"), Header.AccountNo);
        get.bind(QStringLiteral(":k"), Header.Clerk);
        get.bind(QStringLiteral(":o"), core::Session().CurUserName);
        get.bind(QStringLiteral(":r"), QStringLiteral("销售单") + w.BillNo);
        get.execute();
        // Links the receipt to this bill, with the bill's total and discount beside the amount
        // paid.
        db::Statement& line = plan(c, K("INSERT INTO DetailGet (FundBillNo, BillNo, Dates, TotalSum, DecSum, ThisPay, Settle) "
                                        "VALUES (:n, :b, :d, :t, :x, :p, 0)"));
        line.bind(QStringLiteral(":n"), receiptNo);
        line.bind(QStringLiteral(":b"), w.BillNo);
        line.bind(QStringLiteral(":d"), db::dateToSql(Header.Dates));
        line.bind(QStringLiteral(":t"), Header.TotalSum);
        line.bind(QStringLiteral(":x"), discount);
        line.bind(QStringLiteral(":p"), pay);
        line.execute();
    }

    BillRecord& m = w.Master;
    m.set(QStringLiteral("Client"), Header.Client);
    m.set(QStringLiteral("Dates"), db::dateToSql(Header.Dates));
    m.set(QStringLiteral("OriginalNo"), Header.OriginalNo);
    m.set(QStringLiteral("Operator"), core::Session().CurUserName);
    m.set(QStringLiteral("Operationer"), Header.Clerk);
    m.set(QStringLiteral("limitDay"), days);
    m.set(QStringLiteral("FormType"), Header.FormType);
    m.set(QStringLiteral("DeliAddr"), Header.DeliAddr);
    m.set(QStringLiteral("DecSum"), discount);
    m.set(QStringLiteral("TotalSum"), Header.TotalSum);
    m.set(QStringLiteral("Department"), Header.Department);
    m.set(QStringLiteral("PaySum"), pay);
    // Without a payment both the account and the receipt number are cleared, so a later change or
    // deletion finds no money to take back.
    m.set(QStringLiteral("AccountNo"), pay != 0 ? Header.AccountNo : QString());
    m.set(QStringLiteral("FundBillNo"), pay != 0 ? receiptNo : QString());
    // A blank entry is stored as null, which keeps it distinct from an entered 0.
    m.set(QStringLiteral("AZhe"), Header.AZhe.trimmed().isEmpty() ? QVariant() : QVariant(amountOf(Header.AZhe)));
    m.set(QStringLiteral("Remark"), Header.Remark);
    // Set only when the bill is first written; a later change leaves the debt recorded then.
    if (w.IsNew) m.set(QStringLiteral("LastNotpay"), Header.ClientDebt);
    if (pay != 0 && !Header.AccountNo.isEmpty())
        w.Poster->AdjustAccountBalance(TVLExportStock::BalanceAdd, Header.AccountNo, pay);

    // The ledger rows of the old receipt number go too when the money was taken off.
    bills::FundLedgerEntry drop;
    drop.FundBillNo = oldReceiptNo.isEmpty() ? receiptNo : oldReceiptNo;
    w.Poster->WriteFundLedger(TVLExportStock::FundDelete, drop);
    // The bill's own ledger rows are removed as well, because writeLedger inserts them anew and a
    // changed bill would otherwise have them twice.
    drop.FundBillNo = w.BillNo;
    w.Poster->WriteFundLedger(TVLExportStock::FundDelete, drop);
    writeLedger(w, pay != 0 ? receiptNo : QString());
    bills::RefuseChangingSettledBill(w, bills::SalesSettling(false));
}

// Writes one fund ledger row for the goods sold and, if there is a receipt, a second one for the
// money received. It only inserts, so the old rows have to be deleted beforehand.
void SalesBillRules::writeLedger(BillWrite& w, const QString& receiptNo)
{
    const SalesHeader& h = Header;
    bills::FundLedgerEntry e;
    e.FundBillNo = w.BillNo;
    e.Dates = h.Dates;
    e.Brief = QStringLiteral("销售【") + h.LastGoodsName + QStringLiteral("】等,给【") + h.ClientName + QStringLiteral("】:") +
              h.ClerkName + QLatin1Char(':') + h.Remark;
    e.AccountNo = QStringLiteral("库存商品");
    e.OriginalNo = h.OriginalNo;
    e.Name = h.ClientName;
    e.GetSum = 0;
    // The row carries what the client owes for the goods: a total of 1000 with a discount of 50
    // gives 950.
    e.PaySum = core::RoundHalfAway(4, h.TotalSum - Discount());
    e.Optype = SaleOpType;
    e.Client = h.Client;
    e.ClientName = h.ClientName;
    e.Clerk = h.Clerk;
    e.ClerkName = h.ClerkName;
    w.Poster->WriteFundLedger(TVLExportStock::FundInsert, e);
    if (receiptNo.isEmpty()) return;
    // The same entry is reused for the receipt: date, client and clerk carry over, while number,
    // text, account, sums and type are replaced. The amount moves from PaySum to GetSum.
    e.FundBillNo = receiptNo;
    e.Brief = QStringLiteral("【") + h.AccountNo + QStringLiteral("】收到【") + h.ClientName + QStringLiteral("】销售款:") +
              h.ClerkName + QLatin1Char(':') + h.Remark;
    e.AccountNo = h.AccountNo;
    e.GetSum = Payment();
    e.PaySum = 0;
    e.Optype = ReceiptOpType;
    w.Poster->WriteFundLedger(TVLExportStock::FundInsert, e);
}

// Keeps the last price and rebate per client and goods item. If a bill has the same item on two
// lines, the line written later wins.
void SalesBillRules::rememberPrice(BillWrite& w, const BillRecord& line)
{
    db::Connection& c = w.Connection;
    const QString goods = line.text(QStringLiteral("GoodsId"));
    db::Statement& up = plan(c, K("UPDATE ClientPrice SET Price = :p, Rebate = :r WHERE Goodsid = :g AND Client = :c"));
    up.bind(QStringLiteral(":p"), line.number(QStringLiteral("Price")));
    up.bind(QStringLiteral(":r"), line.number(QStringLiteral("Rebate")));
    up.bind(QStringLiteral(":g"), goods);
    up.bind(QStringLiteral(":c"), Header.Client);
    // A count above 0 means the pair was already there; otherwise it is inserted.
    if (up.execute() > 0) return;
    db::Statement& ins = plan(c, K("INSERT INTO ClientPrice (Goodsid, Client, Price, Rebate) VALUES (:g, :c, :p, :r)"));
    ins.bind(QStringLiteral(":g"), goods);
    ins.bind(QStringLiteral(":c"), Header.Client);
    ins.bind(QStringLiteral(":p"), line.number(QStringLiteral("Price")));
    ins.bind(QStringLiteral(":r"), line.number(QStringLiteral("Rebate")));
    ins.execute();
}

// Adds to the delivered quantity of an order line. A negative quantity takes it back: an empty
// BeQuantity becomes 5 after adding 5 and 0 after adding -5. Writing and undoing choose the row by
// the same order, so they meet the same one while the order's lines stay as they are.
void SalesBillRules::addOrderQuantity(BillWrite& w, const QString& orderNo, const QString& goodsId, double quantity)
{
    // The first line of the order with the goods; an order without it changes nothing.
    db::Statement& st = plan(w.Connection, K("UPDATE DetailOutOrder SET BeQuantity = COALESCE(BeQuantity, 0) + :q "
                                             "WHERE ID = (SELECT ID FROM DetailOutOrder WHERE BillNo = :o AND GoodsId = :g "
                                             "ORDER BY ItemIndex, ID LIMIT 1)"));
    st.bind(QStringLiteral(":q"), quantity);
    st.bind(QStringLiteral(":o"), orderNo);
    st.bind(QStringLiteral(":g"), goodsId);
    st.execute();
}

// Completes the line and records its effects. The storage and the line number have to be set
// before the stock is posted, since the posting and its ledger row take both from the line.
void SalesBillRules::WriteLine(BillWrite& w, BillRecord& line)
{
    rememberPrice(w, line);
    // A line without a storage of its own takes the one of the header.
    if (line.text(QStringLiteral("StorageNo")).isEmpty()) line.set(QStringLiteral("StorageNo"), Header.StorageNo);
    // The goods ledger row carries this number too, and ReverseLine uses it to find the row again.
    line.set(QStringLiteral("ItemIndex"), w.LineNumber);
    const QString goods = line.text(QStringLiteral("GoodsId"));
    {
        db::Statement& st = plan(w.Connection, K("UPDATE Goods SET LastSalePrice = :p WHERE Id = :g"));
        st.bind(QStringLiteral(":p"), line.number(QStringLiteral("Price")));
        st.bind(QStringLiteral(":g"), goods);
        st.execute();
    }
    const QString orderNo = line.text(QStringLiteral("OrderNo"));
    if (!orderNo.isEmpty()) addOrderQuantity(w, orderNo, goods, line.number(QStringLiteral("Quantity")));

    // A bill that does not post yet still updates prices and order progress, but moves no stock
    // and gets no cost here.
    if (w.PostsNow) PostLineStock(w, line);
}

// Takes the line's quantity out of stock, puts the cost on the line and writes the goods ledger
// row. Returns false for service goods, which have no stock and so get neither a cost nor a ledger
// row.
bool SalesBillRules::PostLineStock(BillWrite& w, BillRecord& line)
{
    const core::TAcctSettings& s = core::Session().AcctSettings;
    const QString goods = line.text(QStringLiteral("GoodsId"));
    if (w.Poster->GetGoodsProp(goods) == TVLExportStock::ServiceGoods) return false;
    const QString storage = line.text(QStringLiteral("StorageNo"));
    const double qty = line.number(QStringLiteral("Quantity"));
    const QString key = StockKey(goods, storage);
    // This has to come before the posting, so that the row with the given cost price is there when
    // the stock is costed. An existing row stays untouched, even if its quantity is 0.
    if (CostPrices.contains(key)) {
        // The cost price the clerk gave for a goods item without stock becomes its stock row.
        db::Statement& st = plan(w.Connection, K("INSERT INTO GoodsStock (GoodsId, StorageNo, CostPrice, Quantity, CostSum) "
                                                 "SELECT :g, :s, :p, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GoodsStock "
                                                 "WHERE GoodsId = :g AND StorageNo = :s)"));
        st.bind(QStringLiteral(":g"), goods);
        st.bind(QStringLiteral(":s"), storage);
        st.bind(QStringLiteral(":p"), CostPrices.value(key));
        st.execute();
    }
    const double storedCost = line.number(QStringLiteral("CostPrice"));
    double costSum = 0;
    // A new bill, or a line without a cost yet, goes out at the cost the stock has now. A changed
    // bill keeps the cost price on its line: 6 pieces at 2.5 go out for 15 even if the stock cost
    // has moved since.
    if (w.IsNew || storedCost == 0) {
        double costPrice = 0;
        costSum = w.Poster->PostAtStockCost(TVLExportStock::ModeOut, goods, storage, qty, 0, &costPrice);
        line.set(QStringLiteral("CostPrice"), costPrice);
    } else {
        costSum = core::RoundHalfAway(s.SumDeci, qty * storedCost);
        w.Poster->PostAtGivenCost(TVLExportStock::ModeOut, goods, storage, qty, costSum);
    }
    line.set(QStringLiteral("CostSum"), costSum);

    // The ledger price is the unit cost derived from the cost sum, not the selling price: a cost
    // sum of 10 for 4 pieces gives 2.5.
    bills::GoodsLedgerEntry e;
    e.OpType = SaleOpType;
    e.Dates = Header.Dates;
    e.BillNo = w.BillNo;
    e.GoodsId = goods;
    e.StorageNo = storage;
    e.Qty = qty;
    // A line without a quantity has no unit cost: nothing infinite reaches the ledger.
    e.Price = qty != 0 ? core::RoundHalfAway(s.PriceDeci, costSum / qty) : 0.0;
    e.CostSum = costSum;
    e.Brief = QStringLiteral("销货【") + line.text(QStringLiteral("GoodsName")) + QStringLiteral("】给【") + Header.ClientName +
              QStringLiteral("】仓库:") + Header.StorageName + QLatin1Char(':') + Header.ClerkName + QLatin1Char(':') +
              Header.Remark;
    e.ItemIndex = line.value(QStringLiteral("ItemIndex")).toInt();
    // The selling amount of the line, recorded beside its cost so that both can be read from one
    // row.
    e.Sum = line.number(QStringLiteral("Sums"));
    e.Client = Header.Client;
    e.ClientName = Header.ClientName;
    e.Clerk = Header.Clerk;
    e.ClerkName = Header.ClerkName;
    w.Poster->WriteGoodsLedger(TVLExportStock::ModeOut, e);
    return true;
}

// Removes the bill's money side: its ledger rows, then the receipt with its ledger rows, and
// finally the amount on the account.
void SalesBillRules::DeleteMoneyRecords(BillWrite& w)
{
    // Both refusals are checked before anything is deleted.
    bills::RefuseDeletingReturnedBill(w, bills::SalesReturnSource());
    bills::RefuseDeletingSettledBill(w, bills::SalesSettling(false));
    db::Connection& c = w.Connection;
    bills::FundLedgerEntry drop;
    drop.FundBillNo = w.BillNo;
    w.Poster->WriteFundLedger(TVLExportStock::FundDelete, drop);
    const QString receiptNo = w.Stored.text(QStringLiteral("FundBillNo"));
    const QString account = w.Stored.text(QStringLiteral("AccountNo"));
    // WriteMaster stores a receipt number whenever there is a payment, so without one no money has
    // to be returned.
    if (receiptNo.isEmpty()) return;
    drop.FundBillNo = receiptNo;
    w.Poster->WriteFundLedger(TVLExportStock::FundDelete, drop);
    for (const char* sql : {"DELETE FROM DetailGet WHERE FundBillNo = :n", "DELETE FROM GoodsGet WHERE FundBillNo = :n"}) {
        db::Statement& del = plan(c, K(sql));
        del.bind(QStringLiteral(":n"), receiptNo);
        del.execute();
    }
    // The stored amount, not the one shown: only what the account took is given back.
    if (!account.isEmpty())
        w.Poster->AdjustAccountBalance(TVLExportStock::BalanceSubtract, account, w.Stored.number(QStringLiteral("PaySum")));
}

// Undoes a stored line. The order quantity is taken back in any case, the stock only if the stored
// bill had been posted, and the goods ledger row only if stock was really moved. The remembered
// client price and the last sale price stay as they are.
void SalesBillRules::ReverseLine(BillWrite& w, const BillRecord& stored)
{
    UndoLineBookkeeping(w, stored);
    if (!w.StoredPosted || !UndoLineStock(w, stored)) return;
    w.Poster->DeleteGoodsLedgerRow(w.BillNo, stored.text(QStringLiteral("GoodsId")), stored.text(QStringLiteral("StorageNo")),
                                   stored.value(QStringLiteral("ItemIndex")).toInt());
}

// Mirrors the order update of WriteLine with the stored quantity negated; a line without an order
// needs nothing.
void SalesBillRules::UndoLineBookkeeping(BillWrite& w, const BillRecord& stored)
{
    const QString orderNo = stored.text(QStringLiteral("OrderNo"));
    if (!orderNo.isEmpty())
        addOrderQuantity(w, orderNo, stored.text(QStringLiteral("GoodsId")), -stored.number(QStringLiteral("Quantity")));
}

// Puts the stored quantity back into stock and returns false for service goods, matching
// PostLineStock, which moved nothing for them.
bool SalesBillRules::UndoLineStock(BillWrite& w, const BillRecord& stored)
{
    const QString goods = stored.text(QStringLiteral("GoodsId"));
    if (w.Poster->GetGoodsProp(goods) == TVLExportStock::ServiceGoods) return false;
    // Comes back at the stored cost sum, not at today's cost: 4 pieces that left for 10 return as
    // 4 pieces for 10, so the stock value regains exactly what it lost.
    w.Poster->PostAtGivenCost(TVLExportStock::ModeIn, goods, stored.text(QStringLiteral("StorageNo")),
                              stored.number(QStringLiteral("Quantity")), stored.number(QStringLiteral("CostSum")));
    return true;
}

} // namespace sales
