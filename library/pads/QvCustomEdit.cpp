/*
 * Filters and routes the keys of a line edit, colours it by focus and draws its flat frame. A
 * pressed key is offered to KeyDown, then checked for Enter, Up and Down, then tested by
 * IsValidChar before QLineEdit gets it; m_keyConsumed carries the result to the key release, which
 * may open the candidate pad. That pad is shared: showCandidates moves it to the current edit, and
 * losing the focus destroys it. Text margins come from GetEditRect, so SetEditRect runs again when
 * the border, the 3-D look or the size changes.
 */
#include "library/pads/QvCustomEdit.h"

#include "library/controls/SystemColors.h"
#include "library/dialogs/SiblingMessages.h"
#include "library/grids/QvIMEPad.h"
#include "library/pads/SharedPads.h"
#include "platform/ui/Handlers.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace qv {

TQvCustomEdit::TQvCustomEdit(QWidget* parent)
    : QLineEdit(parent), m_frameStyle(fsTop | fsBottom | fsLeft | fsRight), m_lineColor(Qt::black),
      m_savedColor(clr::Window)
{
    setFont(QFont(QStringLiteral("Times New Roman"), 9));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TQvCustomEdit::SetPasswordChar(QChar value)
{
    m_passwordChar = value;
    setEchoMode(value.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void TQvCustomEdit::SetAlignment(Qt::Alignment value)
{
    // Only the horizontal part of the value counts; the text stays vertically centred.
    setAlignment((value & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
}

void TQvCustomEdit::SetFrameStyle(TFrameStyle value)
{
    m_frameStyle = value;
    update();
}

void TQvCustomEdit::SetLineColor(const QColor& value)
{
    m_lineColor = value;
    update();
}

void TQvCustomEdit::SetBorderStyle(TEditBorderStyle value)
{
    m_borderStyle = value;
    // The frame is switched first because SetEditRect measures through ClientRect, which asks the
    // style for the contents area of a framed edit.
    setFrame(value == TEditBorderStyle::bsSingle);
    SetEditRect();
    update();
}

void TQvCustomEdit::SetCtl3D(bool value)
{
    m_ctl3D = value;
    SetEditRect();
    update();
}

QColor TQvCustomEdit::Color() const
{
    return palette().color(QPalette::Active, QPalette::Base);
}

void TQvCustomEdit::SetColor(const QColor& value)
{
    // The focus colour itself is never what the edit goes back to.
    if (value != clr::InfoBk) m_savedColor = value;
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::Base, value);
    pal.setColor(QPalette::Inactive, QPalette::Base, value);
    setPalette(pal);
}

QRect TQvCustomEdit::ClientRect() const
{
    if (m_borderStyle == TEditBorderStyle::bsNone) return rect();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

void TQvCustomEdit::GetEditRect(QRect& rect)
{
    rect = ClientRect();
}

void TQvCustomEdit::SetEditRect()
{
    QRect r;
    GetEditRect(r);
    const QRect c = ClientRect();
    // Edges are taken as x + width, since QRect's right() is one less. With a client area of 100 x
    // 20 at 0, 0 and an edit rectangle of 80 x 18 at 2, 1, the margins are left 2, top 1, right
    // 100 - 82 = 18 and bottom 20 - 19 = 1.
    const int right = (c.x() + c.width()) - (r.x() + r.width());
    const int bottom = (c.y() + c.height()) - (r.y() + r.height());
    setTextMargins(std::max(0, r.x() - c.x()), std::max(0, r.y() - c.y()), std::max(0, right), std::max(0, bottom));
}

bool TQvCustomEdit::CanEdit()
{
    return !isReadOnly();
}

bool TQvCustomEdit::IsValidChar(QChar key)
{
    // Carriage return and Esc fail even when ValidChars lists them; an empty ValidChars admits
    // everything else.
    if (key == u'\r' || key == QChar(27)) return false;
    return ValidChars.isEmpty() || ValidChars.contains(key);
}

bool TQvCustomEdit::IsActive() const
{
    return isEnabled() && (hasFocus() || m_mouseInside);
}

void TQvCustomEdit::DrawFrame(QPainter& p)
{
    if (m_borderStyle == TEditBorderStyle::bsSingle) return;
    const QRect c = ClientRect();
    const int l = c.left(), t = c.top(), r = c.left() + c.width(), b = c.top() + c.height();
    p.setPen(m_lineColor);
    if (m_frameStyle & fsTop) p.drawLine(l, t, r - 1, t);
    if (m_frameStyle & fsBottom) p.drawLine(l, b - 1, r - 1, b - 1);
    if (m_frameStyle & fsLeft) p.drawLine(l, t, l, b - 1);
    if (m_frameStyle & fsRight) p.drawLine(r - 1, t, r - 1, b - 1);
}

void TQvCustomEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    SetEditRect();
    SetColor(clr::InfoBk);
    selectAll();
    update();
}

void TQvCustomEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A pad of this edit took the keyboard: the edit is still being worked on.
    if (event->reason() == Qt::PopupFocusReason) return;
    SetColor(m_savedColor);
    if (QPointer<TQvIMEPad>& pad = SharedImePad()) {
        TQvIMEPad* gone = pad;
        // The shared pointer is cleared before hiding, so code run by the hide finds no pad;
        // deleteLater lets events still being handled for the pad finish.
        pad = nullptr;
        gone->hide();
        gone->deleteLater();
    }
}

bool TQvCustomEdit::KeyDown(QKeyEvent*)
{
    return false;
}

void TQvCustomEdit::keyPressEvent(QKeyEvent* event)
{
    // Cleared on each press, since the release of a key that moved the focus goes to another
    // widget and leaves the flag set here.
    m_keyConsumed = false;
    bool taken = false;
    ui::runHandler([&] { taken = KeyDown(event); });
    if (taken) {
        m_keyConsumed = true;
        event->accept();
        return;
    }
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter || key == Qt::Key_Down || key == Qt::Key_Up) {
        m_keyConsumed = true;
        event->accept();
        // This has to come before the focus moves, because focusOutEvent destroys the pad. An
        // empty code leaves the text as typed.
        ui::runHandler([&] {
            if (enter && ImePadVisible && OnImeCode) {
                QString code;
                OnImeCode(this, text(), code);
                if (!code.isEmpty()) setText(code);
            }
        });
        key == Qt::Key_Up ? focusPreviousChild() : focusNextChild();
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1) {
        const QChar ch = typed[0];
        if (ch == QChar(27)) {
            // Never text; the form decides what Esc does.
            event->ignore();
            return;
        }
        // Editing keys (backspace, the clipboard's keys) are no typed characters.
        if (ch.unicode() >= 32 && !IsValidChar(ch)) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TQvCustomEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    const int key = event->key();
    // Enter is tested by key as well as by flag: after a focus move its release reaches the next
    // edit, whose own flag is not set.
    const bool skip = m_keyConsumed || key == 0 || key == Qt::Key_Return || key == Qt::Key_Enter;
    m_keyConsumed = false;
    if (ImePadVisible && !skip && !text().isEmpty() && !event->isAutoRepeat())
        ui::runHandler([this] { showCandidates(); });
}

void TQvCustomEdit::showCandidates()
{
    QPointer<TQvIMEPad>& pad = SharedImePad();
    if (OnImeTextChange) OnImeTextChange(this, text(), pad);
    // A pad may already be there from OnImeTextChange or an earlier key; one is made only when the
    // shared pointer is empty.
    if (!pad) pad = new TQvIMEPad(this);
    // The window flags are passed along because setParent without them would turn the pad into an
    // ordinary child widget.
    if (pad->parentWidget() != this) pad->setParent(this, pad->windowFlags());
    pad->SetEditControl(this);
    pad->PopupAt(0, height());
}

void TQvCustomEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter p(this);
    DrawFrame(p);
}

void TQvCustomEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    SetEditRect();
}

void TQvCustomEdit::enterEvent(QEnterEvent* event)
{
    QLineEdit::enterEvent(event);
    // The flag makes one entry of the mouse send one message to the siblings; a disabled edit
    // sends none.
    if (!isEnabled() || m_mouseInside) return;
    m_mouseInside = true;
    ui::runHandler([this] { BroadcastToSiblings(this, QvMsgMouseEntered, 0); });
}

void TQvCustomEdit::leaveEvent(QEvent* event)
{
    QLineEdit::leaveEvent(event);
    if (!isEnabled() || !m_mouseInside) return;
    m_mouseInside = false;
    ui::runHandler([this] { BroadcastToSiblings(this, QvMsgMouseLeft, 0); });
}

} // namespace qv
