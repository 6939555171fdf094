/*
 * Drives the rights editor against the test database and compares what the grid shows, what the
 * full copy behind it holds and what UserModule stores. Choosing a tree node filters the full copy
 * into the grid, clicks and the two bulk buttons change marks in memory, and the save writes them.
 * The marks are √ for granted, ㄨ for refused and ⊙ for a right that does not apply. The last test
 * makes the writes of a save fail in turn.
 */
#include "admin/UserAccounts.h"
#include "admin/UserRights.h"
#include "admin/uRightSetEdit.h"
#include "library/grids/QvDBGrid.h"
#include "platform/db/FaultInjection.h"
#include "platform/ui/Handlers.h"
#include "tests/admin/AdminFixture.h"

#include <QTreeWidget>

using namespace admin;
using admintest::AdminTest;

namespace {

class RightsEditorTest : public AdminTest {
protected:
    void SetUp() override
    {
        // AddUser also gives the user a copy of the template's module rows, so two groups are
        // emptied and refilled after it; the others keep what the template gave.
        AddUser(db(), {"u01", "张三", "操作员", ""});
        // Modules of a group with subgroups, and one right that does not apply; the group holds
        // only these, and the group 财务 none, whichever bill modules the template grants.
        db().execute("DELETE FROM UserModule WHERE UseCode = 'u01' AND Sortmst IN ('进销存', '财务')");
        // RPrint is the one right named here. The others take the column defaults, and the click
        // test counts on √ for RAdd and RDelete.
        db().execute("INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RPrint, Sortmst, Sortdlt, OrderId) VALUES "
                     "('u01', 'FrmBillOut', '销售出库', '√', '进销存', '销售管理', 201),"
                     "('u01', 'FrmBillIn', '进货入库', '⊙', '进销存', '进货管理', 202)");
        // The window builds its user line and loads the rows of UserCode when shown, so these
        // fields come first.
        editor.UserCode = "u01";
        editor.UserName = "张三";
        editor.UserDuty = "操作员";
        editor.show();
    }
    // A failure still armed at the end of a test would otherwise hit a statement of the next one.
    void TearDown() override { db::faults::reset(); }

    QStringList shownModules()
    {
        QStringList ids;
        for (int row = 0; row < editor.ShownRights.rowCount(); ++row) ids << editor.ShownRights.rowValue(row, 0).toString();
        return ids;
    }
    void choose(const QString& group, const QString& subgroup = QString())
    {
        // An empty subgroup means the node of the group itself, an empty group the root. A missing
        // node ends only this helper, since ASSERT_NE returns from the function it stands in, and
        // the test goes on.
        QTreeWidgetItem* node = editor.Node(group, subgroup);
        ASSERT_NE(node, nullptr);
        editor.Tvtemp->setCurrentItem(node);
    }
    // Clicks the cell of the module's right in the grid.
    void click(const QString& moduleId, const QString& right)
    {
        // The click handler receives just the column, so the row has to be made current first.
        ASSERT_TRUE(editor.ShownRights.locate("ModuleId", moduleId));
        qv::TQvColumn* column = nullptr;
        for (int i = 0; i < editor.DBGrid1->Columns()->Count(); ++i)
            if (editor.DBGrid1->Columns()->GetColumn(i)->FieldName() == right) column = editor.DBGrid1->Columns()->GetColumn(i);
        ASSERT_NE(column, nullptr);
        editor.DBGrid1CellClick(column);
    }
    QString stored(const QString& module, const QString& right)
    {
        return value(QStringLiteral("SELECT ") + right + QStringLiteral(" FROM UserModule WHERE UseCode='u01' AND ModuleId=:m"),
                     {{":m", module}})
            .toString();
    }
    // Rows of the user with the mark in any right.
    int cellsHolding(const QString& mark)
    {
        return count("SELECT count(*) FROM UserModule WHERE UseCode='u01' AND "
                     ":m IN (RBrow, RAdd, REdit, RDelete, RPrint, RRun, RFace, RCheck, RReCheck)",
                     {{":m", mark}});
    }
    QString shown(const QString& module, const QString& right)
    {
        return editor.ShownRights.lookup("ModuleId", module, right).toString();
    }

    TFrmRightSetEdit editor;
};

} // namespace

TEST_F(RightsEditorTest, ShowsTheUserAndNoRowsUntilANodeIsChosen)
{
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("用户权限"));
    EXPECT_EQ(editor.LbUser->text(), QStringLiteral("编号:u01  名称:张三  职务:操作员"));
    EXPECT_TRUE(editor.Tvtemp->topLevelItem(0)->isExpanded());
    EXPECT_EQ(editor.ShownRights.rowCount(), 0);
    EXPECT_EQ(int(editor.FullRights.Rows().size()), count("SELECT count(*) FROM UserModule WHERE UseCode='u01'"));
}

TEST_F(RightsEditorTest, ANodeShowsTheModulesOfItsGroupOrSubgroup)
{
    // The second case expects OrderId 201 before 202, the reverse of the order by ModuleId, so a
    // grid sorted by that id would fail it.
    const struct {
        const char* group;
        const char* subgroup;
        QStringList modules;
    } nodes[] = {
        {"进销存", "销售管理", {"FrmBillOut"}},
        {"进销存", "", {"FrmBillOut", "FrmBillIn"}},
        {"财务", "", {}},
    };
    for (const auto& n : nodes) {
        choose(n.group, n.subgroup);
        EXPECT_EQ(shownModules().join(u',').toStdString(), n.modules.join(u',').toStdString()) << n.group << "/" << n.subgroup;
    }
    choose("系统");
    EXPECT_TRUE(shownModules().contains("FrmRightSet"));
    EXPECT_FALSE(shownModules().contains("FrmGoodsData"));
    choose("");
    EXPECT_EQ(editor.ShownRights.rowCount(), int(editor.FullRights.Rows().size()));
}

