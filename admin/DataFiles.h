#pragma once
// The account set's database as a whole: compaction, the name of a backup file, and putting a
// backup in the set's place. The windows' commands call these with the business connection
// closed. A set on the server takes the same backup files as a set in a file.
//
// What it keeps true:
// - A restore replaces the set's database only with a complete, checked account-set database
//   of this program's data version, and only while no other connection holds the set; until
//   the replacement the set is untouched, and the replacement itself is one rename (on the
//   server: the backup is loaded into a new database made from the template, which takes the
//   set's name once the set's own database, with nobody connected, has given it up).
// - Compaction never overwrites an existing file; on the server it is the server's own.

#include "platform/db/Connection.h"

#include <QString>

namespace admin {

// The compacted copy made beside the set's database while a command works on it.
inline const QString CompactFileName = QStringLiteral("DBtmp.mdb");

// Compacts dataPath/source into dataPath/target. False on any error, including a target that
// already exists and a source that another connection holds.
bool CompactDataFile(const QString& dataPath, const QString& source, const QString& target);

// The chosen backup name with ".VLB" appended unless it already ends so (in any case).
QString WithBackupExtension(const QString& fileName);

// What a file offered for a restore holds.
struct BackupFileInfo {
    // In the order of core::AccountSetFileInfo's kinds, whose check decides it.
    enum Kind { AccountSet, NotAnAccountSet, OtherVersion } kind = NotAnAccountSet;
    QString acctName; // AcctInfo.Acctname of the set it was taken from
};

// Copies the chosen backup into the set's folder under a temporary name and checks the copy
// (a sound database with the account-set row of this data version). The copy stays for
// ReplaceDatabase; a copy that is not an account set is removed at once.
BackupFileInfo StageRestoreFile(const QString& backupFile, const QString& dataPath);
// Removes a staged copy that will not be used.
void DiscardRestoreFile(const QString& dataPath);

enum class ReplaceResult { Replaced, SetInUse, Failed };
// Puts the staged copy in place of the set's database. guard is the (closed) business
// connection: it is opened exclusively on the set for the replacement, which fails while any
// other connection holds the set, and is left closed in deny-none mode. programFolder holds the
// template a set on the server is rebuilt from. The staged copy is gone afterwards.
ReplaceResult ReplaceDatabase(db::Connection& guard, const QString& dataPath, const QString& programFolder);

// Compacts the set's database in place (through DBtmp.mdb) while holding it exclusively. False
// when the compaction failed (the set is in use, or DBtmp.mdb is left from before); the set is
// then untouched. guard is handled as above. A set on the server is compacted and its statistics
// refreshed by the server (VACUUM ANALYZE), beside the workstations in it.
bool CompactDatabaseInPlace(db::Connection& guard, const QString& dataPath);

} // namespace admin
