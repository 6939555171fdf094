/*
 * Runs the purchase-return window on top of the shared bill window: it builds the header and money
 * fields, reacts to typing in the lines, and prepares the save. Typed line values pass through the
 * field handlers, which keep quantity, price, amount and second unit in step. On saving,
 * CheckBeforeSave checks the screen, completes the footer and copies the header into Rules, whose
 * hooks then do the writing. State steers much of this: 1 is a new bill, 2 an edited one. The
 * chosen codes sit in the Hint of the lookup fields, and CurStorageNo follows the header storage.
 */
#include "bills/preturn/uBillInT.h"

#include "bills/base/HeaderEntry.h"
#include "bills/base/HeaderPickers.h"
#include "bills/base/BillLineEntry.h"
#include "bills/base/BillStore.h"
#include "bills/base/MyEdit.h"
#include "bills/posting/ExportStock.h"
#include "bills/preturn/InputCostPrice.h"
#include "bills/preturn/PurchaseReturnChecks.h"
#include "bills/preturn/ReturnStockWarning.h"
#include "bills/preturn/uFindInbill.h"
#include "bills/purchase/PurchasePricing.h"
#include "bills/purchase/uSupplierDetail.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace bills {

using core::Session;

namespace {

const QString kQuantity = QStringLiteral("Quantity");
const QString kPrice = QStringLiteral("Price");
const QString kRebate = QStringLiteral("Rebate");
const QString kTaxRate = QStringLiteral("TaxRate");
const QString kSums = QStringLiteral("Sums");
const QString kTaxSums = QStringLiteral("TaxSums");
const QString kQtyUnit = QStringLiteral("QtyUnit");
const QString kQtyRate = QStringLiteral("QtyRate");
const QString kStorageNo = QStringLiteral("StorageNo");
const QString kStorageName = QStringLiteral("StorageName");
const QString kGoodsId = QStringLiteral("GoodsId");

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

} // namespace

