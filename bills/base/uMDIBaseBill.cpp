/*
 * Runs the window in which a bill is typed, saved, found, paged, deleted and printed, on the
 * tables registered for ModuleCode. AdoqBillMast holds the list of bills and its current row
 * decides which lines OpenLines loads into AdoqBillDlt, so the list is positioned first. State is
 * 0 while browsing and nonzero while a bill is open for entry, and header, grid and footer are
 * locked to match. Saving and deleting go through BillStore, with the posting hooks here passing
 * the work to m_postingRules. The last part serves the storage, money and picker fields of goods
 * bills.
 */
#include "bills/base/uMDIBaseBill.h"

#include "bills/base/BillLineEntry.h"
#include "bills/base/BillPrint.h"
#include "bills/base/BillStore.h"
#include "bills/base/HeaderEdits.h"
#include "bills/base/HeaderPickers.h"
#include "bills/base/MyEdit.h"
#include "bills/finder/uFindbill.h"
#include "bills/posting/ExportStock.h"
#include "bills/reports/uReport.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/uBaseCond.h"
#include "framework/imports/uImportData3.h"
#include "framework/layouts/GridLayout.h"
#include "framework/layouts/ModuleMetadata.h"
#include "framework/layouts/uSetInterface.h"
#include "framework/pickers/uFindAccount.h"
#include "framework/pickers/uFindClient.h"
#include "framework/pickers/uFindDepartment.h"
#include "framework/pickers/uFindOperationer.h"
#include "framework/pickers/uFindStorage.h"
#include "framework/pickers/uFindSupplier.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "library/grids/DBSumList.h"
#include "platform/db/Statement.h"
#include "platform/report/Report.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/NumberBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace bills {

using namespace core;

