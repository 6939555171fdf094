/*
 * Draws shapes, lines and text through a QPainter it holds by reference, turning rectangles with
 * exclusive edges into Qt's own. Straight shapes, lines and single pixels all end in fillRect,
 * which needs no pen, while rounded shapes and text change the painter's pen, brush or font
 * between a save and a restore. The public colour and font fields are read at the moment of each
 * call, so they must be set before drawing.
 */
#include "library/controls/painters/PainterCanvas.h"

#include "library/controls/painters/PainterColors.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdlib>

namespace qv {

// Font reads the parameter, not m_painter: it is declared earlier in the class and so is
// initialised first.
TCanvas::TCanvas(QPainter& painter) : m_painter(painter), Font(painter.font())
{
    // The hint stays off on the caller's painter afterwards; with smoothing on, one-pixel outlines
    // could blur.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

int TCanvas::ColorDepth() const
{
    return ColorDepthOf(m_painter.device());
}

// BrushClear is not consulted here; Rectangle tests it before calling.
void TCanvas::FillRect(const TRect& r)
{
    FillRect(r, BrushColor);
}

void TCanvas::FillRect(const TRect& r, const QColor& color)
{
    if (!r.IsEmpty()) m_painter.fillRect(r.toQRect(), color);
}

void TCanvas::FrameRect(const TRect& r, const QColor& color)
{
    if (r.IsEmpty()) return;
    m_painter.fillRect(QRect(r.Left, r.Top, r.Width(), 1), color);
    m_painter.fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), color);
    m_painter.fillRect(QRect(r.Left, r.Top, 1, r.Height()), color);
    m_painter.fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), color);
}

// The inside is filled one pixel short of each edge, so the brush never lies under the frame; a
// rectangle 2 pixels wide has an empty inside, which FillRect skips.
void TCanvas::Rectangle(const TRect& r)
{
    if (r.IsEmpty()) return;
    if (!BrushClear) FillRect(TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1));
    FrameRect(r, PenColor);
}

void TCanvas::RoundRect(const TRect& r, int arcWidth, int arcHeight)
{
    if (r.IsEmpty()) return;
    m_painter.save();
    m_painter.setPen(QPen(PenColor, 0));
    m_painter.setBrush(BrushClear ? QBrush(Qt::NoBrush) : QBrush(BrushColor));
    // Qt's outline reaches one pixel beyond the width it is given, so 9 is passed for a 10-pixel
    // rectangle to cover columns 0 to 9. The arcs come as full widths, Qt takes radii.
    m_painter.drawRoundedRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1), arcWidth / 2.0, arcHeight / 2.0);
    m_painter.restore();
}

void TCanvas::Ellipse(const TRect& r)
{
    if (r.IsEmpty()) return;
    m_painter.save();
    m_painter.setPen(QPen(PenColor, 0));
    m_painter.setBrush(BrushClear ? QBrush(Qt::NoBrush) : QBrush(BrushColor));
    m_painter.drawEllipse(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
    m_painter.restore();
}

void TCanvas::LineTo(int x, int y)
{
    // Bresenham from the current position, stopping before the end point.
    int x0 = m_position.x();
    int y0 = m_position.y();
    const int dx = std::abs(x - x0);
    const int dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1;
    const int sy = y0 < y ? 1 : -1;
    int error = dx + dy;
    // From (0,0) to (3,1) this paints (0,0), (1,0) and (2,1); a line to the current position
    // paints nothing.
    while (x0 != x || y0 != y) {
        m_painter.fillRect(x0, y0, 1, 1, PenColor);
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
    m_position = QPoint(x, y);
}

// The last point stays unpainted unless the list returns to its first point.
void TCanvas::Polyline(std::initializer_list<QPoint> points)
{
    bool first = true;
    for (const QPoint& p : points) {
        if (first) MoveTo(p.x(), p.y());
        else LineTo(p.x(), p.y());
        first = false;
    }
}

void TCanvas::SetPixel(int x, int y, const QColor& color)
{
    m_painter.fillRect(x, y, 1, 1, color);
}

QColor TCanvas::Pixel(int x, int y) const
{
    QPaintDevice* device = m_painter.device();
    if (device && device->devType() == QInternal::Image) {
        // The image is indexed in its own pixels, so a translated painter's coordinates must be
        // mapped first.
        const QPoint at = m_painter.transform().map(QPoint(x, y));
        const auto* image = static_cast<const QImage*>(device);
        if (image->rect().contains(at)) return image->pixelColor(at);
    }
    return BrushColor;
}

int TCanvas::TextWidth(const QString& text) const
{
    return QFontMetrics(Font).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString&) const
{
    return QFontMetrics(Font).height();
}

void TCanvas::DrawText(const TRect& r, int flags, const QString& text)
{
    m_painter.save();
    m_painter.setFont(Font);
    m_painter.setPen(FontColor);
    m_painter.drawText(r.toQRect(), flags, text);
    m_painter.restore();
}

} // namespace qv
