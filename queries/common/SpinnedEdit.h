#pragma once
// A year or month typed into an edit with a spin beside it, as the calendar conditions and the
// closed-month lists take it: the spin writes its value into the edit, a whole number typed into
// the edit moves the spin, and only a whole number within the spin's range is ever accepted.

#include <QString>

class QLineEdit;
class QSpinBox;
class QWidget;

namespace queries {

// The edit (at most `width` characters) and its spin from `low` to `high`, both at `value`, in a
// box owned by `parent`.
QWidget* SpinnedEdit(QWidget* parent, QLineEdit** edit, QSpinBox** spin, int low, int high, int value, int width);

// The edit's whole number within the spin's range; otherwise the message naming `field`, the focus
// back on the edit, and false.
bool WholeNumber(QLineEdit* edit, const QSpinBox* spin, const QString& field, int* value);

} // namespace queries
