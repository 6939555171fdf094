/*
 * Carries out backup, restore and repair from the user's confirmation to the closing message,
 * leaving the file work to the data-file and stock functions. Backup runs beside the open
 * connection. Restore and repair first close the child windows, then the datasets and the shared
 * business connection, hand that connection over as the guard for exclusive access, and reopen it
 * afterwards unless a restore succeeded.
 */
#include "admin/SystemCommands.h"

#include "admin/DataFiles.h"
#include "admin/StockRepair.h"
#include "core/AccountSets.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "periods/BackupFiles.h"
#include "periods/uShowProcMess.h"
#include "platform/ui/DialogService.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

namespace admin {

using core::DMData;
using core::Session;
using core::ShowInfo;

namespace {

// Cancel is the default button, so a stray Enter does not start the command.
bool confirm(const QString& text, QWidget* parent)
{
    return ui::DialogService::messageBox(QStringLiteral("提示！"), text, QMessageBox::Question,
                                         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, parent)
           == QMessageBox::Ok;
}

// The caller owns the wait window and ends its life, by scope or reset, before showing a message.
std::unique_ptr<periods::TFrmShowProcMess> showWait(const QString& text)
{
    auto wait = std::make_unique<periods::TFrmShowProcMess>();
    wait->Lb->setText(text);
    wait->ShowNow();
    return wait;
}

// The open windows keep statements on the business connection; they must be gone before the
// connection is closed under them and the file replaced. A window whose user keeps it open
// (unsaved entries) stops the command.
bool closeChildWindows()
{
    core::TFrmMain* main = core::FrmMain();
    if (!main) return true;
    main->MdiArea->closeAllSubWindows();
    // A closed subwindow can stay in the list until Qt deletes it, so visibility, not an empty
    // list, tells whether a window refused to close.
    for (QMdiSubWindow* sub : main->MdiArea->subWindowList())
        if (sub->isVisible()) return false;
    return true;
}

void closeBusiness()
{
    // Datasets go first because they depend on the connection closed next.
    DMData()->CloseDatasets();
    DMData()->ADOConnection1.close();
}

void reopenBusiness()
{
    // The mode is set while the connection is closed, so that Connect opens it with other
    // workstations admitted.
    DMData()->ADOConnection1.setShareMode(db::ShareMode::DenyNone);
    DMData()->Connect();
}

} // namespace

void BackupData(QWidget* parent)
{
    if (!core::CheckRight(QStringLiteral("SysBackup"), QStringLiteral("Rrun"), true)) return;
    if (!confirm(QStringLiteral("是否确定备份数据？"), parent)) return;
    const core::TSession& s = Session();
    // The copy is taken online as one consistent snapshot, so the business connection (and the
    // windows working on it) stay as they are.
    const QString folder = periods::BackupFolder(s.ProgramPath);
    const QString chosen = ui::DialogService::getSaveFileName(
        parent, QStringLiteral("备份数据"), folder + u'/' + periods::DefaultBackupName(s.CurAcctCode),
        periods::BackupFileFilter());
    if (chosen.isEmpty()) return;
    bool copied;
    {
        auto wait = showWait(QStringLiteral("正在备份数据，请稍候... ..."));
        copied = periods::CopyDatabaseFile(core::businessTarget(s.DataPath), WithBackupExtension(chosen),
                                           s.ProgramPath + core::BusinessFileName);
    }
    ShowInfo(copied ? QStringLiteral("备份成功！") : QStringLiteral("备份不成功！"));
}

void RestoreData(QWidget* parent)
{
    if (!core::CheckRight(QStringLiteral("SysRestore"), QStringLiteral("Rrun"), true)) return;
    if (!confirm(QStringLiteral("恢复前,用户不能进行任何操作,\n\n是否现在恢复数据？"), parent)) return;
    const core::TSession& s = Session();
    const QString file = ui::DialogService::getOpenFileName(parent, QStringLiteral("选择备份文件"),
                                                            periods::BackupFolder(s.ProgramPath),
                                                            periods::BackupFileFilter());
    // The file test comes first, so cancelling the file dialog closes no windows.
    if (file.isEmpty() || !closeChildWindows()) return;

    BackupFileInfo info;
    {
        auto wait = showWait(QStringLiteral("正在检查备份数据，请稍候... ..."));
        // Staging touches only a copy, so the business connection stays open and can still be
        // queried for the set's name below.
        info = StageRestoreFile(file, s.DataPath);
    }
    // StageRestoreFile has already removed a copy of either rejected kind, so these two branches
    // have nothing to discard.
    if (info.kind == BackupFileInfo::NotAnAccountSet) {
        ShowInfo(QStringLiteral("所选文件不是帐套的备份数据,不能恢复！"));
        return;
    }
    if (info.kind == BackupFileInfo::OtherVersion) {
        ShowInfo(QStringLiteral("非本软件版本帐套的备份数据,不能恢复！"));
        return;
    }
    const QString current =
        DMData()->ADOConnection1.scalar(QStringLiteral("SELECT Acctname FROM AcctInfo")).toString();
    // A backup of another set is allowed after a second confirmation; the comparison uses the name
    // stored in the database, while the message shows the session's name.
    if (info.acctName != current
        && !confirm(QStringLiteral("所选备份数据属于帐套“%1”,不是当前帐套“%2”。\n\n是否仍然恢复？")
                        .arg(info.acctName, s.CurAcctName),
                    parent)) {
        // Here the staged copy passed its check and is still on disk, so declining must remove it.
        DiscardRestoreFile(s.DataPath);
        return;
    }

    closeBusiness();
    const ReplaceResult result = ReplaceDatabase(DMData()->ADOConnection1, s.DataPath, s.ProgramPath);
    // A set in use and a failed replacement get the same message; ReplaceDatabase has dropped the
    // staged copy in both cases, so only the connection needs restoring.
    if (result != ReplaceResult::Replaced) {
        ShowInfo(QStringLiteral("恢复不成功！"));
        reopenBusiness();
        return;
    }
    ShowInfo(QStringLiteral("恢复成功,请重新进入系统！"));
    // The connection stays closed here, since the session still describes the set that was
    // replaced.
    core::TerminateApplication();
}

void RepairData(QWidget* parent)
{
    // Repair rewrites the stock of every goods item and replaces the database file: it takes
    // the same right as a restore.
    if (!core::CheckRight(QStringLiteral("SysRestore"), QStringLiteral("Rrun"), true)) return;
    if (!closeChildWindows()) return;
    const core::TSession& s = Session();
    auto wait = showWait(QStringLiteral("正在整理数据，请稍候... ..."));
    wait->SetProgress(20);
    closeBusiness();
    // False skips the stock rebuild. True does not prove that a file was swapped: if the set was
    // in use or had changed since compaction began, the compacted copy is dropped and the rebuild
    // still runs on the existing file.
    if (!CompactDatabaseInPlace(DMData()->ADOConnection1, s.DataPath)) {
        wait.reset();
        ShowInfo(QStringLiteral("数据整理出错！"));
        reopenBusiness();
        return;
    }
    wait->SetProgress(40);
    // The rebuild needs the ordinary connection back, because compaction leaves the guard closed.
    reopenBusiness();
    // The callback fires inside this call, after quantities and sums are rebuilt and before the
    // price pass, so capturing the local wait window by reference holds.
    RebuildGoodsStock(DMData()->ADOConnection1, s.AcctSettings.PriceDeci, [&] { wait->SetProgress(80); });
    wait->SetProgress(100);
    wait.reset();
    ShowInfo(QStringLiteral("数据修复成功！"));
}

} // namespace admin
