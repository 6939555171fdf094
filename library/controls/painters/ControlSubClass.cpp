/*
 * Ties one control to a painter: it watches the control's events, keeps marks for hover, mouse and
 * space bar, and asks for a repaint when they change. KindOf and ContainerOf sort widgets by
 * class. While the painter is active, eventFilter notes each event and lets it through, save for a
 * panel's paint, which it may carry out itself to add the bevel. Once the painter is inactive, the
 * next event queues Detach, which undoes the hook, and then the hook's deletion.
 */
#include "library/controls/painters/ControlSubClass.h"

#include "library/controls/QvBitBtn.h"
#include "library/controls/QvPanel.h"
#include "library/controls/painters/QvXPStyle.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace qv {

std::optional<TXPControl> TControlSubClass::KindOf(const QWidget* w)
{
    if (!w) return std::nullopt;
    if (qobject_cast<const QComboBox*>(w)) return TXPControl::xcCombo;
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->inputMask().isEmpty() ? TXPControl::xcEdit : TXPControl::xcMaskEdit;
    if (qobject_cast<const QPlainTextEdit*>(w)) return TXPControl::xcMemo;
    if (qobject_cast<const QTextEdit*>(w)) return TXPControl::xcRichEdit;
    if (qobject_cast<const QCheckBox*>(w)) return TXPControl::xcCheckBox;
    if (qobject_cast<const QRadioButton*>(w)) return TXPControl::xcRadioButton;
    // Push buttons are taken by their exact class: a descendant paints in its own way.
    if (w->metaObject() == &TQvBitBtn::staticMetaObject) return TXPControl::xcBitBtn;
    if (w->metaObject() == &QPushButton::staticMetaObject) return TXPControl::xcButton;
    // The buttons of a tool bar are the tool bar's to draw.
    if (qobject_cast<const QToolButton*>(w) && !qobject_cast<const QToolBar*>(w->parentWidget()))
        return TXPControl::xcSpeedButton;
    if (qobject_cast<const TQvPanel*>(w)) return TXPControl::xcPanel;
    if (qobject_cast<const QGroupBox*>(w)) return TXPControl::xcGroupBox;
    return std::nullopt;
}

// Named classes are tried before isWindow, so a panel shown as a window of its own is still
// xccPanel. QFrame is matched exactly because other Qt widgets, such as QLabel and QStackedWidget,
// derive from it.
std::optional<TXPContainer> TControlSubClass::ContainerOf(const QWidget* parent)
{
    if (!parent) return std::nullopt;
    if (qobject_cast<const QToolBar*>(parent)) return TXPContainer::xccToolbar;
    if (qobject_cast<const TQvPanel*>(parent) || parent->metaObject() == &QFrame::staticMetaObject)
        return TXPContainer::xccPanel;
    if (qobject_cast<const QGroupBox*>(parent)) return TXPContainer::xccGroupBox;
    const QWidget* above = parent->parentWidget();
    if (qobject_cast<const QStackedWidget*>(above) && qobject_cast<const QTabWidget*>(above->parentWidget()))
        return TXPContainer::xccTabSheet;
    // A scroll area's content sits in the viewport, whose parent is the area. Comparing with
    // widget() keeps out other children of the viewport.
    if (above && qobject_cast<const QScrollArea*>(above->parentWidget())
        && static_cast<const QScrollArea*>(above->parentWidget())->widget() == parent)
        return TXPContainer::xccScrollBox;
    if (parent->isWindow()) return TXPContainer::xccForm;
    if (parent->metaObject() == &QWidget::staticMetaObject) return TXPContainer::xccFrame;
    return std::nullopt;
}

// The control must be one that KindOf knows, since its result is dereferenced here. The painter
// becomes the QObject parent and so owns the hook. The palette is saved before Adopt runs, for
// Detach to put back.
TControlSubClass::TControlSubClass(TQvXPMenu* painter, QWidget* control)
    : QObject(painter), m_control(control), m_painter(painter), m_kind(*KindOf(control)),
      m_savedPalette(control->palette())
{
    // QLineEdit is no QFrame, so its border has to be asked for separately.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) m_savedSingleBorder = edit->hasFrame();
    else if (auto* frame = qobject_cast<QFrame*>(control)) m_savedSingleBorder = frame->frameShape() != QFrame::NoFrame;
    control->installEventFilter(this);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // A change of check loses the hover mark; pressing and releasing by the program repaints.
        connect(button, &QAbstractButton::toggled, this, [this] {
            Hot = false;
            DrawHookedControl();
        });
        connect(button, &QAbstractButton::pressed, this, &TControlSubClass::DrawHookedControl);
        connect(button, &QAbstractButton::released, this, &TControlSubClass::DrawHookedControl);
    }
    // This arrives while the control is being destroyed, so the painter is told at once but the
    // hook is deleted later, from the event loop, and not inside its own slot.
    connect(control, &QObject::destroyed, this, [this] {
        m_painter->ForgetHook(this);
        deleteLater();
    });
    m_painter->Style()->Adopt(control);
}

