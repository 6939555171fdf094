// The faces the control painter gives hooked controls: combo boxes, edits and memos, rich edits,
// check boxes, radio buttons, push, bit and speed buttons, panels and group boxes, each in its hot,
// focused, pressed and disabled states, flat or rounded.

#include "library/controls/painters/ControlSubClass.h"

#include "library/controls/Frame3D.h"
#include "library/controls/QvPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace qv {

namespace {

// Side of the caption on which DrawButtonGlyph puts the glyph. It travels as a plain int, so a
// value added here also needs a case in that switch, or the glyph stays at 0, 0.
enum GlyphLayout { GlyphLeft, GlyphRight, GlyphTop, GlyphBottom };

void FillBackground(TCanvas& canvas, const TRect& r, const QColor& color)
{
    canvas.FillRect(r, color);
}

// A rounded rectangle in the current brush, outlined in penColor.
void DrawRoundFace(TCanvas& canvas, const TRect& r, const QColor& penColor, int arc)
{
    canvas.PenColor = penColor;
    canvas.BrushClear = false;
    canvas.RoundRect(r, arc, arc);
}

// Draws with the brush switched off so that the face already painted inside survives. The brush is
// left on afterwards whatever it was before, and the pen keeps the outline's colour.
void DrawRoundOutline(TCanvas& canvas, const TRect& r, const QColor& color, int arc)
{
    canvas.PenColor = color;
    canvas.BrushClear = true;
    canvas.RoundRect(r, arc, arc);
    canvas.BrushClear = false;
}

void DrawBottomLine(TCanvas& canvas, int left, int right, int y, const QColor& color)
{
    canvas.PenColor = color;
    canvas.MoveTo(left, y);
    canvas.LineTo(right, y);
}

// The sum is taken on the packed number, so a step of 0x020202 raises each of the three low bytes
// by 2. Nothing saturates: a byte of 0xFE would carry into its neighbour.
QColor plus(TColor color, TColor add)
{
    return ColorToRGB(color + add);
}

// A null icon gives a null image, which the callers and DrawButtonGlyph test for. The image need
// not have the requested size, which is why the layout measures the image itself.
QImage iconImage(const QIcon& icon, const QSize& size)
{
    if (icon.isNull()) return QImage();
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The colour comes from where each kind keeps it: the edit kinds and the combo show the palette's
// Base, a panel has its own Color, and the rest use their background role. The cast relies on
// xcPanel standing for a TQvPanel only.
QColor TControlSubClass::ControlColor() const
{
    switch (m_kind) {
    case TXPControl::xcCombo:
    case TXPControl::xcEdit:
    case TXPControl::xcMaskEdit:
    case TXPControl::xcMemo:
    case TXPControl::xcRichEdit:
        return m_control->palette().color(QPalette::Base);
    case TXPControl::xcPanel:
        return static_cast<TQvPanel*>(m_control.data())->Color();
    default:
        return m_control->palette().color(m_control->backgroundRole());
    }
}

// Used for whatever should look like it lies outside the control, such as the corners beyond a
// rounded edge. A control without a parent falls back to its own colour.
QColor TControlSubClass::ParentBrushColor() const
{
    const QWidget* parent = m_control->parentWidget();
    return parent ? parent->palette().color(parent->backgroundRole()) : ControlColor();
}

// Has to run before a face reads Derived() or measures text: the derived colours depend on this
// canvas's colour depth, and TextWidth and TextHeight need the control's font.
void TControlSubClass::PrepareFace(TCanvas& canvas)
{
    m_painter->RefreshDerivedColors(canvas.ColorDepth());
    canvas.Font = m_control->font();
}

// Push and bit buttons share one routine; the flag only decides the corner arc of the flat look
// and whether the icon is drawn.
void TControlSubClass::DrawButtonFace(QPainter& painter)
{
    TCanvas canvas(painter);
    PrepareFace(canvas);
    DrawPushButtonFace(canvas, m_kind == TXPControl::xcBitBtn);
}

// Whether the mark is on, off or grayed comes from state, while hover and press come from the
// fields Hot, MouseDown and SpaceDown.
void TControlSubClass::DrawCheckFace(QPainter& painter, QStyle::State state)
{
    TCanvas canvas(painter);
    PrepareFace(canvas);
    if (m_kind == TXPControl::xcRadioButton) DrawRadioFace(canvas, state);
    else DrawCheckBoxFace(canvas, state);
}

void TControlSubClass::DrawEditFrameFace(QPainter& painter)
{
    TCanvas canvas(painter);
    PrepareFace(canvas);
    if (m_kind == TXPControl::xcRichEdit) DrawRichEditFrame(canvas);
    else DrawEditFrame(canvas);
}

void TControlSubClass::DrawRoundedRestFace(TCanvas& canvas, const TRect& r)
{
    const int arc = m_painter->BtnRoundArc;
    // The whole rectangle takes the parent's colour first, so the corners outside the arc blend
    // into the surroundings.
    FillBackground(canvas, r, ParentBrushColor());
    canvas.BrushColor = ColorToRGB(m_painter->BtnSurfaceNormalColor);
    // The outline uses the pen the caller left on the canvas. On an enabled control the next line
    // covers it, so the caller's pen colour remains visible only on a disabled one.
    DrawRoundFace(canvas, r, canvas.PenColor, arc);
    if (m_control->isEnabled()) DrawRoundOutline(canvas, r, ColorToRGB(m_painter->BtnOutLineBorderColor), arc);
    // The line stops an arc's width short of both sides to stay off the curved corners: with a
    // width of 75 and an arc of 5 it runs from 5 to 70.
    DrawBottomLine(canvas, r.Left + arc, r.Right - arc, r.Bottom - 2, ColorToRGB(m_painter->BtnSurfaceBottomLineColor));
}

// Does not fill the corners, so it must be painted over DrawRoundedRestFace, which has already
// given them the parent's colour.
void TControlSubClass::DrawRoundedPressedFace(TCanvas& canvas, const TRect& r)
{
    const int arc = m_painter->BtnRoundArc;
    canvas.BrushColor = ColorToRGB(m_painter->BtnSurfaceDownColor);
    DrawRoundFace(canvas, r, ColorToRGB(m_painter->BtnOutLineBorderColor), arc);
    DrawBottomLine(canvas, r.Left + arc, r.Right - arc, r.Bottom - 2, ColorToRGB(m_painter->BtnSurfaceDownBottomLineColor));
}

// Draws two nested outlines that share left, top and right, the second ending one pixel higher.
// For a height of 25 their bottoms are 24 and 23, so the first colour stays visible mainly as a
// line along the bottom, under the stepped colour.
void TControlSubClass::DrawInnerOutlines(TCanvas& canvas, const TRect& r, TColor color, int step)
{
    const int arc = m_painter->BtnRoundArc / 2;
    const TRect inner = r.Inflated(-1, -1);
    DrawRoundOutline(canvas, inner, ColorToRGB(color), arc);
    DrawRoundOutline(canvas, TRect(inner.Left, inner.Top, inner.Right, r.Bottom - 2), plus(color, TColor(step)), arc);
}

// Paints in layers, each covering the last: parent colour, face, the state's outlines or pressed
// face, and finally the icon and caption. The order matters because the later layers do not clear
// what lies beneath them.
void TControlSubClass::DrawPushButtonFace(TCanvas& canvas, bool bitButton)
{
    const TXPDerivedColors& d = m_painter->Derived();
    auto* button = static_cast<QPushButton*>(m_control.data());
    const TRect R(m_control->rect());
    const bool enabled = m_control->isEnabled();
    const bool rounded = Rounded();
    const int arc = m_painter->BtnRoundArc;
    QColor face;
    QColor border;
    // Hover or a held space key decides both colours and outranks focus, which only changes the
    // border of a button at rest.
    if (Hot || SpaceDown) {
        face = Lighten(ColorToRGB(tc::clBtnFace), 60, canvas.ColorDepth());
        border = Lighten(d.HighlightFrame, 60, canvas.ColorDepth());
    } else {
        face = d.IconColumn;
        border = ColorToRGB(tc::clBtnShadow);
        if (Focused()) border = Lighten(d.HighlightFrame, 60, canvas.ColorDepth());
    }
    FillBackground(canvas, R, ParentBrushColor());
    canvas.BrushColor = face;
    // Both looks use this pen: the flat one for its border, the rounded one through
    // DrawRoundedRestFace, which reads the canvas's current pen.
    canvas.PenColor = Lighten(border, 30, canvas.ColorDepth());
    if (rounded) {
        DrawRoundedRestFace(canvas, R);
    } else {
        canvas.BrushClear = false;
        canvas.RoundRect(R, bitButton ? 4 : arc, bitButton ? 4 : arc);
    }
    canvas.BrushColor = face;
    const bool down = MouseDown || SpaceDown;
    // At most one of the three layers is drawn: the focus outlines need neither hover nor press,
    // the hover outlines need no press, and a press replaces both with the pressed face.
    if (enabled && rounded) {
        if (Focused() && !Hot && !down) DrawInnerOutlines(canvas, R, m_painter->BtnInnerBorderFocusColor, 0x020202);
        if (Hot && !down) DrawInnerOutlines(canvas, R, m_painter->BtnInnerBorderMoveColor, 0x020200);
        if (down) DrawRoundedPressedFace(canvas, R);
        canvas.BrushColor = ColorToRGB(down ? m_painter->BtnSurfaceDownColor : m_painter->BtnSurfaceNormalColor);
    } else if (enabled) {
        canvas.PenColor = Darken(border, 50);
        // The dark edge lies at top and left while pressed, otherwise at right and bottom. A mouse
        // press counts only while the pointer is over the button, so dragging off raises it again;
        // the space key counts regardless. The lines cut the corner pixel: on a 75 by 25 button
        // the raised edge runs (74,1), (74,23), (73,24), (0,24).
        if ((MouseDown && Hot) || SpaceDown)
            canvas.Polyline({{R.Left, R.Bottom - 2}, {R.Left, R.Top + 1}, {R.Left + 1, R.Top}, {R.Right - 1, R.Top}});
        else
            canvas.Polyline({{R.Right - 1, R.Top + 1}, {R.Right - 1, R.Bottom - 2}, {R.Right - 2, R.Bottom - 1}, {R.Left, R.Bottom - 1}});
    }

    const QString caption = button->text();
    if (bitButton && !button->icon().isNull()) {
        // A blank caption gets no spacing, so that the gap does not push a lone icon off centre.
        DrawButtonGlyph(canvas, iconImage(button->icon(), button->iconSize()), caption, GlyphLeft,
                        caption.trimmed().isEmpty() ? 0 : 4, false, false);
        return;
    }
    // The caption is centred by its starting point and then drawn left-aligned: 31 pixels of text
    // on a 75 pixel button start at 22. Text wider than the button gives a negative start.
    const int left = (R.Width() - canvas.TextWidth(caption)) / 2;
    const bool rtl = m_control->layoutDirection() == Qt::RightToLeft;
    m_painter->RenderItemText(TQvXPMenu::TIconOwner::Other, caption, rtl ? Qt::AlignLeft | Qt::TextForceRightToLeft : Qt::AlignLeft,
                              m_control->font(), m_control->palette().color(QPalette::ButtonText), rtl, false,
                              button->isDefault(), enabled, false, TRect(left, R.Top, R.Right, R.Bottom), canvas, QString());
}

// Glyph, spacing and caption are centred as one block along the layout's axis. Callers pass a
// spacing of 0 when there is no caption, since the spacing is counted either way.
void TControlSubClass::DrawButtonGlyph(TCanvas& canvas, const QImage& glyph, const QString& caption, int layout,
                                       int spacing, bool checked, bool speedButton)
{
    const int W = m_control->width();
    const int H = m_control->height();
    const int w = glyph.width();
    const int h = glyph.height();
    const int tw = caption.isEmpty() ? 0 : canvas.TextWidth(caption);
    const int th = canvas.TextHeight(caption);
    const bool rtl = m_control->layoutDirection() == Qt::RightToLeft;
    // Only speed buttons mirror their layout for right-to-left; a bit button keeps the side it was
    // given.
    if (speedButton && rtl && (layout == GlyphLeft || layout == GlyphRight)) layout = layout == GlyphLeft ? GlyphRight : GlyphLeft;
    int gx = 0, gy = 0;
    TRect text;
    switch (layout) {
    case GlyphLeft:
        // With W 100, a 16 pixel glyph, spacing 4 and 40 pixels of text, the block is 60 wide: the
        // glyph starts at 20 and the text at 40.
        gx = (W - w - spacing - tw) / 2;
        gy = (H - h) / 2 - (speedButton ? 1 : 0);
        text = TRect(gx + w + spacing, 0, W, H);
        break;
    case GlyphRight:
        // The mirror of the case above: the same numbers put the block's right end at 80, the
        // glyph at 64 and the text from 20 to 60.
        gx = (W + w + spacing + tw) / 2 - w;
        gy = (H - h) / 2;
        text = TRect(gx - spacing - tw, 0, gx - spacing, H);
        break;
    case GlyphTop:
        gx = (W - w) / 2;
        // With H 48, a 24 pixel glyph, text 13 high and spacing 4, the glyph's top is 7 / 2 = 3
        // and the text runs from 31 to 44. The text rectangle is made one pixel wider than the
        // measured caption.
        gy = (H - th - h - spacing) / 2;
        text = TRect((W - tw) / 2, gy + h + spacing, (W + tw) / 2 + 1, gy + h + spacing + th);
        break;
    case GlyphBottom:
        gx = (W - w) / 2;
        gy = (H + th + h + spacing) / 2 - h;
        text = TRect((W - tw) / 2, gy - spacing - th, (W + tw) / 2 + 1, gy - spacing);
        break;
    }
    if (!glyph.isNull())
        m_painter->RenderItemIcon(TQvXPMenu::TIconOwner::Other, canvas, rtl, false, checked, m_control->isEnabled(),
                                  Focused(), Hot, TRect(gx, gy, gx + w, gy + h), glyph);
    if (caption.isEmpty()) return;
    const int flags = rtl ? Qt::AlignLeft | Qt::TextForceRightToLeft : Qt::AlignLeft;
    // The cast gives null for a speed button, which has no default state, so the default flag can
    // only be set for push and bit buttons.
    auto* push = qobject_cast<QPushButton*>(m_control.data());
    m_painter->RenderItemText(TQvXPMenu::TIconOwner::Other, caption, flags, m_control->font(),
                              m_control->palette().color(QPalette::ButtonText), rtl, false,
                              push && !speedButton && push->isDefault(), m_control->isEnabled(), false, text, canvas, QString());
}

// Paints only the box and its mark, not the caption. The box is erased first, then filled and
// outlined for the state, then ringed under the mouse in rounded style, and last marked with a
// tick or, when grayed, a block.
void TControlSubClass::DrawCheckBoxFace(TCanvas& canvas, QStyle::State state)
{
    const TXPDerivedColors& d = m_painter->Derived();
    const bool rounded = Rounded();
    const bool enabled = m_control->isEnabled();
    const bool grayed = state & QStyle::State_NoChange;
    const bool checked = state & QStyle::State_On;
    const int s = ThumbWidth;
    QColor fill = ColorToRGB(tc::clWindow);
    QColor pen = ColorToRGB(tc::clBtnShadow);
    if (Hot || Focused()) {
        fill = d.HighlightFill;
        pen = d.HighlightFrame;
    }
    if (SpaceDown || MouseDown) fill = d.CheckedHighlightFill;

    const TRect client(m_control->rect());
    const TRect inset(client.Left, client.Top + 3, client.Right, client.Bottom - 3);
    // The division truncates toward zero, which shows on low controls: at a height of 17 the inset
    // is 11 high, (11 - 16) / 2 gives -2, and the box starts at 1. At a height of 25 it starts at
    // 4.
    const int top = inset.Top + (inset.Height() - s) / 2;
    const bool atRight = m_control->layoutDirection() == Qt::RightToLeft;
    TRect box = atRight ? TRect(client.Right - s + 1, top, client.Right, top + s) : TRect(client.Left, top, client.Left + s - 1, top + s);
    // The box is 15 wide and 16 high up to here; rounded style makes it 16 by 16, which the
    // inflation below reduces to 12 by 12.
    if (rounded) box.Right += 1;

    canvas.FillRect(box, ControlColor());
    box = box.Inflated(-2, -2);
    SetMarkColours(canvas, grayed ? QColor(0xC0, 0xC0, 0xC0) : fill, pen);
    canvas.Rectangle(box);
    if (rounded && Hot) {
        SetHoverRing(canvas, true);
        canvas.Rectangle(box.Inflated(-1, -1));
        SetHoverRing(canvas, false);
    }
    if (!checked && !grayed) return;
    // Disabled outranks pressed, and pressed outranks grayed. In rounded style the single mark
    // colour set below replaces whichever was chosen here.
    if (!enabled) canvas.PenColor = d.DisabledText;
    else if (SpaceDown || MouseDown) canvas.PenColor = ColorToRGB(tc::clWindow);
    else if (grayed) canvas.PenColor = QColor(0x80, 0x80, 0x80);
    else canvas.PenColor = ColorToRGB(tc::clHighlight);
    if (rounded) {
        canvas.PenColor = ColorToRGB(m_painter->RdoChkControlChkColor);
        box.Left += 1;
    }
    if (grayed) {
        // The block comes out 6 by 6 in both looks: the rounded box is one pixel wider, but its
        // left edge has just moved in by one.
        canvas.FillRect(TRect(box.Left + 2, box.Top + 3, box.Right - 3, box.Bottom - 3), ColorToRGB(m_painter->RdoChkControlChkColor));
        return;
    }
    // Three copies of the tick, each one pixel higher, give it its thickness. For a flat box with
    // left 2 and bottom 14 the lowest copy runs (4,9), (6,11), (11,6).
    for (int i = 0; i < 3; ++i)
        canvas.Polyline({{box.Left + 2, box.Bottom - 5 - i}, {box.Left + 4, box.Bottom - 3 - i}, {box.Left + 9, box.Bottom - 8 - i}});
}

// Follows the same steps as the check box with a circle, except that focus alone changes the fill
// and leaves the outline at its resting colour.
void TControlSubClass::DrawRadioFace(TCanvas& canvas, QStyle::State state)
{
    const TXPDerivedColors& d = m_painter->Derived();
    const bool rounded = Rounded();
    const bool enabled = m_control->isEnabled();
    const int s = ThumbWidth;
    QColor fill = ColorToRGB(tc::clWindow);
    QColor pen = ColorToRGB(tc::clBtnShadow);
    if (Hot) {
        fill = d.HighlightFill;
        pen = d.HighlightFrame;
    } else if (Focused()) {
        fill = d.HighlightFill;
    }
    if (SpaceDown || MouseDown) fill = d.CheckedHighlightFill;

    const TRect client(m_control->rect());
    const TRect inset(client.Left, client.Top + 4, client.Right, client.Bottom - 4);
    const int top = inset.Top + (inset.Height() - (s - 1)) / 2;
    const bool atRight = m_control->layoutDirection() == Qt::RightToLeft;
    TRect circle = atRight ? TRect(client.Right - s + 1, top, client.Right, top + s - 1)
                           : TRect(client.Left, top, client.Left + s - 1, top + s - 1);
    // The circle's area grows from 15 to 17 pixels each way, so after the inflation below it is 13
    // across instead of 11.
    if (rounded) {
        circle.Right += 2;
        circle.Bottom += 2;
    }
    canvas.FillRect(circle, ControlColor());
    circle = circle.Inflated(-2, -2);
    SetMarkColours(canvas, fill, pen);
    canvas.Ellipse(circle);
    if (rounded && Hot) {
        SetHoverRing(canvas, true);
        canvas.Ellipse(circle.Inflated(-1, -1));
        SetHoverRing(canvas, false);
    }
    if (!(state & QStyle::State_On)) return;
    // The dot is what remains after shrinking the circle again: 11 becomes 7 in the flat look,
    // while the rounded look shrinks twice, from 13 to 9 to 5.
    circle = circle.Inflated(-2, -2);
    QColor dot = enabled ? ColorToRGB(tc::clHighlight) : d.DisabledText;
    if (rounded) {
        circle = circle.Inflated(-2, -2);
        dot = ColorToRGB(m_painter->RdoChkControlChkColor);
    }
    canvas.BrushColor = dot;
    canvas.PenColor = dot;
    canvas.Ellipse(circle);
}

// In rounded style both colours passed in are overridden, so hover, focus and grayed fills show
// only in the flat look. The surface there follows MouseDown alone; a held space key does not
// change it.
void TControlSubClass::SetMarkColours(TCanvas& canvas, const QColor& fill, const QColor& pen) const
{
    canvas.BrushClear = false;
    canvas.BrushColor = fill;
    canvas.PenColor = pen;
    if (!Rounded()) return;
    canvas.BrushColor = ColorToRGB(MouseDown ? m_painter->BtnSurfaceDownColor : m_painter->BtnSurfaceNormalColor);
    canvas.PenColor = ColorToRGB(MouseDown || m_control->isEnabled() ? m_painter->BtnOutLineBorderColor
                                                                    : m_painter->ControlDisabledBorderColor);
}

// Calls must come in pairs: a brush left clear would leave the following shapes unfilled.
// Switching off does not restore the pen, so the callers choose a new pen colour before drawing
// the mark.
void TControlSubClass::SetHoverRing(TCanvas& canvas, bool on) const
{
    canvas.BrushClear = on;
    if (on) canvas.PenColor = ColorToRGB(m_painter->BtnInnerBorderMoveColor);
}

// Callable from every paint because it stops once the colour matches; the repaint caused by
// setPalette would otherwise schedule the next change without end. That works only for kinds whose
// ControlColor reads Base, the role changed here.
void TControlSubClass::TakeColorLater(const QColor& color)
{
    // A memo and a rich edit show their colour through their view, which paints from the
    // palette; it changes after this paint, not during it.
    if (ControlColor() == color) return;
    // The control may be gone before the timer fires, hence the guarded pointer. With this as the
    // timer's context, the call is also dropped if the hook itself is destroyed first.
    QPointer<QWidget> control(m_control);
    QTimer::singleShot(0, this, [control, color] {
        if (!control) return;
        QPalette palette = control->palette();
        palette.setColor(QPalette::Base, color);
        control->setPalette(palette);
    });
}

// At rest, a control that had a single border gets a darker shade of its parent's colour as frame;
// one without a border gets the parent's colour itself, so its frame blends in.
void TControlSubClass::DrawEditFrame(TCanvas& canvas)
{
    const TXPDerivedColors& d = m_painter->Derived();
    QColor frame;
    if (Hot || Focused()) frame = Lighten(d.HighlightFrame, SavedSingleBorder() ? 60 : 80, canvas.ColorDepth());
    else frame = SavedSingleBorder() ? Darken(ParentBrushColor(), 60) : ParentBrushColor();
    const TRect r(m_control->rect());
    QColor color = ControlColor();
    if (Rounded()) {
        color = ColorToRGB(m_painter->BtnSurfaceNormalColor);
        // Only a memo needs its palette changed as well; for the other kinds painted here the fill
        // below is enough.
        if (m_kind == TXPControl::xcMemo) TakeColorLater(color);
    }
    canvas.FillRect(r, color);
    canvas.FrameRect(r, frame);
}

// The fill reads the palette, which TakeColorLater changes only after this paint, so the rounded
// surface colour appears with the repaint that follows.
void TControlSubClass::DrawRichEditFrame(TCanvas& canvas)
{
    const TXPDerivedColors& d = m_painter->Derived();
    if (Rounded()) TakeColorLater(ColorToRGB(m_painter->BtnSurfaceNormalColor));
    QColor frame;
    if (Hot || Focused()) frame = Lighten(d.HighlightFrame, 60, canvas.ColorDepth());
    else if (SavedSingleBorder()) frame = Darken(ParentBrushColor(), 60);
    else frame = ParentBrushColor();
    const TRect r(m_control->rect());
    canvas.FillRect(r, ControlColor());
    canvas.FrameRect(r, frame);
}

// Works from the outside in: background, nested one-pixel frames, then the drop-down button. R
// shrinks and grows between the steps, so each rectangle depends on the ones before it.
void TControlSubClass::DrawComboFace(QPainter& painter, bool droppedDown)
{
    TCanvas canvas(painter);
    PrepareFace(canvas);
    const TXPDerivedColors& d = m_painter->Derived();
    const bool enabled = m_control->isEnabled();
    const bool rounded = Rounded();
    const bool rtl = m_control->layoutDirection() == Qt::RightToLeft;
    const TRect client(m_control->rect());
    const QColor color = ControlColor();
    QColor arrow = enabled ? QColor(Qt::black) : QColor(Qt::white);
    QColor frame;
    QColor button;
    if (Hot) {
        frame = d.HighlightFrame;
        button = d.HighlightFill;
    } else {
        // At rest the frame has the field's own colour and so cannot be told from the background;
        // focus gives it a visible tint.
        frame = color;
        button = ColorToRGB(tc::clBtnFace);
        if (Focused()) {
            frame = Lighten(d.HighlightFrame, 60, canvas.ColorDepth());
            button = d.CheckedFill;
        }
    }
    canvas.FillRect(client, color);
    TRect R = client;
    canvas.FrameRect(R, ParentBrushColor());
    R = R.Inflated(-1, -1);
    canvas.PenColor = ParentBrushColor();
    canvas.MoveTo(R.Left, R.Top);
    canvas.LineTo(R.Right, R.Top);
    R = R.Inflated(0, -1);
    // The highlighted flat frame is one pixel larger on each side. For a 100 by 21 combo the final
    // frame is (1,2) to (99,20) at rest and (0,1) to (100,21) when hot or focused.
    if ((Hot || Focused()) && !rounded) R = R.Inflated(1, 1);
    canvas.FrameRect(R, color);
    R.Bottom += 1;
    canvas.FrameRect(R, rounded && enabled ? ColorToRGB(m_painter->BtnOutLineBorderColor) : frame);
    // Comes after the outer frame has been drawn, so the new frame colour reaches only the
    // dividing line beside the flat button.
    if (droppedDown) {
        frame = d.HighlightFrame;
        arrow = Qt::white;
        button = d.CheckedHighlightFill;
    }
    R = R.Inflated(-1, -1);
    // The extra pixel makes up for the larger frame: in a 100 wide left-to-right combo the button
    // starts at 81 both at rest (98 - 17) and highlighted (99 - 18).
    const int width = ThumbWidth + 1 + ((Hot || Focused()) && !rounded ? (rtl ? 2 : 1) : 0);
    const TRect B = rtl ? TRect(R.Left, R.Top, R.Left + width, R.Bottom) : TRect(R.Right - width, R.Top, R.Right, R.Bottom);
    const TRect inner = B.Inflated(-1, -1);
    if (rounded) {
        canvas.FillRect(B, ColorToRGB(m_painter->BtnSurfaceNormalColor));
        // Later assignments win: an open list outranks hover, and hover outranks a press.
        TColor surface = MouseDown ? m_painter->BtnSurfaceDownColor : m_painter->BtnInnerBorderFocusColor;
        if (Hot) surface = m_painter->ComboboxSurfaceMoveColor;
        if (droppedDown) surface = m_painter->ComboDroppedDownColor;
        canvas.FillRect(inner, ColorToRGB(surface));
        // Centres an arrow 8 wide and 4 high. In a 15 by 14 area it is inset by 3 and 5; the
        // second pass, one pixel lower, thickens the stroke.
        const int x = inner.Left + (inner.Width() - 8) / 2;
        const int y = inner.Top + (inner.Height() - 4) / 2;
        canvas.PenColor = ColorToRGB(m_painter->ComboBoxChkColor);
        for (int thick = 0; thick < 2; ++thick)
            canvas.Polyline({{x, y + thick}, {x + 4, y + 4 + thick}, {x + 8, y + thick}});
        return;
    }
    canvas.FillRect(B, button);
    // The five pixels next to the text go back to the field's colour, so the visible button begins
    // at the dividing line drawn after them.
    const TRect gap = rtl ? TRect(B.Right - 5, B.Top, B.Right, B.Bottom) : TRect(B.Left, B.Top, B.Left + 5, B.Bottom);
    canvas.FillRect(gap, color);
    canvas.PenColor = frame;
    const int edge = rtl ? gap.Left - 1 : gap.Right;
    canvas.MoveTo(edge, B.Top);
    canvas.LineTo(edge, B.Bottom);
    // Rows of 5, 3 and 1 pixels form the arrow. It hangs at a fixed 10 pixels from the top
    // whatever the height; in a 100 wide left-to-right combo the rows start at 90, 91 and 92.
    const int x = rtl ? client.Left + 5 : client.Right - 10;
    canvas.FillRect(TRect(x, client.Top + 10, x + 5, client.Top + 11), arrow);
    canvas.FillRect(TRect(x + 1, client.Top + 11, x + 4, client.Top + 12), arrow);
    canvas.FillRect(TRect(x + 2, client.Top + 12, x + 3, client.Top + 13), arrow);
}

// Two kinds of pressed are kept apart: down is the button's checked state and picks the fill and
// border, while pressed, further on, means the mouse or space key is being held.
void TControlSubClass::DrawSpeedButtonFace(QPainter& painter)
{
    TCanvas canvas(painter);
    PrepareFace(canvas);
    const TXPDerivedColors& d = m_painter->Derived();
    auto* button = static_cast<QToolButton*>(m_control.data());
    const TRect R(m_control->rect());
    const bool enabled = m_control->isEnabled();
    const bool down = button->isChecked();
    const bool flat = button->autoRaise();
    const bool transparent = button->property("Transparent").toBool();
    const bool rounded = Rounded();
    QColor fill = Hot ? d.HighlightFill : d.IconColumn;
    QColor border = Hot ? d.HighlightFrame : ColorToRGB(tc::clBtnShadow);
    if (down) {
        fill = Hot ? d.CheckedHighlightFill : d.CheckedFill;
        border = d.HighlightFrame;
    }
    if (!enabled) border = ColorToRGB(tc::clBtnShadow);

    if (transparent && (down || Hot)) {
        // A tint of what lies behind the button.
        const QColor tint = Lighten(d.HighlightFill, canvas.ColorDepth() <= 16 ? 40 : 20, canvas.ColorDepth());
        // The canvas draws through this same painter, so the mode must be restored or everything
        // after it would be combined bitwise too. The AND lets white take the tint fully and
        // leaves black black.
        painter.save();
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.fillRect(R.toQRect(), tint);
        painter.restore();
    }
    canvas.BrushColor = fill;
    canvas.BrushClear = transparent;
    canvas.PenColor = Lighten(border, 30, canvas.ColorDepth());
    // A flat button at rest hides its border by drawing it in the fill colour. If it is also
    // transparent there is no fill to match, so the next line skips the rectangle altogether.
    if (flat && !transparent && !down && !Hot) canvas.PenColor = fill;
    if (!(transparent && flat && !Hot && !down)) canvas.Rectangle(R);
    canvas.BrushClear = false;

    const bool pressed = MouseDown || SpaceDown;
    if (rounded) {
        canvas.PenColor = Lighten(border, 30, canvas.ColorDepth());
        // Repaints the full rectangle, covering the fill, border and tint drawn above; only the
        // pen set just before carries over, as the outline of a disabled button.
        DrawRoundedRestFace(canvas, R);
        if (enabled && Hot && !pressed) DrawInnerOutlines(canvas, R, m_painter->BtnInnerBorderMoveColor, 0x020200);
        if (enabled && pressed) DrawRoundedPressedFace(canvas, R);
        canvas.BrushColor = ColorToRGB(enabled && pressed ? m_painter->BtnSurfaceDownColor : m_painter->BtnSurfaceNormalColor);
    } else if (!flat) {
        canvas.PenColor = Darken(border, 50);
        // The dark edge moves to top and left both while the mouse is held and while the button
        // stays checked. Flat buttons get no such edge.
        if (MouseDown || down) canvas.Polyline({{R.Left, R.Bottom - 1}, {R.Left, R.Top}, {R.Right, R.Top}});
        else canvas.Polyline({{R.Right - 1, R.Top}, {R.Right - 1, R.Bottom - 1}, {R.Left, R.Bottom - 1}});
        canvas.BrushColor = fill;
    }

    const Qt::ToolButtonStyle style = button->toolButtonStyle();
    const QImage glyph = style == Qt::ToolButtonTextOnly ? QImage() : iconImage(button->icon(), button->iconSize());
    const QString caption = style == Qt::ToolButtonIconOnly ? QString() : button->text();
    // Only text under the icon stacks the two; the remaining styles put the icon at the left, and
    // DrawButtonGlyph swaps sides for right-to-left.
    const int layout = style == Qt::ToolButtonTextUnderIcon ? GlyphTop : GlyphLeft;
    if (!glyph.isNull()) {
        DrawButtonGlyph(canvas, glyph, caption, layout, caption.isEmpty() ? 0 : 4, down || MouseDown, true);
        return;
    }
    const bool rtl = m_control->layoutDirection() == Qt::RightToLeft;
    const int left = (R.Width() - canvas.TextWidth(caption)) / 2;
    m_painter->RenderItemText(TQvXPMenu::TIconOwner::Other, caption, rtl ? Qt::AlignLeft | Qt::TextForceRightToLeft : Qt::AlignLeft,
                              m_control->font(), m_control->palette().color(QPalette::ButtonText), rtl, false, false,
                              enabled, false, TRect(left, R.Top, R.Right, R.Bottom), canvas, QString());
}

// Paints the bevels alone, without fill or caption. Lowered puts the dark shade at top and left,
// raised swaps the two, and any other kind draws nothing.
void TControlSubClass::DrawPanelBevel(QPainter& painter)
{
    auto* panel = static_cast<TQvPanel*>(m_control.data());
    const QColor color = panel->Color();
    const QColor dark = Darken(color, 60);
    const QColor light = Lighten(color, 60, ColorDepthOf(painter.device()));
    QRect r = panel->rect();
    auto bevel = [&](TPanelBevel kind) {
        if (kind == TPanelBevel::bvLowered) Frame3D(painter, r, dark, light, panel->BevelWidth());
        else if (kind == TPanelBevel::bvRaised) Frame3D(painter, r, light, dark, panel->BevelWidth());
    };
    bevel(panel->BevelOuter());
    if (panel->BevelInner() == TPanelBevel::bvNone) return;
    // The border width is the gap between outer and inner bevel, so it matters only when there is
    // an inner one.
    r.adjust(panel->BorderWidth(), panel->BorderWidth(), -panel->BorderWidth(), -panel->BorderWidth());
    bevel(panel->BevelInner());
}

void TControlSubClass::DrawGroupBoxFrame(QPainter& painter)
{
    TCanvas canvas(painter);
    PrepareFace(canvas);
    auto* box = static_cast<QGroupBox*>(m_control.data());
    const QString caption = box->title();
    // An empty title is measured as a space, so the frame's top edge stays at half a text line
    // instead of depending on the caption.
    const int th = canvas.TextHeight(caption.isEmpty() ? QStringLiteral(" ") : caption);
    const int tw = caption.isEmpty() ? 0 : canvas.TextWidth(caption);
    const QColor color = ControlColor();
    const QColor dark = Darken(color, 60);
    const QColor light = Lighten(color, 60, canvas.ColorDepth());
    // A flat box has the dark shade on all four sides; otherwise the top and left edges are light.
    const QColor topLeft = box->isFlat() ? dark : light;
    const TRect client(box->rect());
    canvas.FillRect(client, color);
    // The top edge runs through the middle of the caption: text 16 high puts it 8 pixels down. The
    // strip above is then given the parent's colour, so the box seems to begin at its frame.
    QRect frame = TRect(client.Left, client.Top + th / 2, client.Right, client.Bottom).toQRect();
    Frame3D(painter, frame, topLeft, dark);
    canvas.FillRect(TRect(client.Left, client.Top, client.Right, client.Top + th / 2), ParentBrushColor());
    if (caption.isEmpty()) return;
    const bool rtl = box->layoutDirection() == Qt::RightToLeft;
    // The caption sits 9 pixels in from the leading edge: 50 pixels of text in a 200 wide box take
    // 9 to 59, or 141 to 191 right-to-left.
    const int left = rtl ? client.Right - 9 - tw : client.Left + 9;
    const TRect place(left, client.Top, left + tw, client.Top + th);
    // Interrupts the frame line behind the caption, so it has to come after the frame and before
    // the text.
    canvas.FillRect(place, color);
    canvas.FontColor = box->palette().color(QPalette::WindowText);
    canvas.DrawText(place, (rtl ? Qt::TextForceRightToLeft : 0) | Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic,
                    caption);
}

} // namespace qv
