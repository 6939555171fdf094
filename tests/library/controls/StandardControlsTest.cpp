// The library's standard controls driven as a user drives them: mouse clicks and keys on shown
// widgets, pictures checked by pixels.

#include "library/controls/ImageList.h"
#include "library/controls/QvButton.h"
#include "library/controls/QvCheckBox.h"
#include "library/controls/QvGroupBox.h"
#include "library/controls/QvLabel.h"
#include "library/controls/QvListBox.h"
#include "library/controls/QvPanel.h"
#include "library/controls/SystemColors.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace qv;

namespace
{

// A shown top-level window holding the controls under test.
struct Window {
    // Members are built in the order they are declared, so window has to come before layout, whose
    // initialiser passes it as the parent.
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    // The layout gives the widget to the window, which deletes it along with its other children,
    // so w must come from new. It is returned with its own type, which lets a derived fixture add
    // and store a control in one initialiser.
    template <typename T> T* add(T* w)
    {
        layout->addWidget(w);
        return w;
    }
    void show()
    {
        window.resize(300, 300);
        window.show();
        // Keyboard focus belongs to the active window, so the tests that set the focus or press
        // keys depend on this wait. A failed ASSERT_TRUE returns from show() alone and the calling
        // test goes on.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

using State = TCheckBoxState;

// A list of three checkable items, on screen as soon as it is built. Window is the base class, so
// its layout exists when the initialiser of box calls add(). The click handler holds this, so a
// fixture has to stay where it was built and is not to be copied.
struct ListFixture : Window {
    TQvListBox* box = add(new TQvListBox);
    int checks = 0;
    ListFixture()
    {
        box->addItems({QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("规格")});
        box->SetListBoxStyle(lbsCheckBox);
        box->OnClickCheck = [this] { ++checks; };
        show();
    }
    QPoint inCheck(int i) const { return box->CheckArea(i).center(); }
    // The shift of 20 pixels right of the row's middle keeps the point well away from the check
    // square at the row's left end.
    QPoint onText(int i) const { return box->ItemRect(i).center() + QPoint(20, 0); }
    // An item view gets its mouse events through the viewport, so the click is sent there and not
    // to box itself.
    void click(const QPoint& at) { QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at); }
};

} // namespace

// The steps are the states expected of item 1 after each click, starting from unchecked. With
// grayed allowed, the fourth click gives cbGrayed again and so shows that the cycle starts over;
// without it, the third click shows the same for a cycle of two.
TEST(QvListBox, ClicksInTheCheckAreaStepThroughTheStates)
{
    struct Case {
        bool allowGrayed;
        QList<State> steps;
    } cases[] = {
        {true, {State::cbGrayed, State::cbChecked, State::cbUnchecked, State::cbGrayed}},
        {false, {State::cbChecked, State::cbUnchecked, State::cbChecked}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allowGrayed ? "with grayed" : "without grayed");
        // A new fixture for each case starts with unchecked items and a counter at 0.
        ListFixture f;
        f.box->SetAllowGrayed(c.allowGrayed);
        for (int n = 0; n < c.steps.size(); ++n) {
            f.click(f.inCheck(1));
            EXPECT_EQ(f.box->GetState(1), c.steps[n]) << "after click " << n + 1;
        }
        EXPECT_EQ(f.checks, c.steps.size()) << "OnClickCheck once per toggle";
        EXPECT_EQ(f.box->GetState(0), State::cbUnchecked) << "other items stay";
        // The first case ends on cbGrayed and still expects true, so a grayed item counts as
        // checked here.
        EXPECT_EQ(f.box->GetChecked(1), c.steps.last() != State::cbUnchecked);
    }
}

// Keeps selecting and toggling apart: the single click on the text must leave checks at 0, so that
// the double click and the three keys bring it to 4.
TEST(QvListBox, TheTextSelectsADoubleClickAndTheKeysToggle)
{
    ListFixture f;
    f.click(f.onText(2));
    EXPECT_EQ(f.box->currentRow(), 2) << "a click on the text selects";
    EXPECT_EQ(f.box->GetState(2), State::cbUnchecked) << "and does not toggle";
    // A double click arrives as a series of press and release events but has to toggle once. The
    // fixture has not allowed the grayed state, so one step from unchecked leads to checked.
    QTest::mouseDClick(f.box->viewport(), Qt::LeftButton, {}, f.onText(2));
    EXPECT_EQ(f.box->GetState(2), State::cbChecked);

    // Qt tells the two plus keys apart by KeypadModifier alone. Control is pressed here as a key
    // of its own, not held down as a modifier for another.
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Space, {}}, {Qt::Key_Plus, Qt::KeypadModifier}, {Qt::Key_Control, {}}};
    f.box->setFocus();
    for (const Key& k : keys) {
        // The state changes from key to key, so each result is compared with the state just before
        // that key.
        const State before = f.box->GetState(2);
        QTest::keyClick(f.box, k.key, k.modifiers);
        EXPECT_NE(f.box->GetState(2), before) << "key " << k.key;
    }
    // One toggle by the double click plus three by the keys. The counter also serves the check
    // below, since two toggles in a row would leave the state unchanged and go unnoticed.
    EXPECT_EQ(f.checks, 4);
    QTest::keyClick(f.box, Qt::Key_Plus);
    EXPECT_EQ(f.checks, 4) << "the plus of the main keyboard is no toggle";
}

