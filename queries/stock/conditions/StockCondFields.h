#pragma once
// The kinds of field the stock-movement, production and material condition dialogs are built
// from, as a table: what each kind tests and on which columns by default. A dialog lists its
// fields (kind, label, summary label, the columns where they differ, a picker button or not); the
// order of that list is the order of the condition's pieces and of the summary.
//
// What it keeps true: every piece is parenthesised, so that a window or a drill-down may add more
// with AND; typed and picked values are bound and taken literally (wildcards only where a test
// adds them); an empty field contributes nothing.

#include "platform/db/Condition.h"

#include <QString>
#include <QStringList>

namespace queries::stocklines {

enum class FieldKind {
    BillNo,        // the bill or original number contains the text
    Goods,         // by code (contains, or the barcode equals it), by name (contains), by category
    Storage,       // the code equals the picked code or the text, or the name equals the text
    StorageByName, // the code equals the picked code, or the name equals the text: no typed code
    Text,          // model, standard or brand: the column contains the text
    Department,    // the department equals the text
    Clerk,         // the code equals the text or the picked code, or the name equals the text
    Type,          // the stock-out or stock-in type equals the text, as typed
};

enum class GoodsMode { Code, Name, Category };

struct CondField {
    FieldKind kind;
    QString label;       // the caption on the form
    QString summary;     // the summary label; empty: the field is not summarised
    QStringList columns; // empty: the kind's own columns
    bool picker = true;  // a button beside the edit opens the kind's picker
};

// What the user left in a field: its text, the code or category key a pick left with it, and for
// the goods field the mode.
struct FieldInput {
    QString text;
    QString picked;
    GoodsMode mode = GoodsMode::Code;
};

// The columns a field tests: its own, or its kind's.
QStringList FieldColumns(const CondField& field);
// The piece a filled field adds to the condition (empty for an empty text).
db::Condition FieldTest(const CondField& field, const FieldInput& input);

} // namespace queries::stocklines
