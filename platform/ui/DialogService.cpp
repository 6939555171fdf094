/*
 * Puts modal windows, file choosers and hand-offs to desktop programs behind static functions that
 * branch on one process-wide Script. While it is inactive they call Qt or start a process. While
 * it is active they describe the request as a ShownBox and pass it to take, which records it and
 * pops the front answer if the kind matches. A test calls startScript first, then queues answers,
 * then runs the code that opens windows, because startScript empties both lists. stopScript drops
 * unused answers but leaves the record readable.
 */
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <deque>
#include <optional>

namespace ui {

namespace {

// The kind decides which field counts: button for a message box, fill for a dialog, path for a
// file dialog, opened for a hand-off. The answer functions build it by position, so the member
// order matters.
struct Answer {
    ShownBox::Kind kind;
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    std::function<int(QDialog&)> fill;
    QString path;
    bool opened = true;
};

struct Script {
    bool active = false;
    std::function<void(const QString&)> onUnexpected;
    std::deque<Answer> answers;
    QList<ShownBox> shown;
};

Script& script()
{
    static Script s;
    return s;
}

const char* kindName(ShownBox::Kind k)
{
    switch (k) {
    case ShownBox::MessageBox:
        return "message box";
    case ShownBox::Dialog:
        return "dialog";
    case ShownBox::FileDialog:
        return "file dialog";
    case ShownBox::External:
        return "desktop hand-off";
    }
    return "";
}

// Takes the next answer when it is of the right kind; otherwise reports and returns null.
std::optional<Answer> take(const ShownBox& box)
{
    Script& s = script();
    // Recorded before the match is tested, so an unexpected box is in the list too.
    s.shown.append(box);
    // An answer of another kind stays at the front: with a dialog answer queued first, a message
    // box gets nothing and the next dialog still finds its answer.
    if (s.answers.empty() || s.answers.front().kind != box.kind) {
        const QString what = QStringLiteral("Unexpected %1 \"%2\": %3 (next answer: %4)")
                                 .arg(QString::fromLatin1(kindName(box.kind)), box.caption, box.text,
                                      s.answers.empty() ? QStringLiteral("none")
                                                        : QString::fromLatin1(kindName(s.answers.front().kind)));
        if (s.onUnexpected) s.onUnexpected(what);
        return std::nullopt;
    }
    // The answer leaves the queue before the caller acts on it, so a box opened from inside a
    // dialog's fill takes the one after it.
    Answer a = std::move(s.answers.front());
    s.answers.pop_front();
    return a;
}

// The order of the list is the preference: Yes|No gives No, and Ok is given only when no refusing
// button is offered.
QMessageBox::StandardButton refusal(QMessageBox::StandardButtons buttons)
{
    for (auto b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort, QMessageBox::Ok})
        if (buttons.testFlag(b)) return b;
    return QMessageBox::NoButton;
}

// When a modal window closes, the window manager does not always hand the keyboard back to the
// window it was opened from; without it the next key goes nowhere.
void reactivate(QWidget* owner)
{
    if (!owner) return;
    QWidget* window = owner->window();
    if (window->isVisible() && !window->isActiveWindow()) window->activateWindow();
}

} // namespace

QMessageBox::StandardButton DialogService::messageBox(const QString& caption, const QString& text,
                                                      QMessageBox::Icon icon,
                                                      QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton defaultButton,
                                                      QWidget* parent)
{
    if (script().active) {
        const auto a = take({ShownBox::MessageBox, caption, text, icon, buttons, defaultButton});
        return a ? a->button : refusal(buttons);
    }
    // The active window is looked up before the box exists; once shown, the box itself could be
    // the active one.
    const QPointer<QWidget> owner = parent ? parent : QApplication::activeWindow();
    std::unique_ptr<QMessageBox> box = createMessageBox(caption, text, icon, buttons, defaultButton, owner);
    const auto chosen = QMessageBox::StandardButton(box->exec());
    // The box is gone before the owner is checked, so it no longer counts as the active window.
    box.reset();
    reactivate(owner);
    return chosen;
}

