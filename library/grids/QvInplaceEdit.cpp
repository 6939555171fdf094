/*
 * Passes what is typed in a cell through the grid's rules before the line edit acts on it.
 * handleKey runs KeyDown with the key code, then KeyPress with the character; either can consume
 * its argument by clearing it, and TakeChar or QLineEdit carries out what is left. Composed text
 * goes through KeyPress too. In the other direction UpdateContents loads the cell's text, and
 * later changes are reported through the grid's UpdateText. Showing, hiding and focus events keep
 * the keyboard moving between grid and editor. SetGridOwner has to come first, since loading and
 * key handling need the grid.
 */
#include "library/grids/QvInplaceEdit.h"

#include "library/grids/QvCustomGrid.h"
#include "platform/ui/Handlers.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>

namespace qv
{

namespace
{

// Control characters carry the letter's place in the alphabet: V is the 22nd letter (0x16), X the
// 24th (0x18).
constexpr ushort CtrlV = 0x16;
constexpr ushort CtrlX = 0x18;

} // namespace

TQvInplaceEdit::TQvInplaceEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    setDragEnabled(false);
    // Dropped text would enter the cell without passing KeyPress.
    setAcceptDrops(false);
    setVisible(false);
    // textChanged also fires for changes made by the program, so m_loading has to tell loading
    // from editing.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_grid && !m_loading) ui::runHandler([this] { m_grid->UpdateText(); });
    });
}

void TQvInplaceEdit::SetGridOwner(TQvCustomGrid* grid)
{
    m_grid = grid;
    if (grid) setFont(grid->font());
}

void TQvInplaceEdit::UpdateContents()
{
    if (!m_grid) return;
    // Loading is not typing: the grid hears of the text only when the user changes it.
    m_loading = true;
    // A destructor clears the flag, so an exception from one of the grid calls below cannot leave
    // the editor silent for good.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_loading};
    // The old text goes first, so it is not forced into the new cell's mask.
    clear();
    const QString mask = m_grid->GetEditMask(m_grid->Col(), m_grid->Row());
    if (mask != inputMask()) setInputMask(mask);
    m_limit = m_grid->GetEditLimit();
    // The limit must be in place before setText: a limit of 5 left from the last cell would cut a
    // longer text. Zero or less means no limit of the grid's own, and 32767 is QLineEdit's
    // default.
    setMaxLength(m_limit > 0 ? m_limit : 32767);
    setText(m_grid->GetEditText(m_grid->Col(), m_grid->Row()));
}

void TQvInplaceEdit::BoundsChanged()
{
    setTextMargins(2, 0, 2, 0);
}

void TQvInplaceEdit::doMove(const QRect& rect, bool redraw)
{
    if (rect.isEmpty()) {
        Hide();
        return;
    }
    const bool wasHidden = !isVisible();
    setGeometry(rect);
    if (wasHidden) show();
    // Called after the new geometry is set, so an override can rely on the editor's size.
    BoundsChanged();
    if (redraw || wasHidden) update();
    // Focus is taken only from the grid itself; moving the editor while another control has the
    // keyboard does not steal it.
    if (m_grid && m_grid->hasFocus()) setFocus(Qt::OtherFocusReason);
}

void TQvInplaceEdit::UpdateLoc(const QRect& rect)
{
    doMove(rect, false);
}

void TQvInplaceEdit::Move(const QRect& rect)
{
    doMove(rect, true);
}

void TQvInplaceEdit::Hide()
{
    if (!isVisible()) return;
    // While a dialog is open over the grid's window the editor is only that window's focus
    // widget; the grid must take that place too, or the keyboard would be lost when the dialog
    // closes.
    const bool hadFocus = hasFocus() || window()->focusWidget() == this;
    // The grid takes the keyboard before the editor disappears, so no other control gets it.
    if (hadFocus && m_grid) m_grid->setFocus(Qt::OtherFocusReason);
    hide();
    // A hidden widget keeps its geometry, so the grid can still be told which area to repaint.
    if (m_grid) m_grid->viewport()->update(geometry());
}

void TQvInplaceEdit::Deselect()
{
    deselect();
    setCursorPosition(text().length());
}

bool TQvInplaceEdit::EditCanModify()
{
    return m_grid && m_grid->CanEditModify();
}

