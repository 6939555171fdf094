/*
 * Checks TVLExportStock against a real test database: how stock quantities and costs move, how
 * goods properties are read and remembered, and how ledger rows and account balances are written.
 * A table of cases drives the posting rules, each case with its own goods item, while the
 * remaining tests follow one situation over several steps. The component's writes need an open
 * transaction on the same connection, so the tests open one, post, commit and then read the tables
 * with SQL of their own. Reads work without a transaction.
 */
#include "bills/posting/ExportStock.h"

#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"
#include "tests/support/Rows.h"
#include "tests/support/SessionFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

using bills::FundLedgerEntry;
using bills::GoodsLedgerEntry;
using bills::TVLExportStock;

namespace {

// One GoodsStock row, in the order in which the cases list it. The cost sum is a value of its own
// and not always quantity times price: 10 at 2.5 may stand at 25.01 after earlier rounding.
struct StockValues {
    double quantity;
    double costPrice;
    double costSum;
};

class ExportStockTest : public ::testing::Test, public test::SessionFixture {
protected:
    // The expected values depend on two decimals for sums and prices: 38 / 16 = 2.375 is stored as
    // 2.38.
    ExportStockTest()
    {
        core::Session().AcctSettings.SumDeci = 2;
        core::Session().AcctSettings.PriceDeci = 2;
    }

    // A negative price is not handled here; the caller leaves the item out instead. An empty
    // property becomes 库存商品, so a test names a property only where it matters.
    void addGoods(const QString& id, double lastInPrice, double inPrice, const QString& prop = {})
    {
        db().execute("INSERT INTO Goods (Id, Name, LastInPrice, InPrice, GsProp) VALUES (:i, :i, :l, :p, :g)",
                     {{":i", id}, {":l", lastInPrice}, {":p", inPrice},
                      {":g", prop.isEmpty() ? QStringLiteral("库存商品") : prop}});
    }

    // A plain insert, so a second row for the same goods and storage fails instead of replacing
    // the first. One test relies on that.
    void setStock(const QString& goods, const QString& storage, const StockValues& v)
    {
        db().execute("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) "
                     "VALUES (:g, :s, :q, :p, :c)",
                     {{":g", goods}, {":s", storage}, {":q", v.quantity}, {":p", v.costPrice}, {":c", v.costSum}});
    }

    // No row gives nullopt, which keeps a missing row apart from one that has gone down to zero.
    std::optional<StockValues> stock(const QString& goods, const QString& storage)
    {
        db::Statement st(db(), "SELECT Quantity, CostPrice, CostSum FROM GoodsStock WHERE GoodsId = :g AND StorageNo = :s");
        st.bind(":g", goods);
        st.bind(":s", storage);
        if (!st.step()) return std::nullopt;
        return StockValues{st.value(0).toDouble(), st.value(1).toDouble(), st.value(2).toDouble()};
    }

    // Returns the first value of the result as an integer, so it serves for a single column as
    // well as for count(*).
    int count(const QString& sql, const db::Params& params = {}) { return db().scalar(sql, params).toInt(); }

