#pragma once
// The goods, partner and supplier category trees. A category's key is its parent's key followed
// by two digits ("0001" under the root "00", "000101" under "0001"), so the categories below a
// node are those whose key begins with the node's key, and items store the key in SortCode.
// What it keeps true: keys are at most 15 characters (six levels), at most 99 children per
// node, gaps are never reused; a category whose subtree still holds items is not deleted;
// renaming a category rewrites the SortName of exactly that category's items.

#include <QList>
#include <QString>

namespace db
{
class Connection;
}

namespace framework
{

enum class CategoryKind { Goods, Client, Supplier };

struct Category {
    QString key;
    QString name;
    QString parentKey;
};

struct CategoryNode {
    Category category;
    QList<CategoryNode> children;
};

class CategoryTree
{
public:
    static constexpr int MaxKeyLength = 15;
    static QString rootKey() { return QStringLiteral("00"); }
    static QString rootName() { return QStringLiteral("全部"); }

    CategoryTree(db::Connection& connection, CategoryKind kind);

    // "GoodsSort", "ClientSort", "SupplierSort" and the items' tables "Goods", "Client",
    // "Supplier".
    QString table() const;
    QString itemTable() const;

    // Every category in key order.
    QList<Category> all() const;
    // The categories directly below a key ("00" for the top level), in key order.
    QList<Category> children(const QString& parentKey) const;
    // The tree as the dialogs show it: the root "全部" first with every category below it; a
    // category whose parent row is missing is shown at the top level after the root.
    QList<CategoryNode> tree() const;

    // The key a new child of parentKey gets: the highest child key plus one. Raises sys::Error
    // "该分类已用完,请重建分类!" after 99 children and "分类不支持8层以上,请重新建类!" below the
    // sixth level.
    QString nextKey(const QString& parentKey) const;
    // Adds a child in one transaction. The key errors above; any database error rolls back and
    // raises sys::Error "保存失败！". Without a parent (no node selected) it raises
    // "请选择左边父类别名称!"; an empty name adds nothing (silent abort).
    Category add(const QString& parentKey, const QString& name);
    // Renames a category and its items' SortName in one transaction; "保存失败！" on a database
    // error. Nothing happens for the root.
    void rename(const QString& key, const QString& newName);

    // The refusal message while items are in the category or below it, else empty.
    QString deleteRefusal(const QString& key) const;
    // Deletes the category with every category below it, in one transaction; raises the refusal
    // as sys::Error when items use the subtree. The root is never deleted (returns false).
    bool removeSubtree(const QString& key);

private:
    db::Connection& m_db;
    CategoryKind m_kind;
};

} // namespace framework
