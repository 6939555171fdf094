/*
 * Counts each warning in a process-wide counter, then sounds it.
 */
#include "platform/ui/Beep.h"

#include <QApplication>

namespace ui {

namespace {
int g_beeps = 0;
}

void beep()
{
    ++g_beeps;
    QApplication::beep();
}

int beepCount()
{
    return g_beeps;
}

} // namespace ui