namespace {

// Compares without regard to case, since table, field and module names come from metadata and may
// be spelled differently there. An empty value matches none of the names used here.
bool isOneOf(const QString& value, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (value.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

db::Connection& business()
{
    return DMData()->ADOConnection1;
}

QLineEdit* readOnlyEdit(QWidget* parent, int width)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFixedWidth(width);
    return e;
}

} // namespace

TMDIBaseBill::TMDIBaseBill(QWidget* parent)
    : TMDIBase(parent), AdoqBillMast(&business()), AdoqBillDlt(&business()), ADOqTemp(&business()),
      ADOqPrint(&business()), ADOqPrintDlt(&business()), DsBillDlt(&AdoqBillDlt),
      RMReport1(std::make_unique<report::Report>())
{
    // Header: the number box in the title row, the descendant's fields in the white Panel2, the
    // barcode box above the grid.
    EditNo = readOnlyEdit(Panel1, 120);
    auto* lbNo = new QLabel(QStringLiteral("单据编号:"), Panel1);
    TitleRow()->addWidget(lbNo);
    TitleRow()->addWidget(EditNo);
    Panel2 = new QWidget(Panel1);
    Panel2->setAutoFillBackground(true);
    QPalette white = Panel2->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel2->setPalette(white);
    HeaderLayout()->addWidget(Panel2);
    auto* codeRow = new QHBoxLayout;
    auto* lbCode = new QLabel(QStringLiteral("条码录入:"), Panel1);
    EditCode = new QLineEdit(Panel1);
    EditCode->setToolTip(QStringLiteral("录入后按回车"));
    EditCode->setFixedWidth(200);
    codeRow->addWidget(lbCode);
    codeRow->addWidget(EditCode);
    codeRow->addStretch();
    HeaderLayout()->addLayout(codeRow);

    // Footer: the sums of the lines.
    Edit1 = readOnlyEdit(Panel4, 110);
    Edit2 = readOnlyEdit(Panel4, 110);
    FooterLayout()->addStretch();
    FooterLayout()->addWidget(new QLabel(QStringLiteral("数量合计:"), Panel4));
    FooterLayout()->addWidget(Edit1);
    FooterLayout()->addSpacing(20);
    FooterLayout()->addWidget(new QLabel(QStringLiteral("金额合计:"), Panel4));
    FooterLayout()->addWidget(Edit2);

    // The operator and the stock of the line stand one above the other at the left of the
    // buttons: side by side they do not fit beside the buttons of the trade bills, and the one
    // would cover the other.
    lbkcqty = new QLabel(QStringLiteral("库存数量:"), PanelBt);
    lbkcqty->setMinimumWidth(lbkcqty->fontMetrics().horizontalAdvance(QStringLiteral("库存数量:-99999999.99")));
    ButtonRow()->removeWidget(LbOpr);
    auto* notes = new QVBoxLayout;
    notes->setSpacing(0);
    notes->addWidget(LbOpr);
    notes->addWidget(lbkcqty);
    ButtonRow()->insertLayout(0, notes);
    BtOrder = new QPushButton(QStringLiteral("调用订单(&O)"), PanelBt);
    BtOrder->setAutoDefault(false);
    BtOrder->setEnabled(false);
    ButtonRow()->insertWidget(ButtonRow()->indexOf(BtCopy), BtOrder);

    // In browse state the header and the footer are locked, but the bill shown must stay
    // readable: locked fields draw their text as in the other states.
    for (QWidget* panel : {Panel1, Panel4}) KeepTextReadableWhenLocked(panel);

    // Rows posted to these two sets are screen state: BtAddClick posts a placeholder bill into the
    // master set and typed lines are posted one by one, while the save itself goes through
    // BillStore.
    AdoqBillMast.setBatchMode(true);
    AdoqBillDlt.setBatchMode(true);
    DBGrid1->SetDataSource(&DsBillDlt);
    DBGrid1->SetReadOnly(true);

    LineEntry = new BillLineEntry(DBGrid1, &AdoqBillDlt, this);
    LineEntry->StockHint = lbkcqty;
    // State and CurStorageNo are read when the line entry asks, not now, because both keep
    // changing while the window lives.
    LineEntry->Editing = [this] { return State != 0; };
    LineEntry->CurStorageNo = [this] { return CurStorageNo; };
    LineEntry->FillDefaultPrice = [this] { FillDefaultPrice(); };
    PopupMenu1 = LineEntry->LineMenu;
    PopupMenu4 = LineEntry->StockMenu;
    ui::onEvent(LineEntry->Excel1, &QAction::triggered, this, &TMDIBaseBill::Excel1Click);

    DBSumList1->SetDataSet(&AdoqBillDlt);
    DBSumList1->Add(QStringLiteral("Quantity"));
    DBSumList1->Add(QStringLiteral("Sums"));
    // BuildMoneyFooter wraps this handler later to add the tax total, so it has to be set before a
    // descendant calls that method.
    DBSumList1->OnSumListChanged = [this](qv::TDBSumList&) { RecomputeSums(); };

    // The print button opens the report manager; its arrow the window's own report menu.
    BtPrint->setMenu(PopupMenu2);
    BtPrint->setPopupMode(QToolButton::MenuButtonPopup);
    // The two report commands are found by position: the first action of PopupMenu2 previews and
    // the second designs. An action put in front of them would shift both.
    const QList<QAction*> reportItems = PopupMenu2->actions();
    ui::onEvent(reportItems.value(0), &QAction::triggered, this, [this] { ReportPreviewClick(); });
    ui::onEvent(reportItems.value(1), &QAction::triggered, this, [this] { ReportDesignClick(); });
    ui::onEvent(Nbgsave, &QAction::triggered, this, [this] { NbgsaveClick(); });
    ui::onEvent(Nbgshow, &QAction::triggered, this, [this] { NbgshowClick(); });
    ui::onEvent(EditCode, &QLineEdit::returnPressed, this, [this] { EditCodeKeyPress(); });
    resize(980, 600);
}

// The sum list is detached while AdoqBillDlt still exists; the data set is a member and is
// destroyed right after this body, which would leave the list pointing at a dead object.
TMDIBaseBill::~TMDIBaseBill()
{
    DBSumList1->SetDataSet(nullptr);
}

// For these tables CheckEditable and BtDeleteClick skip the IsRed test on the shown bill.
bool TMDIBaseBill::IsOrderOrRecipe() const
{
    return isOneOf(MasterTable, {"GoodsInOrder", "GoodsOutOrder", "GoodsMix"});
}

// BtFindClick hides the partner in the search window for these tables.
bool TMDIBaseBill::IsStockBill() const
{
    return isOneOf(MasterTable, {"GoodsOtherIn", "GoodsOtherOut", "GoodsCheck", "GoodsMove", "GoodsChgPrice",
                                 "GoodsMatIn", "GoodsMatOut", "GoodsProdIn"});
}

void TMDIBaseBill::FormShow()
{
    // The window is set up once: showing it again (restored from an icon) must not start a new
    // bill over the entries.
    if (m_shown) return;
    m_shown = true;
    TMDIBase::FormShow();
    // The descendant's constants are set after the base set-up opened the first bill.
    LineEntry->CallerModule = ModuleCode;
    LineEntry->LastEntryColumn = LastEntryColumn;
}

// The order matters: the table names are resolved from ModuleCode first, then the columns and the
// list are built from them, and only then is a new bill begun. BtAddClick needs both the list and
// the columns, so it stays last.
void TMDIBaseBill::SetupForm()
{
    TMDIBase::SetupForm();
    db::Connection& c = business();
    StockPoster = std::make_unique<TVLExportStock>(&c);
    StockPoster->setTableName(QStringLiteral("GoodsStock"));
    MasterTable = framework::ModuleTableCode(c, ModuleCode, true);
    KeyColumn = framework::KeyColumn(c, MasterTable);
    // The list, its sort order and the edit check all address a bill by KeyColumn, so it must not
    // stay empty.
    if (KeyColumn.isEmpty()) KeyColumn = QStringLiteral("BillNo");
    DetailTable = framework::ModuleTableCode(c, ModuleCode, false);
    BuildLineColumns(false);
    Panel1->setEnabled(false);
    Panel4->setEnabled(false);
    DBGrid1->SetReadOnly(true);
    AdoqBillType.close();
    AdoqBillType.open();
    if (!MasterTable.isEmpty() && !isOneOf(MasterTable, {"FirstStock"})) {
        // The list starts with the month of the business date: 15 February 2024 gives 1 to 29
        // February, the end being the first of the next month less one day. GoodsMix is listed
        // without a period.
        const QDate d = Session().BusinessDate;
        const QDate first(d.year(), d.month(), 1);
        m_listCondition = isOneOf(MasterTable, {"GoodsMix"})
                              ? db::Condition()
                              : framework::TFrmBaseCond::PeriodCondition(first, first.addMonths(1).addDays(-1));
        OpenMasterList(m_listCondition);
    }
    DBSumList1->SetActive(false);
    DBSumList1->SetActive(true);
    // A user with the add right lands on a new bill at once; others stay in the locked browse
    // state set above.
    if (CheckRight(ModuleCode, QStringLiteral("RAdd"), true)) BtAddClick();
}

QString TMDIBaseBill::MasterListSql() const
{
    return QStringLiteral("SELECT * FROM ") + db::quoteIdentifier(business().checkedTable(MasterTable));
}

// Remembers the condition without the extra number, so a later ReopenMasterList goes back to the
// plain period and not to a list widened for one old bill.
void TMDIBaseBill::OpenMasterList(const db::Condition& condition, const QString& number)
{
    m_listCondition = condition;
    db::Condition where = condition;
    // A bill just saved or found is in the list even when its date lies outside the period.
    if (!number.isEmpty() && !where.isEmpty()) where = where || db::Condition::equals(KeyColumn, number);
    AdoqBillMast.close();
    AdoqBillMast.setSql(MasterListSql(), where, QStringLiteral(" ORDER BY Dates, ") + KeyColumn);
    AdoqBillMast.open();
    // Makes the bill the current row, which OpenLines and ShowMaster then read.
    if (!number.isEmpty()) AdoqBillMast.locate(KeyColumn, number, db::LocateOption::CaseInsensitive);
}

void TMDIBaseBill::ReopenMasterList(const QString& number)
{
    if (MasterTable.isEmpty()) return;
    OpenMasterList(m_listCondition, number);
}

QString TMDIBaseBill::LineSql() const
{
    return LineSqlFor(DetailTable);
}

// Goods columns are joined in only where the line table has none of its own. If the table stores
// Unit but not Model, Unit comes from the line through d.* and Model from Goods; selecting both
// would give two fields of the same name.
QString TMDIBaseBill::LineSqlFor(const QString& table) const
{
    db::Connection& c = business();
    QSet<QString> own;
    for (const db::ColumnInfo& col : c.columnsOf(c.checkedTable(table))) own.insert(col.name.toLower());
    QStringList select{QStringLiteral("d.*"), QStringLiteral("g.Name AS GoodsName")};
    for (const char* f : {"Unit", "Model", "Standard", "Factory", "Brand", "Unit1", "QtyRate", "Barcode"})
        if (!own.contains(QString::fromLatin1(f).toLower()))
            select.append(QStringLiteral("g.%1 AS %1").arg(QString::fromLatin1(f)));
    // A left join keeps a line on screen when its goods record is gone; an inner join would drop
    // it, and the next save would work from the shortened list.
    QString joins = QStringLiteral(" LEFT JOIN Goods g ON g.Id = d.GoodsId");
    if (own.contains(QStringLiteral("storageno"))) {
        select.append(QStringLiteral("s.Name AS StorageName"));
        joins += QStringLiteral(" LEFT JOIN Storage s ON s.Id = d.StorageNo");
    }
    // Id settles the order of lines with equal ItemIndex, so they do not change places between two
    // openings.
    const QString order = own.contains(QStringLiteral("itemindex")) ? QStringLiteral(" ORDER BY d.ItemIndex, d.Id")
                                                                   : QStringLiteral(" ORDER BY d.Id");
    return QStringLiteral("SELECT %1 FROM %2 d%3 WHERE d.BillNo = :BillNo%4")
        .arg(select.join(QStringLiteral(", ")), db::quoteIdentifier(c.checkedTable(table)), joins, order);
}

// Loads the lines of the current list row. Without a row the number stays empty, and for a new
// bill it is the placeholder text, so the set is opened with its fields in either case and can
// take new lines.
void TMDIBaseBill::OpenLines()
{
    QString number;
    if (AdoqBillMast.isActive() && !AdoqBillMast.isEmpty())
        number = AdoqBillMast.fieldByName(KeyColumn).asString();
    AdoqBillDlt.close();
    AdoqBillDlt.setSql(LineSql(), {{QStringLiteral(":BillNo"), number}});
    AdoqBillDlt.open();
    // Binding comes after the open so that it works on the fields of this query.
    BindLineFields();
    AdoqBillDlt.first();
    LineEntry->RefreshStockHint();
}

void TMDIBaseBill::CloseLines()
{
    AdoqBillDlt.close();
    LineEntry->RefreshStockHint();
}

// The module code and last entry column are passed on again at each binding, since a descendant
// may set them after the base set-up. DetailGsM keeps its storage in StorageNo1, and DetailGsC
// does without the stock hint while scrolling.
void TMDIBaseBill::BindLineFields()
{
    LineEntry->CallerModule = ModuleCode;
    LineEntry->LastEntryColumn = LastEntryColumn;
    LineEntry->StockHintOnScroll = !isOneOf(DetailTable, {"DetailGsC"});
    LineEntry->StockStorageField =
        isOneOf(DetailTable, {"DetailGsM"}) ? QStringLiteral("StorageNo1") : QStringLiteral("StorageNo");
    LineEntry->BindFields();
}

void TMDIBaseBill::BuildLineColumns(bool rebuilt)
{
    if (DetailTable.isEmpty()) return;
    BuildLineColumnsOf(*DBGrid1, DetailTable, PopupMenu4, rebuilt);
}

// A first build and a rebuild lock different columns. Sums, for example, is locked by a rebuild
// alone, and even then it stays open for FrmBillIn and FrmBillOut.
void TMDIBaseBill::BuildLineColumnsOf(qv::TDBGridEh& grid, const QString& table, QMenu* stockMenu, bool rebuilt)
{
    framework::BuildGridColumns(grid, business(), table, framework::LayoutFilter::VisibleAndShown);
    const bool sumsEditable = isOneOf(ModuleCode, {"FrmBillIn", "FrmBillOut"});
    for (int i = 0; i < grid.Columns()->Count(); ++i) {
        qv::TColumnEh* c = grid.Columns()->GetColumn(i);
        const QString f = c->FieldName();
        if (isOneOf(f, {"GoodsId", "GoodsName", "StorageNo", "StorageName"}))
            c->SetButtonStyle(qv::TQvColumnButtonStyle::cbsEllipsis);
        const bool readOnly =
            rebuilt ? isOneOf(f, {"TaxSums", "Unit", "Unit1", "QtyRate", "BackQty", "Barcode", "BeQuantity", "BjNo",
                                  "StorageNo", "StorageNo1", "StorageNo2"}) ||
                          (!sumsEditable && isOneOf(f, {"Sums"}))
                    : isOneOf(f, {"TaxSums", "Model", "Unit", "Standard", "BackQty", "BeQuantity", "ItemIndex"});
        if (readOnly) c->SetReadOnly(true);
        if (isOneOf(f, {"Quantity"})) c->SetPopupMenu(stockMenu);
    }
    if (State != 0) LockColumns();
}

void TMDIBaseBill::LockColumns()
{
    for (int i = 0; i < DBGrid1->Columns()->Count(); ++i) {
        qv::TColumnEh* c = DBGrid1->Columns()->GetColumn(i);
        if (isOneOf(c->FieldName(), {"Unit"})) c->SetReadOnly(true);
    }
}

// PayWholeAmount reads the amount back from the text of Edit2, so what is written here must stay
// something strToFloat accepts, with no unit or grouping added.
void TMDIBaseBill::RecomputeSums()
{
    const TAcctSettings& s = Session().AcctSettings;
    Edit1->setText(sys::floatToStr(RoundHalfAway(s.QuantDeci, DBSumList1->SumValue(QStringLiteral("Quantity")))));
    Edit2->setText(sys::floatToStr(RoundHalfAway(s.SumDeci, DBSumList1->SumValue(QStringLiteral("Sums")))));
}

// Gives an empty record when no bill is listed, so callers can read flags and texts from it
// without testing first.
BillRecord TMDIBaseBill::ShownMaster() const
{
    if (!AdoqBillMast.isActive() || AdoqBillMast.isEmpty()) return BillRecord();
    return BillRecord::fromCurrent(AdoqBillMast);
}

QList<BillRecord> TMDIBaseBill::ScreenLines() const
{
    return LinesOf(AdoqBillDlt);
}

// Reads by row index and leaves the cursor where it is, so it can be called in the middle of an
// entry. Values in an unposted edit are the caller's concern: BtSaveClick posts the line first.
QList<BillRecord> TMDIBaseBill::LinesOf(const db::DataSet& lines)
{
    QList<BillRecord> out;
    if (!lines.isActive()) return out;
    const db::Field* goods = lines.findField(QStringLiteral("GoodsId"));
    for (int row = 0; row < lines.rowCount(); ++row) {
        // A line without goods carries nothing to store or post.
        if (goods && lines.rowValue(row, goods->index()).toString().isEmpty()) continue;
        BillRecord line;
        for (int i = 0; i < lines.fieldCount(); ++i) {
            const db::Field* f = lines.field(i);
            // The first field of a name wins. LineSqlFor selects d.* first, so the line's own
            // value takes precedence over a joined one of the same name.
            if (!line.has(f->fieldName())) line.set(f->fieldName(), lines.rowValue(row, i));
        }
        out.append(line);
    }
    return out;
}

// The outer list has one entry per line table; this base knows only the lines in AdoqBillDlt.
QList<QList<BillRecord>> TMDIBaseBill::LinesToSave() const
{
    return {ScreenLines()};
}

void TMDIBaseBill::ShowMaster()
{
    const BillRecord m = ShownMaster();
    LbOpr->setText(QStringLiteral("制单人:") + m.text(QStringLiteral("Operator")));
    EditNo->setText(m.text(KeyColumn));
    // PreparePrint builds its query from CurBillNo, so it has to follow the bill shown in EditNo.
    CurBillNo = m.text(KeyColumn);
}

// Lines are opened before the master is shown because header marks such as the storage in
// ShowBillMarks are taken from the current line. The sums come last, from the lines just loaded.
void TMDIBaseBill::ShowListBill()
{
    OpenLines();
    ShowMaster();
    DBSumList1->RecalcAll();
    RecomputeSums();
}

void TMDIBaseBill::SetBrowseControls()
{
    TMDIBase::SetBrowseControls();
    Panel1->setEnabled(false);
    Panel4->setEnabled(false);
    DBGrid1->SetReadOnly(true);
    BtPrint->setEnabled(false);
    BtOrder->setEnabled(false);
}

// Each refusal leaves through sys::Abort, so a caller that gets control back may start editing.
void TMDIBaseBill::CheckEditable()
{
    const QString number = EditNo->text();
    if (BillStore::IsUnsavedNumber(number)) {
        ShowInfo(QStringLiteral("请先查找单据,再修改!"));
        sys::Abort();
    }
    // The row is read again from the database, because the list on screen may be older than an
    // audit or month-end close done at another desk.
    db::Statement st(business(), QStringLiteral("SELECT * FROM %1 WHERE %2 = :n")
                                     .arg(db::quoteIdentifier(business().checkedTable(MasterTable)),
                                          db::quoteIdentifier(business().checkedColumn(MasterTable, KeyColumn))));
    st.bind(QStringLiteral(":n"), number);
    BillRecord stored;
    if (st.step()) {
        stored = BillRecord::fromStatement(st);
        if (stored.flag(QStringLiteral("Confirms"))) {
            ShowInfo(QStringLiteral("单据已经月结,不能修改!"));
            sys::Abort();
        }
        if (stored.text(QStringLiteral("CheckStr")) == QStringLiteral("已审核")) {
            ShowInfo(QStringLiteral("单据已经审核,不能修改!"));
            sys::Abort();
        }
    }
    if (!IsOrderOrRecipe() && ShownMaster().flag(QStringLiteral("IsRed"))) {
        ShowMessage(QStringLiteral("此单是红冲单,不能修改!"));
        sys::Abort();
    }
    // The save refuses it too; the clerk is told before typing anything.
    if (!stored.text(QStringLiteral("ChongNo")).trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("此单已经红冲过了,不能修改!"));
        sys::Abort();
    }
}

