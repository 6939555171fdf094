#pragma once
// The category tree of the SMS recipient pickers: the root "全部" (key "00") with the client
// categories placed one by one in key order under the node their parent key leads to. A parent
// key of two characters is the root; otherwise the way goes down from the root, level by level,
// into the child whose key begins the parent key, until a child's key is the parent key. A
// category whose way ends before that stands at the top level, beside the root.

#include "framework/categories/CategoryTree.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace sms
{

// The node a category with this parent key goes under; null for the top level.
QTreeWidgetItem* FindCategoryNode(const QTreeWidget& tree, const QString& parentKey);
// Clears the tree and fills it with the root and the categories (in the order given); the root
// is expanded.
void FillSmsCategoryTree(QTreeWidget& tree, const QList<framework::Category>& categories);

} // namespace sms
