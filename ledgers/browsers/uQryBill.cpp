/*
 * Lists stored goods bills of one kind and has separate worker objects audit, un-audit or reverse
 * the bill under the cursor. Control hangs on m_type: SetupForm picks the purchase kind through
 * CmbTypeClick, BtFindClick turns that kind's dialog into a condition and opens the master query,
 * and AdoqBillMastAfterScroll reopens the line query for the current master row. The write
 * handlers take the bill number from that row and, once the write is done, copy its marks back
 * into the row. SetupForm has to run before the other handlers, because m_type is null and
 * StockPoster empty until then.
 */
#include "ledgers/browsers/uQryBill.h"

#include "bills/base/BillRecord.h"
#include "bills/posting/ExportStock.h"
#include "core/StartUp.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/bases/uBaseCond.h"
#include "framework/layouts/GridLayout.h"
#include "framework/layouts/uSetInterface.h"
#include "ledgers/browsers/BillOpenings.h"
#include "ledgers/browsers/BrowserParts.h"
#include "ledgers/browsers/GoodsBillAudit.h"
#include "ledgers/browsers/GoodsBillReversal.h"
#include "ledgers/browsers/ReadOnlyBillView.h"
#include "ledgers/browsers/uBillListCond.h"
#include "library/grids/DBGridEh.h"
#include "library/grids/QvColumn.h"
#include "library/print/export/GridSnapshots.h"
#include "library/print/export/QvExcelExport.h"
#include "platform/report/FormReport.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace ledgers {

using core::CheckRight;
using core::Session;

// Names the window object and is the code handed to printing, exporting and the layout calls.
// Audit, un-audit and reversal check their rights on BillModule instead, which changes with the
// kind.
const QString TFrmQryBill::ModuleCode = QStringLiteral("FrmQryBill");

namespace {

// Returns a reference to the data module's connection, which this window does not own. The
// constructor's initialisers already call it, so the data module has to exist before the window is
// created.
db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

} // namespace

