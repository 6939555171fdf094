/*
 * Shows a report template as bands stacked from top to bottom and lets the user select, move and
 * resize items and band heights with the mouse. The template stores millimetres and widget
 * coordinates are pixels; bandRect() and itemRect() convert for painting and hit testing alike, so
 * the two agree. A press chooses the kind of drag and saves the starting geometry, moves edit the
 * template from it, and the release may hand an item to another band. The selection is a pair of
 * indexes, so templateChanged() has to run after bands or items are removed.
 */
#include "platform/report/DesignCanvas.h"

#include "platform/report/PreparedReport.h"
#include "platform/ui/Appearance.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace report {

namespace {

constexpr double kMargin = 12;    // px around the page
constexpr double kCaption = 16;   // px of each band's caption strip
constexpr double kHandle = 6;     // px of a sizing handle
constexpr double kEdge = 4;       // px within which a band's lower edge is grabbed

// Goes through PreparedItem so that the design builds its fonts the same way as the prepared
// report.
QFont itemFont(const ReportItem& i)
{
    PreparedItem p;
    p.fontFamily = i.fontFamily;
    p.fontSize = i.fontSize;
    p.bold = i.bold;
    p.italic = i.italic;
    p.underline = i.underline;
    return p.font();
}

} // namespace

DesignCanvas::DesignCanvas(ReportTemplate& t, QWidget* parent)
    : QWidget(parent), m_t(t), m_scale(96.0 / 25.4)
{
    // Move events are wanted without a pressed button too, for the cursor over the sizing handles.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
    setPalette(pal);
    templateChanged();
}

// Rounds to half millimetres: 7.3 becomes 7.5 and 7.2 becomes 7.0.
double DesignCanvas::snap(double mm)
{
    return std::round(mm * 2) / 2;
}

// Top of the band's white area, below its own caption. With a first band of 10 mm, band 0 starts
// at 12 + 16 = 28 px and band 1 at 28 + 37.8 + 16 = 81.8 px.
double DesignCanvas::bandTop(int band) const
{
    double y = kMargin;
    for (int i = 0; i < band; ++i) y += kCaption + m_t.bands[i].height * m_scale;
    return y + kCaption;
}

QRectF DesignCanvas::bandRect(int band) const
{
    return QRectF(kMargin, bandTop(band), m_t.page.printableWidth() * m_scale, m_t.bands[band].height * m_scale);
}

// Item positions are relative to their band. The result keeps a negative width or height, which a
// line may have.
QRectF DesignCanvas::itemRect(int band, int item) const
{
    const QRectF b = bandRect(band);
    const QRectF mm = m_t.bands[band].items[item].rect;
    return QRectF(b.left() + mm.x() * m_scale, b.top() + mm.y() * m_scale, mm.width() * m_scale, mm.height() * m_scale);
}

QSize DesignCanvas::sizeHint() const
{
    const double height = m_t.bands.isEmpty() ? 100 : bandRect(int(m_t.bands.size()) - 1).bottom() + kMargin;
    return QSize(int(m_t.page.printableWidth() * m_scale + 2 * kMargin), int(height + 40));
}

void DesignCanvas::templateChanged()
{
    // Drops a selection whose band or item no longer exists, without emitting selectionChanged.
    // The band is tested first, because the next line uses it as an index.
    if (m_band >= m_t.bands.size()) m_band = -1;
    if (m_band < 0 || m_item >= m_t.bands[m_band].items.size()) m_item = -1;
    resize(sizeHint());
    setMinimumSize(sizeHint());
    update();
}

// Selects an item, a band (item -1) or nothing (band -1), and emits selectionChanged even when
// nothing is different. The indexes are not checked here.
void DesignCanvas::select(int band, int item)
{
    m_band = band;
    m_item = band >= 0 ? item : -1;
    update();
    emit selectionChanged();
}

// A band's caption strip belongs to it, so the bands follow each other without gaps. Only y
// counts; above the first and below the last band the result is -1.
int DesignCanvas::bandAt(double y) const
{
    for (int b = 0; b < m_t.bands.size(); ++b) {
        const QRectF r = bandRect(b);
        if (y >= r.top() - kCaption && y < r.bottom()) return b;
    }
    return -1;
}