TFrmBillInT::TFrmBillInT(QWidget* parent) : TMDIBaseBill(parent)
{
    // The base gets a pointer to Rules, so the header and pending stock rows that CheckBeforeSave
    // puts there later are what the posting hooks read.
    SetPostingRules(&Rules);
    setObjectName(QStringLiteral("FrmBillInT"));

    DateTime = new ui::DateEdit(Panel2);
    EditSupplier = HeaderLookup("Client");
    EditOperationer = HeaderLookup("Operationer");
    EditStorage = HeaderLookup("Storage");
    EditDept = new QLineEdit(Panel2);
    EditOriginal = new QLineEdit(Panel2);
    EditOriginal->setMaxLength(15);
    EditInno = new QLineEdit(Panel2);
    EditInno->setMaxLength(15);
    CmbPiao = new QComboBox(Panel2);
    CmbPiao->setEditable(true);
    CmbPiao->addItems({QStringLiteral("发票"), QStringLiteral("收据"), QStringLiteral("增值税发票")});
    EditRemark = new QLineEdit(Panel2);
    EditRemark->setMaxLength(200);
    SpeedButton1 = HeaderPickerButton(Panel2);
    SpeedButton2 = HeaderPickerButton(Panel2);
    SpeedButton3 = HeaderPickerButton(Panel2);
    SpeedButton6 = HeaderPickerButton(Panel2);

    framework::FieldGrid grid(Panel2, 4);
    grid.add(QStringLiteral("供应商:"), WithButton(EditSupplier, SpeedButton2));
    grid.add(QStringLiteral("日期:"), DateTime);
    grid.add(QStringLiteral("票 号:"), EditOriginal);
    grid.add(QStringLiteral("开票类型:"), CmbPiao);
    grid.add(QStringLiteral("业务员:"), WithButton(EditOperationer, SpeedButton1));
    grid.add(QStringLiteral("部门:"), WithButton(EditDept, SpeedButton6));
    grid.add(QStringLiteral("退货仓:"), WithButton(EditStorage, SpeedButton3));
    grid.add(QStringLiteral("进货单号:"), EditInno);
    grid.add(QStringLiteral("备  注:"), EditRemark, 3);

    const MoneyFooter money = BuildMoneyFooter(QStringLiteral("收款金额:"), QStringLiteral("请输入收款金额,切换键F8"),
                                               QStringLiteral("全收(&K)"), QStringLiteral("收款帐户:"));
    Edit3 = money.TaxTotal;
    EditDecSum = money.DecSum;
    EditPay = money.Pay;
    BtAllPay = money.AllPay;
    EditAccount = money.Account;
    SpeedButton4 = money.AccountButton;
    EditDecSum->setToolTip(QStringLiteral("请输入优惠金额"));
    BtAllPay->setToolTip(QStringLiteral("收全部款,快捷键[Alt+K]"));

    BtOrder->setText(QStringLiteral("调进货单(&O)"));
    BtData = new QPushButton(QStringLiteral("供应商(&Z)"), PanelBt);
    BtData->setToolTip(QStringLiteral("查看供应商资料"));
    BtData->setAutoDefault(false);
    ButtonRow()->insertWidget(ButtonRow()->indexOf(BtCopy), BtData);

    framework::ChainTabOrder({EditSupplier, DateTime, EditOriginal, CmbPiao, EditOperationer, EditDept, EditStorage,
                              EditInno, EditRemark});
    // Enter, Escape, the picker key and the arrow keys work in these fields only through
    // eventFilter, so a new header field has to be added here and in focusNext as well.
    for (QWidget* w : std::initializer_list<QWidget*>{DateTime, EditSupplier, EditOperationer, EditDept, EditStorage,
                                                      EditOriginal, EditInno, CmbPiao, EditRemark, EditDecSum, EditPay,
                                                      EditAccount})
        w->installEventFilter(this);

    ui::onEvent(BtData, &QPushButton::clicked, this, &TFrmBillInT::BtDataClick);
    ui::onEvent(BtOrder, &QPushButton::clicked, this, &TFrmBillInT::BtOrderClick);
    ui::onEvent(BtAllPay, &QPushButton::clicked, this, &TFrmBillInT::BtAllPayClick);
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmBillInT::SpeedButton1Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmBillInT::SpeedButton2Click);
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this, &TFrmBillInT::SpeedButton3Click);
    ui::onEvent(SpeedButton4, &QToolButton::clicked, this, &TFrmBillInT::SpeedButton4Click);
    ui::onEvent(SpeedButton6, &QToolButton::clicked, this, &TFrmBillInT::SpeedButton6Click);
    ui::onEvent(EditStorage, &TMyEdit::Exited, this, &TFrmBillInT::EditStorageExit);
    ui::onEvent(EditAccount, &QLineEdit::editingFinished, this, &TFrmBillInT::EditAccountExit);
    ui::onEvent(PopupMenu4, &QMenu::aboutToShow, this, &TFrmBillInT::PopupMenu4Popup);

    // The handler already on the grid is kept and runs first. If it refuses to let the cursor
    // leave the column, the stock check is skipped.
    auto colExit = DBGrid1->OnColExit;
    DBGrid1->OnColExit = [this, colExit](QObject* sender, bool& canExit, QString& err) {
        if (colExit) colExit(sender, canExit, err);
        if (!canExit) return;
        const db::Field* f = DBGrid1->SelectedField();
        if (f) {
            // The name is copied out so that the handler does not depend on the field pointer.
            const QString name = f->fieldName();
            ui::runHandler([this, name] { DBGrid1ColExit(name); });
        }
    };
}

TFrmBillInT::~TFrmBillInT() = default;

// ------------------------------------------------------------------------------- set-up, states

void TFrmBillInT::SetupForm()
{
    TMDIBaseBill::SetupForm();
    ReportFile = QStringLiteral("GoodsInT.rmf");
    HelpFile = QStringLiteral("jhthd.htm");
    LastEntryColumn = QStringLiteral("TaxRate");
    ReportClass = QStringLiteral("GoodsInT");
    PrintView = QStringLiteral("Queryinback");
    DateTime->setDate(Session().BusinessDate);
}

