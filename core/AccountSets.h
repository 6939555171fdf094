#pragma once
// Account sets on disk: the index database lists them, each one is a copy of the empty template
// in "Data/<code>/" under the data root. Creating a set is plain code so that the new-set dialog
// and the tests share it.

#include "platform/db/Connection.h"

#include <QDate>
#include <QString>

namespace core {

inline const QString DataVersionTag = QStringLiteral("kvd201402");
inline const QString BusinessFileName = QStringLiteral("RaruzAzivad.mdb");
inline const QString IndexFileName = QStringLiteral("AcctSet.mdb");

struct NewAccountSet {
    QString code;
    QString name;
    QString corpName;
    QString tel;
    QString addr;
    QDate startDate;
};

enum class CreateResult { Created, DuplicateCode, Failed };

// A code is used as a folder name, so it must be a plain file name.
bool isSafeSetCode(const QString& code);

// The folder of a set under a data root (which ends with '/'), without a trailing '/'.
QString setDataFolder(const QString& dataRoot, const QString& code);

// Creates the set: duplicate test on the code as typed, then the folder, the copy of the
// template from programFolder, the index row and the set's own AcctInfo row. On Failed,
// *error says which step failed.
CreateResult createAccountSet(db::Connection& index, const QString& programFolder,
                              const NewAccountSet& set, QString* error = nullptr);

// Removes the set's database (and its lock file) and then the folder when it is empty. Fails
// without touching anything while any connection, here or on another workstation, holds it.
bool deleteAccountSetFiles(const QString& dataRoot, const QString& code);

} // namespace core
