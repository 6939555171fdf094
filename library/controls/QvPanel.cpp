/*
 * Keeps a panel's margins, painting and mouse handling in agreement about where the frames and the
 * splitter edge lie. Setters that change a frame, the side or the splitter flag go through
 * Realign, which turns frame widths into contents margins; the others just ask for a repaint.
 * Painting works from the outside in: background, then the frames, which pass one rectangle along,
 * then the caption in what is left. SplitterEdge gives margins, painting, hit test and drag the
 * same edge, and a drag keeps its start state in members from press to release.
 */
#include "library/controls/QvPanel.h"

#include "library/controls/Frame3D.h"
#include "library/controls/SystemColors.h"

#include <QMouseEvent>
#include <QPainter>

namespace qv {

namespace {

// Anything but bvLowered gets the light colour, bvNone included, so callers test for bvNone before
// they draw a bevel.
QColor topLeftOf(TPanelBevel bevel)
{
    return bevel == TPanelBevel::bvLowered ? clr::BtnShadow : clr::BtnHighlight;
}

QColor bottomRightOf(TPanelBevel bevel)
{
    return bevel == TPanelBevel::bvLowered ? clr::BtnHighlight : clr::BtnShadow;
}

// One line along edge of r; r gives up that pixel.
void edgeLine(QPainter& p, QRect& r, TPanelHit edge, const QColor& color)
{
    // QRect's right() and bottom() are the last pixels inside it, so the line lies within r and
    // the next call draws beside it: for 100 by 50 at 0,0 a BottomEdge line fills row 49 and
    // leaves a height of 49.
    switch (edge) {
    case TPanelHit::BottomEdge:
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
        r.adjust(0, 0, 0, -1);
        break;
    case TPanelHit::TopEdge:
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
        r.adjust(0, 1, 0, 0);
        break;
    case TPanelHit::RightEdge:
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
        r.adjust(0, 0, -1, 0);
        break;
    case TPanelHit::LeftEdge:
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
        r.adjust(1, 0, 0, 0);
        break;
    case TPanelHit::Client:
        break;
    }
}

// The % operator keeps the sign of a: -3 % 10 is -3, and adding 10 and reducing again gives 7. m
// must be above 0; the result then lies in 0 to m - 1.
int positiveMod(int a, int m)
{
    return ((a % m) + m) % m;
}

} // namespace

TQvPanel::TQvPanel(QWidget* parent) : QWidget(parent), m_color(clr::BtnFace)
{
    // The default raised outer bevel already takes a pixel on each side, so the margins must be
    // right before any setter is called.
    Realign();
}

void TQvPanel::SetCaption(const QString& value)
{
    m_caption = value;
    update();
}

void TQvPanel::SetAlignment(Qt::Alignment value)
{
    m_alignment = value;
    update();
}

void TQvPanel::SetAlign(TAlign value)
{
    m_align = value;
    Realign();
}

void TQvPanel::SetBevelOuter(TPanelBevel value)
{
    m_bevelOuter = value;
    Realign();
}

void TQvPanel::SetBevelInner(TPanelBevel value)
{
    m_bevelInner = value;
    Realign();
}

void TQvPanel::SetBevelWidth(int value)
{
    // A bevel is switched off with bvNone, not with its width, so 0 and negative values become 1.
    m_bevelWidth = std::max(1, value);
    Realign();
}

void TQvPanel::SetBorderWidth(int value)
{
    m_borderWidth = std::max(0, value);
    Realign();
}

void TQvPanel::SetColor(const QColor& value)
{
    m_color = value;
    update();
}

void TQvPanel::SetPicture(const QPixmap& value)
{
    m_picture = value;
    // Nested panels without a picture of their own show this one.
    update();
    // findChildren searches the whole tree below, so panels inside other widgets are reached too,
    // just as PaintBackground climbs past parents that are no panels.
    for (TQvPanel* inner : findChildren<TQvPanel*>()) inner->update();
}

void TQvPanel::SetSplitter(bool value)
{
    m_splitter = value;
    // With tracking on, moves arrive while no button is down; without it the resize cursor could
    // not appear on hover.
    setMouseTracking(value);
    if (!value) unsetCursor();
    Realign();
}

TPanelHit TQvPanel::SplitterEdge() const
{
    if (!m_splitter) return TPanelHit::Client;
    switch (m_align) {
    case TAlign::alTop:
        return TPanelHit::BottomEdge;
    case TAlign::alBottom:
        return TPanelHit::TopEdge;
    case TAlign::alLeft:
        return TPanelHit::RightEdge;
    case TAlign::alRight:
        return TPanelHit::LeftEdge;
    default:
        return TPanelHit::Client;
    }
}

// The thickness of the frames on one side in pixels, not their number: two bevels of width 2
// around a border of 3 give 2 + 3 + 2 = 7.
int TQvPanel::FrameCount() const
{
    return (m_bevelOuter != TPanelBevel::bvNone ? m_bevelWidth : 0) + m_borderWidth
        + (m_bevelInner != TPanelBevel::bvNone ? m_bevelWidth : 0);
}

void TQvPanel::Realign()
{
    const int f = FrameCount();
    QMargins m(f, f, f, f);
    // A splitter draws a line on its edge for every frame it lacks.
    const int lines = (m_bevelOuter == TPanelBevel::bvNone) + (m_borderWidth == 0) + (m_bevelInner == TPanelBevel::bvNone);
    // Only the draggable side gets the extra pixels. A default panel made a splitter at alTop has
    // f = 1 and lines = 2 (no border, no inner bevel), so its bottom margin is 3 and the others
    // are 1. PaintSplitterFrames has to draw the same number of lines.
    switch (SplitterEdge()) {
    case TPanelHit::BottomEdge:
        m.setBottom(f + lines);
        break;
    case TPanelHit::TopEdge:
        m.setTop(f + lines);
        break;
    case TPanelHit::RightEdge:
        m.setRight(f + lines);
        break;
    case TPanelHit::LeftEdge:
        m.setLeft(f + lines);
        break;
    case TPanelHit::Client:
        break;
    }
    setContentsMargins(m);
    update();
}

TPanelHit TQvPanel::HitTest(const QPoint& point) const
{
    const TPanelHit edge = SplitterEdge();
    if (edge == TPanelHit::Client || !rect().contains(point)) return TPanelHit::Client;
    // Without a border the strip is 3 pixels, with a border of 4 it is 6. At height 50 and no
    // border, rows 47 to 49 hit the bottom edge.
    const int strip = m_borderWidth == 0 ? 3 : m_borderWidth + 2;
    switch (edge) {
    case TPanelHit::BottomEdge:
        return point.y() >= height() - strip ? edge : TPanelHit::Client;
    case TPanelHit::TopEdge:
        return point.y() < strip ? edge : TPanelHit::Client;
    case TPanelHit::RightEdge:
        return point.x() >= width() - strip ? edge : TPanelHit::Client;
    case TPanelHit::LeftEdge:
        return point.x() < strip ? edge : TPanelHit::Client;
    case TPanelHit::Client:
        break;
    }
    return TPanelHit::Client;
}

void TQvPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintBackground(p);
    QRect r = rect();
    const TPanelHit edge = SplitterEdge();
    if (edge == TPanelHit::Client) PaintFrames(p, r);
    else PaintSplitterFrames(p, r, edge);
    if (m_caption.isEmpty()) return;
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    // One fixed letter sets the line height, so the caption's place does not depend on its text.
    // With 40 pixels left and a height of 10, the line starts 15 below the top of r.
    const int h = fontMetrics().boundingRect(QStringLiteral("W")).height();
    const QRect line(r.left(), r.top() + (r.height() - h) / 2, r.width(), h);
    p.drawText(line, int(m_alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine, m_caption);
}

void TQvPanel::PaintBackground(QPainter& p)
{
    // The picture is laid out from the inner corner of the panel that owns it; a nested panel
    // paints the same tiling in its own coordinates, so the picture runs on without a seam.
    const TQvPanel* owner = this;
    // Climbs from this panel to the nearest one with a picture, skipping parents of other classes;
    // owner ends up null when there is none.
    while (owner && owner->m_picture.width() < 1) {
        QWidget* up = owner->parentWidget();
        while (up && !qobject_cast<TQvPanel*>(up)) up = up->parentWidget();
        owner = qobject_cast<const TQvPanel*>(up);
    }
    if (!owner || owner->m_picture.width() < 1 || owner->m_picture.height() < 1) {
        p.fillRect(rect(), clr::BtnFace);
        return;
    }
    const QPixmap& picture = owner->m_picture;
    const int inset = owner->m_borderWidth + (owner->m_bevelInner != TPanelBevel::bvNone)
        + (owner->m_bevelOuter != TPanelBevel::bvNone);
    // Where the picture's corner falls in this panel's coordinates. For an owner with inset 1 and
    // a nested panel at 30,20 it is -29,-19; with a 64 by 64 picture the tiling offset becomes
    // 29,19, the picture pixel the owner would paint at that spot. For the owner itself 1,1 gives
    // 63,63, so a fresh tile starts at pixel 1,1.
    const QPoint origin = QPoint(inset, inset) - (owner == this ? QPoint() : mapTo(owner, QPoint()));
    p.drawTiledPixmap(rect(), picture,
                      QPoint(positiveMod(-origin.x(), picture.width()), positiveMod(-origin.y(), picture.height())));
}

void TQvPanel::PaintFrames(QPainter& p, QRect& r)
{
    if (m_bevelOuter != TPanelBevel::bvNone)
        Frame3D(p, r, topLeftOf(m_bevelOuter), bottomRightOf(m_bevelOuter), m_bevelWidth);
    Frame3D(p, r, m_color, m_color, m_borderWidth);
    if (m_bevelInner != TPanelBevel::bvNone)
        Frame3D(p, r, topLeftOf(m_bevelInner), bottomRightOf(m_bevelInner), m_bevelWidth);
}

void TQvPanel::PaintSplitterFrames(QPainter& p, QRect& r, TPanelHit edge)
{
    // The line colour of a bevel on this edge: its top-left colour on the bottom and right
    // edges of panels at the top and left, its bottom-right colour otherwise.
    const bool topLeftColour = m_align == TAlign::alTop || m_align == TAlign::alLeft;
    const auto lineOf = [&](TPanelBevel kind) { return topLeftColour ? topLeftOf(kind) : bottomRightOf(kind); };
    // Each frame that is missing has an else branch that draws one line and so uses up a pixel
    // Realign reserved. With no bevels and no border at alTop, the lines from the edge inwards are
    // BtnShadow, BtnFace and BtnHighlight.
    if (m_bevelOuter != TPanelBevel::bvNone)
        Frame3D(p, r, topLeftOf(m_bevelOuter), bottomRightOf(m_bevelOuter), m_bevelWidth);
    else
        edgeLine(p, r, edge, lineOf(m_bevelInner == TPanelBevel::bvRaised ? TPanelBevel::bvRaised : TPanelBevel::bvLowered));
    if (m_borderWidth > 0) Frame3D(p, r, m_color, m_color, m_borderWidth);
    else edgeLine(p, r, edge, clr::BtnFace);
    if (m_bevelInner != TPanelBevel::bvNone)
        Frame3D(p, r, topLeftOf(m_bevelInner), bottomRightOf(m_bevelInner), m_bevelWidth);
    else
        edgeLine(p, r, edge, lineOf(m_bevelOuter == TPanelBevel::bvLowered ? TPanelBevel::bvLowered : TPanelBevel::bvRaised));
}

void TQvPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && HitTest(event->position().toPoint()) != TPanelHit::Client) {
        m_dragging = true;
        // Global coordinates, because the panel changes size under the pointer, and when a top or
        // left edge is dragged its own origin can move as well.
        m_dragStart = event->globalPosition().toPoint();
        const TPanelHit edge = SplitterEdge();
        m_dragExtent = edge == TPanelHit::TopEdge || edge == TPanelHit::BottomEdge ? height() : width();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TQvPanel::mouseMoveEvent(QMouseEvent* event)
{
    // The pointer may leave the strip during a drag, so the hit test and the cursor change wait
    // until the release.
    if (m_dragging) {
        DragTo(event->globalPosition().toPoint());
        return;
    }
    if (m_splitter) {
        const TPanelHit hit = HitTest(event->position().toPoint());
        if (hit == TPanelHit::TopEdge || hit == TPanelHit::BottomEdge) setCursor(Qt::SizeVerCursor);
        else if (hit != TPanelHit::Client) setCursor(Qt::SizeHorCursor);
        else unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
}

void TQvPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging && event->button() == Qt::LeftButton) {
        DragTo(event->globalPosition().toPoint());
        m_dragging = false;
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TQvPanel::DragTo(const QPoint& globalPos)
{
    // Measured from the press and not from the last move, so after a pull past the minimum the
    // edge stays put until the pointer has come back to it.
    const QPoint d = globalPos - m_dragStart;
    const int minimum = FrameCount() + 3;
    switch (SplitterEdge()) {
    case TPanelHit::BottomEdge:
        setFixedHeight(std::max(minimum, m_dragExtent + d.y()));
        break;
    case TPanelHit::TopEdge:
        // On the top and left edges a move towards smaller coordinates enlarges the panel: from
        // 100, going 20 up gives d.y() = -20 and a height of 120. setFixedHeight sets minimum and
        // maximum together, so the parent's layout keeps the size.
        setFixedHeight(std::max(minimum, m_dragExtent - d.y()));
        break;
    case TPanelHit::RightEdge:
        setFixedWidth(std::max(minimum, m_dragExtent + d.x()));
        break;
    case TPanelHit::LeftEdge:
        setFixedWidth(std::max(minimum, m_dragExtent - d.x()));
        break;
    case TPanelHit::Client:
        break;
    }
}

} // namespace qv
