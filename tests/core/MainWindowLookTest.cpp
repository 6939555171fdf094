// The main window's flat look: its painter serves the menu bar, every menu and the tool bar, so
// an opened menu shows its highlighted item, its separators and its icon column in the painter's
// colours, and the tool bar's buttons sit on the lightened bar colour.

#include "core/uMain.h"
#include "library/controls/painters/QvXPMenu.h"
#include "library/controls/painters/QvXPStyle.h"
#include "tests/support/FixedLook.h"
#include "tests/support/SessionFixture.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace core;
using test::rgb;

namespace {

class MainWindowLookTest : public ::testing::Test, public test::SessionFixture {
protected:
    // Being a member, it is in place before a test body builds its window and outlives that
    // window.
    test::FixedLook look;
};

} // namespace

TEST_F(MainWindowLookTest, TheMainWindowsPainterIsSetAsItsFormSaysAndActive)
{
    TFrmMain main;
    const qv::TQvXPMenu& painter = *main.QvXPMenu1;
    EXPECT_TRUE(painter.Active());
    EXPECT_EQ(painter.DimLevel, 30);
    EXPECT_EQ(painter.GrayLevel, 10);
    EXPECT_EQ(painter.IconWidth, 24);
    EXPECT_TRUE(painter.UseSystemColors());
    EXPECT_FALSE(painter.OverrideOwnerDraw());
    EXPECT_FALSE(painter.FlatMenu);
    EXPECT_TRUE(painter.Hooks().isEmpty()) << "the main window holds no control of a hooked kind";
    // The menu bar and the tool bar must hold the painter's own style object, not merely one that
    // looks alike.
    EXPECT_EQ(main.MainMenu1->style(), painter.Style());
    EXPECT_EQ(main.ToolBar1->style(), painter.Style());
}

TEST_F(MainWindowLookTest, AnOpenMenuHighlightsItsItemInThePaintersColours)
{
    TFrmMain main;
    // Showing the window would otherwise start the login, and no script is here to answer its
    // dialogs.
    main.MarkSessionStarted();
    main.resize(800, 600);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    auto* system = main.findChild<QMenu*>(QStringLiteral("MenuSystem"));
    ASSERT_TRUE(system);
    system->popup(main.mapToGlobal(QPoint(10, 30)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(system));
    QAction* item = main.Item(QStringLiteral("NChangeAccount"));
    // Highlights the item without a mouse, so the picture doesn't depend on where the pointer is.
    system->setActiveAction(item);
    const QImage image = system->grab().toImage();

    // The derived colours are brought up to date before they are compared with the picture.
    main.QvXPMenu1->RefreshDerivedColors(24);
    const qv::TXPDerivedColors& d = main.QvXPMenu1->Derived();
    const QRect r = system->actionGeometry(item);
    // Four pixels in from the right edge, the sample misses the frame and hits the fill; the
    // leftmost column below is the frame itself.
    EXPECT_EQ(rgb(image.pixelColor(r.right() - 4, r.center().y())), rgb(d.HighlightFill));
    EXPECT_EQ(rgb(image.pixelColor(r.left(), r.center().y())), rgb(d.HighlightFrame));
    // A fixed number as well, since comparing the picture with the painter alone would miss a
    // wrong derivation.
    EXPECT_EQ(rgb(d.HighlightFill), "173,212,242");
    for (QAction* a : system->actions())
        if (a->isSeparator()) EXPECT_EQ(system->actionGeometry(a).height(), 4);
    system->hide();

    QWidget* button = main.ToolBar1->widgetForAction(main.Item(QStringLiteral("TbtStock")));
    const QImage bar = button->grab().toImage();
    // Sampled close to the left edge at half height, where the button shows its background.
    EXPECT_EQ(rgb(bar.pixelColor(2, button->height() / 2)), rgb(qv::Lighten(QColor(240, 240, 240), 16)));
}
