/*
 * Drives the dialogs for choosing, creating and deleting account sets with scripted answers, then
 * checks the session, the index database and the folders on disk. The chooser runs modally and
 * returns only when it closes, so a test queues its dialog actions and box replies first. They are
 * used in the order they were queued, and nested dialogs add theirs just before the click that
 * opens them. The session is global, so it is reset before and after each test.
 */
#include "core/AccountSets.h"
#include "core/Passwords.h"
#include "core/uAcctLogin.h"
#include "core/uFunction.h"
#include "core/uNewAccount.h"
#include "core/uSetAccount.h"
#include "platform/sys/IniFile.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestInstallation.h"
#include "tests/support/TestServer.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace core;

namespace {

class AccountSetDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSession();
        Session().ProgramPath = inst.folder();
        Session().ServerPath = inst.folder();
    }
    void TearDown() override { ResetSession(); }

    QStringList codes()
    {
        auto index = inst.openIndex();
        QStringList out;
        db::Query q(index.get());
        q.setSql("select AcctCode from AcctSet order by AcctCode");
        q.open();
        for (q.first(); !q.eof(); q.next()) out << q.field(0)->asString();
        return out;
    }
    // Runs the chooser; choose() acts on it. Boxes that its set-up shows are answered OK.
    bool chooser(test::DialogScript& script, std::function<void(TFrmSetAccount&)> choose, int setupBoxes = 0)
    {
        script.dialog<TFrmSetAccount>(std::move(choose));
        for (int i = 0; i < setupBoxes; ++i) script.answer(QMessageBox::Ok);
        return RunAccountSetDialog();
    }
    void newSet(test::DialogScript& script, const QString& code, const QString& name)
    {
        // The action runs later, when the new-set dialog opens, so code and name are captured by
        // copy; the strings behind the references may be gone by then.
        script.dialog<TFrmNewAccount>([=](TFrmNewAccount& d) {
            EXPECT_EQ(d.DTPDate->date(), QDate::currentDate());
            EXPECT_EQ(d.EditCorp->text(), QStringLiteral("XX商贸有限公司"));
            d.EditCode->setText(code);
            d.EditAccount->setText(name);
            d.EditCorp->setText(QStringLiteral(" 华东商贸 "));
            d.DTPDate->setDate(QDate(2024, 3, 1));
            d.BtOkClick();
            // A refused code leaves the dialog open, and without this Close the modal loop would
            // not end; after a success it is already hidden.
            if (d.isVisible()) d.Close();
        });
    }

    test::TestInstallation inst;
};

} // namespace

TEST_F(AccountSetDialogTest, ANewSetIsACopyOfTheTemplateWithItsOwnSettings)
{
    test::DialogScript script;
    EXPECT_TRUE(chooser(script, [&](TFrmSetAccount& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("帐套选择"));
        newSet(script, " 002 ", QStringLiteral(" 二零二四 "));
        script.answer(QMessageBox::Ok);
        d.BtNewClick();
        ASSERT_EQ(d.ADOQuery1.recordCount(), 1);
        d.BtOkClick();
    }));
    EXPECT_EQ(script.texts().last(), QStringLiteral("创建成功!"));
    EXPECT_EQ(Session().CurAcctCode, "002");
    EXPECT_EQ(Session().CurAcctName, QStringLiteral("二零二四"));
    EXPECT_EQ(Session().DataPath, inst.folder() + "Data/002");

    auto business = inst.openBusiness("002");
    // One row means the settings were written into the row that came with the copy and not added
    // as a second one.
    EXPECT_EQ(business->scalar("select count(*) from AcctInfo").toInt(), 1);
    EXPECT_EQ(business->scalar("select CorpName from AcctInfo").toString(), QStringLiteral("华东商贸"));
    EXPECT_EQ(business->scalar("select ReportTitle from AcctInfo").toString(), QStringLiteral("华东商贸"));
    EXPECT_EQ(business->scalar("select StartDate from AcctInfo").toString(), "2024-03-01");
    EXPECT_EQ(business->scalar("select BillLen from AcctInfo").toInt(), 80);
    auto index = inst.openIndex();
    EXPECT_EQ(index->scalar("select VerNo from AcctSet where AcctCode='002'").toString(), "kvd201402");
    EXPECT_EQ(index->scalar("select Dates from AcctSet").toString(), "2024-03-01");
}

