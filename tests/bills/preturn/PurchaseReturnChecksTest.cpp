// The checks before a purchase return is saved, each refusal with its message, the stock that
// must cover the lines (summed per goods item and storage), the cost-price prompt, and what is
// left to return of a source purchase line; and the stock warning on leaving a quantity.

#include "bills/base/BillStore.h"
#include "bills/posting/ExportStock.h"
#include "bills/preturn/PurchaseReturnChecks.h"
#include "bills/preturn/ReturnStockWarning.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "tests/bills/preturn/ReturnData.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

using namespace bills;
using test::ReturnLine;

namespace {

class PurchaseReturnChecksTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        test::InstallReturnData(db());
        test::UseReturnSettings();
        in.Dates = QDate(2024, 3, 15);
        in.Supplier = "K1";
        in.SourceBill = test::SourceBill;
    }
    BillRecord line(const char* goods, double qty, const char* storage = "S1", qint64 source = 0)
    {
        BillRecord l = ReturnLine(goods, qty, 9, source);
        l.set("StorageNo", storage);
        l.set("GoodsName", "n");
        l.set("StorageName", "s");
        return l;
    }
    // Runs the checks; the prompt answers `price` (none: cancelled) and counts its questions.
    bool check(std::optional<double> price = std::nullopt)
    {
        TVLExportStock poster(&db());
        return CheckPurchaseReturn(db(), poster, in,
                                   [&](const QString& goods, const QString& storage) {
                                       asked.append(goods + " @ " + storage);
                                       return price;
                                   },
                                   pending);
    }
    // Saves the input's lines as a return (through the real rules) and returns its number.
    QString saveReturn()
    {
        PurchaseReturnRules rules;
        rules.Header = test::ReturnHeader();
        BillStore s(db(), rules);
        s.MasterTable = "GoodsInT";
        s.DetailTable = "DetailGsInT";
        EXPECT_EQ(s.Save("新单", {in.Lines}), BillStore::Result::Done);
        return s.SavedNumber();
    }

    PurchaseReturnCheckInput in;
    QList<PendingStockRow> pending;
    QStringList asked;
    test::DialogScript script;
};

} // namespace

TEST_F(PurchaseReturnChecksTest, EachRefusalSaysWhyAndTheFirstOneEndsTheChecks)
{
    const struct {
        const char* name;
        std::function<void(PurchaseReturnCheckInput&)> change;
        const char* message; // empty: accepted
        QMessageBox::Icon icon;
    } cases[] = {
        {"before the start of accounts", [](auto& i) { i.Dates = QDate(2023, 12, 31); }, "录单日期小于建帐日期,请重新输入!",
         QMessageBox::Information},
        {"closed month", [](auto& i) { i.Dates = QDate(2024, 2, 10); }, "此月数据已经月结,请将录单日期修改正确!",
         QMessageBox::Information},
        {"no supplier", [](auto& i) { i.Supplier = " "; }, "请输入供应商,否则不能保存!", QMessageBox::Information},
        {"no line", [](auto& i) { i.Lines.clear(); }, "请输入业务明细数据,否则不能保存!", QMessageBox::Information},
        {"refund without account", [](auto& i) { i.PayText = "100"; }, "请先选择收款帐号,否则不能保存!",
         QMessageBox::Information},
        {"refund 0 needs no account", [](auto& i) { i.PayText = "0"; }, "", QMessageBox::NoIcon},
        {"quantity 0", [](auto& i) { i.Lines[0].set("Quantity", 0); }, "G1数量为零,不能存盘!", QMessageBox::Critical},
        {"no storage", [](auto& i) { i.Lines[0].set("StorageNo", ""); }, "G1仓库编码为空,不能存盘!", QMessageBox::Critical},
        {"a service needs no storage or stock",
         [](auto& i) {
             i.Lines[0].set("GoodsId", "G2");
             i.Lines[0].set("Quantity", 1);
             i.Lines[0].set("StorageNo", "");
         },
         "", QMessageBox::NoIcon},
        {"more than the stock", [](auto& i) { i.Lines[0].set("Quantity", 12); }, "G1 库存数量不足!\n库存为:10,少了2",
         QMessageBox::Critical},
        {"two lines together more than the stock",
         [](auto& i) {
             i.Lines[0].set("Quantity", 6);
             i.Lines.append(i.Lines[0]);
         },
         "G1 库存数量不足!\n库存为:10,少了2", QMessageBox::Critical},
    };
    db().execute("insert into Monstat (Years, Months) values (2024, 2)");
    core::Session().AcctSettings.isselacct = true;
    for (const auto& c : cases) {
        in = PurchaseReturnCheckInput();
        in.Dates = QDate(2024, 3, 15);
        in.Supplier = "K1";
        in.SourceBill = test::SourceBill;
        in.Lines = {line("G1", 2)};
        c.change(in);
        script.clear();
        if (*c.message) script.answer(QMessageBox::Ok);
        EXPECT_EQ(check(), !*c.message) << c.name;
        EXPECT_EQ(script.texts(), *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList()) << c.name;
        if (*c.message) EXPECT_EQ(script.shown().last().icon, c.icon) << c.name;
    }
}

