// The checks before a sales bill is saved, each in its turn with its text, and the stock test
// over the lines of one goods item and storage together.

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "sales/SalesChecks.h"
#include "tests/sales/support/SalesData.h"
#include "tests/support/DialogScript.h"

#include <gtest/gtest.h>

using bills::BillRecord;
using test::SalesLine;

namespace {

// Feeds sales::CheckSalesBill with prepared inputs and compares its result, the text shown and the
// icon with what each case expects. A test takes a passing input from input(), spoils it in one
// respect and hands it to run(), which answers the two prompts and reads what the scripted boxes
// showed. The settings live in the session, so a test switches them there and not in the input.
// run() clears only the script; questions and asked keep growing within a test, which is why their
// last entry is read.
class SalesChecksTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override { test::InstallSalesData(db()); }

    sales::SalesCheckInput input(const QList<BillRecord>& lines)
    {
        sales::SalesCheckInput in;
        // A bill dated on the business date itself raises no question; only a later date does.
        in.Dates = core::Session().BusinessDate;
        in.Client = "C1";
        in.Lines = lines;
        return in;
    }
    // Runs the checks; the text shown (empty when none) and the result.
    bool run(const sales::SalesCheckInput& in, QString* shown, bool answerYes = true,
             std::optional<double> costPrice = std::nullopt)
    {
        // The prompts are plain callbacks, so no window is needed: each one records what it was
        // asked and returns the answer the test chose.
        sales::SalesCheckPrompts p;
        p.Question = [&](const QString& text) {
            questions << text;
            return answerYes;
        };
        // An empty optional stands for a cancelled price prompt, and a number for a price that was
        // entered.
        p.CostPrice = [&](const QString& goods, const QString& storage) {
            asked << goods + " @ " + storage;
            return costPrice;
        };
        // Texts of an earlier run have to go first, because any text found in the script
        // afterwards counts as shown by this run.
        script.clear();
        const bool ok = sales::CheckSalesBill(db(), in, p, prices);
        *shown = script.texts().isEmpty() ? (questions.isEmpty() ? QString() : questions.last()) : script.texts().last();
        return ok;
    }

    test::DialogScript script;
    QStringList questions, asked;
    sales::PendingCostPrices prices;
};

} // namespace

TEST_F(SalesChecksTest, EachCheckInItsTurnWithItsText)
{
    core::TAcctSettings& s = core::Session().AcctSettings;
    // Five pieces are enough for the sale of one in the row below, so only the cost of -1 can
    // refuse it.
    db().execute("insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) values ('A2', 'B', 5, -1, -5)");
    // This row closes February 2024, which the case dated 2024-02-10 runs into.
    db().execute("insert into Monstat (Years, Months) values (2024, 2)");
    // Each row spoils the passing input and names the text it must end with. In the shortage rows
    // 10 pieces of A1 are in stock: 12 wanted is 2 short, and 6 + 5 = 11 over two lines is 1
    // short, with the S9 line between them left out of the sum.
    const struct {
        const char* name;
        std::function<void(sales::SalesCheckInput&)> change;
        const char* text;
        bool errorBox;
    } rows[] = {
        {"before the start of the accounts", [](auto& in) { in.Dates = QDate(2023, 12, 31); },
         "录单日期小于建帐日期,请重新输入!", false},
        {"in a closed month", [](auto& in) { in.Dates = QDate(2024, 2, 10); }, "此月数据已经月结,请将录单日期修改正确!", false},
        {"no client", [](auto& in) { in.Client.clear(); }, "请输入客户编码,否则不能保存!", false},
        {"no line", [](auto& in) { in.Lines.clear(); }, "请输入业务明细数据,否则不能保存!", false},
        {"money without an account", [](auto& in) { core::Session().AcctSettings.isselacct = true; in.Pay = 5; },
         "请先选择收款帐号,否则不能保存!", false},
        {"quantity 0", [](auto& in) { in.Lines = {SalesLine("A1", 0, 5)}; }, "A1数量为零,不能存盘!", true},
        {"empty storage", [](auto& in) { in.Lines = {SalesLine("A1", 1, 5, "")}; }, "A1仓库编码为空,不能存盘!", true},
        {"negative cost", [](auto& in) { in.Lines = {SalesLine("A2", 1, 5, "B")}; },
         "A2库存成本价(-1)小于0不能保存,请先到\"库存调价(成本)\"调整成本价?", false},
        {"shortage", [](auto& in) { in.Lines = {SalesLine("A1", 12, 5)}; }, "A1 库存数量不足!\n库存为:10,少了2", true},
        {"two lines together short", [](auto& in) { in.Lines = {SalesLine("A1", 6, 5), SalesLine("S9", 1, 5), SalesLine("A1", 5, 5)}; },
         "A1 库存数量不足!\n库存为:10,少了1", true},
    };
    for (const auto& r : rows) {
        // One row switches this setting on in the session, where it would outlive the row, so it
        // is put back before every case.
        s.isselacct = false;
        sales::SalesCheckInput in = input({SalesLine("A1", 1, 5)});
        r.change(in);
        if (r.errorBox) script.answer(QMessageBox::Ok);
        else script.answer(QMessageBox::Ok);
        QString shown;
        EXPECT_FALSE(run(in, &shown)) << r.name;
        EXPECT_EQ(shown, QString::fromUtf8(r.text)) << r.name;
        // Quantity, storage and shortage come with the error icon; the date, client, account and
        // negative cost texts come as information.
        EXPECT_EQ(script.shown().last().icon, r.errorBox ? QMessageBox::Critical : QMessageBox::Information) << r.name;
    }
    QString shown;
    // 6 + 4 = 10 takes exactly what is there, the largest quantity that still passes without
    // IfExcess.
    EXPECT_TRUE(run(input({SalesLine("A1", 6, 5), SalesLine("A1", 4, 5)}), &shown)) << "the whole stock";
    s.IfExcess = true;
    EXPECT_TRUE(run(input({SalesLine("A1", 12, 5)}), &shown)) << "stock may go below zero";
}