void TFrmBillInT::clearHeader()
{
    DateTime->setDate(Session().BusinessDate);
    for (TMyEdit* e : {EditSupplier, EditOperationer, EditStorage}) e->SetCodeAndName(QString(), QString());
    for (QLineEdit* e : {EditOriginal, EditInno, EditPay, EditAccount, EditDecSum, EditDept, EditRemark}) e->clear();
    CmbPiao->setCurrentIndex(-1);
    // The combo is editable, so text that was typed rather than picked from the list has to be
    // emptied as well as the selection.
    CmbPiao->setEditText(QString());
}

void TFrmBillInT::SetBrowseControls()
{
    TMDIBaseBill::SetBrowseControls();
    // These two are enabled after the base call, so that they stay usable in browse state whatever
    // the base did to them.
    EditAccount->setEnabled(true);
    SpeedButton4->setEnabled(true);
    clearHeader();
}

void TFrmBillInT::BtAddClick()
{
    TMDIBaseBill::BtAddClick();
    // The base may return without having started a new bill; the header on screen must then stay
    // as it is.
    if (State != 1) return;
    clearHeader();
    Edit3->clear();
    TakeDefaultStorage(EditStorage);
    EditSupplier->setFocus(Qt::OtherFocusReason);
}

void TFrmBillInT::BtEditClick()
{
    // The check comes before the base call, so a red bill is dealt with before the window enters
    // edit state.
    RefuseRedBill(QStringLiteral("此单是红冲单,不能修改!"));
    TMDIBaseBill::BtEditClick();
    if (State == 2) EditSupplier->setFocus(Qt::OtherFocusReason);
}

void TFrmBillInT::BtCopyClick()
{
    if (!AdoqBillMast.isActive()) return;
    RefuseRedBill(QStringLiteral("此单是红冲单,无法复制!"));
    TMDIBaseBill::BtCopyClick();
}

void TFrmBillInT::BtSaveClick()
{
    // Lines without a storage are filled before the base starts saving. The print queries are
    // prepared again afterwards because they read the bill from its tables, not from the screen.
    FillEmptyLineStorage();
    TMDIBaseBill::BtSaveClick();
    PreparePrint();
}

void TFrmBillInT::ShowMaster()
{
    TMDIBaseBill::ShowMaster();
    const BillRecord m = ShownMaster();
    // Set before the rest because the print query and the lookup of a stored line's quantity find
    // the bill by this number.
    CurBillNo = m.text(QStringLiteral("BillNo"));
    DateTime->setDate(db::dateTimeFromSql(m.value(QStringLiteral("Dates"))).date());
    EditOriginal->setText(m.text(QStringLiteral("OriginalNo")));
    EditInno->setText(m.text(QStringLiteral("BillInno")));
    EditAccount->setText(m.text(QStringLiteral("AccountNo")));
    EditAccount->setEnabled(true);
    SpeedButton4->setEnabled(true);
    EditPay->setText(shownNumber(m.value(QStringLiteral("PaySum"))));
    CmbPiao->setEditText(m.text(QStringLiteral("FormType")));
    EditDecSum->setText(shownNumber(m.value(QStringLiteral("DecSum"))));
    EditDept->setText(m.text(QStringLiteral("Department")));
    EditRemark->setText(m.text(QStringLiteral("Remark")));
    const QString supplier = m.text(QStringLiteral("Supplier"));
    const QString clerk = m.text(QStringLiteral("Operationer"));
    // The master row supplies only the codes of supplier and clerk; the names are looked up now,
    // so a renamed supplier shows under the current name.
    EditSupplier->SetCodeAndName(supplier, nameOf("Client", supplier));
    EditOperationer->SetCodeAndName(clerk, nameOf("Operationer", clerk));
    ShowBillMarks(m, EditStorage);
}

