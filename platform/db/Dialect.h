#pragma once
// What differs between the SQL of two engines, for the statements the layer writes itself.
//
// What it keeps true:
// - The program writes one SQL for every engine (README, "Writing SQL"): named ":name"
//   parameters, SQLite's LIKE (ASCII letters without case, '\' escaping when asked) and the
//   functions registered on every connection (Functions.h). translate() turns that text into the
//   engine's own; for SQLite it is the text itself.
// - Everything else an engine spells its own way is asked of its dialect here, never written into
//   a statement outside platform/db: quoting a name, LIKE with an escape character, equality that
//   holds between two NULLs, reading back what an insert stored, the begin of a write (which takes
//   the engine's write lock) and of a read transaction, and the catalog statements.
// - The catalog statements take their name as the parameter ":name" and answer in fixed columns
//   (below), so the connection reads every engine's catalog alike.

#include "platform/db/DbTypes.h"

#include <QString>
#include <QStringList>

namespace db {

class Dialect {
public:
    virtual ~Dialect() = default;

    // The dialect the program's SQL is written in (SQLite's, without its own forms).
    static const Dialect& portable();

    virtual QString name() const = 0;
    // A statement of the program in the engine's own text.
    virtual QString translate(const QString& sql) const = 0;

    // A name taken exactly as written.
    virtual QString quoteIdentifier(const QString& name) const = 0;
    // "operand matches the pattern bound at ?", '\' escaping '%', '_' and itself, ASCII letters
    // without case.
    virtual QString likeEscaped(const QString& operand) const = 0;
    // a = b, where two NULLs are equal too.
    virtual QString nullSafeEquals(const QString& a, const QString& b) const = 0;
    // Reading back what an insert stored (defaults, the number the engine gave): the insert made to
    // return the given columns as a row; or, where the engine reads the row faster by the key it
    // reports (Engine::lastInsertKey), no text here and a read of the columns by that key (one "?").
    virtual QString insertReturning(const QString& insert, const QStringList& columns) const = 0;
    virtual QString readInsertedSql(const QString& table, const QStringList& columns) const = 0;

    // The statements that begin a write transaction holding the write lock of the database, so
    // that two workstations writing the same rows are serialised; and a read transaction that sees
    // one state.
    virtual QStringList beginWrite() const = 0;
    virtual QString beginRead() const = 0;
    // Whether a savepoint needs an open transaction (SQLite opens one for it by itself).
    virtual bool savepointNeedsTransaction() const { return false; }

    // Catalog: the tables (name), ordered by name, without the engine's own.
    virtual QString tablesSql() const = 0;
    // The schema's spelling of the table or view :name, compared without case (name); no row
    // when there is none.
    virtual QString relationSql() const = 0;
    // The columns of the table or view :name (name, declared type, not-null 0/1, default's SQL text
    // or NULL, 1-based primary-key position or 0), in the table's order; and whether a column so
    // read is one the engine numbers itself, the table's key having keyColumns columns.
    virtual QString columnsSql() const = 0;
    virtual bool autoNumbered(const ColumnInfo& column, int keyColumns) const = 0;
    // The statement that makes the engine number a table's next new row after the highest key it
    // holds, as SQLite does, even when rows above it were removed (an undone month written again);
    // no text where the engine numbers so by itself. Only inside the write lock.
    virtual QString continueNumberingSql(const QString& table, const QString& column) const
    {
        Q_UNUSED(table);
        Q_UNUSED(column);
        return {};
    }
    // The indexes of the table :name (name, unique 0/1), and the columns of the index :name (name)
    // in the index's order.
    virtual QString indexesSql() const = 0;
    virtual QString indexColumnsSql() const = 0;
    // One number that changes whenever the schema changes (schema).
    virtual QString schemaVersionSql() const = 0;
};

} // namespace db
