#pragma once
// What the drop-down pads (number pad, date pad) share as windows: they drop down from the edit
// that uses them as pop-ups that take the keyboard, stay fully on the screen, and close when
// the user presses the mouse anywhere else.
//
// What it keeps true: a press on the pad's own edit (its button) only closes the pad; it is not
// handed on to the edit, so a second click on the button closes the pad instead of opening it
// again.

#include <QPoint>
#include <QRect>

class QMouseEvent;
class QWidget;

namespace qv {

// Makes pad a pop-up window of parent that follows parent's font.
void MakePadWindow(QWidget* pad, QWidget* parent);
// Moves pad under another edit (the shared pads serve whichever edit opens them).
void ReparentPad(QWidget* pad, QWidget* parent);
// The top-left corner that keeps rect (screen coordinates) on the screen of near: moved up
// where it would pass the bottom, left where it would pass the right edge.
QPoint KeepOnScreen(const QRect& rect, const QWidget* near);
// A press outside the open pad: the pad closes (its hide runs the pad's cancel).
void CloseByOutsidePress(QWidget* pad, QMouseEvent* event);

} // namespace qv
