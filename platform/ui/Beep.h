#pragma once
// The short warning sound of a refused key or of a search that found nothing. Every beep is
// counted, so a test can tell that the user was warned (the offscreen platform plays nothing).

namespace ui {

void beep();
// Beeps since the program started.
int beepCount();

} // namespace ui
