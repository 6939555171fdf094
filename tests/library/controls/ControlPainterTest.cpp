// The control painter on a shown form: the faces it gives buttons, check boxes, edits, combo boxes,
// panels and group boxes, the Tag markers, the space key held on a button, and the look a control
// gets back when the painter is switched off. Driven by real mouse and key events; pictures are
// grabbed and checked by pixels against the painter's colours or an unpainted twin.

#include "library/controls/painters/ControlSubClass.h"
#include "library/controls/QvPanel.h"
#include "library/controls/painters/QvXPMenu.h"
#include "library/controls/painters/QvXPStyle.h"
#include "tests/support/FixedLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace qv;
using test::rgb;

namespace {

// Only exact matches count, so the blended pixels at smoothed edges are left out. An empty image
// gives 0.
int pixelsOf(const QImage& image, const QColor& color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color) ++n;
    return n;
}

// Counts the paints a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    // Returning false lets the event go on to the widget, so counting does not change what is
    // painted. Qt runs the filter installed last first, so a counter added late sees paints before
    // filters that were there earlier.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Controls placed at fixed spots of a shown form; the painter is made, not yet active.
struct ControlForm {
    // Members are built from top to bottom and destroyed in reverse, so the look is in place
    // before the form exists and outlasts it. Keep it first.
    test::FixedLook look;
    QWidget form;
    // The pixel positions in the tests rest on this size: at 120 × 26, x 119 is the last column
    // and y 13 the middle row.
    QWidget* place(QWidget* w, int y, int height = 26)
    {
        w->setGeometry(10, y, 120, height);
        return w;
    }
    // T needs a constructor taking a caption and a parent. The form owns the control, so nothing
    // is deleted by hand.
    template <typename T> T* add(const QString& caption, int y, int height = 26)
    {
        auto* w = new T(caption, &form);
        place(w, y, height);
        return w;
    }
    // Declared after the form because it takes it as parent; the form deletes it.
    TQvXPMenu* painter = new TQvXPMenu(&form);

    ControlForm() { form.resize(300, 400); }
    void show()
    {
        // The pointer leaves first, so that no control starts out hot merely because the form
        // opened beneath it.
        test::moveMouseAway();
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        // Lets the first paints and focus changes finish before a test looks at anything.
        QApplication::processEvents();
    }
    // Refreshes the derived colours before handing them out, so expectations do not rest on values
    // from before the look was set.
    const TXPDerivedColors& colours()
    {
        painter->RefreshDerivedColors(24);
        return painter->Derived();
    }
};

// The same control on a form without a painter, for the platform's own look.
QImage twinOf(QPushButton* button)
{
    // Only the text, geometry and focus policy are carried over. A button that differs in anything
    // else, such as being disabled, would no longer match its twin.
    test::FixedLook look;
    QWidget form;
    form.resize(300, 400);
    QPushButton twin(button->text(), &form);
    twin.setGeometry(button->geometry());
    twin.setFocusPolicy(button->focusPolicy());
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    return twin.grab().toImage();
}

} // namespace

