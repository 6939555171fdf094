// The lists of the closed months, each opened from its menu item over stored months of two
// years: every month at opening, narrowed by year, by month, by both or by neither, an empty list
// for a month not closed, a year or month that is no whole number refused before anything runs,
// the captions and the footers; and the template rows of the period analyses' six modules.

#include "queries/statistics/periods/uMonAcctStat.h"
#include "queries/statistics/periods/uMonGainStat.h"
#include "queries/statistics/periods/uMonStat.h"
#include "tests/queries/statistics/PeriodAnalysesFixture.h"
#include "tests/support/TemplateRowsFixture.h"

#include <QLineEdit>

namespace test {
namespace {

using queries::TClosedMonths;

// Fills the three tables of closed months with the same four months, then puts each list window
// through one shared set of searches. The searches work on the common base TClosedMonths, so the
// two child windows and the modal one are checked by the same code. Each window must be freshly
// opened when it gets there, because the first checks read its opening state.
class ClosedMonthsTest : public PeriodAnalysesFixture {
protected:
    void InstallBooks() override
    {
        PeriodAnalysesFixture::InstallBooks();
        const int months[][2] = {{2023, 12}, {2024, 1}, {2024, 2}, {2024, 3}};
        // The stored figures are 10.5, 21, 31.5 and 42, all different, so a footer over the wrong
        // months gives a wrong sum.
        int n = 0;
        for (const auto& m : months) {
            ++n;
            // One value goes into every figure column; the tests tell months apart, not columns.
            const db::Params p{{":y", m[0]}, {":m", m[1]}, {":v", n * 10.5}};
            db().execute(QStringLiteral("INSERT INTO Monstat (Years, Months, Dates, OutSum, CostSum, StockSum) "
                                        "VALUES (:y, :m, '2024-01-01', :v, :v, :v)"),
                         p);
            db().execute(QStringLiteral("INSERT INTO MonGainStat (Years, Months, Dates, GetSum, GainSum) "
                                        "VALUES (:y, :m, '2024-01-01', :v, :v)"),
                         p);
            db().execute(QStringLiteral("INSERT INTO MonAcctStat (Years, Months, Dates, StockSum, Balance) "
                                        "VALUES (:y, :m, '2024-01-01', :v, :v)"),
                         p);
        }
    }
    static QStringList months(TClosedMonths* w) { return rows(w, {"Years", "Months"}); }

    // The searches every member answers alike; `summed` is a column with a footer sum (empty:
    // none of its figures is summed).
    void searches(TClosedMonths* w, const char* summed)
    {
        // The boxes are already filled with 2024 and 3 and the caption repeats them, but they
        // don't narrow the list until the search button is pressed.
        EXPECT_EQ(w->EditYear->text(), QStringLiteral("2024"));
        EXPECT_EQ(w->EditMonth->text(), QStringLiteral("3"));
        EXPECT_EQ(w->CaptionText, QStringLiteral("年份:2024 月份:3"));
        EXPECT_EQ(months(w), (QStringList{"2023|12", "2024|1", "2024|2", "2024|3"})) << "every month at opening";
        const struct {
            const char* year;
            const char* month;
            QStringList listed;
            const char* caption;
        } cases[] = {
            {"2024", "", {"2024|1", "2024|2", "2024|3"}, "年份:2024"},
            {"", "12", {"2023|12"}, " 月份:12"},
            {"2024", "2", {"2024|2"}, "年份:2024 月份:2"},
            {" ", "", {"2023|12", "2024|1", "2024|2", "2024|3"}, ""},
            {"2024", "5", {}, "年份:2024 月份:5"},
        };
        // A box left empty or holding only a blank sets no condition. The space before the month
        // in the caption stays even without a year, as the case "12" expects.
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.year) + "/" + c.month);
            w->EditYear->setText(QString::fromLatin1(c.year));
            w->EditMonth->setText(QString::fromLatin1(c.month));
            w->BitBtn1->click();
            EXPECT_EQ(months(w), c.listed);
            EXPECT_EQ(w->CaptionText, QString::fromUtf8(c.caption));
            // The expected footer is added up from the rows just listed: for 2024 that is 21 +
            // 31.5 + 42 = 94.5, and 0 when the list is empty.
            if (*summed) {
                double sum = 0;
                for (const QString& r : rows(w, {QString::fromLatin1(summed)})) sum += r.toDouble();
                EXPECT_NEAR(footerValue(w, summed), sum, 1e-9);
            }
        }
        // An empty text, not a zero, is expected where the column has no footer sum.
        if (!*summed) EXPECT_EQ(footer(w, QStringLiteral("StockSum")), QString());
        // Text that is no whole number never reaches the statement.
        const QStringList before = months(w);
        // Each pair has one bad box. 13 is a whole number but no month, and is refused like the
        // texts.
        for (const auto& [year, month] : {std::pair{"20x4", ""}, std::pair{"2024", "1x"}, std::pair{"2024", "13"}}) {
            // Drops earlier messages, so the count of one below belongs to this search alone.
            script.clear();
            w->EditYear->setText(QString::fromLatin1(year));
            w->EditMonth->setText(QString::fromLatin1(month));
            // The message box blocks the click until it is answered, so the answer is queued
            // first.
            script.answer(QMessageBox::Ok);
            w->BitBtn1->click();
            ASSERT_EQ(script.texts().size(), 1);
            EXPECT_TRUE(script.texts().first().contains(QStringLiteral("必须是"))) << script.texts().first().toStdString();
            EXPECT_EQ(months(w), before);
        }
    }
};

