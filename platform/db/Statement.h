#pragma once
// One prepared SQL statement with named parameters (":name"). Every value reaches the engine as a
// bound parameter; dates and Booleans are converted to their storage form on the way.
// A statement can be reset and run again with new values, which loops over rows should do.

#include "platform/db/CellWriter.h"
#include "platform/db/SqlValue.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace db {

class Connection;
class EngineStatement;

class Statement {
public:
    Statement(Connection& connection, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The name may be given with or without its ':'; an unknown name raises DbError.
    void bind(const QString& name, const QVariant& value);
    void bind(int index, const QVariant& value); // 1-based
    void bindAll(const Params& params);
    bool hasParameter(const QString& name) const;
    int parameterCount() const;
    QString parameterName(int index) const; // 1-based, with its ':'

    // Runs to the next row; false when the statement is done.
    bool step();
    // Runs the statement to its end and returns the rows it changed.
    int execute();
    // Runs a write whose outcome the caller does not read (neither rows changed nor a key). Inside
    // a transaction on a server the engine sends it without waiting and reads its outcome with
    // the next statement, so a run of such writes costs one round trip; a failure surfaces there
    // (or at the commit) and leaves the transaction fit only for a rollback, as any failure does.
    // Otherwise it is execute().
    void executeQueued();
    // Back to the start, keeping the bound values.
    void reset();
    void clearBindings();

    int columnCount() const;
    QString columnName(int column) const;
    QVariant value(int column) const;
    // Every column of the current row, in order, into `writer` (a record set's cells).
    void readCells(CellWriter& writer) const;
    bool isNull(int column) const;
    QString declaredType(int column) const;
    QString originTable(int column) const;
    QString originColumn(int column) const;

    const QString& sql() const { return m_sql; }
    bool isReadOnly() const;

private:
    int parameterIndex(const QString& name) const;

    Connection& m_connection;
    EngineStatement* m_stmt = nullptr; // owned; kept by the cache after use when it may be
    QString m_sql;
    bool m_started = false;
    mutable QList<QString> m_parameterNames; // read at the first bind by name
    mutable bool m_namesRead = false;
};

} // namespace db