void TMDIBaseBill::BeginSave()
{
    TMDIBase::BeginSave();
    // Taking the focus completes a pending entry of the header or the grid.
    Panel1->setFocusPolicy(Qt::StrongFocus);
    Panel1->setFocus(Qt::OtherFocusReason);
    // A date that does not exist has been refused (and put back) on the way: the bill is not saved
    // with the date the clerk did not type.
    for (ui::DateEdit* date : findChildren<ui::DateEdit*>())
        if (!date->settle()) sys::Abort();
    // Brings a value still in an editor into the record before the lines are collected.
    if (AdoqBillDlt.isActive()) AdoqBillDlt.updateRecord();
}

// Gives up the entries: reading the list again drops the placeholder row of a new bill, and
// closing the lines drops what was typed. Callers ask through LeaveUnsavedBill first.
void TMDIBaseBill::ResetToBrowse()
{
    TMDIBase::ResetToBrowse();
    ReopenMasterList();
    CloseLines();
    EditNo->clear();
    CurBillNo.clear();
}

void TMDIBaseBill::BeginEdit()
{
    TMDIBase::BeginEdit();
    Panel1->setEnabled(true);
    DBGrid1->SetReadOnly(false);
    LockColumns();
    Panel4->setEnabled(true);
    BtOrder->setEnabled(true);
}

