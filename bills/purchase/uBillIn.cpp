/*
 * Runs the entry window for purchase bills on top of the shared bill window. Typed quantities,
 * prices, discounts, tax rates and freight pass through one field handler that stores the value
 * and recalculates the line; the price dialog, the order import and the whole-bill discount use it
 * too. Lookup fields keep their code in Hint, which is what queries and saving read.
 * CheckBeforeSave validates the screen, fixes the total and only then copies the header into
 * Rules.Header for the posting hooks. State is 1 for a new bill and 2 for a stored one being
 * edited.
 */
#include "bills/purchase/uBillIn.h"

#include "bills/base/HeaderEntry.h"
#include "bills/base/HeaderPickers.h"
#include "bills/base/BillLineEntry.h"
#include "bills/base/BillStore.h"
#include "bills/base/MyEdit.h"
#include "bills/posting/ExportStock.h"
#include "bills/purchase/PurchaseChecks.h"
#include "bills/purchase/PurchasePricing.h"
#include "bills/purchase/uAboutPrice.h"
#include "bills/purchase/uPayProc.h"
#include "bills/purchase/uSelectInOrder.h"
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
#include "platform/ui/NumberBox.h"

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
const QString kFare = QStringLiteral("ysFare");
const QString kSums = QStringLiteral("Sums");
const QString kTaxSums = QStringLiteral("TaxSums");
const QString kQtyUnit = QStringLiteral("QtyUnit");
const QString kQtyRate = QStringLiteral("QtyRate");
const QString kStorageNo = QStringLiteral("StorageNo");
const QString kStorageName = QStringLiteral("StorageName");
const QString kGoodsId = QStringLiteral("GoodsId");
const QString kGoodsName = QStringLiteral("GoodsName");

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

} // namespace

