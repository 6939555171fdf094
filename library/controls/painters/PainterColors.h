#pragma once
// The colour words forms store (low byte red, then green, then blue; with the high bit set, the
// index of a system colour) and the colour arithmetic of the menu and control painters: lighten,
// darken, gray tones, a readable text colour, and the same per pixel on icons.
//
// What it keeps true: system colours resolve through the application palette at the moment of
// painting, so a painter follows a palette change without being told; every routine is a pure
// function of its arguments.

#include <QColor>

class QImage;
class QPainter;
class QPaintDevice;

namespace qv {

using TColor = quint32;

namespace tc {
constexpr TColor clSystemColor = 0x80000000;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;
constexpr TColor clMenuBar = clSystemColor | 30;
} // namespace tc

// A plain colour word from red, green and blue.
constexpr TColor RGBColor(int red, int green, int blue)
{
    return TColor(red & 0xFF) | (TColor(green & 0xFF) << 8) | (TColor(blue & 0xFF) << 16);
}
// The colour a word stands for; a system colour is read from the application palette.
QColor ColorToRGB(TColor color);

// Bits of colour per pixel of the device being painted (an image of 5-5-5 pixels counts 15).
int ColorDepthOf(const QPaintDevice* device);
// More than 15 bits per pixel: the painters fade icons and tint highlights only there.
inline bool IsHighColor(int colorDepth) { return colorDepth > 15; }
// The colour a device of the given depth shows for color (its nearest one).
QColor NearestDeviceColor(const QColor& color, int colorDepth);

// Each channel moves percent (capped at 100) of the way to 255, then the device's nearest colour.
QColor Lighten(const QColor& color, int percent, int colorDepth = 32);
// Red and blue lose amount, green two less, each kept within 0..255; a negative amount lightens.
QColor Darken(const QColor& color, int amount);
// The gray of the channels' mean plus amount, at most 240.
QColor GrayTone(const QColor& color, int amount);
// fontColor on a light colour, else the colour lightened by 90 %.
QColor ContrastTextColor(const QColor& color, const QColor& fontColor);

// Every pixel of bitmap becomes the gray tone of itself plus amount (alpha stays).
void GrayOutBitmap(QImage& bitmap, int amount);
// Every pixel of bitmap is lightened by percent (alpha stays).
void FadeBitmap(QImage& bitmap, int percent);
// Every pixel of bitmap that differs from its bottom-left pixel is set at (x + column, y + row)
// on the canvas in color.
void RenderBitmapShadow(const QImage& bitmap, QPainter& canvas, int x, int y, const QColor& color);

} // namespace qv
