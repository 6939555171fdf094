/*
 * Drives the backup and restore menu items through scripted boxes and checks the files, rows and
 * connection they leave. Each test queues its answers first and then triggers the item, because
 * the whole dialog sequence has run by the time the trigger returns. A successful restore closes
 * the business connection and requests termination, so a test that reads on has to open the set
 * again; a refused one leaves the set open and unchanged. The helpers hide whether the set lives
 * in a file or on a server, which lets the same checks serve both.
 */
#include "admin/AdminMenu.h"
#include "admin/DataFiles.h"
#include "core/AccountSets.h"
#include "core/uMain.h"
#include "periods/BackupFiles.h"
#include "platform/db/Server.h"
#include "tests/admin/AdminFixture.h"
#include "tests/support/Rows.h"
#include "tests/support/TestServer.h"

#include <QAction>
#include <QDir>
#include <QFile>

using namespace admin;
using admintest::AdminTest;

namespace {

class DataFilesTest : public AdminTest {
protected:
    void SetUp() override
    {
        // The menu items do nothing for these tests until they are wired, so the window is built
        // and wired before any trigger. The row G1 is the one later checks read back by Id.
        main = std::make_unique<core::TFrmMain>();
        WireMainWindow(*main);
        db().execute("INSERT INTO Goods (Id, Name) VALUES ('G1', '打印机')");
    }
    void TearDown() override
    {
        main.reset();
    }
    QString dataPath() const { return core::Session().DataPath; }
    QString backupFolder() const { return installation.folder() + QStringLiteral("Backup"); }
    // "数据备份" into the chosen name; returns the file written.
    void backup(const QString& chosen)
    {
        // The answers go in the order the boxes appear: the question, the save dialog, then the
        // success message. A backup that is cancelled or refused shows fewer boxes and is scripted
        // by hand in the tests.
        script.answer(QMessageBox::Ok).file(chosen).answer(QMessageBox::Ok);
        main->Item("NBackup")->trigger();
    }
    // "数据恢复" of the file, then the answers to the boxes that follow.
    void restore(const QString& file, std::initializer_list<QMessageBox::StandardButton> then)
    {
        // The first Ok accepts the warning and the file answers the open dialog. What follows
        // depends on the backup: one Ok for a result message alone, Ok twice when the question
        // about another set comes before it, or Cancel to stop at that question.
        script.answer(QMessageBox::Ok).file(file);
        for (QMessageBox::StandardButton b : then) script.answer(b);
        main->Item("NRestore")->trigger();
    }
    // Opens the set as after choosing it in the chooser and logging in (a restore leaves the
    // program ending).
    void openSet(const QString& code)
    {
        // The order matters: the folder is opened from the DataPath just set, and the set's name
        // is then read through that new connection. Login and settings come last because they
        // belong to the set now open.
        core::TSession& s = core::Session();
        s.CurAcctCode = code;
        s.DataPath = core::setDataFolder(installation.folder(), code);
        dm->OpenFolder(s.DataPath);
        s.CurAcctName = value("SELECT Acctname FROM AcctInfo").toString();
        loginAs("Admin");
        core::LoadAcctSettings();
    }
    QStringList setFolderFiles() const
    {
        QStringList files = QDir(dataPath()).entryList(QDir::Files);
        // This name is left out so that its presence or absence cannot upset the comparisons with
        // setFile(). Those compare the joined list with one name, so a single leftover such as
        // "a,b" makes them fail.
        files.removeAll(QStringLiteral("RaruzAzivad.ldb"));
        return files;
    }
    // The one file of the set's folder: its database, or the name of its database on the server.
    QString setFile() const
    {
        return core::serverDatabaseOf(dataPath()).isEmpty() ? core::BusinessFileName : core::ServerSetFileName;
    }
    // What the set holds: its file's bytes, or every row of a set on the server.
    QByteArray setContents()
    {
        // For a file set the bytes are compared, which is stricter than comparing rows: a rewrite
        // that left equal rows could still show.
        const QString target = core::businessTarget(dataPath());
        if (db::isServerTarget(target)) return test::everyTable(db()).join(u'\n').toUtf8();
        QFile f(target);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    std::unique_ptr<core::TFrmMain> main;
};

} // namespace

TEST_F(DataFilesTest, BackupNamesGetTheirExtension)
{
    // The extension is recognised in either case and the user's spelling is kept, so b.vlb stays
    // as it is. Another ending is kept and added to, not replaced: d.VL becomes d.VL.VLB.
    const struct {
        const char* chosen;
        const char* written;
    } names[] = {{"a", "a.VLB"}, {"b.vlb", "b.vlb"}, {"c.VLB", "c.VLB"}, {"d.VL", "d.VL.VLB"}, {"e.mdb", "e.mdb.VLB"}};
    for (const auto& n : names) EXPECT_EQ(WithBackupExtension(n.chosen), QString::fromUtf8(n.written)) << n.chosen;
}

TEST_F(DataFilesTest, BackupCopiesTheSetIntoTheBackupFolder)
{
    script.answer(QMessageBox::Ok).file(QString()); // the save dialog cancelled
    main->Item("NBackup")->trigger();
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("是否确定备份数据？"));
    EXPECT_EQ(script.shown()[0].defaultButton, QMessageBox::Cancel);
    EXPECT_EQ(script.shown()[1].caption, QStringLiteral("备份数据"));
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("备份文件 (*.VLB)"));
    // The save dialog was cancelled, yet the folder is there: it is made before a file is chosen.
    // It must hold no file at this point.
    EXPECT_TRUE(QDir(backupFolder()).exists());
    EXPECT_TRUE(QDir(backupFolder()).entryList(QDir::Files).isEmpty());

    // Without clearing, the boxes of the cancelled run would still be counted among those shown.
    script.clear();
    backup(backupFolder() + "/mine");
    EXPECT_EQ(script.texts().last(), QStringLiteral("备份成功！"));
    ASSERT_TRUE(QFile::exists(backupFolder() + "/mine.VLB"));
    // A separate connection proves that the backup is a complete database that opens on its own.
    db::Connection copy;
    copy.open(backupFolder() + "/mine.VLB");
    EXPECT_EQ(copy.scalar("SELECT Name FROM Goods WHERE Id='G1'").toString(), QStringLiteral("打印机"));
    // The business connection went on working.
    EXPECT_TRUE(db().isOpen());

    // The right is withdrawn while the window is already open, so it has to be looked up when the
    // item is triggered. The one queued Ok closes the refusal, which comes in place of the
    // question.
    db().execute("UPDATE UserModule SET RRun='ㄨ' WHERE UseCode='Admin' AND ModuleId='SysBackup'");
    script.answer(QMessageBox::Ok);
    main->Item("NBackup")->trigger();
    EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有运行权限!"));
}

