// The purchase and sales bills, their returns and the two orders: planned against the books and
// written as PurchaseBillRules, PurchaseReturnRules, SalesBillRules, SalesReturnRules and
// OrderRules save them (texts, signs, rounding and the order of the steps are theirs).

#include "bench/support/books/BillKinds.h"
#include "bench/support/books/Planning.h"
#include "bench/support/books/StockMoves.h"
#include "bench/support/books/Writer.h"
#include "bills/posting/NextBillNo.h"
#include "bills/preturn/PurchaseReturnRules.h"
#include "bills/purchase/PurchaseBillRules.h"
#include "sales/SalesBillRules.h"
#include "sales/orders/OrderRules.h"
#include "sales/sreturn/SalesReturnRules.h"

#include <cmath>

namespace bench::books::tradebills {

namespace {

// Returns answer bills of the last two months; orders wait three months for their goods.
constexpr int ReturnWindow = 60;
constexpr int OrderWindow = 90;
// Upper limit of bills remembered per side for returns; beyond it the oldest are dropped even if
// they are still inside the return window.
constexpr size_t RecentKept = 4000;

// Entered as the account of the goods side in the money ledger, while the payment side of the same
// bill uses the account the money moved on.
const QString StockAccount = QStringLiteral("库存商品");

// Tells the two sides apart by the master table's text. The names are wrapped so that their
// characters are compared and not the pointers.
bool isSalesSide(const BillPlan& bill)
{
    return QLatin1String(bill.Kind->Master) == QLatin1String("GoodsOut") ||
           QLatin1String(bill.Kind->Master) == QLatin1String("GoodsOutT") ||
           QLatin1String(bill.Kind->Master) == QLatin1String("GoodsOutOrder");
}

// New bills go to the back, so the list runs from oldest to newest. forgetOld and sourceLine rely
// on that order.
void remember(std::deque<TradeBill>& recent, TradeBill bill)
{
    recent.push_back(std::move(bill));
    while (recent.size() > RecentKept) recent.pop_front();
}

// Stops at the first bill inside the window, which works because the oldest are in front. On day
// 100 bills of day 40 stay and those of day 39 go.
void forgetOld(std::deque<TradeBill>& recent, int day)
{
    while (!recent.empty() && recent.front().Day < day - ReturnWindow) recent.pop_front();
}

// An amount a clerk typed, or 0.
double typedPayment(Books& b, double due, double share)
{
    return due <= 0 ? 0.0 : b.Typed(due * share);
}

// The open order, its deliveries and its retirement.
OrderBill* findOrder(std::deque<OrderBill>& orders, const QString& number)
{
    // The pointer leads into the open list itself, so changes through it are kept; it must not be
    // held across an erase or an insertion.
    for (OrderBill& o : orders)
        if (o.BillNo == number) return &o;
    return nullptr;
}

// A bill delivers on the first line of the order with its goods (the order never has a goods
// item twice).
void deliver(std::deque<OrderBill>& orders, const QString& number, int goods, double quantity)
{
    // An order that has already left the open list is passed over silently. The delivered quantity
    // may exceed the ordered one, which delivered() also accepts.
    if (OrderBill* o = findOrder(orders, number))
        for (OrderLine& l : o->Lines)
            if (l.Goods == goods) {
                l.Delivered += quantity;
                return;
            }
}

// Writes the sums collected in memory as absolute values, so running it twice for an order gives
// the same result. Lines without a delivery are left as they were inserted.
void writeDelivered(Writer& w, const OrderBill& o, bool sales)
{
    sqlite3_stmt* update = w.Statement(sales ? "UPDATE DetailOutOrder SET BeQuantity = ? WHERE ID = ?"
                                             : "UPDATE DetailInOrder SET BeQuantity = ? WHERE Id = ?");
    for (const OrderLine& l : o.Lines)
        if (l.Delivered != 0) RunWith(w.Raw, update, {l.Delivered, l.Id});
}

// One line short of its quantity keeps the order open; more than ordered counts as delivered.
bool delivered(const OrderBill& o)
{
    for (const OrderLine& l : o.Lines)
        if (l.Delivered < l.Quantity) return false;
    return true;
}

// Orders fully delivered or too old leave the open list, their delivered quantities written.
void retireOrders(Books& b, Writer& w, bool sales)
{
    // Called after a bill's lines have been delivered, so an order completed by that bill leaves
    // at once. An order goes by age only when it is more than OrderWindow days old: on day 200 one
    // of day 110 stays and one of day 109 goes.
    std::deque<OrderBill>& orders = sales ? b.OpenSalesOrders : b.OpenPurchaseOrders;
    for (auto it = orders.begin(); it != orders.end();) {
        if (delivered(*it) || it->Day < b.Day - OrderWindow) {
            // The quantities have to be written before the erase, since the list holds the only
            // running sum of them.
            writeDelivered(w, *it, sales);
            it = orders.erase(it);
        } else {
            ++it;
        }
    }
}

// Lines of the oldest open order that are still to deliver, at most what the storage holds when
// the goods leave it.
void linesFromOrder(Books& b, BillPlan& bill, std::deque<OrderBill>& orders, bool capByStock)
{
    // Fills partner, storage and lines from an order. It may leave the bill without lines, for
    // instance when the storage is empty; the callers then plan a bill of their own and overwrite
    // partner and storage.
    if (orders.empty()) return;
    // WriteOrder appends at the back, so the front is the oldest order.
    const OrderBill& o = orders.front();
    bill.Partner = o.Partner;
    bill.Storage = o.Storage;
    for (const OrderLine& ol : o.Lines) {
        // The quantity is narrowed step by step: 40 ordered and 12 delivered leave 28, a partial
        // delivery halves that to 14, and a stock of 10.5 cuts it to 10. Less than one unit gives
        // no line.
        double quantity = ol.Quantity - ol.Delivered;
        if (b.Random.chance(0.3)) quantity = std::floor(quantity / 2);
        if (capByStock) quantity = std::min(quantity, std::floor(b.Stock(ol.Goods, o.Storage).Quantity));
        if (quantity < 1) continue;
        LinePlan l;
        l.Goods = ol.Goods;
        l.Storage = o.Storage;
        l.Quantity = quantity;
        l.Price = ol.Price;
        l.Rebate = ol.Rebate;
        // The rate follows the form type of the new bill and not the order's line, so FormType
        // must be set before this function is called.
        l.TaxRate = TaxRateOf(b, bill.FormType);
        // This number is what makes the writer book the delivery back to the order; lines planned
        // without an order leave it empty.
        l.OrderNo = o.BillNo;
        PriceLine(b, l);
        bill.Lines.append(l);
    }
}

// Adds at most one service line. If there are no services, or the drawn one is already on the
// bill, nothing is added and the caller's round is used up.
void addService(Books& b, BillPlan& bill, QSet<int>& taken, bool sale)
{
    if (b.ServiceGoods.isEmpty()) return;
    const int g = b.ServiceGoods[b.Random.below(int(b.ServiceGoods.size()))];
    if (taken.contains(g)) return;
    taken.insert(g);
    LinePlan l;
    l.Goods = g;
    l.Storage = bill.Storage;
    l.Quantity = b.Random.between(1, 3);
    // Services are sold at the single price, whereas the goods of a sale start from the batch
    // price; neither service price is varied.
    l.Price = sale ? b.Goods[g].SinglePrice : b.Goods[g].InPrice;
    l.TaxRate = TaxRateOf(b, bill.FormType);
    PriceLine(b, l);
    bill.Lines.append(l);
}

// The total, a reduction one bill in ten and money taken or paid at once `paidShare` of the time.
void settleHeader(Books& b, BillPlan& bill, double paidShare)
{
    // The order of the steps matters: the reduction comes off the total before the payment is
    // worked out. A total of 1000 with a reduction of 10 leaves 990 due, which is paid in full or,
    // in about 15 % of the paid cases, by half as 495, before Typed is applied.
    bill.TotalSum = LinesTotal(b, bill.Lines);
    if (b.Random.chance(0.1)) bill.Discount = b.Typed(bill.TotalSum * 0.01);
    if (b.Random.chance(paidShare)) {
        bill.Payment = typedPayment(b, bill.TotalSum - bill.Discount, b.Random.chance(0.85) ? 1.0 : 0.5);
        // The account is drawn only for a payment that is not zero. The writers test Payment in
        // the same way before they use the account as an index.
        if (bill.Payment != 0) bill.Account = b.AnyAccount();
    }
}

// ---------------------------------------------------------------------------- price memories

void rememberPurchasePrice(Books& b, Writer& w, const LinePlan& l, int supplier)
{
    // Keeps the last five purchase prices of a goods item and supplier, newest at index 0. A pair
    // seen for the first time is inserted at once with its figures; later purchases change the
    // memory and set Changed instead of writing.
    PriceMemory& m = b.SupplierPrices[Books::PairKey(l.Goods, supplier)];
    if (!m.RowId) {
        m.RowId = w.Into("SupplierPrice", {"Goodsid", "Supplier", "InDate", "Price", "Rebate", "avrgprice"})
                      .row({b.Goods[l.Goods].Id, b.Partners[supplier].Id, b.DateText, l.Price, l.Rebate, l.Price});
        m.Dates[0] = b.DateText.Q;
        m.Prices[0] = l.Price;
        m.Average = l.Price;
        m.Rebate = l.Rebate;
        return;
    }
    // The history moves down one place, each step only from a place that holds a date.
    for (int i = 3; i >= 0; --i) {
        if (m.Dates[i].isEmpty()) continue;
        m.Dates[i + 1] = m.Dates[i];
        m.Prices[i + 1] = m.Prices[i];
    }
    m.Dates[0] = b.DateText.Q;
    m.Prices[0] = l.Price;
    // The average covers the places up to the last one with a price other than zero. Prices of 12,
    // 10 and 11 with two empty places give kept = 3 and 33 / 3 = 11. An empty place between two
    // prices would count as zero.
    int kept = 1;
    for (int i = 4; i >= 1; --i)
        if (m.Prices[i].value_or(0) != 0) {
            kept = i + 1;
            break;
        }
    double sum = 0;
    for (int i = 0; i < kept; ++i) sum += m.Prices[i].value_or(0);
    m.Average = sum / kept;
    m.Rebate = l.Rebate;
    m.Changed = true;
}

// Remembers just the latest price and rebate for a goods item and client, with no history. A new
// pair is inserted with these figures, so Changed is set only when a row already exists and has
// become outdated.
void rememberSalesPrice(Books& b, Writer& w, const LinePlan& l, int client)
{
    ClientPriceRow& r = b.ClientPrices[Books::PairKey(l.Goods, client)];
    if (!r.RowId) {
        r.RowId = w.Into("ClientPrice", {"Goodsid", "Client", "Price", "Rebate"})
                      .row({b.Goods[l.Goods].Id, b.Partners[client].Id, l.Price, l.Rebate});
    } else {
        r.Changed = true;
    }
    r.Price = l.Price;
    r.Rebate = l.Rebate;
}

// Adds the figures to the source line's returned columns, rounded in the statement as the
// returns' own update does.
void markReturned(Writer& w, bool sales, qint64 sourceLine, double qty, double sums, double cost)
{
    // The figures are added to what earlier returns left, so unlike the delivered quantities of
    // orders this must run exactly once per return line. coalesce is needed because a sum with
    // NULL would stay NULL.
    sqlite3_stmt* s = w.Statement(sales ? "UPDATE DetailGsO SET BackQty = round(coalesce(BackQty, 0) + ?1, 6), "
                                          "BackSum = round(coalesce(BackSum, 0) + ?2, 4), "
                                          "BCostsum = round(coalesce(BCostsum, 0) + ?3, 4) WHERE Id = ?4"
                                        : "UPDATE DetailGsIn SET BackQty = round(coalesce(BackQty, 0) + ?1, 6), "
                                          "BackSum = round(coalesce(BackSum, 0) + ?2, 4), "
                                          "BCostsum = round(coalesce(BCostsum, 0) + ?3, 4) WHERE Id = ?4");
    // The order follows the numbered parameters: quantity, sum, cost, then the line's id.
    RunWith(w.Raw, s, {qty, sums, cost, sourceLine});
}

// Searches from the newest bill backwards. The result points into the remembered bill, so a change
// to it counts for later returns; it is null once the bill has dropped out of the list.
TradeLine* sourceLine(std::deque<TradeBill>& recent, const QString& bill, qint64 id)
{
    for (auto it = recent.rbegin(); it != recent.rend(); ++it)
        if (it->BillNo == bill)
            for (TradeLine& l : it->Lines)
                if (l.Id == id) return &l;
    return nullptr;
}

// A return's lines from one recent bill with something left to return, at most what the storage
// holds when the goods leave it.
bool planReturnLines(Books& b, BillPlan& bill, std::deque<TradeBill>& recent, bool capByStock)
{
    // Old bills are dropped before the draw, so a return never refers to one outside the window.
    forgetOld(recent, b.Day);
    if (recent.empty()) return false;
    const TradeBill& src = recent[size_t(b.Random.below(int(recent.size())))];
    // Partner, storage, form type and bill number are those of the source, overriding what the
    // header planning may have chosen. The form type matters at the write, where it decides how a
    // purchase return's cost is formed.
    bill.Partner = src.Partner;
    bill.Storage = src.Storage;
    bill.FormType = src.FormType;
    bill.SourceBill = src.BillNo;
    const int wanted = b.Random.between(1, 3);
    for (const TradeLine& t : src.Lines) {
        if (int(bill.Lines.size()) >= wanted) break;
        if (b.Goods[t.Goods].Service) continue;
        // What can still go back is the quantity less earlier returns, cut to the whole units in
        // stock for goods that leave: 20 bought, 5 returned and 9.4 in stock leave 9.
        double left = t.Quantity - t.Returned;
        if (capByStock) left = std::min(left, std::floor(b.Stock(t.Goods, src.Storage).Quantity));
        if (left < 1) continue;
        LinePlan l;
        l.Goods = t.Goods;
        l.Storage = src.Storage;
        // At most a third of the rest goes back at once, but at least one unit: 10 left allows 1
        // to 3, and 2 left allows just 1. This leaves room for further returns of the same line.
        l.Quantity = b.Random.between(1, std::max(1, int(left / 3)));
        // Price, rebate and tax rate are taken from the original line, so the return is valued as
        // the goods were traded and not at current prices.
        l.Price = t.Price;
        l.Rebate = t.Rebate;
        l.TaxRate = t.TaxRate;
        l.SourceLine = t.Id;
        PriceLine(b, l);
        bill.Lines.append(l);
    }
    if (bill.Lines.isEmpty()) return false;
    bill.TotalSum = LinesTotal(b, bill.Lines);
    if (b.Random.chance(0.4)) {
        bill.Payment = b.Typed(bill.TotalSum);
        bill.Account = b.AnyAccount();
    }
    return true;
}

// The refund of a return as both returns post it: a money bill of the partner with the negative
// amount ("退货") and its one allocation line, the account moved; its number, empty without one.
QString writeRefund(Books& b, Writer& w, bool sales, const BillPlan& bill, const Text& clerk)
{
    // Returns before a number is drawn when nothing is refunded, so no gap appears in the money
    // bills' numbering.
    const double refund = bill.Payment;
    if (refund == 0) return QString();
    const QString number = b.NextNumber(sales ? QStringLiteral("GoodsGet") : QStringLiteral("GoodsPay"),
                                        sales ? bills::ReceiptPrefix : bills::PaymentPrefix);
    // One list serves both tables, as their columns differ only in the partner's name. Its order
    // is that of the column lists below, with Operator before Clerk, unlike the payment rows of
    // purchases and sales. A changed column has to be changed in both lists and here.
    const std::initializer_list<Value> values{number,
                                              b.DateText,
                                              b.Partners[bill.Partner].Id,
                                              bills::PurchaseReturnRules::RefundType,
                                              -refund,
                                              AccountName(b, bill.Account),
                                              b.Settings.UserName,
                                              clerk,
                                              (sales ? QStringLiteral("销售退货单") : QStringLiteral("进货退货单")) + bill.Number};
    if (sales) {
        w.Into("GoodsGet", {"FundBillNo", "Dates", "Client", "PayType", "PaySum", "AccountNo", "Operator", "Clerk", "Remarks"})
            .row(values);
        // The allocation line repeats the negative amount and points to the return bill, with
        // Settle set to 1; payments made together with a purchase or sale store 0 there.
        w.Into("DetailGet", {"FundBillNo", "BillNo", "ThisPay", "Settle"}).row({number, bill.Number, -refund, 1});
    } else {
        w.Into("GoodsPay", {"FundBillNo", "Dates", "Supplier", "PayType", "PaySum", "AccountNo", "Operator", "Clerk", "Remarks"})
            .row(values);
        w.Into("DetailPay", {"FundBillNo", "BillNo", "ThisPay", "Settle"}).row({number, bill.Number, -refund, 1});
    }
    // The purchase return's refund comes into the account, the sales return's leaves it.
    b.Accounts[bill.Account].Balance += sales ? -refund : refund;
    return number;
}

} // namespace

// ------------------------------------------------------------------------------- purchase

bool PlanPurchase(Books& b, BillPlan& bill)
{
    PlanHeader(b, bill);
    bill.FormType = AnyFormType(b);
    // A quarter of the purchases try to deliver an open order. Stock is no limit here because the
    // goods come in.
    if (b.Random.chance(0.25)) linesFromOrder(b, bill, b.OpenPurchaseOrders, false);
    // Reached without an order and also when the order gave no lines. Partner and storage are set
    // anew, so nothing of the failed attempt remains.
    if (bill.Lines.isEmpty()) {
        bill.Partner = b.Suppliers[b.Random.below(int(b.Suppliers.size()))];
        bill.Storage = AnyStorage(b);
        QSet<int> taken;
        const int count = b.Random.between(1, 11);
        for (int i = 0; i < count; ++i) {
            if (b.Random.chance(0.03)) {
                addService(b, bill, taken, false);
                continue;
            }
            const int g = GoodsOfStorage(b, bill.Storage, taken);
            if (g < 0) continue;
            taken.insert(g);
            LinePlan l;
            l.Goods = g;
            l.Storage = bill.Storage;
            l.Quantity = b.Random.between(10, 200);
            // The price varies between 90 and 110 % of the purchase price: InPrice 20 with a unit
            // draw of 0.25 gives 19.
            l.Price = b.Price(b.Goods[g].InPrice * (0.9 + 0.2 * b.Random.unit()));
            l.Rebate = b.Random.chance(0.1) ? 0.95 : 0.0;
            l.TaxRate = TaxRateOf(b, bill.FormType);
            PriceLine(b, l);
            bill.Lines.append(l);
        }
    }
    if (bill.Lines.isEmpty()) return false;
    settleHeader(b, bill, 0.6);
    // The balance is taken before this bill adds its own entry to the supplier. The sign is the
    // reverse of the one a sale stores for its client.
    bill.PartnerBalance = Books::Currency(-b.Partners[bill.Partner].Debt());
    return true;
}

// Writes the payment first, because its number goes into the money ledger and the master row. The
// lines follow with price memory, order delivery, stock and goods ledger. The supplier's debt
// entry, the remembered bill and the retirement of orders come last, once the lines have been
// stored.
void WritePurchase(Books& b, Writer& w, BillPlan& bill)
{
    Partner& supplier = b.Partners[bill.Partner];
    const auto [no, clerk, clerkName, account] = DrawHeading(b, bill);
    const double pay = bill.Payment;

    QString payNo;
    if (pay != 0) {
        payNo = b.NextNumber(QStringLiteral("GoodsPay"), bills::PaymentPrefix);
        // The value list follows this table's column order, with Clerk before Operator; binding is
        // by position, so a swap would go unnoticed.
        w.Into("GoodsPay", {"FundBillNo", "Dates", "Supplier", "PayType", "PaySum", "AccountNo", "Clerk", "Operator", "Remarks"})
            .row({payNo, b.DateText, supplier.Id, bills::PurchaseBillRules::PaymentType, pay, Opt(account), Opt(clerk),
                  b.Settings.UserName, QStringLiteral("进货单") + no});
        w.Into("DetailPay", {"FundBillNo", "BillNo", "ThisPay", "Settle", "ItemIndex"}).row({payNo, no, pay, 0, 1});
        b.Accounts[bill.Account].Balance += -pay;
    }

    // One entry is used for up to two ledger rows. The first books the goods received, total less
    // reduction, on the stock account: 1000 with a reduction of 10 gives a GetSum of 990.
    FundLedgerRow e;
    e.FundBillNo = no;
    e.Optype = QStringLiteral("采购进货");
    e.Brief = QStringLiteral("从【") + supplier.Name.Q + QStringLiteral("】进货【") + GoodsName(b, bill.Lines.last().Goods) +
              QStringLiteral("】等:") + clerkName + u':' + bill.Remark;
    e.AccountNo = StockAccount;
    e.OriginalNo = bill.OriginalNo;
    e.Name = supplier.Name.Q;
    e.GetSum = Books::Currency(bill.TotalSum - bill.Discount);
    e.Partner = bill.Partner;
    e.Clerk = bill.Clerk;
    w.FundLedger(e);
    if (pay != 0) {
        // Turns the same entry into the payment row. GetSum must be cleared, or the value of the
        // goods would be booked a second time; name, partner, clerk and original number carry
        // over.
        e.FundBillNo = payNo;
        e.Optype = QStringLiteral("进货付款");
        e.Brief = QStringLiteral("【") + account + QStringLiteral("】进货付款给【") + supplier.Name.Q + QStringLiteral("】:") +
                  clerkName + u':' + bill.Remark;
        e.AccountNo = account;
        e.GetSum = 0;
        e.PaySum = pay;
        w.FundLedger(e);
    }

    w.Into("GoodsIn", {"BillNo", "Dates", "Supplier", "OriginalNo", "Operator", "Operationer", "FormType", "DecSum",
                       "TotalSum", "Department", "PaySum", "AccountNo", "FundBillNo", "Remark", "IsRk", "Lastnotpay"})
        .row({no, b.DateText, supplier.Id, Opt(bill.OriginalNo), b.Settings.UserName, Opt(clerk), Opt(bill.FormType),
              bill.Discount, bill.TotalSum, Opt(bill.Department), pay, pay != 0 ? Opt(account) : Value(), Opt(payNo),
              Opt(bill.Remark), 1, bill.PartnerBalance});

    // Collects the stored lines with their rowids, so that a later return can find and update
    // them.
    TradeBill stored{no, b.Day, bill.Partner, bill.Storage, bill.FormType, {}};
    const bool vat = bill.FormType == bills::PurchaseBillRules::VatInvoice;
    // This reference stays in use through the loop while rememberPurchasePrice calls Into for
    // another table, so Into must not invalidate the inserts it handed out before.
    Insert& lines = w.Into("DetailGsIn", {"BillNo", "ItemIndex", "GoodsId", "StorageNo", "Quantity", "Price", "Rebate",
                                          "TaxRate", "Sums", "TaxSums", "CostPrice", "CostSum", "OrderNo"});
    for (int i = 0; i < bill.Lines.size(); ++i) {
        const LinePlan& l = bill.Lines[i];
        GoodsItem& g = b.Goods[l.Goods];
        // Runs for services too, as it stands before the service check; the last purchase price
        // below is also kept for them.
        rememberPurchasePrice(b, w, l, bill.Partner);
        // A recoverable tax (VAT invoice) is no part of the cost; on other invoices it is.
        double costSum = l.Sums;
        double costPrice = 0;
        // For 10 units with a sum of 1130 and tax of 130, a VAT invoice gives a cost of 1000 and a
        // cost price of 100. Another invoice with a tax rate gives 1130 and 113. Without tax the
        // cost price is the line's price itself and not the sum divided by the quantity.
        if (vat) {
            costSum = Books::Currency(l.Sums - l.TaxSums);
            costPrice = l.Quantity != 0 ? b.Price(costSum / l.Quantity) : 0.0;
        } else {
            costPrice = l.TaxRate == 0 ? l.Price : (l.Quantity != 0 ? b.Price(l.Sums / l.Quantity) : 0.0);
        }
        g.LastInPrice = l.Price;
        g.Touched = true;
        // The check comes first because not all goods on a bill need have a stock row in this
        // storage.
        if (b.HasStock(l.Goods, l.Storage)) {
            StockRow& row = b.Stock(l.Goods, l.Storage);
            row.LastInPrice = l.Price;
            row.Touched = true;
        }
        if (!l.OrderNo.isEmpty()) deliver(b.OpenPurchaseOrders, l.OrderNo, l.Goods, l.Quantity);
        // A service has no stock to move and gets no goods-ledger row, but its line is stored with
        // its cost like the others.
        if (!g.Service) {
            PurchaseIntoStock(b, l.Goods, l.Storage, l.Quantity, costSum, costPrice);
            GoodsLedgerRow r = LineRow(bill, true, QStringLiteral("进货入仓"), l.Goods, l.Storage, i + 1);
            r.Qty = l.Quantity;
            // Taken from the posted cost and not from costPrice, so price times quantity matches
            // the ledger's cost up to rounding even where the cost price is the line's own price.
            r.Price = l.Quantity != 0 ? b.Price(costSum / l.Quantity) : 0.0;
            r.CostSum = costSum;
            r.Sum = l.Sums;
            r.Brief = QStringLiteral("从【") + supplier.Name.Q + QStringLiteral("】进货【") + g.Name.Q + QStringLiteral("】仓库:") +
                      StorageName(b, bill.Storage) + u':' + clerkName + u':' + bill.Remark;
            w.GoodsLedger(r);
        }
        // The rowid becomes the id of the remembered line, which a return later uses to update
        // BackQty and its companions.
        const qint64 id = lines.row({no, i + 1, g.Id, b.Storages[l.Storage].Id, l.Quantity, l.Price, l.Rebate, l.TaxRate,
                                     l.Sums, l.TaxSums, costPrice, costSum, Opt(l.OrderNo)});
        w.CountLine();
        stored.Lines.append({id, l.Goods, l.Quantity, 0, l.Price, l.Rebate, l.TaxRate});
    }
    supplier.Payable.append({no, b.DateText.Q, bill.TotalSum, bill.Discount, pay});
    remember(b.RecentPurchases, stored);
    // Has to come after the loop: the deliveries booked there decide whether an order is complete.
    retireOrders(b, w, false);
}

// ------------------------------------------------------------------------------- purchase return

bool PlanPurchaseReturn(Books& b, BillPlan& bill)
{
    PlanHeader(b, bill);
    // The stock limit is on, because returned purchases leave the storage.
    return planReturnLines(b, bill, b.RecentPurchases, true);
}

void WritePurchaseReturn(Books& b, Writer& w, BillPlan& bill)
{
    using Rules = bills::PurchaseReturnRules;
    Partner& supplier = b.Partners[bill.Partner];
    const auto [no, clerk, clerkName, account] = DrawHeading(b, bill);
    const double refund = bill.Payment;

    // The refund is written first since its number is needed by the second ledger row and the
    // master row; without a refund the number is empty and is stored as NULL.
    const QString refundNo = writeRefund(b, w, false, bill, clerk);
    // The return mirrors the purchase in the money ledger: the goods value stands in PaySum, and a
    // refund follows as GetSum on the money account.
    FundLedgerRow e;
    e.FundBillNo = no;
    e.Brief = QStringLiteral("进货退货【") + GoodsName(b, bill.Lines.last().Goods) + QStringLiteral("】等给【") +
              supplier.Name.Q + QStringLiteral("】:") + clerkName + u':' + bill.Remark;
    e.AccountNo = StockAccount;
    e.OriginalNo = bill.OriginalNo;
    e.Name = supplier.Name.Q;
    e.PaySum = bill.TotalSum - bill.Discount;
    e.Optype = Rules::LedgerType;
    e.Partner = bill.Partner;
    e.Clerk = bill.Clerk;
    w.FundLedger(e);
    if (refund != 0) {
        e.FundBillNo = refundNo;
        e.Brief = u'【' + account + QStringLiteral("】进货退货从【") + supplier.Name.Q + QStringLiteral("】收款 :") + clerkName +
                  u':' + bill.Remark;
        e.AccountNo = account;
        e.GetSum = refund;
        e.PaySum = 0;
        e.Optype = Rules::RefundLedgerType;
        w.FundLedger(e);
    }
    w.Into("GoodsInT", {"BillNo", "Dates", "Supplier", "Operationer", "Operator", "OriginalNo", "BillInno", "FundBillNo",
                        "AccountNo", "TotalSum", "DecSum", "PaySum", "FormType", "Department", "Remark", "isRk"})
        .row({no, b.DateText, supplier.Id, Opt(clerk), b.Settings.UserName, Opt(bill.OriginalNo), Opt(bill.SourceBill),
              Opt(refundNo), refund != 0 ? Opt(account) : Value(), bill.TotalSum, bill.Discount, refund,
              Opt(bill.FormType), Opt(bill.Department), Opt(bill.Remark), 1});

    const bool vat = bill.FormType == Rules::VatInvoice;
    Insert& lines = w.Into("DetailGsInT", {"BillNo", "ItemIndex", "GoodsId", "StorageNo", "Quantity", "Price", "Rebate",
                                           "TaxRate", "Sums", "TaxSums", "CostPrice", "CostSum", "OldBillNo", "InLineId"});
    for (int i = 0; i < bill.Lines.size(); ++i) {
        const LinePlan& l = bill.Lines[i];
        const GoodsItem& g = b.Goods[l.Goods];
        // With a VAT invoice the purchase tax was deductible, so the goods cost what they cost net.
        const double cost = vat ? l.Sums - l.TaxSums : l.Sums;
        const double costPrice = l.Quantity != 0 ? b.Price(cost / l.Quantity) : 0.0;
        // The goods leave at the cost of this return, not at the stock's average, so the average
        // of the rest shifts. With 10 units costing 100, returning 2 for 24 leaves 8 units at 76,
        // a cost price of 9.5.
        PostAtGivenCost(b, false, l.Goods, l.Storage, l.Quantity, cost);
        GoodsLedgerRow r = LineRow(bill, true, Rules::LedgerType, l.Goods, l.Storage, i + 1);
        // Booked as an incoming row with negative figures, so it offsets the purchase on the same
        // side of the ledger. Sum holds the cost here, which excludes the tax on a VAT invoice.
        r.Qty = -l.Quantity;
        r.Price = costPrice;
        r.CostSum = -cost;
        r.Sum = -cost;
        r.Brief = QStringLiteral("进货退货【") + g.Name.Q + QStringLiteral("】给【") + supplier.Name.Q + QStringLiteral("】仓库:") +
                  StorageName(b, bill.Storage) + u':' + clerkName + u':' + bill.Remark;
        w.GoodsLedger(r);
        // The return is recorded twice: in the table for the stored bill, and in memory so that
        // the next planned return sees what is left of the line.
        markReturned(w, false, l.SourceLine, l.Quantity, l.Sums, cost);
        if (TradeLine* t = sourceLine(b.RecentPurchases, bill.SourceBill, l.SourceLine)) t->Returned += l.Quantity;
        lines.row({no, i + 1, g.Id, b.Storages[l.Storage].Id, l.Quantity, l.Price, l.Rebate, l.TaxRate, l.Sums, l.TaxSums,
                   costPrice, cost, bill.SourceBill, l.SourceLine});
        w.CountLine();
    }
    // Negative figures in the same order as the purchase's entry reduce what is owed to the
    // supplier.
    supplier.Payable.append({no, b.DateText.Q, -bill.TotalSum, -bill.Discount, -refund});
}

// ------------------------------------------------------------------------------- sale

bool PlanSale(Books& b, BillPlan& bill)
{
    PlanHeader(b, bill);
    bill.FormType = AnyFormType(b);
    // Unlike a purchase, a sale from an order is limited by the stock, since the goods leave the
    // storage.
    if (b.Random.chance(0.3)) linesFromOrder(b, bill, b.OpenSalesOrders, true);
    if (bill.Lines.isEmpty()) {
        bill.Partner = b.Clients[b.Random.below(int(b.Clients.size()))];
        bill.Storage = AnyStorage(b);
        QSet<int> taken;
        const int count = b.Random.between(1, 11);
        for (int i = 0; i < count; ++i) {
            if (b.Random.chance(0.04)) {
                addService(b, bill, taken, true);
                continue;
            }
            const int g = GoodsInStock(b, bill.Storage, 1, taken);
            if (g < 0) continue;
            taken.insert(g);
            LinePlan l;
            l.Goods = g;
            l.Storage = bill.Storage;
            // The quantity is cut to the whole units in stock; as goods are taken once per bill,
            // two lines cannot draw on the same row.
            l.Quantity = std::min<double>(b.Random.between(1, 30), std::floor(b.Stock(g, bill.Storage).Quantity));
            // The price lies between 95 and 110 % of the batch price: 100 with a unit draw of 0.5
            // gives 102.5.
            l.Price = b.Price(b.Goods[g].BatchPrice * (0.95 + 0.15 * b.Random.unit()));
            l.Rebate = b.Random.chance(0.1) ? 0.9 : 0.0;
            l.TaxRate = TaxRateOf(b, bill.FormType);
            PriceLine(b, l);
            bill.Lines.append(l);
        }
    }
    if (bill.Lines.isEmpty()) return false;
    settleHeader(b, bill, 0.6);
    // Taken before the sale adds its own entry, so it is what the client owed until then.
    bill.PartnerBalance = Books::Currency(b.Partners[bill.Partner].Debt());
    return true;
}

void WriteSale(Books& b, Writer& w, BillPlan& bill)
{
    using Rules = sales::SalesBillRules;
    Partner& client = b.Partners[bill.Partner];
    const auto [no, clerk, clerkName, account] = DrawHeading(b, bill);
    const double pay = bill.Payment;

    QString receiptNo;
    // A sale paid at once gets its own receipt with one allocation line, and the account rises by
    // the amount. Without a payment no number is drawn, and account and receipt number stay NULL
    // in the master row.
    if (pay != 0) {
        receiptNo = b.NextNumber(QStringLiteral("GoodsGet"), bills::ReceiptPrefix);
        w.Into("GoodsGet", {"FundBillNo", "Dates", "Client", "PayType", "PaySum", "AccountNo", "Clerk", "Operator", "Remarks",
                            "Isover"})
            .row({receiptNo, b.DateText, client.Id, Rules::ReceiptType, pay, account, clerk, b.Settings.UserName,
                  QStringLiteral("销售单") + no, 1});
        w.Into("DetailGet", {"FundBillNo", "BillNo", "Dates", "TotalSum", "DecSum", "ThisPay", "Settle"})
            .row({receiptNo, no, b.DateText, bill.TotalSum, bill.Discount, pay, 0});
        b.Accounts[bill.Account].Balance += pay;
    }

    // The lines first: the sale's money-ledger row carries their cost.
    qint64 costUnits = 0;
    Insert& lines = w.Into("DetailGsO", {"BillNo", "ItemIndex", "GoodsId", "StorageNo", "Quantity", "Price", "Rebate",
                                         "TaxRate", "Sums", "TaxSums", "CostPrice", "CostSum", "OrderNo"});
    TradeBill stored{no, b.Day, bill.Partner, bill.Storage, bill.FormType, {}};
    for (int i = 0; i < bill.Lines.size(); ++i) {
        const LinePlan& l = bill.Lines[i];
        GoodsItem& g = b.Goods[l.Goods];
        rememberSalesPrice(b, w, l, bill.Partner);
        g.LastSalePrice = l.Price;
        g.Touched = true;
        if (!l.OrderNo.isEmpty()) deliver(b.OpenSalesOrders, l.OrderNo, l.Goods, l.Quantity);
        // Stays at zero for a service, so its line is stored without cost and adds nothing to the
        // cost of the sale.
        double costPrice = 0, costSum = 0;
        if (!g.Service) {
            // The stock row decides the cost, and a line that empties it takes the whole remaining
            // cost sum. The ledger price below is therefore the amount divided by the quantity.
            costSum = PostAtStockCost(b, false, l.Goods, l.Storage, l.Quantity, &costPrice);
            GoodsLedgerRow r = LineRow(bill, false, Rules::SaleOpType, l.Goods, l.Storage, i + 1);
            r.Qty = l.Quantity;
            r.Price = b.Price(costSum / l.Quantity);
            r.CostSum = costSum;
            r.Sum = l.Sums;
            r.Brief = QStringLiteral("销货【") + g.Name.Q + QStringLiteral("】给【") + client.Name.Q + QStringLiteral("】仓库:") +
                      StorageName(b, bill.Storage) + u':' + clerkName + u':' + bill.Remark;
            w.GoodsLedger(r);
        }
        costUnits += std::llround(costSum * 10000.0);
        const qint64 id = lines.row({no, i + 1, g.Id, b.Storages[l.Storage].Id, l.Quantity, l.Price, l.Rebate, l.TaxRate,
                                     l.Sums, l.TaxSums, costPrice, costSum, Opt(l.OrderNo)});
        w.CountLine();
        stored.Lines.append({id, l.Goods, l.Quantity, 0, l.Price, l.Rebate, l.TaxRate});
    }

    // The goods row books the sale as PaySum, the reverse of a purchase, and carries the cost
    // summed above. For a paid sale the entry is then reused for the receipt.
    FundLedgerRow e;
    e.FundBillNo = no;
    e.Brief = QStringLiteral("销售【") + GoodsName(b, bill.Lines.last().Goods) + QStringLiteral("】等,给【") + client.Name.Q +
              QStringLiteral("】:") + clerkName + u':' + bill.Remark;
    e.AccountNo = StockAccount;
    e.OriginalNo = bill.OriginalNo;
    e.Name = client.Name.Q;
    e.PaySum = Books::Currency(bill.TotalSum - bill.Discount);
    e.Optype = Rules::SaleOpType;
    e.Partner = bill.Partner;
    e.Clerk = bill.Clerk;
    e.CostSum = double(costUnits) / 10000.0;
    w.FundLedger(e);
    if (pay != 0) {
        e.FundBillNo = receiptNo;
        e.Brief = QStringLiteral("【") + account + QStringLiteral("】收到【") + client.Name.Q + QStringLiteral("】销售款:") +
                  clerkName + u':' + bill.Remark;
        e.AccountNo = account;
        e.GetSum = pay;
        e.PaySum = 0;
        e.Optype = Rules::ReceiptOpType;
        // The receipt row must not carry the cost again, or it would count twice. reset() leaves
        // it without a value, which is not the same as a cost of zero.
        e.CostSum.reset();
        w.FundLedger(e);
    }
    w.Into("GoodsOut", {"BillNo", "Dates", "Client", "Operationer", "Operator", "OriginalNo", "limitDay", "FormType",
                        "DeliAddr", "DecSum", "TotalSum", "PaySum", "AccountNo", "FundBillNo", "Department", "Remark",
                        "LastNotpay", "isRk"})
        .row({no, b.DateText, client.Id, Opt(clerk), b.Settings.UserName, Opt(bill.OriginalNo), 0, Opt(bill.FormType),
              Opt(client.Addr), bill.Discount, bill.TotalSum, pay, pay != 0 ? Opt(account) : Value(),
              pay != 0 ? Opt(receiptNo) : Value(), Opt(bill.Department), Opt(bill.Remark), bill.PartnerBalance, 1});
    client.Receivable.append({no, b.DateText.Q, bill.TotalSum, bill.Discount, pay});
    remember(b.RecentSales, stored);
    // Follows the loop for the same reason as in a purchase; true selects the sales orders and
    // their detail table.
    retireOrders(b, w, true);
}

// ------------------------------------------------------------------------------- sales return

bool PlanSalesReturn(Books& b, BillPlan& bill)
{
    PlanHeader(b, bill);
    // There is no stock limit because the goods come back into the storage; just the quantity not
    // yet returned counts.
    return planReturnLines(b, bill, b.RecentSales, false);
}

void WriteSalesReturn(Books& b, Writer& w, BillPlan& bill)
{
    using Rules = sales::SalesReturnRules;
    Partner& client = b.Partners[bill.Partner];
    const auto [no, clerk, clerkName, account] = DrawHeading(b, bill);
    const double refund = bill.Payment;

    const QString refundNo = writeRefund(b, w, true, bill, clerk);

    qint64 costUnits = 0;
    Insert& lines = w.Into("DetailGsOutT", {"BillNo", "ItemIndex", "GoodsId", "StorageNo", "Quantity", "Price", "Rebate",
                                            "TaxRate", "Sums", "TaxSums", "CostPrice", "CostSum", "OldBillNo", "OutLineId"});
    for (int i = 0; i < bill.Lines.size(); ++i) {
        const LinePlan& l = bill.Lines[i];
        const GoodsItem& g = b.Goods[l.Goods];
        // The goods come back at the stock's present cost price, not at the cost they were sold
        // for. If they left at 8 and the row now stands at 9, 2 units return for 18.
        const double cost = PostAtStockCost(b, true, l.Goods, l.Storage, l.Quantity);
        const double costPrice = l.Quantity != 0 ? b.Price(cost / l.Quantity) : 0.0;
        // Booked as an outgoing row with negative figures, so it reduces the sale on its own side
        // of the ledger. Sum is the sales amount here, while the purchase return enters its cost.
        GoodsLedgerRow r = LineRow(bill, false, Rules::LedgerType, l.Goods, l.Storage, i + 1);
        r.Qty = -l.Quantity;
        r.Price = costPrice;
        r.CostSum = -cost;
        r.Sum = -l.Sums;
        r.Brief = QStringLiteral("退货【") + g.Name.Q + QStringLiteral("】从【") + client.Name.Q + QStringLiteral("】仓库:") +
                  StorageName(b, bill.Storage) + u':' + clerkName + u':' + bill.Remark;
        w.GoodsLedger(r);
        markReturned(w, true, l.SourceLine, l.Quantity, l.Sums, cost);
        // If the source bill is no longer remembered, the stored line alone carries the return.
        if (TradeLine* t = sourceLine(b.RecentSales, bill.SourceBill, l.SourceLine)) t->Returned += l.Quantity;
        costUnits += std::llround(cost * 10000.0);
        lines.row({no, i + 1, g.Id, b.Storages[l.Storage].Id, l.Quantity, l.Price, l.Rebate, l.TaxRate, l.Sums, l.TaxSums,
                   costPrice, cost, bill.SourceBill, l.SourceLine});
        w.CountLine();
    }

    FundLedgerRow e;
    e.FundBillNo = no;
    e.Brief = QStringLiteral("销售退货【") + GoodsName(b, bill.Lines.last().Goods) + QStringLiteral("】等,给【") +
              client.Name.Q + QStringLiteral("】:") + clerkName + u':' + bill.Remark;
    e.AccountNo = StockAccount;
    e.OriginalNo = bill.OriginalNo;
    e.Name = client.Name.Q;
    e.GetSum = bill.TotalSum - bill.Discount;
    e.Optype = Rules::LedgerType;
    e.Partner = bill.Partner;
    e.Clerk = bill.Clerk;
    // The cost is negative so that it offsets the cost the sale entered; the refund row below
    // clears it for the same reason as a sale's receipt.
    e.CostSum = -(double(costUnits) / 10000.0);
    w.FundLedger(e);
    if (refund != 0) {
        e.FundBillNo = refundNo;
        e.Brief = u'【' + account + QStringLiteral("】销售退货付款给【") + client.Name.Q + QStringLiteral("】:") + clerkName +
                  u':' + bill.Remark;
        e.AccountNo = account;
        e.GetSum = 0;
        e.PaySum = refund;
        e.Optype = Rules::RefundLedgerType;
        e.CostSum.reset();
        w.FundLedger(e);
    }
    w.Into("GoodsOutT", {"BillNo", "Dates", "Client", "Operationer", "Operator", "OriginalNo", "BillOutNo", "FundBillNo",
                         "AccountNo", "PaySum", "DecSum", "TotalSum", "Department", "Remark", "FormType", "IsRk"})
        .row({no, b.DateText, client.Id, Opt(clerk), b.Settings.UserName, Opt(bill.OriginalNo), Opt(bill.SourceBill),
              Opt(refundNo), refund != 0 ? Opt(account) : Value(), refund, bill.Discount, bill.TotalSum,
              Opt(bill.Department), Opt(bill.Remark), Opt(bill.FormType), 1});
    // Lowers the client's debt by the return and takes the refund off what was paid.
    client.Receivable.append({no, b.DateText.Q, -bill.TotalSum, -bill.Discount, -refund});
}

// ------------------------------------------------------------------------------- orders

bool PlanOrder(Books& b, BillPlan& bill)
{
    // Serves both kinds of order; the side decides partners, quantities and base price. Stock is
    // not looked at, because an order moves no goods.
    const bool sales = isSalesSide(bill);
    PlanHeader(b, bill);
    const QVector<int>& partners = sales ? b.Clients : b.Suppliers;
    bill.Partner = partners[b.Random.below(int(partners.size()))];
    bill.Storage = AnyStorage(b);
    bill.GiveDate = b.Date.addDays(b.Random.between(3, 20));
    QSet<int> taken;
    const int count = b.Random.between(1, 9);
    for (int i = 0; i < count; ++i) {
        const int g = GoodsOfStorage(b, bill.Storage, taken);
        if (g < 0) continue;
        taken.insert(g);
        LinePlan l;
        l.Goods = g;
        l.Storage = bill.Storage;
        l.Quantity = sales ? b.Random.between(5, 40) : b.Random.between(20, 200);
        const double base = sales ? b.Goods[g].BatchPrice : b.Goods[g].InPrice;
        // Between 95 and 105 % of the base price: 40 with a unit draw of 0 gives 38.
        l.Price = b.Price(base * (0.95 + 0.1 * b.Random.unit()));
        // Orders have no form type, so the general rate is used. A bill made from the order
        // replaces it by the rate of its own form type.
        l.TaxRate = b.Settings.TaxRate;
        PriceLine(b, l);
        bill.Lines.append(l);
    }
    if (bill.Lines.isEmpty()) return false;
    bill.TotalSum = LinesTotal(b, bill.Lines);
    if (b.Random.chance(0.3)) {
        // Three orders in ten are paid in part in advance: an order of 2000 gives 600 before Typed
        // is applied.
        bill.Payment = b.Typed(bill.TotalSum * 0.3);
        if (bill.Payment != 0) bill.Account = b.AnyAccount();
    }
    return true;
}

void WriteOrder(Books& b, Writer& w, BillPlan& bill)
{
    // Picks the program's description of the side, which supplies the money table, number prefix,
    // texts and direction of the advance payment.
    const bool isSales = isSalesSide(bill);
    const sales::OrderSide& side = isSales ? sales::SalesOrderSide() : sales::PurchaseOrderSide();
    const Partner& partner = b.Partners[bill.Partner];
    const auto [no, clerk, clerkName, account] = DrawHeading(b, bill);
    const double pay = bill.Payment;

    QString moneyNo;
    if (pay != 0) {
        moneyNo = b.NextNumber(side.MoneyTable, side.MoneyPrefix);
        // Shared by both money tables, whose column lists must therefore keep the same order; only
        // the partner column has another name.
        const std::initializer_list<Value> values{moneyNo,  b.DateText, partner.Id,          side.PayType,
                                                  pay,      account,    clerk, b.Settings.UserName,
                                                  QStringLiteral("订单") + no};
        if (isSales)
            w.Into("GoodsGet", {"FundBillNo", "Dates", "Client", "PayType", "PaySum", "AccountNo", "Clerk", "Operator", "Remarks"})
                .row(values);
        else
            w.Into("GoodsPay", {"FundBillNo", "Dates", "Supplier", "PayType", "PaySum", "AccountNo", "Clerk", "Operator",
                                "Remarks"})
                .row(values);
    }
    // The same holds for the two order tables: the values are bound by position to both lists, so
    // a new column belongs at the same place in each.
    const std::initializer_list<Value> master{no,
                                              b.DateText,
                                              partner.Id,
                                              Opt(bill.OriginalNo),
                                              bill.GiveDate.toString(QStringLiteral("yyyy-MM-dd")),
                                              b.Settings.UserName,
                                              Opt(clerk),
                                              Opt(bill.Department),
                                              bill.TotalSum,
                                              pay,
                                              pay != 0 ? Opt(account) : Value(),
                                              pay != 0 ? Opt(moneyNo) : Value(),
                                              Opt(bill.Remark),
                                              1};
    if (isSales)
        w.Into("GoodsOutOrder", {"BillNo", "Dates", "Client", "OriginalNo", "GiveDate", "Operator", "Operationer", "Department",
                                 "TotalSum", "PaySum", "AccountNo", "FundBillNo", "Remark", "IsRk"})
            .row(master);
    else
        w.Into("GoodsInOrder", {"BillNo", "Dates", "Supplier", "OriginalNo", "GiveDate", "Operator", "Operationer",
                                "Department", "TotalSum", "PaySum", "AccountNo", "FundBillNo", "Remark", "IsRk"})
            .row(master);
    // An order changes neither stock nor the partner's debt, so without an advance payment it
    // leaves no ledger row at all.
    if (pay != 0) {
        // A prepayment leaves the account, an advance comes into it.
        b.Accounts[bill.Account].Balance += side.Receives ? pay : -pay;
        FundLedgerRow e;
        e.FundBillNo = moneyNo;
        e.AccountNo = account;
        e.Brief = side.Receives ? QStringLiteral("【") + account + QStringLiteral("】收到【") + partner.Name.Q +
                                      QStringLiteral("】订货款:") + clerkName
                                : QStringLiteral("【") + account + QStringLiteral("】订货付款给【") + partner.Name.Q +
                                      QStringLiteral("】:") + clerkName + u':' + bill.Remark;
        e.OriginalNo = bill.OriginalNo;
        e.Name = partner.Name.Q;
        // Receives puts the amount on one side and zero on the other: an advance of 600 from a
        // client is GetSum 600 and PaySum 0, and a prepayment to a supplier the reverse.
        e.GetSum = side.Receives ? pay : 0;
        e.PaySum = side.Receives ? 0 : pay;
        e.Optype = side.OpType;
        e.Partner = bill.Partner;
        e.Clerk = bill.Clerk;
        w.FundLedger(e);
    }

    OrderBill order{no, b.Day, bill.Partner, bill.Storage, {}};
    // The tables have the same columns; the conditional yields a reference to the chosen insert
    // and copies nothing.
    Insert& lines = isSales ? w.Into("DetailOutOrder", {"BillNo", "ItemIndex", "GoodsId", "StorageNo", "Quantity", "Price",
                                                        "Rebate", "TaxRate", "Sums", "TaxSums"})
                            : w.Into("DetailInOrder", {"BillNo", "ItemIndex", "GoodsId", "StorageNo", "Quantity", "Price",
                                                       "Rebate", "TaxRate", "Sums", "TaxSums"});
    for (int i = 0; i < bill.Lines.size(); ++i) {
        const LinePlan& l = bill.Lines[i];
        const qint64 id = lines.row({no, i + 1, b.Goods[l.Goods].Id, b.Storages[l.Storage].Id, l.Quantity, l.Price, l.Rebate,
                                     l.TaxRate, l.Sums, l.TaxSums});
        w.CountLine();
        // The delivered quantity starts at zero and the rowid is kept, since writeDelivered
        // updates the lines by it later.
        order.Lines.append({id, l.Goods, l.Quantity, 0, l.Price, l.Rebate, l.TaxRate});
    }
    (isSales ? b.OpenSalesOrders : b.OpenPurchaseOrders).push_back(order);
}

// Written by the generator at the end: the delivered quantities of the orders still open.
void WriteOpenOrders(Books& b, Writer& w)
{
    // Needed after the last bill, because deliveries on open orders exist in memory only until
    // then. Orders that were retired earlier had theirs written when they left the list.
    for (const OrderBill& o : b.OpenPurchaseOrders) writeDelivered(w, o, false);
    for (const OrderBill& o : b.OpenSalesOrders) writeDelivered(w, o, true);
}

} // namespace bench::books::tradebills
