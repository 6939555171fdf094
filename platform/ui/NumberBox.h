#pragma once
// The money and quantity boxes of the bills: what a clerk types there must be a number ("12",
// "-3.5", "1e3"; blanks around it allowed). Text that is none ("1,000", "12元", letters) never
// becomes 0 or another number on the way to the books.
//
// What it keeps true:
// - A guarded box left with such text shows "请输入正确的数字!" and takes the focus back; the
//   text stays there to be corrected.
// - A handler that reads a guarded box (a save, "全收", a discount applied to the lines) refuses
//   such text the same way and ends silently, so nothing is computed or written from it. Right
//   after the refusal on leaving the box, the handler the same click runs ends without a second
//   message.
// - An empty box is 0.

#include <QString>

class QLineEdit;
class QWidget;

namespace ui {

// Marks the box as a number box and refuses leaving it with text that is no number.
void GuardNumberBox(QLineEdit* box);
bool IsNumberText(const QString& text);
// The box's number; 0 for an empty box. Text that is no number: the refusal, the focus into the
// box and a silent abort of the running handler.
double NumberIn(QLineEdit* box);
// Every guarded box inside `window`, in the order of the focus chain: the first one holding text
// that is no number is refused as NumberIn refuses it.
void CheckNumberBoxes(QWidget* window);

} // namespace ui
