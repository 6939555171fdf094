// The generated books against the program itself. The test-sized books pass their own check;
// the program's read paths (the bill finder's list, the open-bill lists) see every generated bill;
// and every bill, saved once more through the program's own save paths on a second account set,
// leaves exactly the rows the generator wrote. So the generator follows the template and the save
// paths wherever they change.

#include "bench/support/BenchInstallation.h"
#include "bench/support/BenchSession.h"
#include "bench/support/books/BillKinds.h"
#include "bench/support/books/Books.h"
#include "bench/support/books/BooksCheck.h"
#include "bench/support/books/GenerateBooks.h"
#include "bench/support/books/RawRows.h"
#include "bills/base/BillStore.h"
#include "bills/finder/FindBillQuery.h"
#include "bills/preturn/PurchaseReturnRules.h"
#include "bills/purchase/PurchaseBillRules.h"
#include "core/uFunction.h"
#include "money/FundBillStore.h"
#include "money/OpenBillList.h"
#include "money/other/BankBillStore.h"
#include "money/other/OtherBillStore.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "sales/SalesBillRules.h"
#include "sales/orders/OrderRules.h"
#include "sales/sreturn/SalesReturnRules.h"
#include "stock/StockBillKind.h"
#include "stock/StockBillRules.h"
#include "stock/count/ChgPriceRules.h"
#include "stock/count/FirstStockRules.h"
#include "stock/count/StockCountRules.h"
#include "stock/production/CombBillRules.h"
#include "tests/bills/support/BillChecks.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using bench::BooksSize;
using bench::books::BillPlan;
using bench::books::Books;
using bench::books::LinePlan;
using bills::BillRecord;

// The pieces belong together: the tests open or copy the installation's business file and hold it
// against the figures and the plans. The plans stand in the order the generator reported them, and
// the replay depends on that order.
struct Generated {
    bench::BenchInstallation installation;
    bench::BooksFigures figures;
    QVector<BillPlan> bills;
};

// The test-sized books, generated once for the whole program, with every bill as planned.
Generated& SmallBooks()
{
    // A function-local static runs the lambda on the first call, so whichever test comes first
    // pays for the generation and the later ones get the same object. It is not deleted and lasts
    // until the process ends. Since the tests share it, a test that changes data has to work on a
    // copy of the file.
    static Generated* g = [] {
        auto* out = new Generated;
        bench::BooksOptions options;
        // The callback is called while GenerateBooks runs and appends a copy of the plan, so the
        // list does not depend on the generator's own object. The pointer is captured by value
        // because the lambda's local variable ends with the initializer, while the object it
        // points to stays.
        options.OnBill = [out](const Books&, const BillPlan& bill) { out->bills.append(bill); };
        out->figures = bench::GenerateBooks(out->installation, BooksSize::Small(), options);
        return out;
    }();
    return *g;
}

// For queries that return one number. Inside Replay the name means the stock count's member
// function, which hides this one.
qint64 count(db::Connection& c, const QString& sql, const db::Params& params = {})
{
    return c.scalar(sql, params).toLongLong();
}

// ------------------------------------------------------------------------------- saving again

// Saves planned bills through the program's stores, as their windows hand them over.
class Replay {
public:
    // Both arguments are kept as references and must outlive the replay. The plans name goods,
    // storages, partners, staff and accounts by index, so the books given here need the same base
    // lists in the same order as the books the plans came from.
    Replay(db::Connection& c, const Books& books) : m_c(c), m_b(books) {}