TFrmBillIn::TFrmBillIn(QWidget* parent) : TMDIBaseBill(parent)
{
    // The save works through these rules, and they read Rules.Header; takeHeader has to fill it
    // before anything is written.
    SetPostingRules(&Rules);
    setObjectName(QStringLiteral("FrmBillIn"));
    DateTime = new ui::DateEdit(Panel2);
    EditSupplier = HeaderLookup("Client");
    EditOperationer = HeaderLookup("Operationer");
    EditStorage = HeaderLookup("Storage");
    EditDept = new QLineEdit(Panel2);
    EditOriginal = new QLineEdit(Panel2);
    EditOriginal->setMaxLength(15);
    CmbPiao = new QComboBox(Panel2);
    CmbPiao->setEditable(true);
    CmbPiao->addItems({QStringLiteral("发票"), QStringLiteral("收据"), QStringLiteral("增值税发票")});
    EditZhe = new QLineEdit(Panel2);
    ui::GuardNumberBox(EditZhe);
    EditRemark = new QLineEdit(Panel2);
    EditRemark->setMaxLength(200);
    lbqk = new QLabel(QStringLiteral("供应商欠付："), Panel2);
    lbqk->setStyleSheet(QStringLiteral("color: red;"));
    lbqk->hide();
    SpeedButton1 = HeaderPickerButton(Panel2);
    SpeedButton2 = HeaderPickerButton(Panel2);
    SpeedButton3 = HeaderPickerButton(Panel2);
    SpeedButton6 = HeaderPickerButton(Panel2);

    framework::FieldGrid grid(Panel2, 4);
    grid.add(QStringLiteral("供应商:"), WithButton(EditSupplier, SpeedButton2));
    grid.add(QStringLiteral("日期:"), DateTime);
    grid.add(QStringLiteral("票  号:"), EditOriginal);
    grid.add(QStringLiteral("开票类型:"), CmbPiao);
    grid.add(QStringLiteral("业务员:"), WithButton(EditOperationer, SpeedButton1));
    grid.add(QStringLiteral("部门:"), WithButton(EditDept, SpeedButton6));
    grid.add(QStringLiteral("仓  库:"), WithButton(EditStorage, SpeedButton3));
    auto* zhe = new QHBoxLayout;
    zhe->setSpacing(2);
    zhe->addWidget(EditZhe, 1);
    zhe->addWidget(new QLabel(QStringLiteral("%"), Panel2));
    grid.add(QStringLiteral("整单折扣:"), zhe);
    grid.add(QStringLiteral("备  注:"), EditRemark, 3);
    grid.addWide(lbqk, 1);

    const MoneyFooter money = BuildMoneyFooter(QStringLiteral("付款金额:"), QStringLiteral("请输入付款金额,切换键F8"),
                                               QStringLiteral("全付(&K)"), QStringLiteral("付款帐户:"));
    Edit3 = money.TaxTotal;
    EditDecSum = money.DecSum;
    EditPay = money.Pay;
    BtAllPay = money.AllPay;
    EditAccount = money.Account;
    SpeedButton4 = money.AccountButton;

    BtPayProc = new QPushButton(QStringLiteral("查看付款(&L)"), PanelBt);
    BtPayProc->setToolTip(QStringLiteral("查看本单付款,快捷键[Alt+L]"));
    BtData = new QPushButton(QStringLiteral("供应商(&Z)"), PanelBt);
    BtData->setToolTip(QStringLiteral("查看供应商资料"));
    Btprice = new QPushButton(QStringLiteral("参考价"), PanelBt);
    for (QPushButton* b : {BtPayProc, BtData, Btprice}) {
        b->setAutoDefault(false);
        // BtCopy's place is looked up anew each time, so each button lands directly before it and
        // the three keep the order of this list.
        ButtonRow()->insertWidget(ButtonRow()->indexOf(BtCopy), b);
    }

    framework::ChainTabOrder({EditSupplier, DateTime, EditOriginal, CmbPiao, EditOperationer, EditDept, EditStorage,
                              EditZhe, EditRemark});
    // The filter gives these fields their Enter, arrow and picker keys in eventFilter; a new
    // header field needs an entry here, a branch there and a place in focusNext's list to take
    // part.
    for (QWidget* w : std::initializer_list<QWidget*>{DateTime, EditSupplier, EditOperationer, EditDept, EditStorage,
                                                      EditOriginal, CmbPiao, EditZhe, EditRemark, EditDecSum, EditPay,
                                                      EditAccount})
        w->installEventFilter(this);

    ui::onEvent(BtPayProc, &QPushButton::clicked, this, &TFrmBillIn::BtPayProcClick);
    ui::onEvent(BtData, &QPushButton::clicked, this, &TFrmBillIn::BtDataClick);
    ui::onEvent(Btprice, &QPushButton::clicked, this, &TFrmBillIn::BtpriceClick);
    ui::onEvent(BtOrder, &QPushButton::clicked, this, &TFrmBillIn::BtOrderClick);
    ui::onEvent(BtAllPay, &QPushButton::clicked, this, &TFrmBillIn::BtAllPayClick);
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmBillIn::SpeedButton1Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmBillIn::SpeedButton2Click);
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this, &TFrmBillIn::SpeedButton3Click);
    ui::onEvent(SpeedButton4, &QToolButton::clicked, this, &TFrmBillIn::SpeedButton4Click);
    ui::onEvent(SpeedButton6, &QToolButton::clicked, this, &TFrmBillIn::SpeedButton6Click);
    ui::onEvent(EditSupplier, &TMyEdit::Exited, this, &TFrmBillIn::EditSupplierExit);
    ui::onEvent(EditStorage, &TMyEdit::Exited, this, &TFrmBillIn::EditStorageExit);
    ui::onEvent(EditAccount, &QLineEdit::editingFinished, this, &TFrmBillIn::EditAccountExit);
    ui::onEvent(EditZhe, &QLineEdit::editingFinished, this, &TFrmBillIn::EditZheExit);
    ui::onEvent(PopupMenu4, &QMenu::aboutToShow, this, &TFrmBillIn::PopupMenu4Popup);

}

TFrmBillIn::~TFrmBillIn() = default;

// ------------------------------------------------------------------------------- set-up, states

void TFrmBillIn::SetupForm()
{
    TMDIBaseBill::SetupForm();
    ReportFile = QStringLiteral("GoodsIn.rmf");
    LastEntryColumn = QStringLiteral("TaxRate");
    ReportClass = QStringLiteral("GoodsIn");
    DateTime->setDate(Session().BusinessDate);
}

void TFrmBillIn::clearHeader()
{
    DateTime->setDate(Session().BusinessDate);
    for (TMyEdit* e : {EditSupplier, EditOperationer, EditStorage}) e->SetCodeAndName(QString(), QString());
    for (QLineEdit* e : {EditOriginal, EditPay, EditAccount, EditZhe, EditDecSum, EditDept, EditRemark}) e->clear();
    CmbPiao->setCurrentIndex(-1);
    CmbPiao->setEditText(QString());
    lbqk->hide();
}

void TFrmBillIn::SetBrowseControls()
{
    // The base sets its controls first, so enabling the account field and its button here has the
    // last word.
    TMDIBaseBill::SetBrowseControls();
    EditAccount->setEnabled(true);
    SpeedButton4->setEnabled(true);
    clearHeader();
}

