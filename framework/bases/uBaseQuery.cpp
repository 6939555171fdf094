/*
 * Turns a module's stored layout and an SQL text into a read-only result window with sums,
 * sorting, printing and Excel export. SetupForm takes the module code from the object name, looks
 * up the table code with it and builds the grid columns. RunQuery then joins a caller's SQL with
 * the window's condition, and the rows reach the grid through DataSource1. Printing and export
 * read the grid rather than the query, so they follow its columns. Handlers bound to a right call
 * RequireRight first, which ends them when the user lacks it.
 */
#include "framework/bases/uBaseQuery.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/layouts/FigureColumns.h"
#include "framework/layouts/GridLayout.h"
#include "framework/layouts/ModuleMetadata.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/layouts/uSetInterface.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "library/grids/TitleSort.h"
#include "library/print/export/GridSnapshots.h"
#include "library/print/export/QvExcelExport.h"
#include "platform/report/FormReport.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace framework {

using namespace core;

// Builds the widgets first and connects the actions last; Qt parents own the widgets, while the
// query, data source and report are members. ADOQueryBill is declared ahead of DataSource1, so the
// query exists when the data source takes its address. The module code is still empty here, so
// nothing that depends on it may run before SetupForm.
TMDIBaseQuery::TMDIBaseQuery(QWidget* parent)
    : TFrmBaseD(parent), ADOQueryBill(&DMData()->ADOConnection1), DataSource1(&ADOQueryBill),
      RMFormReport1(std::make_unique<report::FormReport>())
{
    Panel1 = new QWidget(this);
    auto* top = new QHBoxLayout(Panel1);
    LbCaption = new QLabel(QStringLiteral("日期："), Panel1);
    top->addWidget(LbCaption);
    top->addStretch();

    ToolBar1 = new QToolBar(this);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BtExit = ToolBar1->addAction(QStringLiteral("关闭(&E)"));
    BtFind = ToolBar1->addAction(QStringLiteral(" 查询(&F)"));
    BtPrint = new QToolButton(ToolBar1);
    BtPrint->setText(QStringLiteral("打印(&P)"));
    // With InstantPopup a press opens the menu at once and the button's own action is not
    // triggered, so the work hangs on the menu's actions.
    BtPrint->setPopupMode(QToolButton::InstantPopup);
    PopupMenu2 = new QMenu(BtPrint);
    N1 = PopupMenu2->addAction(QStringLiteral("打印报表"));
    N4 = PopupMenu2->addAction(QStringLiteral("打印预览"));
    NPageSet = PopupMenu2->addAction(QStringLiteral("页面设置"));
    NSJ = PopupMenu2->addAction(QStringLiteral("报表设计"));
    N7 = PopupMenu2->addAction(QStringLiteral("导出Excel"));
    BtPrint->setMenu(PopupMenu2);
    ToolBar1->addWidget(BtPrint);
    BtInterface = new QToolButton(ToolBar1);
    BtInterface->setText(QStringLiteral("表格列(&I)"));
    BtInterface->setPopupMode(QToolButton::InstantPopup);
    PopupMenu1 = new QMenu(BtInterface);
    N2 = PopupMenu1->addAction(QStringLiteral("表格保存"));
    N3 = PopupMenu1->addAction(QStringLiteral("显示控制"));
    BtInterface->setMenu(PopupMenu1);
    ToolBar1->addWidget(BtInterface);
    BtHelp = ToolBar1->addAction(QStringLiteral("帮助(&H)"));

    DBGridEh1 = new qv::TDBGridEh(this);
    DBGridEh1->SetReadOnly(true);
    DBGridEh1->SetDataSource(&DataSource1);
    DBGridEh1->SetFooterRowCount(1);
    DBGridEh1->OnTitleClick = [this](qv::TQvColumn* c) { ui::runHandler([&] { DBGridEh1TitleClick(c); }); };
    Panel2 = new QWidget(this);
    // Passing Panel2 installs the layout on it. It starts empty, and a descendant reaches it
    // through Panel2->layout().
    new QHBoxLayout(Panel2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(Panel1);
    // The stretch of 1 gives the grid the spare height when the window grows.
    layout->addWidget(DBGridEh1, 1);
    layout->addWidget(Panel2);
    resize(780, 480);

    RMFormReport1->gridLines = true;
    RMFormReport1->stretch = true;
    RMFormReport1->wordWrap = true;
    // A4 portrait with 3.8 mm margins, on the default printer, without colour.
    report::PageSettings& page = RMFormReport1->page();
    page.width = 210;
    page.height = 297;
    page.landscape = false;
    page.left = page.top = page.right = page.bottom = 3.8;
    RMFormReport1->report().printer().setColorMode(QPrinter::GrayScale);

    ui::onEvent(BtExit, &QAction::triggered, this, &TMDIBaseQuery::BtExitClick);
    ui::onEvent(BtFind, &QAction::triggered, this, [this] { BtFindClick(); });
    ui::onEvent(BtHelp, &QAction::triggered, this, &TMDIBaseQuery::BtHelpClick);
    ui::onEvent(N1, &QAction::triggered, this, &TMDIBaseQuery::N1Click);
    ui::onEvent(N4, &QAction::triggered, this, &TMDIBaseQuery::N4Click);
    ui::onEvent(NPageSet, &QAction::triggered, this, &TMDIBaseQuery::NPageSetClick);
    ui::onEvent(NSJ, &QAction::triggered, this, &TMDIBaseQuery::NSJClick);
    ui::onEvent(N7, &QAction::triggered, this, &TMDIBaseQuery::N7Click);
    ui::onEvent(N2, &QAction::triggered, this, &TMDIBaseQuery::N2Click);
    ui::onEvent(N3, &QAction::triggered, this, &TMDIBaseQuery::N3Click);
    // The menus open only for users who hold the right (the layout menu asks silently).
    ui::onEvent(PopupMenu2, &QMenu::aboutToShow, this, [this] {
        if (!CheckRight(ModuleCode, QStringLiteral("RPrint"), true)) PopupMenu2->close();
    });
    ui::onEvent(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        if (!CheckRight(ModuleCode, QStringLiteral("RFace"), false)) PopupMenu1->close();
    });
}

