/*
 * Places a category tree beside a picker's list and reads the chosen category from it; the tree is
 * returned empty, for the picker to fill.
 */
#include "framework/pickers/PickerCategories.h"

#include "framework/bases/uFindCode.h"
#include "framework/categories/CategoryTreeView.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QTreeWidget>

namespace framework
{

QTreeWidget* AddPickerCategoryTree(TFrmFindCode& picker)
{
    // The list's panel moves into a row of its own with the tree before it.
    auto* body = new QWidget(&picker);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    auto* tree = new QTreeWidget(body);
    tree->setHeaderHidden(true);
    tree->setFixedWidth(150);
    // replaceWidget hands back the old layout item, which the caller must delete; Panel1 itself
    // survives and is added to the row below.
    delete picker.layout()->replaceWidget(picker.Panel1, body);
    row->addWidget(tree);
    row->addWidget(picker.Panel1, 1);
    return tree;
}

QString PickedCategoryKey(const QTreeWidget& tree)
{
    const QTreeWidgetItem* node = SelectedCategoryNode(tree);
    // The root counts as no category, whether recognised by its caption or by its key.
    if (!node || node->text(0) == CategoryTree::rootName()) return QString();
    const QString key = CategoryNodeKey(node);
    return key == CategoryTree::rootKey() ? QString() : key;
}

} // namespace framework
