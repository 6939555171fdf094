#pragma once
// The data grid's cell editor. Besides the text it shows a button at its right edge when the
// column asks for one: the drop-down of the column's pick list, or a button with the column's
// glyph that raises the grid's edit-button action. It toggles Boolean fields (Space, Ctrl, the
// numeric-pad plus, a click), passes the grid's help keys on, and in a column with IMEControl
// shows the grid's candidate pad under itself while the user types.
//
// What it keeps true: a Boolean cell is never given typed text (only toggled), and a picked
// list item is written only when the cell may be modified.

#include "library/grids/ButtonInplaceEdit.h"

namespace qv
{

class TQvDBGrid;

class TQvDBGridInplaceEdit : public TGridButtonInplaceEdit<TQvDBGrid>
{
    Q_OBJECT
public:
    explicit TQvDBGridInplaceEdit(QWidget* parent = nullptr);

    void UpdateContents() override;
    void BoundsChanged() override;

protected:
    void HotKeyHint(const QString& hint) override;
    void PaintEllipsis(QPainter& painter, const QRect& button, bool pressed) override;

    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar& key) override;
};

} // namespace qv
