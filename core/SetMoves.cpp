/*
 * Moves an account set between its data file and a server database; the marker file in the set's
 * folder tells which of them is the set. Both directions hold the old copy exclusively, write the
 * new one, hold that too, switch the marker and record the change in the index. The old copy is
 * deleted last, so an earlier failure can go back to it.
 */
#include "core/SetMoves.h"

#include "core/AccountSets.h"
#include "core/SetCopies.h"
#include "platform/db/Server.h"

#include <QFile>
#include <QSaveFile>

namespace core {

namespace {

MoveResult failed(QString* error, const QString& why)
{
    if (error) *error = why;
    return MoveResult::Failed;
}

// QSaveFile puts the file in place only on commit, so a short write leaves no half-written
// database name behind.
bool writeMarker(const QString& folder, const QString& database)
{
    QSaveFile marker(folder + u'/' + ServerSetFileName);
    return marker.open(QIODevice::WriteOnly) && marker.write(database.toUtf8()) == database.toUtf8().size()
           && marker.commit();
}

// An empty database name records that the set is a file again.
void recordDatabase(db::Connection& index, const QString& code, const QString& database)
{
    index.execute(QStringLiteral("UPDATE AcctSet SET DbName=:db WHERE AcctCode=:code"),
                  {{QStringLiteral(":db"), database}, {QStringLiteral(":code"), code.trimmed()}});
}

// Opens the set for the move: held exclusively, so nobody is in it until the move is over.
bool holdSet(db::Connection& set, const QString& target)
{
    // The reason for a failed open is dropped: callers answer SetInUse for the old copy and Failed
    // for the new one.
    set.setShareMode(db::ShareMode::Exclusive);
    try {
        set.open(target);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

MoveResult moveSetToServer(db::Connection& index, const QString& dataRoot, const QString& code,
                           const QString& serverTemplate, QString* error)
{
    const QString folder = setDataFolder(dataRoot, code);
    const QString file = folder + u'/' + BusinessFileName;
    if (!serverDatabaseOf(folder).isEmpty() || !QFile::exists(file))
        return failed(error, QStringLiteral("帐套不是数据文件"));
    db::Connection set;
    if (!holdSet(set, file)) return MoveResult::SetInUse;
    QString database;
    try {
        database = WriteServerSet(set, serverTemplate);
    } catch (const std::exception& e) {
        return failed(error, QString::fromUtf8(e.what()));
    }
    // Held from before the switch, so that nobody comes in while it can still be undone.
    db::Connection moved;
    // The order of the two tests matters: the marker is written only once the new database is
    // held.
    if (!holdSet(moved, db::serverTarget(database)) || !writeMarker(folder, database)) {
        moved.close();
        DiscardServerDatabase(database);
        return failed(error, QStringLiteral("无法写入文件夹 %1").arg(folder));
    }
    try {
        recordDatabase(index, code, database);
    } catch (const std::exception& e) {
        // With the marker gone the folder points to the data file again, which is still intact and
        // held by set.
        QFile::remove(folder + u'/' + ServerSetFileName);
        moved.close();
        DiscardServerDatabase(database);
        return failed(error, QString::fromUtf8(e.what()));
    }
    // Our own hold is released before the file is removed; by now the marker and the index both
    // name the server database.
    set.close();
    DiscardDatabaseFile(file);
    return MoveResult::Moved;
}

MoveResult moveSetToFile(db::Connection& index, const QString& dataRoot, const QString& code,
                         const QString& templateFile, QString* error)
{
    const QString folder = setDataFolder(dataRoot, code);
    const QString database = serverDatabaseOf(folder);
    if (database.isEmpty()) return failed(error, QStringLiteral("帐套不在数据库服务器上"));
    db::Connection set;
    if (!holdSet(set, db::serverTarget(database))) return MoveResult::SetInUse;
    const QString file = folder + u'/' + BusinessFileName;
    const QString partial = file + QStringLiteral(".part");
    // WriteSetFile refuses an existing file, so a partial copy left by an interrupted move has to
    // go first.
    DiscardDatabaseFile(partial);
    try {
        WriteSetFile(set, templateFile, partial);
    } catch (const std::exception& e) {
        return failed(error, QString::fromUtf8(e.what()));
    }
    // While the marker is there the file is nobody's set; it is held before the marker goes.
    DiscardDatabaseFile(file);
    db::Connection moved;
    // QFile::rename does not overwrite, which is why any file under the final name was removed
    // beforehand.
    if (!QFile::rename(partial, file) || !holdSet(moved, file)) {
        DiscardDatabaseFile(partial);
        DiscardDatabaseFile(file);
        return failed(error, QStringLiteral("无法写入文件夹 %1").arg(folder));
    }
    const QString marker = folder + u'/' + ServerSetFileName;
    // The marker comes back while the new file is still held, so nobody can open that file as the
    // set in between. The server database has not been touched and simply becomes the set again.
    auto undo = [&] {
        writeMarker(folder, database);
        moved.close();
        DiscardDatabaseFile(file);
    };
    if (!QFile::remove(marker)) {
        undo();
        return failed(error, QStringLiteral("无法写入文件夹 %1").arg(folder));
    }
    try {
        recordDatabase(index, code, QString());
    } catch (const std::exception& e) {
        undo();
        return failed(error, QString::fromUtf8(e.what()));
    }
    // The server database is dropped only now that the file is held, the marker is gone and the
    // index is updated; no step after this needs undoing.
    set.close();
    DiscardServerDatabase(database);
    return MoveResult::Moved;
}

} // namespace core