    // Bills have to arrive in the order they were generated: a purchase or sale reads the
    // partner's balance from what earlier saves left in the ledger, and a settlement looks for its
    // bills in the open-bill list. A failed ASSERT in here ends only this function or the helper
    // it called, so the caller must check for a fatal failure itself.
    void save(const BillPlan& bill)
    {
        // The session is moved to the bill's own day before anything is saved. The month flag is
        // worked out from the same date, so the two are set together and cannot disagree.
        core::Session().BusinessDate = bill.Dates;
        core::Session().BusinessMonthOpen = core::IsMonthOpen(bill.Dates);
        // Maps the kind's name to the member function that saves it. Kinds that share a function
        // are told apart inside it by the kind's master table: "transfer" and "other issue" both
        // reach stockBill, which then picks the matching StockBillKind.
        static const QHash<QString, void (Replay::*)(const BillPlan&)> byKind{
            {QStringLiteral("opening stock"), &Replay::openingStock},
            {QStringLiteral("purchase"), &Replay::purchase},
            {QStringLiteral("purchase return"), &Replay::purchaseReturn},
            {QStringLiteral("sale"), &Replay::sale},
            {QStringLiteral("sales return"), &Replay::salesReturn},
            {QStringLiteral("purchase order"), &Replay::order},
            {QStringLiteral("sales order"), &Replay::order},
            {QStringLiteral("transfer"), &Replay::stockBill},
            {QStringLiteral("other receipt"), &Replay::stockBill},
            {QStringLiteral("other issue"), &Replay::stockBill},
            {QStringLiteral("material issue"), &Replay::stockBill},
            {QStringLiteral("material return"), &Replay::stockBill},
            {QStringLiteral("product receipt"), &Replay::stockBill},
            {QStringLiteral("stock count"), &Replay::count},
            {QStringLiteral("cost adjustment"), &Replay::costAdjustment},
            {QStringLiteral("assembly"), &Replay::assembly},
            {QStringLiteral("receipt"), &Replay::settlement},
            {QStringLiteral("payment"), &Replay::settlement},
            {QStringLiteral("expense"), &Replay::itemBill},
            {QStringLiteral("other income"), &Replay::itemBill},
            {QStringLiteral("other expenditure"), &Replay::itemBill},
            {QStringLiteral("bank transfer"), &Replay::bankTransfer},
        };
        const QString kind = QString::fromLatin1(bill.Kind->Name);
        // For an unknown key the hash would return a null member pointer, and calling that is
        // undefined. The assertion leaves the function first and names the kind, so a new bill
        // kind cannot drop out of the comparison unnoticed.
        ASSERT_TRUE(byKind.contains(kind)) << "no save path replays the bill kind " << kind.toStdString();
        (this->*byKind.value(kind))(bill);
    }

private:
    // Goods have no check for a negative index, unlike the lookups below, so a line that reaches
    // this must have its goods.
    QString goods(int g) const { return m_b.Goods[g].Id.Q; }
    QString goodsName(int g) const { return m_b.Goods[g].Name.Q; }
    // In a plan a negative index means that the bill has none. Storages, partners, clerks and
    // accounts then give an empty string: storage(-1) is empty, while storage(0) is the first
    // storage's Id.
    QString storage(int s) const { return s >= 0 ? m_b.Storages[s].Id.Q : QString(); }
    QString storageName(int s) const { return s >= 0 ? m_b.Storages[s].Name.Q : QString(); }
    QString partner(int p) const { return p >= 0 ? m_b.Partners[p].Id.Q : QString(); }
    QString partnerName(int p) const { return p >= 0 ? m_b.Partners[p].Name.Q : QString(); }
    QString clerk(const BillPlan& b) const { return b.Clerk >= 0 ? m_b.Staff[b.Clerk].Id.Q : QString(); }
    QString clerkName(const BillPlan& b) const { return b.Clerk >= 0 ? m_b.Staff[b.Clerk].Name.Q : QString(); }
    QString account(int a) const { return a >= 0 ? m_b.Accounts[a].Id.Q : QString(); }
    // A zero amount becomes an empty text, like a field left blank, and does not appear as a typed
    // zero. Other amounts take the form TypedText gives them.
    QString typed(double amount) const { return amount != 0 ? m_b.TypedText(amount) : QString(); }

    // A goods line as the grid holds it.
    BillRecord line(const LinePlan& l, int item) const
    {
        // Values are set under the names of the detail columns. The item number comes from the
        // caller and counts from 1. Quantity, price and sum are taken from the plan as they are,
        // with no reckoning here.
        BillRecord r;
        r.set(QStringLiteral("ItemIndex"), item);
        r.set(QStringLiteral("GoodsId"), goods(l.Goods));
        r.set(QStringLiteral("GoodsName"), goodsName(l.Goods));
        r.set(QStringLiteral("StorageNo"), storage(l.Storage));
        r.set(QStringLiteral("Quantity"), l.Quantity);
        r.set(QStringLiteral("Price"), l.Price);
        r.set(QStringLiteral("Sums"), l.Sums);
        return r;
    }
    BillRecord tradeLine(const LinePlan& l, int item) const
    {
        BillRecord r = line(l, item);
        r.set(QStringLiteral("Rebate"), l.Rebate);
        r.set(QStringLiteral("TaxRate"), l.TaxRate);
        r.set(QStringLiteral("TaxSums"), l.TaxSums);
        // Without an order the field is left unset, not set to an empty text. Differences tells
        // NULL from an empty string, so the two are not interchangeable.
        if (!l.OrderNo.isEmpty()) r.set(QStringLiteral("OrderNo"), l.OrderNo);
        return r;
    }
    // The returns pass the name of the column that ties a line to the line it gives back, InLineId
    // for purchases and OutLineId for sales. Purchases, sales and orders pass none, and their
    // records then lack such a column.
    QList<BillRecord> tradeLines(const BillPlan& b, const QString& sourceColumn = QString()) const
    {
        QList<BillRecord> out;
        for (int i = 0; i < b.Lines.size(); ++i) {
            BillRecord r = tradeLine(b.Lines[i], i + 1);
            if (!sourceColumn.isEmpty()) r.set(sourceColumn, b.Lines[i].SourceLine);
            out.append(r);
        }
        return out;
    }

    // The rules' header must be filled before the call. The outer list holds one list of lines for
    // each grid: the first belongs to the detail table and further ones to the extra tables. Every
    // bill but the assembly has a single grid.
    void store(bills::BillHooks& rules, const QString& master, const QString& detail, const QList<QList<BillRecord>>& lines,
               const QStringList& extra = {})
    {
        bills::BillStore s(m_c, rules);
        s.MasterTable = master;
        s.DetailTable = detail;
        s.ExtraLineTables = extra;
        ASSERT_EQ(s.Save(QString(), lines), bills::BillStore::Result::Done) << master.toStdString();
    }

