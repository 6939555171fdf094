/*
 * Drives the entry window shared by the item-line money bills, with an OtherBillKind choosing
 * tables, labels and visible fields. Header controls and the line grid hold the bill while State
 * is not 0; saving reads them into an OtherHeader and a list of OtherLine and passes both to the
 * store, which does the writing. Browsing goes the other way: a master list is opened for a date
 * range, ShowMaster fills the header from its current row and openLines loads the lines. SetupForm
 * has to run before the bill commands, since it creates the stock poster and resolves the table
 * names. CurBillNo and m_range carry the position between listing, finding and paging.
 */
#include "money/other/uMDIBaseOther.h"

#include "bills/base/BillPrint.h"
#include "bills/base/BillStore.h"
#include "bills/base/HeaderEdits.h"
#include "bills/base/HeaderEntry.h"
#include "bills/base/HeaderPickers.h"
#include "bills/base/MyEdit.h"
#include "bills/posting/ExportStock.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "framework/layouts/GridLayout.h"
#include "framework/layouts/ModuleMetadata.h"
#include "framework/layouts/uSetInterface.h"
#include "framework/pickers/uFindCliSup.h"
#include "framework/pickers/uFindClient.h"
#include "framework/pickers/uFindSupplier.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "library/grids/DBSumList.h"
#include "library/grids/GridDataLink.h"
#include "money/basedata/uFindBrief.h"
#include "money/basedata/uFindFare.h"
#include "money/MoneyWindows.h"
#include "money/basedata/uFindOtherType.h"
#include "money/other/FindOtherBillQuery.h"
#include "money/other/uFindOtherBill.h"
#include "platform/db/Statement.h"
#include "platform/report/Report.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/NumberBox.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace money {

using bills::TMyEdit;
using core::Session;
using Shape = OtherBillKind::Shape;

