/*
 * Drives data-bound edits, a navigator and a date edit against an account-set database and checks
 * that control, data set and stored row agree. The fixture opens a query over two rows and binds
 * two edits to it through one data source. Typing puts the query into Edit or Insert, post writes
 * the control's text to the database, and cancel brings the old text back. The date edit test sets
 * up its own query in the same way.
 */
#include "platform/db/Query.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DataControls.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestInstallation.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order, so the edits go before the form that becomes their
// parent, and before the source and query they are bound to. Keep id and balance declared last, or
// the form would delete members it did not allocate.
class DataControlsTest : public ::testing::Test, public test::AccountSetFixture {
protected:
    void SetUp() override
    {
        db->execute("insert into AccountSet (Id, BalanceSum) values ('现金', 10), ('银行', 20)");
        // Descending order makes 银行 with 20 the first record and 现金 with 10 the next one.
        q.setSql("select * from AccountSet order by Id desc");
        q.open();
        layout->addWidget(&id);
        layout->addWidget(&balance);
        id.setDataField(&source, "Id");
        balance.setDataField(&source, "BalanceSum");
        form.show();
        QApplication::setActiveWindow(&form);
    }
    db::Query q{db.get()};
    db::DataSource source{&q};
    QWidget form;
    QVBoxLayout* layout = new QVBoxLayout(&form);
    ui::DBEdit id, balance;
};

} // namespace

TEST_F(DataControlsTest, TypingEditsTheRecordAndPostingWritesTheText)
{
    EXPECT_EQ(id.text(), QStringLiteral("银行"));
    balance.setFocus();
    balance.selectAll();
    QTest::keyClicks(&balance, "25.5");
    EXPECT_EQ(q.state(), db::DataSetState::Edit);
    // The focus is still in balance, so post itself has to fetch the typed text.
    q.post();
    EXPECT_DOUBLE_EQ(db->scalar("select BalanceSum from AccountSet where Id='银行'").toDouble(), 25.5);
    q.next();
    EXPECT_EQ(id.text(), QStringLiteral("现金"));
    EXPECT_EQ(balance.text(), "10");
}

TEST_F(DataControlsTest, ARefusedValueKeepsTheTextAndTheRecordBeingEdited)
{
    test::DialogScript script;
    balance.setFocus();
    balance.selectAll();
    QTest::keyClicks(&balance, "abc");
    // The answer is queued first because the box opens inside setFocus.
    script.answer(QMessageBox::Ok);
    id.setFocus(); // leaving the control writes the text; the field refuses it
    EXPECT_EQ(script.texts(), QStringList({"'abc' is not a valid floating point value"}));
    EXPECT_EQ(balance.text(), "abc");
    EXPECT_EQ(q.state(), db::DataSetState::Edit);
    q.cancel();
    EXPECT_EQ(balance.text(), "20");
}

TEST_F(DataControlsTest, TypingIntoAnEmptyDataSetStartsANewRecordWithTheTypedText)
{
    db->execute("delete from AccountSet");
    // The delete went past the query, which learns of it only by reading again.
    q.requery();
    id.setFocus();
    // These characters have no key of their own, so they are sent as the text of one key event.
    QTest::sendKeyEvent(QTest::Click, &id, Qt::Key_unknown, QStringLiteral("农行"), Qt::NoModifier);
    EXPECT_EQ(q.state(), db::DataSetState::Insert);
    EXPECT_EQ(id.text(), QStringLiteral("农行"));
    q.post();
    EXPECT_EQ(db->scalar("select Id from AccountSet").toString(), QStringLiteral("农行"));
}

TEST_F(DataControlsTest, TheNavigatorAsksBeforeItMoves)
{
    ui::DBNavigator nav;
    nav.setDataSource(&source);
    QStringList log;
    nav.beforeAction = [&](ui::DBNavigator::Button b) {
        log << QString("before %1").arg(b);
        // The abort stops the move, so the log has "before 3" without an "after 3".
        if (b == ui::DBNavigator::Last) throw sys::EAbort();
    };
    nav.afterAction = [&](ui::DBNavigator::Button b) { log << QString("after %1").arg(b); };
    nav.click(ui::DBNavigator::Next);
    EXPECT_EQ(id.text(), QStringLiteral("现金"));
    nav.button(ui::DBNavigator::First)->click();
    nav.button(ui::DBNavigator::Last)->click(); // refused: stays
    EXPECT_EQ(id.text(), QStringLiteral("银行"));
    EXPECT_EQ(log, QStringList({"before 2", "after 2", "before 0", "after 0", "before 3"}));
}

TEST(DBDateEdit, AnEmptyDateShowsBlankAndStaysEmpty)
{
    test::AccountSetFixture f;
    f.db->execute("insert into Monstat (Years, Months) values (2024, 1), (2024, 2)");
    f.db->execute("update Monstat set Dates='2024-02-29' where Months=2");
    db::Query q(f.db.get());
    q.setSql("select * from Monstat order by Months");
    q.open();
    db::DataSource source(&q);
    ui::DBDateEdit edit;
    edit.setDataField(&source, "Dates");
    EXPECT_EQ(edit.text().trimmed(), "");
    q.edit();
    q.post(); // nothing typed: the date stays empty
    EXPECT_TRUE(f.db->scalar("select Dates from Monstat where Months=1").isNull());
    q.next();
    EXPECT_EQ(edit.date(), QDate(2024, 2, 29));
    q.edit();
    edit.setDate(QDate(2024, 3, 1));
    q.post();
    EXPECT_EQ(f.db->scalar("select Dates from Monstat where Months=2").toString(), "2024-03-01");
}