void TQvInplaceEdit::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (!m_grid) return;
    auto sendToGrid = [&] {
        m_grid->KeyDown(key, shift);
        // Zeroed whatever the grid left in it, so neither OnKeyDown at the end of this method nor
        // QLineEdit acts on the key again.
        key = 0;
    };
    int selStart = cursorPosition(), selEnd = cursorPosition();
    if (hasSelectedText()) {
        selStart = selectionStart();
        selEnd = selStart + int(selectedText().length());
    }
    const int len = int(text().length());
    // An arrow may leave the cell only from the edge of the text or with all of it selected. For
    // five characters, a caret at 0 is the left side, a caret at 5 the right side, and a selection
    // from 0 to 5 both; a selection from 0 to 3 is neither. An empty text is both.
    const bool leftSide = selStart == 0 && (selEnd == 0 || selEnd == len);
    const bool rightSide = (selStart == 0 || selStart == selEnd) && selEnd == len;
    const bool ctrl = shift & Qt::ControlModifier;
    // With the editor always shown, Left, Right, Home and End must be able to leave the cell;
    // otherwise they stay in the text.
    const bool forward = m_grid->Options() & goAlwaysShowEditor;
    const Qt::KeyboardModifiers mods = shift & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
        sendToGrid();
        break;
    case Qt::Key_Tab:
        if (!(shift & Qt::AltModifier)) sendToGrid();
        break;
    case Qt::Key_Insert:
        // Plain Insert belongs to the grid. Shift+Insert is a paste, so it is dropped when the
        // cell may not be modified.
        if (mods == Qt::NoModifier)
            sendToGrid();
        else if (mods == Qt::ShiftModifier && !m_grid->CanEditModify())
            key = 0;
        break;
    case Qt::Key_Left:
    case Qt::Key_Home:
        if (forward && (ctrl || leftSide)) sendToGrid();
        break;
    case Qt::Key_Right:
    case Qt::Key_End:
        if (forward && (ctrl || rightSide)) sendToGrid();
        break;
    case Qt::Key_F2:
        // The handler is called here because this case returns before the common call below. It
        // may replace or clear the key, and the caret moves to the end only if F2 is left.
        if (m_grid->OnKeyDown) m_grid->OnKeyDown(m_grid, key, shift);
        if (key == Qt::Key_F2) {
            Deselect();
            key = 0;
        }
        return;
    case Qt::Key_Delete:
        if (!m_grid->CanEditModify()) key = 0;
        break;
    default:
        break;
    }
    if (key != 0 && m_grid->OnKeyDown) m_grid->OnKeyDown(m_grid, key, shift);
}

void TQvInplaceEdit::KeyPress(QChar& key)
{
    if (!m_grid) return;
    // The grid sees the character first and may replace or clear it, so the code is read only
    // afterwards.
    m_grid->KeyPress(key);
    if (key.isNull()) return;
    const ushort code = key.unicode();
    if (code > 31 && !m_grid->CanEditAcceptKey(key)) {
        key = QChar();
        QApplication::beep();
        return;
    }
    switch (code) {
    // Tab and Escape have done their work as keys in KeyDown; their characters must not reach the
    // text.
    case 9:
    case 27:
        key = QChar();
        return;
    // Enter switches between the whole text selected and the caret at its end.
    case 13: {
        const int len = int(text().length());
        if (hasSelectedText() && selectionStart() == 0 && selectedText().length() == len)
            Deselect();
        else
            selectAll();
        key = QChar();
        return;
    }
    default:
        break;
    }
    // Only characters that change the text need permission: Backspace, paste, cut and printable
    // ones. Ctrl+C, code 3, passes in a read-only cell.
    if ((code == 8 || code == CtrlV || code == CtrlX || code > 31) && !EditCanModify())
        key = QChar();
}

void TQvInplaceEdit::TakeChar(QChar ch, QKeyEvent* event)
{
    const ushort code = ch.unicode();
    if (code >= 32)
        insert(QString(ch));
    else if (code == 8)
        backspace();
    else if (code == CtrlV)
        paste();
    else if (code == CtrlX)
        cut();
    else if (event) {
        // Undo and redo change the text, but their control characters pass KeyPress without the
        // permission check, so it is made here.
        if ((event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) &&
            !EditCanModify())
            return;
        QLineEdit::keyPressEvent(event);
    }
}

void TQvInplaceEdit::CharMessage(QChar ch)
{
    QChar c = ch;
    KeyPress(c);
    // There is no key event behind this character, so control codes other than Backspace, Ctrl+V
    // and Ctrl+X have no effect.
    if (!c.isNull()) TakeChar(c, nullptr);
}