// Defined here because the header only forward-declares FormReport, and unique_ptr needs the
// complete type to delete it.
TMDIBaseQuery::~TMDIBaseQuery() = default;

// Guards the rest of a handler: Abort leaves the caller, so the lines after this call run only for
// a user who holds the right. Call it before changing anything, or a refused user leaves the
// window half changed.
void TMDIBaseQuery::RequireRight(const char* right)
{
    if (!CheckRight(ModuleCode, QString::fromLatin1(right), true)) sys::Abort();
}

// The order matters: the object name gives ModuleCode, ModuleCode gives TableCode, and
// BuildColumns reads TableCode. The object name must therefore be set before this runs, and
// MoreSummedColumns too if its sums are to show from the start.
void TMDIBaseQuery::SetupForm()
{
    TFrmBaseD::SetupForm();
    Paint(Panel1, ui::colors::Panel);
    Paint(Panel2, ui::colors::Panel);
    Paint(ToolBar1, ui::colors::ButtonBar);
    DBGridEh1->SetFixedColor(ui::colors::ButtonBar);
    ModuleCode = objectName();
    ModuleName = ApplyModuleCaption(this, ModuleCode);
    QueryTitle = ModuleName;
    LogModuleEntry(ModuleName);
    TableCode = ModuleTableCode(DMData()->ADOConnection1, ModuleCode);
    BuildColumns();
}

