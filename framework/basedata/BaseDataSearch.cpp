/*
 * Turns the search text, the selected tree node and the partner type into one condition for a
 * list's query. An empty condition stands for no restriction, so each part that was not filled in
 * simply adds nothing. Alternatives over columns are joined with OR first, and category and type
 * then narrow the whole group with AND.
 */
#include "framework/basedata/BaseDataSearch.h"

#include "framework/categories/CategoryTree.h"

namespace framework
{

namespace
{

db::Condition anyContains(std::initializer_list<const char*> columns, const QString& text)
{
    // The OR chain grows from an empty condition, which has to be neutral here: if it counted as
    // true, every row would match.
    db::Condition any;
    for (const char* c : columns)
        any |= db::Condition::contains(QString::fromLatin1(c), text);
    return any;
}

bool isCategory(const QString& nodeKey)
{
    return !nodeKey.isEmpty() && nodeKey != CategoryTree::rootKey();
}

} // namespace

db::Condition CategoryCondition(const QString& nodeKey)
{
    if (!isCategory(nodeKey)) return db::Condition();
    // A prefix match suffices because a lower category's key begins with its parent's: node 01
    // takes SortCode 01 as well as 0102.
    return db::Condition::startsWith(QStringLiteral("SortCode"), nodeKey);
}

db::Condition GoodsSearchCondition(const QString& text, const QString& nodeKey)
{
    if (!isCategory(nodeKey)) {
        if (text.isEmpty()) return db::Condition();
        return anyContains({"Id", "Id1", "Name", "WB", "PY", "Model", "Standard"}, text);
    }
    if (text.isEmpty()) return CategoryCondition(nodeKey);
    const db::Condition matches = anyContains({"Id", "Id1", "Name", "WB", "PY"}, text) ||
                                  db::Condition::equals(QStringLiteral("Barcode"), text) ||
                                  anyContains({"Model", "Standard"}, text);
    return matches && CategoryCondition(nodeKey);
}

db::Condition PartnerSearchCondition(const QString& text, const QString& nodeKey, PartnerType type)
{
    db::Condition where;
    if (!text.isEmpty()) where = anyContains({"Id", "Name", "PY", "WB"}, text);
    where &= CategoryCondition(nodeKey);
    // A flag never written reads as not set.
    const db::Condition isClient(QStringLiteral("COALESCE(IsClient, 0) <> 0"));
    const db::Condition isSupplier(QStringLiteral("COALESCE(IsSupplier, 0) <> 0"));
    switch (type) {
    case PartnerType::All:
        break;
    // The types overlap: a partner with both flags set is listed under Client, Supplier and Both.
    case PartnerType::Client:
        where &= isClient;
        break;
    case PartnerType::Supplier:
        where &= isSupplier;
        break;
    case PartnerType::Both:
        where &= isClient && isSupplier;
        break;
    // Negating works because COALESCE keeps the comparison from being null. A null flag would
    // otherwise stay null when negated, and the partner would drop out of this list.
    case PartnerType::Neither:
        where &= isClient.negated() && isSupplier.negated();
        break;
    }
    return where;
}

db::Condition StaffSearchCondition(const QString& text)
{
    if (text.isEmpty()) return db::Condition();
    return anyContains({"Id", "Name"}, text) ||
           db::Condition::equals(QStringLiteral("Department"), text);
}

} // namespace framework
