/*
 * Rewrites the program's SQL for PostgreSQL and supplies the catalog queries and transaction
 * openings for that server. translateStatement walks the text once, copying comments and string
 * literals untouched while it numbers parameters, folds quoted names and swaps a few words. Along
 * the way it records parameter names and spellings, which the prepared statement later uses to
 * bind values and to name result columns. The dialect object holds no state, and its queries that
 * contain :name or ? still have to go through that translation.
 */
#include "platform/db/pg/PgDialect.h"

#include "platform/db/Connection.h"

namespace db::pg {

namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

} // namespace

Translation translateStatement(const QString& s)
{
    Translation t;
    QString& out = t.sql;
    out.reserve(s.size() + 16);
    int highest = 0;
    // Writes $index and grows the name list to fit, leaving empty names in a gap. "?3" followed by
    // a bare "?" gives $3 and $4 and a list of four, because a bare one goes after the highest so
    // far.
    auto place = [&](int index, const QString& name) {
        while (t.parameters.size() < index) t.parameters.append(QString());
        if (!name.isEmpty()) t.parameters[index - 1] = name;
        highest = std::max(highest, index);
        out += u'$' + QString::number(index);
    };
    // Spaces and comments leave it standing, so "AS  REAL" is still recognised; a bracket or a
    // literal in between clears it.
    QString previousWord; // upper case
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (c == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
            const qsizetype e = s.indexOf(u'\n', i);
            const qsizetype end = e < 0 ? n : e;
            out += QStringView(s).mid(i, end - i);
            i = end;
        } else if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
            const qsizetype e = s.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype end = e < 0 ? n : e + 2;
            out += QStringView(s).mid(i, end - i);
            i = end;
        } else if (c == u'\'') {
            qsizetype j = i + 1;
            while (j < n) {
                if (s.at(j) == u'\'') {
                    // A doubled quote is text, not the end: in 'it''s' the scan jumps from index 3
                    // to 5 and stops at 6, so all seven characters are copied.
                    if (j + 1 < n && s.at(j + 1) == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const qsizetype end = std::min(n, j + 1);
            out += QStringView(s).mid(i, end - i);
            i = end;
            previousWord.clear();
        } else if (c == u'"') {
            qsizetype j = i + 1;
            QString name;
            while (j < n) {
                if (s.at(j) == u'"') {
                    if (j + 1 < n && s.at(j + 1) == u'"') {
                        name += u'"';
                        j += 2;
                        continue;
                    }
                    break;
                }
                name += s.at(j);
                ++j;
            }
            // The server folds the template's unquoted names to lower case; a quoted name of
            // the program means the same name (a collation's name is the server's own).
            const QString lower = previousWord == u"COLLATE" ? name : name.toLower();
            // This replaces an earlier entry, while the unquoted branch only fills a gap, so a
            // quoted spelling wins. "BillNo" is sent as "billno" and remembered as BillNo.
            t.spellings.insert(lower, name);
            QString quoted = lower;
            quoted.replace(u'"', QStringLiteral("\"\""));
            out += u'"' + quoted + u'"';
            i = std::min(n, j + 1);
            previousWord.clear();
        } else if (isWordStart(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(s.at(j))) ++j;
            const QString word = s.mid(i, j - i);
            const QString upper = word.toUpper();
            if (upper == u"LIKE") {
                out += QStringLiteral("ILIKE");
            } else if (previousWord == u"AS" && upper == u"REAL") {
                out += QStringLiteral("double precision");
            } else if (previousWord == u"AS" && upper == u"INTEGER") {
                out += QStringLiteral("bigint");
            } else {
                const QString lower = word.toLower();
                if (!t.spellings.contains(lower)) t.spellings.insert(lower, word);
                out += word;
            }
            previousWord = upper;
            i = j;
        } else if (c.isDigit()) {
            // Letters are taken along with the digits so that the e of 1e5 is not read as a word.
            qsizetype j = i;
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == u'.')) ++j;
            out += QStringView(s).mid(i, j - i);
            i = j;
            previousWord.clear();
        } else if (c == u':' && i + 1 < n && s.at(i + 1) == u':') {
            // Has to come before the parameter branch: in x::text the second colon, followed by a
            // letter, would otherwise start a parameter :text.
            out += QStringLiteral("::");
            i += 2;
        } else if ((c == u':' || c == u'@') && i + 1 < n && isWordStart(s.at(i + 1))) {
            // Both marks are recorded with a colon, so @n and :n are one name to the binder.
            qsizetype j = i + 1;
            while (j < n && isWordChar(s.at(j))) ++j;
            // Each use of a name is a parameter of its own, so that each takes the type of its
            // own place ("BillNo = :n" and "'P-' || :n"); the statement binds them all at once.
            place(highest + 1, u':' + s.mid(i + 1, j - i - 1));
            i = j;
            previousWord.clear();
        } else if (c == u'?') {
            qsizetype j = i + 1;
            while (j < n && s.at(j).isDigit()) ++j;
            // A numbered ?2 used twice stays one $2, whereas a bare ? opens a new parameter each
            // time.
            place(j > i + 1 ? s.mid(i + 1, j - i - 1).toInt() : highest + 1, QString());
            i = j;
            previousWord.clear();
        } else {
            out += c;
            if (!c.isSpace()) previousWord.clear();
            ++i;
        }
    }
    return t;
}

