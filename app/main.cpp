// The program's entry point and composition root: the start-up sequence of the core, with the
// menu items of every subsystem wired into the main window. New subsystems are wired here.

#include "bills/BillsMenu.h"
#include "core/Program.h"
#include "core/uMain.h"
#include "framework/FrameworkMenu.h"
#include "periods/PeriodsMenu.h"
#include "platform/sys/Process.h"

#include <QApplication>

int main(int argc, char** argv)
{
    sys::initProcess();
    QApplication app(argc, argv);
    return core::RunProgram(app, [](core::TFrmMain& main) {
        framework::WireMainWindow(main);
        bills::WireMainWindow(main);
        periods::WireMainWindow(main);
    });
}
