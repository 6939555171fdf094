// The number pad: its calculator steps, its display text, and the way a number edit opens it,
// follows it, takes its result and gets its old text back.

#include "library/pads/QvEdit.h"
#include "library/pads/QvNumPad.h"
#include "library/pads/SharedPads.h"
#include "tests/library/pads/PadTestSupport.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QWindow>

using namespace qv;

namespace {

// Keys in a sequence: '\r' is Enter, '\b' backspace, '_' the change of sign.
void press(TQvNumPad& pad, const char* keys)
{
    // Goes through Press and not through key events, so the pad needs neither a window nor the
    // keyboard.
    for (const char* k = keys; *k; ++k) pad.Press(QLatin1Char(*k));
}

} // namespace

// Steps are worked out from left to right without precedence: 2+3*4= gives (2 + 3) * 4 = 20. A
// second = has no pending step and repeats nothing, so 7*6== stays 42.
TEST(NumPad, CalculatesTheWayItsKeysAreTyped)
{
    // After + or - the percentage is taken of the first number: 200+10% is 200 + 20. After * or /
    // it is a plain fraction: 50/20% is 50 / 0.2 = 250.
    struct Case {
        const char* keys;
        // Backspace on -5 gives 0 and not a lone minus sign, a second decimal point is dropped,
        // and leading zeros vanish.
        const char* text;
        // In these cases 0 stands after a result or a clear, 1 while a number is being entered and
        // 2 after an error. In state 2 digits, operators and Enter do nothing, and C leads out of
        // it.
        int entryState;
        // Enter works out a pending step and accepts at once, while = does not accept. Enter on an
        // error is not counted.
        int accepted;
    } cases[] = {
        {"12+3=", "15", 0, 0},
        {"12+3\r", "15", 0, 1},
        {"200+10%", "220", 0, 0},
        {"200-10%", "180", 0, 0},
        {"50*20%", "10", 0, 0},
        {"50/20%", "250", 0, 0},
        {"1/0", "0", 1, 0},
        {"1/0=", "Error", 2, 0},
        {"1/0=\r5+", "Error", 2, 0},
        {"1/0=C", "0", 0, 0},
        {"0.1+0.2=", "0.3", 0, 0},
        {"7*6=", "42", 0, 0},
        {"7*6==", "42", 0, 0},
        {"2+3*4=", "20", 0, 0},
        {"5_", "-5", 1, 0},
        {"5_\b", "0", 1, 0},
        {"12\b", "1", 1, 0},
        {"1..5", "1.5", 1, 0},
        {"0007", "7", 1, 0},
        {"123C", "0", 0, 0},
        {"9=\r", "9", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // A new pad for each case keeps a pending step or an error from reaching the next one.
        TQvNumPad pad;
        int accepted = 0;
        pad.OnAccept = [&](TQvNumPad*) { ++accepted; };
        press(pad, c.keys);
        EXPECT_EQ(pad.Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(pad.EntryState(), c.entryState);
        EXPECT_EQ(accepted, c.accepted);
    }
}

TEST(NumPad, WritesValuesWithSixteenDecimalsAtMostAndNoTrailingZeros)
{
    // 0.1 + 0.2 is 0.30000000000000004 as a double; rounded to 16 decimals and stripped of zeros
    // it reads 0.3. Zeros before the decimal point stay, so 1e20 is written out in full and
    // without an exponent.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {15, "15"},
        {0, "0"},
        {0.5, "0.5"},
        {-2.25, "-2.25"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.3333333333333333"},
        {1e20, "100000000000000000000"},
        {-0.000001, "-0.000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TQvNumPad pad;
        pad.SetValue(c.value);
        EXPECT_EQ(pad.Text(), QString::fromLatin1(c.text));
    }
    TQvNumPad pad;
    pad.SetText(QStringLiteral("abc"));
    EXPECT_EQ(pad.Value(), 0) << "a text that is no number counts as 0";
}

TEST(NumPad, MapsItsButtonsAndTheirHits)
{
    // Buttons lie in four columns of 20-pixel cells inside a two-pixel margin. Index 18 is row 4,
    // column 2, so it starts at 2 + 2 * 20 = 42 and 2 + 4 * 20 = 82, and is two cells wide.
    EXPECT_EQ(TQvNumPad::ButtonRect(0), QRect(2, 2, 20, 20));
    EXPECT_EQ(TQvNumPad::ButtonRect(18), QRect(42, 82, 40, 20));
    EXPECT_EQ(TQvNumPad::ButtonAt(QPoint(70, 90)), 18) << "the cell of index 19 belongs to =";
    EXPECT_EQ(TQvNumPad::ButtonAt(QPoint(81, 50)), -1) << "the outer two pixels do not hit";
    EXPECT_EQ(TQvNumPad::ButtonAt(QPoint(1, 1)), -1);
    EXPECT_EQ(TQvNumPad::ButtonLabel(14), QStringLiteral("±"));
    TQvNumPad pad;
    // Four columns and five rows of 20 pixels plus the margins on both sides: 84 by 104.
    pad.resize(84, 104);
    pad.show();
    // A click on "7" then on "=" with nothing pending.
    QTest::mouseClick(&pad, Qt::LeftButton, {}, TQvNumPad::ButtonRect(0).center());
    EXPECT_EQ(pad.Text(), "7");
    // Pressed on button 1 and dragged to button 5, one row below it. Neither of them is entered.
    QTest::mousePress(&pad, Qt::LeftButton, {}, TQvNumPad::ButtonRect(1).center());
    QTest::mouseMove(&pad, TQvNumPad::ButtonRect(5).center());
    QTest::mouseRelease(&pad, Qt::LeftButton, {}, TQvNumPad::ButtonRect(5).center());
    EXPECT_EQ(pad.Text(), "7") << "released outside the pressed button: nothing";
}

class NumberEdit : public testing::Test {
protected:
    void SetUp() override
    {
        auto* row = new QHBoxLayout(&form);
        first = new TQvEdit(&form);
        amount = new TQvEdit(&form);
        amount->SetDataType(TEditDataType::edtNumber);
        // The trailing zero matters: the pad writes this value as 12.5, so a restored text can be
        // told from one that went through the pad.
        amount->setText(QStringLiteral("12.50"));
        after = new TQvEdit(&form);
        row->addWidget(first);
        row->addWidget(amount);
        row->addWidget(after);
        form.resize(420, 40);
        padtest::showActive(form, amount);
    }

    // A click on the edit's button through the window system, as a user's click arrives
    // (while a pad is up, the pad sees it first).
    void clickButton()
    {
        // The click goes to the form's window and not to the edit, so the point has to be in the
        // form's coordinates.
        const QPoint at = amount->mapTo(&form, amount->ButtonRect().center());
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    QWidget form;
    TQvEdit* first;
    TQvEdit* amount;
    TQvEdit* after;
};

TEST_F(NumberEdit, TheButtonOpensThePadAndASecondClickClosesItWithTheOldText)
{
    // Without a button the centre of an empty rectangle would send the click somewhere else, so
    // the test stops here.
    ASSERT_FALSE(amount->ButtonRect().isEmpty()) << "a number edit shows its calculator button";
    clickButton();
    TQvNumPad* pad = SharedNumPad();
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->isVisible());
    EXPECT_TRUE(amount->PadVisible());
    EXPECT_EQ(pad->Text(), "12.5") << "the pad takes the edit's value";
    // The + keeps 12.5 as the pending number and the 1 starts a new one. The edit shows that entry
    // and not the sum 13.5.
    padtest::type(QStringLiteral("+1"));
    EXPECT_EQ(amount->text(), "1") << "the edit follows the pad's display";
    clickButton();
    EXPECT_FALSE(pad->isVisible());
    EXPECT_FALSE(amount->PadVisible());
    EXPECT_EQ(amount->text(), "12.50") << "closing gives the old text back";
    EXPECT_FALSE(SharedNumPad()->isVisible()) << "the closing click did not open it again";
}

TEST_F(NumberEdit, EnterTakesTheResultAndEscGivesTheOldTextBack)
{
    padtest::key(Qt::Key_Plus, Qt::KeypadModifier);
    TQvNumPad* pad = SharedNumPad();
    ASSERT_TRUE(pad && pad->isVisible()) << "the numeric pad's plus works the button";
    // Opening the pad is enough to rewrite the edit from 12.50 to 12.5.
    EXPECT_EQ(amount->text(), "12.5");
    padtest::type(QStringLiteral("*2"));
    EXPECT_EQ(amount->text(), "2");
    // Enter works out 12.5 * 2 and closes the pad in one step.
    padtest::key(Qt::Key_Return);
    EXPECT_FALSE(pad->isVisible()) << "Enter works the last step out and accepts";
    EXPECT_EQ(amount->text(), "25");
    EXPECT_EQ(QApplication::focusWidget(), amount) << "the edit has the keyboard back";

    padtest::key(Qt::Key_Plus, Qt::KeypadModifier);
    // The first digit replaces the 25 taken over from the edit; it does not make 257.
    padtest::type(QStringLiteral("7"));
    EXPECT_EQ(amount->text(), "7");
    padtest::key(Qt::Key_Escape);
    EXPECT_EQ(pad->Text(), "0") << "Esc while typing clears";
    EXPECT_TRUE(pad->isVisible());
    padtest::key(Qt::Key_Escape);
    EXPECT_FALSE(pad->isVisible());
    // The text given back is the one from this opening, 25, and not the 12.50 of the first.
    EXPECT_EQ(amount->text(), "25") << "a second Esc cancels";
}

TEST_F(NumberEdit, PopsUpFullyOnTheScreenNearItsBottomRightCorner)
{
    const QRect screen = form.screen()->geometry();
    // right() and bottom() name the last pixel, hence the + 1. On a screen 800 wide a form of 420
    // starts at 799 - 420 + 1 = 380 and ends at 799.
    form.move(screen.right() - form.width() + 1, screen.bottom() - form.height() + 1);
    QApplication::processEvents();
    // The last edit in the row is nearest the corner, where a pad opened down and to the right
    // would leave the screen.
    after->SetDataType(TEditDataType::edtNumber);
    after->setFocus();
    padtest::key(Qt::Key_Plus, Qt::KeypadModifier);
    TQvNumPad* pad = SharedNumPad();
    ASSERT_TRUE(pad && pad->isVisible());
    EXPECT_TRUE(screen.contains(pad->frameGeometry())) << "pad at " << pad->frameGeometry().x() << ','
                                                       << pad->frameGeometry().y();
    EXPECT_EQ(pad->parentWidget(), after) << "the shared pad serves the edit that opened it";
    padtest::key(Qt::Key_Escape);
}

TEST_F(NumberEdit, APadGoneWithItsEditIsMadeAgainForTheNext)
{
    auto* owner = new TQvEdit(&form);
    owner->SetDataType(TEditDataType::edtNumber);
    // A child added to a form that is already shown stays hidden until it is shown itself, and a
    // hidden edit would not get the keyboard.
    owner->show();
    owner->setFocus();
    padtest::key(Qt::Key_Plus, Qt::KeypadModifier);
    ASSERT_TRUE(SharedNumPad() && SharedNumPad()->isVisible());
    // Gone while its pad is up: the pad goes with it and reaches back into nothing.
    delete owner;
    EXPECT_EQ(SharedNumPad(), nullptr) << "the shared reference cleared with the pad";
    // A pop-up left registered would go on taking the keys meant for the next edit.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    amount->setFocus();
    padtest::key(Qt::Key_Plus, Qt::KeypadModifier);
    ASSERT_TRUE(SharedNumPad());
    EXPECT_TRUE(SharedNumPad()->isVisible());
    // Nothing was typed since the pad opened, so one Esc cancels. With a number being entered the
    // first Esc would clear it.
    padtest::key(Qt::Key_Escape);
    EXPECT_EQ(amount->text(), "12.50");
}
