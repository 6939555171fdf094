// A seeded random sequence of a few hundred purchases, sales, purchase and sales returns,
// transfers, receivable and payable adjustments, receipts and payments, saved, edited and deleted
// through the same checks and stores the bill windows call (a refused check saves nothing, as in
// the window). Afterwards the books agree with themselves: each stock row is its opening plus the
// goods ledger, each source line's returned quantity lies between 0 and its quantity and is what
// the returns naming it took back, each account is its opening plus its ledger rows, and each
// partner owes in the money ledger exactly what its open bills add up to.
//
// The clerk of this sequence also tries to delete goods bills and adjustments that receipts or
// payments settle, to give them another partner and to lower them below what was settled. Each of
// these is refused (a money bill whose settled bill is gone or another partner's would hold money
// that no open bill of its partner shows), so no partner has an advance and every partner is held
// to the last rule.

#include "bills/base/BillStore.h"
#include "bills/base/TradeLineMath.h"
#include "bills/posting/ExportStock.h"
#include "bills/preturn/PurchaseReturnChecks.h"
#include "bills/preturn/PurchaseReturnRules.h"
#include "bills/purchase/PurchaseBillRules.h"
#include "bills/purchase/PurchaseChecks.h"
#include "money/FundBillStore.h"
#include "money/FundChecks.h"
#include "money/OpenBillList.h"
#include "money/other/OtherBillStore.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/sys/Format.h"
#include "platform/ui/DialogService.h"
#include "sales/SalesBillRules.h"
#include "sales/SalesChecks.h"
#include "sales/sreturn/SalesReturnChecks.h"
#include "sales/sreturn/SalesReturnRules.h"
#include "stock/StockBillChecks.h"
#include "stock/StockBillRules.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/support/SessionFixture.h"

#include <QSet>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

using bills::BillRecord;
using bills::BillStore;
using money::AllocationRow;
using money::FundAllocation;
using money::FundKind;
using money::OtherBillKind;

namespace {

constexpr unsigned kSeed = 20240315;
constexpr int kSteps = 400;

struct Named {
    const char* id;
    const char* name;
};
const Named kClients[] = {{"C1", "客户甲"}, {"C2", "客户乙"}, {"C3", "客户丙"}};
const Named kSuppliers[] = {{"K1", "供应商甲"}, {"K2", "供应商乙"}, {"K3", "供应商丙"}};
const Named kGoods[] = {{"G1", "螺丝"}, {"G2", "螺母"}, {"G3", "垫片"}, {"SV", "安装费"}};
const Named kStorages[] = {{"S1", "一号仓"}, {"S2", "二号仓"}};
const char* const kAccounts[] = {"现金", "银行", ""};

// The refusals a careful clerk still meets in this sequence: the rules about what returns took
// back, and about what receipts and payments settled. Anything else shown (a failed save above
// all) is a fault.
const char* const kExpectedRefusals[] = {"，数量不能小于已退货数量!", "，不能删除该明细!",
                                         "该单据已有退货，不能删除!", "退货数量超过进货单可退数量!",
                                         "退货数量超过销售单可退数量!"};
// The refusals about what receipts and payments settled, by what the clerk tried; the sequence
// meets each attempt on one side or the other.
const struct {
    const char* tried;
    const char* text;
} kSettledRefusals[] = {{"delete", "该单据已有收款，不能删除!"},
                        {"delete", "该单据已有付款，不能删除!"},
                        {"another partner", "该单据已有收款，不能修改客户!"},
                        {"another partner", "该单据已有付款，不能修改供应商!"},
                        {"lowered", "，金额不能小于已结算金额!"}};

class BooksSequenceTest : public ::testing::Test, public test::SessionFixture
{
protected:
    void SetUp() override
    {
        install();
        // Every box of the sequence is a refusal, answered as a clerk closes it; what each said is
        // read back after its step.
        ui::DialogService::startScript([](const QString&) {});
    }
    void TearDown() override { ui::DialogService::stopScript(); }

    void install()
    {
        for (const Named& g : kGoods)
            db().execute("insert into Goods (Id, Name, Unit, InPrice, LastInPrice, GsProp) values "
                         "(:i, :n, '个', 4, 4, :p)",
                         {{":i", g.id},
                          {":n", QString::fromUtf8(g.name)},
                          {":p", QString::fromLatin1(g.id) == "SV" ? QStringLiteral("服务/劳务")
                                                                   : QStringLiteral("库存商品")}});
        for (const Named& s : kStorages)
            db().execute("insert into Storage (Id, Name) values (:i, :n)",
                         {{":i", s.id}, {":n", QString::fromUtf8(s.name)}});
        for (const Named& c : kClients)
            db().execute("insert into Client (Id, Name, IsClient) values (:i, :n, 1)",
                         {{":i", c.id}, {":n", QString::fromUtf8(c.name)}});
        for (const Named& s : kSuppliers)
            db().execute("insert into Client (Id, Name, IsSupplier) values (:i, :n, 1)",
                         {{":i", s.id}, {":n", QString::fromUtf8(s.name)}});
        db().execute("insert into Operationer (Id, Name) values ('Y1', '王五')");
        db().execute("insert into AccountSet (Id, BalanceSum, FirstSum) values ('现金', 1000, "
                     "1000), ('银行', 5000, 5000)");
        // Opening stock of every goods item in every storage, so the cost prompt never comes.
        for (const Named& g : kGoods) {
            if (QString::fromLatin1(g.id) == "SV") continue;
            for (const Named& s : kStorages)
                db().execute(
                    "insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, "
                    "FirstQty, "
                    "FirstPrice, FirstSum) values (:g, :s, 50, 4.37, 218.5, 50, 4.37, 218.5)",
                    {{":g", g.id}, {":s", s.id}});
        }
        core::TAcctSettings& a = core::Session().AcctSettings;
        a = core::TAcctSettings{};
        a.SumDeci = 2;
        a.PriceDeci = 2;
        a.QuantDeci = 2;
        a.Billfmt = 0;
        a.StartDate = QDate(2024, 1, 1);
        // Stock may go below zero and cost prices below zero are not asked about: every bill of
        // the sequence posts, through zero and back.
        a.IfExcess = true;
        a.IsNoHint = true;
    }

