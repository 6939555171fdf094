#pragma once
// Backup copies of an account set's database: the default name "Bck" + set code + today's date
// (yyyymmdd) + ".VLB" in the folder "Backup" of the program folder, and the copy itself.

#include <QDate>
#include <QString>

namespace periods {

QString DefaultBackupName(const QString& acctCode, const QDate& today = QDate::currentDate());
// The file dialogs' filter for backup files, in the program's language.
QString BackupFileFilter();
// The folder "Backup" of the program folder, created when missing.
QString BackupFolder(const QString& programFolder);
// Copies the set's database (its file, or its database on the server: core::businessTarget) to
// target, replacing an existing file. The copy is a consistent snapshot taken through the
// database engine and is moved into place only when complete, so a failed copy never leaves a
// damaged backup under the chosen name. A set on the server is written into a copy of
// templateFile (the program folder's empty set), so that its backup is a file like any other.
// False on failure.
bool CopyDatabaseFile(const QString& database, const QString& target, const QString& templateFile = QString());

} // namespace periods
