/*
 * Keeps a caption label beside a control by watching the control's events. The label is a child of
 * the control's parent, since it stands outside the control's own area, so Qt does not move, hide
 * or disable it along with the control; eventFilter does that. The label pointer turns null when
 * the parent destroys the label first, which is why it is checked before use.
 */
#include "library/pads/QvLabelEdit.h"

#include "library/controls/SystemColors.h"

#include <QEvent>
#include <QLabel>

namespace qv {

TControlLabel::TControlLabel(QWidget* control) : QObject(control), m_control(control)
{
    m_label = new QLabel(control->parentWidget());
    m_label->setBuddy(control);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    m_label->setFont(control->font());
    SetColor(clr::Green);
    // Without a parent the label would come up as a window of its own.
    if (control->parentWidget()) m_label->show();
    control->installEventFilter(this);
    Place();
}

TControlLabel::~TControlLabel()
{
    delete m_label.data();
}

QString TControlLabel::Caption() const
{
    return m_label ? m_label->text() : QString();
}

void TControlLabel::SetCaption(const QString& value)
{
    if (!m_label) return;
    m_label->setText(value);
    m_label->adjustSize();
    Place();
}

QColor TControlLabel::Color() const
{
    return m_label ? m_label->palette().color(QPalette::WindowText) : clr::Green;
}

void TControlLabel::SetColor(const QColor& value)
{
    if (!m_label) return;
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, value);
    m_label->setPalette(pal);
}

void TControlLabel::Place()
{
    if (!m_label) return;
    const QRect c = m_control->geometry();
    // A control at left 100 with a label 40 wide puts the label at 60, so the two meet.
    m_label->setGeometry(c.left() - m_label->width(), c.top() + 2, m_label->width(), c.height());
}

void TControlLabel::Localise(const std::function<QString(const QString&)>& hook)
{
    if (m_label) SetCaption(hook(m_label->text()));
}

void TControlLabel::ApplyTheme(const TQvSysControl& theme)
{
    // Just the marker green is replaced, so a colour set otherwise stays.
    if (Color() == clr::Green) SetColor(theme.FontColor);
}

bool TControlLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_control || !m_label) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize: Place(); break;
    case QEvent::ParentChange:
        m_label->setParent(m_control->parentWidget());
        // setParent hides the label, so it has to be shown again.
        if (m_control->parentWidget()) m_label->show();
        Place();
        break;
    case QEvent::Show: m_label->show(); break;
    case QEvent::Hide: m_label->hide(); break;
    case QEvent::EnabledChange: m_label->setEnabled(m_control->isEnabled()); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qv
