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

} // namespace framework
