#pragma once
// The main-menu items of the money bills.

namespace core {
class TFrmMain;
}

namespace money {

void WireMainWindow(core::TFrmMain& main);

} // namespace money
