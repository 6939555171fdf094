// The checks before a sales return is saved, each in its turn with its text: the stock test of
// negative lines over the lines of one goods item and storage together, the stored return's own
// quantities in an edit, and what is left to return of the source sales lines.

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "sales/sreturn/SalesReturnChecks.h"
#include "tests/sales/sreturn/ReturnData.h"
#include "tests/sales/support/SalesData.h"
#include "tests/support/DialogScript.h"

#include <gtest/gtest.h>

using bills::BillRecord;
using test::SalesReturnLine;

namespace {

// Calls CheckSalesReturn directly on hand-built input, with the message boxes scripted and the
// cost prompt replaced by a recorder. The members asked and prices keep growing over the runs of
// one test, while the script's shown texts are cleared before each run.
class SalesReturnChecksTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        test::InstallReturnData(db());
        // A single unit in storage B makes shortages easy to reach: a line of -2 is one short.
        db().execute("insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) values ('A1', 'B', 1, 30, 30)");
    }

    sales::SalesReturnCheckInput input(const QList<BillRecord>& lines, const QString& source = QString())
    {
        sales::SalesReturnCheckInput in;
        in.Dates = core::Session().BusinessDate;
        in.Client = "C1";
        in.SourceBill = source;
        in.Lines = lines;
        return in;
    }
    // Runs the checks; the text shown last (empty when none) and the result. A refusal's box is
    // answered by the caller.
    bool run(const sales::SalesReturnCheckInput& in, QString* shown, std::optional<double> costPrice = 2.5)
    {
        // Question declines whatever it is asked. CostPrice notes the goods and storage it was
        // asked for and then gives costPrice back, where nullopt plays the user who cancels.
        sales::SalesCheckPrompts p;
        p.Question = [](const QString&) { return false; };
        p.CostPrice = [&](const QString& goods, const QString& storage) {
            asked << goods + " @ " + storage;
            return costPrice;
        };
        // Cleared before the checks, so that the last text can only come from this run.
        script.clear();
        // Cost prices accepted at the prompt land in prices, which a test can read after the run.
        const bool ok = sales::CheckSalesReturn(db(), in, p, prices);
        *shown = script.texts().isEmpty() ? QString() : script.texts().last();
        return ok;
    }
    // The line starts as an ordinary one and is then moved to storage B, where only 1 unit lies.
    BillRecord inB(double quantity)
    {
        BillRecord l = SalesReturnLine("A1", quantity, 50);
        l.set("StorageNo", "B");
        return l;
    }

    test::DialogScript script;
    QStringList asked;
    sales::PendingCostPrices prices;
};

} // namespace

