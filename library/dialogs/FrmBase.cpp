/*
 * Gives dialogs a common font and grey ground, runs the caption hooks when they are shown, and
 * watches key presses through a filter on the whole application. A key goes from eventFilter to
 * FormKeyDown, and a key set to 0 there is swallowed before the focused control receives it.
 * ExecAndFree runs a dialog and then deletes it.
 */
#include "library/dialogs/FrmBase.h"

#include "library/data/DmDatabase.h"
#include "library/dialogs/QvMessageBoxes.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace qv
{

TFrmBase::TFrmBase(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("FrmBase"));
    resize(544, 375);
    setFont(ui::songTi(9));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(240, 240, 240));
    setPalette(pal);
    // The form sees every key of its controls first.
    qApp->installEventFilter(this);
}

TFrmBase::~TFrmBase()
{
    qApp->removeEventFilter(this);
}

void TFrmBase::FormShow()
{
    BeforeLocalise();
    LocaliseForm(this);
    AfterLocalise();
}

void TFrmBase::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Escape) {
        key = 0;
        close();
    }
}

TQvMsgdlg& TFrmBase::GetMsgBox()
{
    if (dmDatabase) return dmDatabase->msgbox();
    static TQvMsgdlg shared;
    return shared;
}

void TFrmBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events from the window system, such as a restore after minimising, are spontaneous and
    // do not run the hooks again.
    if (!event->spontaneous()) ui::runHandler([this] { FormShow(); });
}

bool TFrmBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || (w != this && !isAncestorOf(w)) || !isVisible()) return false;
    // A key travels up the parents; the form looks at it once, where it starts.
    QWidget* focus = QApplication::focusWidget();
    const bool focusInside = focus && (focus == this || isAncestorOf(focus));
    // With the focus inside the form the key counts at the focused widget, otherwise at the form
    // itself.
    if (focusInside ? w != focus : w != this) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    int key = ke->key();
    ui::runHandler([&] { FormKeyDown(key, ke->modifiers()); });
    return key == 0;
}

int ExecAndFree(QDialog* dialog)
{
    // The guard turns null when the dialog deletes itself, so Free then deletes nothing; Free also
    // runs when exec throws.
    QPointer<QDialog> guard(dialog);
    struct Free {
        QPointer<QDialog>& dialog;
        ~Free() { delete dialog.data(); }
    } free{guard};
    return ui::DialogService::exec(dialog);
}

} // namespace qv