void TFrmBillInT::PreparePrint()
{
    PrintView = QStringLiteral("Queryinback");
    TMDIBaseBill::PreparePrint();
    ADOqPrint.close();
    // Grouping gives a single row per bill with the line totals summed. A supplier or clerk that
    // is no longer on file leaves its columns empty instead of dropping the row, while a bill
    // without lines yields no row because its lines are joined strictly.
    ADOqPrint.setSql(
        QStringLiteral("SELECT m.BillNo AS 单号, m.Dates AS 录单日期, c.Name AS 供应商, o.Name AS 业务员, "
                       "m.OriginalNo AS 票号, SUM(d.Quantity) AS 总数量, SUM(d.Sums) AS 总金额, m.Operator AS 操作员, "
                       "m.AccountNo AS 退货帐号, m.BillInno AS 进货单号, m.Department AS 部门, m.Remark AS 备注, "
                       "m.DecSum AS 优惠金额, c.Addr AS 地址, c.Tel AS 电话 "
                       "FROM GoodsInT m JOIN DetailGsInT d ON d.BillNo = m.BillNo "
                       "LEFT JOIN Operationer o ON o.Id = m.Operationer LEFT JOIN Client c ON c.Id = m.Supplier "
                       "WHERE m.BillNo = :BillNo "
                       "GROUP BY m.BillNo, m.Dates, c.Name, o.Name, m.OriginalNo, m.Operator, m.AccountNo, m.BillInno, "
                       "m.Department, m.Remark, m.DecSum, c.Addr, c.Tel"),
        {{QStringLiteral(":BillNo"), CurBillNo}});
}

// ------------------------------------------------------------------------------- lines

QString TFrmBillInT::lineText(const char* field) const
{
    // A closed line set or an absent column reads as empty text, so callers need only test for
    // emptiness.
    const db::Field* f = AdoqBillDlt.isActive() ? AdoqBillDlt.findField(QString::fromLatin1(field)) : nullptr;
    return f ? f->asString() : QString();
}

void TFrmBillInT::BindLineFields()
{
    TMDIBaseBill::BindLineFields();
    auto bind = [this](const QString& name, void (TFrmBillInT::*handler)(db::Field&, const QString&)) {
        // A column that the opened line set does not have is skipped.
        if (db::Field* f = AdoqBillDlt.findField(name))
            f->onSetText = [this, handler](db::Field& field, const QString& text) { (this->*handler)(field, text); };
    };
    // The four figures that determine the amount share one handler, which tells them apart by
    // field name where that matters.
    for (const QString& name : {kQuantity, kPrice, kRebate, kTaxRate}) bind(name, &TFrmBillInT::AdoqBillDltQuantitySetText);
    bind(kSums, &TFrmBillInT::AdoqBillDltSumsSetText);
    bind(kQtyUnit, &TFrmBillInT::AdoqBillDltQtyUnitSetText);
    bind(kStorageNo, &TFrmBillInT::AdoqBillDltStorageNoSetText);
    bind(kStorageName, &TFrmBillInT::AdoqBillDltStorageNoSetText);
}

void TFrmBillInT::FillDefaultPrice()
{
    const core::TAcctSettings& s = Session().AcctSettings;
    db::DataSet& ds = AdoqBillDlt;
    if (!ds.isEditing()) ds.edit();
    // The supplier's code decides the price rule, so the supplier has to be resolved before goods
    // are put on a line; a typed name without a code is not used here.
    const PurchaseDefaultPrice d =
        DefaultPurchasePrice(business(), EditSupplier->Hint, ds.fieldByName(kGoodsId).asString(), s);
    // When the rule names no price the line keeps the one it has, but discount factor and tax rate
    // are replaced in either case.
    if (d.HasPrice) ds.fieldByName(kPrice).setValue(d.Price);
    ds.fieldByName(kRebate).setValue(d.Rebate);
    ds.fieldByName(kTaxRate).setValue(s.TaxRate);
    setField(ds, QStringLiteral("CostPrice"), 0);
    setField(ds, kStorageNo, EditStorage->Hint);
    // The name goes in only together with a code; otherwise unresolved text from the header would
    // stand on the line as a storage name without a number.
    setField(ds, kStorageName, EditStorage->Hint.isEmpty() ? QString() : EditStorage->text());
}

