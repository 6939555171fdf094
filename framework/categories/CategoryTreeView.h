#pragma once
// The category tree as the list windows and the category dialogs show it: the root "全部"
// (key "00") with every category under its parent, each node carrying its key. A category whose
// parent row is missing stands at the top level beside the root.

#include "framework/categories/CategoryTree.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace framework
{

// Clears the tree and fills it from the category table; the root is expanded.
void FillCategoryTree(QTreeWidget& tree, db::Connection& connection, CategoryKind kind);
QTreeWidgetItem* AddCategoryNode(QTreeWidget& tree, QTreeWidgetItem* parent,
                                 const Category& category);
// The key a node carries; empty for no node.
QString CategoryNodeKey(const QTreeWidgetItem* node);
// The key of the selected node: empty when none is selected, "00" for the root.
QString SelectedCategoryKey(const QTreeWidget& tree);
QTreeWidgetItem* SelectedCategoryNode(const QTreeWidget& tree);
// The selected category below the root, which a record added from the list starts in; false,
// leaving key and name as they are, while no node or the root is selected.
bool SelectedPresetCategory(const QTreeWidget& tree, QString& key, QString& name);
// The node carrying the key, or null.
QTreeWidgetItem* FindCategoryNode(const QTreeWidget& tree, const QString& key);
// The node of a key found level by level from the root, as a tree filled in key order is walked
// (a parent comes before its children): a key of two characters is the root; otherwise at each
// level the child whose key is the whole key is the result, and a child whose key agrees with the
// key's first 2*(level+1) characters is descended into. Null when no node matches.
QTreeWidgetItem* FindSortNode(const QTreeWidget& tree, const QString& key);

} // namespace framework
