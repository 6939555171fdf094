#pragma once
// What the search box, the category tree and the type box of the goods, partner and staff lists
// select, as conditions with bound values: the typed text is matched literally (quotes, '%' and
// '_' included) and never becomes SQL.
//
// nodeKey is the key of the selected tree node: empty when no node is selected, "00" for the
// root "全部".

#include "platform/db/Condition.h"

#include <QString>

namespace framework
{

// The partner list's type box, in the order of its items "全部", "客户", "供应商", "两者",
// "两者都不".
enum class PartnerType { All, Client, Supplier, Both, Neither };

// A tree click: the items of the node's category and every category below it; none for the
// root or no node.
db::Condition CategoryCondition(const QString& nodeKey);

// "查询" of the goods list. No node or the root: code, short code, name, wubi, pinyin, model or
// standard (规格) contains the text. A category: code, short code, name, wubi or pinyin contains
// it, or the bar code equals it, or model or standard contains it - within the category.
// An empty text selects everything (the root, no node) or the whole category.
db::Condition GoodsSearchCondition(const QString& text, const QString& nodeKey);

// "查询" of the partner list: code, name, pinyin or wubi contains the text (within the selected
// category), and the partner is of the chosen type.
db::Condition PartnerSearchCondition(const QString& text, const QString& nodeKey, PartnerType type);

// "查询" of the staff list: code or name contains the text, or the department is the text.
db::Condition StaffSearchCondition(const QString& text);

} // namespace framework
