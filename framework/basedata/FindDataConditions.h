#pragma once
// The conditions of the condition builder "查询条件设定" of a list window: the columns it offers
// (the layout rows of the listed table that name an input kind), the conditions the user has
// added, and the WHERE condition they make. The conditions live in the dialog that owns this
// object, so two workstations never see each other's; typed values only ever reach SQL as
// bound values, and column names from the layout are checked against the table first.

#include "framework/categories/CategoryTree.h"
#include "platform/db/Condition.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace db
{
class Connection;
}

namespace framework
{

struct FindColumn {
    QString code;      // TableStructure.ColumnsCode
    QString name;      // its title
    QString inputKind; // "Edit", "ComboBox" or "SpeedEdit"
};

struct FindCondition {
    QString columnCode;
    QString columnName;
    QString op;          // "=", "%" (contains) or "r%" (begins with the category key)
    QString value;       // the typed text, or the category's name
    QString categoryKey; // "r%" only
};

class FindDataConditions
{
public:
    // Reads the offered columns of tableCode (rows whose ColumnsType is not empty, in Id order).
    FindDataConditions(db::Connection& connection, const QString& tableCode);

    const QString& tableCode() const { return m_tableCode; }
    const QList<FindColumn>& columns() const { return m_columns; }
    // The items of a "ComboBox" input: every Name of the table in Id order (none when the table
    // has no Name column).
    QStringList comboNames() const;
    // The category tree a "SpeedEdit" input picks from: goods for "Goods", partners for "Client",
    // suppliers for "Supplier"; none for other tables.
    std::optional<CategoryKind> categoryKind() const;

    // "加入条件" for the column: "Edit" compares equal ("%", contains, for the column Id),
    // "ComboBox" contains, "SpeedEdit" takes the picked category (its name is shown, its key
    // matched). Nothing is added for an empty text, a column not offered, or a column that
    // already has a condition; the result tells whether one was added.
    bool add(const QString& columnCode, const QString& text,
             const QString& categoryKey = QString());
    const QList<FindCondition>& conditions() const { return m_conditions; }
    // "重置".
    void reset() { m_conditions.clear(); }

    // All conditions joined with AND; empty when there are none. Raises db::DbError when a
    // layout row names a column the table does not have.
    db::Condition where() const;

private:
    db::Connection& m_db;
    QString m_tableCode;
    QList<FindColumn> m_columns;
    QList<FindCondition> m_conditions;
};

} // namespace framework