void TMDIBaseBill::BeginAdd()
{
    TMDIBase::BeginAdd();
    LockColumns();
    BtOrder->setEnabled(true);
}

// A bill still in entry that has goods lines is saved first. A refused save aborts or leaves State
// nonzero, and in both cases the entries stay on screen; a bill without goods lines is simply
// replaced.
void TMDIBaseBill::BtAddClick()
{
    if (State != 0 && !ScreenLines().isEmpty()) {
        BtSaveClick();
        if (State != 0) return;
    }
    TMDIBase::BtAddClick();
    ReopenMasterList();
    if (AdoqBillMast.isActive()) {
        // The placeholder row gives the header and OpenLines a current bill to work on. Its text
        // is no real number; CheckEditable and BtDeleteClick recognise such numbers through
        // IsUnsavedNumber.
        AdoqBillMast.append();
        AdoqBillMast.fieldByName(KeyColumn).setAsString(BillStore::NewBillText);
        AdoqBillMast.post();
    }
    OpenLines();
    LineEntry->StartOnGoodsCell();
    DBSumList1->RecalcAll();
    RecomputeSums();
    EditNo->setText(BillStore::NewBillText);
    // An unsaved bill has nothing stored to print, and PreparePrint stops on an empty CurBillNo.
    CurBillNo.clear();
}

// This and the four hooks below pass the call to m_postingRules and do nothing without one, so a
// bill that posts nothing beyond its rows needs no rules object. A descendant that overrides a
// hook must call the base if the rules are still to run.
void TMDIBaseBill::WriteMaster(BillWrite& w)
{
    if (m_postingRules) m_postingRules->WriteMaster(w);
}

void TMDIBaseBill::WriteLine(BillWrite& w, BillRecord& line)
{
    if (m_postingRules) m_postingRules->WriteLine(w, line);
}

void TMDIBaseBill::AfterLines(BillWrite& w)
{
    if (m_postingRules) m_postingRules->AfterLines(w);
}

void TMDIBaseBill::DeleteMoneyRecords(BillWrite& w)
{
    if (m_postingRules) m_postingRules->DeleteMoneyRecords(w);
}

void TMDIBaseBill::ReverseLine(BillWrite& w, const BillRecord& storedLine)
{
    if (m_postingRules) m_postingRules->ReverseLine(w, storedLine);
}

// Without posting rules the answer is false.
bool TMDIBaseBill::AlwaysPostsStock() const
{
    return m_postingRules && m_postingRules->AlwaysPostsStock();
}

