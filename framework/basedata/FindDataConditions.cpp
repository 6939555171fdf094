/*
 * Turns what the user picks in the condition builder into one WHERE condition. The constructor
 * reads the offered columns once, add() files a text under the operator that the column's input
 * kind calls for, and where() translates each operator into a db::Condition. The strings "=", "%"
 * and "r%" are the contract between add() and where(): a new operator has to be handled in both.
 */
#include "framework/basedata/FindDataConditions.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace framework
{

FindDataConditions::FindDataConditions(db::Connection& connection, const QString& tableCode)
    : m_db(connection), m_tableCode(tableCode)
{
    // COALESCE treats a NULL ColumnsType like an empty one, so both kinds of row are left out.
    db::Statement st(m_db, QStringLiteral("SELECT ColumnsCode, ColumnsName, ColumnsType FROM "
                                          "TableStructure WHERE TableCode = :table AND "
                                          "COALESCE(ColumnsType, '') <> '' ORDER BY Id"));
    st.bind(QStringLiteral(":table"), tableCode);
    while (st.step())
        m_columns.append({st.value(0).toString(), st.value(1).toString(), st.value(2).toString()});
}

QStringList FindDataConditions::comboNames() const
{
    QStringList names;
    // A table name cannot be bound as a parameter, so it is checked here and quoted below before
    // it becomes part of the SQL text.
    const QString table = m_db.checkedTable(m_tableCode);
    bool hasName = false;
    for (const db::ColumnInfo& c : m_db.columnsOf(table))
        hasName = hasName || c.name.compare(u"Name", Qt::CaseInsensitive) == 0;
    // Without this exit the SELECT below would name a column that the table lacks.
    if (!hasName) return names;
    db::Statement st(m_db, QStringLiteral("SELECT Name FROM ") + db::quoteIdentifier(table) +
                               QStringLiteral(" ORDER BY Id"));
    while (st.step())
        names << st.value(0).toString();
    return names;
}

std::optional<CategoryKind> FindDataConditions::categoryKind() const
{
    if (m_tableCode.compare(u"Goods", Qt::CaseInsensitive) == 0) return CategoryKind::Goods;
    if (m_tableCode.compare(u"Client", Qt::CaseInsensitive) == 0) return CategoryKind::Client;
    if (m_tableCode.compare(u"Supplier", Qt::CaseInsensitive) == 0) return CategoryKind::Supplier;
    return std::nullopt;
}

// The checks run before anything is stored, so a refused call leaves the conditions as they were.
// Only a zero-length text is refused; blanks count as text.
bool FindDataConditions::add(const QString& columnCode, const QString& text,
                             const QString& categoryKey)
{
    if (text.isEmpty()) return false;
    const FindColumn* column = nullptr;
    for (const FindColumn& c : m_columns)
        if (c.code.compare(columnCode, Qt::CaseInsensitive) == 0) {
            column = &c;
            break;
        }
    if (!column) return false;
    // The first condition of a column stands: a second text for it is refused rather than
    // replacing the first, until reset() clears the list.
    for (const FindCondition& c : m_conditions)
        if (c.columnCode.compare(column->code, Qt::CaseInsensitive) == 0) return false;

    // Code and title come from the layout row, not from the caller, so the layout's spelling is
    // kept whatever case the caller used.
    FindCondition condition{column->code, column->name, QString(), text, QString()};
    if (column->inputKind.compare(u"Edit", Qt::CaseInsensitive) == 0) {
        // With input kind "Edit", the text "12" for the column Id gets "%" and also finds "A123",
        // while for another column it gets "=" and finds just "12".
        condition.op = column->code.compare(u"Id", Qt::CaseInsensitive) == 0 ? QStringLiteral("%")
                                                                             : QStringLiteral("=");
    } else if (column->inputKind.compare(u"ComboBox", Qt::CaseInsensitive) == 0) {
        condition.op = QStringLiteral("%");
    } else if (column->inputKind.compare(u"SpeedEdit", Qt::CaseInsensitive) == 0) {
        // The text is kept for display only; where() matches the category key instead.
        condition.op = QStringLiteral("r%");
        condition.categoryKey = categoryKey;
    } else {
        return false;
    }
    m_conditions.append(condition);
    return true;
}

db::Condition FindDataConditions::where() const
{
    // Starts out empty and is narrowed by one AND per entry, so a row has to meet all of them.
    db::Condition where;
    for (const FindCondition& c : m_conditions) {
        // The column is checked here and not in add(), so a layout row that names an absent column
        // raises when the condition is built.
        const QString column = m_db.checkedColumn(m_tableCode, c.columnCode);
        if (c.op == u"=")
            where &= db::Condition::equals(column, c.value);
        else if (c.op == u"%")
            where &= db::Condition::contains(column, c.value);
        else
            where &= db::Condition::startsWith(column, c.categoryKey);
    }
    return where;
}

} // namespace framework
