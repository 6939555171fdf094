/*
 * Paints a one-line caption by drawing it up to three times, relief or shadow first and the text
 * on top, then adds single-pixel frame lines. The setters store a value and ask for a repaint.
 * When m_linkControl is set, entering, clicking and leaving switch the text style, and entering
 * and leaving also change the font.
 */
#include "library/controls/QvLabel.h"

#include "library/controls/SystemColors.h"
#include "platform/ui/Handlers.h"

#include <QMouseEvent>
#include <QPainter>

namespace qv {

TQvLabel::TQvLabel(QWidget* parent) : TQvLabel(QString(), parent) {}

TQvLabel::TQvLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent), m_shadowColor(clr::BtnShadow) {}

void TQvLabel::SetShadowColor(const QColor& value)
{
    m_shadowColor = value;
    update();
}

void TQvLabel::SetShadowDepth(int value)
{
    m_shadowDepth = value;
    update();
}

void TQvLabel::SetTextStyle(TTextStyle value)
{
    m_textStyle = value;
    update();
}

void TQvLabel::SetFrameStyle(TFrameStyle value)
{
    m_frameStyle = value;
    update();
}

void TQvLabel::SetTransparent(bool value)
{
    m_transparent = value;
    update();
}

void TQvLabel::SetShowAccelChar(bool value)
{
    m_showAccelChar = value;
    update();
}

void TQvLabel::Click()
{
    if (OnClick) ui::runHandler(OnClick);
    // The handler runs first, so the recessed look is set after it and stays until the mouse
    // enters or leaves or the style is set again.
    if (m_linkControl) SetTextStyle(TTextStyle::tsRecessed);
}

void TQvLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    if (!m_transparent) p.fillRect(r, palette().color(QPalette::Window));
    // Only the horizontal part of the label's alignment is used; the text is centred vertically.
    // Without the mnemonic flag an ampersand is drawn as it stands.
    const int flags = (alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine
        | Qt::TextExpandTabs | (m_showAccelChar ? Qt::TextShowMnemonic : 0);
    const QString caption = text();
    const auto pass = [&](const QColor& color, int dx, int dy) {
        p.setPen(color);
        p.drawText(r.translated(dx, dy), flags, caption);
    };
    const int d = m_shadowDepth;
    switch (m_textStyle) {
    case TTextStyle::tsRaised:
        // Later passes cover earlier ones. With depth 1 the shadow lies at (1, 1) and the
        // highlight at (-1, -1), as if lit from the top left; tsRecessed swaps the two colours.
        pass(clr::BtnShadow, d, d);
        pass(clr::BtnHighlight, -d, -d);
        break;
    case TTextStyle::tsRecessed:
        pass(clr::BtnHighlight, d, d);
        pass(clr::BtnShadow, -d, -d);
        break;
    case TTextStyle::tsShadow:
        pass(m_shadowColor, d, d);
        break;
    case TTextStyle::tsNone:
    case TTextStyle::tsFrame:
        break;
    }
    const QColor textColor = isEnabled() ? palette().color(QPalette::WindowText) : clr::GrayText;
    pass(textColor, 0, 0);
    if (m_frameStyle & fsTop) p.fillRect(QRect(r.left(), r.top(), r.width(), 1), textColor);
    if (m_frameStyle & fsBottom) p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), textColor);
    if (m_frameStyle & fsLeft) p.fillRect(QRect(r.left(), r.top(), 1, r.height()), textColor);
    if (m_frameStyle & fsRight) p.fillRect(QRect(r.right(), r.top(), 1, r.height()), textColor);
}

void TQvLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    if (!m_linkControl) return;
    QFont f = font();
    f.setBold(true);
    f.setUnderline(true);
    setFont(f);
    SetTextStyle(TTextStyle::tsRaised);
}

void TQvLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    if (!m_linkControl) return;
    // Leaving sets a fixed plain font instead of restoring a saved one, so bold or italic given to
    // a link label lasts only until the mouse leaves.
    QFont f = font();
    f.setBold(false);
    f.setUnderline(false);
    f.setItalic(false);
    f.setStrikeOut(false);
    setFont(f);
    SetTextStyle(TTextStyle::tsNone);
}

void TQvLabel::mousePressEvent(QMouseEvent* event)
{
    // Another button pressed while the left one is held clears the mark, so the left release that
    // follows does not click.
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TQvLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click) Click();
}

} // namespace qv
