#include "framework/bases/ModuleWindow.h"

#include "core/StartUp.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/layouts/ModuleMetadata.h"

#include <QWidget>

namespace framework {

QString ApplyModuleCaption(QWidget* window, const QString& moduleCode)
{
    const ModuleInfo info = ResolveModule(core::DMData()->ADOConnection1, moduleCode);
    if (info.found) window->setWindowTitle(info.moduleName);
    core::Session().CurModuleName = info.moduleName;
    return info.moduleName;
}

void LogModuleEntry(const QString& moduleName)
{
    core::WriteLogRow(moduleName, QStringLiteral("进入"));
}

void LogModuleExit(const QString& moduleName)
{
    core::WriteLogRow(moduleName, QStringLiteral("退出"));
}

void Paint(QWidget* widget, const QColor& color)
{
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
}

} // namespace framework
