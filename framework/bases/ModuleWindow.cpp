/*
 * Gives module windows their shared set-up and logging steps. ApplyModuleCaption looks up the
 * module and returns its name, which the caller can keep and pass to the entry and exit log calls;
 * the other helpers colour a widget and pass on the input method name.
 */
#include "framework/bases/ModuleWindow.h"

#include "core/StartUp.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/layouts/ModuleMetadata.h"
#include "library/grids/QvDBGrid.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace framework {

QString ApplyModuleCaption(QWidget* window, const QString& moduleCode)
{
    const ModuleInfo info = ResolveModule(core::DMData()->ADOConnection1, moduleCode);
    if (info.found) window->setWindowTitle(info.moduleName);
    // Set even when no row was found, so the session does not keep the previous module's name,
    // while the window keeps its own title.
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
    // Without this a child widget normally lets its parent's background show through, and the
    // palette colour would not be seen.
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
}

void HandImeName(QWidget* window, const QString& imeName)
{
    // The search is recursive, so controls nested in panels and group boxes are reached too.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* grid = qobject_cast<qv::TQvDBGrid*>(w)) {
            grid->SetImeName(imeName);
            continue;
        }
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
            w->setProperty("ImeName", imeName);
    }
}

} // namespace framework
