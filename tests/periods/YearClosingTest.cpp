/*
 * Makes a new set of accounts from the current one, either by closing a year or by carrying the
 * books forward to a chosen date. The tests fill the books, close months where the year closing
 * needs them, run the operation and then open the new set's own file to compare its openings. The
 * source set has to stay unchanged throughout, which snapshots of its tables show. Failed attempts
 * are judged by three things together: the folders on disk, the codes registered in the index and
 * the source tables. Some tests go through the windows, others call the functions directly to pass
 * their own dates or to inject faults.
 */
#include "admin/StockRepair.h"
#include "core/AccountSets.h"
#include "core/uSetAccount.h"
#include "periods/MonthClosing.h"
#include "periods/NewSetFromBooks.h"
#include "periods/uDateStat.h"
#include "periods/uYearStat.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/SqlValue.h"
#include "platform/ui/DateEdit.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/periods/support/SetBooksFixture.h"

#include <QFile>
#include <QLineEdit>

using namespace periods;
using periodstest::SetBooksTest;

namespace {

class YearClosingTest : public SetBooksTest {
protected:
    // "年结" through its menu item with the edits filled and "确定" pressed; the boxes it shows
    // are answered with OK.
    void yearClosing(const QString& year, const QString& code, const QString& name, int boxes = 0)
    {
        script.dialog<TFrmYearStat>([=](TFrmYearStat& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("年结"));
            EXPECT_EQ(w.EditYear->text(), "2025");
            EXPECT_TRUE(w.Pb1->isHidden());
            w.EditYear->setText(year);
            w.EditCode->setText(code);
            w.EditName->setText(name);
            // Here `boxes` is the parameter, a number of answers to queue, and hides the fixture's
            // boxes() that returns the recorded messages. The answers must be queued before the
            // click that brings the boxes up.
            for (int i = 0; i < boxes; ++i) script.answer(QMessageBox::Ok);
            w.BitBtn1->click();
            EXPECT_TRUE(w.Pb1->isHidden());
            if (w.isVisible()) w.Close();
        });
        main->Item("NYearStat")->trigger();
    }
    void carryForward(const QString& code, const QString& name, const QDate& start, int boxes = 0)
    {
        script.dialog<TFrmDateStat>([=](TFrmDateStat& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("数据结转新帐套"));
            // The date offered is tomorrow by the computer's clock, not by the business date of
            // the books; it is replaced by `start` below.
            EXPECT_EQ(w.DtpDate->date(), QDate::currentDate().addDays(1));
            w.EditCode->setText(code);
            w.EditName->setText(name);
            w.DtpDate->setDate(start);
            for (int i = 0; i < boxes; ++i) script.answer(QMessageBox::Ok);
            w.BitBtn1->click();
            if (w.isVisible()) w.Close();
        });
        main->Item("NDateStat")->trigger();
    }
    // The caller owns the connection and has to release it before something else is to have the
    // file to itself.
    std::unique_ptr<db::Connection> openSet(const QString& code) { return installation.openBusiness(code); }
    NewSetTarget target(const QString& code) const
    {
        return {code, QStringLiteral("新帐套"), installation.folder(), installation.folder()};
    }
};

} // namespace

