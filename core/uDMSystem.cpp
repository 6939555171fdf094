#include "core/uDMSystem.h"

#include "core/AccountSets.h"
#include "core/uFunction.h"
#include "platform/sys/IniFile.h"

#include <QFileInfo>

namespace core {

namespace {
TDMSystem* g_dmSystem = nullptr;
}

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
    return true;
}

} // namespace core
