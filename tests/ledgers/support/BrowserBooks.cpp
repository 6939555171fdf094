/*
 * Seeds a database with a few goods, storages, partners and opening stock, saves goods bills into
 * it, and reads the results back as lines of text. SaveBill turns a FixtureBill into BillRecord
 * lines, fills the header of the rules class chosen by the bill's kind, and passes both to
 * BillStore through save(). The headers and lines use the ids that InstallBrowserBooks inserts, so
 * that call comes first. The rounding and audit settings live in core::Session(), shared by the
 * whole process rather than stored in the connection.
 */
#include "tests/ledgers/support/BrowserBooks.h"

#include "bills/base/BillStore.h"
#include "bills/preturn/PurchaseReturnRules.h"
#include "bills/purchase/PurchaseBillRules.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/sys/Format.h"
#include "sales/SalesBillRules.h"
#include "sales/orders/OrderRules.h"
#include "sales/sreturn/SalesReturnRules.h"
#include "stock/StockBillKind.h"
#include "stock/StockBillRules.h"
#include "stock/count/StockCountRules.h"

#include <stdexcept>

namespace test {

using bills::BillRecord;
using ledgers::GoodsBillKind;

namespace {

// Each id other than G1 and G2 gets the service's name, even an unknown one, so another goods row
// needs a branch here as well as its insert in InstallBrowserBooks.
QString nameOf(const QString& goods)
{
    if (goods == u"G1") return QStringLiteral("螺丝");
    if (goods == u"G2") return QStringLiteral("螺母");
    return QStringLiteral("安装费");
}

// Falls back to the name of S1 for each id but S2, an empty one included.
QString storageName(const QString& storage)
{
    return storage == u"S2" ? QStringLiteral("二号仓") : QStringLiteral("一号仓");
}

// Adds the line amounts after they were rounded, so the header total agrees with what the lines
// show; the last rounding only removes binary residue from the addition. No lines give 0.
double total(const QList<BillRecord>& lines)
{
    double t = 0;
    for (const BillRecord& l : lines) t += l.number(QStringLiteral("Sums"));
    return core::RoundHalfAway(2, t);
}

// Builds the detail rows in the order of the fixture's lines. Most fields are set whatever the
// kind; the order number, the source line and the two count quantities are added only where they
// apply, so other bills do not carry those fields.
QList<BillRecord> recordsOf(const FixtureBill& bill)
{
    QList<BillRecord> out;
    for (const FixtureLine& f : bill.lines) {
        BillRecord l;
        // The size is read before the append, so numbering starts at 1 and has no gaps.
        l.set(QStringLiteral("ItemIndex"), int(out.size()) + 1);
        l.set(QStringLiteral("GoodsId"), f.goods);
        l.set(QStringLiteral("GoodsName"), nameOf(f.goods));
        l.set(QStringLiteral("StorageNo"), f.storage);
        l.set(QStringLiteral("StorageName"), storageName(f.storage));
        l.set(QStringLiteral("Quantity"), f.quantity);
        l.set(QStringLiteral("Price"), f.price);
        // Rounded per line, before the tax and the total are derived from it.
        const double sums = core::RoundHalfAway(2, f.quantity * f.price);
        l.set(QStringLiteral("Sums"), sums);
        l.set(QStringLiteral("TaxRate"), bill.vat ? 0.13 : 0.0);
        // The price includes the tax, so the tax is taken out of the amount and not added to it: 3
        // × 10 = 30 gives 30 × 0.13 / 1.13 = 3.45, and 4 × 6 = 24 gives 2.76.
        l.set(QStringLiteral("TaxSums"), bill.vat ? core::RoundHalfAway(2, sums * 0.13 / 1.13) : 0.0);
        l.set(QStringLiteral("CostPrice"), 0.0);
        if (!f.orderNo.isEmpty()) l.set(QStringLiteral("OrderNo"), f.orderNo);
        if (bill.kind == GoodsBillKind::SalesReturn) l.set(QStringLiteral("OutLineId"), f.sourceLine);
        if (bill.kind == GoodsBillKind::PurchaseReturn) l.set(QStringLiteral("InLineId"), f.sourceLine);
        if (bill.kind == GoodsBillKind::Count) {
            l.set(QStringLiteral("Quantity1"), 0.0);
            l.set(QStringLiteral("Quantity2"), f.quantity);
        }
        out.append(l);
    }
    return out;
}

// A template, so that the separate header types of purchases, sales and their returns can share
// it; a type only needs fields with these names. The partner, the source bill and the goods name
// differ by kind and are left to SaveBill.
template <typename Header> void tradeHeader(Header& h, const FixtureBill& bill, const QList<BillRecord>& lines)
{
    h.Dates = bill.date;
    h.Clerk = QStringLiteral("Y1");
    h.ClerkName = QStringLiteral("王五");
    h.FormType = bill.vat ? QStringLiteral("增值税发票") : QStringLiteral("发票");
    h.TotalSum = total(lines);
    h.DecSumText = sys::floatToStr(bill.discount);
    h.PayText = sys::floatToStr(bill.pay);
    // An account is named only when money changes hands; with pay at 0 it stays empty.
    h.AccountNo = bill.pay != 0 ? QStringLiteral("现金") : QString();
    h.Remark = bill.remark;
    // The header names S1 even when a line of the fixture lies in another storage.
    h.StorageNo = QStringLiteral("S1");
    h.StorageName = QStringLiteral("一号仓");
}

// The header in rules must be complete before this call, since the store works from the rules it
// is given here. The table names come from the kind's type, so one function serves them all. A
// result other than Done throws, which stops a test at its setup instead of letting it go on with
// a bill that does not exist.
QString save(db::Connection& c, bills::BillHooks& rules, const ledgers::GoodsBillType& type,
             const QList<BillRecord>& lines)
{
    bills::BillStore store(c, rules);
    store.MasterTable = type.MasterTable;
    store.DetailTable = type.DetailTable;
    if (store.Save(bills::BillStore::NewBillText, {lines}) != bills::BillStore::Result::Done)
        throw std::runtime_error("the fixture bill was not saved");
    return store.SavedNumber();
}

// ProdIn is also the answer for a kind without a case, so a new stock kind needs its own line here
// or it would be saved as ProdIn.
const stock::StockBillKind& stockKindOf(GoodsBillKind kind)
{
    switch (kind) {
    case GoodsBillKind::Transfer: return stock::kinds::Move();
    case GoodsBillKind::OtherIn: return stock::kinds::OtherIn();
    case GoodsBillKind::OtherOut: return stock::kinds::OtherOut();
    case GoodsBillKind::MatOut: return stock::kinds::MatOut();
    case GoodsBillKind::MatIn: return stock::kinds::MatIn();
    default: return stock::kinds::ProdIn();
    }
}

} // namespace

// Plain inserts with fixed ids, meant for an account set that does not hold these rows yet.
void InstallBrowserBooks(db::Connection& c)
{
    c.execute("INSERT INTO Goods (Id, Name, Unit, InPrice, LastInPrice, GsProp) VALUES "
              "('G1', '螺丝', '个', 4, 4, '库存商品'), ('G2', '螺母', '个', 4, 4, '库存商品'), "
              "('SV', '安装费', '次', 0, 0, '服务/劳务')");
    c.execute("INSERT INTO Storage (Id, Name) VALUES ('S1', '一号仓'), ('S2', '二号仓')");
    c.execute("INSERT INTO Client (Id, Name, IsClient, IsSupplier) VALUES ('C1', '客户甲', 1, 0), "
              "('K1', '供应商甲', 0, 1)");
    c.execute("INSERT INTO Operationer (Id, Name) VALUES ('Y1', '王五')");
    // The opening balance is entered twice, here and in FirstAccount, and the two must stay equal.
    c.execute("INSERT INTO AccountSet (Id, BalanceSum, FirstSum) VALUES ('现金', 1000, 1000)");
    c.execute("INSERT INTO FirstAccount (Id, BalanceSum) VALUES ('现金', 1000)");
    // Each cost sum is quantity times cost price: 50 × 4.37 = 218.5, 20 × 4.5 = 90 and 30 × 2 =
    // 60. The First columns repeat the same figures because nothing has moved yet; change them
    // together.
    c.execute("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, FirstQty, FirstPrice, FirstSum) "
              "VALUES ('G1', 'S1', 50, 4.37, 218.5, 50, 4.37, 218.5), ('G1', 'S2', 20, 4.5, 90, 20, 4.5, 90), "
              "('G2', 'S2', 30, 2, 60, 30, 2, 60)");
    // A reference to the live session settings, so these values stay in force after the function
    // returns, until something else sets them. SaveBill overwrites Ischeck for each bill.
    core::TAcctSettings& a = core::Session().AcctSettings;
    a.SumDeci = 2;
    a.PriceDeci = 2;
    a.QuantDeci = 2;
    a.Billfmt = 0;
    a.Ischeck = false;
}

// The lines name no storage and so take the default S1. The usual pair amounts to 30 + 24 = 54.
FixtureBill TwoLineBill(GoodsBillKind kind)
{
    FixtureBill bill{kind, {{QStringLiteral("G1"), 3, 10}, {QStringLiteral("G2"), 4, 6}}};
    // A count is priced at cost instead: 4.37 is what G1 costs in S1, and 4 is the last purchase
    // price of G2, which has no stock there. The amounts are 8.74 and 4.
    if (kind == GoodsBillKind::Count) bill.lines = {{QStringLiteral("G1"), 2, 4.37}, {QStringLiteral("G2"), 1, 4}};
    return bill;
}

// Each case fills its own rules object and saves before that object goes out of scope. Purchases,
// sales and their returns take a goods name from the first or last line, so those kinds need at
// least one line.
QString SaveBill(db::Connection& c, const FixtureBill& bill, bool postsAtAudit)
{
    // Set before the save so that the bill is stored under this mode. It is not put back
    // afterwards, so a later audit or reversal in the same test runs under it too.
    core::Session().AcctSettings.Ischeck = postsAtAudit;
    const ledgers::GoodsBillType& type = ledgers::GoodsBillTypeOf(bill.kind);
    const QList<BillRecord> lines = recordsOf(bill);
    switch (bill.kind) {
    case GoodsBillKind::Purchase: {
        bills::PurchaseBillRules rules;
        tradeHeader(rules.Header, bill, lines);
        rules.Header.Supplier = QStringLiteral("K1");
        rules.Header.SupplierName = QStringLiteral("供应商甲");
        rules.Header.CurrentGoodsName = lines.first().text(QStringLiteral("GoodsName"));
        return save(c, rules, type, lines);
    }
    case GoodsBillKind::PurchaseReturn: {
        bills::PurchaseReturnRules rules;
        tradeHeader(rules.Header, bill, lines);
        rules.Header.Supplier = QStringLiteral("K1");
        rules.Header.SupplierName = QStringLiteral("供应商甲");
        rules.Header.BillInno = bill.source;
        rules.Header.CurrentGoodsName = lines.first().text(QStringLiteral("GoodsName"));
        return save(c, rules, type, lines);
    }
    case GoodsBillKind::Sale: {
        sales::SalesBillRules rules;
        tradeHeader(rules.Header, bill, lines);
        rules.Header.Client = QStringLiteral("C1");
        rules.Header.ClientName = QStringLiteral("客户甲");
        rules.Header.LimitDay = QStringLiteral("0");
        // A sale's header takes the name of the last line, where the purchase and both returns
        // take the first.
        rules.Header.LastGoodsName = lines.last().text(QStringLiteral("GoodsName"));
        return save(c, rules, type, lines);
    }
    case GoodsBillKind::SalesReturn: {
        sales::SalesReturnRules rules;
        tradeHeader(rules.Header, bill, lines);
        rules.Header.Client = QStringLiteral("C1");
        rules.Header.ClientName = QStringLiteral("客户甲");
        rules.Header.BillOutNo = bill.source;
        rules.Header.CurrentGoodsName = lines.first().text(QStringLiteral("GoodsName"));
        return save(c, rules, type, lines);
    }
    // Both orders share one rules class, and the side passed to it tells them apart. The fixture's
    // discount, payment and source are not used for orders.
    case GoodsBillKind::SalesOrder:
    case GoodsBillKind::PurchaseOrder: {
        sales::OrderRules rules(bill.kind == GoodsBillKind::SalesOrder ? sales::SalesOrderSide()
                                                                        : sales::PurchaseOrderSide());
        rules.Header.Dates = bill.date;
        rules.Header.Partner = bill.kind == GoodsBillKind::SalesOrder ? QStringLiteral("C1") : QStringLiteral("K1");
        rules.Header.Clerk = QStringLiteral("Y1");
        rules.Header.ClerkName = QStringLiteral("王五");
        rules.Header.Remark = bill.remark;
        rules.Header.TotalSum = total(lines);
        return save(c, rules, type, lines);
    }
    case GoodsBillKind::Count: {
        stock::StockCountRules rules;
        rules.Header.Dates = bill.date;
        rules.Header.StorageNo = QStringLiteral("S1");
        rules.Header.StorageName = QStringLiteral("一号仓");
        rules.Header.Clerk = QStringLiteral("Y1");
        rules.Header.ClerkName = QStringLiteral("王五");
        rules.Header.Remark = bill.remark;
        return save(c, rules, type, lines);
    }
    // The remaining kinds are stock bills, told apart by stockKindOf.
    default: {
        stock::StockBillRules rules(stockKindOf(bill.kind));
        stock::StockBillHeader& h = rules.Header;
        h.Dates = bill.date;
        // The first type the kind offers; value(0) gives an empty string when it offers none.
        h.Type = rules.Kind.TypeItems.value(0);
        h.Clerk = QStringLiteral("Y1");
        h.ClerkName = QStringLiteral("王五");
        h.Remark = bill.remark;
        h.TotalSum = total(lines);
        h.StorageNo = QStringLiteral("S1");
        h.StorageName = QStringLiteral("一号仓");
        // The second storage is filled for each stock kind, not just for a transfer.
        h.StorageNo2 = QStringLiteral("S2");
        h.StorageName2 = QStringLiteral("二号仓");
        return save(c, rules, type, lines);
    }
    }
}

// Parameters are bound by name, colon included. A NULL cell becomes an empty string, so NULL and
// empty text look alike, and a '|' inside a cell is not escaped. A query without rows gives an
// empty list.
QStringList Rows(db::Connection& c, const QString& sql, const QList<std::pair<QString, QVariant>>& params)
{
    db::Statement st(c, sql);
    for (const auto& [name, value] : params) st.bind(name, value);
    QStringList out;
    while (st.step()) {
        QStringList cells;
        for (int i = 0; i < st.columnCount(); ++i) cells.append(st.value(i).toString());
        out.append(cells.join(u'|'));
    }
    return out;
}

// A row is left out only when both quantity and cost sum are 0, so a cost left behind on an
// emptied stock still shows. Rounding hides floating-point residue, and the sort makes lists from
// before and after a posting comparable.
QStringList StockRows(db::Connection& c)
{
    return Rows(c, QStringLiteral("SELECT GoodsId, StorageNo, RoundEven(Quantity, 6), RoundEven(CostPrice, 6), RoundEven(CostSum, 4) "
                                  "FROM GoodsStock WHERE Quantity <> 0 OR CostSum <> 0 ORDER BY GoodsId, StorageNo"));
}

// A row counts as "out" when its InQty is NULL. Each COALESCE then takes the in column, or the out
// column where that is NULL, so both sides share one layout. Id orders rows that have the same
// ItemIndex.
QStringList LedgerRows(db::Connection& c, const QString& billNo)
{
    return Rows(c, QStringLiteral("SELECT CASE WHEN InQty IS NULL THEN 'out' ELSE 'in' END, OpType, GoodsId, StorageNo, "
                                  "RoundEven(COALESCE(InQty, OutQty), 6), RoundEven(COALESCE(Inprice, OutPrice), 6), "
                                  "RoundEven(COALESCE(InCostSum, OutCostSum), 4), RoundEven(COALESCE(InSum, OutSum), 4), Brief, "
                                  "ItemIndex, Dates, Client, ClientName, Clerk, ClerkName FROM GsInOutDlt "
                                  "WHERE BillNo = :b ORDER BY ItemIndex, Id"),
                {{QStringLiteral(":b"), billNo}});
}

// Column and table names cannot be bound as parameters, so they are put into the text from the
// kind's type, which must list at least two posted columns. The first is rounded to 6 decimals,
// the second to 4.
QStringList PostedLineFields(db::Connection& c, const ledgers::GoodsBillType& type, const QString& billNo)
{
    const QStringList& f = type.PostedLineColumns;
    return Rows(c, QStringLiteral("SELECT ItemIndex, GoodsId, RoundEven(%1, 6), RoundEven(%2, 4) FROM %3 WHERE BillNo = :b "
                                  "ORDER BY ItemIndex")
                       .arg(f.at(0), f.at(1), type.DetailTable),
                {{QStringLiteral(":b"), billNo}});
}

} // namespace test