    // Works on the fixture's own connection, so its writes belong to the transactions the tests
    // open on db().
    TVLExportStock poster{&db()};
};

enum class Op { AtStockCost, AtGivenCost, CostPrice };

struct PostingCase {
    const char* name;
    std::optional<StockValues> row; // the stock row before, none when missing
    double lastInPrice, inPrice;    // of the goods item; negative: no goods row
    Op op;
    // 1 adds to the stock and 2 takes from it, for both posting methods. Other values must change
    // nothing.
    int mode;
    // The amount is the whole cost of the quantity, not a unit price. Posting at stock cost does
    // not value by it: the case that passes 99 still takes back 2 at 2.5 for 5.
    double qty, amount;
    double returned; // PostAtStockCost and GetCostPrice
    // Empty when no row may exist afterwards, as when a cost price is merely asked for.
    std::optional<StockValues> after;
};

// Without a stock row the price comes from the goods item: the last purchase price, the standard
// price if that is 0, and 0 if there is no item. An issue of 4 at a last price of 3 thus creates a
// row of -4, 3 and -12. A row that exists is believed even when its cost is 0.
const PostingCase postingCases[] = {
    {"issue 3 of 10 at 2.5", StockValues{10, 2.5, 25}, 0, 0, Op::AtStockCost, 2, 3, 0, 7.5, StockValues{7, 2.5, 17.5}},
    {"issue of the whole quantity takes the whole cost", StockValues{10, 2.5, 25.01}, 0, 0, Op::AtStockCost, 2, 10, 0,
     25.01, StockValues{0, 2.5, 0}},
    {"taking back into a negative row", StockValues{-4, 2.5, -10}, 0, 0, Op::AtStockCost, 1, 4, 0, 10,
     StockValues{0, 2.5, 0}},
    {"taking back at cost keeps the price", StockValues{6, 2.5, 15}, 0, 0, Op::AtStockCost, 1, 2, 99, 5,
     StockValues{8, 2.5, 20}},
    {"issue rounds the amount, not the price", StockValues{10, 1.333, 13.33}, 0, 0, Op::AtStockCost, 2, 3, 0, 4,
     StockValues{7, 1.333, 9.33}},
    {"issue without a row: last purchase price", std::nullopt, 3, 2, Op::AtStockCost, 2, 4, 0, 12,
     StockValues{-4, 3, -12}},
    {"issue without a row: standard price when the last is 0", std::nullopt, 0, 2, Op::AtStockCost, 2, 4, 0, 8,
     StockValues{-4, 2, -8}},
    {"receipt at cost without a row is valued unrounded", std::nullopt, 1.2345, 0, Op::AtStockCost, 1, 2, 0, 2.47,
     StockValues{2, 1.2345, 2.47}},
    {"issue without a row or goods item is free", std::nullopt, -1, -1, Op::AtStockCost, 2, 4, 0, 0,
     StockValues{-4, 0, 0}},
    {"unknown mode at stock cost changes nothing", StockValues{10, 2.5, 25}, 0, 0, Op::AtStockCost, 3, 3, 0, 0,
     StockValues{10, 2.5, 25}},
    {"receipt 10 for 30 into 10 worth 20", StockValues{10, 2, 20}, 0, 0, Op::AtGivenCost, 1, 10, 30, 0,
     StockValues{20, 2.5, 50}},
    {"receipt reaching zero keeps the price and the sum", StockValues{-5, 4, -20}, 0, 0, Op::AtGivenCost, 1, 5, 30, 0,
     StockValues{0, 4, 10}},
    {"return at given cost", StockValues{20, 2.5, 50}, 0, 0, Op::AtGivenCost, 2, 4, 12, 0, StockValues{16, 2.38, 38}},
    {"given cost rounds the price to PriceDeci", StockValues{3, 1, 3}, 0, 0, Op::AtGivenCost, 1, 3, 10, 0,
     StockValues{6, 2.17, 13}},
    {"cost adjustment with quantity 0", StockValues{10, 2.5, 25}, 0, 0, Op::AtGivenCost, 1, 0, 5, 0,
     StockValues{10, 3, 30}},
    {"receipt without a row", std::nullopt, 9, 9, Op::AtGivenCost, 1, 4, 10, 0, StockValues{4, 2.5, 10}},
    {"return without a row", std::nullopt, 9, 9, Op::AtGivenCost, 2, 4, 10, 0, StockValues{-4, 2.5, -10}},
    {"unknown mode at given cost changes nothing", std::nullopt, 9, 9, Op::AtGivenCost, 0, 4, 10, 0, std::nullopt},
    {"cost price of a row with cost 0 does not fall back", StockValues{1, 0, 0}, 5, 4, Op::CostPrice, 0, 0, 0, 0,
     StockValues{1, 0, 0}},
    {"cost price of a row", StockValues{1, 3.25, 3.25}, 5, 4, Op::CostPrice, 0, 0, 0, 3.25, StockValues{1, 3.25, 3.25}},
    {"cost price without a row: last purchase price", std::nullopt, 5, 4, Op::CostPrice, 0, 0, 0, 5, std::nullopt},
    {"cost price without a row: standard price when the last is 0", std::nullopt, 0, 4, Op::CostPrice, 0, 0, 0, 4,
     std::nullopt},
    {"cost price without a row or goods item", std::nullopt, -1, -1, Op::CostPrice, 0, 0, 0, 0, std::nullopt},
};

} // namespace