    // What the bill windows show as the client's debt before a new bill; the supplier's is its
    // negation, as the purchase window reckons it the other way round.
    double balance(const QString& id, bool supplier) const
    {
        // One Client row can carry an opening debt on both sides, so the supplier side is taken
        // off the client side. Missing values count as zero.
        const double opening =
            m_c.scalar(QStringLiteral("SELECT COALESCE(FirstOwe, 0) - COALESCE(SFirstOwe, 0) FROM Client WHERE Id = :c"),
                       {{QStringLiteral(":c"), id}})
                .toDouble();
        // The outer COALESCE is for a partner with no ledger rows yet, where SUM gives NULL. This
        // must be read before the bill itself is stored, or its own rows would be counted as
        // earlier debt.
        const double moved = m_c.scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(PaySum, 0) - COALESCE(GetSum, 0)), 0) "
                                                       "FROM FundGetPayDlt WHERE Client = :c"),
                                        {{QStringLiteral(":c"), id}})
                                 .toDouble();
        // With FirstOwe 100, SFirstOwe 30, and ledger rows adding up to PaySum 50 and GetSum 20,
        // opening is 70 and moved is 30. A client then shows 100, and the same partner as a
        // supplier shows -100.
        return core::RoundHalfAway(4, supplier ? -(opening + moved) : opening + moved);
    }

    void openingStock(const BillPlan& b)
    {
        QList<stock::OpeningLine> lines;
        // Each opening line is filled by position, so the values must follow the order of
        // OpeningLine's fields. Swapping two neighbouring numbers would still compile.
        for (const LinePlan& l : b.Lines) lines.append({goods(l.Goods), storage(l.Storage), l.Quantity, l.Price, l.Sums});
        ASSERT_TRUE(stock::SaveOpeningBatch(m_c, lines, QString(), b.Remark, false));
    }

    // The header fields the four trade bills' windows hand over alike.
    template <typename Header> void tradeHeader(const BillPlan& b, Header& h) const
    {
        // Works for any header type that has these field names. The partner's fields are called
        // Supplier in some headers and Client in others, so the callers set those, together with
        // whatever else is particular to their bill.
        h.Dates = b.Dates;
        h.Clerk = clerk(b);
        h.ClerkName = clerkName(b);
        h.OriginalNo = b.OriginalNo;
        h.FormType = b.FormType;
        h.DecSumText = typed(b.Discount);
        h.PayText = typed(b.Payment);
        // An account goes along only when money is paid with the bill. With a zero payment it
        // stays empty even if the plan names one, in step with the empty payment text above.
        h.AccountNo = b.Payment != 0 ? account(b.Account) : QString();
        h.Department = b.Department;
        h.Remark = b.Remark;
        h.TotalSum = b.TotalSum;
        h.StorageNo = storage(b.Storage);
        h.StorageName = storageName(b.Storage);
    }

    void purchase(const BillPlan& b)
    {
        bills::PurchaseBillRules rules;
        bills::PurchaseHeader& h = rules.Header;
        tradeHeader(b, h);
        h.Supplier = partner(b.Partner);
        h.SupplierName = partnerName(b.Partner);
        // Reads h.Supplier, so the supplier has to be set first. The call also has to come before
        // store(), while the ledger still ends with the previous bill.
        h.SupplierOwed = balance(h.Supplier, true);
        // Calling last() needs at least one line. The trade bills that fill this field rely on the
        // generator planning no empty ones.
        h.CurrentGoodsName = goodsName(b.Lines.last().Goods);
        store(rules, QStringLiteral("GoodsIn"), QStringLiteral("DetailGsIn"), {tradeLines(b)});
    }

    void purchaseReturn(const BillPlan& b)
    {
        bills::PurchaseReturnRules rules;
        bills::PurchaseReturnHeader& h = rules.Header;
        tradeHeader(b, h);
        h.Supplier = partner(b.Partner);
        h.SupplierName = partnerName(b.Partner);
        // A return is tied to its source twice: here the whole bill by number, and below each line
        // by its InLineId.
        h.BillInno = b.SourceBill;
        h.CurrentGoodsName = goodsName(b.Lines.last().Goods);
        store(rules, QStringLiteral("GoodsInT"), QStringLiteral("DetailGsInT"), {tradeLines(b, QStringLiteral("InLineId"))});
    }

    void sale(const BillPlan& b)
    {
        sales::SalesBillRules rules;
        sales::SalesHeader& h = rules.Header;
        tradeHeader(b, h);
        h.Client = partner(b.Partner);
        h.ClientName = partnerName(b.Partner);
        // Indexes the partner list directly, without the check for a negative index that partner()
        // makes, so a sale's plan must name a client.
        h.DeliAddr = m_b.Partners[b.Partner].Addr;
        h.ClientDebt = balance(h.Client, false);
        h.LastGoodsName = goodsName(b.Lines.last().Goods);
        store(rules, QStringLiteral("GoodsOut"), QStringLiteral("DetailGsO"), {tradeLines(b)});
    }

    void salesReturn(const BillPlan& b)
    {
        sales::SalesReturnRules rules;
        sales::SalesReturnHeader& h = rules.Header;
        tradeHeader(b, h);
        h.Client = partner(b.Partner);
        h.ClientName = partnerName(b.Partner);
        // The number of the sale being returned; the lines point to its lines through OutLineId.
        h.BillOutNo = b.SourceBill;
        h.CurrentGoodsName = goodsName(b.Lines.last().Goods);
        store(rules, QStringLiteral("GoodsOutT"), QStringLiteral("DetailGsOutT"), {tradeLines(b, QStringLiteral("OutLineId"))});
    }

    void order(const BillPlan& b)
    {
        // Both order kinds come here and differ by their master table. The chosen side goes to the
        // rules and also supplies both table names, so rules and tables cannot be mixed between
        // purchase and sales.
        const bool isSales = QLatin1String(b.Kind->Master) == QLatin1String("GoodsOutOrder");
        const sales::OrderSide& side = isSales ? sales::SalesOrderSide() : sales::PurchaseOrderSide();
        sales::OrderRules rules(side);
        sales::OrderHeader& h = rules.Header;
        h.Dates = b.Dates;
        h.Partner = partner(b.Partner);
        h.PartnerName = partnerName(b.Partner);
        h.Clerk = clerk(b);
        h.ClerkName = clerkName(b);
        h.OriginalNo = b.OriginalNo;
        h.GiveDate = b.GiveDate;
        h.Department = b.Department;
        h.Remark = b.Remark;
        h.PayText = typed(b.Payment);
        h.AccountNo = b.Payment != 0 ? account(b.Account) : QString();
        h.TotalSum = b.TotalSum;
        store(rules, side.MasterTable, side.DetailTable, {tradeLines(b)});
    }

    void stockBill(const BillPlan& b)
    {
        const stock::StockBillKind* kind = nullptr;
        namespace k = stock::kinds;
        // Looks for the kind whose master table is the plan's. If none of the six matches, the
        // pointer stays null and the assertion below stops before the rules are built on it.
        for (const stock::StockBillKind* s : {&k::Move(), &k::OtherOut(), &k::OtherIn(), &k::MatOut(), &k::MatIn(), &k::ProdIn()})
            if (s->MasterTable == QLatin1String(b.Kind->Master)) kind = s;
        ASSERT_NE(kind, nullptr);
        stock::StockBillRules rules(*kind);
        stock::StockBillHeader& h = rules.Header;
        h.Dates = b.Dates;
        h.Type = b.Type;
        h.OriginalNo = b.OriginalNo;
        h.Clerk = clerk(b);
        h.ClerkName = clerkName(b);
        h.Department = b.Department;
        h.Remark = b.Remark;
        h.TotalSum = b.TotalSum;
        h.StorageNo = storage(b.Storage);
        h.StorageName = storageName(b.Storage);
        // A bill with a single storage has a negative second index, which gives an empty number
        // and name here.
        h.StorageNo2 = storage(b.Storage2);
        h.StorageName2 = storageName(b.Storage2);
        QList<BillRecord> lines;
        for (int i = 0; i < b.Lines.size(); ++i) lines.append(line(b.Lines[i], i + 1));
        store(rules, kind->MasterTable, kind->DetailTable, {lines});
    }

    void count(const BillPlan& b)
    {
        stock::StockCountRules rules;
        stock::StockCountHeader& h = rules.Header;
        h.Dates = b.Dates;
        h.StorageNo = storage(b.Storage);
        h.StorageName = storageName(b.Storage);
        h.Clerk = clerk(b);
        h.ClerkName = clerkName(b);
        h.Remark = b.Remark;
        QList<BillRecord> lines;
        for (int i = 0; i < b.Lines.size(); ++i) {
            BillRecord r = line(b.Lines[i], i + 1);
            // A count line has two more quantities besides Quantity. All three come from the plan,
            // so the comparison of the rows at the end also covers how they relate.
            r.set(QStringLiteral("Quantity1"), b.Lines[i].Quantity1);
            r.set(QStringLiteral("Quantity2"), b.Lines[i].Quantity2);
            lines.append(r);
        }
        store(rules, QStringLiteral("GoodsCheck"), QStringLiteral("DetailGsC"), {lines});
    }

    void costAdjustment(const BillPlan& b)
    {
        stock::ChgPriceRules rules;
        stock::ChgPriceHeader& h = rules.Header;
        h.Dates = b.Dates;
        h.StorageNo = storage(b.Storage);
        h.StorageName = storageName(b.Storage);
        h.Clerk = clerk(b);
        h.ClerkName = clerkName(b);
        h.Department = b.Department;
        h.Remark = b.Remark;
        h.TotalSum = b.TotalSum;
        QList<BillRecord> lines;
        for (int i = 0; i < b.Lines.size(); ++i) {
            BillRecord r = line(b.Lines[i], i + 1);
            // The line's second price, besides the Price that line() has already set.
            r.set(QStringLiteral("Price1"), b.Lines[i].Price1);
            lines.append(r);
        }
        store(rules, QStringLiteral("GoodsChgPrice"), QStringLiteral("DetailChgPrice"), {lines});
    }

    void assembly(const BillPlan& b)
    {
        stock::CombBillRules rules;
        stock::CombBillHeader& h = rules.Header;
        h.Dates = b.Dates;
        h.OriginalNo = b.OriginalNo;
        h.Clerk = clerk(b);
        h.ClerkName = clerkName(b);
        h.Department = b.Department;
        h.Remark = b.Remark;
        h.StorageOut = storage(b.Storage);
        h.StorageIn = storage(b.Storage2);
        h.TotalInSum = b.TotalSum;
        h.TotalOutSum = b.TotalOutSum;
        QList<BillRecord> in, out;
        // The plan keeps both sides of an assembly in one list, and Out tells them apart. Each
        // grid is numbered from 1 by its own size: lines planned as in, out, out get the numbers 1
        // in the first grid, and 1 and 2 in the second.
        for (const LinePlan& l : b.Lines) {
            QList<BillRecord>& grid = l.Out ? out : in;
            BillRecord r = line(l, int(grid.size()) + 1);
            r.set(QStringLiteral("StorageName"), storageName(l.Storage));
            grid.append(r);
        }
        // The order of the two grids matters: the first goes with the detail table kCombInTable
        // and the second with the extra table kCombOutTable. Reversed, the parts would be stored
        // as products and the products as parts.
        store(rules, QStringLiteral("GoodsComb"), stock::kCombInTable, {in, out}, {stock::kCombOutTable});
    }

    void settlement(const BillPlan& b)
    {
        const money::FundKind& kind = QLatin1String(b.Kind->Master) == QLatin1String("GoodsGet") ? money::FundKind::Receipt()
                                                                                                  : money::FundKind::Payment();
        money::FundHeader h;
        h.Dates = b.Dates;
        h.Partner = partner(b.Partner);
        h.PartnerName = partnerName(b.Partner);
        h.AccountNo = account(b.Account);
        h.Clerk = clerk(b);
        h.ClerkName = clerkName(b);
        h.Department = b.Department;
        h.OriginalNo = b.OriginalNo;
        h.Remarks = b.Remark;
        // The whole sum of money moved. It may be more than the allocations below add up to; the
        // rest is what the balance test further down reckons as unallocated.
        h.Amount = b.Payment;
        // The open-bill list offers every bill the generator settles, open by what it planned.
        QList<money::AllocationRow> rows = money::OpenBillList::Load(m_c, kind, h.Partner);
        // Finds each planned allocation in the loaded list by bill number and enters the amounts
        // in that row. Rows the plan does not mention stay as loaded, and the complete list is
        // handed to the store.
        for (const bench::books::AllocationPlan& a : b.Allocations) {
            auto it = std::find_if(rows.begin(), rows.end(), [&](const money::AllocationRow& r) { return r.BillNo == a.BillNo; });
            // Must be an assertion that stops, since the lines below read through the iterator.
            ASSERT_NE(it, rows.end()) << "the open-bill list lacks " << a.BillNo.toStdString();
            // These two only record a failure, so the bill is still saved and one wrong open
            // amount does not hide differences in later bills.
            EXPECT_NEAR(it->NotPay, a.NotPay, 1e-9) << a.BillNo.toStdString();
            EXPECT_NEAR(it->BePay, a.BePay, 1e-9) << a.BillNo.toStdString();
            it->ThisPay = a.ThisPay;
            it->ThisDecSum = a.ThisDecSum;
        }
        money::FundBillStore s(m_c, kind);
        ASSERT_EQ(s.Save(QString(), h, rows), money::FundBillStore::Result::Done);
    }

    void itemBill(const BillPlan& b)
    {
        const money::OtherBillKind* kind = nullptr;
        // The master table alone does not settle the kind, so the shape must be Items as well. If
        // nothing fits, the pointer stays null and the assertion stops the save.
        for (const money::OtherBillKind* k : money::OtherBillKind::All())
            if (k->MasterTable == QLatin1String(b.Kind->Master) && k->Kind == money::OtherBillKind::Shape::Items) kind = k;
        ASSERT_NE(kind, nullptr);
        money::OtherHeader h;
        h.Dates = b.Dates;
        h.AccountNo = account(b.Account);
        h.Clerk = clerk(b);
        h.ClerkName = clerkName(b);
        h.Department = b.Department;
        h.OriginalNo = b.OriginalNo;
        h.Remarks = b.Remark;
        QList<money::OtherLine> lines;
        // Filled by position, in the order of OtherLine's fields.
        for (const bench::books::ItemPlan& i : b.Items) lines.append({i.FareId, i.Brief, i.ItemSum});
        money::OtherBillStore s(m_c, *kind);
        ASSERT_EQ(s.Save(QString(), h, lines), money::OtherBillStore::Result::Done);
    }

    void bankTransfer(const BillPlan& b)
    {
        money::BankBill bill;
        bill.Dates = b.Dates;
        // Calls TypedText directly, without the blank that typed() gives for zero, because the sum
        // is what this bill consists of.
        bill.SumText = m_b.TypedText(b.Payment);
        bill.AccountOut = account(b.Account);
        bill.AccountIn = account(b.Account2);
        bill.Clerk = clerk(b);
        bill.ClerkName = clerkName(b);
        bill.OriginalNo = b.OriginalNo;
        bill.Remarks = b.Remark;
        money::BankBillStore s(m_c);
        ASSERT_EQ(s.Save(bill), money::BankBillStore::Result::Done);
    }

    db::Connection& m_c;
    const Books& m_b;
};

