/*
 * Browses money bills of one kind, with their lines where the kind has any, and drives audit,
 * un-audit and reversal of the bill under the cursor. CmbTypeClick sets m_type and with it the
 * tables, layout codes and rights module that the other handlers use; BtFindClick opens the master
 * list, and AdoqBillMastAfterScroll loads the lines for its current row. A write goes through a
 * short-lived MoneyBillAudit or MoneyBillReversal on the shared connection, and its outcome is
 * then marked in the listed row without a new query. SetupForm must come first, since it chooses
 * the first kind and creates StockPoster.
 */
#include "ledgers/browsers/uQryFundBill.h"

#include "bills/posting/ExportStock.h"
#include "core/StartUp.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/bases/uBaseCond.h"
#include "ledgers/browsers/BrowserParts.h"
#include "ledgers/browsers/MoneyBillAudit.h"
#include "ledgers/browsers/MoneyBillReversal.h"
#include "library/grids/DBGridEh.h"
#include "library/grids/QvColumn.h"
#include "platform/report/FormReport.h"
#include "platform/ui/Appearance.h"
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

// Passed to printing, exporting and the layout calls. The rights for audit, un-audit and reversal
// are looked up under BillModule, the module of the chosen kind.
const QString TFrmQryFundBill::ModuleCode = QStringLiteral("FrmQryFundBill");

namespace {

// The connection belongs to the data module and is shared, so nothing here may close or delete it.
// Both queries take it while the window is being constructed.
db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

} // namespace