const PgDialect& PgDialect::instance()
{
    static const PgDialect dialect;
    return dialect;
}

QString PgDialect::name() const
{
    return QStringLiteral("PostgreSQL");
}

QString PgDialect::translate(const QString& sql) const
{
    return translateStatement(sql).sql;
}

// Folding first gives the same quoted name that translateStatement would make, so translating the
// result again changes nothing in its case.
QString PgDialect::quoteIdentifier(const QString& name) const
{
    return db::quoteIdentifier(name.toLower());
}

QString PgDialect::likeEscaped(const QString& operand) const
{
    return operand + QStringLiteral(" ILIKE ? ESCAPE '\\'");
}

// With b as :n this becomes (a = $1 OR (a IS NULL AND CAST($2 AS text) IS NULL)), and one bind
// fills both; a bare ? would have to be bound twice.
QString PgDialect::nullSafeEquals(const QString& a, const QString& b) const
{
    // IS NOT DISTINCT FROM never reaches an index; this form does. Each use of a parameter takes
    // its own type, and "b IS NULL" alone gives it none: the value is read as text there.
    return u'(' + a + QStringLiteral(" = ") + b + QStringLiteral(" OR (") + a + QStringLiteral(" IS NULL AND CAST(")
           + b + QStringLiteral(" AS text) IS NULL))");
}

QString PgDialect::insertReturning(const QString& insert, const QStringList& columns) const
{
    return insert + QStringLiteral(" RETURNING ") + columns.join(u',');
}

// There is nothing to read afterwards, because the insert itself answers through RETURNING.
QString PgDialect::readInsertedSql(const QString&, const QStringList&) const
{
    return QString();
}

// The lock lasts until the transaction ends, so it has to follow BEGIN; on its own it would be
// released as soon as its statement finished. PgEngine::prepare recognises the first entry by its
// exact text and counts it as a write.
QStringList PgDialect::beginWrite() const
{
    return {QStringLiteral("BEGIN"),
            QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(WriteLockKey)};
}

// The reads of the transaction share one snapshot, taken by its first query, so later commits of
// other sessions do not show between them.
QString PgDialect::beginRead() const
{
    return QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ");
}

// The catalog answers in the template's spelling through the name dictionary the schema brings.
QString PgDialect::tablesSql() const
{
    // Lists ordinary and partitioned tables. A name without a dictionary entry falls back to the
    // catalog's own, and COLLATE "C" sorts by bytes whatever the database's locale.
    return QStringLiteral(
        "SELECT COALESCE(n.spelling, c.relname) AS name FROM pg_class c "
        "JOIN pg_namespace s ON s.oid = c.relnamespace AND s.nspname = 'public' "
        "LEFT JOIN velmo.names n ON n.lname = c.relname "
        "WHERE c.relkind IN ('r', 'p') ORDER BY COALESCE(n.spelling, c.relname) COLLATE \"C\"");
}

QString PgDialect::relationSql() const
{
    return QStringLiteral(
        "SELECT COALESCE(n.spelling, c.relname) AS name FROM pg_class c "
        "JOIN pg_namespace s ON s.oid = c.relnamespace AND s.nspname = 'public' "
        "LEFT JOIN velmo.names n ON n.lname = c.relname "
        "WHERE c.relkind IN ('r', 'p', 'v', 'm') AND c.relname = lower(CAST(:name AS text))");
}

