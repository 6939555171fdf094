// The painters' colour arithmetic and the colours they derive for high and low colour depths,
// from the system colours or from their own properties.

#include "library/controls/painters/PainterColors.h"
#include "library/controls/painters/QvXPMenu.h"
#include "tests/support/FixedLook.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

using namespace qv;
using test::rgb;

TEST(PainterColors, LightenDarkenGrayToneAndContrast)
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor highlight(0, 120, 215);
    struct Case {
        const char* what;
        // Darken takes 30 from red and blue but 28 from green, so white gives 225,227,225. With
        // -40 the same rule adds 40 and 42. Lighten moves each channel the given percentage of the
        // way to 255: at 50, 120 becomes 187.5, which rounds to 188.
        QColor result;
        // On a 15-bit device 128 is cut to 16 of 31 and widened back to 132, while 6 bits of green
        // keep 32 of 63 and give 130. GrayTone of 30, 60, 90 is 60 + 10 = 70, and white's 265 is
        // held at 240.
        const char* expected;
    } cases[] = {
        {"Darken white 30: green two steps less", Darken(white, 30), "225,227,225"},
        {"Darken clamps at 0", Darken(black, 30), "0,0,0"},
        {"a negative Darken lightens", Darken(QColor(100, 100, 100), -40), "140,142,140"},
        {"Lighten black 50", Lighten(black, 50), "128,128,128"},
        {"Lighten caps the percentage at 100", Lighten(QColor(10, 20, 30), 150), "255,255,255"},
        {"Lighten rounds halves to even", Lighten(highlight, 50), "128,188,235"},
        {"Lighten on a 15-bit device keeps 5 bits a channel", Lighten(black, 50, 15), "132,132,132"},
        {"Lighten on a 16-bit device keeps 6 bits of green", Lighten(black, 50, 16), "132,130,132"},
        {"GrayTone is the mean plus the amount", GrayTone(QColor(30, 60, 90), 10), "70,70,70"},
        {"GrayTone stops at 240", GrayTone(white, 10), "240,240,240"},
        {"ContrastTextColor keeps the font on a light colour", ContrastTextColor(QColor(200, 200, 200), Qt::black), "0,0,0"},
        {"ContrastTextColor keeps the font on a bright green", ContrastTextColor(QColor(0, 210, 0), Qt::red), "255,0,0"},
        {"ContrastTextColor lightens a dark colour by 90", ContrastTextColor(highlight, Qt::black), "230,242,251"},
    };
    for (const Case& c : cases) EXPECT_EQ(rgb(c.result), c.expected) << c.what;
}