TEST_F(DataFilesTest, BackupThenRestoreBringsBackTheDataExactly)
{
    const QString file = backupFolder() + "/Bck00120240315.VLB";
    QDir().mkpath(backupFolder());
    backup(file);
    // The dumps are taken between the backup and the edits. The edits then update, insert and
    // delete, so a restore that merged rows instead of replacing them would leave G2 behind.
    const QString goods = dump("Goods"), users = dump("SystemUser"), settings = dump("AcctInfo");
    db().execute("UPDATE Goods SET Name='扫描仪'");
    db().execute("INSERT INTO Goods (Id, Name) VALUES ('G2', '纸')");
    db().execute("DELETE FROM SystemUser WHERE UseCode='000000'");

    script.clear();
    restore(file, {QMessageBox::Ok});
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("恢复前,用户不能进行任何操作,\n\n是否现在恢复数据？"));
    EXPECT_EQ(script.shown()[1].caption, QStringLiteral("选择备份文件"));
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("备份文件 (*.VLB)"));
    EXPECT_EQ(script.texts().last(), QStringLiteral("恢复成功,请重新进入系统！"));
    EXPECT_TRUE(core::TerminationRequested());
    EXPECT_FALSE(db().isOpen());
    // Nothing but the set itself may remain in its folder, so working files of the restore must be
    // gone as well.
    EXPECT_EQ(setFolderFiles().join(u','), setFile());

    // The restore closed this connection, and dump() reads through it.
    db().open(core::businessTarget(dataPath()));
    EXPECT_EQ(dump("Goods"), goods);
    EXPECT_EQ(dump("SystemUser"), users);
    EXPECT_EQ(dump("AcctInfo"), settings);
}

