/*
 * Builds SQL conditions as text with ? marks and keeps the values beside it in the order of the
 * marks, so a value does not become part of the SQL. The factories check the column name and make
 * single comparisons, and the operators join them. At the end appendWhere turns the marks into
 * named parameters :w1, :w2 and so on, and adds the values under the same names. An empty
 * condition stands for no restriction.
 */
#include "platform/db/Condition.h"

#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"

#include <QRegularExpression>

namespace db {

Condition::Condition(const QString& sql, const QVariantList& values) : m_sql(sql), m_values(values)
{
}

// A column name cannot be bound as a parameter, so it is checked before it enters the text.
// "t.name" and "[order no]" pass; "a=1" and "a.b.c" throw.
QString Condition::checkedColumn(const QString& column)
{
    // A column reference: name, table.name, or a bracketed/quoted name; nothing that could
    // carry an operator or a literal.
    static const QRegularExpression re(QStringLiteral(
        "^([A-Za-z_][A-Za-z0-9_]*\\.)?([A-Za-z_][A-Za-z0-9_]*|\"[^\"]+\"|\\[[^\\]]+\\])$"));
    if (!re.match(column).hasMatch())
        throw DbError(QStringLiteral("非法的列名: %1").arg(column));
    return column;
}

Condition Condition::operator&&(const Condition& other) const
{
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    // The parentheses keep each side whole: without them, "a = ? OR b = ?" joined with "c = ?"
    // would bind the AND to b alone. The values are joined left before right, as the marks are.
    return Condition(u'(' + m_sql + QStringLiteral(") AND (") + other.m_sql + u')',
                     m_values + other.m_values);
}

Condition Condition::operator||(const Condition& other) const
{
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    return Condition(u'(' + m_sql + QStringLiteral(") OR (") + other.m_sql + u')',
                     m_values + other.m_values);
}

Condition Condition::negated() const
{
    // The negation of no restriction stays no restriction; it does not turn into a condition that
    // matches nothing.
    if (isEmpty()) return *this;
    return Condition(QStringLiteral("NOT (") + m_sql + u')', m_values);
}

Condition Condition::compare(const QString& column, const QString& op, const QVariant& value)
{
    static const QStringList ops = {QStringLiteral("="),  QStringLiteral("<>"),
                                    QStringLiteral("<"),  QStringLiteral(">"),
                                    QStringLiteral("<="), QStringLiteral(">=")};
    // The operator goes into the text unbound, hence the fixed list.
    if (!ops.contains(op)) throw DbError(QStringLiteral("非法的比较符: %1").arg(op));
    return Condition(checkedColumn(column) + u' ' + op + QStringLiteral(" ?"), {value});
}

Condition Condition::equals(const QString& column, const QVariant& value)
{
    return compare(column, QStringLiteral("="), value);
}

QString Condition::escapeLike(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // The backslash is escaped too, or one in the search text would act on the character after
        // it. "50%_a" becomes "50\%\_a".
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out;
}

Condition Condition::contains(const QString& column, const QString& text)
{
    return Condition(Dialect::portable().likeEscaped(checkedColumn(column)), {u'%' + escapeLike(text) + u'%'});
}

Condition Condition::startsWith(const QString& column, const QString& text)
{
    return Condition(Dialect::portable().likeEscaped(checkedColumn(column)), {escapeLike(text) + u'%'});
}

// Unlike contains and startsWith, this leaves % and _ in the pattern working as wildcards.
Condition Condition::like(const QString& column, const QString& pattern)
{
    return Condition(checkedColumn(column) + QStringLiteral(" LIKE ?"), {pattern});
}

Condition Condition::endsWith(const QString& column, const QString& text)
{
    // The same escaped comparison as startsWith, with the wildcard in front.
    return Condition(startsWith(column, QString()).sql(), {u'%' + escapeLike(text)});
}

Condition Condition::isNull(const QString& column)
{
    return Condition(checkedColumn(column) + QStringLiteral(" IS NULL"));
}

// Both ends belong to the range, and with low above high no row matches.
Condition Condition::between(const QString& column, const QVariant& low, const QVariant& high)
{
    return Condition(checkedColumn(column) + QStringLiteral(" BETWEEN ? AND ?"), {low, high});
}

Condition Condition::in(const QString& column, const QVariantList& values)
{
    // "IN ()" is not standard SQL, so an empty list becomes a condition that is false for each
    // row. Joined by AND it yields no rows, and its negation lets all rows through.
    if (values.isEmpty()) return Condition(QStringLiteral("1=0"));
    QStringList marks;
    for (int i = 0; i < values.size(); ++i) marks << QStringLiteral("?");
    return Condition(checkedColumn(column) + QStringLiteral(" IN (") + marks.join(u',') + u')',
                     values);
}

QString Condition::toSql(int* counter) const
{
    QString out;
    out.reserve(m_sql.size() + 8 * m_values.size());
    QChar quote;
    int used = 0;
    // Marks inside quotes are plain text and stay. With the counter at 2, "a = ? AND b = '?'"
    // becomes "a = :w3 AND b = '?'". A doubled quote closes and reopens the literal, so it needs
    // no case of its own.
    for (QChar c : m_sql) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            out += c;
            continue;
        }
        if (c == u'\'' || c == u'"') quote = c;
        if (c == u'?') {
            out += QStringLiteral(":w") + QString::number(++*counter);
            ++used;
            continue;
        }
        out += c;
    }
    // A different number of marks and values would leave a parameter unbound or a value without a
    // place.
    if (used != m_values.size())
        throw DbError(QStringLiteral("条件的参数个数不符: %1").arg(m_sql));
    return out;
}

// The counter must start at the value toSql started from, since the names match by counting alone.
void Condition::appendParams(Params* params, int* counter) const
{
    for (const QVariant& v : m_values)
        params->append({QStringLiteral(":w") + QString::number(++*counter), v});
}

void Condition::appendWhere(QString* sql, Params* params, const Condition& condition,
                            bool andToExisting)
{
    if (condition.isEmpty()) return;
    // Start numbering after any :w<n> the statement already holds.
    int counter = 0;
    static const QRegularExpression existing(QStringLiteral(":w(\\d+)"));
    // Takes the highest number, not the count: after :w2 and :w5 the next name is :w6.
    for (auto it = existing.globalMatch(*sql); it.hasNext();)
        counter = std::max(counter, it.next().captured(1).toInt());
    // toSql moves its counter on, so the values get a copy of the starting number.
    int paramCounter = counter;
    *sql += (andToExisting ? QStringLiteral(" AND (") : QStringLiteral(" WHERE ("))
            + condition.toSql(&counter) + u')';
    condition.appendParams(params, &paramCounter);
}

} // namespace db
