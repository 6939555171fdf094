#pragma once
// What the bill framework gives the main window. The goods-bill windows of this subsystem are
// wired here, each through framework::WireBillItem (closed-month test, then the window).

namespace core {
class TFrmMain;
}

namespace bills {

void WireMainWindow(core::TFrmMain& main);

} // namespace bills