namespace {

// The window's queries and its store share this one connection.
db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

bool sameName(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

// DSBillDlt is built on the address of ADOqBillDlt, and the grid is later attached to DSBillDlt,
// so these members have to live as long as the grid uses them.
TFrmBaseOther::TFrmBaseOther(const OtherBillKind& kind, QWidget* parent)
    : TMDIBaseMoney(QStringLiteral("单据编号:"), parent), Kind(kind), ADOqBillDlt(&business()), DSBillDlt(&ADOqBillDlt)
{
    MasterTable = kind.MasterTable;
    DetailTable = kind.DetailTable;
    LineLayout = kind.LineLayout;
    ItemWord = kind.ItemWord;
    // Empty for kinds without a number prefix; otherwise it narrows both the master list and the
    // finder.
    FinderPrefix = kind.Prefix;
    ReportFile = kind.ReportFile;
    ReportClass = kind.ReportClass;
    LbCaption->setText(kind.Caption);
    setWindowTitle(kind.Caption);

    // Every header control is created for every shape and the unused ones are hidden below, so the
    // code that reads, clears or fills the header needs no null checks.
    DateTime = new ui::DateEdit(Panel2);
    EditClient = bills::LookupEdit(Panel2, "Client");
    EditClerk = bills::LookupEdit(Panel2, "Operationer");
    EditDept = new QLineEdit(Panel2);
    EditAccount = new QLineEdit(Panel2);
    EditFareSum = new QLineEdit(Panel2);
    EditFareSum->setAlignment(Qt::AlignRight);
    ui::GuardNumberBox(EditFareSum);
    EditOriginal = new QLineEdit(Panel2);
    EditOriginal->setMaxLength(15);
    EditRemarks = new QLineEdit(Panel2);
    EditRemarks->setMaxLength(200);
    Chknotpay = new QCheckBox(kind.PartnerBox, Panel2);
    ChkCalcu = new QCheckBox(QStringLiteral("非经营核算项目"), Panel2);
    SbtClient = bills::PickerButton(Panel2);
    SbtClerk = bills::PickerButton(Panel2);
    SbtDept = bills::PickerButton(Panel2);
    SbtAccount = bills::PickerButton(Panel2);
    auto withButton = &bills::WithPickerButton;

    framework::FieldGrid grid(Panel2, 3);
    // Each shape lays out its own fields and chains them in the order they appear. eventFilter
    // walks that same chain for Enter, Up and Down, so a field added here also belongs in the
    // chain.
    switch (kind.Kind) {
    case Shape::Items:
        grid.add(QStringLiteral("往来单位:"), withButton(EditClient, SbtClient));
        grid.add(QStringLiteral("日期:"), DateTime);
        grid.add(QStringLiteral("票  号:"), EditOriginal);
        grid.add(QStringLiteral("经办人:"), withButton(EditClerk, SbtClerk));
        grid.add(QStringLiteral("部门:"), withButton(EditDept, SbtDept));
        grid.add(kind.AccountLabel, withButton(EditAccount, SbtAccount));
        grid.add(QStringLiteral("备注:"), EditRemarks, 2);
        {
            auto* boxes = new QWidget(Panel2);
            auto* row = new QHBoxLayout(boxes);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(Chknotpay);
            row->addWidget(ChkCalcu);
            row->addStretch();
            grid.addWide(boxes, 1);
        }
        ChkCalcu->setVisible(kind.HasNoCalcu);
        // An item bill's total comes from its lines, so the typed header total is not offered.
        EditFareSum->hide();
        framework::ChainTabOrder({EditClient, DateTime, EditOriginal, EditClerk, EditDept, EditAccount, EditRemarks});
        break;
    case Shape::Partner:
        grid.add(kind.SupplierSide ? QStringLiteral("供应商:") : QStringLiteral("客  户:"), withButton(EditClient, SbtClient));
        grid.add(QStringLiteral("日期:"), DateTime);
        grid.add(QStringLiteral("经办人:"), withButton(EditClerk, SbtClerk));
        grid.add(QStringLiteral("部门:"), withButton(EditDept, SbtDept));
        grid.add(QStringLiteral("备  注:"), EditRemarks);
        grid.add(QStringLiteral("票号:"), EditOriginal);
        // Partner adjustments carry no account; WriteMaster clears the account number to match
        // these hidden boxes.
        for (QWidget* w : std::initializer_list<QWidget*>{EditAccount, SbtAccount, EditFareSum, Chknotpay, ChkCalcu})
            w->hide();
        framework::ChainTabOrder({EditClient, DateTime, EditClerk, EditDept, EditRemarks, EditOriginal});
        break;
    case Shape::Funds:
        grid.add(kind.HeaderTotalLabel, EditFareSum);
        grid.add(kind.AccountLabel, withButton(EditAccount, SbtAccount));
        grid.add(QStringLiteral("日期:"), DateTime);
        grid.add(QStringLiteral("经办人:"), withButton(EditClerk, SbtClerk));
        grid.add(QStringLiteral("部门:"), withButton(EditDept, SbtDept));
        grid.add(QStringLiteral("票号:"), EditOriginal);
        grid.add(QStringLiteral("备  注:"), EditRemarks, 2);
        // Funds adjustments have no partner, and WriteMaster empties the client for them in the
        // same way.
        for (QWidget* w : std::initializer_list<QWidget*>{EditClient, SbtClient, Chknotpay, ChkCalcu}) w->hide();
        framework::ChainTabOrder({EditFareSum, EditAccount, DateTime, EditClerk, EditDept, EditOriginal, EditRemarks});
        break;
    }

    FooterLayout()->addStretch();
    FooterLayout()->addWidget(new QLabel(QStringLiteral("金额合计:"), Panel4));
    Edit2 = new QLineEdit(Panel4);
    Edit2->setReadOnly(true);
    Edit2->setFixedWidth(120);
    Edit2->setAlignment(Qt::AlignRight);
    FooterLayout()->addWidget(Edit2);

    // Paging here works only with the previous and next buttons.
    BtCopy->hide();
    BtFirst->hide();
    BtLast->hide();

    QMenu* gridMenu = GridMenu(DBGrid1);
    N1 = gridMenu->addAction(QStringLiteral("新增明细(F4)"));
    N2 = gridMenu->addAction(QStringLiteral("删除明细(F3)"));

    for (QWidget* panel : {Panel1, Panel4}) bills::KeepTextReadableWhenLocked(panel);

    // Line edits are held in batch mode; the rows reach the database through the store, which is
    // given the result of Lines().
    ADOqBillDlt.setBatchMode(true);
    DBGrid1->SetDataSource(&DSBillDlt);
    // The grid opens locked and BeginEdit unlocks it.
    DBGrid1->SetReadOnly(true);
    DBSumList1->SetDataSet(&ADOqBillDlt);
    DBSumList1->Add(QStringLiteral("ItemSum"));
    // Line changes reach the footer through this callback; code that switches the sum list off
    // calls RecomputeSum itself afterwards.
    DBSumList1->OnSumListChanged = [this](qv::TDBSumList&) { RecomputeSum(); };
    // The key is passed by reference so that gridKeyDown can set it to 0 and keep the grid from
    // acting on it as well.
    DBGrid1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers shift) {
        ui::runHandler([&] { gridKeyDown(key, shift); });
    };
    DBGrid1->OnDblClick = [this](QObject*) { ui::runHandler([this] { DBGrid1DblClick(); }); };
    DBGrid1->OnExit = [this](QObject*) { ui::runHandler([this] { gridExit(); }); };

    ui::onEvent(Nbgsave, &QAction::triggered, this,
                [this] { bills::SaveGridLayoutCommand(ModuleCode, *DBGrid1, LineLayout); });
    ui::onEvent(Nbgshow, &QAction::triggered, this, [this] {
        bills::ChooseGridColumnsCommand(ModuleCode);
        // The column choice changes the stored layout only, so the grid is rebuilt to show it.
        buildColumns();
    });
    ui::onEvent(N1, &QAction::triggered, this, &TFrmBaseOther::N1Click);
    ui::onEvent(N2, &QAction::triggered, this, &TFrmBaseOther::N2Click);
    ui::onEvent(SbtClient, &QToolButton::clicked, this, &TFrmBaseOther::SbtClientClick);
    ui::onEvent(SbtClerk, &QToolButton::clicked, this, &TFrmBaseOther::SbtClerkClick);
    ui::onEvent(SbtDept, &QToolButton::clicked, this, &TFrmBaseOther::SbtDeptClick);
    ui::onEvent(SbtAccount, &QToolButton::clicked, this, &TFrmBaseOther::SbtAccountClick);
    ui::onEvent(EditAccount, &QLineEdit::editingFinished, this, &TFrmBaseOther::EditAccountExit);
    // Routes the header keys through eventFilter, which handles the picker key, Escape and the
    // moves between fields.
    for (QWidget* w : std::initializer_list<QWidget*>{DateTime, EditClient, EditClerk, EditDept, EditAccount, EditFareSum,
                                                      EditOriginal, EditRemarks, Chknotpay, ChkCalcu})
        w->installEventFilter(this);
    resize(900, 560);
}

TFrmBaseOther::~TFrmBaseOther()
{
    // ADOqBillDlt is destroyed with this class's members right after this body, so the sum list
    // has to let go of its pointer first.
    DBSumList1->SetDataSet(nullptr);
}

// Builds the store on first use, because it is handed the raw StockPoster pointer that exists only
// after SetupForm.
OtherBillStore& TFrmBaseOther::store()
{
    if (!m_store) m_store = std::make_unique<OtherBillStore>(business(), Kind, StockPoster.get());
    return *m_store;
}

void TFrmBaseOther::SetupForm()
{
    TMDIBaseMoney::SetupForm();
    LbCaption->setText(Kind.Caption);
    db::Connection& c = business();
    StockPoster = std::make_unique<bills::TVLExportStock>(&c);
    StockPoster->setTableName(QStringLiteral("GoodsStock"));
    // A store built earlier would still point to the poster just replaced; dropping it makes
    // store() build a new one with the current poster.
    m_store.reset();
    // Has to come before the layout fallback and the first list, which both use the table names.
    ResolveTables(MasterTable, DetailTable);
    // A kind without a layout of its own uses the line table's name as its layout code.
    if (LineLayout.isEmpty()) LineLayout = DetailTable;
    buildColumns();
    Panel1->setEnabled(false);
    Panel4->setEnabled(false);
    DBGrid1->SetReadOnly(true);
    BtPrint->setEnabled(false);
    AdoqBillType.close();
    AdoqBillType.open();
    OpenMonthList();
    DBSumList1->SetActive(false);
    // RecomputeSum shows a total only while the sum list is active, so it has to end switched on.
    DBSumList1->SetActive(true);
    DateTime->setDate(Session().BusinessDate);
    // A user with the add right lands directly in a new bill; others stay in the locked browsing
    // view. It comes last because adding a bill needs the tables, columns and lists set up above.
    if (core::CheckRight(ModuleCode, QStringLiteral("RAdd"), true)) BtAddClick();
}

void TFrmBaseOther::buildColumns()
{
    // Rebuilding replaces the columns, so the button handlers and the amount format are attached
    // again on each call.
    framework::BuildGridColumns(*DBGrid1, business(), LineLayout, framework::LayoutFilter::VisibleAndShown);
    for (int i = 0; i < DBGrid1->Columns()->Count(); ++i) {
        qv::TColumnEh* col = DBGrid1->Columns()->GetColumn(i);
        const QString f = col->FieldName();
        if (sameName(f, "FareId") || sameName(f, "Brief")) {
            col->SetButtonStyle(qv::TQvColumnButtonStyle::cbsEllipsis);
            // The cell button shares the double-click handler, which works on the selected column
            // and not on the one passed in.
            col->OnEditButtonClick = [this](qv::TColumnEh*) { ui::runHandler([this] { DBGrid1DblClick(); }); };
        }
        if (sameName(f, "ItemSum")) col->SetDisplayFormat(QStringLiteral("0.00"));
    }
}

// Lists the bills of a range and remembers the range, so that ResetToBrowse can list the same
// bills again.
void TFrmBaseOther::OpenMasterList(const db::Condition& range, const QString& number)
{
    m_range = range;
    m_listed = true;
    db::Condition where = range;
    // The prefix is added to the local copy only. m_range keeps the plain range, so listing from
    // it again does not stack the prefix condition.
    if (!FinderPrefix.isEmpty()) where &= db::Condition::startsWith(QStringLiteral("FundBillNo"), FinderPrefix);
    // A bill just saved or found is in the list even when its date lies outside the range.
    ListBills(AdoqBillMast, business(), MasterTable, where, number);
}

void TFrmBaseOther::OpenMonthList(const QString& number)
{
    const QDate d = Session().BusinessDate;
    const QDate first(d.year(), d.month(), 1);
    // The last day is found by stepping a month ahead and one day back: from 1 February to 1
    // March, then to 28 or 29 February.
    OpenMasterList(OtherFinderPeriod(first, first.addMonths(1).addDays(-1), QString()), number);
}

// Loads the lines in Id order, the order in which the print query also reads them. Pending edits
// in the line set are lost, so callers save or ask first.
void TFrmBaseOther::openLines(const QString& number)
{
    ADOqBillDlt.close();
    ADOqBillDlt.setSql(QStringLiteral("SELECT * FROM %1 WHERE FundBillNo = :n ORDER BY Id")
                           .arg(db::quoteIdentifier(business().checkedTable(DetailTable))),
                       {{QStringLiteral(":n"), number}});
    ADOqBillDlt.open();
    DBSumList1->RecalcAll();
    RecomputeSum();
}

void TFrmBaseOther::RecomputeSum()
{
    const bool on = DBSumList1->Active() && ADOqBillDlt.isActive();
    // The sum is rounded before it becomes text, so that the binary residue of adding amounts such
    // as 0.1 and 0.2 does not show.
    Edit2->setText(on ? sys::floatToStr(core::RoundHalfAway(4, DBSumList1->SumValue(QStringLiteral("ItemSum"))))
                      : QString());
}

// Reads the rows by index, so the grid's current row does not move. Rows with a blank item are
// left out, which means that a bill holding only such rows counts as empty for saving, adding and
// leaving.
QList<OtherLine> TFrmBaseOther::Lines() const
{
    QList<OtherLine> out;
    if (!ADOqBillDlt.isActive()) return out;
    const int item = ADOqBillDlt.fieldByName(QStringLiteral("FareId")).index();
    const int brief = ADOqBillDlt.fieldByName(QStringLiteral("Brief")).index();
    const int sum = ADOqBillDlt.fieldByName(QStringLiteral("ItemSum")).index();
    for (int row = 0; row < ADOqBillDlt.rowCount(); ++row) {
        OtherLine l{ADOqBillDlt.rowValue(row, item).toString(), ADOqBillDlt.rowValue(row, brief).toString(),
                    ADOqBillDlt.rowValue(row, sum).toDouble()};
        if (!l.FareId.trimmed().isEmpty()) out.append(l);
    }
    return out;
}

// Replaces the lines with a given list as new, unsaved rows; the caller has to have the bill in an
// editing state for the user to change them.
void TFrmBaseOther::SetLines(const QList<OtherLine>& lines)
{
    // Opening under the new-bill text gives the set its fields without loading the lines of a
    // saved bill.
    openLines(bills::BillStore::NewBillText);
    // Summing and grid updates are paused while rows are added, then switched on again for a
    // single refresh at the end.
    DBSumList1->SetActive(false);
    ADOqBillDlt.disableControls();
    for (const OtherLine& l : lines) {
        ADOqBillDlt.append();
        ADOqBillDlt.fieldByName(QStringLiteral("FareId")).setAsString(l.FareId);
        ADOqBillDlt.fieldByName(QStringLiteral("Brief")).setAsString(l.Brief);
        ADOqBillDlt.fieldByName(QStringLiteral("ItemSum")).setAsFloat(l.ItemSum);
        ADOqBillDlt.post();
    }
    ADOqBillDlt.enableControls();
    ADOqBillDlt.first();
    DBSumList1->SetActive(true);
    RecomputeSum();
}

void TFrmBaseOther::clearHeader()
{
    DateTime->setDate(Session().BusinessDate);
    // Clears the code along with the name. A code left in Hint would win over the typed text in
    // WriteMaster and put the former partner or clerk on the new bill.
    for (TMyEdit* e : {EditClient, EditClerk}) e->SetCodeAndName(QString(), QString());
    for (QLineEdit* e : {EditOriginal, EditRemarks, EditAccount, EditDept, EditFareSum}) e->clear();
    // Ticked is the starting state of a new bill, the same default as OtherHeader::IsPayGet.
    Chknotpay->setChecked(true);
    ChkCalcu->setChecked(false);
    LbCheck->setText(QString());
    QPalette p = DBGrid1->palette();
    // Undoes the red text that ShowMaster sets for a reversed bill.
    p.setColor(QPalette::Text, Qt::black);
    DBGrid1->setPalette(p);
}

// Asks the store whether the shown bill may change, and aborts the running command if not, so code
// after the call can rely on an editable bill.
void TFrmBaseOther::CheckEditable()
{
    const OtherRefusal r = OtherBillStore::EditRefusal(business(), Kind, EditNo->text());
    if (r.refused()) {
        if (r.Plain) core::ShowMessage(r.Text);
        else core::ShowInfo(r.Text);
        sys::Abort();
    }
}

// Empties the window and lists the last range again, so that after a search the paging stays
// within the period found. Callers that need the current number have to copy it first, since
// CurBillNo is cleared here.
void TFrmBaseOther::ResetToBrowse()
{
    TMDIBaseMoney::ResetToBrowse();
    if (m_listed) OpenMasterList(m_range);
    else OpenMonthList();
    ADOqBillDlt.close();
    EditNo->clear();
    CurBillNo.clear();
    RecomputeSum();
}

void TFrmBaseOther::BeginEdit()
{
    TMDIBaseMoney::BeginEdit();
    Panel1->setEnabled(true);
    Panel4->setEnabled(true);
    DBGrid1->SetReadOnly(false);
}

void TFrmBaseOther::BtAddClick()
{
    // A bill being entered is saved first; a refused save leaves it as it is.
    if (State != 0 && !Lines().isEmpty()) BtSaveClick();
    TMDIBaseMoney::BtAddClick();
    OpenMonthList();
    // Opens an empty line set with the table's fields, so that rows can be appended at once.
    openLines(bills::BillStore::NewBillText);
    EditNo->setText(bills::BillStore::NewBillText);
    CurBillNo.clear();
    clearHeader();
    // This compares addresses, not contents: Kind has to refer to the one shared Income object for
    // the income bill to be recognised. That bill gets no focus change here.
    if (Kind.Kind == Shape::Funds) EditClerk->setFocus(Qt::OtherFocusReason);
    else if (&Kind != &OtherBillKind::Income()) EditClient->setFocus(Qt::OtherFocusReason);
}

void TFrmBaseOther::BtEditClick()
{
    const QString number = EditNo->text();
    if (!bills::BillStore::IsUnsavedNumber(number)) {
        // A reversal is refused before anything changes.
        const OtherRefusal r = OtherBillStore::EditRefusal(business(), Kind, number);
        // Only a plain refusal stops the command at this point; one meant for the information box
        // does not, and the base handler runs next.
        if (r.Plain) {
            core::ShowMessage(r.Text);
            sys::Abort();
        }
    }
    TMDIBaseMoney::BtEditClick();
    // Lines already loaded are kept, so starting an edit does not read them again.
    if (!ADOqBillDlt.isActive()) openLines(number);
    (Kind.Kind == Shape::Funds ? static_cast<QWidget*>(EditFareSum) : EditClient)->setFocus(Qt::OtherFocusReason);
}

void TFrmBaseOther::WriteMaster(OtherHeader& h) const
{
    h.Dates = DateTime->date();
    // Hint holds the code of a picked or resolved partner. When it is empty the typed text is
    // taken as the code, so what the user typed still reaches the checks; the clerk is read the
    // same way.
    h.Client = EditClient->Hint.isEmpty() ? EditClient->text().trimmed() : EditClient->Hint;
    h.ClientName = bills::nameOf("Client", h.Client);
    h.AccountNo = EditAccount->text().trimmed();
    h.Clerk = EditClerk->Hint.isEmpty() ? EditClerk->text().trimmed() : EditClerk->Hint;
    h.ClerkName = bills::nameOf("Operationer", h.Clerk);
    h.Department = EditDept->text();
    h.OriginalNo = EditOriginal->text();
    h.Remarks = EditRemarks->text();
    h.IsPayGet = Chknotpay->isChecked();
    h.NoCalcu = ChkCalcu->isChecked();
    h.HeaderTotal = EditFareSum->text();
    switch (Kind.Kind) {
    case Shape::Items: break;
    // Values in boxes hidden for this shape are dropped, so they cannot end up in the saved bill.
    case Shape::Partner: h.AccountNo.clear(); break;
    case Shape::Funds: h.Client.clear(); h.ClientName.clear(); break;
    }
}

bool TFrmBaseOther::CheckBeforeSave(const OtherHeader& h)
{
    if (Kind.Kind == Shape::Funds && h.HeaderTotal.trimmed().isEmpty()) EditFareSum->setText(QStringLiteral("0"));
    // Check shows the first failure itself, so the caller only has to stop on false; the callback
    // puts its date question over this window.
    return OtherBillStore::Check(Kind, h, Lines(), [this](const QString& text) { return AskYesNo(this, text); });
}

// Settles pending input, reads the header once, checks, writes, and only then returns the window
// to browsing. A failed step aborts before SetState, so the bill stays open with its input.
void TFrmBaseOther::BtSaveClick()
{
    TMDIBaseMoney::BtSaveClick();
    // State 0 means that nothing is being entered, so there is nothing to save.
    if (State == 0) return;
    // The row still being typed has to be posted before Lines() collects the rows.
    if (ADOqBillDlt.isActive() && ADOqBillDlt.isEditing()) ADOqBillDlt.post();
    // Runs before the header is read, so that WriteMaster does not take a date that the box could
    // not settle.
    if (!DateTime->settle()) sys::Abort();
    // One reading of the header serves the checks and the save.
    OtherHeader h;
    WriteMaster(h);
    if (!CheckBeforeSave(h)) sys::Abort();
    // State 1 is a new bill: the empty number tells the store to draw one. In another editing
    // state the shown number is passed and kept.
    const QString shown = State == 1 ? QString() : EditNo->text();
    if (store().Save(shown, h, Lines()) != OtherBillStore::Result::Done) sys::Abort();
    CurBillNo = store().SavedNumber();
    // Passing the number keeps the saved bill in the list even if its date lies in another month,
    // so paging can start from it.
    OpenMonthList(CurBillNo);
    // Comes before PreparePrint, which takes the number to print from this box.
    EditNo->setText(CurBillNo);
    LockSavedBill();
    SetState(0);
    // Reads the lines back from the database, so the grid shows what was stored and blank rows
    // disappear.
    openLines(CurBillNo);
    PreparePrint();
}

// The refusal is read once but acted on in two places: a plain one stops before the question, the
// other only after the user has confirmed. An unsaved bill is turned away between them.
void TFrmBaseOther::BtDeleteClick()
{
    TMDIBaseMoney::BtDeleteClick();
    const QString number = EditNo->text();
    const OtherRefusal r = OtherBillStore::DeleteRefusal(business(), Kind, number);
    if (r.Plain) {
        core::ShowMessage(r.Text);
        return;
    }
    if (bills::BillStore::IsUnsavedNumber(number)) {
        core::ShowInfo(QStringLiteral("单据不存在!"));
        return;
    }
    if (!ConfirmDeleteBill(this)) return;
    if (r.refused()) {
        core::ShowInfo(r.Text);
        return;
    }
    if (store().Delete(number) != OtherBillStore::Result::Done) return; // the bill stays shown
    BtCloseClick();
}

// True means the caller may go on. The question comes up only while a bill with at least one item
// line is being entered; header input alone is given up silently.
bool TFrmBaseOther::leaveUnsaved()
{
    if (State == 0 || Lines().isEmpty()) return true;
    return AskYesNo(this, QStringLiteral("数据未存盘，是否继续？"));
}

void TFrmBaseOther::BtFindClick()
{
    TMDIBaseMoney::BtFindClick();
    if (!leaveUnsaved()) return;
    // The window is emptied before the dialog opens, so a search that ends without a choice leaves
    // no bill shown.
    ResetToBrowse();
    SetBrowseControls();
    BtPrint->setEnabled(true);
    TFrmFindOtherBill finder(this);
    finder.MasterTable = MasterTable;
    // The finder picks its counterpart type by this module code, so a window with a new code falls
    // back to the combined client and supplier picker.
    finder.CallerModule = ModuleCode;
    finder.BillPrefix = FinderPrefix;
    ui::DialogService::exec(&finder);
    if (!finder.SelectedBillNo.isEmpty()) {
        // Lists the period that was searched, which also becomes the range for later paging. The
        // chosen number goes along because ShowMaster reads from this list.
        OpenMasterList(finder.DateWhere, finder.SelectedBillNo);
        CurBillNo = finder.SelectedBillNo;
        ShowMaster();
    }
    BtPrint->setEnabled(true);
    PreparePrint();
}

// Moves one bill back for a negative step, otherwise one forward, within the listed range. With no
// bill shown it starts at the end of the list for back and at the beginning for forward.
void TFrmBaseOther::page(int step)
{
    if (!leaveUnsaved()) return;
    // Taken before ResetToBrowse, which clears CurBillNo.
    const QString at = CurBillNo;
    ResetToBrowse();
    SetBrowseControls();
    BtPrint->setEnabled(true);
    (step < 0 ? BtNext : BtPrior)->setEnabled(true);
    if (!AdoqBillMast.isActive() || AdoqBillMast.isEmpty()) return;
    // The list has just been opened again, so the former bill has to be found before stepping from
    // it.
    if (!at.isEmpty()) AdoqBillMast.locate(QStringLiteral("FundBillNo"), at, db::LocateOption::CaseInsensitive);
    if (step < 0) {
        if (!at.isEmpty()) AdoqBillMast.prior();
        else AdoqBillMast.last();
        // recNo counts from 1. In a list of five, stepping back from row 2 lands on row 1 and
        // switches the previous button off.
        if (AdoqBillMast.recNo() <= 1) BtPrior->setEnabled(false);
    } else {
        if (!at.isEmpty()) AdoqBillMast.next();
        else AdoqBillMast.first();
        // The same test at the other end: stepping forward from row 4 of five reaches row 5 and
        // switches the next button off.
        if (AdoqBillMast.recNo() >= AdoqBillMast.rowCount()) BtNext->setEnabled(false);
    }
    CurBillNo = AdoqBillMast.fieldByName(QStringLiteral("FundBillNo")).asString();
    ShowMaster();
    PreparePrint();
}

void TFrmBaseOther::BtPriorClick()
{
    TMDIBaseMoney::BtPriorClick();
    page(-1);
}

void TFrmBaseOther::BtNextClick()
{
    TMDIBaseMoney::BtNextClick();
    page(1);
}

// Fills the header from the current master row and then loads its lines. The list has to be
// positioned on the wanted bill before the call; with an empty list the window stays as it is.
void TFrmBaseOther::ShowMaster()
{
    if (!AdoqBillMast.isActive() || AdoqBillMast.isEmpty()) return;
    auto f = [this](const char* name) { return AdoqBillMast.fieldByName(QString::fromLatin1(name)); };
    LbOpr->setText(QStringLiteral("制单人:") + f("Operator").asString());
    const QString number = f("FundBillNo").asString();
    EditNo->setText(number);
    CurBillNo = number;
    DateTime->setDate(f("Dates").asDate());
    const QString clerk = f("Clerk").asString();
    // Sets code and name together, so an edit that leaves the clerk alone saves the same code
    // again.
    EditClerk->SetCodeAndName(clerk, bills::nameOf("Operationer", clerk));
    const QString client = f("Client").asString();
    EditClient->SetCodeAndName(client, bills::nameOf("Client", client));
    EditOriginal->setText(f("OriginalNo").asString());
    EditRemarks->setText(f("Remarks").asString());
    EditAccount->setText(f("AccountNo").asString());
    EditDept->setText(f("Department").asString());
    // These three values are read only for the kinds whose windows show them.
    if (Kind.Kind == Shape::Items) Chknotpay->setChecked(f("IsPayGet").asBoolean());
    if (Kind.HasNoCalcu) ChkCalcu->setChecked(f("NoCalcu").asBoolean());
    if (Kind.Kind == Shape::Funds) EditFareSum->setText(sys::floatToStr(f("FareSum").asFloat()));
    ShowAuditMark(LbCheck, f("CheckStr").asString() == QStringLiteral("已审核"));
    QPalette p = DBGrid1->palette();
    // Reversed bills show their lines in red; the colour is set for each bill, so the next
    // ordinary one turns black again.
    p.setColor(QPalette::Text, f("isRed").asBoolean() ? Qt::red : Qt::black);
    DBGrid1->setPalette(p);
    openLines(number);
}

// Shows one given bill, for instance when another window opens it. The result is false only if the
// user chooses to stay with unsaved input.
bool TFrmBaseOther::ShowReadOnly(const QString& number, const framework::ReadOnlyOptions& options)
{
    if (!leaveUnsaved()) return false;
    // Closes the current bill first, so that the options and the new row meet a window in its
    // browsing state.
    BtCloseClick();
    framework::ApplyCopyOption(*this, options);
    // Lists just this one bill without touching m_range, so the next reset goes back to the
    // earlier range.
    ListBills(AdoqBillMast, business(), MasterTable, db::Condition::equals(QStringLiteral("FundBillNo"), number));
    ShowMaster();
    DBSumList1->SetActive(false);
    DBSumList1->SetActive(true);
    RecomputeSum();
    PreparePrint();
    framework::ApplyShownOptions(*this, options);
    return true;
}

// Sets up the two print queries for the shown bill without opening them. They are closed first, so
// an unsaved bill leaves no open data of the previous one behind.
void TFrmBaseOther::PreparePrint()
{
    ADOqPrint.close();
    ADOqPrintDlt.close();
    const QString number = EditNo->text();
    if (bills::BillStore::IsUnsavedNumber(number)) return;
    const QString master = db::quoteIdentifier(business().checkedTable(MasterTable));
    QString columns = QStringLiteral("m.FundBillNo AS 单号, m.Dates AS 录单日期, ");
    // The columns follow the shape: funds adjustments have no partner to print, and partner
    // adjustments have neither a header total nor an account.
    if (Kind.Kind != Shape::Funds) columns += QStringLiteral("c.Name AS 往来单位, ");
    if (Kind.Kind != Shape::Partner)
        columns += QStringLiteral("m.FareSum AS 总金额, m.AccountNo AS %1, ").arg(Kind.PrintAccountTitle);
    columns += QStringLiteral("o.Name AS 经办人, m.Operator AS 操作员, m.OriginalNo AS 票号, m.Remarks AS 备注, "
                              "m.Department AS 部门");
    db::Params params{{QStringLiteral(":n"), number}};
    QString where = QStringLiteral("m.FundBillNo = :n");
    // Adjustments must also match their type, so a number of another adjustment kind prints
    // nothing.
    if (Kind.isAdjustment()) {
        where += QStringLiteral(" AND m.tztype = :t");
        params.append({QStringLiteral(":t"), Kind.TzType});
    }
    // Left joins keep the bill on the print even when its clerk or client has no matching row, as
    // with a bill that names no partner.
    ADOqPrint.setSql(QStringLiteral("SELECT %1 FROM %2 m LEFT JOIN Operationer o ON o.Id = m.Clerk "
                                    "LEFT JOIN Client c ON c.Id = m.Client WHERE %3")
                         .arg(columns, master, where),
                     params);
    ADOqPrintDlt.setSql(QStringLiteral("SELECT FareId AS %1, ItemSum AS %2, Brief AS 摘要 FROM %3 WHERE FundBillNo = :n "
                                       "ORDER BY Id")
                            .arg(Kind.PrintItemTitle, Kind.PrintSumTitle,
                                 db::quoteIdentifier(business().checkedTable(DetailTable))),
                        {{QStringLiteral(":n"), number}});
}

void TFrmBaseOther::BtInterfaceClick()
{
    TMDIBaseMoney::BtInterfaceClick();
    // A cancelled choice leaves the columns alone.
    if (!framework::ChooseTableColumns(LineLayout)) return;
    buildColumns();
}

// ---- line entry

QString TFrmBaseOther::currentColumn() const
{
    const db::Field* f = DBGrid1->SelectedField();
    return f ? f->fieldName() : QString();
}

// Finds the column by field name, since the user can rearrange or hide columns; if the field is
// not shown, the selection stays where it is.
void TFrmBaseOther::focusColumn(const char* field)
{
    for (int i = 0; i < DBGrid1->Columns()->Count(); ++i)
        if (sameName(DBGrid1->Columns()->GetColumn(i)->FieldName(), field)) {
            DBGrid1->SetSelectedIndex(i);
            return;
        }
}

// True only if the current row has an item that is not blank. The entry commands use it to keep
// the user from stacking empty rows.
bool TFrmBaseOther::currentHasItem() const
{
    if (!ADOqBillDlt.isActive() || ADOqBillDlt.isEmpty()) return false;
    const db::Field* f = ADOqBillDlt.findField(QStringLiteral("FareId"));
    return f && !f->asString().trimmed().isEmpty();
}

int TFrmBaseOther::lineCount() const
{
    return ADOqBillDlt.isActive() ? ADOqBillDlt.rowCount() : 0;
}

bool TFrmBaseOther::underLineLimit() const
{
    const int limit = Session().AcctSettings.BillLen;
    // A limit of 0 or less means no limit. With a limit of 5, a bill of four lines may take one
    // more and a bill of five may not.
    return limit <= 0 || lineCount() < limit;
}

void TFrmBaseOther::appendLine()
{
    // The current row is posted first, so that its input is in the set before the new row starts.
    if (ADOqBillDlt.isEditing()) ADOqBillDlt.post();
    ADOqBillDlt.append();
    focusColumn("FareId");
}

void TFrmBaseOther::N1Click()
{
    if (State == 0 || !ADOqBillDlt.isActive()) return;
    // A further line is refused while the current one has no item, so repeated F4 presses do not
    // pile up blank rows.
    if ((ADOqBillDlt.isEmpty() || currentHasItem()) && underLineLimit()) appendLine();
}

void TFrmBaseOther::N2Click()
{
    if (State == 0 || !ADOqBillDlt.isActive() || ADOqBillDlt.isEmpty()) return;
    // A row still being inserted is not yet posted, so it is cancelled; a posted row is deleted.
    if (ADOqBillDlt.state() == db::DataSetState::Insert) ADOqBillDlt.cancel();
    else ADOqBillDlt.deleteRecord();
    RecomputeSum();
}

// Enter moves through a line from left to right and then on to the next line. The item column is
// special: without an item it opens the picker, with one it goes on to the summary text.
void TFrmBaseOther::gridEnter()
{
    const QString column = currentColumn();
    if (sameName(column, "FareId")) {
        qv::TGridDataLink* link = DBGrid1->DataLink();
        // Text still in the cell editor is written to the row first; otherwise the item test below
        // would see the old value.
        if (link && link->Modified()) link->UpdateRecord();
        if (currentHasItem()) focusColumn("Brief");
        else DBGrid1DblClick();
        return;
    }
    const int index = DBGrid1->SelectedIndex();
    // Before the last column Enter just steps right: with three columns, index 1 moves to 2 and
    // index 2 falls through to finish the line.
    if (index < DBGrid1->Columns()->Count() - 1) {
        DBGrid1->SetSelectedIndex(index + 1);
        return;
    }
    qv::TGridDataLink* link = DBGrid1->DataLink();
    if (link && link->Modified()) link->UpdateRecord();
    // A line without an item cannot be finished, so the cursor goes back to the item cell.
    if (!currentHasItem()) {
        focusColumn("FareId");
        return;
    }
    if (ADOqBillDlt.isEditing()) ADOqBillDlt.post();
    // Rows count from 0, so in a set of three, row 2 is the last and a new line follows it. At the
    // line limit the cursor returns to the item cell of the same row.
    if (ADOqBillDlt.currentRow() >= ADOqBillDlt.rowCount() - 1) {
        if (underLineLimit()) appendLine();
    } else {
        ADOqBillDlt.next();
    }
    focusColumn("FareId");
}

void TFrmBaseOther::gridKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // In browsing state the keys keep their ordinary grid meaning.
    if (!ADOqBillDlt.isActive() || State == 0) return;
    const QString column = currentColumn();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = 0;
        gridEnter();
        return;
    case Qt::Key_F5:
    case Qt::Key_Plus:
        // Plus opens the picker only from the numeric keypad, so the sign on the main keyboard can
        // still be typed into a cell.
        if ((key == Qt::Key_F5 || (shift & Qt::KeypadModifier)) && (sameName(column, "FareId") || sameName(column, "Brief"))) {
            key = 0;
            DBGrid1DblClick();
        }
        return;
    case Qt::Key_Down:
        // Down may not leave a line that has no item. On the last line it appends a row instead,
        // and from a complete line further up, while the limit leaves room, the grid makes its own
        // move.
        if (!currentHasItem() || !underLineLimit()) key = 0;
        else if (ADOqBillDlt.currentRow() >= ADOqBillDlt.rowCount() - 1) {
            key = 0;
            appendLine();
        }
        return;
    case Qt::Key_F4:
        key = 0;
        N1Click();
        return;
    case Qt::Key_F3:
        key = 0;
        if (ADOqBillDlt.isEmpty()) return;
        // The key asks before deleting; N2Click itself, which the menu calls, does not.
        if (ConfirmDeleteLine(this)) N2Click();
        return;
    default:
        return;
    }
}

