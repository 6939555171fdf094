/*
 * Gives the windows one life cycle: a show runs FormShow, and a close asks FormCloseQuery and then
 * runs FormClose. A window can end through closeEvent or through done; m_closing lets the first of
 * them run the close handlers and the other pass straight through. Handlers run inside
 * ui::runHandler, and a false result from it counts as an aborted set-up or a refused close.
 */
#include "core/uBaseD.h"

#include "core/uFunction.h"
#include "platform/ui/AltLetters.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QUrl>

namespace core {

TFrmBaseD::TFrmBaseD(QWidget* parent) : QDialog(parent)
{
    setFont(ui::songTi(9));
    // Bill windows keep captions whose Alt letters repeat ("复制(&Z)" beside "供应商(&Z)").
    ui::ResolveSharedAltLetters();
}

void TFrmBaseD::SetupForm() {}

void TFrmBaseD::FormShow()
{
    SetupForm();
}

bool TFrmBaseD::FormKeyDown(int key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_Escape:
        Close();
        return true;
    case Qt::Key_F1:
        ui::DialogService::openExternal(QUrl::fromLocalFile(Session().ProgramPath + QStringLiteral("Velmosoft.chm")));
        return true;
    default:
        return false;
    }
}

QMdiSubWindow* TFrmBaseD::SubWindow() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void TFrmBaseD::Close()
{
    if (QMdiSubWindow* sub = SubWindow()) sub->close();
    else done(QDialog::Rejected);
}

void TFrmBaseD::SetModalResult(int r)
{
    setResult(r);
    done(r);
}

void TFrmBaseD::setVisible(bool visible)
{
    if (visible && isWindow() && !m_sizeable && !isVisible()) {
        // Fixed before the window is mapped, so the window manager gives it a dialog's frame
        // (no resize handle along the bottom).
        if (!testAttribute(Qt::WA_Resized)) adjustSize();
        // A window set to 300 by 200 whose layout needs 320 by 180 is fixed at 320 by 200.
        setFixedSize(size().expandedTo(minimumSizeHint()));
    }
    QDialog::setVisible(visible);
}

void TFrmBaseD::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimizing, and
    // must not set the window up again.
    if (!event->spontaneous()) m_setupAborted = !ui::runHandler([this] { FormShow(); });
}

void TFrmBaseD::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    ui::runHandler([&] { handled = FormKeyDown(event->key(), event->modifiers()); });
    if (handled) event->accept();
    else if (event->key() != Qt::Key_Escape) QDialog::keyPressEvent(event);
}

bool TFrmBaseD::AllowClose()
{
    bool canClose = true;
    if (!ui::runHandler([&] { FormCloseQuery(canClose); })) return false;
    return canClose;
}

void TFrmBaseD::closeEvent(QCloseEvent* event)
{
    if (m_closing) return QDialog::closeEvent(event);
    if (!AllowClose()) {
        event->ignore();
        return;
    }
    // QDialog::closeEvent rejects a visible dialog, which calls done; the flag keeps that call
    // from asking the handlers again.
    m_closing = true;
    ui::runHandler([this] { FormClose(); });
    QDialog::closeEvent(event);
    m_closing = false;
}

void TFrmBaseD::done(int r)
{
    if (!m_closing) {
        // Returning before QDialog::done keeps a modal dialog running.
        if (!AllowClose()) return;
        m_closing = true;
        ui::runHandler([this] { FormClose(); });
        QDialog::done(r);
        m_closing = false;
        return;
    }
    QDialog::done(r);
}

} // namespace core
