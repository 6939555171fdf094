// The library's measuring and drawing routines, checked by pixels, and the messages its
// controls send to the controls beside them.

#include "library/controls/SystemColors.h"
#include "library/dialogs/LibraryDrawing.h"
#include "library/dialogs/SiblingMessages.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

using namespace qv;

// Each character is measured on its own and the advances are added, so the expected sum has no
// kerning between neighbours in it. Chinese, Latin, a digit and a space are mixed because a total
// over one kind would not show that both widths are handled.
TEST(LibraryDrawing, TextWidthGBKAddsTheWidthOfEveryCharacter)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(14);
    const QFontMetrics fm(font);
    const QString text = QStringLiteral("A4纸 HP打印机");
    int pieces = 0;
    // The list spells the same nine characters as text, one by one, so a change to either must be
    // made in both.
    for (const char* piece : {"A", "4", "纸", " ", "H", "P", "打", "印", "机"})
        pieces += fm.horizontalAdvance(QString::fromUtf8(piece));
    EXPECT_EQ(TextWidthGBK(fm, text), pieces);
    EXPECT_GT(TextWidthGBK(fm, QStringLiteral("纸")), TextWidthGBK(fm, QStringLiteral("A")));
    EXPECT_EQ(TextWidthGBK(fm, QString()), 0);
}

namespace
{

const QColor Red(255, 0, 0), Blue(0, 0, 255), Green(0, 128, 0), White(255, 255, 255), Grey(90, 90, 90);

// Two by two: red, blue over green (the bottom-left pixel), red.
QImage picture()
{
    // Green occurs once and red twice, on the diagonal. Leaving green out therefore empties one
    // block of the stretched picture, and leaving red out empties two opposite ones.
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixelColor(0, 0, Red);
    image.setPixelColor(1, 0, Blue);
    image.setPixelColor(0, 1, Green);
    image.setPixelColor(1, 1, Red);
    return image;
}

// The destination: grey, with the picture stretched to 4 x 4 at (1, 1).
QImage stretched(const TransparentColor& transparent, const QImage& source = picture())
{
    // Six by six leaves a grey frame one pixel wide round the 4 x 4 target, so drawing that strays
    // outside it is caught too.
    QImage dest(6, 6, QImage::Format_RGB32);
    dest.fill(Grey);
    QPainter p(&dest);
    // The last four zeros give no source rectangle, and the whole picture is drawn.
    StretchBitmapMasked(p, source, transparent, 1, 1, 4, 4, 0, 0, 0, 0);
    return dest;
}

} // namespace

TEST(LibraryDrawing, StretchBitmapMaskedLeavesTheTransparentColourOut)
{
    // A block that was left out is expected as Grey, the colour dest was filled with before
    // drawing.
    struct Case {
        const char* name;
        TransparentColor transparent;
        QColor topLeft, topRight, bottomLeft, bottomRight; // the four 2 x 2 blocks
    } cases[] = {
        {"clNone copies every pixel", clNone, Red, Blue, Green, Red},
        {"clDefault takes the bottom-left pixel", clDefault, Red, Blue, Grey, Red},
        {"a given colour", TransparentColor(Red), Grey, Blue, Green, Grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage dest = stretched(c.transparent);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                // The point (3, 2) has x past 2 and y not, so it belongs to topRight; (0, 3) lies
                // on the frame and stays Grey.
                QColor expected = Grey;
                if (x >= 1 && x <= 4 && y >= 1 && y <= 4)
                    expected = y <= 2 ? (x <= 2 ? c.topLeft : c.topRight) : (x <= 2 ? c.bottomLeft : c.bottomRight);
                ASSERT_EQ(dest.pixelColor(x, y), expected) << "at " << x << "," << y;
            }
    }
}