TEST_F(ExportStockTest, PostingAndCostPricesFollowTheMovingAverage)
{
    int n = 0;
    for (const PostingCase& c : postingCases) {
        // A new goods code for each case, so the rows of earlier cases can stay in the table.
        const QString goods = QStringLiteral("G%1").arg(++n);
        if (c.lastInPrice >= 0) addGoods(goods, c.lastInPrice, c.inPrice);
        if (c.row) setStock(goods, "01", *c.row);
        db::Transaction tx(db());
        if (c.op == Op::AtStockCost) {
            double costPrice = -1;
            // The stock's price values the posting and stays as it is. 3 at 1.333 make 3.999,
            // rounded to 4, and 13.33 falls to 9.33. An issue of the whole quantity returns the
            // whole cost sum, 25.01 and not 10 times 2.5, so that no cent stays on an empty stock.
            EXPECT_DOUBLE_EQ(poster.PostAtStockCost(c.mode, goods, "01", c.qty, c.amount, &costPrice), c.returned) << c.name;
            // An unknown mode posts nothing, so no price is expected back from it.
            if (c.mode == 1 || c.mode == 2)
                EXPECT_DOUBLE_EQ(costPrice, poster.GetCostPrice(goods, "01")) << c.name << ": the cost price handed back";
        } else if (c.op == Op::AtGivenCost)
            poster.PostAtGivenCost(c.mode, goods, "01", c.qty, c.amount);
        else
            EXPECT_DOUBLE_EQ(poster.GetCostPrice(goods, "01"), c.returned) << c.name;
        tx.commit();
        const auto after = stock(goods, "01");
        // Fatal on purpose, since the lines below read both values once one of them is present.
        ASSERT_EQ(after.has_value(), c.after.has_value()) << c.name;
        if (!after) continue;
        EXPECT_DOUBLE_EQ(after->quantity, c.after->quantity) << c.name;
        EXPECT_DOUBLE_EQ(after->costPrice, c.after->costPrice) << c.name;
        EXPECT_DOUBLE_EQ(after->costSum, c.after->costSum) << c.name;
        // An update of an existing row must not leave a second one beside it.
        EXPECT_EQ(count("SELECT count(*) FROM GoodsStock WHERE GoodsId = :g", {{":g", goods}}), 1) << c.name;
    }
}

TEST_F(ExportStockTest, IssuesThatEmptyTheStockInStepsTakeTheWholeCost)
{
    // 0.3 - 0.1 - 0.2 is not exactly 0 in binary fractions; the stock is empty all the same.
    setStock("G", "01", {0.3, 2, 0.6});
    db::Transaction tx(db());
    EXPECT_DOUBLE_EQ(poster.PostAtStockCost(2, "G", "01", 0.1), 0.2);
    // The first issue took 0.1 times 2 = 0.2 of the cost, so the one that empties the stock
    // returns the remaining 0.4.
    EXPECT_DOUBLE_EQ(poster.PostAtStockCost(2, "G", "01", 0.2), 0.4);
    tx.commit();
    const auto after = stock("G", "01");
    // Compared exactly: a tiny remainder of the subtraction must not be stored as quantity or
    // cost. The price outlives the empty stock.
    EXPECT_EQ(after->quantity, 0);
    EXPECT_EQ(after->costSum, 0);
    EXPECT_EQ(after->costPrice, 2);
}