void TQvInplaceEdit::handleKey(QKeyEvent* event)
{
    int key = gridKeyOf(event);
    QChar ch = gridCharOf(event);
    // The platform's paste and cut shortcuts become the same two characters, so they meet the same
    // rules in KeyPress whatever keys were pressed.
    if (event->matches(QKeySequence::Paste))
        ch = QChar(CtrlV);
    else if (event->matches(QKeySequence::Cut))
        ch = QChar(CtrlX);
    // Both flags are cleared before KeyDown, because it is during that call that the editor or the
    // grid may ask for the character to be dropped.
    m_dropChar = false;
    if (m_grid) m_grid->m_dropPendingChar = false;
    KeyDown(key, event->modifiers());
    if (m_grid && m_grid->m_dropPendingChar) m_dropChar = true;
    if (!ch.isNull() && !m_dropChar) {
        QChar c = ch;
        KeyPress(c);
        // If KeyDown consumed the key, the event is withheld: a printable character is still
        // inserted, but QLineEdit cannot act on the key.
        if (!c.isNull()) TakeChar(c, key != 0 ? event : nullptr);
        return;
    }
    // Reached by keys without a character, such as the arrows, and by keys whose character was
    // dropped. QLineEdit gets the whole event, so a key that must do nothing has to be zeroed as
    // well.
    if (key != 0) QLineEdit::keyPressEvent(event);
}

bool TQvInplaceEdit::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_grid) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Qt would use Tab and Backtab to move the focus before keyPressEvent sees them; with
        // goTabs they are handled as grid keys instead.
        if ((ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) &&
            (m_grid->Options() & goTabs)) {
            keyPressEvent(ke);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TQvInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    ui::runHandler([&] { handleKey(event); });
    // Accepted in every case, or Qt would offer the key to the parent widget as well.
    event->accept();
}

void TQvInplaceEdit::keyReleaseEvent(QKeyEvent* event)
{
    if (m_grid) {
        ui::runHandler([&] {
            int key = gridKeyOf(event);
            m_grid->KeyUp(key, event->modifiers());
        });
    }
    QLineEdit::keyReleaseEvent(event);
}

void TQvInplaceEdit::mousePressEvent(QMouseEvent* event)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The second press of a double click that began on the grid lands here.
    if (event->button() == Qt::LeftButton && m_clickTime != 0 &&
        now - m_clickTime < QApplication::doubleClickInterval()) {
        // Cleared so that a further press counts as an ordinary click.
        m_clickTime = 0;
        mouseDoubleClickEvent(event);
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TQvInplaceEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_grid && m_grid->OnDblClick) ui::runHandler([this] { m_grid->OnDblClick(m_grid); });
    event->accept();
}

void TQvInplaceEdit::wheelEvent(QWheelEvent* event)
{
    if (m_grid) m_grid->wheelEvent(event);
}

void TQvInplaceEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // Menu commands change the text without going through KeyPress, so the permission is applied
    // to the actions. Copy and Select All keep their state, and an action Qt has disabled is never
    // enabled here.
    const bool modify = EditCanModify();
    for (QAction* a : menu->actions()) {
        const QString name = a->objectName();
        if (name == u"edit-undo" || name == u"edit-redo" || name == u"edit-cut" ||
            name == u"edit-paste" || name == u"edit-delete")
            a->setEnabled(a->isEnabled() && modify);
    }
    menu->exec(event->globalPos());
    // createStandardContextMenu hands ownership to the caller.
    delete menu;
}

void TQvInplaceEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // A composition still in progress commits nothing yet and needs no filtering.
    if (event->commitString().isEmpty()) return QLineEdit::inputMethodEvent(event);
    // A composed text goes through the same character rules as typed characters.
    QString accepted;
    ui::runHandler([&] {
        for (QChar c : event->commitString()) {
            QChar k = c;
            KeyPress(k);
            if (!k.isNull() && k.unicode() >= 32) accepted.append(k);
        }
    });
    // Only the committed text is replaced; if the grid refuses letters, "a1" is committed as "1".
    // The event is passed on even when nothing was accepted, so that the composition still ends
    // properly.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(accepted, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

void TQvInplaceEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (m_grid) ui::runHandler([this] { m_grid->editorRegainsFocus(); });
    // A window that becomes active again returns the focus to the editor, but that does not count
    // as entering it.
    if (m_grid && event->reason() != Qt::ActiveWindowFocusReason)
        ui::runHandler([this] { m_grid->editorFocusIn(); });
}

void TQvInplaceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The counterpart of focusInEvent: switching windows or opening a popup such as the context
    // menu does not count as leaving the editor.
    if (!m_grid || event->reason() == Qt::ActiveWindowFocusReason ||
        event->reason() == Qt::PopupFocusReason)
        return;
    // By now this is the widget that receives the focus, or null if none does.
    QWidget* next = QApplication::focusWidget();
    ui::runHandler([&] { m_grid->editorFocusOut(next); });
}

} // namespace qv
