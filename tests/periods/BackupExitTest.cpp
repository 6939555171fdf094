#include "core/AccountSets.h"
#include "core/uMain.h"
#include "periods/BackupFiles.h"
#include "periods/PeriodsMenu.h"
#include "periods/uBackupExit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace periods;

namespace {

class BackupExitTest : public ::testing::Test, public test::SessionFixture {};

} // namespace

TEST_F(BackupExitTest, TheBackupIsTheSameDatabaseUnderTheDefaultName)
{
    db().execute("insert into AccountSet (Id, BalanceSum) values ('现金', 321)");
    const QString expectedName = DefaultBackupName("001");
    EXPECT_TRUE(expectedName.startsWith("Bck001" + QDate::currentDate().toString("yyyyMMdd")));
    EXPECT_TRUE(expectedName.endsWith(".VLB"));
    const QString target = installation.folder() + "Backup/" + expectedName;

    test::DialogScript script;
    for (int round = 0; round < 2; ++round) { // the same day twice: the second replaces the first
        script.dialog<TFrmBackupExit>([&](TFrmBackupExit& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("备份数据"));
            script.file(target);
            d.BtBackupClick();
        });
        TFrmBackupExit dialog;
        ui::DialogService::exec(&dialog);
        EXPECT_FALSE(dm->ADOConnection1.isOpen());
        dm->OpenFolder(core::Session().DataPath);
        db().execute("update AccountSet set BalanceSum = 654");
    }
    EXPECT_EQ(script.shown()[1].caption, QStringLiteral("备份数据"));
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("备份文件 (*.VLB)"));
    db::Connection copy;
    copy.open(target);
    EXPECT_DOUBLE_EQ(copy.scalar("select BalanceSum from AccountSet where Id='现金'").toDouble(), 654);
    EXPECT_EQ(copy.scalar("select count(*) from AcctInfo").toInt(), 1);
    EXPECT_FALSE(QFile::exists(target + ".part"));
}

TEST_F(BackupExitTest, CancellingOrARefusedRightCopiesNothing)
{
    test::DialogScript script;
    script.dialog<TFrmBackupExit>([&](TFrmBackupExit& d) {
        script.file("");
        d.BtBackupClick();
    });
    TFrmBackupExit dialog;
    ui::DialogService::exec(&dialog);
    dm->OpenFolder(core::Session().DataPath);
    EXPECT_TRUE(QDir(installation.folder() + "Backup").isEmpty());

    db().execute("delete from UserModule where UseCode='Admin' and ModuleId='SysBackup'");
    db().execute("insert into UserModule (UseCode, ModuleId, RRun) values ('Admin', 'SysBackup', 'ㄨ')");
    script.dialog<TFrmBackupExit>([&](TFrmBackupExit& d) {
        script.answer(QMessageBox::Ok);
        d.BtBackupClick();
        EXPECT_TRUE(d.isVisible()); // only "直接退出" is left
        d.BtExitClick();
    });
    TFrmBackupExit again;
    ui::DialogService::exec(&again);
    EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有运行权限!"));
}

TEST_F(BackupExitTest, ClosingTheMainWindowWithBackupWritesTheSetAndEnds)
{
    // The whole shutdown as the clerk meets it: the exit question, then "备份退出" in the backup
    // offer, the file name confirmed.
    db().execute("update AcctInfo set IfBackup=1");
    db().execute("insert into AccountSet (Id, BalanceSum) values ('现金', 987)");
    core::LoadAcctSettings();
    const QString target = installation.folder() + "Backup/" + DefaultBackupName("001");
    core::TFrmMain main;
    main.MarkSessionStarted();
    WireMainWindow(main);
    main.show();

    test::DialogScript script;
    script.answer(QMessageBox::Yes);
    script.dialog<TFrmBackupExit>([&](TFrmBackupExit& d) {
        script.file(target);
        d.BtBackup->click();
    });
    main.close();

    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(core::TerminationRequested()) << "the program still ends";
    EXPECT_FALSE(script.texts().contains(QStringLiteral("备份不成功！")));
    for (const QString& text : script.texts()) EXPECT_FALSE(text.contains(QStringLiteral("数据库未连接"))) << text.toStdString();
    ASSERT_TRUE(QFile::exists(target));
    db::Connection copy;
    copy.open(target);
    EXPECT_DOUBLE_EQ(copy.scalar("select BalanceSum from AccountSet where Id='现金'").toDouble(), 987);
    EXPECT_EQ(copy.scalar("select count(*) from SystemLog where Type='退出'").toInt(), 1)
        << "the backup holds the session up to its last row";
    EXPECT_FALSE(dm->ADOConnection1.isOpen());
    EXPECT_EQ(dm->ADOConnection1.shareMode(), db::ShareMode::DenyNone);
}

TEST(BackupFiles, AFailedCopyLeavesNoFileUnderTheName)
{
    QTemporaryDir dir;
    EXPECT_FALSE(CopyDatabaseFile(dir.filePath("missing.mdb"), dir.filePath("Bck.VLB")));
    EXPECT_FALSE(QFile::exists(dir.filePath("Bck.VLB")));
}
