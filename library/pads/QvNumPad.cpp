/*
 * Runs a pocket calculator in a pop-up. Keys and button clicks both end in Press, which edits the
 * shown text or hands over to operation(). m_entryState steers this: 0 means the text is a result
 * that the next digit replaces, 1 that a number is being typed, 2 that a division by zero has
 * locked the pad until C. An operation waits in m_pending, with its left operand in m_accumulator,
 * until the next one is pressed, so 2 + 3 * 4 gives 20. SetText reports changes through OnChange,
 * and close() ends the showing through OnAccept or OnCancel.
 */
#include "library/pads/QvNumPad.h"

#include "library/controls/Frame3D.h"
#include "library/controls/SystemColors.h"
#include "library/pads/PadWindow.h"
#include "platform/ui/Handlers.h"

#include <QKeyEvent>
#include <QPainter>
#include <cstdio>

namespace qv {

namespace {

constexpr QChar Enter = u'\r';
constexpr QChar Backspace = u'\b';
constexpr QChar Point = u'.';

struct PadButton {
    const char* label;
    QChar key;
};

// Four columns of 20 x 20 pixels; the last button is two columns wide.
const PadButton buttons[TQvNumPad::ButtonCount] = {
    {"7", u'7'}, {"8", u'8'}, {"9", u'9'}, {"/", u'/'},   {"4", u'4'}, {"5", u'5'}, {"6", u'6'},
    {"*", u'*'}, {"1", u'1'}, {"2", u'2'}, {"3", u'3'},   {"-", u'-'}, {"0", u'0'}, {".", Point},
    {"±", u'_'}, {"+", u'+'}, {"C", u'C'}, {"<-", Backspace}, {"=", Enter},
};

bool isOperation(QChar ch)
{
    return ch == Enter || ch == u'%' || ch == u'*' || ch == u'+' || ch == u'-' || ch == u'/' || ch == u'=';
}

// The button a typed key shows pressed.
int buttonOfKey(QChar ch)
{
    if (ch.isDigit()) {
        for (int i = 0; i < TQvNumPad::ButtonCount; ++i)
            if (buttons[i].key == ch) return i;
    }
    // The numbers are places in the buttons table and must follow its order. Enter, = and % show
    // no button pressed.
    switch (ch.unicode()) {
    case '*': return 7;
    case '+': return 15;
    case ',':
    case '.': return 13;
    case '-': return 11;
    case '/': return 3;
    case '\b': return 17;
    case 'C':
    case 'c': return 16;
    case '_': return 14;
    default: return -1;
    }
}

} // namespace

TQvNumPad::TQvNumPad(QWidget* parent) : QWidget(nullptr), m_color(clr::BtnFace)
{
    MakePadWindow(this, parent);
    setFixedSize(84, 104);
    setMouseTracking(true);
}

QString TQvNumPad::ButtonLabel(int button)
{
    return QString::fromUtf8(buttons[button].label);
}

QChar TQvNumPad::ButtonKey(int button)
{
    return buttons[button].key;
}

QRect TQvNumPad::ButtonRect(int button)
{
    return QRect(2 + 20 * (button % 4), 2 + 20 * (button / 4), button == 18 ? 40 : 20, 20);
}

int TQvNumPad::ButtonAt(const QPoint& p)
{
    // The outer two pixels of the last column and row do not hit.
    if (p.x() < 2 || p.y() < 2 || p.x() >= 80 || p.y() >= 100) return -1;
    const int n = (p.x() - 2) / 20 + 4 * ((p.y() - 2) / 20);
    // The right half of the wide last button counts as cell 19: the point 70, 90 gives 3 + 4 * 4 =
    // 19, so button 18.
    return n == 19 ? 18 : n;
}

void TQvNumPad::SetColor(const QColor& value)
{
    m_color = value;
    update();
}

void TQvNumPad::SetText(const QString& s)
{
    if (s == m_text) return;
    m_text = s;
    update();
    if (OnChange) OnChange(this);
}

double TQvNumPad::Value() const
{
    if (m_entryState == 2) return 0;
    bool ok = false;
    const double v = m_text.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

QString TQvNumPad::ValueText(double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%31.16f", x);
    QString s = QString::fromLatin1(buffer);
    // Zeros are cut from the fraction alone: 2.5 arrives as 2.5000000000000000 and becomes 2.5,
    // and 100 loses its fraction and point but keeps its own zeros.
    if (s.contains(Point)) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(Point)) s.chop(1);
    }
    return s.trimmed();
}