// Builds the controls and wires their events but reads no bill; the kind is chosen and the grids
// are connected in SetupForm.
TFrmQryFundBill::TFrmQryFundBill(QWidget* parent)
    : TFrmBaseD(parent), AdoqBillMast(&business()), AdoqBillDlt(&business()), DataSource1(&AdoqBillMast),
      DataSource2(&AdoqBillDlt), PrintDBGridEh1(std::make_unique<report::FormReport>())
{
    setObjectName(ModuleCode);
    SetSizeable(true);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BtPrint = browser::MenuButton(ToolBar1, QStringLiteral(" 打印(&P) "), PopupMenu2);
    N1 = PopupMenu2->addAction(QStringLiteral("打印报表"));
    N4 = PopupMenu2->addAction(QStringLiteral("打印预览"));
    N7 = PopupMenu2->addAction(QStringLiteral("导入Excel"));
    BtInterface = browser::MenuButton(ToolBar1, QStringLiteral("表格列(&I) "), PopupMenu1);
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
    // Box position and index in MoneyBillTypes() are the same number, which CmbTypeClick uses
    // unchanged, so entries are to be added in the list and not in the box.
    for (const MoneyBillType& t : MoneyBillTypes()) CmbType->addItem(t.Item);
    row1->addWidget(CmbType);
    BtFind = new QPushButton(QStringLiteral("查询条件"), Panel1);
    SbtCheck = new QPushButton(QStringLiteral("审核"), Panel1);
    SbtCheckt = new QPushButton(QStringLiteral("反审核"), Panel1);
    BtChong = new QPushButton(QStringLiteral("红冲"), Panel1);
    for (QPushButton* b : {BtFind, SbtCheck, SbtCheckt, BtChong}) row1->addWidget(b);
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
    // Blocks typing in the grids; the marks left by a write reach the list through the query in
    // markListedRow.
    for (qv::TDBGridEh* grid : {DBGridEh1, DBGridEh2}) grid->SetReadOnly(true);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(DBGridEh1);
    splitter->addWidget(DBGridEh2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(Panel1);
    // The stretch factor gives the splitter the height that the toolbar and the panel leave over.
    layout->addWidget(splitter, 1);
    resize(760, 563);

    // Writes change the listed row in memory only: the list shows what they left.
    AdoqBillMast.setBatchMode(true);
    // Runs as the cursor moves through the master list and keeps the lines in step. The captured
    // this must not outlive the window, hence the reset in the destructor.
    AdoqBillMast.afterScroll = [this](db::DataSet&) { ui::runHandler([this] { AdoqBillMastAfterScroll(); }); };
    DBGridEh1->OnTitleClick = [this](qv::TQvColumn* c) { ui::runHandler([&] { DBGridEh1TitleClick(c); }); };
    DBGridEh2->OnTitleClick = [this](qv::TQvColumn* c) { ui::runHandler([&] { DBGridEh2TitleClick(c); }); };

    // Reacts to the user's choice alone: setCurrentIndex does not emit activated, so SetupForm
    // follows it with a call of CmbTypeClick.
    ui::onEvent(CmbType, &QComboBox::activated, this, [this](int item) { CmbTypeClick(item); });
    ui::onEvent(BtFind, &QPushButton::clicked, this, &TFrmQryFundBill::BtFindClick);
    ui::onEvent(SbtCheck, &QPushButton::clicked, this, &TFrmQryFundBill::SbtCheckClick);
    ui::onEvent(SbtCheckt, &QPushButton::clicked, this, &TFrmQryFundBill::SbtChecktClick);
    ui::onEvent(BtChong, &QPushButton::clicked, this, &TFrmQryFundBill::BtChongClick);
    ui::onEvent(N1, &QAction::triggered, this, &TFrmQryFundBill::N1Click);
    ui::onEvent(N4, &QAction::triggered, this, &TFrmQryFundBill::N4Click);
    ui::onEvent(N7, &QAction::triggered, this, &TFrmQryFundBill::N7Click);
    ui::onEvent(N2, &QAction::triggered, this, &TFrmQryFundBill::N2Click);
    ui::onEvent(N3, &QAction::triggered, this, &TFrmQryFundBill::N3Click);
    ui::onEvent(N5, &QAction::triggered, this, &TFrmQryFundBill::MDIBaseQueryN5Click);
    ui::onEvent(BtExit, &QAction::triggered, this, &TFrmQryFundBill::BtExitClick);
    ui::onEvent(BtHelp, &QAction::triggered, this, &TFrmQryFundBill::BtHelpClick);
}

TFrmQryFundBill::~TFrmQryFundBill()
{
    // Detached before the members are destroyed, so that a scroll raised while the query goes down
    // cannot call into this window.
    AdoqBillMast.afterScroll = nullptr;
}

void TFrmQryFundBill::SetupForm()
{
    TFrmBaseD::SetupForm();
    framework::Paint(Panel1, ui::colors::Panel);
    framework::Paint(ToolBar1, ui::colors::ButtonBar);
    for (qv::TDBGridEh* grid : {DBGridEh1, DBGridEh2}) grid->SetFixedColor(ui::colors::ButtonBar);
    // Everything below is done once per window. Without the test a second call would log another
    // entry and put the user back on the first kind.
    if (m_setUp) return;
    m_setUp = true;
    // Made here and kept for reversals, which receive it as a plain pointer; the audit object does
    // not take it.
    StockPoster = std::make_unique<bills::TVLExportStock>(&business());
    StockPoster->setTableName(QStringLiteral("GoodsStock"));
    DBGridEh1->SetDataSource(&DataSource1);
    DBGridEh2->SetDataSource(&DataSource2);
    // The browser names no module of its own in the log: the module last opened does.
    core::WriteLogRow(Session().CurModuleName, QStringLiteral("进入"));
    AdoqBillMast.close();
    AdoqBillDlt.close();
    CmbType->setCurrentIndex(0);
    // Needed although the box already shows item 0, because this call is what gives m_type a
    // value.
    CmbTypeClick(0);
}

void TFrmQryFundBill::FormShow()
{
    TFrmBaseD::FormShow();
    LbCaption->setText(DateCaption);
}

// F1 opens the help and is still passed on to the base form, whose result is returned.
bool TFrmQryFundBill::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_F1) BtHelpClick();
    return TFrmBaseD::FormKeyDown(key, shift);
}

// Releases the stock poster, so no reversal may be started after this. The exit row names the
// module that is current now, not the one noted at entry.
void TFrmQryFundBill::FormClose()
{
    StockPoster.reset();
    core::WriteLogRow(Session().CurModuleName, QStringLiteral("退出"));
}

