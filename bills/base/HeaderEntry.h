#pragma once
// What the goods bills' windows share to handle their keys and typed values: the keys that move
// on or open a picker, and the storing of a typed number into a line field.

class QKeyEvent;
class QString;
class QVariant;

namespace db {
class DataSet;
class Field;
} // namespace db

namespace bills {

bool isEnter(int key);
// "+" of the numeric keypad or F5 opens a field's picker.
bool isPickerKey(const QKeyEvent* e);

// Sets a field when the data set has it.
void setField(db::DataSet& ds, const QString& name, const QVariant& value);
// The typed text into a numeric field: empty text empties it.
void storeTyped(db::Field& field, const QString& text);
// A number typed into a header edit: empty text counts as 0.
double typed(const QString& text);
// A stored number as the header shows it: nothing for an empty column.
QString shownNumber(const QVariant& v);

} // namespace bills