// The first row of each table where the two sets differ (rows in rowid order, numbers within
// binary noise), naming the column.
QStringList Differences(db::Connection& generated, db::Connection& saved)
{
    QStringList out;
    for (const QString& table : saved.tableNames()) {
        // SQLite reserves this prefix for its own tables, such as its sequence counters, which are
        // not rows of the books.
        if (table.startsWith(QLatin1String("sqlite_"))) continue;
        // Rows are paired by their position in rowid order, not by a key. Both sets must therefore
        // have inserted each table's rows in the same order, which is why the bills are replayed
        // one by one as they were generated.
        const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quoteIdentifier(table));
        db::Statement a(generated, sql), b(saved, sql);
        for (int row = 1;; ++row) {
            // Both statements are stepped in every round before either result is tested, which
            // keeps the two on the same row.
            const bool hasA = a.step(), hasB = b.step();
            if (!hasA && !hasB) break;
            // One set has run out, and there is nothing to pair the remaining rows with. With 5
            // generated rows and 7 saved ones, row 6 reports that the saved set has more.
            if (hasA != hasB) {
                out.append(QStringLiteral("%1: %2 rows more at row %3").arg(table, hasA ? QStringLiteral("generated") : QStringLiteral("saved")).arg(row));
                break;
            }
            QString differs;
            for (int i = 0; i < a.columnCount() && differs.isEmpty(); ++i) {
                const QVariant x = a.value(i), y = b.value(i);
                const bool numbers = x.typeId() == QMetaType::Double || y.typeId() == QMetaType::Double;
                // NULL equals only NULL, not 0 or an empty text. If either value is a double, both
                // are compared as numbers, so an integer 3 and a stored 3.0 agree. Everything else
                // is compared as text, exactly.
                const bool same = x.isNull() || y.isNull() ? x.isNull() == y.isNull()
                                  : numbers              ? std::abs(x.toDouble() - y.toDouble()) < 1e-6
                                                         : x.toString() == y.toString();
                if (!same)
                    differs = QStringLiteral("%1 row %2 column %3: generated [%4] saved [%5]")
                                  .arg(table)
                                  .arg(row)
                                  .arg(a.columnName(i), x.isNull() ? QStringLiteral("NULL") : x.toString(),
                                       y.isNull() ? QStringLiteral("NULL") : y.toString());
            }
            // Goes on to the next table after the first difference. One missing row shifts all
            // that follow, and listing those would bury the cause.
            if (!differs.isEmpty()) {
                out.append(differs);
                break;
            }
        }
    }
    return out;
}

