/*
 * Runs one bill window for several kinds of stock movement, reading from Kind which fields, tables
 * and checks apply. A lookup edit holds the code in its Hint and the name in its text, and
 * CurStorageNo follows the storage's Hint for lines that name none. On a save the storages go into
 * the lines first; then the base takes over, and its hook checks the screen, recomputes the sums
 * and copies the header and the pending stock rows into Rules, from which the bill is written.
 * Showing a bill runs the other way, from master and lines into the controls.
 */
#include "stock/uStockBill.h"

#include "bills/base/BillLineEntry.h"
#include "bills/base/HeaderEntry.h"
#include "bills/base/HeaderPickers.h"
#include "bills/base/MyEdit.h"
#include "bills/posting/ExportStock.h"
#include "bills/preturn/ReturnStockWarning.h"
#include "bills/purchase/PurchasePricing.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "framework/pickers/uFindStorage.h"
#include "library/grids/DBGridEh.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "sales/RecipeLoading.h"
#include "sales/SalesPickers.h"
#include "sales/uSelectMixBill.h"
#include "stock/LineColumns.h"
#include "stock/StockBillChecks.h"
#include "stock/StockLineFields.h"
#include "stock/TitleDate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace stock {

using bills::BillRecord;
using bills::BillWrite;
using bills::nameOf;
using bills::pickInto;
using bills::typed;
using bills::TMyEdit;
using core::Session;

using bills::isEnter;
using bills::isPickerKey;
using bills::setField;
using bills::storeTyped;

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

// Reads one column of a goods' stock row in one storage. The column is pasted into the statement,
// since a name cannot be a bound parameter, so it must come from a constant and not from typed
// text. Callers take a null result as no stock.
QVariant stockOf(const QString& column, const QString& goods, const QString& storage)
{
    return business().scalar(QStringLiteral("SELECT %1 FROM GoodsStock WHERE GoodsId = :g AND StorageNo = :s").arg(column),
                             {{QStringLiteral(":g"), goods}, {QStringLiteral(":s"), storage}});
}

} // namespace

