#pragma once
// The plain rules of program start-up: where the data root is, whether another instance runs,
// and the operation-log rows of the session.

#include "platform/sys/IniFile.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <memory>

namespace core {

// A data root given as "//server/share/" or "\\server\share\" is a network root.
bool IsNetworkRoot(const QString& path);
// A root as this program uses it: '/' separators, ending with '/'. A network root keeps its
// leading "//" (Linux reads "//mnt/share/" as "/mnt/share/", so a mounted share works as is).
QString NormalizedRoot(const QString& path);

// Section Server, key Path of the settings file. A local root that differs from the program
// folder (texts compared exactly) is rewritten with the program folder; a network root is kept.
// Returns the data root to use.
QString ResolveDataRoot(const QString& programFolder, sys::IniFile& settings);

// Holds the system-wide mark of the running program; a second instance cannot take it. The
// mark is a lock file of our own in the temporary folder, so the running instance's files are
// never touched by a second one.
class SingleInstance {
public:
    explicit SingleInstance(const QString& key = QStringLiteral("velmo-jxc"));
    bool isFirst() const { return m_first; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_first = false;
};

// Now as "yyyy-mm-dd hh:mm:ss", the form of the log's times.
QString NowText();
// One operation-log row: the user's name, the module's name, the time (to the second) and the
// type ("进入" or "退出").
void WriteLogRow(const QString& moduleName, const QString& type,
                 const QDateTime& time = QDateTime::currentDateTime());

} // namespace core