std::unique_ptr<QMessageBox> DialogService::createMessageBox(const QString& caption, const QString& text,
                                                            QMessageBox::Icon icon,
                                                            QMessageBox::StandardButtons buttons,
                                                            QMessageBox::StandardButton defaultButton,
                                                            QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(icon, caption, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton) box->setDefaultButton(defaultButton);
    // With Yes, No and Cancel, Esc gives Cancel; with Yes and No it gives No; with neither, Qt's
    // own choice stands.
    if (buttons.testFlag(QMessageBox::Cancel)) box->setEscapeButton(QMessageBox::Cancel);
    else if (buttons.testFlag(QMessageBox::No)) box->setEscapeButton(QMessageBox::No);
    // The box sizes itself to its text; a spacer across its grid widens it for the caption.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(captionWidth(caption), 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

int DialogService::captionWidth(const QString& caption)
{
    // Title bars write the caption in bold; the window manager's icon and buttons take room beside.
    QFont font = QApplication::font();
    font.setBold(true);
    // A caption 200 wide gives 360, and an empty one still gives 160.
    return QFontMetrics(font).horizontalAdvance(caption) + 160;
}

int DialogService::exec(QDialog* dialog)
{
    if (!script().active) {
        // The dialog's event loop can delete the owner; the pointer is then null and reactivate
        // does nothing.
        const QPointer<QWidget> owner = dialog->parentWidget();
        const int result = dialog->exec();
        reactivate(owner);
        return result;
    }
    const auto a = take({ShownBox::Dialog, dialog->windowTitle(),
                         QString::fromLatin1(dialog->metaObject()->className())});
    if (!a) return QDialog::Rejected;
    // A fill that neither accepts nor rejects and returns dialog.result() then yields Rejected,
    // even if this dialog object was accepted in an earlier run.
    dialog->setResult(QDialog::Rejected);
    // show does not block as exec does, so fill runs at once on a visible dialog.
    dialog->show();
    int result = QDialog::Rejected;
    try {
        result = a->fill(*dialog);
    } catch (...) {
        // The fill can throw, for example when answerDialog<T> casts a dialog of another class;
        // the window must not stay up after that.
        dialog->hide();
        throw;
    }
    dialog->hide();
    return result;
}

QString DialogService::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                       const QString& filter)
{
    if (script().active) {
        const auto a = take({ShownBox::FileDialog, caption, filter});
        return a ? a->path : QString();
    }
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString DialogService::getSaveFileName(QWidget* parent, const QString& caption, const QString& path,
                                       const QString& filter)
{
    if (script().active) {
        const auto a = take({ShownBox::FileDialog, caption, filter});
        return a ? a->path : QString();
    }
    return QFileDialog::getSaveFileName(parent, caption, path, filter);
}

QString DialogService::getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    if (script().active) {
        // There is no filter here, so the start directory is recorded as the text.
        const auto a = take({ShownBox::FileDialog, caption, dir});
        return a ? a->path : QString();
    }
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

bool DialogService::openExternal(const QUrl& url)
{
    if (script().active) {
        const auto a = take({ShownBox::External, QString(), url.toString()});
        return a && a->opened;
    }
    // Only local files are checked first; that query can hold the calling thread for several
    // seconds.
    if (url.isLocalFile() && !desktopOpensFile(url.toLocalFile())) return false;
    return QDesktopServices::openUrl(url);
}

bool DialogService::desktopOpensFile(const QString& path)
{
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForStarted(3000)) return true;
    // A query that hangs is killed and waited for, so that it has ended before its QProcess is
    // destroyed, and counts as "cannot say".
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    // The exit code is not looked at: "viewer.desktop" and a newline means yes, a lone newline
    // means no.
    return !QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().isEmpty();
}

bool DialogService::raiseOrStartProgram(const QString& program)
{
    if (script().active) {
        const auto a = take({ShownBox::External, QString(), program});
        return a && a->opened;
    }
    // The programs this process started, by their process id. A started program is detached, so
    // it is nobody's zombie: its /proc entry goes when it ends.
    static QHash<QString, qint64> started;
    const qint64 pid = started.value(program, 0);
    // A missing entry means the program has ended; it is started again below and its new id
    // replaces the old one.
    if (pid > 0 && QFileInfo::exists(QStringLiteral("/proc/") + QString::number(pid))) {
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (!xdotool.isEmpty())
            QProcess::startDetached(xdotool, {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--pid"), QString::number(pid),
                                              QStringLiteral("windowactivate")});
        // Also true without xdotool: the running program is left where it is and no second copy
        // starts.
        return true;
    }
    qint64 newPid = 0;
    if (!QProcess::startDetached(program, {}, QString(), &newPid)) return false;
    started.insert(program, newPid);
    return true;
}

void DialogService::startScript(std::function<void(const QString&)> onUnexpected)
{
    Script& s = script();
    s.active = true;
    s.onUnexpected = std::move(onUnexpected);
    s.answers.clear();
    s.shown.clear();
}

void DialogService::stopScript()
{
    Script& s = script();
    s.active = false;
    // Releases whatever the hook captured.
    s.onUnexpected = nullptr;
    s.answers.clear();
}

bool DialogService::scripting()
{
    return script().active;
}

void DialogService::answer(QMessageBox::StandardButton button)
{
    script().answers.push_back({ShownBox::MessageBox, button, nullptr, {}, true});
}

// The function runs later, inside exec, so what it captures by reference must live until then.
void DialogService::answerDialog(std::function<int(QDialog&)> fill)
{
    script().answers.push_back({ShownBox::Dialog, QMessageBox::NoButton, std::move(fill), {}, true});
}

void DialogService::answerFile(const QString& path)
{
    script().answers.push_back({ShownBox::FileDialog, QMessageBox::NoButton, nullptr, path, true});
}

void DialogService::answerExternal(bool opened)
{
    script().answers.push_back({ShownBox::External, QMessageBox::NoButton, nullptr, {}, opened});
}

const QList<ShownBox>& DialogService::shown()
{
    // This is the live list: later boxes are appended and clearShown or startScript empties it, so
    // copy it to keep it.
    return script().shown;
}

QStringList DialogService::shownTexts()
{
    QStringList out;
    for (const ShownBox& b : script().shown) out << b.text;
    return out;
}

void DialogService::clearShown()
{
    script().shown.clear();
}

int DialogService::pendingAnswers()
{
    // Zero after a run means the queued answers were used up; read it before stopScript, which
    // empties the queue.
    return int(script().answers.size());
}

} // namespace ui
