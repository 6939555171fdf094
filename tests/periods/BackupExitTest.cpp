#include "core/AccountSets.h"
#include "periods/BackupFiles.h"
#include "periods/uBackupExit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QDir>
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

TEST(BackupFiles, AFailedCopyLeavesNoFileUnderTheName)
{
    QTemporaryDir dir;
    EXPECT_FALSE(CopyDatabaseFile(dir.filePath("missing.mdb"), dir.filePath("Bck.VLB")));
    EXPECT_FALSE(QFile::exists(dir.filePath("Bck.VLB")));
}