// Builds the controls the kind needs and wires them. EditType, EditStorageIn and SpeedButton1 stay
// null for kinds without them, so code that uses them must test first. Kind is only a reference,
// so the row passed in has to live as long as the window.
TFrmStockBill::TFrmStockBill(const StockBillKind& kind, QWidget* parent) : TMDIBaseBill(parent), Kind(kind), Rules(kind)
{
    // The base gets a pointer to this member, so what CheckBeforeSave puts into Rules is what the
    // save writes.
    SetPostingRules(&Rules);
    setObjectName(kind.ModuleCode);
    DateTime = AddTitleDate(*this, QStringLiteral(" 日期:"));
    EditStorage = HeaderLookup("Storage");
    EditClerk = HeaderLookup("Operationer");
    EditOriginal = new QLineEdit(Panel2);
    EditOriginal->setMaxLength(30);
    EditDept = new QLineEdit(Panel2);
    EditDept->setMaxLength(30);
    EditRemark = new QLineEdit(Panel2);
    EditRemark->setMaxLength(200);
    SpeedButton3 = HeaderPickerButton(Panel2);
    SpeedButton2 = HeaderPickerButton(Panel2);
    SpeedButton4 = HeaderPickerButton(Panel2);

    framework::FieldGrid grid(Panel2, 3);
    if (Kind.isTransfer()) {
        EditStorageIn = HeaderLookup("Storage");
        SpeedButton1 = HeaderPickerButton(Panel2);
        grid.add(QStringLiteral("调出仓:"), WithButton(EditStorage, SpeedButton3));
        grid.add(QStringLiteral("调入仓:"), WithButton(EditStorageIn, SpeedButton1));
    } else {
        if (!Kind.TypeColumn.isEmpty()) {
            EditType = new QComboBox(Panel2);
            EditType->setEditable(true);
            EditType->addItems(Kind.TypeItems);
            grid.add(Kind.TypeLabel, EditType);
        }
        grid.add(QStringLiteral("仓  库:"), WithButton(EditStorage, SpeedButton3));
    }
    grid.add(QStringLiteral("票  号:"), EditOriginal);
    grid.add(QStringLiteral("经办人:"), WithButton(EditClerk, SpeedButton2));
    grid.add(QStringLiteral("部  门:"), WithButton(EditDept, SpeedButton4));
    // A type or a second storage makes six header fields; without either there are five, so the
    // remark counts for two and the total is again six.
    grid.add(QStringLiteral("备  注:"), EditRemark, Kind.TypeColumn.isEmpty() && !Kind.isTransfer() ? 2 : 1);

    // The label belongs to the base and is found by its caption. If no caption matches, the
    // pointer stays null, which SetupForm allows for.
    for (QLabel* l : Panel4->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("金额合计:")) LbAmountTotal = l;
    // The base's order button serves as the recipe loader and is shown only to kinds that load
    // one.
    BtOrder->setText(QStringLiteral("调配料单(&O)"));
    BtOrder->setVisible(Kind.LoadsRecipe);

    // Tab and Enter both follow headerOrder, so a new header field has to be added there to be
    // reached by either.
    const QList<QWidget*> order = headerOrder();
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    // The filter sees a key before the control does, so Up and Down move between fields instead of
    // changing the date or the type.
    for (QWidget* w : headerOrder()) w->installEventFilter(this);

    ui::onEvent(BtOrder, &QPushButton::clicked, this, &TFrmStockBill::BtOrderClick);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmStockBill::SpeedButton2Click);
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this, &TFrmStockBill::SpeedButton3Click);
    ui::onEvent(SpeedButton4, &QToolButton::clicked, this, &TFrmStockBill::SpeedButton4Click);
    if (SpeedButton1) ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmStockBill::SpeedButton1Click);
    ui::onEvent(EditStorage, &TMyEdit::Exited, this, &TFrmStockBill::EditStorageExit);
    ui::onEvent(PopupMenu4, &QMenu::aboutToShow, this, &TFrmStockBill::PopupMenu4Popup);

    // The handler already on the grid is kept and runs first. If it refuses the exit, the cursor
    // stays in the cell and the stock warning is not raised.
    auto colExit = DBGrid1->OnColExit;
    DBGrid1->OnColExit = [this, colExit](QObject* sender, bool& canExit, QString& err) {
        if (colExit) colExit(sender, canExit, err);
        if (!canExit) return;
        if (const db::Field* f = DBGrid1->SelectedField()) {
            const QString name = f->fieldName();
            ui::runHandler([this, name] { DBGrid1ColExit(name); });
        }
    };
}

TFrmStockBill::~TFrmStockBill() = default;

// Lists the header fields in entry order, leaving out those the kind lacks. For a transfer that is
// date, out storage, in storage, paper number, staff, department, remark.
QList<QWidget*> TFrmStockBill::headerOrder() const
{
    QList<QWidget*> order{DateTime};
    if (EditType) order << EditType;
    order << EditStorage;
    if (EditStorageIn) order << EditStorageIn;
    order << EditOriginal << EditClerk << EditDept << EditRemark;
    return order;
}

// ------------------------------------------------------------------------------- set-up, states

void TFrmStockBill::SetupForm()
{
    TMDIBaseBill::SetupForm();
    KeyColumn = QStringLiteral("BillNo");
    ReportFile = Kind.ReportFile;
    ReportClass = Kind.ReportClass;
    PrintView = Kind.PrintView;
    LastEntryColumn = kPrice;
    DateTime->setDate(Session().BusinessDate);
    // Without the right to see costs the amount total would show them.
    if (LbAmountTotal) LbAmountTotal->setVisible(Session().ShowCostColumns);
    // Edit2 carries the total itself. Hidden or not, its text is still what takeHeader saves as
    // TotalSum.
    Edit2->setVisible(Session().ShowCostColumns);
}

// Empties the entry fields and sets the date back to the business date. Codes and names are
// cleared together, because a code left in a Hint would be saved behind an empty text.
void TFrmStockBill::clearHeader()
{
    DateTime->setDate(Session().BusinessDate);
    for (TMyEdit* e : {EditStorage, EditStorageIn, EditClerk})
        if (e) e->SetCodeAndName(QString(), QString());
    for (QLineEdit* e : {EditOriginal, EditRemark, EditDept}) e->clear();
    // Index 0 is the first of the kind's TypeItems, so a cleared bill starts with that type.
    if (EditType) EditType->setCurrentIndex(0);
}

