#pragma once
// The four lists of the start-up alerts as data and statements: goods below their minimum stock,
// goods above their maximum, stock whose cost lies above the last purchase price by more than a
// rate, and sales bills whose receivable is overdue. The window and the benchmark build the same
// statement from the same conditions.
//
// What it keeps true:
// - Every value typed into a condition is bound, never spliced; text is matched through
//   db::Condition.
// - The cost deviation DecRate is (CostPrice − LastInPrice) / LastInPrice rounded to four
//   decimals, 0 for a last price of 0, and a row is listed only when it is above the rate: a
//   cost below the last price never is.
// - A receivable is overdue when what is still open, rounded to the set's amount decimals, is
//   above 0: a residue of the float sums never lists a paid bill.
// - Rows come in the order of a unique key (goods and storage, or due date and bill).

#include "platform/db/Condition.h"

#include <QDate>
#include <QList>
#include <QString>

namespace ledgers {

enum class AlertKind { Shortage = 1, Overstock = 2, CostDeviation = 3, OverdueReceivables = 4 };

struct AlertList {
    AlertKind kind;
    QString button;     // the kind button's object name
    QString title;      // the button's text, the list's title and the printed title
    QString layoutCode; // the list's column layout
};

const QList<AlertList>& AlertLists();
const AlertList& AlertListOf(AlertKind kind);

// What the condition boxes hold, as the user left them.
struct AlertConditions {
    // Shortage and overstock.
    QString goodsText;     // the goods edit as shown
    QString goodsId;       // the code (or the category key) a pick left
    bool byCategory = false;
    QString storageText;
    QString storageId;
    bool againstLimit = true; // below the minimum (above the maximum), else against `quantity`
    double quantity = 20;
    // Cost deviation.
    QString costStorageText;
    QString costStorageId;
    double ratePercent = 50;
    // Overdue receivables.
    QString clientText;
    QString clientId;
    QString clientCategory; // the category key a pick left
    QString clientCategoryText;
    QDate from;
    QDate to;
};

struct AlertStatement {
    QString sql;
    db::Params params;
};

// The statement of `kind` under `conditions`; `sumDecimals` rounds what a receivable still owes.
AlertStatement BuildAlertStatement(AlertKind kind, const AlertConditions& conditions, int sumDecimals);

} // namespace ledgers
