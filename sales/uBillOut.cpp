/*
 * Drives the sales delivery form: it builds the header, money footer and buttons, and feeds typed
 * or imported lines through shared trade-line arithmetic. The base bill form owns the line dataset
 * and State (0 browsing, 1 adding, 2 editing), and the overrides here add to its steps. Lookup
 * boxes keep the code in Hint and show the name as text, so queries and saving go by Hint. On
 * saving, blank line storages are filled first, then CheckBeforeSave validates, totals the lines
 * and snapshots the screen into Rules.Header. Pickers and dialogs change only the screen and the
 * dataset, so their results go through the same snapshot.
 */
#include "sales/uBillOut.h"

#include "bills/base/HeaderEntry.h"
#include "bills/base/HeaderPickers.h"
#include "bills/base/BillLineEntry.h"
#include "bills/base/BillStore.h"
#include "bills/base/MyEdit.h"
#include "bills/posting/ExportStock.h"
#include "bills/preturn/InputCostPrice.h"
#include "bills/purchase/uAboutPrice.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "library/grids/DBGridEh.h"
#include "library/grids/DBSumList.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/NumberBox.h"
#include "sales/SalesChecks.h"
#include "sales/SalesPickers.h"
#include "sales/TradeLine.h"
#include "sales/TradeLineFields.h"
#include "sales/uGetProc.h"
#include "sales/uSelectMixBill.h"
#include "sales/uSelectOutOrder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace sales {

using bills::BillRecord;
using bills::BillWrite;
using bills::TMyEdit;
using bills::TVLExportStock;
using core::Session;

