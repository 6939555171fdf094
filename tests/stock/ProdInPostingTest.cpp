// The finished-product receipt's save, edit and delete through the store its window uses: each
// line enters its storage by moving average at the amount typed on it, its cost is that amount,
// one goods-ledger row "产品入仓" per line, and an edit or a delete takes the stored lines back
// out at the same amounts. And its checks: no stock cost is asked, a negative line must be
// covered by the stock, a line's storage must exist.

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "stock/StockBillChecks.h"
#include "stock/StockBillKind.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/stock/support/StockData.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"

#include <gtest/gtest.h>

using bills::BillRecord;
using bills::BillStore;
using stock::StockBillRules;
using test::StockLine;

namespace {

// Receipts are saved into storage A through test::SaveStockBill, and stock and ledger are compared
// as text. save() returns the bill number and leaves the outcome in last, which tests assert
// before relying on the tables. movedState() joins both tables into one string, taken before and
// after a step to show whether the step left a trace. The test of the checks goes past the store
// and calls CheckStockBill itself.
class ProdInPostingTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override { test::InstallStockData(db()); }

    QString save(const QString& shown, const QList<BillRecord>& lines)
    {
        BillStore::Result r;
        const QString number = test::SaveStockBill(db(), rules, shown, lines, &r);
        last = r;
        return number;
    }
    QString one(const QString& sql) { return db().scalar(sql).toString(); }
    QString stock(const QString& goods = "A1") { return test::StockText(db(), goods, "A"); }
    QString ledger()
    {
        return test::formatted(db(), "select OpType, StorageNo, InQty, Inprice, InCostSum, InSum, ifnull(OutQty, 0), Brief "
                                     "from GsInOutDlt order by Id",
                               "%1 %2 %3/%4/%5/%6 %7 %8", {}, "; ");
    }
    // The cost price is left out, so stock counts as restored once quantity and cost amount are
    // back. Ledger rows are compared by content in Id order, not by the Id itself, so rows written
    // anew by an edit still match.
    QString movedState()
    {
        return test::formatted(db(), "select GoodsId, StorageNo, Quantity, CostSum from GoodsStock order by GoodsId, StorageNo",
                               "%1%2:%3/%4") +
               " | " + ledger();
    }

    StockBillRules rules{stock::kinds::ProdIn()};
    BillStore::Result last = BillStore::Result::Refused;
    test::DialogScript script;
};

} // namespace

