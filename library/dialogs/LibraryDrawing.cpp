/*
 * Measures text and paints simple faces, borders and pictures for the caller's painter, keeping
 * nothing between calls. The picture routines meet in StretchBitmapMasked, which fills in missing
 * sizes, asks TransparentColor for the colour to leave out and draws a masked copy. The source
 * picture itself is never changed.
 */
#include "library/dialogs/LibraryDrawing.h"

#include "library/controls/Frame3D.h"
#include "library/controls/SystemColors.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <utility>

namespace qv {

int TextWidthGBK(const QFontMetrics& metrics, const QString& text)
{
    // Every GBK character is one character of the text, so walking characters measures each
    // double-byte character as a unit, the extension ranges' included.
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is two QChars but one character, so it is measured in one piece and the
        // index skips its second half. A high surrogate at the very end is measured alone.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        width += metrics.horizontalAdvance(text.mid(i, n));
        i += n - 1;
    }
    return width;
}

QFontMetrics GetFontMetrics(const QFont& font)
{
    return QFontMetrics(font);
}

int FontLineHeight(const QFont& font)
{
    const double h = QFontMetrics(font).height();
    // In the default rounding mode a height of 12 gives 13.5 and so 14, while 20 gives 22.5 and so
    // 22.
    return int(std::nearbyint(h + h / 8));
}

int FontAvgCharWidth(const QFont& font)
{
    return QFontMetrics(font).averageCharWidth();
}

void SwapWords(quint16& a, quint16& b)
{
    std::swap(a, b);
}

void DrawButtonFace(QPainter& painter, const QRect& rect, bool down)
{
    // The fill comes first, since it would cover an edge drawn before it.
    painter.fillRect(rect, clr::BtnFace);
    QRect edge = rect;
    if (down) Frame3D(painter, edge, clr::BtnShadow, clr::BtnHighlight);
    else Frame3D(painter, edge, clr::BtnHighlight, clr::BtnShadow);
}

void PaintFlatBorder(QPainter& painter, const QWidget& window, bool flat)
{
    const QColor c = flat ? clr::BtnFace : clr::Window;
    QRect r = window.rect();
    Frame3D(painter, r, c, c, 2);
}

void DrawTextInRect(QPainter& painter, const QString& text, int length, int flags, const QRect& rect)
{
    painter.drawText(rect, flags, length < 0 ? text : text.left(length));
}

QColor TransparentColor::colorFor(const QImage& bitmap) const
{
    // A given colour is returned even for a null picture. The invalid colour stands for no
    // transparency, so callers test isNone before using the result as a key.
    if (m_kind == Given) return m_color;
    if (m_kind == NoneKind || bitmap.isNull()) return QColor();
    if (bitmap.depth() == 1) return Qt::white;
    return QColor(bitmap.pixel(0, bitmap.height() - 1)).toRgb();
}

void StretchBitmapMasked(QPainter& dest, const QImage& bitmap, const TransparentColor& transparent,
                         int dstX, int dstY, int dstW, int dstH, int srcX, int srcY, int srcW, int srcH)
{
    if (bitmap.isNull()) return;
    // A missing destination size comes from the whole bitmap, not from the source part: a 16-pixel
    // part of a 64-pixel strip with dstW 0 is drawn 64 wide.
    if (dstW < 1) dstW = bitmap.width();
    if (dstH < 1) dstH = bitmap.height();
    // One missing source size discards the other one and the source position too.
    if (srcW < 1 || srcH < 1) {
        srcX = srcY = 0;
        srcW = bitmap.width();
        srcH = bitmap.height();
    }
    const QRect target(dstX, dstY, dstW, dstH);
    const QRect source(srcX, srcY, srcW, srcH);
    dest.save();
    // Nearest pixel, as a stretch that deletes scan lines does.
    dest.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (transparent.isNone()) {
        dest.drawImage(target, bitmap, source);
    } else {
        // The key is taken from the whole bitmap before the part is cut out, because the part's
        // own bottom-left pixel may have another colour. Alpha is left out of the comparison.
        const QRgb key = transparent.colorFor(bitmap).rgb() & RGB_MASK;
        QImage masked = bitmap.copy(source).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < masked.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
            // The value 0 is fully transparent in ARGB32, so drawing the copy leaves the
            // destination visible there.
            for (int x = 0; x < masked.width(); ++x)
                if ((line[x] & RGB_MASK) == key) line[x] = 0;
        }
        dest.drawImage(target, masked);
    }
    dest.restore();
}

void StretchBitmapRectMasked(QPainter& dest, int dstX, int dstY, int dstW, int dstH, const QRect& srcRect,
                             const QImage& bitmap, const TransparentColor& transparent)
{
    // A default QRect has width 0 and therefore selects the whole bitmap.
    StretchBitmapMasked(dest, bitmap, transparent, dstX, dstY, dstW, dstH, srcRect.x(), srcRect.y(),
                        srcRect.width(), srcRect.height());
}

} // namespace qv
