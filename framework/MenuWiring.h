#pragma once
// How a subsystem gives a main-menu item its handler, one rule per kind of item, so every list
// and every bill of the program is opened the same way:
// - a list window: the browse right on the module as the menu names it, then the window;
// - a bill window: a business date in a closed month is refused with the closing message, then
//   the window. The bill window checks its own rights when the user acts, so none is asked here.

#include "core/uDMData.h"
#include "core/uMain.h"
#include "platform/sys/Errors.h"

namespace framework
{

template <typename T> void WireListItem(core::TFrmMain& main, const char* item, const char* moduleId)
{
    main.SetItemHandler(QString::fromLatin1(item), [moduleId] {
        if (!core::CheckRight(QString::fromLatin1(moduleId), QStringLiteral("RBrow"), true))
            sys::Abort();
        core::ShowMdiChild<T>();
    });
}

template <typename T> void WireBillItem(core::TFrmMain& main, const char* item)
{
    main.SetItemHandler(QString::fromLatin1(item), [] {
        core::CheckMonthOpenForBill();
        core::ShowMdiChild<T>();
    });
}

} // namespace framework
