/*
 * Runs a receipt or payment window: a header with counterpart and amount, and a grid that spreads
 * the amount over the counterpart's open bills. Choosing a counterpart loads its bills through
 * LoadOpenBills; the user or BtPayClick fills ThisPay, and BtSaveClick checks the entry, hands
 * header and GridRows() to the FundBillStore and shows the bill again as stored. AdoqBillMast is
 * the list that paging walks through, AdoqTempDlt the grid's working rows, and State is 0 while
 * browsing. Kind supplies the tables, the partner column and the direction of the money, and
 * derived windows replace single steps through the virtual methods.
 */
#include "money/uBaseFund.h"

#include "bills/base/BillPrint.h"
#include "bills/base/BillStore.h"
#include "bills/base/HeaderEdits.h"
#include "bills/base/HeaderPickers.h"
#include "bills/base/MyEdit.h"
#include "bills/posting/ExportStock.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "framework/bases/uBaseCond.h"
#include "framework/layouts/GridLayout.h"
#include "framework/layouts/ModuleMetadata.h"
#include "framework/layouts/uSetInterface.h"
#include "framework/pickers/uFindClient.h"
#include "framework/pickers/uFindSupplier.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "library/grids/DBSumList.h"
#include "money/FundBillStore.h"
#include "money/FundChecks.h"
#include "money/MoneyWindows.h"
#include "money/OpenBillList.h"
#include "money/uFindFundBill.h"
#include "platform/db/Statement.h"
#include "platform/report/Report.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/NumberBox.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace money {

using bills::TMyEdit;
using core::Session;

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// F5 or the plus of the numeric keypad opens a picker. The plus of the main keyboard does not
// count, so it can still be typed into a box.
bool isPickerKey(const QKeyEvent* e)
{
    return e->key() == Qt::Key_F5 || (e->key() == Qt::Key_Plus && (e->modifiers() & Qt::KeypadModifier));
}

// Case is ignored so that a column the layout spells "thispay" is still recognised as ThisPay.
bool sameName(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

QString amountText(double v)
{
    return sys::floatToStr(v);
}

} // namespace

