#pragma once
// The hook through which the menu and control painter restyles one standard control: it watches
// the control's events (mouse over, focus, button and space key held, checks, enabling), keeps
// that state, repaints the control when it changes, and paints the control's frame, face, mark
// and caption in the painter's colours whenever the control is painted: flat, or rounded in the
// painter's button colours while ControlUseTrueXPStyle is on.
//
// What it keeps true: a control with a negative Tag keeps its own look (its state is still
// followed); Tag 1234567890 gives the flat look even in rounded style; once the painter is
// inactive the hook lets go of its control at the control's next event, giving back its style
// and colours; a control that is destroyed takes its hook with it.

#include "library/controls/painters/PainterCanvas.h"
#include "library/controls/painters/QvXPMenu.h"

#include <QEvent>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <optional>

class QPainter;
class QWidget;

namespace qv {

class TControlSubClass : public QObject {
    Q_OBJECT
public:
    // The width of the platform's scroll thumb, by which boxes and combo buttons are measured.
    static constexpr int ThumbWidth = 16;
    static constexpr int FlatTag = 1234567890;

    // The kind of control the painter takes widget for, if any.
    static std::optional<TXPControl> KindOf(const QWidget* widget);
    // The kind of container parent is, if it is one whose controls are taken.
    static std::optional<TXPContainer> ContainerOf(const QWidget* parent);

    TControlSubClass(TQvXPMenu* painter, QWidget* control);
    ~TControlSubClass() override;

    QWidget* Control() const { return m_control; }
    TXPControl Kind() const { return m_kind; }

    // The state the faces are painted from.
    bool Hot = false;
    bool MouseDown = false;
    bool SpaceDown = false;
    bool SpaceRepeat = false;
    QEvent::Type LastMessage = QEvent::None;

    bool Focused() const;
    // The painter is active and the control's Tag is not negative.
    bool PaintsFace() const;
    // Rounded faces: ControlUseTrueXPStyle and no Tag 1234567890.
    bool Rounded() const;

    // Repaints the control in the look of its state.
    void DrawHookedControl();
    // Lets go of the control: its own style and colours come back.
    void Detach(bool repaint);

    // The faces, painted while the control paints itself.
    void DrawButtonFace(QPainter& painter);
    void DrawCheckFace(QPainter& painter, QStyle::State state);
    void DrawEditFrameFace(QPainter& painter);
    void DrawComboFace(QPainter& painter, bool droppedDown);
    void DrawSpeedButtonFace(QPainter& painter);
    void DrawGroupBoxFrame(QPainter& painter);
    void DrawPanelBevel(QPainter& painter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawPushButtonFace(TCanvas& canvas, bool bitButton);
    void DrawCheckBoxFace(TCanvas& canvas, QStyle::State state);
    void DrawRadioFace(TCanvas& canvas, QStyle::State state);
    void DrawEditFrame(TCanvas& canvas);
    void DrawRichEditFrame(TCanvas& canvas);
    void DrawButtonGlyph(TCanvas& canvas, const QImage& glyph, const QString& caption, int layout, int spacing,
                         bool checked, bool speedButton);
    // The face of a rounded button at rest, and pressed.
    void DrawRoundedRestFace(TCanvas& canvas, const TRect& r);
    void DrawRoundedPressedFace(TCanvas& canvas, const TRect& r);
    void DrawInnerOutlines(TCanvas& canvas, const TRect& r, TColor color, int step);
    // Brush and pen of a check box or radio circle: the state's, or the rounded style's surface.
    void SetMarkColours(TCanvas& canvas, const QColor& fill, const QColor& pen) const;
    // The inner ring of a rounded mark under the mouse: on before it is drawn, off after.
    void SetHoverRing(TCanvas& canvas, bool on) const;
    // The control's colour becomes color once the current paint is over.
    void TakeColorLater(const QColor& color);
    QColor ControlColor() const;
    QColor ParentBrushColor() const;
    bool SavedSingleBorder() const { return m_savedSingleBorder; }
    void PrepareFace(TCanvas& canvas);

    QPointer<QWidget> m_control;
    TQvXPMenu* m_painter;
    TXPControl m_kind;
    bool m_savedSingleBorder = true;
    QPalette m_savedPalette;
    bool m_detachQueued = false;
};

} // namespace qv
