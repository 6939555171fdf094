/*
 * Turns the stock combo box into a flat one whose background follows the keyboard focus. Gaining
 * focus sets the tooltip colour and losing it restores m_savedColor, which SetColor updates for
 * other colours. Painting goes through PaintContent while the box is enabled, and DrawFrame adds
 * the lines last. The numeric pad's plus is handled twice, since the closed box gets its keys in
 * keyPressEvent while those of the open list pass through eventFilter.
 */
#include "library/pads/QvCustomComboBox.h"

#include "library/controls/SystemColors.h"
#include "library/dialogs/LibraryDrawing.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace qv {

TQvCustomComboBox::TQvCustomComboBox(QWidget* parent)
    : QComboBox(parent), m_lineColor(Qt::black), m_savedColor(clr::Window)
{
    // The open list has the keyboard: the plus key must close it from there.
    view()->installEventFilter(this);
}

void TQvCustomComboBox::SetFrameStyle(TFrameStyle value)
{
    m_frameStyle = value;
    update();
}

void TQvCustomComboBox::SetLineColor(const QColor& value)
{
    m_lineColor = value;
    update();
}

void TQvCustomComboBox::SetCtl3D(bool value)
{
    m_ctl3D = value;
    update();
}

QColor TQvCustomComboBox::Color() const
{
    return palette().color(QPalette::Active, QPalette::Base);
}

void TQvCustomComboBox::SetColor(const QColor& value)
{
    // The focus colour is not stored, or leaving the box would put it back instead of the box's
    // own colour.
    if (value != clr::InfoBk) m_savedColor = value;
    QPalette pal = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::Base, value);
        // Button is set along with Base because many styles paint a non-editable combo box in the
        // button colour.
        pal.setColor(g, QPalette::Button, value);
    }
    setPalette(pal);
}

bool TQvCustomComboBox::isPlusKey(const QKeyEvent* event)
{
    // Both plus keys report Key_Plus; the keypad modifier tells them apart.
    return event->key() == Qt::Key_Plus && (event->modifiers() & Qt::KeypadModifier);
}

void TQvCustomComboBox::keyPressEvent(QKeyEvent* event)
{
    if (isPlusKey(event)) {
        showPopup();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) focusNextChild();
    QComboBox::keyPressEvent(event);
}

bool TQvCustomComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && event->type() == QEvent::KeyPress && isPlusKey(static_cast<QKeyEvent*>(event))) {
        hidePopup();
        // True ends the event here, so the list does not take the plus for a search character.
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void TQvCustomComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    SetColor(clr::InfoBk);
}

void TQvCustomComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // The open list is the combo box still being worked.
    if (event->reason() != Qt::PopupFocusReason) SetColor(m_savedColor);
}

void TQvCustomComboBox::PaintContent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
}

void TQvCustomComboBox::paintEvent(QPaintEvent* event)
{
    if (isEnabled()) {
        PaintContent(event);
    } else {
        // A disabled combo box shows no content.
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Disabled, QPalette::Window));
    }
    QPainter p(this);
    DrawFrame(p);
}

void TQvCustomComboBox::DrawFrame(QPainter& p)
{
    if (m_ctl3D) return;
    PaintFlatBorder(p, *this, Color() != clr::Window);
    // QRect's right and bottom are inclusive, so in a box 100 wide the right line lies at x = 99,
    // still inside.
    const QRect r = rect();
    p.setPen(m_lineColor);
    if (m_frameStyle & fsTop) p.drawLine(r.topLeft(), r.topRight());
    if (m_frameStyle & fsBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
    if (m_frameStyle & fsLeft) p.drawLine(r.topLeft(), r.bottomLeft());
    if (m_frameStyle & fsRight) p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace qv
