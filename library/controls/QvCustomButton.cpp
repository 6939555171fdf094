/*
 * Paints and drives a flat button whose right end can be a drop-down arrow. The mouse events keep
 * three flags: pointer over the button, left button down, and press on the main part. FrameKind
 * turns them into a bevel that PaintFace draws over caption and glyph. The position of the press
 * decides what the release does: the arrow opens the menu, the main part runs OnClick through
 * Click. Click tests the main-part flag, so a release sets it back to true at its very end.
 */
#include "library/controls/QvCustomButton.h"

#include "library/controls/Frame3D.h"
#include "library/controls/SystemColors.h"
#include "platform/ui/Handlers.h"

#include <QEnterEvent>
#include <QMenu>
#include <QPainter>

namespace qv {

namespace {

// The rectangle comes by value because Frame3D shrinks the one it is given, and PaintFace still
// needs its own.
void raised(QPainter& p, QRect r)
{
    Frame3D(p, r, clr::BtnHighlight, clr::BtnShadow);
}

void sunk(QPainter& p, QRect r)
{
    Frame3D(p, r, clr::BtnShadow, clr::BtnHighlight);
}

} // namespace

TQvCustomButton::TQvCustomButton(QWidget* parent) : QWidget(parent), m_color(clr::BtnFace)
{
    resize(32, 22);
    // Pressing the button leaves the keyboard focus where it was, for example in an edit.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, false);
}

void TQvCustomButton::SetCaption(const QString& value)
{
    // An unchanged caption costs neither a new layout nor a repaint.
    if (m_caption == value) return;
    m_caption = value;
    updateGeometry();
    update();
}

void TQvCustomButton::SetColor(const QColor& value)
{
    m_color = value;
    update();
}

void TQvCustomButton::SetGlyph(const QImage& value)
{
    m_glyph = value;
    // sizeHint depends on the glyph, so the surrounding layout has to ask again.
    updateGeometry();
    update();
}

void TQvCustomButton::SetButtonStyle(TQvButtonStyle value)
{
    m_style = value;
    update();
}

void TQvCustomButton::SetLayout(TSWLayOut value)
{
    m_layout = value;
    update();
}

// Main part and arrow share the width without gap or overlap: at width 60 with an arrow of 12, the
// main part covers 0 to 47 and the arrow 48 to 59. With an arrow width of 0 the main part is the
// whole button.
QRect TQvCustomButton::MainArea() const
{
    return QRect(0, 0, width() - ArrowWidth(), height());
}

QRect TQvCustomButton::ArrowArea() const
{
    return QRect(width() - ArrowWidth(), 0, ArrowWidth(), height());
}

// A frame shows only under the pointer. Dragging off with the button held removes it, and coming
// back shows the sunk part again.
TButtonFrame TQvCustomButton::FrameKind() const
{
    if (!isEnabled() || !m_hot) return TButtonFrame::None;
    if (!m_mouseDown) return TButtonFrame::Raised;
    return m_mainPressed ? TButtonFrame::MainSunk : TButtonFrame::ArrowSunk;
}

QPoint TQvCustomButton::GlyphPosition() const
{
    // Plain integers: a wide button or a large glyph keeps its centre where it belongs.
    const QRect main = MainArea();
    // A 16 pixel glyph in a main part of 80 starts at 40 - 8 = 32.
    const int cx = main.width() / 2 - m_glyph.width() / 2;
    const int cy = height() / 2 - m_glyph.height() / 2;
    // Without a caption the layout does not matter and the glyph is centred.
    if (m_caption.isEmpty()) return QPoint(cx, cy);
    switch (m_layout) {
    case TSWLayOut::GlyphTop:
        return QPoint(cx, main.top() + 4);
    case TSWLayOut::GlyphBottom:
        return QPoint(cx, main.top() + main.height() - m_glyph.height() - 4);
    case TSWLayOut::GlyphLeft:
        return QPoint(main.left() + 5, cy);
    case TSWLayOut::GlyphRight:
        // The 10 is the caption's left margin of 5 plus a gap of 5, matching where
        // DrawCaptionByLayout starts the text. A caption 30 wide puts the glyph at 40.
        return QPoint(main.left() + 10 + fontMetrics().horizontalAdvance(m_caption), cy);
    }
    return QPoint(cx, cy);
}

QSize TQvCustomButton::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    const int tw = m_caption.isEmpty() ? 0 : fm.horizontalAdvance(m_caption);
    const int th = m_caption.isEmpty() ? 0 : fm.height();
    const QSize g = m_glyph.size();
    const bool across = m_layout == TSWLayOut::GlyphLeft || m_layout == TSWLayOut::GlyphRight;
    // Side by side, the 15 covers two margins and the gap, 5 each: a glyph of 16 and a text of 30
    // need 61. Stacked, the wider of the two counts, plus 10.
    const int w = across ? g.width() + tw + 15 : std::max(g.width(), tw) + 10;
    const int h = across ? std::max(g.height(), th) + 8 : g.height() + th + 10;
    // The hint never falls below 32 by 22, the size set in the constructor.
    return QSize(std::max(32, w + ArrowWidth()), std::max(22, h));
}

