#pragma once
// The record set: the stand-in for an ADO query with a client-side cursor. Opening runs the SQL
// with its parameters and reads every row into memory; edits, inserts and deletes are written
// back to one base table by its key, at once or held as a batch until updateBatch.
//
// What it keeps true:
// - The base table is the table of the first column that comes from a table (or the one named
//   with setUpdateTable); columns of other tables and computed columns are edited in memory only.
// - A record is found for writing by the base table's primary key when the record set holds it,
//   otherwise by every base column it holds; a write that finds no row (or several) fails.
// - An insert leaves out empty values so the table's column defaults apply, and reads the new
//   row back so that defaults and auto-numbers show.
// - updateBatch writes all held changes or none.

#include "platform/db/Condition.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QHash>
#include <memory>

namespace db {

class Statement;

// The declared SQL type of a column as a field type (and the size of a text column).
FieldType fieldTypeFromDeclared(const QString& declared, int* size);

class Query : public DataSet {
public:
    explicit Query(Connection* connection = nullptr);
    ~Query() override;

    Connection* connection() const { return m_connection; }
    void setConnection(Connection* connection);

    const QString& sql() const { return m_sql; }
    // Replaces the SQL; the parameters are replaced too.
    void setSql(const QString& sql, const Params& params = {});
    // SQL followed by " WHERE <condition>" and then the tail (for example " ORDER BY Id").
    void setSql(const QString& sql, const Condition& where, const QString& tail = QString());
    const Params& params() const { return m_params; }
    void setParam(const QString& name, const QVariant& value);

    void setUpdateTable(const QString& table) { m_updateTable = table; }
    QString updateTable() const { return m_baseTable; }

    // Held changes: post and delete only change memory until updateBatch or cancelBatch.
    void setBatchMode(bool on);
    bool batchMode() const { return batchUpdates(); }
    void updateBatch();
    void cancelBatch() { cancelUpdates(); }

    // Runs the statement again and returns to the same record number.
    void requery();
    // Runs the SQL as a statement without opening a record set; returns the rows changed.
    int execSql();

    // The SQL of a saved parameter query (table SavedQuery) and opening it by name.
    static QString savedQuerySql(Connection& connection, const QString& name);
    void openSaved(const QString& name, const Params& params = {});

protected:
    void doOpen() override;
    void doClose() override;
    void applyRowChange(RowChange change, const Row* row, QVector<QVariant>& values) override;

private:
    void resolveBaseTable();
    Statement& cached(const QString& sql);
    QString keyWhere(const QVector<QVariant>& original, Params* params) const;
    void writeInsert(QVector<QVariant>& values);
    void writeUpdate(const QVector<QVariant>& original, const QVector<QVariant>& values);
    void writeDelete(const QVector<QVariant>& original);

    Connection* m_connection = nullptr;
    QString m_sql;
    Params m_params;
    QString m_updateTable;
    QString m_baseTable;
    std::vector<int> m_baseFields; // fields written back
    std::vector<int> m_keyFields;  // fields that find a record
    QHash<QString, std::shared_ptr<Statement>> m_statements;
    QHash<QByteArray, std::shared_ptr<Statement>> m_insertPlans; // by which columns hold values
    std::shared_ptr<Statement> m_readBack; // the row an insert stored, by its key
};

} // namespace db