// ------------------------------------------------------------------------------- tests

TEST(GeneratedBooks, SmallBooksPassTheirCheckWithBillsOfEveryKind)
{
    Generated& g = SmallBooks();
    EXPECT_EQ(g.figures.GoodsBills, BooksSize::Small().GoodsBills);
    // Holds only if some bills have more than one line, so books made up of single-line bills
    // would fail here.
    EXPECT_GT(g.figures.Lines, g.figures.GoodsBills);
    EXPECT_GT(g.figures.GoodsLedgerRows, 0);
    EXPECT_GT(g.figures.MoneyLedgerRows, 0);
    // Gathers the kinds that were really planned and compares them with the full list of kinds, so
    // a kind added to the list without bills fails by its name.
    QSet<QString> kinds;
    for (const BillPlan& b : g.bills) kinds.insert(QString::fromLatin1(b.Kind->Name));
    for (const bench::books::BillKind& k : bench::books::BillKinds())
        EXPECT_TRUE(kinds.contains(QString::fromLatin1(k.Name))) << "no bill of kind " << k.Name;
}

// Books spoilt in one place each: the check names what is wrong.
TEST(GeneratedBooks, TheCheckNamesWhatIsWrong)
{
    // One SQL statement that spoils the books, and a part of the message the check must then give.
    struct Case {
        const char* spoil;
        const char* names;
    };
    // The deletions break the link between line, master and ledger row from different ends, and
    // changing a ledger row's date counts as a broken link too. The other updates leave the links
    // whole and shift one figure, some by just 0.01, so the check has to notice a single cent.
    const Case cases[] = {
        {"DELETE FROM DetailGsO WHERE Id = (SELECT min(d.Id) FROM DetailGsO d JOIN Goods g ON g.Id = d.GoodsId "
         "WHERE g.GsProp <> '服务/劳务')",
         "goods-ledger rows of sale have no line and master"},
        {"DELETE FROM GsInOutDlt WHERE Id = (SELECT min(Id) FROM GsInOutDlt WHERE OpType = '调拨入仓')",
         "lines of transfer (DetailGsM) have no goods-ledger row"},
        {"UPDATE GsInOutDlt SET Dates = '2030-01-01' WHERE Id = (SELECT min(Id) FROM GsInOutDlt WHERE BillNo LIKE 'JH%')",
         "goods-ledger rows of purchase have no line and master"},
        {"DELETE FROM GoodsComb WHERE rowid = (SELECT min(rowid) FROM GoodsComb)", "lines of assembly (DetailComb1) have no master"},
        {"DELETE FROM GoodsFare WHERE rowid = (SELECT min(rowid) FROM GoodsFare)", "money-ledger rows numbered FY have no bill"},
        {"UPDATE GoodsStock SET Quantity = Quantity + 1 WHERE Id = (SELECT min(Id) FROM GoodsStock)",
         "stock rows differ from their opening plus their goods-ledger rows"},
        {"UPDATE GoodsStock SET CostSum = CostSum + 0.01 WHERE Id = (SELECT max(Id) FROM GoodsStock)",
         "stock rows differ from their opening plus their goods-ledger rows"},
        {"UPDATE AccountSet SET BalanceSum = BalanceSum - 0.01 WHERE Id = '现金'",
         "accounts differ from their opening plus their money-ledger rows"},
        {"UPDATE GoodsOut SET DecSum = DecSum + 1 WHERE rowid = (SELECT min(rowid) FROM GoodsOut)",
         "partners' ledger balances differ from their open bills"},
        {"UPDATE GoodsGet SET PaySum = PaySum + 5 WHERE rowid = (SELECT min(rowid) FROM GoodsGet WHERE PayType IS NULL)",
         "partners' ledger balances differ from their open bills"},
    };
    Generated& g = SmallBooks();
    for (const Case& c : cases) {
        // A new copy for each case keeps the spoilings apart and leaves the shared books as they
        // were. The directory is declared before the database, so it is removed only after the
        // database object is gone.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("spoilt.mdb"));
        ASSERT_TRUE(QFile::copy(g.installation.businessFile(), file));
        // QFile::copy takes over the source's permissions, so the copy is made writable for the
        // statement below.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        const bench::books::RawDatabase spoilt(file);
        // The copy must pass before it is spoilt; otherwise a message found afterwards would not
        // prove that this statement caused it.
        ASSERT_TRUE(bench::books::CheckBooks(spoilt.handle()).isEmpty()) << c.spoil;
        // SQLite also reports success when a statement changes no row. Such a case shows up below,
        // where the expected message is missing.
        ASSERT_EQ(sqlite3_exec(spoilt.handle(), c.spoil, nullptr, nullptr, nullptr), SQLITE_OK) << c.spoil;
        // One spoiling can break several rules at once, so the findings are joined and only the
        // expected one has to be among them.
        const QString found = bench::books::CheckBooks(spoilt.handle()).join(QStringLiteral("; "));
        EXPECT_TRUE(found.contains(QString::fromUtf8(c.names))) << c.spoil << "\n" << found.toStdString();
    }
}