void TFrmBillInT::recomputeCurrentLine(bool quantityEntered)
{
    const core::TAcctSettings& s = Session().AcctSettings;
    db::DataSet& ds = AdoqBillDlt;
    PurchaseLineAmounts l; // a return carries no freight
    l.Quantity = ds.fieldByName(kQuantity).asFloat();
    l.Price = ds.fieldByName(kPrice).asFloat();
    l.Rebate = ds.fieldByName(kRebate).asFloat();
    l.TaxRate = ds.fieldByName(kTaxRate).asFloat();
    ComputeLineAmounts(l, s);
    ds.fieldByName(kSums).setValue(l.Sums);
    ds.fieldByName(kTaxSums).setValue(l.TaxSums);
    const double rate = ds.findField(kQtyRate) ? ds.fieldByName(kQtyRate).asFloat() : 0.0;
    // The second unit is refreshed only when the quantity itself was entered, as a new price or
    // tax rate does not change it. A rate of 0, or no rate column, means there is no second unit
    // to fill.
    if (quantityEntered && rate != 0) setField(ds, kQtyUnit, SecondUnitQuantity(l.Quantity, rate, s));
}

void TFrmBillInT::AdoqBillDltQuantitySetText(db::Field& field, const QString& text)
{
    db::DataSet& ds = *field.dataSet();
    if (!ds.isEditing()) ds.edit();
    storeTyped(field, text);
    // Empty figures become 0 before the calculation, so the stored line has no nulls among the
    // values its amount was worked out from.
    for (const QString& name : {kQuantity, kPrice, kRebate, kTaxRate})
        if (ds.fieldByName(name).isNull()) ds.fieldByName(name).setValue(0);
    recomputeCurrentLine(field.fieldName().compare(kQuantity, Qt::CaseInsensitive) == 0);
}

// Works the price back from a typed amount and leaves that amount alone. Recomputing it from the
// price could shift it: 100 for 3 pieces has no exact decimal price, and 33.33 times 3 is only
// 99.99.
void TFrmBillInT::AdoqBillDltSumsSetText(db::Field& field, const QString& text)
{
    db::DataSet& ds = *field.dataSet();
    if (!ds.isEditing()) ds.edit();
    storeTyped(field, text);
    // Without a quantity there is nothing to divide by, so the amount is stored and the price
    // stays; an emptied amount leaves the price alone too.
    if (ds.fieldByName(kQuantity).isNull() || ds.fieldByName(kQuantity).asFloat() == 0 || field.isNull()) return;
    PurchaseLineAmounts l;
    l.Quantity = ds.fieldByName(kQuantity).asFloat();
    l.Price = ds.fieldByName(kPrice).asFloat();
    l.Rebate = ds.fieldByName(kRebate).asFloat();
    l.TaxRate = ds.fieldByName(kTaxRate).asFloat();
    l.Sums = field.asFloat();
    if (PriceFromAmount(l, Session().AcctSettings)) ds.fieldByName(kPrice).setValue(l.Price);
}

void TFrmBillInT::AdoqBillDltQtyUnitSetText(db::Field& field, const QString& text)
{
    db::DataSet& ds = *field.dataSet();
    if (!ds.isEditing()) ds.edit();
    storeTyped(field, text);
    if (ds.fieldByName(kGoodsId).asString().isEmpty()) return;
    if (field.isNull()) field.setValue(0);
    const double rate = ds.findField(kQtyRate) ? ds.fieldByName(kQtyRate).asFloat() : 0.0;
    // The converted quantity goes through the quantity handler as if typed, so amount and tax
    // follow. With a rate other than 0, that handler also writes the second unit back from the
    // converted quantity, which can replace the number just typed.
    AdoqBillDltQuantitySetText(ds.fieldByName(kQuantity),
                               sys::floatToStr(QuantityFromSecondUnit(field.asFloat(), rate, Session().AcctSettings)));
}

void TFrmBillInT::AdoqBillDltStorageNoSetText(db::Field& field, const QString& text)
{
    LineStorageSetText(field, text);
}