void TFrmBillIn::BtAddClick()
{
    TMDIBaseBill::BtAddClick();
    // The base may decline to start a new bill; the header on screen is then left as it is.
    if (State != 1) return;
    EditAccount->setEnabled(true);
    SpeedButton4->setEnabled(true);
    clearHeader();
    Edit3->clear();
    // Has to follow clearHeader, which blanks the storage field.
    TakeDefaultStorage(EditStorage);
    EditSupplier->setFocus(Qt::OtherFocusReason);
}

void TFrmBillIn::BtEditClick()
{
    // No result is tested here, so a refusal can stop the edit only by leaving through an
    // exception, before the base method runs.
    RefuseRedBill(QStringLiteral("此单是红冲单,不能修改!"));
    TMDIBaseBill::BtEditClick();
    EditSupplier->setFocus(Qt::OtherFocusReason);
}

void TFrmBillIn::BtCopyClick()
{
    if (!AdoqBillMast.isActive()) return;
    RefuseRedBill(QStringLiteral("此单是红冲单,无法复制!"));
    TMDIBaseBill::BtCopyClick();
}

void TFrmBillIn::BtDeleteClick()
{
    RefuseRedBill(QStringLiteral("此单是红冲单,不能删除!"));
    TMDIBaseBill::BtDeleteClick();
}

void TFrmBillIn::BtSaveClick()
{
    // CheckPurchaseBill refuses a line of stocked goods without a storage, so the gaps are filled
    // before the base starts the save.
    FillEmptyLineStorage();
    TMDIBaseBill::BtSaveClick();
}

void TFrmBillIn::ShowMaster()
{
    TMDIBaseBill::ShowMaster();
    const BillRecord m = ShownMaster();
    DateTime->setDate(db::dateTimeFromSql(m.value(QStringLiteral("Dates"))).date());
    EditOriginal->setText(m.text(QStringLiteral("OriginalNo")));
    EditAccount->setText(m.text(QStringLiteral("AccountNo")));
    EditPay->setText(shownNumber(m.value(QStringLiteral("PaySum"))));
    CmbPiao->setEditText(m.text(QStringLiteral("FormType")));
    EditZhe->setText(shownNumber(m.value(QStringLiteral("AZhe"))));
    EditDecSum->setText(shownNumber(m.value(QStringLiteral("DecSum"))));
    EditDept->setText(m.text(QStringLiteral("Department")));
    EditRemark->setText(m.text(QStringLiteral("Remark")));
    const QString supplier = m.text(QStringLiteral("Supplier"));
    const QString clerk = m.text(QStringLiteral("Operationer"));
    EditSupplier->SetCodeAndName(supplier, nameOf("Client", supplier));
    EditOperationer->SetCodeAndName(clerk, nameOf("Operationer", clerk));
    ShowBillMarks(m, EditStorage);
    // The owed figure is worked out only for a new bill, so one left from earlier entry must not
    // stand beside a stored bill.
    lbqk->hide();
}

void TFrmBillIn::PreparePrint()
{
    PrintView = QStringLiteral("Queryindlt");
    TMDIBaseBill::PreparePrint();
    ADOqPrint.close();
    // The result is one row for the bill: the master columns are in GROUP BY and the lines are
    // summed. The left joins keep a bill whose clerk or supplier has no row, while the inner join
    // gives nothing for a bill without lines.
    ADOqPrint.setSql(
        QStringLiteral(
            "SELECT m.BillNo AS 单号, m.Dates AS 录单日期, c.Name AS 供应商, o.Name AS 业务员, m.OriginalNo AS 票号, "
            "m.PaySum AS 付款额, m.AccountNo AS 付款帐号, SUM(d.Quantity) AS 总数量, SUM(d.Sums) AS 总金额, "
            "m.Operator AS 操作员, c.Tel AS 电话, c.Addr AS 地址, m.DecSum AS 优惠金额, m.Department AS 部门, "
            "m.Remark AS 备注, c.Contact AS 联系人, c.Fax AS 传真, m.Lastnotpay AS 供应商欠付 "
            "FROM GoodsIn m JOIN DetailGsIn d ON d.BillNo = m.BillNo "
            "LEFT JOIN Operationer o ON o.Id = m.Operationer LEFT JOIN Client c ON c.Id = m.Supplier "
            "WHERE m.BillNo = :BillNo "
            "GROUP BY m.BillNo, m.Dates, c.Name, o.Name, m.OriginalNo, m.PaySum, m.AccountNo, m.Operator, c.Tel, "
            "c.Addr, m.DecSum, m.Department, m.Remark, c.Contact, c.Fax, m.Lastnotpay"),
        {{QStringLiteral(":BillNo"), CurBillNo}});
}

