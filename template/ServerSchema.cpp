#include "template/ServerSchema.h"

#include "platform/db/pg/PgDialect.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// Functions the program's SQL calls, with the results of the layer's own on SQLite: rounding
// halves to even at the same double steps (round() of a double is rint() on the server), whole
// date parts, whole days, GBK byte counts.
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

// The items of a parenthesised list, split at its top-level commas.
QStringList topLevelItems(const QString& body)
{
    QStringList items;
    int depth = 0;
    QString current;
    bool inString = false;
    for (QChar c : body) {
        if (c == u'\'') inString = !inString;
        if (!inString) {
            if (c == u'(') ++depth;
            if (c == u')') --depth;
            if (c == u',' && depth == 0) {
                items << current.trimmed();
                current.clear();
                continue;
            }
        }
        current += c;
    }
    if (!current.trimmed().isEmpty()) items << current.trimmed();
    return items;
}

QString withoutComments(const QString& sql)
{
    static const QRegularExpression comment(QStringLiteral("--[^\\n]*"));
    QString out;
    // Comments outside strings only.
    bool inString = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'') inString = !inString;
        if (!inString && c == u'-' && i + 1 < sql.size() && sql.at(i + 1) == u'-') {
            while (i < sql.size() && sql.at(i) != u'\n') ++i;
            out += u'\n';
            continue;
        }
        out += c;
    }
    return out;
}

struct Identity {
    QString table;
    QString column;
};

// One column of a table with the server's type: names unquoted (folded by the server), NOCASE
// text as citext, sized text as varchar, REAL and CURRENCY as doubles, BOOLEAN as the 0/1 flag,
// DATETIME as timestamps to the second, an INTEGER key as an identity column. A table constraint
// stays as it is.
QString serverColumn(const QString& table, const QString& item, QList<Identity>* identities, QString* error)
{
    static const QRegularExpression column(QStringLiteral("^(\\w+)\\s+(\\w+)\\s*(\\([^)]*\\))?(.*)$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression nocase(QStringLiteral("\\s*COLLATE\\s+NOCASE"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression autoincrement(QStringLiteral("\\s*AUTOINCREMENT"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression primary(QStringLiteral("PRIMARY\\s+KEY"), QRegularExpression::CaseInsensitiveOption);
    static const QSet<QString> constraints = {QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"),
                                              QStringLiteral("CHECK"), QStringLiteral("CONSTRAINT"),
                                              QStringLiteral("FOREIGN")};
    const QString first = item.section(QRegularExpression(QStringLiteral("[\\s(]")), 0, 0).toUpper();
    if (constraints.contains(first)) {
        return QString(item).remove(nocase);
    }
    const auto c = column.match(item);
    if (!c.hasMatch()) {
        *error = QStringLiteral("unreadable column: ") + item;
        return {};
    }
    const QString name = c.captured(1);
    const QString type = c.captured(2).toUpper();
    const QString size = c.captured(3).trimmed();
    QString rest = c.captured(4);
    const bool folded = rest.contains(nocase);
    rest.remove(nocase);
    rest.remove(autoincrement);
    QString serverType;
    if (type == u"INTEGER" && rest.contains(primary)) {
        serverType = QStringLiteral("bigint GENERATED BY DEFAULT AS IDENTITY");
        identities->append({table, name});
    } else if (type == u"INTEGER" || type == u"INT" || type == u"BIGINT") {
        serverType = QStringLiteral("bigint");
    } else if (type == u"TEXT" || type == u"VARCHAR" || type == u"CHAR") {
        serverType = folded ? QStringLiteral("citext") : size.isEmpty() ? QStringLiteral("text") : QStringLiteral("varchar") + size;
    } else if (type == u"REAL" || type == u"CURRENCY" || type == u"DOUBLE" || type == u"FLOAT" || type == u"NUMERIC") {
        serverType = QStringLiteral("double precision");
    } else if (type == u"BOOLEAN") {
        serverType = QStringLiteral("flag");
    } else if (type == u"DATETIME" || type == u"DATE") {
        serverType = QStringLiteral("timestamp(0)");
    } else if (type == u"BLOB") {
        serverType = QStringLiteral("bytea");
    } else {
        *error = QStringLiteral("no server type for ") + type;
        return {};
    }
    return (name + u' ' + serverType + u' ' + rest.trimmed()).trimmed();
}

// CREATE TABLE with the server's column types.
QString serverTable(const QString& sql, QList<Identity>* identities, QString* error)
{
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)\\s*\\("),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString text = withoutComments(sql).trimmed();
    const auto m = head.match(text);
    const qsizetype close = text.lastIndexOf(u')');
    if (!m.hasMatch() || close < 0) {
        *error = QStringLiteral("unreadable CREATE TABLE");
        return {};
    }
    const QString table = m.captured(1);
    QStringList out;
    for (const QString& item : topLevelItems(text.mid(m.capturedEnd(), close - m.capturedEnd()))) {
        out << serverColumn(table, item, identities, error);
        if (!error->isEmpty()) return {};
    }
    return QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (\n  ") + out.join(QStringLiteral(",\n  "))
           + QStringLiteral("\n)");
}

QString otherStatement(const QString& sql, QList<Identity>* identities, QString* error)
{
    static const QRegularExpression addColumn(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+(?:COLUMN\\s+)?(.*?);?\\s*$"),
                                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto add = addColumn.match(withoutComments(sql));
    if (add.hasMatch())
        return QStringLiteral("ALTER TABLE ") + add.captured(1) + QStringLiteral(" ADD COLUMN ")
               + serverColumn(add.captured(1), add.captured(2).trimmed(), identities, error);
    static const QRegularExpression nocase(QStringLiteral("\\s*COLLATE\\s+NOCASE"), QRegularExpression::CaseInsensitiveOption);
    const db::pg::Translation t = db::pg::translateStatement(withoutComments(sql).remove(nocase));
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
    static const QRegularExpression createTable(QStringLiteral("^\\s*CREATE\\s+TABLE\\b"), QRegularExpression::CaseInsensitiveOption);
    QStringList out{QString::fromUtf8(Prelude)};
    QList<Identity> identities;
    for (const TemplateStatement& s : statements) {
        const QString sql = QString::fromStdString(s.sql);
        QString why;
        const QString text = createTable.match(withoutComments(sql).trimmed()).hasMatch()
                                 ? serverTable(sql, &identities, &why)
                                 : otherStatement(sql, &identities, &why);
        if (!why.isEmpty()) {
            *error = s.file + ": " + why.toStdString() + "\n" + s.sql;
            return {};
        }
        QString statement = text.trimmed();
        while (statement.endsWith(u';')) statement.chop(1);
        if (!statement.isEmpty()) out << statement + u';';
    }
    QString why;
    out << dictionary(built, &why);
    if (!why.isEmpty()) {
        *error = why.toStdString();
        return {};
    }
    // Rows the template brings keep their numbers; new rows are numbered after them.
    for (const Identity& i : identities)
        out << QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), COALESCE(max(%2), 0) + 1, false) FROM %1;")
                   .arg(i.table.toLower(), i.column.toLower());
    return out.join(u'\n').toStdString() + "\n";
}
