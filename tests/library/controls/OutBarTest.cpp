// The shortcut bar driven with the mouse: where its tabs and buttons go, how many buttons show and
// which arrows, holding an arrow (its repeat timer's ticks are played by the test), opening
// panels and clicking buttons, and a bar whose open panel was removed.

#include "library/controls/QvOutBar.h"
#include "library/dialogs/QvMessageBoxes.h"
#include "tests/support/FixedLook.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qv;
using test::rgb;

namespace {

// A shown bar 300 high with three panels; the first holds count large buttons of 32-pixel images.
struct BarForm {
    // The look is declared first, so it is set up before the form and bar exist and is torn down
    // after them.
    test::FixedLook look;
    QWidget form;
    ImageList large{32, 32};
    ImageList small{16, 16};
    // The form is the bar's parent and deletes it, so the tests hold a plain pointer that stays
    // valid as long as the BarForm does.
    TQvOutBar* bar = new TQvOutBar(&form);
    // Tab and button handlers write to this one list, so a test can check the order of clicks
    // across both kinds.
    QStringList clicks;

    explicit BarForm(int count = 20)
    {
        // A solid blue picture lets a grabbed image show by one pixel whether a button's picture
        // was painted where its rectangle says.
        QPixmap picture(32, 32);
        picture.fill(Qt::blue);
        large.Add(picture);
        small.Add(picture);
        bar->SetImages(&large);
        bar->SetSmallImages(&small);
        for (const char* text : {"进货", "销售", "库存"}) {
            TSWOutPanel* panel = bar->Panels().Add();
            panel->SetText(QString::fromUtf8(text));
            // The handler reads the text when it is clicked, and it captures this, so a BarForm
            // has to stay where it was built.
            panel->onClick = [this, panel] { clicks << QStringLiteral("tab ") + panel->Text(); };
        }
        for (int i = 0; i < count; ++i) {
            TSWOutButton* button = bar->Panels().Items(0)->Buttons().Add();
            button->SetText(QStringLiteral("单据%1").arg(i));
            button->SetImageIndex(0);
            button->onClick = [this, i] { clicks << QStringLiteral("button %1").arg(i); };
        }
        // The expected positions in the tests follow from this height of 300. The bar is narrower
        // than the form, which leaves free space to its right.
        bar->setGeometry(0, 0, 150, 300);
        form.resize(200, 300);
        // The pointer is moved before the form shows, so that where it happened to rest cannot
        // make a tab hot.
        test::moveMouseAway();
        form.show();
        // A constructor cannot use ASSERT, which returns a value, so a form that fails to show is
        // reported here and the test runs on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        QApplication::processEvents();
    }
    void click(const QRect& r)
    {
        QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }
};

} // namespace

TEST(OutBar, TabsSitAboveAndBelowTheOpenPanel)
{
    BarForm f;
    // Three tabs take 23 pixels each and the bar keeps one pixel free at the top and one at the
    // bottom: 300 - 69 - 2 = 229.
    EXPECT_EQ(f.bar->AreaHeight(), 300 - 3 * 23 - 2);
    struct Case {
        int open;
        // Tabs up to the open one stack from 1 in steps of 23, and the rest come after the button
        // area. With panel 0 open the area starts at 24, so the next tab is at 24 + 229 = 253 and
        // the last at 276.
        int tops[3];
    } cases[] = {{0, {1, 253, 276}}, {1, {1, 24, 276}}, {2, {1, 24, 47}}};
    for (const Case& c : cases) {
        f.bar->SetPanelIndex(c.open);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.bar->Panels().Items(i)->TabRect.top(), c.tops[i]) << "open " << c.open << " tab " << i;
            // A tab's rectangle is one pixel less than the 23 it takes up, which leaves a gap
            // before whatever follows.
            EXPECT_EQ(f.bar->Panels().Items(i)->TabRect.height(), 22);
        }
        EXPECT_EQ(f.bar->ButtonArea().top(), f.bar->Panels().Items(c.open)->TabRect.top() + 23);
    }
    f.bar->SetTabHeight(30);
    EXPECT_EQ(f.bar->AreaHeight(), 300 - 90 - 2) << "a new tab height lays the bar out again";
}

