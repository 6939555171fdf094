#pragma once
// The pieces the condition dialogs of the queries and ledgers build their condition from, each a
// parenthesised condition with every typed or picked value bound (and taken literally by the text
// tests), so that a window or a drill-down may add more with AND and keep its meaning; and the
// readable summary the dialogs build beside it.
//
// An empty text (or Id) contributes nothing: the dialogs say "空格为所有".

#include "platform/db/Condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace framework::conditions {

// The range form: column >= from AND column <= to. A stored date with a time of day on the last
// day lies after midnight of that day and falls outside (the whole-days form is
// TFrmBaseCond::PeriodCondition). Both forms compare the column itself, so its index is used.
db::Condition DateRange(const QDate& from, const QDate& to, const QString& column = QStringLiteral("Dates"));
// column <= day, for the dialogs with one closing date.
db::Condition UpTo(const QDate& day, const QString& column);

// A field matched by code through a picker: the code column equals the picked Id, or equals the
// typed text, or (where a name column is given) the name column equals the text.
db::Condition PickedOrTyped(const QString& codeColumn, const QString& id, const QString& text,
                            const QString& nameColumn = QString());
// Goods by code: GoodsId equals the Id kept with the edit, or contains the text anywhere, or the
// barcode equals the text.
db::Condition GoodsByCode(const QString& id, const QString& text);
// Goods matched exactly: GoodsId equals the Id or the text, or GoodsName equals the text.
db::Condition GoodsExactly(const QString& id, const QString& text);
// The column contains the text; several columns: any of them does.
db::Condition Contains(const QString& column, const QString& text);
db::Condition AnyContains(const QStringList& columns, const QString& text);
// A category and all its sub-categories: the column begins with the key (a child key extends its
// parent's key). The root "00" and an empty key select everything.
db::Condition InCategory(const QString& column, const QString& key);

// The summary piece of a filled field: label, text and the gap (two blanks unless said).
void AddCaption(QString& caption, const QString& label, const QString& text,
                const QString& gap = QStringLiteral("  "));

} // namespace framework::conditions