// pk is the column's place in the primary key counted from 1, or 0 outside it: a key (a, b) gives
// 1 and 2. The session's temporary tables are found as well.
QString PgDialect::columnsSql() const
{
    return QStringLiteral(
        "SELECT COALESCE(d.spelling, n.spelling, a.attname) AS name, "
        "COALESCE(d.decl, format_type(a.atttypid, a.atttypmod)) AS type, "
        "CASE WHEN a.attnotnull THEN 1 ELSE 0 END AS \"notnull\", "
        "pg_get_expr(ad.adbin, ad.adrelid) AS dflt_value, "
        "COALESCE((SELECT k.seq FROM pg_index i CROSS JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(att, seq) "
        "WHERE i.indrelid = c.oid AND i.indisprimary AND k.att = a.attnum), 0) AS pk "
        "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
        "JOIN pg_namespace s ON s.oid = c.relnamespace AND (s.nspname = 'public' OR s.oid = pg_my_temp_schema()) "
        "LEFT JOIN pg_attrdef ad ON ad.adrelid = a.attrelid AND ad.adnum = a.attnum "
        "LEFT JOIN velmo.names n ON n.lname = a.attname "
        "LEFT JOIN velmo.decls d ON d.tname = c.relname AND d.cname = a.attname "
        "WHERE c.relname = lower(CAST(:name AS text)) AND a.attnum > 0 AND NOT a.attisdropped "
        "ORDER BY a.attnum");
}

bool PgDialect::autoNumbered(const ColumnInfo& column, int keyColumns) const
{
    // The schema makes a single-column INTEGER key an identity column.
    return keyColumns == 1 && column.primaryKeyIndex == 1
           && column.declaredType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
}

QString PgDialect::continueNumberingSql(const QString& table, const QString& column) const
{
    // An identity column's sequence never goes back by itself.
    const QString t = table.toLower(), c = column.toLower();
    // The names are spliced into the text below both inside quotes and bare, so anything but a
    // plain identifier is refused first.
    if (!isPlainIdentifier(t) || !isPlainIdentifier(c)) throw DbError(QStringLiteral("名称不合法: %1.%2").arg(table, column));
    // The false makes the given number the next one drawn: a highest key of 41 gives 42, and an
    // empty table starts at 1.
    return QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), COALESCE(max(%2), 0) + 1, false) FROM %1")
        .arg(t, c);
}

QString PgDialect::indexesSql() const
{
    return QStringLiteral(
        "SELECT COALESCE(n.spelling, ic.relname) AS name, CASE WHEN i.indisunique THEN 1 ELSE 0 END AS \"unique\" "
        "FROM pg_index i JOIN pg_class ic ON ic.oid = i.indexrelid JOIN pg_class c ON c.oid = i.indrelid "
        "JOIN pg_namespace s ON s.oid = c.relnamespace AND (s.nspname = 'public' OR s.oid = pg_my_temp_schema()) "
        "LEFT JOIN velmo.names n ON n.lname = ic.relname "
        "WHERE c.relname = lower(CAST(:name AS text)) AND NOT i.indisprimary "
        "ORDER BY COALESCE(n.spelling, ic.relname) COLLATE \"C\"");
}

// Rows follow the index's own column order. An expression entry has number 0 in indkey, which
// matches no attribute, so it drops out at the join.
QString PgDialect::indexColumnsSql() const
{
    return QStringLiteral(
        "SELECT COALESCE(n.spelling, a.attname) AS name FROM pg_class ic "
        "JOIN pg_namespace s ON s.oid = ic.relnamespace AND (s.nspname = 'public' OR s.oid = pg_my_temp_schema()) "
        "JOIN pg_index i ON i.indexrelid = ic.oid "
        "CROSS JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(att, seq) "
        "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.att "
        "LEFT JOIN velmo.names n ON n.lname = a.attname "
        "WHERE ic.relname = lower(CAST(:name AS text)) ORDER BY k.seq");
}

// Both terms are needed: an ALTER that rewrites a row leaves the count alone but raises the newest
// xmin, while a DROP may leave that xmin as it was but lowers the count.
QString PgDialect::schemaVersionSql() const
{
    // Any change of a relation rewrites its catalog row; a dropped one lowers the count.
    return QStringLiteral("SELECT (SELECT count(*) FROM pg_class) * 1000003 "
                          "+ (SELECT COALESCE(max(CAST(CAST(xmin AS text) AS bigint)), 0) FROM pg_class) AS schema");
}

} // namespace db::pg
