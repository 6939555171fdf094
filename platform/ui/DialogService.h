#pragma once
// Every message box, modal dialog, file dialog and desktop hand-off of the program goes through
// here. In the program it shows the box or runs the dialog. Under a test script it shows
// nothing: each box or dialog takes the next queued answer, and everything shown is recorded
// (caption, text, icon, buttons) so the test can read it back. A box or dialog that finds no
// answer (or an answer of the other kind) is recorded as unexpected, reported through the
// failure hook and answered with Cancel/No/rejected, so no test can hang on a modal window.

#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace ui {

struct ShownBox {
    enum Kind { MessageBox, Dialog, FileDialog, External } kind = MessageBox;
    QString caption;
    QString text;       // message text; a dialog's class name; a file dialog's filter; a URL
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

class DialogService {
public:
    // A message box; returns the button chosen.
    static QMessageBox::StandardButton messageBox(
        const QString& caption, const QString& text, QMessageBox::Icon icon,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton, QWidget* parent = nullptr);

    // The box messageBox shows: wide enough for the window manager to write its caption in
    // the title bar beside its own buttons (a narrow box showed "···" or a clipped caption).
    static std::unique_ptr<QMessageBox> createMessageBox(
        const QString& caption, const QString& text, QMessageBox::Icon icon,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
        QWidget* parent);
    // The width a window needs for its caption in the title bar.
    static int captionWidth(const QString& caption);

    // Runs a modal dialog and returns its result (QDialog::Accepted, Rejected or a done() code).
    // Afterwards the window it was opened from has the keyboard again.
    static int exec(QDialog* dialog);

    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter);
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& path,
                                   const QString& filter);
    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir);

    // Hands a file or web address to the desktop (help files, written workbooks). False when it
    // could not be handed on, and for a file whose type no program of the desktop opens (the
    // desktop's opener would fail without a word).
    static bool openExternal(const QUrl& url);
    // Whether the desktop names a program for files of this one's type; true when it cannot
    // say (no xdg-mime), so that the desktop's opener still gets its chance.
    static bool desktopOpensFile(const QString& path);
    // A desktop program (the calculator): while the one this process started still runs, its
    // window is brought forward (through xdotool, where installed); otherwise the program is
    // started. False when it could not be started. Under a script it is recorded as a desktop
    // hand-off whose text is the program.
    static bool raiseOrStartProgram(const QString& program);

    // --- test scripting ---
    static void startScript(std::function<void(const QString&)> onUnexpected);
    static void stopScript();
    static bool scripting();
    static void answer(QMessageBox::StandardButton button);
    // The function gets the dialog after it was shown; it fills controls, calls handlers and
    // returns the dialog's result (usually dialog.result()).
    static void answerDialog(std::function<int(QDialog&)> fill);
    template <typename T>
    static void answerDialog(std::function<void(T&)> fill)
    {
        answerDialog([fill](QDialog& d) {
            fill(dynamic_cast<T&>(d));
            return d.result();
        });
    }
    static void answerFile(const QString& path); // empty: the dialog was cancelled
    static void answerExternal(bool opened = true);
    static const QList<ShownBox>& shown();
    static QStringList shownTexts();
    static void clearShown();
    static int pendingAnswers();
};

} // namespace ui
