/*
 * Tests user administration at two levels: the functions that check, add, change and delete users
 * are called directly, and the list and entry dialogs are run with scripted answers. Because the
 * dialogs are modal, the tests queue what to do in a dialog and how to answer the message boxes
 * before they press the button that opens them. The list buttons act on the current record of the
 * shared query ADOQueryUser, so a user is selected first. Results are read back from SystemUser
 * and from UserModule, which holds the rights.
 */
#include "admin/AdminMenu.h"
#include "admin/UserAccounts.h"
#include "admin/uRightSet.h"
#include "admin/uRightSetEdit.h"
#include "admin/useradd.h"
#include "core/Passwords.h"
#include "core/uMain.h"
#include "platform/db/Dialect.h"
#include "platform/db/FaultInjection.h"
#include "tests/admin/AdminFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

using namespace admin;
using admintest::AdminTest;

namespace {

// What is typed into the entry dialog. The confirmation is a field of its own so that a case can
// make it differ from the password; UserEntry, which goes straight to the check and write
// functions, has none.
struct Entry {
    QString code;
    QString name;
    QString duty;
    QString password;
    QString confirm;
};

class UserAdminTest : public AdminTest {
protected:
    void TearDown() override { db::faults::reset(); }

    // The list window as the menu opens it.
    std::unique_ptr<TFrmRightSet> openList()
    {
        auto list = std::make_unique<TFrmRightSet>();
        list->show();
        return list;
    }
    void fill(TFrmUseradd& d, const Entry& e)
    {
        d.EditCode->setText(e.code);
        d.Editname->setText(e.name);
        // findText returns -1 for a text that is not in the list, and index -1 leaves the box
        // without a choice. A duty the box does not offer is therefore entered as no duty.
        d.ComboBox1->setCurrentIndex(d.ComboBox1->findText(e.duty));
        d.Editpassword->setText(e.password);
        d.EditPassword1->setText(e.confirm);
    }
    // "新增(&A)" with the entries, answering Yes to "是否确定完成!".
    void add(TFrmRightSet& list, const Entry& e)
    {
        // Only registered here: the function runs when BtAddClick opens the dialog, so the
        // references it captures are still alive.
        script.dialog<TFrmUseradd>([&](TFrmUseradd& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("用户新增"));
            fill(d, e);
            d.BtOkClick();
        });
        script.answer(QMessageBox::Yes);
        list.BtAddClick();
    }
    void selectUser(TFrmRightSet& list, const QString& code)
    {
        // Moves the cursor of the query the list shares; the edit, delete and rights buttons take
        // their user from it.
        ASSERT_TRUE(core::DMData()->ADOQueryUser.locate(QStringLiteral("UseCode"), code));
    }
    // "修改(&M)" on the user: the dialog shows his entries; change() edits them.
    void edit(TFrmRightSet& list, const QString& code, const std::function<void(TFrmUseradd&)>& change)
    {
        selectUser(list, code);
        script.dialog<TFrmUseradd>([&](TFrmUseradd& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("用户修改"));
            EXPECT_EQ(d.EditCode->text(), code);
            // The field starts empty, and left empty it keeps the stored password.
            EXPECT_TRUE(d.Editpassword->text().isEmpty());
            change(d);
            d.BtOkClick();
        });
        script.answer(QMessageBox::Yes);
        list.BtEditClick();
    }
    QString rights(const QString& user, const QString& module)
    {
        // The nine marks are joined in a fixed order, one character each, so a right can be picked
        // by position: RRun is the sixth, which is mid(5, 1).
        return value("SELECT RBrow||RAdd||REdit||RDelete||RPrint||RRun||RFace||RCheck||RReCheck FROM UserModule "
                     "WHERE UseCode=:u AND ModuleId=:m",
                     {{":u", user}, {":m", module}})
            .toString();
    }
    int rows(const QString& user) { return count("SELECT count(*) FROM UserModule WHERE UseCode=:u", {{":u", user}}); }
    bool passwordIs(const QString& user, const QString& typed)
    {
        return core::VerifyPassword(db(), user, typed);
    }
};

} // namespace