TEST_F(AccountSetDialogTest, DuplicateAndUnsafeCodesCreateNothing)
{
    inst.createAccountSet("001");
    struct Case {
        QString code;
        QString message;
    } cases[] = {
        {"001", QStringLiteral("冲突,请重新输入帐套编码!")},
        {"../evil", QStringLiteral("创建不成功!")},
        {"a/b", QStringLiteral("创建不成功!")},
        {"..", QStringLiteral("创建不成功!")},
        {"", QStringLiteral("创建不成功!")},
        {"x\ty", QStringLiteral("创建不成功!")},
        {"001 ", QStringLiteral("创建不成功!")}, // passes the duplicate test, its folder exists
    };
    for (const Case& c : cases) {
        test::DialogScript script;
        auto index = inst.openIndex();
        newSet(script, c.code, "x");
        script.answer(QMessageBox::Ok);
        TFrmNewAccount dialog(*index);
        ui::DialogService::exec(&dialog);
        // Entry 0 is the dialog and entry 1 its message box. If no box came, value(1) yields an
        // empty string, so the comparison fails with the code named and no index goes out of
        // range.
        EXPECT_EQ(script.texts().value(1), c.message) << c.code.toStdString();
    }
    EXPECT_EQ(codes(), QStringList({"001"}));
    // Joined to the Data folder, ../evil would name a folder beside Data, so the check looks there
    // as well as inside Data.
    EXPECT_FALSE(QDir(inst.folder() + "evil").exists());
    EXPECT_EQ(QDir(inst.folder() + "Data").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"001"}));
}

TEST_F(AccountSetDialogTest, AnImpossibleStartDateIsRefusedNotTurnedIntoAnother)
{
    test::DialogScript script;
    EXPECT_TRUE(chooser(script, [&](TFrmSetAccount& d) {
        script.dialog<TFrmNewAccount>([&](TFrmNewAccount& n) {
            n.EditCode->setText("002");
            n.EditAccount->setText("x");
            n.DTPDate->setDate(QDate(2026, 1, 15));
            // hasFocus() needs an active window, and focus gained by Tab puts the date editor on
            // its first section, so the typing starts at the year.
            QApplication::setActiveWindow(&n);
            n.DTPDate->setFocus(Qt::TabFocusReason);
            // The box comes up in the middle of keyClicks, once the typed day makes 2026-02-30, so
            // its reply has to be waiting already.
            script.answer(QMessageBox::Ok);
            QTest::keyClicks(n.DTPDate, "2026-02-30");
            EXPECT_EQ(script.texts().last(), QStringLiteral("您输入的日期不合法"));
            // date() still gives the old 2026-01-15, yet the typed year and month stay in the
            // editor: the two keys 28 alone then make 2026-02-28.
            EXPECT_EQ(n.DTPDate->date(), QDate(2026, 1, 15));
            EXPECT_TRUE(n.DTPDate->hasFocus());
            QTest::keyClicks(n.DTPDate, "28"); // the day again
            script.answer(QMessageBox::Ok);    // "创建成功!"
            n.BtOk->click();
        });
        d.BtNew->click();
        ASSERT_TRUE(d.ADOQuery1.locate("AcctCode", "002"));
        d.BtOkClick();
    }));
    auto index = inst.openIndex();
    EXPECT_EQ(index->scalar("select Dates from AcctSet where AcctCode='002'").toString().left(10), "2026-02-28");
}

TEST_F(AccountSetDialogTest, OnlySetsOfThisVersionAreTakenByOkButEnterTakesAny)
{
    inst.createAccountSet("001");
    inst.openIndex()->execute("update AcctSet set VerNo='kvd2010'");
    test::DialogScript script;
    EXPECT_FALSE(chooser(script, [&](TFrmSetAccount& d) {
        script.answer(QMessageBox::Ok);
        d.BtOkClick();
        // The refusal leaves the chooser open so that another set can be picked; Cancel then ends
        // it with false and no current set.
        EXPECT_TRUE(d.isVisible());
        d.BtCancelClick();
    }));
    EXPECT_EQ(script.texts().last(), QStringLiteral("非本软件版本帐套,请重新选择一个帐套!"));
    EXPECT_TRUE(Session().CurAcctCode.isEmpty());
    // The same row with the same kvd2010 mark is accepted here, since GridEnter does not apply the
    // version test of BtOkClick.
    EXPECT_TRUE(chooser(script, [](TFrmSetAccount& d) { d.GridEnter(); }));
    EXPECT_EQ(Session().CurAcctCode, "001");
}

TEST_F(AccountSetDialogTest, AnEmptyListAsksForAChoice)
{
    test::DialogScript script;
    EXPECT_FALSE(chooser(script, [&](TFrmSetAccount& d) {
        script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        d.BtOkClick();
        d.GridEnter();
        d.Close();
    }));
    // Entry 0 is the chooser itself; the two that follow come from BtOkClick and GridEnter,
    // neither of which closes the dialog when there is no row.
    EXPECT_EQ(script.texts().mid(1), QStringList(2, QStringLiteral("请选择一个帐套!")));
}

