#pragma once
// The query items of the main menu whose windows the queries subsystem brings.

namespace core {
class TFrmMain;
}

namespace queries {

void WireMainWindow(core::TFrmMain& main);

} // namespace queries