void TFrmStockBill::SetBrowseControls()
{
    TMDIBaseBill::SetBrowseControls();
    clearHeader();
}

void TFrmStockBill::focusFirst()
{
    if (EditType)
        EditType->setFocus(Qt::OtherFocusReason);
    else
        EditStorage->setFocus(Qt::OtherFocusReason);
}

void TFrmStockBill::BtAddClick()
{
    TMDIBaseBill::BtAddClick();
    // State 1 means a new bill is being entered. If the base did not get there, the header on
    // screen is left alone.
    if (State != 1) return;
    clearHeader();
    // Comes after clearHeader, which would wipe the default storage again.
    TakeDefaultStorage(EditStorage);
    focusFirst();
}

void TFrmStockBill::BtEditClick()
{
    // Asked before the base acts, so that a red bill does not enter the edit state, which is State
    // 2.
    RefuseRedBill(QStringLiteral("此单是红冲单,不能修改!"));
    TMDIBaseBill::BtEditClick();
    if (State == 2) focusFirst();
}

void TFrmStockBill::BtCopyClick()
{
    // With no bill open there is no red flag to test and nothing to copy.
    if (!AdoqBillMast.isActive()) return;
    RefuseRedBill(QStringLiteral("此单是红冲单,无法复制!"));
    TMDIBaseBill::BtCopyClick();
}

void TFrmStockBill::BtSaveClick()
{
    // Lines entered before a storage was chosen take the header's storage; a transfer's lines
    // take the header's storages whatever they hold.
    if (State != 0 && AdoqBillDlt.isActive()) {
        // A line still being typed is posted first, so that the pass below reads its values and
        // can move off it.
        if (AdoqBillDlt.isEditing()) AdoqBillDlt.post();
        const int current = AdoqBillDlt.currentRow();
        const QString storageName = nameOf("Storage", CurStorageNo);
        for (int row = 0; row < AdoqBillDlt.rowCount(); ++row) {
            AdoqBillDlt.moveToRow(row);
            // Lines without goods are blank entry rows and get no storage.
            if (AdoqBillDlt.fieldByName(kGoodsId).asString().isEmpty()) continue;
            if (Kind.isTransfer()) {
                AdoqBillDlt.edit();
                setField(AdoqBillDlt, QStringLiteral("StorageNo1"), EditStorage->Hint);
                setField(AdoqBillDlt, QStringLiteral("StorageNo2"), EditStorageIn->Hint);
                AdoqBillDlt.post();
            } else if (AdoqBillDlt.fieldByName(kStorageNo).asString().isEmpty() && !CurStorageNo.isEmpty()) {
                // With header storage 01, a line with an empty storage becomes 01 and takes its
                // name, while a line holding 02 keeps 02.
                AdoqBillDlt.edit();
                AdoqBillDlt.fieldByName(kStorageNo).setValue(CurStorageNo);
                setField(AdoqBillDlt, kStorageName, storageName);
                AdoqBillDlt.post();
            }
        }
        // The pass moved the cursor through all rows, so it is put back on the line the user was
        // on, if there was one.
        if (current >= 0 && current < AdoqBillDlt.rowCount()) AdoqBillDlt.moveToRow(current);
    }
    TMDIBaseBill::BtSaveClick();
    // The print query is bound to the CurBillNo of the moment it is set, so it is set again once
    // the save has run.
    PreparePrint();
}

void TFrmStockBill::BtFindClick()
{
    TMDIBaseBill::BtFindClick();
    // Another bill may now be shown, and the print query has to follow it.
    PreparePrint();
}