void TQvNumPad::SetValue(double x)
{
    SetText(ValueText(x));
}

void TQvNumPad::beginEntry()
{
    if (m_entryState != 0) return;
    m_entryState = 1;
    // Written straight to the field, so OnChange does not report this passing 0.
    m_text = QStringLiteral("0");
}

void TQvNumPad::Press(QChar ch)
{
    ch = ch.toUpper();
    if (m_entryState == 2 && ch != u'C') return;
    if (ch == Point) {
        beginEntry();
        if (!m_text.contains(Point)) SetText(m_text + Point);
    } else if (ch == Backspace) {
        beginEntry();
        // The last digit, with or without a minus, turns into 0: 7 and -7 give 0, while -12 gives
        // -1.
        if (m_text.size() == 1 || (m_text.size() == 2 && m_text.startsWith(u'-'))) SetText(QStringLiteral("0"));
        else SetText(m_text.chopped(1));
    } else if (ch.isDigit()) {
        beginEntry();
        if (m_text == u"0") m_text.clear();
        if (m_text.contains(u'E')) {
            update();
            return;
        }
        SetText(m_text + ch);
    } else if (ch == u'C') {
        m_entryState = 0;
        SetText(QStringLiteral("0"));
        m_pending = u'=';
    } else if (ch == u'_') {
        // The entry state stays as it is, so typing can go on after the sign change: 12, ± and 3
        // give -123.
        SetValue(-Value());
    } else if (isOperation(ch)) {
        operation(ch);
    }
}

void TQvNumPad::operation(QChar ch)
{
    // Without a new number since the last operation there is nothing to work out, so pressing +
    // and then * just swaps the waiting operation.
    if (m_entryState == 1) {
        m_entryState = 0;
        double v = Value();
        // A percentage is a plain fraction for * and /, and a share of the left operand for + and
        // -: 200 * 10 % gives 20, 200 + 10 % gives 220.
        if (ch == u'%') {
            if (m_pending == u'*' || m_pending == u'/') v = v / 100;
            else if (m_pending == u'+' || m_pending == u'-') v = m_accumulator * v / 100;
        }
        switch (m_pending.unicode()) {
        case '*': SetValue(m_accumulator * v); break;
        case '+': SetValue(m_accumulator + v); break;
        case '-': SetValue(m_accumulator - v); break;
        case '/':
            if (v == 0) {
                // The error state makes Value() 0 and keeps Enter from accepting below.
                m_entryState = 2;
                SetText(QStringLiteral("Error"));
            } else {
                SetValue(m_accumulator / v);
            }
            break;
        default: break;
        }
    }
    m_pending = ch;
    m_accumulator = Value();
    // The = button sends Enter, so it works out the result and accepts it; a typed = works it out
    // and leaves the pad open.
    if (ch == Enter && m_entryState == 0) Accept();
}

void TQvNumPad::PopupAt(int x, int y)
{
    // A starting value other than 0 counts as a finished result: with 12 shown, a digit starts a
    // new number, and + takes 12 as its left operand.
    if (Value() != 0) {
        m_entryState = 0;
        m_pending = u'=';
    }
    QWidget* owner = parentWidget();
    const QPoint corner = owner ? owner->mapToGlobal(QPoint(x + 1, y + 1)) : QPoint(x + 1, y + 1);
    // The x given is the pad's right edge, so the width is taken off.
    move(KeepOnScreen(QRect(corner.x() - width(), corner.y(), width(), height()), owner));
    m_closing = false;
    show();
    setFocus(Qt::PopupFocusReason);
}

void TQvNumPad::close(bool accept)
{
    // The flag keeps hideEvent from cancelling as well. The handler runs last, with the pad
    // hidden, the keyboard handed back and the flag lowered.
    m_closing = true;
    hide();
    if (QWidget* owner = parentWidget()) owner->setFocus(Qt::OtherFocusReason);
    m_closing = false;
    if (accept) {
        if (OnAccept) OnAccept(this);
    } else if (OnCancel) {
        OnCancel(this);
    }
}

