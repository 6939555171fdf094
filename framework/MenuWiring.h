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
//   over the main window, released when it closes;
// - a query item (Q): the browse right on the row's module (and on the window's own module where
//   the row names it), then by the row's variant the condition dialog of the window's description
//   (cancelled: nothing more), the window, the hand-over and its first statement
//   (OpenQueryItem below; the window derives from TDescribedQuery).

#include "core/MainMenuItems.h"
#include "core/uDMData.h"
#include "core/uMain.h"
#include "framework/bases/DescribedQuery.h"
#include "framework/bases/uBaseCond.h"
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

// The query item of `row` opening the window W, as its handler runs it.
template <typename W> void OpenQueryItem(core::TFrmMain& main, const core::MenuEntry& row)
{
    using core::QueryVariant;
    CheckItemRight(row);
    if (!row.windowModule.isEmpty() && !core::CheckRight(row.windowModule, row.right, true)) sys::Abort();
    switch (row.variant) {
    case QueryVariant::N:
        core::ShowMdiChild<W>();
        return;
    case QueryVariant::NStatement:
        core::ShowMdiChild<W>()->RunFirstStatement();
        return;
    case QueryVariant::T:
        core::ShowMdiChild<W>()->TakePeriod(core::Session().AcctSettings.StartDate, core::Session().BusinessDate);
        return;
    case QueryVariant::NModal: {
        W window(&main);
        ui::DialogService::exec(&window);
        return;
    }
    case QueryVariant::None:
    case QueryVariant::Computed:
        throw std::logic_error("the query item " + row.name.toStdString() + " has a handler of its own");
    default:
        break;
    }
    const ConditionDialogMaker makeDialog = W::Description().dialog;
    if (!makeDialog) throw std::logic_error("the window of " + row.name.toStdString() + " has no condition dialog");
    std::unique_ptr<TFrmBaseCond> dialog = makeDialog(&main);
    if (ui::DialogService::exec(dialog.get()) != QDialog::Accepted) return;
    if (row.variant == QueryVariant::M) {
        // The modal window runs its statement from the condition as it is shown.
        W window(&main);
        window.TakeCondition(*dialog, row.variant);
        dialog.reset();
        ui::DialogService::exec(&window);
        return;
    }
    W* window = core::ShowMdiChild<W>();
    window->TakeCondition(*dialog, row.variant);
    dialog.reset();
    window->RunFirstStatement();
}

template <typename W> void WireQueryItem(core::TFrmMain& main, const char* item)
{
    const core::MenuEntry& row = MenuRow(item);
    main.SetItemHandler(row.name, [&main, &row] { OpenQueryItem<W>(main, row); });
}

} // namespace framework
