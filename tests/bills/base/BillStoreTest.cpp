// The save and delete of a goods bill without a window: numbering, lines kept by Id, the undo of
// a stored bill from what was stored and by its own stock flag, refusals, and a failure at every
// statement leaving no trace.

#include "bills/base/BillStore.h"
#include "core/uFunction.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Statement.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/bills/support/SampleBill.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

using namespace bills;
using test::SampleLine;

namespace {

class BillStoreTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        test::InstallSampleBill(db());
        test::InstallSampleData(db());
        rules.header = {QDate(2024, 3, 15), "K1", QStringLiteral("上海百货"), "", "S1", QStringLiteral("现金"), 0, 0, ""};
    }
    void TearDown() override { db::faults::reset(); }

    BillStore store()
    {
        BillStore s(db(), rules);
        s.MasterTable = "SampleIn";
        s.DetailTable = "DetailSampleIn";
        return s;
    }
    // Saves the lines under the number shown, with the header's total and payment.
    BillStore::Result save(const QString& shown, const QList<BillRecord>& lines, double paid = 0)
    {
        rules.header.total = 0;
        for (const BillRecord& l : lines) rules.header.total += l.number("Sums");
        rules.header.paid = paid;
        BillStore s = store();
        const BillStore::Result r = s.Save(shown, {lines});
        if (r == BillStore::Result::Done) saved = s.SavedNumber();
        return r;
    }
    QList<qint64> lineIds(const QString& number) { return test::SampleLineIds(db(), number); }
    double stock(const char* goods) { return test::SampleStock(db(), goods); }
    double balance() { return db().scalar("select BalanceSum from AccountSet where Id = '现金'").toDouble(); }

    test::SampleBillRules rules;
    QString saved;
    test::DialogScript script;
};

} // namespace

TEST_F(BillStoreTest, ANewBillIsNumberedPostedAndItsEditKeepsTheStoredLinesIds)
{
    ASSERT_EQ(save("新单", {SampleLine("G1", 4, 3), SampleLine("G2", 2, 5)}, 10), BillStore::Result::Done);
    EXPECT_EQ(saved, "SI24031500001");
    EXPECT_EQ(stock("G1"), 14);
    EXPECT_EQ(stock("G2"), 6);
    EXPECT_EQ(balance(), 990);
    EXPECT_TRUE(db().scalar("select IsRk from SampleIn").toBool());
    EXPECT_EQ(db().scalar("select count(*) from GsInOutDlt where BillNo = :n", {{":n", saved}}).toInt(), 2);
    const QList<qint64> ids = lineIds(saved);
    ASSERT_EQ(ids.size(), 2);

    // The first line changes, the second is taken off, a third comes: the kept line is updated in
    // place, so a return that refers to it still finds it.
    ASSERT_EQ(save(saved, {SampleLine("G1", 6, 3, ids[0]), SampleLine("G2", 1, 3)}, 0), BillStore::Result::Done);
    EXPECT_EQ(saved, "SI24031500001"); // an edit draws no number
    const QList<qint64> after = lineIds(saved);
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0], ids[0]);
    EXPECT_NE(after[1], ids[1]);
    EXPECT_EQ(db().scalar("select count(*) from DetailSampleIn where Id = :i", {{":i", ids[1]}}).toInt(), 0);
    EXPECT_EQ(stock("G1"), 16);
    EXPECT_EQ(stock("G2"), 5);
    EXPECT_EQ(balance(), 1000);
    EXPECT_EQ(db().scalar("select count(*) from FundGetPayDlt").toInt(), 1);
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());

    ASSERT_EQ(save("新单", {SampleLine("G1", 1, 3)}), BillStore::Result::Done);
    EXPECT_EQ(saved, "SI24031500002");
}

TEST_F(BillStoreTest, ACopiedBillsLinesAreNewLinesOfTheCopy)
{
    ASSERT_EQ(save("新单", {SampleLine("G1", 4, 3)}), BillStore::Result::Done);
    const QString first = saved;
    const qint64 id = lineIds(first).value(0);
    ASSERT_EQ(save("新单", {SampleLine("G1", 2, 3, id)}), BillStore::Result::Done);
    EXPECT_EQ(lineIds(first), QList<qint64>{id});
    EXPECT_EQ(db().scalar("select Quantity from DetailSampleIn where Id = :i", {{":i", id}}).toDouble(), 4);
    EXPECT_NE(lineIds(saved).value(0), id);
    EXPECT_EQ(stock("G1"), 16);
}