// Tidies the current row when the focus leaves the grid: a row without an item is dropped and a
// complete one is posted, so the header commands find no half-entered line.
void TFrmBaseOther::gridExit()
{
    if (!ADOqBillDlt.isActive() || ADOqBillDlt.isEmpty()) return;
    qv::TGridDataLink* link = DBGrid1->DataLink();
    if (link && link->Modified()) link->UpdateRecord();
    if (!currentHasItem()) {
        if (ADOqBillDlt.state() == db::DataSetState::Insert) ADOqBillDlt.cancel();
        else ADOqBillDlt.deleteRecord();
    } else if (ADOqBillDlt.isEditing()) {
        ADOqBillDlt.post();
    }
    RecomputeSum();
}

void TFrmBaseOther::DBGrid1DblClick()
{
    if (State == 0 || !ADOqBillDlt.isActive()) return;
    const QString column = currentColumn();
    const bool item = sameName(column, "FareId");
    if (!item && !sameName(column, "Brief")) return;
    // A bill without lines gets its first row here, so there is a cell to receive the choice. If
    // nothing is chosen, gridExit removes the blank row again.
    if (ADOqBillDlt.isEmpty()) ADOqBillDlt.append();
    db::Field& cell = ADOqBillDlt.fieldByName(item ? QStringLiteral("FareId") : QStringLiteral("Brief"));
    // The item: an expense item on the expense bill, else an income or expenditure type of the
    // bill's direction; the summary text from its own list.
    auto pick = [&](framework::TFrmFindCode& picker) {
        // The picker starts from the value already in the cell.
        picker.SelectedId = cell.asString();
        ui::DialogService::exec(&picker);
        return picker.SelectedId;
    };
    QString chosen;
    if (!item) {
        TFrmFindBrief picker(this);
        chosen = pick(picker);
    } else if (sameName(MasterTable, "GoodsFare")) {
        TFrmFindFare picker(this);
        chosen = pick(picker);
    } else {
        TFrmFindOtherType picker(this);
        // Limits the list to the types that belong to this kind of bill.
        picker.TypeFilter = ItemWord;
        chosen = pick(picker);
    }
    if (chosen.isEmpty()) return;
    // A row just appended is already in an editing state, so edit() is needed only for a posted
    // row.
    if (!ADOqBillDlt.isEditing()) ADOqBillDlt.edit();
    cell.setAsString(chosen);
    // Moves on to the next value the line needs: item, then summary text, then amount.
    focusColumn(item ? "Brief" : "ItemSum");
}

