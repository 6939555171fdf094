#pragma once
// Where the bill kinds write: one prepared INSERT per table and column list, the two ledgers'
// rows as the program's posting component writes them, and the counts the figures report.
//
// What it keeps true:
// - A goods-ledger row fills its in columns or its out columns, never both; a money-ledger row
//   moves its partner's balance in the books (PaySum − GetSum) as the bill windows read it.
// - Ledger rows carry the day's date, the partner's code and name and the clerk's code and name
//   ('' when the bill has none, as the posting binds empty texts).

#include "bench/support/books/BillPlan.h"
#include "bench/support/books/RawRows.h"

#include <QHash>
#include <memory>
#include <optional>

namespace bench::books {

struct GoodsLedgerRow {
    bool In = true;
    QString OpType;
    QString BillNo;
    int Goods = -1;
    int Storage = -1;
    double Qty = 0, Price = 0, CostSum = 0, Sum = 0;
    QString Brief;
    int ItemIndex = 0;
    int Partner = -1;
    int Clerk = -1;
};

struct FundLedgerRow {
    QString FundBillNo;
    QString AccountNo;
    QString Brief;
    QString OriginalNo;
    QString Name;
    double GetSum = 0, PaySum = 0;
    QString Optype;
    int Partner = -1;
    int Clerk = -1;
    std::optional<double> CostSum;
};

// The goods-ledger row of one line of a bill (bill.Number already drawn): its side, operation,
// goods, storage and line number, with the bill's partner and clerk; the caller adds the
// figures and the text.
GoodsLedgerRow LineRow(const BillPlan& bill, bool in, const QString& opType, int goods, int storage, int item);

class Writer {
public:
    Writer(sqlite3* db, Books& books);
    ~Writer();

    RawSqlite Raw;
    // The INSERT of the table with these columns, prepared at its first use.
    Insert& Into(const char* table, std::initializer_list<const char*> columns);
    // Any other statement, prepared at its first use.
    sqlite3_stmt* Statement(const char* sql);

    void GoodsLedger(const GoodsLedgerRow& row);
    void FundLedger(const FundLedgerRow& row);
    // A bill line written (for the figures).
    void CountLine() { ++Lines; }

    qint64 GoodsLedgerRows = 0;
    qint64 FundLedgerRows = 0;
    qint64 Lines = 0;

private:
    Books& m_books;
    QHash<QByteArray, std::shared_ptr<Insert>> m_inserts;
    QHash<QByteArray, sqlite3_stmt*> m_statements;
};

} // namespace bench::books
