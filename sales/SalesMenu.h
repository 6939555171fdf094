#pragma once
// What the sales subsystem gives the main window: the sales bill "销售出库" (NOut) and the sales
// return "销售退货" (NOutT), each wired through
// framework::WireBillItem (closed-month test, then the window).

namespace core {
class TFrmMain;
}

namespace sales {

void WireMainWindow(core::TFrmMain& main);

} // namespace sales
