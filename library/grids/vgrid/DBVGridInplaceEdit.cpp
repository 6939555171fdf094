/*
 * The editor adapts the shared button editor to the vertical grid, mostly by taking keys before
 * the base class sees them. KeyDown decides in a fixed order: the button's keys, Enter, then
 * Boolean cells, and only the rest reaches the base. A key set to 0 is used up. For Boolean cells
 * the text is emptied after each base call that could have filled it.
 */
#include "library/grids/vgrid/DBVGridInplaceEdit.h"

#include "library/grids/QvIMEPad.h"
#include "library/grids/vgrid/QvDBVGrid.h"
#include "platform/db/Field.h"

#include <QPainter>

namespace qv
{

TDBVGridInplaceEdit::TDBVGridInplaceEdit(QWidget* parent) : TGridButtonInplaceEdit(parent) {}

void TDBVGridInplaceEdit::HotKeyHint(const QString& hint)
{
    if (TQvCustomDBVGrid* g = OwnerGrid()) g->HotKeyHint(hint);
}

void TDBVGridInplaceEdit::UpdateContents()
{
    TGridButtonInplaceEdit::UpdateContents();
    if (BooleanCell()) setText(QString());
    BoundsChanged();
}

void TDBVGridInplaceEdit::BoundsChanged()
{
    // The right margin keeps the text clear of the button: a button 17 wide gives 19, no button
    // gives 2.
    const int right = EditStyle() == TEditStyle::esSimple ? 2 : 2 + ButtonWidth();
    setTextMargins(2, 2, right, 0);
}

void TDBVGridInplaceEdit::PaintEllipsis(QPainter& p, const QRect& b, bool pressed)
{
    // Three square dots, the middle one at half the button width less one.
    const int side = height() < 8 ? 1 : height() / 8;
    const int d = b.width() / 2 - 1 + (pressed ? 1 : 0);
    const int x = b.left() + d, y = b.top() + (b.height() - side) / 2 + (pressed ? 1 : 0);
    // In an editor 24 high a dot is 3 wide, and the dots start 6 pixels apart.
    for (int dx : {-2 * side, 0, 2 * side})
        p.fillRect(QRect(x + dx, y, side, side), Qt::black);
}

bool TDBVGridInplaceEdit::ToggleBoolean()
{
    if (!TGridButtonInplaceEdit::ToggleBoolean()) return false;
    setText(QString());
    return true;
}

void TDBVGridInplaceEdit::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TQvCustomDBVGrid* g = OwnerGrid();
    if (!g) return TGridButtonInplaceEdit::KeyDown(key, shift);
    const bool keypadPlus = key == Qt::Key_Plus && (shift & Qt::KeypadModifier);
    if (EditStyle() == TEditStyle::esEllipsis && (key == Qt::Key_Down || keypadPlus)) {
        // The picker opens, and the key types nothing.
        m_dropChar = true;
        key = 0;
        g->EditButtonClick();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        TVColumn* c = g->SelectedColumn();
        TQvIMEPad* pad = g->ImePad();
        // The chosen code is written before the grid handles Enter, because that key moves to
        // another field and SelectedField would then be the wrong one.
        if (c && c->IMEControl && pad->isVisible() && pad->Selected > 0) {
            QString code;
            g->CellImeCode(pad->Selected, code);
            if (!code.isEmpty())
                if (db::Field* f = g->SelectedField(); f && g->CanEditModify()) {
                    f->setText(code);
                    setText(f->text());
                }
        }
        g->HideInputHelp();
        g->KeyDown(key, shift);
        key = 0;
        return;
    }
    if (BooleanCell()) {
        if (key == Qt::Key_Space) ToggleBoolean();
        // Every key on a Boolean field stops here (its character too).
        m_dropChar = true;
        key = 0;
        return;
    }
    TGridButtonInplaceEdit::KeyDown(key, shift);
}

void TDBVGridInplaceEdit::KeyPress(QChar& key)
{
    TGridButtonInplaceEdit::KeyPress(key);
    // The base runs first, and whatever character it let through is then dropped.
    if (!key.isNull() && BooleanCell()) {
        key = QChar();
        setText(QString());
    }
}

} // namespace qv