// Can be called again at any time after SetupForm, as N3Click does after a layout change. The grid
// is disabled while its columns are replaced and enabled at the end.
void TMDIBaseQuery::BuildColumns()
{
    DBGridEh1->setEnabled(false);
    BuildGridColumns(*DBGridEh1, DMData()->ADOConnection1, TableCode, LayoutFilter::VisibleAndShown);
    static const QStringList summed = {QStringLiteral("Quantity"), QStringLiteral("BeQuantity"), QStringLiteral("sums"),
                                       QStringLiteral("Sums"),     QStringLiteral("TaxSums"),    QStringLiteral("BackSum"),
                                       QStringLiteral("BackQty"),  QStringLiteral("OutQty"),     QStringLiteral("OutSum"),
                                       QStringLiteral("InQty"),    QStringLiteral("InSum")};
    qv::TDBGridColumnsEh* columns = DBGridEh1->Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        qv::TColumnEh* c = columns->GetColumn(i);
        // The common names are compared exactly, which is why both "sums" and "Sums" are listed,
        // while a window's own names ignore case. A field "SUMS" is thus summed only if
        // MoreSummedColumns holds it in some spelling.
        if (summed.contains(c->FieldName()) || MoreSummedColumns.contains(c->FieldName(), Qt::CaseInsensitive))
            c->Footer()->SetValueType(qv::TFooterValueType::fvtSum);
    }
    // The first column carries the label of the totals row, so this must follow the loop: if the
    // first column is Quantity, its sum footer is replaced by the label. A layout without columns
    // is skipped, as there is no column 0 to ask for.
    if (columns->Count() > 0) {
        qv::TColumnFooterEh* first = columns->GetColumn(0)->Footer();
        first->SetValueType(qv::TFooterValueType::fvtStaticText);
        first->SetValue(QStringLiteral("合计:"));
    }
    // Comes after the columns are in place, since it works on the columns the grid holds at that
    // moment.
    ShowFiguresWithSetDecimals(*DBGridEh1);
    DBGridEh1->setEnabled(true);
}

// Puts the period over the constructor's placeholder text. DateCaption has to be filled before the
// window is shown; an empty one blanks the label.
void TMDIBaseQuery::FormShow()
{
    TFrmBaseD::FormShow();
    LbCaption->setText(DateCaption);
}

// Puts the statement together in the order SQL demands: sql, then the condition, then tail. An
// "order by" therefore belongs in tail, because inside sql it would stand before the condition.
// Pass andToExisting as true when sql already has a "where".
void TMDIBaseQuery::RunQuery(const QString& sql, const QString& tail, bool andToExisting)
{
    QString text = sql;
    db::Params params;
    // Extends both text and params, so the placeholders and their bound values stay matched;
    // setSql needs the two together.
    db::Condition::appendWhere(&text, &params, WhereText, andToExisting);
    ADOQueryBill.close();
    ADOQueryBill.setSql(text + tail, params);
    ADOQueryBill.open();
    // The new rows arrive in the order of the statement, so the sort remembered from an earlier
    // title click no longer holds.
    SortField.clear();
}

void TMDIBaseQuery::BtFindClick()
{
    RequireRight("RBrow");
}

// Empties the grid and the period label only. WhereText and DateCaption stay, so a later RunQuery
// still applies the same condition.
void TMDIBaseQuery::BtClearClick()
{
    LbCaption->setText(QStringLiteral("日期:"));
    ADOQueryBill.close();
}

void TMDIBaseQuery::BtPrintClick()
{
    RequireRight("RPrint");
}

// Fills the report from the window's present state. It has to run before each print, preview or
// design, because the captions, the print time and the grid's content are copied in at this moment
// and do not follow later changes.
void TMDIBaseQuery::PrepareFormReport()
{
    const QFont gridFont = DBGridEh1->font();
    QFont title = ui::kaiTi(12);
    title.setBold(true);
    RMFormReport1->headerLines = {
        {Session().AcctSettings.ReportTitle, title, Qt::AlignHCenter},
        {QueryTitle, ui::kaiTi(11), Qt::AlignHCenter},
        {QString(), gridFont, Qt::AlignLeft},
        {DateCaption, gridFont, Qt::AlignLeft},
        {CaptionText, gridFont, Qt::AlignLeft},
    };
    RMFormReport1->footerLines = {
        {QStringLiteral("操作员:") + Session().CurUserName + QStringLiteral("  打印时间:")
             + sys::formatDateTime(QStringLiteral("yyyy-mm-dd hh:mm:ss"), QDateTime::currentDateTime()),
         ui::kaiTi(11), Qt::AlignRight},
    };
    // Takes the grid as it stands now, so a new query or sort reaches the paper only after another
    // call.
    RMFormReport1->setGrid(qv::SnapshotOf(*DBGridEh1));
}

