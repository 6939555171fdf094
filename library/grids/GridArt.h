#pragma once
// The installation's grid artwork, drawn in code: the five row-indicator pictures, the three
// cell-button glyphs and the flat check box, button face and drop-down arrow that the grids and
// their editors paint. Pictures are looked up by the resource names the grids use
// ("SWDBGARROW", "QVBUTTONBMP", ...); a name that has no picture is a resource error.

#include <QColor>
#include <QPixmap>
#include <QString>

class QPainter;
class QRect;

namespace qv::art
{

// The picture of a named bitmap resource; raises sys::Error for an unknown name.
QPixmap resourceBitmap(const QString& name);

// A 13 x 13 flat check box centred in rect, ticked when checked.
void drawCheckBox(QPainter& p, const QRect& rect, bool checked, bool enabled = true);
// A button face filling rect: raised, or sunken while pressed.
void drawButtonFace(QPainter& p, const QRect& rect, bool pressed, const QColor& face);
// A flat drop-down button with its arrow; inactive draws the arrow grey.
void drawComboButton(QPainter& p, const QRect& rect, bool pressed, bool active);
// A raised one-pixel inner edge round rect (title bands).
void drawRaisedInner(QPainter& p, const QRect& rect);

} // namespace qv::art
