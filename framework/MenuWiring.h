#pragma once
// How a subsystem gives a main-menu item its handler, one rule per kind of item, so every list,
// dialog and bill of the program is opened the same way. The module id and right an item checks
// come from its row of the menu table (core/MainMenuItems.cpp); the subsystem names the class it
// opens in that row's target, which the menu test checks against what the item really opens.
// - a list window (L): the browse right on the module as the menu names it, then the window;
// - a category dialog (K): no right; the dialog modally over the main window;
// - a bill window (B): a business date in a closed month is refused with the closing message,
//   then the window. The bill window checks its own rights when the user acts, so none is asked;
// - a function dialog (M): the run right where the row names a module, then the dialog modally
//   over the main window, released when it closes.

#include "core/MainMenuItems.h"
#include "core/uDMData.h"
#include "core/uMain.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"

#include <stdexcept>

namespace framework
{

// The item's row of the menu table; wiring an item the table does not hold is a programming error.
inline const core::MenuEntry& MenuRow(const char* item)
{
    const core::MenuEntry* row = core::FindMenuEntry(QString::fromLatin1(item));
    if (!row) throw std::logic_error(std::string("no main-menu item ") + item);
    return *row;
}

// The item's rights test from its row: passes when the row names no module.
inline void CheckItemRight(const core::MenuEntry& row)
{
    if (!row.moduleId.isEmpty() && !core::CheckRight(row.moduleId, row.right, true)) sys::Abort();
}

template <typename T> void WireListItem(core::TFrmMain& main, const char* item)
{
    const core::MenuEntry& row = MenuRow(item);
    main.SetItemHandler(row.name, [&row] {
        CheckItemRight(row);
        core::ShowMdiChild<T>();
    });
}

// Kept for callers that name the module themselves; the row's module id is the one to use.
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
    main.SetItemHandler(MenuRow(item).name, [] {
        core::CheckMonthOpenForBill();
        core::ShowMdiChild<T>();
    });
}

template <typename T> void WireCategoryItem(core::TFrmMain& main, const char* item)
{
    main.SetItemHandler(MenuRow(item).name, [&main] {
        T dialog(&main);
        ui::DialogService::exec(&dialog);
    });
}

template <typename T> void WireModalItem(core::TFrmMain& main, const char* item)
{
    const core::MenuEntry& row = MenuRow(item);
    main.SetItemHandler(row.name, [&main, &row] {
        CheckItemRight(row);
        T dialog(&main);
        ui::DialogService::exec(&dialog);
    });
}

} // namespace framework
