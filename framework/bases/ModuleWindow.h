#pragma once
// What every module window does the same way at set-up and at close: its caption and module
// name from SystemModule, the session's CurModuleName, and the usage-log rows "进入"/"退出"
// under its own module name (so with two windows open each logs its own).

#include <QString>

class QWidget;

namespace framework {

// Takes the caption from SystemModule when the module has a row; returns the module name
// (empty without a row) and makes it the session's CurModuleName.
QString ApplyModuleCaption(QWidget* window, const QString& moduleCode);
void LogModuleEntry(const QString& moduleName);
void LogModuleExit(const QString& moduleName);
// Paints a widget's background.
void Paint(QWidget* widget, const QColor& color);
// Hands the session's input method (CurImeName) to every edit, combo box, memo and grid of the
// window. Linux cannot switch to a named input method, so the name is only kept by each control
// (property "ImeName", a grid's ImeName()); an edit whose input method was switched off keeps
// it off.
void HandImeName(QWidget* window, const QString& imeName);

} // namespace framework