void TFrmStockBill::ShowMaster()
{
    TMDIBaseBill::ShowMaster();
    const BillRecord m = ShownMaster();
    CurBillNo = m.text(QStringLiteral("BillNo"));
    DateTime->setDate(db::dateTimeFromSql(m.value(QStringLiteral("Dates"))).date());
    EditOriginal->setText(m.text(QStringLiteral("OriginalNo")));
    if (EditType) EditType->setEditText(m.text(Kind.TypeColumn));
    EditDept->setText(m.text(QStringLiteral("Department")));
    EditRemark->setText(m.text(QStringLiteral("Remark")));
    const QString clerk = m.text(QStringLiteral("Clerk"));
    EditClerk->SetCodeAndName(clerk, nameOf("Operationer", clerk));
    // The storages shown in the header are read from the current line, in the column the kind
    // names. A bill without lines shows them empty.
    const bool lines = AdoqBillDlt.isActive() && !AdoqBillDlt.isEmpty();
    const QString storage = lines ? LineText(Kind.StorageColumn()) : QString();
    EditStorage->SetCodeAndName(storage, nameOf("Storage", storage));
    // Set here as well, because EditStorageExit runs only when the field is left.
    CurStorageNo = storage;
    if (EditStorageIn) {
        const QString in = lines ? LineText(QStringLiteral("StorageNo2")) : QString();
        EditStorageIn->SetCodeAndName(in, nameOf("Storage", in));
    }
    // The palette stays on the grid from bill to bill, so black has to be set explicitly after a
    // red one.
    QPalette p = DBGrid1->palette();
    p.setColor(QPalette::Text, m.flag(QStringLiteral("IsRed")) ? Qt::red : Qt::black);
    DBGrid1->setPalette(p);
    // Only this exact text counts as audited; an empty or different value shows as not audited.
    const bool audited = m.text(QStringLiteral("CheckStr")) == QStringLiteral("已审核");
    LbCheck->setText(audited ? QStringLiteral("已审核") : QStringLiteral("未审核"));
    LbCheck->setStyleSheet(audited ? QStringLiteral("color: red;") : QStringLiteral("color: navy;"));
}

// Sets a query that gives one row per bill: master fields, the clerk's name and the summed
// quantity and amount. The aliases are the field names of the result, and their order depends on
// whether the kind is a transfer, has a type, or neither.
void TFrmStockBill::PreparePrint()
{
    PrintView = Kind.PrintView;
    TMDIBaseBill::PreparePrint();
    db::Connection& c = business();
    QStringList fields{QStringLiteral("m.BillNo AS 单号"),
                       Kind.isTransfer() ? QStringLiteral("m.Dates AS 日期") : QStringLiteral("m.Dates AS 录单日期")};
    // The title is the type's label without its last character, so a label ending in a colon gives
    // a title without it.
    if (!Kind.TypeColumn.isEmpty())
        fields << QStringLiteral("m.%1 AS %2").arg(Kind.TypeColumn, Kind.TypeLabel.chopped(1));
    if (!Kind.isTransfer()) fields << QStringLiteral("m.OriginalNo AS 票号");
    fields << QStringLiteral("SUM(d.Quantity) AS 总数量") << QStringLiteral("SUM(d.Sums) AS 总金额")
           << QStringLiteral("m.Operator AS 操作员");
    if (Kind.isTransfer())
        fields << QStringLiteral("o.Name AS 经办人") << QStringLiteral("m.OriginalNo AS 票号")
               << QStringLiteral("m.Department AS 部门") << QStringLiteral("m.Remark AS 备注");
    else if (!Kind.TypeColumn.isEmpty())
        fields << QStringLiteral("m.Remark AS 备注") << QStringLiteral("m.Department AS 部门") << QStringLiteral("o.Name AS 经办人");
    else
        fields << QStringLiteral("m.Department AS 部门") << QStringLiteral("m.Remark AS 备注") << QStringLiteral("o.Name AS 经办人");
    QStringList grouped; // every field that is not a sum
    // A selected field that is not a sum must be grouped, without its alias: "m.BillNo AS 单号"
    // gives m.BillNo, while "SUM(d.Sums) AS 总金额" is skipped.
    for (const QString& f : fields)
        if (!f.startsWith(QLatin1String("SUM("))) grouped << f.section(QLatin1String(" AS "), 0, 0);
    grouped.removeDuplicates();
    ADOqPrint.close();
    // The inner join means a bill without lines gives no row; the left join keeps a bill whose
    // clerk is not in Operationer. Table names cannot be bound, so they are checked and quoted
    // instead.
    ADOqPrint.setSql(QStringLiteral("SELECT %1 FROM %2 m JOIN %3 d ON d.BillNo = m.BillNo "
                                    "LEFT JOIN Operationer o ON o.Id = m.Clerk WHERE m.BillNo = :BillNo GROUP BY %4")
                         .arg(fields.join(QStringLiteral(", ")), db::quoteIdentifier(c.checkedTable(Kind.MasterTable)),
                              db::quoteIdentifier(c.checkedTable(Kind.DetailTable)), grouped.join(QStringLiteral(", "))),
                     {{QStringLiteral(":BillNo"), CurBillNo}});
}

