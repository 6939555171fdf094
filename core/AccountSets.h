#pragma once
// Account sets: the index database lists them, each one is a copy of the empty template, either
// a file in "Data/<code>/" under the data root or a database on the installation's server, which
// that folder names (ServerSetFileName) and the index row records (DbName). Creating a set is
// plain code so that the new-set dialog, the year closing, the carry-forward and the tests share
// it; a set is listed only once it is complete.

#include "platform/db/Connection.h"

#include <QDate>
#include <functional>
#include <QString>

namespace core {

inline const QString DataVersionTag = QStringLiteral("kvd201402");
inline const QString BusinessFileName = QStringLiteral("RaruzAzivad.mdb");
inline const QString IndexFileName = QStringLiteral("AcctSet.mdb");
inline const QString ServerSetFileName = QStringLiteral("RaruzAzivad.srv");

struct NewAccountSet {
    QString code;
    QString name;
    QString corpName;
    QString tel;
    QString addr;
    QDate startDate;
    // Set: the set is a database on the server, a copy of this template database.
    QString serverTemplate = {};
};

enum class CreateResult { Created, DuplicateCode, Failed };

// Fills a new set's database: runs inside one transaction on the new database, which nobody else
// has open yet. An exception from it undoes the whole creation.
using NewSetFill = std::function<void(db::Connection& newSet)>;

// What the index database lists of a new set.
struct SetRegistration {
    QString code;
    QString name;
    QDate dates; // AcctSet.Dates
    // Set: the set is a database on the server, a copy of this template database.
    QString serverTemplate = {};
};

// A code is used as a folder name, so it must be a plain file name.
bool isSafeSetCode(const QString& code);

// The folder of a set under a data root (which ends with '/'), without a trailing '/'.
QString setDataFolder(const QString& dataRoot, const QString& code);

// Points the database layer at the server the installation's settings name ([Server] Host, Port,
// User; the password from DbPassword). Returns whether a server is named (Host set).
bool useInstallationServer(const QString& iniFile);

inline const QString ServerTemplateScript = QStringLiteral("RaruzAzivad.pgsql");

// The server's template database of the schema in scriptFile (the program folder's
// ServerTemplateScript), built on first use: named after the script, so that each version of the
// schema has its own, and built by one workstation while the others wait. DbError on failure.
QString serverTemplateDatabase(const QString& scriptFile);

// A name for a new set's database on the server, so that sets of several installations on one
// server never meet: codes may hold any character, database names only a few.
QString newServerDatabaseName();

// What opens the set in a folder: its database file, or its database on the server.
QString businessTarget(const QString& folder);
// The server database of the set in a folder; empty for a file set.
QString serverDatabaseOf(const QString& folder);

// Makes a set: the duplicate test on the code as typed, then the folder "Data/<code>" under
// dataRoot (which must not exist yet), the copy of the template from programFolder (or the server
// database), `fill` in one transaction on the new database, and last the index row. Nothing is
// registered until the set is complete, and any failure removes the folder (and the server
// database) again: DuplicateCode and Failed (folder, template or index row, *error says which)
// leave no trace, and an exception from `fill` is passed on after everything is gone.
CreateResult createAccountSet(db::Connection& index, const QString& programFolder, const QString& dataRoot,
                              const SetRegistration& registration, const NewSetFill& fill,
                              QString* error = nullptr);

// The new-set dialog's set: registered under its start date, its AcctInfo row written from the
// dialog's fields. A failure of that row fails the creation.
CreateResult createAccountSet(db::Connection& index, const QString& programFolder, const QString& dataRoot,
                              const NewAccountSet& set, QString* error = nullptr);
// The same on a local installation, where the data root is the program folder.
CreateResult createAccountSet(db::Connection& index, const QString& programFolder, const NewAccountSet& set,
                              QString* error = nullptr);

// What a database file offered as an account set holds.
struct AccountSetFileInfo {
    enum Kind { AccountSet, NotAnAccountSet, OtherVersion } kind = NotAnAccountSet;
    QString acctName; // AcctInfo.Acctname of the set
    QString verNo;    // AcctInfo.VerNo
};
// Whether the open database is a sound account-set database of this program: its structure
// passes the engine's check and it has its AcctInfo row; the row's version tells AccountSet
// (this data version) from OtherVersion. Errors while reading count as NotAnAccountSet.
AccountSetFileInfo inspectAccountSetDatabase(db::Connection& connection);

// Removes the set's database (and its lock file) and then the folder when it is empty. Fails
// without touching anything while any connection, here or on another workstation, holds it.
bool deleteAccountSetFiles(const QString& dataRoot, const QString& code);

} // namespace core