TEST_F(DataFilesTest, ABackupOfAnotherSetIsRestoredOnlyWhenTheUserSaysSo)
{
    installation.createAccountSet("002", "别的帐套");
    const QString foreign = backupFolder() + "/other.VLB";
    QDir().mkpath(backupFolder());
    ASSERT_TRUE(periods::CopyDatabaseFile(installation.businessFile("002"), foreign,
                                          installation.folder() + core::BusinessFileName));
    const QString before = dump("Goods");

    // Cancel answers the question about the other set, so no result message follows.
    restore(foreign, {QMessageBox::Cancel});
    EXPECT_EQ(script.shown().last().text,
              QStringLiteral("所选备份数据属于帐套“别的帐套”,不是当前帐套“测试帐套”。\n\n是否仍然恢复？"));
    EXPECT_EQ(script.shown().last().defaultButton, QMessageBox::Cancel);
    EXPECT_TRUE(db().isOpen());
    EXPECT_EQ(dump("Goods"), before);
    EXPECT_EQ(setFolderFiles().join(u','), setFile());

    // The first Ok accepts the foreign backup, the second closes the success message.
    restore(foreign, {QMessageBox::Ok, QMessageBox::Ok});
    EXPECT_EQ(script.texts().last(), QStringLiteral("恢复成功,请重新进入系统！"));
    db::Connection restored;
    restored.open(core::businessTarget(dataPath()));
    // The settings row travels with the backup: the current set's folder now holds a set carrying
    // the other one's name.
    EXPECT_EQ(restored.scalar("SELECT Acctname FROM AcctInfo").toString(), QStringLiteral("别的帐套"));
}

TEST_F(DataFilesTest, AFileThatIsNoBackupOfThisVersionIsRefusedAndTheSetStaysUntouched)
{
    QDir().mkpath(backupFolder());
    const QString good = backupFolder() + "/good.VLB";
    backup(good);
    script.clear();

    const QString older = backupFolder() + "/older.VLB";
    // The bad files derived from a good backup each differ from it in one respect, so a refusal
    // can be put down to that respect.
    QFile::copy(good, older);
    {
        // The inner scope closes the connection before the restore reads the file.
        db::Connection c;
        c.open(older);
        c.execute("UPDATE AcctInfo SET VerNo='kvd201101'");
    }
    const QString noSettings = backupFolder() + "/nosettings.VLB";
    QFile::copy(good, noSettings);
    {
        db::Connection c;
        c.open(noSettings);
        c.execute("DROP TABLE AcctInfo");
    }
    const QString text = backupFolder() + "/text.VLB";
    {
        QFile f(text);
        f.open(QIODevice::WriteOnly);
        f.write("这不是数据库");
    }
    const QString truncated = backupFolder() + "/truncated.VLB";
    {
        QFile in(good);
        in.open(QIODevice::ReadOnly);
        QFile out(truncated);
        out.open(QIODevice::WriteOnly);
        // The first half still begins like a real database, so looking at the start of the file is
        // not enough to refuse it.
        out.write(in.read(in.size() / 2));
    }
    const struct {
        QString file;
        const char* message;
    } cases[] = {
        {older, "非本软件版本帐套的备份数据,不能恢复！"},
        {noSettings, "所选文件不是帐套的备份数据,不能恢复！"},
        {text, "所选文件不是帐套的备份数据,不能恢复！"},
        {truncated, "所选文件不是帐套的备份数据,不能恢复！"},
        {backupFolder() + "/missing.VLB", "所选文件不是帐套的备份数据,不能恢复！"},
    };
    // The change comes after the backup, so a restore that wrongly went ahead would bring the old
    // name back and be noticed.
    db().execute("UPDATE Goods SET Name='改过的'");
    const QByteArray original = setContents();
    for (const auto& c : cases) {
        // One Ok is enough, because each of these files is turned down with a message before any
        // question about another set.
        restore(c.file, {QMessageBox::Ok});
        EXPECT_EQ(script.texts().last(), QString::fromUtf8(c.message)) << c.file.toStdString();
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole contents of the
        // set.
        EXPECT_TRUE(setContents() == original) << c.file.toStdString();
        EXPECT_EQ(setFolderFiles().join(u','), setFile()) << c.file.toStdString();
        EXPECT_FALSE(core::TerminationRequested());
    }
    EXPECT_EQ(value("SELECT Name FROM Goods WHERE Id='G1'").toString(), QStringLiteral("改过的"));
}

TEST_F(DataFilesTest, RestoreIsRefusedWhileAnotherWorkstationHasTheSetOpen)
{
    QDir().mkpath(backupFolder());
    const QString file = backupFolder() + "/good.VLB";
    backup(file);
    db().execute("UPDATE Goods SET Name='改过的'");
    // The second connection stays open until the test ends and stands for the other workstation.
    auto other = installation.openBusiness();

    script.clear();
    restore(file, {QMessageBox::Ok});
    EXPECT_EQ(script.texts().last(), QStringLiteral("恢复不成功！"));
    EXPECT_FALSE(core::TerminationRequested());
    EXPECT_TRUE(db().isOpen());
    // After the refusal the session must share the set again, otherwise other workstations would
    // be shut out.
    EXPECT_EQ(db().shareMode(), db::ShareMode::DenyNone);
    EXPECT_EQ(value("SELECT Name FROM Goods WHERE Id='G1'").toString(), QStringLiteral("改过的"));
    // Both connections must see the changed name, which shows that they still work on the same,
    // unreplaced set.
    EXPECT_EQ(other->scalar("SELECT Name FROM Goods WHERE Id='G1'").toString(), QStringLiteral("改过的"));
    EXPECT_EQ(setFolderFiles().join(u','), setFile());

    db().execute("UPDATE UserModule SET RRun='ㄨ' WHERE UseCode='Admin' AND ModuleId='SysRestore'");
    script.answer(QMessageBox::Ok);
    main->Item("NRestore")->trigger();
    EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有运行权限!"));
}

