#pragma once
// What period closing and data maintenance give the main window: the backup offered at
// shutdown, the year closing, the carry-forward into a new set, the upgrade from an older
// database, and the start of accounts, whose handler no menu item calls.

namespace core {
class TFrmMain;
}

namespace periods {

void WireMainWindow(core::TFrmMain& main);

// Shows "开帐" modally over the main window; it checks no right.
void NStartAcctClick(core::TFrmMain& main);

} // namespace periods
