// The chooser with an installation that names a database server: "新建" offers a set on the
// server, reached by the keyboard under the set's name, the new set is listed, opens like a file
// set and is deleted only while nobody is in it; "迁移" moves a set between its file and the
// server. Creating one needs the tests' server (tests/support/TestServer.h).

#include "core/AccountSets.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uAcctLogin.h"
#include "core/uNewAccount.h"
#include "core/uSetAccount.h"
#include "platform/db/Server.h"
#include "platform/sys/IniFile.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"
#include "tests/support/TestInstallation.h"
#include "tests/support/TestServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace core;

namespace {

// An installation whose settings name the tests' server, as the session starts on it.
void nameTheServer(const test::TestInstallation& inst)
{
    // The old session is reset before the path is assigned, so nothing left by an earlier test
    // mixes with this installation. Host and user come from PGHOST and PGUSER; a variable that is
    // not set is written as an empty text.
    ResetSession();
    Session().ProgramPath = inst.folder();
    sys::IniFile ini(inst.folder() + QStringLiteral("ConSQL.ini"));
    ini.writeString(QStringLiteral("Server"), QStringLiteral("Host"), qEnvironmentVariable("PGHOST"));
    ini.writeString(QStringLiteral("Server"), QStringLiteral("User"), qEnvironmentVariable("PGUSER"));
}

} // namespace

// Needs no running server: it looks at the focus and the check box and creates no set.
TEST(ServerSetDialogTest, TheServerBoxFollowsTheNameAndEnterDownTheFieldsStillEndsOnOk)
{
    test::TestInstallation inst;
    auto index = inst.openIndex();
    // The server is named just while the dialog is constructed and cleared straight after, so the
    // setting does not leak into other tests. The box must still be there when the window is
    // shown, which means the constructor decides whether it is hidden.
    db::setServer({QStringLiteral("db.example.com"), {}, {}, {}});
    TFrmNewAccount n(*index);
    db::setServer({});
    n.show();
    // Without an active window focusWidget() may be null, and the key clicks below would have no
    // receiver.
    QApplication::setActiveWindow(&n);
    ASSERT_FALSE(n.ChkServer->isHidden());
    // The focus goes back to the name before either key, so Return is tested from the name too and
    // not from the box that Tab has just reached.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        n.EditAccount->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget(), n.ChkServer) << key;
    }
    // Space switches the box on. The Returns that follow, the first of them sent to the box
    // itself, must move the focus on and leave it checked.
    QTest::keyClick(n.ChkServer, Qt::Key_Space);
    EXPECT_TRUE(n.ChkServer->isChecked());
    // On through the firm's fields to "确定".
    for (int field = 0; field < 5; ++field) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The five Returns go from the box through four fields to the button. The receiver is looked
    // up again for every key, because the focus has moved; a field added in between changes the
    // count.
    EXPECT_EQ(QApplication::focusWidget(), n.BtOk);
    EXPECT_TRUE(n.ChkServer->isChecked());
}

TEST(ServerSetDialogTest, ANewSetOnTheServerIsListedOpensAndIsDeletedOnlyWhileNobodyIsIn)
{
    if (!test::onServer()) GTEST_SKIP() << "needs a database server";
    test::TestInstallation inst;
    nameTheServer(inst);
    test::DialogScript script;
    // The dialogs are modal, so their handlers are queued before the call that opens them. The
    // chooser's handler queues the new-set dialog and the answer to its message, in the order they
    // appear, and then presses the button that starts both.
    script.dialog<TFrmSetAccount>([&](TFrmSetAccount& d) {
        script.dialog<TFrmNewAccount>([](TFrmNewAccount& n) {
            EXPECT_FALSE(n.ChkServer->isHidden());
            n.EditCode->setText(QStringLiteral("S01"));
            n.EditAccount->setText(QStringLiteral("服务器帐套"));
            n.ChkServer->setChecked(true);
            n.BtOkClick();
        });
        script.answer(QMessageBox::Ok); // "创建成功!"
        d.BtNewClick();
        // The chooser opens the row its query stands on, so the new set is made current before OK.
        // A failed ASSERT here leaves the handler, not the whole test.
        ASSERT_TRUE(d.ADOQuery1.locate(QStringLiteral("AcctCode"), QStringLiteral("S01")));
        d.BtOkClick();
    });
    ASSERT_TRUE(RunAccountSetDialog());
    EXPECT_TRUE(script.texts().contains(QStringLiteral("创建成功!")));
    // The choice has put the set's folder into the session; the database's name is found through
    // that folder and kept, as it is needed after the folder's set is deleted.
    const QString database = serverDatabaseOf(Session().DataPath);
    ASSERT_FALSE(database.isEmpty());
    EXPECT_FALSE(QFile::exists(Session().DataPath + u'/' + BusinessFileName));
    {
        // The data module lives in this block so that its connection is open during the first
        // delete and gone before the second. The same call therefore fails inside the block and
        // succeeds after it.
        TDMData dm;
        ASSERT_TRUE(dm.Connect());
        EXPECT_EQ(dm.ADOConnection1.scalar(QStringLiteral("SELECT Acctname FROM AcctInfo")).toString(),
                  QStringLiteral("服务器帐套"));
        // Someone is in the set: it stays.
        EXPECT_FALSE(deleteAccountSetFiles(inst.folder(), QStringLiteral("S01")));
        EXPECT_TRUE(db::serverDatabaseExists(database));
    }
    EXPECT_TRUE(deleteAccountSetFiles(inst.folder(), QStringLiteral("S01")));
    EXPECT_FALSE(db::serverDatabaseExists(database));
    ResetSession();
}

