#pragma once
// What the form framework and base data give the main window: the base-data lists and the two
// category dialogs of the menu "【资料】", and the goods price changes "物价调整" of "【辅助】".

namespace core
{
class TFrmMain;
}

namespace framework
{

void WireMainWindow(core::TFrmMain& main);

} // namespace framework