// Builds the controls and wires them; nothing is loaded until SetupForm. The data source is given
// the address of AdoqTempDlt, so both have to live equally long.
TMDIBaseFund::TMDIBaseFund(const FundKind& kind, QWidget* parent)
    : TMDIBaseMoney(QStringLiteral("单据编号："), parent), Kind(kind), AdoqTempDlt(&business()), DsTempDlt(&AdoqTempDlt)
{
    auto lookup = [this](const char* table) { return bills::LookupEdit(Panel2, table); };
    auto pickerButton = [this] { return bills::PickerButton(Panel2); };
    auto withButton = &bills::WithPickerButton;
    DateTime = new ui::DateEdit(Panel2);
    EditClient = lookup("Client");
    EditClerk = lookup("Operationer");
    EditDept = new QLineEdit(Panel2);
    EditPay = new QLineEdit(Panel2);
    ui::GuardNumberBox(EditPay);
    EditAccount = new QLineEdit(Panel2);
    EditOriginal = new QLineEdit(Panel2);
    EditOriginal->setMaxLength(15);
    EditRemarks = new QLineEdit(Panel2);
    EditRemarks->setMaxLength(200);
    SpeedButton1 = pickerButton();
    SpeedButton2 = pickerButton();
    SpeedButton3 = pickerButton();
    SpeedButton4 = pickerButton();
    LbNote = new QLabel(Panel2);
    LbNote->setStyleSheet(QStringLiteral("color: blue;"));

    framework::FieldGrid grid(Panel2, 3);
    LbPartner = grid.add(QString(), withButton(EditClient, SpeedButton1));
    LbDate = grid.add(QString(), DateTime);
    grid.add(QStringLiteral("票  号:"), EditOriginal);
    LbPay = grid.add(QString(), EditPay);
    LbAccount = grid.add(QString(), withButton(EditAccount, SpeedButton3));
    grid.add(QStringLiteral("经办人:"), withButton(EditClerk, SpeedButton4));
    grid.add(QStringLiteral("部  门:"), withButton(EditDept, SpeedButton2));
    grid.add(QStringLiteral("备  注:"), EditRemarks, 2);
    grid.addWide(LbNote, 3);

    // Creates a label and its read-only box in one go. The label goes back through the reference
    // parameter and the box through the return value; RecomputeSums writes the boxes.
    auto footerEdit = [this](QLabel*& label) {
        label = new QLabel(Panel4);
        auto* e = new QLineEdit(Panel4);
        e->setReadOnly(true);
        e->setFixedWidth(100);
        e->setAlignment(Qt::AlignRight);
        FooterLayout()->addWidget(label);
        FooterLayout()->addWidget(e);
        FooterLayout()->addSpacing(12);
        return e;
    };
    FooterLayout()->addStretch();
    EditTotal = footerEdit(LbTotal);
    EditBepay = footerEdit(LbBepay);
    EditNotPay = footerEdit(LbNotPay);
    EditThisPay = footerEdit(LbThisPay);

    BtSelectBill = new QPushButton(QStringLiteral("重新对单结算(&X)"), PanelBt);
    BtSelectBill->setToolTip(QStringLiteral("重新对单结算,快捷键[Alt+X]"));
    BtPay = new QPushButton(QStringLiteral("自动分配(&Z)"), PanelBt);
    BtPay->setToolTip(QStringLiteral("所选单据付全款,快捷键[Alt+Z]"));
    BtLook = new QPushButton(QStringLiteral("查看单据(&L)"), PanelBt);
    for (QPushButton* b : {BtSelectBill, BtPay, BtLook}) {
        b->setAutoDefault(false);
        // The index of BtCopy is looked up anew each time, which keeps the listed order: with
        // BtCopy at 5 the first button takes 5 and pushes it to 6, the next takes 6, and so on.
        ButtonRow()->insertWidget(ButtonRow()->indexOf(BtCopy), b);
    }
    BtSelectBill->hide(); // the windows show it
    BtCopy->hide();       // a money bill is never copied

    N2 = GridMenu(DBGrid1)->addAction(QStringLiteral("删除明细(F3)"));

    for (QWidget* panel : {Panel1, Panel4}) bills::KeepTextReadableWhenLocked(panel);

    // The grid's query selects from the real detail table, so batch mode keeps posted rows in the
    // dataset. Saving goes through GridRows() and the store instead.
    AdoqTempDlt.setBatchMode(true);
    DBGrid1->SetDataSource(&DsTempDlt);
    DBGrid1->SetReadOnly(true);
    DBSumList1->SetDataSet(&AdoqTempDlt);
    for (const char* f : {"TotalSum", "BePay", "NotPay", "ThisPay"}) DBSumList1->Add(QString::fromLatin1(f));
    // Keeps the footer in step with the grid: a change of the sums rewrites the four boxes.
    DBSumList1->OnSumListChanged = [this](qv::TDBSumList&) { RecomputeSums(); };
    DBGrid1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Down && AdoqTempDlt.isActive() && AdoqTempDlt.recNo() >= AdoqTempDlt.rowCount()) {
            key = 0; // no new row below the last open bill
        } else if (key == Qt::Key_F3) {
            key = 0;
            // F3 asks before it deletes, whereas the menu item goes straight to N2Click. The state
            // is tested first, so no question appears while browsing or over an empty grid.
            ui::runHandler([this] {
                if (State == 0 || !AdoqTempDlt.isActive() || AdoqTempDlt.isEmpty()) return;
                if (ConfirmDeleteLine(this)) N2Click();
            });
        }
    };
    // Enter in another column jumps to ThisPay in the same row. Enter in ThisPay posts the amount
    // and moves one row down, so a column of amounts can be typed with Enter alone.
    DBGrid1->OnKeyPress = [this](QObject*, QChar& key) {
        if (key != QChar('\r')) return;
        db::Field* field = DBGrid1->SelectedField();
        for (int i = 0; i < DBGrid1->Columns()->Count(); ++i) {
            if (!sameName(DBGrid1->Columns()->GetColumn(i)->FieldName(), "ThisPay")) continue;
            if (field && sameName(field->fieldName(), "ThisPay")) {
                if (AdoqTempDlt.state() != db::DataSetState::Browse) AdoqTempDlt.post();
                AdoqTempDlt.next();
            }
            DBGrid1->SetSelectedIndex(i);
            key = QChar();
            return;
        }
    };
    // Leaving the grid posts the row being edited; otherwise its last amount would remain an open
    // edit while the header is used.
    DBGrid1->OnExit = [this](QObject*) {
        if (AdoqTempDlt.isActive() && !AdoqTempDlt.isEmpty() && AdoqTempDlt.state() != db::DataSetState::Browse)
            ui::runHandler([this] { AdoqTempDlt.post(); });
    };

    ui::onEvent(Nbgsave, &QAction::triggered, this, &TMDIBaseFund::NbgsaveClick);
    ui::onEvent(Nbgshow, &QAction::triggered, this, &TMDIBaseFund::NbgshowClick);
    ui::onEvent(N2, &QAction::triggered, this, &TMDIBaseFund::N2Click);
    ui::onEvent(BtPay, &QPushButton::clicked, this, &TMDIBaseFund::BtPayClick);
    ui::onEvent(BtSelectBill, &QPushButton::clicked, this, &TMDIBaseFund::BtSelectBillClick);
    ui::onEvent(BtLook, &QPushButton::clicked, this, &TMDIBaseFund::BtLookClick);
    // The reload does not look at how the picker ended: the grid is rebuilt for whatever
    // counterpart the box holds afterwards, and amounts typed before are dropped.
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, [this] {
        SpeedButton1Click();
        emptyGrid();
        LoadOpenBills();
    });
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TMDIBaseFund::SpeedButton2Click);
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this, &TMDIBaseFund::SpeedButton3Click);
    ui::onEvent(SpeedButton4, &QToolButton::clicked, this, &TMDIBaseFund::SpeedButton4Click);
    ui::onEvent(EditAccount, &QLineEdit::editingFinished, this, &TMDIBaseFund::EditAccountExit);
    framework::ChainTabOrder(
        {EditClient, DateTime, EditOriginal, EditPay, EditAccount, EditClerk, EditDept, EditRemarks});
    // These boxes send their key presses through eventFilter, which handles Enter and the picker
    // keys.
    for (QWidget* w : std::initializer_list<QWidget*>{DateTime, EditClient, EditClerk, EditDept, EditPay, EditAccount,
                                                      EditOriginal, EditRemarks})
        w->installEventFilter(this);
    resize(1040, 580);
}

TMDIBaseFund::~TMDIBaseFund()
{
    // The sum list comes from the base and outlives AdoqTempDlt, a member of this class, so it
    // must let go of the dataset first.
    DBSumList1->SetDataSet(nullptr);
}

// Creates the store on first use and gives it the raw pointer of StockPoster. Whoever replaces or
// frees the poster must also reset m_store, as SetupForm and FormClose do.
FundBillStore& TMDIBaseFund::store()
{
    if (!m_store) m_store = std::make_unique<FundBillStore>(business(), Kind, StockPoster.get());
    return *m_store;
}

