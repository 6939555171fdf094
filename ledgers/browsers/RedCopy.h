#pragma once
// The red copy of a stored row (a bill's master or one of its lines): the same row under the red
// copy's number with its quantities and amounts negated, so that the bill and its copy cancel in
// every sum. The goods-bill reversal writes its copies through it, and so does the money-bill
// reversal.
//
// What it keeps true:
// - A column is copied when the table has it and the stored row holds a value there: NULL and
//   empty texts are left to the table's defaults; numbers, 0 included, are always copied.
// - The statement of each shape of row is prepared once and run again for every row of it.

#include "bills/base/BillRecord.h"

#include <QHash>
#include <QStringList>
#include <memory>

namespace db {
class Connection;
class Statement;
} // namespace db

namespace ledgers {

class RedCopy {
public:
    // `negated`: the columns whose value changes sign; `skipped`: columns never copied (the key
    // and the names a listing joins are left out by themselves: they are not the table's).
    RedCopy(db::Connection& connection, const QString& table, const QStringList& negated, const QStringList& skipped);
    ~RedCopy();

    // Inserts the copy of `row` with the values of `set` in place of the row's own.
    void Insert(const bills::BillRecord& row, const bills::BillRecord& set);

private:
    db::Connection& m_connection;
    QString m_table;                 // quoted
    QStringList m_columns;           // the table's columns that may be copied
    QList<bool> m_negated;           // per column
    QHash<QString, std::shared_ptr<db::Statement>> m_statements; // by the columns written
};

} // namespace ledgers