// Switches the window to another kind with both lists closed. Moving from a kind with line layout
// X to the bank bill leaves DetailLayoutCode at X, so saving or choosing columns for the lower
// grid then still works on X.
void TFrmQryFundBill::CmbTypeClick(int item)
{
    if (item < 0 || item >= MoneyBillTypes().size()) return;
    AdoqBillMast.close();
    AdoqBillDlt.close();
    m_type = &MoneyBillTypes().at(item);
    MasterLayoutCode = m_type->MasterLayout;
    // The bank bill has no lines: the line grid keeps the layout it has.
    if (!m_type->DetailLayout.isEmpty()) DetailLayoutCode = m_type->DetailLayout;
    MasterTable = m_type->MasterTable;
    DetailTable = m_type->DetailTable;
    BillModule = m_type->BillModule;
    setWindowTitle(m_type->Caption);
    PrintTitle = m_type->Caption;
    // Built from the layout codes and not from the table names, so both codes have to be settled
    // before these two calls.
    browser::BuildColumns(*DBGridEh1, MasterLayoutCode);
    browser::BuildColumns(*DBGridEh2, DetailLayoutCode);
}

void TFrmQryFundBill::BtFindClick()
{
    // Emptied before the dialog opens, so after a cancel the field holds no condition although the
    // list on screen stays as it was.
    WhereText = db::Condition();
    std::unique_ptr<framework::TFrmBaseCond> dialog = m_type->Dialog(this);
    if (ui::DialogService::exec(dialog.get()) == QDialog::Accepted) {
        WhereText = dialog->WhereText;
        DateCaption = dialog->DateCaption();
        LbCaption->setText(DateCaption);
        dialog.reset();
        AdoqBillMast.close();
        AdoqBillDlt.close();
        // The kind's fixed condition is joined to the user's with AND, so the dialog can narrow
        // the kind's bills but not reach beyond them. WhereText itself keeps just the user's part.
        AdoqBillMast.setSql(m_type->MasterSelect(), m_type->Fixed() && WhereText, QStringLiteral(" ORDER BY a.FundBillNo"));
        AdoqBillMast.open();
        // Loads the lines for the first row without depending on the scroll hook having fired
        // during the open.
        AdoqBillMastAfterScroll();
    }
    if (AdoqBillMast.isActive())
        LbBillQty->setText(QStringLiteral("单据数量:") + QString::number(AdoqBillMast.recordCount()));
}

// Closes the old lines first, so a kind without lines, or a closed master list, ends with an empty
// lower grid. An open master list without rows runs the line query with an empty number.
void TFrmQryFundBill::AdoqBillMastAfterScroll()
{
    AdoqBillDlt.close();
    if (!AdoqBillMast.isActive() || !m_type->hasLines()) return;
    AdoqBillDlt.setSql(m_type->LineSelect(), {{QStringLiteral(":FundBillNo"), listedNumber()}});
    AdoqBillDlt.open();
}

bool TFrmQryFundBill::billListed() const
{
    return AdoqBillMast.isActive() && !AdoqBillMast.isEmpty();
}

// Gives an empty text when no bill is listed, so the line query can call it without a test of its
// own.
QString TFrmQryFundBill::listedNumber() const
{
    return billListed() ? AdoqBillMast.fieldByName(QStringLiteral("FundBillNo")).asString() : QString();
}

// Writes one value into the current row, which must still be the bill just handled. If the query
// has no such column, nothing happens and the row stays out of edit mode.
void TFrmQryFundBill::markListedRow(const QString& column, const QVariant& value)
{
    db::Field* field = AdoqBillMast.findField(column);
    if (!field) return;
    AdoqBillMast.edit();
    field->setValue(value);
    AdoqBillMast.post();
}

// Tests run from cheap to costly: a listed bill, then the right, then the write. A result other
// than Done returns with the row unmarked and no success message.
void TFrmQryFundBill::SbtCheckClick()
{
    if (!billListed()) return;
    if (!CheckRight(BillModule, QStringLiteral("RCheck"), true)) return;
    MoneyBillAudit audit(business(), *m_type);
    if (audit.Audit(listedNumber()) != WriteResult::Done) return;
    // The column that holds the audit mark depends on the kind, so its name is asked from m_type.
    markListedRow(m_type->CheckColumn(), audit.CheckStr());
    core::ShowInfo(QStringLiteral("审核成功!"));
}

