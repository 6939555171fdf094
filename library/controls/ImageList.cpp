/*
 * Keeps pictures at one common size, so an index and a position are enough to draw one.
 */
#include "library/controls/ImageList.h"

#include <QPainter>

namespace qv {

ImageList::ImageList(int width, int height, QObject* parent) : QObject(parent), m_width(width), m_height(height) {}

int ImageList::Add(const QPixmap& picture)
{
    // A matching picture is kept unsampled; one with other proportions is stretched to fill the
    // size.
    m_images << (picture.size() == QSize(m_width, m_height)
                     ? picture
                     : picture.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return Count() - 1;
}

void ImageList::Draw(QPainter& painter, int x, int y, int index) const
{
    if (index < 0 || index >= Count()) return;
    painter.drawPixmap(x, y, m_images[index]);
}

} // namespace qv
