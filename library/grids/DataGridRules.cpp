/*
 * Free functions that hold the typing, editing, focus and pop-up decisions of a grid cell. They
 * keep no state: the caller passes in the field, link, pad or callbacks. EditThroughLink builds on
 * FieldTakesText, and PopupInputHelp attaches to the pad the editor that TakeInputHelpChoice later
 * reads back from it.
 */
#include "library/grids/DataGridRules.h"

#include "library/grids/FieldLookupHook.h"
#include "library/grids/QvIMEPad.h"
#include "library/grids/dialogs/FrmSetQueryDate.h"
#include "platform/db/DataLink.h"
#include "platform/db/Field.h"

#include <QLineEdit>

namespace qv
{

bool NumberFieldAcceptsChar(const db::Field* f, QChar c)
{
    // Codes below 32 are control keys such as Backspace (8) and must pass, or the text could not
    // be corrected.
    if (!f || c.unicode() < 32) return true;
    switch (f->dataType()) {
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
        return c.isDigit() || c == u'+' || c == u'-';
    case db::FieldType::Float:
    case db::FieldType::Currency:
        return c.isDigit() || c == u'+' || c == u'-' || c == u'.' || c == u'E' || c == u'e';
    default:
        return true;
    }
}

bool FieldTakesText(const db::Field* f)
{
    if (!f || f->readOnly()) return false;
    const db::FieldType t = f->dataType();
    // A memo or binary field takes typed text only when its onSetText handler is there to receive
    // it.
    return !((t == db::FieldType::Memo || t == db::FieldType::Blob) && !f->onSetText);
}

bool EditThroughLink(db::DataLink& link, bool gridReadOnly, bool columnReadOnly,
                     const db::Field* field)
{
    // All refusals come before edit(), so a cell that may not change never puts the data set into
    // edit state.
    if (gridReadOnly || !link.active() || link.readOnly || columnReadOnly || !FieldTakesText(field))
        return false;
    link.edit();
    return link.editing();
}

bool DrawsFocusRect(bool defaultDrawing, TSWGridDrawState state, bool alwaysShowSelection,
                    bool rowSelect, int updateLock, bool focused)
{
    return defaultDrawing && (state & gdSelected) && (alwaysShowSelection || focused) &&
           !rowSelect && updateLock == 0 && focused;
}

void DefaultEditButtonAction(QWidget* grid, db::Field* f)
{
    if (f && f->dataType() == db::FieldType::DateTime)
        PickQueryDate(f);
    else
        RunGridFieldLookup(grid);
}

void PopupInputHelp(QWidget* grid, TQvIMEPad& pad, QLineEdit* editor)
{
    pad.SetEditControl(editor);
    // Going through global coordinates gives the point under the editor's lower left corner in
    // grid coordinates, whatever the editor's parent is.
    const QPoint below = grid->mapFromGlobal(editor->mapToGlobal(QPoint(0, editor->height())));
    pad.PopupAt(below.x(), below.y());
}

void TakeInputHelpChoice(TQvIMEPad& pad, bool imeControl,
                         const std::function<void(int, QString&)>& cellImeCode,
                         const std::function<void(const QString&)>& writeField)
{
    pad.hide();
    QLineEdit* editor = pad.EditControl();
    if (imeControl) {
        QString code;
        // With Selected at 0 the code stays empty, so the field and the editor are both cleared.
        // Selected is reset only after this use.
        if (pad.Selected > 0) cellImeCode(pad.Selected, code);
        writeField(code);
        if (editor) editor->setText(code);
    }
    pad.Candidates.clear();
    pad.Selected = 0;
    if (editor) editor->setFocus(Qt::OtherFocusReason);
}

} // namespace qv
