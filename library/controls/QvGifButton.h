#pragma once
// A picture button: shows its up picture and cross-fades into its active picture while the mouse
// is over it (a tenth per timer tick), shows its down picture while pressed, and may play a sound
// on hover and on click. A click needs the press and the release inside the button; the click
// sound plays before the click event fires.

#include "library/controls/QvGifVclBase.h"
#include "library/controls/QvGifWavctrl.h"

#include <QPointer>
#include <QTimer>
#include <functional>

class tQvGifButton : public TEffectGControl {
    Q_OBJECT
public:
    explicit tQvGifButton(QWidget* parent = nullptr);

    void SetUpGlyph(const QImage& image);
    void SetDownGlyph(const QImage& image);
    void SetActiveGlyph(const QImage& image);
    const QImage& UpGlyph() const { return m_up; }
    const QImage& DownGlyph() const { return m_down; }
    const QImage& ActiveGlyph() const { return m_active; }
    bool GlyphsTransparent() const { return m_glyphsTransparent; }
    void SetGlyphsTransparent(bool value);
    int Interval() const { return m_timer.interval(); }
    void SetInterval(int ms) { m_timer.setInterval(ms); }
    // Sounds are referenced, not owned; a player that is destroyed is forgotten.
    void SetClickSound(TepWavePlayer* player) { m_clickSound = player; }
    void SetActiveSound(TepWavePlayer* player) { m_activeSound = player; }
    QString caption; // stored only; the button draws no text

    std::function<void()> OnClick;

    // The fade state: 0.0 shows the up picture, 1.0 the active one.
    double BlendFactor() const { return m_factor; }
    bool Fading() const { return m_timer.isActive(); }
    bool IsDown() const { return m_down_; }
    // The events of the state machine, also called by the Qt event handlers.
    void MouseEnter();
    void MouseLeave();
    void MouseDown();
    void MouseUp();
    void FadeInTick();
    void FadeOutTick();

protected:
    void PaintGlyph(QPainter& painter) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void StartTimer(void (tQvGifButton::*tick)());
    QImage m_up, m_down, m_active;
    bool m_glyphsTransparent = false;
    double m_factor = 0.0;
    bool m_down_ = false;
    bool m_inside = false;
    QTimer m_timer;
    void (tQvGifButton::*m_tick)() = nullptr;
    QPointer<TepWavePlayer> m_clickSound;
    QPointer<TepWavePlayer> m_activeSound;
};
