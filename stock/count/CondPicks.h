#pragma once
// What the condition dialogs of the stock count and the opening stock share: the storage box at
// their top, a picker whose choice shows its name in an edit and keeps its code aside, and the
// goods category picked into an edit. Typing into such an edit afterwards is the dialog's own
// business; while a pick fills the edit, `filling` is true so that the dialog can tell the two
// apart.

#include "platform/ui/DialogService.h"

#include <QLineEdit>
#include <QString>

class QGroupBox;
class QToolButton;
class QWidget;

namespace stock {

// The group box `caption` with "仓   库：", its edit and its "…" button in one row.
QGroupBox* StorageBox(QWidget* parent, const QString& caption, QLineEdit*& edit, QToolButton*& button);

// Runs `Picker` modally; when something was chosen, its name goes into `edit` (with `filling`
// true meanwhile) and its code into `code`. False when nothing was chosen (all left as it was).
template <typename Picker> bool PickCodeInto(QWidget* owner, QLineEdit* edit, QString& code, bool& filling)
{
    Picker picker(owner);
    ui::DialogService::exec(&picker);
    if (picker.SelectedId.isEmpty()) return false;
    filling = true;
    edit->setText(picker.SelectedName);
    filling = false;
    code = picker.SelectedId;
    return true;
}

// The goods category picker: the category's name into `edit`, its node key into `key`. False when
// nothing was chosen (both left as they were).
bool PickGoodsCategoryInto(QWidget* owner, QLineEdit* edit, QString& key);

} // namespace stock