void TMDIBaseFund::SetupForm()
{
    TMDIBaseMoney::SetupForm();
    db::Connection& c = business();
    const bool byClient = Session().AcctSettings.IsByClient;
    Panel3->setVisible(!byClient);
    Panel4->setVisible(!byClient);
    StockPoster = std::make_unique<bills::TVLExportStock>(&c);
    StockPoster->setTableName(QStringLiteral("GoodsStock"));
    // A store made earlier was given the previous poster's pointer, so it is dropped and store()
    // builds a new one on demand.
    m_store.reset();
    // The tables are resolved first because buildColumns uses DetailTable and OpenMasterList uses
    // MasterTable.
    ResolveTables(Kind.MasterTable, Kind.DetailTable);
    buildColumns();
    OpenMasterList();
    AdoqTempDlt.close();
    DBGrid1->SetReadOnly(true);
    Panel4->setEnabled(false);
    BtPrint->setEnabled(false);
    AdoqBillType.close();
    AdoqBillType.open();
    DBSumList1->SetActive(false);
    DBSumList1->SetActive(true);
    RecomputeSums();
    // Browse state until the add right lets the window start a bill: without it the header is not
    // typed into and nothing is saved.
    SetBrowseControls();
    // The call is virtual: a plain window starts a new bill here, while TMDIAdvanceFund opens its
    // finder before SetupForm has returned.
    if (core::CheckRight(ModuleCode, QStringLiteral("RAdd"), true)) BtAddClick();
}

// Rebuilds the columns from the stored layout. Just ThisPay, ThisDecSum and Settle accept typing
// and are white; the others are read-only and tinted, so the user sees where to type.
void TMDIBaseFund::buildColumns()
{
    framework::BuildGridColumns(*DBGrid1, business(), DetailTable, framework::LayoutFilter::VisibleAndShown);
    for (int i = 0; i < DBGrid1->Columns()->Count(); ++i) {
        qv::TColumnEh* col = DBGrid1->Columns()->GetColumn(i);
        const QString f = col->FieldName();
        const bool writable = sameName(f, "ThisPay") || sameName(f, "ThisDecSum") || sameName(f, "Settle");
        col->SetReadOnly(!writable);
        col->SetColor(writable ? QColor(Qt::white) : ui::colors::Info);
    }
    if (State != 0) LockColumns();
}

// Adds locks and never removes one. BeginEdit makes the whole grid writable, so the columns that
// identify a bill and hold its amounts have to be locked one by one.
void TMDIBaseFund::LockColumns()
{
    for (int i = 0; i < DBGrid1->Columns()->Count(); ++i) {
        qv::TColumnEh* col = DBGrid1->Columns()->GetColumn(i);
        const QString f = col->FieldName();
        for (const char* n : {"BillNo", "Dates", "TotalSum", "BackSum", "BePay", "NotPay"})
            if (sameName(f, n)) col->SetReadOnly(true);
    }
}

// Opens the list for the month of the business date. A non-empty number asks for that bill as
// well.
void TMDIBaseFund::OpenMasterList(const QString& number)
{
    const QDate d = Session().BusinessDate;
    // The end is the first of the next month less one day, which suits any month length: a
    // business date in February of a leap year gives the 1st to the 29th.
    const QDate first(d.year(), d.month(), 1);
    // A bill just saved or found is in the list even when its date lies outside the month.
    ListBills(AdoqBillMast, business(), MasterTable,
              framework::TFrmBaseCond::PeriodCondition(first, first.addMonths(1).addDays(-1)), number);
}

// Opens the detail table for the number that stands for a bill not yet saved. This gives an open
// dataset with the right columns and no rows, which SetGridRows can append to. The table name
// cannot be a bound parameter, so it is checked and quoted.
void TMDIBaseFund::emptyGrid()
{
    AdoqTempDlt.close();
    AdoqTempDlt.setSql(QStringLiteral("SELECT * FROM %1 WHERE FundBillNo = :n")
                           .arg(db::quoteIdentifier(business().checkedTable(DetailTable))),
                       {{QStringLiteral(":n"), bills::BillStore::NewBillText}});
    AdoqTempDlt.open();
    if (db::Field* f = AdoqTempDlt.findField(QStringLiteral("Dates"))) f->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DBSumList1->RecalcAll();
    RecomputeSums();
}

// Copies the grid into plain rows by row index, so the current row does not move. A closed grid
// gives an empty list, which leaveUnsaved takes as nothing entered. An edit not yet posted should
// be posted before the call, as BeginSave and BtPayClick do.
QList<AllocationRow> TMDIBaseFund::GridRows() const
{
    QList<AllocationRow> out;
    if (!AdoqTempDlt.isActive()) return out;
    auto col = [this](const char* name) { return AdoqTempDlt.fieldByName(QString::fromLatin1(name)).index(); };
    const int billNo = col("BillNo"), dates = col("Dates"), total = col("TotalSum"), dec = col("DecSum"),
              bepay = col("BePay"), notpay = col("NotPay"), thispay = col("ThisPay"), thisdec = col("ThisDecSum");
    for (int row = 0; row < AdoqTempDlt.rowCount(); ++row) {
        AllocationRow r;
        r.BillNo = AdoqTempDlt.rowValue(row, billNo).toString();
        const QVariant d = AdoqTempDlt.rowValue(row, dates);
        // Brings the three possible forms to one ISO date text: a date-time loses its time, a date
        // is formatted, and a text keeps its first ten characters, so "2024-05-01 00:00:00"
        // becomes "2024-05-01".
        r.Dates = d.typeId() == QMetaType::QDateTime ? d.toDateTime().date().toString(Qt::ISODate)
                  : d.typeId() == QMetaType::QDate   ? d.toDate().toString(Qt::ISODate)
                                                     : d.toString().left(10);
        r.TotalSum = AdoqTempDlt.rowValue(row, total).toDouble();
        r.DecSum = AdoqTempDlt.rowValue(row, dec).toDouble();
        r.BePay = AdoqTempDlt.rowValue(row, bepay).toDouble();
        r.NotPay = AdoqTempDlt.rowValue(row, notpay).toDouble();
        r.ThisPay = AdoqTempDlt.rowValue(row, thispay).toDouble();
        r.ThisDecSum = AdoqTempDlt.rowValue(row, thisdec).toDouble();
        out.append(r);
    }
    return out;
}