TEST_F(SalesChecksTest, AFutureDateIsAskedAndACostPriceIsOnlyHandedToTheSave)
{
    sales::SalesCheckInput in = input({SalesLine("A1", 1, 5)});
    // Five days after the business date of 2024-03-15, so the answer to the question alone decides
    // the result.
    in.Dates = QDate(2024, 3, 20);
    QString shown;
    EXPECT_FALSE(run(in, &shown, false));
    EXPECT_EQ(shown, "录单日期:2024-03-20大于业务日期:2024-03-15,是否保存？");
    EXPECT_TRUE(run(in, &shown, true));

    // No stock row: the price is asked for, cancelled refuses, entered goes to the save only.
    core::Session().AcctSettings.IfExcess = true;
    in = input({SalesLine("A2", 1, 5, "B")});
    // With IfExcess on, the missing row cannot count as a shortage, so the refusal comes from the
    // cancelled price alone.
    EXPECT_FALSE(run(in, &shown, true, std::nullopt));
    EXPECT_EQ(asked.last(), "A2/香蕉 @ B/二号仓");
    EXPECT_TRUE(run(in, &shown, true, 2.5));
    // The price is kept under goods and storage together, the same key that
    // SalesBillRules::CostPrices uses when the bill is saved.
    EXPECT_EQ(prices.value(sales::StockKey("A2", "B")), 2.5);
    EXPECT_EQ(db().scalar("select count(*) from GoodsStock where GoodsId = 'A2'").toInt(), 0);
    // Without IfExcess the missing row is then a shortage.
    core::Session().AcctSettings.IfExcess = false;
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(run(in, &shown, true, 2.5));
    // A missing stock row has a text of its own, without the figures for stock and shortage.
    EXPECT_EQ(shown, "A2 没有库存数量!");
}

TEST_F(SalesChecksTest, AnEditCountsWhatTheStoredBillTookOut)
{
    sales::SalesBillRules rules;
    // Selling 8 of the 10 pieces leaves 2 in stock, the figure the texts below show.
    rules.Header = test::SalesHeaderFor({SalesLine("A1", 8, 5)});
    const QString no = test::SaveSalesBill(db(), rules, "新单", {SalesLine("A1", 8, 5)});
    ASSERT_FALSE(no.isEmpty());
    QList<BillRecord> lines = test::StoredSalesLines(db(), no);
    lines[0].set("Quantity", 10);
    sales::SalesCheckInput in = input(lines);
    // Editing and BillNo tie the input to the stored bill, so its 8 pieces count as available
    // again.
    in.Editing = true;
    in.BillNo = no;
    QString shown;
    EXPECT_TRUE(run(in, &shown)); // 2 in stock and 8 given back
    lines[0].set("Quantity", 11);
    in.Lines = lines;
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(run(in, &shown));
    // The text gives the real stock of 2, not the 10 available to the edit: 11 less the 8 given
    // back needs 3 more, which is 1 short.
    EXPECT_EQ(shown, "A1 库存数量不足!\n库存为:2,少了1");
    // A line added in the edit gets nothing back.
    in.Lines = {test::StoredSalesLines(db(), no)[0], SalesLine("A1", 3, 5)};
    // The stored line still asks for its own 8 and needs nothing more, while the new line needs 3
    // of the 2 left.
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(run(in, &shown));
    EXPECT_EQ(shown, "A1 库存数量不足!\n库存为:2,少了1");
}
