#pragma once
// The sets of kinds and options with which the lists open stored bills, one per opening window:
// what each passes to the read-only view, as data a list names (OpeningOf) rather than code it
// repeats. The line queries that show one kind of bill share the standard set (copy disabled,
// add, edit, delete and cancel locked, printing enabled) under their kind.

#include "framework/bases/ReadOnlyOptions.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ledgers {

enum class OpeningWindow {
    QryBill,        // the goods-bill browser
    StockDlt,       // the stock ledger
    GetNot,         // open sales bills
    PayNot,         // open purchase bills
    BankDlt,        // the cash and bank journal (its rows of returns open nothing: the window's test)
    ClientAcct,     // the reconciliation of unit accounts
    GetClientDlt,   // the client statement
    PaySupplierDlt, // the supplier statement
    MonGainDlt,     // the movements behind an operating result
    OutGainStatDlt, // the lines behind a profit figure
    CombGoods,      // the assembly lines
    OutOrderBill,   // open sales orders
    MatOutDept,     // material issue by department
    MainAlert,      // the overdue receivables of the start-up alerts
    LineQuery,      // every other line query of one kind (or of kinds told by prefix)
};

struct OpeningRow {
    OpeningWindow window;
    QString windowClass; // the opener, e.g. "TFrmStockDlt" ("line queries" for the shared row)
    framework::BillOpening opening;
};

// The table, one row per opening window.
const QList<OpeningRow>& Openings();

// The set of an opening window. A line query names its kind (fixed), or several kinds opened by
// prefix; the other windows ignore `kinds`.
framework::BillOpening OpeningOf(OpeningWindow window, const QStringList& kinds = {});

} // namespace ledgers
