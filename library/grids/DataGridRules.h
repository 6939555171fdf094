#pragma once
// What the data grid and the vertical data grid decide alike: which typed characters a number
// field takes, whether a cell may take typed text (the data set put into edit state when it may),
// what the edit button does when the form gives it no action, when the selected cell gets its
// focus rectangle, and how the input-help pad is shown under the cell editor and hands its chosen
// code back.

#include "library/grids/GridTypes.h"

#include <QChar>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace db
{
class DataLink;
class Field;
} // namespace db

namespace qv
{

class TQvIMEPad;

// A character typed into a number field: digits, signs and (for decimals) the point and exponent.
bool NumberFieldAcceptsChar(const db::Field* field, QChar c);
// Neither read-only nor a memo or binary field without a text handler.
bool FieldTakesText(const db::Field* field);
// Whether the cell may change: not while the grid, the link or the column is read-only or the
// field cannot take text; otherwise the data set goes into edit state through the link, and the
// answer is whether it is editing now.
bool EditThroughLink(db::DataLink& link, bool gridReadOnly, bool columnReadOnly,
                     const db::Field* field);
// The focus rectangle of the default drawing: on the selected cell of a focused grid that selects
// cells rather than rows, outside an update.
bool DrawsFocusRect(bool defaultDrawing, TSWGridDrawState state, bool alwaysShowSelection,
                    bool rowSelect, int updateLock, bool focused);
// The edit button without the form's own action: the date dialog for a date field, the field
// lookup for any other.
void DefaultEditButtonAction(QWidget* grid, db::Field* field);
// Shows the pad, filled for the editor's text, under the editor (it shows only with candidates).
void PopupInputHelp(QWidget* grid, TQvIMEPad& pad, QLineEdit* editor);
// The pad's chosen line: the pad hides; in a column with IMEControl the code fetched for the
// chosen line (empty without one) goes to the field through writeField and into the editor; the
// pad is emptied and the focus returns to the editor.
void TakeInputHelpChoice(TQvIMEPad& pad, bool imeControl,
                         const std::function<void(int, QString&)>& cellImeCode,
                         const std::function<void(const QString&)>& writeField);

} // namespace qv
