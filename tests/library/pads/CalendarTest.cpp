// The calendar on a form and the date pad of a date edit, driven by keys and clicks: moving the
// date, turning pages, accepting and abandoning, the year editor, and what the edit shows.

#include "library/pads/QvCalendar.h"
#include "library/pads/QvDatePad.h"
#include "library/pads/QvEdit.h"
#include "library/pads/SharedPads.h"
#include "tests/library/pads/PadTestSupport.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QSpinBox>
#include <QWindow>

using namespace qv;

namespace {

// Takes the calendar's base type, so one helper reads both the calendar on the form and the date
// pad. A calendar without a date gives "none" rather than an empty string.
QString shown(const TQvCustomCalendar& c)
{
    return c.Date().isValid() ? c.Date().toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("none");
}

class CalendarOnForm : public testing::Test {
protected:
    // The date is set before the handlers are attached, so the counters hold nothing but what a
    // test itself does. The form has room for the whole calendar: 155 by 141 pixels placed at (10,
    // 10) end inside 200 by 180.
    void SetUp() override
    {
        calendar = new TQvCalendar(&form);
        calendar->move(10, 10);
        calendar->SetDate(QDate(2014, 3, 12));
        calendar->OnAccept = [this](TQvCustomCalendar*) { ++accepted; };
        calendar->OnCancel = [this](TQvCustomCalendar*) { ++cancelled; };
        form.resize(200, 180);
        padtest::showActive(form, calendar);
    }

    QWidget form;
    // A child of the form, which deletes it, so the raw pointer needs no cleanup.
    TQvCalendar* calendar;
    int accepted = 0;
    int cancelled = 0;
};

} // namespace

TEST_F(CalendarOnForm, KeysMoveTheDateAndAcceptOrAbandonIt)
{
    EXPECT_EQ(calendar->size(), QSize(155, 141));
    // The rows build on one another: a key starts from the date the row before it left. Left and
    // right go a day, up and down a week, the page keys a month, or a year with Ctrl. Every second
    // row undoes the one before, so the table ends on 12 March 2014 again.
    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        const char* date;
    } steps[] = {
        {Qt::Key_Left, {}, "2014-03-11"},
        {Qt::Key_Right, {}, "2014-03-12"},
        {Qt::Key_Up, {}, "2014-03-05"},
        {Qt::Key_Down, {}, "2014-03-12"},
        {Qt::Key_PageUp, {}, "2014-02-12"},
        {Qt::Key_PageDown, {}, "2014-03-12"},
        {Qt::Key_PageUp, Qt::ControlModifier, "2013-03-12"},
        {Qt::Key_PageDown, Qt::ControlModifier, "2014-03-12"},
    };
    for (const Step& s : steps) {
        padtest::key(s.key, s.mods);
        EXPECT_EQ(shown(*calendar), QString::fromLatin1(s.date)) << "after key " << s.key;
    }
    padtest::key(Qt::Key_Home);
    EXPECT_EQ(calendar->Date(), QDate::currentDate());
    // The sum is zero only if neither handler ran: moving by keys, even to today, decides nothing
    // yet.
    EXPECT_EQ(accepted + cancelled, 0);
    padtest::key(Qt::Key_Return);
    EXPECT_EQ(accepted, 1);
    padtest::key(Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
}

// 3 March 2014 is a Monday in cell 8, since the 1st lies in cell 6. A week back is 24 February in
// cell 1, still on March's page. One more day back falls off the page, so February's is built, and
// there the 23rd is cell 6 + 23 - 1 = 28.
TEST_F(CalendarOnForm, KeepsItsPageWhileMonthSwitchIsOff)
{
    calendar->SetDate(QDate(2014, 3, 3));
    padtest::key(Qt::Key_Up);
    EXPECT_EQ(shown(*calendar), "2014-02-24");
    EXPECT_EQ(calendar->CalendarDate().FirstIndex(), 6) << "still March's page";
    EXPECT_EQ(calendar->CalendarDate().CurrentCell(), 1) << "the grey cell is selected";
    padtest::key(Qt::Key_Left);
    EXPECT_EQ(calendar->CalendarDate().Month(), 2);
    EXPECT_EQ(calendar->CalendarDate().FirstIndex(), 6) << "off the page: February 2014 starts on a Saturday too";
    EXPECT_EQ(calendar->CalendarDate().CurrentCell(), 28);

    // The option is added to those already set, and the date returns to 3 March first. The same
    // key then meets the same page as above, and the different outcome comes from the option
    // alone.
    calendar->SetOptions(calendar->Options() | coMonthSwitch);
    calendar->SetDate(QDate(2014, 3, 3));
    padtest::key(Qt::Key_Up);
    EXPECT_EQ(calendar->CalendarDate().CellClass(calendar->CalendarDate().CurrentCell()), 0)
        << "with month switching the page follows the month";
}

