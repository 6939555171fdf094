#pragma once
// The scratch tables that report windows fill and then show (the stock ledger's TempStockDlt,
// later the journal's and the period analyses'): each is a TEMP table of the connection, made at
// its first use with the report's columns plus an owner key and an insertion-order key.
//
// What it keeps true:
// - Every owner (a window) sees only the rows it wrote, in the order it wrote them: another
//   window of the same connection has another owner key, another workstation another connection
//   and so another table.
// - A refill replaces only its owner's rows, in one savepoint: a failure at any statement leaves
//   the rows of the previous fill.
// - Nothing of it reaches the shared file: a refill never takes the file's write lock and the
//   table goes when the connection closes.

#include "platform/db/Connection.h"

#include <QString>
#include <functional>

namespace framework {

class ScratchTable {
public:
    // `columns` defines the report's columns ("OpType TEXT, Dates DATETIME, ..."); the table
    // adds Owner and Seq in front of them.
    ScratchTable(db::Connection& connection, const QString& table, const QString& columns);

    db::Connection& connection() const { return m_connection; }
    const QString& table() const { return m_table; }
    const QString& owner() const { return m_owner; }

    // Replaces this owner's rows with what `fill` appends, all or nothing.
    void Refill(const std::function<void()>& fill);
    // Removes this owner's rows.
    void Clear();

    // The next insertion-order key; appends bind it as :Seq with :Owner = owner().
    qint64 NextSeq() { return ++m_seq; }
    // "INSERT INTO <table> (Owner, Seq, <columns>) VALUES (:Owner, :Seq, :<column>...)".
    QString InsertSql(const QStringList& columns) const;
    // "SELECT <columns> FROM <table> WHERE Owner = :Owner ORDER BY Seq", with its parameter.
    QString SelectSql(const QString& columns) const;
    // Appends the rows of one SELECT inside the database ("INSERT ... SELECT"), in the order
    // `orderBy` (a unique key): `expressions` give the values of `columns`, `from` the rest of the
    // statement ("FROM ... WHERE ..."). The number of rows appended.
    int AppendSelect(const QStringList& columns, const QStringList& expressions, const QString& from,
                     const QString& orderBy, const db::Params& params);
    db::Params OwnerParam() const;

private:
    void ensure();

    db::Connection& m_connection;
    QString m_table;
    QString m_columns;
    QString m_owner;
    qint64 m_seq = 0;
};

} // namespace framework