void TMDIBaseQuery::N1Click()
{
    PrepareFormReport();
    RMFormReport1->print(this);
}

void TMDIBaseQuery::N4Click()
{
    PrepareFormReport();
    RMFormReport1->preview(this);
}

void TMDIBaseQuery::NPageSetClick()
{
    RequireRight("RPrint");
    RMFormReport1->pageSetup(this);
}

void TMDIBaseQuery::NSJClick()
{
    RequireRight("RPrint");
    PrepareFormReport();
    RMFormReport1->design(this);
}

void TMDIBaseQuery::N7Click()
{
    BtExcelClick();
}

void TMDIBaseQuery::BtExcelClick()
{
    RequireRight("RPrint");
    qv::TQvExcelExport().ExportGridEh(QString(), QString(), *DBGridEh1);
}

// Takes the configured program if there is one, else the first known calculator found on the
// search path. With only kcalc and xcalc installed, kcalc is taken, because it stands earlier in
// the list. ProgramPath is joined without a separator, so it must end with one.
void TMDIBaseQuery::CaculateClick()
{
    QString program = sys::IniFile(Session().ProgramPath + QStringLiteral("ConSQL.ini"))
                          .readString(QStringLiteral("Tools"), QStringLiteral("Calculator"))
                          .trimmed();
    if (program.isEmpty()) {
        for (const char* known : {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"})
            if (!QStandardPaths::findExecutable(QString::fromLatin1(known)).isEmpty()) {
                program = QString::fromLatin1(known);
                break;
            }
    }
    // Covers both failures: no program found, and one that could not be raised or started. A
    // configured program that fails is not replaced by one from the list.
    if (program.isEmpty() || !ui::DialogService::raiseOrStartProgram(program))
        ShowInfo(QStringLiteral("没有找到计算器程序！"));
}

void TMDIBaseQuery::BtInterfaceClick()
{
    RequireRight("RFace");
}

void TMDIBaseQuery::N2Click()
{
    RequireRight("RFace");
    SaveLayout(DMData()->ADOConnection1, TableCode, ShownColumnsOf(*DBGridEh1));
}

// Rebuilds the columns only after the chooser reports success; otherwise Abort leaves the grid as
// it is.
void TMDIBaseQuery::N3Click()
{
    RequireRight("RFace");
    if (!ChooseModuleColumns(ModuleCode)) sys::Abort();
    BuildColumns();
}

// SortField carries the sort from one title click to the next, until RunQuery empties it.
void TMDIBaseQuery::DBGridEh1TitleClick(qv::TQvColumn* column)
{
    qv::SortByTitleClick(*DBGridEh1, column, SortField);
}

void TMDIBaseQuery::BtHelpClick()
{
    ui::DialogService::openExternal(QUrl::fromLocalFile(Session().ProgramPath + QStringLiteral("Velmotekkvd.chm")));
}

void TMDIBaseQuery::BtExitClick()
{
    Close();
}

// F1 is used up here and does not reach the base class; other keys get the base's treatment.
bool TMDIBaseQuery::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_F1) {
        BtHelpClick();
        return true;
    }
    return TFrmBaseD::FormKeyDown(key, shift);
}

// Writes the exit row that pairs with the entry row from SetupForm, using the same ModuleName,
// then releases the result rows.
void TMDIBaseQuery::FormClose()
{
    LogModuleExit(ModuleName);
    ADOQueryBill.close();
}

} // namespace framework