TEST_F(ClosedMonthsTest, TheMonthlyResultAndPositionListsNarrowByYearAndMonth)
{
    auto* gain = open<queries::TFrmMonGainStat>("N50");
    ASSERT_TRUE(gain);
    searches(gain, "GainSum");
    auto* position = open<queries::TFrmMonAcctStat>("N53");
    ASSERT_TRUE(position);
    // The empty name makes searches expect no footer sum in the position list.
    searches(position, "");
}

TEST_F(ClosedMonthsTest, TheBusinessAmountsAreListedInAModalWindow)
{
    // The checks run inside the dialog handler; without this flag the test would pass even if the
    // window never appeared.
    bool shown = false;
    script.dialog<queries::TFrmMonStat>([&](queries::TFrmMonStat& w) {
        shown = true;
        searches(&w, "OutSum");
        // Closes the modal window; the menu action triggered below returns only after that.
        w.BtExitClick();
    });
    main.Item(QStringLiteral("NQryMonStat"))->trigger();
    EXPECT_TRUE(shown);
    // The modal list must not leave a child window behind in the main window.
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(ClosedMonthsTest, NothingClosedGivesEmptyLists)
{
    // The rows go before the window is opened, because the list is read at opening.
    db().execute(QStringLiteral("DELETE FROM MonGainStat"));
    auto* gain = open<queries::TFrmMonGainStat>("N50");
    EXPECT_TRUE(months(gain).isEmpty());
    EXPECT_EQ(footerValue(gain, "GainSum"), 0);
}

class PeriodTemplateRowsTest : public TemplateRowsFixture {};

// Reads the template rows only and opens no window, hence the other fixture. For each module it
// follows the module code to its caption, its one table, that table's columns and the users'
// rights.
TEST_F(PeriodTemplateRowsTest, EachModuleHasItsCaptionLayoutAndRights)
{
    const struct {
        const char* module;
        const char* caption;
        const char* listed; // what the window lists, whose columns the layout may show
    } modules[] = {
        {"FrmMonGainStat1", "经营状况分析(时间段)", "SELECT '' AS ItemName, 0 AS ItemSum, 0 AS TotalSum"},
        {"FrmMonAcctStat1", "资产负债分析(时间段)", "SELECT '' AS ItemName, 0 AS ItemSum, 0 AS TotalSum"},
        {"FrmMonGainDlt", "损益明细", "SELECT '' AS Dates, '' AS BillNo, '' AS Optype, 0 AS AddSum, 0 AS DecSum"},
        {"FrmMonStat", "月业务金额统计", "SELECT * FROM Monstat"},
        {"FrmMonGainStat", "月经营状况分析", "SELECT * FROM MonGainStat"},
        {"FrmMonAcctStat", "月资产负债统计", "SELECT * FROM MonAcctStat"},
    };
    for (const auto& m : modules) {
        SCOPED_TRACE(m.module);
        const db::Params p{{":m", QString::fromLatin1(m.module)}};
        EXPECT_EQ(rows("SELECT ModuleName FROM SystemModule WHERE ModuleCode = :m", p), QStringList{QString::fromUtf8(m.caption)});
        const QStringList tables = rows("SELECT TableCode FROM ModuleTable WHERE ModuleCode = :m", p);
        // Exactly one table per module is required, since the layout below is looked up by the
        // first one.
        ASSERT_EQ(tables.size(), 1);
        // The layout may name only columns that the list's SELECT returns. Layout names are
        // lowered before the lookup, so a difference in case doesn't count.
        const QSet<QString> listed = columnsOf(QString::fromUtf8(m.listed));
        const QStringList layout = rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t ORDER BY TableOrder",
                                        {{":t", tables.first()}});
        EXPECT_GE(layout.size(), 2);
        for (const QString& column : layout) EXPECT_TRUE(listed.contains(column.toLower())) << column.toStdString();
        // Joins each user's rights and menu path into one text, so a single comparison covers
        // them. Exactly two users are expected, 000000 and Admin, with √ in RBrow, RPrint and
        // RFace and ⊙ in RAdd.
        EXPECT_EQ(rows("SELECT UseCode || ':' || RBrow || RPrint || RFace || RAdd || ':' || Sortmst || '/' || Sortdlt "
                       "FROM UserModule WHERE ModuleId = :m ORDER BY UseCode",
                       p),
                  (QStringList{"000000:√√√⊙:查帐/统计报表", "Admin:√√√⊙:查帐/统计报表"}));
    }
}

} // namespace
} // namespace test