// Replaces the whole grid and ends on the first row. A caller that wants to keep its place has to
// remember recNo(), as BtPayClick does.
void TMDIBaseFund::SetGridRows(const QList<AllocationRow>& rows)
{
    emptyGrid();
    // Sums and display are switched off so that they do not follow every appended row. The sums
    // must be active again before RecomputeSums, which writes blanks while they are off.
    DBSumList1->SetActive(false);
    AdoqTempDlt.disableControls();
    for (const AllocationRow& r : rows) {
        AdoqTempDlt.append();
        AdoqTempDlt.fieldByName(QStringLiteral("BillNo")).setAsString(r.BillNo);
        AdoqTempDlt.fieldByName(QStringLiteral("Dates")).setValue(r.Dates);
        AdoqTempDlt.fieldByName(QStringLiteral("TotalSum")).setAsFloat(r.TotalSum);
        AdoqTempDlt.fieldByName(QStringLiteral("DecSum")).setAsFloat(r.DecSum);
        AdoqTempDlt.fieldByName(QStringLiteral("BePay")).setAsFloat(r.BePay);
        AdoqTempDlt.fieldByName(QStringLiteral("NotPay")).setAsFloat(r.NotPay);
        AdoqTempDlt.fieldByName(QStringLiteral("ThisPay")).setAsFloat(r.ThisPay);
        AdoqTempDlt.fieldByName(QStringLiteral("ThisDecSum")).setAsFloat(r.ThisDecSum);
        AdoqTempDlt.post();
    }
    AdoqTempDlt.enableControls();
    AdoqTempDlt.first();
    DBSumList1->SetActive(true);
    RecomputeSums();
}

// Writes the four totals rounded to the SumDeci setting, halves away from zero: with 2 decimals
// 10.125 shows as 10.13 and -10.125 as -10.13. With the grid closed or the sums off the boxes are
// blank, not 0.
void TMDIBaseFund::RecomputeSums()
{
    const int deci = Session().AcctSettings.SumDeci;
    const bool on = DBSumList1->Active() && AdoqTempDlt.isActive();
    auto sum = [&](const char* f) {
        return on ? amountText(core::RoundHalfAway(deci, DBSumList1->SumValue(QString::fromLatin1(f)))) : QString();
    };
    EditTotal->setText(sum("TotalSum"));
    EditBepay->setText(sum("BePay"));
    EditNotPay->setText(sum("NotPay"));
    EditThisPay->setText(sum("ThisPay"));
}

QString TMDIBaseFund::partnerPickerCaption() const
{
    return Kind.MoneyIn ? QStringLiteral("选择客户") : QStringLiteral("选择供应商");
}

// The counterpart's code comes from Hint, since the box itself shows the name. TMDIAdvanceFund
// overrides this method, so the picker and Enter paths below load that window's own rows.
void TMDIBaseFund::LoadOpenBills()
{
    SetGridRows(OpenBillList::Load(business(), Kind, EditClient->Hint));
}

void TMDIBaseFund::clearHeader()
{
    DateTime->setDate(Session().BusinessDate);
    for (TMyEdit* e : {EditClient, EditClerk}) e->SetCodeAndName(QString(), QString());
    for (QLineEdit* e : {EditOriginal, EditPay, EditRemarks, EditAccount, EditDept}) e->clear();
    // Undoes the locks a previous bill may have left: BtEditClick disables the counterpart and
    // perhaps the amount, and CheckEditable may disable the whole panel.
    EditClient->setEnabled(true);
    SpeedButton1->setEnabled(true);
    EditPay->setEnabled(true);
    Panel2->setEnabled(true);
    ShowAuditMark(LbCheck, false);
}

void TMDIBaseFund::CheckEditable()
{
    // The state is asked of the database by number, not read from the list on screen. A refusal is
    // shown and aborts, so the caller's remaining steps do not run.
    const FundRefusal r = FundBillStore::EditStateRefusal(business(), Kind, EditNo->text());
    if (r.refused()) {
        core::ShowInfo(r.Text);
        sys::Abort();
    }
    // An advance an order still points to keeps its whole counterpart block.
    if (FundBillStore::BelongsToOrder(business(), Kind, EditNo->text())) Panel2->setEnabled(false);
}

// Moving the focus away ends the typing in progress: EditAccount gets its editingFinished and the
// grid its OnExit before the values are read. The post that follows catches a row still open.
void TMDIBaseFund::BeginSave()
{
    Panel1->setFocusPolicy(Qt::StrongFocus);
    Panel1->setFocus(Qt::OtherFocusReason);
    if (AdoqTempDlt.isActive() && AdoqTempDlt.state() != db::DataSetState::Browse) AdoqTempDlt.post();
}

// Drops what was entered and goes back to the month's list. With the grid closed GridRows() is
// empty, and the number box is cleared, so callers that must return to the same bill take
// CurBillNo beforehand.
void TMDIBaseFund::ResetToBrowse()
{
    TMDIBaseMoney::ResetToBrowse();
    OpenMasterList();
    AdoqTempDlt.close();
    EditNo->clear();
    RecomputeSums();
}

