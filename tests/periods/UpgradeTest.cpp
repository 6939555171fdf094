/*
 * Upgrades the current set from an older database file and compares table snapshots from before
 * and after. SetUp prepares both sides with different rows, so that each table shows which side
 * its content came from. upgrade() goes through the menu and the window, while the failure test
 * also calls the upgrade functions directly to stop them at a chosen statement. Two depths are
 * covered: base data alone, and the full copy that still spares the set's own tables. The old
 * file's bytes are kept to show that reading it leaves it unchanged.
 */
#include "core/AccountSets.h"
#include "periods/PeriodsMenu.h"
#include "periods/Upgrade.h"
#include "periods/uUpData.h"
#include "platform/db/FaultInjection.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/periods/support/SetBooksFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

using namespace periods;
using periodstest::SetBooksTest;

namespace {

// The current set and an "old" database of this program beside it: the template of an earlier
// version (a column the current tables no longer have, one they gained since, a table only it
// has), with its own base data, bills, stock, users and settings.
class UpgradeTest : public SetBooksTest {
protected:
    void SetUp() override
    {
        exec("INSERT INTO Goods (Id, Name) VALUES ('G1', '打印机');"
             "INSERT INTO Storage (Id, Name) VALUES ('S1', '总仓');"
             "INSERT INTO GoodsIn (BillNo, Dates, Supplier) VALUES ('JH-1', '2025-01-02', 'P1');"
             "INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity) VALUES ('G1', 'S1', 3);"
             "INSERT INTO TableStructure (TableCode, ColumnsCode, ColumnsName) VALUES ('Mine', 'A', '本帐套')");
        QDir().mkpath(installation.folder() + "old");
        oldFile = installation.folder() + "old/" + core::BusinessFileName;
        QFile::copy(installation.folder() + core::BusinessFileName, oldFile);
        // QFile::copy takes over the permissions of its source, so write access is granted before
        // the statements below alter the copy.
        QFile::setPermissions(oldFile, QFile::ReadOwner | QFile::WriteOwner);
        db::Connection old;
        old.open(oldFile);
        for (const char* sql :
             {"ALTER TABLE Storage DROP COLUMN IsStop", "ALTER TABLE Storage ADD COLUMN OldNote TEXT",
              "CREATE TABLE OldOnly (A TEXT)", "INSERT INTO OldOnly VALUES ('x')",
              "INSERT INTO Goods (Id, Name) VALUES ('G9', '旧商品')",
              "INSERT INTO Storage (Id, Name, OldNote) VALUES ('S9', '旧仓', '备注')",
              "INSERT INTO GoodsIn (BillNo, Dates, Supplier) VALUES ('JH-9', '2019-05-05', 'P9')",
              "INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity) VALUES ('G9', 'S9', 8)",
              "INSERT INTO SystemUser (UseCode, UseName) VALUES ('old', '旧用户')",
              "UPDATE AcctInfo SET Acctname = '旧帐套', VerNo = 'kvd2009'",
              "UPDATE SavedQuery SET SqlText = 'old'",
              "INSERT INTO TableStructure (TableCode, ColumnsCode, ColumnsName) VALUES ('Old', 'A', '旧')"})
            old.execute(sql);
        // Closed before the lock file is removed and the bytes are read, so that oldBytes holds
        // the finished file.
        old.close();
        QFile::remove(db::Connection::lockFileName(oldFile));
        oldBytes = fileBytes(oldFile);
    }
    static QByteArray fileBytes(const QString& file)
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // "数据升级" through its menu item: the file chosen (none when empty), the depth, then the
    // answers to the question and the boxes after it.
    void upgrade(const QString& file, bool fullDepth, std::initializer_list<QMessageBox::StandardButton> answers,
                 int chooseBoxes = 0)
    {
        script.dialog<TFrmUpData>([=, this](TFrmUpData& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("升级数据"));
            EXPECT_TRUE(w.Rb1->isChecked());
            if (!file.isEmpty()) {
                // Answers are used in the order they are queued: first the file and the boxes that
                // choosing it brings up, then those for the upgrade button.
                script.file(file);
                for (int i = 0; i < chooseBoxes; ++i) script.answer(QMessageBox::Ok);
                w.SpeedButton2->click();
                EXPECT_EQ(w.EdtPath->text(), file);
            }
            (fullDepth ? w.Rb2 : w.Rb1)->setChecked(true);
            for (QMessageBox::StandardButton b : answers) script.answer(b);
            w.BitBtn1->click();
            // A successful upgrade or a refusal may leave the window in different states; one
            // still open is closed here so that the menu call can return.
            if (w.isVisible()) w.Close();
        });
        main->Item("Nupdata")->trigger();
    }
    QString oldFile;
    QByteArray oldBytes;
};

} // namespace

