/*
 * Paints bevels ring by ring and hands back through rect the area left inside.
 */
#include "library/controls/Frame3D.h"

#include <QPainter>

namespace qv {

void Frame3D(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight, int width)
{
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
        // Painted after the top and left edges, so the top-right and bottom-left corners take this
        // colour.
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
        // A 10 by 6 rect with width 2 comes out as 6 by 2.
        rect.adjust(1, 1, -1, -1);
    }
}

} // namespace qv
