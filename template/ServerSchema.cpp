#include "template/ServerSchema.h"

#include "platform/db/pg/PgDialect.h"
#include "platform/db/pg/PgSchema.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// Functions the program's SQL calls, with the results of the layer's own on SQLite: rounding
// halves to even at the same double steps (round() of a double is rint() on the server), whole
// date parts, whole days (from a stored date or a date text the statement writes out, as SQLite
// takes both), GBK byte counts; and SQLite's IFNULL, which statements written for a
// set kept as a file (tools, checks of the books) use.
const char* const Prelude = R"SQL(
SET client_min_messages = warning;
CREATE EXTENSION IF NOT EXISTS citext;
CREATE DOMAIN flag AS smallint;
CREATE SCHEMA velmo;
CREATE TABLE velmo.names (lname text PRIMARY KEY, spelling text NOT NULL);
CREATE TABLE velmo.decls (tname text, cname text, spelling text NOT NULL, decl text NOT NULL,
                          PRIMARY KEY (tname, cname));
CREATE FUNCTION RoundEven(x double precision, n bigint) RETURNS double precision
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  AS $$ SELECT round(x * power(10::double precision, n)) / power(10::double precision, n) $$;
CREATE FUNCTION RoundEven(x double precision) RETURNS double precision
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT round(x) $$;
CREATE FUNCTION Year(d timestamp) RETURNS integer
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT CAST(extract(year FROM d) AS integer) $$;
CREATE FUNCTION Month(d timestamp) RETURNS integer
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT CAST(extract(month FROM d) AS integer) $$;
CREATE FUNCTION Day(d timestamp) RETURNS integer
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT CAST(extract(day FROM d) AS integer) $$;
CREATE FUNCTION DateDiffDays(a timestamp, b timestamp) RETURNS bigint
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT CAST(CAST(b AS date) - CAST(a AS date) AS bigint) $$;
CREATE FUNCTION DateAddDays(d timestamp, n bigint) RETURNS timestamp(0)
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT CAST(CAST(d AS date) + CAST(n AS integer) AS timestamp(0)) $$;
CREATE FUNCTION DateAddDays(d text, n bigint) RETURNS timestamp(0)
  LANGUAGE sql STABLE STRICT PARALLEL SAFE AS $$ SELECT CAST(CAST(d AS date) + CAST(n AS integer) AS timestamp(0)) $$;
CREATE FUNCTION ifnull(a anycompatible, b anycompatible) RETURNS anycompatible
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT COALESCE(a, b) $$;
CREATE FUNCTION GbkLength(s text) RETURNS integer
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  AS $$ SELECT char_length(s) + char_length(regexp_replace(s, '[\x01-\x7F]', '', 'g')) $$;
)SQL";

QString quoted(const QString& text)
{
    QString q = text;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

// A statement other than a table definition: the program's SQL as the server reads it.
QString otherStatement(const QString& sql, QString* error)
{
    static const QRegularExpression nocase(QStringLiteral("\\s*COLLATE\\s+NOCASE"), QRegularExpression::CaseInsensitiveOption);
    const db::pg::Translation t = db::pg::translateStatement(QString(sql).remove(nocase));
    if (!t.parameters.isEmpty()) *error = QStringLiteral("a parameter in the template");
    return t.sql.trimmed();
}

// The name dictionary and declared types, read from the SQLite template's catalog.
QString dictionary(sqlite3* built, QString* error)
{
    QStringList out;
    QHash<QString, QString> names;
    auto name = [&](const QString& n) {
        if (!names.contains(n.toLower())) names.insert(n.toLower(), n);
    };
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(built,
                       "SELECT m.type, m.name, p.name, p.type FROM sqlite_master m "
                       "LEFT JOIN pragma_table_info(m.name) p ON m.type IN ('table', 'view') "
                       "WHERE m.type IN ('table', 'view', 'index') AND m.name NOT LIKE 'sqlite%' ORDER BY m.rowid, p.cid",
                       -1, &st, nullptr)
        != SQLITE_OK)
    {
        *error = QStringLiteral("the template's catalog cannot be read: ") + QString::fromUtf8(sqlite3_errmsg(built));
        return {};
    }
    QSet<QString> declared;
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [&](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
        const QString relation = text(1);
        name(relation);
        if (sqlite3_column_type(st, 2) == SQLITE_NULL) continue;
        const QString column = text(2);
        name(column);
        const QString key = relation.toLower() + u'.' + column.toLower();
        if (declared.contains(key)) continue;
        declared.insert(key);
        out << QStringLiteral("INSERT INTO velmo.decls VALUES (%1, %2, %3, %4);")
                   .arg(quoted(relation.toLower()), quoted(column.toLower()), quoted(column), quoted(text(3)));
    }
    sqlite3_finalize(st);
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        out << QStringLiteral("INSERT INTO velmo.names VALUES (%1, %2);").arg(quoted(it.key()), quoted(it.value()));
    out.sort();
    return out.join(u'\n');
}

} // namespace

std::string serverSchema(const std::vector<TemplateStatement>& statements, sqlite3* built, std::string* error)
{
    QStringList out{QString::fromUtf8(Prelude)};
    QStringList identities;
    for (const TemplateStatement& s : statements) {
        const QString sql = QString::fromStdString(s.sql);
        QString why;
        db::pg::ServerDdl ddl;
        QString text = db::pg::serverDdl(sql, &ddl, &why) ? ddl.sql : otherStatement(sql, &why);
        if (!why.isEmpty()) {
            *error = s.file + ": " + why.toStdString() + "\n" + s.sql;
            return {};
        }
        if (!ddl.identity.isEmpty())
            identities << QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), COALESCE(max(%2), 0) + 1, false) FROM %1;")
                              .arg(ddl.table.toLower(), ddl.identity.toLower());
        text = text.trimmed();
        while (text.endsWith(u';')) text.chop(1);
        if (!text.isEmpty()) out << text + u';';
    }
    QString why;
    out << dictionary(built, &why);
    if (!why.isEmpty()) {
        *error = why.toStdString();
        return {};
    }
    // Rows the template brings keep their numbers; new rows are numbered after them.
    out << identities;
    return out.join(u'\n').toStdString() + "\n";
}
