/*
 * Judges SQL text by its tokens against numbered portability rules, and collects such text from
 * C++ source and SQL scripts. breaches() tokenizes a text once and hands the same list to four
 * independent checks, which append to one result; the parenthesis depth stored in each token lets
 * them tell query levels apart without a parser. literalsOf() and viewsOf() yield texts with their
 * file and line, and looksLikeSql() picks out those that resemble SQL. Nothing is kept between
 * calls except constant tables built on first use. Where a piece is filled in at run time, the
 * column checks hold back.
 */
#include "tests/platform/db/PortableSql.h"

#include <QRegularExpression>

namespace sqlguard {

// The array index is the rule number that the checks put into a Breach, so the order of the
// entries must not change. The empty entry at 0 makes numbering start at 1, and a number outside
// the table gives an empty text.
QString ruleText(int rule)
{
    // Some rules span several adjacent literals that the language joins into one entry. A comma
    // added between them would shift the number of each rule that follows.
    static const char* const rules[] = {
        "",
        "COALESCE, never IFNULL or TOTAL",
        "text search only through db::Condition (contains, startsWith, like): no instr, GLOB or LIKE on a typed value",
        "ON CONFLICT (...) DO NOTHING, never INSERT OR IGNORE, INSERT OR REPLACE or REPLACE INTO",
        "an alias on every subquery in FROM or JOIN",
        "every selected column that is not aggregated is in the GROUP BY",
        "rounding only through RoundEven(x, n), division through NULLIF(d, 0), CAST ... AS BIGINT",
        "flags compared with 0 and 1, never TRUE or FALSE and never a bare flag",
        "multi-row results ordered by a unique key, with NULLS FIRST or NULLS LAST where empty values sort, "
        "and after SELECT DISTINCT only by what is selected",
        "one spelling per name, the template's, written plain: no backquotes, brackets or COLLATE",
        "no error caught and carried on inside a write transaction",
        "the catalog only through the layer's calls and no other engine-only form: no PRAGMA, sqlite_ "
        "tables, rowid, ==, IS between values (IS NOT DISTINCT FROM), date(), typeof(), group_concat() "
        "or two-argument min() and max()",
    };
    return rule > 0 && rule < int(std::size(rules)) ? QString::fromLatin1(rules[rule]) : QString();
}

// Returns the known spellings of a word when it is written in none of them, and an empty list when
// the word is right or unknown. With GoodsId as the known name, "goodsID" gives GoodsId, while
// "GoodsId" and a word absent from the names give nothing.
QStringList Spellings::misspelled(const QString& word) const
{
    // The lookup is by lower case, so words that differ only in case meet under one key.
    const auto it = m_names.constFind(word.toLower());
    if (it == m_names.constEnd() || it->contains(word)) return {};
    QStringList out(it->begin(), it->end());
    out.sort();
    return out;
}

namespace {

// The quoting styles are kept apart because checkForms() reports backquotes and brackets as such,
// while a name in double quotes is only checked for its spelling.
enum class Kind { Word, Quoted, Backquoted, Bracketed, String, Number, Param, Placeholder, Punct };

// For quoted kinds the text holds what stands between the quotes. In "f(a)" the tokens f, ( and )
// have depth 0 and a has depth 1, so a pair of parentheses shares the depth of what surrounds it.
struct Token {
    Kind kind;
    QString text;
    QString upper; // words only
    int depth = 0; // parentheses around the token ('(' and ')' count as outside)
};

// Letters are those of Unicode, so a Chinese name is a word too. A '$' may continue a word but not
// start one, since at the start it marks a parameter.
bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Splits SQL in one pass from left to right, dropping blanks and comments, so that the checks can
// look at neighbours by index. An unclosed comment, string or quoted name runs to the end of the
// text and does not raise an error.
QList<Token> tokenize(const QString& s)
{
    QList<Token> out;
    int depth = 0;
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto push = [&](Kind k, const QString& text) {
        Token t{k, text, k == Kind::Word ? text.toUpper() : QString(), depth};
        // The depth rises after '(' has been stored and falls before ')' is stored, which gives
        // both the outer depth.
        if (text == u"(") ++depth;
        if (text == u")") t.depth = --depth;
        out.append(t);
    };
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
            while (i < n && s.at(i) != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
            const qsizetype e = s.indexOf(QStringLiteral("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (s.at(j) == close) {
                    // A doubled quote belongs to the text and does not end it: 'O''Neil' becomes
                    // one token, with both quotes kept in it. A bracketed name has no such form
                    // and ends at the first ']'.
                    if (close != u']' && j + 1 < n && s.at(j + 1) == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const Kind k = c == u'\'' ? Kind::String : c == u'"' ? Kind::Quoted : c == u'`' ? Kind::Backquoted : Kind::Bracketed;
            push(k, s.mid(i + 1, j - i - 1));
            i = j + 1;
        } else if (isWordStart(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(s.at(j))) ++j;
            push(Kind::Word, s.mid(i, j - i));
            i = j;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s.at(i + 1).isDigit())) {
            qsizetype j = i;
            while (j < n && (s.at(j).isDigit() || s.at(j) == u'.')) ++j;
            // The exponent is part of the number, so 1.5e-3 is one token and its minus sign is not
            // taken for an operator.
            if (j < n && (s.at(j) == u'e' || s.at(j) == u'E')) {
                ++j;
                if (j < n && (s.at(j) == u'+' || s.at(j) == u'-')) ++j;
                while (j < n && s.at(j).isDigit()) ++j;
            }
            push(Kind::Number, s.mid(i, j - i));
            i = j;
        } else if ((c == u':' || c == u'@' || c == u'$') && i + 1 < n && isWordStart(s.at(i + 1))) {
            // The prefix stays in the token, as in ":id". A colon that no word follows ends up as
            // punctuation.
            qsizetype j = i + 1;
            while (j < n && isWordChar(s.at(j))) ++j;
            push(Kind::Param, s.mid(i, j - i));
            i = j;
        } else if (c == u'?') {
            qsizetype j = i + 1;
            while (j < n && s.at(j).isDigit()) ++j;
            push(Kind::Param, s.mid(i, j - i));
            i = j;
        } else if (c == u'%' && i + 1 < n && s.at(i + 1).isDigit()) {
            // A QString::arg place: a name or a piece of SQL filled in at run time.
            qsizetype j = i + 1;
            while (j < n && s.at(j).isDigit()) ++j;
            push(Kind::Placeholder, s.mid(i, j - i));
            i = j;
        } else {
            // Two-character operators are tried before single ones; otherwise "<=" would fall into
            // "<" and "=", and the test for "==" in checkForms() would never match.
            static const QStringList pairs = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                              QStringLiteral("!="), QStringLiteral("||"), QStringLiteral("==")};
            const QString two = s.mid(i, 2);
            if (pairs.contains(two)) {
                push(Kind::Punct, two);
                i += 2;
            } else {
                push(Kind::Punct, QString(c));
                ++i;
            }
        }
    }
    return out;
}

// The kind is compared as well, so a string 'FROM' or a quoted "FROM" is not mistaken for the
// keyword. The word to compare with must be passed in upper case.
bool isWord(const Token& t, const char* upper)
{
    return t.kind == Kind::Word && t.upper == QLatin1String(upper);
}

bool isPunct(const Token& t, const char* text)
{
    return t.kind == Kind::Punct && t.text == QLatin1String(text);
}

// Words that are syntax or type names and not names of columns, tables or aliases. The spelling
// check, the search for implicit aliases and refsOf() all rely on this set: a word added here is
// no longer seen by them as a column or an alias.
const QSet<QString>& keywords()
{
    static const QSet<QString> words = [] {
        QSet<QString> w;
        for (const char* k :
             {"SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "NULL", "IS", "IN", "AS", "CASE", "WHEN", "THEN", "ELSE",
              "END", "DISTINCT", "BETWEEN", "LIKE", "ESCAPE", "EXISTS", "ON", "JOIN", "LEFT", "RIGHT", "INNER", "OUTER",
              "CROSS", "FULL", "NATURAL", "USING", "GROUP", "BY", "ORDER", "HAVING", "LIMIT", "OFFSET", "UNION", "ALL",
              "EXCEPT", "INTERSECT", "INSERT", "INTO", "VALUES", "UPDATE", "SET", "DELETE", "DEFAULT", "ASC", "DESC",
              "NULLS", "FIRST", "LAST", "CAST", "COLLATE", "TRUE", "FALSE", "CONFLICT", "DO", "NOTHING", "RETURNING",
              "WITH", "RECURSIVE", "REPLACE", "IGNORE", "ABORT", "FAIL", "ROLLBACK", "BEGIN", "COMMIT", "IMMEDIATE",
              "DEFERRED", "EXCLUSIVE", "TRANSACTION", "SAVEPOINT", "RELEASE", "TO", "PRAGMA", "OVER", "PARTITION",
              "FILTER", "WINDOW", "ROWS", "RANGE", "INTEGER", "BIGINT", "INT", "REAL", "TEXT", "NUMERIC", "DOUBLE",
              "PRECISION", "FLOAT", "DECIMAL", "VARCHAR", "CHAR", "DATE", "ISNULL", "NOTNULL", "GLOB", "REGEXP",
              "MATCH", "DISTINCT", "VIEW", "TABLE", "INDEX", "CREATE", "DROP", "ALTER", "IF", "PRIMARY", "KEY",
              "UNIQUE", "REFERENCES", "CHECK", "CONSTRAINT", "FOREIGN", "TEMP", "TEMPORARY", "TRIGGER", "EACH",
              "ROW", "FOR", "NOCASE", "BINARY", "RTRIM"})
            w.insert(QString::fromLatin1(k));
        return w;
    }();
    return words;
}

// Calls whose arguments need not be grouped. MIN and MAX belong here only with a single argument,
// which refsOf() tests separately.
const QSet<QString>& aggregates()
{
    static const QSet<QString> a = {QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("MIN"),
                                    QStringLiteral("MAX"), QStringLiteral("AVG"), QStringLiteral("TOTAL"),
                                    QStringLiteral("GROUP_CONCAT"), QStringLiteral("STRING_AGG")};
    return a;
}

// The index of the ')' that closes the '(' at open, or the end.
qsizetype closing(const QList<Token>& t, qsizetype open)
{
    // Nested pairs lie deeper, so the first ')' of equal depth is the partner. For an unclosed
    // parenthesis the result is the size of the list, which callers must not use as an index.
    for (qsizetype k = open + 1; k < t.size(); ++k)
        if (isPunct(t[k], ")") && t[k].depth == t[open].depth) return k;
    return t.size();
}

// Arguments of a call at the top level of its parentheses.
int argumentCount(const QList<Token>& t, qsizetype open)
{
    const qsizetype close = closing(t, open);
    // Empty parentheses have to be told apart first, because the count below starts at one.
    if (close == open + 1) return 0;
    int n = 1;
    // Commas of nested calls lie deeper and do not count: max(a, f(b, c)) has two arguments.
    for (qsizetype k = open + 1; k < close; ++k)
        if (isPunct(t[k], ",") && t[k].depth == t[open].depth + 1) ++n;
    return n;
}

// Looks only at the shape, a word before '(', so "IN (" and "VALUES (" qualify as well. Callers
// therefore also compare the word itself or consult keywords().
bool isCall(const QList<Token>& t, qsizetype i)
{
    return t[i].kind == Kind::Word && i + 1 < t.size() && isPunct(t[i + 1], "(");
}

// Looks at single tokens and their close neighbours, without regard to query structure. The chain
// of conditions gives a word at most one breach for its form; the spelling test after it is
// separate and can add another.
void checkForms(const QList<Token>& t, const Spellings& spellings, QList<Breach>* out)
{
    auto add = [out](int rule, const QString& detail) { out->append(Breach{rule, detail}); };
    static const QSet<QString> engineFunctions = {
        QStringLiteral("DATE"),         QStringLiteral("TIME"),          QStringLiteral("DATETIME"),
        QStringLiteral("JULIANDAY"),    QStringLiteral("STRFTIME"),      QStringLiteral("UNIXEPOCH"),
        QStringLiteral("TYPEOF"),       QStringLiteral("GROUP_CONCAT"),  QStringLiteral("PRINTF"),
        QStringLiteral("IIF"),          QStringLiteral("LIKELIHOOD"),    QStringLiteral("RANDOMBLOB"),
        QStringLiteral("ZEROBLOB"),     QStringLiteral("HEX"),           QStringLiteral("QUOTE"),
        QStringLiteral("CHANGES"),      QStringLiteral("TOTAL_CHANGES"), QStringLiteral("LAST_INSERT_ROWID"),
        QStringLiteral("SQLITE_VERSION"), QStringLiteral("CHAR"),        QStringLiteral("UNICODE")};
    for (qsizetype i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        const bool call = isCall(t, i);
        // In this switch `continue` goes on to the next token of the loop, while `break` leads a
        // word on to the tests below.
        switch (k.kind) {
        case Kind::Backquoted:
            add(9, QStringLiteral("`%1`").arg(k.text));
            continue;
        case Kind::Bracketed:
            add(9, QStringLiteral("[%1]").arg(k.text));
            continue;
        case Kind::Punct:
            if (k.text == u"==") add(11, QStringLiteral("=="));
            // The divisor is judged by its first token: "x / 2" and "x / NULLIF(n, 0)" pass, while
            // "x / n", "x / 0" and a divisor in parentheses are reported.
            if (k.text == u"/" && i + 1 < t.size()) {
                const Token& d = t[i + 1];
                const bool constant = d.kind == Kind::Number && d.text.toDouble() != 0;
                if (!constant && !isWord(d, "NULLIF")) add(6, QStringLiteral("/ %1").arg(d.text));
            }
            continue;
        case Kind::Word:
            break;
        default:
            continue;
        }
        const QString& w = k.upper;
        // From here on the order of the conditions counts, as the first one that holds ends the
        // chain. Testing for a call lets a column that merely bears a function's name through.
        if (call && (w == u"IFNULL" || w == u"TOTAL")) add(1, k.text + u'(');
        else if (call && w == u"INSTR") add(2, k.text + u'(');
        else if (w == u"GLOB" || w == u"REGEXP" || w == u"MATCH") add(2, k.text);
        else if (w == u"LIKE" && i + 1 < t.size() && t[i + 1].kind == Kind::Param) add(2, k.text + u' ' + t[i + 1].text);
        else if (w == u"INSERT" && i + 1 < t.size() && isWord(t[i + 1], "OR")) add(3, QStringLiteral("INSERT OR ") + (i + 2 < t.size() ? t[i + 2].text : QString()));
        else if (w == u"REPLACE" && i + 1 < t.size() && isWord(t[i + 1], "INTO")) add(3, QStringLiteral("REPLACE INTO"));
        else if (call && w == u"ROUND") add(6, k.text + u'(');
        else if (w == u"CAST" && call) {
            // The target type is taken from the last token before the closing parenthesis. CAST(x
            // AS INTEGER) is reported and CAST(x AS BIGINT) passes, as does VARCHAR(20), whose
            // last token is a parenthesis. Without a closing one, the last token of the text is
            // looked at, so the index stays in range.
            const qsizetype close = closing(t, i + 1);
            const Token& type = t[close - 1];
            if (type.kind == Kind::Word && (type.upper == u"INTEGER" || type.upper == u"INT" || type.upper == u"REAL"
                                            || type.upper == u"FLOAT"))
                add(6, QStringLiteral("CAST(... AS %1)").arg(type.text));
        } else if (w == u"TRUE" || w == u"FALSE") add(7, k.text);
        else if (w == u"COLLATE") add(9, QStringLiteral("COLLATE ") + (i + 1 < t.size() ? t[i + 1].text : QString()));
        else if (w == u"PRAGMA" || w.startsWith(u"PRAGMA_") || w.startsWith(u"SQLITE_")) add(11, k.text);
        else if (!call && (w == u"ROWID" || w == u"_ROWID_" || w == u"OID")) add(11, k.text);
        else if (call && engineFunctions.contains(w)) add(11, k.text + u'(');
        else if (call && (w == u"MIN" || w == u"MAX") && argumentCount(t, i + 1) > 1) add(11, k.text + QStringLiteral("(a, b)"));
        else if (w == u"IS" && i + 1 < t.size()) {
            // After IS, the words NULL, NOT and DISTINCT are accepted here, and so are TRUE and
            // FALSE, which rule 7 reports at their own token. Anything else compares two values:
            // "a IS b" is reported, and so is "a IS NOT b".
            const Token& n = t[i + 1];
            if (!isWord(n, "NULL") && !isWord(n, "NOT") && !isWord(n, "DISTINCT") && !isWord(n, "TRUE")
                && !isWord(n, "FALSE"))
                add(11, QStringLiteral("IS ") + n.text);
            else if (isWord(n, "NOT") && i + 2 < t.size() && !isWord(t[i + 2], "NULL") && !isWord(t[i + 2], "DISTINCT"))
                add(11, QStringLiteral("IS NOT ") + t[i + 2].text);
        } else if (w == u"LIMIT" && i + 2 < t.size() && isPunct(t[i + 2], ",")) add(11, QStringLiteral("LIMIT a, b"));
        // Names: a word that the template knows in another spelling. Function names and keywords
        // are not names; a word after '.' or alone is.
        if (!call && !keywords().contains(w)) {
            const QStringList known = spellings.misspelled(k.text);
            if (!known.isEmpty()) add(9, QStringLiteral("%1 (the template spells %2)").arg(k.text, known.join(u'/')));
        }
    }
    // Quoted names need a loop of their own because the switch above skips that kind. Their
    // breaches therefore follow those of all other forms.
    for (const Token& k : t)
        if (k.kind == Kind::Quoted) {
            const QStringList known = spellings.misspelled(k.text);
            if (!known.isEmpty()) add(9, QStringLiteral("\"%1\" (the template spells %2)").arg(k.text, known.join(u'/')));
        }
}

// Tells whether the token after a subquery's ')' shows that no alias is there: a word that opens
// the next part of the statement, or punctuation. AS is not in the list, so "(...) AS x" passes
// just like "(...) x".
bool endsFromItem(const Token& t)
{
    static const QSet<QString> after = {
        QStringLiteral("WHERE"), QStringLiteral("GROUP"),  QStringLiteral("ORDER"),   QStringLiteral("LIMIT"),
        QStringLiteral("JOIN"),  QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),   QStringLiteral("INNER"),
        QStringLiteral("CROSS"), QStringLiteral("ON"),     QStringLiteral("UNION"),   QStringLiteral("EXCEPT"),
        QStringLiteral("INTERSECT"), QStringLiteral("HAVING"), QStringLiteral("USING"), QStringLiteral("NATURAL"),
        QStringLiteral("FULL"),  QStringLiteral("OUTER"),  QStringLiteral("WINDOW"),  QStringLiteral("SET")};
    if (t.kind == Kind::Word) return after.contains(t.upper);
    return t.kind == Kind::Punct; // ')' ',' ';' ...
}

// A subquery that is a FROM item needs a name of its own on every engine but SQLite.
void checkSubqueryAliases(const QList<Token>& t, QList<Breach>* out)
{
    // Needed for the comma: in "FROM a, (SELECT ...)" the subquery is a FROM item, in "SELECT a,
    // (SELECT ...)" it is a value. Keeping the clause by depth stops the keywords inside a
    // subquery from overwriting that of the query around it.
    QHash<int, QString> clause; // the last clause keyword at each depth
    for (qsizetype i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.kind == Kind::Word
            && (k.upper == u"SELECT" || k.upper == u"FROM" || k.upper == u"WHERE" || k.upper == u"GROUP"
                || k.upper == u"ORDER" || k.upper == u"HAVING" || k.upper == u"SET" || k.upper == u"VALUES"
                || k.upper == u"ON" || k.upper == u"LIMIT"))
            clause[k.depth] = k.upper;
        if (!isPunct(k, "(") || i == 0 || i + 1 >= t.size()) continue;
        if (!isWord(t[i + 1], "SELECT") && !isWord(t[i + 1], "WITH") && !isWord(t[i + 1], "VALUES")) continue;
        const Token& before = t[i - 1];
        const bool fromItem = isWord(before, "FROM") || isWord(before, "JOIN")
                              || (isPunct(before, ",") && clause.value(k.depth) == u"FROM");
        if (!fromItem) continue;
        const qsizetype close = closing(t, i);
        // The end of the text right after the subquery also means that the alias is absent.
        if (close + 1 >= t.size() || endsFromItem(t[close + 1]))
            out->append(Breach{4, QStringLiteral("(%1 ...) without an alias").arg(t[i + 1].text)});
    }
}

