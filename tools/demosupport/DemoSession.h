#pragma once
// A throw-away account set for the demo programs: a temporary program folder laid out from the
// staging (or installation) folder the demo runs from, the set "001" filled by the demo, the
// administrator logged in, and the main window shown as after login.

#include "core/uDMData.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace core
{
class TFrmMain;
}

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

} // namespace demo
