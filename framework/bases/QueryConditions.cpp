/*
 * These free functions turn what a user typed or picked into db::Condition values joined with AND
 * and OR, and keep no state between calls. The text-based ones trim the input first and return a
 * default Condition for blank text. Groups are grown from that same default value, one alternative
 * at a time. GoodsExactly and AnyContains delegate to PickedOrTyped and Contains and so inherit
 * the blank handling.
 */
#include "framework/bases/QueryConditions.h"

namespace framework::conditions {

using db::Condition;

Condition DateRange(const QDate& from, const QDate& to, const QString& column)
{
    return Condition::compare(column, QStringLiteral(">="), from) && Condition::compare(column, QStringLiteral("<="), to);
}

Condition UpTo(const QDate& day, const QString& column)
{
    return Condition::compare(column, QStringLiteral("<="), day);
}

Condition PickedOrTyped(const QString& codeColumn, const QString& id, const QString& text, const QString& nameColumn)
{
    const QString typed = text.trimmed();
    // The text decides: with a blank box, an Id still kept from an earlier pick is ignored.
    if (typed.isEmpty()) return Condition();
    Condition group;
    if (!id.isEmpty()) group = Condition::equals(codeColumn, id);
    // For id "A01", text " Pen " and a name column this gives code = A01 OR code = Pen OR name =
    // Pen.
    group |= Condition::equals(codeColumn, typed);
    if (!nameColumn.isEmpty()) group |= Condition::equals(nameColumn, typed);
    return group;
}

Condition GoodsByCode(const QString& id, const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty()) return Condition();
    Condition group;
    if (!id.isEmpty()) group = Condition::equals(QStringLiteral("GoodsId"), id);
    return group || Condition::contains(QStringLiteral("GoodsId"), typed) ||
           Condition::equals(QStringLiteral("Barcode"), typed);
}

Condition GoodsExactly(const QString& id, const QString& text)
{
    return PickedOrTyped(QStringLiteral("GoodsId"), id, text, QStringLiteral("GoodsName"));
}

Condition Contains(const QString& column, const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty()) return Condition();
    return Condition::contains(column, typed);
}

Condition AnyContains(const QStringList& columns, const QString& text)
{
    Condition group;
    for (const QString& column : columns) group |= Contains(column, text);
    return group;
}

Condition InCategory(const QString& column, const QString& key)
{
    // Key "01" also finds "0102". The root needs its own case because its children need not begin
    // with "00".
    if (key.isEmpty() || key == u"00") return Condition();
    return Condition::startsWith(column, key);
}

void AddCaption(QString& caption, const QString& label, const QString& text, const QString& gap)
{
    if (text.trimmed().isEmpty()) return;
    caption += label + text + gap;
}

} // namespace framework::conditions