// Builds a normal form for comparing expressions: words and quoted names in upper case, tokens
// separated by one space. "g.Price" and "G . PRICE" both become "G . PRICE", while string literals
// keep their case.
QString joined(const QList<Token>& t, qsizetype from, qsizetype to)
{
    QStringList parts;
    for (qsizetype k = from; k < to; ++k)
        parts << (t[k].kind == Kind::Word ? t[k].upper : t[k].kind == Kind::Quoted ? t[k].text.toUpper() : t[k].text);
    return parts.join(u' ');
}

// A half-open range into the token list, not a copy, so it has meaning only together with that
// list.
struct Item {
    qsizetype from, to; // tokens of the expression, the alias left out
    QString alias;
};

// Splits [from, to) at the commas of the given depth and, when asked, takes each part's alias off.
QList<Item> items(const QList<Token>& t, qsizetype from, qsizetype to, int depth, bool aliases = true)
{
    QList<Item> out;
    qsizetype start = from;
    // The loop runs up to and including `to`, so that the last part is closed without a comma
    // after it; the token there is not read. An empty range yields one empty item.
    for (qsizetype k = from; k <= to; ++k) {
        if (k < to && !(isPunct(t[k], ",") && t[k].depth == depth)) continue;
        Item it{start, k, QString()};
        // "Price AS P" is three tokens: P becomes the alias, and the range shrinks to Price alone.
        if (aliases && k - start >= 3 && isWord(t[k - 2], "AS")) {
            it.alias = t[k - 1].text.toUpper();
            // For an alias without AS the token before it must be able to end an expression.
            // "count(*) n" gives the alias n, while in "g.Name" the dot comes before the last
            // word, so nothing is taken off.
            it.to = k - 2;
        } else if (aliases && k - start >= 2 && (t[k - 1].kind == Kind::Word || t[k - 1].kind == Kind::Quoted)
                   && !keywords().contains(t[k - 1].upper)
                   && (t[k - 2].kind == Kind::Word || t[k - 2].kind == Kind::Quoted || isPunct(t[k - 2], ")")
                       || t[k - 2].kind == Kind::Number || t[k - 2].kind == Kind::String)
                   && !isWord(t[k - 2], "CASE") && !isPunct(t[k - 2], ".")) {
            it.alias = t[k - 1].text.toUpper();
            it.to = k - 1;
        }
        out.append(it);
        start = k + 1;
    }
    return out;
}

