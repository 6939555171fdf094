// The chooser with an installation that names a database server: "新建" offers a set on the
// server, reached by the keyboard under the set's name, the new set is listed, opens like a file
// set and is deleted only while nobody is in it. Creating one needs the tests' server
// (tests/support/TestServer.h).

#include "core/AccountSets.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uNewAccount.h"
#include "core/uSetAccount.h"
#include "platform/db/Server.h"
#include "platform/sys/IniFile.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestInstallation.h"
#include "tests/support/TestServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace core;

TEST(ServerSetDialogTest, TheServerBoxFollowsTheNameAndEnterDownTheFieldsStillEndsOnOk)
{
    test::TestInstallation inst;
    auto index = inst.openIndex();
    db::setServer({QStringLiteral("db.example.com"), {}, {}, {}});
    TFrmNewAccount n(*index);
    db::setServer({});
    n.show();
    QApplication::setActiveWindow(&n);
    ASSERT_FALSE(n.ChkServer->isHidden());
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        n.EditAccount->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget(), n.ChkServer) << key;
    }
    QTest::keyClick(n.ChkServer, Qt::Key_Space);
    EXPECT_TRUE(n.ChkServer->isChecked());
    // On through the firm's fields to "确定".
    for (int field = 0; field < 5; ++field) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), n.BtOk);
    EXPECT_TRUE(n.ChkServer->isChecked());
}

TEST(ServerSetDialogTest, ANewSetOnTheServerIsListedOpensAndIsDeletedOnlyWhileNobodyIsIn)
{
    if (!test::onServer()) GTEST_SKIP() << "needs a database server";
    test::TestInstallation inst;
    ResetSession();
    Session().ProgramPath = inst.folder();
    {
        sys::IniFile ini(inst.folder() + QStringLiteral("ConSQL.ini"));
        ini.writeString(QStringLiteral("Server"), QStringLiteral("Host"), qEnvironmentVariable("PGHOST"));
        ini.writeString(QStringLiteral("Server"), QStringLiteral("User"), qEnvironmentVariable("PGUSER"));
    }
    test::DialogScript script;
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
        ASSERT_TRUE(d.ADOQuery1.locate(QStringLiteral("AcctCode"), QStringLiteral("S01")));
        d.BtOkClick();
    });
    ASSERT_TRUE(RunAccountSetDialog());
    EXPECT_TRUE(script.texts().contains(QStringLiteral("创建成功!")));
    const QString database = serverDatabaseOf(Session().DataPath);
    ASSERT_FALSE(database.isEmpty());
    EXPECT_FALSE(QFile::exists(Session().DataPath + u'/' + BusinessFileName));
    {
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
