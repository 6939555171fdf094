/*
 * Reads and changes the category tree of goods, clients or suppliers, the kind choosing the
 * category table and the item table. A key is its parent's key plus two digits, so a prefix search
 * finds a whole subtree, and adding, deleting and the order of tree() all rely on this form.
 * Changes run in a transaction, and refusals reach the caller as sys::Error with a text for the
 * user.
 */
#include "framework/categories/CategoryTree.h"

#include "platform/db/Condition.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"

#include <QHash>

namespace framework
{

namespace
{

// The values are taken by position, so each statement passed in must select key, name and parent
// key in that order.
QList<Category> readCategories(db::Connection& connection, const QString& sql,
                               const db::Params& params = {})
{
    QList<Category> out;
    db::Statement st(connection, sql);
    st.bindAll(params);
    while (st.step())
        out.append({st.value(0).toString(), st.value(1).toString(), st.value(2).toString()});
    return out;
}

} // namespace

CategoryTree::CategoryTree(db::Connection& connection, CategoryKind kind)
    : m_db(connection), m_kind(kind)
{
}

// Table names cannot be bound as parameters, so they are joined into the SQL text; here they come
// only from these fixed literals.
QString CategoryTree::table() const
{
    switch (m_kind) {
    case CategoryKind::Goods:
        return QStringLiteral("GoodsSort");
    case CategoryKind::Client:
        return QStringLiteral("ClientSort");
    case CategoryKind::Supplier:
        return QStringLiteral("SupplierSort");
    }
    return QString();
}

QString CategoryTree::itemTable() const
{
    switch (m_kind) {
    case CategoryKind::Goods:
        return QStringLiteral("Goods");
    case CategoryKind::Client:
        return QStringLiteral("Client");
    case CategoryKind::Supplier:
        return QStringLiteral("Supplier");
    }
    return QString();
}

QList<Category> CategoryTree::all() const
{
    return readCategories(m_db, QStringLiteral("SELECT sKey, SortName, ParentKey FROM ") + table() +
                                    QStringLiteral(" ORDER BY sKey"));
}

QList<Category> CategoryTree::children(const QString& parentKey) const
{
    return readCategories(m_db,
                          QStringLiteral("SELECT sKey, SortName, ParentKey FROM ") + table() +
                              QStringLiteral(" WHERE ParentKey = :parent ORDER BY sKey"),
                          {{QStringLiteral(":parent"), parentKey}});
}

QList<CategoryNode> CategoryTree::tree() const
{
    const QList<Category> rows = all();
    // Parents come before their children in key order, so each row's parent is already placed;
    // paths of indexes find a node again after the lists above it have grown.
    QList<CategoryNode> top{CategoryNode{{rootKey(), rootName(), QString()}, {}}};
    // A path lists the index at each level: the root is {0}, its first child {0, 0} and that
    // child's second child {0, 0, 1}. Pointers to nodes would not do, as a growing list may move
    // its elements.
    QHash<QString, QList<int>> pathOf;
    pathOf.insert(rootKey(), {0});
    auto nodeAt = [&top](const QList<int>& path) -> CategoryNode& {
        CategoryNode* node = &top[path[0]];
        for (int i = 1; i < path.size(); ++i)
            node = &node->children[path[i]];
        return *node;
    };
    for (const Category& c : rows) {
        // Keys are compared in upper case, here and at the insert below, so a parent key written
        // in another letter case still finds its node.
        auto parent = pathOf.constFind(c.parentKey.toUpper());
        QList<int> path;
        if (parent != pathOf.constEnd()) {
            CategoryNode& p = nodeAt(*parent);
            path = *parent;
            // The size is read before the append, which makes it the index of the new child.
            path.append(int(p.children.size()));
            p.children.append(CategoryNode{c, {}});
        } else {
            // A category whose parent is not found stands beside the root instead of being lost,
            // and its own children still gather under it.
            path = {int(top.size())};
            top.append(CategoryNode{c, {}});
        }
        pathOf.insert(c.key.toUpper(), path);
    }
    return top;
}

// Takes the highest key directly under the parent and adds one to its last two digits: under 0001,
// a highest key of 000109 gives 000110, and no child gives 000101. Gaps left by deleted categories
// are not filled, so 99 as the last number refuses even when lower ones are free.
QString CategoryTree::nextKey(const QString& parentKey) const
{
    const QVariant highest = m_db.scalar(QStringLiteral("SELECT max(sKey) FROM ") + table() +
                                             QStringLiteral(" WHERE ParentKey = :parent"),
                                         {{QStringLiteral(":parent"), parentKey}});
    QString key;
    if (highest.isNull()) {
        key = parentKey + QStringLiteral("01");
    } else {
        const int n = highest.toString().right(2).toInt();
        if (n >= 99) throw sys::Error(QStringLiteral("该分类已用完,请重建分类!"));
        // The zero padding to two digits keeps the text order of max() and ORDER BY equal to the
        // order of the numbers.
        key = parentKey + QStringLiteral("%1").arg(n + 1, 2, 10, QLatin1Char('0'));
    }
    if (key.size() > MaxKeyLength)
        throw sys::Error(QStringLiteral("分类不支持8层以上,请重新建类!"));
    return key;
}

Category CategoryTree::add(const QString& parentKey, const QString& name)
{
    if (parentKey.isEmpty()) throw sys::Error(QStringLiteral("请选择左边父类别名称!"));
    if (name.isEmpty()) sys::Abort();
    QString key;
    // The key is worked out in the same transaction that inserts it. The transaction lies inside
    // the try block, so a database error has rolled back before the message is thrown.
    try {
        db::Transaction transaction(m_db);
        key = nextKey(parentKey); // its refusals roll back and reach the caller as they are
        m_db.execute(
            QStringLiteral("INSERT INTO ") + table() +
                QStringLiteral(" (sKey, SortName, ParentKey) VALUES (:key, :name, :parent)"),
            {{QStringLiteral(":key"), key},
             {QStringLiteral(":name"), name},
             {QStringLiteral(":parent"), parentKey}});
        transaction.commit();
    } catch (const db::DbError&) {
        throw sys::Error(QStringLiteral("保存失败！"));
    }
    return {key, name, parentKey};
}

void CategoryTree::rename(const QString& key, const QString& newName)
{
    if (key.isEmpty() || key == rootKey()) return;
    try {
        db::Transaction transaction(m_db);
        const db::Params params{{QStringLiteral(":name"), newName}, {QStringLiteral(":key"), key}};
        m_db.execute(QStringLiteral("UPDATE ") + table() +
                         QStringLiteral(" SET SortName = :name WHERE sKey = :key"),
                     params);
        // Items carry a copy of the category's name, so both tables change together or not at all.
        // Only items directly in this category match; those in subcategories hold the
        // subcategory's name.
        m_db.execute(QStringLiteral("UPDATE ") + itemTable() +
                         QStringLiteral(" SET SortName = :name WHERE SortCode = :key"),
                     params);
        transaction.commit();
    } catch (const db::DbError&) {
        throw sys::Error(QStringLiteral("保存失败！"));
    }
}

QString CategoryTree::deleteRefusal(const QString& key) const
{
    // Items anywhere below the category keep it: their keys begin with its key.
    QString sql = QStringLiteral("SELECT EXISTS(SELECT 1 FROM ") + itemTable();
    db::Params params;
    db::Condition::appendWhere(&sql, &params,
                               db::Condition::startsWith(QStringLiteral("SortCode"), key));
    // Closes the bracket of EXISTS( once the condition has been added inside it.
    sql += u')';
    if (!m_db.scalar(sql, params).toBool()) return QString();
    switch (m_kind) {
    case CategoryKind::Goods:
        return QStringLiteral("该类别还有商品数据,不能删除!");
    case CategoryKind::Client:
        return QStringLiteral("该类别还有单位数据,不能删除!");
    case CategoryKind::Supplier:
        return QStringLiteral("该类别还有供应商数据,不能删除!");
    }
    return QString();
}

bool CategoryTree::removeSubtree(const QString& key)
{
    // The root is no row to delete, and its key would match as a prefix every key built under it.
    if (key.isEmpty() || key == rootKey()) return false;
    db::Transaction transaction(m_db);
    // Checked inside the transaction that deletes. The throw leaves without a commit, so nothing
    // is removed.
    const QString refusal = deleteRefusal(key);
    if (!refusal.isEmpty()) throw sys::Error(refusal);
    QString sql = QStringLiteral("DELETE FROM ") + table();
    db::Params params;
    // The prefix takes the category and all its descendants: 0001 also removes 000102 but not
    // 0002.
    db::Condition::appendWhere(&sql, &params,
                               db::Condition::startsWith(QStringLiteral("sKey"), key));
    m_db.execute(sql, params);
    transaction.commit();
    return true;
}

} // namespace framework