TEST(PainterColors, BitmapsAreGrayedFadedAndShadowedPixelByPixel)
{
    QImage icon(4, 2, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is cleared before three of them are set. The second
    // row stays transparent throughout.
    icon.fill(Qt::transparent);
    icon.setPixelColor(0, 0, QColor(255, 0, 0));
    icon.setPixelColor(1, 0, QColor(255, 0, 0));
    icon.setPixelColor(2, 0, QColor(0, 0, 255));

    QImage gray = icon;
    GrayOutBitmap(gray, 10);
    // Red and blue both have a mean of 255 / 3 = 85, and the amount of 10 makes 95.
    EXPECT_EQ(rgb(gray.pixelColor(0, 0)), "95,95,95");
    EXPECT_EQ(rgb(gray.pixelColor(1, 0)), "95,95,95") << "a pixel equal to its neighbour gets the same tone";
    EXPECT_EQ(rgb(gray.pixelColor(2, 0)), "95,95,95");
    EXPECT_EQ(gray.pixelColor(3, 1).alpha(), 0) << "transparent pixels stay transparent";

    QImage faded = icon;
    FadeBitmap(faded, 30);
    // Fading by 30 moves each channel 30 per cent towards white: 0 becomes 76.5, which rounds to
    // the even 76, and 255 stays.
    EXPECT_EQ(rgb(faded.pixelColor(0, 0)), "255,76,76");
    EXPECT_EQ(rgb(faded.pixelColor(2, 0)), "76,76,255");

    // The canvas is larger than the icon, so the shadow fits after its shift by one pixel each
    // way.
    QImage canvas(6, 4, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The block ends the painter before the canvas pixels are read.
        QPainter p(&canvas);
        RenderBitmapShadow(icon, p, 1, 1, QColor(10, 20, 30));
    }
    // With the shift of 1,1 the icon's pixel 0,0 lands here and its blue pixel 2,0 lands at 3,1.
    // Both take the shadow colour whatever their own was.
    EXPECT_EQ(rgb(canvas.pixelColor(1, 1)), "10,20,30");
    EXPECT_EQ(rgb(canvas.pixelColor(3, 1)), "10,20,30");
    // The icon's bottom-left pixel is transparent, so that is the colour left out, and its pixel
    // 3,0 leaves the canvas white here.
    EXPECT_EQ(rgb(canvas.pixelColor(4, 1)), "255,255,255") << "the bottom-left pixel's colour casts no shadow";
    EXPECT_EQ(rgb(canvas.pixelColor(1, 2)), "255,255,255");
}

TEST(PainterColors, ColourDepthIsReadFromTheDevicePaintedOn)
{
    const QImage rgb555(2, 2, QImage::Format_RGB555);
    const QImage rgb16(2, 2, QImage::Format_RGB16);
    const QImage rgb32(2, 2, QImage::Format_RGB32);
    // The result counts the bits used for colour, not the storage: QImage's own depth is 16 for
    // this format and 32 for RGB32.
    EXPECT_EQ(ColorDepthOf(&rgb555), 15);
    EXPECT_EQ(ColorDepthOf(&rgb16), 16);
    EXPECT_EQ(ColorDepthOf(&rgb32), 24);
    EXPECT_FALSE(IsHighColor(15));
    EXPECT_TRUE(IsHighColor(16));
}

TEST(PainterColors, DerivedColoursFollowTheSystemColoursOrTheProperties)
{
    // The fixed look comes before the painter, because the system rows below expect exact colours.
    test::FixedLook look;
    QWidget owner;
    TQvXPMenu painter(&owner);
    struct Case {
        bool system;
        int depth;
        const char* face;
        const char* iconColumn;
        // The three fills are the base colour lightened by 68, 80 and 50 per cent. The base is the
        // system highlight or SelectColor, so red gives 173, 204 and 128 in green and blue. The
        // 15-bit rows expect plain colours instead of these mixes.
        const char* highlightFill;
        const char* checkedFill;
        const char* checkedHighlightFill;
        const char* disabledText;
        const char* separator;
        // The menu frame changes with the depth but not with the source of the colours.
        const char* menuFrame;
    } cases[] = {
        {true, 24, "253,253,253", "242,242,242", "173,212,242", "204,228,247", "128,188,235", "170,170,170", "184,184,184", "150,152,150"},
        {true, 15, "255,255,255", "240,240,240", "255,255,255", "255,255,255", "255,255,255", "160,160,160", "160,160,160", "160,160,160"},
        {false, 24, "10,20,30", "40,50,60", "255,173,173", "255,204,204", "255,128,128", "1,2,3", "4,5,6", "150,152,150"},
        {false, 15, "10,20,30", "40,50,60", "255,0,0", "255,255,255", "192,192,192", "1,2,3", "4,5,6", "160,160,160"},
    };
    // The properties are set before the loop, so the system rows also prove that they are ignored
    // there. Each has its own values, so a mixed-up property shows in the result.
    painter.Color = RGBColor(10, 20, 30);
    painter.IconBackColor = RGBColor(40, 50, 60);
    painter.SelectColor = RGBColor(255, 0, 0);
    painter.DisabledColor = RGBColor(1, 2, 3);
    painter.SeparatorColor = RGBColor(4, 5, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 colours, %2 bits").arg(c.system ? "system" : "property").arg(c.depth).toStdString());
        painter.SetUseSystemColors(c.system);
        // The refresh follows the switch and comes before Derived is read, so the colours checked
        // belong to this row's source and depth.
        painter.RefreshDerivedColors(c.depth);
        const TXPDerivedColors& d = painter.Derived();
        EXPECT_EQ(rgb(d.MenuFace), c.face);
        EXPECT_EQ(rgb(d.IconColumn), c.iconColumn);
        EXPECT_EQ(rgb(d.HighlightFill), c.highlightFill);
        EXPECT_EQ(rgb(d.CheckedFill), c.checkedFill);
        EXPECT_EQ(rgb(d.CheckedHighlightFill), c.checkedHighlightFill);
        EXPECT_EQ(rgb(d.DisabledText), c.disabledText);
        EXPECT_EQ(rgb(d.Separator), c.separator);
        EXPECT_EQ(rgb(d.MenuFrame), c.menuFrame);
        // The highlight frame and text are the same in all four rows, even when SelectColor is
        // red.
        EXPECT_EQ(rgb(d.HighlightFrame), "0,120,215");
        EXPECT_EQ(d.HighlightText, QColor(Qt::black));
    }
}