// ------------------------------------------------------------------------------- lines

QString TFrmBillIn::lineText(const char* field) const
{
    // Gives an empty text when the set is closed or lacks the field, so callers need not test
    // either.
    const db::Field* f = AdoqBillDlt.isActive() ? AdoqBillDlt.findField(QString::fromLatin1(field)) : nullptr;
    return f ? f->asString() : QString();
}

void TFrmBillIn::BindLineFields()
{
    TMDIBaseBill::BindLineFields();
    auto bind = [this](const QString& name, void (TFrmBillIn::*handler)(db::Field&, const QString&)) {
        // A field that the line set does not have is passed over. The handler receives the field
        // it was called for, so one handler can serve several fields.
        if (db::Field* f = AdoqBillDlt.findField(name))
            f->onSetText = [this, handler](db::Field& field, const QString& text) { (this->*handler)(field, text); };
    };
    for (const QString& name : {kQuantity, kPrice, kRebate, kTaxRate, kFare})
        bind(name, &TFrmBillIn::AdoqBillDltQuantitySetText);
    bind(kSums, &TFrmBillIn::AdoqBillDltSumsSetText);
    bind(kQtyUnit, &TFrmBillIn::AdoqBillDltQtyUnitSetText);
    bind(kStorageNo, &TFrmBillIn::AdoqBillDltStorageNoSetText);
    bind(kStorageName, &TFrmBillIn::AdoqBillDltStorageNoSetText);
}

// Fills the defaults of a line from its goods and the header. The amounts are not calculated here;
// that happens when a value goes through AdoqBillDltQuantitySetText.
void TFrmBillIn::FillDefaultPrice()
{
    const core::TAcctSettings& s = Session().AcctSettings;
    db::DataSet& ds = AdoqBillDlt;
    const PurchaseDefaultPrice d =
        DefaultPurchasePrice(business(), EditSupplier->Hint, ds.fieldByName(kGoodsId).asString(), s);
    // A rule that names no price leaves the line's price alone, but the discount is overwritten in
    // any case, with 0 when none is remembered.
    if (d.HasPrice) ds.fieldByName(kPrice).setValue(d.Price);
    ds.fieldByName(kRebate).setValue(d.Rebate);
    ds.fieldByName(kTaxRate).setValue(s.TaxRate);
    const double zhe = ui::NumberIn(EditZhe);
    // A whole-bill discount beats the remembered one. It is typed as a percentage and stored as a
    // factor: 90 becomes 0.9.
    if (zhe > 0) ds.fieldByName(kRebate).setValue(zhe / 100);
    setField(ds, QStringLiteral("CostPrice"), 0);
    setField(ds, kStorageNo, EditStorage->Hint);
    // The name is taken only together with a code, so text that matched no storage does not reach
    // the line.
    setField(ds, kStorageName, EditStorage->Hint.isEmpty() ? QString() : EditStorage->text());
}

// Works out the amount and its tax from the five values in the line, overwriting an amount typed
// earlier.
void TFrmBillIn::recomputeCurrentLine(bool quantityEntered)
{
    const core::TAcctSettings& s = Session().AcctSettings;
    db::DataSet& ds = AdoqBillDlt;
    PurchaseLineAmounts l;
    l.Quantity = ds.fieldByName(kQuantity).asFloat();
    l.Price = ds.fieldByName(kPrice).asFloat();
    l.Rebate = ds.fieldByName(kRebate).asFloat();
    l.TaxRate = ds.fieldByName(kTaxRate).asFloat();
    l.ysFare = ds.fieldByName(kFare).asFloat();
    ComputeLineAmounts(l, s);
    ds.fieldByName(kSums).setValue(l.Sums);
    ds.fieldByName(kTaxSums).setValue(l.TaxSums);
    const double rate = ds.findField(kQtyRate) ? ds.fieldByName(kQtyRate).asFloat() : 0.0;
    // Only a typed quantity renews the second-unit quantity; a new price or discount leaves it as
    // it was. A missing or zero rate means there is nothing to convert by.
    if (quantityEntered && rate != 0) setField(ds, kQtyUnit, SecondUnitQuantity(l.Quantity, rate, s));
}

