#pragma once
// Choosing a category from one of the three category trees in pick mode, as the lists, the
// edit dialogs and the condition builder do.

#include "framework/categories/CategoryTree.h"

class QWidget;

namespace qv
{
class TQvDBGrid;
}

namespace framework
{

// Shows the tree of the kind as a picker; true when a category (or the root "全部", key "00")
// was chosen, with its key and name.
bool PickCategory(CategoryKind kind, QWidget* owner, QString& key, QString& name);

// "定义类别(多选)": nothing without selected rows; otherwise the picked category goes into
// SortCode and SortName of every selected row of the grid's data set, each row posted at once.
void SetCategoryOfSelectedRows(qv::TQvDBGrid& grid, CategoryKind kind, QWidget* owner);

} // namespace framework