TEST_F(YearClosingTest, EachRefusalChangesNothingOnDiskOrInEitherDatabase)
{
    fillBooks();
    closeThrough(2024, 12);
    // A folder that exists without a registered code. The case "009" below must be refused because
    // of it, and must neither fill nor remove it.
    QDir().mkpath(installation.folder() + "Data/009");
    const auto before = test::SnapshotTables(db());
    // The first three cases leave one edit empty or blank. Then come a year whose December is not
    // closed and a year that is not written in digits, both with the same message. The last three
    // fail on the code: "001" is registered already, "009" has a folder, and "../x" would lead out
    // of the Data folder.
    const struct {
        const char* year;
        const char* code;
        const char* name;
        const char* message;
    } cases[] = {
        {"", "002", "新帐套", "请输入年度!"},
        {"2024", " ", "新帐套", "请输入帐套编码!"},
        {"2024", "002", "", "请输入帐套名称!"},
        {"2023", "002", "新帐套", "本年度12月没有月结,请先月结!"},
        {"二〇二四", "002", "新帐套", "本年度12月没有月结,请先月结!"},
        {"2024", "001", "新帐套", "冲突,请重新输入帐套编码!"},
        {"2024", "009", "新帐套", "创建不成功!"},
        {"2024", "../x", "新帐套", "创建不成功!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        script.clear();
        yearClosing(c.year, c.code, QString::fromUtf8(c.name), 1);
        EXPECT_EQ(boxes().value(0), QString::fromUtf8(c.message));
        EXPECT_EQ(setFolders(), QStringList({"001", "009"}));
        EXPECT_TRUE(QDir(installation.folder() + "Data/009").isEmpty());
        // "../x" taken from Data would end up here, beside the template, where setFolders() might
        // not show it.
        EXPECT_FALSE(QFileInfo::exists(installation.folder() + "x"));
        EXPECT_EQ(registeredCodes(), QStringList({"001"}));
        EXPECT_EQ(test::SnapshotTables(db()), before) << test::SnapshotDifference(before, test::SnapshotTables(db()));
    }
}

TEST_F(YearClosingTest, TheNewYearStartsWithTheStockBalancesAndDebtsOfTheClosedOne)
{
    fillBooks();
    // Gives the Department comparison below a row with a remark, so that a copy that loses a
    // column or the row is noticed.
    db().execute("INSERT INTO Department (Id, Remarks) VALUES ('销售部', '一楼')");
    closeThrough(2024, 12);
    db().execute("UPDATE AccountSet SET BalanceSum = 999 WHERE Id = '现金'"); // after December: not carried
    const auto before = test::SnapshotTables(db());

    // No answers are queued, as success shows no box; the check after it confirms that.
    yearClosing("2024", "002", QStringLiteral("二零二五"));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(' ').toStdString();
    EXPECT_EQ(test::SnapshotTables(db()), before) << test::SnapshotDifference(before, test::SnapshotTables(db()));
    EXPECT_EQ(registeredCodes(), QStringList({"001", "002"}));
    EXPECT_EQ(system.ADOAcctConn.scalar("SELECT VerNo FROM AcctSet WHERE AcctCode = '002'").toString(), "kvd201402");
    EXPECT_EQ(system.ADOAcctConn.scalar("SELECT AcctName FROM AcctSet WHERE AcctCode = '002'").toString(),
              QStringLiteral("二零二五"));

    auto next = openSet("002");
    // Whole rows are compared, so these tables must arrive with the same columns and values, ids
    // included.
    for (const char* table : {"Goods", "Storage", "Department", "GoodsStock", "SystemUser", "UserModule"})
        EXPECT_EQ(rows(*next, QString("SELECT * FROM %1 ORDER BY 1").arg(table)),
                  rows(db(), QString("SELECT * FROM %1 ORDER BY 1").arg(table)))
            << table;
    EXPECT_EQ(next->scalar("SELECT StartDate FROM AcctInfo").toString(), "2025-01-01");
    EXPECT_EQ(next->scalar("SELECT count(*) FROM AcctInfo").toInt(), 1);
    // The sum is quantity times price: 4 x 250 = 1000 for G1 and 10 x 2.5 = 25 for G2.
    EXPECT_EQ(rows(*next, "SELECT GoodsId, StorageNo, Quantity, Price, Sums FROM FirstStock ORDER BY GoodsId"),
              "G1,S1,4,250,1000 G2,S1,10,2.5,25");
    // Cash opens with its December balance of 700, not with the 999 written to the account after
    // the closing.
    EXPECT_EQ(rows(*next, "SELECT Id, BalanceSum FROM FirstAccount ORDER BY Id"), "工行,1500 未结,5 现金,700");
    // The year closing sets balance and opening to the same amount; the carry-forward further down
    // leaves the copied opening alone.
    EXPECT_EQ(rows(*next, "SELECT Id, BalanceSum, FirstSum FROM AccountSet ORDER BY Id"), "工行,1500,1500 未结,5,5 现金,700,700");
    // A client owes its openings plus what it was sold less what it paid; the partner of both
    // roles carries its net debt once on its client side.
    EXPECT_EQ(rows(*next, "SELECT Id, FirstOwe, SFirstOwe, Firstdate FROM Client ORDER BY Id"),
              "B1,-25,0,2025-01-01 C1,120,0,2025-01-01 P1,0,100,2025-01-01 Z1,0,0,2025-01-01");
    // The month tables start empty, since the old year's closings do not belong to the new set,
    // while the saved queries must be there.
    EXPECT_EQ(next->scalar("SELECT count(*) FROM MonBalance").toInt(), 0);
    EXPECT_EQ(next->scalar("SELECT count(*) FROM MonAccount").toInt(), 0);
    EXPECT_EQ(next->scalar("SELECT count(*) FROM Monstat").toInt(), 0);
    EXPECT_GT(next->scalar("SELECT count(*) FROM SavedQuery").toInt(), 0);

    // The new set adds up: its stock is its opening stock, and its first closing is January.
    const auto stock = rows(*next, "SELECT * FROM GoodsStock ORDER BY Id");
    // The rebuild works out the stock anew from the new set's own records. An unchanged result
    // means that the opening rows alone account for the stock that was copied.
    admin::RebuildGoodsStock(*next, 2);
    EXPECT_EQ(rows(*next, "SELECT * FROM GoodsStock ORDER BY Id"), stock);
    const QDate start = db::dateTimeFromSql(next->scalar("SELECT StartDate FROM AcctInfo")).date();
    // With a start date of 2025-01-01 and no closed month, January 2025 is the first month
    // proposed.
    EXPECT_EQ(MonthClosing(*next, start).Proposal(), (YearMonth{2025, 1}));
    // Releases the new set's file before the chooser and the last check open it again.
    next.reset();

    // The chooser lists the new set and opens it.
    script.dialog<core::TFrmSetAccount>([](core::TFrmSetAccount& d) {
        ASSERT_TRUE(d.ADOQuery1.locate("AcctCode", "002"));
        d.BtOkClick();
    });
    EXPECT_TRUE(core::RunAccountSetDialog());
    EXPECT_EQ(core::Session().CurAcctCode, "002");
    db::Connection chosen;
    chosen.open(core::Session().DataPath + "/" + core::BusinessFileName);
    // The file is judged by its content as well: it must be recognised as an account set, not
    // merely open without an error.
    EXPECT_EQ(core::inspectAccountSetDatabase(chosen).kind, core::AccountSetFileInfo::AccountSet);
}

TEST_F(YearClosingTest, AnAccountWithoutADecemberBalanceIsNotCarried)
{
    fillBooks();
    closeThrough(2024, 12);
    // Leaves month balances for cash alone, while the other accounts still exist with their
    // current balances.
    db().execute("DELETE FROM MonBalance WHERE AccountNo <> '现金'");
    // Called directly because the last argument, the date, is then free to choose; it comes back
    // below as the registered date 2025-01-05.
    ASSERT_EQ(CloseYearIntoNewSet(db(), system.ADOAcctConn, target("002"), 2024, QDate(2025, 1, 5)),
              core::CreateResult::Created);
    auto next = openSet("002");
    // UNION ALL keeps duplicates, so cash appears twice, once from each table. Any other account
    // in either of them would lengthen the string.
    EXPECT_EQ(rows(*next, "SELECT Id FROM AccountSet UNION ALL SELECT Id FROM FirstAccount"), "现金 现金");
    EXPECT_EQ(system.ADOAcctConn.scalar("SELECT Dates FROM AcctSet WHERE AcctCode = '002'").toString(), "2025-01-05");
}

TEST_F(YearClosingTest, CarryForwardStartsAtTheChosenDateFromTheBooksAsTheyStand)
{
    fillBooks();
    const auto before = test::SnapshotTables(db());
    // Nothing is closed through closeThrough() first: this way of making a set takes the current
    // balances and needs no December closing.
    carryForward("003", QStringLiteral("结转"), QDate(2025, 2, 1));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(' ').toStdString();
    EXPECT_EQ(test::SnapshotTables(db()), before) << test::SnapshotDifference(before, test::SnapshotTables(db()));
    EXPECT_EQ(system.ADOAcctConn.scalar("SELECT Dates FROM AcctSet WHERE AcctCode = '003'").toString(), "2025-02-01");

    auto next = openSet("003");
    EXPECT_EQ(rows(*next, "SELECT StartDate, VerNo FROM AcctInfo"), "2025-02-01,kvd201402");
    EXPECT_EQ(rows(*next, "SELECT GoodsId, Quantity, Price, Sums FROM FirstStock ORDER BY GoodsId"),
              "G1,4,250,1000 G2,10,2.5,25");
    // The accounts keep their copied opening; the new opening is FirstAccount.
    EXPECT_EQ(rows(*next, "SELECT Id, BalanceSum, FirstSum FROM AccountSet ORDER BY Id"),
              "工行,1500,1000 未结,5,5 现金,700,100");
    EXPECT_EQ(rows(*next, "SELECT Id, BalanceSum FROM FirstAccount ORDER BY Id"), "工行,1500 未结,5 现金,700");
    // The stock rows keep the opening they had in the source, 1 piece at 250 for G1, although
    // FirstStock above opens with the 4 pieces now in stock.
    EXPECT_EQ(rows(*next, "SELECT GoodsId, FirstQty, FirstPrice, FirstSum FROM GoodsStock ORDER BY GoodsId"),
              "G1,1,250,250 G2,0,0,0");
    // A partner without debt keeps its copied date.
    EXPECT_EQ(rows(*next, "SELECT Id, FirstOwe, SFirstOwe, Firstdate FROM Client ORDER BY Id"),
              "B1,-25,0,2025-02-01 C1,120,0,2025-02-01 P1,0,100,2025-02-01 Z1,0,0,2024-02-02");
    EXPECT_GT(next->scalar("SELECT count(*) FROM TableStructure").toInt(), 0);
}

TEST_F(YearClosingTest, AFailureAtAnyStepLeavesNoFolderAndNoRegistration)
{
    fillBooks();
    closeThrough(2024, 12);
    // A few rights and grid columns are enough to fail their copy; each run walks every row.
    exec("DELETE FROM UserModule WHERE Id NOT IN (SELECT Id FROM UserModule ORDER BY Id LIMIT 3);"
         "DELETE FROM TableStructure WHERE Id NOT IN (SELECT Id FROM TableStructure ORDER BY Id LIMIT 3)");
    const auto before = test::SnapshotTables(db());
    // Both ways of making a set go through the same checks, with the same new code "002".
    const struct {
        const char* what;
        std::function<core::CreateResult(QString*)> run;
    } kinds[] = {
        {"year closing",
         [&](QString* e) { return CloseYearIntoNewSet(db(), system.ADOAcctConn, target("002"), 2024, QDate(2025, 1, 5), e); }},
        {"carry-forward",
         [&](QString* e) { return CarryForwardIntoNewSet(db(), system.ADOAcctConn, target("002"), QDate(2025, 2, 1), e); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        // A result other than Created and an exception count alike as a failed attempt, since a
        // fault may surface in either way.
        auto attempt = [&] {
            QString error;
            try {
                return kind.run(&error) == core::CreateResult::Created;
            } catch (const std::exception&) {
                return false;
            }
        };
        // Each attempt uses the code "002" again. A folder or registration left by one would get
        // the next refused for that reason instead of failing at its own statement.
        auto nothingLeft = [&](const std::string& step) {
            EXPECT_EQ(setFolders(), QStringList({"001"})) << step;
            EXPECT_EQ(registeredCodes(), QStringList({"001"})) << step;
            EXPECT_EQ(test::SnapshotTables(db()), before) << step;
        };
        // Every write statement, on the new file and the registration in the index.
        int steps = 0;
        for (int n = 1;; ++n) {
            db::faults::reset();
            db::faults::failWriteStatement(n);
            const bool made = attempt();
            db::faults::reset();
            if (made) {
                // The first run that succeeds had fewer than n write statements, so `steps` is
                // above the number of writes. The bound after the loop makes sure that a real
                // series of them was walked through.
                steps = n;
                break;
            }
            nothingLeft("statement " + std::to_string(n));
        }
        EXPECT_GT(steps, 20);
        // The commit on the new file.
        QDir(installation.folder() + "Data/002").removeRecursively();
        system.ADOAcctConn.execute("DELETE FROM AcctSet WHERE AcctCode = '002'");
        db::faults::failCommit();
        EXPECT_FALSE(attempt());
        db::faults::reset();
        nothingLeft("the new file's commit");
        // The checks above do not stop the test when they fail, so leftovers are cleared before
        // the other kind begins with the same code.
        QDir(installation.folder() + "Data/002").removeRecursively();
        system.ADOAcctConn.execute("DELETE FROM AcctSet WHERE AcctCode = '002'");
    }
    // The template cannot be copied.
    QFile::rename(installation.folder() + core::BusinessFileName, installation.folder() + "away.mdb");
    QString error;
    EXPECT_EQ(CloseYearIntoNewSet(db(), system.ADOAcctConn, target("002"), 2024, QDate(2025, 1, 5), &error),
              core::CreateResult::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(setFolders(), QStringList({"001"}));
    EXPECT_EQ(registeredCodes(), QStringList({"001"}));
}

TEST_F(YearClosingTest, ADatabaseErrorIsShownAndTheWindowStaysOpen)
{
    fillBooks();
    closeThrough(2024, 12);
    db::faults::failWriteStatement(5);
    script.dialog<TFrmYearStat>([&](TFrmYearStat& w) {
        w.EditCode->setText("002");
        w.EditName->setText("x");
        script.answer(QMessageBox::Ok);
        w.BitBtn1->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.Pb1->isHidden());
        // The window is still open at this point, so it is closed by hand to let the menu call
        // below return.
        w.Close();
    });
    main->Item("NYearStat")->trigger();
    db::faults::reset();
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_EQ(setFolders(), QStringList({"001"}));
    EXPECT_EQ(registeredCodes(), QStringList({"001"}));
}