void TFrmBillInT::DBGrid1ColExit(const QString& fieldName)
{
    // Only leaving the quantity column triggers the check, and only while a bill is being entered
    // or edited.
    if (fieldName.compare(kQuantity, Qt::CaseInsensitive) != 0 || State == 0) return;
    const QString goods = lineText("GoodsId");
    if (goods.isEmpty()) return;
    const core::TAcctSettings& s = Session().AcctSettings;
    db::Connection& c = business();
    const QVariant stock = c.scalar(QStringLiteral("SELECT Quantity FROM GoodsStock WHERE GoodsId = :g AND StorageNo = :s"),
                                    {{QStringLiteral(":g"), goods}, {QStringLiteral(":s"), CurStorageNo}});
    double stored = 0;
    const QString id = lineText("Id");
    // A line added during the edit has no Id yet and took nothing out, so its stored quantity
    // stays 0. For a stored line of 3 with 5 left in stock, up to 8 passes without a warning.
    if (State == 2 && !id.isEmpty())
        stored = c.scalar(QStringLiteral("SELECT Quantity FROM DetailGsInT WHERE BillNo = :b AND Id = :id"),
                          {{QStringLiteral(":b"), CurBillNo}, {QStringLiteral(":id"), id}})
                     .toDouble();
    // A null result counts as no stock row, which gets a different text from a row whose quantity
    // is merely too small.
    const QString warning = ReturnStockWarning(goods, AdoqBillDlt.fieldByName(kQuantity).asFloat(), !stock.isNull(),
                                               stock.toDouble(), stored, State == 2, s);
    if (warning.isEmpty()) return;
    // The setting chooses between a notice and an error box; in both cases the quantity stays as
    // entered.
    if (s.IfExcess)
        core::ShowInfo(warning);
    else
        ui::showError(warning);
}

void TFrmBillInT::DBSumList1SumListChanged()
{
    Edit3->setText(sys::floatToStr(core::RoundHalfAway(Session().AcctSettings.SumDeci, DBSumList1->SumValue(kTaxSums))));
}

void TFrmBillInT::BtAllPayClick()
{
    PayWholeAmount();
}

void TFrmBillInT::PopupMenu4Popup()
{
    ShowLineStock(EditStorage);
}

// ------------------------------------------------------------------------------- save

void TFrmBillInT::takeHeader()
{
    // Called at the end of CheckBeforeSave, since the total is read from Edit2, which has to be
    // recalculated first. Discount and refund are passed on as text, and the source bill number
    // untrimmed, because Rules does its own trimming and upper-casing in SourceBill.
    PurchaseReturnHeader& h = Rules.Header;
    h.Dates = DateTime->date();
    h.Supplier = EditSupplier->Hint;
    h.SupplierName = nameOf("Client", h.Supplier);
    h.Clerk = EditOperationer->Hint;
    h.ClerkName = nameOf("Operationer", h.Clerk);
    h.OriginalNo = EditOriginal->text().trimmed();
    h.BillInno = EditInno->text();
    h.FormType = CmbPiao->currentText().trimmed();
    h.Department = EditDept->text().trimmed();
    h.Remark = EditRemark->text();
    h.DecSumText = EditDecSum->text();
    h.PayText = EditPay->text();
    h.AccountNo = EditAccount->text().trimmed();
    h.TotalSum = typed(Edit2->text());
    h.StorageNo = EditStorage->Hint;
    // The name is looked up from the code, so text left in the field cannot get into the posted
    // rows.
    h.StorageName = nameOf("Storage", h.StorageNo);
    h.CurrentGoodsName = lineText("GoodsName");
}

