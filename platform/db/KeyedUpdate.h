#pragma once
// New values for many rows of one table, each row named by its key, written a batch of rows per
// statement (UPDATE … FROM (VALUES …)): a loop over thousands of rows costs a statement per
// batch, not one per row, which counts on a server where every statement is a round trip.
//
// The values are the caller's own, bound as parameters, so the rows get exactly what a statement
// per row would have written. The writes run in the caller's transaction; finish() writes the
// last batch.

#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace db {

class KeyedUpdate {
public:
    // How a value is bound: the server takes every parameter of a VALUES list as text.
    enum class Kind { Integer, Real, Text };
    struct Column {
        QString name;
        Kind kind;
    };

    KeyedUpdate(Connection& connection, const QString& table, const Column& key, const QList<Column>& columns,
                int rowsPerStatement = 500);

    // The row's values in the order of the columns.
    void add(const QVariant& key, const QVariantList& values);
    // Writes what is left; returns the rows changed by every batch.
    int finish();

private:
    void write();
    QString sql(int rows) const;

    Connection& m_connection;
    QString m_table;
    Column m_key;
    QList<Column> m_columns;
    int m_rowsPerStatement;
    QVariantList m_pending; // key and values of each row, in order
    int m_changed = 0;
};

} // namespace db
