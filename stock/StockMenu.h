#pragma once
// The stock bills' items of the main menu.

namespace core {
class TFrmMain;
}

namespace stock {

void WireMainWindow(core::TFrmMain& main);

} // namespace stock