// The store is made once, but its settings are copied at each call, so a table name or
// ExtraLineTables set later by a descendant still reaches it. Poster is a plain pointer;
// StockPoster keeps ownership and must outlive its use.
BillStore& TMDIBaseBill::store()
{
    if (!m_store) m_store = std::make_unique<BillStore>(business(), *this);
    m_store->MasterTable = MasterTable;
    m_store->DetailTable = DetailTable;
    m_store->KeyColumn = KeyColumn;
    m_store->ExtraLineTables = ExtraLineTables;
    m_store->Poster = StockPoster.get();
    return *m_store;
}

// The base step comes first, then the open line is posted, the lines are stored, and the bill is
// read back and shown as stored. State turns 0 only near the end, so an error on the way leaves
// the window in entry state.
void TMDIBaseBill::BtSaveClick()
{
    TMDIBase::BtSaveClick();
    if (State == 0) return;
    // LinesToSave reads rows, so a line still being edited has to be posted or its last changes
    // would be missed.
    if (AdoqBillDlt.isActive() && AdoqBillDlt.isEditing()) AdoqBillDlt.post();
    BillStore& saving = store();
    // A save that is not done aborts here, before any control is switched, and the clerk can
    // correct the bill and save again.
    if (saving.Save(EditNo->text(), LinesToSave()) != BillStore::Result::Done) sys::Abort();
    // A new bill was handed over under its placeholder text; the number it was stored under is
    // known only from SavedNumber.
    const QString number = saving.SavedNumber();
    // Must precede OpenLines: it makes the saved bill the current row, and OpenLines takes the
    // number from that row.
    ReopenMasterList(number);
    OpenLines();
    EditNo->setText(number);
    CurBillNo = number;
    BtSave->setEnabled(false);
    BtOrder->setEnabled(false);
    for (QWidget* w : {(QWidget*)BtPrint, (QWidget*)BtPrior, (QWidget*)BtNext, (QWidget*)BtFind, (QWidget*)BtEdit,
                       (QWidget*)BtDelete, (QWidget*)BtCopy})
        w->setEnabled(true);
    Panel1->setEnabled(false);
    Panel4->setEnabled(false);
    DBGrid1->SetReadOnly(true);
    DBSumList1->RecalcAll();
    RecomputeSums();
    SetState(0);
    PreparePrint();
}

// The tests that need no answer run first, so the clerk is asked to confirm only a delete that may
// be tried. Cancel is the default button.
void TMDIBaseBill::BtDeleteClick()
{
    TMDIBase::BtDeleteClick();
    const QString number = EditNo->text();
    if (BillStore::IsUnsavedNumber(number)) {
        ShowInfo(QStringLiteral("单据不存在!"));
        return;
    }
    if (!IsOrderOrRecipe() && ShownMaster().flag(QStringLiteral("IsRed"))) {
        ShowMessage(QStringLiteral("此单是红冲单,不能删除!"));
        sys::Abort();
    }
    // Lets a descendant stop the delete before the question is shown.
    if (!CheckBeforeDelete()) return;
    if (ui::DialogService::messageBox(QStringLiteral("提示！"), QStringLiteral("是否确定删除此单据？"),
                                      QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
                                      QMessageBox::Cancel, this) != QMessageBox::Ok)
        return;
    if (store().Delete(number) != BillStore::Result::Done) return; // the bill stays shown
    BtCloseClick();
}

void TMDIBaseBill::BtCopyClick()
{
    if (EditNo->text().isEmpty()) {
        ShowMessage(QStringLiteral("单号为空,无法复制!"));
        sys::Abort();
    }
    TMDIBase::BtCopyClick();
    // BtSaveClick hands the text of EditNo to the store, so with the placeholder in it the copy is
    // saved as a new bill and does not overwrite the one it came from.
    EditNo->setText(BillStore::NewBillText);
    CurBillNo.clear();
}

// A bill with no goods lines is left without a question. Otherwise the clerk must choose Yes; No
// is the default, so a stray Enter keeps the entries.
bool TMDIBaseBill::LeaveUnsavedBill()
{
    if (ScreenLines().isEmpty()) return true;
    return ui::DialogService::messageBox(QStringLiteral("提示！"), QStringLiteral("数据未存盘，是否继续？"),
                                         QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No, this) == QMessageBox::Yes;
}

void TMDIBaseBill::BtFindClick()
{
    TMDIBase::BtFindClick();
    if (State != 0) {
        if (!LeaveUnsavedBill()) return;
        ResetToBrowse();
        SetBrowseControls();
    }
    TFrmFindBill finder(this);
    finder.MasterTable = MasterTable;
    finder.DetailTable = DetailTable;
    if (IsStockBill()) finder.HidePartner();
    ui::DialogService::exec(&finder);
    if (!finder.FoundBillNo.isEmpty()) {
        FoundBillNo = finder.FoundBillNo;
        // The date condition of the search becomes the list condition, so paging afterwards moves
        // among the bills of that period, starting at the one found.
        OpenMasterList(finder.DateCondition, FoundBillNo);
        ShowListBill();
    }
    BtPrint->setEnabled(true);
    PreparePrint();
}

// Steps of -1 and 1 move by one bill, -2 and 2 go to the ends. The button of the direction taken
// goes off when the move reports an end; callers switch the opposite button on beforehand.
void TMDIBaseBill::PageTo(int step)
{
    // FormClose closes the list, so it may have to be opened again with the last condition.
    if (!AdoqBillMast.isActive()) ReopenMasterList();
    if (!AdoqBillMast.isActive() || AdoqBillMast.isEmpty()) return;
    switch (step) {
    case -2:
        AdoqBillMast.first();
        BtPrior->setEnabled(false);
        break;
    case -1:
        AdoqBillMast.prior();
        if (AdoqBillMast.bof()) BtPrior->setEnabled(false);
        break;
    case 1:
        AdoqBillMast.next();
        if (AdoqBillMast.eof()) BtNext->setEnabled(false);
        break;
    case 2:
        AdoqBillMast.last();
        BtNext->setEnabled(false);
        break;
    }
    ShowListBill();
    PreparePrint();
}

// True means paging may go on. With a bill in entry the clerk must agree to lose it, and the
// window is then reset to browse state; SetBrowseControls turns the print button off, so it is
// turned on again.
bool TMDIBaseBill::LeaveForPaging()
{
    if (State == 0) return true;
    if (!LeaveUnsavedBill()) return false;
    ResetToBrowse();
    SetBrowseControls();
    BtPrint->setEnabled(true);
    return true;
}

void TMDIBaseBill::BtPriorClick()
{
    TMDIBase::BtPriorClick();
    if (!LeaveForPaging()) return;
    BtNext->setEnabled(true);
    PageTo(-1);
}

