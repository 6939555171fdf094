#pragma once
// The picker-backed edits of the condition dialogs: a pick shows the chosen row's name (or code)
// and keeps its Id in the edit's hint; any typing into the edit clears the hint, so a typed text
// never carries a stale Id. A goods category picked into an edit keeps its key the same way, and
// closing the category picker without a choice empties the edit.

#include "platform/ui/DialogService.h"

#include <QLineEdit>
#include <QString>

class QToolButton;
class QWidget;

namespace framework {

// An edit whose typing drops the Id a pick left in its hint.
QLineEdit* NewPickedEdit(QWidget* parent);
// The Id the last pick left (empty once the user typed).
QString PickedId(const QLineEdit* edit);
// What a pick shows and keeps.
void ShowPicked(QLineEdit* edit, const QString& text, const QString& id);
// Empties the edit and its Id.
void ClearPicked(QLineEdit* edit);

enum class PickShows { Name, Code };

// Runs the picker modally; a choice shows its name (or code) and, when keepId,
// keeps its Id. Cancelling leaves the edit as it was. True when something was chosen.
template <typename Picker> bool PickInto(QWidget* owner, QLineEdit* edit, PickShows shows, bool keepId = true)
{
    Picker picker(owner);
    ui::DialogService::exec(&picker);
    if (picker.SelectedId.isEmpty()) return false;
    ShowPicked(edit, shows == PickShows::Name ? picker.SelectedName : picker.SelectedId,
               keepId ? picker.SelectedId : QString());
    return true;
}

// The goods category tree as a picker: the category's name shown, its key kept; without a choice
// the edit and the key are emptied.
void PickGoodsCategoryInto(QWidget* owner, QLineEdit* edit);

} // namespace framework