TEST_F(AccountSetDialogTest, ANetworkRootOffersNoNewOrDelete)
{
    sys::IniFile(inst.folder() + "ConSQL.ini").writeString("Server", "Path", "//fileserver/share/");
    test::DialogScript script;
    EXPECT_FALSE(chooser(
        script,
        [](TFrmSetAccount& d) {
            EXPECT_FALSE(d.BtNew->isEnabled());
            EXPECT_FALSE(d.BtDelete->isEnabled());
        },
        1));
    // The share is not reachable from the test machine.
    EXPECT_EQ(script.texts().last(), QStringLiteral("连接失败,请重新设置数据连接"));
    // The failed connection does not just end the chooser without a set, it also asks the program
    // to stop.
    EXPECT_TRUE(TerminationRequested());
}

TEST_F(AccountSetDialogTest, DeletingASetNeedsOneOfItsSuperusersAndHisPassword)
{
    SKIP_ON_SERVER();
    inst.createAccountSet("001");
    inst.createAccountSet("002");
    {
        // Only 002 gets the password pw, so the login must be checked against the set being
        // deleted. The block closes this connection, as an open one would stop the deletion.
        auto b = inst.openBusiness("002");
        SetPassword(*b, "Admin", "pw");
        b->execute("insert into SystemUser values ('op', '操作员甲', '操作员', '')");
    }
    // Queues what one press of delete will show: the question, then the login. After Cancel no
    // login appears, and an action left in the script would meet the wrong dialog.
    auto attempt = [&](test::DialogScript& script, const QString& user, const QString& password, bool confirm = true) {
        script.answer(confirm ? QMessageBox::Ok : QMessageBox::Cancel);
        if (!confirm) return;
        script.dialog<TFrmAcctLogin>([=](TFrmAcctLogin& a) {
            EXPECT_EQ(a.windowTitle(), QStringLiteral("用户验证"));
            a.CmbId->setCurrentText(user);
            a.EditPassword->setText(password);
            a.BtOkClick();
        });
    };
    test::DialogScript script;
    EXPECT_FALSE(chooser(script, [&](TFrmSetAccount& d) {
        d.ADOQuery1.locate("AcctCode", "002");
        attempt(script, "Admin", "", false); // the question answered Cancel
        d.BtDeleteClick();
        attempt(script, "Admin", "wrong");
        script.answer(QMessageBox::Ok);
        d.BtDeleteClick();
        // op has an empty password, so the entry is correct and only the duty can cause the
        // refusal.
        attempt(script, "op", "");
        script.answer(QMessageBox::Ok);
        d.BtDeleteClick();
        EXPECT_EQ(d.ADOQuery1.recordCount(), 2);
        {
            // Another workstation has the set open: the file stays and so does the row.
            auto other = inst.openBusiness("002");
            // PW is accepted for the stored pw, as the password check ignores case; the open
            // connection is thus the only thing left to stop the deletion.
            attempt(script, "Admin", "PW");
            script.answer(QMessageBox::Ok);
            d.BtDeleteClick();
            EXPECT_EQ(script.texts().last(), QStringLiteral("删除出错！"));
        }
        // The other connection has closed with its block, so the same login now succeeds, and no
        // reply is queued because success shows no box.
        attempt(script, "Admin", "PW");
        d.BtDeleteClick();
        EXPECT_EQ(d.ADOQuery1.recordCount(), 1);
        d.Close();
    }));
    const QStringList texts = script.texts();
    EXPECT_EQ(texts[1], QStringLiteral("是否确定删除此帐套,\n\n请确定无人使用帐套？"));
    EXPECT_EQ(texts.count(QStringLiteral("输入错误,不能通过验证!")), 2);
    EXPECT_EQ(codes(), QStringList({"001"}));
    EXPECT_FALSE(QDir(inst.folder() + "Data/002").exists());
    EXPECT_TRUE(QFile::exists(inst.businessFile("001")));
}

TEST_F(AccountSetDialogTest, TheSuperuserCheckListsTheSetsUsersByCode)
{
    inst.createAccountSet("001");
    {
        auto b = inst.openBusiness("001");
        // Inserted out of order so that the sorting shows; 000000 and Admin are in a new set
        // already. The three added users are no superusers, yet they are listed, since the duty is
        // tested only on OK.
        for (const char* code : {"b", "A", "c"})
            b->execute("insert into SystemUser (UseCode, UseName, Duty, Passwords) values (:c, :c, '操作员', '')",
                       {{":c", code}});
    }
    TFrmAcctLogin check(inst.businessFile("001"));
    check.SetupForm();
    QStringList codes;
    for (int i = 0; i < check.CmbId->count(); ++i) codes << check.CmbId->itemText(i);
    EXPECT_EQ(codes, QStringList({"000000", "A", "Admin", "b", "c"}));
}