// Goes through bands and items from last to first, the reverse of the painting order, so that of
// two overlapping items the one drawn on top is found.
bool DesignCanvas::hitItem(const QPointF& pos, int* band, int* item) const
{
    // The selected band's items first, so that an item can be picked from overlapping ones.
    for (int b = int(m_t.bands.size()) - 1; b >= 0; --b) {
        for (int i = int(m_t.bands[b].items.size()) - 1; i >= 0; --i) {
            // A line drawn towards the left or upwards has a negative size, hence normalized().
            // The 3 px around it make a horizontal line of zero height a target 6 px high.
            QRectF r = itemRect(b, i).normalized();
            r.adjust(-3, -3, 3, 3);
            if (r.contains(pos)) {
                *band = b;
                *item = i;
                return true;
            }
        }
    }
    return false;
}

// The position in this list is the handle number that mouseMoveEvent() uses to decide which edges
// follow the mouse, so the order must not change on its own.
QList<QRectF> DesignCanvas::handles() const
{
    QList<QRectF> out;
    if (m_band < 0 || m_item < 0) return out;
    const QRectF r = itemRect(m_band, m_item);
    const double xs[] = {r.left(), r.center().x(), r.right()};
    const double ys[] = {r.top(), r.center().y(), r.bottom()};
    // Order: 0 top-left, 1 top, 2 top-right, 3 left, 4 right, 5 bottom-left, 6 bottom, 7 bottom-right.
    for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi) {
            // The centre is no handle, which leaves eight.
            if (xi == 1 && yi == 1) continue;
            out.append(QRectF(xs[xi] - kHandle / 2, ys[yi] - kHandle / 2, kHandle, kHandle));
        }
    return out;
}

// Each handle is 1 px larger on each side than drawn, a target of 8 px. On a tiny item the handles
// overlap and the lowest number wins.
int DesignCanvas::handleAt(const QPointF& pos) const
{
    const QList<QRectF> h = handles();
    for (int i = 0; i < h.size(); ++i)
        if (h[i].adjusted(-1, -1, 1, 1).contains(pos)) return i;
    return -1;
}

void DesignCanvas::paintItem(QPainter& p, const ReportItem& i, const QRectF& r) const
{
    QPen pen(i.color);
    // Thin lines are drawn at least 1 px wide so that they stay visible.
    pen.setWidthF(qMax(1.0, i.lineWidth * m_scale));
    switch (i.kind) {
    case ItemKind::Text: {
        if (i.fill.isValid()) p.fillRect(r, i.fill);
        // The dotted outline is a design aid; the item's real borders are drawn over it.
        p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1, Qt::DotLine));
        p.drawRect(r);
        p.setPen(pen);
        if (i.borders & LeftBorder) p.drawLine(r.topLeft(), r.bottomLeft());
        if (i.borders & TopBorder) p.drawLine(r.topLeft(), r.topRight());
        if (i.borders & RightBorder) p.drawLine(r.topRight(), r.bottomRight());
        if (i.borders & BottomBorder) p.drawLine(r.bottomLeft(), r.bottomRight());
        QFont f = itemFont(i);
        // Item sizes in pixels assume 96 dpi, so the font has to as well. At the initial scale on
        // a 120 dpi screen, 10 pt becomes 8 pt, which is 13.3 px there, the same as 10 pt at 96
        // dpi.
        f.setPointSizeF(i.fontSize * m_scale / (96.0 / 25.4) * 96.0 / logicalDpiY());
        p.setFont(f);
        p.setPen(i.color);
        const double pad = TextMeasure::kPadX * m_scale;
        // The design shows the text as written, on one line: expressions are wider than
        // what they print, and wrapping them would only hide the rest.
        const int flags = int(i.alignment) | Qt::TextSingleLine;
        // The clip for the text replaces the band's clip set in paintEvent(); restore() brings
        // that one back for the items that follow.
        p.save();
        p.setClipRect(r);
        p.drawText(r.adjusted(pad, 0, -pad, 0), flags, i.text);
        p.restore();
        break;
    }
    case ItemKind::Frame:
        if (i.fill.isValid()) p.fillRect(r, i.fill);
        p.setPen(pen);
        p.drawRect(r);
        break;
    case ItemKind::Ellipse:
        p.setPen(pen);
        p.setBrush(i.fill.isValid() ? QBrush(i.fill) : QBrush());
        p.drawEllipse(r);
        // Without this reset, the next frame or text outline would be filled with the ellipse's
        // colour.
        p.setBrush(QBrush());
        break;
    case ItemKind::Line:
        p.setPen(pen);
        // Uses the rectangle as it is, not normalized: with a negative height the line rises to
        // the right.
        p.drawLine(r.topLeft(), r.bottomRight());
        break;
    case ItemKind::Picture:
        if (!i.picture.isNull()) {
            QRectF target = r;
            if (i.keepAspect) {
                // A picture of 200 x 100 in a square of 50 px becomes 50 x 25, centred in the
                // square.
                const QSizeF s = QSizeF(i.picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s);
            }
            p.drawImage(target, i.picture);
        } else {
            p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
            p.drawRect(r);
            p.drawText(r, Qt::AlignCenter, QStringLiteral("图片"));
        }
        break;
    }
}

void DesignCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QFont captionFont = ui::songTi(9);
    for (int b = 0; b < m_t.bands.size(); ++b) {
        const ReportBand& band = m_t.bands[b];
        const QRectF area = bandRect(b);
        const QRectF caption(area.left(), area.top() - kCaption, area.width(), kCaption);
        // The caption is highlighted only when the band itself is selected, not one of its items.
        const bool selected = m_band == b && m_item < 0;
        p.fillRect(caption, selected ? QColor(0x9C, 0xC3, 0xF0) : ui::colors::Panel);
        p.setPen(QColor(0x50, 0x50, 0x50));
        p.setFont(captionFont);
        QString text = bandTypeCaption(band.type) + QStringLiteral("：") + band.name;
        if (!band.dataSet.isEmpty()) text += QStringLiteral("  [%1]").arg(band.dataSet);
        if (!band.condition.isEmpty()) text += QStringLiteral("  分组: %1").arg(band.condition);
        p.drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        p.fillRect(area, Qt::white);
        p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1));
        p.drawRect(area);
        p.save();
        // Items that reach beyond their band are cut off there; the 2 px leave room for borders
        // lying on the edge.
        p.setClipRect(area.adjusted(-2, -2, 2, 2));
        for (int i = 0; i < band.items.size(); ++i) paintItem(p, band.items[i], itemRect(b, i));
        p.restore();
    }
    // Drawn after all bands and outside their clips, so the outline stays visible when the item is
    // dragged out of its band.
    if (m_band >= 0 && m_item >= 0) {
        p.setPen(QPen(QColor(0x20, 0x60, 0xD0), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(itemRect(m_band, m_item));
        p.setPen(QColor(0x20, 0x60, 0xD0));
        p.setBrush(QColor(0x20, 0x60, 0xD0));
        for (const QRectF& h : handles()) p.drawRect(h);
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QPointF pos = event->position();
    m_pressPos = pos;
    m_moved = false;
    m_drag = Drag::None;
    // Handles are tested first: they reach beyond the item and may lie over a band edge or another
    // item.
    const int handle = handleAt(pos);
    if (handle >= 0) {
        m_drag = Drag::Resize;
        m_handle = handle;
        m_startRect = m_t.bands[m_band].items[m_item].rect;
        return;
    }
    for (int b = 0; b < m_t.bands.size(); ++b) {
        const QRectF r = bandRect(b);
        if (pos.x() >= r.left() && pos.x() <= r.right() && qAbs(pos.y() - r.bottom()) <= kEdge) {
            bool onItem = false;
            int hb = -1, hi = -1;
            // An item at the band's edge takes precedence, otherwise it could not be picked up
            // there.
            if (hitItem(pos, &hb, &hi)) onItem = true;
            if (!onItem) {
                select(b, -1);
                m_drag = Drag::BandHeight;
                m_startHeight = m_t.bands[b].height;
                return;
            }
        }
    }
    int b = -1, i = -1;
    if (hitItem(pos, &b, &i)) {
        select(b, i);
        m_drag = Drag::Move;
        m_startRect = m_t.bands[b].items[i].rect;
        return;
    }
    // A click on free space selects the band below the mouse, or clears the selection outside the
    // bands.
    select(bandAt(pos.y()), -1);
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    if (m_drag == Drag::None || !(event->buttons() & Qt::LeftButton)) {
        if (handleAt(pos) >= 0) setCursor(Qt::SizeFDiagCursor);
        else setCursor(Qt::ArrowCursor);
        return;
    }
    // Distance from the press in millimetres. It is added to the geometry saved then and not to
    // the current one, so rounding errors do not add up during the drag.
    const QPointF d = (pos - m_pressPos) / m_scale;
    // A jitter of less than 2 px during a click is no drag. Once a move has begun the test no
    // longer applies, so the item can be brought back to its start.
    if (!m_moved && (pos - m_pressPos).manhattanLength() < 2) return;
    m_moved = true;
    if (m_drag == Drag::BandHeight) {
        m_t.bands[m_band].height = qMax(0.0, snap(m_startHeight + d.y()));
        // The band height changes the size of the whole canvas, so a repaint alone would not do.
        templateChanged();
        emit changed();
        return;
    }
    QRectF r = m_startRect;
    if (m_drag == Drag::Move) {
        // Negative positions are allowed while dragging, so that an item can reach the band above;
        // the release deals with them. An item at x 10 dragged by 9 px goes to 12.38 and snaps to
        // 12.5.
        r.moveTo(snap(r.x() + d.x()), snap(r.y() + d.y()));
    } else {
        const int h = m_handle;
        // Corner handles appear in two of these tests and move two edges; the middle ones move
        // just one.
        if (h == 0 || h == 3 || h == 5) r.setLeft(snap(r.left() + d.x()));
        if (h == 2 || h == 4 || h == 7) r.setRight(snap(r.right() + d.x()));
        if (h == 0 || h == 1 || h == 2) r.setTop(snap(r.top() + d.y()));
        if (h == 5 || h == 6 || h == 7) r.setBottom(snap(r.bottom() + d.y()));
        ReportItem& it = m_t.bands[m_band].items[m_item];
        // Lines may have zero or negative extent, which gives them their direction; other items
        // keep at least 1 mm.
        if (it.kind != ItemKind::Line) {
            if (r.width() < 1) r.setWidth(1);
            if (r.height() < 1) r.setHeight(1);
        }
    }
    m_t.bands[m_band].items[m_item].rect = r;
    update();
    emit changed();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const Drag drag = m_drag;
    m_drag = Drag::None;
    // Resizing and band heights were completed by the moves; only a moved item may still change
    // its band.
    if (drag != Drag::Move || !m_moved || m_band < 0 || m_item < 0) return;
    // An item dropped with its top-left corner in another band moves into that band.
    const QRectF shown = itemRect(m_band, m_item);
    const int target = bandAt(shown.top());
    // A copy, because the item is removed from its old list before it is added to the new one.
    ReportItem item = m_t.bands[m_band].items[m_item];
    if (target >= 0 && target != m_band) {
        // Keeps the item where it is seen by converting its top to the new band's coordinates.
        // Dropped on the caption strip, it would be negative and becomes 0.
        const double top = (shown.top() - bandRect(target).top()) / m_scale;
        item.rect.moveTop(snap(qMax(0.0, top)));
        m_t.bands[m_band].items.removeAt(m_item);
        // At the end of the list, so the item is drawn above the others in its new band.
        m_t.bands[target].items.append(item);
        m_band = target;
        m_item = int(m_t.bands[target].items.size()) - 1;
    }
    // Fetched only now, as the lists and the selection may have changed above. Items dropped left
    // of or above their band are moved back to 0 with their size kept.
    ReportItem& placed = m_t.bands[m_band].items[m_item];
    placed.rect.moveTo(qMax(0.0, placed.rect.x()), qMax(0.0, placed.rect.y()));
    templateChanged();
    emit changed();
    emit selectionChanged();
}

// Does not call mousePressEvent(), as Qt's default would, so the second press starts no drag. The
// item is selected before the signal, so receivers find it as the current selection.
void DesignCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    int b = -1, i = -1;
    if (hitItem(event->position(), &b, &i)) {
        select(b, i);
        emit itemDoubleClicked(b, i);
    }
}

} // namespace report
