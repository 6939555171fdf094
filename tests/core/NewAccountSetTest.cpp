/*
 * Checks that making a new account set either succeeds completely or leaves nothing behind.
 * create() runs the dialog against a given index and returns the message it showed, and the tests
 * then look at the folders under Data and the rows in AcctSet. Faults are switched on in
 * db::faults, which is global, so they are reset around each run.
 */
#include "core/AccountSets.h"
#include "core/uFunction.h"
#include "core/uNewAccount.h"
#include "platform/db/FaultInjection.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestInstallation.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace core;

namespace {

// The new-set dialog makes its set in one piece: the folder, the template, its settings row and
// last the index row.
class NewAccountSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSession();
        // Program and data root are the same folder here; the last test separates them.
        Session().ProgramPath = inst.folder();
        Session().ServerPath = inst.folder();
    }
    void TearDown() override { ResetSession(); }

    // Runs the dialog on code "002"; returns the text of the box it showed.
    QString create(db::Connection& index)
    {
        test::DialogScript script;
        script.dialog<TFrmNewAccount>([&](TFrmNewAccount& d) {
            d.EditCode->setText("002");
            d.EditAccount->setText(QStringLiteral("新帐套"));
            script.answer(QMessageBox::Ok);
            d.BtOkClick();
            // The dialog stays open after a failure and must be closed, or exec() would not
            // return.
            if (d.isVisible()) d.Close();
        });
        TFrmNewAccount dialog(index);
        ui::DialogService::exec(&dialog);
        // The list also holds the dialog itself, so the first message box is looked for.
        for (const ui::ShownBox& b : script.shown())
            if (b.kind == ui::ShownBox::MessageBox) return b.text;
        return {};
    }
    QStringList folders(const QString& root) const
    {
        // The name is simply appended, so root has to end with a slash.
        return QDir(root + "Data").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    test::TestInstallation inst;
};

} // namespace

TEST_F(NewAccountSetTest, AFailureAtAnyStepLeavesNoFolderAndNoIndexRow)
{
    auto index = inst.openIndex();
    int n = 1;
    // Fails the first write, then the second, and so on, until a run has fewer writes than n and
    // succeeds. With three writes, runs 1 to 3 fail and run 4 gets through.
    for (;; ++n) {
        db::faults::reset();
        db::faults::failWriteStatement(n);
        const QString said = create(*index);
        db::faults::reset();
        if (said == QStringLiteral("创建成功!")) break;
        EXPECT_EQ(said, QStringLiteral("创建不成功!")) << n;
        EXPECT_TRUE(folders(inst.folder()).isEmpty()) << n;
        EXPECT_EQ(index->scalar("SELECT count(*) FROM AcctSet").toInt(), 0) << n;
    }
    EXPECT_GE(n, 3); // the settings row's two statements and the index row
    EXPECT_EQ(folders(inst.folder()), QStringList({"002"}));

    // Removes the set just made, so the commit case starts from nothing as well.
    QDir(inst.folder() + "Data/002").removeRecursively();
    index->execute("DELETE FROM AcctSet");
    // Here the writes pass and only the commit fails, which must still take the folder away.
    db::faults::failCommit();
    EXPECT_EQ(create(*index), QStringLiteral("创建不成功!"));
    db::faults::reset();
    EXPECT_TRUE(folders(inst.folder()).isEmpty());
    EXPECT_EQ(index->scalar("SELECT count(*) FROM AcctSet").toInt(), 0);
}

TEST_F(NewAccountSetTest, TheSetGoesUnderTheDataRootFromTheProgramsTemplate)
{
    QTemporaryDir root;
    Session().ServerPath = root.path() + "/";
    QFile::copy(inst.folder() + IndexFileName, Session().ServerPath + IndexFileName);
    // A copy keeps the permissions of its source, and the index has to be writable for the new
    // row.
    QFile::setPermissions(Session().ServerPath + IndexFileName, QFile::ReadOwner | QFile::WriteOwner);
    db::Connection index;
    index.open(Session().ServerPath + IndexFileName);
    EXPECT_EQ(create(index), QStringLiteral("创建成功!"));
    EXPECT_EQ(folders(Session().ServerPath), QStringList({"002"}));
    EXPECT_TRUE(folders(inst.folder()).isEmpty());
    db::Connection set;
    set.open(setDataFolder(Session().ServerPath, "002") + "/" + BusinessFileName);
    // Read from the new set's own database, this shows that its settings row was written, not just
    // the index row.
    EXPECT_EQ(inspectAccountSetDatabase(set).acctName, QStringLiteral("新帐套"));
}
