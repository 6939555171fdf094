/*
 * Draws a picture stretched over the widget and can replace it with one read from disk.
 */
#include "library/controls/QvNavImage.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

TQvNavImage::TQvNavImage(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
}

void TQvNavImage::SetPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void TQvNavImage::Loaded(const QString& programFolder, bool designing)
{
    if (designing) return;
    // Plain joining: programFolder must end in a separator, so "App/" and the name "Logo" give
    // "App/Bmp/Logo".
    const QString base = programFolder + QStringLiteral("Bmp/") + objectName();
    for (const char* ext : {".Bmp", ".JPG"}) {
        const QString path = base + QLatin1String(ext);
        if (!QFileInfo::exists(path)) continue;
        // The reader looks at the content: a file's extension need not match its format.
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        const QImage image = reader.read();
        if (!image.isNull()) SetPicture(image);
        // The first file that exists ends the search; if it cannot be read, the present picture
        // stays and ".JPG" is not tried.
        return;
    }
}

void TQvNavImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_picture.isNull()) painter.drawImage(rect(), m_picture);
}