// Handles typing in quantity, price, discount, tax rate and freight. Other methods also call it
// directly to set one of these, so that the amounts follow the new value.
void TFrmBillIn::AdoqBillDltQuantitySetText(db::Field& field, const QString& text)
{
    db::DataSet& ds = *field.dataSet();
    if (!ds.isEditing()) ds.edit();
    storeTyped(field, text);
    // Runs after the typed value is stored, so a field the clerk cleared becomes 0 too. Freight is
    // not among them and may stay null.
    for (const QString& name : {kQuantity, kPrice, kRebate, kTaxRate})
        if (ds.fieldByName(name).isNull()) ds.fieldByName(name).setValue(0);
    recomputeCurrentLine(field.fieldName().compare(kQuantity, Qt::CaseInsensitive) == 0);
}

// The reverse direction: the typed amount is kept and the price is worked back from it. Calling
// recomputeCurrentLine here would replace the typed amount with a calculated one.
void TFrmBillIn::AdoqBillDltSumsSetText(db::Field& field, const QString& text)
{
    db::DataSet& ds = *field.dataSet();
    if (!ds.isEditing()) ds.edit();
    storeTyped(field, text);
    // Without a quantity no price can be derived, so the typed amount stands beside the old price.
    if (ds.fieldByName(kQuantity).isNull() || ds.fieldByName(kQuantity).asFloat() == 0 || field.isNull()) return;
    PurchaseLineAmounts l;
    l.Quantity = ds.fieldByName(kQuantity).asFloat();
    l.Price = ds.fieldByName(kPrice).asFloat();
    l.Rebate = ds.fieldByName(kRebate).asFloat();
    l.TaxRate = ds.fieldByName(kTaxRate).asFloat();
    l.ysFare = ds.fieldByName(kFare).asFloat();
    l.Sums = field.asFloat();
    if (PriceFromAmount(l, Session().AcctSettings)) ds.fieldByName(kPrice).setValue(l.Price);
}

void TFrmBillIn::AdoqBillDltQtyUnitSetText(db::Field& field, const QString& text)
{
    db::DataSet& ds = *field.dataSet();
    if (!ds.isEditing()) ds.edit();
    storeTyped(field, text);
    if (ds.fieldByName(kGoodsId).asString().isEmpty()) return;
    if (field.isNull()) field.setValue(0);
    const double rate = ds.findField(kQtyRate) ? ds.fieldByName(kQtyRate).asFloat() : 0.0;
    db::Field& quantity = ds.fieldByName(kQuantity);
    // Passing the quantity through its own handler recalculates the amounts. With a non-zero rate
    // that handler also writes QtyUnit again from the quantity, so the figure kept is the
    // converted one, not necessarily the text typed.
    AdoqBillDltQuantitySetText(quantity,
                               sys::floatToStr(QuantityFromSecondUnit(field.asFloat(), rate, Session().AcctSettings)));
}

void TFrmBillIn::AdoqBillDltStorageNoSetText(db::Field& field, const QString& text)
{
    LineStorageSetText(field, text);
}

// Puts the whole-bill discount on the lines that have goods: 95 sets their factor to 0.95 and
// recalculates their amounts. A value of 0 or less changes nothing, so zeroing the field does not
// take a discount off the lines again.
void TFrmBillIn::EditZheExit()
{
    const double zhe = ui::NumberIn(EditZhe);
    if (zhe <= 0 || !AdoqBillDlt.isActive() || AdoqBillDlt.isEmpty() || State == 0) return;
    // The loop moves the cursor, so a line still being edited is posted first and its position is
    // noted to return to afterwards.
    if (AdoqBillDlt.isEditing()) AdoqBillDlt.post();
    const int current = AdoqBillDlt.currentRow();
    for (int row = 0; row < AdoqBillDlt.rowCount(); ++row) {
        AdoqBillDlt.moveToRow(row);
        if (AdoqBillDlt.fieldByName(kGoodsId).asString().isEmpty()) continue;
        AdoqBillDlt.edit();
        AdoqBillDltQuantitySetText(AdoqBillDlt.fieldByName(kRebate), sys::floatToStr(zhe / 100));
        AdoqBillDlt.post();
    }
    if (current >= 0 && current < AdoqBillDlt.rowCount()) AdoqBillDlt.moveToRow(current);
}

void TFrmBillIn::DBSumList1SumListChanged()
{
    Edit3->setText(sys::floatToStr(core::RoundHalfAway(Session().AcctSettings.SumDeci, DBSumList1->SumValue(kTaxSums))));
}

void TFrmBillIn::BtAllPayClick()
{
    PayWholeAmount();
}