namespace {

using bills::nameOf;
using bills::pickInto;
using bills::isEnter;
using bills::isPickerKey;
using bills::setField;
using bills::shownNumber;
using bills::storeTyped;

// These names serve as dataset field names, grid column names and keys of BillRecord alike, so a
// renamed column has to change here and in the SQL and literal names further down together.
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
const QString kGoodsName = QStringLiteral("GoodsName");

// The opener lives in a function-local static, so it is constructed on first use and can be set
// before any form exists. It stays empty until SetSalesHistoryOpener is called, and BtDataClick
// tests for that.
SalesHistoryOpener& historyOpener()
{
    static SalesHistoryOpener opener;
    return opener;
}

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

// Reads a number from a text box without raising an error: surrounding blanks are ignored, and
// empty or unreadable text such as "12a" counts as 0.
double typed(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

void showErrorBox(const QString& text)
{
    ui::showError(text);
}

} // namespace

// Replaces the one opener shared by all forms. Passing an empty one makes BtDataClick end quietly
// after its right check.
void SetSalesHistoryOpener(SalesHistoryOpener opener)
{
    historyOpener() = std::move(opener);
}

const SalesHistoryOpener& CurrentSalesHistoryOpener()
{
    return historyOpener();
}

TFrmBillOut::TFrmBillOut(QWidget* parent) : TMDIBaseBill(parent)
{
    // Passed by address while still blank. CheckSalesBill receives Rules.CostPrices and takeHeader
    // fills Rules.Header only at save time, so the object has to stay the same one for the life of
    // the form.
    SetPostingRules(&Rules);
    setObjectName(QStringLiteral("FrmBillOut"));
    // Puts a unit label behind an edit box. The stretch of 1 gives the box all the spare width,
    // and the returned layout has no parent until the grid takes it in.
    auto withUnit = [this](QWidget* edit, const QString& unit) {
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        row->addWidget(edit, 1);
        row->addWidget(new QLabel(unit, Panel2));
        return row;
    };

    LbCaption->setText(QStringLiteral("销售出仓单"));
    DateTime = new ui::DateEdit(Panel2);
    EditClient = HeaderLookup("Client");
    EditOperationer = HeaderLookup("Operationer");
    EditStorage = HeaderLookup("Storage");
    EditOriginal = new QLineEdit(Panel2);
    EditOriginal->setMaxLength(15);
    EditLimitDay = new QLineEdit(Panel2);
    CmbPiao = new QComboBox(Panel2);
    // Editable, so a document type outside the three offered can be typed. Saving therefore reads
    // the current text and never the index.
    CmbPiao->setEditable(true);
    CmbPiao->addItems({QStringLiteral("发票"), QStringLiteral("收据"), QStringLiteral("增值税发票")});
    EditDeliAddr = new QLineEdit(Panel2);
    EditDeliAddr->setMaxLength(200);
    EditZhe = new QLineEdit(Panel2);
    ui::GuardNumberBox(EditZhe);
    EditDept = new QLineEdit(Panel2);
    EditRemark = new QLineEdit(Panel2);
    EditRemark->setMaxLength(200);
    lbqk = new QLabel(QStringLiteral("客户欠款："), Panel2);
    lbqk->setStyleSheet(QStringLiteral("color: red;"));
    lbqk->hide();
    SpeedButton1 = HeaderPickerButton(Panel2);
    SpeedButton2 = HeaderPickerButton(Panel2);
    SpeedButton3 = HeaderPickerButton(Panel2);
    SpeedButton5 = HeaderPickerButton(Panel2);

    framework::FieldGrid grid(Panel2, 4);
    grid.add(QStringLiteral("客  户:"), WithButton(EditClient, SpeedButton2));
    grid.add(QStringLiteral("日期:"), DateTime);
    grid.add(QStringLiteral("发票号:"), EditOriginal);
    grid.add(QStringLiteral("开票类型:"), CmbPiao);
    grid.add(QStringLiteral("业务员:"), WithButton(EditOperationer, SpeedButton1));
    grid.add(QStringLiteral("部门:"), WithButton(EditDept, SpeedButton5));
    grid.add(QStringLiteral("仓  库:"), WithButton(EditStorage, SpeedButton3));
    grid.add(QStringLiteral("收款期限:"), withUnit(EditLimitDay, QStringLiteral("天")));
    grid.add(QStringLiteral("送货地址:"), EditDeliAddr, 3);
    grid.add(QStringLiteral("整单折扣:"), withUnit(EditZhe, QStringLiteral("%")));
    grid.add(QStringLiteral("备  注:"), EditRemark, 3);
    grid.addWide(lbqk, 1);

    // The footer widgets are made by the shared builder, and only their pointers are kept here.
    // They must exist before the event filters and signal connections below use them.
    const MoneyFooter money = BuildMoneyFooter(QStringLiteral("收款金额:"), QStringLiteral("请输入收款金额,切换键F8"),
                                               QStringLiteral("全收(&K)"), QStringLiteral("收款帐户:"));
    Edit3 = money.TaxTotal;
    EditDecSum = money.DecSum;
    EditPay = money.Pay;
    BtAllPay = money.AllPay;
    EditAccount = money.Account;
    SpeedButton4 = money.AccountButton;
    BtAllPay->setToolTip(QStringLiteral("收全部款,快捷键[Alt+K]"));

    BtGetProc = new QPushButton(QStringLiteral("查看收款(&L)"), PanelBt);
    BtGetProc->setToolTip(QStringLiteral("查看单据收款,快捷键[Alt+L]"));
    BtData = new QPushButton(QStringLiteral("查销售历史(&Z)"), PanelBt);
    BtData->setToolTip(QStringLiteral("查看商品销售历史情况"));
    Btprice = new QPushButton(QStringLiteral("参考价"), PanelBt);
    BtGetMix = new QPushButton(QStringLiteral("调配料单(&L)"), PanelBt);
    BtOrder->setToolTip(QStringLiteral("调用订单,快捷键[Alt+O]"));
    // Auto-default is switched off because Enter is used to step through the fields and should not
    // press a button. The position of BtCopy is looked up again for each insertion, which keeps
    // the listed order: with BtCopy at 5, the first button goes to 5 and pushes BtCopy to 6, and
    // the second then goes to 6.
    for (QPushButton* b : {BtGetProc, BtData, Btprice, BtGetMix}) {
        b->setAutoDefault(false);
        ButtonRow()->insertWidget(ButtonRow()->indexOf(BtCopy), b);
    }

    framework::ChainTabOrder({EditClient, DateTime, EditOriginal, CmbPiao, EditOperationer, EditDept, EditStorage,
                              EditLimitDay, EditDeliAddr, EditZhe, EditRemark});
    // This set has to match the widgets listed in focusNext. A box without the filter would not
    // react to Enter and the arrow keys the way its neighbours do.
    for (QWidget* w : std::initializer_list<QWidget*>{DateTime, EditClient, EditOperationer, EditDept, EditStorage,
                                                      EditOriginal, CmbPiao, EditLimitDay, EditDeliAddr, EditZhe,
                                                      EditRemark, EditDecSum, EditPay, EditAccount})
        w->installEventFilter(this);

    ui::onEvent(BtGetProc, &QPushButton::clicked, this, &TFrmBillOut::BtGetProcClick);
    ui::onEvent(BtData, &QPushButton::clicked, this, &TFrmBillOut::BtDataClick);
    ui::onEvent(Btprice, &QPushButton::clicked, this, &TFrmBillOut::BtpriceClick);
    ui::onEvent(BtGetMix, &QPushButton::clicked, this, &TFrmBillOut::BtGetMixClick);
    ui::onEvent(BtOrder, &QPushButton::clicked, this, &TFrmBillOut::BtOrderClick);
    ui::onEvent(BtAllPay, &QPushButton::clicked, this, &TFrmBillOut::BtAllPayClick);
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmBillOut::SpeedButton1Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmBillOut::SpeedButton2Click);
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this, &TFrmBillOut::SpeedButton3Click);
    ui::onEvent(SpeedButton4, &QToolButton::clicked, this, &TFrmBillOut::SpeedButton4Click);
    ui::onEvent(SpeedButton5, &QToolButton::clicked, this, &TFrmBillOut::SpeedButton5Click);
    // The lookup boxes report leaving through Exited, the plain boxes through editingFinished.
    // eventFilter also calls some of these handlers directly on Enter, so a handler may run twice
    // for one entry and must give the same result the second time.
    ui::onEvent(EditClient, &TMyEdit::Exited, this, &TFrmBillOut::EditClientExit);
    ui::onEvent(EditStorage, &TMyEdit::Exited, this, &TFrmBillOut::EditStorageExit);
    ui::onEvent(EditAccount, &QLineEdit::editingFinished, this, &TFrmBillOut::EditAccountExit);
    ui::onEvent(EditZhe, &QLineEdit::editingFinished, this, &TFrmBillOut::EditZheExit);
    ui::onEvent(PopupMenu4, &QMenu::aboutToShow, this, &TFrmBillOut::PopupMenu4Popup);

    // The handler already on the grid is copied and called first, so its own work is kept and not
    // replaced. The index is checked against the column count because the grid may have no
    // selected column.
    auto colExit = DBGrid1->OnColExit;
    DBGrid1->OnColExit = [this, colExit](QObject* sender, bool& canExit, QString& err) {
        if (colExit) colExit(sender, canExit, err);
        const int col = DBGrid1->SelectedIndex();
        if (col >= 0 && col < DBGrid1->Columns()->Count())
            ui::runHandler([&] { DBGrid1ColExit(DBGrid1->Columns()->GetColumn(col)->FieldName()); });
    };
}

TFrmBillOut::~TFrmBillOut() = default;

// ------------------------------------------------------------------------------- set-up, states