// ------------------------------------------------------------------------------- lines

void TFrmStockBill::BindLineFields()
{
    // The base binds first, so the handlers set below replace its own on the same fields. A field
    // the line set lacks is skipped.
    TMDIBaseBill::BindLineFields();
    auto bind = [this](const QString& name, void (TFrmStockBill::*handler)(db::Field&, const QString&)) {
        if (db::Field* f = AdoqBillDlt.findField(name))
            f->onSetText = [this, handler](db::Field& field, const QString& text) { (this->*handler)(field, text); };
    };
    bind(kQuantity, &TFrmStockBill::AdoqBillDltQuantitySetText);
    bind(kPrice, &TFrmStockBill::AdoqBillDltQuantitySetText);
    bind(kQtyUnit, &TFrmStockBill::AdoqBillDltQtyUnitSetText);
    // A transfer's lines need no storage handler, since the save overwrites their storages from
    // the header.
    if (!Kind.isTransfer()) {
        bind(kStorageNo, &TFrmStockBill::AdoqBillDltStorageNoSetText);
        bind(kStorageName, &TFrmStockBill::AdoqBillDltStorageNoSetText);
    }
}

// Fills the current line from the header's storage. Lines loaded from a recipe come through here
// too.
void TFrmStockBill::FillDefaultPrice()
{
    FillLineFromStock(AdoqBillDlt, EditStorage->Hint, EditStorage->text(), !Kind.isTransfer());
}

void TFrmStockBill::AdoqBillDltQuantitySetText(db::Field& field, const QString& text)
{
    LineQuantitySetText(field, text);
}

void TFrmStockBill::AdoqBillDltQtyUnitSetText(db::Field& field, const QString& text)
{
    LineQtyUnitSetText(field, text);
}

void TFrmStockBill::AdoqBillDltStorageNoSetText(db::Field& field, const QString& text)
{
    LineStorageSetText(field, text);
}

// Compares a typed quantity with the stock, for kinds that ask for it and only while a bill is
// being entered or edited. It shows a message and does not hold the cursor in the column.
void TFrmStockBill::DBGrid1ColExit(const QString& fieldName)
{
    if (!Kind.WarnsOnQuantity || fieldName.compare(kQuantity, Qt::CaseInsensitive) != 0 || State == 0) return;
    const QString goods = LineText(kGoodsId);
    if (goods.isEmpty() || (Kind.WarningNeedsStorage && EditStorage->text().isEmpty())) return;
    const QVariant stock = stockOf(kQuantity, goods, EditStorage->Hint);
    // Stays 0 for a new line. For a saved line changed from 3 to 7, the database still gives 3,
    // and the warning receives both figures.
    double stored = 0;
    const QString id = LineText(QStringLiteral("Id"));
    if (State == 2 && !id.isEmpty())
        stored = business()
                     .scalar(QStringLiteral("SELECT Quantity FROM %1 WHERE BillNo = :b AND Id = :id")
                                 .arg(db::quoteIdentifier(business().checkedTable(Kind.DetailTable))),
                             {{QStringLiteral(":b"), CurBillNo}, {QStringLiteral(":id"), id}})
                     .toDouble();
    const core::TAcctSettings& s = Session().AcctSettings;
    const QString warning = bills::ReturnStockWarning(goods, AdoqBillDlt.fieldByName(kQuantity).asFloat(), !stock.isNull(),
                                                      stock.toDouble(), stored, State == 2, s);
    if (warning.isEmpty()) return;
    // The setting IfExcess decides whether the message appears as information or as an error.
    if (s.IfExcess)
        core::ShowInfo(warning);
    else
        ui::showError(warning);
}