TEST(OutBar, TwentyLargeButtonsShowWhatFitsAndTheDownArrow)
{
    struct Case {
        int count;
        bool small;
        // A large button takes 60 pixels and a small one 25. Whole division drops a button that
        // fits only in part, so 230 / 60 gives 3 and 230 / 25 gives 9. Three large buttons just
        // fit, and then no arrow is needed.
        int shown;
        bool down;
    } cases[] = {
        {20, false, (229 + 1) / 60, true},
        {3, false, 3, false},
        {20, true, (229 + 1) / 25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 buttons, small %2").arg(c.count).arg(c.small).toStdString());
        BarForm f(c.count);
        f.bar->Panels().Items(0)->SetSmallImages(c.small);
        EXPECT_EQ(f.bar->FirstVisible(), 0);
        // LastVisible is the index of the last button shown, not a count, so three shown buttons
        // give 2.
        EXPECT_EQ(f.bar->LastVisible(), c.shown - 1);
        EXPECT_EQ(f.bar->DownArrowVisible(), c.down);
        EXPECT_FALSE(f.bar->UpArrowVisible());
    }
    BarForm f;
    const TSWOutButton* second = f.bar->Panels().Items(0)->Buttons().Items(1);
    // The first button starts 2 pixels below the top of the area and the second follows one button
    // height of 60 later.
    EXPECT_EQ(second->ItemRect.top(), f.bar->ButtonArea().top() + 2 + 60);
    // The rectangle is 10 pixels wider than the 32-pixel picture and is centred across the area,
    // so its centre lies on the picture.
    EXPECT_EQ(second->ImageRect.width(), 42);
    EXPECT_EQ(second->ImageRect.left(), f.bar->ButtonArea().left() + 2 + (f.bar->ButtonArea().width() - 42) / 2);
    const QImage image = f.bar->grab().toImage();
    EXPECT_EQ(rgb(image.pixelColor(second->ImageRect.center())), "0,0,255") << "the picture in its place";
    // A point 2 pixels in from the corner is past the border and still clear of the arrow's own
    // drawing.
    EXPECT_EQ(rgb(image.pixelColor(f.bar->DownArrowRect().topLeft() + QPoint(2, 2))), "192,192,192") << "the arrow face";
}

TEST(OutBar, HoldingAnArrowScrollsOneButtonATickUntilTheLast)
{
    // Three of the 20 buttons fit, so the first visible index can reach 20 - 3 = 17. Two ticks
    // give 2 and the release makes it 3, while 40 ticks stop at 17 and the release has nothing
    // left to scroll.
    struct Case {
        int ticks;
        int whileHeld;
        int afterRelease;
    } cases[] = {{2, 2, 3}, {40, 17, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        BarForm f;
        QTest::mousePress(f.bar, Qt::LeftButton, {}, f.bar->DownArrowRect().center());
        ASSERT_TRUE(f.bar->RepeatTimer()->isActive());
        EXPECT_EQ(f.bar->RepeatTimer()->interval(), 200);
        // The loop ends when the timer stops, since a real timer would send no more ticks after
        // that.
        for (int i = 0; i < c.ticks && f.bar->RepeatTimer()->isActive(); ++i) f.bar->RepeatTick();
        EXPECT_EQ(f.bar->FirstVisible(), c.whileHeld);
        EXPECT_EQ(f.bar->RepeatTimer()->isActive(), c.whileHeld < 17) << "the timer stops at the last button";
        EXPECT_TRUE(f.bar->UpArrowVisible());
        QTest::mouseRelease(f.bar, Qt::LeftButton, {}, f.bar->DownArrowRect().center());
        EXPECT_EQ(f.bar->FirstVisible(), c.afterRelease) << "releasing scrolls once more while it can";
        EXPECT_FALSE(f.bar->RepeatTimer()->isActive());
        // Two more buttons show below the first one: 3 + 2 = 5, and 17 + 2 = 19, which is the last
        // index.
        EXPECT_EQ(f.bar->LastVisible(), std::min(19, c.afterRelease + 2));
        EXPECT_EQ(f.bar->DownArrowVisible(), c.afterRelease < 17);
    }

    BarForm f;
    QTest::mousePress(f.bar, Qt::LeftButton, {}, f.bar->DownArrowRect().center());
    QTest::mouseRelease(f.bar, Qt::LeftButton, {}, f.bar->DownArrowRect().center());
    // No tick was played between press and release, so this one step comes from the release alone.
    // It also brings up the up arrow needed next.
    ASSERT_EQ(f.bar->FirstVisible(), 1);
    QTest::mousePress(f.bar, Qt::LeftButton, {}, f.bar->UpArrowRect().center());
    f.bar->RepeatTick();
    EXPECT_EQ(f.bar->FirstVisible(), 0);
    EXPECT_FALSE(f.bar->RepeatTimer()->isActive()) << "the up arrow is gone";
    // The arrow has gone but its rectangle is still used as the place to release, and the index
    // must not fall below 0.
    QTest::mouseRelease(f.bar, Qt::LeftButton, {}, f.bar->UpArrowRect().center());
    EXPECT_EQ(f.bar->FirstVisible(), 0);
}

TEST(OutBar, ClicksOpenPanelsAndRunButtons)
{
    BarForm f;
    f.click(f.bar->Panels().Items(0)->Buttons().Items(1)->ImageRect);
    const QRect caption = f.bar->Panels().Items(0)->Buttons().Items(2)->ItemRect;
    // This small square lies in the bottom left corner of the third button, inside its item but
    // outside its picture, so the click must leave no entry in the list.
    f.click(QRect(caption.left(), caption.bottom() - 4, 4, 4));
    f.click(f.bar->Panels().Items(2)->TabRect);
    EXPECT_EQ(f.clicks, QStringList({QStringLiteral("button 1"), QStringLiteral("tab 库存")}))
        << "only a button's picture clicks it";
    EXPECT_EQ(f.bar->PanelIndex(), 2);
    // With no buttons the last visible index is one before the first, hence -1.
    EXPECT_EQ(f.bar->LastVisible(), -1) << "the open panel has no buttons";

    test::hover(f.bar, f.bar->Panels().Items(1)->TabRect.center());
    EXPECT_EQ(f.bar->HotTab(), 1);
    EXPECT_EQ(f.bar->cursor().shape(), Qt::PointingHandCursor);
    test::hover(f.bar, f.bar->ButtonArea().center());
    // Leaving the tabs has to reset both the hot tab and the cursor, or the hand would stay over
    // the button area.
    EXPECT_EQ(f.bar->HotTab(), -1);
    EXPECT_EQ(f.bar->cursor().shape(), Qt::ArrowCursor);
}

TEST(OutBar, RemovingTheOpenLastPanelMovesTheIndexOnTheNextMouseMove)
{
    BarForm f;
    f.bar->SetPanelIndex(2);
    // Panels go from the end, so index 1 still means the middle panel at the second call. One
    // panel is left while the index still says 2.
    f.bar->Panels().Delete(2);
    f.bar->Panels().Delete(1);
    EXPECT_EQ(f.bar->PanelIndex(), 2) << "nothing changes before the mouse moves";
    // The point is in the middle of the bar, well below the one remaining tab, so the move itself
    // corrects the index without a tab being hit or clicked.
    test::hover(f.bar, QPoint(70, 150));
    EXPECT_EQ(f.bar->PanelIndex(), 0);
    EXPECT_EQ(f.bar->Panels().Items(0)->TabRect.top(), 1);
}

TEST(OutBar, FormsPassItsTextsThroughTheCaptionHook)
{
    BarForm f(1);
    // The texts of panels and buttons must come out of the pass unchanged here, including those of
    // a panel that is not open.
    LocaliseForm(&f.form);
    EXPECT_EQ(f.bar->Panels().Items(1)->Text(), QStringLiteral("销售"));
    EXPECT_EQ(f.bar->Panels().Items(0)->Buttons().Items(0)->Text(), QStringLiteral("单据0"));
    // A button can live without a collection, and Assign then fills it with the text and image
    // index of another.
    TSWOutButton copy(nullptr);
    copy.Assign(*f.bar->Panels().Items(0)->Buttons().Items(0));
    EXPECT_EQ(copy.Text(), QStringLiteral("单据0"));
    EXPECT_EQ(copy.ImageIndex(), 0);
    // A button without a text falls back to its class name for display.
    EXPECT_EQ(TSWOutButton(nullptr).DisplayName(), QStringLiteral("TSWOutButton"));
}