void TFrmBillIn::PopupMenu4Popup()
{
    ShowLineStock(EditStorage);
}

// ------------------------------------------------------------------------------- save

void TFrmBillIn::takeHeader()
{
    // Names are looked up from the codes, not read from the fields. The discount, reduction and
    // payment are handed on as text, and the rules turn them into numbers.
    PurchaseHeader& h = Rules.Header;
    h.Dates = DateTime->date();
    h.Supplier = EditSupplier->Hint;
    h.SupplierName = nameOf("Client", h.Supplier);
    h.Clerk = EditOperationer->Hint;
    h.ClerkName = nameOf("Operationer", h.Clerk);
    h.OriginalNo = EditOriginal->text().trimmed();
    h.FormType = CmbPiao->currentText().trimmed();
    h.AZhe = EditZhe->text();
    h.DecSumText = EditDecSum->text();
    h.PayText = EditPay->text();
    h.AccountNo = EditAccount->text().trimmed();
    h.Department = EditDept->text().trimmed();
    h.Remark = EditRemark->text();
    // Edit2 must already hold the new total, which is why CheckBeforeSave writes it before calling
    // takeHeader.
    h.TotalSum = typed(Edit2->text());
    h.StorageNo = EditStorage->Hint;
    h.StorageName = nameOf("Storage", h.StorageNo);
    h.SupplierOwed = SupplierOwed;
    h.CurrentGoodsName = lineText("GoodsName");
}

bool TFrmBillIn::CheckBeforeSave()
{
    PurchaseCheckInput in;
    in.BillDate = DateTime->date();
    in.SupplierText = EditSupplier->text();
    in.PaymentText = EditPay->text();
    in.AccountNo = EditAccount->text();
    // State 2 makes the checks compare with the stored lines and with the returns that name this
    // bill number.
    in.StoredBill = State == 2;
    if (in.StoredBill) in.BillNo = EditNo->text();
    in.Lines = ScreenLines();
    if (!CheckPurchaseBill(business(), in, this)) return false;
    // The total is added up again from the lines just checked and rounded once at the end: 1.25
    // and 2.50 give 3.75 with two decimals.
    double total = 0;
    for (const BillRecord& l : in.Lines) total += l.number(kSums);
    Edit2->setText(sys::floatToStr(core::RoundHalfAway(Session().AcctSettings.SumDeci, total)));
    // The payment and reduction are stored as numbers: an empty field is 0.
    if (EditPay->text().trimmed().isEmpty()) EditPay->setText(QStringLiteral("0"));
    if (EditDecSum->text().trimmed().isEmpty()) EditDecSum->setText(QStringLiteral("0"));
    takeHeader();
    return true;
}

// ------------------------------------------------------------------------------- header entry

void TFrmBillIn::SpeedButton2Click()
{
    PickSupplierInto(EditSupplier);
}

void TFrmBillIn::SpeedButton1Click()
{
    PickStaffInto(EditOperationer, EditDept);
}

void TFrmBillIn::SpeedButton6Click()
{
    PickDepartmentInto(EditDept);
}

void TFrmBillIn::SpeedButton3Click()
{
    PickStorageInto(EditStorage);
}

void TFrmBillIn::SpeedButton4Click()
{
    PickAccountInto(EditAccount);
}

// Works out the supplier's balance while a new bill is entered, and only for users with the right
// to browse FrmPay.
void TFrmBillIn::EditSupplierExit()
{
    if (State != 1 || !core::CheckRight(QStringLiteral("FrmPay"), QStringLiteral("RBrow"), false)) return;
    const QString supplier = EditSupplier->Hint;
    if (supplier.isEmpty()) return;
    db::Connection& c = business();
    // Opening balance and ledger movements together give the balance. With SFirstOwe 500, FirstOwe
    // 100, GetSum adding up to 300 and PaySum to 250, it is (500 - 100) + (300 - 250) = 450.
    // COALESCE turns nulls, and a sum over no rows, into 0.
    const double opening =
        c.scalar(QStringLiteral("SELECT COALESCE(SFirstOwe, 0) - COALESCE(FirstOwe, 0) FROM Client WHERE Id = :s"),
                 {{QStringLiteral(":s"), supplier}})
            .toDouble();
    const double moved = c.scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(GetSum, 0) - COALESCE(PaySum, 0)), 0) "
                                                 "FROM FundGetPayDlt WHERE Client = :s"),
                                  {{QStringLiteral(":s"), supplier}})
                             .toDouble();
    // Kept in the member as well as shown, because takeHeader passes it on to the rules when the
    // bill is saved.
    SupplierOwed = core::RoundHalfAway(4, opening + moved);
    lbqk->setText(QStringLiteral("供应商欠付：") + sys::floatToStr(SupplierOwed));
    lbqk->show();
}