void TFrmStockBill::PopupMenu4Popup()
{
    const QString goods = LineText(kGoodsId);
    // Kinds differ in whose stock they show: that of the header's storage or that of the line's
    // own.
    const QString storage = Kind.StockCaptionOfHeader ? EditStorage->Hint : LineText(Kind.StorageColumn());
    if (goods.isEmpty() || (Kind.StockCaptionByLine ? storage.isEmpty() : EditStorage->text().isEmpty())) return;
    const QVariant qty = stockOf(kQuantity, goods, storage);
    // Rounded before the test below, so with two decimals a remainder of 0.004 counts as 0.
    const double shown = core::RoundHalfAway(Session().AcctSettings.QuantDeci, qty.toDouble());
    // A stock of -2 shows as 0 when the caption is for the header's storage, but as -2 when it is
    // for the line's.
    const bool none = qty.isNull() || (Kind.StockCaptionOfHeader && shown <= 0);
    LineEntry->NStock->setText(QStringLiteral("库存数量:") + (none ? QStringLiteral("0") : sys::floatToStr(shown)));
}

void TFrmStockBill::BtOrderClick()
{
    if (State == 0) {
        core::ShowInfo(QStringLiteral("请确认在新增或修改状态才可以使用此功能!"));
        return;
    }
    sales::TFrmSelectMixBill dialog(this);
    ui::DialogService::exec(&dialog);
    if (dialog.SelectedBillNo.isEmpty()) return;
    // The loader writes into the line set, which may not be open yet.
    if (!AdoqBillDlt.isActive()) OpenLines();
    // The recipe's quantity is multiplied by both figures from the dialog: 2 of a material,
    // ProcQty 5 and BatchQty 3 give 30. The lambda holds the dialog by reference, so the loading
    // must finish before this method returns.
    sales::RecipeLoad how;
    // The material issue takes the scaled quantity as it is.
    how.Quantity = [&](double q) { return q * dialog.ProcQty * dialog.BatchQty; };
    how.FillDefaultPrice = [this] { FillDefaultPrice(); };
    // A loaded quantity passes through the same handler as a typed one, so the line's dependent
    // figures follow in the same way.
    how.QuantityText = [this](db::Field& f, const QString& t) { AdoqBillDltQuantitySetText(f, t); };
    sales::LoadRecipeLines(AdoqBillDlt, sales::RecipeLines(business(), dialog.SelectedBillNo), how);
}

// ------------------------------------------------------------------------------- save

void TFrmStockBill::takeHeader()
{
    StockBillHeader& h = Rules.Header;
    // Starts from an empty header, so that nothing from an earlier save remains in fields this
    // kind does not fill.
    h = StockBillHeader();
    h.Dates = DateTime->date();
    h.Type = EditType ? EditType->currentText() : QString();
    h.OriginalNo = EditOriginal->text();
    h.Clerk = EditClerk->Hint;
    // A name is taken only together with a code; text typed without a match is not saved as a
    // clerk. The storages below follow the same rule.
    h.ClerkName = EditClerk->Hint.isEmpty() ? QString() : EditClerk->text();
    h.Department = EditDept->text();
    h.Remark = EditRemark->text();
    // Read from the screen, so RecomputeSums has to run before this method.
    h.TotalSum = typed(Edit2->text());
    h.StorageNo = EditStorage->Hint;
    h.StorageName = EditStorage->Hint.isEmpty() ? QString() : EditStorage->text();
    if (EditStorageIn) {
        h.StorageNo2 = EditStorageIn->Hint;
        h.StorageName2 = EditStorageIn->Hint.isEmpty() ? QString() : EditStorageIn->text();
    }
}

// Gathers the screen into one input and lets CheckStockBill judge it. A refusal returns before
// Rules is touched.
bool TFrmStockBill::CheckBeforeSave()
{
    StockBillCheckInput in;
    in.Dates = DateTime->date();
    in.StorageText = EditStorage->text();
    in.StorageNo = EditStorage->Hint;
    if (EditStorageIn) {
        in.StorageText2 = EditStorageIn->text();
        in.StorageNo2 = EditStorageIn->Hint;
    }
    // An empty number tells the check that the bill is new; an edited bill passes its own.
    in.StoredBillNo = State == 2 ? CurBillNo : QString();
    in.Lines = ScreenLines();
    // Fills the storage in the copied lines only, by the same rule BtSaveClick applies to the line
    // set itself.
    for (BillRecord& l : in.Lines)
        if (!Kind.isTransfer() && l.text(kStorageNo).isEmpty()) l.set(kStorageNo, CurStorageNo);
    QList<PendingStockRow> pending;
    if (!CheckStockBill(business(), Kind, in, CostPricePrompt(this), pending)) return false;
    // The order matters: the sums first, then the header that reads the total, then the rows the
    // check collected, which replace those of any earlier attempt.
    RecomputeSums();
    takeHeader();
    Rules.PendingStockRows = pending;
    return true;
}