TEST_F(UpgradeTest, CancelNoFileAndAFileThatIsNoAccountSetChangeNothing)
{
    const auto before = test::SnapshotTables(db());
    // Cancel at the question ends the attempt, so the question is the single box recorded.
    upgrade(oldFile, true, {QMessageBox::Cancel});
    EXPECT_EQ(boxes(), QStringList({QStringLiteral("是否要升级。")}));

    script.clear();
    upgrade("", true, {QMessageBox::Ok, QMessageBox::Ok});
    // value(1) gives an empty string when no second box came up, so the check fails instead of
    // reading past the list.
    EXPECT_EQ(boxes().value(1), QStringLiteral("请设置右边的旧账套数据库或其备份"));

    const QString text = installation.folder() + "old/notes.VLB";
    QFile f(text);
    f.open(QIODevice::WriteOnly);
    f.write("这不是数据库");
    f.close();
    // A readable database with a foreign table, in contrast to the text file above: being able to
    // open a file is not enough to make it an account set. The inner block ends the connection
    // before the upgrade opens the file.
    const QString other = installation.folder() + "old/other.mdb";
    {
        db::Connection c;
        c.open(other, true);
        c.execute("CREATE TABLE Foreign1 (A TEXT)");
    }
    for (const QString& file : {text, other}) {
        script.clear();
        upgrade(file, true, {QMessageBox::Ok, QMessageBox::Ok}, 1);
        // Box 0 comes from choosing the file and names it, box 1 is the question and box 2 the
        // refusal. The assertion guards the at() calls that follow.
        ASSERT_EQ(boxes().size(), 3);
        EXPECT_TRUE(boxes().at(0).contains(file)) << boxes().at(0).toStdString();
        EXPECT_EQ(boxes().at(2), QStringLiteral("请设置右边的旧账套数据库或其备份"));
    }
    EXPECT_EQ(test::SnapshotTables(db()), before) << test::SnapshotDifference(before, test::SnapshotTables(db()));
    EXPECT_FALSE(core::TerminationRequested());
    EXPECT_EQ(fileBytes(oldFile), oldBytes);
}

TEST_F(UpgradeTest, TheBaseDepthReplacesOnlyTheBaseData)
{
    const auto before = test::SnapshotTables(db());
    upgrade(oldFile, false, {QMessageBox::Ok, QMessageBox::Ok});
    EXPECT_EQ(boxes().last(), QStringLiteral("升级成功,请重新进入系统！"));
    EXPECT_TRUE(core::TerminationRequested());
    // G1 is gone and G9 has come in, so the base data is replaced and not merged.
    EXPECT_EQ(rows(db(), "SELECT Id, Name FROM Goods"), QStringLiteral("G9,旧商品"));
    // The old column is dropped, the new one keeps its default.
    EXPECT_EQ(rows(db(), "SELECT Id, Name, IsStop FROM Storage"), QStringLiteral("S9,旧仓,0"));
    const auto after = test::SnapshotTables(db());
    // SetUp gave the old file other rows or values in each of these tables, so a copy made by
    // mistake would show up as a difference.
    for (const char* table : {"GoodsIn", "GoodsStock", "AcctInfo", "SystemUser", "SavedQuery", "TableStructure"})
        EXPECT_EQ(after.value(table), before.value(table)) << table;
    EXPECT_FALSE(db().tableExists("OldOnly"));
    EXPECT_EQ(fileBytes(oldFile), oldBytes);
}