void TFrmBillIn::EditStorageExit()
{
    CurStorageNo = EditStorage->Hint;
}

void TFrmBillIn::EditAccountExit()
{
    DropUnknownAccount(EditAccount);
}

bool TFrmBillIn::lookupOrPick(TMyEdit* edit, const QString& sql, void (TFrmBillIn::*picker)())
{
    return LookupOrPick(edit, sql, [this, picker] { (this->*picker)(); });
}

void TFrmBillIn::EditSupplierKeyDown(int key)
{
    if (!isEnter(key)) return;
    // Client holds more than suppliers, so the flag limits the match; the typed text may be a code
    // or a name.
    lookupOrPick(EditSupplier,
                 QStringLiteral("SELECT Id, Name FROM Client WHERE COALESCE(IsSupplier, 0) <> 0 AND (Id = :t OR Name = :t)"),
                 &TFrmBillIn::SpeedButton2Click);
    EditSupplierExit();
    focusNext(EditSupplier);
}

void TFrmBillIn::EditOperationerKeyDown(int key)
{
    if (!isEnter(key)) return;
    // The department is filled only after a successful lookup and only when it is empty, so one
    // entered by hand is kept.
    if (lookupOrPick(EditOperationer, QStringLiteral("SELECT Id, Name FROM Operationer WHERE Id = :t OR Name = :t"),
                     &TFrmBillIn::SpeedButton1Click) &&
        EditDept->text().isEmpty())
        EditDept->setText(departmentOf(EditOperationer->Hint));
    focusNext(EditOperationer);
}

void TFrmBillIn::EditStorageKeyDown(int key)
{
    if (!isEnter(key)) return;
    lookupOrPick(EditStorage, QStringLiteral("SELECT Id, Name FROM Storage WHERE Id = :t OR Name = :t"),
                 &TFrmBillIn::SpeedButton3Click);
    EditStorageExit();
    focusNext(EditStorage);
}

void TFrmBillIn::EditAccountKeyDown(int key)
{
    // The focus is not moved here, unlike in the other three key methods; eventFilter does it
    // after this call.
    if (isEnter(key)) EditAccountExit();
}

void TFrmBillIn::focusNext(QWidget* from, bool forward)
{
    // Enter and the arrow keys follow this order through the header and then the money footer. The
    // first nine entries match the tab order chained in the constructor, and the two should be
    // changed together.
    const QList<QWidget*> order{EditSupplier, DateTime,   EditOriginal, CmbPiao, EditOperationer, EditDept,
                                EditStorage,  EditZhe,    EditRemark,   nullptr, EditDecSum,      EditPay,
                                EditAccount};
    StepFocus(order, from, forward);
}

bool TFrmBillIn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return TMDIBaseBill::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    const int key = e->key();
    // Set by the lambda when a key has been used. A handled key is reported as consumed and
    // reaches neither the base filter nor the field.
    bool handled = false;
    ui::runHandler([&] {
        // Fields with a picker: the picker key opens the same dialog as the field's button, while
        // Enter settles the typed text and moves on.
        if (w == EditSupplier || w == EditOperationer || w == EditStorage || w == EditAccount) {
            if (isPickerKey(e)) {
                if (w == EditSupplier) SpeedButton2Click();
                else if (w == EditOperationer) SpeedButton1Click();
                else if (w == EditStorage) SpeedButton3Click();
                else SpeedButton4Click();
                handled = true;
                return;
            }
            if (isEnter(key)) {
                if (w == EditSupplier) EditSupplierKeyDown(key);
                else if (w == EditOperationer) EditOperationerKeyDown(key);
                else if (w == EditStorage) EditStorageKeyDown(key);
                else {
                    EditAccountKeyDown(key);
                    focusNext(w, true);
                }
                handled = true;
                return;
            }
            // The clerk field is left out, so Up and Down there go on to the base filter.
            if (w != EditOperationer && (key == Qt::Key_Down || key == Qt::Key_Up)) {
                focusNext(w, key == Qt::Key_Down);
                handled = true;
            }
            return;
        }
        if (w == EditRemark && isEnter(key)) {
            focusNext(EditRemark);
            handled = true;
            return;
        }
        if (w == EditZhe && isEnter(key)) {
            EditZheExit();
            focusNext(w, true);
            handled = true;
            return;
        }
        if (w == DateTime || w == EditOriginal || w == CmbPiao || w == EditDept || w == EditPay || w == EditDecSum) {
            // Up and Down are taken for moving between fields, so in CmbPiao they do not step
            // through the list.
            if (isEnter(key) || key == Qt::Key_Down) {
                focusNext(w, true);
                handled = true;
            } else if (key == Qt::Key_Up) {
                focusNext(w, false);
                handled = true;
            }
        }
    });
    return handled || TMDIBaseBill::eventFilter(watched, event);
}

