/*
 * Drives the login, business date, password change and lock dialogs and checks what they leave in
 * the session and in SystemUser. A DialogScript is filled first with handlers and box answers, and
 * the Run... call then opens the dialog that the handler works on. Expectations inside a handler
 * see the dialog while it is open; those after the call see the session, the stored password and
 * the texts shown.
 */
#include "core/Passwords.h"
#include "core/uChangePassword.h"
#include "core/uKeyPassword.h"
#include "core/uLogin.h"
#include "core/uSysDate.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace core;

namespace {

class LoginTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        // The tests start with nobody logged in, so a user found in the session later comes from
        // the login under test.
        Session().CurUserCode.clear();
        Session().CurUserName.clear();
    }
    QString stored(const QString& user)
    {
        return db().scalar("select Passwords from SystemUser where UseCode=:c", {{":c", user}}).toString();
    }
    // Logs in through the dialog with the typed password; returns the dialog's result code.
    QString login(test::DialogScript& script, const QString& user, const QString& password, bool wrong = false)
    {
        // Only queued here; it runs once RunLoginDialog opens the dialog, so it has to be
        // registered before that call.
        script.dialog<TFrmLogin>([=, this](TFrmLogin& d) {
            d.CmbId->setCurrentText(user);
            // Choosing a code must fill in the user's name without further input.
            EXPECT_EQ(d.EditName->text(), db().scalar("select UseName from SystemUser where UseCode=:c",
                                                      {{":c", user}}).toString());
            d.EditPassword->setText(password);
            d.BtOkClick();
            // A refused password leaves the dialog open, so it has to be cancelled or the call
            // would not return.
            if (wrong) d.BtCancelClick();
        });
        if (wrong) script.answer(QMessageBox::Ok);
        return RunLoginDialog();
    }
};

} // namespace

TEST_F(LoginTest, EmptyPasswordsAndWrongPasswords)
{
    test::DialogScript script;
    EXPECT_EQ(login(script, "Admin", ""), "Admin");
    EXPECT_EQ(Session().CurUserName, QStringLiteral("系统管理员"));
    EXPECT_EQ(Session().CurUserDuty, QStringLiteral("超级用户"));
    // A cancelled login gives an empty code, even though Admin logged in just before.
    EXPECT_EQ(login(script, "Admin", "x", true), "");
    EXPECT_EQ(script.texts().last(), QStringLiteral("输入错误，请重新输入!"));
}

TEST_F(LoginTest, NothingHappensWhileNoUserIsChosen)
{
    test::DialogScript script;
    script.dialog<TFrmLogin>([](TFrmLogin& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("用户登陆"));
        EXPECT_EQ(d.CmbId->count(), 2);
        // No box answer is queued: without a user the button neither logs in nor complains, and
        // the dialog stays open.
        d.BtOkClick();
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(d.CmbId, Qt::Key_Escape);
    });
    EXPECT_EQ(RunLoginDialog(), "");
}

TEST_F(LoginTest, PasswordsAreHashedAndMatchWithoutBlanksOrCase)
{
    // The blanks around the password are deliberate: they must not count when it is set, just as
    // they don't when it is typed.
    SetPassword(db(), "Admin", " Secret9 ");
    EXPECT_TRUE(IsPasswordHash(stored("Admin")));
    EXPECT_FALSE(stored("Admin").contains("Secret9", Qt::CaseInsensitive));
    for (const char* typed : {"Secret9", "SECRET9", "  secret9", "secret9 "})
        EXPECT_TRUE(VerifyPassword(db(), "Admin", typed)) << typed;
    for (const char* typed : {"", "Secret", "Secret99"}) EXPECT_FALSE(VerifyPassword(db(), "Admin", typed)) << typed;
    // An unknown user must fail even with an empty password, or a missing row would pass for a
    // user who has none.
    EXPECT_FALSE(VerifyPassword(db(), "NoSuchUser", ""));
    // An empty password is stored as empty text, not as a hash, and typed blanks match it.
    SetPassword(db(), "Admin", "");
    EXPECT_TRUE(stored("Admin").isEmpty());
    EXPECT_TRUE(VerifyPassword(db(), "Admin", "  "));
}

TEST_F(LoginTest, AClearPasswordOfAnOlderDatabaseIsReplacedAtTheFirstLogin)
{
    // Written directly into the table because SetPassword would store a hash.
    db().execute("update SystemUser set Passwords='abc123' where UseCode='000000'");
    EXPECT_FALSE(VerifyPassword(db(), "000000", "abc12"));
    EXPECT_EQ(stored("000000"), "abc123"); // a failed check changes nothing
    test::DialogScript script;
    // The old clear password is compared without case too; this successful login is what replaces
    // it by a hash.
    EXPECT_EQ(login(script, "000000", "ABC123"), "000000");
    EXPECT_TRUE(IsPasswordHash(stored("000000")));
    EXPECT_TRUE(VerifyPassword(db(), "000000", "abc123"));
}

