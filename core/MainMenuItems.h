#pragma once
// The main menu and toolbar as data: top menus, their items (component name and caption) and
// separators, in the order the main window shows them.

#include <QString>
#include <vector>

namespace core {

struct MenuEntry {
    QString name;    // component name, e.g. "NGoodsSet"; empty for a separator
    QString caption;
    std::vector<MenuEntry> items; // a submenu when not empty
    bool hidden = false;
    bool isSeparator() const { return name.isEmpty(); }
};

const std::vector<MenuEntry>& MainMenuEntries();

struct ToolButtonEntry {
    QString name;    // e.g. "TbtStock"
    QString caption;
    QString runsItem; // the menu item whose handler it runs
};

const std::vector<ToolButtonEntry>& ToolBarEntries();

} // namespace core
