#pragma once
// The 【短信】 menu of the main window: the account dialog and the password change (run right of
// "FrmNtAcct"), the top-up list, the balance, the sending window and the sent-message query.

#include <QString>

namespace core
{
class TFrmMain;
}

namespace sms
{

void WireMainWindow(core::TFrmMain& main);

// "帐号余额": the account's balance at the service, or why it could not be had.
void NSmsBlsClick();

} // namespace sms