void TQvCustomButton::Click()
{
    // The last test stops the release of an arrow press from also running OnClick.
    if (!isVisible() || !isEnabled() || !m_mainPressed) return;
    if (OnClick) ui::runHandler(OnClick);
    update();
}

void TQvCustomButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
    PaintFace(p, FrameKind());
}

void TQvCustomButton::PaintFace(QPainter& p, TButtonFrame frame)
{
    p.setFont(font());
    const bool enabled = isEnabled();
    DrawArrow(p, enabled);
    const QRect main = MainArea();
    const bool hasGlyph = !m_glyph.isNull();
    if (m_caption.isEmpty()) {
        if (hasGlyph) {
            if (enabled) p.drawImage(GlyphPosition(), m_glyph);
            else DrawDisabledGlyph(p, GlyphPosition());
        }
    } else if (!hasGlyph) {
        const int flags = Qt::AlignCenter | Qt::TextSingleLine;
        if (enabled) {
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(main, flags, m_caption);
        } else {
            // Disabled text looks engraved: the highlight copy goes down first and the shadow
            // copy, one pixel up and left, over it. The other order would let the highlight cover
            // the shadow.
            p.setPen(clr::BtnHighlight);
            p.drawText(main, flags, m_caption);
            p.setPen(clr::BtnShadow);
            p.drawText(main.translated(-1, -1), flags, m_caption);
        }
    } else {
        DrawCaptionByLayout(p, enabled);
        if (enabled) p.drawImage(GlyphPosition(), m_glyph);
        else DrawDisabledGlyph(p, GlyphPosition());
    }
    // The bevels come last so that caption and glyph cannot paint over them. With no arrow its
    // rectangle has width 0 and Frame3D draws nothing for it.
    const QRect arrow = ArrowArea();
    switch (frame) {
    case TButtonFrame::Raised:
        raised(p, main);
        raised(p, arrow);
        break;
    case TButtonFrame::MainSunk:
        sunk(p, main);
        raised(p, arrow);
        break;
    case TButtonFrame::ArrowSunk:
        raised(p, main);
        sunk(p, arrow);
        break;
    case TButtonFrame::None:
        break;
    }
}

void TQvCustomButton::DrawArrow(QPainter& p, bool enabled)
{
    if (ArrowWidth() == 0) return;
    const int left = ArrowArea().left();
    const int m = height() / 2;
    const auto triangle = [&](int dy, const QColor& color, const QColor& centre) {
        // At height 22, m is 11: the upper edge lies on row 10 and the tip on row 12. The outline
        // is not filled, so the single pixel on row 11 closes its middle.
        const QPoint points[] = {{left + 2, m - 1 + dy}, {left + 6, m - 1 + dy}, {left + 4, m + 1 + dy}};
        p.setPen(color);
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(points, 3);
        p.fillRect(QRect(left + 4, m + dy, 1, 1), centre);
    };
    if (enabled) {
        triangle(0, palette().color(QPalette::ButtonText), Qt::black);
    } else {
        // The highlight copy sits one row lower and is drawn first, leaving the shadow triangle on
        // top.
        triangle(1, clr::BtnHighlight, clr::BtnHighlight);
        triangle(0, clr::BtnShadow, clr::BtnShadow);
    }
}