void TFrmBillOut::SetupForm()
{
    // The base set-up runs first, so the values assigned after it have the last word.
    TMDIBaseBill::SetupForm();
    DateTime->setDate(Session().BusinessDate);
    ReportFile = QStringLiteral("GoodsOut.rmf");
    LastEntryColumn = QStringLiteral("TaxRate");
    ReportClass = QStringLiteral("GoodsOut");
}

// Blanks the header for browsing and for a new bill alike. It leaves Edit3 and ClientDebt alone,
// and BtAddClick resets those two itself.
void TFrmBillOut::clearHeader()
{
    DateTime->setDate(Session().BusinessDate);
    // Code and name are cleared together. Emptying only the visible text could leave the former
    // code in Hint, which is what saving reads.
    for (TMyEdit* e : {EditClient, EditOperationer, EditStorage}) e->SetCodeAndName(QString(), QString());
    for (QLineEdit* e : {EditOriginal, EditLimitDay, EditPay, EditAccount, EditDeliAddr, EditZhe, EditDecSum, EditDept,
                         EditRemark})
        e->clear();
    // ShowMaster sets the edit text without choosing an index, so both are reset here.
    CmbPiao->setCurrentIndex(-1);
    CmbPiao->setEditText(QString());
    lbqk->setText(QStringLiteral("客户欠款:"));
    // The debt is shown for the client of the bill being added, once it is known; without one it
    // would read as another bill's or as nothing owed.
    lbqk->hide();
}

void TFrmBillOut::SetBrowseControls()
{
    // The base goes first, so the account box and its button end up enabled whatever it did to
    // them.
    TMDIBaseBill::SetBrowseControls();
    EditAccount->setEnabled(true);
    SpeedButton4->setEnabled(true);
    clearHeader();
}

void TFrmBillOut::BtAddClick()
{
    TMDIBaseBill::BtAddClick();
    // The base may decline to start a new bill. Without this test the header of the bill on screen
    // would be wiped all the same.
    if (State != 1) return;
    EditAccount->setEnabled(true);
    SpeedButton4->setEnabled(true);
    clearHeader();
    Edit3->clear();
    // Has to follow clearHeader, which empties the storage box.
    TakeDefaultStorage(EditStorage);
    // EditClientExit sets the debt only when the user may see it. Starting from 0 keeps the amount
    // of the previous bill's client out of this bill's header.
    ClientDebt = 0;
    EditClient->setFocus(Qt::OtherFocusReason);
}

void TFrmBillOut::BtEditClick()
{
    // No result is tested, so the refusal works only because RefuseRedBill leaves by an exception.
    // It has to stand before the base call, which would otherwise open the bill for editing.
    RefuseRedBill(QStringLiteral("此单是红冲单,不能修改!"));
    TMDIBaseBill::BtEditClick();
    EditClient->setFocus(Qt::OtherFocusReason);
}

void TFrmBillOut::BtCopyClick()
{
    // With no bill query open there is nothing to copy, and the click is ignored without a
    // message.
    if (!AdoqBillMast.isActive()) return;
    RefuseRedBill(QStringLiteral("此单是红冲单,无法复制!"));
    TMDIBaseBill::BtCopyClick();
}

void TFrmBillOut::BtFindClick()
{
    TMDIBaseBill::BtFindClick();
    // The print queries are bound to the number in EditNo, so they are prepared again once the
    // search may have changed it.
    PreparePrint();
}

void TFrmBillOut::BtSaveClick()
{
    // Runs ahead of the base save, so that the checks and the stored lines both see the storages
    // filled in.
    FillEmptyLineStorage();
    TMDIBaseBill::BtSaveClick();
}

void TFrmBillOut::ShowMaster()
{
    // Filling the boxes from code does not emit editingFinished, so showing a bill does not make
    // EditZheExit rewrite the rebates of its lines.
    TMDIBaseBill::ShowMaster();
    const BillRecord m = ShownMaster();
    DateTime->setDate(db::dateTimeFromSql(m.value(QStringLiteral("Dates"))).date());
    EditOriginal->setText(m.text(QStringLiteral("OriginalNo")));
    EditLimitDay->setText(shownNumber(m.value(QStringLiteral("limitDay"))));
    EditAccount->setText(m.text(QStringLiteral("AccountNo")));
    EditPay->setText(shownNumber(m.value(QStringLiteral("PaySum"))));
    CmbPiao->setEditText(m.text(QStringLiteral("FormType")));
    EditDeliAddr->setText(m.text(QStringLiteral("DeliAddr")));
    EditZhe->setText(shownNumber(m.value(QStringLiteral("AZhe"))));
    EditDecSum->setText(shownNumber(m.value(QStringLiteral("DecSum"))));
    EditDept->setText(m.text(QStringLiteral("Department")));
    EditRemark->setText(m.text(QStringLiteral("Remark")));
    const QString client = m.text(QStringLiteral("Client"));
    const QString clerk = m.text(QStringLiteral("Operationer"));
    // The bill row holds only the codes of client and clerk. The names are looked up at display
    // time, so they are the current ones.
    EditClient->SetCodeAndName(client, nameOf("Client", client));
    EditOperationer->SetCodeAndName(clerk, nameOf("Operationer", clerk));
    ShowBillMarks(m, EditStorage);
}

