#pragma once
// The drawing surface the menu and control painters work on: rectangles with exclusive right and
// bottom edges, a pen and a brush, and lines that leave out their end point, over a QPainter.
// The painters' measurements are given in these terms, so they are drawn in them pixel for pixel.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <initializer_list>

class QPainter;

namespace qv {

// Left and top inside, right and bottom just outside.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    TRect() = default;
    TRect(int left, int top, int right, int bottom) : Left(left), Top(top), Right(right), Bottom(bottom) {}
    explicit TRect(const QRect& r) : Left(r.left()), Top(r.top()), Right(r.left() + r.width()), Bottom(r.top() + r.height()) {}
    QRect toQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    TRect Inflated(int dx, int dy) const { return TRect(Left - dx, Top - dy, Right + dx, Bottom + dy); }
    bool operator==(const TRect&) const = default;
};

class TCanvas {
public:
    explicit TCanvas(QPainter& painter);

    QPainter& Painter() { return m_painter; }
    // Colour bits of the device painted on.
    int ColorDepth() const;

    QColor PenColor = Qt::black;
    QColor BrushColor = Qt::white;
    // A clear brush: shapes are outlined only.
    bool BrushClear = false;
    QFont Font;
    QColor FontColor = Qt::black;

    void FillRect(const TRect& r);
    void FillRect(const TRect& r, const QColor& color);
    // A one-pixel frame in color.
    void FrameRect(const TRect& r, const QColor& color);
    // Outline in the pen, inside in the brush.
    void Rectangle(const TRect& r);
    void RoundRect(const TRect& r, int arcWidth, int arcHeight);
    void Ellipse(const TRect& r);
    void MoveTo(int x, int y) { m_position = QPoint(x, y); }
    // A line in the pen from the current position, its end point left out; the end becomes the
    // current position.
    void LineTo(int x, int y);
    void Polyline(std::initializer_list<QPoint> points);
    void SetPixel(int x, int y, const QColor& color);
    // The colour at (x, y): read from an image being painted, else the brush colour, which is
    // what the painters have just filled there.
    QColor Pixel(int x, int y) const;

    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    // text in r with Qt alignment and text flags, in the font colour.
    void DrawText(const TRect& r, int flags, const QString& text);

private:
    QPainter& m_painter;
    QPoint m_position;
};

} // namespace qv