TEST(LibraryDrawing, StretchBitmapMaskedTakesTheBitmapsSizeAndTheGivenSource)
{
    // The destination is larger than the 2 x 2 picture, so that drawing at a wrong size shows at x
    // 2.
    QImage dest(4, 4, QImage::Format_RGB32);
    dest.fill(Grey);
    {
        // The painter has a block of its own so that it has ended before the pixels of dest are
        // read.
        QPainter p(&dest);
        // No destination size: the picture's own; the source rectangle: its right column.
        StretchBitmapRectMasked(p, 0, 0, 0, 0, QRect(1, 0, 1, 2), picture(), clNone);
    }
    // The right column is blue over red and one pixel wide. Stretched to 2 x 2 it gives a blue
    // upper row and a red lower row.
    EXPECT_EQ(dest.pixelColor(0, 0), Blue);
    EXPECT_EQ(dest.pixelColor(1, 1), Red);
    EXPECT_EQ(dest.pixelColor(2, 0), Grey);

    // A monochrome picture's clDefault is white.
    QImage mono(2, 1, QImage::Format_Mono);
    // Index 0 is white and index 1 black, so the two values set next make the left pixel black and
    // the right one white.
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mono.setPixel(0, 0, 1);
    mono.setPixel(1, 0, 0);
    QImage monoDest(2, 1, QImage::Format_RGB32);
    monoDest.fill(Grey);
    {
        QPainter p(&monoDest);
        StretchBitmapMasked(p, mono, clDefault, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    // The bottom-left pixel of this picture is black. The rule for colour pictures would have left
    // this pixel out and painted the white one.
    EXPECT_EQ(monoDest.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(monoDest.pixelColor(1, 0), Grey);
}

TEST(LibraryDrawing, ButtonFacesAndFlatBorders)
{
    for (bool down : {false, true}) {
        QImage face(10, 8, QImage::Format_RGB32);
        face.fill(Grey);
        {
            QPainter p(&face);
            // The rectangle covers x 1 to 8 and y 1 to 6, so (1, 1) and (8, 6) are its opposite
            // corners and (0, 0) is just outside.
            DrawButtonFace(p, QRect(1, 1, 8, 6), down);
        }
        SCOPED_TRACE(down ? "down" : "up");
        EXPECT_EQ(face.pixelColor(0, 0), Grey);
        // Pressing swaps the two edge colours and leaves the middle as it is.
        EXPECT_EQ(face.pixelColor(1, 1), down ? clr::BtnShadow : clr::BtnHighlight);
        EXPECT_EQ(face.pixelColor(8, 6), down ? clr::BtnHighlight : clr::BtnShadow);
        EXPECT_EQ(face.pixelColor(4, 3), clr::BtnFace);
    }

    QWidget window;
    window.resize(12, 10);
    for (bool flat : {true, false}) {
        QImage image(12, 10, QImage::Format_RGB32);
        image.fill(Grey);
        {
            QPainter p(&image);
            PaintFlatBorder(p, window, flat);
        }
        const QColor border = flat ? clr::BtnFace : clr::Window;
        // The points take in the outermost pixel and the one inside it: (0, 0) and (1, 1) at the
        // top left, (11, 9) as the last corner, x 10 on the right and y 8 at the bottom.
        for (const QPoint& at : {QPoint(0, 0), QPoint(1, 1), QPoint(11, 9), QPoint(10, 5), QPoint(5, 8)})
            EXPECT_EQ(image.pixelColor(at), border) << at.x() << "," << at.y();
        EXPECT_EQ(image.pixelColor(2, 2), Grey) << "inside the two pixels nothing is painted";
    }
}

namespace
{

// Keeps the sibling messages a control receives.
class Listener : public QWidget
{
public:
    explicit Listener(QWidget* parent) : QWidget(parent) {}
    // Message number, sender and value, in the order of arrival, so a test can compare order and
    // content in one step.
    QList<std::tuple<int, QWidget*, int>> heard;

protected:
    bool event(QEvent* e) override
    {
        // The type is compared before the cast, because static_cast itself checks nothing.
        if (e->type() == SiblingMessage::eventType()) {
            const auto* m = static_cast<SiblingMessage*>(e);
            heard << std::tuple{m->Msg, m->Sender, m->Value};
            return true;
        }
        return QWidget::event(e);
    }
};

} // namespace

TEST(LibraryDrawing, BroadcastToSiblingsReachesEveryControlOfTheParentAndNoneDeeper)
{
    // The parent is on the stack and the others hang below it, so its destructor deletes them all.
    Listener parent(nullptr);
    auto* sender = new Listener(&parent);
    auto* sibling = new Listener(&parent);
    auto* nested = new Listener(sibling);
    auto* cousin = new Listener(nested);
    BroadcastToSiblings(sender, QvMsgMouseEntered, 0);
    BroadcastToSiblings(sender, QvMsgEnabledChanged, 1);
    // The numbers are written out instead of the constants' names, so a changed constant fails
    // here.
    const QList<std::tuple<int, QWidget*, int>> expected{{1127, sender, 0}, {1126, sender, 1}};
    // No event loop runs between the broadcasts and this check, so delivery has to be finished
    // when BroadcastToSiblings returns.
    EXPECT_EQ(sender->heard, expected) << "the sender is a control of the parent too";
    EXPECT_EQ(sibling->heard, expected);
    EXPECT_TRUE(nested->heard.isEmpty());
    EXPECT_TRUE(cousin->heard.isEmpty());
    EXPECT_TRUE(parent.heard.isEmpty());
}
