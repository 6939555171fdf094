/*
 * Holds the rules and the database writes for user accounts. The two Check functions only compare
 * strings and return a refusal text, so a caller must run them before AddUser, UpdateUser or
 * DeleteUser, which do not repeat the rules. Those three each open a transaction and commit as
 * their last step, so a throw on the way skips the commit and SystemUser and UserModule change
 * together.
 */
#include "admin/UserAccounts.h"

#include "core/Passwords.h"

namespace admin {

namespace {

// User codes are compared without regard to case, so "admin" and "ADMIN" both count as
// BuiltInSuperUser.
bool sameCode(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString CheckUserChange(const QString& actorDuty, const QString& oldCode, const QString& oldDuty,
                        const UserEntry& entry)
{
    // Both duties are tested, so an ordinary actor can neither edit a superuser nor raise someone
    // to that duty. For a new user oldDuty is empty and entry.duty alone decides.
    if (actorDuty != SuperUserDuty && (oldDuty == SuperUserDuty || entry.duty == SuperUserDuty))
        return QStringLiteral("只有超级用户才能新增、修改或删除超级用户！");
    if (sameCode(oldCode, BuiltInSuperUser) && (!sameCode(entry.code, BuiltInSuperUser) || entry.duty != SuperUserDuty))
        return QStringLiteral("此超级用户的编码和职务不能修改！");
    return QString();
}

QString CheckUserDelete(const QString& actorCode, const QString& actorDuty, const QString& targetCode,
                        const QString& targetDuty)
{
    // The built-in user is tested first, so this text wins even when he is also the one logged in.
    if (sameCode(targetCode, BuiltInSuperUser)) return QStringLiteral("此超级用户不能删除！");
    if (sameCode(targetCode, actorCode)) return QStringLiteral("不能删除当前登录的用户！");
    if (targetDuty == SuperUserDuty && actorDuty != SuperUserDuty)
        return QStringLiteral("只有超级用户才能新增、修改或删除超级用户！");
    return QString();
}

bool UserExists(db::Connection& connection, const QString& code)
{
    // The value 1 is of no interest; a null result stands for "no such row".
    return !connection.scalar(QStringLiteral("SELECT 1 FROM SystemUser WHERE UseCode=:c"), {{QStringLiteral(":c"), code}})
                .isNull();
}

QString UserDuty(db::Connection& connection, const QString& code)
{
    // An unknown code comes back as an empty string, which equals no duty constant.
    return connection.scalar(QStringLiteral("SELECT Duty FROM SystemUser WHERE UseCode=:c"), {{QStringLiteral(":c"), code}})
        .toString();
}

void AddUser(db::Connection& connection, const UserEntry& entry)
{
    db::Transaction tx(connection);
    connection.execute(QStringLiteral("INSERT INTO SystemUser (UseCode, UseName, Duty, Passwords) VALUES (:c, :n, :d, '')"),
                       {{QStringLiteral(":c"), entry.code}, {QStringLiteral(":n"), entry.name}, {QStringLiteral(":d"), entry.duty}});
    if (!entry.password.isEmpty()) core::SetPassword(connection, entry.code, entry.password);
    // Id is left out of the column list, so the copies do not take over the template's Ids. If the
    // template has no rows, the new user gets none.
    connection.execute(
        QStringLiteral("INSERT INTO UserModule (UseCode, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun, "
                       "RFace, RCheck, RReCheck, Sortmst, Sortdlt, OrderId) "
                       "SELECT :c, ModuleId, ModuleName, RBrow, RAdd, REdit, RDelete, RPrint, RRun, RFace, RCheck, "
                       "RReCheck, Sortmst, Sortdlt, OrderId FROM UserModule WHERE UseCode=:t ORDER BY Id"),
        {{QStringLiteral(":c"), entry.code}, {QStringLiteral(":t"), TemplateUserCode}});
    // Must follow the copy, since it changes one of the rows just inserted.
    if (entry.duty == OperatorDuty)
        connection.execute(QStringLiteral("UPDATE UserModule SET RRun='ㄨ' WHERE UseCode=:c AND ModuleId='FrmRightSet'"),
                           {{QStringLiteral(":c"), entry.code}});
    tx.commit();
}

void UpdateUser(db::Connection& connection, const QString& oldCode, const UserEntry& entry)
{
    db::Transaction tx(connection);
    const int changed = connection.execute(
        QStringLiteral("UPDATE SystemUser SET UseCode=:c, UseName=:n, Duty=:d WHERE UseCode=:old"),
        {{QStringLiteral(":c"), entry.code}, {QStringLiteral(":n"), entry.name}, {QStringLiteral(":d"), entry.duty},
         {QStringLiteral(":old"), oldCode}});
    // Throws before the password or the rights rows are touched, for instance when the user was
    // deleted in the meantime.
    if (changed != 1) throw db::DbError(QStringLiteral("用户 %1 不存在").arg(oldCode));
    // The row already carries the new code here, so the password is addressed by entry.code, not
    // oldCode.
    if (!entry.password.isEmpty()) core::SetPassword(connection, entry.code, entry.password);
    // This comparison is case-sensitive, so changing "abc" to "ABC" also rewrites the rights rows.
    if (entry.code != oldCode)
        connection.execute(QStringLiteral("UPDATE UserModule SET UseCode=:c WHERE UseCode=:old"),
                           {{QStringLiteral(":c"), entry.code}, {QStringLiteral(":old"), oldCode}});
    tx.commit();
}

void DeleteUser(db::Connection& connection, const QString& code)
{
    db::Transaction tx(connection);
    connection.execute(QStringLiteral("DELETE FROM UserModule WHERE UseCode=:c"), {{QStringLiteral(":c"), code}});
    connection.execute(QStringLiteral("DELETE FROM SystemUser WHERE UseCode=:c"), {{QStringLiteral(":c"), code}});
    tx.commit();
}

} // namespace admin
