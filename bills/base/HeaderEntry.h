#pragma once
// What the goods bills' windows share to build their header and handle their keys and typed
// values: the lookup edit over a coded table with its "…" picker button, the keys that move on
// or open a picker, and the storing of a typed number into a line field.

class QHBoxLayout;
class QKeyEvent;
class QString;
class QToolButton;
class QVariant;
class QWidget;

namespace db {
class DataSet;
class Field;
} // namespace db

namespace bills {

class TMyEdit;

// A header edit over a coded table (Client, Storage, Operationer...) on the business connection:
// it shows the chosen row's name and keeps its Id.
TMyEdit* lookupEdit(QWidget* parent, const char* table);
// The "…" button beside a header edit that opens its picker; it never takes the focus.
QToolButton* pickerButton(QWidget* parent);
// An edit and its picker button as one cell of the header.
QHBoxLayout* withPickerButton(QWidget* edit, QToolButton* button);

bool isEnter(int key);
// "+" of the numeric keypad or F5 opens a field's picker.
bool isPickerKey(const QKeyEvent* e);

// Sets a field when the data set has it.
void setField(db::DataSet& ds, const QString& name, const QVariant& value);
// The typed text into a numeric field: empty text empties it.
void storeTyped(db::Field& field, const QString& text);

} // namespace bills
