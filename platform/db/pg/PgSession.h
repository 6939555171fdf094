#pragma once
// One libpq session and what its statements share: the name dictionary, the origins of result
// columns, the prepared statements to let go of. Statements hold it, so it outlives the engine
// while any of them lives.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

#include <libpq-fe.h>

namespace db::pg {

struct ServerDdl;

struct PgSession {
    PGconn* conn = nullptr;
    quint64 nextStatement = 0;
    int lastChanges = 0;
    QString lastError;
    int lastCode = 0;
    // lower-case name -> the template's spelling; "table.column" (lower case) -> declared type
    QHash<QString, QString> names;
    QHash<QString, QString> decls;
    QHash<QString, QString> columnSpellings; // "table.column" (lower case) -> the table's spelling
    // The table and column (lower case, as the server names them) behind each attribute of a
    // relation, by attribute number - 1: a table's own, a view's those of the tables it shows
    // (none for a computed column), as SQLite tells a view's columns.
    using Origin = QList<std::pair<QString, QString>>;
    QHash<Oid, Origin> origins;
    QStringList released; // prepared statements no statement uses any more
    bool hasDictionary = false;
    // A table's identity column and its sequence, as the server names them (quoted where needed).
    struct Identity {
        QString column;   // lower case
        QString quotedColumn;
        QString relation;
        QString sequence;
    };
    QHash<QString, std::optional<Identity>> identities; // by the table's lower-case name
    // Tables whose rows were given keys in the open transaction: their numbering moves on before
    // anything else can draw from it (the next insert into them, the commit).
    QSet<QString> keyedTables;
    // Writes sent in pipeline mode whose outcome is not read yet (Statement::executeQueued).
    int queued = 0;

    QString spelled(const QString& lower) const { return names.value(lower, lower); }
    void loadOrigin(Oid relation, int depth = 0);
    void flushReleased();
    // What a table definition that just ran adds to the names and declared types.
    void remember(const ServerDdl& ddl);
    const Identity* identityOf(const QString& table);
    // Moves the table's numbering past its highest key, never back.
    void advanceIdentity(const QString& table);
    void advanceKeyedTables();
    // Reads the outcome of every queued write and leaves pipeline mode, raising the first failure
    // among them unless `raise` is false (a rollback, which discards them anyway). Everything
    // that talks to the server in the plain way settles first.
    void settle(bool raise = true);
    // With the queued writes and a statement sent after them in pipeline mode: ends the pipeline,
    // reads every outcome and leaves pipeline mode. Answers the statement's own result; the first
    // failure among the queued writes is given in `failure` (the caller's to clear or raise).
    PGresult* finishPipeline(bool withOwn, PGresult** failure);
};

// Raises DbError with the server's text; the SQLite code the program knows for it.
[[noreturn]] void failWith(PgSession& s, const PGresult* result, const QString& context = QString());
// Connects to a database of the configured server; DbError when it cannot.
PGconn* connectTo(const QString& database);

} // namespace db::pg