// Gathers the screen into one input, has it checked, and only after a pass changes the footer and
// Rules. A false result therefore leaves the footer texts and the header in Rules untouched.
bool TFrmBillInT::CheckBeforeSave()
{
    PurchaseReturnCheckInput in;
    in.Dates = DateTime->date();
    // A supplier typed but not resolved is passed on as its text, so the check can tell it from an
    // empty field.
    in.Supplier = EditSupplier->Hint.isEmpty() ? EditSupplier->text() : EditSupplier->Hint;
    in.PayText = EditPay->text();
    in.AccountNo = EditAccount->text();
    // Trimmed and upper-cased just as Rules does it, so check and posting look for the same
    // purchase bill.
    in.SourceBill = EditInno->text().trimmed().toUpper();
    in.StoredBillNo = State == 2 ? CurBillNo : QString();
    in.Lines = ScreenLines();
    // A line without a storage is checked against the header storage. This fills the copy used for
    // the check, not the rows in the grid.
    for (BillRecord& l : in.Lines)
        if (l.text(kStorageNo).isEmpty()) l.set(kStorageNo, CurStorageNo);
    // Collected in a local list first; Rules receives it only after the check has passed.
    QList<PendingStockRow> pending;
    // Lets the check ask for a cost price in the middle of its run. A cancelled dialog returns no
    // value, which differs from an entered price of 0.
    auto ask = [this](const QString& goods, const QString& storage) -> std::optional<double> {
        TFrmInputCostPrice dialog(this);
        dialog.EditGoods->setText(goods);
        dialog.EditStorage->setText(storage);
        ui::DialogService::exec(&dialog);
        if (!dialog.Confirmed) return std::nullopt;
        return dialog.EnteredPrice;
    };
    if (!CheckPurchaseReturn(business(), *StockPoster, in, ask, pending)) return false;
    // The total is added up again from the lines that were checked, so the header amount does not
    // depend on what the footer last showed.
    double total = 0;
    for (const BillRecord& l : in.Lines) total += l.number(kSums);
    Edit2->setText(sys::floatToStr(core::RoundHalfAway(Session().AcctSettings.SumDeci, total)));
    // Empty money fields become 0 here, before takeHeader reads the discount and refund texts.
    if (Edit3->text().trimmed().isEmpty()) Edit3->setText(QStringLiteral("0"));
    if (EditDecSum->text().trimmed().isEmpty()) EditDecSum->setText(QStringLiteral("0"));
    if (EditPay->text().trimmed().isEmpty()) EditPay->setText(QStringLiteral("0"));
    takeHeader();
    // Replaces whatever an earlier save attempt left behind, so old stock rows are not created by
    // a later save.
    Rules.PendingStockRows = pending;
    return true;
}

// ------------------------------------------------------------------------------- header entry

void TFrmBillInT::SpeedButton2Click()
{
    PickSupplierInto(EditSupplier);
}

void TFrmBillInT::SpeedButton1Click()
{
    PickStaffInto(EditOperationer, EditDept);
}

void TFrmBillInT::SpeedButton6Click()
{
    PickDepartmentInto(EditDept);
}

void TFrmBillInT::SpeedButton3Click()
{
    PickStorageInto(EditStorage);
}

void TFrmBillInT::SpeedButton4Click()
{
    PickAccountInto(EditAccount);
}

void TFrmBillInT::EditStorageExit()
{
    // Blank line storages in the check and the stock lookup on leaving a quantity use this copy,
    // not the field, so each way of changing the header storage must end here.
    CurStorageNo = EditStorage->Hint;
}

void TFrmBillInT::EditAccountExit()
{
    DropUnknownAccount(EditAccount);
}

bool TFrmBillInT::lookupOrPick(TMyEdit* edit, const QString& sql, void (TFrmBillInT::*picker)())
{
    return LookupOrPick(edit, sql, [this, picker] { (this->*picker)(); });
}

void TFrmBillInT::focusNext(QWidget* from, bool forward)
{
    // The list order is the order in which Enter and the arrow keys move. The null entry parts the
    // header fields from the money fields of the footer.
    const QList<QWidget*> order{EditSupplier, DateTime, EditOriginal, CmbPiao,   EditOperationer, EditDept, EditStorage,
                                EditInno,     EditRemark, nullptr,    EditDecSum, EditPay,        EditAccount};
    StepFocus(order, from, forward);
}

