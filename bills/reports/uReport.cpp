/*
 * Runs the print dialog of a bill: it lists the formats of ReportClass, opens the data the report
 * needs and previews, prints or designs the selected format. The caller sets ReportClass,
 * ModuleCode and the SQL members before SetupForm, which opens the data sets once for the life of
 * the dialog. Printing goes through PrepareCurrent, which joins the template to those sets.
 * Changes to the formats stay locked until BtmodiClick has checked the right; rows are edited
 * through ADOQuery1, while deletion and template files go through ReportFormats.
 */
#include "bills/reports/uReport.h"

#include "bills/reports/ReportFormats.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/ModuleWindow.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/report/Report.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bills {

using namespace core;

namespace {

const QString kFilter = QStringLiteral("Bak file (*.rmf)");

// Auto-default is switched off so that Enter in the grid does not press a button.
QPushButton* button(QWidget* parent, QBoxLayout* layout, const char* text, bool enabled = true)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setAutoDefault(false);
    b->setEnabled(enabled);
    layout->addWidget(b);
    return b;
}

} // namespace

// The buttons that change formats or templates start disabled; preview, print, exit and the
// unlocking button are usable from the start.
TFrmReport::TFrmReport(QWidget* parent)
    : TFrmBaseD(parent), ADOQuery1(&DMData()->ADOConnection1), DataSource1(&ADOQuery1),
      RPrintmst(&DMData()->ADOConnection1), Rprintdlt(&DMData()->ADOConnection1), RTitle(&DMData()->ADOConnection1),
      RMReport1(std::make_unique<report::Report>())
{
    setObjectName(QStringLiteral("FrmReport"));
    setWindowTitle(QStringLiteral("报表打印"));
    auto* tools = new QHBoxLayout;
    BtAdd = button(this, tools, "新增", false);
    BtEdit = button(this, tools, "修改", false);
    BtDelete = button(this, tools, "删除", false);
    BtSave = button(this, tools, "保存", false);
    BtReportModi = button(this, tools, "设计", false);
    tools->addSpacing(8);
    BtPreview = button(this, tools, "打印预览");
    BtPrint = button(this, tools, "打印");
    BtExit = button(this, tools, "退出");
    tools->addStretch();
    Btmodi = button(this, tools, "编辑");

    DBGrid = new qv::TDBGridEh(this);
    DBGrid->SetDataSource(&DataSource1);
    DBGrid->SetReadOnly(true);

    Panel1 = new QWidget(this);
    auto* panel = new QHBoxLayout(Panel1);
    panel->addWidget(new QLabel(QStringLiteral("[ESC]退出  [F9]报表预览  [F10]报表打印"), Panel1));
    panel->addStretch();
    BtRepair = button(Panel1, panel, "恢复默认", false);
    BtBackup = button(Panel1, panel, "导出", false);
    BtRestore = button(Panel1, panel, "导入", false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(DBGrid, 1);
    layout->addWidget(Panel1);
    resize(560, 360);

    ui::onEvent(BtAdd, &QPushButton::clicked, this, &TFrmReport::BtAddClick);
    ui::onEvent(BtEdit, &QPushButton::clicked, this, &TFrmReport::BtEditClick);
    ui::onEvent(BtDelete, &QPushButton::clicked, this, &TFrmReport::BtDeleteClick);
    ui::onEvent(BtSave, &QPushButton::clicked, this, &TFrmReport::BtSaveClick);
    ui::onEvent(BtReportModi, &QPushButton::clicked, this, &TFrmReport::BtReportModiClick);
    ui::onEvent(BtPreview, &QPushButton::clicked, this, &TFrmReport::BtPreviewClick);
    ui::onEvent(BtPrint, &QPushButton::clicked, this, &TFrmReport::BtPrintClick);
    ui::onEvent(BtExit, &QPushButton::clicked, this, &TFrmReport::BtExitClick);
    ui::onEvent(Btmodi, &QPushButton::clicked, this, &TFrmReport::BtmodiClick);
    ui::onEvent(BtRepair, &QPushButton::clicked, this, &TFrmReport::BtRepairClick);
    ui::onEvent(BtBackup, &QPushButton::clicked, this, &TFrmReport::BtBackupClick);
    ui::onEvent(BtRestore, &QPushButton::clicked, this, &TFrmReport::BtRestoreClick);
}

// Defined here, where report::Report is a complete type, as the deleter of the unique_ptr
// requires.
TFrmReport::~TFrmReport() = default;

QString TFrmReport::ReportFolder() const
{
    return Session().ProgramPath + QStringLiteral("report/");
}

// Built anew on each call, so it takes ReportClass as it is now; the caller sets that only after
// construction.
std::unique_ptr<ReportFormats> TFrmReport::formats() const
{
    return std::make_unique<ReportFormats>(DMData()->ADOConnection1, ReportFolder(), ReportClass);
}

void TFrmReport::SetupForm()
{
    TFrmBaseD::SetupForm();
    framework::Paint(this, ui::colors::EditDialog);
    framework::Paint(Panel1, ui::colors::EditDialog);
    DBGrid->SetFixedColor(ui::colors::Panel);
    reloadFormats();
    auto* columns = DBGrid->Columns();
    columns->Clear();
    const struct {
        const char* field;
        const char* title;
        int width;
    } cols[] = {{"OrderId", "序号", 50}, {"ReportName", "报表名称", 300}};
    for (const auto& c : cols) {
        qv::TColumnEh* col = columns->Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->Title()->SetCaption(QString::fromUtf8(c.title));
        col->Title()->SetAlignment(Qt::AlignHCenter);
        col->SetWidth(c.width);
    }
    // The position is assigned by BtAddClick and by renumbering, so it stays locked even after
    // BtmodiClick makes the grid editable.
    columns->GetColumn(0)->SetReadOnly(true);
    // Closing first lets SetupForm run again with other SQL, and a bill without master SQL leaves
    // the set closed.
    RPrintmst.close();
    if (!MasterSql.isEmpty()) {
        RPrintmst.setSql(MasterSql.Sql, MasterSql.Params);
        RPrintmst.open();
    }
    Rprintdlt.close();
    if (!LineSql.isEmpty()) {
        Rprintdlt.setSql(LineSql.Sql, LineSql.Params);
        Rprintdlt.open();
    }
    MoreSets.clear();
    for (const auto& [name, query] : MoreSql) {
        auto q = std::make_unique<db::Query>(&DMData()->ADOConnection1);
        if (!query.isEmpty()) {
            q->setSql(query.Sql, query.Params);
            q->open();
        }
        // A set is added even for an empty query, because handDataSets pairs MoreSets with the
        // names in MoreSql by index. Skipping one would shift all later sets to the wrong name.
        MoreSets.push_back(std::move(q));
    }
    RTitle.close();
    RTitle.setSql(QStringLiteral("SELECT * FROM AcctInfo"));
    RTitle.open();
    // Places the cursor on the current account's row, as the query returns every row of AcctInfo.
    RTitle.locate(QStringLiteral("Acctname"), Session().CurAcctName);
    BtSave->setEnabled(false);
}

// Uses the same order as ReportFormats::Renumber, so grid rows and stored positions agree. With
// keepCode the cursor goes back to that format after the reload.
void TFrmReport::reloadFormats(const QString& keepCode)
{
    ADOQuery1.close();
    ADOQuery1.setSql(QStringLiteral("SELECT * FROM Reportbill WHERE ReportClass = :c ORDER BY OrderId, Id"),
                     {{QStringLiteral(":c"), ReportClass}});
    ADOQuery1.open();
    if (!keepCode.isEmpty()) ADOQuery1.locate(QStringLiteral("ReportCode"), keepCode);
}

// An empty result means that no format is selected, and the callers then do nothing.
QString TFrmReport::currentCode() const
{
    if (!ADOQuery1.isActive() || ADOQuery1.isEmpty()) return QString();
    return ADOQuery1.fieldByName(QStringLiteral("ReportCode")).asString();
}

bool TFrmReport::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_F9) {
        ui::runHandler([this] { BtPreviewClick(); });
        return true;
    }
    if (key == Qt::Key_F10) {
        ui::runHandler([this] { BtPrintClick(); });
        return true;
    }
    return TFrmBaseD::FormKeyDown(key, shift);
}