TEST_F(LoginTest, BusinessDateBeforeTheStartMonthIsRefused)
{
    // The start date is in mid-month but only its month counts: 2024-03-01 passes although it is
    // before the 15th, and 2024-02-29 is refused.
    db().execute("update AcctInfo set StartDate='2024-03-15'");
    struct Case {
        QDate date;
        bool passes;
    } cases[] = {{{2024, 3, 1}, true}, {{2024, 4, 10}, true}, {{2025, 1, 1}, true},
                 {{2024, 2, 29}, false}, {{2023, 12, 31}, false}};
    for (const Case& c : cases) {
        test::DialogScript script;
        // A date that none of the cases expects, so a dialog that sets nothing can't pass.
        Session().BusinessDate = QDate(2000, 1, 1);
        script.dialog<TFrmSysDate>([&](TFrmSysDate& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("业务日期"));
            d.DTPDate->setDate(c.date);
            d.BtOkClick();
            if (!c.passes) {
                EXPECT_TRUE(d.isVisible());
                d.DTPDate->setDate(QDate(2024, 3, 1));
                QTest::keyClick(d.DTPDate, Qt::Key_Escape); // leaving any other way takes the date too
            }
        });
        if (!c.passes) script.answer(QMessageBox::Ok);
        RunBusinessDateDialog();
        EXPECT_EQ(Session().BusinessDate, c.passes ? c.date : QDate(2024, 3, 1)) << c.date.toString().toStdString();
        // The first text belongs to the dialog and the second to the box opened over it. The box
        // names the full start date, although the check goes by month.
        if (!c.passes) {
            EXPECT_EQ(script.texts()[1], QStringLiteral("业务日期不能小于建帐日期:2024-03-15!"));
        }
    }
    // A null start date sets no limit.
    EXPECT_TRUE(BusinessDatePasses(QDate(1990, 1, 1), QDate()));
}

TEST_F(LoginTest, AfterARefusedBusinessDateTheDateIsTypedAgain)
{
    db().execute("update AcctInfo set StartDate='2024-03-15'");
    test::DialogScript script;
    script.dialog<TFrmSysDate>([&](TFrmSysDate& d) {
        QApplication::setActiveWindow(&d);
        d.DTPDate->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(d.DTPDate, "2024-02-10");
        QTest::keyClick(d.DTPDate, Qt::Key_Return); // on to "确认"
        // Queued just before the click because the refusal box opens during it.
        script.answer(QMessageBox::Ok);
        QTest::mouseClick(d.BtOk, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        // The clerk clicks into the month of the date and types it again.
        QLineEdit* line = d.DTPDate->findChild<QLineEdit*>();
        // The width of "2024-0" plus two pixels puts the click inside the second digit of the
        // month, so the typing goes to that part of the date.
        const int x = line->textMargins().left() + line->fontMetrics().horizontalAdvance("2024-0") + 2;
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
        QApplication::processEvents();
        QTest::keyClicks(d.DTPDate, "04");
        // Only the month has changed: 2024-02-10 became 2024-04-10, and the day was kept.
        EXPECT_EQ(line->text(), "2024-04-10");
        QTest::mouseClick(d.BtOk, Qt::LeftButton);
    });
    RunBusinessDateDialog();
    EXPECT_EQ(script.texts()[1], QStringLiteral("业务日期不能小于建帐日期:2024-03-15!"));
    EXPECT_EQ(Session().BusinessDate, QDate(2024, 4, 10));
}

TEST_F(LoginTest, LockScreenOpensOnlyWithTheCurrentPassword)
{
    loginAs("Admin");
    SetPassword(db(), "Admin", "old");
    test::DialogScript script;
    script.dialog<TFrmChangePassword>([](TFrmChangePassword& d) {
        d.EditOld->setText("old");
        d.EditNew->setText("new");
        // The two new entries are compared exactly as typed, although a password check ignores
        // case. That is why "neW" is refused here and "OLD" is accepted below.
        d.EditNew1->setText("neW");
        d.BtOkClick(); // differs as typed
        d.EditNew1->setText("new");
        d.EditOld->setText("wrong");
        d.BtOkClick();
        d.EditOld->setText("OLD");
        d.BtOkClick();
    });
    // One answer for each of the two refusals; the third attempt succeeds without a box.
    script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
    TFrmChangePassword change;
    EXPECT_EQ(ui::DialogService::exec(&change), QDialog::Accepted);
    EXPECT_EQ(script.texts().mid(1), QStringList({QStringLiteral("两次输入密码不一致，请重新输入!"),
                                                  QStringLiteral("旧密码输入错误，请重新输入!")}));

    // Drops the texts of the password change, so the check at the end sees only the lock screen's.
    script.clear();
    script.dialog<TFrmKeyPassword>([](TFrmKeyPassword& d) {
        EXPECT_EQ(d.LbUser->text(), QStringLiteral("本系统只能由系统管理员或管理员解除锁定。"));
        // Neither Escape nor closing the window may lift the lock; only a correct password does.
        QTest::keyClick(d.EditPass, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        d.close();
        EXPECT_TRUE(d.isVisible());
        // The password replaced a moment ago no longer opens the lock, and the refusal also
        // empties the field.
        d.EditPass->setText("old");
        d.BtReEnterClick();
        EXPECT_TRUE(d.EditPass->text().isEmpty());
        d.EditPass->setText("new");
        d.BtReEnterClick();
    });
    script.answer(QMessageBox::Ok);
    RunLockScreen();
    EXPECT_EQ(script.texts().last(), QStringLiteral("密码不对，请重新输入！"));
    // Unlocking with the password carries on with the session instead of asking the program to
    // end.
    EXPECT_FALSE(TerminationRequested());
}
