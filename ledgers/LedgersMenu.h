#pragma once
// What the bill-browsing subsystem gives the main window: the read-only bill view that the lists
// of every subsystem open stored bills through, and the menu items of its windows.

namespace core {
class TFrmMain;
}

namespace ledgers {

void WireMainWindow(core::TFrmMain& main);

} // namespace ledgers