// Generates a second time into an installation of its own and compares the number of rows and the
// bill numbers in order. Tests that name a bill or row count from these books depend on this.
TEST(GeneratedBooks, TheSameSizeGivesTheSameBooks)
{
    Generated& g = SmallBooks();
    bench::BenchInstallation again;
    QVector<BillPlan> bills;
    bench::BooksOptions options;
    options.OnBill = [&](const Books&, const BillPlan& bill) { bills.append(bill); };
    const bench::BooksFigures figures = bench::GenerateBooks(again, BooksSize::Small(), options);
    EXPECT_EQ(figures.Rows, g.figures.Rows);
    // Stops here if the counts differ, because the loop uses one index for both lists.
    ASSERT_EQ(bills.size(), g.bills.size());
    for (int i = 0; i < bills.size(); ++i) EXPECT_EQ(bills[i].Number, g.bills[i].Number) << i;
}

TEST(GeneratedBooks, TheBillFinderListsEveryGoodsBill)
{
    Generated& g = SmallBooks();
    auto c = g.installation.openBusiness();
    const BooksSize size = BooksSize::Small();
    for (const bench::books::BillKind& k : bench::books::BillKinds()) {
        if (!k.GoodsBill) continue;
        bills::FindBillFilter filter;
        filter.from = size.FirstDay;
        // The last day is included, hence the minus one: a size of 30 Days ends 29 days after
        // FirstDay.
        filter.to = size.FirstDay.addDays(size.Days - 1);
        const bills::PrintQuery q = bills::FindBillListQuery(*c, QString::fromLatin1(k.Master), QString::fromLatin1(k.Lines),
                                                             filter, true);
        db::Statement st(*c, q.Sql);
        st.bindAll(q.Params);
        qint64 listed = 0;
        while (st.step()) ++listed;
        // The period covers all the generated days, so the list must be as long as the whole
        // master table. A bill lost in a join makes it shorter, and one listed once per line makes
        // it longer.
        EXPECT_EQ(listed, count(*c, QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(k.Master)))) << k.Name;
        // Without this, an empty table and an empty list would agree.
        EXPECT_GT(listed, 0) << k.Name;
    }
}