TEST_F(ExportStockTest, AMissingRowIsCreatedOnceAndFoundWithoutRegardToCase)
{
    addGoods("A01", 2, 0);
    db::Transaction tx(db());
    poster.PostAtGivenCost(1, "A01", "01", 5, 10);
    // Adds to the row of A01: 5 worth 10 and 5 worth 20 make 10 worth 30, price 3. The issue of 2
    // then takes 6 and leaves 8 worth 24. With two rows, A01 would be left with 3 pieces.
    poster.PostAtGivenCost(1, "a01", "01", 5, 20);
    poster.PostAtStockCost(2, "A01", "01", 2);
    tx.commit();
    EXPECT_EQ(count("SELECT count(*) FROM GoodsStock"), 1);
    const auto after = stock("A01", "01");
    EXPECT_DOUBLE_EQ(after->quantity, 8);
    EXPECT_DOUBLE_EQ(after->costSum, 24);
    // the table itself refuses a second row of the pair
    const StockValues second{1, 1, 1};
    EXPECT_THROW(setStock("a01", "01", second), db::DbError);
}

TEST_F(ExportStockTest, AMissingRowCannotBeCreatedWithQuantityZero)
{
    db::Transaction tx(db());
    // A cost of 5 over quantity 0 yields no price for a new row. An existing row accepts the same
    // posting as a cost adjustment.
    EXPECT_THROW(poster.PostAtGivenCost(1, "G", "01", 0, 5), sys::Error);
    EXPECT_FALSE(stock("G", "01"));
}

TEST_F(ExportStockTest, GoodsPropertyIsEmptyForAnUnknownItem)
{
    addGoods("S", 0, 0, TVLExportStock::ServiceGoods);
    addGoods("P", 0, 0);
    EXPECT_EQ(poster.GetGoodsProp("S"), QStringLiteral("服务/劳务"));
    EXPECT_EQ(poster.GetGoodsProp("P"), QStringLiteral("库存商品"));
    // An unknown item is no error. QString() equals any empty string, so the check does not tell
    // null from empty.
    EXPECT_EQ(poster.GetGoodsProp("none"), QString());
}

TEST_F(ExportStockTest, GoodsPropertiesOfManyItemsAreReadAsOneByOne)
{
    // More items than one read takes, codes asked in another ASCII case, repeats and unknowns.
    QStringList asked;
    for (int i = 0; i < 70; ++i) {
        const QString id = QStringLiteral("Gx%1").arg(i, 2, 10, QLatin1Char('0'));
        // Every third item is a service, so an answer given to the wrong code is likely to show.
        // Odd items are asked in upper case though stored as Gx.
        addGoods(id, 0, 0, i % 3 == 0 ? TVLExportStock::ServiceGoods : QString());
        asked << (i % 2 ? id.toUpper() : id);
    }
    addGoods(QStringLiteral("货Ä"), 0, 0, TVLExportStock::ServiceGoods);
    // GX05 is a repeat, as item 5 was already asked in that form. The last two codes differ only
    // in the case of a letter outside ASCII.
    asked << QStringLiteral("GX05") << QStringLiteral("none") << QStringLiteral("货Ä") << QStringLiteral("货ä");
    const QHash<QString, QString> props = poster.ReadGoodsProps(asked);
    // The default ? never equals the empty property of an unknown item, so the result must hold an
    // entry for each code as it was asked, unknown ones included.
    for (const QString& id : asked) EXPECT_EQ(props.value(id, QStringLiteral("?")), poster.GetGoodsProp(id)) << id.toStdString();
}

