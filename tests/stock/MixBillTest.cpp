// Saving, editing and deleting a recipe through the store: its header and lines with their
// default storage, nothing moved in stock or the ledger, one recipe per finished product also
// across an edit that switches the product, the checks' texts, and a failure at every statement
// leaving no trace.

#include "bills/base/BillStore.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/FaultInjection.h"
#include "stock/MixBillRules.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/stock/support/StockData.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"

#include <gtest/gtest.h>

using bills::BillRecord;
using bills::BillStore;
using test::StockLine;

namespace {

// Each test follows one path: it sets the shared rules.Header, save() runs the checks on it and
// then writes through a newly made BillStore, and the tables are read back with SQL. The header
// outlives a save, so a test that writes for another product has to set ProcGoodsId first. Message
// boxes are answered and recorded by script, so the answer to an expected box is queued before the
// call that shows it.
class MixBillTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        test::InstallStockData(db());
        rules.Header.Dates = core::Session().BusinessDate;
        rules.Header.ProcGoodsId = "A2";
        rules.Header.Operationer = "Y1";
        // Lines with an empty StorageNo are stored with this storage. It differs from the A typed
        // on a line, so the results show which of the two was used.
        rules.Header.StorageNo = "B";
    }
    // An injected fault does not belong to the fixture object, so it is reset here and cannot
    // reach the next test.
    void TearDown() override { db::faults::reset(); }

    BillStore store()
    {
        BillStore s(db(), rules);
        s.MasterTable = "GoodsMix";
        s.DetailTable = "DetailGsMix";
        return s;
    }
    // Checks, then saves like the window; the number saved, empty when refused or failed.
    QString save(const QString& shown, const QList<BillRecord>& lines)
    {
        // The number lets the check tell a recipe's own row from another's: the first recipe may
        // be saved again on A2, while a new bill passes an empty number and is refused for the
        // same product.
        if (!stock::CheckMixBill(db(), rules.Header, BillStore::IsUnsavedNumber(shown) ? QString() : shown, lines))
            return QString();
        BillStore s = store();
        return s.Save(shown, {lines}) == BillStore::Result::Done ? s.SavedNumber() : QString();
    }
    QString one(const QString& sql) { return db().scalar(sql).toString(); }

    stock::MixBillRules rules;
    test::DialogScript script;
};

BillRecord material(const char* goods, double qty, double price, const char* storage = "")
{
    return StockLine(goods, qty, price, storage);
}

} // namespace

TEST_F(MixBillTest, ARecipeStoresItsProductAndMaterialsAndMovesNoStock)
{
    test::PutStock(db(), "A1", "A", 10, 5, 50);
    const auto start = test::SnapshotTables(db());
    const QString no = save("新单", {material("A1", 2, 5), material("A1", 0.5, 5, "A")});
    ASSERT_FALSE(no.isEmpty());
    EXPECT_TRUE(no.startsWith("PL"));
    // ProcQty is 1 without being set here, and TotalSum stays 0 although the lines are worth 2 × 5
    // and 0.5 × 5.
    EXPECT_EQ(test::formatted(db(), "select ProcGoodsId, Operationer, ProcQty, TotalSum, Operator from GoodsMix",
                              "%1%2/%3/%4%5"),
              "A2Y1/1/0" + core::Session().CurUserName);
    EXPECT_EQ(test::formatted(db(), "select ItemIndex, StorageNo, Quantity from DetailGsMix order by ItemIndex", "%1%2%3"),
              "1B2 2A0.5");
    EXPECT_EQ(one("select count(*) from GsInOutDlt"), "0");
    EXPECT_EQ(test::StockText(db(), "A1", "A"), "10/5/50");
    ASSERT_EQ(store().Delete(no), BillStore::Result::Done);
    EXPECT_EQ(test::SnapshotDifference(start, test::SnapshotTables(db())), "");
}

TEST_F(MixBillTest, OneRecipePerProductAlsoWhenAnEditSwitchesTheProduct)
{
    const QString first = save("新单", {material("A1", 2, 5)});
    ASSERT_FALSE(first.isEmpty());
    // The cases share one database: the first recipe holds A2 throughout, and the cases for A1 are
    // refused, which leaves A1 free for the second recipe below. An empty refusal marks the case
    // that must save.
    const struct {
        const char* name;
        const char* product;
        bool editFirst;
        QList<BillRecord> lines;
        const char* refusal;
    } cases[] = {
        {"a second recipe for the product", "A2", false, {material("A1", 1, 5)}, "此成品已有配料单!"},
        {"an edit keeping its product", "A2", true, {material("A1", 3, 5)}, ""},
        {"a recipe without lines", "A1", false, {}, "输入表格明细数据,否则不能保存!"},
        {"a recipe without product", "", false, {material("A1", 1, 5)}, "输入成品编码,否则不能保存!"},
        {"a material of quantity 0", "A1", false, {material("A2", 0, 5)}, "A2数量为零,不能存盘!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        if (*c.refusal) script.answer(QMessageBox::Ok);
        rules.Header.ProcGoodsId = c.product;
        EXPECT_EQ(save(c.editFirst ? first : "新单", c.lines).isEmpty(), *c.refusal != 0);
        EXPECT_EQ(script.texts(), *c.refusal ? QStringList{c.refusal} : QStringList());
    }
    EXPECT_EQ(one("select count(*) from GoodsMix"), "1");

    // A recipe of another product may not be switched onto A2.
    rules.Header.ProcGoodsId = "A1";
    const QString second = save("新单", {material("A2", 1, 3)});
    ASSERT_FALSE(second.isEmpty());
    script.clear();
    script.answer(QMessageBox::Ok);
    rules.Header.ProcGoodsId = "A2";
    // The number passed is that of the second recipe, so the row holding A2 counts as another
    // recipe and the edit is refused before the store is reached.
    EXPECT_TRUE(save(second, {material("A2", 1, 3)}).isEmpty());
    EXPECT_EQ(script.texts(), QStringList{"此成品已有配料单!"});
    EXPECT_EQ(one("select ProcGoodsId from GoodsMix where BillNo = '" + second + "'"), "A1");
}

TEST_F(MixBillTest, AFailureAtEveryStatementOfASaveAnEditOrADeleteLeavesEveryTableUnchanged)
{
    const QString stored = save("新单", {material("A1", 2, 5), material("A2", 1, 3)});
    ASSERT_FALSE(stored.isEmpty());
    // The new recipe takes A1 because A2 belongs to the stored one; with A2 the check would refuse
    // it before a statement could fail. The edit sets A2 again because the run before it leaves A1
    // in the shared header.
    const struct {
        const char* name;
        std::function<bool()> run;
        const char* message;
    } writes[] = {
        {"new recipe", [&] {
             rules.Header.ProcGoodsId = "A1";
             return !save("新单", {material("A1", 1, 5)}).isEmpty();
         }, "存盘失败！"},
        {"edit", [&] {
             rules.Header.ProcGoodsId = "A2";
             return !save(stored, {material("A2", 4, 3)}).isEmpty();
         }, "存盘失败！"},
        {"delete", [&] { return store().Delete(stored) == BillStore::Result::Done; }, "删除出错！"},
    };
    for (const auto& w : writes) test::ExpectEveryFailureLeavesNoTrace(db(), w.name, w.run, w.message, 2);
}
