/*
 * Names, places and writes backup files. The copy is built under a temporary name beside the
 * target and renamed at the end, so an exception while copying leaves an earlier backup as it was.
 */
#include "periods/BackupFiles.h"

#include "core/SetCopies.h"
#include "platform/db/Connection.h"
#include "platform/db/Server.h"

#include <QDir>
#include <QFile>

namespace periods {

QString DefaultBackupName(const QString& acctCode, const QDate& today)
{
    // Set 001 on 5 March 2024 gives Bck00120240305.VLB.
    return QStringLiteral("Bck") + acctCode + today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".VLB");
}

QString BackupFileFilter()
{
    return QStringLiteral("备份文件 (*.VLB)");
}

QString BackupFolder(const QString& programFolder)
{
    // No separator is added, so programFolder must end with one.
    const QString folder = programFolder + QStringLiteral("Backup");
    QDir().mkpath(folder);
    return folder;
}

bool CopyDatabaseFile(const QString& database, const QString& target, const QString& templateFile)
{
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    try {
        db::Connection source;
        source.open(database);
        if (db::isServerTarget(database)) core::WriteSetFile(source, templateFile, partial);
        else source.copyTo(partial);
    } catch (const std::exception&) {
        QFile::remove(partial);
        return false;
    }
    // QFile::rename does not overwrite, so the old backup has to go first, and it goes only once
    // the new copy is complete.
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

} // namespace periods