// Each row spoils one thing in an input that is otherwise acceptable and expects a refusal with
// exactly one text and icon. The baseline therefore has to pass the checks that come before the
// one under test.
TEST_F(SalesReturnChecksTest, EachCheckInItsTurnWithItsText)
{
    // Gives A2 a cost of -1 in B only. In storage A it stays without a stock row, which the last
    // row of the table needs.
    db().execute("insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) values ('A2', 'B', 5, -1, -5)");
    // Closes February 2024, the month that the second row moves its date into.
    db().execute("insert into Monstat (Years, Months) values (2024, 2)");
    const struct {
        const char* name;
        std::function<void(sales::SalesReturnCheckInput&)> change;
        const char* text;
        QMessageBox::Icon icon;
    } rows[] = {
        {"before the start of the accounts", [](auto& in) { in.Dates = QDate(2023, 12, 31); },
         "录单日期小于建帐日期,请重新输入!", QMessageBox::Information},
        {"in a closed month", [](auto& in) { in.Dates = QDate(2024, 2, 10); }, "此月数据已经月结,请将录单日期修改正确!",
         QMessageBox::Information},
        {"no client", [](auto& in) { in.Client.clear(); }, "请输入客户编码,否则不能保存!", QMessageBox::Information},
        {"no line", [](auto& in) { in.Lines.clear(); }, "请输入业务明细数据,否则不能保存!", QMessageBox::Information},
        {"refund without an account", [](auto& in) { core::Session().AcctSettings.isselacct = true; in.PayText = "5"; },
         "请先选择退款帐号,否则不能保存!", QMessageBox::Information},
        {"quantity 0", [](auto& in) { in.Lines = {SalesReturnLine("A1", 0, 5)}; }, "A1数量为零,不能存盘!",
         QMessageBox::Critical},
        {"empty storage", [](auto& in) { in.Lines = {SalesReturnLine("A1", 1, 5)}; in.Lines[0].set("StorageNo", ""); },
         "A1仓库编码为空,不能存盘!", QMessageBox::Critical},
        {"negative cost", [](auto& in) { in.Lines = {SalesReturnLine("A2", 1, 5, 0)}; in.Lines[0].set("StorageNo", "B"); },
         "A2库存成本价(-1)小于0不能保存,请先到\"库存调价(成本)\"调整成本价?", QMessageBox::Information},
        {"a negative line above the stock", [this](auto& in) { in.Lines = {inB(-2)}; },
         "A1 库存数量不足!\n库存为:1,少了1", QMessageBox::Critical},
        {"two negative lines together above it", [this](auto& in) { in.Lines = {inB(-1), SalesReturnLine("S9", 1, 5), inB(-1)}; },
         "A1 库存数量不足!\n库存为:1,少了1", QMessageBox::Critical},
        {"a negative line without stock", [](auto& in) { in.Lines = {SalesReturnLine("A2", -1, 5)}; },
         "A2 没有库存数量!", QMessageBox::Critical},
    };
    for (const auto& r : rows) {
        // The refund row switches this session setting on, so it is put back before each row.
        core::Session().AcctSettings.isselacct = false;
        sales::SalesReturnCheckInput in = input({SalesReturnLine("A1", 1, 5)});
        r.change(in);
        QString shown;
        // The answer is queued before the run, because the box opens inside it.
        script.answer(QMessageBox::Ok);
        EXPECT_FALSE(run(in, &shown)) << r.name;
        EXPECT_EQ(shown, QString::fromUtf8(r.text)) << r.name;
        ASSERT_FALSE(script.shown().isEmpty()) << r.name;
        EXPECT_EQ(script.shown().last().icon, r.icon) << r.name;
    }
    QString shown;
    // Lines of one goods and storage are netted: -1 and +3 bring in 2, so nothing is taken from
    // the stock of 1.
    EXPECT_TRUE(run(input({inB(-1), inB(3)}), &shown)) << "a negative line covered by a positive one";
    core::Session().AcctSettings.IfExcess = true;
    EXPECT_TRUE(run(input({inB(-2)}), &shown)) << "stock may go below zero";
    // IfExcess goes off again, so that the next pass can only be due to Ischeck.
    core::Session().AcctSettings.IfExcess = false;
    core::Session().AcctSettings.Ischeck = true;
    EXPECT_TRUE(run(input({inB(-2)}), &shown)) << "stock moves at the audit";
}

// A2 has no stock row in storage A, so there is no cost to take it back at and the checks have to
// ask for one.
TEST_F(SalesReturnChecksTest, GoodsWithoutStockAskTheirCostOnceAndOnlyHandItToTheSave)
{
    QString shown;
    // Cancelling the prompt stops the return without any message of its own.
    EXPECT_FALSE(run(input({SalesReturnLine("A2", 1, 5)}), &shown, std::nullopt));
    EXPECT_EQ(shown, QString());
    EXPECT_EQ(asked, QStringList{"A2/香蕉 @ A/一号仓"});
    EXPECT_TRUE(run(input({SalesReturnLine("A2", 1, 5), SalesReturnLine("A2", 2, 5)}), &shown, 2.5));
    // One question from the cancelled run and one from this run, although this one has two A2
    // lines.
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(prices.value(sales::StockKey("A2", "A")), 2.5);
    // The checks write no stock row. The price only waits in prices, and the save creates the row
    // from it.
    EXPECT_EQ(db().scalar("select count(*) from GoodsStock where GoodsId = 'A2'").toInt(), 0);
}

