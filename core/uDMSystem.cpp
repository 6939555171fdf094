#include "core/uDMSystem.h"

#include "core/AccountSets.h"
#include "core/uFunction.h"
#include "platform/sys/IniFile.h"

#include <QFileInfo>

namespace core {

namespace {
TDMSystem* g_dmSystem = nullptr;

// An index written before sets could live on a server lacks the column naming a set's server
// database; every new set writes it, so without it no set could be created there any more.
void addServerColumnToOlderIndex(db::Connection& index)
{
    for (const db::ColumnInfo& column : index.columnsOf(QStringLiteral("AcctSet")))
        if (column.name.compare(QStringLiteral("DbName"), Qt::CaseInsensitive) == 0) return;
    index.execute(QStringLiteral("ALTER TABLE AcctSet ADD COLUMN DbName TEXT(63) DEFAULT ''"));
}
} // namespace

TDMSystem::TDMSystem()
{
    g_dmSystem = this;
}

TDMSystem::~TDMSystem()
{
    if (g_dmSystem == this) g_dmSystem = nullptr;
}

TDMSystem* DMSystem()
{
    return g_dmSystem;
}

bool TDMSystem::Connect()
{
    const QString ini = Session().ProgramPath + QStringLiteral("ConSQL.ini");
    if (!QFileInfo::exists(ini)) {
        ShowInfo(QStringLiteral("系统无法找到配置文件！"));
        return false;
    }
    const QString root = sys::IniFile(ini).readString(QStringLiteral("Server"), QStringLiteral("Path"));
    ADOAcctConn.close();
    ADOAcctConn.open(root + IndexFileName);
    addServerColumnToOlderIndex(ADOAcctConn);
    return true;
}

} // namespace core