// sys::Abort() does not return here, which the callers rely on: they go straight on with the
// protected work and test nothing themselves.
void TFrmReport::requireRight(const QString& module, const char* right)
{
    if (!CheckRight(module, QString::fromLatin1(right), true)) sys::Abort();
}

// Cancel is the default button, so an unthinking Enter declines; only OK counts as consent.
bool TFrmReport::confirm(const QString& text)
{
    return ui::DialogService::messageBox(QStringLiteral("提示！"), text, QMessageBox::Question,
                                         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
                                         this) == QMessageBox::Ok;
}

// The order matters: the template is loaded, then it gets its data sets and the print time, and
// only then is the report prepared. Returns false without a selected format, so neither preview
// nor print starts.
bool TFrmReport::PrepareCurrent()
{
    const QString code = currentCode();
    if (code.isEmpty()) return false;
    RMReport1->loadFromFile(formats()->PrintFile(code));
    handDataSets();
    RMReport1->setVariable(QStringLiteral("PrintTime"), sys::dateTimeToStr(QDateTime::currentDateTime()));
    return RMReport1->prepareReport();
}

// Registers the sets under fixed names, plus the caller's names for the extra ones. Old
// registrations are cleared first. The report gets plain pointers while this form keeps ownership,
// so a set must not be replaced while a report is using it.
void TFrmReport::handDataSets()
{
    RMReport1->clearDataSets();
    RMReport1->setDataSet(QStringLiteral("RPrintmst"), &RPrintmst);
    RMReport1->setDataSet(QStringLiteral("Rprintdlt"), &Rprintdlt);
    RMReport1->setDataSet(QStringLiteral("RTitle"), &RTitle);
    for (qsizetype i = 0; i < MoreSql.size() && i < qsizetype(MoreSets.size()); ++i)
        RMReport1->setDataSet(MoreSql[i].first, MoreSets[size_t(i)].get());
}

