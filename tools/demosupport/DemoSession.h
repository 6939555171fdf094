#pragma once
// A throw-away account set for the demo programs: a temporary program folder laid out from the
// staging (or installation) folder the demo runs from, the set "001" filled by the demo, the
// administrator logged in, and the main window shown as after login. RunDemo is a demo's whole
// main(): the demo names only its rows, its menu wiring and the windows it opens.

#include "core/uDMData.h"
#include "core/uMain.h"

#include <QAction>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace demo
{

class DemoSession
{
public:
    // fill writes the demo's rows into the new set before the login reads its settings.
    explicit DemoSession(const std::function<void(db::Connection&)>& fill);
    ~DemoSession();

    // The main window with the session's caption and status bar, maximized.
    static void showMain(core::TFrmMain& main);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<core::TDMData> m_dm;
};

// What one demo shows; every part may be left out.
struct DemoMain
{
    // Rows written before the login reads the set's settings.
    std::function<void(db::Connection&)> fill;
    // Rows that need the logged-in session (its business date, its settings), written before
    // the main window is made.
    std::function<void(db::Connection&)> fillAfterLogin;
    // A print format of the staging folder's "report" folder (e.g. "GoodsIn.rmf") that the
    // demo's bill prints with, copied into the program folder.
    QString report;
    // The subsystem's menu handlers, so that the demo opens its windows through the menu items.
    std::function<void(core::TFrmMain&)> wire;
    // The business month looked up as the login does, for a demo whose bills check it.
    bool monthOpen = false;
    // The windows opened over the shown main window; screen is the program's first argument
    // (empty without one).
    std::function<void(core::TFrmMain& main, const QString& screen)> open;
};

// Starts the program over a DemoSession as described, runs it until the main window closes and
// returns the event loop's exit code.
int RunDemo(int argc, char** argv, const DemoMain& demo);

// The window a main-menu item opens, placed at the top left of the work area so that pictures of
// it look alike from run to run.
template <typename T> T* OpenFromMenu(core::TFrmMain& main, const QString& item)
{
    main.Item(item)->trigger();
    T* window = core::ShowMdiChild<T>();
    window->SubWindow()->move(10, 10);
    return window;
}

} // namespace demo