TEST_F(PurchaseReturnChecksTest, ADateAfterTheBusinessDateIsSavedOnlyAfterYes)
{
    in.Dates = QDate(2024, 3, 20);
    in.Lines = {line("G1", 1)};
    script.answer(QMessageBox::No);
    EXPECT_FALSE(check());
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].caption, QStringLiteral("提示！"));
    EXPECT_EQ(script.shown()[0].defaultButton, QMessageBox::No);
    EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("录单日期:")));
    script.answer(QMessageBox::Yes);
    EXPECT_TRUE(check());
}

TEST_F(PurchaseReturnChecksTest, GoodsWithoutStockAskTheirCostOnceAndTheRowWaitsForTheSave)
{
    core::Session().AcctSettings.IfExcess = true;
    in.Lines = {line("G3", 2, "S2"), line("G3", 1, "S2")};
    EXPECT_FALSE(check()); // cancelled: refused without a word
    EXPECT_EQ(asked, QStringList{"G3/n @ S2/s"});
    asked.clear();
    EXPECT_TRUE(check(1.5));
    EXPECT_EQ(asked.size(), 1);
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].CostPrice, 1.5);
    EXPECT_EQ(db().scalar("select count(*) from GoodsStock where GoodsId = 'G3'").toInt(), 0);

    // Negative stock not allowed: the prompt comes first, then the refusal.
    core::Session().AcctSettings.IfExcess = false;
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(check(1.5));
    EXPECT_EQ(script.texts(), QStringList{"G3 没有库存数量!"});
    // With the audit posting, neither prompt nor stock check.
    asked.clear();
    core::Session().AcctSettings.Ischeck = true;
    EXPECT_TRUE(check());
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(PurchaseReturnChecksTest, ANegativeStockCostIsRefusedUnlessHintsAreOff)
{
    db().execute("update GoodsStock set CostPrice = -1 where GoodsId = 'G1'");
    in.Lines = {line("G1", 1)};
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(check());
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("G1库存成本价(-1)小于0不能保存,请先到\"库存调价(成本)\"调整成本价?")});
    core::Session().AcctSettings.IsNoHint = true;
    EXPECT_TRUE(check());
}

TEST_F(PurchaseReturnChecksTest, AnEditedReturnCountsItsOwnQuantityAsAvailable)
{
    in.Lines = {line("G1", 5)};
    db().execute("update GoodsStock set Quantity = 5, CostSum = 40");
    ASSERT_TRUE(check());
    in.StoredBillNo = saveReturn();
    EXPECT_EQ(db().scalar("select Quantity from GoodsStock where GoodsId = 'G1'").toDouble(), 0);
    EXPECT_TRUE(check());
    in.Lines[0].set("Quantity", 6);
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(check());
    EXPECT_EQ(script.texts(), QStringList{"G1 库存数量不足!\n库存为:0,少了1"});
}

