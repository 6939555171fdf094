/*
 * Mirrors the category rows in a tree widget and answers which category a node or the selection
 * stands for. FillCategoryTree builds the items through AddCategoryNode, which stores the name as
 * text and the key under Qt::UserRole. The lookups read that stored key back, so a node made
 * without it would not be found by its key.
 */
#include "framework/categories/CategoryTreeView.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace framework
{

namespace
{

// A null parent puts the nodes at the top level; each item is created first and then serves as the
// parent for its own children.
void addChildren(QTreeWidget& tree, QTreeWidgetItem* parent, const QList<CategoryNode>& nodes)
{
    for (const CategoryNode& n : nodes)
        addChildren(tree, AddCategoryNode(tree, parent, n.category), n.children);
}

} // namespace

QTreeWidgetItem* AddCategoryNode(QTreeWidget& tree, QTreeWidgetItem* parent,
                                 const Category& category)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
    item->setText(0, category.name);
    item->setData(0, Qt::UserRole, category.key);
    return item;
}

void FillCategoryTree(QTreeWidget& tree, db::Connection& connection, CategoryKind kind)
{
    // clear() destroys the existing items, so node pointers taken earlier are invalid afterwards.
    tree.clear();
    addChildren(tree, nullptr, CategoryTree(connection, kind).tree());
    if (QTreeWidgetItem* root = tree.topLevelItem(0)) root->setExpanded(true);
}

QString CategoryNodeKey(const QTreeWidgetItem* node)
{
    return node ? node->data(0, Qt::UserRole).toString() : QString();
}

QTreeWidgetItem* SelectedCategoryNode(const QTreeWidget& tree)
{
    const QList<QTreeWidgetItem*> selected = tree.selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QString SelectedCategoryKey(const QTreeWidget& tree)
{
    return CategoryNodeKey(SelectedCategoryNode(tree));
}

bool SelectedPresetCategory(const QTreeWidget& tree, QString& key, QString& name)
{
    const QTreeWidgetItem* node = SelectedCategoryNode(tree);
    const QString nodeKey = CategoryNodeKey(node);
    // Returns before either output is written, so the caller's values survive a false result.
    if (!node || nodeKey == CategoryTree::rootKey()) return false;
    key = nodeKey;
    name = node->text(0);
    return true;
}

QTreeWidgetItem* FindCategoryNode(const QTreeWidget& tree, const QString& key)
{
    // Visits the whole widget, including categories standing beside the root, which FindSortNode
    // does not reach.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
        if (CategoryNodeKey(*it).compare(key, Qt::CaseInsensitive) == 0) return *it;
    return nullptr;
}

QTreeWidgetItem* FindSortNode(const QTreeWidget& tree, const QString& key)
{
    QTreeWidgetItem* node = tree.topLevelItem(0);
    if (!node || key.size() <= 2) return node;
    // For "000101" there are two levels: level 1 descends into the child starting with "0001",
    // level 2 returns the child whose key is "000101".
    const int levels = int(key.size() - 2) / 2;
    for (int level = 1; level <= levels; ++level) {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < node->childCount() && !next; ++i) {
            QTreeWidgetItem* child = node->child(i);
            const QString childKey = CategoryNodeKey(child);
            if (childKey.compare(key, Qt::CaseInsensitive) == 0) return child;
            if (childKey.left(2 * (level + 1)).compare(key.left(2 * (level + 1)), Qt::CaseInsensitive) == 0) next = child;
        }
        if (!next) return nullptr;
        node = next;
    }
    return nullptr;
}

} // namespace framework