TEST_F(BillStoreTest, AnEmptiedEntryStoresTheColumnsDefaultWhetherInsertedOrKept)
{
    BillRecord line = SampleLine("G1", 1, 3);
    line.set("ReMarks", "");
    ASSERT_EQ(save("新单", {line}), BillStore::Result::Done);
    EXPECT_EQ(db().scalar("select ReMarks from DetailSampleIn").toString(), QStringLiteral("无"));
    line.set("Id", lineIds(saved).value(0));
    line.set("ReMarks", QStringLiteral("破损"));
    ASSERT_EQ(save(saved, {line}), BillStore::Result::Done);
    EXPECT_EQ(db().scalar("select ReMarks from DetailSampleIn").toString(), QStringLiteral("破损"));
    line.set("ReMarks", QVariant());
    ASSERT_EQ(save(saved, {line}), BillStore::Result::Done);
    EXPECT_EQ(db().scalar("select ReMarks from DetailSampleIn").toString(), QStringLiteral("无"));
}

TEST_F(BillStoreTest, SaveEditAndDeleteBringStockLedgersAndBalancesBackToTheStart)
{
    const auto start = test::SnapshotTables(db());
    ASSERT_EQ(save("新单", {SampleLine("G1", 4, 3.33), SampleLine("G2", 2, 5), SampleLine("G1", 1, 2.5)}, 20),
              BillStore::Result::Done);
    const QList<qint64> ids = lineIds(saved);
    ASSERT_EQ(save(saved, {SampleLine("G2", 3, 4.1, ids[1]), SampleLine("G1", 7, 1.25)}, 5), BillStore::Result::Done);
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
    ASSERT_EQ(store().Delete(saved), BillStore::Result::Done);
    EXPECT_EQ(test::SnapshotDifference(start, test::SnapshotTables(db())), "");
}

// Whether a stored bill's lines are undone follows the bill's own stock flag: a bill saved while
// posting waited for the audit moved no stock and must not be undone, a posted one must be,
// whatever the setting says when it is edited or deleted.
TEST_F(BillStoreTest, TheUndoFollowsTheBillsOwnStockFlagNotTodaysSetting)
{
    const struct {
        bool checkAtSave;
        bool checkAtDelete;
        double stockAfterSave;
    } cases[] = {{false, true, 14}, {true, false, 10}, {false, false, 14}, {true, true, 10}};
    for (const auto& c : cases) {
        core::Session().AcctSettings.Ischeck = c.checkAtSave;
        ASSERT_EQ(save("新单", {SampleLine("G1", 4, 3)}), BillStore::Result::Done);
        EXPECT_EQ(stock("G1"), c.stockAfterSave) << c.checkAtSave << c.checkAtDelete;
        EXPECT_EQ(db().scalar("select IsRk from SampleIn where BillNo = :n", {{":n", saved}}).toBool(), !c.checkAtSave);
        core::Session().AcctSettings.Ischeck = c.checkAtDelete;
        ASSERT_EQ(save(saved, {SampleLine("G1", 2, 3)}), BillStore::Result::Done);
        EXPECT_EQ(stock("G1"), c.checkAtDelete ? 10 : 12) << c.checkAtSave << c.checkAtDelete;
        ASSERT_EQ(store().Delete(saved), BillStore::Result::Done);
        EXPECT_EQ(stock("G1"), 10) << c.checkAtSave << c.checkAtDelete;
        EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
    }
    core::Session().AcctSettings.Ischeck = false;
    rules.alwaysPosts = true; // a kind that posts at every save undoes at every delete
    core::Session().AcctSettings.Ischeck = true;
    ASSERT_EQ(save("新单", {SampleLine("G1", 4, 3)}), BillStore::Result::Done);
    EXPECT_EQ(stock("G1"), 14);
    ASSERT_EQ(store().Delete(saved), BillStore::Result::Done);
    EXPECT_EQ(stock("G1"), 10);
    core::Session().AcctSettings.Ischeck = false;
}

