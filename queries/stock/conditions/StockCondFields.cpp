/*
 * Turns one field's input into a piece of the query condition. FieldTest drops blank text, finds
 * the kind's row in Kinds and calls its test with the columns from FieldColumns. The tests address
 * columns by position, so a field's own list must keep the order of the kind's default.
 */
#include "queries/stock/conditions/StockCondFields.h"

#include "framework/bases/QueryConditions.h"

namespace queries::stocklines {

namespace {

namespace cond = framework::conditions;
using db::Condition;

Condition billNo(const QStringList& c, const FieldInput& in)
{
    return cond::AnyContains(c, in.text);
}

Condition goods(const QStringList& c, const FieldInput& in)
{
    switch (in.mode) {
    case GoodsMode::Code:
        // The picker fills in the code itself: the text decides, no Id is kept.
        return cond::GoodsByCode(QString(), in.text);
    case GoodsMode::Name:
        return cond::Contains(c.at(0), in.text);
    case GoodsMode::Category:
        // The key the pick left, even an empty one (text typed by hand): every goods item that
        // has a category key begins with it.
        return Condition::startsWith(c.at(1), in.picked);
    }
    return Condition();
}

Condition pickedOrTyped(const QStringList& c, const FieldInput& in)
{
    return cond::PickedOrTyped(c.at(0), in.picked, in.text, c.at(1));
}

// With code 01 picked and the text Main, the piece is StorageNo = 01 or StorageName = Main; with
// no pick only the name test is left.
Condition storageByName(const QStringList& c, const FieldInput& in)
{
    Condition group;
    if (!in.picked.isEmpty()) group = Condition::equals(c.at(0), in.picked);
    return group || Condition::equals(c.at(1), in.text.trimmed());
}

Condition text(const QStringList& c, const FieldInput& in)
{
    return cond::Contains(c.at(0), in.text);
}

Condition equalsText(const QStringList& c, const FieldInput& in)
{
    return Condition::equals(c.at(0), in.text.trimmed());
}

struct KindRow {
    FieldKind kind;
    const char* columns;
    Condition (*test)(const QStringList& columns, const FieldInput& input);
};

// Text has no default columns: a field of that kind must name its own, or c.at(0) is out of range.
const KindRow Kinds[] = {
    {FieldKind::BillNo, "BillNo OriginalNo", billNo},
    {FieldKind::Goods, "GoodsName SortCode", goods},
    {FieldKind::Storage, "StorageNo StorageName", pickedOrTyped},
    {FieldKind::StorageByName, "StorageNo StorageName", storageByName},
    {FieldKind::Text, "", text},
    {FieldKind::Department, "Department", equalsText},
    {FieldKind::Clerk, "Clerk ClerkName", pickedOrTyped},
    {FieldKind::Type, "TypeOut", equalsText},
};

const KindRow& rowOf(FieldKind kind)
{
    for (const KindRow& row : Kinds)
        if (row.kind == kind) return row;
    // A kind without a row falls back to the bill number test, so a new FieldKind needs a row
    // above.
    return Kinds[0];
}

} // namespace

QStringList FieldColumns(const CondField& field)
{
    if (!field.columns.isEmpty()) return field.columns;
    return QString::fromLatin1(rowOf(field.kind).columns).split(u' ', Qt::SkipEmptyParts);
}

db::Condition FieldTest(const CondField& field, const FieldInput& input)
{
    // Blanks count as empty, and this comes before the test, so a picked key without text adds
    // nothing either.
    if (input.text.trimmed().isEmpty()) return Condition();
    return rowOf(field.kind).test(FieldColumns(field), input);
}

} // namespace queries::stocklines