void TFrmBillOut::PreparePrint()
{
    // Set before the base call, so that the base prepares its queries with this view's name.
    PrintView = QStringLiteral("QueryOutDlt");
    TMDIBaseBill::PreparePrint();
    ADOqPrint.close();
    // Replaces the base's header query with one row per bill carrying the summed quantity and
    // amount: lines of 10 and 5 print a total of 15. The inner join means a bill without lines
    // yields no row, while the left joins keep a bill whose clerk or client is not found. A plain
    // column added to the SELECT must be added to GROUP BY as well.
    ADOqPrint.setSql(
        QStringLiteral(
            "SELECT m.BillNo AS 单号, m.Dates AS 录单日期, c.Name AS 客户, o.Name AS 业务员, m.OriginalNo AS 票号, "
            "m.PaySum AS 收款金额, m.AccountNo AS 收款帐号, m.limitDay AS 收款期限, SUM(d.Quantity) AS 总数量, "
            "SUM(d.Sums) AS 总金额, m.Operator AS 操作员, m.DeliAddr AS 送货地址, c.Tel AS 电话, "
            "c.Contact AS 联系人, c.Addr AS 客户地址, m.DecSum AS 优惠金额, m.Department AS 部门, m.Remark AS 备注, "
            "c.Fax AS 传真, m.LastNotpay AS 客户欠款 "
            "FROM GoodsOut m JOIN DetailGsO d ON d.BillNo = m.BillNo "
            "LEFT JOIN Operationer o ON o.Id = m.Operationer LEFT JOIN Client c ON c.Id = m.Client "
            "WHERE m.BillNo = :BillNo "
            "GROUP BY m.BillNo, m.Dates, c.Name, o.Name, m.OriginalNo, m.PaySum, m.AccountNo, m.limitDay, m.Operator, "
            "m.DeliAddr, c.Tel, c.Contact, c.Addr, m.DecSum, m.Department, m.Remark, c.Fax, m.LastNotpay"),
        {{QStringLiteral(":BillNo"), EditNo->text()}});
}

// ------------------------------------------------------------------------------- lines

QString TFrmBillOut::lineText(const char* field) const
{
    // Gives empty text when no line query is open or the field is absent, so callers can treat "no
    // line" and "no goods on the line" as one case.
    const db::Field* f = AdoqBillDlt.isActive() ? AdoqBillDlt.findField(QString::fromLatin1(field)) : nullptr;
    return f ? f->asString() : QString();
}

double TFrmBillOut::lineNumber(const char* field) const
{
    // The numeric twin of lineText, giving 0 when the query is closed or the field is absent.
    const db::Field* f = AdoqBillDlt.isActive() ? AdoqBillDlt.findField(QString::fromLatin1(field)) : nullptr;
    return f ? f->asFloat() : 0.0;
}

void TFrmBillOut::BindLineFields()
{
    TMDIBaseBill::BindLineFields();
    // Routes text entered into a field to a member handler of this form. A field the query does
    // not deliver is skipped, and a handler set earlier by the base is replaced, which is why the
    // base call comes first.
    auto bind = [this](const QString& name, void (TFrmBillOut::*handler)(db::Field&, const QString&)) {
        if (db::Field* f = AdoqBillDlt.findField(name))
            f->onSetText = [this, handler](db::Field& field, const QString& text) { (this->*handler)(field, text); };
    };
    // Quantity, rebate and tax rate share one handler, which tells them apart by the field it is
    // given. Price and amount have their own, since the price adds warnings and the amount follows
    // a different calculation.
    for (const QString& name : {kQuantity, kRebate, kTaxRate}) bind(name, &TFrmBillOut::AdoqBillDltQuantitySetText);
    bind(kPrice, &TFrmBillOut::AdoqBillDltPriceSetText);
    bind(kSums, &TFrmBillOut::AdoqBillDltSumsSetText);
    bind(kQtyUnit, &TFrmBillOut::AdoqBillDltQtyUnitSetText);
    // Both storage columns lead to the same handler, so the user may enter either the code or the
    // name.
    bind(kStorageNo, &TFrmBillOut::AdoqBillDltStorageNoSetText);
    bind(kStorageName, &TFrmBillOut::AdoqBillDltStorageNoSetText);
}

void TFrmBillOut::FillDefaultPrice()
{
    // The current line must already have its GoodsId, because the price is sought by client, goods
    // and whole-bill discount. When the storage box has text but no resolved code, the name is
    // passed as empty, so a line never gets a storage name without its code.
    PutDefaultPrice(AdoqBillDlt,
                    SalesDefaultPrice(business(), EditClient->Hint, LineText(kGoodsId), ui::NumberIn(EditZhe)),
                    EditStorage->Hint, EditStorage->Hint.isEmpty() ? QString() : EditStorage->text());
}

// Besides typed entry, AppendLine, EditZheExit and BtGetMixClick call this directly, so values set
// by code go through the same arithmetic as typed ones.
void TFrmBillOut::AdoqBillDltQuantitySetText(db::Field& field, const QString& text)
{
    TradeAmountFieldSetText(field, text);
}

void TFrmBillOut::AdoqBillDltPriceSetText(db::Field& field, const QString& text)
{
    db::DataSet& ds = *field.dataSet();
    // A field can be written only while the dataset is in an edit state. BtpriceClick and typed
    // entry both come through here.
    if (!ds.isEditing()) ds.edit();
    storeTyped(field, text);
    RecomputeTradeLine(ds, false);
    // A price below what the goods cost is only pointed out.
    const QString goods = ds.fieldByName(kGoodsId).asString();
    // Compares against the stock row of the header's storage. Without such a row no warning is
    // given; when the goods record is missing, the left join yields nulls, which read as 0.
    db::Statement st(business(), QStringLiteral("SELECT s.CostPrice, g.LastInPrice, g.InPrice FROM GoodsStock s "
                                                "LEFT JOIN Goods g ON g.Id = s.GoodsId "
                                                "WHERE s.GoodsId = :g AND s.StorageNo = :s"));
    st.bind(QStringLiteral(":g"), goods);
    st.bind(QStringLiteral(":s"), EditStorage->Hint);
    if (!st.step()) return;
    const double price = field.asFloat();
    const double cost = st.value(0).toDouble();
    const double lastIn = st.value(1).toDouble();
    const double inPrice = st.value(2).toDouble();
    // The three values are copied out first, and the statement is released before a message box
    // can hold the program up.
    st.reset();
    // At most one warning appears, the cost check first. With cost 8, last purchase 10 and
    // reference 12, a price of 7 is reported as below cost, 9 as below the last purchase, 11 as
    // below the reference, and 12 passes silently. A last purchase price of 0 switches off both
    // later tests.
    if (price < cost) core::ShowMessage(QStringLiteral("注意:销售价低于成本价!"));
    else if (lastIn > 0 && price < lastIn) core::ShowMessage(QStringLiteral("注意:销售价低于上次进货价!"));
    else if (lastIn > 0 && inPrice > 0 && price < inPrice) core::ShowMessage(QStringLiteral("注意:销售价低于进货参考价!"));
}

