/*
 * Shows the rows of one grid layout in an editable grid and saves or drops the edits as a whole.
 * SetupForm opens the query in batch mode, BtOkClick writes the batch, and FormClose cancels it
 * unless Saved is set. TFrmSetInterface differs only in finding the layout code from a module
 * code. The two Choose functions run a dialog and report its Saved flag to the caller.
 */
#include "framework/layouts/uSetInterface.h"

#include "core/uDMData.h"
#include "framework/layouts/ModuleMetadata.h"
#include "framework/bases/ModuleWindow.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace framework {

// DataSource1 takes the address of ADOQuery1, which is declared before it and therefore already
// constructed. Keep that order in the class.
TFrmSetInterfaceT::TFrmSetInterfaceT(const QString& layoutCode, QWidget* parent)
    : TFrmBaseD(parent), LayoutCode(layoutCode), ADOQuery1(&core::DMData()->ADOConnection1), DataSource1(&ADOQuery1)
{
    setObjectName(QStringLiteral("FrmSetInterface"));
    SetSizeable(true);
    setWindowTitle(QStringLiteral("界面设置"));
    DBGrid1 = new qv::TDBGridEh(this);
    DBGrid1->SetDataSource(&DataSource1);
    DBGrid1->SetFixedColor(ui::colors::Panel);
    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {{"ColumnsName", "列名", 140}, {"IsVisible", "选定否", 60}, {"ColumnsLength", "列宽 ", 60},
                   {"TableOrder", "列序", 60}};
    for (const auto& c : columns) {
        qv::TQvColumn* col = DBGrid1->Columns()->Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        // The titles hold Chinese text and need fromUtf8; the field names are plain ASCII.
        col->Title()->SetCaption(QString::fromUtf8(c.title));
        col->Title()->SetAlignment(Qt::AlignHCenter);
        col->SetWidth(c.width);
    }
    BtOk = new QPushButton(QStringLiteral("确定"), this);
    BtCancel = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(400, 420);
    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmSetInterfaceT::BtOkClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, &TFrmSetInterfaceT::BtCancelClick);
}

void TFrmSetInterfaceT::SetupForm()
{
    TFrmBaseD::SetupForm();
    Paint(this, ui::colors::EditDialog);
    ADOQuery1.close();
    ADOQuery1.setSql(QStringLiteral("select * from TableStructure where TableCode=:t and isshow=1 order by TableOrder, Id"),
                     {{QStringLiteral(":t"), LayoutCode}});
    // Posted edits now stay in memory until updateBatch or cancelBatch, which is what lets the
    // dialog be left without changes.
    ADOQuery1.setBatchMode(true);
    // Columns the session may not show at all are not offered either.
    ADOQuery1.onFilterRecord = [this](db::DataSet& ds) {
        // The SQL already demands isshow=1; this adds the rule that depends on the session, such
        // as the cost columns, which the stored rows do not know.
        return SessionMayShow(LayoutCode, ds.fieldByName(QStringLiteral("ColumnsCode")).asString());
    };
    ADOQuery1.setFiltered(true);
    ADOQuery1.open();
}

void TFrmSetInterfaceT::BtOkClick()
{
    ADOQuery1.updateBatch();
    // Set only after updateBatch has returned. If the write throws, Saved stays false and
    // FormClose still cancels the batch.
    Saved = true;
    SetModalResult(QDialog::Accepted);
}

void TFrmSetInterfaceT::BtCancelClick()
{
    Close();
}

void TFrmSetInterfaceT::FormClose()
{
    // A query that was never opened has no batch to cancel.
    if (!Saved && ADOQuery1.isActive()) ADOQuery1.cancelBatch();
    ADOQuery1.close();
}

// Passing false picks the module's first table row that is not master.
TFrmSetInterface::TFrmSetInterface(const QString& moduleCode, QWidget* parent)
    : TFrmSetInterfaceT(ModuleTableCode(core::DMData()->ADOConnection1, moduleCode, false), parent)
{
}

bool ChooseModuleColumns(const QString& moduleCode)
{
    TFrmSetInterface dialog(moduleCode);
    ui::DialogService::exec(&dialog);
    return dialog.Saved;
}

bool ChooseTableColumns(const QString& layoutCode)
{
    TFrmSetInterfaceT dialog(layoutCode);
    ui::DialogService::exec(&dialog);
    return dialog.Saved;
}

} // namespace framework
