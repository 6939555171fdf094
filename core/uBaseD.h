#pragma once
// The root of the application's windows. It runs the SetupForm hook on every show, closes on Esc
// and opens the help file on F1, and uses "宋体" 9. A window is either a modal dialog (run through
// ui::DialogService::exec) or a child of the main window's MDI area; Close() does the right
// thing for both.

#include <QDialog>

class QMdiSubWindow;

namespace core {

class TFrmBaseD : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBaseD(QWidget* parent = nullptr);

    // Prepares the window; runs on every show. Descendants call the inherited hook first.
    virtual void SetupForm();
    // The show handler: runs SetupForm.
    virtual void FormShow();
    // Esc closes the window; F1 opens "Velmosoft.chm" of the program folder. Other keys pass.
    // Returns true when it handled the key.
    virtual bool FormKeyDown(int key, Qt::KeyboardModifiers shift);

    // Closes the window: a modal dialog ends with its current result, an MDI child closes its
    // sub-window. The close handlers may refuse (FormCloseQuery).
    void Close();
    // The modal result of a dialog (QDialog::Accepted / Rejected) and closing with it.
    void SetModalResult(int result);

    // The window's module id (its component name), e.g. "FrmBillIn".
    QString Name() const { return objectName(); }
    QMdiSubWindow* SubWindow() const;
    // The last set-up ended by an error or the silent abort (a refused right, say).
    bool SetupAborted() const { return m_setupAborted; }
    // A window of its own (a dialog, not an MDI child) keeps the size it is shown with, as the
    // desktop dialogs it stands for do, unless it is sizeable (windows that list records).
    void SetSizeable(bool value) { m_sizeable = value; }
    void setVisible(bool visible) override;
    // Asks the window's close handlers whether it may close now (a window with unsaved entries
    // asks the user), without closing it. The main window asks each child before it goes.
    bool AllowClose();

protected:
    // May set canClose to false to keep the window open.
    virtual void FormCloseQuery(bool& canClose) { Q_UNUSED(canClose); }
    // Runs once when the window closes.
    virtual void FormClose() {}

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    bool m_closing = false;
    bool m_setupAborted = false;
    bool m_sizeable = false;
};

} // namespace core