// Each case gets a fresh form, so no hook or tag carries over. The case with Tag -1 shows that a
// hook alone does not mean painting: the button is hooked and still looks like the platform's.
TEST(ControlPainter, TheTagChoosesRoundedFlatOrTheControlsOwnLook)
{
    const QColor rounded(255, 251, 247); // the button colour of a face at rest
    const QColor flat(242, 242, 242);    // the icon column colour
    struct Case {
        const char* what;
        int tag;
        int parentTag;
        bool hooked;
        std::optional<QColor> face; // none: as the platform draws it
    } cases[] = {
        {"rounded by default", 0, 0, true, rounded},
        {"Tag 1234567890 is flat", TControlSubClass::FlatTag, 0, true, flat},
        {"a negative Tag keeps the platform's look", -1, 0, true, std::nullopt},
        {"Tag 999 is not hooked", 999, 0, false, std::nullopt},
        {"nor is a control whose parent has Tag 999", 0, 999, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ControlForm f;
        auto* holder = new QWidget(&f.form);
        // The holder covers the whole form, so the button's place is the same as without it and
        // the parent's Tag can be set apart from the form's.
        holder->setGeometry(0, 0, 300, 400);
        SetTag(holder, c.parentTag);
        auto* button = new QPushButton(QStringLiteral("确定"), holder);
        button->setGeometry(10, 10, 120, 26);
        // Keeps the only button from taking the focus when the form is shown, which would change
        // its face.
        button->setFocusPolicy(Qt::NoFocus);
        SetTag(button, c.tag);
        // Activated after both tags are set, so the painter finds them when it starts.
        f.painter->SetActive(true);
        f.show();
        EXPECT_EQ(f.painter->HookOf(button) != nullptr, c.hooked);
        const QImage image = button->grab().toImage();
        if (c.face) {
            // The point lies inside the border and left of the centred caption, so it shows the
            // bare face.
            EXPECT_EQ(rgb(image.pixelColor(8, 13)), rgb(*c.face));
        } else {
            EXPECT_EQ(image, twinOf(button));
        }
    }
}

TEST(ControlPainter, AFlatButtonTakesTheDerivedColours)
{
    ControlForm f;
    auto* push = f.add<QPushButton>(QStringLiteral("确定"), 10);
    auto* speed = new QToolButton(&f.form);
    speed->setText(QStringLiteral("查找"));
    speed->setAutoRaise(true);
    f.place(speed, 50);
    SetTag(push, TControlSubClass::FlatTag);
    SetTag(speed, TControlSubClass::FlatTag);
    // The focus would mark them hot.
    push->setFocusPolicy(Qt::NoFocus);
    speed->setFocusPolicy(Qt::NoFocus);
    f.painter->SetActive(true);
    f.show();
    const TXPDerivedColors& d = f.colours();
    // Lightened twice, first by 60 and then by 30; the speed button's hot edge below is lightened
    // once, by 30.
    const QColor hotBorder = Lighten(Lighten(d.HighlightFrame, 60), 30);
    // Each case probes one point of the face and one of the edge. The speed button at rest expects
    // the same colour at both, which is how a missing frame is shown.
    struct Case {
        const char* what;
        QWidget* control;
        bool hot;
        QPoint facePoint;
        QColor face;
        QPoint edgePoint;
        QColor edge;
    } cases[] = {
        {"push button at rest", push, false, {8, 13}, d.IconColumn, {119, 13}, Darken(QColor(160, 160, 160), 50)},
        {"push button under the mouse", push, true, {8, 13}, Lighten(QColor(240, 240, 240), 60), {60, 0}, hotBorder},
        {"speed button at rest shows no frame", speed, false, {2, 13}, d.IconColumn, {0, 13}, d.IconColumn},
        {"speed button under the mouse", speed, true, {2, 13}, d.HighlightFill, {0, 13}, Lighten(d.HighlightFrame, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case at rest moves the pointer to an empty corner of the form, so the control that was
        // hot before gets its leave event.
        if (c.hot) test::hover(c.control, QPoint(60, 13));
        else test::hover(&f.form, QPoint(290, 390));
        // Checked before the pixels, so a failure tells whether the mouse tracking or the painting
        // went wrong.
        EXPECT_EQ(f.painter->HookOf(c.control)->Hot, c.hot);
        const QImage image = c.control->grab().toImage();
        EXPECT_EQ(rgb(image.pixelColor(c.facePoint)), rgb(c.face));
        EXPECT_EQ(rgb(image.pixelColor(c.edgePoint)), rgb(c.edge));
    }
}

// The first press must repaint the button, while auto-repeat must not. The release then gives
// exactly one click, however many repeats came between.
TEST(ControlPainter, HoldingSpacePaintsThePressedFaceOnce)
{
    ControlForm f;
    auto* button = f.add<QPushButton>(QStringLiteral("确定"), 10);
    f.painter->SetActive(true);
    f.show();
    button->setFocus();
    // Uses up the paint caused by the focus change, so it is not counted as one from the key.
    QApplication::processEvents();
    PaintCounter counter;
    button->installEventFilter(&counter);
    const QColor down(231, 231, 222);

    QTest::keyPress(button, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(rgb(button->grab().toImage().pixelColor(8, 13)), rgb(down));
    // Read after the grab above, because grabbing renders the widget through a paint event that
    // the filter counts too.
    const int painted = counter.paints;
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the event as an auto-repeat. It is sent by hand because a
        // simulated key press does not repeat by itself.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(button, &repeat);
        QApplication::processEvents();
    }
    EXPECT_EQ(counter.paints, painted) << "the key's repeats paint nothing more";
    EXPECT_TRUE(f.painter->HookOf(button)->SpaceDown);

    int clicks = 0;
    // Connected before the release, since that is when a button emits its click.
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QTest::keyRelease(button, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rgb(button->grab().toImage().pixelColor(8, 13)), rgb(QColor(255, 251, 247))) << "back at rest";
}

TEST(ControlPainter, AHiddenSpeedButtonIsNotPainted)
{
    ControlForm f;
    auto* speed = new QToolButton(&f.form);
    speed->setText(QStringLiteral("查找"));
    f.place(speed, 50);
    f.painter->SetActive(true);
    f.show();
    speed->hide();
    PaintCounter counter;
    speed->installEventFilter(&counter);
    // Sent directly because a hidden widget gets no enter event from the mouse.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(speed, &enter);
    QApplication::processEvents();
    EXPECT_TRUE(f.painter->HookOf(speed)->Hot) << "its state is still followed";
    EXPECT_EQ(counter.paints, 0);
    // The form is grabbed, not the button: grabbing the button would render it although it is
    // hidden. The pixel checked is the centre of the place it would take.
    const QImage form = f.form.grab().toImage();
    EXPECT_EQ(form.pixelColor(speed->geometry().center()), f.form.palette().color(QPalette::Window))
        << "nothing shows where it would be";
}

// All the controls share one form, so the points in the table are relative to each control, not to
// the form.
TEST(ControlPainter, TheFacesOfChecksEditsCombosPanelsAndGroupBoxes)
{
    ControlForm f;
    auto* rounded = f.add<QCheckBox>(QStringLiteral("覆盖"), 10);
    // Checked, as are the other box and the radio button, so that there is a mark to look for.
    rounded->setChecked(true);
    auto* flat = f.add<QCheckBox>(QStringLiteral("覆盖"), 40);
    flat->setChecked(true);
    SetTag(flat, TControlSubClass::FlatTag);
    auto* radio = f.add<QRadioButton>(QStringLiteral("Excel"), 70);
    radio->setChecked(true);
    auto* edit = new QLineEdit(&f.form);
    f.place(edit, 100);
    auto* focused = new QLineEdit(&f.form);
    f.place(focused, 130);
    auto* combo = new QComboBox(&f.form);
    combo->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
    f.place(combo, 160);
    auto* panel = new TQvPanel(&f.form);
    f.place(panel, 200, 40);
    auto* group = f.add<QGroupBox>(QStringLiteral("来源"), 250, 60);
    f.painter->SetActive(true);
    f.show();
    // Moves the focus off whichever control took it at show. The two edits then differ only in
    // focus, which is what their frame colours are compared for.
    focused->setFocus();
    QApplication::processEvents();
    const TXPDerivedColors& d = f.colours();
    const QColor tick(0, 162, 0);
    // The group box's frame starts at half the caption's height, so the points depend on the font
    // and are not fixed numbers. At x 3 they stay left of the caption.
    const int th = QFontMetrics(group->font()).height();
    // Cases without a point look for a mark whose exact place is not pinned down. The panel is 40
    // high, so (119, 39) is its bottom right corner.
    struct Case {
        const char* what;
        QWidget* control;
        std::optional<QPoint> at; // none: somewhere in the picture
        QColor expected;
    } cases[] = {
        {"a rounded check box ticks in the check colour", rounded, std::nullopt, tick},
        {"a flat one in clHighlight", flat, std::nullopt, QColor(0, 120, 215)},
        {"a rounded radio dot", radio, std::nullopt, tick},
        {"an edit's frame at rest", edit, QPoint(0, 13), Darken(QColor(240, 240, 240), 60)},
        {"an edit's face in rounded style", edit, QPoint(3, 13), QColor(255, 251, 247)},
        {"a focused edit's frame", focused, QPoint(0, 13), Lighten(d.HighlightFrame, 60)},
        {"a combo box's button", combo, QPoint(120 - 17, 5), QColor(140, 174, 231)},
        {"a panel's raised bevel, light", panel, QPoint(0, 0), Lighten(QColor(240, 240, 240), 60)},
        {"a panel's raised bevel, dark", panel, QPoint(119, 39), Darken(QColor(240, 240, 240), 60)},
        {"a group box's frame below half the caption", group, QPoint(3, th / 2), Lighten(QColor(240, 240, 240), 60)},
        {"and the parent's colour above it", group, QPoint(3, 0), QColor(240, 240, 240)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = c.control->grab().toImage();
        if (c.at) EXPECT_EQ(rgb(image.pixelColor(*c.at)), rgb(c.expected));
        else EXPECT_GT(pixelsOf(image, c.expected), 4);
    }
}

TEST(ControlPainter, DeactivatingGivesTheControlItsOwnLookBack)
{
    ControlForm f;
    auto* button = f.add<QPushButton>(QStringLiteral("确定"), 10);
    button->setFocusPolicy(Qt::NoFocus);
    f.painter->SetActive(true);
    f.show();
    const QImage platform = twinOf(button);
    // Proves that the painter changed the button at all; without this the comparison at the end
    // could pass with a painter that does nothing.
    EXPECT_NE(button->grab().toImage(), platform);
    f.painter->SetActive(false);
    // Takes the pointer in and out again, so a handler left behind would get the chance to
    // repaint. The button ends at rest, the state in which its twin was grabbed.
    test::hover(button, QPoint(60, 13));
    test::hover(&f.form, QPoint(290, 390));
    EXPECT_EQ(f.painter->HookOf(button), nullptr);
    // A widget without a style of its own reports the application's, so equality shows that none
    // was left on the button.
    EXPECT_EQ(button->style(), QApplication::style());
    EXPECT_EQ(button->grab().toImage(), platform);
}