// A click on a day moves the date and accepts it, while the arrows just move it. The running value
// of accepted tells the two apart, so the order of the clicks matters.
TEST_F(CalendarOnForm, ClicksChooseDaysAndTurnMonths)
{
    // Cell 20 of March 2014's page (Monday first) is the 15th.
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->CellRect(20).center());
    EXPECT_EQ(shown(*calendar), "2014-03-15");
    EXPECT_EQ(accepted, 1);
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->NextArrowRect().center());
    EXPECT_EQ(shown(*calendar), "2014-04-15");
    // Ctrl makes the arrow step a year, as it does for the page keys.
    QTest::mouseClick(calendar, Qt::LeftButton, Qt::ControlModifier, calendar->PrevArrowRect().center());
    EXPECT_EQ(shown(*calendar), "2013-04-15");
    EXPECT_EQ(accepted, 1) << "turning pages accepts nothing";
    // A grey cell of another month (April 2013 ends in cell 30) does nothing without full
    // display or month switching.
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->CellRect(42).center());
    EXPECT_EQ(shown(*calendar), "2013-04-15");
    // Pressed on a day and released outside the grid: the remembered day is accepted, unless
    // leaving cancels.
    calendar->SetOptions(calendar->Options() | coCancelIfOut);
    // Cell 10 is 10 April 2013, because that month starts on a Monday in cell 1. Had the press
    // been accepted, both the date and the counter would have changed.
    QTest::mousePress(calendar, Qt::LeftButton, {}, calendar->CellRect(10).center());
    QTest::mouseMove(calendar, QPoint(2, calendar->height() - 2));
    QTest::mouseRelease(calendar, Qt::LeftButton, {}, QPoint(2, calendar->height() - 2));
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(shown(*calendar), "2013-04-15");
    calendar->SetOptions(calendar->Options() | coShowTodayBtn);
    // The button's rectangle is asked for after its option is on. coCancelIfOut is still set and
    // does not hinder a click that ends on the button.
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->TodayButtonRect().center());
    EXPECT_EQ(calendar->Date(), QDate::currentDate());
    EXPECT_EQ(accepted, 2);
}

// Columns count from 1. With weeks from Monday, 1 March 2014, a Saturday, stands in column 6; with
// weeks from Sunday it stands in column 7. Changing the first weekday must therefore lay out the
// page again as well as rename the headers.
TEST_F(CalendarOnForm, HeadsItsColumnsWithTheChineseWeekdays)
{
    QStringList header;
    for (int c = 1; c <= 7; ++c) header << calendar->HeaderText(c);
    EXPECT_EQ(header.join(u' '), QStringLiteral("一 二 三 四 五 六 日"));
    calendar->SetBeginingOfWeek(TWeekDay::Sun);
    EXPECT_EQ(calendar->HeaderText(1), QStringLiteral("日"));
    EXPECT_EQ(calendar->CalendarDate().FirstIndex(), 7);
    EXPECT_EQ(calendar->TitleText(), QStringLiteral(" 三月, 2014 "));
}

TEST_F(CalendarOnForm, TheYearEditorTakesOnlyNavigationKeys)
{
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->YearPartRect().center());
    QSpinBox* year = calendar->YearSpin();
    // Asserted rather than expected, as the lines below dereference the pointer.
    ASSERT_NE(year, nullptr);
    ASSERT_TRUE(year->isVisible());
    EXPECT_EQ(year->value(), 2014);
    padtest::type(QStringLiteral("19"));
    EXPECT_EQ(year->value(), 2014) << "typed characters are dropped";
    // Up adds one year, and Return hands 2015 to the calendar, which keeps month and day, hides
    // the editor and takes the focus back.
    padtest::key(Qt::Key_Up);
    padtest::key(Qt::Key_Return);
    EXPECT_FALSE(year->isVisible());
    EXPECT_EQ(shown(*calendar), "2015-03-12");
    EXPECT_EQ(QApplication::focusWidget(), calendar);
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->YearPartRect().center());
    padtest::key(Qt::Key_Escape);
    EXPECT_FALSE(year->isVisible());
    EXPECT_EQ(cancelled, 1) << "Esc in the year editor abandons the calendar's choice";
}

namespace {

// Two edits side by side: date has the text under test, and next is a place elsewhere to click and
// the edit nearer the right edge.
class DateEdit : public testing::Test {
protected:
    void SetUp() override
    {
        auto* row = new QHBoxLayout(&form);
        date = new TQvEdit(&form);
        date->SetDataType(TEditDataType::edtDate);
        date->setText(QStringLiteral("2014-03-12"));
        next = new TQvEdit(&form);
        row->addWidget(date);
        row->addWidget(next);
        form.resize(300, 40);
        padtest::showActive(form, date);
    }

