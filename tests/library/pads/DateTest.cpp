// The calendar's date arithmetic and month page: steps that clamp or roll, impossible dates,
// where a month lies on its six-week page and the week numbers of the rows.

#include "library/pads/QvDate.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Replaces the clock for one scope. The day is captured by value, so the function does not depend
// on the caller's temporary. The destructor also runs when a failed assertion leaves the test
// early; it puts back the real clock and not an earlier replacement, so two of these should not be
// nested.
struct TodayFixed {
    explicit TodayFixed(const QDate& day) { TqvDate::Today = [day] { return day; }; }
    ~TodayFixed() { TqvDate::Today = [] { return QDate::currentDate(); }; }
};

// Also takes a calendar page, which is how the page tests below read their date.
QString text(const TqvDate& d)
{
    return d.GetDate().isValid() ? d.GetDate().toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("none");
}

} // namespace

TEST(CalendarDate, StepsClampToTheTargetMonthOrRollIntoTheNext)
{
    // The step is a pointer to a member function, so one loop covers them all. Month and year
    // steps clamp the day, as 31 January to 28 or 29 February, while day and week steps run on
    // into the next month. The last two rows hold the century rule: 2000 is a leap year, being
    // divisible by 400, and 1900 is not.
    struct Case {
        const char* from;
        void (TqvDate::*step)();
        const char* expected;
    } cases[] = {
        {"2014-01-31", &TqvDate::NextMonth, "2014-02-28"},
        {"2012-01-31", &TqvDate::NextMonth, "2012-02-29"},
        {"2014-01-31", &TqvDate::NextDay, "2014-02-01"},
        {"2012-02-29", &TqvDate::NextYear, "2013-02-28"},
        {"2012-02-29", &TqvDate::PrevYear, "2011-02-28"},
        {"2014-03-31", &TqvDate::PrevMonth, "2014-02-28"},
        {"2014-01-01", &TqvDate::PrevDay, "2013-12-31"},
        {"2014-03-03", &TqvDate::PrevWeek, "2014-02-24"},
        {"2014-12-28", &TqvDate::NextWeek, "2015-01-04"},
        {"2014-12-15", &TqvDate::NextMonth, "2015-01-15"},
        {"2015-01-15", &TqvDate::PrevMonth, "2014-12-15"},
        {"2000-02-28", &TqvDate::NextDay, "2000-02-29"},
        {"1900-02-28", &TqvDate::NextDay, "1900-03-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        TqvDate d;
        d.SetDate(QDate::fromString(QString::fromLatin1(c.from), QStringLiteral("yyyy-MM-dd")));
        (d.*c.step)();
        EXPECT_EQ(text(d), QString::fromLatin1(c.expected));
    }
}

TEST(CalendarDate, ShiftDateCarriesYearsBothWays)
{
    // Fourteen months from November 2014 is month 25, which is January two years on; fourteen back
    // from February is December 2012. The fourth and fifth rows differ in roll alone: 31 January
    // plus 31 days is 3 March with it and stays on 31 January without it. Going back across months
    // works without roll, as the third row shows.
    struct Case {
        TDateParts from;
        int days, months, years;
        bool roll;
        TDateParts expected;
    } cases[] = {
        {{2014, 11, 30}, 0, 14, 0, false, {2016, 1, 30}},
        {{2014, 2, 10}, 0, -14, 0, false, {2012, 12, 10}},
        {{2014, 3, 1}, -31, 0, 0, false, {2014, 1, 29}},
        {{2014, 1, 31}, 31, 0, 0, true, {2014, 3, 3}},
        {{2014, 1, 31}, 31, 0, 0, false, {2014, 1, 31}},
        {{2014, 3, 10}, 0, 0, -1, false, {2013, 3, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.Year << '-' << c.from.Month << '-' << c.from.Day << " +" << c.days
                                        << "d " << c.months << "m");
        EXPECT_EQ(ShiftDate(c.days, c.months, c.years, c.roll, c.from), c.expected);
    }
}

// Month and day are treated differently: month 13 or 0 carries into the neighbouring year and a
// day too large is clamped, but day 0 leaves no date at all, with year 0 and an empty text.
TEST(CalendarDate, PartsThatFormNoDateAreNoDate)
{
    TqvDate d;
    int changes = 0;
    d.OnChange = [&](TqvDate&) { ++changes; };
    d.SetParts(2014, 2, 31);
    EXPECT_EQ(text(d), "2014-02-28") << "a day past the month's end becomes its last day";
    d.SetParts(2014, 13, 5);
    EXPECT_EQ(text(d), "2015-01-05");
    d.SetParts(2014, 0, 5);
    EXPECT_EQ(text(d), "2013-12-05");
    d.SetParts(2014, 3, 0);
    EXPECT_FALSE(d.GetDate().isValid());
    EXPECT_EQ(d.Year(), 0);
    EXPECT_EQ(d.DateText(), "");
    d.SetDate(QDate(1899, 12, 30));
    EXPECT_FALSE(d.GetDate().isValid()) << "the platform's day 0 is no date";
    // The date is already empty here, so setting an empty one is no change. The count is compared
    // with its value just before, which keeps the check independent of how often the earlier steps
    // fired.
    const int before = changes;
    d.SetDate(QDate());
    EXPECT_EQ(changes, before) << "nothing changed, nothing fired";
    d.SetParts(2014, 3, 1);
    EXPECT_EQ(d.DateText(), "2014-3-1") << "year-month-day, no leading zeros";
    // The result tells which part comes first: 0 for the day, 1 for the month, 2 for the year.
    EXPECT_EQ(DateOrderOf(QStringLiteral("dd/MM/yyyy")), 0);
    EXPECT_EQ(DateOrderOf(QStringLiteral("M/d/yy")), 1);
    EXPECT_EQ(DateOrderOf(ShortDateFormat), 2);
}

// Cells run from 1 to 42. In March 2014 with weeks from Monday the 1st is cell 6, so the last day
// is 6 + 31 - 1 = 36, cell 1 shows 24 February and cell 42 shows 42 - 36 = 6 April. Class -1 marks
// the previous month and 1 the next.
TEST(CalendarPage, LaysMonthsOutOnSixWeeks)
{
    TodayFixed today(QDate(2014, 3, 12));
    struct Case {
        int year, month;
        TWeekDay start;
        int firstIndex, lastIndex;
        std::vector<std::pair<int, int>> cells; // cell, day shown
    } cases[] = {
        // 1 March 2014 is a Saturday.
        {2014, 3, TWeekDay::Mon, 6, 36, {{1, 24}, {2, 25}, {3, 26}, {4, 27}, {5, 28}, {6, 1}, {36, 31}, {37, 1}, {42, 6}}},
        // 1 December 2014 is a Monday: no row of the previous month.
        {2014, 12, TWeekDay::Mon, 1, 31, {{1, 1}, {31, 31}, {32, 1}}},
        {2014, 3, TWeekDay::Sun, 7, 37, {{1, 23}, {7, 1}, {38, 1}}},
        {2015, 2, TWeekDay::Sun, 1, 28, {{1, 1}, {28, 28}, {29, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << " from " << int(c.start));
        TQvCalendarDate page;
        page.SetStartOfWeek(c.start);
        page.SetParts(c.year, c.month, 1);
        EXPECT_EQ(page.FirstIndex(), c.firstIndex);
        EXPECT_EQ(page.LastIndex(), c.lastIndex);
        for (const auto& [cell, day] : c.cells) EXPECT_EQ(page.Cells(cell), day) << "cell " << cell;
        // A month that starts in cell 1 has no cell before it to ask about.
        if (c.firstIndex > 1) EXPECT_EQ(page.CellClass(c.firstIndex - 1), -1);
        EXPECT_EQ(page.CellClass(c.lastIndex + 1), 1);
        EXPECT_EQ(page.CurrentCell(), c.firstIndex);
    }
    TQvCalendarDate march;
    march.SetParts(2014, 3, 12);
    // Uses the day fixed at the top: 12 March is cell 6 + 12 - 1 = 17.
    EXPECT_EQ(march.TodayCell(), 17);
    EXPECT_EQ(march.CellWeekDay(6), TWeekDay::Sat);
    EXPECT_EQ(march.CellWeekDay(14), TWeekDay::Sun);
    march.SetParts(2014, 6, 1);
    EXPECT_EQ(march.TodayCell(), 255) << "today is not on June's page";
}

TEST(CalendarPage, NumbersWeeksAcrossTheYearsEnd)
{
    // The number depends on the page as well as the week: the row of 29 December 2014 is 53 on
    // December's page and 1 on January's. The week holding 1 January counts as week 1, so these
    // are not ISO numbers; ISO puts 1 January 2016 in week 53.
    struct Case {
        int year, month;
        int weeks[6];
    } cases[] = {
        {2014, 3, {9, 10, 11, 12, 13, 14}},
        {2014, 12, {49, 50, 51, 52, 53, 1}},
        {2015, 1, {1, 2, 3, 4, 5, 6}},
        {2016, 1, {1, 2, 3, 4, 5, 6}},
        {2015, 12, {49, 50, 51, 52, 53, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month);
        TQvCalendarDate page;
        page.SetParts(c.year, c.month, 10);
        for (int row = 1; row <= 6; ++row) EXPECT_EQ(page.Weeks(row), c.weeks[row - 1]) << "row " << row;
    }
}

TEST(CalendarPage, KeepsItsPageUntilTheDateLeavesIt)
{
    TQvCalendarDate page;
    page.SetParts(2014, 3, 3);
    ASSERT_EQ(page.CurrentCell(), 8);
    // Staying on the page: the grey cell of 28 February is taken without a new page.
    page.PrevWeek();
    EXPECT_EQ(text(page), "2014-02-24");
    EXPECT_FALSE(page.PageRebuilt());
    EXPECT_EQ(page.FirstIndex(), 6);
    EXPECT_EQ(page.CurrentCell(), 1);
    EXPECT_EQ(page.CellClass(page.CurrentCell()), -1);
    page.PrevDay();
    EXPECT_TRUE(page.PageRebuilt()) << "off the page: February's page";
    EXPECT_EQ(page.Month(), 2);

    // Next month from a grey cell counts from the page's month.
    TQvCalendarDate grey;
    grey.SetParts(2014, 3, 3);
    grey.PrevWeek();
    // The date is 24 February but the page is March's, so the step leads to April. Counted from
    // the date it would give 24 March.
    grey.NextMonth();
    EXPECT_EQ(text(grey), "2014-04-24");
    EXPECT_TRUE(grey.PageRebuilt());

    // Switching months at once: leaving the month turns the page.
    TQvCalendarDate switching;
    // Set before the date moves, as it decides whether the step below may stay on March's page.
    switching.StayOnPage = false;
    switching.SetParts(2014, 3, 3);
    switching.PrevWeek();
    EXPECT_TRUE(switching.PageRebuilt());
    EXPECT_EQ(switching.Month(), 2);
    EXPECT_EQ(switching.CellClass(switching.CurrentCell()), 0);

    TQvCalendarDate clicked;
    clicked.SetParts(2014, 3, 10);
    // With the 1st in cell 6, cell 12 is day 12 - 6 + 1 = 7.
    clicked.SetCurrentCell(12);
    EXPECT_EQ(text(clicked), "2014-03-07");
}