// What an expression reads outside aggregates and scalar subqueries, which is the part that
// grouping has to cover.
struct Refs {
    QStringList columns; // upper case, qualified when written so
    bool aggregated = false;
    bool star = false;
    bool unknown = false; // a run-time piece (%1) whose contents cannot be judged
};

Refs refsOf(const QList<Token>& t, qsizetype from, qsizetype to)
{
    Refs r;
    for (qsizetype k = from; k < to; ++k) {
        const Token& x = t[k];
        if (x.kind == Kind::Placeholder) r.unknown = true;
        // A star means all columns only at the start of the expression or after a dot; elsewhere
        // it is a multiplication.
        if (isPunct(x, "*") && (k == from || isPunct(t[k - 1], "."))) r.star = true;
        if (isPunct(x, "(") && k + 1 < to && isWord(t[k + 1], "SELECT")) {
            // Setting k to the closing parenthesis skips the whole subquery, whose columns belong
            // to its own level.
            k = closing(t, k); // a scalar subquery stands for one value
            continue;
        }
        // The arguments of an aggregate are skipped. MIN or MAX with two arguments works on one
        // row, so it is treated as an ordinary function and its arguments are collected as
        // columns.
        if (x.kind == Kind::Word && isCall(t, k) && aggregates().contains(x.upper)
            && !((x.upper == u"MIN" || x.upper == u"MAX") && argumentCount(t, k + 1) > 1)) {
            r.aggregated = true;
            k = closing(t, k + 1);
            continue;
        }
        const bool name = (x.kind == Kind::Word && !keywords().contains(x.upper) && !isCall(t, k)) || x.kind == Kind::Quoted;
        if (!name) continue;
        if (k > from && isPunct(t[k - 1], ".")) continue; // taken with its qualifier
        QString ref = x.kind == Kind::Quoted ? x.text.toUpper() : x.upper;
        // "g.Name" is recorded once, as G.NAME: the qualifier takes the name along, and the test
        // for a preceding dot passes over the name when the loop reaches it.
        if (k + 2 < to && isPunct(t[k + 1], ".") && (t[k + 2].kind == Kind::Word || t[k + 2].kind == Kind::Quoted))
            ref += u'.' + (t[k + 2].kind == Kind::Word ? t[k + 2].upper : t[k + 2].text.toUpper());
        r.columns << ref;
    }
    return r;
}