void TMDIBaseBill::BtNextClick()
{
    TMDIBase::BtNextClick();
    if (!LeaveForPaging()) return;
    BtPrior->setEnabled(true);
    PageTo(1);
}

void TMDIBaseBill::BtFirstClick()
{
    TMDIBase::BtFirstClick();
    BtNext->setEnabled(true);
    PageTo(-2);
}

void TMDIBaseBill::BtLastClick()
{
    TMDIBase::BtLastClick();
    BtPrior->setEnabled(true);
    PageTo(2);
}

// Sets the query without opening it; the old result is closed first, so after an early return no
// lines of the previously shown bill are left to print.
void TMDIBaseBill::PreparePrint()
{
    ADOqPrintDlt.close();
    if (PrintView.isEmpty() || CurBillNo.isEmpty()) return;
    const PrintQuery q = LinePrintQuery(business(), DetailTable, PrintView, CurBillNo);
    ADOqPrintDlt.setSql(q.Sql, q.Params);
}

void TMDIBaseBill::BtPrintClick()
{
    TMDIBase::BtPrintClick();
    RunReportManager(this, ReportClass, ModuleCode, ADOqPrint, ADOqPrintDlt, ExtraPrintSets());
}

void TMDIBaseBill::ReportPreviewClick()
{
    PreviewReportFile(*RMReport1, this, ReportFile, ADOqPrint, ADOqPrintDlt, ADOqTemp, ExtraPrintSets());
}

void TMDIBaseBill::ReportDesignClick()
{
    DesignReportFile(*RMReport1, this, ReportFile);
}

void TMDIBaseBill::NbgsaveClick()
{
    SaveGridLayoutCommand(ModuleCode, *DBGrid1, DetailTable);
}

void TMDIBaseBill::NbgshowClick()
{
    ChooseGridColumnsCommand(ModuleCode);
    // The rebuild applies the newly chosen columns and uses the read-only list meant for rebuilt
    // grids.
    BuildLineColumns(true);
}

void TMDIBaseBill::EditCodeKeyPress()
{
    LineEntry->BarcodeEnter(EditCode);
}

void TMDIBaseBill::Excel1Click()
{
    // Lines imported into a bill that is only being looked at would show as if stored and never
    // reach the database.
    if (State == 0) return;
    // A line begun and still without goods is dropped, as leaving the grid drops it.
    if (AdoqBillDlt.state() == db::DataSetState::Insert && !LineEntry->CurrentHasGoods()) AdoqBillDlt.cancel();
    framework::RunBillImportDialog(DBGrid1, DetailTable);
}

void TMDIBaseBill::FormClose()
{
    TMDIBase::FormClose();
    CloseLines();
    AdoqBillMast.close();
    AdoqBillType.close();
}

// ------------------------------------------------------------------------------- goods header

void TMDIBaseBill::RefuseRedBill(const QString& message) const
{
    if (!ShownMaster().flag(QStringLiteral("IsRed"))) return;
    core::ShowMessage(message);
    sys::Abort();
}

// Gives the current storage to lines that have goods but no storage yet. With lines in 01, blank
// and 02 and a current storage of 03, only the blank one becomes 03.
void TMDIBaseBill::FillEmptyLineStorage()
{
    if (State == 0 || !AdoqBillDlt.isActive() || CurStorageNo.isEmpty()) return;
    // Moving through the rows would disturb an entry in progress, so it is posted before the
    // position is noted.
    if (AdoqBillDlt.isEditing()) AdoqBillDlt.post();
    const int current = AdoqBillDlt.currentRow();
    const QString storageName = nameOf("Storage", CurStorageNo);
    for (int row = 0; row < AdoqBillDlt.rowCount(); ++row) {
        AdoqBillDlt.moveToRow(row);
        if (!AdoqBillDlt.fieldByName(QStringLiteral("StorageNo")).asString().isEmpty() ||
            AdoqBillDlt.fieldByName(QStringLiteral("GoodsId")).asString().isEmpty())
            continue;
        AdoqBillDlt.edit();
        AdoqBillDlt.fieldByName(QStringLiteral("StorageNo")).setValue(CurStorageNo);
        if (db::Field* f = AdoqBillDlt.findField(QStringLiteral("StorageName"))) f->setValue(storageName);
        AdoqBillDlt.post();
    }
    // Puts the cursor back on the clerk's line, provided that row still exists.
    if (current >= 0 && current < AdoqBillDlt.rowCount()) AdoqBillDlt.moveToRow(current);
}

void TMDIBaseBill::TakeDefaultStorage(TMyEdit* storage)
{
    const QString id = Session().AcctSettings.SelStorage;
    if (id.isEmpty()) return;
    storage->SetCodeAndName(id, nameOf("Storage", id));
    // The line entry asks for CurStorageNo, so it is set together with the box; otherwise header
    // and lines would work with different storages.
    CurStorageNo = id;
}

// The storage shown is that of the current line, so the lines must be open. Without lines the text
// is empty, which clears both the box and CurStorageNo.
void TMDIBaseBill::ShowBillMarks(const BillRecord& m, TMyEdit* storageEdit)
{
    const QString storage = LineText(QStringLiteral("StorageNo"));
    storageEdit->SetCodeAndName(storage, nameOf("Storage", storage));
    CurStorageNo = storage;
    QPalette p = DBGrid1->palette();
    p.setColor(QPalette::Text, m.flag(QStringLiteral("IsRed")) ? Qt::red : Qt::black);
    DBGrid1->setPalette(p);
    const bool audited = m.text(QStringLiteral("CheckStr")) == QStringLiteral("已审核");
    LbCheck->setText(audited ? QStringLiteral("已审核") : QStringLiteral("未审核"));
    LbCheck->setStyleSheet(audited ? QStringLiteral("color: red;") : QStringLiteral("color: navy;"));
}

// Turns typed text into a storage: an Id that matches exactly one row is taken at once, while
// blank, unknown or ambiguous text opens the picker. If the picker is left without a choice, the
// typed text goes into the field as it stands.
void TMDIBaseBill::LineStorageSetText(db::Field& field, const QString& text)
{
    db::DataSet& ds = *field.dataSet();
    if (!ds.isEditing()) ds.edit();
    auto put = [&ds](const QString& id, const QString& name) {
        ds.fieldByName(QStringLiteral("StorageNo")).setValue(id);
        if (db::Field* f = ds.findField(QStringLiteral("StorageName"))) f->setValue(name);
    };
    const QString typedText = text.trimmed();
    if (!typedText.isEmpty()) {
        db::Statement st(DMData()->ADOConnection1, QStringLiteral("SELECT Id, Name FROM Storage WHERE Id = :t"));
        st.bind(QStringLiteral(":t"), typedText);
        if (st.step()) {
            const QString id = st.value(0).toString();
            const QString name = st.value(1).toString();
            // The second step tests that there is no other match. Id and name are read before it,
            // since it moves the statement off the first row.
            if (!st.step()) {
                put(id, name);
                return;
            }
        }
    }
    framework::TFrmFindStorage picker(this);
    picker.SelectedId = typedText;
    ui::DialogService::exec(&picker);
    if (!picker.SelectedId.isEmpty())
        put(picker.SelectedId, picker.SelectedName);
    else
        field.setAsString(text);
}