// The class declares both queries ahead of both data sources, so a data source is built after the
// query whose address it takes and destroyed before it; keep that order when adding members. No
// bill is read here, and the grids get their data sources in SetupForm.
TFrmQryBill::TFrmQryBill(QWidget* parent)
    : TFrmBaseD(parent), AdoqBillMast(&business()), AdoqBillDlt(&business()), DataSource1(&AdoqBillMast),
      DataSource2(&AdoqBillDlt), PrintDBGridEh1(std::make_unique<report::FormReport>())
{
    setObjectName(ModuleCode);
    SetSizeable(true);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // PopupMenu2 has no value before this call: MenuButton fills it in, and the actions below are
    // added to it. PopupMenu1 works the same way.
    BtPrint = browser::MenuButton(ToolBar1, QStringLiteral(" 打印(&P) "), PopupMenu2);
    N1 = PopupMenu2->addAction(QStringLiteral("打印报表"));
    N4 = PopupMenu2->addAction(QStringLiteral("打印预览"));
    N7 = PopupMenu2->addAction(QStringLiteral("导入Excel"));
    BtInterface = browser::MenuButton(ToolBar1, QStringLiteral(" 界面(&I) "), PopupMenu1);
    N2 = PopupMenu1->addAction(QStringLiteral("界面保存"));
    N3 = PopupMenu1->addAction(QStringLiteral("上表格控制"));
    N5 = PopupMenu1->addAction(QStringLiteral("下表格控制"));
    BtExit = ToolBar1->addAction(QStringLiteral(" 关闭(&E) "));
    BtHelp = ToolBar1->addAction(QStringLiteral(" 帮助(&H) "));

    Panel1 = new QWidget(this);
    auto* top = new QVBoxLayout(Panel1);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(new QLabel(QStringLiteral("选择单据类型:"), Panel1));
    CmbType = new QComboBox(Panel1);
    // An item's position in the box is also its index in GoodsBillTypes(). CmbTypeClick relies on
    // that, so the box must not be sorted or filtered.
    for (const GoodsBillType& t : GoodsBillTypes()) CmbType->addItem(t.Item);
    row1->addWidget(CmbType);
    BtFind = new QPushButton(QStringLiteral("查询条件"), Panel1);
    SbtCheck = new QPushButton(QStringLiteral("审核"), Panel1);
    SbtCheckt = new QPushButton(QStringLiteral("反审核"), Panel1);
    BtChong = new QPushButton(QStringLiteral("红冲"), Panel1);
    SbtLook = new QPushButton(QStringLiteral("查看单据"), Panel1);
    for (QPushButton* b : {BtFind, SbtCheck, SbtCheckt, BtChong, SbtLook}) row1->addWidget(b);
    row1->addStretch();
    auto* row2 = new QHBoxLayout;
    LbCaption = new QLabel(Panel1);
    LbBillQty = new QLabel(QStringLiteral("共计单据数:"), Panel1);
    row2->addWidget(LbCaption);
    row2->addStretch();
    row2->addWidget(LbBillQty);
    top->addLayout(row1);
    top->addLayout(row2);

    DBGridEh1 = new qv::TDBGridEh(this);
    DBGridEh2 = new qv::TDBGridEh(this);
    for (qv::TDBGridEh* grid : {DBGridEh1, DBGridEh2}) grid->SetReadOnly(true);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(DBGridEh1);
    splitter->addWidget(DBGridEh2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(Panel1);
    layout->addWidget(splitter, 1);
    resize(760, 563);

    // Writes change the listed row in memory only: the list shows what they left.
    AdoqBillMast.setBatchMode(true);
    // The hook captures this, which is why the destructor takes it off again.
    AdoqBillMast.afterScroll = [this](db::DataSet&) { ui::runHandler([this] { AdoqBillMastAfterScroll(); }); };
    DBGridEh1->OnDblClick = [this](QObject*) { ui::runHandler([this] { DBGridEh1DblClick(); }); };
    DBGridEh1->OnTitleClick = [this](qv::TQvColumn* c) { ui::runHandler([&] { DBGridEh1TitleClick(c); }); };
    DBGridEh2->OnTitleClick = [this](qv::TQvColumn* c) { ui::runHandler([&] { DBGridEh2TitleClick(c); }); };

    // activated fires on a user's choice and not on setCurrentIndex, so code that selects a kind
    // has to call CmbTypeClick itself. Picking the kind already shown fires it too and empties the
    // lists again.
    ui::onEvent(CmbType, &QComboBox::activated, this, [this](int item) { CmbTypeClick(item); });
    ui::onEvent(BtFind, &QPushButton::clicked, this, &TFrmQryBill::BtFindClick);
    ui::onEvent(SbtCheck, &QPushButton::clicked, this, &TFrmQryBill::SbtCheckClick);
    ui::onEvent(SbtCheckt, &QPushButton::clicked, this, &TFrmQryBill::SbtChecktClick);
    ui::onEvent(BtChong, &QPushButton::clicked, this, &TFrmQryBill::BtChongClick);
    ui::onEvent(SbtLook, &QPushButton::clicked, this, &TFrmQryBill::SbtLookClick);
    ui::onEvent(N1, &QAction::triggered, this, &TFrmQryBill::N1Click);
    ui::onEvent(N4, &QAction::triggered, this, &TFrmQryBill::N4Click);
    ui::onEvent(N7, &QAction::triggered, this, &TFrmQryBill::N7Click);
    ui::onEvent(N2, &QAction::triggered, this, &TFrmQryBill::N2Click);
    ui::onEvent(N3, &QAction::triggered, this, &TFrmQryBill::N3Click);
    ui::onEvent(N5, &QAction::triggered, this, &TFrmQryBill::MDIBaseQueryN5Click);
    ui::onEvent(BtExit, &QAction::triggered, this, &TFrmQryBill::BtExitClick);
    ui::onEvent(BtHelp, &QAction::triggered, this, &TFrmQryBill::BtHelpClick);
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs the full types. The hook goes first: the queries are destroyed after this body, and a
// scroll raised then would reach a window that is half gone.
TFrmQryBill::~TFrmQryBill()
{
    AdoqBillMast.afterScroll = nullptr;
}

// The colours are applied on each call, while the part after the m_setUp test runs once: a
// repeated call neither logs another entry nor throws away the kind the user has chosen.
void TFrmQryBill::SetupForm()
{
    TFrmBaseD::SetupForm();
    framework::Paint(Panel1, ui::colors::Panel);
    framework::Paint(ToolBar1, ui::colors::ButtonBar);
    for (qv::TDBGridEh* grid : {DBGridEh1, DBGridEh2}) grid->SetFixedColor(ui::colors::ButtonBar);
    if (m_setUp) return;
    m_setUp = true;
    // Audit and reversal borrow this object as a plain pointer; the window owns it until
    // FormClose.
    StockPoster = std::make_unique<bills::TVLExportStock>(&business());
    StockPoster->setTableName(QStringLiteral("GoodsStock"));
    DBGridEh1->SetDataSource(&DataSource1);
    DBGridEh2->SetDataSource(&DataSource2);
    // The browser names no module of its own in the log: the module last opened does.
    core::WriteLogRow(Session().CurModuleName, QStringLiteral("进入"));
    // The enum value serves as index into both the box and GoodsBillTypes(), so the list has to
    // keep the enum's order. This line moves the box, and the next one sets m_type.
    CmbType->setCurrentIndex(int(GoodsBillKind::Purchase));
    CmbTypeClick(int(GoodsBillKind::Purchase));
}

void TFrmQryBill::FormShow()
{
    TFrmBaseD::FormShow();
    LbCaption->setText(DateCaption);
}

bool TFrmQryBill::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_F1) BtHelpClick();
    return TFrmBaseD::FormKeyDown(key, shift);
}

