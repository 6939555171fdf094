#pragma once
// The users of an account set and who may change them: adding a user with the rights of the
// template user, editing and renaming one, deleting one. Every change of a user and his rights
// runs in one transaction on the given connection.
//
// What it keeps true:
// - A user's stored password changes only when a new one is typed; it is written only through
//   the core's password functions.
// - A renamed user keeps his rights rows; a deleted user leaves none behind.
// - Only a superuser creates, edits or deletes a superuser; "Admin" is never deleted or renamed;
//   nobody deletes the user he is logged in as.

#include "platform/db/Connection.h"

#include <QString>

namespace admin {

inline const QString SuperUserDuty = QStringLiteral("超级用户");
inline const QString OperatorDuty = QStringLiteral("操作员");
inline const QString TemplateUserCode = QStringLiteral("000000");
inline const QString BuiltInSuperUser = QStringLiteral("Admin");

struct UserEntry {
    QString code;
    QString name;
    QString duty;
    QString password; // as typed; empty keeps the stored one when editing
};

// Refusal texts of the rules below; empty when the change is allowed.
// actorDuty is the duty of the user logged in; oldDuty is empty for a new user.
QString CheckUserChange(const QString& actorDuty, const QString& oldCode, const QString& oldDuty,
                        const UserEntry& entry);
QString CheckUserDelete(const QString& actorCode, const QString& actorDuty, const QString& targetCode,
                        const QString& targetDuty);

bool UserExists(db::Connection& connection, const QString& code);
QString UserDuty(db::Connection& connection, const QString& code);

// Inserts the user with the rights rows of the template user; an operator is refused the user
// administration whatever the template says.
void AddUser(db::Connection& connection, const UserEntry& entry);
// Rewrites the user oldCode: code, name, duty, the password only when one was typed; the rights
// rows follow a new code.
void UpdateUser(db::Connection& connection, const QString& oldCode, const UserEntry& entry);
// Removes the user's rights rows and then the user.
void DeleteUser(db::Connection& connection, const QString& code);

} // namespace admin
