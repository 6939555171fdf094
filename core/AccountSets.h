#pragma once
// Account sets: the index database lists them, each one is a copy of the empty template, either
// a file in "Data/<code>/" under the data root or a database on the installation's server, which
// that folder names (ServerSetFileName) and the index row records (DbName). Creating a set is plain code so that the new-set dialog
// and the tests share it.

#include "platform/db/Connection.h"

#include <QDate>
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

// What opens the set in a folder: its database file, or its database on the server.
QString businessTarget(const QString& folder);
// The server database of the set in a folder; empty for a file set.
QString serverDatabaseOf(const QString& folder);

// Creates the set: duplicate test on the code as typed, then the folder, the copy of the
// template from programFolder, the index row and the set's own AcctInfo row. On Failed,
// *error says which step failed.
CreateResult createAccountSet(db::Connection& index, const QString& programFolder,
                              const NewAccountSet& set, QString* error = nullptr);

// Removes the set's database (and its lock file) and then the folder when it is empty. Fails
// without touching anything while any connection, here or on another workstation, holds it.
bool deleteAccountSetFiles(const QString& dataRoot, const QString& code);

} // namespace core