// The module name is read at the moment of writing, so the exit row carries the module current at
// closing, which can differ from the one in the entry row.
void TFrmQryBill::FormClose()
{
    StockPoster.reset();
    core::WriteLogRow(Session().CurModuleName, QStringLiteral("退出"));
}

// The table names are the keys of the layouts, so MasterTable and DetailTable must already belong
// to the new kind.
void TFrmQryBill::buildGrids()
{
    browser::BuildColumns(*DBGridEh1, MasterTable);
    browser::BuildColumns(*DBGridEh2, DetailTable);
}

void TFrmQryBill::CmbTypeClick(int item)
{
    // An index outside the list, such as -1 for no selection, leaves the kind, the grids and the
    // lists as they are.
    if (item < 0 || item >= GoodsBillTypes().size()) return;
    // Closed before the kind changes, so that rows of the old kind never stand under the columns
    // of the new one.
    AdoqBillMast.close();
    AdoqBillDlt.close();
    // Points into the list instead of copying the entry, so the list has to outlive the window.
    m_type = &GoodsBillTypes().at(item);
    MasterTable = m_type->MasterTable;
    DetailTable = m_type->DetailTable;
    BillModule = m_type->BillModule;
    setWindowTitle(m_type->Caption);
    PrintTitle = m_type->Caption;
    buildGrids();
}

void TFrmQryBill::BtFindClick()
{
    WhereText = db::Condition();
    std::unique_ptr<framework::TFrmBaseCond> dialog = m_type->Dialog(this);
    // A dialog of another class gives a null cast and is shown without a line table. For this
    // family the table must be set before exec, since the condition is built when OK is pressed.
    if (auto* listing = dynamic_cast<TFrmBillListCond*>(dialog.get())) listing->LineTable = DetailTable;
    if (ui::DialogService::exec(dialog.get()) == QDialog::Accepted) {
        WhereText = dialog->WhereText;
        DateCaption = dialog->DateCaption();
        LbCaption->setText(DateCaption);
        // The condition and the caption are copied out above because the dialog is destroyed here,
        // before the queries run.
        dialog.reset();
        AdoqBillMast.close();
        AdoqBillDlt.close();
        AdoqBillMast.setSql(m_type->MasterSelect(), WhereText, QStringLiteral(" ORDER BY a.BillNo"));
        AdoqBillMast.open();
        // Called directly so that the lines match the new list whether or not opening it raised
        // the scroll hook.
        AdoqBillMastAfterScroll();
    }
    if (AdoqBillMast.isActive())
        LbBillQty->setText(QStringLiteral("单据数量:") + QString::number(AdoqBillMast.recordCount()));
}

// Reads the lines afresh for the current row. With an open but empty master list the query still
// runs, with an empty bill number; with a closed one the line list just stays closed.
void TFrmQryBill::AdoqBillMastAfterScroll()
{
    AdoqBillDlt.close();
    if (!AdoqBillMast.isActive()) return;
    AdoqBillDlt.setSql(m_type->LineSelect(true), {{QStringLiteral(":BillNo"), listedBillNo()}});
    AdoqBillDlt.open();
}

bool TFrmQryBill::billListed() const
{
    return AdoqBillMast.isActive() && !AdoqBillMast.isEmpty();
}

QString TFrmQryBill::listedBillNo() const
{
    return billListed() ? AdoqBillMast.fieldByName(QStringLiteral("BillNo")).asString() : QString();
}

// A column the kind's query does not return is skipped silently, so callers can pass marks that
// some kinds lack. In batch mode the post stays in memory.
void TFrmQryBill::markListedRow(const QString& column, const QVariant& value)
{
    db::Field* field = AdoqBillMast.findField(column);
    if (!field) return;
    AdoqBillMast.edit();
    field->setValue(value);
    AdoqBillMast.post();
}

void TFrmQryBill::DBGridEh1DblClick()
{
    SbtLookClick();
}

void TFrmQryBill::SbtLookClick()
{
    if (!billListed()) return;
    ShowBillReadOnly(listedBillNo(), OpeningOf(OpeningWindow::QryBill));
}