QString bare(const QString& ref)
{
    const qsizetype dot = ref.lastIndexOf(u'.');
    return dot < 0 ? ref : ref.mid(dot + 1);
}

// The clauses of the query level that the SELECT at `select` opens, up to its end: the closing
// parenthesis, a ';' or a set operator (UNION, EXCEPT, INTERSECT).
struct Level {
    qsizetype from = -1, groupBy = -1, orderBy = -1; // the FROM keyword, the first terms of GROUP BY and ORDER BY
    qsizetype end = 0;
    bool setOperator = false; // the level ends at one
};

// Reads only tokens at the depth of the SELECT itself, so the clauses of subqueries and an ORDER
// BY inside OVER (...) do not count for this level.
Level levelOf(const QList<Token>& t, qsizetype select)
{
    const int depth = t[select].depth;
    Level level;
    level.end = t.size();
    for (qsizetype k = select + 1; k < t.size(); ++k) {
        const Token& x = t[k];
        // The closing parenthesis carries the outer depth and so lies below the level, which ends
        // the search.
        if (x.depth < depth || (isPunct(x, ")") && x.depth == depth - 1)) {
            level.end = k;
            break;
        }
        if (x.depth != depth) continue;
        // Set anew for each token at this depth, but true only when the loop stops right after, so
        // the flag says that a set operator ended the level.
        level.setOperator = isWord(x, "UNION") || isWord(x, "EXCEPT") || isWord(x, "INTERSECT");
        if (isPunct(x, ";") || level.setOperator) {
            level.end = k;
            break;
        }
        // Only the first FROM is kept, since a later IS DISTINCT FROM in the conditions contains
        // the same word.
        if (level.from < 0 && isWord(x, "FROM")) level.from = k;
        const bool by = k + 1 < t.size() && isWord(t[k + 1], "BY");
        if (by && isWord(x, "GROUP")) level.groupBy = k + 2;
        if (by && isWord(x, "ORDER")) level.orderBy = k + 2;
    }
    return level;
}

