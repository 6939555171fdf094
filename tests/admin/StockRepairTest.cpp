#include "admin/AdminMenu.h"
#include "admin/DataFiles.h"
#include "admin/StockRepair.h"
#include "core/AccountSets.h"
#include "core/SetCopies.h"
#include "core/uMain.h"
#include "platform/db/FaultInjection.h"
#include "tests/admin/AdminFixture.h"
#include "tests/support/Rows.h"
#include "tests/support/TestServer.h"

#include <QAction>
#include <QDir>
#include <QFile>

using namespace admin;
using admintest::AdminTest;

namespace {

class StockRepairTest : public AdminTest {
protected:
    void SetUp() override
    {
        makeOldStockIndex();
        db().execute("UPDATE AcctInfo SET PriceDeci=2");
        core::LoadAcctSettings();
        db().execute("INSERT INTO Goods (Id, Name, LastInPrice) VALUES ('G1', '甲', 4), ('G2', '乙', 2.345), ('G3', '丙', 7)");
        // G1 in 01: opening 2 worth 6, in 2 worth 8, out 1 worth 4 → 3 units worth 10.
        db().execute("INSERT INTO FirstStock (GoodsId, StorageNo, Quantity, Sums) VALUES ('G1', '01', 2, 6)");
        db().execute("INSERT INTO GsInOutDlt (GoodsId, StorageNo, InQty, InCostSum, OutQty, OutCostSum) VALUES "
                     "('G1', '01', 2, 8, NULL, NULL), ('g1', '01', NULL, NULL, 1, 4),"
                     // G2 in 01: everything received went out again, 0.5 of cost left over.
                     "('G2', '01', 5, 12.5, 0, 0), ('G2', '01', 0, 0, 5, 12)");
        // The stock as damaged: wrong values, a duplicate row of G1/01, a row without any
        // movement and a row of goods that no longer exist.
        db().execute("INSERT INTO GoodsStock (Id, GoodsId, StorageNo, Quantity, CostPrice, CostSum) VALUES "
                     "(1, 'G1', '01', 99, 1, 99), (2, 'G1', '01', 5, 5, 25), (3, 'G2', '01', 7, 9, 63),"
                     "(4, 'G3', '02', 1, 7.125, 7.125), (5, 'GX', '01', 4, 1.005, 4.02)");
    }
    void TearDown() override { db::faults::reset(); }

    // A set made before the stock index was unique, in which duplicates could be written.
    static void makeOldStockIndex(db::Connection& set)
    {
        set.execute("DROP INDEX IF EXISTS GoodsStock_Goods");
        set.execute("CREATE INDEX GoodsStock_Goods ON GoodsStock (GoodsId, StorageNo)");
        ASSERT_FALSE(HasUniqueStockIndex(set));
    }
    void makeOldStockIndex() { makeOldStockIndex(db()); }
    // Names of the indexes over GoodsStock, "!" marking the unique ones.
    QString stockIndexes()
    {
        QStringList names;
        for (const db::IndexInfo& index : db().indexesOf("GoodsStock"))
            names << index.name + (index.unique ? QStringLiteral("!") : QString());
        return names.join(u',');
    }
    QString row(int id)
    {
        return test::joined(db(), "SELECT Quantity, CostSum, CostPrice FROM GoodsStock WHERE Id=:id", {{":id", id}});
    }
    void repair(std::initializer_list<QMessageBox::StandardButton> answers = {QMessageBox::Ok})
    {
        core::TFrmMain main;
        WireMainWindow(main);
        for (QMessageBox::StandardButton b : answers) script.answer(b);
        main.Item("N23")->trigger();
    }
};

} // namespace

