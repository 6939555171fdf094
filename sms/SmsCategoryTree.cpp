/*
 * Builds the tree by looking up, for each category, the place of its parent among the nodes
 * already there. A parent therefore has to come before its children in the list, or they end up at
 * the top level.
 */
#include "sms/SmsCategoryTree.h"

#include "framework/categories/CategoryTreeView.h"

#include <QTreeWidget>

namespace sms
{

namespace
{

int depthOf(const QTreeWidgetItem* node)
{
    int depth = 0;
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        ++depth;
    return depth;
}

} // namespace

// For the parent key "000102" the children of the root are compared by "0001", those of the match
// by "000102", where the exact key ends the search. The loop does not stop at the first prefix
// match, so an exact key in a later sibling still wins.
QTreeWidgetItem* FindCategoryNode(const QTreeWidget& tree, const QString& parentKey)
{
    QTreeWidgetItem* node = tree.topLevelItem(0);
    if (!node) return nullptr;
    if (parentKey.size() == 2) return node;
    while (node) {
        QTreeWidgetItem* down = nullptr;
        for (int i = 0; i < node->childCount(); ++i) {
            QTreeWidgetItem* child = node->child(i);
            const QString key = framework::CategoryNodeKey(child);
            if (key.compare(parentKey, Qt::CaseInsensitive) == 0) return child;
            // Keys grow by two characters a level: a child agrees with its descendants' keys in
            // as many characters as it has.
            const int n = 2 * (depthOf(child) + 1);
            if (!down && key.left(n).compare(parentKey.left(n), Qt::CaseInsensitive) == 0)
                down = child;
        }
        node = down;
    }
    return nullptr;
}

void FillSmsCategoryTree(QTreeWidget& tree, const QList<framework::Category>& categories)
{
    tree.clear();
    // The root must be added first, because FindCategoryNode starts from the first top-level item.
    QTreeWidgetItem* root = framework::AddCategoryNode(
        tree, nullptr,
        {framework::CategoryTree::rootKey(), framework::CategoryTree::rootName(), QString()});
    for (const framework::Category& c : categories)
        framework::AddCategoryNode(tree, FindCategoryNode(tree, c.parentKey), c);
    root->setExpanded(true);
}

} // namespace sms
