/*
 * Settles the data root from the settings file, takes the lock file that marks the first running
 * instance, and writes rows to the operation log. ResolveDataRoot leans on IsNetworkRoot and
 * NormalizedRoot. WriteLogRow goes through the shared data module, so that module must exist and
 * be connected first.
 */
#include "core/StartUp.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/sys/Format.h"

#include <QDir>
#include <unistd.h>

namespace core {

bool IsNetworkRoot(const QString& path)
{
    return path.startsWith(QStringLiteral("//")) || path.startsWith(QStringLiteral("\\\\"));
}

QString NormalizedRoot(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    // An empty path stays empty, since a slash alone would mean the file system's root.
    if (!p.isEmpty() && !p.endsWith(u'/')) p += u'/';
    return p;
}

QString ResolveDataRoot(const QString& programFolder, sys::IniFile& settings)
{
    const QString path = settings.readString(QStringLiteral("Server"), QStringLiteral("Path"));
    if (IsNetworkRoot(path)) return NormalizedRoot(path);
    if (path != programFolder) settings.writeString(QStringLiteral("Server"), QStringLiteral("Path"), programFolder);
    return programFolder;
}

SingleInstance::SingleInstance(const QString& key)
{
    const QString file = QDir::tempPath() + u'/' + key + u'-' + QString::number(getuid()) + QStringLiteral(".lock");
    m_lock = std::make_unique<QLockFile>(file);
    // Zero turns off expiry by age, so a program left running for days keeps its lock.
    m_lock->setStaleLockTime(0);
    m_first = m_lock->tryLock(0);
}

QString NowText()
{
    return sys::formatDateTime(QStringLiteral("yyyy-mm-dd hh:mm:ss"), QDateTime::currentDateTime());
}

void WriteLogRow(const QString& moduleName, const QString& type, const QDateTime& time)
{
    QDateTime seconds = time;
    // Drops the milliseconds: 10:15:30.750 is stored as 10:15:30.
    seconds.setTime(QTime(time.time().hour(), time.time().minute(), time.time().second()));
    DMData()->ADOConnection1.execute(
        QStringLiteral("INSERT INTO SystemLog (UseCode, ModuleCode, IntoTime, Type) VALUES (:u, :m, :t, :y)"),
        {{QStringLiteral(":u"), Session().CurUserName},
         {QStringLiteral(":m"), moduleName},
         {QStringLiteral(":t"), seconds},
         {QStringLiteral(":y"), type}});
}

} // namespace core