// Handles the keys of the header and money fields, while other events go to the base. A key that
// was used here returns true, so the field itself does not see it as well.
bool TFrmBillInT::eventFilter(QObject* watched, QEvent* event)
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
        if (w == EditSupplier || w == EditOperationer || w == EditStorage || w == EditAccount) {
            // The picker key is tested before Enter and leaves the focus where it is, whereas
            // Enter resolves the typed text and moves on.
            if (isPickerKey(e)) {
                if (w == EditSupplier) SpeedButton2Click();
                else if (w == EditOperationer) SpeedButton1Click();
                else if (w == EditStorage) SpeedButton3Click();
                else SpeedButton4Click();
                handled = true;
                return;
            }
            if (isEnter(key)) {
                if (w == EditSupplier)
                    lookupOrPick(EditSupplier, QStringLiteral("SELECT Id, Name FROM Client WHERE Id = :t OR Name = :t"),
                                 &TFrmBillInT::SpeedButton2Click);
                else if (w == EditOperationer) {
                    // The department follows the clerk only when the lookup succeeds; a failed one
                    // leaves the department as it was.
                    if (lookupOrPick(EditOperationer,
                                     QStringLiteral("SELECT Id, Name FROM Operationer WHERE Id = :t OR Name = :t"),
                                     &TFrmBillInT::SpeedButton1Click))
                        EditDept->setText(departmentOf(EditOperationer->Hint));
                } else if (w == EditStorage) {
                    lookupOrPick(EditStorage, QStringLiteral("SELECT Id, Name FROM Storage WHERE Id = :t OR Name = :t"),
                                 &TFrmBillInT::SpeedButton3Click);
                    // Called directly so that CurStorageNo matches the storage just resolved
                    // before the focus moves on.
                    EditStorageExit();
                } else
                    EditAccountExit();
                focusNext(w, true);
                handled = true;
                return;
            }
        }
        if (w == EditRemark && isEnter(key)) {
            focusNext(EditRemark);
            handled = true;
            return;
        }
        // Down acts like Enter without a lookup, and Up goes back. Both are used up here, so they
        // do not step through the invoice types or change the date.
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

// ------------------------------------------------------------------------------- dialogs

void TFrmBillInT::BtOrderClick()
{
    EditInno->setFocus(Qt::OtherFocusReason);
    TFrmFindInBill finder(this);
    // Supplier fields go both ways: they preset the search and afterwards hold the supplier of the
    // bill that was picked.
    finder.SupplierId = EditSupplier->Hint;
    finder.SupplierName = EditSupplier->Hint.isEmpty() ? QString() : EditSupplier->text();
    ui::DialogService::exec(&finder);
    // No bill picked means the dialog was left without a choice, and header and lines stay as they
    // were.
    if (finder.SelectedBillNo.isEmpty() || !AdoqBillDlt.isActive()) return;
    EditInno->setText(finder.SelectedBillNo);
    EditSupplier->SetCodeAndName(finder.SupplierId, finder.SupplierName);
    // Lines entered and not saved give way to the lines taken over.
    OpenLines();
    // InLineId has to stay in this list, as it ties a return line to the exact purchase line.
    // Without it the posting rules fall back to the first line of the same goods that still has
    // something to return. The callback sends values through the quantity handler so that the
    // amounts are worked out as for typed input.
    AppendTickedLines(finder.AdoqLines,
                      {"GoodsId", "GoodsName", "Unit", "Standard", "Model", "StorageNo", "Price", "Rebate", "TaxRate",
                       "Factory", "Brand", "Unit1", "QtyRate", "InLineId"},
                      [this](db::Field& f, const QString& text) { AdoqBillDltQuantitySetText(f, text); });
    EditInno->setFocus(Qt::OtherFocusReason);
}

void TFrmBillInT::BtDataClick()
{
    TFrmSupplierDetail dialog(this);
    // The field may hold a typed code that has not been resolved yet, so both text and stored code
    // are tried and the typed one wins: with A02 typed over a stored A01, A02 is shown if it
    // exists.
    db::Statement st(business(), QStringLiteral("SELECT Id, Name, Contact, Tel, Fax, Addr, Bank, BankNo, TaxNo, Remarks "
                                                "FROM Client WHERE Id = :t OR Id = :h ORDER BY Id = :t DESC LIMIT 1"));
    st.bind(QStringLiteral(":t"), EditSupplier->text());
    st.bind(QStringLiteral(":h"), EditSupplier->Hint);
    if (st.step()) {
        dialog.SupplierCode = st.value(0).toString();
        dialog.ShowSupplier(st.value(1).toString(), st.value(2).toString(), st.value(3).toString(),
                            st.value(4).toString(), st.value(5).toString(), st.value(6).toString(),
                            st.value(7).toString(), st.value(8).toString(), st.value(9).toString());
    }
    // Ends the read before the dialog opens, so the query is not held open for as long as the
    // dialog stays up. If no supplier was found, the dialog still opens, without details.
    st.reset();
    ui::DialogService::exec(&dialog);
}

} // namespace bills
