// The menu and tool-bar painter on a small form: items measured and drawn as the user sees them
// when a menu opens, the Tag markers and the application's own draw handlers respected, tool-bar
// separators and hot buttons, and activation that installs nothing twice. Pictures are grabbed
// from the shown widgets and checked by pixels.

#include "library/controls/painters/ControlSubClass.h"
#include "library/controls/painters/QvXPMenu.h"
#include "library/controls/painters/QvXPStyle.h"
#include "tests/support/FixedLook.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace qv;
using test::rgb;

namespace {

// One solid colour makes the exact probe position inside an icon unimportant.
QPixmap square(const QColor& color)
{
    QPixmap p(16, 16);
    p.fill(color);
    return p;
}

// Rows of rect in image that hold at least one pixel of color.
int rowsWith(const QImage& image, const QRect& rect, const QColor& color)
{
    int rows = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) == color) {
                ++rows;
                // Leaving the row at the first hit makes a line across the whole width count as
                // one row and not as its number of pixels.
                break;
            }
    return rows;
}

// A form with a menu bar, a pop-up menu and a tool bar, as forms hold them.
struct MenuForm {
    // look is declared first, so it is in place before the first widget is built and goes after
    // the form has been destroyed.
    test::FixedLook look;
    QMainWindow form;
    QMenu* file = form.menuBar()->addMenu(QStringLiteral("文件(&F)"));
    QAction* open = file->addAction(QStringLiteral("打开"));
    QAction* separator = file->addSeparator();
    // This item and the next show the same letters, but one has a mnemonic and a shortcut and the
    // other has neither, so their measured widths can be compared.
    QAction* save = file->addAction(QStringLiteral("&Save"));
    QAction* plain = file->addAction(QStringLiteral("Save"));
    QAction* checked = file->addAction(QStringLiteral("显示网格"));
    QAction* pictured = file->addAction(square(Qt::red), QStringLiteral("打印"));
    QAction* off = file->addAction(QStringLiteral("删除"));
    QMenu* popup = new QMenu(&form);
    QToolBar* bar = form.addToolBar(QStringLiteral("bar"));
    QAction* first = bar->addAction(QStringLiteral("库存"));
    // The two tool-bar separators differ only in their Tag: the constructor gives lined a 1 and
    // leaves this one without.
    QAction* lineless = bar->addSeparator();
    QAction* second = bar->addAction(QStringLiteral("销售"));
    QAction* lined = bar->addSeparator();
    QAction* third = bar->addAction(QStringLiteral("现金"));
    // The painter comes last, when the menus and the bar exist, and is owned by the form. It is
    // left inactive, so that a test can set tags, handlers and options before SetActive(true).
    TQvXPMenu* painter = new TQvXPMenu(&form);

