#pragma once
// The composition of the program: every subsystem's menu items wired into the main window.
// New subsystems are wired here; the program and the tests of the whole menu share it.

namespace core {
class TFrmMain;
}

namespace app {

void WireSubsystems(core::TFrmMain& main);

} // namespace app
