/*
 * Drives a dated condition dialog by script and runs the condition it builds against stored rows.
 * Confirming the sample dialog turns its period and text box into WhereText and CaptionText; the
 * test then puts that condition into a select and checks which rows come back. A handler for the
 * dialog has to be given to the script before the exec it drives.
 */
#include "framework/bases/uBaseCond.h"
#include "platform/db/Query.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QDateEdit>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace framework;

namespace {

// A dated condition dialog with one text filter, as the query dialogs are built.
class TFrmSampleCond : public TFrmBaseCond {
public:
    TFrmSampleCond()
    {
        AddPeriod();
        EditBrief = new QLineEdit(Panel1);
    }
    void BtConfirmClick() override
    {
        // The period is assigned first and the text filter is ANDed onto it, so an empty box
        // leaves a condition on the dates alone.
        WhereText = PeriodCondition();
        if (!EditBrief->text().isEmpty()) {
            WhereText &= db::Condition::contains("Brief", EditBrief->text());
            CaptionText = QStringLiteral("摘要:") + EditBrief->text();
        }
        SetModalResult(QDialog::Accepted);
    }
    QLineEdit* EditBrief;
};

class BaseCondTest : public ::testing::Test, public test::SessionFixture {};

} // namespace

TEST_F(BaseCondTest, ThePeriodStartsAtTheBusinessMonthAndTakesWholeDays)
{
    // The rows sit on the edges of the period: its first day, the evening of its last day, the day
    // after, the day before, and a text holding both a wildcard and a quote.
    db().execute("insert into GsInOutDlt (Dates, Brief) values ('2024-03-01', 'a'), ('2024-03-15 18:30:00', 'b'), "
                 "('2024-03-16', 'c'), ('2024-02-29', 'd'), ('2024-03-10', '100%''s')");
    test::DialogScript script;
    TFrmSampleCond dialog;
    script.dialog<TFrmSampleCond>([](TFrmSampleCond& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("查询条件"));
        EXPECT_EQ(d.DateFrom->date(), QDate(2024, 3, 1));
        EXPECT_EQ(d.DateTo->date(), QDate(2024, 3, 15));
        EXPECT_EQ(d.DateCaption(), QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
        d.BtConfirmClick();
    });
    ASSERT_EQ(ui::DialogService::exec(&dialog), QDialog::Accepted);
    db::Query q(&db());
    q.setSql("select Brief from GsInOutDlt", dialog.WhereText, " order by Dates");
    q.open();
    EXPECT_EQ(q.recordCount(), 3); // a, 100%'s, b (the evening of the last day counts)

    TFrmSampleCond filtered;
    script.dialog<TFrmSampleCond>([](TFrmSampleCond& d) {
        // Of the three rows inside the period, one contains this text, so the count below is 1.
        d.EditBrief->setText("%'s");
        d.BtConfirmClick();
    });
    ui::DialogService::exec(&filtered);
    q.setSql("select Brief from GsInOutDlt", filtered.WhereText);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("Brief").asString(), "100%'s");
    EXPECT_EQ(filtered.CaptionText, QStringLiteral("摘要:%'s"));
}