void TFrmBillOut::AdoqBillDltSumsSetText(db::Field& field, const QString& text)
{
    TradeSumsSetText(field, text);
}

void TFrmBillOut::AdoqBillDltQtyUnitSetText(db::Field& field, const QString& text)
{
    TradeQtyUnitSetText(field, text);
}

void TFrmBillOut::AdoqBillDltStorageNoSetText(db::Field& field, const QString& text)
{
    LineStorageSetText(field, text);
}

void TFrmBillOut::AppendLine(const BillRecord& values)
{
    // The pending line is settled before a new one starts. An inserted line still without goods is
    // dropped, so no blank line is left between the imported ones; any other open line is posted
    // with what was entered.
    if (AdoqBillDlt.isEditing()) {
        if (AdoqBillDlt.state() == db::DataSetState::Insert && lineText("GoodsId").isEmpty())
            AdoqBillDlt.cancel();
        else
            AdoqBillDlt.post();
    }
    AdoqBillDlt.append();
    // Everything except the quantity is stored as it is. The quantity comes last and through its
    // handler, because the amounts are worked out from the price, rebate and tax rate that must
    // already be on the line.
    for (const QString& name : values.names())
        if (name.compare(kQuantity, Qt::CaseInsensitive) != 0) setField(AdoqBillDlt, name, values.value(name));
    AdoqBillDltQuantitySetText(AdoqBillDlt.fieldByName(kQuantity), sys::floatToStr(values.number(kQuantity)));
    AdoqBillDlt.post();
}

void TFrmBillOut::EditZheExit()
{
    // Spreads the whole-bill discount over the lines as a rebate fraction: 90 becomes 0.9 on each
    // line with goods, replacing that line's own rebate. A blank or 0 means no whole-bill discount
    // and leaves the rebates alone.
    const double zhe = ui::NumberIn(EditZhe);
    if (zhe <= 0 || !AdoqBillDlt.isActive() || AdoqBillDlt.isEmpty() || State == 0) return;
    // The line being typed is posted before the loop moves the cursor off it.
    if (AdoqBillDlt.isEditing()) AdoqBillDlt.post();
    const int current = AdoqBillDlt.currentRow();
    for (int row = 0; row < AdoqBillDlt.rowCount(); ++row) {
        AdoqBillDlt.moveToRow(row);
        // Blank entry lines stay untouched, so they do not turn into lines with amounts.
        if (AdoqBillDlt.fieldByName(kGoodsId).asString().isEmpty()) continue;
        AdoqBillDlt.edit();
        AdoqBillDltQuantitySetText(AdoqBillDlt.fieldByName(kRebate), sys::floatToStr(zhe / 100));
        AdoqBillDlt.post();
    }
    // Puts the cursor back where the user was. The range test also covers a dataset that had no
    // current row.
    if (current >= 0 && current < AdoqBillDlt.rowCount()) AdoqBillDlt.moveToRow(current);
}

void TFrmBillOut::DBSumList1SumListChanged()
{
    // Shows the tax-inclusive total at the number of decimals in the account settings, halves
    // rounded away from zero: with 0 decimals, 2.5 shows as 3. Edit2 holds the separate total of
    // Sums, which CheckBeforeSave recomputes.
    Edit3->setText(sys::floatToStr(core::RoundHalfAway(Session().AcctSettings.SumDeci, DBSumList1->SumValue(kTaxSums))));
}

void TFrmBillOut::BtAllPayClick()
{
    PayWholeAmount();
}

void TFrmBillOut::PopupMenu4Popup()
{
    ShowLineStock(EditStorage);
}

void TFrmBillOut::DBGrid1ColExit(const QString& column)
{
    // Stock is checked only on leaving the quantity column, and only while adding or editing. The
    // check merely informs: the typed quantity stays whatever the outcome.
    if (column.compare(kQuantity, Qt::CaseInsensitive) != 0 || State == 0) return;
    const QString goods = lineText("GoodsId");
    if (goods.isEmpty()) return;
    // This setting chooses only the kind of box, information or error.
    const bool excess = Session().AcctSettings.IfExcess;
    auto tell = [excess](const QString& text) {
        if (excess) core::ShowInfo(text);
        else showErrorBox(text);
    };
    db::Statement st(business(), QStringLiteral("SELECT Quantity FROM GoodsStock WHERE GoodsId = :g AND StorageNo = :s"));
    st.bind(QStringLiteral(":g"), goods);
    st.bind(QStringLiteral(":s"), EditStorage->Hint);
    // A missing stock row is kept apart from a row holding 0, because a new bill words the two
    // cases differently.
    const bool found = st.step();
    const double stock = found ? st.value(0).toDouble() : 0.0;
    st.reset();
    const double qty = lineNumber("Quantity");
    // On a new bill the whole quantity must come out of stock: with 5 in stock and 8 entered, the
    // shortage told is 3.
    if (State == 1) {
        if (!found) {
            if (excess) core::ShowInfo(goods + QStringLiteral(" 库存数量为零!"));
            else showErrorBox(goods + QStringLiteral(" 没有库存数量!"));
        } else if (stock < qty) {
            tell(ShortageText(goods, stock, qty - stock));
        }
        return;
    }
    // A line added while editing has no Id yet, so nothing counts as stored for it.
    const QVariant id = AdoqBillDlt.findField(QStringLiteral("Id")) ? AdoqBillDlt.fieldByName(QStringLiteral("Id")).value()
                                                                    : QVariant();
    const double stored = id.isNull() ? 0.0
                                      : business()
                                            .scalar(QStringLiteral("SELECT Quantity FROM DetailGsO WHERE BillNo = :n AND Id = :i"),
                                                    {{QStringLiteral(":n"), CurBillNo}, {QStringLiteral(":i"), id}})
                                            .toDouble();
    // What this line already took counts as available again. With 2 in stock and 5 stored on the
    // line, entering 7 passes and entering 8 reports a shortage of 1.
    if (qty > stock + stored) tell(ShortageText(goods, stock, qty - stock - stored));
}

