#pragma once
// The library's small measuring and drawing routines, shared by its edits, pads and grids:
// the width of double-byte text, font metrics, button faces, flat borders, text in a rectangle
// and stretched pictures with a transparent colour. Plain routines without state.

#include <QColor>
#include <QFontMetrics>
#include <QRect>
#include <QString>

class QImage;
class QPainter;
class QWidget;

namespace qv {

// Width of text measured character by character (a double-byte character as one piece), the
// pieces' widths added.
int TextWidthGBK(const QFontMetrics& metrics, const QString& text);

QFontMetrics GetFontMetrics(const QFont& font);
// Round(height + height / 8) of the font's height, halves to even.
int FontLineHeight(const QFont& font);
int FontAvgCharWidth(const QFont& font);

inline int RectWidth(const QRect& rect) { return rect.width(); }
inline int RectHeight(const QRect& rect) { return rect.height(); }
void SwapWords(quint16& a, quint16& b);

// Fills rect with clBtnFace inside a one-pixel edge: sunken when down, raised otherwise.
void DrawButtonFace(QPainter& painter, const QRect& rect, bool down);
// The widget's outer two pixels on all four sides in clBtnFace when flat, clWindow otherwise
// (Qt gives a widget no frame of its own to paint, so the border is the widget's own edge).
// Called from the widget's paint handler.
void PaintFlatBorder(QPainter& painter, const QWidget& window, bool flat);
// The first length characters of text (all for a negative length) in rect with Qt's alignment
// and text flags.
void DrawTextInRect(QPainter& painter, const QString& text, int length, int flags, const QRect& rect);

// The transparent colour of a masked copy: clNone copies every pixel, clDefault takes the
// colour of the picture's bottom-left pixel (white for a monochrome picture).
class TransparentColor {
public:
    TransparentColor(const QColor& color) : m_kind(Given), m_color(color) {}
    static TransparentColor None() { return TransparentColor(NoneKind); }
    static TransparentColor Default() { return TransparentColor(DefaultKind); }
    bool isNone() const { return m_kind == NoneKind; }
    // The colour that stays out of the copy of bitmap.
    QColor colorFor(const QImage& bitmap) const;

private:
    enum Kind { NoneKind, DefaultKind, Given };
    explicit TransparentColor(Kind kind) : m_kind(kind) {}
    Kind m_kind;
    QColor m_color;
};
inline const TransparentColor clNone = TransparentColor::None();
inline const TransparentColor clDefault = TransparentColor::Default();

// Copies the source rectangle of bitmap stretched (nearest pixel, no smoothing) into the
// destination rectangle, leaving the destination unchanged under the transparent colour. A
// destination width or height below 1 takes the bitmap's; a source width or height below 1
// takes the whole bitmap.
void StretchBitmapMasked(QPainter& dest, const QImage& bitmap, const TransparentColor& transparent,
                         int dstX, int dstY, int dstW, int dstH, int srcX, int srcY, int srcW, int srcH);
void StretchBitmapRectMasked(QPainter& dest, int dstX, int dstY, int dstW, int dstH, const QRect& srcRect,
                             const QImage& bitmap, const TransparentColor& transparent);

} // namespace qv
