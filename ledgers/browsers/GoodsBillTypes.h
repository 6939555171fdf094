#pragma once
// The thirteen kinds of goods bill the goods-bill browser lists, as one table in the order of its
// type combo: the item's text, the window caption, the master and line tables, the module of the
// bill's own window (whose rights the audit, un-audit and reversal ask), the condition dialog, who
// the partner is, and what the browser's writes need to know of the kind. The browser, its
// condition dialogs and its write rules read this table and nothing else to tell kinds apart.
//
// What it keeps true:
// - The master statement and the line statement are the program's own text; the dialog's
//   condition is appended to the master statement with every value bound.
// - The lines the writes walk are every stored line of the bill (left joins); the listing shows
//   only the lines whose goods and storage rows exist, as the grid always did.

#include "framework/bases/QueryDescription.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ledgers {

enum class GoodsBillKind {
    SalesOrder,
    PurchaseOrder,
    Purchase,
    PurchaseReturn,
    Sale,
    SalesReturn,
    Transfer,
    OtherIn,
    OtherOut,
    Count,
    MatOut,
    MatIn,
    ProdIn,
};

// Whose name the master statement joins: the client, the supplier (both rows of Client) and the
// salesman, or the clerk of a stock bill.
enum class PartnerSide { Client, Supplier, None };

struct GoodsBillType {
    GoodsBillKind Kind;
    QString Item;        // the combo's text, e.g. "进货入仓单"
    QString Caption;     // window caption and print title, e.g. "单据查询--进货入仓单"
    QString MasterTable;
    QString DetailTable;
    QString BillModule;  // the bill window's module: rights of audit, un-audit and reversal
    PartnerSide Partner = PartnerSide::None;
    framework::ConditionDialogMaker Dialog = nullptr;
    bool Reversible = false;        // stock counts and orders are never reversed
    bool Trade = false;             // the four trade kinds: a reversal writes a money-ledger row
    bool LedgerDatedByBill = false; // the audit dates its ledger rows by the bill (else the business date)
    QStringList PostedLineColumns;  // the line fields a posting sets, written back by the audit
    QStringList LineStorageColumns; // the storages of a line: its goods-ledger rows

    bool isOrder() const { return Kind == GoodsBillKind::SalesOrder || Kind == GoodsBillKind::PurchaseOrder; }
    bool isTransfer() const { return Kind == GoodsBillKind::Transfer; }
    // "SELECT a.*, <names> FROM <master> a LEFT JOIN ...": the listing's head, without a condition.
    QString MasterSelect() const;
    // The lines of the bill bound to :BillNo in line order; `listed`: only those whose goods and
    // storage rows exist, as the browser's grid shows them.
    QString LineSelect(bool listed) const;
    // The partner's and the salesman's (or clerk's) name columns of MasterSelect.
    QString PartnerNameColumn() const;
    QString PersonColumn() const;     // Operationer or Clerk
    QString PersonNameColumn() const; // OperationerName or ClerkName
    QString PartnerColumn() const;    // Client or Supplier; empty for stock bills
};

const QList<GoodsBillType>& GoodsBillTypes();
const GoodsBillType& GoodsBillTypeOf(GoodsBillKind kind);

} // namespace ledgers