// The quantity is looked up for the line's own storage; the header box only has to be filled.
// Service goods carry no stock and leave the hint untouched, and a missing stock row shows as 0.
void TMDIBaseBill::ShowLineStock(const QLineEdit* headerStorage)
{
    const QString goods = LineText(QStringLiteral("GoodsId"));
    if (goods.isEmpty() || headerStorage->text().isEmpty()) return;
    if (StockPoster->GetGoodsProp(goods) == TVLExportStock::ServiceGoods) return;
    const QVariant qty = DMData()->ADOConnection1.scalar(
        QStringLiteral("SELECT Quantity FROM GoodsStock WHERE GoodsId = :g AND StorageNo = :s"),
        {{QStringLiteral(":g"), goods}, {QStringLiteral(":s"), LineText(QStringLiteral("StorageNo"))}});
    LineEntry->NStock->setText(
        QStringLiteral("库存数量:") +
        (qty.isNull() ? QStringLiteral("0")
                      : sys::floatToStr(core::RoundHalfAway(Session().AcctSettings.QuantDeci, qty.toDouble()))));
}

// Answers an empty text for a closed set, an empty bill or a field this line table lacks, so
// callers need no tests of their own.
QString TMDIBaseBill::LineText(const QString& field) const
{
    const db::Field* f = AdoqBillDlt.isActive() && !AdoqBillDlt.isEmpty() ? AdoqBillDlt.findField(field) : nullptr;
    return f ? f->asString() : QString();
}

// Clears an account code that AccountSet does not know, so that it is not carried into a posting.
void TMDIBaseBill::DropUnknownAccount(QLineEdit* edit)
{
    const QString account = edit->text().trimmed();
    if (account.isEmpty()) return;
    if (DMData()->ADOConnection1.scalar(QStringLiteral("SELECT COUNT(*) FROM AccountSet WHERE Id = :a"),
                                        {{QStringLiteral(":a"), account}})
            .toInt() == 0)
        edit->clear();
}

// Builds the tax total, the discount, the payment and the account controls. DecSum is null without
// a discount, and whoever uses the result must test it. Call it once per window: a second call
// would add the controls and wrap the handlers again.
TMDIBaseBill::MoneyFooter TMDIBaseBill::BuildMoneyFooter(const QString& payLabel, const QString& payHint,
                                                          const QString& allPayText, const QString& accountLabel,
                                                          bool withDiscount)
{
    MoneyFooter f;
    f.TaxTotal = new QLineEdit(Panel4);
    f.TaxTotal->setReadOnly(true);
    f.TaxTotal->setFixedWidth(100);
    FooterLayout()->addSpacing(20);
    FooterLayout()->addWidget(new QLabel(QStringLiteral("税额合计:"), Panel4));
    FooterLayout()->addWidget(f.TaxTotal);
    f.DecSum = withDiscount ? new QLineEdit(Panel4) : nullptr;
    f.Pay = new QLineEdit(Panel4);
    f.Pay->setToolTip(payHint);
    f.AllPay = new QPushButton(allPayText, Panel4);
    f.AllPay->setAutoDefault(false);
    f.Account = new QLineEdit(Panel4);
    f.AccountButton = HeaderPickerButton(Panel4);
    for (QLineEdit* e : {f.DecSum, f.Pay}) {
        if (!e) continue;
        e->setFixedWidth(90);
        ui::GuardNumberBox(e);
    }
    f.Account->setFixedWidth(110);
    // Counting up from position 0 puts these controls in front of the stretch and the sums the
    // constructor added, in the order they are listed here.
    int at = 0;
    auto footer = [&](QWidget* w) { FooterLayout()->insertWidget(at++, w); };
    if (f.DecSum) {
        footer(new QLabel(QStringLiteral("优惠金额:"), Panel4));
        footer(f.DecSum);
        FooterLayout()->insertSpacing(at++, 12);
    }
    footer(new QLabel(payLabel, Panel4));
    footer(f.Pay);
    footer(f.AllPay);
    FooterLayout()->insertSpacing(at++, 12);
    footer(new QLabel(accountLabel, Panel4));
    footer(f.Account);
    footer(f.AccountButton);

    DBSumList1->Add(QStringLiteral("TaxSums"));
    // The earlier handler is copied and called first, so the quantity and amount totals go on
    // being refreshed alongside the tax.
    auto baseTotals = DBSumList1->OnSumListChanged;
    QLineEdit* tax = f.TaxTotal;
    DBSumList1->OnSumListChanged = [this, baseTotals, tax](qv::TDBSumList& list) {
        if (baseTotals) baseTotals(list);
        tax->setText(sys::floatToStr(
            core::RoundHalfAway(Session().AcctSettings.SumDeci, DBSumList1->SumValue(QStringLiteral("TaxSums")))));
    };
    // F8 in the grid goes to the money field, after the grid keys of the line entry.
    auto gridKeys = DBGrid1->OnKeyDown;
    QLineEdit* pay = f.Pay;
    DBGrid1->OnKeyDown = [this, gridKeys, pay](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        if (gridKeys) gridKeys(sender, key, shift);
        // Panel4 is disabled while browsing, so F8 does nothing then. Setting the key to 0 marks
        // it as used.
        if (key == Qt::Key_F8 && pay->isEnabled() && Panel4->isEnabled()) {
            key = 0;
            pay->setFocus(Qt::OtherFocusReason);
        }
    };
    // Kept for PayWholeAmount, which does nothing until this footer has been built.
    m_money = f;
    return f;
}

// Taking the focus ends a cell entry and posting the line brings it into the sums, so both must
// happen before Edit2 is read. A total of 1000 with a discount of 20 puts 980 into the payment
// box.
void TMDIBaseBill::PayWholeAmount()
{
    if (!m_money.Pay) return;
    m_money.Pay->setFocus(Qt::OtherFocusReason);
    if (AdoqBillDlt.isActive() && AdoqBillDlt.isEditing()) AdoqBillDlt.post();
    const double discount = m_money.DecSum ? ui::NumberIn(m_money.DecSum) : 0.0;
    if (m_money.DecSum && m_money.DecSum->text().trimmed().isEmpty()) m_money.DecSum->setText(QStringLiteral("0"));
    // An empty total counts as 0, because an empty text is no number to convert.
    const double total = Edit2->text().trimmed().isEmpty() ? 0.0 : sys::strToFloat(Edit2->text());
    m_money.Pay->setText(sys::floatToStr(total - discount));
}

