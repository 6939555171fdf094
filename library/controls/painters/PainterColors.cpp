/*
 * Turns stored colour words into QColors and does the painters' colour arithmetic, on single
 * colours and on whole icons. ColorToRGB splits a plain word into its bytes and looks a system
 * colour up in the palette or, where no role fits, in a fixed table. Lighten ends in
 * NearestDeviceColor, so its result is one the given depth can show. The icon routines pass
 * Lighten or GrayTone to mapPixels, which changes the image in place. Results are clamped, because
 * QColor takes a channel outside 0..255 as an invalid colour.
 */
#include "library/controls/painters/PainterColors.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// System colours the palette has no role for keep the classic desktop's values.
QColor fixedSystemColor(int index)
{
    switch (index) {
    case 0: return QColor(200, 200, 200);  // scroll bar
    case 1: return QColor(0, 0, 0);        // desktop
    case 2: return QColor(153, 180, 209);  // active caption
    case 3: return QColor(191, 205, 219);  // inactive caption
    case 6: return QColor(100, 100, 100);  // window frame
    case 9: return QColor(0, 0, 0);        // caption text
    case 10: return QColor(180, 180, 180); // active border
    case 11: return QColor(244, 247, 252); // inactive border
    case 12: return QColor(171, 171, 171); // application workspace
    case 19: return QColor(0, 0, 0);       // inactive caption text
    case 26: return QColor(0, 102, 204);   // hot light
    case 27: return QColor(185, 209, 234); // gradient active caption
    case 28: return QColor(215, 228, 242); // gradient inactive caption
    default: return QColor(0, 0, 0);
    }
}

int clampChannel(int value)
{
    return std::clamp(value, 0, 255);
}

// The 5-bit (or 6-bit) value a channel keeps, widened back to 8 bits.
int keepBits(int channel, int bits)
{
    // The top bits are repeated in the low ones so that full intensity stays 255. With 5 bits, 200
    // keeps 25 and becomes 200 | 6 = 206; with 6 bits it keeps 50 and becomes 200 | 3 = 203. The
    // second shift needs bits to be at least 4.
    const int kept = channel >> (8 - bits);
    return (kept << (8 - bits)) | (kept >> (2 * bits - 8));
}

// Applies map to the colour of each pixel and puts the pixel's own alpha back. The image is first
// brought to 32 bits without premultiplied alpha, since the loop reads the scan lines as plain
// QRgb values; the caller's bitmap may therefore change its format.
template <typename PixelMap> void mapPixels(QImage& bitmap, PixelMap map)
{
    if (bitmap.isNull()) return;
    if (bitmap.format() != QImage::Format_ARGB32 && bitmap.format() != QImage::Format_RGB32)
        bitmap = bitmap.convertToFormat(bitmap.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Icons are mostly flat areas: a pixel equal to its left neighbour reuses its result.
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        QRgb previous = 0;
        QRgb previousResult = 0;
        for (int x = 0; x < bitmap.width(); ++x) {
            const QRgb pixel = line[x];
            // The first pixel of a row is always mapped: previous starts at 0, which a fully
            // transparent black pixel would match before any result exists.
            if (x == 0 || pixel != previous) {
                previous = pixel;
                const QColor mapped = map(QColor::fromRgb(pixel));
                previousResult = qRgba(mapped.red(), mapped.green(), mapped.blue(), qAlpha(pixel));
            }
            line[x] = previousResult;
        }
    }
}

} // namespace

QColor ColorToRGB(TColor color)
{
    // In a plain word the bits above the blue byte are ignored.
    if (!(color & tc::clSystemColor))
        return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    const QPalette palette = QGuiApplication::palette();
    switch (int(color & 0xFF)) {
    case 4: return palette.color(QPalette::Window);        // menu
    case 5: return palette.color(QPalette::Base);          // window
    case 7: return palette.color(QPalette::WindowText);    // menu text
    case 8: return palette.color(QPalette::Text);          // window text
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);       // button face
    case 16: return palette.color(QPalette::Dark);         // button shadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: return palette.color(QPalette::ButtonText);
    case 20: return palette.color(QPalette::Light);        // button highlight
    case 21: return palette.color(QPalette::Shadow);
    case 22: return palette.color(QPalette::Midlight);     // 3-D light
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    case 29: return palette.color(QPalette::Highlight);    // menu highlight
    case 30: return palette.color(QPalette::Button);       // menu bar
    default: return fixedSystemColor(int(color & 0xFF));
    }
}

