/*
 * Writes everything a purchase bill changes besides its own lines: the payment bill, account
 * balance, money ledger, supplier prices, order progress, stock and goods ledger. WriteMaster
 * deals with the header and the money, WriteLine with each line, handing over to PostLineStock
 * when the bill posts at once. DeleteMoneyRecords and ReverseLine take effects back and work from
 * the stored values, not from Header, which may already hold new input. Stock moves through
 * moveStock in both directions, with the signs turned for an undo. The methods share Header, which
 * must be filled before a write, and a cache of prepared statements tied to one connection
 * session.
 */
#include "bills/purchase/PurchaseBillRules.h"

#include "bills/base/ReturnPosting.h"
#include "bills/base/SettledBill.h"
#include "bills/posting/ExportStock.h"
#include "bills/posting/NextBillNo.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlValue.h"
#include "platform/db/Statement.h"
#include "platform/sys/Format.h"

#include <array>
#include <cmath>

namespace bills {

namespace {

// Each value is the index of a statement in Plans::statements and selects its text in sqlOf. A new
// one goes before PlanCount, which sizes the array, and needs its own case in sqlOf, or its text
// is empty.
enum Plan {
    SelectPrice,
    InsertPrice,
    UpdatePrice,
    GoodsLastIn,
    StockLastIn,
    OrderQuantity,
    SelectStock,
    UpdateStock,
    InsertStock,
    PlanCount
};

const char* sqlOf(int plan)
{
    switch (plan) {
    case SelectPrice:
        // rememberPrice reads these columns by position: Id at 0, then date and price in pairs, so
        // the order here must not change alone.
        return "SELECT Id, InDate, Price, InDate2, Price2, InDate3, Price3, InDate4, Price4, InDate5, Price5 "
               "FROM SupplierPrice WHERE Goodsid = :g AND Supplier = :s ORDER BY Id LIMIT 1";
    case InsertPrice:
        // The first price is its own average, which is why :p is used twice.
        return "INSERT INTO SupplierPrice (Goodsid, Supplier, InDate, Price, Rebate, avrgprice) "
               "VALUES (:g, :s, :d, :p, :r, :p)";
    case UpdatePrice:
        return "UPDATE SupplierPrice SET InDate = :d1, Price = :p1, InDate2 = :d2, Price2 = :p2, InDate3 = :d3, "
               "Price3 = :p3, InDate4 = :d4, Price4 = :p4, InDate5 = :d5, Price5 = :p5, avrgprice = :a, "
               "Rebate = :r WHERE Id = :id";
    case GoodsLastIn:
        return "UPDATE Goods SET LastInPrice = :p WHERE Id = :g";
    case StockLastIn:
        return "UPDATE GoodsStock SET LastInPrice = :p WHERE GoodsId = :g AND StorageNo = :s";
    case OrderQuantity:
        // The first line of the order with the goods item takes the quantity.
        return "UPDATE DetailInOrder SET BeQuantity = COALESCE(BeQuantity, 0) + :q WHERE Id = "
               "(SELECT Id FROM DetailInOrder WHERE BillNo = :o AND GoodsId = :g ORDER BY ItemIndex, Id LIMIT 1)";
    case SelectStock:
        return "SELECT Id, Quantity, CostPrice, CostSum FROM GoodsStock WHERE GoodsId = :g AND StorageNo = :s";
    case UpdateStock:
        return "UPDATE GoodsStock SET Quantity = :q, CostPrice = :p, CostSum = :c WHERE Id = :id";
    case InsertStock:
        return "INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) VALUES (:g, :s, :q, :p, :c)";
    }
    return "";
}

// The stock table's CostSum, and the money kept with a bill, are currency: four decimals.
constexpr int CurrencyDecimals = 4;

double currency(double amount)
{
    return core::RoundHalfAway(CurrencyDecimals, amount);
}

// Unit prices follow the decimals of the account settings, not the fixed four of amounts: with
// PriceDeci at 2, 10 / 3 is kept as 3.33.
double price(double value)
{
    return core::RoundHalfAway(core::Session().AcctSettings.PriceDeci, value);
}

// Differences of binary fractions leave a quantity a hair off zero; that is none at all.
double settled(double quantity)
{
    return std::fabs(quantity) < 1e-9 ? 0.0 : quantity;
}

// A blank field counts as 0, so an empty payment or reduction means none.
double typedNumber(const QString& text)
{
    return text.trimmed().isEmpty() ? 0.0 : sys::strToFloat(text);
}

// Only a truly empty text becomes NULL; blanks are stored as they are.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Decides whether a place in the price history is taken. The date alone counts, so a place with a
// date and a price of 0 is still moved along.
bool dateSet(const QVariant& stored)
{
    return !stored.isNull() && !stored.toString().isEmpty();
}

} // namespace

const QString PurchaseBillRules::PaymentType = QStringLiteral("应付款");
// WriteLine compares the header's FormType with this exact text. A different wording here would
// make recoverable tax part of the cost.
const QString PurchaseBillRules::VatInvoice = QStringLiteral("增值税发票");

// Statements prepared once per opening of a connection and reused for every line of every save;
// each is reset after use so no read outlives its call.
struct PurchaseBillRules::Plans {
    quint64 session = 0;
    std::array<std::unique_ptr<db::Statement>, PlanCount> statements;
};

PurchaseBillRules::PurchaseBillRules() : m_plans(std::make_unique<Plans>()) {}

PurchaseBillRules::~PurchaseBillRules() = default;

// Returns a statement ready for binding, prepared on first use. A new connection session drops the
// whole set, because a statement belongs to the connection it was prepared on. Asking again for
// the same plan resets it, so values still needed from an earlier read must be copied out first.
db::Statement& PurchaseBillRules::plan(db::Connection& c, int which)
{
    if (m_plans->session != c.sessionId()) {
        m_plans = std::make_unique<Plans>();
        m_plans->session = c.sessionId();
    }
    std::unique_ptr<db::Statement>& st = m_plans->statements[size_t(which)];
    if (!st) {
        st = std::make_unique<db::Statement>(c, QString::fromUtf8(sqlOf(which)));
    } else {
        st->reset();
    }
    return *st;
}

double PurchaseBillRules::Payment() const
{
    return typedNumber(Header.PayText);
}

double PurchaseBillRules::Reduction() const
{
    return typedNumber(Header.DecSumText);
}

// Writes one entry for the goods under the bill number and, when Paid() holds, a second under the
// payment number. With a total of 1000, a reduction of 50 and a payment of 300, the first has
// GetSum 950 and PaySum 0, the second GetSum 0 and PaySum 300. The same entry object serves both,
// so dates, original number, supplier and clerk carry over; a field that should differ must be set
// again after the first write.
void PurchaseBillRules::writeMoneyLedger(BillWrite& w, const QString& paymentNo)
{
    const PurchaseHeader& h = Header;
    FundLedgerEntry e;
    e.FundBillNo = w.BillNo;
    e.Dates = h.Dates;
    e.Optype = QStringLiteral("采购进货");
    e.Brief = QStringLiteral("从【") + h.SupplierName + QStringLiteral("】进货【") + h.CurrentGoodsName +
              QStringLiteral("】等:") + h.ClerkName + u':' + h.Remark;
    e.AccountNo = QStringLiteral("库存商品");
    e.OriginalNo = h.OriginalNo;
    e.Name = h.SupplierName;
    e.GetSum = currency(h.TotalSum - Reduction());
    e.PaySum = 0;
    e.Client = h.Supplier;
    e.ClientName = h.SupplierName;
    e.Clerk = h.Clerk;
    e.ClerkName = h.ClerkName;
    w.Poster->WriteFundLedger(TVLExportStock::FundInsert, e);
    if (!Paid()) return;
    e.FundBillNo = paymentNo;
    e.Optype = QStringLiteral("进货付款");
    e.Brief = QStringLiteral("【") + h.AccountNo + QStringLiteral("】进货付款给【") + h.SupplierName + QStringLiteral("】:") +
              h.ClerkName + u':' + h.Remark;
    e.AccountNo = h.AccountNo;
    e.GetSum = 0;
    e.PaySum = Payment();
    w.Poster->WriteFundLedger(TVLExportStock::FundInsert, e);
}

// Settles the old payment before the new one: the stored sum goes back to its account, the payment
// bill is updated, removed or created, the master fields are filled, and only then is the new sum
// taken from the account. The ledger entries come afterwards because they need the final payment
// number.
void PurchaseBillRules::WriteMaster(BillWrite& w)
{
    db::Connection& c = w.Connection;
    const PurchaseHeader& h = Header;
    const double pay = Payment();
    const QString user = core::Session().CurUserName;

    // The payment bill as it was stored: kept with its number while the bill is paid, removed
    // when it is not; its money goes back to the account it came from either way.
    const QString storedPayment = w.IsNew ? QString() : w.Stored.text(QStringLiteral("FundBillNo"));
    QString paymentNo;
    if (!storedPayment.isEmpty()) {
        if (pay != 0) {
            c.execute(QStringLiteral("UPDATE GoodsPay SET Dates = :d, Supplier = :s, PaySum = :p, Operator = :o, "
                                     "AccountNo = :a, Clerk = :k WHERE FundBillNo = :f"),
                      {{QStringLiteral(":d"), h.Dates},
                       {QStringLiteral(":s"), h.Supplier},
                       {QStringLiteral(":p"), pay},
                       {QStringLiteral(":o"), user},
                       {QStringLiteral(":a"), textOrNull(h.AccountNo)},
                       {QStringLiteral(":k"), textOrNull(h.Clerk)},
                       {QStringLiteral(":f"), storedPayment}});
            c.execute(QStringLiteral("UPDATE DetailPay SET ThisPay = :p WHERE FundBillNo = :f"),
                      {{QStringLiteral(":p"), pay}, {QStringLiteral(":f"), storedPayment}});
            paymentNo = storedPayment;
        } else {
            c.execute(QStringLiteral("DELETE FROM GoodsPay WHERE FundBillNo = :f"), {{QStringLiteral(":f"), storedPayment}});
            c.execute(QStringLiteral("DELETE FROM DetailPay WHERE FundBillNo = :f"), {{QStringLiteral(":f"), storedPayment}});
        }
        // The return uses the stored account and sum, since both may have been changed in the
        // header. Changing 300 from account A to 200 from account B adds 300 to A here and takes
        // 200 from B further down.
        const QString storedAccount = w.Stored.text(QStringLiteral("AccountNo"));
        if (!storedAccount.isEmpty())
            w.Poster->AdjustAccountBalance(TVLExportStock::BalanceAdd, storedAccount,
                                           w.Stored.number(QStringLiteral("PaySum")));
    }
    // A number is drawn only when the bill had no payment so far and now has one, be it a new bill
    // or an edit that adds the payment. An updated payment has filled paymentNo already, and a
    // removed one has pay at 0.
    if (paymentNo.isEmpty() && pay != 0) {
        paymentNo = NextBillNo(c, QStringLiteral("GoodsPay"), QStringLiteral("FundBillNo"), PaymentPrefix);
        c.execute(QStringLiteral("INSERT INTO GoodsPay (FundBillNo, Dates, Supplier, PayType, PaySum, AccountNo, Clerk, "
                                 "Operator, Remarks) VALUES (:f, :d, :s, :t, :p, :a, :k, :o, :r)"),
                  {{QStringLiteral(":f"), paymentNo},
                   {QStringLiteral(":d"), h.Dates},
                   {QStringLiteral(":s"), h.Supplier},
                   {QStringLiteral(":t"), PaymentType},
                   {QStringLiteral(":p"), pay},
                   {QStringLiteral(":a"), textOrNull(h.AccountNo)},
                   {QStringLiteral(":k"), textOrNull(h.Clerk)},
                   {QStringLiteral(":o"), user},
                   {QStringLiteral(":r"), QStringLiteral("进货单") + w.BillNo}});
        c.execute(QStringLiteral("INSERT INTO DetailPay (FundBillNo, BillNo, ThisPay, Settle, ItemIndex) "
                                 "VALUES (:f, :b, :p, 0, 1)"),
                  {{QStringLiteral(":f"), paymentNo}, {QStringLiteral(":b"), w.BillNo}, {QStringLiteral(":p"), pay}});
    }

    BillRecord& m = w.Master;
    m.set(QStringLiteral("Supplier"), h.Supplier);
    m.set(QStringLiteral("Dates"), h.Dates);
    m.set(QStringLiteral("OriginalNo"), textOrNull(h.OriginalNo));
    m.set(QStringLiteral("Operator"), user);
    m.set(QStringLiteral("Operationer"), textOrNull(h.Clerk));
    m.set(QStringLiteral("FormType"), textOrNull(h.FormType));
    // A blank is stored as NULL and so stays distinct from a typed 0.
    m.set(QStringLiteral("AZhe"), h.AZhe.trimmed().isEmpty() ? QVariant() : QVariant(typedNumber(h.AZhe)));
    m.set(QStringLiteral("DecSum"), Reduction());
    m.set(QStringLiteral("TotalSum"), h.TotalSum);
    m.set(QStringLiteral("Department"), textOrNull(h.Department));
    m.set(QStringLiteral("PaySum"), pay);
    // Without a payment no account is stored, even if the header still names one.
    m.set(QStringLiteral("AccountNo"), pay != 0 ? textOrNull(h.AccountNo) : QVariant());
    m.set(QStringLiteral("FundBillNo"), textOrNull(paymentNo));
    m.set(QStringLiteral("Remark"), textOrNull(h.Remark));
    // Set with a new bill only, so an edit does not put a later figure in its place.
    if (w.IsNew) m.set(QStringLiteral("Lastnotpay"), h.SupplierOwed);

    if (pay != 0 && !h.AccountNo.isEmpty())
        w.Poster->AdjustAccountBalance(TVLExportStock::BalanceSubtract, h.AccountNo, pay);

    // Old entries go before new ones are written, or every edit would add the bill to the money
    // ledger once more. The stored payment number needs its own delete because a payment dropped
    // in this edit leaves paymentNo empty.
    FundLedgerEntry number;
    number.FundBillNo = storedPayment;
    w.Poster->WriteFundLedger(TVLExportStock::FundDelete, number);
    if (paymentNo != storedPayment) {
        number.FundBillNo = paymentNo;
        w.Poster->WriteFundLedger(TVLExportStock::FundDelete, number);
    }
    number.FundBillNo = w.BillNo;
    w.Poster->WriteFundLedger(TVLExportStock::FundDelete, number);
    writeMoneyLedger(w, paymentNo);
    RefuseChangingSettledBill(w, PurchaseSettling(false));
}

// Keeps the last five prices of a goods item from this supplier, newest first, in one
// SupplierPrice row together with their average and the latest rebate. Goods not yet bought from
// the supplier get a new row and need no shifting.
void PurchaseBillRules::rememberPrice(BillWrite& w, const BillRecord& line)
{
    const QString goods = line.text(QStringLiteral("GoodsId"));
    const double linePrice = line.number(QStringLiteral("Price"));
    const double rebate = line.number(QStringLiteral("Rebate"));
    db::Statement& read = plan(w.Connection, SelectPrice);
    read.bind(QStringLiteral(":g"), goods);
    read.bind(QStringLiteral(":s"), Header.Supplier);
    if (!read.step()) {
        read.reset();
        db::Statement& insert = plan(w.Connection, InsertPrice);
        insert.bind(QStringLiteral(":g"), goods);
        insert.bind(QStringLiteral(":s"), Header.Supplier);
        insert.bind(QStringLiteral(":d"), Header.Dates);
        insert.bind(QStringLiteral(":p"), linePrice);
        insert.bind(QStringLiteral(":r"), rebate);
        insert.executeQueued();
        return;
    }
    const QVariant id = read.value(0);
    QVariant dates[5];
    QVariant prices[5];
    for (int i = 0; i < 5; ++i) {
        dates[i] = read.value(1 + 2 * i);
        prices[i] = read.value(2 + 2 * i);
    }
    // All values were copied out above because the reset ends the row they are read from. It also
    // closes the read before the same table is updated.
    read.reset();
    // The history moves down one place, each step only from a place that holds a date.
    for (int i = 3; i >= 0; --i) {
        // The loop starts at the old end so that no place is overwritten before it has moved on.
        // With 3 May and 1 April stored, 1 April goes to the third place, then 3 May to the
        // second, and the first is free for this bill. A full history loses its fifth price.
        if (!dateSet(dates[i])) continue;
        dates[i + 1] = dates[i];
        prices[i + 1] = prices[i];
    }
    dates[0] = QVariant(Header.Dates);
    prices[0] = linePrice;
    // The average runs over the prices up to the oldest one that is not 0.
    int kept = 1;
    // A 0 between other prices counts, zeros at the old end do not: 10, 0, 14, 0, 0 gives kept = 3
    // and an average of 24 / 3 = 8. The newest price is always included, so the division below
    // never meets 0.
    for (int i = 4; i >= 1; --i)
        if (prices[i].toDouble() != 0) {
            kept = i + 1;
            break;
        }
    double sum = 0;
    for (int i = 0; i < kept; ++i) sum += prices[i].toDouble();
    db::Statement& update = plan(w.Connection, UpdatePrice);
    for (int i = 0; i < 5; ++i) {
        update.bind(QStringLiteral(":d%1").arg(i + 1), dates[i]);
        update.bind(QStringLiteral(":p%1").arg(i + 1), prices[i]);
    }
    update.bind(QStringLiteral(":a"), sum / kept);
    update.bind(QStringLiteral(":r"), rebate);
    update.bind(QStringLiteral(":id"), id);
    update.executeQueued();
}

// The quantity is signed: WriteLine adds the line's quantity and UndoLineBookkeeping takes it off
// again. A line without an order number is skipped, and if the order has no line with these goods,
// the inner SELECT finds no Id and nothing is updated.
void PurchaseBillRules::addOrderQuantity(BillWrite& w, const QString& orderNo, const QString& goodsId, double quantity)
{
    if (orderNo.isEmpty()) return;
    db::Statement& st = plan(w.Connection, OrderQuantity);
    st.bind(QStringLiteral(":q"), quantity);
    st.bind(QStringLiteral(":o"), orderNo);
    st.bind(QStringLiteral(":g"), goodsId);
    st.executeQueued();
}

// Adds a signed quantity and cost to the stock row and derives its price anew as cost divided by
// quantity. A row of 10 costing 50 that receives 5 costing 40 becomes 15 costing 90 at price 6;
// passing -5 and -40 leads back to 10 costing 50 at price 5. If there is no row, createMissing
// decides between inserting one and doing nothing.
void PurchaseBillRules::moveStock(BillWrite& w, const QString& goodsId, const QString& storageNo, double quantity,
                                  double costSum, AtZero atZero, bool createMissing)
{
    db::Statement& read = plan(w.Connection, SelectStock);
    read.bind(QStringLiteral(":g"), goodsId);
    read.bind(QStringLiteral(":s"), storageNo);
    if (!read.step()) {
        read.reset();
        if (!createMissing) return;
        const double q = settled(quantity);
        db::Statement& insert = plan(w.Connection, InsertStock);
        insert.bind(QStringLiteral(":g"), goodsId);
        insert.bind(QStringLiteral(":s"), storageNo);
        insert.bind(QStringLiteral(":q"), q);
        insert.bind(QStringLiteral(":p"), q != 0 ? price(costSum / q) : atZero.price);
        insert.bind(QStringLiteral(":c"), currency(costSum));
        insert.executeQueued();
        return;
    }
    const qint64 id = read.value(0).toLongLong();
    const double rowQuantity = read.value(1).toDouble();
    const double rowPrice = read.value(2).toDouble();
    const double rowCost = read.value(3).toDouble();
    read.reset();
    // Settling has to come before the tests against 0 below. Subtracting 0.1 and 0.2 from 0.3
    // leaves about -0.00000000000000003, and dividing a cost by that would give an absurd price.
    const double q = settled(rowQuantity + quantity);
    const double c = rowCost + costSum;
    // With no quantity left there is no average to compute, so atZero chooses the price: Take uses
    // the given one, AverageWith the middle between it and the row's, for example 11 from 12 and
    // 10, and otherwise the row's price stays.
    double p = rowPrice;
    if (q != 0)
        p = price(c / q);
    else if (atZero.kind == AtZero::Take)
        p = atZero.price;
    else if (atZero.kind == AtZero::AverageWith)
        p = (atZero.price + rowPrice) / 2;
    db::Statement& update = plan(w.Connection, UpdateStock);
    update.bind(QStringLiteral(":q"), q);
    update.bind(QStringLiteral(":p"), p);
    update.bind(QStringLiteral(":c"), currency(c));
    update.bind(QStringLiteral(":id"), id);
    update.executeQueued();
}

// Works out the cost of the line, stores it in the record and then updates the supplier price, the
// last purchase prices and the order. CostSum, CostPrice, StorageNo and ItemIndex must be set
// before the end, because PostLineStock reads them from the record.
void PurchaseBillRules::WriteLine(BillWrite& w, BillRecord& line)
{
    const PurchaseHeader& h = Header;
    const core::TAcctSettings& s = core::Session().AcctSettings;
    const QString goods = line.text(QStringLiteral("GoodsId"));
    const double qty = line.number(QStringLiteral("Quantity"));
    const double linePrice = line.number(QStringLiteral("Price"));
    const double sums = line.number(QStringLiteral("Sums"));

    rememberPrice(w, line);

    // A recoverable tax (VAT invoice) is no part of the cost; on other invoices it is.
    double costSum = sums;
    double costPrice = 0;
    // For 10 pieces with Sums 113 and TaxSums 13, a VAT invoice gives a cost of 100 and a cost
    // price of 10; another invoice with a tax rate gives 113 and 11.3. With a tax rate of 0 the
    // line price is taken over as it is, without a division. A quantity of 0 gives a cost price of
    // 0 wherever a division would be needed.
    if (h.FormType == VatInvoice) {
        costSum = currency(sums - line.number(QStringLiteral("TaxSums")));
        costPrice = qty != 0 ? core::RoundHalfAway(s.PriceDeci, costSum / qty) : 0.0;
    } else {
        costPrice = line.number(QStringLiteral("TaxRate")) == 0
                        ? linePrice
                        : (qty != 0 ? core::RoundHalfAway(s.PriceDeci, sums / qty) : 0.0);
    }
    line.set(QStringLiteral("CostSum"), costSum);
    line.set(QStringLiteral("CostPrice"), costPrice);
    // A line's own storage wins over the header's. The default has to be set before storage is
    // read below, as the last purchase price and the posting both use it.
    if (line.text(QStringLiteral("StorageNo")).isEmpty()) line.set(QStringLiteral("StorageNo"), h.StorageNo);
    line.set(QStringLiteral("ItemIndex"), w.LineNumber);
    const QString storage = line.text(QStringLiteral("StorageNo"));

    db::Statement& goodsLast = plan(w.Connection, GoodsLastIn);
    goodsLast.bind(QStringLiteral(":p"), linePrice);
    goodsLast.bind(QStringLiteral(":g"), goods);
    goodsLast.executeQueued();
    db::Statement& stockLast = plan(w.Connection, StockLastIn);
    stockLast.bind(QStringLiteral(":p"), linePrice);
    stockLast.bind(QStringLiteral(":g"), goods);
    stockLast.bind(QStringLiteral(":s"), storage);
    stockLast.executeQueued();

    addOrderQuantity(w, line.text(QStringLiteral("OrderNo")), goods, qty);

    // A bill that is not posted now has still updated the prices and the order; only stock and the
    // goods ledger are left untouched.
    if (w.PostsNow) PostLineStock(w, line);
}

// Brings the line into stock and writes its goods ledger row. Service goods have neither, which
// the result false tells the caller. The cost comes from the record, so WriteLine's calculation
// must have been stored there.
bool PurchaseBillRules::PostLineStock(BillWrite& w, BillRecord& line)
{
    const PurchaseHeader& h = Header;
    const QString goods = line.text(QStringLiteral("GoodsId"));
    if (w.Poster->GetGoodsProp(goods) == TVLExportStock::ServiceGoods) return false;
    const QString storage = line.text(QStringLiteral("StorageNo"));
    const double qty = line.number(QStringLiteral("Quantity"));
    const double costSum = line.number(QStringLiteral("CostSum"));
    // If the receipt brings a negative stock to exactly 0, say -5 plus 5, the row takes the cost
    // price of this line. A missing row is created.
    moveStock(w, goods, storage, qty, costSum, AtZero{AtZero::Take, line.number(QStringLiteral("CostPrice"))}, true);
    GoodsLedgerEntry e;
    e.OpType = QStringLiteral("进货入仓");
    e.Dates = h.Dates;
    e.BillNo = w.BillNo;
    e.GoodsId = goods;
    e.StorageNo = storage;
    e.Qty = qty;
    // The ledger price is the cost per piece, while Sum further down is the line amount: 10 pieces
    // for 113 with 13 recoverable tax give Price 10, CostSum 100 and Sum 113.
    e.Price = qty != 0 ? price(costSum / qty) : 0.0;
    e.CostSum = costSum;
    e.Brief = QStringLiteral("从【") + h.SupplierName + QStringLiteral("】进货【") +
              line.text(QStringLiteral("GoodsName")) + QStringLiteral("】仓库:") + h.StorageName + u':' + h.ClerkName +
              u':' + h.Remark;
    e.ItemIndex = line.value(QStringLiteral("ItemIndex")).toInt();
    e.Sum = line.number(QStringLiteral("Sums"));
    e.Client = h.Supplier;
    e.ClientName = h.SupplierName;
    e.Clerk = h.Clerk;
    e.ClerkName = h.ClerkName;
    w.Poster->WriteGoodsLedger(TVLExportStock::ModeIn, e);
    return true;
}

// Both refusals stand before the first delete. After them the ledger entries of the bill and of
// its payment go, then the payment bill with its detail, and the money returns to the account. All
// of it is found through w.Stored.
void PurchaseBillRules::DeleteMoneyRecords(BillWrite& w)
{
    RefuseDeletingReturnedBill(w, PurchaseReturnSource());
    RefuseDeletingSettledBill(w, PurchaseSettling(false));
    db::Connection& c = w.Connection;
    FundLedgerEntry number;
    number.FundBillNo = w.BillNo;
    w.Poster->WriteFundLedger(TVLExportStock::FundDelete, number);
    const QString payment = w.Stored.text(QStringLiteral("FundBillNo"));
    number.FundBillNo = payment;
    w.Poster->WriteFundLedger(TVLExportStock::FundDelete, number);
    // Without a payment bill no money left an account, so nothing remains to be undone.
    if (payment.isEmpty()) return;
    c.execute(QStringLiteral("DELETE FROM DetailPay WHERE FundBillNo = :f"), {{QStringLiteral(":f"), payment}});
    c.execute(QStringLiteral("DELETE FROM GoodsPay WHERE FundBillNo = :f"), {{QStringLiteral(":f"), payment}});
    const QString account = w.Stored.text(QStringLiteral("AccountNo"));
    // Mirrors WriteMaster, which takes the sum from an account only if one is named.
    if (!account.isEmpty())
        w.Poster->AdjustAccountBalance(TVLExportStock::BalanceAdd, account, w.Stored.number(QStringLiteral("PaySum")));
}

// Undoes one stored line. The order quantity is taken back in any case, stock only if the stored
// bill was posted, and the ledger row only if the goods carry stock. The order of the condition
// matters: UndoLineStock changes the stock, so StoredPosted has to be tested before it.
void PurchaseBillRules::ReverseLine(BillWrite& w, const BillRecord& stored)
{
    UndoLineBookkeeping(w, stored);
    if (!w.StoredPosted || !UndoLineStock(w, stored)) return;
    w.Poster->DeleteGoodsLedgerRow(w.BillNo, stored.text(QStringLiteral("GoodsId")),
                                   stored.text(QStringLiteral("StorageNo")),
                                   stored.value(QStringLiteral("ItemIndex")).toInt());
}

// Only the order quantity is taken back. The supplier's price history and the last purchase prices
// stay as the write left them.
void PurchaseBillRules::UndoLineBookkeeping(BillWrite& w, const BillRecord& stored)
{
    addOrderQuantity(w, stored.text(QStringLiteral("OrderNo")), stored.text(QStringLiteral("GoodsId")),
                     -stored.number(QStringLiteral("Quantity")));
}

// Counterpart of PostLineStock. The result says whether the goods carry stock at all, not whether
// a row was found, and ReverseLine uses it to decide about the ledger row.
bool PurchaseBillRules::UndoLineStock(BillWrite& w, const BillRecord& stored)
{
    const QString goods = stored.text(QStringLiteral("GoodsId"));
    if (w.Poster->GetGoodsProp(goods) == TVLExportStock::ServiceGoods) return false;
    // Taking the posting away for good (a delete, an un-audit, a reversal) leaves a row whose
    // whole stock goes halfway between the line's price and the former cost price; an edit keeps
    // the row's price for the lines posted again. The line's cost leaves, the cost it came with.
    const AtZero atZero = w.Deleting ? AtZero{AtZero::AverageWith, stored.number(QStringLiteral("Price"))} : AtZero{};
    // The last argument keeps an undo from creating a stock row: where none exists, a new one
    // would start with a negative quantity.
    moveStock(w, goods, stored.text(QStringLiteral("StorageNo")), -stored.number(QStringLiteral("Quantity")),
              -stored.number(QStringLiteral("CostSum")), atZero, false);
    return true;
}

} // namespace bills
