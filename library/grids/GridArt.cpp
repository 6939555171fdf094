/*
 * Paints the grids' small pictures and control faces with QPainter instead of loading image files.
 * resourceBitmap() maps a name to one of the private picture functions and keeps the result, so
 * each picture is painted once per name. The draw functions below it paint straight into the
 * caller's painter and, where they change its pen, brush or hints, restore them before returning.
 */
#include "library/grids/GridArt.h"

#include "library/grids/GridTypes.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace qv::art
{

namespace
{

QPixmap canvas(int w, int h)
{
    // A new QPixmap has undefined contents, so it is cleared before anything is painted on it.
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

// The current-row arrow: a solid triangle pointing right.
QPixmap arrow(bool withDot)
{
    QPixmap pm = canvas(10, 11);
    QPainter p(&pm);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The dot takes columns 0 to 2, so the triangle starts at 4 instead of 2 to leave a gap.
    if (withDot) {
        p.drawRect(0, 4, 3, 3);
        p.drawPolygon(QPolygon({QPoint(4, 1), QPoint(9, 5), QPoint(4, 9)}));
    } else {
        p.drawPolygon(QPolygon({QPoint(2, 1), QPoint(8, 5), QPoint(2, 9)}));
    }
    return pm;
}

// The editing mark: an I-beam.
QPixmap iBeam()
{
    QPixmap pm = canvas(10, 11);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawLine(3, 1, 7, 1);
    p.drawLine(5, 1, 5, 9);
    p.drawLine(3, 9, 7, 9);
    return pm;
}

// The inserting mark: an asterisk.
QPixmap asterisk()
{
    QPixmap pm = canvas(10, 11);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawLine(5, 1, 5, 9);
    p.drawLine(1, 5, 9, 5);
    p.drawLine(2, 2, 8, 8);
    p.drawLine(8, 2, 2, 8);
    return pm;
}

// The selected-row mark: a round dot.
QPixmap dot()
{
    QPixmap pm = canvas(10, 11);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The circle's centre is (5, 5.5), the exact middle of the 10 x 11 canvas.
    p.drawEllipse(QRectF(2.5, 3, 5, 5));
    return pm;
}

// The ellipsis button: three dots.
QPixmap ellipsis()
{
    QPixmap pm = canvas(12, 12);
    QPainter p(&pm);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The dots start at x = 1, 5 and 9, the last ending at 10 inside the 12-pixel canvas.
    for (int i = 0; i < 3; ++i)
        p.drawRect(1 + i * 4, 8, 2, 2);
    return pm;
}

// The date button: a small calendar sheet.
QPixmap calendar()
{
    QPixmap pm = canvas(12, 12);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // A pen outline reaches one pixel beyond the given width and height, so 11 x 10 from (0, 1)
    // fills the canvas to its last column and row.
    p.drawRect(0, 1, 11, 10);
    p.fillRect(1, 2, 10, 2, QColor(0, 0, 128));
    // The day marks stand at x = 2, 4, 7 and 9; the extra pixel after the second column spreads
    // them over the sheet.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            p.fillRect(2 + c * 2 + (c > 1 ? 1 : 0), 5 + r * 2, 1, 1, Qt::black);
    return pm;
}

// The memo button: lines of text on a page.
QPixmap memo()
{
    QPixmap pm = canvas(12, 12);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(1, 0, 9, 11);
    for (int y = 2; y <= 8; y += 2)
        p.drawLine(3, y, 8, y);
    return pm;
}

} // namespace

QPixmap resourceBitmap(const QString& name)
{
    // The cache lives as long as the program and hands out cheap shared copies. Two names for one
    // picture get an entry each. QPixmap belongs to the GUI thread, so call this only there.
    static QHash<QString, QPixmap> cache;
    auto it = cache.constFind(name);
    if (it != cache.constEnd()) return *it;
    QPixmap pm;
    // The vertical grid's indicators (DBV...) share the data grid's pictures.
    if (name == u"SWDBGARROW" || name == u"DBVGARROW")
        pm = arrow(false);
    else if (name == u"SWDBEDIT" || name == u"DBVEDIT")
        pm = iBeam();
    else if (name == u"SWDBINSERT" || name == u"DBVINSERT")
        pm = asterisk();
    else if (name == u"SWDBMULTIDOT" || name == u"DBVMULTIDOT")
        pm = dot();
    else if (name == u"SWDBMULTIARROW" || name == u"DBVMULTIARROW")
        pm = arrow(true);
    else if (name == u"QVBUTTONBMP")
        pm = ellipsis();
    else if (name == u"QVDATEBMP")
        pm = calendar();
    else if (name == u"QVMEMOBMP")
        pm = memo();
    else
        throw sys::Error(QStringLiteral("Resource %1 not found").arg(name));
    // An unknown name has thrown before this point, so no empty picture is ever cached.
    cache.insert(name, pm);
    return pm;
}

void drawCheckBox(QPainter& p, const QRect& rect, bool checked, bool enabled)
{
    // In a 20 x 17 cell the box starts 3 pixels in and 2 down. In a cell smaller than 13 the
    // offset turns negative and the box overhangs the cell.
    const QRect box(rect.left() + (rect.width() - 13) / 2, rect.top() + (rect.height() - 13) / 2,
                    13, 13);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(box, enabled ? clr::Window : clr::BtnFace);
    p.setPen(clr::BtnShadow);
    p.setBrush(Qt::NoBrush);
    // The outline adds a pixel to each dimension, so 12 x 12 is passed to frame exactly 13 x 13.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    if (checked) {
        p.setPen(QPen(enabled ? Qt::black : clr::GrayText, 1));
        const int x = box.left() + 3, y = box.top() + 5;
        // The same tick is drawn three times, each a pixel lower, for thickness. With the box at
        // (0, 0) the first runs (3, 5), (5, 7), (9, 3) and the last (3, 7), (5, 9), (9, 5).
        for (int i = 0; i < 3; ++i) {
            p.drawLine(x, y + i, x + 2, y + 2 + i);
            p.drawLine(x + 2, y + 2 + i, x + 6, y - 2 + i);
        }
    }
    p.restore();
}

void drawButtonFace(QPainter& p, const QRect& rect, bool pressed, const QColor& face)
{
    p.save();
    p.fillRect(rect, face);
    // Light falls from the upper left; swapping the two colours makes the face look sunken.
    const QColor tl = pressed ? clr::BtnShadow : clr::BtnHighlight;
    const QColor br = pressed ? clr::BtnHighlight : clr::BtnShadow;
    p.setPen(tl);
    p.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    p.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
    // Drawn second, these edges take the shared top right and bottom left corner pixels.
    p.setPen(br);
    p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    p.restore();
}

void drawComboButton(QPainter& p, const QRect& rect, bool pressed, bool active)
{
    drawButtonFace(p, rect, pressed, clr::BtnFace);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(active ? Qt::black : clr::GrayText);
    // The arrow moves one pixel right and down with the press. For a 16 x 16 button at (0, 0) the
    // centre is (7, 7), or (8, 8) while pressed.
    const int cx = rect.center().x() + (pressed ? 1 : 0),
              cy = rect.center().y() + (pressed ? 1 : 0);
    p.drawPolygon(QPolygon({QPoint(cx - 3, cy - 1), QPoint(cx + 4, cy - 1), QPoint(cx, cy + 3)}));
    p.restore();
}

// Draws only the edges and fills nothing, so the band's background must be painted beforehand.
void drawRaisedInner(QPainter& p, const QRect& rect)
{
    p.save();
    p.setPen(clr::BtnHighlight);
    p.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    p.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
    p.setPen(clr::BtnShadow);
    p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    p.restore();
}

} // namespace qv::art