void TQvCustomButton::DrawCaptionByLayout(QPainter& p, bool enabled)
{
    const QRect main = MainArea();
    QRect r;
    int flags = Qt::TextSingleLine;
    switch (m_layout) {
    case TSWLayOut::GlyphTop:
        // Keeps the text 2 pixels off the bottom edge, at the opposite end from the glyph.
        r = main.adjusted(0, 0, 0, -2);
        flags |= Qt::AlignBottom | Qt::AlignHCenter;
        break;
    case TSWLayOut::GlyphBottom:
        r = main.adjusted(0, 2, 0, 0);
        flags |= Qt::AlignTop | Qt::AlignHCenter;
        break;
    case TSWLayOut::GlyphLeft:
        // The glyph starts at 5, so a 16 pixel one ends at 20 and the text begins at 26, a gap of
        // 5.
        r = main.adjusted(m_glyph.width() + 10, 0, 0, 0);
        flags |= Qt::AlignVCenter | Qt::AlignLeft;
        break;
    case TSWLayOut::GlyphRight:
        r = main.adjusted(5, 0, 0, 0);
        flags |= Qt::AlignVCenter | Qt::AlignLeft;
        break;
    }
    if (enabled) {
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r, flags, m_caption);
        return;
    }
    p.setPen(clr::BtnHighlight);
    p.drawText(r, flags, m_caption);
    p.setPen(clr::BtnShadow);
    p.drawText(r.translated(-1, -1), flags, m_caption);
}

void TQvCustomButton::DrawDisabledGlyph(QPainter& p, const QPoint& at)
{
    // The glyph's own pixels are those that are neither its background (the top-left pixel's
    // colour) nor white nor silver; they are engraved: highlight one pixel down and right,
    // shadow in place.
    const QImage g = m_glyph.convertToFormat(QImage::Format_ARGB32);
    // Needs a glyph that is not null; PaintFace calls this only when there is one.
    const QRgb background = g.pixel(0, 0);
    QImage engraved(g.size(), QImage::Format_ARGB32);
    engraved.fill(clr::BtnFace);
    const auto isGlyph = [&](int x, int y) {
        const QRgb c = g.pixel(x, y);
        // The mask drops the alpha byte, so white and silver are recognised by colour alone.
        return qAlpha(c) != 0 && c != background && (c & RGB_MASK) != 0xFFFFFF && (c & RGB_MASK) != 0xC0C0C0;
    };
    // All highlights are set before the shadows, so where a highlight falls on another glyph
    // pixel, that pixel's shadow wins. A highlight that would land beyond the right or bottom edge
    // is dropped.
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            if (isGlyph(x, y) && x + 1 < g.width() && y + 1 < g.height())
                engraved.setPixel(x + 1, y + 1, clr::BtnHighlight.rgb());
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            if (isGlyph(x, y)) engraved.setPixel(x, y, clr::BtnShadow.rgb());
    p.drawImage(at, engraved);
}

void TQvCustomButton::PopUp()
{
    if (!m_popupMenu) return;
    // Opens at the button's lower left corner and returns only after the menu has closed.
    m_popupMenu->exec(mapToGlobal(QPoint(0, height())));
}

void TQvCustomButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (!isEnabled()) return;
    m_hot = true;
    update();
}

void TQvCustomButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hot = false;
    update();
}

void TQvCustomButton::mousePressEvent(QMouseEvent* event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton) return;
    m_mouseDown = true;
    // A press is made with the mouse over the button, whether or not an enter came first.
    m_hot = rect().contains(event->position().toPoint());
    // In the sbsButtonMenu style a press anywhere counts as the arrow. Otherwise, with the arrow
    // starting at 48, x = 47 is the main part and x = 48 the arrow.
    m_mainPressed = m_style != TQvButtonStyle::sbsButtonMenu && event->position().x() < ArrowArea().left();
    update();
}

void TQvCustomButton::mouseMoveEvent(QMouseEvent* event)
{
    // While a button is held the mouse belongs to this button, so its leaving shows here.
    if (!isEnabled() || !m_mouseDown) return;
    const bool inside = rect().contains(event->position().toPoint());
    // Repaints only when the pointer crosses the button's edge, not for every move.
    if (inside == m_hot) return;
    m_hot = inside;
    update();
}

void TQvCustomButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A release counts only after a press that began on this button.
    if (!isEnabled() || event->button() != Qt::LeftButton || !m_mouseDown) return;
    m_mouseDown = false;
    const bool inside = rect().contains(event->position().toPoint());
    // The arrow opens its menu only if the pointer is still over the button at the release.
    if (m_hot && !m_mainPressed) {
        PopUp();
        // The pointer may have moved while the menu was open, so the real cursor position is asked
        // and not the event's.
        if (!rect().contains(mapFromGlobal(QCursor::pos()))) m_hot = false;
    }
    update();
    if (inside) Click();
    // Must follow Click, which still needs to know where the press was made.
    m_mainPressed = true;
}

void TQvCustomButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Disabling in mid-press forgets the press: the later release does nothing, and no old
        // frame returns when the button is enabled again.
        if (!isEnabled()) m_hot = m_mouseDown = false;
        update();
    } else if (event->type() == QEvent::FontChange) {
        update();
    }
}

} // namespace qv
