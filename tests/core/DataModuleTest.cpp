/*
 * Checks user rights, closed months and the opening of the two databases. The rights tests write
 * cells of UserModule and read them back with CheckRight, which looks at the row of the logged-in
 * user and the named module. The last two tests work without a login: they set only the paths and
 * let the data modules connect, so they reset the global session at both ends.
 */
#include "core/AccountSets.h"
#include "core/uDMData.h"
#include "core/uDMSystem.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"
#include "tests/support/TestInstallation.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

class DataModuleTest : public ::testing::Test, public test::SessionFixture {
protected:
    void setRight(const QString& module, const QString& right, const QVariant& value)
    {
        // Deleting and inserting first leaves one row in which only the wanted right is written.
        // The column name is joined into the SQL because a parameter can stand only for a value.
        db().execute("DELETE FROM UserModule WHERE UseCode='Admin' AND ModuleId=:m", {{":m", module}});
        db().execute("INSERT INTO UserModule (UseCode, ModuleId) VALUES ('Admin', :m)", {{":m", module}});
        db().execute("UPDATE UserModule SET " + right + "=:v WHERE UseCode='Admin' AND ModuleId=:m",
                     {{":v", value}, {":m", module}});
    }
};

} // namespace

TEST_F(DataModuleTest, CheckRightGrantsUnlessTheCellHoldsTheRefusalMark)
{
    // Only a cell that is exactly the mark refuses. Empty and null cells grant, and so does the
    // mark with a blank before it, as the cell is not trimmed.
    struct Case {
        QVariant cell;
        bool granted;
    } cases[] = {
        {QStringLiteral("ㄨ"), false}, {QStringLiteral("√"), true}, {QStringLiteral("⊙"), true},
        {QString(""), true},            {QVariant(), true},           {QStringLiteral(" ㄨ"), true},
    };
    test::DialogScript script;
    for (const Case& c : cases) {
        setRight("FrmGoodsData", "RAdd", c.cell);
        EXPECT_EQ(CheckRight("FrmGoodsData", "RAdd", false), c.granted) << c.cell.toString().toStdString();
    }
    EXPECT_TRUE(CheckRight("FrmNoRow", "RAdd", true)); // no row grants everything
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(DataModuleTest, ARefusalNamesTheRightInItsMessage)
{
    struct Case {
        const char* right;
        const char* message; // empty: nothing is shown
    } cases[] = {
        {"RBrow", "对不起,你没有查询权限!"}, {"radd", "对不起,你没有新增权限!"},
        {"REdit", "对不起,你没有修改权限!"}, {"RDelete", "对不起,你没有删除权限!"},
        {"Rrun", "对不起,你没有运行权限!"},  {"RPRINT", "对不起,你没有打印权限!"},
        {"RFace", "对不起,你没有表格列权限!"}, {"RCheck", ""}, {"RReCheck", ""},
    };
    // Case does not matter in a right's name: radd and RPRINT still find their column and their
    // message. RCheck and RReCheck are refused without a box, so no reply is queued for them.
    for (const Case& c : cases) {
        test::DialogScript script;
        setRight("FrmBillIn", QString::fromLatin1(c.right), QStringLiteral("ㄨ"));
        const QString message = QString::fromUtf8(c.message);
        if (!message.isEmpty()) script.answer(QMessageBox::Ok);
        EXPECT_FALSE(CheckRight("FrmBillIn", QString::fromLatin1(c.right), true)) << c.right;
        EXPECT_EQ(script.texts(), message.isEmpty() ? QStringList() : QStringList{message}) << c.right;
        if (!message.isEmpty()) {
            EXPECT_EQ(script.shown()[0].caption, QStringLiteral("信息"));
        }
        // With the flag cleared the refusal is silent.
        EXPECT_FALSE(CheckRight("FrmBillIn", QString::fromLatin1(c.right), false));
    }
}

TEST_F(DataModuleTest, CheckRightReadsOnlyTheLoggedInUsersRow)
{
    db().execute("DELETE FROM UserModule WHERE ModuleId='FrmLog'");
    db().execute("INSERT INTO UserModule (UseCode, ModuleId, RRun) VALUES ('000000', 'FrmLog', 'ㄨ')");
    // Admin has no row for FrmLog now, so the mark in the row of 000000 has no effect until the
    // login changes.
    EXPECT_TRUE(CheckRight("FrmLog", "RRun", false));
    loginAs("000000");
    EXPECT_FALSE(CheckRight("FrmLog", "RRun", false));
    // A right name that is no column raises DbError; it does not count as a missing row, which
    // would grant.
    EXPECT_THROW(CheckRight("FrmLog", "RRun; DROP TABLE UserModule", false), db::DbError);
}

TEST_F(DataModuleTest, MonthOpenUntilItsMonstatRowExists)
{
    // A row closes its whole month whatever the day, and year and month must both match:
    // 2024-03-31 is closed, 2023-03-01 stays open.
    EXPECT_TRUE(IsMonthOpen(QDate(2024, 3, 1)));
    db().execute("INSERT INTO Monstat (Years, Months) VALUES (2024, 3)");
    EXPECT_FALSE(IsMonthOpen(QDate(2024, 3, 31)));
    EXPECT_TRUE(IsMonthOpen(QDate(2024, 4, 1)));
    EXPECT_TRUE(IsMonthOpen(QDate(2023, 3, 1)));
}

TEST(DataModules, AFailedConnectionShowsItsMessage)
{
    test::TestInstallation inst;
    ResetSession();
    Session().ProgramPath = inst.folder();
    Session().DataPath = inst.folder() + "Data/none";
    TDMData dm;
    test::DialogScript script;
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(dm.Connect());
    EXPECT_EQ(script.texts(), QStringList({QStringLiteral("连接失败,请重新设置数据连接！")}));

    TDMSystem sys;
    EXPECT_TRUE(sys.Connect());
    EXPECT_TRUE(sys.ADOAcctConn.tableExists("AcctSet"));
    // The module is connected at this point, yet Connect looks for the configuration again and
    // fails with a different message.
    QFile::remove(inst.folder() + "ConSQL.ini");
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(sys.Connect());
    EXPECT_EQ(script.texts().last(), QStringLiteral("系统无法找到配置文件！"));
    ResetSession();
}

TEST(DataModules, AnIndexWrittenBeforeServerSetsStillTakesNewSets)
{
    test::TestInstallation inst;
    ResetSession();
    Session().ProgramPath = inst.folder();
    const QString index = inst.folder() + IndexFileName;
    {
        // The inner block closes this connection before the module opens the same file. The old
        // table has no DbName column, which Connect has to add.
        db::Connection older;
        older.open(index);
        older.execute("DROP TABLE AcctSet");
        older.execute("CREATE TABLE AcctSet (AcctCode TEXT(30) PRIMARY KEY, AcctName TEXT(60), Dates DATETIME, "
                      "IsShow BOOLEAN DEFAULT 0, IsUse BOOLEAN DEFAULT 0, VerNo TEXT(20))");
        older.execute("INSERT INTO AcctSet (AcctCode, AcctName, VerNo) VALUES ('001', '老帐套', 'v1')");
    }
    TDMSystem sys;
    ASSERT_TRUE(sys.Connect());
    ASSERT_TRUE(sys.Connect()); // a second start finds the column there and leaves it

    NewAccountSet set;
    set.code = "002";
    set.name = "新帐套";
    set.startDate = QDate(2024, 1, 1);
    QString error;
    EXPECT_EQ(createAccountSet(sys.ADOAcctConn, inst.folder(), set, &error), CreateResult::Created) << error.toStdString();
    EXPECT_EQ(sys.ADOAcctConn.scalar("SELECT COUNT(*) FROM AcctSet").toInt(), 2);
    EXPECT_EQ(sys.ADOAcctConn.scalar("SELECT DbName FROM AcctSet WHERE AcctCode='001'").toString(), QString());
    ResetSession();
}