TEST_F(ExportStockTest, RememberedGoodsPropertiesLastOneWriteTransaction)
{
    addGoods("S", 0, 0, TVLExportStock::ServiceGoods);
    // Changes the item over a second connection, as another workstation would, so the component
    // gets no notice of it.
    const auto changeKind = [&](const QString& kind) {
        auto other = installation.openBusiness();
        db::Transaction tx(*other);
        other->execute("UPDATE Goods SET GsProp = :p WHERE Id = 'S'", {{":p", kind}});
        tx.commit();
    };
    {
        db::Transaction tx(db());
        // Reads the property ahead for the transaction that is open now; its end must also end the
        // memory.
        poster.RememberGoodsProps({"S"});
        EXPECT_EQ(poster.GetGoodsProp("S"), TVLExportStock::ServiceGoods);
        tx.commit();
    }
    changeKind(QStringLiteral("库存商品"));
    EXPECT_EQ(poster.GetGoodsProp("S"), QStringLiteral("库存商品")) << "outside the transaction";
    db::Transaction tx(db());
    // A new transaction must not bring back what the earlier one remembered.
    EXPECT_EQ(poster.GetGoodsProp("S"), QStringLiteral("库存商品")) << "in the next transaction";
    // Outside a write transaction nothing is kept.
    tx.commit();
    poster.RememberGoodsProps({"S"});
    changeKind(TVLExportStock::ServiceGoods);
    EXPECT_EQ(poster.GetGoodsProp("S"), TVLExportStock::ServiceGoods);
}

TEST_F(ExportStockTest, ReadingLeavesNoLockBehind)
{
    setStock("G", "01", {1, 1, 1});
    // One read that finds a row and one that finds none, since both must finish their statements.
    // A statement left open could hold a read lock that blocks the other connection's commit.
    poster.GetCostPrice("G", "01");
    poster.GetCostPrice("none", "01");
    poster.GetGoodsProp("G");
    // another workstation writes and commits at once
    auto other = installation.openBusiness();
    // A short wait, so a lock left behind fails the test soon.
    other->setBusyTimeout(200);
    db::Transaction tx(*other);
    other->execute("UPDATE GoodsStock SET Quantity = 2");
    EXPECT_NO_THROW(tx.commit());
}