// A null entry in the order stands for the grid. With {A, null, B}, going forward from A enters
// the goods column of the lines, while going back from B stays put. Past either end, or from a
// widget not in the order, nothing moves.
void TMDIBaseBill::StepFocus(const QList<QWidget*>& order, QWidget* from, bool forward)
{
    const int at = order.indexOf(from);
    if (at < 0) return;
    const int next = at + (forward ? 1 : -1);
    if (forward && next < order.size() && !order[next]) {
        // Into the lines, on the goods code of the current line.
        DBGrid1->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < DBGrid1->Columns()->Count(); ++i)
            if (DBGrid1->Columns()->GetColumn(i)->FieldName().compare(QLatin1String("GoodsId"), Qt::CaseInsensitive) == 0)
                DBGrid1->SetSelectedIndex(i);
        return;
    }
    if (next < 0 || next >= order.size() || !order[next]) return;
    order[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// Copies the ticked rows of another set into the bill. A field missing in the bill's lines is
// skipped, but each name in fields must exist in the source, as do IsSelect, StorageNo and
// Quantity.
void TMDIBaseBill::AppendTickedLines(db::DataSet& from, const QStringList& fields,
                                     const std::function<void(db::Field&, const QString&)>& quantityRule)
{
    if (from.isActive()) {
        if (from.isEditing()) from.post();
        const int tick = from.fieldByName(QStringLiteral("IsSelect")).index();
        for (int row = 0; row < from.rowCount(); ++row) {
            if (from.rowValue(row, tick).toInt() == 0) continue;
            // The tick is read by row index; only a ticked row is made current, because
            // fieldByName below reads the current row.
            from.moveToRow(row);
            AdoqBillDlt.append();
            if (db::Field* f = AdoqBillDlt.findField(QStringLiteral("ItemIndex"))) f->setValue(AdoqBillDlt.rowCount());
            for (const QString& name : fields)
                if (db::Field* f = AdoqBillDlt.findField(name)) f->setValue(from.fieldByName(name).value());
            if (db::Field* f = AdoqBillDlt.findField(QStringLiteral("StorageName")))
                f->setValue(nameOf("Storage", from.fieldByName(QStringLiteral("StorageNo")).asString()));
            // Runs after the other fields are filled, so a rule that works out amounts finds the
            // copied price and rates in the line. It takes text because it has the form of a typed
            // entry.
            quantityRule(AdoqBillDlt.fieldByName(QStringLiteral("Quantity")),
                         sys::floatToStr(from.fieldByName(QStringLiteral("Quantity")).asFloat()));
            AdoqBillDlt.post();
        }
    }
    AdoqBillDlt.first();
}

TMyEdit* TMDIBaseBill::HeaderLookup(const char* table)
{
    return LookupEdit(Panel2, table);
}

QToolButton* TMDIBaseBill::HeaderPickerButton(QWidget* parent)
{
    return PickerButton(parent);
}

QHBoxLayout* TMDIBaseBill::WithButton(QWidget* edit, QToolButton* button)
{
    return WithPickerButton(edit, button);
}

void TMDIBaseBill::PickClientInto(TMyEdit* edit)
{
    pickInto<framework::TFrmFindClient>(this, edit, [edit](framework::TFrmFindClient& p) {
        edit->SetCodeAndName(p.SelectedId, nameOf("Client", p.SelectedId));
    });
}

void TMDIBaseBill::PickSupplierInto(TMyEdit* edit)
{
    pickInto<framework::TFrmFindSupplier>(this, edit, [edit](framework::TFrmFindSupplier& p) {
        // Supplier names are looked up in Client as well, the same table PickClientInto uses.
        edit->SetCodeAndName(p.SelectedId, nameOf("Client", p.SelectedId));
    });
}

// Choosing a person also overwrites the department box with that person's department.
void TMDIBaseBill::PickStaffInto(TMyEdit* staff, QLineEdit* dept)
{
    pickInto<framework::TFrmFindOperationer>(this, staff, [staff, dept](framework::TFrmFindOperationer& p) {
        staff->SetCodeAndName(p.SelectedId, nameOf("Operationer", p.SelectedId));
        dept->setText(p.SelectedDepartment);
    });
}

void TMDIBaseBill::PickDepartmentInto(QLineEdit* dept)
{
    pickInto<framework::TFrmFindDepartment>(this, dept,
                                            [dept](framework::TFrmFindDepartment& p) { dept->setText(p.SelectedId); });
}

void TMDIBaseBill::PickStorageInto(TMyEdit* storage)
{
    pickInto<framework::TFrmFindStorage>(this, storage, [this, storage](framework::TFrmFindStorage& p) {
        storage->SetCodeAndName(p.SelectedId, nameOf("Storage", p.SelectedId));
        // Keeps the storage for new lines in step with the box, as TakeDefaultStorage does.
        CurStorageNo = p.SelectedId;
    });
}

void TMDIBaseBill::PickAccountInto(QLineEdit* account)
{
    pickInto<framework::TFrmFindAccount>(this, account,
                                         [account](framework::TFrmFindAccount& p) { account->setText(p.SelectedId); });
}

// Accepts typed text that is an Id or a name, and opens the picker when nothing matches. Of
// several matches the first row is taken. A caller's own sql must use :t and return the code and
// the name in that order. Blank text gives false without opening the picker.
bool TMDIBaseBill::LookupOrPick(TMyEdit* edit, const QString& sql, const std::function<void()>& pick)
{
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) return false;
    db::Statement st(DMData()->ADOConnection1,
                     sql.isEmpty() ? QStringLiteral("SELECT Id, Name FROM %1 WHERE Id = :t OR Name = :t")
                                         .arg(DMData()->ADOConnection1.checkedTable(edit->TableName()))
                                   : sql);
    st.bind(QStringLiteral(":t"), text);
    if (st.step()) {
        edit->SetCodeAndName(st.value(0).toString(), st.value(1).toString());
        return true;
    }
    // Releases the query before the modal picker opens, so no read stays open while the clerk
    // decides.
    st.reset();
    pick();
    // The result after the picker depends on whether the box now has a Hint, not on how the dialog
    // was closed.
    return !edit->Hint.isEmpty();
}

} // namespace bills
