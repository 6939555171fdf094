#pragma once
// The main window's MDI children as the window tests handle them: the open window of a class, and
// every window closed (a bill window put back into browse state first, so no unsaved question).

#include "core/uMain.h"
#include "framework/bases/uMDIBase.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace test {

template <typename T> T* FindMdiWindow(core::TFrmMain& main)
{
    for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
        if (auto* w = dynamic_cast<T*>(sub->widget())) return w;
    return nullptr;
}

inline void CloseMdiWindows(core::TFrmMain& main)
{
    for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
        if (auto* w = dynamic_cast<framework::TMDIBase*>(sub->widget())) w->SetState(0);
    main.MdiArea->closeAllSubWindows();
    QCoreApplication::processEvents();
}

} // namespace test
