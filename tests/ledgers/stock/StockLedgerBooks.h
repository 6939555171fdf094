#pragma once
// Small hand-written books for the stock-ledger tests: goods A (last purchase price 9.5) and B,
// storages S1 and S2, and helpers that write an opening stock, goods-ledger rows with the bill
// line behind each, and the stock row, as the postings would have left them.

#include "platform/db/Connection.h"

#include <QString>

namespace test {

void InstallLedgerBase(db::Connection& c);

// The opening stock of a goods item in a storage (FirstStock and the stock row's opening).
void Opening(db::Connection& c, const QString& goods, const QString& storage, double qty, double sums);

struct Move {
    const char* opType;
    const char* date;
    double inQty = 0, inCost = 0, outQty = 0, outCost = 0;
    double inPrice = 0;
};
// A ledger row of goods A in S1 (or the given pair) with its bill line (number "T<n>", item 1)
// in the line table of its type; returns the bill number.
QString Post(db::Connection& c, const Move& m, const QString& goods = QStringLiteral("A"),
             const QString& storage = QStringLiteral("S1"));
// The stock row made to agree with the opening and the ledger (as the postings keep it).
void SettleStock(db::Connection& c, const QString& goods = QStringLiteral("A"), const QString& storage = QStringLiteral("S1"));
// The line table a ledger type's bill line lives in.
QString LineTable(const QString& opType);

} // namespace test