// ---- header

void TFrmBaseOther::SbtClientClick()
{
    // Item bills may name a client or a supplier; adjustments are tied to the one side their kind
    // stands for.
    if (Kind.Kind == Shape::Items) PickPartnerInto<framework::TFrmFindCliSup>(this, EditClient);
    else if (Kind.SupplierSide) PickPartnerInto<framework::TFrmFindSupplier>(this, EditClient);
    else PickPartnerInto<framework::TFrmFindClient>(this, EditClient);
}

void TFrmBaseOther::SbtClerkClick()
{
    // The department box is handed over too, so the choice of a clerk can also fill it.
    PickClerkInto(this, EditClerk, EditDept);
}

void TFrmBaseOther::SbtDeptClick()
{
    PickDepartmentInto(this, EditDept);
}

void TFrmBaseOther::SbtAccountClick()
{
    PickAccountInto(this, EditAccount);
}

void TFrmBaseOther::EditAccountExit()
{
    // Runs when the account box finishes editing, so a typed account is looked at before the bill
    // is saved.
    DropUnknownAccount(EditAccount);
}

bool TFrmBaseOther::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses matter here; the base class gets the other events.
    if (event->type() != QEvent::KeyPress) return TMDIBaseMoney::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    bool handled = false;
    // handled is set as the last step of each branch, so a key passes on to the base filter when a
    // branch returns early.
    ui::runHandler([&] {
        if (bills::isPickerKey(e)) {
            if (w == EditClerk) SbtClerkClick();
            else if (w == EditAccount) SbtAccountClick();
            else return;
            handled = true;
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            Close();
            handled = true;
            return;
        }
        if (e->key() == Qt::Key_Up) {
            w->previousInFocusChain()->setFocus(Qt::BacktabFocusReason);
            handled = true;
            return;
        }
        if (!bills::isEnter(e->key()) && e->key() != Qt::Key_Down) return;
        if (w == DateTime && e->key() == Qt::Key_Down) return; // the date picker's own key
        // A typed clerk that cannot be resolved opens the picker at once, while an unresolved
        // client stays as typed and is read as a code by WriteMaster.
        if (w == EditClerk && !EditClerk->text().trimmed().isEmpty() && !bills::ResolveTyped(EditClerk))
            SbtClerkClick();
        if (w == EditClient && !EditClient->text().trimmed().isEmpty()) bills::ResolveTyped(EditClient);
        // The last header field differs by shape, because partner adjustments end with the voucher
        // number and the others with the remarks; it has to match the tab chains set in the
        // constructor.
        const QWidget* last = Kind.Kind == Shape::Partner ? static_cast<QWidget*>(EditOriginal) : EditRemarks;
        // Enter in the last field goes on to the lines and starts the first one if there is none.
        // Down does not enter the grid this way but follows the focus chain.
        if (w == last && bills::isEnter(e->key()) && ADOqBillDlt.isActive()) {
            DBGrid1->setFocus(Qt::TabFocusReason);
            if (ADOqBillDlt.isEmpty()) ADOqBillDlt.append();
            focusColumn("FareId");
        } else {
            w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        }
        handled = true;
    });
    return handled || TMDIBaseMoney::eventFilter(watched, event);
}

void TFrmBaseOther::FormClose()
{
    TMDIBaseMoney::FormClose();
    ADOqBillDlt.close();
    AdoqBillMast.close();
    AdoqBillType.close();
    // The store goes before the poster, because it was given a plain pointer to it.
    m_store.reset();
    StockPoster.reset();
}

} // namespace money
