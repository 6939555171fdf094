/*
 * Gives certain keys a meaning in the grid before they count as editing: they press the cell's
 * button, toggle a Boolean cell, or go to the grid itself. KeyDown decides first and zeroes a key
 * it has used; m_dropChar then keeps the same key's character from being typed. KeyPress holds
 * back characters that still reach a Boolean cell. The remaining methods colour the editor and
 * make room for its button.
 */
#include "library/grids/QvDBGridInplaceEdit.h"

#include "library/controls/SystemColors.h"
#include "library/grids/GridArt.h"
#include "library/grids/QvDBGrid.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QPainter>

namespace qv
{

namespace
{

// The data grid's editors are on the tip colour.
void paintInfoColour(QWidget& editor)
{
    QPalette pal = editor.palette();
    pal.setColor(QPalette::Base, clr::InfoBk);
    editor.setPalette(pal);
}

} // namespace

TQvDBGridInplaceEdit::TQvDBGridInplaceEdit(QWidget* parent) : TGridButtonInplaceEdit(parent)
{
    paintInfoColour(*this);
}

void TQvDBGridInplaceEdit::HotKeyHint(const QString& hint)
{
    TQvDBGrid* g = OwnerGrid();
    if (g && g->OnHotKeyHint) g->OnHotKeyHint(g, hint);
}

void TQvDBGridInplaceEdit::UpdateContents()
{
    TGridButtonInplaceEdit::UpdateContents();
    // Set again after the base class has loaded the cell, so the colour holds whatever that call
    // did to the palette.
    paintInfoColour(*this);
}

void TQvDBGridInplaceEdit::BoundsChanged()
{
    // Text must not run under the button: a button 17 wide gives a right margin of 19, a plain
    // editor has 2.
    const int right = EditStyle() == TEditStyle::esSimple ? 2 : 2 + ButtonWidth();
    setTextMargins(2, 0, right, 0);
}

void TQvDBGridInplaceEdit::PaintEllipsis(QPainter& p, const QRect& b, bool pressed)
{
    TQvColumn* c = OwnerGrid() ? OwnerGrid()->SelectedColumn() : nullptr;
    const QPixmap glyph =
        c && !c->Glyph.isNull() ? c->Glyph : art::resourceBitmap(QStringLiteral("QVBUTTONBMP"));
    // Centres the glyph; a pressed button shifts it one pixel right and down. A glyph 10 wide in a
    // button 20 wide starts at 5, or at 6 when pressed.
    p.drawPixmap(b.left() + (b.width() - glyph.width()) / 2 + (pressed ? 1 : 0),
                 b.top() + (b.height() - glyph.height()) / 2 + (pressed ? 1 : 0), glyph);
}

void TQvDBGridInplaceEdit::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TQvDBGrid* g = OwnerGrid();
    if (!g) return TGridButtonInplaceEdit::KeyDown(key, shift);
    // Only the numeric pad's plus counts; the plus of the main keyboard remains an ordinary
    // character.
    const bool keypadPlus = key == Qt::Key_Plus && (shift & Qt::KeypadModifier);
    if (keypadPlus &&
        (EditStyle() == TEditStyle::esEllipsis || EditStyle() == TEditStyle::esPickList)) {
        // Library rule: the numeric-pad plus works the cell's button.
        m_dropChar = true;
        key = 0;
        g->EditButtonClick();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        g->KeyDown(key, shift);
        key = 0;
        return;
    }
    if (BooleanCell()) {
        if (key == Qt::Key_Space || key == Qt::Key_Control || keypadPlus) {
            // Library rule: Space, Ctrl and the numeric-pad plus turn the check box over.
            m_dropChar = true;
            key = 0;
            ToggleBoolean();
            return;
        }
        // These would edit the text of a Boolean cell, so they are swallowed.
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            key = 0;
            return;
        }
    }
    if (key == Qt::Key_Left) {
        db::Field* f = g->SelectedField();
        if (f && f->text().isEmpty() && g->SelectedIndex() > 0)
            g->SetSelectedIndex(g->SelectedIndex() - 1);
    }
    // The keypad flag is masked out because the comparison is exact: Ctrl+F matches, Ctrl+Shift+F
    // does not.
    const Qt::KeyboardModifiers mods = shift & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (key == Qt::Key_F && mods == Qt::ControlModifier) {
        g->KeyDown(key, shift);
        key = 0;
        return;
    }
    TGridButtonInplaceEdit::KeyDown(key, shift);
}

void TQvDBGridInplaceEdit::KeyPress(QChar& key)
{
    TGridButtonInplaceEdit::KeyPress(key);
    // The base class runs first, so its handling still sees the character before it is dropped
    // here.
    if (!key.isNull() && BooleanCell() && key.unicode() != 13) key = QChar();
}

} // namespace qv