// ------------------------------------------------------------------------------- save

void TFrmBillOut::takeHeader()
{
    // Writes straight into the rules object the base was given. It has to run last in
    // CheckBeforeSave, because the total is read back from Edit2 and blank boxes must already hold
    // "0".
    SalesHeader& h = Rules.Header;
    h.Dates = DateTime->date();
    h.Client = EditClient->Hint;
    h.ClientName = nameOf("Client", h.Client);
    h.Clerk = EditOperationer->Hint;
    h.ClerkName = nameOf("Operationer", h.Clerk);
    h.OriginalNo = EditOriginal->text().trimmed();
    // The day limit, discount, reduction and payment are handed on as text, exactly as shown; only
    // the total is converted here.
    h.LimitDay = EditLimitDay->text();
    h.FormType = CmbPiao->currentText().trimmed();
    h.DeliAddr = EditDeliAddr->text();
    h.AZhe = EditZhe->text();
    h.DecSumText = EditDecSum->text();
    h.PayText = EditPay->text();
    h.AccountNo = EditAccount->text().trimmed();
    h.Department = EditDept->text().trimmed();
    h.Remark = EditRemark->text();
    h.TotalSum = typed(Edit2->text());
    h.StorageNo = EditStorage->Hint;
    h.StorageName = nameOf("Storage", h.StorageNo);
    h.ClientDebt = ClientDebt;
    const QList<BillRecord> lines = ScreenLines();
    // The name comes from the last line on screen and is empty for a bill without lines.
    h.LastGoodsName = lines.isEmpty() ? QString() : lines.last().text(kGoodsName);
}

// Returns false to stop the save. Only after the checks pass does it touch the totals, the blank
// boxes and Rules.Header.
bool TFrmBillOut::CheckBeforeSave()
{
    SalesCheckInput in;
    in.Dates = DateTime->date();
    in.Client = EditClient->Hint;
    in.Pay = typed(EditPay->text());
    in.AccountNo = EditAccount->text();
    in.Editing = State == 2;
    in.BillNo = EditNo->text();
    in.Lines = ScreenLines();
    SalesCheckPrompts prompts;
    // Only an explicit Yes lets the check go on. No is the default button, so pressing Enter at
    // once or closing the box declines.
    prompts.Question = [this](const QString& text) {
        return ui::DialogService::messageBox(QStringLiteral("提示！"), text, QMessageBox::Question,
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                                             this) == QMessageBox::Yes;
    };
    // Asks for a cost price for one goods and storage pair. An empty optional tells the check that
    // the user gave no price, which differs from a confirmed price of 0.
    prompts.CostPrice = [this](const QString& goods, const QString& storage) -> std::optional<double> {
        bills::TFrmInputCostPrice dialog(this);
        dialog.EditGoods->setText(goods);
        dialog.EditStorage->setText(storage);
        ui::DialogService::exec(&dialog);
        if (!dialog.Confirmed) return std::nullopt;
        return dialog.EnteredPrice;
    };
    // Cost prices gathered through the prompt are collected in Rules.CostPrices, so they are on
    // hand for posting after this call.
    if (!CheckSalesBill(business(), in, prompts, Rules.CostPrices)) return false;
    // The total is added up again from the lines at the moment of saving, rounded to 4 decimals
    // and left in Edit2, where takeHeader picks it up.
    double total = 0;
    for (const BillRecord& l : in.Lines) total += l.number(kSums);
    Edit2->setText(sys::floatToStr(core::RoundHalfAway(4, total)));
    // Blanks become "0" before the snapshot because takeHeader copies these texts as they stand.
    // The discount box is left blank if it was blank.
    if (EditLimitDay->text().trimmed().isEmpty()) EditLimitDay->setText(QStringLiteral("0"));
    for (QLineEdit* e : {EditPay, EditDecSum, Edit3})
        if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
    takeHeader();
    return true;
}

// ------------------------------------------------------------------------------- header entry

void TFrmBillOut::SpeedButton2Click()
{
    PickClientInto(EditClient);
}

void TFrmBillOut::SpeedButton1Click()
{
    PickStaffInto(EditOperationer, EditDept);
}

void TFrmBillOut::SpeedButton4Click()
{
    PickAccountInto(EditAccount);
}

void TFrmBillOut::SpeedButton5Click()
{
    PickDepartmentInto(EditDept);
}

void TFrmBillOut::SpeedButton3Click()
{
    PickStorageInto(EditStorage);
}