TEST_F(UserAdminTest, AddingAUserCopiesTheTemplateRightsAndKeepsOperatorsOutOfTheUserAdministration)
{
    // The template is changed first so that a copy of its rows can be told from rows filled with
    // defaults.
    db().execute("UPDATE UserModule SET RAdd='ㄨ' WHERE UseCode='000000' AND ModuleId='FrmGoodsData'");
    const struct {
        const char* code;
        const char* duty;
        const char* userAdministration; // RRun on FrmRightSet
    } cases[] = {{"u01", "操作员", "ㄨ"}, {"u02", "管理员", "√"}};
    auto list = openList();
    for (const auto& c : cases) {
        add(*list, {c.code, "张三", c.duty, "secret", "secret"});
        SCOPED_TRACE(c.code);
        EXPECT_EQ(core::DMData()->ADOQueryUser.fieldByName("UseCode").asString(), c.code);
        EXPECT_EQ(value("SELECT Duty FROM SystemUser WHERE UseCode=:c", {{":c", c.code}}).toString(), c.duty);
        EXPECT_TRUE(passwordIs(c.code, "secret"));
        EXPECT_FALSE(value("SELECT Passwords FROM SystemUser WHERE UseCode=:c", {{":c", c.code}}).toString().contains("secret"));
        EXPECT_EQ(rows(c.code), rows("000000"));
        const db::Dialect& sql = db().dialect();
        // Pairs each template row with the new user's row for the same module; the count reaches
        // the template's total only if name, group and order agree throughout. The comparison is
        // null-safe because NULL = NULL is not true in SQL and would drop a pair that agrees.
        EXPECT_EQ(count("SELECT count(*) FROM UserModule t JOIN UserModule n ON n.ModuleId = t.ModuleId AND "
                        + sql.nullSafeEquals("n.ModuleName", "t.ModuleName") + " AND "
                        + sql.nullSafeEquals("n.Sortmst", "t.Sortmst") + " AND " + sql.nullSafeEquals("n.OrderId", "t.OrderId")
                        + " WHERE t.UseCode='000000' AND n.UseCode=:c",
                        {{":c", c.code}}),
                  rows("000000"));
        EXPECT_EQ(rights(c.code, "FrmGoodsData"), rights("000000", "FrmGoodsData"));
        EXPECT_EQ(rights(c.code, "FrmRightSet").mid(5, 1), QString::fromUtf8(c.userAdministration));
    }
    // The template user himself is not touched.
    EXPECT_EQ(rights("000000", "FrmRightSet").mid(5, 1), QStringLiteral("√"));
}

TEST_F(UserAdminTest, EditingKeepsThePasswordUnlessANewOneIsTyped)
{
    auto list = openList();
    add(*list, {"u01", "张三", "操作员", "secret", "secret"});
    edit(*list, "u01", [](TFrmUseradd& d) { d.Editname->setText("张三丰"); });
    EXPECT_EQ(value("SELECT UseName FROM SystemUser WHERE UseCode='u01'").toString(), QStringLiteral("张三丰"));
    EXPECT_TRUE(passwordIs("u01", "secret"));

    edit(*list, "u01", [](TFrmUseradd& d) {
        d.Editpassword->setText("new");
        d.EditPassword1->setText("new");
    });
    EXPECT_TRUE(passwordIs("u01", "new"));
    EXPECT_FALSE(passwordIs("u01", "secret"));
}

TEST_F(UserAdminTest, RenamingAUserCarriesHisRights)
{
    auto list = openList();
    add(*list, {"u01", "张三", "管理员", "", ""});
    // A mark set by hand tells rows carried over by the rename from rows made anew from the
    // template.
    db().execute("UPDATE UserModule SET RBrow='ㄨ' WHERE UseCode='u01' AND ModuleId='FrmStorageData'");
    const int before = rows("u01");
    edit(*list, "u01", [](TFrmUseradd& d) { d.EditCode->setText("u09"); });
    EXPECT_EQ(rows("u01"), 0);
    EXPECT_EQ(rows("u09"), before);
    EXPECT_EQ(core::DMData()->ADOQueryUser.fieldByName("UseCode").asString(), QStringLiteral("u09"));
    loginAs("u09");
    EXPECT_FALSE(core::CheckRight("FrmStorageData", "RBrow", false));
    EXPECT_TRUE(core::CheckRight("FrmGoodsData", "RBrow", false));
}