// Every query level with GROUP BY (or with aggregates): a selected column that is neither
// aggregated nor grouped is an error on engines other than SQLite.
void checkGrouping(const QList<Token>& t, QList<Breach>* out)
{
    // Each SELECT is judged as a level of its own, so subqueries get their turn when the loop
    // reaches them.
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!isWord(t[i], "SELECT")) continue;
        const int depth = t[i].depth;
        const Level level = levelOf(t, i);
        const qsizetype from = level.from, groupBy = level.groupBy, end = level.end;
        if (from < 0) continue;
        qsizetype first = i + 1;
        // DISTINCT or ALL would otherwise become part of the first selected expression and spoil
        // its comparison with the grouped terms.
        if (first < from && (isWord(t[first], "DISTINCT") || isWord(t[first], "ALL"))) ++first;
        const QList<Item> selected = items(t, first, from, depth);
        // Three views of the grouped terms: columns as written, columns without qualifier, and
        // whole expressions in the form of joined(). The last lets "SELECT a + b ... GROUP BY a +
        // b" match as a unit.
        QSet<QString> grouped, groupedBare, groupedText;
        bool groupUnknown = false;
        if (groupBy >= 0) {
            qsizetype stop = groupBy;
            while (stop < end
                   && !(t[stop].depth == depth
                        && (isWord(t[stop], "HAVING") || isWord(t[stop], "ORDER") || isWord(t[stop], "LIMIT")
                            || isWord(t[stop], "WINDOW"))))
                ++stop;
            // Aliases are not looked for here, because a GROUP BY term has none.
            for (const Item& g : items(t, groupBy, stop, depth, false)) {
                qsizetype last = g.to;
                while (last > g.from && t[last - 1].kind == Kind::Word
                       && (t[last - 1].upper == u"ASC" || t[last - 1].upper == u"DESC" || t[last - 1].upper == u"NOCASE"
                           || t[last - 1].upper == u"COLLATE"))
                    --last;
                if (last > g.from && isWord(t[last - 1], "COLLATE")) --last;
                groupedText.insert(joined(t, g.from, last));
                const Refs gr = refsOf(t, g.from, last);
                groupUnknown = groupUnknown || gr.unknown;
                for (const QString& c : gr.columns) {
                    grouped.insert(c);
                    groupedBare.insert(bare(c));
                }
            }
        }
        bool anyAggregate = false;
        // Holds pointers into `selected`, which must stay unchanged as long as this list is in
        // use.
        QList<std::pair<const Item*, Refs>> plain;
        for (const Item& s : selected) {
            Refs r = refsOf(t, s.from, s.to);
            anyAggregate = anyAggregate || r.aggregated;
            plain.append({&s, r});
        }
        if (groupBy < 0 && !anyAggregate) continue;
        // Without GROUP BY a text may be a piece that a GROUP BY follows at run time: it is judged
        // only when a clause that comes after grouping (or the end of a subquery) shows it whole.
        if (groupBy < 0) {
            // "SELECT Id, count(*) FROM T" alone is passed over; with ORDER BY after it, or closed
            // by a parenthesis, the same text is judged and Id is reported.
            bool whole = end < t.size() && isPunct(t[end], ")");
            for (qsizetype k = from; k < end && !whole; ++k)
                whole = t[k].depth == depth && (isWord(t[k], "ORDER") || isWord(t[k], "HAVING") || isWord(t[k], "LIMIT"));
            if (!whole) continue;
        }
        // A grouped term filled in at run time may name any column, so nothing can be said about
        // this level.
        if (groupUnknown) continue;
        for (const auto& [s, r] : plain) {
            if (r.unknown) continue;
            if (groupedText.contains(joined(t, s->from, s->to))) continue;
            // Grouping by the alias of a selected expression covers the expression as a whole.
            if (!s->alias.isEmpty() && (grouped.contains(s->alias) || groupedText.contains(s->alias))) continue;
            if (r.star && groupBy >= 0) {
                out->append(Breach{5, QStringLiteral("%1 with GROUP BY").arg(joined(t, s->from, s->to))});
                continue;
            }
            for (const QString& c : r.columns) {
                // A qualifier may be absent on one side: Id matches GROUP BY g.Id, and g.Id
                // matches GROUP BY Id. With different qualifiers, g.Id against s.Id, the column is
                // reported.
                const bool ok = grouped.contains(c) || (!c.contains(u'.') && groupedBare.contains(c))
                                || (c.contains(u'.') && grouped.contains(bare(c)));
                if (!ok) {
                    out->append(Breach{5, QStringLiteral("%1 neither grouped nor aggregated").arg(c)});
                    // One breach for each selected expression is enough, even when several of its
                    // columns are not grouped.
                    break;
                }
            }
        }
    }
}