TEST_F(BillStoreTest, AFailureAtEveryStatementOfASaveOrADeleteLeavesEveryTableUnchanged)
{
    ASSERT_EQ(save("新单", {SampleLine("G1", 4, 3), SampleLine("G2", 1, 3)}, 12), BillStore::Result::Done);
    const QString stored = saved;
    const QList<qint64> ids = lineIds(stored);
    // In this order each write finds the bill the next one needs.
    const struct {
        const char* name;
        std::function<BillStore::Result()> run;
        const char* message;
    } writes[] = {
        {"new bill", [&] { return save("新单", {SampleLine("G1", 2, 3), SampleLine("G2", 5, 2)}, 8); }, "存盘失败！"},
        {"edit", [&] { return save(stored, {SampleLine("G2", 2, 3, ids[1]), SampleLine("G1", 3, 4)}, 3); }, "存盘失败！"},
        {"delete", [&] { return store().Delete(stored); }, "删除出错！"},
    };
    for (const auto& w : writes)
        test::ExpectEveryFailureLeavesNoTrace(
            db(), w.name, [&] { return w.run() == BillStore::Result::Done; }, w.message, 4);
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
}

TEST_F(BillStoreTest, AStoredBillThatIsAuditedClosedOrGoneIsNeverWritten)
{
    ASSERT_EQ(save("新单", {SampleLine("G1", 4, 3)}), BillStore::Result::Done);
    const struct {
        const char* change;
        const char* saveMessage;
        const char* deleteMessage;
    } cases[] = {
        {"update SampleIn set CheckStr = '已审核'", "单据已经审核,不能修改!", "单据已经审核,不能删除!"},
        {"update SampleIn set Confirms = 1", "单据已经月结,不能修改!", "单据已经月结,不能删除!"},
        {"delete from SampleIn", "存盘失败！", "删除出错！"},
    };
    for (const auto& c : cases) {
        db().execute("update SampleIn set CheckStr = null, Confirms = 0");
        db().execute(c.change);
        const auto before = test::SnapshotTables(db());
        script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        EXPECT_NE(save(saved, {SampleLine("G2", 1, 1)}), BillStore::Result::Done) << c.change;
        EXPECT_NE(store().Delete(saved), BillStore::Result::Done) << c.change;
        EXPECT_EQ(script.texts().mid(script.texts().size() - 2),
                  QStringList({QString::fromUtf8(c.saveMessage), QString::fromUtf8(c.deleteMessage)}))
            << c.change;
        EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "") << c.change;
    }
}

TEST_F(BillStoreTest, ACheckThatRefusesWritesNothingAndAKindWithoutPrefixIsRefused)
{
    rules.refuseSave = true;
    db().execute("delete from BillType where BillCode = 'SampleIn'");
    const auto before = test::SnapshotTables(db());
    EXPECT_EQ(save("新单", {SampleLine("G1", 4, 3)}), BillStore::Result::Refused);
    rules.refuseSave = false;
    script.answer(QMessageBox::Ok);
    EXPECT_EQ(save("新单", {SampleLine("G1", 4, 3)}), BillStore::Result::Failed);
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
}

namespace {

// A sale or sales return: its money-ledger row gets the lines' cost, exact to four decimals.
class SaleHooks : public BillHooks {
public:
    QString optype;
    void WriteMaster(BillWrite& w) override
    {
        w.Connection.execute("insert into FundGetPayDlt (FundBillNo, Optype) values (:n, :o)",
                             {{":n", w.BillNo}, {":o", optype}});
    }
    void WriteLine(BillWrite&, BillRecord& line) override { line.set("CostSum", line.number("Price")); }
};

} // namespace

TEST_F(BillStoreTest, ASalesMoneyRowCarriesTheCostOfItsLines)
{
    const struct {
        const char* master;
        const char* detail;
        const char* optype;
        double cost;
    } cases[] = {{"GoodsOut", "DetailGsO", "销售出仓", 14.75}, {"GoodsOutT", "DetailGsOutT", "销售退货", -14.75}};
    for (const auto& c : cases) {
        SaleHooks hooks;
        hooks.optype = QString::fromUtf8(c.optype);
        BillStore s(db(), hooks);
        s.MasterTable = c.master;
        s.DetailTable = c.detail;
        ASSERT_EQ(s.Save("", {{SampleLine("G1", 1, 10.5), SampleLine("G2", 1, 4.25)}}), BillStore::Result::Done);
        EXPECT_DOUBLE_EQ(db().scalar("select CostSum from FundGetPayDlt where FundBillNo = :n", {{":n", s.SavedNumber()}})
                             .toDouble(),
                         c.cost)
            << c.master;
    }
}