TEST(ServerSetDialogTest, AFileSetMovedToTheServerAndBackIsEqualTableByTable)
{
    if (!test::onServer()) GTEST_SKIP() << "needs a database server";
    test::TestInstallation inst;
    nameTheServer(inst);
    const QString folder = inst.folder() + QStringLiteral("Data/F01");
    const QString file = folder + u'/' + BusinessFileName;
    {
        auto index = inst.openIndex();
        NewAccountSet set{QStringLiteral("F01"), QStringLiteral("文件帐套"), QStringLiteral("华东商贸"), {}, {},
                          QDate(2024, 1, 1)};
        ASSERT_EQ(createAccountSet(*index, inst.folder(), set), CreateResult::Created);
        db::Connection c;
        c.open(file);
        // The rows hold values that a copy could easily change: 0.1, which has no exact binary
        // form, a NULL price, codes in upper and lower case, a given Id of 12, a time and an empty
        // text.
        c.execute("INSERT INTO Goods (Id, Name, InPrice) VALUES ('G1', '打印机', 0.1), ('g2', '纸', NULL)");
        c.execute("INSERT INTO GoodsStock (Id, GoodsId, StorageNo, Quantity) VALUES (12, 'G1', '01', 1.5)");
        c.execute("INSERT INTO SystemLog (UseCode, IntoTime, Type) VALUES ('Admin', '2024-03-15 10:20:30', '')");
    }
    // The snapshot is taken in a function of its own so that its connection is closed before the
    // move, which is refused while the set is in use.
    const QStringList original = [&] {
        db::Connection c;
        c.open(file);
        return test::everyTable(c);
    }();
    // Opens the index afresh at each call, so the value read is the stored one.
    auto indexDbName = [&] {
        auto index = inst.openIndex();
        return index->scalar("SELECT DbName FROM AcctSet WHERE AcctCode='F01'").toString();
    };
    // "迁移" on the chosen set: the question, then the superuser check.
    auto move = [&](test::DialogScript& script, TFrmSetAccount& d) {
        // The answers are queued in the order the move asks for them: the question, the login, the
        // closing message. Admin signs in with an empty password.
        script.answer(QMessageBox::Ok);
        script.dialog<TFrmAcctLogin>([](TFrmAcctLogin& a) {
            a.CmbId->setCurrentText(QStringLiteral("Admin"));
            a.EditPassword->clear();
            a.BtOkClick();
        });
        script.answer(QMessageBox::Ok);
        ASSERT_TRUE(d.ADOQuery1.locate(QStringLiteral("AcctCode"), QStringLiteral("F01")));
        d.BtMoveClick();
    };

    test::DialogScript script;
    script.dialog<TFrmSetAccount>([&](TFrmSetAccount& d) {
        EXPECT_FALSE(d.BtMove->isHidden());
        EXPECT_EQ(d.BtMove->text(), QStringLiteral("迁移"));
        {
            // Someone is in the set: it stays where it is.
            auto other = inst.openBusiness(QStringLiteral("F01"));
            // The refusal comes after the question and the login, so this attempt needs three
            // answers as well. The connection in "other" ends with the block, and the move after
            // it can succeed.
            script.answer(QMessageBox::Ok);
            script.dialog<TFrmAcctLogin>([](TFrmAcctLogin& a) {
                a.CmbId->setCurrentText(QStringLiteral("Admin"));
                a.BtOkClick();
            });
            script.answer(QMessageBox::Ok);
            ASSERT_TRUE(d.ADOQuery1.locate(QStringLiteral("AcctCode"), QStringLiteral("F01")));
            d.BtMoveClick();
            EXPECT_EQ(script.texts().last(), QStringLiteral("帐套正在使用,不能迁移！"));
            EXPECT_TRUE(serverDatabaseOf(folder).isEmpty());
        }
        move(script, d);
        // Closing the chooser without a choice makes RunAccountSetDialog return false, although
        // the move itself succeeded.
        d.Close();
    });
    EXPECT_FALSE(RunAccountSetDialog());
    EXPECT_TRUE(script.texts().contains(QStringLiteral("是否将帐套“文件帐套”迁移到数据库服务器上,\n\n请确定无人使用帐套？")));
    EXPECT_EQ(script.texts().last(), QStringLiteral("帐套迁移成功！"));
    const QString database = serverDatabaseOf(folder);
    ASSERT_FALSE(database.isEmpty());
    EXPECT_EQ(indexDbName(), database);
    EXPECT_FALSE(QFile::exists(file));
    {
        db::Connection c;
        // businessTarget tells what to open for a folder: the server's database now, and the plain
        // file path again after the move back.
        c.open(businessTarget(folder));
        EXPECT_EQ(test::everyTable(c), original);
    }

    script.clear();
    script.dialog<TFrmSetAccount>([&](TFrmSetAccount& d) {
        // The same button and the same answers bring the set back. The direction follows from
        // where the set is; the question's wording differs.
        move(script, d);
        d.Close();
    });
    EXPECT_FALSE(RunAccountSetDialog());
    EXPECT_TRUE(script.texts().contains(QStringLiteral("是否将帐套“文件帐套”迁回到数据文件中,\n\n请确定无人使用帐套？")));
    EXPECT_EQ(script.texts().last(), QStringLiteral("帐套迁移成功！"));
    EXPECT_TRUE(serverDatabaseOf(folder).isEmpty());
    EXPECT_EQ(indexDbName(), QString());
    // The name was read before the move back, since the folder no longer leads to the database.
    // The database must be gone, not merely unused.
    EXPECT_FALSE(db::serverDatabaseExists(database));
    ASSERT_EQ(businessTarget(folder), file);
    db::Connection c;
    c.open(file);
    EXPECT_EQ(test::everyTable(c), original);
    ResetSession();
}