// What the open-bill lists leave open, less the money not yet allocated, is the balance the bill
// windows show for every partner.
TEST(GeneratedBooks, TheOpenBillListsAddUpToEachPartnersBalance)
{
    Generated& g = SmallBooks();
    auto c = g.installation.openBusiness();
    // The same sum as Replay::balance on the client side, reckoned for all partners in one query.
    db::Statement partners(*c, QStringLiteral("SELECT Id, COALESCE(FirstOwe, 0) - COALESCE(SFirstOwe, 0) + COALESCE((SELECT "
                                              "SUM(COALESCE(PaySum, 0) - COALESCE(GetSum, 0)) FROM FundGetPayDlt f WHERE "
                                              "f.Client = Client.Id), 0) FROM Client"));
    int withOpenBills = 0;
    while (partners.step()) {
        const QString id = partners.value(0).toString();
        double open = 0;
        const QList<money::AllocationRow> receivable = money::OpenBillList::Load(*c, money::FundKind::Receipt(), id);
        const QList<money::AllocationRow> payable = money::OpenBillList::Load(*c, money::FundKind::Payment(), id);
        // A partner can be client and supplier at once, so both lists are loaded: what is still to
        // be received adds to the balance, and what is still to be paid takes from it.
        for (const money::AllocationRow& r : receivable) open += r.NotPay;
        for (const money::AllocationRow& r : payable) open -= r.NotPay;
        if (!receivable.isEmpty() || !payable.isEmpty()) ++withOpenBills;
        // For each money bill, its sum less what its detail rows allocate; a bill with no such
        // rows counts in full. Payments are taken off receipts. With 500 receivable, 80 payable
        // and a receipt of 100 of which 60 is allocated, open is 420, unallocated is 40, and the
        // balance must be 380.
        const double unallocated =
            c->scalar(QStringLiteral("SELECT COALESCE(SUM(PaySum - COALESCE((SELECT SUM(ThisPay) FROM DetailGet d WHERE "
                                     "d.FundBillNo = g.FundBillNo), 0)), 0) FROM GoodsGet g WHERE g.Client = :p"),
                      {{QStringLiteral(":p"), id}})
                .toDouble() -
            c->scalar(QStringLiteral("SELECT COALESCE(SUM(PaySum - COALESCE((SELECT SUM(ThisPay) FROM DetailPay d WHERE "
                                     "d.FundBillNo = g.FundBillNo), 0)), 0) FROM GoodsPay g WHERE g.Supplier = :p"),
                      {{QStringLiteral(":p"), id}})
                .toDouble();
        // The tolerance takes up the noise of adding many doubles and is still well below a cent.
        EXPECT_NEAR(partners.value(1).toDouble(), open - unallocated, 0.001) << id.toStdString();
    }
    // If the lists came back empty for everyone, partners with a zero balance would still pass, so
    // at least one must have open bills.
    EXPECT_GT(withOpenBills, 0);
}

