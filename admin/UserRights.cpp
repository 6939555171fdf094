/*
 * Moves one user's rights between UserModule and memory. Load fills m_rows, the editing methods
 * change only that vector, and Save deletes the stored rows and inserts the held ones.
 * RightColumnNames supplies the column order to both the SELECT and the INSERT, so position i in a
 * rights array means the same column in each direction.
 */
#include "admin/UserRights.h"

#include "platform/db/Statement.h"

namespace admin {

// The order is a contract: rights[i] belongs to names[i]. A changed count also affects the array
// size, the loops up to 9 and the fixed column numbers in Load.
const QStringList& RightColumnNames()
{
    static const QStringList names = {
        QStringLiteral("RBrow"), QStringLiteral("RAdd"),  QStringLiteral("REdit"),
        QStringLiteral("RDelete"), QStringLiteral("RPrint"), QStringLiteral("RRun"),
        QStringLiteral("RFace"), QStringLiteral("RCheck"), QStringLiteral("RReCheck"),
    };
    return names;
}

QString ToggledRight(const QString& cell)
{
    if (cell == Granted) return Refused;
    if (cell == Refused) return Granted;
    // Any other mark, "⊙" included, comes back unchanged.
    return cell;
}

void UserRights::Load(db::Connection& connection, const QString& userCode)
{
    // Cleared first, so a second Load replaces the rows instead of adding to them.
    m_rows.clear();
    db::Statement st(connection,
                     QStringLiteral("SELECT ModuleId, ModuleName, ") + RightColumnNames().join(QStringLiteral(", "))
                         + QStringLiteral(", Sortmst, Sortdlt, OrderId FROM UserModule WHERE UseCode=:c "
                                          "ORDER BY OrderId, Id"));
    st.bind(QStringLiteral(":c"), userCode);
    while (st.step()) {
        ModuleRights r;
        r.moduleId = st.value(0).toString();
        r.moduleName = st.value(1).toString();
        // The two module columns come first, so right i is column 2 + i: RRun, at index 5, is
        // column 7. The nine rights end at column 10, and Sortmst follows at 11.
        for (int i = 0; i < 9; ++i) r.rights[size_t(i)] = st.value(2 + i).toString();
        r.sortmst = st.value(11).toString();
        r.sortdlt = st.value(12).toString();
        r.orderId = st.value(13);
        m_rows.push_back(std::move(r));
    }
}

std::vector<int> UserRights::RowsOf(const QString& group, const QString& subgroup) const
{
    // An empty argument switches its filter off, so two empty ones return every row. The indexes
    // are positions in m_rows and hold only until the next Load.
    std::vector<int> rows;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const ModuleRights& r = m_rows[size_t(i)];
        if (!group.isEmpty() && r.sortmst != group) continue;
        if (!subgroup.isEmpty() && r.sortdlt != subgroup) continue;
        rows.push_back(i);
    }
    return rows;
}

void UserRights::SetRights(const QString& moduleId, const std::array<QString, 9>& rights)
{
    // No early exit: every row with this module id takes the rights, and an unknown id changes
    // nothing.
    for (ModuleRights& r : m_rows)
        if (r.moduleId == moduleId) r.rights = rights;
}

void UserRights::SetAll(const QString& mark)
{
    for (ModuleRights& r : m_rows)
        for (QString& cell : r.rights)
            if (cell != NotApplicable) cell = mark;
}

void UserRights::Save(db::Connection& connection, const QString& userCode) const
{
    db::Transaction tx(connection);
    // Rows go under the userCode passed here, whichever user was loaded. With no rows held, the
    // user ends up with none.
    connection.execute(QStringLiteral("DELETE FROM UserModule WHERE UseCode=:c"), {{QStringLiteral(":c"), userCode}});
    QStringList values;
    // Builds ":RBrow", ":RAdd" and so on, so values[i] is the placeholder for rights[i].
    for (const QString& c : RightColumnNames()) values << QStringLiteral(":") + c;
    db::Statement insert(connection,
                         QStringLiteral("INSERT INTO UserModule (UseCode, ModuleId, ModuleName, ")
                             + RightColumnNames().join(QStringLiteral(", "))
                             + QStringLiteral(", Sortmst, Sortdlt, OrderId) VALUES (:UseCode, :ModuleId, :ModuleName, ")
                             + values.join(QStringLiteral(", ")) + QStringLiteral(", :Sortmst, :Sortdlt, :OrderId)"));
    for (const ModuleRights& r : m_rows) {
        // One statement serves all rows; it is reset before each new set of values is bound.
        insert.reset();
        insert.bind(QStringLiteral(":UseCode"), userCode);
        insert.bind(QStringLiteral(":ModuleId"), r.moduleId);
        insert.bind(QStringLiteral(":ModuleName"), r.moduleName);
        for (int i = 0; i < 9; ++i) insert.bind(values[i], r.rights[size_t(i)]);
        insert.bind(QStringLiteral(":Sortmst"), r.sortmst);
        insert.bind(QStringLiteral(":Sortdlt"), r.sortdlt);
        insert.bind(QStringLiteral(":OrderId"), r.orderId);
        insert.execute();
    }
    tx.commit();
}

} // namespace admin
