/*
 * Offers a backup of the current account set before the program is left. The backup button checks
 * the right, closes the database, asks for a destination and copies the file; the other button
 * just closes the form. Once the right check has passed, the form closes whether the copy
 * succeeded, failed or was cancelled.
 */
#include "periods/uBackupExit.h"

#include "core/AccountSets.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "periods/BackupFiles.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace periods {

using namespace core;

TFrmBackupExit::TFrmBackupExit(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmBackupExit"));
    setWindowTitle(QStringLiteral("备份数据"));
    auto* group = new QGroupBox(QStringLiteral("备份提示"), this);
    Memo1 = new QPlainTextEdit(group);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setPlainText(QStringLiteral("    推荐退出此系统时备份当前数据,\n\n以防出现意外情况时,导致数据或账套\n\n"
                                       "被破坏或丢失,造成不可弥补的损失.\n"));
    auto* gl = new QVBoxLayout(group);
    gl->addWidget(Memo1);
    BtBackup = new QPushButton(QStringLiteral("备份退出"), this);
    BtExit = new QPushButton(QStringLiteral("直接退出"), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(group, 0, 0, 1, 2);
    layout->addWidget(BtBackup, 1, 0);
    layout->addWidget(BtExit, 1, 1);
    resize(360, 240);
    ui::onEvent(BtBackup, &QPushButton::clicked, this, &TFrmBackupExit::BtBackupClick);
    ui::onEvent(BtExit, &QPushButton::clicked, this, &TFrmBackupExit::BtExitClick);
}

void TFrmBackupExit::FormShow()
{
    TFrmBaseD::FormShow();
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::colors::Panel);
    setPalette(p);
}

void TFrmBackupExit::BtBackupClick()
{
    // Without the right the form stays open, so the user can still leave by the other button.
    if (!CheckRight(QStringLiteral("SysBackup"), QStringLiteral("Rrun"), true)) return;
    const TSession& s = Session();
    // The datasets go before the connection they use, and both before the copy, so the file is not
    // copied while this connection is writing to it. Nothing here reopens them, even when the file
    // dialog is cancelled.
    if (TDMData* dm = DMData()) {
        dm->CloseDatasets();
        dm->ADOConnection1.close();
    }
    const QString folder = BackupFolder(s.ProgramPath);
    const QString target = ui::DialogService::getSaveFileName(
        this, QStringLiteral("备份数据"), folder + u'/' + DefaultBackupName(s.CurAcctCode),
        BackupFileFilter());
    // An empty name means the dialog was cancelled; the test comes first so that neither a copy
    // nor a failure message follows.
    if (!target.isEmpty()
        && !CopyDatabaseFile(businessTarget(s.DataPath), target, s.ProgramPath + BusinessFileName))
        ShowInfo(QStringLiteral("备份不成功！"));
    Close();
}

void TFrmBackupExit::BtExitClick()
{
    Close();
}

} // namespace periods