TEST_F(StockRepairTest, RebuildsTheStockFromTheOpeningStockAndTheLedger)
{
    repair();
    EXPECT_EQ(script.texts().last(), QStringLiteral("数据修复成功！"));
    EXPECT_EQ(count("SELECT count(*) FROM GoodsStock"), 4);
    const struct {
        int id;
        const char* expected; // quantity / cost sum / cost price
    } rows[] = {
        {1, "3/10/3.33"},      // 3 units worth 10; the duplicate row 2 is gone
        {3, "0/0.5/2.35"},     // nothing left: the last purchase price, rounded half away
        {4, "0/0/7"},          // no movement at all
        {5, "0/0/0"},          // goods no longer exist
    };
    for (const auto& r : rows) EXPECT_EQ(row(r.id), QString::fromUtf8(r.expected)) << r.id;
    EXPECT_EQ(count("SELECT count(*) FROM GoodsStock WHERE Id=2"), 0);
    EXPECT_TRUE(HasUniqueStockIndex(db()));
    EXPECT_THROW(db().execute("INSERT INTO GoodsStock (GoodsId, StorageNo) VALUES ('g1', '01')"), db::DbError);
    EXPECT_FALSE(QFile::exists(core::Session().DataPath + u'/' + CompactFileName));
    EXPECT_EQ(db().shareMode(), db::ShareMode::DenyNone);

    EXPECT_EQ(stockIndexes(), QStringLiteral("GoodsStock_Goods!"));

    // A second repair finds nothing to mend and keeps the one index.
    const QString stock = dump("GoodsStock");
    repair();
    EXPECT_EQ(dump("GoodsStock"), stock);
    EXPECT_EQ(stockIndexes(), QStringLiteral("GoodsStock_Goods!"));
}

TEST_F(StockRepairTest, AnEmptyLedgerLeavesTheLastPurchasePrice)
{
    db().execute("DELETE FROM FirstStock");
    db().execute("DELETE FROM GsInOutDlt");
    db().execute("DELETE FROM GoodsStock WHERE Id<>3");
    RebuildGoodsStock(db(), 2);
    EXPECT_EQ(row(3), QStringLiteral("0/0/2.35"));
}

TEST_F(StockRepairTest, ACompactionThatCannotRunLeavesEverythingUntouched)
{
    SKIP_ON_SERVER();
    const QString stale = core::Session().DataPath + u'/' + CompactFileName;
    {
        QFile f(stale);
        f.open(QIODevice::WriteOnly);
        f.write("left from before");
    }
    const QString stock = dump("GoodsStock");
    repair();
    EXPECT_EQ(script.texts().last(), QStringLiteral("数据整理出错！"));
    EXPECT_EQ(dump("GoodsStock"), stock);
    EXPECT_TRUE(db().isOpen());
    QFile::remove(stale);

    // Another workstation has the set open.
    auto other = installation.openBusiness();
    script.clear();
    repair();
    EXPECT_EQ(script.texts().last(), QStringLiteral("数据整理出错！"));
    EXPECT_EQ(dump("GoodsStock"), stock);
    other.reset();

    repair();
    EXPECT_EQ(script.texts().last(), QStringLiteral("数据修复成功！"));
}

TEST_F(StockRepairTest, OnTheServerTheRepairRunsBesideAnotherWorkstation)
{
    if (!test::onServer()) GTEST_SKIP() << "a file set is compacted only while nobody is in it";
    auto other = installation.openBusiness();
    repair();
    EXPECT_EQ(script.texts().last(), QStringLiteral("数据修复成功！"));
    EXPECT_EQ(row(1), QStringLiteral("3/10/3.33"));
    EXPECT_EQ(other->scalar("SELECT count(*) FROM GoodsStock").toInt(), 4);
    EXPECT_EQ(db().shareMode(), db::ShareMode::DenyNone);
}

TEST_F(StockRepairTest, RepairNeedsTheRestoreRight)
{
    db().execute("UPDATE UserModule SET RRun='ㄨ' WHERE UseCode='Admin' AND ModuleId='SysRestore'");
    const QString stock = dump("GoodsStock");
    repair();
    EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有运行权限!"));
    EXPECT_EQ(dump("GoodsStock"), stock);
}

TEST_F(StockRepairTest, ARebuildThatFailsAtAnyStepLeavesTheStockAsItWas)
{
    const QString before = dump("GoodsStock");
    db::faults::reset();
    {
        // Counting the steps on a copy of the set keeps this one as it is.
        installation.createAccountSet("002");
        auto copy = installation.openBusiness("002");
        makeOldStockIndex(*copy);
        core::CopySetData(db(), *copy);
        db::faults::reset();
        RebuildGoodsStock(*copy, 2);
    }
    const int steps = db::faults::writeStatementsSeen();
    ASSERT_GT(steps, 4);
    for (int step = 1; step <= steps + 1; ++step) {
        db::faults::reset();
        if (step <= steps) db::faults::failWriteStatement(step);
        else db::faults::failCommit();
        EXPECT_THROW(RebuildGoodsStock(db(), 2), db::DbError) << "step " << step;
        EXPECT_EQ(dump("GoodsStock"), before) << "step " << step;
        EXPECT_FALSE(HasUniqueStockIndex(db())) << "step " << step;
    }
}
