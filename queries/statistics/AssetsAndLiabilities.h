#pragma once
// What the firm held and owed at the start and at the end of a period: the stock at cost, the
// cash and bank accounts (in total and each), what clients owed and what was owed to suppliers.
// The period analysis "资产负债分析(时间段)" lists them and the month closing stores the ends.
//
// What it keeps true:
// - The stock follows the one stock rule: the stock rows as they are now, taken back across the
//   goods-ledger movements after the period, give the end; taken back across the period's own
//   movements too, the start. A start after the end leaves start = end.
// - The accounts are StkGetPayTotal's rows in the order it returns them, with its values; the
//   total is their sum. The receivables and payables are the totals of the summaries' own
//   statement over every client (supplier), so each equals the footer of its summary window.
// - Totals are four-decimal fixed point (integers of ten-thousandths), each read rounded once;
//   every read sees one state of the file.

#include "queries/statistics/OperatingAmounts.h"

#include <QVariant>

namespace queries {

struct AccountBalance {
    QString accountNo;
    double first = 0; // at the end of the day before the period
    double last = 0;  // at the end of the period's last day
};

struct AssetsAndLiabilities {
    Units stockStart = 0;
    Units stockEnd = 0;
    QList<AccountBalance> accounts;
    Units cashStart = 0;
    Units cashEnd = 0;
    Units receivableStart = 0;
    Units receivableEnd = 0;
    Units payableStart = 0;
    Units payableEnd = 0;
};

// The figures of the days from `from` to `to`, both included.
AssetsAndLiabilities ReadAssetsAndLiabilities(db::Connection& connection, const QDate& from, const QDate& to);

// One row as listed: a label (an account's code on an account row, empty on a spacer) with the
// values at the start and at the end (null on a spacer).
struct BalanceRow {
    QString itemName;
    QVariant start;
    QVariant end;

    bool isSpacer() const { return itemName.isEmpty(); }
};

// The labels of the rows that are not accounts.
inline const QString kStockRow = QStringLiteral("【库存商品总值】");
inline const QString kCashRow = QStringLiteral("【现金银行余额】");
inline const QString kReceivableRow = QStringLiteral("【期末欠收款】");
inline const QString kPayableRow = QStringLiteral("【期末欠付款】");

// The rows in their order: stock, spacer, cash total, each account, spacer, receivables, spacer,
// payables.
QList<BalanceRow> BalanceRows(const AssetsAndLiabilities& figures);

} // namespace queries
