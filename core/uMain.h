#pragma once
// The main window: the MDI frame with the main menu, the toolbar and the status bar, which
// turns into a working session when it is first shown (login, business date, settings), and
// which ends the session at shutdown (exit question, log row, backup offer).
//
// Menu items belong to many subsystems; the core knows only their captions and names. A later
// subsystem enables an item by giving it a handler (SetItemHandler); an item without one stays
// visible and disabled.

#include "core/uBaseD.h"
#include "core/uFunction.h"
#include "platform/sys/Errors.h"

#include <QApplication>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace qv {
class TQvXPMenu;
}

namespace core {

class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    TFrmMain();
    ~TFrmMain() override;

    // The session set-up; runs when the window is first shown. False when the login was
    // cancelled (the program then ends).
    virtual bool SetupForm();
    void ReLogin();
    // The session is already set up (a program or test that logged in itself): showing the
    // window runs no login.
    void MarkSessionStarted() { m_setupDone = true; }
    // Caption and status bar for the current session.
    void ShowSessionCaption(const QString& separator);
    void ShowStatus(const QString& setLabel, const QString& dateLabel);

    QAction* Item(const QString& name) const;
    // Gives a menu or toolbar item its handler and enables it.
    void SetItemHandler(const QString& name, std::function<void()> handler);

    // Hooks for windows of later subsystems, set by the program's entry point.
    std::function<void()> BackupOnExit; // the backup dialog offered at shutdown
    std::function<void()> OpenAlertWindow; // the start-up alerts, opened at set-up when IfAlert holds

    QMdiArea* MdiArea;
    QMenuBar* MainMenu1;
    QMenu* NSelectIme;
    QToolBar* ToolBar1;
    // The flat look of the menus and the tool bar.
    qv::TQvXPMenu* QvXPMenu1;
    QLabel* StatusPanels[3];
    int NavPageState = 0;

    // Menu handlers of the session.
    void NChangePasswordClick();
    void NExitClick();
    void MenuItemContentsClick();
    void N38Click();
    void MenuItemAboutClick();
    void NPrintClick();
    void N44Click();
    void NLogClick();
    // "快捷导航": closes the navigation page when it is open (NavPageState 1), else opens it.
    void N24Click();
    // Opens the navigation page at the top-left corner of the client area.
    void OpenNavPage();
    void ImeItemClick(QAction* item);

    // The installed input methods offered under "打开输入法" (section LOCATE, key ImeNames of
    // "ConSQL.ini", separated by ';').
    static QStringList InstalledInputMethods();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildImeMenu();
    void BuildMenuPainter();
    void ApplyLoginState();
    bool m_setupDone = false;
    QHash<QString, QAction*> m_items;
};

// The main window of the running program (null before it exists).
TFrmMain* FrmMain();

// Returns normally when the business date's month is open; otherwise shows
// "<year>年<month>月已经月结,不能再录入数据!" and abandons the running handler.
void CheckMonthOpenForBill();

// Opens a module window as a child of the main window: an open window of the class is brought
// forward; otherwise one is created, placed (centred across, a quarter of the way down) and
// shown. A window whose set-up refused is dropped and the running handler abandoned.
template <typename T>
T* ShowMdiChild()
{
    TFrmMain* main = FrmMain();
    QMdiArea* area = main->MdiArea;
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (T* open = dynamic_cast<T*>(sub->widget())) {
            area->setActiveSubWindow(sub);
            sub->show();
            sub->raise();
            return open;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    T* window = nullptr;
    try {
        window = new T();
        QMdiSubWindow* sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        window->setAttribute(Qt::WA_DeleteOnClose);
        sub->resize(sub->sizeHint().expandedTo(window->size()));
        if (!sub->isMaximized() && !sub->isMinimized())
            sub->move((area->viewport()->width() - sub->width()) / 2,
                      (area->viewport()->height() - sub->height()) / 4);
        sub->show();
        if (window->SetupAborted()) {
            delete sub;
            QApplication::restoreOverrideCursor();
            sys::Abort();
        }
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    return window;
}

} // namespace core