TEST_F(UserAdminTest, TheLoggedInUserRenamedFollowsInTheSession)
{
    setRole("m01", "管理员");
    db().execute("INSERT INTO UserModule (UseCode, ModuleId, RRun) VALUES ('m01', 'FrmLog', 'ㄨ')");
    loginAs("m01");
    auto list = openList();
    edit(*list, "m01", [](TFrmUseradd& d) { d.EditCode->setText("m02"); });
    // Rights are looked up under the user's code, so the session has to take the new one; under
    // m01 there are no rows left.
    EXPECT_EQ(core::Session().CurUserCode, QStringLiteral("m02"));
    EXPECT_FALSE(core::CheckRight("FrmLog", "RRun", false));
}

TEST_F(UserAdminTest, AdminCannotBeDeletedAndADeletedUserLeavesNoRows)
{
    auto list = openList();
    add(*list, {"u01", "张三", "操作员", "", ""});
    const int adminRows = rows("Admin");

    selectUser(*list, "Admin");
    // Yes answers the question whether to delete, and Ok closes the refusal, which comes after it.
    script.answer(QMessageBox::Yes).answer(QMessageBox::Ok);
    list->BtDeleteClick();
    EXPECT_EQ(script.texts().last(), QStringLiteral("此超级用户不能删除！"));
    EXPECT_EQ(count("SELECT count(*) FROM SystemUser WHERE UseCode='Admin'"), 1);
    EXPECT_EQ(rows("Admin"), adminRows);

    selectUser(*list, "u01");
    script.answer(QMessageBox::No);
    list->BtDeleteClick();
    EXPECT_EQ(count("SELECT count(*) FROM SystemUser WHERE UseCode='u01'"), 1);

    script.answer(QMessageBox::Yes);
    list->BtDeleteClick();
    EXPECT_EQ(count("SELECT count(*) FROM SystemUser WHERE UseCode='u01'"), 0);
    EXPECT_EQ(rows("u01"), 0);
    EXPECT_EQ(rows("Admin"), adminRows);
}

TEST_F(UserAdminTest, OnlyASuperuserChangesSuperusersAndNobodyDeletesHimself)
{
    const QString refused = QStringLiteral("只有超级用户才能新增、修改或删除超级用户！");
    const struct {
        const char* what;
        const char* actorDuty;
        const char* oldCode;
        const char* oldDuty;
        const char* newDuty;
        bool allowed;
    } changes[] = {
        {"manager adds a superuser", "管理员", "", "", "超级用户", false},
        {"manager adds an operator", "管理员", "", "", "操作员", true},
        {"manager promotes an operator", "管理员", "u01", "操作员", "超级用户", false},
        {"manager edits a superuser", "管理员", "s01", "超级用户", "超级用户", false},
        {"superuser adds a superuser", "超级用户", "", "", "超级用户", true},
        {"superuser edits a superuser", "超级用户", "s01", "超级用户", "超级用户", true},
    };
    for (const auto& c : changes) {
        // An added user needs some code, so an empty old code becomes x. An edit keeps its code,
        // which leaves the duties as the only thing a case can be refused for.
        const UserEntry entry{QString::fromUtf8(c.oldCode).isEmpty() ? QStringLiteral("x") : QString::fromUtf8(c.oldCode),
                              QStringLiteral("x"), QString::fromUtf8(c.newDuty), QString()};
        const QString result = CheckUserChange(QString::fromUtf8(c.actorDuty), QString::fromUtf8(c.oldCode),
                                               QString::fromUtf8(c.oldDuty), entry);
        EXPECT_EQ(result.isEmpty(), c.allowed) << c.what;
        if (!c.allowed) EXPECT_EQ(result, refused) << c.what;
    }
    // Admin keeps his code and duty even when a superuser makes the change: the first call tries
    // to rename him, the second to make him a manager. The small a in the second shows that the
    // code is compared without regard to case.
    EXPECT_FALSE(CheckUserChange("超级用户", "Admin", "超级用户", {"Admin2", "x", "超级用户", ""}).isEmpty());
    EXPECT_FALSE(CheckUserChange("超级用户", "admin", "超级用户", {"admin", "x", "管理员", ""}).isEmpty());

    // M01 against m01 again ignores case. In the first case the actor is a superuser, who may
    // delete another superuser, as the fourth case shows, so the refusal comes from the target's
    // code.
    const struct {
        const char* what;
        const char* actor;
        const char* actorDuty;
        const char* target;
        const char* targetDuty;
        const char* message; // empty: allowed
    } deletions[] = {
        {"Admin by anyone", "s01", "超级用户", "admin", "超级用户", "此超级用户不能删除！"},
        {"himself", "m01", "管理员", "M01", "管理员", "不能删除当前登录的用户！"},
        {"a superuser by a manager", "m01", "管理员", "s01", "超级用户", "只有超级用户才能新增、修改或删除超级用户！"},
        {"a superuser by a superuser", "s02", "超级用户", "s01", "超级用户", ""},
        {"an operator by a manager", "m01", "管理员", "u01", "操作员", ""},
    };
    for (const auto& d : deletions)
        EXPECT_EQ(CheckUserDelete(d.actor, d.actorDuty, d.target, d.targetDuty), QString::fromUtf8(d.message)) << d.what;

    // Through the window: a manager may not make a superuser, nor open one for editing.
    setRole("m01", "管理员");
    loginAs("m01");
    auto list = openList();
    script.dialog<TFrmUseradd>([&](TFrmUseradd& d) {
        fill(d, {"s05", "李四", "超级用户", "", ""});
        d.BtOkClick();
        // A refused entry leaves ResultCode empty and the dialog open, so the script has to cancel
        // it before BtAddClick can return.
        EXPECT_TRUE(d.ResultCode.isEmpty());
        d.BtCancelClick();
    });
    script.answer(QMessageBox::Yes).answer(QMessageBox::Ok);
    list->BtAddClick();
    EXPECT_EQ(script.texts().last(), refused);
    EXPECT_EQ(count("SELECT count(*) FROM SystemUser WHERE UseCode='s05'"), 0);

    selectUser(*list, "Admin");
    script.answer(QMessageBox::Ok);
    list->BtEditClick();
    EXPECT_EQ(script.texts().last(), refused);

    selectUser(*list, "m01");
    script.answer(QMessageBox::Yes).answer(QMessageBox::Ok);
    list->BtDeleteClick();
    EXPECT_EQ(script.texts().last(), QStringLiteral("不能删除当前登录的用户！"));
    EXPECT_EQ(count("SELECT count(*) FROM SystemUser WHERE UseCode='m01'"), 1);
}