void TFrmReport::BtPreviewClick()
{
    if (PrepareCurrent()) RMReport1->showPreparedReport(this);
}

void TFrmReport::BtPrintClick()
{
    if (PrepareCurrent()) RMReport1->printPreparedReport(this, true);
}

void TFrmReport::BtmodiClick()
{
    // Formats and their templates are shared by every user: changing them needs the print right.
    requireRight(ModuleCode, "RPrint");
    // BtSave is left out, since it becomes available only once a row is being added or edited.
    for (QPushButton* b : {BtAdd, BtEdit, BtDelete, BtReportModi, BtRepair, BtBackup, BtRestore}) b->setEnabled(true);
    DBGrid->SetReadOnly(false);
}

void TFrmReport::BtAddClick()
{
    // With three formats listed, the new one gets position 4. Its code starts from the same number
    // but may end up higher if that one is taken.
    const int orderId = ADOQuery1.recordCount() + 1;
    const QString code = formats()->NewCode(orderId);
    ADOQuery1.append();
    ADOQuery1.fieldByName(QStringLiteral("OrderId")).setAsInteger(orderId);
    ADOQuery1.fieldByName(QStringLiteral("ReportClass")).setAsString(ReportClass);
    ADOQuery1.fieldByName(QStringLiteral("ReportCode")).setAsString(code);
    // Column 1 is the report name, the one field the user has to type. The row stays unposted
    // until it is saved.
    DBGrid->SetSelectedIndex(1);
    DBGrid->setFocus();
    BtSave->setEnabled(true);
}