    // ------------------------------------------------------------------ random choices
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(int percent) { return pick(100) < percent; }
    double cents(double from, double to)
    {
        return std::round(std::uniform_real_distribution<double>(from, to)(rng) * 100) / 100;
    }
    QDate day() { return QDate(2024, 3, 1 + pick(15)); }
    template <typename T, size_t N> const T& any(const T (&list)[N]) { return list[pick(int(N))]; }
    // One stored number of the query's rows, empty when there is none.
    QString anyOf(const QString& sql)
    {
        QStringList numbers;
        db::Statement st(db(), sql);
        while (st.step())
            numbers.append(st.value(0).toString());
        return numbers.isEmpty() ? QString() : numbers.at(pick(int(numbers.size())));
    }
    QString nameOf(const char* table, const QString& id)
    {
        return db()
            .scalar(
                QStringLiteral("select Name from %1 where Id = :i").arg(QString::fromLatin1(table)),
                {{":i", id}})
            .toString();
    }
    QList<BillRecord> stored(const QString& table, const QString& number)
    {
        db::Statement st(
            db(),
            QStringLiteral("select * from %1 where BillNo = :n order by ItemIndex, Id").arg(table));
        st.bind(":n", number);
        QList<BillRecord> out;
        while (st.step())
            out.append(BillRecord::fromStatement(st));
        return out;
    }
    BillRecord storedMaster(const QString& table, const QString& key, const QString& number)
    {
        db::Statement st(db(), QStringLiteral("select * from %1 where %2 = :n").arg(table, key));
        st.bind(":n", number);
        return st.step() ? BillRecord::fromStatement(st) : BillRecord();
    }