void TMDIBaseFund::BeginEdit()
{
    TMDIBaseMoney::BeginEdit();
    Panel1->setEnabled(true);
    DBGrid1->SetReadOnly(false);
    // Repeated here because the grid as a whole has just been made writable.
    LockColumns();
    Panel4->setEnabled(true);
}

// Leaves the grid closed and the placeholder in the number box. IsUnsavedNumber recognises such a
// number, so editing and deleting do not look for a stored bill.
void TMDIBaseFund::BeginAdd()
{
    TMDIBaseMoney::BeginAdd();
    LockColumns();
    emptyGrid();
    AdoqTempDlt.close(); // opened when the counterpart is chosen
    EditNo->setText(bills::BillStore::NewBillText);
}

void TMDIBaseFund::BtAddClick()
{
    if (State != 0) {
        // Yes saves first and starts a new bill only if the save reached browse state; No gives up
        // the entry and starts afresh.
        if (AskYesNo(this, QStringLiteral("已经是\"新增\"状态了,要先保存吗？"))) {
            BtSaveClick();
            if (State != 0) return;
        }
    }
    TMDIBaseMoney::BtAddClick();
    RecomputeSums();
    // Without a current number PreparePrint sets up no print query, so the previous bill cannot be
    // printed from a new entry.
    CurBillNo.clear();
    clearHeader();
}

// Asks for a refusal before anything changes, then enters edit state and locks what must not
// differ from the stored bill.
void TMDIBaseFund::BtEditClick()
{
    const QString number = EditNo->text();
    if (!bills::BillStore::IsUnsavedNumber(number)) {
        const FundRefusal r = FundBillStore::EditTypeRefusal(business(), Kind, number);
        if (r.refused()) {
            core::ShowMessage(r.Text);
            sys::Abort();
        }
    }
    TMDIBaseMoney::BtEditClick();
    // A bill of the kind's advance type keeps its amount: the box is locked, and just the
    // allocation and the other header fields can change.
    const bool advance = AdoqBillMast.isActive() && !AdoqBillMast.isEmpty() &&
                         AdoqBillMast.fieldByName(QStringLiteral("PayType")).asString() == Kind.AdvanceType;
    EditPay->setEnabled(!advance);
    // The counterpart is fixed from here on, because the rows in the grid are its bills.
    EditClient->setEnabled(false);
    SpeedButton1->setEnabled(false);
    // Only a closed grid is filled. BtSelectBillClick relies on this: it loads the open bills
    // first, and they must survive the edit it then starts.
    if (!AdoqTempDlt.isActive()) SetGridRows(OpenBillList::StoredLines(business(), Kind, number));
}

// Gathers the entry for CheckFundBill and passes a callback for its questions, so the check itself
// needs no window. On false BtSaveClick aborts and the entry stays on screen.
bool TMDIBaseFund::CheckBeforeSave()
{
    FundCheckInput in;
    in.Dates = DateTime->date();
    in.Partner = EditClient->text();
    in.AmountText = EditPay->text();
    in.AccountNo = EditAccount->text();
    in.Allocated = FundAllocation::SumThisPay(GridRows());
    return CheckFundBill(Kind, in, [this](const QString& text) { return AskYesNo(this, text); });
}

// The Info flag of the refusal picks the kind of message; either way the answer is false and
// nothing is deleted.
bool TMDIBaseFund::CheckBeforeDelete()
{
    const FundRefusal r = FundBillStore::DeleteTypeRefusal(business(), Kind, EditNo->text());
    if (!r.refused()) return true;
    if (r.Info) core::ShowInfo(r.Text);
    else core::ShowMessage(r.Text);
    return false;
}

// Checks, writes and then shows the stored bill. Each refusal aborts before SetState(0), so the
// window stays in its entry state with the data still there.
void TMDIBaseFund::BtSaveClick()
{
    TMDIBaseMoney::BtSaveClick();
    // In browse state there is nothing to write, so a second click cannot store the bill again.
    if (State == 0) return;
    if (!DateTime->settle()) sys::Abort();
    if (!CheckBeforeSave()) sys::Abort();
    FundHeader h;
    h.Dates = DateTime->date();
    // Hint holds the code of a counterpart that was picked or resolved; without one the typed text
    // itself is taken as the code.
    h.Partner = EditClient->Hint.isEmpty() ? EditClient->text() : EditClient->Hint;
    // Names are looked up by code in Client even for a payment, because suppliers are kept in that
    // table too; PreparePrint joins it the same way.
    h.PartnerName = bills::nameOf("Client", h.Partner);
    h.AccountNo = EditAccount->text().trimmed();
    h.Clerk = EditClerk->Hint;
    h.ClerkName = bills::nameOf("Operationer", h.Clerk);
    h.Department = EditDept->text();
    h.OriginalNo = EditOriginal->text();
    h.Remarks = EditRemarks->text();
    h.Amount = AmountOf(EditPay->text());
    if (!WriteMaster(h)) sys::Abort();
    // A new bill goes to the store without a number, so the number it was saved under has to be
    // fetched back here.
    const QString number = store().SavedNumber();
    CurBillNo = number;
    FoundBillNo = number;
    OpenMasterList(number);
    EditNo->setText(number);
    LockSavedBill();
    // The grid is read back from the stored lines, so from now on it shows what was saved and not
    // the working list of open bills.
    SetGridRows(OpenBillList::StoredLines(business(), Kind, number));
    SetState(0);
    PreparePrint();
}

bool TMDIBaseFund::WriteMaster(const FundHeader& header)
{
    // An empty number tells the store that the bill is new (State 1); in edit state the shown
    // number names the bill to replace.
    const QString shown = State == 1 ? QString() : EditNo->text();
    return store().Save(shown, header, GridRows()) == FundBillStore::Result::Done;
}