// Tries a click in the square, a double click on the text and the space bar on a disabled item,
// then positions outside the list, and expects OnClickCheck to stay silent throughout.
TEST(QvListBox, DisabledItemsAndItemsBeyondTheListAreNotToggled)
{
    ListFixture f;
    EXPECT_TRUE(f.box->ItemEnabled(0)) << "an item never written is enabled";
    f.box->SetItemEnabled(0, false);
    f.click(f.inCheck(0));
    QTest::mouseDClick(f.box->viewport(), Qt::LeftButton, {}, f.onText(0));
    // Space acts on the current row. The program sets it, so the key has item 0 as its target even
    // if the clicks on the disabled item did not select it.
    f.box->setCurrentRow(0);
    QTest::keyClick(f.box, Qt::Key_Space);
    EXPECT_EQ(f.box->GetState(0), State::cbUnchecked);
    // The rows run from 0 to 2, so 7 lies past the end and -1 before the start; both calls must
    // return without a toggle.
    f.box->ToggleItemCheck(7);
    f.box->ToggleItemCheck(-1);
    EXPECT_EQ(f.checks, 0);

    f.box->SetState(0, State::cbGrayed);
    EXPECT_EQ(f.box->GetState(0), State::cbGrayed) << "the program may still set a disabled item";
    // Data and the enabled flag must not disturb each other or the neighbours: after 42 is written
    // to item 1, item 2 still reads 0 and item 0 is still disabled.
    f.box->SetItemData(1, 42);
    EXPECT_EQ(f.box->ItemData(1), 42);
    EXPECT_EQ(f.box->ItemData(2), 0);
    EXPECT_FALSE(f.box->ItemEnabled(0));
    EXPECT_TRUE(f.box->ItemEnabled(1)) << "writing data keeps the item enabled";
}

TEST(QvListBox, ImageIndicesGrowOnReadingAndStayByPosition)
{
    ListFixture f;
    ImageList images(16, 16);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    QPixmap blue(16, 16);
    blue.fill(Qt::blue);
    // The order of adding fixes the indices: red is 0 and blue is 1. A position that was never
    // written reads 0 and therefore shows red.
    images.Add(red);
    images.Add(blue);
    f.box->SetImageList(&images);
    f.box->SetListBoxStyle(lbsCheckBox | lbsBitmap);
    EXPECT_EQ(f.box->GetItemImageIndex(5), 0) << "an index past the stored ones reads 0";
    // A write to a negative position is dropped, and position 0 still reads 0 afterwards.
    f.box->SetItemImageIndex(-1, 1);
    f.box->SetItemImageIndex(1, 1);
    EXPECT_EQ(f.box->GetItemImageIndex(1), 1);
    EXPECT_EQ(f.box->GetItemImageIndex(0), 0);
    // The insertion pushes the former row 0 down to row 1, where it takes over the blue picture.
    // The item for which index 1 was set is now row 2.
    f.box->insertItem(0, QStringLiteral("新列"));
    EXPECT_EQ(f.box->GetItemImageIndex(1), 1) << "indices belong to positions, not to items";

    // The picture of position 1 follows the check square.
    QCoreApplication::processEvents(); // the list lays its items out when the loop runs
    // ItemRect is relative to the viewport, so grabbing the viewport lets its values serve as
    // pixel positions without allowing for the list's frame.
    const QImage shot = f.box->viewport()->grab().toImage();
    const QRect item = f.box->ItemRect(1);
    // The picture is 16 pixels wide and begins CheckWidth from the left, so 8 more reaches its
    // middle column. The same column in row 0 belongs to the red picture.
    EXPECT_EQ(shot.pixelColor(item.left() + TQvListBox::CheckWidth + 8, item.center().y()), QColor(Qt::blue));
    EXPECT_NE(shot.pixelColor(item.left() + TQvListBox::CheckWidth + 8, f.box->ItemRect(0).center().y()), QColor(Qt::blue));
}