TEST_F(RightsEditorTest, AClickSwapsGrantedAndRefusedAndNothingElse)
{
    choose("进销存");
    // The cases run on one window and build on each other: the second click finds the ㄨ left by
    // the first. RAdd is therefore stored as √ in the end, and RDelete, clicked once, as ㄨ.
    const struct {
        const char* module;
        const char* right;
        const char* after;
    } clicks[] = {
        {"FrmBillOut", "RAdd", "ㄨ"},  // √ → ㄨ
        {"FrmBillOut", "RAdd", "√"},   // and back
        {"FrmBillOut", "RDelete", "ㄨ"},
        {"FrmBillIn", "RPrint", "⊙"},  // does not apply: stays
    };
    for (const auto& c : clicks) {
        click(c.module, c.right);
        EXPECT_EQ(shown(c.module, c.right), QString::fromUtf8(c.after)) << c.module << " " << c.right;
    }
    // The module's name is no right.
    click("FrmBillOut", "ModuleName");
    EXPECT_EQ(shown("FrmBillOut", "ModuleName"), QStringLiteral("销售出库"));
    // Nothing is stored before the save; the full copy follows the grid.
    EXPECT_EQ(stored("FrmBillOut", "RDelete"), QStringLiteral("√"));
    choose("进销存", "销售管理");
    EXPECT_EQ(shown("FrmBillOut", "RDelete"), QStringLiteral("ㄨ"));

    editor.BtSaveClick();
    EXPECT_EQ(stored("FrmBillOut", "RDelete"), QStringLiteral("ㄨ"));
    EXPECT_EQ(stored("FrmBillOut", "RAdd"), QStringLiteral("√"));
    EXPECT_EQ(stored("FrmBillIn", "RPrint"), QStringLiteral("⊙"));
    // The display order stays with the rows.
    EXPECT_EQ(value("SELECT OrderId FROM UserModule WHERE UseCode='u01' AND ModuleId='FrmBillIn'").toInt(), 202);
}

TEST_F(RightsEditorTest, ClearingAllWithASubgroupChosenClearsEveryModuleButNeverNotApplicable)
{
    // The grid now holds FrmBillOut alone, so the checks on the other modules below cover rows
    // that are not shown.
    choose("进销存", "销售管理");
    editor.BtClearAllClick();
    EXPECT_EQ(shown("FrmBillOut", "RBrow"), QStringLiteral("ㄨ"));
    editor.BtSaveClick();
    EXPECT_EQ(cellsHolding("√"), 0);
    EXPECT_EQ(stored("FrmBillIn", "RPrint"), QStringLiteral("⊙"));
    EXPECT_EQ(stored("FrmRightSet", "RBrow"), QStringLiteral("⊙"));
    EXPECT_EQ(stored("FrmRightSet", "RRun"), QStringLiteral("ㄨ"));
    EXPECT_EQ(stored("FrmGoodsData", "RAdd"), QStringLiteral("ㄨ"));

    editor.show();
    choose("基础资料");
    editor.BtSelectAllClick();
    editor.BtSaveClick();
    EXPECT_EQ(cellsHolding("ㄨ"), 0);
    EXPECT_EQ(stored("FrmBillIn", "RPrint"), QStringLiteral("⊙"));
    EXPECT_EQ(stored("FrmGoodsSort", "RRun"), QStringLiteral("⊙"));
}

TEST_F(RightsEditorTest, LeavingWithoutSavingChangesNothing)
{
    const QString before = dump("UserModule");
    choose("");
    editor.BtClearAllClick();
    click("FrmBillOut", "RPrint");
    editor.BtExitClick();
    EXPECT_EQ(dump("UserModule"), before);
}

TEST_F(RightsEditorTest, ASaveThatFailsAtAnyStepLeavesTheRowsAsTheyWere)
{
    choose("");
    editor.BtClearAllClick();
    // The same rows saved for a user without any count the steps of the save.
    db::faults::reset();
    editor.FullRights.Save(db(), "u99");
    // Read before the clean-up, whose DELETE is a write statement too.
    const int steps = db::faults::writeStatementsSeen();
    db().execute("DELETE FROM UserModule WHERE UseCode='u99'");
    ASSERT_GT(steps, 2);
    const QString before = dump("UserModule");
    // With 3 writes, for example, rounds 1 to 3 fail that write and round 4 fails the commit. The
    // reset starts the count afresh, so step 2 means the second write of this save.
    for (int step = 1; step <= steps + 1; ++step) {
        db::faults::reset();
        if (step <= steps) db::faults::failWriteStatement(step);
        else db::faults::failCommit();
        EXPECT_THROW(editor.FullRights.Save(db(), "u01"), db::DbError) << "step " << step;
        EXPECT_EQ(dump("UserModule"), before) << "step " << step;
    }
    // Through the window the error is shown and the editor stays open with its changes.
    db::faults::reset();
    db::faults::failCommit();
    script.answer(QMessageBox::Ok);
    // runHandler turns the DbError into a message, which the Ok queued above answers; a direct
    // call would let it reach the test.
    ui::runHandler([&] { editor.BtSaveClick(); });
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(dump("UserModule"), before);
    // No reset is needed: the first attempt used up the armed commit failure, and the window still
    // holds the changes to store.
    editor.BtSaveClick();
    EXPECT_EQ(stored("FrmBillOut", "RBrow"), QStringLiteral("ㄨ"));
}
