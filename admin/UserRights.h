#pragma once
// The rights of one user as the rights editor holds them: every UserModule row of the user in
// memory, changed cell by cell and written back only when saved, all rows in one transaction.
//
// What it keeps true:
// - A cell holds "√" (granted), "ㄨ" (refused) or "⊙" (does not apply); a click swaps "√" and
//   "ㄨ" and changes nothing else, and granting or refusing all never touches "⊙".
// - Saving replaces the user's rows by exactly the rows held, or leaves them as they were.

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace admin {

inline const QString Granted = QStringLiteral("√");
inline const QString Refused = QStringLiteral("ㄨ");
inline const QString NotApplicable = QStringLiteral("⊙");

// The nine right columns in the editor's order.
const QStringList& RightColumnNames();

struct ModuleRights {
    QString moduleId;
    QString moduleName;
    std::array<QString, 9> rights;
    QString sortmst;
    QString sortdlt;
    QVariant orderId;
};

// The cell after a click.
QString ToggledRight(const QString& cell);

class UserRights {
public:
    // The user's rows in display order.
    void Load(db::Connection& connection, const QString& userCode);
    const std::vector<ModuleRights>& Rows() const { return m_rows; }

    // Indexes of the rows of a tree node: the root (empty group), a group, or a subgroup.
    std::vector<int> RowsOf(const QString& group, const QString& subgroup) const;
    // Takes over the nine rights of a module from the editor's grid.
    void SetRights(const QString& moduleId, const std::array<QString, 9>& rights);
    // Every cell except "⊙" becomes the mark.
    void SetAll(const QString& mark);

    void Save(db::Connection& connection, const QString& userCode) const;

private:
    std::vector<ModuleRights> m_rows;
};

} // namespace admin