TEST_F(UpgradeTest, TheFullDepthCopiesEveryTableButTheSetsOwn)
{
    // At this depth bills and stock are replaced too: JH-1 gives way to JH-9, and the 3 pieces of
    // G1 to the 8 of G9.
    const auto before = test::SnapshotTables(db());
    upgrade(oldFile, true, {QMessageBox::Ok, QMessageBox::Ok});
    EXPECT_EQ(boxes().last(), QStringLiteral("升级成功,请重新进入系统！"));
    EXPECT_TRUE(core::TerminationRequested());
    EXPECT_EQ(rows(db(), "SELECT BillNo FROM GoodsIn"), "JH-9");
    EXPECT_EQ(rows(db(), "SELECT GoodsId, Quantity FROM GoodsStock"), "G9,8");
    EXPECT_EQ(rows(db(), "SELECT Id FROM Goods"), "G9");
    const auto after = test::SnapshotTables(db());
    // These stay as they were even at full depth. The old file has its own set name, version, user
    // and query texts, so AcctInfo, SystemUser and SavedQuery would differ if they were copied.
    for (const char* table : {"AcctInfo", "UserModule", "SystemUser", "Reportbill", "SalaStru", "ModuleTable",
                              "SystemModule", "TableStructure", "SavedQuery"})
        EXPECT_EQ(after.value(table), before.value(table)) << table;
    EXPECT_EQ(fileBytes(oldFile), oldBytes);
}

TEST_F(UpgradeTest, AFailureAtAnyStatementLeavesTheCurrentSetAsItWas)
{
    const auto before = test::SnapshotTables(db());
    db::Connection old;
    OpenUpgradeSource(old, oldFile);
    int n = 1;
    // Run n fails at its nth write statement, and n grows until a run has fewer writes than that
    // and succeeds. With 60 writes, runs 1 to 60 would fail and run 61 would end the loop. Since
    // each failed run must restore the snapshot, the next one starts from the same state.
    for (;; ++n) {
        db::faults::reset();
        db::faults::failWriteStatement(n);
        bool done = true;
        try {
            UpgradeCurrentSet(old, db(), true);
        } catch (const db::DbError&) {
            done = false;
        }
        // In the successful run the fault was never reached and is still armed; without the reset
        // it could hit a later write.
        db::faults::reset();
        if (done) break;
        ASSERT_EQ(test::SnapshotTables(db()), before) << "statement " << n;
    }
    // A low count would mean that the loop ended before it had walked through the copying of the
    // tables.
    EXPECT_GT(n, 50);
    EXPECT_EQ(rows(db(), "SELECT Id FROM Goods"), "G9");

    // The window shows the error, keeps the set and the program.
    db().execute("DELETE FROM Goods");
    // The loop ended with a completed upgrade, so the set already matched the old file. Emptying
    // Goods makes them differ again, and this new snapshot is what the failing window run has to
    // preserve.
    const auto now = test::SnapshotTables(db());
    db::faults::failWriteStatement(3);
    upgrade(oldFile, true, {QMessageBox::Ok, QMessageBox::Ok});
    db::faults::reset();
    // The question and the error, with no message of success after them.
    EXPECT_EQ(boxes().size(), 2);
    EXPECT_NE(boxes().last(), QStringLiteral("升级成功,请重新进入系统！"));
    EXPECT_FALSE(core::TerminationRequested());
    EXPECT_EQ(test::SnapshotTables(db()), now);
}