void TFrmQryBill::SbtCheckClick()
{
    if (!billListed()) return;
    if (!CheckRight(BillModule, QStringLiteral("RCheck"), true)) return;
    GoodsBillAudit audit(business(), *m_type, StockPoster.get());
    // Any result but Done leaves the listed row untouched and shows no success message.
    if (audit.Audit(listedBillNo()) != WriteResult::Done) return;
    markListedRow(QStringLiteral("CheckStr"), audit.CheckStr());
    // Stored as a number, so true becomes 1 and false 0.
    markListedRow(QStringLiteral("IsRk"), audit.IsRk() ? 1 : 0);
    core::ShowInfo(QStringLiteral("审核成功!"));
}

void TFrmQryBill::SbtChecktClick()
{
    if (!billListed()) return;
    if (!CheckRight(BillModule, QStringLiteral("RReCheck"), true)) return;
    GoodsBillAudit audit(business(), *m_type, StockPoster.get());
    if (audit.Unaudit(listedBillNo()) != WriteResult::Done) return;
    markListedRow(QStringLiteral("CheckStr"), audit.CheckStr());
    markListedRow(QStringLiteral("IsRk"), audit.IsRk() ? 1 : 0);
    core::ShowInfo(QStringLiteral("反审核成功!"));
}

// Checks run from the listed row before anything is written: a refusal ends the call, while a
// money warning is shown and the reversal goes on.
void TFrmQryBill::BtChongClick()
{
    if (!billListed()) return;
    if (!CheckRight(BillModule, QStringLiteral("RDelete"), true)) return;
    // Taken from the list, not read again from the database, so a ChongNo or CheckStr marked
    // earlier in this window counts in the refusal test.
    const bills::BillRecord listed = bills::BillRecord::fromCurrent(AdoqBillMast);
    const QString refusal = GoodsBillReversal::RefusalOf(*m_type, listed);
    if (!refusal.isEmpty()) {
        core::ShowMessage(refusal);
        return;
    }
    // The money bill is reversed in the money-bill browser; the goods part goes on here.
    const QString warning = GoodsBillReversal::MoneyWarningOf(*m_type, listed);
    if (!warning.isEmpty()) core::ShowInfo(warning);
    // The name comes from the current row of the line list, or is empty when the bill has no
    // lines.
    const QString goods = AdoqBillDlt.isActive() && !AdoqBillDlt.isEmpty()
                              ? AdoqBillDlt.fieldByName(QStringLiteral("GoodsName")).asString()
                              : QString();
    GoodsBillReversal reversal(business(), *m_type, StockPoster.get());
    if (reversal.Reverse(listedBillNo(), goods) != WriteResult::Done) return;
    NewBillNo = reversal.NewBillNo();
    markListedRow(QStringLiteral("ChongNo"), NewBillNo);
    core::ShowInfo(QStringLiteral("红冲成功!"));
}

void TFrmQryBill::DBGridEh1TitleClick(qv::TQvColumn* column)
{
    // Always ascending: a second click sorts the same way again.
    if (!column || !AdoqBillMast.isActive()) return;
    AdoqBillMast.setSort(column->FieldName() + QStringLiteral(" ASC"));
    // Sorting can put another bill under the cursor, so the lines are loaded again.
    AdoqBillMastAfterScroll();
}

void TFrmQryBill::DBGridEh2TitleClick(qv::TQvColumn* column)
{
    if (!column || !AdoqBillDlt.isActive()) return;
    AdoqBillDlt.setSort(column->FieldName() + QStringLiteral(" ASC"));
}

void TFrmQryBill::N1Click()
{
    browser::PrintList(ModuleCode, *PrintDBGridEh1, *DBGridEh1, PrintTitle, DateCaption, false, this);
}

void TFrmQryBill::N4Click()
{
    browser::PrintList(ModuleCode, *PrintDBGridEh1, *DBGridEh1, PrintTitle, DateCaption, true, this);
}

void TFrmQryBill::N7Click()
{
    browser::ExportList(ModuleCode, *DBGridEh1);
}

// Saves under the same table names that buildGrids uses, so the layouts belong to the kind now
// chosen.
void TFrmQryBill::N2Click()
{
    browser::SaveLayouts(ModuleCode, *DBGridEh1, MasterTable, *DBGridEh2, DetailTable);
}

void TFrmQryBill::N3Click()
{
    browser::ChooseColumns(ModuleCode, *DBGridEh1, MasterTable);
}

void TFrmQryBill::MDIBaseQueryN5Click()
{
    browser::ChooseColumns(ModuleCode, *DBGridEh2, DetailTable);
}

void TFrmQryBill::BtHelpClick()
{
    // The file name is appended directly, so ProgramPath has to end with a separator: "C:/App/"
    // gives "C:/App/Velmosoft.chm".
    ui::DialogService::openExternal(QUrl::fromLocalFile(Session().ProgramPath + QStringLiteral("Velmosoft.chm")));
}

void TFrmQryBill::BtExitClick()
{
    Close();
}

} // namespace ledgers
