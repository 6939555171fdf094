#pragma once
// A row of equally sized pictures that controls draw by index (the check list's item images).
// Controls hold it by reference and forget it when it is destroyed.

#include <QList>
#include <QObject>
#include <QPixmap>

class QPainter;

namespace qv {

class ImageList : public QObject {
    Q_OBJECT
public:
    ImageList(int width, int height, QObject* parent = nullptr);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return int(m_images.size()); }
    // Adds a picture scaled to the list's size; returns its index.
    int Add(const QPixmap& picture);
    // Draws picture index with its transparent pixels left out; nothing for an index outside.
    void Draw(QPainter& painter, int x, int y, int index) const;

private:
    int m_width;
    int m_height;
    QList<QPixmap> m_images;
};

} // namespace qv
