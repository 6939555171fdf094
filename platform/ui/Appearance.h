#pragma once
// Fonts and colours of every window. The program asks for the faces by their Windows names
// ("宋体", "楷体_GB2312"); they are mapped to installed Simplified-Chinese faces so that Chinese
// renders alike on screen and in PDF output (without the mapping Qt may pick a Japanese face).

#include <QColor>
#include <QFont>

namespace ui {

namespace colors {
inline const QColor Panel(220, 232, 251);        // panels and list backgrounds
inline const QColor ButtonBar(242, 228, 185);    // button bars and fixed grid cells
inline const QColor EditDialog(255, 242, 222);   // edit dialogs
inline const QColor Info(255, 255, 225);         // the info colour of read-only cells
} // namespace colors

// Installs the face substitutions and the application font; call once after QApplication.
void initAppearance();
// "宋体" at the given size.
QFont songTi(int pointSize = 9);
QFont kaiTi(int pointSize = 9);
// The installed face that stands for "宋体".
QString cjkFamily();

} // namespace ui