TEST_F(ExportStockTest, WritesAreRefusedOutsideATransaction)
{
    // The account and the stock row exist beforehand, so a write that got through would show in
    // the checks at the end.
    db().execute("INSERT INTO AccountSet (Id, BalanceSum) VALUES ('现金', 100)");
    setStock("G", "01", {10, 2.5, 25});
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"PostAtStockCost", [&] { poster.PostAtStockCost(2, "G", "01", 1); }},
        {"PostAtGivenCost", [&] { poster.PostAtGivenCost(1, "G", "01", 1, 1); }},
        {"WriteGoodsLedger", [&] { poster.WriteGoodsLedger(1, {.OpType = "进货入仓", .BillNo = "B"}); }},
        {"DeleteGoodsLedgerRow", [&] { poster.DeleteGoodsLedgerRow("B", "G", "01", 1); }},
        {"WriteFundLedger", [&] { poster.WriteFundLedger(1, {.FundBillNo = "B"}); }},
        {"AdjustAccountBalance", [&] { poster.AdjustAccountBalance(1, "现金", 5); }},
    };
    for (const auto& [name, write] : writes) {
        try {
            write();
            // Reached when the write did not throw. The try block is used in place of EXPECT_THROW
            // so that the message can be checked for naming the transaction.
            ADD_FAILURE() << name << " ran outside a transaction";
        } catch (const sys::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("事务"))) << name;
        }
    }
    EXPECT_DOUBLE_EQ(stock("G", "01")->quantity, 10);
    EXPECT_EQ(count("SELECT count(*) FROM GsInOutDlt"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM FundGetPayDlt"), 0);
    EXPECT_EQ(db().scalar("SELECT BalanceSum FROM AccountSet").toDouble(), 100);
}

TEST_F(ExportStockTest, GoodsLedgerRowsFillOneSideAndAreDeletedByLine)
{
    // Quantity, price, cost and sum all differ, so a value in the wrong column is noticed. The
    // text holds both kinds of quotes, which must come back unchanged.
    const GoodsLedgerEntry in{.OpType = "进货入仓", .Dates = QDate(2024, 3, 15), .BillNo = "JH24031500001",
                              .GoodsId = "G", .StorageNo = "01", .Qty = 4, .Price = 2.5, .CostSum = 10,
                              .Brief = "从【某'供应商\"】进货", .ItemIndex = 1, .Sum = 11.3, .Client = "S01",
                              .ClientName = "供应商", .Clerk = "E01", .ClerkName = "张三"};
    GoodsLedgerEntry out = in;
    out.OpType = "进货退货";
    out.ItemIndex = 2;
    db::Transaction tx(db());
    // Side 1 fills the In columns, side 2 the Out columns, and 3 writes no row.
    poster.WriteGoodsLedger(1, in);
    poster.WriteGoodsLedger(2, out);
    poster.WriteGoodsLedger(3, out); // no such side
    tx.commit();

    // The checks below go by position: 5 to 8 are the In columns, 9 to 12 the Out columns. Sorting
    // by ItemIndex puts the In row first.
    db::Statement st(db(), "SELECT Dates, BillNo, OpType, GoodsId, StorageNo, InQty, Inprice, InCostSum, InSum, "
                           "OutQty, OutPrice, OutCostSum, OutSum, Brief, ItemIndex, Client, ClientName, Clerk, "
                           "ClerkName FROM GsInOutDlt ORDER BY ItemIndex");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.value(0).toString(), "2024-03-15");
    EXPECT_EQ(st.value(2).toString(), "进货入仓");
    EXPECT_DOUBLE_EQ(st.value(5).toDouble(), 4);
    EXPECT_DOUBLE_EQ(st.value(6).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(st.value(7).toDouble(), 10);
    EXPECT_DOUBLE_EQ(st.value(8).toDouble(), 11.3);
    // The other side stays NULL and is not filled with 0.
    for (int c = 9; c <= 12; ++c) EXPECT_TRUE(st.isNull(c)) << c;
    EXPECT_EQ(st.value(13).toString(), "从【某'供应商\"】进货");
    EXPECT_EQ(st.value(18).toString(), "张三");
    ASSERT_TRUE(st.step());
    for (int c = 5; c <= 8; ++c) EXPECT_TRUE(st.isNull(c)) << c;
    EXPECT_DOUBLE_EQ(st.value(9).toDouble(), 4);
    EXPECT_DOUBLE_EQ(st.value(12).toDouble(), 11.3);
    EXPECT_FALSE(st.step());
    // Ends the read before the next write transaction begins.
    st.reset();

    db::Transaction tx2(db());
    // Both rows share bill, goods and storage, so the line number alone decides which one goes.
    poster.DeleteGoodsLedgerRow("JH24031500001", "G", "01", 2);
    tx2.commit();
    EXPECT_EQ(count("SELECT count(*) FROM GsInOutDlt"), 1);
    EXPECT_EQ(count("SELECT ItemIndex FROM GsInOutDlt"), 1);
}

TEST_F(ExportStockTest, FundLedgerDeleteTakesEveryRowOfTheNumberAndOnlyThose)
{
    db::Transaction tx(db());
    const FundLedgerEntry bill{.FundBillNo = "JH24031500001", .Dates = QDate(2024, 3, 15), .Brief = "从【甲】进货",
                               .AccountNo = "库存商品", .OriginalNo = "INV-7", .Name = "甲", .GetSum = 95,
                               .Optype = "采购进货", .Client = "S01", .ClientName = "甲", .Clerk = "E01",
                               .ClerkName = "张三"};
    poster.WriteFundLedger(1, bill);
    poster.WriteFundLedger(1, {.FundBillNo = "FK24031500001", .AccountNo = "现金", .PaySum = 95, .Optype = "进货付款"});
    // another step of the same bill, written without the component
    db().execute("INSERT INTO FundGetPayDlt (FundBillNo, Optype, CostSum) VALUES ('JH24031500001', '销售出仓', 3)");
    // balance adjustments of an account carry no number
    db().execute("INSERT INTO FundGetPayDlt (FundBillNo, Optype) VALUES ('', '调帐:现金')");
    tx.commit();
    // The entry has no operator set; the component takes the name from the session.
    EXPECT_EQ(db().scalar("SELECT Operator FROM FundGetPayDlt WHERE Optype = '采购进货'").toString(),
              core::Session().CurUserName);
    // An amount that was not given is stored as 0, not as NULL.
    EXPECT_EQ(test::joined(db(), "SELECT OriginalNo, AccountNo, Dates, GetSum, PaySum FROM FundGetPayDlt "
                                 "WHERE Optype = '采购进货'", {}, "|"),
              "INV-7|库存商品|2024-03-15|95|0");

    db::Transaction tx2(db());
    // Mode 2 deletes by number alone, whatever its case, and so also takes the row that was
    // inserted directly. The other fields play no part.
    poster.WriteFundLedger(2, {.FundBillNo = "jh24031500001", .Brief = "ignored"});
    // An empty number deletes nothing. Otherwise the balance adjustments, whose number is empty,
    // would be lost.
    poster.WriteFundLedger(2, {});
    tx2.commit();
    EXPECT_EQ(count("SELECT count(*) FROM FundGetPayDlt WHERE FundBillNo = 'JH24031500001'"), 0);
    // Of the four rows the payment and the balance adjustment remain.
    EXPECT_EQ(count("SELECT count(*) FROM FundGetPayDlt"), 2);
}

TEST_F(ExportStockTest, AccountBalancesMoveByTheAmount)
{
    db().execute("INSERT INTO AccountSet (Id, BalanceSum) VALUES ('现金', 100), ('银行', NULL)");
    db::Transaction tx(db());
    // Mode 2 subtracts: 100 - 95 = 5.
    poster.AdjustAccountBalance(2, "现金", 95);
    // A NULL balance counts as 0, so adding 20.5 gives 20.5.
    poster.AdjustAccountBalance(1, "银行", 20.5);
    // Neither an unknown account nor an unknown mode may change anything; in particular no account
    // is created.
    poster.AdjustAccountBalance(1, "none", 20.5);
    poster.AdjustAccountBalance(3, "现金", 1000);
    tx.commit();
    EXPECT_DOUBLE_EQ(db().scalar("SELECT BalanceSum FROM AccountSet WHERE Id = '现金'").toDouble(), 5);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT BalanceSum FROM AccountSet WHERE Id = '银行'").toDouble(), 20.5);
    EXPECT_EQ(count("SELECT count(*) FROM AccountSet"), 2);
}

TEST_F(ExportStockTest, PostingGoesOnAfterTheConnectionWasOpenedAgain)
{
    setStock("G", "01", {10, 2, 20});
    {
        db::Transaction tx(db());
        // Posts once before the reopening, so the component has already worked on the old
        // connection when it is closed.
        poster.PostAtStockCost(2, "G", "01", 1);
        tx.commit();
    }
    // a new login reopens the business connection under the open windows
    const QString file = db().fileName();
    db().close();
    db().open(file);
    db::Transaction tx(db());
    // The same component must go on with the reopened file and see the committed issue: 10 less 1
    // and 1 leaves 8.
    EXPECT_DOUBLE_EQ(poster.PostAtStockCost(2, "G", "01", 1), 2);
    tx.commit();
    EXPECT_DOUBLE_EQ(stock("G", "01")->quantity, 8);
}
