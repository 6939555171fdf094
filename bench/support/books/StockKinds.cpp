// The opening stock and the stock bills: transfers, other receipts and issues, material issues and
// returns, finished-product receipts, stock counts, cost adjustments and assembly bills, planned
// against the books and written as SaveOpeningBatch, StockBillRules (with the program's own
// StockBillKind rows), StockCountRules, ChgPriceRules and CombBillRules save them.

#include "bench/support/books/BillKinds.h"
#include "bench/support/books/Planning.h"
#include "bench/support/books/StockMoves.h"
#include "bench/support/books/Writer.h"
#include "stock/StockBillKind.h"

#include <cmath>
#include <stdexcept>

namespace bench::books::stockbills {

namespace {

// Finds the program's own description of a stock bill by comparing master table names. Tables,
// signs, operation texts and the posting mode then come from that row, so plan and write of one
// bill agree. A bill whose master table is not among these six kinds throws.
const ::stock::StockBillKind& programKind(const BillPlan& bill)
{
    namespace k = ::stock::kinds;
    for (const ::stock::StockBillKind* kind : {&k::Move(), &k::OtherOut(), &k::OtherIn(), &k::MatOut(), &k::MatIn(), &k::ProdIn()})
        if (kind->MasterTable == QLatin1String(bill.Kind->Master)) return *kind;
    throw std::logic_error(std::string("no stock-bill kind for ") + bill.Kind->Master);
}

// A negative index means the bill has no clerk; the empty text returned then becomes NULL through
// Opt().
Text clerkOf(const Books& b, const BillPlan& bill)
{
    return bill.Clerk >= 0 ? b.Staff[bill.Clerk].Id : Text();
}

// Planned quantities are whole units, so a stock of 12.7 allows at most 12 to leave.
double floorStock(Books& b, int goods, int storage)
{
    return std::floor(b.Stock(goods, storage).Quantity);
}

} // namespace

// ------------------------------------------------------------------------------- opening stock

bool PlanOpeningStock(Books& b, BillPlan& bill)
{
    bill.Remark = QStringLiteral("期初库存");
    // One line is made for each pairing of goods and storage, at 95 % of the purchase price: with
    // InPrice 10 and 100 units drawn, the price is 9.5 and the sum 950. These rows are the ones
    // later bills post into, so a pairing left out here cannot take part in a movement.
    for (int g = 0; g < b.Goods.size(); ++g)
        for (int s : b.Goods[g].Storages) {
            LinePlan l;
            l.Goods = g;
            l.Storage = s;
            l.Quantity = b.Random.between(20, 400);
            l.Price = b.Price(b.Goods[g].InPrice * 0.95);
            l.Sums = b.Money(l.Quantity * l.Price);
            bill.Lines.append(l);
        }
    return true;
}

// Inserts the stock rows and copies the same figures into memory, so table and books agree before
// the first movement. The current and the First figures start out equal; later postings move the
// current ones alone.
void WriteOpeningStock(Books& b, Writer& w, BillPlan& bill)
{
    // The stock rows first, then the entries, as the opening batch writes them.
    Insert& stock = w.Into("GoodsStock", {"GoodsId", "StorageNo", "Quantity", "CostPrice", "CostSum", "FirstQty",
                                          "FirstPrice", "FirstSum"});
    for (const LinePlan& l : bill.Lines) {
        StockRow& row = b.Stock(l.Goods, l.Storage);
        // The rowid has to be kept: the posting functions take a zero RowId as a missing stock row
        // and throw.
        row.RowId = stock.row({b.Goods[l.Goods].Id, b.Storages[l.Storage].Id, l.Quantity, l.Price, l.Sums, l.Quantity,
                               l.Price, l.Sums});
        row.Quantity = row.FirstQty = l.Quantity;
        row.CostPrice = row.FirstPrice = l.Price;
        row.CostSum = row.FirstSum = l.Sums;
    }
    Insert& entries = w.Into("FirstStock", {"GoodsId", "StorageNo", "Quantity", "Price", "Sums", "Remark"});
    for (const LinePlan& l : bill.Lines)
        entries.row({b.Goods[l.Goods].Id, b.Storages[l.Storage].Id, l.Quantity, l.Price, l.Sums, bill.Remark});
}

// ------------------------------------------------------------------------------- transfer

bool PlanTransfer(Books& b, BillPlan& bill)
{
    // Works in two phases: first a pair of storages is looked for through one goods item that is
    // kept in both, then lines are collected for that pair. The bill is given up when no pair is
    // found or no goods fit it.
    PlanHeader(b, bill);
    QSet<int> taken;
    // A negative Storage2 means that no pair has been found yet, which ends the search early on
    // success and marks failure after ten tries. Nothing is added to taken here, so the goods that
    // led to the pair can still become a line.
    for (int tries = 0; tries < 10 && bill.Storage2 < 0; ++tries) {
        const int from = AnyStorage(b);
        const int g = GoodsInStock(b, from, 1, taken);
        if (g < 0 || b.Goods[g].Storages.size() < 2) continue;
        const QVector<int>& homes = b.Goods[g].Storages;
        int to = homes[b.Random.below(int(homes.size()))];
        // When the draw hits the source storage, the next home is taken, wrapping at the end. With
        // homes 2, 5, 7 and source 7, the index goes from 2 to 3 % 3 = 0, so the goods move to
        // storage 2. At least two homes are needed for this, which the check above ensures.
        if (to == from) to = homes[(homes.indexOf(from) + 1) % homes.size()];
        bill.Storage = from;
        bill.Storage2 = to;
    }
    if (bill.Storage2 < 0) return false;
    const int count = b.Random.between(1, 10);
    // Goods without a row in the target storage are passed over without being marked as taken, so
    // they may be drawn again. The limit of 20 tries per wanted line keeps the loop finite: 3
    // lines get at most 60 tries.
    for (int tries = 0; tries < 20 * count && int(bill.Lines.size()) < count; ++tries) {
        const int g = GoodsInStock(b, bill.Storage, 1, taken);
        if (g < 0 || !b.HasStock(g, bill.Storage2)) continue;
        taken.insert(g);
        LinePlan l;
        l.Goods = g;
        l.Storage = bill.Storage;
        l.Storage2 = bill.Storage2;
        // The draw is cut to the whole units in the source storage: 15 drawn against a stock of
        // 8.5 gives 8. The price is the source's cost price at planning time.
        l.Quantity = std::min<double>(b.Random.between(1, 20), floorStock(b, g, bill.Storage));
        l.Price = b.Stock(g, bill.Storage).CostPrice;
        l.Sums = b.Money(l.Quantity * l.Price);
        bill.Lines.append(l);
    }
    if (bill.Lines.isEmpty()) return false;
    bill.TotalSum = LinesTotal(b, bill.Lines);
    return true;
}

void WriteTransfer(Books& b, Writer& w, BillPlan& bill)
{
    const ::stock::StockBillKind& kind = programKind(bill);
    const auto [no, _clerkId, clerkName, _accountName] = DrawHeading(b, bill);
    auto brief = [&](const QString& open, const QString& goods, int storage) {
        return open + goods + kind.BriefClose + StorageName(b, storage) + u':' + clerkName + u':' + bill.Remark;
    };
    w.Into("GoodsMove", {"BillNo", "Dates", "OriginalNo", "Operator", "Remark", "Clerk", "Department", "TotalSum", "isRk"})
        .row({no, b.DateText, Opt(bill.OriginalNo), b.Settings.UserName, Opt(bill.Remark), Opt(clerkOf(b, bill)),
              Opt(bill.Department), bill.TotalSum, 1});
    Insert& lines = w.Into("DetailGsM", {"BillNo", "ItemIndex", "GoodsId", "StorageNo1", "StorageNo2", "Quantity", "Price",
                                         "Sums", "CostPrice", "CostSum"});
    for (int i = 0; i < bill.Lines.size(); ++i) {
        const LinePlan& l = bill.Lines[i];
        // The source gives up the quantity at its present cost price, while the target receives
        // the line's planned price and sum. The two amounts agree as long as the source row has
        // not been changed between planning and writing.
        const auto [costPrice, costSum] = TransferOut(b, l.Goods, bill.Storage, l.Quantity);
        TransferIn(b, l.Goods, bill.Storage2, l.Quantity, l.Price, l.Sums);
        // One ledger row serves both sides. It is written first as the issue from the source at
        // the cost just taken out; then direction, operation type, storage, price, cost and brief
        // are changed for the receipt. Quantity, sum and item index stay the same, so a field that
        // differs between the sides must be set again before the second write.
        GoodsLedgerRow r = LineRow(bill, false, kind.OpType, l.Goods, bill.Storage, i + 1);
        r.Qty = l.Quantity;
        r.Sum = l.Sums;
        r.Price = costPrice;
        r.CostSum = costSum;
        r.Brief = brief(kind.BriefOpen, GoodsName(b, l.Goods), bill.Storage);
        w.GoodsLedger(r);
        r.In = true;
        r.OpType = kind.OpTypeIn;
        r.Storage = bill.Storage2;
        r.Price = l.Price;
        r.CostSum = l.Sums;
        r.Brief = brief(kind.BriefOpenIn, GoodsName(b, l.Goods), bill.Storage2);
        w.GoodsLedger(r);
        lines.row({no, i + 1, b.Goods[l.Goods].Id, b.Storages[bill.Storage].Id, b.Storages[bill.Storage2].Id, l.Quantity,
                   l.Price, l.Sums, costPrice, costSum});
        w.CountLine();
    }
}

// ------------------------------------------------------------------------------- issues and receipts

bool PlanStockBill(Books& b, BillPlan& bill)
{
    // Plans the bills that have one storage. A round that finds no goods is skipped, so a bill can
    // have fewer lines than drawn, and one without lines is refused.
    const ::stock::StockBillKind& kind = programKind(bill);
    PlanHeader(b, bill);
    bill.Storage = AnyStorage(b);
    // Kinds without a type list leave the bill's type untouched; their master row is written
    // without a type column.
    if (!kind.TypeItems.isEmpty()) bill.Type = kind.TypeItems[b.Random.below(int(kind.TypeItems.size()))];
    QSet<int> taken;
    const int count = b.Random.between(1, 10);
    for (int i = 0; i < count; ++i) {
        const bool out = kind.Move == ::stock::StockMove::Out;
        const int g = out ? GoodsInStock(b, bill.Storage, 1, taken) : GoodsOfStorage(b, bill.Storage, taken);
        if (g < 0) continue;
        taken.insert(g);
        LinePlan l;
        l.Goods = g;
        l.Storage = bill.Storage;
        const StockRow& row = b.Stock(g, bill.Storage);
        // Three ways to price a line. An issue takes the stock's cost price and no more than the
        // stock's whole units. A receipt posted at its own amount gets 80 to 100 % of the purchase
        // price, so InPrice 50 with a unit draw of 0.5 gives 45. Other receipts use the stock's
        // cost price, or the purchase price while that cost is not above zero.
        if (out) {
            l.Quantity = std::min<double>(b.Random.between(1, 20), floorStock(b, g, bill.Storage));
            l.Price = row.CostPrice;
        } else if (kind.PostsAtLineAmount) {
            l.Quantity = b.Random.between(5, 100);
            l.Price = b.Price(b.Goods[g].InPrice * (0.8 + 0.2 * b.Random.unit()));
        } else {
            l.Quantity = b.Random.between(1, 30);
            l.Price = row.CostPrice > 0 ? row.CostPrice : b.Goods[g].InPrice;
        }
        l.Sums = b.Money(l.Quantity * l.Price);
        bill.Lines.append(l);
    }
    if (bill.Lines.isEmpty()) return false;
    bill.TotalSum = LinesTotal(b, bill.Lines);
    return true;
}

void WriteStockBill(Books& b, Writer& w, BillPlan& bill)
{
    // The master row goes in first, then each line moves the stock, writes its goods-ledger row
    // and is stored with the cost the posting gave it. That order matters because ledger and
    // detail need the result of the movement.
    const ::stock::StockBillKind& kind = programKind(bill);
    const auto [no, clerk, clerkName, _accountName] = DrawHeading(b, bill);
    // The Latin-1 copies are named variables because Into takes plain character pointers, which
    // must stay valid during the call.
    const QByteArray master = kind.MasterTable.toLatin1();
    const QByteArray typeColumn = kind.TypeColumn.toLatin1();
    if (typeColumn.isEmpty())
        w.Into(master.constData(), {"BillNo", "Dates", "OriginalNo", "Operator", "Remark", "Clerk", "Department", "TotalSum", "IsRk"})
            .row({no, b.DateText, Opt(bill.OriginalNo), b.Settings.UserName, Opt(bill.Remark), Opt(clerk),
                  Opt(bill.Department), bill.TotalSum, 1});
    else
        w.Into(master.constData(), {"BillNo", "Dates", typeColumn.constData(), "OriginalNo", "Operator", "Remark", "Clerk",
                                    "Department", "TotalSum", "IsRk"})
            .row({no, b.DateText, Opt(bill.Type), Opt(bill.OriginalNo), b.Settings.UserName, Opt(bill.Remark), Opt(clerk),
                  Opt(bill.Department), bill.TotalSum, 1});

    // A kind is treated as incoming unless its move is Out; this decides whether the posting adds
    // or subtracts.
    const bool in = kind.Move != ::stock::StockMove::Out;
    const QByteArray detail = kind.DetailTable.toLatin1();
    Insert& lines = w.Into(detail.constData(), {"BillNo", "ItemIndex", "GoodsId", "StorageNo", "Quantity", "Price", "Sums",
                                                "CostPrice", "CostSum"});
    for (int i = 0; i < bill.Lines.size(); ++i) {
        const LinePlan& l = bill.Lines[i];
        double costPrice = 0, costSum = 0;
        if (kind.PostsAtLineAmount) {
            // The line's own amount is its cost, whatever the stock holds.
            costPrice = l.Price;
            costSum = l.Sums;
            PostAtGivenCost(b, in, l.Goods, l.Storage, l.Quantity, costSum);
        } else {
            // The amount comes from the posting, not from the plan. Reading the cost price
            // afterwards is sound because this posting changes quantity and cost sum but leaves
            // CostPrice as it was.
            costSum = PostAtStockCost(b, in, l.Goods, l.Storage, l.Quantity);
            costPrice = b.Stock(l.Goods, l.Storage).CostPrice;
        }
        GoodsLedgerRow r = LineRow(bill, kind.LedgerMode == 1, kind.OpType, l.Goods, l.Storage, i + 1);
        // LedgerSign turns quantity, cost and sum together, while the price stays unsigned. With a
        // sign of -1, 4 units costing 20 are entered as -4 and -20 at a price of 5.
        r.Qty = kind.LedgerSign * l.Quantity;
        // The price is derived from the posted amount, which can differ from the cost price when
        // the movement empties the row. For 3 units at 3.33 with a cost sum of 10, the whole 10
        // leaves, so the ledger shows 10 / 3 and not 3.33.
        r.Price = b.Price(costSum / l.Quantity);
        r.CostSum = kind.LedgerSign * costSum;
        r.Brief = kind.BriefOpen + GoodsName(b, l.Goods) + kind.BriefClose + StorageName(b, bill.Storage) + u':' + clerkName +
                  u':' + bill.Remark;
        r.Sum = kind.LedgerSign * l.Sums;
        w.GoodsLedger(r);
        lines.row({no, i + 1, b.Goods[l.Goods].Id, b.Storages[l.Storage].Id, l.Quantity, l.Price, l.Sums, costPrice, costSum});
        w.CountLine();
    }
}

// ------------------------------------------------------------------------------- stock count

bool PlanCount(Books& b, BillPlan& bill)
{
    PlanHeader(b, bill);
    bill.Storage = AnyStorage(b);
    QSet<int> taken;
    const int count = b.Random.between(8, 30);
    for (int i = 0; i < count; ++i) {
        const int g = GoodsInStock(b, bill.Storage, 1, taken);
        if (g < 0) continue;
        taken.insert(g);
        const StockRow& row = b.Stock(g, bill.Storage);
        LinePlan l;
        l.Goods = g;
        l.Storage = bill.Storage;
        // Quantity1 is the quantity in the books and Quantity2 the one counted. They start equal,
        // and about 15 % of the lines get a deviation.
        l.Quantity1 = row.Quantity;
        l.Quantity2 = row.Quantity;
        // The count cannot fall below zero: a stock of 2 with a draw of -3 is counted as 0. The
        // difference is then -2, not -3, and the line's sum is negative as well.
        if (b.Random.chance(0.15)) l.Quantity2 = std::max(0.0, row.Quantity + b.Random.between(-3, 3));
        l.Quantity = l.Quantity2 - l.Quantity1;
        l.Price = row.CostPrice;
        l.Sums = b.Money(l.Quantity * l.Price);
        bill.Lines.append(l);
    }
    return !bill.Lines.isEmpty();
}

// Posts the differences first and writes the master row last, because its total is summed from the
// posted amounts and not from the plan.
void WriteCount(Books& b, Writer& w, BillPlan& bill)
{
    const auto [no, _clerkId, clerkName, _accountName] = DrawHeading(b, bill);
    Insert& lines = w.Into("DetailGsC", {"BillNo", "ItemIndex", "GoodsId", "StorageNo", "Quantity1", "Quantity2", "Quantity",
                                         "Price", "Sums"});
    double total = 0;
    for (int i = 0; i < bill.Lines.size(); ++i) {
        const LinePlan& l = bill.Lines[i];
        double price = l.Price, sums = l.Sums;
        // A line without a difference is still stored in the detail table, but it moves no stock
        // and gets no ledger row. Skipping it also avoids dividing by a zero quantity below.
        if (l.Quantity != 0) {
            // A difference enters at the storage's cost at the save, and the line carries that cost.
            sums = PostAtStockCost(b, true, l.Goods, bill.Storage, l.Quantity, &price);
            // A shortage is posted as a receipt of a negative quantity. With 5 units at 4 and a
            // difference of -2, the row goes to 3 units and 12, sums becomes -8, and the ledger
            // price -8 / -2 is 4 again.
            GoodsLedgerRow r = LineRow(bill, true, QStringLiteral("调整库存"), l.Goods, bill.Storage, i + 1);
            r.Qty = l.Quantity;
            r.Price = b.Price(sums / l.Quantity);
            r.CostSum = sums;
            r.Sum = sums;
            r.Brief = QStringLiteral("调整【") + GoodsName(b, l.Goods) + QStringLiteral("】 仓库:") + StorageName(b, bill.Storage) +
                      u':' + clerkName;
            w.GoodsLedger(r);
        }
        total += sums;
        lines.row({no, i + 1, b.Goods[l.Goods].Id, b.Storages[bill.Storage].Id, l.Quantity1, l.Quantity2, l.Quantity, price,
                   sums});
        w.CountLine();
    }
    w.Into("GoodsCheck", {"BillNo", "Dates", "Operator", "Clerk", "Remark", "TotalSum", "isRk"})
        .row({no, b.DateText, b.Settings.UserName, Opt(clerkOf(b, bill)), Opt(bill.Remark), b.Money(total), 1});
}

// ------------------------------------------------------------------------------- cost adjustment

bool PlanCostAdjustment(Books& b, BillPlan& bill)
{
    PlanHeader(b, bill);
    bill.Storage = AnyStorage(b);
    QSet<int> taken;
    const int count = b.Random.between(1, 5);
    for (int i = 0; i < count; ++i) {
        const int g = GoodsInStock(b, bill.Storage, 2, taken);
        if (g < 0) continue;
        taken.insert(g);
        const StockRow& row = b.Stock(g, bill.Storage);
        LinePlan l;
        l.Goods = g;
        l.Storage = bill.Storage;
        // Mostly the whole stock takes the new price; now and then only a part of it.
        l.Quantity = b.Random.chance(0.8) ? row.Quantity : std::floor(row.Quantity / 2);
        // Price1 keeps the old cost price for the detail row. The new price lies between 90 and
        // 110 % of it: a cost of 10 with a unit draw of 0.75 becomes 10.5.
        l.Price1 = row.CostPrice;
        l.Price = b.Price(row.CostPrice * (0.9 + 0.2 * b.Random.unit()));
        // A price that is not above zero gives no line, but its goods stay in taken and are not
        // tried again.
        if (l.Price <= 0) continue;
        l.Sums = b.Money(l.Quantity * l.Price);
        bill.Lines.append(l);
    }
    if (bill.Lines.isEmpty()) return false;
    bill.TotalSum = LinesTotal(b, bill.Lines);
    return true;
}

void WriteCostAdjustment(Books& b, Writer& w, BillPlan& bill)
{
    const QString no = DrawHeading(b, bill).Number;
    w.Into("GoodsChgPrice", {"BillNo", "Dates", "Operator", "Remark", "TotalSum", "Clerk", "Department"})
        .row({no, b.DateText, b.Settings.UserName, Opt(bill.Remark), bill.TotalSum, Opt(clerkOf(b, bill)),
              Opt(bill.Department)});
    Insert& lines = w.Into("DetailChgPrice", {"BillNo", "ItemIndex", "GoodsId", "StorageNo", "Quantity", "Price1", "Price",
                                              "Sums", "CostPrice", "CostSum"});
    for (int i = 0; i < bill.Lines.size(); ++i) {
        const LinePlan& l = bill.Lines[i];
        // This must be a copy. WriteCost changes the stock row, and the old cost price is still
        // needed for the detail line at the end of the loop.
        const StockRow before = b.Stock(l.Goods, bill.Storage);
        double revalued = 0;
        QString brief;
        // An equal quantity means the whole stock is revalued, and the row simply takes the line's
        // price and sum. With 10 units costing 50 and a new price of 5.5, the cost sum becomes 55
        // and the revaluation is 5.
        if (l.Quantity == before.Quantity) {
            revalued = l.Sums - before.CostSum;
            brief = QStringLiteral("调整【");
            WriteCost(b, l.Goods, bill.Storage, l.Price, l.Sums);
        } else {
            // For a part of the stock, that part's old value is swapped for its new one and the
            // average is formed again. With 10 units at 5, repricing 5 of them to 5.5 replaces 25
            // by 27.5: the cost sum goes from 50 to 52.5, the cost price to 5.25, and the
            // revaluation is 2.5.
            const double was = b.Money(l.Quantity * before.CostPrice);
            revalued = l.Sums - was;
            brief = QStringLiteral("成本调价【");
            const double costSum = before.CostSum - was + l.Sums;
            const double costPrice = before.Quantity != 0 ? b.Price(costSum / before.Quantity) : l.Price;
            WriteCost(b, l.Goods, bill.Storage, costPrice, costSum);
        }
        revalued = b.Money(revalued);
        // An adjustment moves value but no goods, so Qty and Price are not set here and CostSum
        // carries just the difference.
        GoodsLedgerRow r = LineRow(bill, true, QStringLiteral("成本调价"), l.Goods, bill.Storage, i + 1);
        r.CostSum = revalued;
        r.Brief = brief + GoodsName(b, l.Goods) + QStringLiteral("】 仓库:") + StorageName(b, bill.Storage);
        r.Sum = l.Sums;
        w.GoodsLedger(r);
        lines.row({no, i + 1, b.Goods[l.Goods].Id, b.Storages[bill.Storage].Id, l.Quantity, l.Price1, l.Price, l.Sums,
                   before.CostPrice, revalued});
        w.CountLine();
    }
}

// ------------------------------------------------------------------------------- assembly

bool PlanAssembly(Books& b, BillPlan& bill)
{
    PlanHeader(b, bill);
    bill.Storage = AnyStorage(b);  // the parts leave it
    bill.Storage2 = AnyStorage(b); // the product enters it
    QSet<int> taken;
    // The product is drawn before the parts and marked as taken, so it cannot become a part of
    // itself.
    const int product = GoodsOfStorage(b, bill.Storage2, taken);
    if (product < 0) return false;
    taken.insert(product);
    QVector<LinePlan> parts;
    double partsCost = 0;
    const int count = b.Random.between(2, 5);
    for (int i = 0; i < count; ++i) {
        const int g = GoodsInStock(b, bill.Storage, 1, taken);
        if (g < 0) continue;
        taken.insert(g);
        LinePlan l;
        l.Out = true;
        l.Goods = g;
        l.Storage = bill.Storage;
        l.Quantity = std::min<double>(b.Random.between(1, 10), floorStock(b, g, bill.Storage));
        l.Price = b.Stock(g, bill.Storage).CostPrice;
        l.Sums = b.Money(l.Quantity * l.Price);
        partsCost += l.Sums;
        parts.append(l);
    }
    if (parts.isEmpty()) return false;
    LinePlan p;
    p.Goods = product;
    p.Storage = bill.Storage2;
    p.Quantity = b.Random.between(1, 5);
    // The product's price is the cost of its parts spread over the units made: parts of 100 for 4
    // units give 25 each. Where the division does not come out even, the rounded price times the
    // quantity can differ slightly from the cost of the parts, so the two totals of the bill are
    // formed separately.
    p.Price = b.Price(partsCost / p.Quantity);
    p.Sums = b.Money(p.Quantity * p.Price);
    bill.Lines.append(p);
    bill.Lines += parts;
    bill.TotalSum = b.Money(p.Sums);
    double out = 0;
    for (const LinePlan& l : parts) out += l.Sums;
    bill.TotalOutSum = Books::Currency(out);
    return true;
}

void WriteAssembly(Books& b, Writer& w, BillPlan& bill)
{
    const auto [no, _clerkId, clerkName, _accountName] = DrawHeading(b, bill);
    w.Into("GoodsComb", {"BillNo", "Dates", "Operator", "Clerk", "Department", "OriginalNo", "Remark", "TotalInSum",
                         "TotalOutSum"})
        .row({no, b.DateText, b.Settings.UserName, Opt(clerkOf(b, bill)), Opt(bill.Department), Opt(bill.OriginalNo),
              Opt(bill.Remark), bill.TotalSum, bill.TotalOutSum});
    // The products (lower grid) enter first at their own amount, then the parts leave at the
    // stock's cost; each grid numbers its lines from 1.
    for (const bool out : {false, true}) {
        // The parts go to DetailComb1 and the product to DetailComb2. Both passes run over the
        // same list and pick their lines by the Out flag.
        Insert& lines = w.Into(out ? "DetailComb1" : "DetailComb2", {"BillNo", "ItemIndex", "GoodsId", "StorageNo", "Quantity",
                                                                     "Price", "Sums", "CostPrice", "CostSum"});
        int item = 0;
        for (const LinePlan& l : bill.Lines) {
            if (l.Out != out) continue;
            ++item;
            // The product keeps these planned figures. For a part they are replaced by what the
            // stock row gives at the time of posting, so its stored cost may differ from its
            // planned sum.
            double costPrice = l.Price, costSum = l.Sums;
            if (out)
                costSum = PostAtStockCost(b, false, l.Goods, l.Storage, l.Quantity, &costPrice);
            else
                TransferIn(b, l.Goods, l.Storage, l.Quantity, costPrice, costSum);
            GoodsLedgerRow r = LineRow(bill, !out, out ? QStringLiteral("组拆出仓") : QStringLiteral("组拆入仓"), l.Goods, l.Storage, item);
            r.Qty = l.Quantity;
            r.Price = l.Quantity == 0 ? 0 : b.Price(costSum / l.Quantity);
            r.CostSum = costSum;
            r.Brief = r.OpType + QStringLiteral("【") + GoodsName(b, l.Goods) +
                      (out ? QStringLiteral("】仓库:") : QStringLiteral("】 仓库:")) + StorageName(b, l.Storage) + u':' +
                      clerkName + u':' + bill.Remark;
            r.Sum = l.Sums;
            w.GoodsLedger(r);
            lines.row({no, item, b.Goods[l.Goods].Id, b.Storages[l.Storage].Id, l.Quantity, l.Price, l.Sums, costPrice, costSum});
            w.CountLine();
        }
    }
}

} // namespace bench::books::stockbills
