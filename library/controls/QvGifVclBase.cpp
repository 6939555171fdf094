/*
 * Holds the pixel work behind the picture controls: blending two copies byte by byte, leaving out
 * a key colour, and composing a control's face. A repaint fills a pixmap with the background, lets
 * the derived class's PaintGlyph draw on it, and copies the result to the widget.
 */
#include "library/controls/QvGifVclBase.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

TEffectBmp::TEffectBmp(const QImage& source) : m_image(source.convertToFormat(QImage::Format_RGB888)) {}

void TEffectBmp::ReadRow(int y, uchar* buffer) const
{
    // Scan lines are padded to four bytes, so only the pixel bytes are copied: 5 pixels use 15 of
    // 16 bytes. The buffer must hold Width x 3.
    std::memcpy(buffer, m_image.constScanLine(y), size_t(Width()) * 3);
}

void TEffectBmp::WriteRow(int y, const uchar* buffer)
{
    std::memcpy(m_image.scanLine(y), buffer, size_t(Width()) * 3);
}

void TEffectBmp::Blend(const TEffectBmp& other, double factor)
{
    if (Width() != other.Width() || Height() != other.Height()) return;
    if (!(factor > 0.0)) factor = 0.0;
    if (factor > 1.0) factor = 1.0;
    const size_t rowBytes = size_t(Width()) * 3;
    std::vector<uchar> row(rowBytes);
    for (int y = 0; y < Height(); ++y) {
        ReadRow(y, row.data());
        const uchar* o = other.m_image.constScanLine(y);
        for (size_t i = 0; i < rowBytes; ++i) {
            // nearbyint rounds halves to even under the default rounding mode.
            const double v = std::nearbyint((1.0 - factor) * row[i] + factor * o[i]);
            row[i] = uchar(std::clamp(v, 0.0, 255.0));
        }
        WriteRow(y, row.data());
    }
}

void DrawTransparent(QPainter& painter, int x, int y, const QImage& picture)
{
    if (picture.isNull()) return;
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    // The key is read before the loop, which clears that very pixel. Alpha is forced to opaque
    // here and in the comparison, so only the colour decides.
    const QRgb key = image.pixel(0, image.height() - 1) | 0xff000000u;
    for (int row = 0; row < image.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int col = 0; col < image.width(); ++col)
            if ((line[col] | 0xff000000u) == key) line[col] = 0;
    }
    painter.drawImage(x, y, image);
}

TEffectGControl::TEffectGControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, !m_transparent);
}

void TEffectGControl::SetTransparent(bool value)
{
    m_transparent = value;
    // Must follow m_transparent: the attribute promises Qt that every pixel is painted, which an
    // unfilled face does not do.
    setAttribute(Qt::WA_OpaquePaintEvent, !value);
    update();
}

void TEffectGControl::SetColor(const QColor& color)
{
    m_color = color;
    update();
}

void TEffectGControl::paintEvent(QPaintEvent*)
{
    // The face is composed off screen and copied once; Qt's backing store already holds what lies
    // behind a transparent control, so only the picture goes over it.
    QPixmap face(size() * devicePixelRatioF());
    // The pixmap is sized in device pixels; with the ratio set, drawing stays in logical units. A
    // 100 x 100 control at ratio 2 gets 200 x 200 pixels.
    face.setDevicePixelRatio(devicePixelRatioF());
    face.fill(m_transparent ? Qt::transparent : m_color);
    {
        QPainter p(&face);
        PaintGlyph(p);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, face);
}