// Tests the bill's type before the question and its state after it, because the state may change
// while the question is open. The type check runs even for an unsaved number, which is turned away
// only afterwards.
void TMDIBaseFund::BtDeleteClick()
{
    TMDIBaseMoney::BtDeleteClick();
    const QString number = EditNo->text();
    if (!CheckBeforeDelete()) return;
    if (bills::BillStore::IsUnsavedNumber(number)) {
        core::ShowInfo(QStringLiteral("单据不存在!"));
        return;
    }
    if (!ConfirmDeleteBill(this)) return;
    const FundRefusal r = FundBillStore::DeleteStateRefusal(business(), Kind, number);
    if (r.refused()) {
        core::ShowInfo(r.Text);
        return;
    }
    if (store().Delete(number) != FundBillStore::Result::Done) return; // the bill stays shown
    OpenMasterList();
    BtCloseClick();
}

// True means the caller may go on. The question comes only when a bill is being entered or edited
// and the grid has rows; with no rows the entry is left without asking.
bool TMDIBaseFund::leaveUnsaved()
{
    if (State == 0 || GridRows().isEmpty()) return true;
    return AskYesNo(this, QStringLiteral("数据未存盘，是否继续？"));
}

void TMDIBaseFund::BtFindClick()
{
    TMDIBaseMoney::BtFindClick();
    if (!leaveUnsaved()) return;
    // The entry is given up before the finder opens, so a cancelled search leaves an empty window
    // in browse state and not the former bill.
    ResetToBrowse();
    SetBrowseControls();
    BtPrint->setEnabled(true);
    TFrmFindFundBill finder(this);
    finder.MasterTable = MasterTable;
    ui::DialogService::exec(&finder);
    if (!finder.FoundBillNo.isEmpty()) {
        OpenFoundList(finder.WhereText, finder.FoundBillNo);
        showListBill();
    }
    BtPrint->setEnabled(true);
    PreparePrint();
}

// Makes the finder's condition the current list, with the chosen number passed along. It lasts
// until ResetToBrowse opens the month's list again, as BtPriorClick and BtNextClick do.
void TMDIBaseFund::OpenFoundList(const db::Condition& range, const QString& number)
{
    FoundBillNo = number;
    ListBills(AdoqBillMast, business(), MasterTable, range, number);
}

// Shows the row the list stands on. CurBillNo is set before PreparePrint, which builds its queries
// from it.
void TMDIBaseFund::showListBill()
{
    FoundBillNo = AdoqBillMast.fieldByName(QStringLiteral("FundBillNo")).asString();
    ShowMaster();
    CurBillNo = FoundBillNo;
    PreparePrint();
    RecomputeSums();
}

// Moves through the list and shows the bill it lands on: -2 is the first, 2 the last, -1 the
// previous and 1 the next. It returns false, showing nothing new, when no suitable bill is found.
bool TMDIBaseFund::pageTo(int step)
{
    if (!AdoqBillMast.isActive()) OpenMasterList();
    if (AdoqBillMast.isEmpty()) return false;
    // Rows with a PayType are passed over when paging.
    auto madeElsewhere = [this] {
        return !AdoqBillMast.fieldByName(QStringLiteral("PayType")).asString().isEmpty();
    };
    const int last = AdoqBillMast.rowCount();
    switch (step) {
    case -2:
        AdoqBillMast.first();
        while (!AdoqBillMast.eof() && madeElsewhere()) AdoqBillMast.next();
        if (AdoqBillMast.eof() || madeElsewhere()) return false;
        if (AdoqBillMast.recNo() == 1) BtPrior->setEnabled(false);
        break;
    case 2:
        AdoqBillMast.last();
        while (!AdoqBillMast.bof() && madeElsewhere()) AdoqBillMast.prior();
        if (AdoqBillMast.bof() && madeElsewhere()) return false;
        if (AdoqBillMast.recNo() == last) BtNext->setEnabled(false);
        break;
    case -1:
        // Steps at least once, then on over rows with a PayType. From row 3 with row 2 of that
        // sort it lands on row 1, shows it and disables BtPrior; if row 1 is also of that sort,
        // nothing is shown.
        do AdoqBillMast.prior();
        while (!AdoqBillMast.bof() && madeElsewhere());
        if (AdoqBillMast.bof() || AdoqBillMast.recNo() == 1) BtPrior->setEnabled(false);
        if (madeElsewhere()) return false;
        break;
    case 1:
        do AdoqBillMast.next();
        while (!AdoqBillMast.eof() && madeElsewhere());
        if (AdoqBillMast.eof() || AdoqBillMast.recNo() == last) BtNext->setEnabled(false);
        if (madeElsewhere()) return false;
        break;
    }
    showListBill();
    return true;
}

void TMDIBaseFund::BtFirstClick()
{
    TMDIBaseMoney::BtFirstClick();
    // pageTo only ever disables paging buttons, so the one for the opposite direction is enabled
    // before the call and may be disabled again by it.
    BtNext->setEnabled(true);
    pageTo(-2);
}

void TMDIBaseFund::BtLastClick()
{
    TMDIBaseMoney::BtLastClick();
    BtPrior->setEnabled(true);
    pageTo(2);
}

void TMDIBaseFund::BtPriorClick()
{
    TMDIBaseMoney::BtPriorClick();
    if (!leaveUnsaved()) return;
    // Taken before the reset, which reopens the list. The locate below returns to this bill, so
    // the step is counted from the bill the user was looking at and not from where the new list
    // happens to stand.
    const QString at = CurBillNo;
    ResetToBrowse();
    SetBrowseControls();
    BtPrint->setEnabled(true);
    BtNext->setEnabled(true);
    if (!at.isEmpty() && AdoqBillMast.isActive())
        AdoqBillMast.locate(QStringLiteral("FundBillNo"), at, db::LocateOption::CaseInsensitive);
    pageTo(-1);
}