TEST_F(UserAdminTest, EntriesAreCheckedBeforeAnythingIsSaved)
{
    // The first three cases each lack one required entry, the fourth has a confirmation that
    // differs, and the last two use codes already taken. ADMIN counts as taken because case is
    // ignored here too.
    const struct {
        Entry entry;
        const char* message;
    } cases[] = {
        {{"u05", "", "操作员", "", ""}, "用户数据不完整，请重新输入"},
        {{"", "张三", "操作员", "", ""}, "用户数据不完整，请重新输入"},
        {{"u05", "张三", "", "", ""}, "用户数据不完整，请重新输入"},
        {{"u05", "张三", "操作员", "abc", "abd"}, "密码不一致，请重新输入"},
        {{"000000", "张三", "操作员", "", ""}, "用户编码重复，请重新输入"},
        {{"ADMIN", "张三", "操作员", "", ""}, "用户编码重复，请重新输入"},
    };
    auto list = openList();
    const QString users = dump("SystemUser"), rights = dump("UserModule");
    for (const auto& c : cases) {
        // Drops the texts of the case before, so that last() cannot find an old message.
        script.clear();
        script.dialog<TFrmUseradd>([&](TFrmUseradd& d) {
            fill(d, c.entry);
            d.BtOkClick();
            EXPECT_TRUE(d.isVisible()) << c.message;
            d.BtCancelClick();
        });
        script.answer(QMessageBox::Yes).answer(QMessageBox::Ok);
        list->BtAddClick();
        EXPECT_EQ(script.texts().last(), QString::fromUtf8(c.message)) << c.entry.code.toStdString();
    }
    // "No" to the question leaves the dialog open with its entries.
    script.dialog<TFrmUseradd>([&](TFrmUseradd& d) {
        fill(d, {"u05", "张三", "操作员", "", ""});
        d.BtOkClick();
        EXPECT_EQ(d.EditCode->text(), QStringLiteral("u05"));
        d.BtCancelClick();
    });
    script.answer(QMessageBox::No);
    list->BtAddClick();
    EXPECT_EQ(dump("SystemUser"), users);
    EXPECT_EQ(dump("UserModule"), rights);
}

