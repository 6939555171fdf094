#pragma once
// The main menu and toolbar as data: top menus, their items and separators in the order the main
// window shows them, and beside each item what choosing it does: its rule, the module id and right
// it checks, and the window or dialog it opens. The main window builds its menus from this table,
// the subsystems' wiring reads each item's module id and right from it, and the menu test walks
// it, so the three can never disagree.
//
// An item whose window belongs to a subsystem not built yet has no target: it stays visible and
// disabled. The subsystem that brings the window names it in the item's row (target) and wires the
// item from its WireMainWindow (framework/MenuWiring.h).

#include <QString>
#include <vector>

namespace core {

enum class MenuRule {
    Own,      // a handler of its own (re-login, printer set-up, backup, help...)
    List,     // L: browse right on the module, then the list window as an MDI child
    Category, // K: no right; the category dialog modally over the main window
    Bill,     // B: refused in a closed business month, then the bill window as an MDI child
    Modal,    // M: run right on the module (where one is named), then the dialog modally
    Query,    // Q: a query item of the query menu
};

// How a query item hands its condition dialog's result to its window (the letters of the query
// menu's table; framework::WireQueryItem carries each out).
enum class QueryVariant {
    None,
    A,          // WhereText, the date caption (also on the label) and CaptionText
    B,          // as A, but the window keeps its own CaptionText
    C,          // no dates: DateCaption and CaptionText both take the dialog's CaptionText
    CF,         // as C; an empty condition selects every row (the statement has no "where" then)
    D,          // as A with the date caption "结束日期到 " and the dialog's DateTo
    E,          // as A without a date caption: the label keeps its text
    M,          // the window itself is modal: made, handed A's values, shown and released
    N,          // no condition dialog: the window as an MDI child asks for its own conditions
    NModal,     // no condition dialog: the window made, shown modally and released
    NStatement, // no condition dialog: the window as an MDI child, then its first statement
    T,          // as N, then the window's period from the accounts' start to the business date
    Computed,   // the item's handler computes what the window shows
};

struct MenuEntry {
    QString name;    // component name, e.g. "NGoodsSet"; empty for a separator
    QString caption;
    std::vector<MenuEntry> items; // a submenu when not empty
    bool hidden = false;
    MenuRule rule = MenuRule::Own;
    QString moduleId; // as the menu passes it to CheckRight; empty: no rights test
    QString right;    // "RBrow" or "RRun"
    QString target;   // class of the window or dialog opened; empty while it belongs to a later subsystem
    // Query items: the condition dialog's class (empty: none), the hand-over, and the window's own
    // module where the item checks another window's (both are checked then).
    QString dialog;
    QueryVariant variant = QueryVariant::None;
    QString windowModule;
    bool isSeparator() const { return name.isEmpty(); }
    bool isSubmenu() const { return !items.empty() || name == u"NSelectIme"; }
};

const std::vector<MenuEntry>& MainMenuEntries();
// The entry of a menu item by component name; null when there is none.
const MenuEntry* FindMenuEntry(const QString& name);
// The entry of a menu item by its caption (the navigation page presses items by caption).
const MenuEntry* FindMenuEntryByCaption(const QString& caption);

struct ToolButtonEntry {
    QString name;    // e.g. "TbtStock"
    QString caption;
    QString runsItem; // the menu item whose handler it runs
};

const std::vector<ToolButtonEntry>& ToolBarEntries();

} // namespace core
