#include "admin/DataFiles.h"

#include "core/AccountSets.h"
#include "core/SetCopies.h"
#include "platform/db/Server.h"
#include "platform/db/Statement.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace admin {

namespace {

const QString StagedFileName = QStringLiteral("RestoreTmp.mdb");

QString inFolder(const QString& dataPath, const QString& name)
{
    return dataPath + u'/' + name;
}

// Data written before a rename must be on disk before the rename is, or a crash could leave a
// set whose name points at a half-written file.
void syncPath(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool renameOver(const QString& from, const QString& to)
{
    syncPath(from);
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) return false;
    syncPath(QFileInfo(to).absolutePath());
    return true;
}

// The database header's change counter: every committed write to the file changes it.
quint32 changeCounter(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray header = f.read(28);
    if (header.size() < 28) return 0;
    const auto* b = reinterpret_cast<const uchar*>(header.constData()) + 24;
    return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
}

// The staged backup loaded into a new database from the template, checked as a set of this
// version: its name, or empty when it could not be made.
QString loadStagedFile(const QString& staged, const QString& programFolder)
{
    QString loaded;
    try {
        db::Connection backup;
        backup.setShareMode(db::ShareMode::ReadOnly);
        backup.open(staged);
        loaded = core::WriteServerSet(
            backup, core::serverTemplateDatabase(programFolder + core::ServerTemplateScript));
        db::Connection check;
        check.open(db::serverTarget(loaded));
        if (core::inspectAccountSetDatabase(check).kind == core::AccountSetFileInfo::AccountSet) return loaded;
    } catch (const std::exception&) {
    }
    if (!loaded.isEmpty()) core::DiscardServerDatabase(loaded);
    return QString();
}

// The server refuses to rename a database anyone is connected to, so a workstation that came in
// after the check still stops the swap, and the set stays as it was.
ReplaceResult swapServerDatabase(const QString& database, const QString& loaded)
{
    const QString old = core::newServerDatabaseName();
    try {
        db::renameServerDatabase(database, old);
    } catch (const std::exception&) {
        return ReplaceResult::SetInUse;
    }
    try {
        db::renameServerDatabase(loaded, database);
    } catch (const std::exception&) {
        try {
            db::renameServerDatabase(old, database);
        } catch (const std::exception&) {
        }
        return ReplaceResult::Failed;
    }
    core::DiscardServerDatabase(old);
    return ReplaceResult::Replaced;
}

ReplaceResult replaceServerDatabase(db::Connection& guard, const QString& dataPath, const QString& database,
                                    const QString& programFolder)
{
    const QString staged = inFolder(dataPath, StagedFileName);
    guard.close();
    guard.setShareMode(db::ShareMode::Exclusive);
    ReplaceResult result = ReplaceResult::Replaced;
    try {
        guard.open(db::serverTarget(database));
    } catch (const std::exception&) {
        result = ReplaceResult::SetInUse;
    }
    QString loaded;
    if (result == ReplaceResult::Replaced) {
        loaded = loadStagedFile(staged, programFolder);
        if (loaded.isEmpty()) result = ReplaceResult::Failed;
    }
    guard.close();
    guard.setShareMode(db::ShareMode::DenyNone);
    if (result == ReplaceResult::Replaced) result = swapServerDatabase(database, loaded);
    if (result != ReplaceResult::Replaced && !loaded.isEmpty()) core::DiscardServerDatabase(loaded);
    DiscardRestoreFile(dataPath);
    return result;
}

} // namespace

bool CompactDataFile(const QString& dataPath, const QString& source, const QString& target)
{
    try {
        db::Connection::compact(inFolder(dataPath, source), inFolder(dataPath, target));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QString WithBackupExtension(const QString& fileName)
{
    if (fileName.right(4).compare(QStringLiteral(".VLB"), Qt::CaseInsensitive) == 0) return fileName;
    return fileName + QStringLiteral(".VLB");
}

BackupFileInfo StageRestoreFile(const QString& backupFile, const QString& dataPath)
{
    const QString staged = inFolder(dataPath, StagedFileName);
    core::DiscardDatabaseFile(staged);
    BackupFileInfo info;
    if (!QFile::copy(backupFile, staged)) return info;
    try {
        db::Connection copy;
        copy.open(staged);
        const core::AccountSetFileInfo found = core::inspectAccountSetDatabase(copy);
        info.kind = BackupFileInfo::Kind(found.kind);
        info.acctName = found.acctName;
    } catch (const std::exception&) {
        info.kind = BackupFileInfo::NotAnAccountSet;
    }
    QFile::remove(db::Connection::lockFileName(staged));
    if (info.kind != BackupFileInfo::AccountSet) core::DiscardDatabaseFile(staged);
    return info;
}

void DiscardRestoreFile(const QString& dataPath)
{
    core::DiscardDatabaseFile(inFolder(dataPath, StagedFileName));
}

ReplaceResult ReplaceDatabase(db::Connection& guard, const QString& dataPath, const QString& programFolder)
{
    const QString database = core::serverDatabaseOf(dataPath);
    if (!database.isEmpty()) return replaceServerDatabase(guard, dataPath, database, programFolder);
    const QString file = inFolder(dataPath, core::BusinessFileName);
    const QString staged = inFolder(dataPath, StagedFileName);
    guard.close();
    guard.setShareMode(db::ShareMode::Exclusive);
    ReplaceResult result = ReplaceResult::Replaced;
    try {
        // Opening reads the schema, which also settles a journal left by a crash, so no
        // journal of the old file can be applied to the new one.
        guard.open(file);
        if (!QFileInfo(staged).isFile() || !renameOver(staged, file)) result = ReplaceResult::Failed;
    } catch (const std::exception&) {
        result = ReplaceResult::SetInUse;
    }
    guard.close();
    guard.setShareMode(db::ShareMode::DenyNone);
    if (result != ReplaceResult::Replaced) DiscardRestoreFile(dataPath);
    return result;
}

bool CompactDatabaseInPlace(db::Connection& guard, const QString& dataPath)
{
    const QString database = core::serverDatabaseOf(dataPath);
    if (!database.isEmpty()) {
        guard.close();
        try {
            db::vacuumServerDatabase(database);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    const QString file = inFolder(dataPath, core::BusinessFileName);
    const QString compacted = inFolder(dataPath, CompactFileName);
    guard.close();
    const quint32 before = changeCounter(file);
    if (!CompactDataFile(dataPath, core::BusinessFileName, CompactFileName)) return false;
    guard.setShareMode(db::ShareMode::Exclusive);
    bool replaced = false;
    try {
        guard.open(file);
        // A workstation that opened the set and wrote to it between the compaction and now
        // would lose its work if the copy replaced the set.
        replaced = changeCounter(file) == before && renameOver(compacted, file);
    } catch (const std::exception&) {
    }
    guard.close();
    guard.setShareMode(db::ShareMode::DenyNone);
    // A compacted copy that was not used is out of date: left behind it would only make the
    // next compaction fail.
    if (!replaced) QFile::remove(compacted);
    return true;
}

} // namespace admin