// SELECT DISTINCT ... ORDER BY: the order may name only what is selected, or the server refuses
// the statement (SQLite sorts by the hidden value).
void checkDistinctOrder(const QList<Token>& t, QList<Breach>* out)
{
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if (!isWord(t[i], "SELECT") || !isWord(t[i + 1], "DISTINCT")) continue;
        const int depth = t[i].depth;
        const Level level = levelOf(t, i);
        const qsizetype from = level.from, orderBy = level.orderBy, end = level.end;
        // In a compound select the order belongs to the whole, not to this branch.
        const bool laterBranch = i > 0 && (isWord(t[i - 1], "UNION") || isWord(t[i - 1], "ALL")
                                           || isWord(t[i - 1], "EXCEPT") || isWord(t[i - 1], "INTERSECT"));
        if (from < 0 || orderBy < 0 || level.setOperator || laterBranch) continue;
        QSet<QString> selected, selectedBare;
        for (const Item& s : items(t, i + 2, from, depth)) {
            const Refs r = refsOf(t, s.from, s.to);
            if (r.star || r.unknown) {
                // An emptied set is the signal for the test after the loop: with a star or a
                // run-time piece the selected columns are not known, and the whole SELECT is
                // skipped.
                selected.clear();
                break;
            }
            selected.insert(joined(t, s.from, s.to));
            if (!s.alias.isEmpty()) selected.insert(s.alias);
            // For a plain column the name without qualifier is kept too, so "SELECT DISTINCT
            // g.Name ... ORDER BY Name" passes. Expressions must match as a whole.
            if (s.to - s.from == 1 || (s.to - s.from == 3 && isPunct(t[s.from + 1], "."))) selectedBare.insert(bare(joined(t, s.from, s.to).remove(u' ')));
        }
        if (selected.isEmpty()) continue;
        qsizetype stop = orderBy;
        while (stop < end && !(t[stop].depth == depth && (isWord(t[stop], "LIMIT") || isWord(t[stop], "OFFSET")))) ++stop;
        for (const Item& o : items(t, orderBy, stop, depth, false)) {
            // Direction and NULLS FIRST or NULLS LAST are taken off the end, because they are not
            // part of what is sorted by.
            qsizetype last = o.to;
            while (last > o.from && t[last - 1].kind == Kind::Word
                   && (t[last - 1].upper == u"ASC" || t[last - 1].upper == u"DESC" || t[last - 1].upper == u"NULLS"
                       || t[last - 1].upper == u"FIRST" || t[last - 1].upper == u"LAST"))
                --last;
            if (last == o.from || refsOf(t, o.from, last).unknown) continue;
            const QString term = joined(t, o.from, last);
            if (last - o.from == 1 && t[o.from].kind == Kind::Number) continue; // a position in the list
            if (selected.contains(term) || selectedBare.contains(bare(QString(term).remove(u' ')))) continue;
            out->append(Breach{8, QStringLiteral("ORDER BY %1 after SELECT DISTINCT without selecting it").arg(term)});
        }
    }
}

} // namespace