void TFrmReport::BtEditClick()
{
    if (!ADOQuery1.isActive() || ADOQuery1.isEmpty()) return;
    ADOQuery1.edit();
    DBGrid->SetSelectedIndex(1);
    DBGrid->setFocus();
    BtSave->setEnabled(true);
}

void TFrmReport::BtSaveClick()
{
    // Brings the text still in the grid's editor into the record before it is posted.
    ADOQuery1.updateRecord();
    if (ADOQuery1.isEditing()) ADOQuery1.post();
    BtSave->setEnabled(false);
}

void TFrmReport::BtDeleteClick()
{
    requireRight(ModuleCode, "RDelete");
    // The code is read before the pending edit is cancelled, because cancelling a newly added row
    // removes it and moves the cursor.
    const QString code = currentCode();
    if (code.isEmpty()) return;
    if (!confirm(QStringLiteral("是否确定删除此报表？"))) return;
    if (ADOQuery1.isEditing()) ADOQuery1.cancel();
    formats()->DeleteFormat(code);
    // The row was deleted by a separate statement and the others were renumbered, so the list has
    // to be read again.
    reloadFormats();
}

void TFrmReport::BtReportModiClick()
{
    const QString code = currentCode();
    if (code.isEmpty()) return;
    const auto f = formats();
    // Gives the format its own file before the designer opens. Loading through PrintFile, as
    // printing does, could open the class default, and the design would then change every format
    // that falls back to it.
    f->EnsureDesignFile(code);
    RMReport1->loadFromFile(f->FormatFile(code));
    // The designer gets the same data sets as printing, so the template is edited against the
    // bill's own data.
    handDataSets();
    RMReport1->designReport(this);
}

void TFrmReport::BtRepairClick()
{
    requireRight(QStringLiteral("SysBackup"), "RRun");
    if (!confirm(QStringLiteral("恢复默认后不能返回，是否确定恢复默认报表？"))) return;
    const QString code = currentCode();
    if (code.isEmpty()) return;
    // Only a failure is reported; a format that has no template of its own already prints with the
    // default and needs no message.
    if (formats()->RestoreDefault(code) == ReportFormats::FileResult::Failed) ShowMessage(QStringLiteral("恢复不成功!"));
}

void TFrmReport::BtBackupClick()
{
    requireRight(QStringLiteral("SysBackup"), "RRun");
    if (!confirm(QStringLiteral("是否确定导出报表？"))) return;
    const QString code = currentCode();
    if (code.isEmpty()) return;
    // Exports are offered in a ReportBck folder beside the report folder, which is also where
    // importing starts to look. It is created first so that the file dialog can open there.
    const QString folder = Session().ProgramPath + QStringLiteral("ReportBck");
    QDir().mkpath(folder);
    const QString target = ui::DialogService::getSaveFileName(
        this, QStringLiteral("导出报表"), folder + u'/' + code + QStringLiteral(".rmf"), kFilter);
    if (!target.isEmpty()) formats()->Export(code, target);
}

void TFrmReport::BtRestoreClick()
{
    // Importing asks for the restore right, whereas exporting and resetting to the default ask for
    // the backup right.
    requireRight(QStringLiteral("SysRestore"), "RRun");
    if (!confirm(QStringLiteral("导入后将覆盖现在的报表格式，是否现在导入报表？"))) return;
    const QString code = currentCode();
    if (code.isEmpty()) return;
    const QString source = ui::DialogService::getOpenFileName(
        this, QStringLiteral("选择导入报表"), Session().ProgramPath + QStringLiteral("ReportBck"), kFilter);
    if (source.isEmpty()) return;
    if (formats()->Import(code, source) == ReportFormats::FileResult::Failed) ShowMessage(QStringLiteral("导入不成功!"));
}

void TFrmReport::BtExitClick()
{
    Close();
}

void TFrmReport::FormClose()
{
    // A row that was added or edited but not saved is dropped when the dialog closes.
    if (ADOQuery1.isEditing()) ADOQuery1.cancel();
    ADOQuery1.close();
    RTitle.close();
}

} // namespace bills