void TMDIBaseFund::BtNextClick()
{
    TMDIBaseMoney::BtNextClick();
    if (!leaveUnsaved()) return;
    // As in BtPriorClick, the position has to survive the reopening of the list.
    const QString at = CurBillNo;
    ResetToBrowse();
    SetBrowseControls();
    BtPrint->setEnabled(true);
    BtPrior->setEnabled(true);
    if (!at.isEmpty() && AdoqBillMast.isActive())
        AdoqBillMast.locate(QStringLiteral("FundBillNo"), at, db::LocateOption::CaseInsensitive);
    pageTo(1);
}

// Copies the current list row into the header, then loads the stored lines of its number. An empty
// list changes nothing on screen. TMDIAdvanceFund replaces the loaded lines afterwards.
void TMDIBaseFund::ShowMaster()
{
    if (!AdoqBillMast.isActive()) OpenMasterList();
    if (AdoqBillMast.isEmpty()) return;
    auto f = [this](const char* name) { return AdoqBillMast.fieldByName(QString::fromLatin1(name)); };
    LbOpr->setText(QStringLiteral("制单人:") + f("Operator").asString());
    DateTime->setDate(f("Dates").asDate());
    EditOriginal->setText(f("OriginalNo").asString());
    const QString partner = AdoqBillMast.fieldByName(Kind.PartnerColumn).asString();
    EditClient->SetCodeAndName(partner, bills::nameOf("Client", partner));
    const QString clerk = f("Clerk").asString();
    EditClerk->SetCodeAndName(clerk, bills::nameOf("Operationer", clerk));
    EditDept->setText(f("Department").asString());
    EditAccount->setText(f("AccountNo").asString());
    EditPay->setText(amountText(f("PaySum").asFloat()));
    EditRemarks->setText(f("Remarks").asString());
    ShowAuditMark(LbCheck, f("Checkstr").asString() == QStringLiteral("已审核"));
    const QString number = f("FundBillNo").asString();
    EditNo->setText(number);
    SetGridRows(OpenBillList::StoredLines(business(), Kind, number));
    QPalette p = DBGrid1->palette();
    // Set on every call, so that paging from a bill marked IsRed to an ordinary one turns the grid
    // text black again.
    p.setColor(QPalette::Text, f("IsRed").asBoolean() ? Qt::red : Qt::black);
    DBGrid1->setPalette(p);
}

// Shows one stored bill for another window. False is returned only when the user prefers to stay
// with the unsaved entry.
bool TMDIBaseFund::ShowReadOnly(const QString& number, const framework::ReadOnlyOptions& options)
{
    if (!leaveUnsaved()) return false;
    BtCloseClick();
    framework::ApplyCopyOption(*this, options);
    // The list is narrowed to this one number, so the date of the bill does not matter.
    ListBills(AdoqBillMast, business(), MasterTable, db::Condition::equals(QStringLiteral("FundBillNo"), number));
    FoundBillNo = number;
    CurBillNo = number;
    // The header opens the allocation lines of the number it shows.
    ShowMaster();
    DBSumList1->SetActive(false);
    DBSumList1->SetActive(true);
    PreparePrint();
    // Applied after the bill is loaded, so that the steps above cannot undo the options.
    framework::ApplyShownOptions(*this, options);
    return true;
}

void TMDIBaseFund::BtPayClick()
{
    if (!AdoqTempDlt.isActive()) return;
    if (AdoqTempDlt.state() != db::DataSetState::Browse) AdoqTempDlt.post();
    // An empty amount means paying everything open: two bills with 100 and 50 unpaid put 150 into
    // the box, which is then distributed.
    if (EditPay->text().trimmed().isEmpty()) EditPay->setText(EditNotPay->text());
    const double amount = ui::NumberIn(EditPay);
    QList<AllocationRow> rows = GridRows();
    FundAllocation::AutoAllocate(rows, amount);
    // The allocation works on a copy of the rows, and writing them back ends on the first row, so
    // the current row is remembered and restored.
    const int at = AdoqTempDlt.recNo();
    SetGridRows(rows);
    if (at > 0) AdoqTempDlt.setRecNo(at);
}

void TMDIBaseFund::BtSelectBillClick()
{
    emptyGrid();
    LoadOpenBills();
    // Going through the button runs the same handler as a user's click, and does nothing when
    // BtEdit is disabled.
    BtEdit->click();
}

void TMDIBaseFund::BtLookClick()
{
    if (!AdoqTempDlt.isActive() || AdoqTempDlt.isEmpty()) return;
    const QString billNo = AdoqTempDlt.fieldByName(QStringLiteral("BillNo")).asString();
    // The first two letters of the number, in upper case, select the window that opens it:
    // "ab0012" is looked up as "AB". An unregistered prefix does nothing.
    const auto opener = BillOpeners.constFind(billNo.left(2).toUpper());
    if (opener == BillOpeners.constEnd()) return;
    if (!core::CheckRight(opener->Module, QStringLiteral("RBrow"), true)) return;
    opener->Open(billNo);
}

void TMDIBaseFund::N2Click()
{
    if (State == 0 || !AdoqTempDlt.isActive() || AdoqTempDlt.isEmpty()) return;
    // Takes the row out of the working set only; the store learns of it at the save, when the row
    // is absent from GridRows().
    AdoqTempDlt.deleteRecord();
}