void TFrmBillOut::EditClientExit()
{
    // Only a new bill takes the client's address and debt. A bill being edited keeps the delivery
    // address it was saved with.
    if (State != 1) return;
    const QString client = EditClient->Hint;
    if (client.isEmpty()) return;
    db::Connection& c = business();
    // The client's address replaces whatever is in the box, so a different delivery address has to
    // be entered after the client is settled.
    EditDeliAddr->setText(
        c.scalar(QStringLiteral("SELECT Addr FROM Client WHERE Id = :c"), {{QStringLiteral(":c"), client}}).toString());
    // Without this right the debt is neither queried nor shown, and ClientDebt keeps the 0 that
    // BtAddClick gave it.
    if (!core::CheckRight(QStringLiteral("FrmGet"), QStringLiteral("RBrow"), false)) return;
    const double opening =
        c.scalar(QStringLiteral("SELECT COALESCE(FirstOwe, 0) - COALESCE(SFirstOwe, 0) FROM Client WHERE Id = :c"),
                 {{QStringLiteral(":c"), client}})
            .toDouble();
    // The inner COALESCE keeps a null in one column from cancelling the other, and the outer one
    // gives 0 for a client with no rows at all.
    const double moved = c.scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(PaySum, 0) - COALESCE(GetSum, 0)), 0) "
                                                 "FROM FundGetPayDlt WHERE Client = :c"),
                                  {{QStringLiteral(":c"), client}})
                             .toDouble();
    // Opening balance plus later movements: with FirstOwe 1000 and SFirstOwe 200 the opening is
    // 800, and rows of PaySum 500 and GetSum 300 add 200, giving 1000. takeHeader passes the
    // figure on with the bill.
    ClientDebt = core::RoundHalfAway(4, opening + moved);
    lbqk->setText(QStringLiteral("客户欠收:") + sys::floatToStr(ClientDebt));
    lbqk->show();
}

void TFrmBillOut::EditStorageExit()
{
    CurStorageNo = EditStorage->Hint;
}

void TFrmBillOut::EditAccountExit()
{
    DropUnknownAccount(EditAccount);
}

bool TFrmBillOut::lookupOrPick(TMyEdit* edit, void (TFrmBillOut::*picker)())
{
    // Wraps the member pointer in a callable for the shared helper. eventFilter ignores the result
    // and moves the focus on whether or not a code was found.
    return LookupOrPick(edit, QString(), [this, picker] { (this->*picker)(); });
}

void TFrmBillOut::focusNext(QWidget* from, bool forward)
{
    // The header part repeats the tab chain set in the constructor, so Enter and Tab visit the
    // fields in the same order. The null entry parts the header from the money footer and is left
    // for StepFocus to interpret.
    const QList<QWidget*> order{EditClient,   DateTime,     EditOriginal, CmbPiao, EditOperationer, EditDept,
                                EditStorage,  EditLimitDay, EditDeliAddr, EditZhe, EditRemark,      nullptr,
                                EditDecSum,   EditPay,      EditAccount};
    StepFocus(order, from, forward);
}