TControlSubClass::~TControlSubClass()
{
    m_painter->ForgetHook(this);
}

bool TControlSubClass::Focused() const
{
    return m_control && m_control->hasFocus();
}

bool TControlSubClass::PaintsFace() const
{
    // Detach clears m_control, so it is tested before Tag reads it. A negative tag takes the
    // control out of the painter's hands, and DrawHookedControl skips it as well.
    return m_control && m_painter->Active() && Tag(m_control) >= 0;
}

bool TControlSubClass::Rounded() const
{
    // FlatTag turns this off for a single control even when the painter's setting is on.
    return m_painter->ControlUseTrueXPStyle() && Tag(m_control) != FlatTag;
}

void TControlSubClass::DrawHookedControl()
{
    if (!m_control || Tag(m_control) < 0) return;
    if (m_kind == TXPControl::xcSpeedButton && !m_control->isVisible()) return;
    // Nothing is drawn here: update() queues a paint and merges repeated requests, so the event
    // cases can call this freely.
    m_control->update();
}

void TControlSubClass::Detach(bool repaint)
{
    if (!m_control) return;
    QWidget* control = m_control;
    // Cleared first, so a second Detach returns at once and anything called from here on finds no
    // control; the local pointer serves for the rest.
    m_control = nullptr;
    control->removeEventFilter(this);
    // This also cuts the destroyed connection, so the hook no longer goes away with the control;
    // the timer in eventFilter deletes it after Detach.
    disconnect(control, nullptr, this, nullptr);
    if (m_kind == TXPControl::xcEdit || m_kind == TXPControl::xcMaskEdit || m_kind == TXPControl::xcMemo
        || m_kind == TXPControl::xcRichEdit)
        control->setPalette(m_savedPalette);
    m_painter->Style()->Release(control);
    if (repaint) control->update();
    m_painter->ForgetHook(this);
}

bool TControlSubClass::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_control) return false;
    if (!m_painter->Active()) {
        // Deactivation reaches each control at its next event.
        if (!m_detachQueued) {
            // Detaching removes this filter and ends in the hook's deletion, so it waits for a
            // zero timer and does not run inside the filter. The flag keeps later events from
            // queuing a second timer. With this as context, the call is dropped if the hook is
            // gone by then.
            m_detachQueued = true;
            QTimer::singleShot(0, this, [this] {
                Detach(true);
                deleteLater();
            });
        }
        return false;
    }
    LastMessage = event->type();
    const bool enabled = m_control->isEnabled();
    switch (event->type()) {
    case QEvent::Paint:
        // QWidget's event() is protected but QObject's is public and virtual, hence the cast
        // below. The direct call bypasses event filters, so it does not come back here.
        if (m_kind == TXPControl::xcPanel && PaintsFace()) {
            // The panel paints itself first; its bevels are drawn over what it painted.
            const bool handled = static_cast<QObject*>(m_control.data())->event(event);
            QPainter painter(m_control);
            DrawPanelBevel(painter);
            // Returning true keeps Qt from delivering the paint a second time, which would cover
            // the bevel.
            return handled;
        }
        break;
    case QEvent::FocusIn:
        Hot = true;
        DrawHookedControl();
        break;
    case QEvent::FocusOut:
        Hot = false;
        DrawHookedControl();
        break;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            SpaceDown = true;
            // A held key sends press after press: the first repaints, and SpaceRepeat holds back
            // the rest. Releases marked as auto-repeat are ignored below, so the mark lasts until
            // the key really comes up.
            if (!SpaceRepeat) DrawHookedControl();
            SpaceRepeat = true;
        }
        break;
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            SpaceDown = false;
            SpaceRepeat = false;
            DrawHookedControl();
        }
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            MouseDown = true;
            DrawHookedControl();
        }
        break;
    case QEvent::MouseButtonDblClick:
        // Buttons and check boxes take a double click as a second press (Qt's buttons already
        // do); an edit selects a word and stays as it is.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
            && (m_kind == TXPControl::xcButton || m_kind == TXPControl::xcBitBtn || m_kind == TXPControl::xcSpeedButton
                || m_kind == TXPControl::xcCheckBox)) {
            // Qt sends the double click in place of the second press, so MouseDown would stay
            // false through it; the release that follows clears it as usual.
            MouseDown = true;
            DrawHookedControl();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            MouseDown = false;
            DrawHookedControl();
        }
        break;
    case QEvent::Enter:
        // A disabled control gets no hover mark from the pointer.
        if (enabled) {
            Hot = true;
            DrawHookedControl();
        }
        break;
    case QEvent::Leave:
        if (enabled) {
            Hot = false;
            DrawHookedControl();
        }
        break;
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
        DrawHookedControl();
        break;
    default:
        break;
    }
    // The control still handles the event itself. The queued repaint comes afterwards and so shows
    // both the marks set here and the control's new state.
    return false;
}

} // namespace qv
