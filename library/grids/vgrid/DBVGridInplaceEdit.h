#pragma once
// The vertical grid's cell editor. Per row it offers a button with three dots that raises the
// grid's edit-button action, a drop-down pick list, a flat check box for Boolean fields (Space
// or a click turns it over, typing does nothing), a hint about its hot keys when it takes the
// focus, and, in a row with IMEControl, the grid's input-help pad while the user types.
//
// What it keeps true: a Boolean field is never given typed text, and a picked list item is
// written only when the row may be modified.

#include "library/grids/ButtonInplaceEdit.h"

namespace qv
{

class TQvCustomDBVGrid;

class TDBVGridInplaceEdit : public TGridButtonInplaceEdit<TQvCustomDBVGrid>
{
    Q_OBJECT
public:
    explicit TDBVGridInplaceEdit(QWidget* parent = nullptr);

    void UpdateContents() override;
    void BoundsChanged() override;

protected:
    void HotKeyHint(const QString& hint) override;
    void PaintEllipsis(QPainter& painter, const QRect& button, bool pressed) override;
    bool ToggleBoolean() override;

    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar& key) override;
};

} // namespace qv
