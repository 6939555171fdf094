// The checks before a stock bill is saved or deleted, in their order and with their texts: the
// dates, the transfer's storages, the lines, zero quantities and missing storages, the cost
// price asked for goods without stock and refused when below zero, and the stock that must cover
// the sum of a bill's lines of one goods item at the storage each line posts to.

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "stock/StockBillChecks.h"
#include "tests/stock/support/StockData.h"
#include "tests/support/DialogScript.h"

#include <gtest/gtest.h>

using bills::BillRecord;
using bills::BillStore;
using stock::StockBillKind;
using test::StockLine;

namespace {

// The checks are called directly, and both their result and the list of message texts are
// compared. input() builds an ordinary bill in memory that a test then changes where it matters;
// check() answers the cost question with a fixed price and records what was asked. The store comes
// in just for edits and deletes, where the check has to read a bill already posted.
class StockChecksTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        test::InstallStockData(db());
        // A1 has 10 in A and 1 in B, so the stock quoted in a refusal shows which storage was
        // tested. A2 gets no row, which is what brings up the question for its cost.
        test::PutStock(db(), "A1", "A", 10, 5, 50);
        test::PutStock(db(), "A1", "B", 1, 5, 5);
    }

    stock::StockBillCheckInput input(const QList<BillRecord>& lines)
    {
        stock::StockBillCheckInput in;
        in.Dates = core::Session().BusinessDate;
        in.StorageText = "一号仓";
        in.StorageNo = "A";
        in.StorageText2 = "二号仓";
        in.StorageNo2 = "B";
        in.Lines = lines;
        return in;
    }
    // asked is emptied on each call, while pending is passed on as it stands. A price without a
    // value stands for a cancelled question.
    bool check(const StockBillKind& kind, const stock::StockBillCheckInput& in, std::optional<double> price = 2)
    {
        asked.clear();
        auto ask = [&](const QString& goods, const QString& storage) -> std::optional<double> {
            asked << goods + " " + storage;
            return price;
        };
        return stock::CheckStockBill(db(), kind, in, ask, pending);
    }

    QList<stock::PendingStockRow> pending;
    QStringList asked;
};

// The name is emptied when the number changes, so the line cannot carry the name of another
// storage.
BillRecord at(BillRecord line, const char* storage)
{
    line.set("StorageNo", storage);
    line.set("StorageName", "");
    return line;
}

} // namespace