// The rule the money-bill browser's tests hold every sequence of saves and reversals to holds on
// the generated books too: each account its opening balance plus its money-ledger rows.
TEST(GeneratedBooks, EveryAccountIsItsOpeningBalancePlusItsLedger)
{
    Generated& g = SmallBooks();
    auto c = g.installation.openBusiness();
    EXPECT_EQ(test::AccountsAgainstLedger(*c), QStringList());
    // An empty account table would give an empty list of differences too, so there must be
    // accounts to compare.
    EXPECT_GT(c->scalar(QStringLiteral("SELECT COUNT(*) FROM AccountSet")).toInt(), 0);
}

TEST(GeneratedBooks, EveryRowIsTheRowTheSavePathsWrite)
{
    Generated& g = SmallBooks();
    bench::BenchInstallation installation;
    // The same base lists, written as the generator writes them.
    Books model(BooksSize::Small());
    {
        // The raw database lives only in this block, so it is gone before the session below opens
        // the same file. The base lists are written inside one transaction and must be committed
        // by then for the replay to find them.
        const bench::books::RawDatabase raw(installation.businessFile());
        model.ReadSet(raw.handle());
        ASSERT_EQ(sqlite3_exec(raw.handle(), "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        bench::books::WriteBaseData(raw.handle(), model);
        ASSERT_EQ(sqlite3_exec(raw.handle(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Starts on the first day of the books; Replay::save then moves the session's date with each
    // bill.
    bench::BenchSession session(installation, BooksSize::Small().FirstDay, false);
    db::Connection& c = session.connection();
    Replay replay(c, model);
    for (const BillPlan& bill : g.bills) {
        replay.save(bill);
        // A fatal assertion inside save() does not end this test. Without the return, later bills
        // would be saved on top of a missing one and fail for reasons that have nothing to do with
        // the cause.
        if (::testing::Test::HasFatalFailure()) return;
    }
    auto generated = g.installation.openBusiness();
    // Comparing the joined text with an empty one makes a failure print the first difference of
    // each table, not just a count.
    EXPECT_EQ(Differences(*generated, c).join(QStringLiteral("\n")).toStdString(), "");
}

} // namespace
