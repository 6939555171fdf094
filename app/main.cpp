// The program's entry point: the start-up sequence of the core, with the menu items of every
// subsystem wired into the main window by the composition.

#include "app/Composition.h"
#include "core/Program.h"
#include "platform/sys/Process.h"

#include <QApplication>

int main(int argc, char** argv)
{
    sys::initProcess();
    QApplication application(argc, argv);
    return core::RunProgram(application, app::WireSubsystems);
}
