/*
 * Starts the program as a chain of steps in which a failed one returns before the next begins. The
 * exit code is 1 for a failure and 0 when the account set dialog returns false or termination is
 * requested. The data modules connect after that dialog and before the main window is built, and
 * being locals they outlive the window.
 */
#include "core/Program.h"

#include "core/StartUp.h"
#include "core/uDMData.h"
#include "core/uDMSystem.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "core/uSetAccount.h"
#include "core/uStartup.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Translations.h"

#include <QApplication>
#include <QFileInfo>
#include <QThread>

namespace core {

int RunProgram(QApplication& app, const std::function<void(TFrmMain&)>& wireMenus)
{
    QApplication::setApplicationName(ui::applicationTitle());
    ui::initAppearance();
    ui::installQtTranslations();

    TFrmStartup splash;
    splash.show();
    splash.repaint();
    // No event loop runs yet, so pending events are handled here, before the sleep blocks the
    // thread for two seconds.
    QApplication::processEvents();
    QThread::msleep(2000);

    SingleInstance instance;
    if (!instance.isFirst()) {
        ui::DialogService::messageBox(QStringLiteral("错误"), QStringLiteral("该程序已经运行 ！"),
                                      QMessageBox::Critical, QMessageBox::Ok);
        return 1;
    }

    TSession& s = Session();
    s.ProgramPath = QCoreApplication::applicationDirPath() + u'/';
    const QString ini = s.ProgramPath + QStringLiteral("ConSQL.ini");
    if (!QFileInfo::exists(ini)) {
        ShowInfo(QStringLiteral("系统无法找到配置文件！"));
        return 1;
    }
    bool rootOk = ui::runHandler([&] {
        sys::IniFile settings(ini);
        s.ServerPath = ResolveDataRoot(s.ProgramPath, settings);
    });
    if (!rootOk) return 1;

    if (!RunAccountSetDialog()) return 0;

    TDMSystem dmSystem;
    if (!dmSystem.Connect()) return 1;
    TDMData dmData;
    if (!dmData.Connect()) return 1;

    TFrmMain main;
    if (wireMenus) wireMenus(main);
    main.showMaximized();
    // Tested before exec, because a quit requested before Qt's event loop starts has no effect on
    // it.
    if (TerminationRequested()) return 0;
    return app.exec();
}

} // namespace core
