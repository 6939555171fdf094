#pragma once
// The twelve kinds of money bill the money-bill browser lists, as one table in the order of its
// type combo: the item's text, the window caption, the master and line tables, the layouts of
// both grids, the module of the bill's own window (whose rights the audit, un-audit and reversal
// ask), the condition dialog, the number prefix of an adjustment and the money kind whose sides
// a reversal takes back. The browser, its reversal and its tests read this table and nothing
// else to tell kinds apart.
//
// What it keeps true:
// - The six adjustments share GoodstzAcct and are told apart by the prefix of their number, never
//   by tztype: a listing of one of them holds only numbers of its prefix.
// - The bank bill has no lines: its line statement is empty and its line layout is none, so the
//   browser keeps the line layout of the kind shown before.
// - The master statement is the program's own text; the dialog's condition is appended with every
//   value bound.

#include "framework/bases/QueryDescription.h"
#include "platform/db/Condition.h"

#include <QList>
#include <QString>

namespace money {
struct FundKind;
struct OtherBillKind;
} // namespace money

namespace ledgers {

enum class MoneyBillKind {
    Receipt,
    Payment,
    Fare,
    Income,
    Outcome,
    Bank,
    AddYs,
    DecYs,
    AddYf,
    DecYf,
    AddZj,
    DecZj,
};

struct MoneyBillType {
    MoneyBillKind Kind;
    QString Item;         // the combo's text, e.g. "收款单"
    QString Caption;      // window caption and print title, e.g. "单据查询--收款单"
    QString MasterTable;
    QString DetailTable;  // empty for the bank bill
    QString MasterLayout; // TableStructure codes of the two grids; DetailLayout empty: unchanged
    QString DetailLayout;
    QString BillModule;   // the bill window's module: rights of audit, un-audit and reversal
    QString Prefix;       // an adjustment's number prefix; empty for the others
    framework::ConditionDialogMaker Dialog = nullptr;
    const money::FundKind* Fund = nullptr;        // receipts and payments
    const money::OtherBillKind* Other = nullptr;  // the item bills and the adjustments

    bool isBank() const { return Kind == MoneyBillKind::Bank; }
    bool hasLines() const { return !DetailTable.isEmpty(); }
    // "SELECT a.*, <names> FROM <master> a LEFT JOIN ...": the listing's head, without a condition.
    QString MasterSelect() const;
    // The condition every listing of the kind holds (an adjustment's prefix), else none.
    db::Condition Fixed() const;
    // The bill's lines bound to :FundBillNo in their order; empty for the bank bill.
    QString LineSelect() const;
    // The joined name of the partner (ClientName, SupplierName) and its code column.
    QString PartnerNameColumn() const;
    QString PartnerColumn() const;
    // The audit mark's column as the master table spells it (Checkstr or CheckStr).
    QString CheckColumn() const;
    // The amount column a red copy negates on the master: PaySum, FareSum or Sums.
    QString AmountColumn() const;
};

const QList<MoneyBillType>& MoneyBillTypes();
const MoneyBillType& MoneyBillTypeOf(MoneyBillKind kind);

} // namespace ledgers