void TQvNumPad::Accept()
{
    close(true);
}

void TQvNumPad::Cancel()
{
    close(false);
}

void TQvNumPad::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    setPressed(-1, false);
    setHot(-1);
    // Closed by a press elsewhere (the pop-up lost the keyboard and the mouse): cancel.
    if (!m_closing) ui::runHandler([this] { Cancel(); });
}

void TQvNumPad::keyPressEvent(QKeyEvent* event)
{
    const QString t = event->text();
    QChar ch = t.size() == 1 ? t[0] : QChar();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) ch = Enter;
    else if (event->key() == Qt::Key_Backspace) ch = Backspace;
    ui::runHandler([&] {
        if (event->key() == Qt::Key_Escape) {
            // Escape first clears a number being typed or an error, and closes the pad when
            // pressed again.
            if (m_entryState == 1 || m_entryState == 2) Press(u'C');
            else Cancel();
            return;
        }
        if (!event->isAutoRepeat()) setPressed(buttonOfKey(ch), true);
        if (ch == u',' || ch == Point) Press(Point);
        else if (ch == Enter || ch == Backspace || ch.isDigit() || isOperation(ch) || ch == u'C' || ch == u'c' ||
                 ch == u'_')
            Press(ch);
    });
    event->accept();
}

void TQvNumPad::keyReleaseEvent(QKeyEvent* event)
{
    // A key let go must not lift a button the mouse still holds.
    if (!m_mouseHeld) setPressed(-1, false);
    event->accept();
}

void TQvNumPad::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (!rect().contains(p)) {
        CloseByOutsidePress(this, event);
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    const int b = ButtonAt(p);
    if (b < 0) return;
    m_mouseHeld = true;
    setHot(-1);
    // Pressing only sinks the button; its key is sent on release, and not when the pointer has
    // left the button by then.
    setPressed(b, true);
}

void TQvNumPad::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (m_mouseHeld && m_pressedButton >= 0) {
        const bool inside = ButtonRect(m_pressedButton).contains(p);
        if (inside != m_inside) setPressed(m_pressedButton, inside);
        return;
    }
    setHot(rect().contains(p) ? ButtonAt(p) : -1);
}

void TQvNumPad::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_mouseHeld) return;
    m_mouseHeld = false;
    // Copied first, because setPressed below clears both.
    const int b = m_pressedButton;
    const bool inside = m_inside;
    setPressed(-1, false);
    if (b >= 0 && inside && event->button() == Qt::LeftButton)
        ui::runHandler([this, b] { Press(ButtonKey(b)); });
}

void TQvNumPad::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHot(-1);
}

void TQvNumPad::setPressed(int button, bool inside)
{
    if (button == m_pressedButton && inside == m_inside) return;
    m_pressedButton = button;
    m_inside = inside;
    update();
}

void TQvNumPad::setHot(int button)
{
    if (button == m_hotButton) return;
    m_hotButton = button;
    update();
}

void TQvNumPad::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, m_color);
    Frame3D(p, r, clr::BtnHighlight, clr::BtnShadow);
    p.setFont(font());
    for (int i = 0; i < ButtonCount; ++i) {
        QRect b = ButtonRect(i);
        p.fillRect(b, m_color);
        // A held button is drawn raised while the pointer is off it, and sinks again when the
        // pointer returns.
        const bool sunken = i == m_pressedButton && m_inside;
        const bool raised = !sunken && (i == m_hotButton || (i == m_pressedButton && !m_inside));
        if (sunken || raised) {
            QRect edge = b;
            if (sunken) Frame3D(p, edge, clr::BtnShadow, clr::BtnHighlight);
            else Frame3D(p, edge, clr::BtnHighlight, clr::BtnShadow);
            Frame3D(p, edge, m_color, m_color);
        }
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(b.translated(sunken ? 1 : 0, sunken ? 1 : 0), Qt::AlignCenter, ButtonLabel(i));
    }
}

} // namespace qv