// A rough test that also accepts fragments, since SQL is often put together from pieces. A
// statement keyword counts only at the start of the text; the other signs, such as WHERE, "<> 0",
// "= :" or a backquote, count anywhere.
bool looksLikeSql(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("(^\\s*(SELECT|INSERT|UPDATE|DELETE|WITH|PRAGMA|REPLACE|BEGIN|COMMIT|ROLLBACK|SAVEPOINT)\\b)"
                       "|\\bFROM\\s+[A-Za-z_\"`\\[(%]|\\bWHERE\\b|\\bORDER\\s+BY\\b|\\bGROUP\\s+BY\\b|\\bJOIN\\b"
                       "|\\bIS\\s+(NOT\\s+)?NULL\\b|\\b(IFNULL|COALESCE|NULLIF|RoundEven)\\s*\\("
                       "|\\bCOLLATE\\s+NOCASE\\b|<>\\s*0|=\\s*[:?]|`"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

// Breaches come out grouped by check and not by their place in the text, and one text can yield
// several.
QList<Breach> breaches(const QString& sql, const Spellings& spellings)
{
    const QList<Token> t = tokenize(sql);
    QList<Breach> out;
    checkForms(t, spellings, &out);
    checkSubqueryAliases(t, &out);
    checkGrouping(t, &out);
    checkDistinctOrder(t, &out);
    return out;
}

// Walks through C++ source by characters and returns its string literals, with adjacent ones
// joined as the language does and the line of the first one recorded. Comments, preprocessor lines
// and character literals are passed over, but their line breaks must be counted, or the lines
// reported afterwards would be wrong.
QList<SqlText> literalsOf(const QString& source, const QString& file)
{
    QList<SqlText> out;
    const qsizetype n = source.size();
    int line = 1;
    qsizetype i = 0;
    SqlText current;
    bool open = false;    // a text is being joined
    bool between = false; // only blanks and comments since the last literal
    // Can be called at any point: without an open text it adds nothing.
    auto finish = [&] {
        if (open) out.append(current);
        open = false;
    };
    bool lineStart = true;
    while (i < n) {
        const QChar c = source.at(i);
        if (c == u'\n') {
            ++line;
            ++i;
            lineStart = true;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (lineStart && c == u'#') {
            // A preprocessor line (an #include's file name is no text of the program).
            while (i < n && source.at(i) != u'\n') {
                // A backslash at the end of the line continues the directive, so both characters
                // are skipped and the line is counted here.
                if (source.at(i) == u'\\' && i + 1 < n && source.at(i + 1) == u'\n') ++line, ++i;
                ++i;
            }
            finish();
            continue;
        }
        lineStart = false;
        if (c == u'/' && i + 1 < n && source.at(i + 1) == u'/') {
            while (i < n && source.at(i) != u'\n') ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && source.at(i + 1) == u'*') {
            const qsizetype e = source.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = e < 0 ? n : e + 2;
            line += int(QStringView(source).mid(i, stop - i).count(u'\n'));
            i = stop;
            continue;
        }
        // A string literal, with its encoding prefix and raw form.
        qsizetype q = i;
        // Passes over an encoding prefix such as u, U, L or u8. If no quote follows, nothing has
        // been consumed, as i has not moved.
        while (q < n && q - i < 3 && (source.at(q) == u'u' || source.at(q) == u'U' || source.at(q) == u'L' || source.at(q) == u'8'))
            ++q;
        bool raw = false;
        if (q < n && source.at(q) == u'R' && q + 1 < n && source.at(q + 1) == u'"') {
            raw = true;
            ++q;
        }
        // A prefix counts only where a word begins; the last letters of a longer name are not one.
        const bool prefixOk = q == i || !(i > 0 && isWordChar(source.at(i - 1)));
        if (q < n && source.at(q) == u'"' && prefixOk) {
            QString text;
            qsizetype j = q + 1;
            // Saved before the literal is read, because line breaks inside it move the counter on.
            const int startLine = line;
            if (raw) {
                const qsizetype paren = source.indexOf(u'(', j);
                // R"x(...)x" ends at )x" and not at the first quote, so the delimiter is built
                // from what stands between the opening quote and the parenthesis. Escapes are not
                // translated in the raw form.
                const QString delimiter = u')' + source.mid(j, paren - j) + u'"';
                const qsizetype e = source.indexOf(delimiter, paren + 1);
                const qsizetype stop = e < 0 ? n : e;
                text = source.mid(paren + 1, stop - paren - 1);
                line += int(text.count(u'\n'));
                j = stop + delimiter.size();
            } else {
                while (j < n && source.at(j) != u'"') {
                    if (source.at(j) == u'\\' && j + 1 < n) {
                        const QChar e = source.at(j + 1);
                        // \n and \t become the real characters; any other escape gives the
                        // character after the backslash, so \" yields a quote and does not end the
                        // literal.
                        text += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e;
                        j += 2;
                        continue;
                    }
                    if (source.at(j) == u'\n') ++line;
                    text += source.at(j);
                    ++j;
                }
                ++j;
            }
            // "a" "b" becomes ab under the line of "a". If anything else came between them, the
            // earlier text is finished and a new one begins.
            if (open && between) {
                current.text += text;
            } else {
                finish();
                current = SqlText{file, startLine, text};
                open = true;
            }
            between = true;
            i = j;
            continue;
        }
        if (c == u'\'') {
            // A character literal.
            qsizetype j = i + 1;
            while (j < n && source.at(j) != u'\'') j += source.at(j) == u'\\' ? 2 : 1;
            // Skipping the whole literal keeps the quote in '"' from opening a string.
            i = j + 1;
            finish();
            continue;
        }
        if (c == u'(' || c == u')') {
            // QStringLiteral("a" "b") and u"..." inside parentheses still join, "a")+("b" does not.
            if (c == u')') between = false;
            ++i;
            continue;
        }
        // Any other character, such as '+', ',' or the start of a name, ends the text. The rest of
        // a name is then skipped in one go, so that a letter inside it is not tried as a prefix.
        finish();
        between = false;
        ++i;
        while (i < n && isWordChar(source.at(i)) && isWordChar(c)) ++i;
    }
    // A literal at the very end of the source is still open here.
    finish();
    return out;
}

// Cuts each CREATE VIEW statement out of a script, up to and including the first semicolon; one
// without a semicolon is not returned. The pattern runs across line breaks, so a view may span
// many lines.
QList<SqlText> viewsOf(const QString& sql, const QString& file)
{
    QList<SqlText> out;
    static const QRegularExpression view(QStringLiteral("\\bCREATE\\s+VIEW\\b[^;]*;"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (auto it = view.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        // The line number is one more than the count of line breaks before the statement.
        out.append(SqlText{file, int(QStringView(sql).left(m.capturedStart()).count(u'\n')) + 1, m.captured()});
    }
    return out;
}

} // namespace sqlguard
