#pragma once
// The program's start-up sequence, from the splash window to the main window's message loop.

#include <functional>

class QApplication;

namespace core {

class TFrmMain;

// Runs the program; returns its exit code. wireMenus gives the main window the handlers of the
// windows of later subsystems before it is shown.
int RunProgram(QApplication& app, const std::function<void(TFrmMain&)>& wireMenus);

} // namespace core
