#pragma once
// What the system administration gives the main window: users and rights, the account
// settings, backup, restore and repair.

namespace core {
class TFrmMain;
}

namespace admin {

void WireMainWindow(core::TFrmMain& main);

} // namespace admin