    // Opens the pad with the keypad plus, which needs the focus on the edit. The shared pad may
    // exist while hidden, so its visibility is checked too. Null means it did not open, and
    // callers assert on that first.
    TQvDatePad* open()
    {
        padtest::key(Qt::Key_Plus, Qt::KeypadModifier);
        TQvDatePad* pad = SharedDatePad();
        return pad && pad->isVisible() ? pad : nullptr;
    }

    QWidget form;
    TQvEdit* date;
    TQvEdit* next;
};

} // namespace

TEST_F(DateEdit, ThePadOpensOnTheEditsDateAndWritesTheChosenOne)
{
    TQvDatePad* pad = open();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->Caller, date);
    EXPECT_EQ(shown(*pad), "2014-03-12");
    EXPECT_EQ(pad->height(), pad->RowHeight() * 8 + 12) << "the pad sizes itself to its font";
    padtest::key(Qt::Key_Left);
    // While the pad is open the edit is written without leading zeros; accepting writes them, as
    // in 2014-04-11 below. The text thus tells a date being followed from an accepted one.
    EXPECT_EQ(date->text(), "2014-3-11") << "the edit follows the pad";
    padtest::key(Qt::Key_PageDown);
    padtest::key(Qt::Key_Return);
    EXPECT_FALSE(pad->isVisible());
    EXPECT_EQ(date->text(), "2014-04-11");
    EXPECT_EQ(QApplication::focusWidget(), date);
}

// Two weeks down from the 12th is the 26th. Esc brings back the text as it stood, with the leading
// zero that the text written while following the pad lacks.
TEST_F(DateEdit, EscGivesTheEditItsTextBack)
{
    TQvDatePad* pad = open();
    ASSERT_NE(pad, nullptr);
    padtest::key(Qt::Key_Down);
    padtest::key(Qt::Key_Down);
    EXPECT_EQ(date->text(), "2014-3-26");
    padtest::key(Qt::Key_Escape);
    EXPECT_FALSE(pad->isVisible());
    EXPECT_EQ(date->text(), "2014-03-12");
    EXPECT_FALSE(date->PadVisible());
}

TEST_F(DateEdit, APressElsewhereAbandonsTheChoice)
{
    TQvDatePad* pad = open();
    ASSERT_NE(pad, nullptr);
    padtest::key(Qt::Key_Right);
    // The click goes to the window and not straight to the widget, so Qt has to find the receiver
    // itself. The point must therefore be in the form's coordinates.
    const QPoint elsewhere = next->mapTo(&form, next->rect().center());
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, elsewhere);
    QApplication::processEvents();
    EXPECT_FALSE(pad->isVisible());
    EXPECT_EQ(date->text(), "2014-03-12");
}

TEST_F(DateEdit, AYearBeforeTheFirstDayLeavesTheEditEmpty)
{
    TQvDatePad* pad = open();
    ASSERT_NE(pad, nullptr);
    QTest::mouseClick(pad, Qt::LeftButton, {}, pad->YearPartRect().center());
    ASSERT_TRUE(pad->YearSpin() && pad->YearSpin()->isVisible());
    // 2014 down to 1894 in steps of ten: a year without days of the platform's calendar.
    for (int i = 0; i < 12; ++i) padtest::key(Qt::Key_PageDown);
    // This Return ends the year editor and hands over 1894; the second one below accepts the pad
    // itself.
    padtest::key(Qt::Key_Return);
    EXPECT_FALSE(pad->Date().isValid());
    EXPECT_EQ(date->text(), "");
    padtest::key(Qt::Key_Return);
    EXPECT_FALSE(pad->isVisible());
    EXPECT_EQ(date->text(), "") << "no date is no text, never 1899-12-30";
}

TEST_F(DateEdit, APadNearTheBottomRightCornerLiesOnTheScreen)
{
    const QRect screen = form.screen()->geometry();
    // QRect's right and bottom are the last pixels inside, hence the + 1. On a screen 1024 wide
    // starting at 0, right is 1023, so a form 300 wide goes to 724 and covers 724 to 1023. No room
    // is left below the edits.
    form.move(screen.right() - form.width() + 1, screen.bottom() - form.height() + 1);
    QApplication::processEvents();
    next->SetDataType(TEditDataType::edtDate);
    next->setFocus();
    padtest::key(Qt::Key_Plus, Qt::KeypadModifier);
    TQvDatePad* pad = SharedDatePad();
    ASSERT_TRUE(pad && pad->isVisible());
    EXPECT_TRUE(screen.contains(pad->frameGeometry()));
    EXPECT_EQ(pad->frameGeometry().bottom(), screen.bottom()) << "moved up just enough";
    // Closes the shared pad, so it does not stay open past this test.
    padtest::key(Qt::Key_Escape);
}
