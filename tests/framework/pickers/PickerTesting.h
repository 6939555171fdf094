#pragma once
// What the picker tests read back: a column of the listed rows in list order, and a click on a
// category node as the user makes it.

#include "framework/categories/CategoryTreeView.h"
#include "platform/db/DataSet.h"

#include <QStringList>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace test
{

inline QStringList listed(const db::DataSet& rows, const char* field = "Id")
{
    QStringList out;
    if (!rows.isActive()) return out;
    const int f = rows.fieldByName(QString::fromLatin1(field)).index();
    for (int r = 0; r < rows.rowCount(); ++r) out << rows.rowValue(r, f).toString();
    return out;
}

// Selects the node of the key (none for an empty key) as a click does; the caller runs the
// picker's click handler.
inline void selectNode(QTreeWidget& tree, const QString& key)
{
    tree.clearSelection();
    if (key.isEmpty()) return;
    QTreeWidgetItem* node = framework::FindCategoryNode(tree, key);
    ASSERT_NE(node, nullptr) << key.toStdString();
    tree.setCurrentItem(node);
}

} // namespace test