    // ------------------------------------------------------------------ lines
    static void price(BillRecord& line)
    {
        const bills::LineAmounts a = bills::TradeLineMath::FromSession().Amounts(
            line.number("Quantity"), line.number("Price"), line.number("Rebate"),
            line.number("TaxRate"), line.number("ysFare"));
        line.set("Sums", a.Sums);
        line.set("TaxSums", a.TaxSums);
    }
    BillRecord newLine(bool withService = true)
    {
        const Named& g = withService ? any(kGoods) : kGoods[pick(3)];
        const Named& s = any(kStorages);
        BillRecord l;
        l.set("GoodsId", g.id);
        l.set("GoodsName", QString::fromUtf8(g.name));
        l.set("StorageNo", s.id);
        l.set("StorageName", QString::fromUtf8(s.name));
        l.set("Quantity", double(1 + pick(20)));
        l.set("Price", cents(1, 30));
        l.set("Rebate", chance(20) ? 0.9 : 0.0);
        const double rates[] = {0, 0.13, 0.17};
        l.set("TaxRate", any(rates));
        l.set("CostPrice", 0.0);
        price(l);
        return l;
    }
    // A clerk's edit of stored lines: a quantity changed, a line taken off or one added. Half the
    // changes of a source bill go to a line that returns took something back from.
    void editLines(QList<BillRecord>& lines, bool withService = true)
    {
        const int what = pick(3);
        if (what == 2 || lines.isEmpty()) {
            lines.append(newLine(withService));
            return;
        }
        QList<int> returned;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].number("BackQty") > 0) returned.append(i);
        const int at = !returned.isEmpty() && chance(50) ? returned[pick(int(returned.size()))]
                                                         : pick(int(lines.size()));
        if (what == 1 && lines.size() > 1) {
            lines.removeAt(at);
            return;
        }
        BillRecord& l = lines[at];
        l.set("Quantity", double(1 + pick(20)));
        price(l);
    }
    QList<BillRecord> newLines(bool withService = true)
    {
        QList<BillRecord> lines;
        for (int n = 1 + pick(3); n > 0; --n)
            lines.append(newLine(withService));
        return lines;
    }
    static double total(const QList<BillRecord>& lines)
    {
        double t = 0;
        for (const BillRecord& l : lines)
            t += l.number("Sums");
        return core::RoundHalfAway(2, t);
    }
    // What is paid at once: nothing, a part or the whole of what the bill asks.
    QString payOf(double due)
    {
        const int what = pick(3);
        return what == 0 ? QStringLiteral("0")
                         : sys::floatToStr(what == 1 ? core::RoundHalfAway(2, due / 2) : due);
    }
    // A stored goods bill of `master` that a receipt or payment settles (a line of `moneyLines`
    // other than the bill's own money record names it); empty when there is none.
    QString settledBill(const char* master, const char* moneyLines)
    {
        return anyOf(
            QStringLiteral("select distinct d.BillNo from %2 d join %1 b on b.BillNo = d.BillNo "
                           "where coalesce(d.FundBillNo, '') <> coalesce(b.FundBillNo, '') "
                           "order by d.BillNo")
                .arg(QString::fromLatin1(master), QString::fromLatin1(moneyLines)));
    }
    // A stored bill to edit or delete: `percent` times in a hundred one that a receipt or
    // payment settles.
    QString storedBill(const char* master, const char* moneyLines, int percent)
    {
        const QString settled = settledBill(master, moneyLines);
        if (!settled.isEmpty() && chance(percent)) return settled;
        return anyOf(QStringLiteral("select BillNo from %1 order by BillNo")
                         .arg(QString::fromLatin1(master)));
    }
    // Whether a receipt or payment settles the stored bill `number` of `master`.
    bool settledNow(const char* master, const char* moneyLines, const QString& number)
    {
        return db().scalar(
                       QStringLiteral("select count(*) from %2 d join %1 b on b.BillNo = d.BillNo "
                                      "where d.BillNo = :n and coalesce(d.FundBillNo, '') <> "
                                      "coalesce(b.FundBillNo, '')")
                           .arg(QString::fromLatin1(master), QString::fromLatin1(moneyLines)),
                       {{":n", number}})
                   .toInt() > 0;
    }
    // One of the other two partners of the list.
    QString anotherOf(const QString& partner, const Named (&partners)[3])
    {
        int at = 0;
        while (at < 3 &&
               partner.compare(QString::fromLatin1(partners[at].id), Qt::CaseInsensitive) != 0)
            ++at;
        return QString::fromLatin1(partners[(at + 1 + pick(2)) % 3].id);
    }
    // A clerk's edit of a stored bill: its lines (editLines) and now and then its partner. Two
    // edits in three of a bill that a receipt or payment settles try what the settlement
    // forbids instead: another partner, or every line down to one piece.
    void clerkEdits(QString& partner, const Named (&partners)[3], QList<BillRecord>& lines,
                    bool settled)
    {
        const int what = settled ? pick(3) : 2;
        if (what == 0 || (what == 2 && chance(10))) partner = anotherOf(partner, partners);
        if (what == 1) {
            for (BillRecord& l : lines) {
                l.set("Quantity", 1.0);
                price(l);
            }
            return;
        }
        if (what == 2) editLines(lines);
    }

    // What every goods bill's header holds alike: the date, the clerk, the totals, the discount,
    // the money paid or taken at once, its account and the header storage.
    template <typename Header>
    void fillHeader(Header& h, const QList<BillRecord>& lines, const char* discount)
    {
        h.Dates = day();
        h.Clerk = "Y1";
        h.ClerkName = QStringLiteral("王五");
        h.FormType = chance(50) ? QStringLiteral("增值税发票") : QStringLiteral("发票");
        h.TotalSum = total(lines);
        h.DecSumText = chance(30) ? QString::fromLatin1(discount) : QStringLiteral("0");
        h.PayText = payOf(h.TotalSum - h.DecSumText.toDouble());
        h.AccountNo = any(kAccounts);
        h.StorageNo = "S1";
        h.StorageName = QStringLiteral("一号仓");
    }

    // ------------------------------------------------------------------ the bills
    BillStore store(bills::BillHooks& rules, const char* master, const char* detail)
    {
        BillStore s(db(), rules);
        s.MasterTable = master;
        s.DetailTable = detail;
        return s;
    }
    void count(const char* what, BillStore::Result r)
    {
        if (r == BillStore::Result::Done) ++done[what];
    }

    // A stored purchase or sales bill to edit: every other time one that returns answer, else
    // now and then one that a receipt or payment settles.
    QString sourceBill(const char* master, const char* lines, const char* moneyLines)
    {
        const QString returned =
            anyOf(QStringLiteral("select distinct BillNo from %1 where BackQty > 0 order by BillNo")
                      .arg(lines));
        if (!returned.isEmpty() && chance(50)) return returned;
        return storedBill(master, moneyLines, 50);
    }

    void purchase(bool edit)
    {
        const QString number = edit ? sourceBill("GoodsIn", "DetailGsIn", "DetailPay") : QString();
        if (edit && number.isEmpty()) return;
        bills::PurchaseBillRules rules;
        bills::PurchaseHeader& h = rules.Header;
        QList<BillRecord> lines;
        if (edit) {
            const BillRecord m = storedMaster("GoodsIn", "BillNo", number);
            h.Supplier = m.text("Supplier");
            lines = stored("DetailGsIn", number);
            clerkEdits(h.Supplier, kSuppliers, lines, settledNow("GoodsIn", "DetailPay", number));
        } else {
            h.Supplier = any(kSuppliers).id;
            lines = newLines();
        }
        fillHeader(h, lines, "1.5");
        h.SupplierName = nameOf("Client", h.Supplier);
        h.CurrentGoodsName = lines.value(0).text("GoodsName");
        bills::PurchaseCheckInput in;
        in.BillDate = h.Dates;
        in.SupplierText = h.SupplierName;
        in.PaymentText = h.PayText;
        in.AccountNo = h.AccountNo;
        in.StoredBill = edit;
        in.BillNo = number;
        in.Lines = lines;
        if (!bills::CheckPurchaseBill(db(), in)) return;
        count(edit ? "purchase edited" : "purchase",
              store(rules, "GoodsIn", "DetailGsIn").Save(edit ? number : "新单", {lines}));
    }

    void sale(bool edit)
    {
        const QString number = edit ? sourceBill("GoodsOut", "DetailGsO", "DetailGet") : QString();
        if (edit && number.isEmpty()) return;
        sales::SalesBillRules rules;
        sales::SalesHeader& h = rules.Header;
        QList<BillRecord> lines;
        if (edit) {
            h.Client = storedMaster("GoodsOut", "BillNo", number).text("Client");
            lines = stored("DetailGsO", number);
            clerkEdits(h.Client, kClients, lines, settledNow("GoodsOut", "DetailGet", number));
        } else {
            h.Client = any(kClients).id;
            lines = newLines();
        }
        fillHeader(h, lines, "2.25");
        h.ClientName = nameOf("Client", h.Client);
        h.LimitDay = "0";
        h.LastGoodsName = lines.last().text("GoodsName");
        sales::SalesCheckInput in;
        in.Dates = h.Dates;
        in.Client = h.Client;
        in.Pay = h.PayText.toDouble();
        in.AccountNo = h.AccountNo;
        in.Editing = edit;
        in.BillNo = number;
        in.Lines = lines;
        if (!sales::CheckSalesBill(db(), in, prompts(), rules.CostPrices)) return;
        count(edit ? "sale edited" : "sale",
              store(rules, "GoodsOut", "DetailGsO").Save(edit ? number : "新单", {lines}));
    }

    sales::SalesCheckPrompts prompts()
    {
        sales::SalesCheckPrompts p;
        p.Question = [](const QString&) { return true; };
        p.CostPrice = [](const QString&, const QString&) -> std::optional<double> { return 4.0; };
        return p;
    }

    // Return lines: lines of the source bill, taken over (naming their source line) or typed by
    // hand (the goods alone), a quantity up to one more than is left; or, without a source bill,
    // lines of any goods.
    QList<BillRecord> returnLines(const QString& sourceTable, const QString& linkColumn,
                                  const QString& source)
    {
        if (source.isEmpty()) return newLines();
        QList<BillRecord> lines;
        for (BillRecord from : stored(sourceTable, source)) {
            if (chance(40)) continue;
            BillRecord l;
            for (const char* f : {"GoodsId", "StorageNo", "Price", "Rebate", "TaxRate"})
                l.set(f, from.value(f));
            l.set("GoodsName", nameOf("Goods", from.text("GoodsId")));
            if (chance(70)) l.set(linkColumn, from.value("Id"));
            const double left = from.number("Quantity") - from.number("BackQty");
            l.set("Quantity", double(1 + pick(std::max(1, int(left) + 1))));
            l.set("CostPrice", 0.0);
            price(l);
            lines.append(l);
        }
        return lines;
    }

    void purchaseReturn(bool edit)
    {
        const QString number = edit ? storedBill("GoodsInT", "DetailPay", 50) : QString();
        if (edit && number.isEmpty()) return;
        bills::PurchaseReturnRules rules;
        bills::PurchaseReturnHeader& h = rules.Header;
        QList<BillRecord> lines;
        if (edit) {
            const BillRecord m = storedMaster("GoodsInT", "BillNo", number);
            h.Supplier = m.text("Supplier");
            h.BillInno = m.text("BillInno");
            lines = stored("DetailGsInT", number);
            clerkEdits(h.Supplier, kSuppliers, lines, settledNow("GoodsInT", "DetailPay", number));
        } else {
            h.BillInno =
                chance(80) ? anyOf("select BillNo from GoodsIn order by BillNo") : QString();
            h.Supplier = h.BillInno.isEmpty()
                             ? QString::fromLatin1(any(kSuppliers).id)
                             : storedMaster("GoodsIn", "BillNo", h.BillInno).text("Supplier");
            lines = returnLines("DetailGsIn", "InLineId", h.BillInno);
        }
        if (lines.isEmpty()) return;
        fillHeader(h, lines, "0.75");
        h.SupplierName = nameOf("Client", h.Supplier);
        h.CurrentGoodsName = lines.value(0).text("GoodsName");
        bills::PurchaseReturnCheckInput in;
        in.Dates = h.Dates;
        in.Supplier = h.Supplier;
        in.PayText = h.PayText;
        in.AccountNo = h.AccountNo;
        in.SourceBill = rules.SourceBill();
        in.StoredBillNo = number;
        in.Lines = lines;
        bills::TVLExportStock poster(&db());
        if (!bills::CheckPurchaseReturn(
                db(), poster, in,
                [](const QString&, const QString&) { return std::optional<double>(4.0); },
                rules.PendingStockRows))
            return;
        count(edit ? "purchase return edited" : "purchase return",
              store(rules, "GoodsInT", "DetailGsInT").Save(edit ? number : "新单", {lines}));
    }

    void salesReturn(bool edit)
    {
        const QString number = edit ? storedBill("GoodsOutT", "DetailGet", 50) : QString();
        if (edit && number.isEmpty()) return;
        sales::SalesReturnRules rules;
        sales::SalesReturnHeader& h = rules.Header;
        QList<BillRecord> lines;
        if (edit) {
            const BillRecord m = storedMaster("GoodsOutT", "BillNo", number);
            h.Client = m.text("Client");
            h.BillOutNo = m.text("BillOutNo");
            lines = stored("DetailGsOutT", number);
            clerkEdits(h.Client, kClients, lines, settledNow("GoodsOutT", "DetailGet", number));
        } else {
            h.BillOutNo =
                chance(80) ? anyOf("select BillNo from GoodsOut order by BillNo") : QString();
            h.Client = h.BillOutNo.isEmpty()
                           ? QString::fromLatin1(any(kClients).id)
                           : storedMaster("GoodsOut", "BillNo", h.BillOutNo).text("Client");
            lines = returnLines("DetailGsO", "OutLineId", h.BillOutNo);
        }
        if (lines.isEmpty()) return;
        fillHeader(h, lines, "0.5");
        h.ClientName = nameOf("Client", h.Client);
        h.CurrentGoodsName = lines.value(0).text("GoodsName");
        sales::SalesReturnCheckInput in;
        in.Dates = h.Dates;
        in.Client = h.Client;
        in.PayText = h.PayText;
        in.AccountNo = h.AccountNo;
        in.SourceBill = rules.SourceBill();
        in.StoredBillNo = number;
        in.Lines = lines;
        if (!sales::CheckSalesReturn(db(), in, prompts(), rules.CostPrices)) return;
        count(edit ? "sales return edited" : "sales return",
              store(rules, "GoodsOutT", "DetailGsOutT").Save(edit ? number : "新单", {lines}));
    }

    void transfer(bool edit)
    {
        const stock::StockBillKind& kind = stock::kinds::Move();
        const QString number =
            edit ? anyOf("select BillNo from GoodsMove order by BillNo") : QString();
        if (edit && number.isEmpty()) return;
        stock::StockBillRules rules(kind);
        stock::StockBillHeader& h = rules.Header;
        QList<BillRecord> lines;
        if (edit) {
            const QList<BillRecord> was = stored(kind.DetailTable, number);
            lines = was;
            editLines(lines, false);
            h.StorageNo = was.value(0).text("StorageNo1");
            h.StorageNo2 = was.value(0).text("StorageNo2");
        }
        if (h.StorageNo.isEmpty() || h.StorageNo2.isEmpty()) {
            const int out = pick(2);
            h.StorageNo = kStorages[out].id;
            h.StorageNo2 = kStorages[1 - out].id;
        }
        if (!edit) lines = newLines(false);
        h.Dates = day();
        h.Clerk = "Y1";
        h.ClerkName = QStringLiteral("王五");
        h.StorageName = nameOf("Storage", h.StorageNo);
        h.StorageName2 = nameOf("Storage", h.StorageNo2);
        h.TotalSum = total(lines);
        stock::StockBillCheckInput in;
        in.Dates = h.Dates;
        in.StorageText = h.StorageName;
        in.StorageText2 = h.StorageName2;
        in.StorageNo = h.StorageNo;
        in.StorageNo2 = h.StorageNo2;
        in.StoredBillNo = number;
        in.Lines = lines;
        if (!stock::CheckStockBill(
                db(), kind, in,
                [](const QString&, const QString&) { return std::optional<double>(4.0); },
                rules.PendingStockRows))
            return;
        count(edit ? "transfer edited" : "transfer",
              store(rules, kind.MasterTable.toLatin1().constData(),
                    kind.DetailTable.toLatin1().constData())
                  .Save(edit ? number : "新单", {lines}));
    }

    void deleteGoodsBill()
    {
        struct Kind {
            const char* master;
            const char* detail;
            const char* name;
            const char* moneyLines; // of the money bills that settle it; none for a transfer
        } kinds[] = {{"GoodsIn", "DetailGsIn", "purchase deleted", "DetailPay"},
                     {"GoodsOut", "DetailGsO", "sale deleted", "DetailGet"},
                     {"GoodsInT", "DetailGsInT", "purchase return deleted", "DetailPay"},
                     {"GoodsOutT", "DetailGsOutT", "sales return deleted", "DetailGet"},
                     {"GoodsMove", "DetailGsM", "transfer deleted", nullptr}};
        const Kind& k = any(kinds);
        const QString number =
            k.moneyLines
                ? storedBill(k.master, k.moneyLines, 30)
                : anyOf(QStringLiteral("select BillNo from %1 order by BillNo").arg(k.master));
        if (number.isEmpty()) return;
        bills::PurchaseBillRules purchase;
        sales::SalesBillRules sale;
        bills::PurchaseReturnRules purchaseBack;
        sales::SalesReturnRules saleBack;
        stock::StockBillRules move(stock::kinds::Move());
        bills::BillHooks* rules[] = {&purchase, &sale, &purchaseBack, &saleBack, &move};
        if (&k == &kinds[4] && !stock::CheckStockBillDelete(db(), stock::kinds::Move(), number))
            return;
        count(k.name, store(*rules[&k - kinds], k.master, k.detail).Delete(number));
    }

    // ------------------------------------------------------------------ adjustments
    // The receivable and payable adjustments, which receipts and payments settle like bills.
    const OtherBillKind& anyAdjustment()
    {
        const OtherBillKind* kinds[] = {&OtherBillKind::AddYs(), &OtherBillKind::DecYs(),
                                        &OtherBillKind::AddYf(), &OtherBillKind::DecYf()};
        return *any(kinds);
    }
    static const char* moneyLinesOf(const OtherBillKind& kind)
    {
        return kind.SupplierSide ? "DetailPay" : "DetailGet";
    }
    // A stored adjustment of `kind`: `percent` times in a hundred one that a receipt or payment
    // settles. Empty when there is none.
    QString storedAdjustment(const OtherBillKind& kind, int percent)
    {
        const QString settled = anyOf(
            QStringLiteral("select distinct a.FundBillNo from GoodstzAcct a join %1 d on d.BillNo = "
                           "a.FundBillNo where a.FundBillNo like '%2%' order by a.FundBillNo")
                .arg(QString::fromLatin1(moneyLinesOf(kind)), kind.Prefix));
        if (!settled.isEmpty() && chance(percent)) return settled;
        return anyOf(QStringLiteral("select FundBillNo from GoodstzAcct where FundBillNo like "
                                    "'%1%' order by FundBillNo")
                         .arg(kind.Prefix));
    }
    bool adjustmentSettled(const OtherBillKind& kind, const QString& number)
    {
        return db().scalar(QStringLiteral("select count(*) from %1 where BillNo = :n")
                               .arg(QString::fromLatin1(moneyLinesOf(kind))),
                           {{":n", number}})
                   .toInt() > 0;
    }
    // An adjustment saved through the checks and the store of its window: a new one, or a stored
    // one edited. Two edits in three of a settled one try what the settlement forbids: another
    // partner, or the whole amount down to one line of 1.
    void adjustment(bool edit)
    {
        const OtherBillKind& kind = anyAdjustment();
        const QString number = edit ? storedAdjustment(kind, 50) : QString();
        if (edit && number.isEmpty()) return;
        const Named(&partners)[3] = kind.SupplierSide ? kSuppliers : kClients;
        money::OtherHeader h;
        h.Dates = day();
        h.Clerk = "Y1";
        h.ClerkName = QStringLiteral("王五");
        QList<money::OtherLine> lines;
        for (int n = 1 + pick(2); n > 0; --n)
            lines.append({QStringLiteral("调整"), QString(), cents(5, 120)});
        const char* tried = nullptr;
        if (edit) {
            h.Client = storedMaster("GoodstzAcct", "FundBillNo", number).text("Client");
            const bool settled = adjustmentSettled(kind, number);
            const int what = settled ? pick(3) : 2;
            if (what == 0 || (what == 2 && chance(10))) {
                h.Client = anotherOf(h.Client, partners);
                if (settled) tried = "adjustment given another partner";
            }
            if (what == 1) {
                lines = {{QStringLiteral("调整"), QString(), 1.0}};
                tried = "adjustment lowered";
            }
        } else {
            h.Client = QString::fromLatin1(any(partners).id);
        }
        h.ClientName = nameOf("Client", h.Client);
        if (!money::OtherBillStore::Check(kind, h, lines, [](const QString&) { return true; }))
            return;
        money::OtherBillStore s(db(), kind);
        const auto r = s.Save(edit ? number : "新单", h, lines);
        if (r == money::OtherBillStore::Result::Done)
            ++done[edit ? "adjustment edited" : "adjustment"];
        else if (r == money::OtherBillStore::Result::Refused && tried)
            met.insert(QString::fromLatin1(tried));
    }
    void deleteAdjustment()
    {
        const OtherBillKind& kind = anyAdjustment();
        const QString number = storedAdjustment(kind, 30);
        if (number.isEmpty()) return;
        const bool settled = adjustmentSettled(kind, number);
        const auto r = money::OtherBillStore(db(), kind).Delete(number);
        if (r == money::OtherBillStore::Result::Done) ++done["adjustment deleted"];
        else if (r == money::OtherBillStore::Result::Refused && settled)
            met.insert(QStringLiteral("adjustment deleted"));
    }

    // A receipt or payment that settles the partner's open bills (or its stored lines, edited),
    // its amount what it settles, so it holds no advance.
    void fund(const FundKind& kind, bool edit)
    {
        const QString number =
            edit
                ? anyOf(QStringLiteral("select FundBillNo from %1 where coalesce(PayType, '') = '' "
                                       "order by FundBillNo")
                            .arg(kind.MasterTable))
                : QString();
        if (edit && number.isEmpty()) return;
        money::FundHeader h;
        QList<AllocationRow> rows;
        if (edit) {
            h.Partner =
                storedMaster(kind.MasterTable, "FundBillNo", number).text(kind.PartnerColumn);
            rows = money::OpenBillList::StoredLines(db(), kind, number);
            if (!rows.isEmpty()) {
                AllocationRow& r = rows[pick(int(rows.size()))];
                r.ThisPay = core::RoundHalfAway(2, r.ThisPay / 2);
                r.ThisDecSum = chance(50) ? 0.0 : 1.0;
            }
        } else {
            h.Partner = kind.MoneyIn ? any(kClients).id : any(kSuppliers).id;
            rows = money::OpenBillList::Load(db(), kind, h.Partner);
            for (AllocationRow& r : rows) {
                if (chance(50)) continue;
                r.ThisPay = chance(50) ? r.NotPay : core::RoundHalfAway(2, r.NotPay / 3);
                // A discount closes what is left of a bill settled in part.
                if (r.NotPay > 0 && r.ThisPay != r.NotPay && chance(40))
                    r.ThisDecSum = core::RoundHalfAway(2, r.NotPay - r.ThisPay);
            }
        }
        const double amount = FundAllocation::SumThisPay(rows);
        if (FundAllocation::Units(amount) == 0) return;
        h.Dates = day();
        h.PartnerName = nameOf("Client", h.Partner);
        h.AccountNo = any(kAccounts);
        h.Clerk = "Y1";
        h.ClerkName = QStringLiteral("王五");
        h.Amount = amount;
        money::FundCheckInput in;
        in.Dates = h.Dates;
        in.Partner = h.Partner;
        in.AmountText = sys::floatToStr(amount);
        in.AccountNo = h.AccountNo;
        in.Allocated = amount;
        if (!money::CheckFundBill(kind, in, [](const QString&) { return true; })) return;
        money::FundBillStore s(db(), kind);
        if (s.Save(edit ? number : "新单", h, rows) != money::FundBillStore::Result::Done) return;
        ++done[kind.MoneyIn ? (edit ? "receipt edited" : "receipt")
                            : (edit ? "payment edited" : "payment")];
        for (const AllocationRow& r : rows)
            if (r.ThisPay != 0 && db().scalar("select count(*) from GoodstzAcct where FundBillNo = :n",
                                              {{":n", r.BillNo}})
                                          .toInt() > 0)
                ++done["adjustment settled"];
    }

    void deleteFund(const FundKind& kind)
    {
        const QString number =
            anyOf(QStringLiteral("select FundBillNo from %1 where coalesce(PayType, '') = '' "
                                 "order by FundBillNo")
                      .arg(kind.MasterTable));
        if (number.isEmpty()) return;
        if (money::FundBillStore(db(), kind).Delete(number) == money::FundBillStore::Result::Done)
            ++done[kind.MoneyIn ? "receipt deleted" : "payment deleted"];
    }

    void step()
    {
        switch (pick(24)) {
        case 0:
        case 1:
        case 2:
            purchase(false);
            break;
        case 3:
            purchase(true);
            break;
        case 4:
        case 5:
        case 6:
            sale(false);
            break;
        case 7:
            sale(true);
            break;
        case 8:
        case 9:
            purchaseReturn(false);
            break;
        case 10:
            purchaseReturn(true);
            break;
        case 11:
        case 12:
            salesReturn(false);
            break;
        case 13:
            salesReturn(true);
            break;
        case 14:
            transfer(pick(3) == 0);
            break;
        case 15:
            deleteGoodsBill();
            break;
        case 16:
            fund(FundKind::Receipt(), pick(3) == 0);
            break;
        case 17:
            fund(FundKind::Payment(), pick(3) == 0);
            break;
        case 18:
            pick(2) ? deleteFund(FundKind::Receipt()) : deleteFund(FundKind::Payment());
            break;
        case 19:
        case 20:
            adjustment(false);
            break;
        case 21:
            adjustment(true);
            break;
        case 22:
            deleteAdjustment();
            break;
        default:
            deleteGoodsBill();
            break;
        }
    }

    // ------------------------------------------------------------------ the books
    // Texts of the rows of `sql` (one column each), for a failure message.
    QStringList column(const QString& sql)
    {
        QStringList out;
        db::Statement st(db(), sql);
        while (st.step())
            out.append(st.value(0).toString());
        return out;
    }
    QStringList returnedAgainstReturns(const char* source, const char* returns, const char* link)
    {
        return column(
            QStringLiteral(
                "select s.BillNo || '/' || s.ItemIndex || ': ' || s.Quantity || ' back ' || "
                "coalesce(s.BackQty, 0) "
                "|| ' returns ' || coalesce(r.q, 0) from %1 s left join (select t.%3 as Line, "
                "sum(t.Quantity) as q "
                "from %2 t where t.%3 is not null group by t.%3) r on r.Line = s.Id "
                "where abs(coalesce(s.BackQty, 0) - coalesce(r.q, 0)) > 1e-6 or "
                "coalesce(s.BackQty, 0) < -1e-6 "
                "or (s.Quantity >= 0 and coalesce(s.BackQty, 0) > s.Quantity + 1e-6) order by s.Id")
                .arg(QString::fromLatin1(source), QString::fromLatin1(returns),
                     QString::fromLatin1(link)));
    }
    QStringList returnsOfLinesGone(const char* source, const char* returns, const char* link)
    {
        return column(QStringLiteral("select t.BillNo || ' names ' || t.%3 from %2 t where t.%3 is "
                                     "not null and not exists "
                                     "(select 1 from %1 s where s.Id = t.%3) order by t.Id")
                          .arg(QString::fromLatin1(source), QString::fromLatin1(returns),
                               QString::fromLatin1(link)));
    }
    QStringList accountsAgainstLedger()
    {
        return column("select a.Id || ': ' || a.BalanceSum || ' against ' || (coalesce(a.FirstSum, "
                      "0) + coalesce(l.m, 0)) "
                      "from AccountSet a left join (select AccountNo, sum(coalesce(GetSum, 0) - "
                      "coalesce(PaySum, 0)) as m "
                      "from FundGetPayDlt group by AccountNo) l on l.AccountNo = a.Id "
                      "where abs(coalesce(a.BalanceSum, 0) - coalesce(a.FirstSum, 0) - "
                      "coalesce(l.m, 0)) > 1e-6 order by a.Id");
    }
    // `owes`: the ledger's sign for what the partner owes (clients) or is owed (suppliers).
    QStringList partnersAgainstOpenBills(const FundKind& kind, const Named (&partners)[3])
    {
        QStringList off;
        for (const Named& p : partners) {
            const QString owes = kind.MoneyIn ? "coalesce(PaySum, 0) - coalesce(GetSum, 0)"
                                              : "coalesce(GetSum, 0) - coalesce(PaySum, 0)";
            const double ledger =
                db().scalar(QStringLiteral(
                                "select coalesce(sum(%1), 0) from FundGetPayDlt where Client = :p")
                                .arg(owes),
                            {{":p", p.id}})
                    .toDouble();
            const double open =
                db().scalar(QStringLiteral(
                                "select coalesce(sum(TotalSum - DecSum - PaySum), 0) from %1 "
                                "where %2 = :p")
                                .arg(kind.OpenBillView, kind.PartnerColumn),
                            {{":p", p.id}})
                    .toDouble();
            if (std::abs(ledger - open) > 1e-6)
                off.append(
                    QStringLiteral("%1: ledger %2, open bills %3").arg(p.id).arg(ledger).arg(open));
        }
        return off;
    }
    void expectBooksAgree(int steps)
    {
        SCOPED_TRACE(QStringLiteral("after %1 steps").arg(steps).toStdString());
        EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
        EXPECT_EQ(returnedAgainstReturns("DetailGsIn", "DetailGsInT", "InLineId"), QStringList());
        EXPECT_EQ(returnedAgainstReturns("DetailGsO", "DetailGsOutT", "OutLineId"), QStringList());
        EXPECT_EQ(returnsOfLinesGone("DetailGsIn", "DetailGsInT", "InLineId"), QStringList());
        EXPECT_EQ(returnsOfLinesGone("DetailGsO", "DetailGsOutT", "OutLineId"), QStringList());
        EXPECT_EQ(accountsAgainstLedger(), QStringList());
        EXPECT_EQ(partnersAgainstOpenBills(FundKind::Receipt(), kClients), QStringList());
        EXPECT_EQ(partnersAgainstOpenBills(FundKind::Payment(), kSuppliers), QStringList());
    }

    std::mt19937 rng{kSeed};
    QMap<QString, int> done; // what the sequence saved, edited and deleted, by kind
    QSet<QString> met;       // what the clerk tried on settled bills and was refused
};

} // namespace