namespace
{

// A button with a menu in a shown window, counting clicks and menu openings. The x positions used
// by the tests hold for the width of 60 set here: 20 lies in the main part, while 51 and 56 lie in
// the arrow part.
struct ButtonFixture : Window {
    TQvButton* button = add(new TQvButton);
    QMenu menu;
    int clicks = 0;
    int popups = 0;
    ButtonFixture(TQvButtonStyle style)
    {
        button->SetCaption(QStringLiteral("打印"));
        button->SetButtonStyle(style);
        button->setFixedSize(60, 30);
        button->SetPopupMenu(&menu);
        menu.addAction(QStringLiteral("预览"));
        button->OnClick = [this] { ++clicks; };
        // Count the menu and close it at once, as a user pressing Esc would.
        QObject::connect(&menu, &QMenu::aboutToShow, &menu, [this] {
            ++popups;
            // aboutToShow is emitted before the menu is on screen, so the close is queued until
            // the event loop runs. Without it the menu would stay open and could hold up the test.
            QTimer::singleShot(0, &menu, &QMenu::close);
        });
        show();
    }
    void press(int x) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(x, 15)); }
};

} // namespace

// The table gives the counts for one press. A normal button clicks even at x 56, as it has no
// arrow part, and a menu button opens its menu from either part without calling OnClick.
TEST(QvButton, TheArrowPartPopsTheMenuAndOnlyTheMainPartClicks)
{
    struct Case {
        const char* name;
        TQvButtonStyle style;
        int x;
        int popups, clicks;
    } cases[] = {
        {"normal", TQvButtonStyle::sbsNormal, 56, 0, 1},
        {"main part", TQvButtonStyle::sbsRightButton, 20, 0, 1},
        {"left edge of the arrow", TQvButtonStyle::sbsRightButton, 51, 1, 0},
        {"arrow", TQvButtonStyle::sbsRightButton, 56, 1, 0},
        {"menu button, main part", TQvButtonStyle::sbsButtonMenu, 20, 1, 0},
        {"menu button, arrow", TQvButtonStyle::sbsButtonMenu, 56, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonFixture f(c.style);
        f.press(c.x);
        // The second press shows that closing the first menu leaves the button ready to work
        // again.
        f.press(c.x);
        EXPECT_EQ(f.popups, 2 * c.popups) << "every press";
        EXPECT_EQ(f.clicks, 2 * c.clicks);
        // The menu may swallow the mouse release that belongs to the press, and the button must
        // not stay down because of it.
        EXPECT_FALSE(f.button->MouseDown());
    }
}

TEST(QvButton, ADisabledButtonIgnoresTheMouseAndIsEngraved)
{
    ButtonFixture f(TQvButtonStyle::sbsRightButton);
    QImage glyph(12, 12, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    glyph.setPixelColor(0, 0, Qt::white);
    // The red line fills columns 2 to 9 of row 6 on white. The probe at (4, 6) hits it, and the
    // empty row beneath leaves room to see the highlight of the engraving.
    for (int i = 2; i < 10; ++i) glyph.setPixelColor(i, 6, Qt::red);
    // The caption goes before GlyphPosition is read, because a caption changes where the glyph is
    // placed.
    f.button->SetCaption(QString());
    f.button->SetGlyph(glyph);
    const QPoint at = f.button->GlyphPosition() + QPoint(4, 6);
    EXPECT_EQ(f.button->grab().toImage().pixelColor(at), QColor(Qt::red));

    f.button->setEnabled(false);
    f.press(20);
    f.press(56);
    EXPECT_EQ(f.clicks, 0);
    EXPECT_EQ(f.popups, 0);
    // The event is built and sent by hand, so the result does not depend on where the real pointer
    // is.
    QEnterEvent enter(QPointF(20, 15), QPointF(20, 15), QPointF(20, 15));
    QApplication::sendEvent(f.button, &enter);
    EXPECT_FALSE(f.button->Hot());
    EXPECT_EQ(f.button->FrameKind(), TButtonFrame::None);
    const QImage engraved = f.button->grab().toImage();
    EXPECT_EQ(engraved.pixelColor(at), clr::BtnShadow) << "the glyph's line in shadow";
    EXPECT_EQ(engraved.pixelColor(at + QPoint(0, 1)), clr::BtnHighlight) << "with its highlight below";
    // A click made by the program is refused as well while the button is disabled.
    f.button->Click();
    EXPECT_EQ(f.clicks, 0);
}

// Without a caption the glyph is centred: (1200 - 40) / 2 = 580 and (600 - 40) / 2 = 280. Held in
// a single byte these would become 68 and 24. A caption changes only the vertical position, to 4.
TEST(QvButton, TheGlyphPositionStaysRightOnAWideButton)
{
    TQvButton button;
    button.resize(1200, 600);
    QImage glyph(40, 40, QImage::Format_RGB32);
    glyph.fill(Qt::blue);
    button.SetGlyph(glyph);
    EXPECT_EQ(button.GlyphPosition(), QPoint(580, 280)) << "no wrap at 255";
    button.SetCaption(QStringLiteral("退出"));
    EXPECT_EQ(button.GlyphPosition(), QPoint(580, 4)) << "glyph on top";
}

namespace
{

// Three controls in a row: the one under test in the middle.
template <typename T> struct FocusRow : Window {
    QLineEdit* before = add(new QLineEdit);
    T* control;
    QLineEdit* after;
    // The initialisers follow the order of declaration, so the window receives before, control and
    // after in that sequence, which the focus moves rely on. show() waits until the row is
    // complete. The window takes ownership of c.
    explicit FocusRow(T* c) : control(add(c)), after(add(new QLineEdit)) { show(); }
};

} // namespace

// One row serves all the cases: the focus is put back on the check box each time, while its check
// state carries over from case to case.
TEST(QvCheckBox, ArrowsAndEnterMoveTheFocusPlusAndCtrlToggle)
{
    FocusRow<TQvCheckBox> row(new TQvCheckBox(QStringLiteral("覆盖")));
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* focusAfter; // "before", "after" or "same"
        bool toggles;
    } cases[] = {
        {Qt::Key_Down, {}, "after", false},     {Qt::Key_Return, {}, "after", false},
        {Qt::Key_Enter, Qt::KeypadModifier, "after", false}, {Qt::Key_Up, {}, "before", false},
        {Qt::Key_Plus, Qt::KeypadModifier, "same", true},   {Qt::Key_Control, {}, "same", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        row.control->setFocus();
        const bool was = row.control->isChecked();
        QTest::keyClick(row.control, c.key, c.modifiers);
        // The casts give the branches one pointer type, which the conditional operator cannot find
        // by itself among different widget classes.
        QWidget* expected = std::string(c.focusAfter) == "after" ? static_cast<QWidget*>(row.after)
            : std::string(c.focusAfter) == "before"              ? static_cast<QWidget*>(row.before)
                                                                 : static_cast<QWidget*>(row.control);
        EXPECT_EQ(QApplication::focusWidget(), expected);
        // The inequality acts as an exclusive or: with toggles false the state has to equal was,
        // with toggles true it has to be the opposite.
        EXPECT_EQ(row.control->isChecked(), was != c.toggles);
    }
}

TEST(QvGroupBox, EnterAndTheArrowsMoveTheFocusFromInsideTheBox)
{
    auto* group = new TQvGroupBox(QStringLiteral("来源"));
    auto* inside = new QVBoxLayout(group);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    inside->addWidget(first);
    inside->addWidget(second);
    // The box stands between two edits outside it, so Return on its last edit has a place to go,
    // namely row.after.
    FocusRow<TQvGroupBox> row(group);
    struct Case {
        QWidget* from;
        Qt::Key key;
        QWidget* to;
    } cases[] = {
        {first, Qt::Key_Return, second},
        {second, Qt::Key_Return, row.after},
        {first, Qt::Key_Enter, second},
        {second, Qt::Key_Left, first},
    };
    for (const Case& c : cases) {
        // The focus sits on the edit but the key is sent to the group, which therefore has to move
        // on from the focused widget and not from itself.
        c.from->setFocus();
        // The edits use Enter and the arrows themselves; what they leave reaches the box.
        QKeyEvent press(QEvent::KeyPress, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QApplication::sendEvent(group, &press);
        EXPECT_EQ(QApplication::focusWidget(), c.to) << c.key;
    }
    first->setFocus();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(group, &right);
    EXPECT_EQ(QApplication::focusWidget(), second);
}

// Follows one link through its three looks: raised, bold and underlined on entering, recessed
// after the click, and back to the plain font and tsNone on leaving.
TEST(QvLabel, ALinkTurnsBoldAndUnderlinedUnderTheMouseAndRecessedWhenClicked)
{
    Window w;
    auto* label = w.add(new TQvLabel(QStringLiteral("访问网站")));
    label->SetLinkControl(true);
    int clicks = 0;
    label->OnClick = [&] { ++clicks; };
    w.show();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(label, &enter);
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->font().underline());
    EXPECT_EQ(label->TextStyle(), TTextStyle::tsRaised);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(label->TextStyle(), TTextStyle::tsRecessed);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    EXPECT_FALSE(label->font().bold());
    EXPECT_FALSE(label->font().underline());
    EXPECT_EQ(label->TextStyle(), TTextStyle::tsNone);

    // This label was never made a link and receives the same enter event, so its font must not
    // change.
    TQvLabel plain(QStringLiteral("名称"));
    QApplication::sendEvent(&plain, &enter);
    EXPECT_FALSE(plain.font().bold()) << "only a link reacts to the mouse";
    EXPECT_EQ(plain.TextStyle(), TTextStyle::tsNone);
}

TEST(QvLabel, FrameLinesLieAlongTheChosenEdges)
{
    TQvLabel label(QStringLiteral("合计"));
    label.resize(40, 16);
    // Fixed colours keep line and background apart whatever the desktop's palette is; the frame
    // lines are drawn in WindowText.
    QPalette p = label.palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::blue);
    label.setPalette(p);
    label.SetFrameStyle(fsTop | fsRight);
    const QImage shot = label.grab().toImage();
    // The label covers columns 0 to 39 and rows 0 to 15, and each probe sits about halfway along
    // one edge, away from the corners.
    EXPECT_EQ(shot.pixelColor(20, 0), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(39, 8), QColor(Qt::blue)) << "the right line one pixel inside";
    EXPECT_EQ(shot.pixelColor(20, 15), QColor(Qt::white)) << "no bottom line";
    EXPECT_EQ(shot.pixelColor(0, 8), QColor(Qt::white)) << "no left line";
}

TEST(QvPanel, NestedPanelsTileOnePicture)
{
    // A picture whose every pixel differs, so a shifted tiling cannot pass for the right one.
    QImage tile(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) tile.setPixelColor(x, y, QColor(30 * x, 40 * y, 100));
    TQvPanel outer;
    outer.resize(120, 90);
    outer.SetPicture(QPixmap::fromImage(tile));
    auto* middle = new TQvPanel(&outer);
    middle->SetBevelOuter(TPanelBevel::bvNone);
    // The offsets 13 and 9 are no multiples of the 7 by 5 tile, so a panel that began tiling at
    // its own corner would show the wrong pixels.
    middle->setGeometry(13, 9, 80, 60);
    // The innermost panel has frames of its own, unlike its parents.
    auto* inner = new TQvPanel(middle);
    inner->SetBevelInner(TPanelBevel::bvLowered);
    inner->SetBorderWidth(2);
    inner->setGeometry(11, 7, 40, 30);
    const QImage shot = outer.grab().toImage();
    const int inset = 1; // the outer panel's raised bevel, where its picture starts
    // Positions as seen from the outer panel: the inner one starts at 13 + 11 = 24 and 9 + 7 = 16.
    const QRect middleArea(13, 9, 80, 60), innerArea(24, 16, 40, 30);
    const QRect innerContent = innerArea - QMargins(4, 4, 4, 4); // bevel, border 2, inner bevel
    int compared = 0;
    for (int y = inset; y < 90 - inset; ++y)
        for (int x = inset; x < 120 - inset; ++x) {
            const QPoint at(x, y);
            if (innerArea.contains(at) && !innerContent.contains(at)) continue; // the inner frames
            const QColor expected = tile.pixelColor((x - inset) % 7, (y - inset) % 5);
            // ASSERT_EQ stops at the first wrong pixel, where EXPECT_EQ could report thousands.
            ASSERT_EQ(shot.pixelColor(at), expected)
                << "at " << x << "," << y << (middleArea.contains(at) ? " in a nested panel" : "");
            ++compared;
        }
    // The area inside the bevel has 118 * 88 = 10384 pixels, and the inner frames take 1200 - 704
    // = 496 of them, which leaves 9888. The bound merely guards against a loop that skips nearly
    // everything.
    EXPECT_GT(compared, 1000);

    outer.SetPicture(QPixmap());
    // The point (30, 30) lies within the innermost panel's content, so the nested panels must drop
    // the picture too.
    EXPECT_EQ(outer.grab().toImage().pixelColor(30, 30), clr::BtnFace) << "without a picture the face colour";
}

// In the rows with a band, onBand is its innermost pixel and offBand the next one inwards, which
// pins the width. For alTop the margin of 3 on a height of 40 makes rows 37 to 39 the band, so 37
// hits and 36 does not. alClient has no inward edge and gets no band.
TEST(QvPanel, ASplitterKeepsItsBandOnTheEdgeThatFacesInwards)
{
    struct Case {
        TAlign align;
        int borderWidth;
        TPanelBevel outer;
        QMargins margins;   // what the panel's children get taken off
        QPoint onBand, offBand;
        TPanelHit hit;
    } cases[] = {
        {TAlign::alTop, 0, TPanelBevel::bvNone, QMargins(0, 0, 0, 3), QPoint(50, 37), QPoint(50, 36), TPanelHit::BottomEdge},
        {TAlign::alBottom, 0, TPanelBevel::bvNone, QMargins(0, 3, 0, 0), QPoint(50, 2), QPoint(50, 3), TPanelHit::TopEdge},
        {TAlign::alLeft, 0, TPanelBevel::bvRaised, QMargins(1, 1, 3, 1), QPoint(97, 5), QPoint(96, 5), TPanelHit::RightEdge},
        {TAlign::alRight, 2, TPanelBevel::bvNone, QMargins(2, 2, 2, 2) + QMargins(2, 0, 0, 0), QPoint(3, 5), QPoint(4, 5), TPanelHit::LeftEdge},
        {TAlign::alClient, 0, TPanelBevel::bvNone, QMargins(), QPoint(50, 39), QPoint(50, 39), TPanelHit::Client},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.align));
        TQvPanel panel;
        panel.resize(100, 40);
        panel.SetAlign(c.align);
        panel.SetBorderWidth(c.borderWidth);
        panel.SetBevelOuter(c.outer);
        panel.SetSplitter(true);
        EXPECT_EQ(panel.contentsMargins(), c.margins);
        EXPECT_EQ(panel.HitTest(c.onBand), c.hit);
        EXPECT_EQ(panel.HitTest(c.offBand), TPanelHit::Client);
        panel.SetSplitter(false);
        EXPECT_EQ(panel.HitTest(c.onBand), TPanelHit::Client) << "no splitter, no band";
    }
}

TEST(QvPanel, DraggingTheBandResizesThePanel)
{
    Window w;
    auto* top = w.add(new TQvPanel);
    top->SetAlign(TAlign::alTop);
    top->SetBevelOuter(TPanelBevel::bvNone);
    top->SetSplitter(true);
    // The fixed height keeps the layout from choosing one, so the drag starts from exactly 60 and
    // has to change a height that was fixed.
    top->setFixedHeight(60);
    w.layout->addStretch(1);
    w.show();
    // At height 60 the band covers rows 57 to 59, so the press at 58 takes hold of it. The move to
    // 83 adds 25, which gives 85.
    QTest::mousePress(top, Qt::LeftButton, {}, QPoint(40, 58));
    QTest::mouseMove(top, QPoint(40, 83));
    QTest::mouseRelease(top, Qt::LeftButton, {}, QPoint(40, 83));
    EXPECT_EQ(top->height(), 85);
    // The band has moved to rows 82 to 84 by now, so row 40 is inside the panel and the 30 pixels
    // upwards must not count.
    QTest::mousePress(top, Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseMove(top, QPoint(40, 10));
    QTest::mouseRelease(top, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(top->height(), 85) << "a drag that starts inside moves nothing";
}