// Mirrors SbtCheckClick with its own right, RReCheck. The mark is taken from the audit object
// after the write instead of simply being cleared here.
void TFrmQryFundBill::SbtChecktClick()
{
    if (!billListed()) return;
    if (!CheckRight(BillModule, QStringLiteral("RReCheck"), true)) return;
    MoneyBillAudit audit(business(), *m_type);
    if (audit.Unaudit(listedNumber()) != WriteResult::Done) return;
    markListedRow(m_type->CheckColumn(), audit.CheckStr());
    core::ShowInfo(QStringLiteral("反审核成功!"));
}

void TFrmQryFundBill::BtChongClick()
{
    if (!billListed()) return;
    if (!CheckRight(BillModule, QStringLiteral("RDelete"), true)) return;
    // Judged on the row as listed, including a ChongNo that an earlier reversal marked in memory,
    // and before any reversal object exists.
    const QString refusal = MoneyBillReversal::RefusalOf(bills::BillRecord::fromCurrent(AdoqBillMast));
    if (!refusal.isEmpty()) {
        core::ShowMessage(refusal);
        return;
    }
    MoneyBillReversal reversal(business(), *m_type, StockPoster.get());
    if (reversal.Reverse(listedNumber()) != WriteResult::Done) return;
    NewFundBillNo = reversal.NewFundBillNo();
    // Puts the number of the new bill into the row of the reversed one; the new bill itself is not
    // added to the list.
    markListedRow(QStringLiteral("ChongNo"), NewFundBillNo);
    core::ShowInfo(QStringLiteral("红冲成功!"));
}

void TFrmQryFundBill::DBGridEh1TitleClick(qv::TQvColumn* column)
{
    // Always ascending: a second click sorts the same way again.
    if (!column || !AdoqBillMast.isActive()) return;
    AdoqBillMast.setSort(column->FieldName() + QStringLiteral(" ASC"));
    // The sort may change which bill is current, so the lines are fetched again.
    AdoqBillMastAfterScroll();
}

// Sorts the lines in place; no other list depends on their order, so nothing is reloaded.
void TFrmQryFundBill::DBGridEh2TitleClick(qv::TQvColumn* column)
{
    if (!column || !AdoqBillDlt.isActive()) return;
    AdoqBillDlt.setSort(column->FieldName() + QStringLiteral(" ASC"));
}

void TFrmQryFundBill::N1Click()
{
    browser::PrintList(ModuleCode, *PrintDBGridEh1, *DBGridEh1, PrintTitle, DateCaption, false, this);
}

// Differs from N1Click in the one flag that asks for the preview; both take the master list alone,
// with the period of the last confirmed find.
void TFrmQryFundBill::N4Click()
{
    browser::PrintList(ModuleCode, *PrintDBGridEh1, *DBGridEh1, PrintTitle, DateCaption, true, this);
}

void TFrmQryFundBill::N7Click()
{
    browser::ExportList(ModuleCode, *DBGridEh1);
}

// Stores both grids under the codes CmbTypeClick built them from, so each layout returns when its
// kind is chosen again.
void TFrmQryFundBill::N2Click()
{
    browser::SaveLayouts(ModuleCode, *DBGridEh1, MasterLayoutCode, *DBGridEh2, DetailLayoutCode);
}

void TFrmQryFundBill::N3Click()
{
    browser::ChooseColumns(ModuleCode, *DBGridEh1, MasterLayoutCode);
}

void TFrmQryFundBill::MDIBaseQueryN5Click()
{
    browser::ChooseColumns(ModuleCode, *DBGridEh2, DetailLayoutCode);
}

void TFrmQryFundBill::BtHelpClick()
{
    // ProgramPath and the file name are joined without a separator, so the path has to bring its
    // own at the end.
    ui::DialogService::openExternal(QUrl::fromLocalFile(Session().ProgramPath + QStringLiteral("Velmosoft.chm")));
}

void TFrmQryFundBill::BtExitClick()
{
    Close();
}

} // namespace ledgers
