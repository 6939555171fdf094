#pragma once
// Table definitions written with the template's types, in the server's types: the same mapping
// for the template's schema (mkdb --pg) and for the tables the program or its tests create at run
// time. Names stay unquoted (the server folds them), TEXT(n) COLLATE NOCASE becomes citext (ASCII
// case folding on a C-locale database), other sized text varchar(n), REAL and CURRENCY doubles,
// BOOLEAN the 0/1 flag, DATETIME timestamps to the second, an INTEGER key an identity column.

#include <QList>
#include <QString>

namespace db::pg {

struct ColumnDecl {
    QString name;     // the definition's spelling
    QString declared; // the definition's own type text, as SQLite reports it ("TEXT(30)")
};

struct ServerDdl {
    QString sql;        // the statement for the server
    QString table;      // the definition's spelling
    bool temporary = false;
    QList<ColumnDecl> columns;
    QString identity;   // the identity column, if any
};

// CREATE [TEMP] TABLE name (...) or ALTER TABLE name ADD [COLUMN] ...; false for any other
// statement. *error is set when the statement is one of them but a column has no server type.
bool serverDdl(const QString& sql, ServerDdl* out, QString* error);

} // namespace db::pg