bool TFrmBillOut::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are treated here; other events go straight to the base. The branches run
    // from the specific to the general, so a box with its own Enter action must be tested before
    // the common stepping at the end.
    if (event->type() != QEvent::KeyPress) return TMDIBaseBill::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    const int key = e->key();
    bool handled = false;
    ui::runHandler([&] {
        if (w == EditClient || w == EditOperationer || w == EditStorage) {
            if (isPickerKey(e)) {
                auto* edit = static_cast<QLineEdit*>(w);
                edit->setReadOnly(true);
                if (w == EditClient) SpeedButton2Click();
                else if (w == EditOperationer) SpeedButton1Click();
                else SpeedButton3Click();
                edit->setReadOnly(false);
                handled = true;
                return;
            }
            if (isEnter(key)) {
                if (w == EditClient) {
                    // The lookup has to come first, because EditClientExit reads the code it
                    // leaves in Hint. The focus moves last, when address and debt are already
                    // filled in.
                    lookupOrPick(EditClient, &TFrmBillOut::SpeedButton2Click);
                    EditClientExit();
                } else if (w == EditOperationer) {
                    lookupOrPick(EditOperationer, &TFrmBillOut::SpeedButton1Click);
                } else {
                    lookupOrPick(EditStorage, &TFrmBillOut::SpeedButton3Click);
                    EditStorageExit();
                }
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
        if (w == EditZhe && isEnter(key)) {
            // The key is consumed and never reaches the box, so the discount is applied here
            // explicitly before the focus moves.
            EditZheExit();
            focusNext(w, true);
            handled = true;
            return;
        }
        if (w == EditAccount && isPickerKey(e)) {
            SpeedButton4Click();
            handled = true;
            return;
        }
        // The account is the last stop in the focus order, so Enter is swallowed and goes nowhere.
        if (w == EditAccount && isEnter(key)) {
            handled = true;
            return;
        }
        // Up and Down step between fields even in the date and type boxes, so there the arrow keys
        // do not change the value.
        if ((isEnter(key) && w != EditAccount) || key == Qt::Key_Down) {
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

void TFrmBillOut::BtOrderClick()
{
    // The order list is filtered by the client, so one has to be chosen first.
    if (EditClient->Hint.isEmpty()) {
        core::ShowInfo(QStringLiteral("请首先选择客户!"));
        return;
    }
    TFrmSelectOutOrder dialog(this);
    dialog.ClientFilter = EditClient->Hint;
    ui::DialogService::exec(&dialog);
    // An empty order number means the dialog was left without a choice, and neither the address
    // nor the lines are touched.
    if (dialog.ChosenOrderNo.isEmpty() || !AdoqBillDlt.isActive()) return;
    EditDeliAddr->setText(dialog.GivePlace);
    for (const BillRecord& l : dialog.TickedLines()) {
        BillRecord line;
        for (const char* f : {"GoodsId", "GoodsName", "Unit", "Standard", "Model"})
            line.set(QString::fromLatin1(f), l.value(QString::fromLatin1(f)));
        // Storage comes from the header and not from the order. With an empty storage box the
        // lines start without one, and BtSaveClick runs the filling step before saving.
        if (!EditStorage->text().isEmpty()) {
            line.set(kStorageNo, EditStorage->Hint);
            line.set(kStorageName, EditStorage->text());
        }
        for (const char* f : {"Price", "TaxRate", "Rebate", "Factory", "Brand", "Unit1", "QtyRate"})
            line.set(QString::fromLatin1(f), l.value(QString::fromLatin1(f)));
        line.set(QStringLiteral("OrderNo"), dialog.ChosenOrderNo);
        // The bill line takes the order line's Notqty as its quantity, while price, rebate and tax
        // rate come from the order and no default price is sought. AppendLine then works out the
        // amounts.
        line.set(kQuantity, l.number(QStringLiteral("Notqty")));
        AppendLine(line);
    }
}

void TFrmBillOut::BtGetMixClick()
{
    if (State == 0) {
        core::ShowInfo(QStringLiteral("请确认在新增或修改状态才可以使用此功能!"));
        return;
    }
    TFrmSelectMixBill dialog(this);
    ui::DialogService::exec(&dialog);
    if (dialog.SelectedBillNo.isEmpty() || !AdoqBillDlt.isActive()) return;
    for (const BillRecord& l : RecipeLines(business(), dialog.SelectedBillNo)) {
        // The first ingredient fills the current line if that has no goods yet; otherwise a new
        // line is appended. Once it is posted the current line has goods, so each following
        // ingredient gets a line of its own.
        if (!lineText("GoodsId").isEmpty() || AdoqBillDlt.isEmpty()) {
            if (AdoqBillDlt.isEditing()) AdoqBillDlt.post();
            AdoqBillDlt.append();
        } else if (!AdoqBillDlt.isEditing()) {
            AdoqBillDlt.edit();
        }
        for (const char* f : {"GoodsId", "GoodsName", "Unit", "Standard", "Model", "Barcode"})
            setField(AdoqBillDlt, QString::fromLatin1(f), l.value(QString::fromLatin1(f)));
        // The recipe quantity is scaled by the two quantities entered in the dialog. It is stored
        // raw for now, since the line has no price yet.
        setField(AdoqBillDlt, kQuantity, RecipeQuantity(l.number(kQuantity), dialog.ProcQty, dialog.BatchQty));
        FillDefaultPrice();
        for (const char* f : {"Factory", "Brand", "Unit1", "QtyRate"})
            setField(AdoqBillDlt, QString::fromLatin1(f), l.value(QString::fromLatin1(f)));
        // Feeds the stored quantity back through its handler, now that price and unit rate are on
        // the line, so that the amounts are calculated. Doing this before FillDefaultPrice would
        // work them out without the price.
        AdoqBillDltQuantitySetText(AdoqBillDlt.fieldByName(kQuantity), AdoqBillDlt.fieldByName(kQuantity).asString());
        AdoqBillDlt.post();
    }
}

void TFrmBillOut::BtpriceClick()
{
    if (State == 0 || !AdoqBillDlt.isActive() || AdoqBillDlt.isEmpty()) return;
    bills::TFrmAboutPrice dialog(this);
    dialog.PriceMode = bills::TFrmAboutPrice::SalesMode;
    dialog.GoodsCode = lineText("GoodsId");
    dialog.PartnerCode = EditClient->Hint;
    dialog.ShowCaller(lineText("GoodsName"), lineText("Standard"), nameOf("Client", EditClient->Hint));
    if (ui::DialogService::exec(&dialog) != QDialog::Accepted) return;
    if (!AdoqBillDlt.isEditing()) AdoqBillDlt.edit();
    // The chosen price takes the same path as a typed one, so the amounts are recalculated and the
    // low-price warnings apply to it too.
    AdoqBillDltPriceSetText(AdoqBillDlt.fieldByName(kPrice), sys::floatToStr(dialog.ChosenPrice));
    AdoqBillDlt.post();
}

void TFrmBillOut::BtGetProcClick()
{
    // Receipts are looked up by bill number, so a bill that still has no saved number is turned
    // away.
    if (bills::BillStore::IsUnsavedNumber(EditNo->text())) {
        core::ShowInfo(QStringLiteral("请首先选择销售单!"));
        return;
    }
    TFrmGetProc dialog(this);
    dialog.SalesBillNo = CurBillNo;
    ui::DialogService::exec(&dialog);
}

void TFrmBillOut::BtDataClick()
{
    if (!core::CheckRight(QStringLiteral("FrmOutGoodsDlt"), QStringLiteral("RBrow"), true)) return;
    const SalesHistoryOpener& open = historyOpener();
    // With no opener registered there is no history window to show, and the click ends without a
    // message.
    if (!open) return;
    SalesHistoryRequest r;
    const QString client = EditClient->Hint;
    const QString clientName = EditClient->text();
    const QString goods = lineText("GoodsId");
    // Without a client the window shows what it had; with one, the goods of the current line
    // sold to that client (by code or by name).
    if (!client.isEmpty() || !clientName.isEmpty()) {
        // The inner parentheses matter: && binds tighter than ||, so without them a match on the
        // client name alone would bring in sales of every goods.
        r.Where = db::Condition::equals(QStringLiteral("GoodsId"), goods) &&
                  (db::Condition::equals(QStringLiteral("Client"), client) ||
                   db::Condition::equals(QStringLiteral("ClientName"), clientName));
        r.CaptionText = QStringLiteral("客户:") + clientName + QStringLiteral("  ");
    }
    // The period is text for the window only; the condition built above does not limit the dates.
    r.DateCaption = QStringLiteral("日期: 从") + Session().AcctSettings.StartDate.toString(QStringLiteral("yyyy-MM-dd")) +
                    QStringLiteral(" 到 ") + Session().BusinessDate.toString(QStringLiteral("yyyy-MM-dd"));
    // Appended, so the goods follow the client part when there is one and stand alone otherwise.
    r.CaptionText += QStringLiteral("商品:") + lineText("GoodsName") + QStringLiteral("  ");
    open(r);
}

} // namespace sales