TEST_F(BooksSequenceTest, ARandomDayOfBillsLeavesStockReturnsAccountsAndPartnersInAgreement)
{
    for (int i = 1; i <= kSteps; ++i) {
        step();
        for (const QString& text : ui::DialogService::shownTexts()) {
            bool expected = false;
            for (const char* refusal : kExpectedRefusals)
                expected = expected || text.contains(QString::fromUtf8(refusal));
            for (const auto& refusal : kSettledRefusals)
                if (text.contains(QString::fromUtf8(refusal.text))) {
                    expected = true;
                    met.insert(QString::fromLatin1(refusal.tried));
                }
            EXPECT_TRUE(expected) << "step " << i << ": " << text.toStdString();
        }
        ui::DialogService::clearShown();
        if (i % 100 == 0) expectBooksAgree(i);
        if (HasFailure()) break;
    }
    // The sequence did each kind of work.
    for (const char* what : {"purchase",
                             "purchase edited",
                             "purchase deleted",
                             "sale",
                             "sale edited",
                             "sale deleted",
                             "purchase return",
                             "purchase return edited",
                             "purchase return deleted",
                             "sales return",
                             "sales return edited",
                             "sales return deleted",
                             "transfer",
                             "transfer edited",
                             "transfer deleted",
                             "receipt",
                             "receipt edited",
                             "receipt deleted",
                             "payment",
                             "payment edited",
                             "payment deleted",
                             "adjustment",
                             "adjustment settled",
                             "adjustment edited",
                             "adjustment deleted"})
        EXPECT_GT(done.value(what), 0) << what;
    // And met each refusal about what receipts and payments settled.
    for (const auto& refusal : kSettledRefusals)
        EXPECT_TRUE(met.contains(QString::fromLatin1(refusal.tried))) << refusal.tried;
    for (const char* tried :
         {"adjustment deleted", "adjustment given another partner", "adjustment lowered"})
        EXPECT_TRUE(met.contains(QString::fromLatin1(tried))) << tried;
}
