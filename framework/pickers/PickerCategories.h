#pragma once
// The category tree beside the list of the goods and partner pickers, and the category a click
// on it chooses: none while no node is selected or on the root "全部".

#include "framework/categories/CategoryTree.h"

class QTreeWidget;

namespace framework
{

class TFrmFindCode;

// Puts a tree at the left of the picker's list and fills it from the kind's category table.
QTreeWidget* AddPickerCategoryTree(TFrmFindCode& picker);
// The key of the clicked category; empty for no node and for the root.
QString PickedCategoryKey(const QTreeWidget& tree);

} // namespace framework