TEST_F(StockChecksTest, TheChecksRefuseInTheirOrderWithTheirTexts)
{
    const QString future = core::Session().BusinessDate.addDays(1).toString("yyyy-MM-dd");
    // Issue lines are added up: 6 + 6 = 12 against 10 is short by 2. A negative transfer draws on
    // the in storage, so 3 against the 1 in B is short by 2. A material return of -2 fails in B
    // and passes in A, because the storage on the line counts. Offsetting lines give -3 + 2 = -1,
    // which the 1 in B just covers.
    const struct Case {
        const char* name;
        const StockBillKind& kind;
        std::function<void(stock::StockBillCheckInput&)> change;
        std::vector<QMessageBox::StandardButton> answers;
        bool passes;
        QStringList texts;
    } cases[] = {
        {"date before the start of accounts", stock::kinds::OtherOut(),
         [](auto& in) { in.Dates = QDate(2023, 12, 31); }, {QMessageBox::Ok}, false,
         {"录单日期小于建帐日期,请重新输入!"}},
        {"date after the business date, No", stock::kinds::OtherOut(),
         [](auto& in) { in.Dates = in.Dates.addDays(1); }, {QMessageBox::No}, false,
         {"录单日期:" + future + "大于业务日期:2024-03-15,是否保存？"}},
        {"a transfer without its in storage", stock::kinds::Move(), [](auto& in) { in.StorageText2.clear(); },
         {QMessageBox::Ok}, false, {"请输入调出仓和调入仓,否则不能保存!"}},
        {"no lines", stock::kinds::OtherIn(), [](auto& in) { in.Lines.clear(); }, {QMessageBox::Ok}, false,
         {"请输入业务明细数据,否则不能保存!"}},
        {"a zero quantity", stock::kinds::MatOut(), [](auto& in) { in.Lines.append(StockLine("A2", 0, 1)); },
         {QMessageBox::Ok}, false, {"A2数量为零,不能存盘!"}},
        {"a line without storage", stock::kinds::OtherIn(), [](auto& in) { in.Lines.append(StockLine("A2", 1, 1, "")); },
         {QMessageBox::Ok}, false, {"A2仓库编码为空,不能存盘!"}},
        {"two issue lines of one goods over the stock", stock::kinds::OtherOut(),
         [](auto& in) { in.Lines = {StockLine("A1", 6, 5), StockLine("A1", 6, 5)}; }, {QMessageBox::Ok}, false,
         {"A1 库存数量不足!\n库存为:10,少了2"}},
        {"a transfer over the out stock", stock::kinds::Move(), [](auto& in) { in.Lines = {StockLine("A1", 11, 5)}; },
         {QMessageBox::Ok}, false, {"A1 库存数量不足!\n库存为:10,少了1"}},
        {"a negative transfer over the in stock", stock::kinds::Move(), [](auto& in) { in.Lines = {StockLine("A1", -3, 5)}; },
         {QMessageBox::Ok}, false, {"A1 库存数量不足!\n库存为:1,少了2"}},
        {"a transfer without out stock, No", stock::kinds::Move(),
         [](auto& in) { in.Lines = {StockLine("A2", 1, 3)}; }, {QMessageBox::No}, false,
         {"A2没有库存成本价,是否将\"进货参考价\"做成本价(否则先商品入库)?"}},
        {"a transfer without out stock, Yes", stock::kinds::Move(),
         [](auto& in) { in.Lines = {StockLine("A2", 1, 3)}; }, {QMessageBox::Yes, QMessageBox::Ok}, false,
         {"A2没有库存成本价,是否将\"进货参考价\"做成本价(否则先商品入库)?", "A2 没有库存数量!"}},
        {"a material return tested at the storage it posts to", stock::kinds::MatIn(),
         [](auto& in) { in.Lines = {at(StockLine("A1", -2, 5), "B")}; }, {QMessageBox::Ok}, false,
         {"A1 库存数量不足!\n库存为:1,少了1"}},
        {"a material return out of the header storage's stock passes", stock::kinds::MatIn(),
         [](auto& in) { in.Lines = {at(StockLine("A1", -2, 5), "A")}; }, {}, true, {}},
        {"a receipt line of one goods offsetting another", stock::kinds::OtherIn(),
         [](auto& in) { in.Lines = {at(StockLine("A1", -3, 5), "B"), at(StockLine("A1", 2, 5), "B")}; }, {}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own script, so unused answers and recorded texts do not reach the next
        // one.
        test::DialogScript script;
        // Boxes take the answers in this order. The transfer answered Yes needs two, because the
        // stock is tested after the cost question.
        for (QMessageBox::StandardButton b : c.answers) script.answer(b);
        stock::StockBillCheckInput in = input({StockLine("A1", 1, 5)});
        c.change(in);
        EXPECT_EQ(check(c.kind, in), c.passes);
        EXPECT_EQ(script.texts(), c.texts);
    }
}

TEST_F(StockChecksTest, ACostPriceIsAskedForGoodsWithoutStockAndRefusedBelowZero)
{
    test::DialogScript script;
    stock::StockBillCheckInput in = input({at(StockLine("A2", 2, 3), "C")});
    in.Lines[0].set("GoodsName", "香蕉");
    in.Lines[0].set("StorageName", "三号仓");
    // No value means the question was cancelled: the check fails without showing a text of its
    // own.
    EXPECT_FALSE(check(stock::kinds::OtherIn(), in, std::nullopt));
    EXPECT_EQ(asked, QStringList({"A2/香蕉 C/三号仓"}));
    EXPECT_EQ(script.texts(), QStringList());

    ASSERT_TRUE(check(stock::kinds::OtherIn(), in, 2.5));
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].GoodsId + pending[0].StorageNo + QString::number(pending[0].CostPrice), "A2C2.5");
    // Nothing is written by the checks: the save creates the row.
    EXPECT_EQ(test::StockText(db(), "A2", "C"), "none");

    // An issue of goods whose row only the save creates is not covered.
    script.answer(QMessageBox::Ok);
    // The row still to be created counts as quantity 0, so 2 are missing, and the text is the one
    // for short stock and not the one for goods without a row.
    EXPECT_FALSE(check(stock::kinds::OtherOut(), in, 2.5));
    EXPECT_EQ(script.texts().value(0), "A2 库存数量不足!\n库存为:0,少了2");

    script.clear();
    script.answer(QMessageBox::Ok);
    db().execute("update GoodsStock set CostPrice = -1 where StorageNo = 'B'");
    // A1 has a row in B, so its stored cost of -1 is tested. The quantity of 1 is covered by the
    // stock, which leaves the price as the reason for the refusal.
    EXPECT_FALSE(check(stock::kinds::OtherOut(), input({at(StockLine("A1", 1, 5), "B")})));
    EXPECT_EQ(script.texts(), QStringList({"A1库存成本价(-1)小于0不能保存,请先到\"库存调价(成本)\"调整成本价?"}));
    // With this setting the same bill passes although the cost is still -1.
    core::Session().AcctSettings.IsNoHint = true;
    EXPECT_TRUE(check(stock::kinds::OtherOut(), input({at(StockLine("A1", 1, 5), "B")})));
}

