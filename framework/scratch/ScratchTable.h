#pragma once
// The scratch tables that report windows fill and then show (the stock ledger's TempStockDlt,
// the journal's TmpGetDlt, the period analyses'): each is a TEMP table of the connection, made at
// its first use with the report's columns behind one key, Seq, that the database numbers as the
// rows go in.
//
// What it keeps true:
// - Every owner (a window) sees only the rows it wrote, in the order it wrote them. Only one
//   refill writes into a connection's table at a time, and new rows always take keys above every
//   row there, so a refill's rows are one unbroken run of keys, which is all the owner keeps:
//   another window of the same connection has another run, another workstation another
//   connection and so another table. The key is the table's own (no second index to keep up).
// - A refill replaces only its owner's rows, in one savepoint: a failure at any statement leaves
//   the rows of the previous fill.
// - Nothing of it reaches the shared file: a refill never takes the file's write lock; the rows go
//   when their owner does, the table when the connection closes.

#include "platform/db/Connection.h"

#include <QString>
#include <functional>

namespace framework {

class ScratchTable {
public:
    // `columns` defines the report's columns ("OpType TEXT, Dates DATETIME, ..."); the table
    // adds the key Seq in front of them.
    ScratchTable(db::Connection& connection, const QString& table, const QString& columns);
    // Frees the owner's rows, unless the connection is closed or in the middle of a transaction
    // (they then go with the connection).
    ~ScratchTable();
    ScratchTable(const ScratchTable&) = delete;
    ScratchTable& operator=(const ScratchTable&) = delete;

    db::Connection& connection() const { return m_connection; }
    const QString& table() const { return m_table; }

    // Replaces this owner's rows with what `fill` appends, all or nothing.
    void Refill(const std::function<void()>& fill);
    // Removes this owner's rows.
    void Clear();

    // Appends one row: `values` name the columns (":OpType") and give their values.
    void Append(const db::Params& values);
    // Appends the rows of one SELECT inside the database ("INSERT ... SELECT"), in the order
    // `orderBy` (a unique key): `expressions` give the values of `columns`, `from` the rest of the
    // statement ("FROM ... WHERE ..."). The number of rows appended.
    int AppendSelect(const QStringList& columns, const QStringList& expressions, const QString& from,
                     const QString& orderBy, const db::Params& params);
    // While filling: the key of the row appended last.
    qint64 LastKey() const;

    // "SELECT <columns> FROM <table> WHERE <owner's rows> ORDER BY Seq", with OwnerParam().
    QString SelectSql(const QString& columns) const;
    // The condition on Seq that picks this owner's rows, and its parameters.
    static QString OwnerCondition();
    db::Params OwnerParam() const;

private:
    void ensure();
    void remove(qint64 first, qint64 last);

    db::Connection& m_connection;
    QString m_table;
    QString m_columns;
    // The owner's rows: keys m_first to m_last (none while m_last < m_first).
    qint64 m_first = 1;
    qint64 m_last = 0;
    int m_appended = 0; // rows appended by the refill under way
};

} // namespace framework