// ------------------------------------------------------------------------------- dialogs

void TFrmBillIn::BtOrderClick()
{
    if (EditSupplier->Hint.isEmpty()) {
        core::ShowInfo(QStringLiteral("请首先选择供应商!"));
        return;
    }
    TFrmSelectInOrder dialog(this);
    dialog.SupplierCode = EditSupplier->Hint;
    ui::DialogService::exec(&dialog);
    // An empty ChosenOrderNo means that nothing was taken over; the dialog's result code is not
    // looked at.
    if (dialog.ChosenOrderNo.isEmpty() || !AdoqBillDlt.isActive()) return;
    db::DataSet& order = dialog.AdoqLines;
    if (!order.isActive()) return;
    // A tick still being edited is posted first, so that the loop below reads it with the stored
    // rows.
    if (order.isEditing()) order.post();
    const int tick = order.fieldByName(QStringLiteral("isSelect")).index();
    // A blank line still waiting for goods is dropped rather than kept empty.
    if (AdoqBillDlt.isEditing()) {
        if (AdoqBillDlt.state() == db::DataSetState::Insert && lineText("GoodsId").isEmpty())
            AdoqBillDlt.cancel();
        else
            AdoqBillDlt.post();
    }
    for (int row = 0; row < order.rowCount(); ++row) {
        if (order.rowValue(row, tick).toInt() == 0) continue;
        // The row has to be current before from is used, since fieldByName reads at the cursor.
        order.moveToRow(row);
        auto from = [&](const char* f) { return order.fieldByName(QString::fromLatin1(f)).value(); };
        AdoqBillDlt.append();
        // Price, tax rate and discount come from the order, not from the default price rules. They
        // must be in place before the quantity is set below, because that step calculates the
        // amounts from them.
        for (const char* f : {"GoodsId", "GoodsName", "Unit", "Standard", "Model", "Factory", "Brand", "Unit1", "QtyRate",
                              "Price", "TaxRate", "Rebate"})
            setField(AdoqBillDlt, QString::fromLatin1(f), from(f));
        // The line carries the order number, by which the rules find the order line whose received
        // quantity they change.
        setField(AdoqBillDlt, QStringLiteral("OrderNo"), dialog.ChosenOrderNo);
        AdoqBillDltQuantitySetText(AdoqBillDlt.fieldByName(kQuantity), sys::floatToStr(from("NotQty").toDouble()));
        AdoqBillDlt.post();
    }
}

void TFrmBillIn::BtPayProcClick()
{
    if (BillStore::IsUnsavedNumber(EditNo->text())) {
        core::ShowInfo(QStringLiteral("请首先选择进货单!"));
        return;
    }
    TFrmPayProc dialog(this);
    dialog.BillNo = CurBillNo;
    dialog.SupplierCode = EditSupplier->Hint;
    ui::DialogService::exec(&dialog);
}

void TFrmBillIn::BtDataClick()
{
    ShowSupplierCard(this, EditSupplier->text(), EditSupplier->Hint);
}

void TFrmBillIn::BtpriceClick()
{
    if (State == 0 || !AdoqBillDlt.isActive() || AdoqBillDlt.isEmpty()) return;
    TFrmAboutPrice dialog(this);
    dialog.PriceMode = TFrmAboutPrice::PurchaseMode;
    dialog.GoodsCode = lineText("GoodsId");
    dialog.PartnerCode = EditSupplier->Hint;
    dialog.ShowCaller(lineText("GoodsName"), lineText("Standard"), nameOf("Client", EditSupplier->Hint));
    if (ui::DialogService::exec(&dialog) != QDialog::Accepted) return;
    // Reached only after OK. The price goes in through the quantity handler, so the line's amounts
    // are recalculated, and a chosen price of 0 is written as well.
    if (!AdoqBillDlt.isEditing()) AdoqBillDlt.edit();
    AdoqBillDltQuantitySetText(AdoqBillDlt.fieldByName(kPrice), sys::floatToStr(dialog.ChosenPrice));
    AdoqBillDlt.post();
}

} // namespace bills
