#pragma once
// Stored password values of SystemUser.Passwords: a salted Argon2id hash (libsodium) of the
// trimmed password with its ASCII letters folded to upper case, so that blanks around it and
// letter case do not matter. Empty means "no password". A value in any other form is a clear
// password left by an older database: it is accepted once and replaced by its hash.
// Passwords are never shown or logged.

#include "platform/db/Connection.h"

#include <QString>

namespace core {

// The value to store for a typed password (empty text: no password).
QString StoredPasswordValue(const QString& typed);
bool IsPasswordHash(const QString& stored);
// Compares a typed password with a stored value by the rule above (no database).
bool PasswordMatches(const QString& stored, const QString& typed);

// True when SystemUser of the connection's database has the user and the typed password
// matches; a clear stored value that matches is replaced by its hash.
bool VerifyPassword(db::Connection& connection, const QString& userCode, const QString& typed);
// Stores the password value of a user (the change-password dialog).
void SetPassword(db::Connection& connection, const QString& userCode, const QString& typed);

} // namespace core