TEST_F(StockChecksTest, AnEditCountsWhatTheStoredBillTookAndNothingIsCheckedWhileNegativeStockIsAllowed)
{
    test::DialogScript script;
    stock::StockBillRules rules(stock::kinds::OtherOut());
    const QString no = test::SaveStockBill(db(), rules, "新单", {StockLine("A1", 4, 5)});
    ASSERT_FALSE(no.isEmpty());
    stock::StockBillCheckInput in = input({StockLine("A1", 10, 5)});
    // The stored number makes the check count the 4 this bill already took: 6 + 4 = 10 covers 10,
    // while 11 is short by 1. The text still quotes the 6 now in stock.
    in.StoredBillNo = no;
    EXPECT_TRUE(check(stock::kinds::OtherOut(), in));
    in.Lines = {StockLine("A1", 11, 5)};
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(check(stock::kinds::OtherOut(), in));
    EXPECT_EQ(script.texts(), QStringList({"A1 库存数量不足!\n库存为:6,少了1"}));
    core::Session().AcctSettings.IfExcess = true;
    EXPECT_TRUE(check(stock::kinds::OtherOut(), in));
}

TEST_F(StockChecksTest, DeletingAReceiptWhoseGoodsHaveLeftIsRefusedWhileNegativeStockIsNotAllowed)
{
    // Deleting a receipt takes its quantity out again: 5 received with 2 left is short by 3.
    // Deleting an issue puts goods back, so even a stock of -20 does not stop it.
    const struct Case {
        const char* name;
        const StockBillKind& kind;
        const char* after; // what happens to the stock after the save
        bool allowed;
        const char* text;
    } cases[] = {
        {"receipt still in stock", stock::kinds::OtherIn(), "", true, ""},
        {"receipt partly issued", stock::kinds::OtherIn(), "update GoodsStock set Quantity = 2 where StorageNo = 'B'",
         false, "A1 库存数量不足,不能删除!\n库存为:2,少了3"},
        {"material return whose row is gone", stock::kinds::MatIn(), "delete from GoodsStock where StorageNo = 'B'", false,
         "A1 没有库存数量,不能删除!!"},
        {"transfer whose in storage gave the goods away", stock::kinds::Move(),
         "update GoodsStock set Quantity = 0 where StorageNo = 'B'", false, "A1 库存数量不足,不能删除!\n库存为:0,少了5"},
        {"finished-product receipt partly issued", stock::kinds::ProdIn(),
         "update GoodsStock set Quantity = 2 where StorageNo = 'B'", false, "A1 库存数量不足,不能删除!\n库存为:2,少了3"},
        {"issue", stock::kinds::OtherOut(), "update GoodsStock set Quantity = -20", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("delete from GoodsStock");
        test::PutStock(db(), "A1", "A", 10, 5, 50);
        // B starts at 0, so what it holds after a receipt or transfer of 5 comes from that bill
        // alone. The rows are rebuilt for each case because the statement in after changes them.
        test::PutStock(db(), "A1", "B", 0, 5, 0);
        stock::StockBillRules rules(c.kind);
        // A transfer line carries its out storage A and reaches B as the in storage; the other
        // kinds post straight to B.
        BillRecord line = at(StockLine("A1", 5, 5), c.kind.isTransfer() ? "A" : "B");
        const QString no = test::SaveStockBill(db(), rules, "新单", {line});
        ASSERT_FALSE(no.isEmpty());
        if (*c.after) db().execute(c.after);
        // Created after the save, so its texts are those of the delete check alone.
        test::DialogScript script;
        if (!c.allowed) script.answer(QMessageBox::Ok);
        EXPECT_EQ(stock::CheckStockBillDelete(db(), c.kind, no), c.allowed);
        EXPECT_EQ(script.texts(), c.allowed ? QStringList() : QStringList({c.text}));
        core::Session().AcctSettings.IfExcess = true;
        EXPECT_TRUE(stock::CheckStockBillDelete(db(), c.kind, no));
        // The setting belongs to the session and outlives the loop pass; left on, it would let the
        // refusals of the next case through.
        core::Session().AcctSettings.IfExcess = false;
    }
}