TEST_F(SalesReturnChecksTest, AReturnTakesBackNoMoreThanIsLeftOfItsSalesLine)
{
    sales::SalesBillRules sale;
    sale.Header = test::SalesHeaderFor({test::SalesLine("A1", 10, 50)});
    const QString sold = test::SaveSalesBill(db(), sale, "新单", {test::SalesLine("A1", 10, 50)});
    const qint64 line = test::SalesLineIds(db(), sold).value(0);
    sales::SalesReturnRules rules;
    // Saves a return that names the sales line by its Id and gives back its number. The header is
    // rebuilt each time, since rules is shared by both saves.
    auto saveReturn = [&](double qty) {
        const QList<BillRecord> lines{SalesReturnLine("A1", qty, 50, line)};
        rules.Header = test::SalesReturnHeaderFor(lines, sold);
        bills::BillStore s = test::SalesReturnStore(db(), rules);
        return s.Save("新单", {lines}) == bills::BillStore::Result::Done ? s.SavedNumber() : QString();
    };
    const QString first = saveReturn(5);
    // With 5 and 3 returned out of 10 sold, 2 are left. The limit expected below also shows that
    // this save went through.
    saveReturn(3);
    QString shown;
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(run(input({SalesReturnLine("A1", 3, 50, line)}, sold), &shown));
    EXPECT_EQ(shown, "A1 退货数量超过销售单可退数量!\n可退数量为:2");
    // Exactly the remaining 2 is still allowed.
    EXPECT_TRUE(run(input({SalesReturnLine("A1", 2, 50, line)}, sold), &shown));
    // Two lines of one sales line count together; a line typed by hand finds its sales line.
    script.answer(QMessageBox::Ok);
    // The lines ask for 1 + 2 = 3 against the 2 that are left. The second carries no source Id and
    // is still counted.
    EXPECT_FALSE(run(input({SalesReturnLine("A1", 1, 50, line), SalesReturnLine("A1", 2, 50)}, sold), &shown));
    EXPECT_EQ(shown, "A1 退货数量超过销售单可退数量!\n可退数量为:2");
    // An edit of the first return may take back its own 5 again, and 2 more.
    sales::SalesReturnCheckInput edit = input(test::StoredReturnLines(db(), first), sold);
    // Naming the stored bill makes the input an edit: its own 5 leave the returned 8, so 10 - 3 =
    // 7 may be taken back.
    edit.StoredBillNo = first;
    edit.Lines[0].set("Quantity", 7);
    EXPECT_TRUE(run(edit, &shown));
    edit.Lines[0].set("Quantity", 8);
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(run(edit, &shown));
    EXPECT_EQ(shown, "A1 退货数量超过销售单可退数量!\n可退数量为:7");
}

// The stock test of an edit has to work on the stock as it would be without the stored return;
// otherwise the goods it brought in would count as available.
TEST_F(SalesReturnChecksTest, AnEditTakesOutWhatTheStoredReturnBroughtInFirst)
{
    sales::SalesReturnRules rules;
    // The line's storage B decides where the goods go, although the header names A: 1 + 2 gives
    // the stock of 3.
    const QList<BillRecord> lines{inB(2)};
    rules.Header = test::SalesReturnHeaderFor(lines);
    bills::BillStore s = test::SalesReturnStore(db(), rules);
    ASSERT_EQ(s.Save("新单", {lines}), bills::BillStore::Result::Done);
    const QString no = s.SavedNumber();
    // Stock 3 of which the return brought 2: a change to -1 leaves 0.
    sales::SalesReturnCheckInput edit = input(test::StoredReturnLines(db(), no));
    edit.StoredBillNo = no;
    edit.Lines[0].set("Quantity", -1);
    QString shown;
    EXPECT_TRUE(run(edit, &shown));
    // 3 - 2 - 2 = -1, hence one short. The message still names the present stock of 3, not the 1
    // left after the stored return is taken out.
    edit.Lines[0].set("Quantity", -2);
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(run(edit, &shown));
    EXPECT_EQ(shown, "A1 库存数量不足!\n库存为:3,少了1");
}
