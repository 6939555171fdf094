#pragma once
// Qt's own texts (the buttons of message boxes, the file and print dialogs, the menu of every
// edit) in Simplified Chinese, like the rest of the program. The catalogues are Qt's, from the
// folder where the installed Qt keeps its translations.

namespace ui {

// Loads Qt's Simplified-Chinese catalogues into the application; call once after the
// QApplication exists. False when they are not installed (Qt then speaks English).
bool installQtTranslations();

} // namespace ui
