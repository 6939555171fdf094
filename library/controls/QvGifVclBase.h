#pragma once
// The base of the library's picture controls: a windowless-looking control that composes its whole
// face off screen (background, then picture) and puts it on screen in one copy, so a fade step
// never flickers. A transparent control lets what lies behind it show through; an opaque one fills
// itself with its colour. Also the 24-bit pixel copy used to blend two pictures.

#include <QColor>
#include <QImage>
#include <QWidget>

class QPainter;

// A 24-bit copy of a picture with row access and a blend of two copies.
class TEffectBmp {
public:
    explicit TEffectBmp(const QImage& source);
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    // Bytes of one row: Width x 3, blue-green-red order is not kept (the copy is RGB).
    void ReadRow(int y, uchar* buffer) const;
    void WriteRow(int y, const uchar* buffer);
    // Each byte b becomes round((1 - factor) x b + factor x o), o being the other copy's byte at
    // the same place, rounding halves to even. Nothing unless both have the same size; the factor
    // is clamped to 0..1 (not a number counts as 0).
    void Blend(const TEffectBmp& other, double factor);
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
};

// Draws a picture at (x, y) leaving out the pixels of its bottom-left pixel's colour.
void DrawTransparent(QPainter& painter, int x, int y, const QImage& picture);

class TEffectGControl : public QWidget {
    Q_OBJECT
public:
    explicit TEffectGControl(QWidget* parent = nullptr);

    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);
    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);
    // Repaints the face without the parent's background being erased first.
    void RepaintOpaque() { update(); }

protected:
    // Draws the content onto the off-screen face.
    virtual void PaintGlyph(QPainter& painter) { Q_UNUSED(painter); }
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_transparent = false;
    QColor m_color = QColor(Qt::white);
};