TEST_F(UserAdminTest, LeavingTheConfirmationThatDiffersSaysSo)
{
    TFrmUseradd d;
    d.Editpassword->setText("abc");
    d.EditPassword1->setText("abd");
    script.answer(QMessageBox::Ok);
    d.EditPassword1Exit();
    EXPECT_EQ(script.texts().last(), QStringLiteral("用户密码不一致，请重新输入"));
    d.EditPassword1->setText("abc");
    // No answer is queued for this second call: with equal passwords nothing is asked.
    d.EditPassword1Exit();
}

TEST_F(UserAdminTest, AddingEditingAndDeletingLeaveNoTraceWhenAStepFails)
{
    const UserEntry entry{"u01", "张三", "操作员", "secret"};
    const UserEntry plain{"u01", "张三", "操作员", ""};
    // prepare() makes the rows a write starts from and run() is the write itself, kept apart so
    // that just the second is counted and made to fail.
    const struct {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> run;
    } writes[] = {
        {"add", [] {}, [&] { AddUser(db(), entry); }},
        {"rename", [&] { AddUser(db(), plain); }, [&] { UpdateUser(db(), "u01", {"u02", "李四", "管理员", "new"}); }},
        {"delete", [&] { AddUser(db(), plain); }, [&] { DeleteUser(db(), "u01"); }},
    };
    // Both codes are removed because a rename that succeeded leaves its rows under u02.
    auto restart = [&](const auto& w) {
        db().execute("DELETE FROM UserModule WHERE UseCode IN ('u01', 'u02')");
        db().execute("DELETE FROM SystemUser WHERE UseCode IN ('u01', 'u02')");
        w.prepare();
    };
    for (const auto& w : writes) {
        restart(w);
        // Placed after restart() so that the writes of the preparation are not counted. The run
        // that follows succeeds and gives the number of steps.
        db::faults::reset();
        w.run();
        const int steps = db::faults::writeStatementsSeen();
        ASSERT_GT(steps, 1) << w.what;
        // The counting run has changed the tables, so the start is built again before the dumps
        // are taken. The loop does not rebuild it: a failed run has to leave it as it was for the
        // next step.
        restart(w);
        const QString users = dump("SystemUser"), rights = dump("UserModule");
        // With 2 writes, rounds 1 and 2 fail a write, and round 3 lets both pass and fails the
        // commit.
        for (int step = 1; step <= steps + 1; ++step) {
            db::faults::reset();
            if (step <= steps) db::faults::failWriteStatement(step);
            else db::faults::failCommit();
            EXPECT_THROW(w.run(), db::DbError) << w.what << " step " << step;
            EXPECT_EQ(dump("SystemUser"), users) << w.what << " step " << step;
            EXPECT_EQ(dump("UserModule"), rights) << w.what << " step " << step;
        }
        // Clears the commit failure before the next case, whose restart() writes too.
        db::faults::reset();
    }
}

TEST_F(UserAdminTest, RightsAreGivenToAnyoneButASuperuser)
{
    auto list = openList();
    selectUser(*list, "Admin");
    script.answer(QMessageBox::Ok);
    list->BtRightClick();
    EXPECT_EQ(script.texts().last(), QStringLiteral("超级用户已经具有了所有的权限!"));

    selectUser(*list, "000000");
    script.dialog<TFrmRightSetEdit>([](TFrmRightSetEdit& d) {
        EXPECT_EQ(d.UserCode, QStringLiteral("000000"));
        EXPECT_EQ(d.UserName, QStringLiteral("权限模板"));
        d.BtExitClick();
    });
    list->BtRightClick();
}

TEST_F(UserAdminTest, TheMenuItemChecksTheRunRightOfTheUserAdministration)
{
    core::TFrmMain main;
    WireMainWindow(main);
    script.dialog<TFrmRightSet>([](TFrmRightSet& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("权限设置"));
        // Two users are there before a test adds one: Admin and the template user 000000.
        EXPECT_EQ(core::DMData()->ADOQueryUser.recordCount(), 2);
        d.BtExitClick();
    });
    main.Item("NOperatorRight")->trigger();

    // The same main window is used again, so the right must be read when the item is triggered and
    // not when the window is wired. Admin is refused as well when his row says so.
    db().execute("UPDATE UserModule SET RRun='ㄨ' WHERE UseCode='Admin' AND ModuleId='FrmRightSet'");
    script.answer(QMessageBox::Ok);
    main.Item("NOperatorRight")->trigger();
    EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有运行权限!"));
}
