/*
 * Drives the window that starts and un-starts a set of accounts, and checks the messages together
 * with what changes. The flag is kept twice, in AcctInfo and in the session, so the tests prepare
 * and compare both sides. press() queues what to do in the window and then calls the menu handler;
 * boxes() and settings() are read once that has returned.
 */
#include "periods/PeriodsMenu.h"
#include "periods/StartOfAccounts.h"
#include "periods/uStartAcct.h"
#include "tests/periods/support/SetBooksFixture.h"

#include <QPushButton>

using namespace periods;
using periodstest::SetBooksTest;

namespace {

class StartOfAccountsTest : public SetBooksTest {
protected:
    // Opens "开帐" through its handler and presses `button` with the box after it answered.
    void press(QPushButton* TFrmStartAcct::*button, bool enabledExpected = true)
    {
        // Queued before the handler is called below, because the window is opened inside that
        // call.
        script.dialog<TFrmStartAcct>([=, this](TFrmStartAcct& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("开帐"));
            EXPECT_EQ((w.*button)->isEnabled(), enabledExpected);
            script.answer(QMessageBox::Ok);
            (w.*button)->click();
            w.BitBtn3->click();
        });
        NStartAcctClick(*main);
    }
    // Flag and date come back as one string, such as "1,2025-01-10", so a single comparison covers
    // both.
    QString settings() { return rows(db(), "SELECT IsStart, StartDate FROM AcctInfo"); }
};

} // namespace

TEST_F(StartOfAccountsTest, StartSetsTheFlagAndTheStartDateToTheBusinessDate)
{
    // The set has to look unstarted in the database and in the session before the start button is
    // pressed.
    db().execute("UPDATE AcctInfo SET IsStart = 0");
    core::Session().AcctSettings.IsStart = false;
    press(&TFrmStartAcct::BitBtn1);
    EXPECT_EQ(boxes(), QStringList({QStringLiteral("开帐成功!")}));
    EXPECT_EQ(settings(), "1,2025-01-10");
    EXPECT_TRUE(core::Session().AcctSettings.IsStart);
    EXPECT_EQ(core::Session().AcctSettings.StartDate, QDate(2025, 1, 10));
}

TEST_F(StartOfAccountsTest, UndoIsRefusedByABillOfTheListedKindsOnly)
{
    const struct {
        const char* what;
        const char* bill;
        const char* message;
    } cases[] = {
        {"a purchase bill", "INSERT INTO GoodsIn (BillNo, Dates) VALUES ('JH-1', '2025-01-02')", "已经有业务数据,不能反开帐"},
        {"an income bill", "INSERT INTO GoodsIncome (FundBillNo, Dates) VALUES ('QS-1', '2025-01-02')",
         "已经有业务数据,不能反开帐"},
        {"receipts, payments, expenses and adjustments",
         "INSERT INTO GoodsGet (FundBillNo, Dates) VALUES ('SK-1', '2025-01-02');"
         "INSERT INTO GoodsPay (FundBillNo, Dates) VALUES ('FK-1', '2025-01-02');"
         "INSERT INTO GoodsFare (FundBillNo, Dates) VALUES ('FY-1', '2025-01-02');"
         "INSERT INTO GoodstzAcct (FundBillNo, Dates) VALUES ('TZ-1', '2025-01-02')",
         "反开帐成功!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The start date differs from the business date 2025-01-10, so an undo that touched it
        // would show: a successful one gives "0,2024-01-01".
        exec("UPDATE AcctInfo SET IsStart = 1, StartDate = '2024-01-01'");
        core::Session().AcctSettings.IsStart = true;
        exec(c.bill);
        script.clear();
        press(&TFrmStartAcct::BitBtn2);
        EXPECT_EQ(boxes(), QStringList({QString::fromUtf8(c.message)}));
        const bool undone = QString::fromUtf8(c.message) == QStringLiteral("反开帐成功!");
        EXPECT_EQ(settings(), undone ? "0,2024-01-01" : "1,2024-01-01");
        EXPECT_EQ(core::Session().AcctSettings.IsStart, !undone);
        // A bill left behind by one case would decide the answer of the next, so both groups are
        // emptied.
        for (const QString& t : StartLockingBills()) db().execute("DELETE FROM " + t);
        exec("DELETE FROM GoodsGet; DELETE FROM GoodsPay; DELETE FROM GoodsFare; DELETE FROM GoodstzAcct");
    }
}

TEST_F(StartOfAccountsTest, AStartedSetCannotBeStartedAgain)
{
    core::Session().AcctSettings.IsStart = true;
    script.dialog<TFrmStartAcct>([](TFrmStartAcct& w) {
        EXPECT_FALSE(w.BitBtn1->isEnabled());
        EXPECT_TRUE(w.BitBtn2->isEnabled());
        w.BitBtn3->click();
    });
    NStartAcctClick(*main);
}