TEST_F(ProdInPostingTest, LinesEnterByMovingAverageAtTheirAmountAndTheDeleteTakesThemBackOut)
{
    // The new price is the summed amount over the summed quantity: 40 + 100 = 140 over 15 gives
    // 9.33, and two lines give 40 + 50 + 40 = 130 over 20, which is 6.5. At 5 - 5 = 0 there is
    // nothing to divide by, so the price stays 8 while the amount becomes 40 - 30 = 10.
    const struct Case {
        const char* name;
        double startQty, startPrice, startSum; // stock of A1 in A; quantity < 0: no row
        std::vector<std::pair<double, double>> lines; // quantity, price
        const char* after;
        const char* lineCosts;
        const char* ledger;
    } cases[] = {
        {"5 at 8 receives 10 at 100", 5, 8, 40, {{10, 10}}, "15/9.33/140", "10/100",
         "产品入仓 A 10/10/100/100 0 产品【苹果】入仓,仓库:一号仓:王五:备"},
        {"a negative line equal to the stock keeps the cost price", 5, 8, 40, {{-5, 6}}, "0/8/10", "6/-30",
         "产品入仓 A -5/6/-30/-30 0 产品【苹果】入仓,仓库:一号仓:王五:备"},
        {"goods without a stock row", -1, 0, 0, {{4, 2.5}}, "4/2.5/10", "2.5/10",
         "产品入仓 A 4/2.5/10/10 0 产品【苹果】入仓,仓库:一号仓:王五:备"},
        {"two lines of one goods one after the other", 5, 8, 40, {{5, 10}, {10, 4}}, "20/6.5/130", "10/50 4/40",
         "产品入仓 A 5/10/50/50 0 产品【苹果】入仓,仓库:一号仓:王五:备; "
         "产品入仓 A 10/4/40/40 0 产品【苹果】入仓,仓库:一号仓:王五:备"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Just the stock is emptied by hand; the ledger is empty again because the case before
        // deleted its bill.
        db().execute("delete from GoodsStock");
        if (c.startQty >= 0) test::PutStock(db(), "A1", "A", c.startQty, c.startPrice, c.startSum);
        const QString start = movedState();
        QList<BillRecord> lines;
        for (const auto& [qty, price] : c.lines) lines << StockLine("A1", qty, price);
        const QString no = save("新单", lines);
        ASSERT_EQ(last, BillStore::Result::Done);
        EXPECT_TRUE(no.startsWith("CR"));
        EXPECT_EQ(stock(), c.after);
        EXPECT_EQ(test::joined(db(), "select CostPrice, CostSum from DetailProdIn order by ItemIndex"),
                  c.lineCosts);
        EXPECT_EQ(ledger(), c.ledger);
        EXPECT_EQ(one("select IsRk from GoodsProdIn"), "1");
        EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
        ASSERT_EQ(test::StockStore(db(), rules).Delete(no), BillStore::Result::Done);
        // Without a row at the start the delete does not bring the start back: the row made by the
        // receipt stays, with quantity and amount 0 and its price of 10 / 4 = 2.5.
        if (c.startQty >= 0) EXPECT_EQ(movedState(), start);
        else EXPECT_EQ(stock(), "0/2.5/0");
    }
}

TEST_F(ProdInPostingTest, AnUnchangedEditLeavesStockAndLedgerAsTheyWere)
{
    test::PutStock(db(), "A1", "A", 5, 8, 40);
    const QString no = save("新单", {StockLine("A1", 10, 10), StockLine("A2", 3, 2)});
    ASSERT_EQ(last, BillStore::Result::Done);
    const QString saved = movedState();
    // The edit takes out the 100 stored on the line, which leaves 40, and adds 100 again. Taking
    // out 10 at the rounded 9.33 would leave 46.7, and the amount would drift with each edit.
    EXPECT_EQ(save(no, test::StoredStockLines(db(), stock::kinds::ProdIn(), no)), no);
    EXPECT_EQ(movedState(), saved);
    EXPECT_EQ(stock(), "15/9.33/140");

    // A changed line posts the difference.
    QList<BillRecord> lines = test::StoredStockLines(db(), stock::kinds::ProdIn(), no);
    lines[0].set("Quantity", 5);
    // The amount is set along with the quantity because it is the cost that enters: 40 + 50 = 90
    // over 10 gives 9.
    lines[0].set("Sums", 50);
    EXPECT_EQ(save(no, lines), no);
    EXPECT_EQ(stock(), "10/9/90");
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
}

TEST_F(ProdInPostingTest, NoCostIsAskedAndANegativeLineMustBeCoveredByTheStock)
{
    test::PutStock(db(), "A1", "A", 5, 8, 40);
    stock::StockBillCheckInput in;
    in.Dates = core::Session().BusinessDate;
    in.StorageText = "一号仓";
    in.StorageNo = "A";
    QList<stock::PendingStockRow> pending;
    int asked = 0;
    // If called, this would hand the check a cost of 1. The counter runs on over the cases, so a
    // single question fails the test.
    auto ask = [&](const QString&, const QString&) -> std::optional<double> {
        ++asked;
        return 1;
    };
    // Lines of one goods are added up: -3 alone is covered by 5, but -6 is short by 1, while -5
    // takes the stock to exactly 0 and passes. Goods without a stock row get a text of their own.
    const struct {
        const char* name;
        QList<BillRecord> lines;
        const char* refusal;
    } cases[] = {
        {"goods without stock enter at their own price", {StockLine("A2", 3, 2)}, ""},
        {"a negative line the stock covers", {StockLine("A1", -5, 8)}, ""},
        {"two negative lines beyond the stock together", {StockLine("A1", -3, 8), StockLine("A1", -3, 8)},
         "A1 库存数量不足!\n库存为:5,少了1"},
        {"a negative line of goods without stock", {StockLine("A2", -1, 2)}, "A2 没有库存数量!"},
        {"a line storage that names no storage", {StockLine("A1", 1, 8, "Z")}, "A1仓库编码[Z]不存在,不能存盘!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        if (*c.refusal) script.answer(QMessageBox::Ok);
        in.Lines = c.lines;
        EXPECT_EQ(stock::CheckStockBill(db(), stock::kinds::ProdIn(), in, ask, pending), !*c.refusal);
        EXPECT_EQ(script.texts(), *c.refusal ? QStringList{c.refusal} : QStringList());
        EXPECT_EQ(asked, 0);
        EXPECT_TRUE(pending.isEmpty());
    }
}
