/*
 * Drives a picture button as a small state machine: the Qt mouse handlers call MouseEnter,
 * MouseLeave, MouseDown and MouseUp, which change m_inside, m_down_ and the blend factor and start
 * or stop one timer. StartTimer picks which fade step the timer runs, and the steps move the
 * factor and ask for a repaint. PaintGlyph then turns that state into the down picture or a blend
 * of the other two.
 */
#include "library/controls/QvGifButton.h"

#include "library/controls/QvGifWavctrl.h"
#include "platform/ui/Handlers.h"

#include <QMouseEvent>
#include <QPainter>

tQvGifButton::tQvGifButton(QWidget* parent) : TEffectGControl(parent)
{
    resize(100, 100);
    SetColor(palette().color(QPalette::Base));
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_tick) (this->*m_tick)();
    });
    setMouseTracking(false);
}

void tQvGifButton::SetUpGlyph(const QImage& image)
{
    m_up = image;
    RepaintOpaque();
}

void tQvGifButton::SetDownGlyph(const QImage& image)
{
    m_down = image;
    RepaintOpaque();
}

void tQvGifButton::SetActiveGlyph(const QImage& image)
{
    m_active = image;
    RepaintOpaque();
}

void tQvGifButton::SetGlyphsTransparent(bool value)
{
    m_glyphsTransparent = value;
    RepaintOpaque();
}

// Both fades share one timer, so starting one replaces the other. The factor is kept: leaving an
// unpressed button at 0.4 fades out from 0.4.
void tQvGifButton::StartTimer(void (tQvGifButton::*tick)())
{
    m_tick = tick;
    m_timer.start();
}

void tQvGifButton::MouseEnter()
{
    m_inside = true;
    if (!m_down_ || m_down.isNull()) {
        StartTimer(&tQvGifButton::FadeInTick);
    } else {
        m_factor = 1.0;
        RepaintOpaque();
    }
    if (m_activeSound) m_activeSound->Play();
}

void tQvGifButton::MouseLeave()
{
    m_inside = false;
    // While the down picture shows, the factor may have stopped anywhere, so it is set to the full
    // active picture for the fade out to start from.
    if (m_down_ && !m_down.isNull()) {
        m_factor = 1.0;
        RepaintOpaque();
    }
    StartTimer(&tQvGifButton::FadeOutTick);
}

void tQvGifButton::MouseDown()
{
    if (m_down_) return;
    m_down_ = true;
    m_inside = true;
    if (!m_down.isNull()) {
        m_timer.stop();
        RepaintOpaque();
    }
}

void tQvGifButton::MouseUp()
{
    if (!m_down_) return;
    m_down_ = false;
    // MouseDown stopped the fade, perhaps at 0.3, so the release sets the end that matches the
    // pointer.
    if (!m_down.isNull() && !m_timer.isActive()) {
        m_factor = m_inside ? 1.0 : 0.0;
        RepaintOpaque();
    }
    if (m_inside) {
        if (m_clickSound) m_clickSound->Play();
        if (OnClick) ui::runHandler(OnClick);
    }
}

void tQvGifButton::FadeInTick()
{
    if (m_factor >= 1.0) {
        m_timer.stop();
        m_factor = 1.0;
    } else {
        // Ten additions of 0.1 from 0.0 stay just below 1.0, so an eleventh step overshoots to
        // about 1.1. Blend clamps it, and the next tick sets exactly 1.0 and stops without another
        // repaint.
        m_factor += 0.1;
        RepaintOpaque();
    }
}

void tQvGifButton::FadeOutTick()
{
    if (m_factor > 0.0) {
        m_factor -= 0.1;
        RepaintOpaque();
    } else {
        m_timer.stop();
        m_factor = 0.0;
    }
}

void tQvGifButton::PaintGlyph(QPainter& painter)
{
    if (m_up.isNull() || m_active.isNull()) return;
    const bool greyed = !isEnabled();
    if (m_down_ && m_inside && !m_down.isNull()) {
        if (m_glyphsTransparent) DrawTransparent(painter, 0, 0, m_down);
        else painter.drawImage(0, 0, m_down);
        return;
    }
    // The active picture is cut to the up picture's size so the two always blend.
    TEffectBmp a(m_up);
    TEffectBmp b(m_active.copy(0, 0, m_up.width(), m_up.height()));
    a.Blend(b, m_factor);
    QImage face = a.Image();
    if (greyed) {
        // A disabled button is drawn grey and pale, so it does not look like one to press.
        TEffectBmp grey(face.convertToFormat(QImage::Format_Grayscale8));
        QImage white(face.size(), QImage::Format_RGB888);
        white.fill(Qt::white);
        // Black becomes 0.45 x 255 = 114.75, rounded to 115, while white stays 255.
        grey.Blend(TEffectBmp(white), 0.45);
        face = grey.Image();
    }
    // The colour left out is read from the finished face, after blending and greying, not from the
    // up picture.
    if (m_glyphsTransparent) DrawTransparent(painter, 0, 0, face);
    else painter.drawImage(0, 0, face);
}

void tQvGifButton::enterEvent(QEnterEvent* event)
{
    TEffectGControl::enterEvent(event);
    if (isEnabled()) MouseEnter();
}

void tQvGifButton::leaveEvent(QEvent* event)
{
    TEffectGControl::leaveEvent(event);
    if (isEnabled()) MouseLeave();
}

void tQvGifButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) MouseDown();
    TEffectGControl::mousePressEvent(event);
}

void tQvGifButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Qt sends no leave while the button is held, so where the release happens decides.
        m_inside = rect().contains(event->position().toPoint());
        MouseUp();
    }
    TEffectGControl::mouseReleaseEvent(event);
}

void tQvGifButton::mouseMoveEvent(QMouseEvent* event)
{
    // While the mouse is held the button grabs it: dragging out and back in toggles inside.
    if (m_down_) {
        const bool inside = rect().contains(event->position().toPoint());
        // Only a crossing of the edge counts, so moves within the button do not replay the hover
        // sound.
        if (inside != m_inside) inside ? MouseEnter() : MouseLeave();
    }
    TEffectGControl::mouseMoveEvent(event);
}

void tQvGifButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) RepaintOpaque();
    TEffectGControl::changeEvent(event);
}
