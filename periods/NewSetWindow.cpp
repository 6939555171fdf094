/*
 * Supplies the note, progress bar and button row for windows that create an account set, and runs
 * the creation itself. RunNewSetCreation gathers the target from the code box and the session,
 * shows the bar while the passed function works, and turns the result into a message and a bool.
 * The same bar made by MakeProgress is meant to be laid out by AddProgressAndButtons and then
 * handed to the run.
 */
#include "periods/NewSetWindow.h"

#include "core/uDMData.h"
#include "core/uDMSystem.h"
#include "core/uFunction.h"
#include "platform/db/DbError.h"
#include "platform/ui/Appearance.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace periods {

QPlainTextEdit* MakeNote(QWidget* parent, const QString& text)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    memo->setPlainText(text);
    QPalette p = memo->palette();
    p.setColor(QPalette::Base, ui::colors::Info);
    memo->setPalette(p);
    memo->setFocusPolicy(Qt::NoFocus);
    return memo;
}

QProgressBar* MakeProgress(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->hide();
    return bar;
}

// Occupies two grid rows, `row` and `row + 1`, so the caller must leave both free.
void AddProgressAndButtons(QGridLayout* layout, int row, QProgressBar* progress, QPushButton* ok, QPushButton* cancel)
{
    layout->addWidget(progress, row, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, row + 1, 0, 1, 3);
}

bool RunNewSetCreation(QLineEdit* editCode, QProgressBar* progress,
                       const std::function<core::CreateResult(db::Connection&, db::Connection&, const NewSetTarget&,
                                                              const PercentProgress&)>& create,
                       const QString& name)
{
    core::TDMData* dm = core::DMData();
    core::TDMSystem* system = core::DMSystem();
    // Raised before the cursor and the bar are touched, so nothing needs putting back.
    if (!dm || !system) throw db::DbError(QStringLiteral("数据库未连接"));
    const core::TSession& s = core::Session();
    const NewSetTarget target{editCode->text(), name, s.ProgramPath, s.ServerPath};

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Clears the value left by an earlier attempt, since the same bar serves repeated runs.
    progress->setValue(0);
    progress->show();
    // The destructor does the cleanup so that it happens on every return and also when `create`
    // throws. Each setOverrideCursor needs its own restoreOverrideCursor, because Qt keeps these
    // cursors on a stack.
    struct Restore {
        QProgressBar* bar;
        ~Restore()
        {
            bar->hide();
            QApplication::restoreOverrideCursor();
        }
    } restore{progress};
    const core::CreateResult result =
        create(dm->ADOConnection1, system->ADOAcctConn, target, [progress](int percent) { progress->setValue(percent); });
    switch (result) {
    case core::CreateResult::DuplicateCode:
        core::ShowMessage(QStringLiteral("冲突,请重新输入帐套编码!"));
        editCode->setFocus();
        return false;
    case core::CreateResult::Failed:
        core::ShowInfo(QStringLiteral("创建不成功!"));
        return false;
    case core::CreateResult::Created:
        break;
    }
    return true;
}

} // namespace periods