// A bill with a second line grid (the assembly bill's two line tables): both tables are kept by
// Id, undone from what is stored and deleted with the bill.
TEST_F(BillStoreTest, ASecondLineTableIsSavedKeptAndDeletedWithTheBill)
{
    db().execute("create table DetailSampleOut (Id INTEGER PRIMARY KEY AUTOINCREMENT, BillNo TEXT(13), ItemIndex INTEGER, "
                 "GoodsId TEXT(30), StorageNo TEXT(30), Quantity REAL DEFAULT 0, Price REAL DEFAULT 0, Sums REAL DEFAULT 0, "
                 "CostPrice REAL DEFAULT 0, CostSum REAL DEFAULT 0)");
    const auto start = test::SnapshotTables(db());
    auto saveBoth = [&](const QString& shown, const QList<BillRecord>& in, const QList<BillRecord>& out) {
        BillStore s = store();
        s.ExtraLineTables = {"DetailSampleOut"};
        const BillStore::Result r = s.Save(shown, {in, out});
        if (r == BillStore::Result::Done) saved = s.SavedNumber();
        return r;
    };
    ASSERT_EQ(saveBoth("新单", {SampleLine("G1", 4, 3)}, {SampleLine("G2", 1, 3), SampleLine("G1", 2, 2)}),
              BillStore::Result::Done);
    EXPECT_EQ(stock("G1"), 16); // the sample rules post the lines of both tables in
    EXPECT_EQ(stock("G2"), 5);
    const qint64 kept = db().scalar("select Id from DetailSampleOut where GoodsId = 'G2'").toLongLong();
    ASSERT_EQ(saveBoth(saved, {SampleLine("G1", 4, 3)}, {SampleLine("G2", 3, 3, kept)}), BillStore::Result::Done);
    EXPECT_EQ(db().scalar("select count(*) from DetailSampleOut").toInt(), 1);
    EXPECT_EQ(db().scalar("select Id from DetailSampleOut").toLongLong(), kept);
    EXPECT_EQ(stock("G1"), 14);
    EXPECT_EQ(stock("G2"), 7);
    BillStore s = store();
    s.ExtraLineTables = {"DetailSampleOut"};
    ASSERT_EQ(s.Delete(saved), BillStore::Result::Done);
    EXPECT_EQ(test::SnapshotDifference(start, test::SnapshotTables(db())), "");
}

// A window keeps its store from save to save, and the store keeps the tables' columns: a column
// added in between (by an upgrade on another workstation) must still be written.
TEST_F(BillStoreTest, AStoreKeptFromSaveToSaveWritesAColumnAddedInBetween)
{
    BillStore kept = store();
    BillRecord line = SampleLine("G1", 1, 3);
    line.set("Batch", "B-1");
    ASSERT_EQ(kept.Save("新单", {{line}}), BillStore::Result::Done);
    db().execute("ALTER TABLE DetailSampleIn ADD COLUMN Batch TEXT(20)");
    line.set("Batch", "B-2");
    ASSERT_EQ(kept.Save("新单", {{line}}), BillStore::Result::Done);
    EXPECT_EQ(db().scalar("select Batch from DetailSampleIn where BillNo = :n", {{":n", kept.SavedNumber()}}).toString(),
              "B-2");
    EXPECT_EQ(db().scalar("select count(*) from DetailSampleIn where Batch is null").toInt(), 1);
}

// Lines of one bill may name their values in another order or leave some out (a typed line and
// one taken over from another bill): each value lands in its own column.
TEST_F(BillStoreTest, LinesNamingTheirValuesInAnotherOrderEachFillTheirOwnColumns)
{
    BillRecord reordered;
    reordered.set("sums", 12);
    reordered.set("ReMarks", QStringLiteral("补货"));
    reordered.set("Price", 4);
    reordered.set("GOODSID", "G2");
    reordered.set("Quantity", 3);
    BillRecord lookupOnly = SampleLine("G1", 2, 5);
    lookupOnly.set("GoodsName", QStringLiteral("不存入明细"));
    ASSERT_EQ(save("新单", {SampleLine("G1", 1, 3), reordered, lookupOnly, SampleLine("G2", 5, 1)}),
              BillStore::Result::Done);
    db::Statement st(db(), "select GoodsId, Quantity, Price, Sums, ReMarks from DetailSampleIn order by ItemIndex");
    QStringList rows;
    while (st.step())
        rows << QStringLiteral("%1 %2 %3 %4 %5").arg(st.value(0).toString(), st.value(1).toString(),
                                                       st.value(2).toString(), st.value(3).toString(),
                                                       st.value(4).toString());
    EXPECT_EQ(rows, QStringList({"G1 1 3 3 无", "G2 3 4 12 补货", "G1 2 5 10 无", "G2 5 1 5 无"}));
}
