#pragma once
// The SMS account row (the first row of NtAcct) and its password at rest. The service needs the
// password itself in every request, so it is kept encrypted (libsodium's secret box) under a
// random key in a file of its own in the data root beside the index database: every workstation
// of the installation can read it, while a copy of an account set's database alone reveals
// nothing.
//
// What it keeps true:
// - The clear password lives only in memory (SmsAccount()); it is never logged, shown, put into
//   an error text or written anywhere but in its protected form.
// - A password found in clear (written before this rule) is protected the first time it is read.
// - A stored value that does not decrypt (another installation's key, a missing key file, a
//   damaged value) reads as an empty password; the key file is never replaced once it exists.

#include "sms/SmsProtocol.h"

namespace db
{
class Connection;
}

namespace sms
{

// The account of the session, loaded by the sending window, the balance item and the password
// dialog before their requests.
SmsAccountValues& SmsAccount();

// Loads SmsAccount() from the first NtAcct row (all empty without one); protects a password
// found in clear.
void LoadSmsAccount(db::Connection& connection);

// The file of the key: "SmsKey.dat" in the data root.
QString SmsKeyFile();
// The stored form of a password; empty stays empty. Creates the key file on first use.
QString ProtectSmsPassword(const QString& clear);
// Whether a stored value is in the protected form.
bool IsProtectedSmsPassword(const QString& stored);
// The password a stored value holds: a protected value decrypted (empty when it cannot be),
// any other value as it stands.
QString RevealSmsPassword(const QString& stored);
// The password of the account row decrypted; empty without a row.
QString StoredSmsPassword(db::Connection& connection);
// Replaces the account row's password by the protected form of a new one.
void StoreSmsPassword(db::Connection& connection, const QString& clear);

} // namespace sms