    MenuForm()
    {
        save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
        checked->setCheckable(true);
        checked->setChecked(true);
        off->setEnabled(false);
        popup->addAction(QStringLiteral("复制"));
        SetTag(lined, 1);
        // A bar that cannot be moved has no grip; the test of the grip switches this back on where
        // needed.
        bar->setMovable(false);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        form.resize(400, 300);
    }
    void show()
    {
        // The pointer is taken away before the form appears, so that no control starts out hot.
        test::moveMouseAway();
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // The menu opened with item highlighted, as grabbed from the screen.
    QImage opened(QMenu* menu, QAction* item)
    {
        // popup() returns at once, where exec() would block until the menu is closed.
        menu->popup(form.mapToGlobal(QPoint(10, 30)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        QApplication::processEvents();
        // The item is made active after the pending events are handled, so that opening the menu
        // cannot undo the highlight before the grab.
        menu->setActiveAction(item);
        return menu->grab().toImage();
    }
    const TXPDerivedColors& colours()
    {
        // The colours are derived afresh on each call, so expected values and painted pixels come
        // from the same current settings.
        painter->RefreshDerivedColors(24);
        return painter->Derived();
    }
};

// A point of the item's highlight, away from its text.
QPoint inHighlight(QMenu* menu, QAction* item)
{
    // actionGeometry is meaningful once the menu has been laid out, so this is to be called after
    // opened(). Four pixels from the right edge keeps clear of the frame as well as the caption.
    const QRect r = menu->actionGeometry(item);
    return QPoint(r.right() - 4, r.center().y());
}

} // namespace

// Calls the measuring handlers directly and compares them with sizes worked out from the font,
// then opens the menu to see that its layout really uses them.
TEST(XPMenu, ItemsAreMeasuredByCaptionShortcutAndPicture)
{
    MenuForm f;
    f.painter->SetActive(true);
    const QFontMetrics metrics(f.painter->Font());
    const int textHeight = metrics.height();
    // The item adds three quarters of the text height, rounded to a whole number with halves going
    // to the even one: 16 gives 16 + 12 = 28, and 14 gives 14 + 10 = 24, because 10.5 rounds to
    // 10.
    const int itemHeight = textHeight + int(std::nearbyint(0.75 * textHeight));
    // The widths show the rules: the caption without its \"&\", then the shortcut after a gap as
    // wide as \"WWW\", plus 5. A picture adds IconWidth and raises the height to at least 22. A
    // separator has a fixed size and does not depend on the font.
    struct Case {
        QAction* item;
        int width;
        int height;
    } cases[] = {
        {f.separator, 5, 4},
        {f.save, metrics.horizontalAdvance(QStringLiteral("SaveCtrl+SWWW")) + 5, itemHeight},
        {f.plain, metrics.horizontalAdvance(QStringLiteral("Save")) + 5, itemHeight},
        {f.pictured, metrics.horizontalAdvance(QStringLiteral("打印")) + 5 + f.painter->IconWidth, std::max(itemHeight, 22)},
        {f.file->menuAction(), metrics.horizontalAdvance(QStringLiteral("文件(F)")) + 5 + 8, itemHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->text().toStdString());
        int width = 0;
        int height = 0;
        // FindMenuItemEvents gives null for an item without events, so this has to hold before the
        // next line follows the pointer.
        ASSERT_TRUE(FindMenuItemEvents(c.item) && FindMenuItemEvents(c.item)->OnMeasureItem);
        // The handler returns its results through width and height, which start at 0 so that a
        // handler that writes nothing fails the comparison.
        FindMenuItemEvents(c.item)->OnMeasureItem.Handler(c.item, width, height);
        EXPECT_NEAR(width, c.width, 1) << "one \"&\" is not measured; the bar's own items get 8 more";
        EXPECT_EQ(height, c.height);
    }

    f.show();
    f.opened(f.file, f.open);
    EXPECT_EQ(f.file->actionGeometry(f.separator).height(), 4) << "the open menu lays the separator out 4 high";
    EXPECT_EQ(f.file->actionGeometry(f.open).height(), itemHeight);
}

TEST(XPMenu, AnOpenMenuShowsItsSeparatorItsHighlightAndItsCheckMark)
{
    MenuForm f;
    f.painter->SetActive(true);
    f.show();
    const TXPDerivedColors& d = f.colours();
    const QImage image = f.opened(f.file, f.open);

    // The separator is 4 pixels high, and just one of those rows may carry the line.
    EXPECT_EQ(rowsWith(image, f.file->actionGeometry(f.separator), d.Separator), 1) << "one line";
    const QRect open = f.file->actionGeometry(f.open);
    // The highlight has a frame in its outermost column and the fill inside, so the two probes
    // differ only in how far they are from the edge.
    EXPECT_EQ(rgb(image.pixelColor(inHighlight(f.file, f.open))), rgb(d.HighlightFill));
    EXPECT_EQ(rgb(image.pixelColor(open.left(), open.center().y())), rgb(d.HighlightFrame));
    const QRect plain = f.file->actionGeometry(f.plain);
    EXPECT_EQ(rgb(image.pixelColor(plain.right() - 4, plain.center().y())), rgb(d.MenuFace)) << "others keep the face";
    EXPECT_EQ(rgb(image.pixelColor(plain.left() + 1, plain.center().y())), rgb(d.IconColumn));
    const QRect check = f.file->actionGeometry(f.checked);
    // The box is 10 pixels high and centred in the item, with the odd pixel rounded in: a height
    // of 28 gives (28 + 1 - 10) / 2 = 9 rows above it. The column is the middle of the icon
    // column.
    const QPoint box(check.left() + f.painter->IconWidth / 2, check.top() + (check.height() + 1 - 10) / 2);
    EXPECT_EQ(rgb(image.pixelColor(box)), rgb(d.HighlightFrame)) << "the top edge of the check box";
    const QRect pictured = f.file->actionGeometry(f.pictured);
    EXPECT_EQ(rgb(image.pixelColor(pictured.left() + f.painter->IconWidth / 2, pictured.top() + 10)), rgb(Lighten(Qt::red, 30)))
        << "an icon at rest is faded by DimLevel";

    // The item is rendered straight into an image with selected set to true, so the check does not
    // depend on whether the menu lets a disabled item become active. A new QImage is not
    // initialised, so the face colour has to come from the painter.
    QImage disabled(f.file->actionGeometry(f.off).size(), QImage::Format_RGB32);
    {
        // The block ends the QPainter before the pixels are read.
        QPainter p(&disabled);
        f.painter->RenderMenuItem(f.off, p, disabled.rect(), true);
    }
    EXPECT_EQ(rgb(disabled.pixelColor(disabled.width() - 5, disabled.height() / 2)), rgb(d.MenuFace))
        << "a disabled item gets no highlight";
    // The menu is closed before the option changes, so that the second opening paints everything
    // with DrawSelect off.
    f.file->hide();
    f.painter->DrawSelect = false;
    const QImage noSelect = f.opened(f.file, f.open);
    EXPECT_EQ(rgb(noSelect.pixelColor(inHighlight(f.file, f.open))), rgb(d.MenuFace)) << "DrawSelect off";
}

// Probes the bar's item from left to right: the frame in its first column, the fill two pixels in,
// and the shadow close to the right edge and just above the bottom.
TEST(XPMenu, TheBarHighlightsItsItemWithAShadow)
{
    MenuForm f;
    f.painter->SetActive(true);
    f.show();
    const TXPDerivedColors& d = f.colours();
    f.form.menuBar()->setActiveAction(f.file->menuAction());
    QApplication::processEvents();
    const QImage image = f.form.menuBar()->grab().toImage();
    const QRect item = f.form.menuBar()->actionGeometry(f.file->menuAction());
    EXPECT_EQ(rgb(image.pixelColor(item.left(), item.center().y())), rgb(d.HighlightFrame));
    EXPECT_EQ(rgb(image.pixelColor(item.left() + 2, item.center().y())), rgb(d.HighlightFill));
    EXPECT_EQ(rgb(image.pixelColor(item.right() - 5, item.bottom() - 1)), rgb(Darken(d.BarColor, 100)))
        << "the darkest step of the shadow at the right";
    // Making the bar's item active also opens its menu, which is closed here before the form goes.
    f.file->hide();
}

// Renders one item with an icon on images of different depth. The last row is the counterpart on
// 32 bits, where the same red icon comes out lightened by 30. White and pure red survive five bits
// per channel exactly, so they can be compared without tolerance.
TEST(XPMenu, OnAFifteenBitDeviceTheHighlightIsPlainAndIconsAreNotFaded)
{
    MenuForm f;
    f.painter->SetActive(true);
    f.show();
    f.opened(f.file, f.open);
    const QRect r(0, 0, 160, 24);
    struct Case {
        QImage::Format format;
        bool selected;
        QColor fill;
        QColor icon;
    } cases[] = {
        {QImage::Format_RGB555, true, Qt::white, Qt::red},
        {QImage::Format_RGB555, false, Qt::white, Qt::red},
        {QImage::Format_RGB32, false, QColor(253, 253, 253), Lighten(Qt::red, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("format %1 selected %2").arg(int(c.format)).arg(c.selected).toStdString());
        QImage image(r.size(), c.format);
        // The black ground shows that the light fill was painted and not just left over.
        image.fill(Qt::black);
        {
            QPainter p(&image);
            f.painter->RenderMenuItem(f.pictured, p, r, c.selected);
        }
        // Column 150 lies to the right of the short caption, and (12, 10) lies inside the icon.
        EXPECT_EQ(rgb(image.pixelColor(150, 12)), rgb(c.fill));
        EXPECT_EQ(rgb(image.pixelColor(12, 10)), rgb(c.icon));
    }
}

// The three cases rank the claims on one item: an existing handler wins over the painter,
// OverrideOwnerDraw wins over the handler, and Tag 999 wins over OverrideOwnerDraw.
TEST(XPMenu, TagNineNineNineAndTheApplicationsOwnHandlersAreKept)
{
    struct Case {
        const char* what;
        bool override;
        bool tagged;
        bool appDraws;     // the application's handler draws the item
        bool painterDraws; // the painter's handler draws it
    } cases[] = {
        {"an application handler stays", false, false, true, false},
        {"OverrideOwnerDraw replaces it", true, false, false, true},
        {"Tag 999 keeps the item's own drawing", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuForm f;
        // The handler, the tag and the override are set before SetActive(true), because activation
        // decides whose handler the item keeps. MenuItemEvents gives a record that can be written
        // to, while FindMenuItemEvents only looks one up.
        MenuItemEvents(f.open).OnDrawItem.Assign([](QAction*, QPainter& p, const QRect& r, bool) { p.fillRect(r, Qt::magenta); });
        if (c.tagged) SetTag(f.open, 999);
        f.painter->SetOverrideOwnerDraw(c.override);
        f.painter->SetActive(true);
        f.show();
        const QImage image = f.opened(f.file, f.open);
        // The application's handler fills the item with magenta, so one pixel tells which of the
        // two handlers did the drawing.
        const bool magenta = image.pixelColor(inHighlight(f.file, f.open)) == QColor(Qt::magenta);
        EXPECT_EQ(magenta, c.appDraws);
        EXPECT_EQ(FindMenuItemEvents(f.open)->OnDrawItem.IsFrom(f.painter), c.painterDraws);
        EXPECT_TRUE(FindMenuItemEvents(f.plain)->OnDrawItem.IsFrom(f.painter)) << "the other items are the painter's";
        f.file->hide();

        f.painter->SetActive(false);
        // In the second case the painter had replaced the application's handler. Deactivating
        // empties the slot and does not bring the old one back, so false is expected there.
        EXPECT_EQ(bool(FindMenuItemEvents(f.open)->OnDrawItem), c.appDraws) << "deactivating clears only the painter's";
        EXPECT_FALSE(FindMenuItemEvents(f.plain)->OnDrawItem);
    }
}

// The tag on the menu bar also covers the menus below it: f.file has no tag of its own and is
// still left out, down to its items, which get no event records. Both tags are set before
// activation.
TEST(XPMenu, AMenuWithTagNineNineNineIsLeftAlone)
{
    MenuForm f;
    SetTag(f.popup, 999);
    SetTag(f.form.menuBar(), 999);
    f.painter->SetActive(true);
    EXPECT_FALSE(MenuOwnerDraw(f.popup));
    EXPECT_FALSE(MenuOwnerDraw(f.file));
    EXPECT_NE(f.popup->style(), f.painter->Style());
    EXPECT_NE(f.file->style(), f.painter->Style());
    EXPECT_FALSE(FindMenuItemEvents(f.open));
    EXPECT_EQ(f.bar->style(), f.painter->Style()) << "the tool bar is still served";
}

// The items are added after activation, so the painter has no handlers on them yet. The first
// painting of their menu brings them in, and the submenu with them, although it is never opened.
TEST(XPMenu, ItemsAddedLaterAreTakenUpWhenTheirMenuPaints)
{
    MenuForm f;
    f.painter->SetActive(true);
    QAction* later = f.file->addAction(QStringLiteral("后来的"));
    QMenu* sub = f.file->addMenu(QStringLiteral("子菜单"));
    QAction* inSub = sub->addAction(QStringLiteral("更后来的"));
    EXPECT_FALSE(FindMenuItemEvents(later));
    f.show();
    f.opened(f.file, f.open);
    QApplication::processEvents();
    EXPECT_TRUE(FindMenuItemEvents(later)->OnDrawItem.IsFrom(f.painter));
    EXPECT_TRUE(FindMenuItemEvents(inSub)->OnDrawItem.IsFrom(f.painter));
    EXPECT_EQ(sub->style(), f.painter->Style());
    // Equal heights show that the new item was measured by the painter's handler and did not keep
    // the size the default style would give it.
    EXPECT_EQ(f.file->actionGeometry(later).height(), f.file->actionGeometry(f.open).height()) << "measured by the painter";
    f.file->hide();
}

TEST(XPMenu, ToolBarSeparatorsShowALineOnlyWithAPositiveTag)
{
    MenuForm f;
    f.painter->SetActive(true);
    f.show();
    QApplication::processEvents();
    const QImage image = f.bar->grab().toImage();
    // The line's colour is derived from the bar's own palette in the same way the painter is
    // expected to do it.
    const QColor line = Darken(f.bar->palette().color(QPalette::Button), 30);
    struct Case {
        QAction* separator;
        int lines;
    } cases[] = {{f.lineless, 0}, {f.lined, 1}};
    for (const Case& c : cases) {
        // An action without a widget gives an empty rectangle, which the ASSERT_FALSE catches
        // before the scan. The geometry is relative to the bar, as is the grabbed image.
        const QRect r = f.bar->widgetForAction(c.separator) ? f.bar->widgetForAction(c.separator)->geometry() : QRect();
        ASSERT_FALSE(r.isEmpty());
        // A single row at half height is enough: a vertical line one pixel wide counts as one
        // column, and a missing line as none.
        int columns = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, r.center().y()) == line) ++columns;
        EXPECT_EQ(columns, c.lines) << "Tag " << Tag(c.separator);
    }
}

TEST(XPMenu, AHotToolButtonIsHighlighted)
{
    MenuForm f;
    f.painter->SetActive(true);
    f.show();
    const TXPDerivedColors& d = f.colours();
    QWidget* button = f.bar->widgetForAction(f.second);
    const QColor rest = Lighten(f.bar->palette().color(QPalette::Button), 16);
    // The resting colour is checked first, so the change after hover() is known to come from the
    // mouse. Column 3 lies inside the frame and left of the caption, while column 0 is the frame
    // itself.
    EXPECT_EQ(rgb(button->grab().toImage().pixelColor(3, button->height() / 2)), rgb(rest));
    test::hover(button, QPoint(3, button->height() / 2));
    const QImage hot = button->grab().toImage();
    EXPECT_EQ(rgb(hot.pixelColor(3, button->height() / 2)), rgb(d.HighlightFill));
    EXPECT_EQ(rgb(hot.pixelColor(0, button->height() / 2)), rgb(d.HighlightFrame));
}

TEST(XPMenu, ActivatingAgainInstallsNothingTwice)
{
    MenuForm f;
    // The form has no central widget in this fixture, so the button becomes a child of the form
    // itself.
    auto* button = new QPushButton(QStringLiteral("确定"), f.form.centralWidget() ? f.form.centralWidget() : &f.form);
    auto* box = new QCheckBox(QStringLiteral("覆盖"), &f.form);
    f.painter->AutoDetect = true;
    f.painter->SetActive(true);
    f.show();
    // One hook for the push button and one for the check box; the buttons of the tool bar do not
    // add to this count.
    ASSERT_EQ(f.painter->Hooks().size(), 2);
    // The address is kept so that the test can tell a hook that was kept from a new one in its
    // place, which the count alone would not show.
    TControlSubClass* hook = f.painter->HookOf(button);

    // Off and on again before the controls saw an event: the hooks they have are kept.
    f.painter->SetActive(false);
    EXPECT_FALSE(FindToolBarCustomDraw(f.bar)->IsFrom(f.painter));
    EXPECT_FALSE(MenuOwnerDraw(f.file));
    f.painter->SetActive(true);
    EXPECT_EQ(f.painter->Hooks().size(), 2);
    EXPECT_EQ(f.painter->HookOf(button), hook);

    // Off, an event for each control (they let go), then on: one new hook each.
    f.painter->SetActive(false);
    // The hover sends each control an event, and on that event it gives up its hook, so the count
    // falls to 0.
    test::hover(button, button->rect().center());
    test::hover(box, box->rect().center());
    EXPECT_EQ(f.painter->Hooks().size(), 0);
    f.painter->SetActive(true);
    EXPECT_EQ(f.painter->Hooks().size(), 2);
    EXPECT_TRUE(FindToolBarCustomDraw(f.bar)->IsFrom(f.painter));
    EXPECT_TRUE(MenuOwnerDraw(f.file));

    // AutoDetect takes a new component as activating again: nothing is added.
    new QPushButton(QStringLiteral("取消"), &f.form);
    // Both a widget and a plain action are added, and the count is read after the events have been
    // processed so that a delayed reaction would show too.
    f.form.addAction(new QAction(QStringLiteral("新的"), &f.form));
    QApplication::processEvents();
    EXPECT_EQ(f.painter->Hooks().size(), 2);
}

// Sets values that differ from the ones the style brings, so that a reset can be seen. Passing
// false leaves them alone even when repeated; passing true overwrites the arc and the three
// colours.
TEST(XPMenu, TrueXPStyleResetsTheButtonColours)
{
    MenuForm f;
    f.painter->SetControlUseTrueXPStyle(false);
    f.painter->BtnRoundArc = 9;
    f.painter->BtnOutLineBorderColor = RGBColor(1, 2, 3);
    f.painter->RdoChkControlChkColor = RGBColor(4, 5, 6);
    f.painter->ComboDroppedDownColor = RGBColor(7, 8, 9);
    f.painter->SetControlUseTrueXPStyle(false);
    EXPECT_EQ(f.painter->BtnRoundArc, 9) << "switching it off keeps them";
    f.painter->SetControlUseTrueXPStyle(true);
    EXPECT_EQ(f.painter->BtnRoundArc, 5);
    EXPECT_EQ(f.painter->BtnOutLineBorderColor, TColor(7552000));
    EXPECT_EQ(f.painter->RdoChkControlChkColor, TColor(41472));
    EXPECT_EQ(f.painter->ComboDroppedDownColor, TColor(16229004));
}

TEST(XPMenu, APainterThatGoesGivesMenusToolBarsAndControlsBack)
{
    MenuForm f;
    auto* button = new QPushButton(QStringLiteral("确定"), &f.form);
    // This handler is installed before activation, so the painter does not own it and must not
    // remove it when it goes.
    MenuItemEvents(f.plain).OnDrawItem.Assign([](QAction*, QPainter&, const QRect&, bool) {});
    f.painter->SetActive(true);
    f.show();
    // The menu is opened once beforehand, so the painter has really drawn and taken up its items
    // before it is deleted.
    f.opened(f.file, f.open);
    f.file->hide();
    ASSERT_EQ(button->style(), f.painter->Style());
    // The form is alive while its painter goes, and QObject takes a deleted child out of its
    // parent's list, so the form will not delete it a second time. From here on f.painter must not
    // be used.
    delete f.painter;
    EXPECT_EQ(f.file->style(), QApplication::style());
    EXPECT_EQ(f.form.menuBar()->style(), QApplication::style());
    EXPECT_EQ(f.bar->style(), QApplication::style());
    EXPECT_EQ(f.bar->widgetForAction(f.first)->style(), QApplication::style());
    EXPECT_EQ(button->style(), QApplication::style());
    // The event records outlive the painter; only the handlers it had put there are cleared. The
    // record of the tool bar below behaves the same way.
    EXPECT_FALSE(FindMenuItemEvents(f.open)->OnDrawItem);
    EXPECT_TRUE(FindMenuItemEvents(f.plain)->OnDrawItem) << "the application's own handler stays";
    EXPECT_FALSE(*FindToolBarCustomDraw(f.bar));
    EXPECT_FALSE(MenuOwnerDraw(f.file));
    // Painting once more would call into the deleted painter if a style or a handler of it had
    // been left behind.
    const QImage image = f.opened(f.file, f.open);
    EXPECT_FALSE(image.isNull()) << "the menu still opens and paints";
    f.file->hide();
}

// Both options are set before activation. The table walks round the menu's edge for the flat
// frame, then along one item for the gradient: it starts in the colour of the icon column, is
// lighter by 28 after ten columns, and by 96 close to the right edge.
TEST(XPMenu, FlatMenusGetAFlatFrameAndGradientMenusAFadingFace)
{
    MenuForm f;
    f.painter->FlatMenu = true;
    f.painter->Gradient = true;
    f.painter->SetActive(true);
    f.show();
    const TXPDerivedColors& d = f.colours();
    const QImage image = f.opened(f.file, f.open);
    const int w = image.width();
    const int h = image.height();
    const QRect plain = f.file->actionGeometry(f.plain);
    struct Case {
        const char* what;
        QPoint at;
        QColor expected;
    } cases[] = {
        {"the outline", {0, 0}, d.MenuFrame},
        {"the icon column down the left edge", {1, h / 2}, d.IconColumn},
        {"the shadow at the right", {w - 1, h / 2}, d.MenuShadow},
        {"the shadow along the bottom", {w / 2, h - 1}, d.MenuShadow},
        {"the top-right corner", {w - 1, 0}, QColor(240, 240, 240)},
        {"the face at the icon edge", {plain.left(), plain.center().y()}, d.IconColumn},
        {"ten columns in", {plain.left() + 10, plain.center().y()}, Lighten(d.IconColumn, 28)},
        {"far from the icons", {plain.right() - 4, plain.center().y()}, Lighten(d.IconColumn, 96)},
    };
    for (const Case& c : cases) EXPECT_EQ(rgb(image.pixelColor(c.at)), rgb(c.expected)) << c.what;
    // The menu is closed before the form is destroyed.
    f.file->hide();
}

// The fixed bar is the control case: it shows that the grip's colour does not otherwise occur in
// the leftmost 12 columns, so a single matching pixel is proof enough for the movable one.
TEST(XPMenu, AMovableToolBarsGripIsDrawnAsABand)
{
    for (bool movable : {false, true}) {
        SCOPED_TRACE(movable ? "movable" : "fixed");
        MenuForm f;
        f.bar->setMovable(movable);
        f.painter->SetActive(true);
        f.show();
        QApplication::processEvents();
        const QImage image = f.bar->grab().toImage();
        // The grip is darkened from the form's button colour, whereas the separator lines are
        // derived from the bar's.
        const QColor grip = Darken(f.form.palette().color(QPalette::Button), 30);
        int gripPixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < 12; ++x)
                if (image.pixelColor(x, y) == grip) ++gripPixels;
        EXPECT_EQ(gripPixels > 0, movable);
    }
}