bool TFrmStockBill::CheckBeforeDelete()
{
    return CheckStockBillDelete(business(), Kind, CurBillNo);
}

// ------------------------------------------------------------------------------- header entry

void TFrmStockBill::SpeedButton3Click()
{
    PickStorageInto(EditStorage);
}

void TFrmStockBill::SpeedButton1Click()
{
    // Only a transfer has this field.
    if (!EditStorageIn) return;
    // The picker returns a code, so the name is looked up before both are set together.
    pickInto<framework::TFrmFindStorage>(this, EditStorageIn, [this](framework::TFrmFindStorage& p) {
        EditStorageIn->SetCodeAndName(p.SelectedId, nameOf("Storage", p.SelectedId));
    });
}

void TFrmStockBill::SpeedButton2Click()
{
    PickStaffInto(EditClerk, EditDept);
}

void TFrmStockBill::SpeedButton4Click()
{
    PickDepartmentInto(EditDept);
}

// Keeps CurStorageNo equal to the header's code; a stale value would put lines without a storage
// into the wrong one.
void TFrmStockBill::EditStorageExit()
{
    CurStorageNo = EditStorage->Hint;
}

void TFrmStockBill::focusNext(QWidget* from, bool forward)
{
    // Enter in the remark, or in a transfer's receiving storage, goes on in the lines.
    const bool intoLines = forward && (from == EditRemark || (EditStorageIn && from == EditStorageIn));
    // The null after the field leaves no header field to go to. In a transfer, Enter in the
    // receiving storage thus skips the paper number, staff, department and remark, while Up still
    // uses the full list.
    StepFocus(intoLines ? QList<QWidget*>{from, nullptr} : headerOrder(), from, forward);
}

// Handles the header's keys: Escape closes, the picker key opens a list, Enter looks up a code,
// and Enter or the arrows move on. A handled key returns true and does not reach the control.
bool TFrmStockBill::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return TMDIBaseBill::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    const int key = e->key();
    bool handled = false;
    ui::runHandler([&] {
        if (key == Qt::Key_Escape) {
            Close();
            handled = true;
            return;
        }
        if (w == EditStorage || w == EditClerk || (EditStorageIn && w == EditStorageIn)) {
            // Each lookup field is paired with its own button's handler, so key and button open
            // the same picker.
            auto picker = w == EditStorage ? &TFrmStockBill::SpeedButton3Click
                          : w == EditClerk ? &TFrmStockBill::SpeedButton2Click
                                           : &TFrmStockBill::SpeedButton1Click;
            if (isPickerKey(e)) {
                (this->*picker)();
                handled = true;
                return;
            }
            if (isEnter(key)) {
                auto* edit = static_cast<TMyEdit*>(w);
                const bool found = LookupOrPick(edit, QString(), [this, picker] { (this->*picker)(); });
                // A clerk found by typing brings the department along; the picker does this
                // itself, as it is given EditDept.
                if (w == EditClerk && found)
                    EditDept->setText(bills::departmentOf(EditClerk->Hint));
                // The lookup may have changed the code, so CurStorageNo is brought up to date
                // before the focus moves, possibly into the lines.
                if (w == EditStorage) EditStorageExit();
                focusNext(w, true);
                handled = true;
                return;
            }
        }
        if (isEnter(key) || key == Qt::Key_Down) {
            focusNext(w, true);
            handled = true;
        } else if (key == Qt::Key_Up) {
            focusNext(w, false);
            handled = true;
        }
    });
    return handled || TMDIBaseBill::eventFilter(watched, event);
}

} // namespace stock
