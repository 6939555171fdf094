#pragma once
// The library's bevels: one-pixel rings whose top and left edges take one colour and whose
// bottom and right edges take the other.

#include <QColor>
#include <QRect>

class QPainter;

namespace qv {

// Draws width rings inward from the edge of rect; rect shrinks by the rings drawn.
void Frame3D(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight, int width = 1);

} // namespace qv