TEST_F(PurchaseReturnChecksTest, AReturnNeverTakesBackMoreThanIsLeftOfItsPurchaseLine)
{
    const qint64 source = test::SourceLineId(db(), 1); // 10 bought
    // Returned above the stock's cost and down to its last unit: only the purchase line counts.
    core::Session().AcctSettings.IsNoHint = true;
    core::Session().AcctSettings.IfExcess = true;
    in.Lines = {line("G1", 4, "S1", source)};
    ASSERT_TRUE(check());
    const QString first = saveReturn();
    in.Lines = {line("G1", 5, "S1", source)};
    ASSERT_TRUE(check());
    saveReturn();
    EXPECT_EQ(QuantityLeftToReturn(db(), source, QString()), 1);
    EXPECT_EQ(QuantityLeftToReturn(db(), source, first), 5);
    in.Lines = {line("G1", 2, "S1", source)};
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(check());
    EXPECT_EQ(script.texts(), QStringList{"G1 退货数量超过进货单可退数量!\n可退数量为:1"});
    // Editing the first return may take back its own 4 and the 1 left.
    in.StoredBillNo = first;
    in.Lines = {line("G1", 5, "S1", source)};
    EXPECT_TRUE(check());
    // A line typed by hand is held against the first purchase line of its goods with something
    // left: line 1 while 1 is left there, line 3 (G1 5) once line 1 is returned in full.
    in.StoredBillNo.clear();
    in.Lines = {line("G1", 2)};
    script.clear();
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(check());
    EXPECT_EQ(script.texts(), QStringList{"G1 退货数量超过进货单可退数量!\n可退数量为:1"});
    in.Lines = {line("G1", 1, "S1", source)};
    ASSERT_TRUE(check());
    saveReturn();
    in.Lines = {line("G1", 2)};
    EXPECT_TRUE(check());
    const QString typed = saveReturn();
    EXPECT_EQ(db().scalar("select InLineId from DetailGsInT where BillNo = :b", {{":b", typed}}).toLongLong(),
              test::SourceLineId(db(), 3));
    // Typed lines are tied one after the other, as the save ties them: 3 take the rest of line 3,
    // and the next finds nothing left on any line, so it is held against line 1.
    in.Lines = {line("G1", 3), line("G1", 1)};
    script.clear();
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(check());
    EXPECT_EQ(script.texts(), QStringList{"G1 退货数量超过进货单可退数量!\n可退数量为:0"});
    in.Lines = {line("G1", 3)};
    EXPECT_TRUE(check());
}

TEST(ReturnStockWarningTest, TheWarningOnLeavingTheQuantity)
{
    core::TAcctSettings s;
    const struct {
        const char* name;
        bool ifExcess, hasStock, editing;
        double qty, stock, stored;
        const char* warning;
    } cases[] = {
        {"no row, negative stock allowed", true, false, false, 1, 0, 0, "G1 库存数量为零!"},
        {"no row", false, false, false, 1, 0, 0, "G1 没有库存数量!"},
        {"short", false, true, false, 5, 3, 0, "G1 库存数量不足!\n库存为:3,少了2"},
        {"covered", false, true, false, 3, 3, 0, ""},
        {"editing: own quantity counts", false, true, true, 5, 0, 5, ""},
        {"editing: one more", false, true, true, 6, 0, 5, "G1 库存数量不足!\n库存为:0,少了1"},
    };
    for (const auto& c : cases) {
        s.IfExcess = c.ifExcess;
        EXPECT_EQ(ReturnStockWarning("G1", c.qty, c.hasStock, c.stock, c.stored, c.editing, s), QString::fromUtf8(c.warning))
            << c.name;
    }
}
