#pragma once
// What the bill windows' headers share beyond the pickers: the lookup edits with their "…"
// buttons, a typed code or name resolved to its row, and panels that stay readable while locked.

#include "bills/base/MyEdit.h"

class QHBoxLayout;
class QToolButton;
class QWidget;

namespace bills {

// A header lookup edit on a coded table of the business connection, underlined.
TMyEdit* LookupEdit(QWidget* parent, const char* table);
// The "…" button beside a header edit; it takes no focus, so Enter keeps moving through edits.
QToolButton* PickerButton(QWidget* parent);
// An edit with its picker button at its right.
QHBoxLayout* WithPickerButton(QWidget* edit, QToolButton* button);
// What was typed into a lookup edit, as a code or a name of its table: the row's code and name
// into the edit. False (the edit unchanged) when no row has it.
bool ResolveTyped(TMyEdit* edit);
// A panel locked in browse state still draws its fields' text as in the other states, so the bill
// shown stays readable.
void KeepTextReadableWhenLocked(QWidget* panel);

} // namespace bills