// Points both print queries at the current bill without opening them here. They are closed first,
// so with no current number nothing of an earlier bill remains.
void TMDIBaseFund::PreparePrint()
{
    ADOqPrint.close();
    ADOqPrintDlt.close();
    if (CurBillNo.isEmpty()) return;
    const bool in = Kind.MoneyIn;
    // The left joins keep the header printable when the counterpart or clerk is not found. The
    // column aliases are the field names of the result and differ between receipts and payments.
    ADOqPrint.setSql(
        QStringLiteral("SELECT m.FundBillNo AS 单号, m.Dates AS 录单日期, m.PaySum AS 总金额, m.AccountNo AS %1, "
                       "c.Name AS %2, m.Operator AS 操作员, m.OriginalNo AS 票号, o.Name AS 经办人, "
                       "m.Department AS 部门, m.Remarks AS 备注 FROM %3 m LEFT JOIN Client c ON c.Id = m.%4 "
                       "LEFT JOIN Operationer o ON o.Id = m.Clerk WHERE m.FundBillNo = :n")
            .arg(in ? QStringLiteral("收款帐号") : QStringLiteral("付款帐号"),
                 in ? QStringLiteral("客户") : QStringLiteral("供应商"),
                 db::quoteIdentifier(business().checkedTable(MasterTable)), db::quoteIdentifier(Kind.PartnerColumn)),
        {{QStringLiteral(":n"), CurBillNo}});
    // Lines with a zero ThisPay are left out, so the print lists just the bills this one settles.
    ADOqPrintDlt.setSql(QStringLiteral("SELECT BillNo AS 单号, Dates AS 日期, TotalSum AS 总金额, BePay AS %1, "
                                       "NotPay AS %2, DecSum AS 优惠金额, ThisPay AS %3 FROM %4 "
                                       "WHERE FundBillNo = :n AND ThisPay <> 0 ORDER BY Id")
                            .arg(in ? QStringLiteral("已收金额") : QStringLiteral("已付金额"),
                                 in ? QStringLiteral("未收金额") : QStringLiteral("未付金额"),
                                 in ? QStringLiteral("本次收款") : QStringLiteral("本次付款"),
                                 db::quoteIdentifier(business().checkedTable(DetailTable))),
                        {{QStringLiteral(":n"), CurBillNo}});
}

void TMDIBaseFund::NbgsaveClick()
{
    bills::SaveGridLayoutCommand(ModuleCode, *DBGrid1, DetailTable);
}

void TMDIBaseFund::NbgshowClick()
{
    bills::ChooseGridColumnsCommand(ModuleCode);
    // Rebuilt at once so that the choice shows; during an entry buildColumns also locks the
    // columns again.
    buildColumns();
}

void TMDIBaseFund::SpeedButton1Click()
{
    if (Kind.MoneyIn) PickPartnerInto<framework::TFrmFindClient>(this, EditClient);
    else PickPartnerInto<framework::TFrmFindSupplier>(this, EditClient);
}

void TMDIBaseFund::SpeedButton2Click()
{
    PickDepartmentInto(this, EditDept);
}

void TMDIBaseFund::SpeedButton3Click()
{
    PickAccountInto(this, EditAccount);
}

void TMDIBaseFund::SpeedButton4Click()
{
    PickClerkInto(this, EditClerk, EditDept);
}

void TMDIBaseFund::EditAccountExit()
{
    DropUnknownAccount(EditAccount);
}

// Typed text that does not resolve to a counterpart opens the picker. The open bills are then
// reloaded in either case.
void TMDIBaseFund::EditClientEnter()
{
    if (!bills::ResolveTyped(EditClient)) SpeedButton1Click();
    emptyGrid();
    LoadOpenBills();
}

// Gives the header boxes their keys: picker keys open the matching list and Enter moves on,
// resolving a typed counterpart or clerk on the way.
bool TMDIBaseFund::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return TMDIBaseMoney::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    bool handled = false;
    // Exceptions must not escape into Qt's event loop, so the work runs inside runHandler. Since
    // handled is set last in each branch, a handler that aborts leaves it false and the key goes
    // on to the base.
    ui::runHandler([&] {
        if (isPickerKey(e)) {
            if (w == EditClient) {
                SpeedButton1Click();
                emptyGrid();
                LoadOpenBills();
                handled = true;
            } else if (w == EditClerk) {
                SpeedButton4Click();
                handled = true;
            } else if (w == EditAccount) {
                SpeedButton3Click();
                handled = true;
            }
            // A picker key in a box without a picker is not consumed, so it still does its usual
            // work there.
            return;
        }
        if (!isEnter(e->key())) return;
        if (w == EditClient) {
            if (!EditClient->text().trimmed().isEmpty()) EditClientEnter();
            DateTime->setFocus(Qt::TabFocusReason);
            handled = true;
        } else if (w == EditClerk) {
            if (!EditClerk->text().trimmed().isEmpty() && !bills::ResolveTyped(EditClerk)) SpeedButton4Click();
            EditDept->setFocus(Qt::TabFocusReason);
            handled = true;
        } else if (w == EditRemarks && AdoqTempDlt.isActive()) {
            // From the last header box Enter goes to the ThisPay column, where the amounts are
            // typed. With the grid closed this branch is skipped and the focus follows the tab
            // order.
            DBGrid1->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < DBGrid1->Columns()->Count(); ++i)
                if (sameName(DBGrid1->Columns()->GetColumn(i)->FieldName(), "ThisPay")) DBGrid1->SetSelectedIndex(i);
            handled = true;
        } else {
            w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
            handled = true;
        }
    });
    return handled || TMDIBaseMoney::eventFilter(watched, event);
}

// Closes the datasets and releases the store before the poster whose pointer it was given.
// SetupForm builds the poster again when the window is next set up.
void TMDIBaseFund::FormClose()
{
    TMDIBaseMoney::FormClose();
    AdoqTempDlt.close();
    AdoqBillMast.close();
    AdoqBillType.close();
    m_store.reset();
    StockPoster.reset();
}

} // namespace money
