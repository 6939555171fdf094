/*
 * Fits a button into the right end of the edit and divides the width between button and text.
 * ButtonRect is the common measure: text layout, painting, hit tests and the tooltip ask it
 * afresh, so a change of glyph or visibility goes through Changed to lay the text out again. A
 * press and a release over the button lead to ButtonClick, as the keypad plus does through
 * KeyDown.
 */
#include "library/pads/QvCustomLinkEdit.h"

#include "library/dialogs/LibraryDrawing.h"
#include "platform/ui/Handlers.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

namespace qv {

void TQvEditButton::SetGlyph(const QImage& value)
{
    m_glyph = value;
    Changed();
}

void TQvEditButton::SetVisible(bool value)
{
    if (value == m_visible) return;
    m_visible = value;
    Changed();
}

void TQvEditButton::SetPressed(bool value)
{
    if (value == m_pressed) return;
    m_pressed = value;
    m_edit->update();
}

void TQvEditButton::Changed()
{
    m_edit->SetEditRect();
    m_edit->update();
}

TQvCustomLinkEdit::TQvCustomLinkEdit(QWidget* parent)
    : TQvCustomEdit(parent), m_button(std::make_unique<TQvEditButton>(this))
{
    // Hiding calls back into SetEditRect, so m_button must already be set at this point.
    m_button->SetVisible(false);
    setMouseTracking(true);
}

TQvCustomLinkEdit::~TQvCustomLinkEdit() = default;

QRect TQvCustomLinkEdit::ButtonRect() const
{
    const QImage& glyph = m_button->Glyph();
    if (!m_button->Visible() || glyph.isNull()) return QRect();
    QRect r = ClientRect();
    if (!Ctl3D()) r.adjust(0, 1, 0, -1);
    // The button is 3 pixels wider than its glyph: in a client area 100 wide starting at 0, a 16
    // pixel glyph puts the left edge at 81 and the button covers columns 81 to 99.
    r.setLeft(r.left() + r.width() - glyph.width() - 3);
    return r;
}

void TQvCustomLinkEdit::GetEditRect(QRect& rect)
{
    rect = ClientRect();
    // With that 19 pixel button the text gets 100 + 1 - 19 = 82 columns and ends on the button's
    // first column, 81.
    if (isEnabled() && m_button->Visible()) rect.setWidth(rect.width() + 1 - ButtonRect().width());
    if (BorderStyle() != TEditBorderStyle::bsSingle) rect.adjust(2, 3, -1, 0);
}

void TQvCustomLinkEdit::DrawFrame(QPainter& painter)
{
    TQvCustomEdit::DrawFrame(painter);
    const QRect b = ButtonRect();
    if (b.isEmpty()) return;
    DrawButtonFace(painter, b, m_button->Pressed());
    const QImage& glyph = m_button->Glyph();
    const int shift = m_button->Pressed() ? 1 : 0;
    StretchBitmapMasked(painter, glyph, QColor(Qt::white), b.left() + (b.width() - glyph.width()) / 2 + shift,
                        b.top() + (b.height() - glyph.height()) / 2 + shift, glyph.width(), glyph.height(), 0, 0, 0, 0);
}

void TQvCustomLinkEdit::AcceptPad()
{
    m_padVisible = false;
}

void TQvCustomLinkEdit::CancelPad()
{
    m_padVisible = false;
}

bool TQvCustomLinkEdit::KeyDown(QKeyEvent* event)
{
    if (!m_button->Visible()) return false;
    // Tested before the text check because the keypad plus yields the text "+" too; the main
    // keyboard's plus is swallowed without a click.
    if (event->key() == TQvEditButton::HotKey && (event->modifiers() & Qt::KeypadModifier)) {
        ButtonClick();
        return true;
    }
    // While the button shows, "+" is the button's key, never text.
    return event->text() == u"+";
}

void TQvCustomLinkEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && ButtonRect().contains(event->position().toPoint())) {
        // The base class does not see this press, so the caret and selection stay where they are.
        m_button->SetPressed(true);
        return;
    }
    TQvCustomEdit::mousePressEvent(event);
}

void TQvCustomLinkEdit::mouseMoveEvent(QMouseEvent* event)
{
    const bool over = ButtonRect().contains(event->position().toPoint());
    if (over != m_overButton) {
        m_overButton = over;
        if (!over) QToolTip::hideText();
        over ? setCursor(m_button->Cursor) : setCursor(Qt::IBeamCursor);
    }
    TQvCustomEdit::mouseMoveEvent(event);
}

void TQvCustomLinkEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The flag is read, then cleared before ButtonClick, so the button is already up when a pad
    // opens; a release elsewhere cancels the click.
    const bool wasPressed = m_button->Pressed();
    m_button->SetPressed(false);
    if (wasPressed && event->button() == Qt::LeftButton && ButtonRect().contains(event->position().toPoint())) {
        ui::runHandler([this] { ButtonClick(); });
        return;
    }
    TQvCustomEdit::mouseReleaseEvent(event);
}

void TQvCustomLinkEdit::focusInEvent(QFocusEvent* event)
{
    TQvCustomEdit::focusInEvent(event);
    if (OnHotKeyHint)
        ui::runHandler([this] { OnHotKeyHint(this, m_button->Visible() ? m_button->Hint : QString()); });
}

void TQvCustomLinkEdit::focusOutEvent(QFocusEvent* event)
{
    TQvCustomEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason) return;
    if (OnHotKeyHint) ui::runHandler([this] { OnHotKeyHint(this, QString()); });
}

void TQvCustomLinkEdit::changeEvent(QEvent* event)
{
    TQvCustomEdit::changeEvent(event);
    // A visibility set by hand lasts until the next enabled change, which overwrites it.
    if (event->type() == QEvent::EnabledChange) m_button->SetVisible(isEnabled());
}

bool TQvCustomLinkEdit::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (ButtonRect().contains(help->pos())) {
            // The event counts as handled even with ShowHint off, which keeps the edit's own
            // tooltip from appearing over the button.
            if (m_button->ShowHint) QToolTip::showText(help->globalPos(), m_button->Hint, this, ButtonRect());
            return true;
        }
    }
    return TQvCustomEdit::event(event);
}

} // namespace qv
