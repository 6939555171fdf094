#pragma once
// The small books the goods-bill browser's tests audit and reverse: goods G1 螺丝 and G2 螺母
// (last purchase price 4) and the service SV 安装费, storages S1 一号仓 and S2 二号仓, client
// C1 客户甲, supplier K1 供应商甲 (both rows of Client), staff Y1 王五, the account 现金 holding
// 1000 (its opening balance); opening stock G1 50 at 4.37 in S1 and 20 at 4.5 in S2, G2 30 at 2
// in S2 and none of G2 in S1; quantities, prices and amounts to 2 decimals. Bills of every kind
// are saved through their own rules and the goods-bill store, as their windows save them.

#include "ledgers/browsers/GoodsBillTypes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Connection;
}

namespace test {

void InstallBrowserBooks(db::Connection& connection);

struct FixtureLine {
    QString goods;
    double quantity = 0;
    double price = 0;
    QString storage = QStringLiteral("S1");
    QVariant sourceLine; // the line a return answers (its Id)
    QString orderNo;     // the order a sale or purchase line was delivered on
};

struct FixtureBill {
    ledgers::GoodsBillKind kind;
    QList<FixtureLine> lines;
    QDate date = QDate(2024, 3, 10);
    double discount = 0;
    double pay = 0;          // paid or taken at once, from 现金
    QString source;          // the bill a return answers
    QString remark = QStringLiteral("备注");
    bool vat = false;        // a purchase on a VAT invoice: 13% of each amount is recoverable tax
};

// The lines of every fixture: G1 3 × 10 and G2 4 × 6 in S1 (G2 has no stock row there); the
// transfer moves them from S1 to S2, the count finds 2 more G1 and 1 less G2 than the book.
FixtureBill TwoLineBill(ledgers::GoodsBillKind kind);

// Saves the bill with stock moving at once or only at the audit (Ischeck); the new number.
QString SaveBill(db::Connection& connection, const FixtureBill& bill, bool postsAtAudit);

// Rows of a query as text (columns joined by '|'), in the order the query gives.
QStringList Rows(db::Connection& connection, const QString& sql, const QList<std::pair<QString, QVariant>>& params = {});

// What a posting writes, as text to compare: stock rows that hold something, the goods-ledger
// rows (side, OpType, goods, storage, quantity, price, cost, amount, brief, item, date) and the
// posted fields of the bill's lines.
QStringList StockRows(db::Connection& connection);
QStringList LedgerRows(db::Connection& connection, const QString& billNo);
QStringList PostedLineFields(db::Connection& connection, const ledgers::GoodsBillType& type, const QString& billNo);

} // namespace test
