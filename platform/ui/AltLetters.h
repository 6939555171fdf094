#pragma once
// Alt letters of buttons (the "&Z" of "复制(&Z)"). Where two buttons of one window carry the same
// letter, Qt only moves the focus between them on Alt+letter and presses neither; a window
// that keeps both captions still has its letter press a button: the first of them in the
// window's tab order that can be pressed (shown and enabled). A letter that belongs to one button
// presses it as before.
//
// What it keeps true: a window is the top-level window, or the MDI child the button sits in (Qt
// offers an MDI child's letters only while it has the focus); buttons of other windows never
// count.

#include <QChar>

class QAbstractButton;
class QWidget;

namespace ui
{

// Installs the handling for the whole application (once; later calls do nothing).
void ResolveSharedAltLetters();

// The button Alt+letter presses in the window of `inside` (a button or any widget of it); null
// when no button there that can be pressed carries the letter.
QAbstractButton* ButtonForAltLetter(const QWidget* inside, QChar letter);

// The Alt letter of a caption ("复制(&Z)" gives 'Z'); a null character without one.
QChar AltLetterOf(const QString& caption);

} // namespace ui