TEST_F(DataFilesTest, ABackupTakenOnTheServerRestoresIntoAFileSetAndBackWithEveryTableEqual)
{
    // The skip leaves the test here, so nothing below runs without a server.
    if (!test::onServer()) GTEST_SKIP() << "needs a database server";
    // Values of every kind the sets hold: numbers with a fraction, a time of day, empty and
    // missing texts, a number the engine gave.
    db().execute("INSERT INTO GoodsStock (Id, GoodsId, StorageNo, Quantity, CostPrice, CostSum) "
                 "VALUES (7, 'G1', '01', 2.5, 0.1, 0.25)");
    db().execute("INSERT INTO SystemLog (UseCode, IntoTime, Type) VALUES ('Admin', '2024-03-15 10:20:30', '')");
    // 1.0000000000000002 is the next double after 1. A copy that passes through text with fewer
    // than 17 digits would bring back plain 1, and the comparison of the tables would fail.
    db().execute("UPDATE Goods SET Unit=NULL, InPrice=1.0000000000000002 WHERE Id='G1'");
    const QStringList onServer = test::everyTable(db());
    const QString serverBackup = backupFolder() + "/server.VLB";
    QDir().mkpath(backupFolder());
    backup(serverBackup);
    ASSERT_EQ(script.texts().last(), QStringLiteral("备份成功！"));

    // A file set of the same installation, opened as the user opens it, takes the backup.
    {
        auto index = installation.openIndex();
        core::NewAccountSet fileSet{"002", "文件帐套", "华东商贸", "", "", QDate(2024, 1, 1)};
        ASSERT_EQ(core::createAccountSet(*index, installation.folder(), fileSet), core::CreateResult::Created);
    }
    openSet("002");
    // The test means something only if this set really is a file, so it stops here otherwise.
    ASSERT_FALSE(core::businessTarget(dataPath()).startsWith("pgsql:"));
    script.clear();
    // Two answers are needed: the backup carries the server set's name, which differs from 文件帐套,
    // so the question about another set comes first.
    restore(serverBackup, {QMessageBox::Ok, QMessageBox::Ok});
    ASSERT_EQ(script.texts().last(), QStringLiteral("恢复成功,请重新进入系统！"));
    openSet("002");
    EXPECT_EQ(test::everyTable(db()), onServer);

    // And back: the file set's backup restored onto the server set, which changed meanwhile.
    db().execute("UPDATE Goods SET Name='文件里的' WHERE Id='G1'");
    // Taken after the name changed, so this list differs from onServer and data left over on the
    // server cannot pass for restored data.
    const QStringList inFile = test::everyTable(db());
    const QString fileBackup = backupFolder() + "/file.VLB";
    script.clear();
    backup(fileBackup);
    ASSERT_EQ(script.texts().last(), QStringLiteral("备份成功！"));
    openSet("001");
    // The server set loses its goods and gains a stock row for G9. The restore has to undo both.
    db().execute("DELETE FROM Goods");
    db().execute("INSERT INTO GoodsStock (GoodsId, StorageNo) VALUES ('G9', '01')");
    script.clear();
    // One Ok is enough this time: the file set took over the server set's name in the first
    // restore, so its backup counts as the current set's own.
    restore(fileBackup, {QMessageBox::Ok});
    ASSERT_EQ(script.texts().last(), QStringLiteral("恢复成功,请重新进入系统！"));
    openSet("001");
    EXPECT_TRUE(core::businessTarget(dataPath()).startsWith("pgsql:"));
    EXPECT_EQ(test::everyTable(db()), inFile);
    // New rows are numbered after the restored ones.
    db().execute("INSERT INTO GoodsStock (GoodsId, StorageNo) VALUES ('G9', '01')");
    // The highest restored Id is 7, from the row inserted at the start, so the next must be 8. The
    // earlier G9 row went with the restore, which leaves one row for the query to find.
    EXPECT_EQ(value("SELECT Id FROM GoodsStock WHERE GoodsId='G9'").toInt(), 8);
    EXPECT_EQ(setFolderFiles().join(u','), core::ServerSetFileName);
}
