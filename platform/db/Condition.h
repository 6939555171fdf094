#pragma once
// A condition for a WHERE clause (the condition dialogs' `WhereText`): SQL text whose values
// are "?" placeholders, together with those values in order. Conditions combine with and/or and
// are appended to a statement, which turns each "?" into a named parameter of its own, so a
// user's text never becomes part of the SQL string.

#include "platform/db/SqlValue.h"

#include <QString>
#include <QVariantList>

namespace db {

class Condition {
public:
    Condition() = default;
    // sql holds one "?" per value; column names in it come from the program or from checked
    // metadata, never from typed text.
    Condition(const QString& sql, const QVariantList& values = {});

    bool isEmpty() const { return m_sql.trimmed().isEmpty(); }
    const QString& sql() const { return m_sql; }
    const QVariantList& values() const { return m_values; }

    Condition operator&&(const Condition& other) const;
    Condition operator||(const Condition& other) const;
    Condition& operator&=(const Condition& other) { return *this = *this && other; }
    Condition& operator|=(const Condition& other) { return *this = *this || other; }
    Condition negated() const;

    // column = value, column <> value, ...; op is one of = <> < > <= >=.
    static Condition compare(const QString& column, const QString& op, const QVariant& value);
    static Condition equals(const QString& column, const QVariant& value);
    // column LIKE pattern, where the text is taken literally ('%', '_' and the escape character
    // in it match only themselves) and wrapped as asked.
    static Condition contains(const QString& column, const QString& text);
    static Condition startsWith(const QString& column, const QString& text);
    static Condition endsWith(const QString& column, const QString& text);
    // A pattern whose '%' and '_' are wildcards (used by programs, not for typed text).
    static Condition like(const QString& column, const QString& pattern);
    static Condition isNull(const QString& column);
    static Condition between(const QString& column, const QVariant& low, const QVariant& high);
    static Condition in(const QString& column, const QVariantList& values);

    // The text for "WHERE"/"AND" use with the "?" renamed to :w<n>, n counting from *counter.
    QString toSql(int* counter) const;
    // Appends the parameters of toSql with the same numbering.
    void appendParams(Params* params, int* counter) const;

    // Binds a statement text with conditions: appends " WHERE <cond>" (or " AND <cond>" when
    // asked) to sql and adds the values to params.
    static void appendWhere(QString* sql, Params* params, const Condition& condition,
                            bool andToExisting = false);

    static QString escapeLike(const QString& text);

private:
    static QString checkedColumn(const QString& column);
    QString m_sql;
    QVariantList m_values;
};

using WhereText = Condition;

} // namespace db