// Counts colour bits only, so a 32-bit RGB image gives 24 and a 5-6-5 one 16. Images of other
// colour models and other devices report their depth, and no device counts as 32.
int ColorDepthOf(const QPaintDevice* device)
{
    if (!device) return 32;
    if (device->devType() == QInternal::Image) {
        const QPixelFormat format = static_cast<const QImage*>(device)->pixelFormat();
        if (format.colorModel() == QPixelFormat::RGB || format.colorModel() == QPixelFormat::BGR)
            return format.redSize() + format.greenSize() + format.blueSize();
    }
    return device->depth();
}

QColor NearestDeviceColor(const QColor& color, int colorDepth)
{
    if (colorDepth > 16) return color;
    if (colorDepth == 16)
        return QColor(keepBits(color.red(), 5), keepBits(color.green(), 6), keepBits(color.blue(), 5));
    // Each depth of 15 or less is treated as 5-5-5.
    return QColor(keepBits(color.red(), 5), keepBits(color.green(), 5), keepBits(color.blue(), 5));
}

QColor Lighten(const QColor& color, int percent, int colorDepth)
{
    // Only the upper end is capped; a negative percent moves the channels away from 255 until
    // clampChannel stops them at 0.
    const int p = std::min(percent, 100);
    // Halves round to even, as the platform's rounding does.
    auto up = [p](int x) { return clampChannel(x + int(std::nearbyint((255 - x) * p / 100.0))); };
    return NearestDeviceColor(QColor(up(color.red()), up(color.green()), up(color.blue())), colorDepth);
}

QColor Darken(const QColor& color, int amount)
{
    // With amount 90, (240, 240, 240) becomes (150, 152, 150).
    return QColor(clampChannel(color.red() - amount), clampChannel(color.green() - amount + 2),
                  clampChannel(color.blue() - amount));
}

QColor GrayTone(const QColor& color, int amount)
{
    // The limit of 240 keeps even white from staying white: its mean of 255 comes out as 240 when
    // amount is 0.
    const int v = std::clamp((color.red() + color.green() + color.blue()) / 3 + amount, 0, 240);
    return QColor(v, v, v);
}

QColor ContrastTextColor(const QColor& color, const QColor& fontColor)
{
    // Either test is enough to call the colour light. For (100, 150, 200) the red and blue mean is
    // exactly 150 and green is not above 200, so it counts as dark and is lightened to (240, 244,
    // 250).
    if ((color.red() + color.blue()) / 2 > 150 || color.green() > 200) return fontColor;
    return Lighten(color, 90);
}

void GrayOutBitmap(QImage& bitmap, int amount)
{
    mapPixels(bitmap, [amount](const QColor& c) { return GrayTone(c, amount); });
}

void FadeBitmap(QImage& bitmap, int percent)
{
    const int p = std::min(percent, 100);
    mapPixels(bitmap, [p](const QColor& c) { return Lighten(c, p); });
}

void RenderBitmapShadow(const QImage& bitmap, QPainter& canvas, int x, int y, const QColor& color)
{
    if (bitmap.isNull()) return;
    // The corner pixel stands for the background, alpha included; an image of one single colour
    // therefore casts no shadow.
    const QRgb transparent = bitmap.pixel(0, bitmap.height() - 1);
    for (int row = 0; row < bitmap.height(); ++row)
        for (int column = 0; column < bitmap.width(); ++column)
            if (bitmap.pixel(column, row) != transparent) canvas.fillRect(x + column, y + row, 1, 1, color);
}

} // namespace qv
