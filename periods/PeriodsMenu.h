#pragma once
// What period closing and data maintenance give the main window: the backup offered at
// shutdown.

namespace core {
class TFrmMain;
}

namespace periods {

void WireMainWindow(core::TFrmMain& main);

} // namespace periods
