/*
 * Drives the entry window shared by purchase and sales orders; the side passed to the constructor
 * decides captions, tables, partner picker and price rule. Lookup edits carry the code in Hint and
 * the name as text, and the code is what gets saved. Typed line values pass through the shared
 * trade-line functions, so amounts follow at once. Before a save, CheckBeforeSave validates the
 * screen and as its last step copies the header into Rules.Header, from which WriteMaster writes.
 * Keyboard movement and pickers in the header run through eventFilter.
 */
#include "sales/orders/uOrderBase.h"

#include "bills/base/BillLineEntry.h"
#include "bills/base/BillStore.h"
#include "bills/base/HeaderEntry.h"
#include "bills/base/HeaderPickers.h"
#include "bills/base/MyEdit.h"
#include "bills/purchase/PurchasePricing.h"
#include "bills/purchase/uAboutPrice.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "library/grids/DBSumList.h"
#include "platform/db/SqlValue.h"
#include "platform/sys/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "sales/SalesChecks.h"
#include "sales/TradeLine.h"
#include "sales/TradeLineFields.h"

#include <QAction>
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
using bills::isEnter;
using bills::isPickerKey;
using bills::nameOf;
using bills::shownNumber;
using bills::typed;
using core::Session;

namespace {

const QString kGoodsId = QStringLiteral("GoodsId");
const QString kQuantity = QStringLiteral("Quantity");

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

QDateEdit* dateEdit(QWidget* parent)
{
    return new ui::DateEdit(parent);
}

} // namespace

TFrmOrderBase::TFrmOrderBase(const OrderSide& side, QWidget* parent)
    : TMDIBaseBill(parent), Rules(side), m_side(side)
{
    // Rules is a member registered by address, so the hooks stay valid as long as the window does.
    SetPostingRules(&Rules);
    const bool sales = side.Receives;
    LbCaption->setText(sales ? QStringLiteral("销售订单") : QStringLiteral("采购订单"));
    DateTime = dateEdit(Panel2);
    DateGive = dateEdit(Panel2);
    EditPartner = HeaderLookup("Client");
    EditOperationer = HeaderLookup("Operationer");
    EditStorage = HeaderLookup("Storage");
    EditDept = new QLineEdit(Panel2);
    EditOriginal = new QLineEdit(Panel2);
    EditOriginal->setMaxLength(15);
    EditPlace = new QLineEdit(Panel2);
    EditPlace->setMaxLength(sales ? 100 : 50);
    EditRemark = new QLineEdit(Panel2);
    EditRemark->setMaxLength(200);
    SpeedButton1 = HeaderPickerButton(Panel2);
    SpeedButton2 = HeaderPickerButton(Panel2);
    StorageButton = HeaderPickerButton(Panel2);
    SpeedButton6 = HeaderPickerButton(Panel2);

    framework::FieldGrid grid(Panel2, 3);
    grid.add(sales ? QStringLiteral("客户编码:") : QStringLiteral("供应商:"), WithButton(EditPartner, SpeedButton2));
    grid.add(QStringLiteral("日期:"), DateTime);
    grid.add(QStringLiteral("票 号:"), EditOriginal);
    grid.add(QStringLiteral("业务员:"), WithButton(EditOperationer, SpeedButton1));
    grid.add(QStringLiteral("部门:"), WithButton(EditDept, SpeedButton6));
    grid.add(QStringLiteral("仓  库:"), WithButton(EditStorage, StorageButton));
    grid.add(QStringLiteral("到货日期:"), DateGive);
    grid.add(QStringLiteral("到货地点:"), EditPlace, 2);
    grid.add(QStringLiteral("备  注:"), EditRemark, 3);

    const MoneyFooter money =
        sales ? BuildMoneyFooter(QStringLiteral("预收订金:"), QStringLiteral("请输入订金金额,切换键F8"),
                                 QStringLiteral("全收(&K)"), QStringLiteral("收款帐户:"), false)
              : BuildMoneyFooter(QStringLiteral("预付订金:"), QStringLiteral("请输入付款金额,切换键F8"),
                                 QStringLiteral("全付(&K)"), QStringLiteral("付款帐户:"), false);
    Edit3 = money.TaxTotal;
    EditPay = money.Pay;
    BtAllPay = money.AllPay;
    EditAccount = money.Account;
    SpeedButton4 = money.AccountButton;
    BtAllPay->setToolTip(sales ? QStringLiteral("收全部款,快捷键[Alt+K]") : QStringLiteral("付全部款,快捷键[Alt+K]"));
    for (QToolButton* b : {SpeedButton1, SpeedButton2, StorageButton, SpeedButton4, SpeedButton6})
        b->setToolTip(QStringLiteral("点击按钮或按+/F5键选择设定数据"));

    CardButton = sales ? AddButton(QStringLiteral("客户(&Z)"), QStringLiteral("查看客户资料"))
                       : AddButton(QStringLiteral("供应商(&Z)"), QStringLiteral("查看供应商资料"));
    Btprice = AddButton(QStringLiteral("参考价"), QString());
    // Orders are what the other bills take lines from; they take none themselves.
    BtOrder->hide();

    framework::ChainTabOrder({EditPartner, DateTime, EditOriginal, EditOperationer, EditDept, EditStorage, DateGive,
                              EditPlace, EditRemark});
    // Enter, the arrows and the picker keys work through eventFilter, so an edit left out of this
    // list would not respond to them.
    for (QWidget* w : std::initializer_list<QWidget*>{EditPartner, DateTime, EditOriginal, EditOperationer, EditDept,
                                                      EditStorage, DateGive, EditPlace, EditRemark, EditPay,
                                                      EditAccount})
        w->installEventFilter(this);

    ui::onEvent(CardButton, &QPushButton::clicked, this, &TFrmOrderBase::ShowPartnerCard);
    ui::onEvent(Btprice, &QPushButton::clicked, this, &TFrmOrderBase::BtpriceClick);
    ui::onEvent(BtAllPay, &QPushButton::clicked, this, &TFrmOrderBase::BtAllPayClick);
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmOrderBase::SpeedButton1Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmOrderBase::PartnerPickerClick);
    ui::onEvent(StorageButton, &QToolButton::clicked, this, &TFrmOrderBase::StorageButtonClick);
    ui::onEvent(SpeedButton4, &QToolButton::clicked, this, &TFrmOrderBase::SpeedButton4Click);
    ui::onEvent(SpeedButton6, &QToolButton::clicked, this, &TFrmOrderBase::SpeedButton6Click);
    // The storage code is taken over when the edit is left; eventFilter calls the same handler on
    // Enter.
    ui::onEvent(EditStorage, &TMyEdit::Exited, this, &TFrmOrderBase::EditStorageExit);
    ui::onEvent(EditAccount, &QLineEdit::editingFinished, this, &TFrmOrderBase::EditAccountExit);
    ui::onEvent(PopupMenu4, &QMenu::aboutToShow, this, &TFrmOrderBase::PopupMenu4Popup);
}

TFrmOrderBase::~TFrmOrderBase() = default;

QPushButton* TFrmOrderBase::AddButton(const QString& text, const QString& hint)
{
    auto* b = new QPushButton(text, PanelBt);
    b->setAutoDefault(false);
    if (!hint.isEmpty()) b->setToolTip(hint);
    // Inserting just before BtCopy keeps the buttons in the order of the calls: partner card,
    // reference price, then copy.
    ButtonRow()->insertWidget(ButtonRow()->indexOf(BtCopy), b);
    return b;
}

// ------------------------------------------------------------------------------- set-up, states

void TFrmOrderBase::SetupForm()
{
    TMDIBaseBill::SetupForm();
    DateTime->setDate(Session().BusinessDate);
    DateGive->setDate(Session().BusinessDate);
    // The report file and class follow the master table, so the sales order uses GoodsOutOrder.rmf
    // and the purchase order GoodsInOrder.rmf.
    ReportFile = m_side.MasterTable + QStringLiteral(".rmf");
    ReportClass = m_side.MasterTable;
    LastEntryColumn = QStringLiteral("TaxRate");
}

void TFrmOrderBase::clearHeader()
{
    DateTime->setDate(Session().BusinessDate);
    DateGive->setDate(Session().BusinessDate);
    // Code and shown name are emptied together, so no code of the previous order stays behind an
    // edit that looks empty.
    for (TMyEdit* e : {EditPartner, EditOperationer, EditStorage}) e->SetCodeAndName(QString(), QString());
    for (QLineEdit* e : {EditOriginal, EditPlace, EditPay, EditAccount, EditDept, EditRemark}) e->clear();
}

void TFrmOrderBase::SetBrowseControls()
{
    TMDIBaseBill::SetBrowseControls();
    // Set after the base call, so that the account edit and its button end up enabled while
    // browsing, whatever the base chose.
    EditAccount->setEnabled(true);
    SpeedButton4->setEnabled(true);
    clearHeader();
}

void TFrmOrderBase::BtAddClick()
{
    TMDIBaseBill::BtAddClick();
    // In any other state no new order was started, and the header on the screen must stay as it
    // is.
    if (State != 1) return;
    EditAccount->setEnabled(true);
    SpeedButton4->setEnabled(true);
    clearHeader();
    Edit3->clear();
    // Has to follow clearHeader, which would empty the storage again.
    TakeDefaultStorage(EditStorage);
    EditPartner->setFocus(Qt::OtherFocusReason);
}

void TFrmOrderBase::BtEditClick()
{
    TMDIBaseBill::BtEditClick();
    EditPartner->setFocus(Qt::OtherFocusReason);
}

void TFrmOrderBase::BtSaveClick()
{
    // Done before the base save, so that lines without a storage have been dealt with when the
    // lines are checked and written.
    FillEmptyLineStorage();
    TMDIBaseBill::BtSaveClick();
}

void TFrmOrderBase::BtCopyClick()
{
    if (!AdoqBillMast.isActive()) return;
    TMDIBaseBill::BtCopyClick();
    // The copy is a new order: nothing of it has been delivered yet.
    if (!AdoqBillDlt.isActive()) return;
    // A row still being edited is posted before the loop moves the cursor off it.
    if (AdoqBillDlt.isEditing()) AdoqBillDlt.post();
    for (int row = 0; row < AdoqBillDlt.rowCount(); ++row) {
        AdoqBillDlt.moveToRow(row);
        AdoqBillDlt.edit();
        // FillFromOrder subtracts BeQuantity from the ordered quantity. A copied line of 10 that
        // kept 6 delivered would pass on just 4 to a bill.
        AdoqBillDlt.fieldByName(QStringLiteral("BeQuantity")).setValue(0);
        AdoqBillDlt.post();
    }
    AdoqBillDlt.first();
}

void TFrmOrderBase::ShowMaster()
{
    TMDIBaseBill::ShowMaster();
    const BillRecord m = ShownMaster();
    DateTime->setDate(db::dateTimeFromSql(m.value(QStringLiteral("Dates"))).date());
    DateGive->setDate(db::dateTimeFromSql(m.value(QStringLiteral("GiveDate"))).date());
    EditOriginal->setText(m.text(QStringLiteral("OriginalNo")));
    EditPlace->setText(m.text(QStringLiteral("GivePlace")));
    EditAccount->setText(m.text(QStringLiteral("AccountNo")));
    EditPay->setText(shownNumber(m.value(QStringLiteral("PaySum"))));
    EditDept->setText(m.text(QStringLiteral("Department")));
    EditRemark->setText(m.text(QStringLiteral("Remark")));
    // The column is Supplier or Client depending on the side, but the name is looked up under
    // "Client" for both.
    const QString partner = m.text(m_side.PartnerColumn);
    const QString clerk = m.text(QStringLiteral("Operationer"));
    EditPartner->SetCodeAndName(partner, nameOf("Client", partner));
    EditOperationer->SetCodeAndName(clerk, nameOf("Operationer", clerk));
    ShowBillMarks(m, EditStorage);
}

void TFrmOrderBase::PreparePrint()
{
    const bool sales = m_side.Receives;
    // Chosen before the base call, so the view is already in place when the base prepares its part
    // of the print.
    PrintView = sales ? QStringLiteral("QueryOutOrder") : QStringLiteral("QueryInOrder");
    TMDIBaseBill::PreparePrint();
    ADOqPrint.close();
    // Produces one header row for the order, with quantity and amount summed over its lines; this
    // is why each plain column appears in GROUP BY. The inner join gives no row for an order
    // without lines, while the left joins keep an order whose clerk or partner is not found. Table
    // and column names come from the side, and the order number is bound.
    ADOqPrint.setSql(
        QStringLiteral(
            "SELECT m.BillNo AS 单号, m.Dates AS 录单日期, c.Name AS %3, o.Name AS 业务员, m.OriginalNo AS 票号, "
            "m.PaySum AS %4, m.AccountNo AS %5, SUM(d.Quantity) AS 总数量, SUM(d.Sums) AS 总金额, "
            "m.Operator AS 操作员, m.GiveDate AS 到货日期, m.GivePlace AS 到货地点, m.Department AS 部门, "
            "m.Remark AS 备注, c.Tel AS 电话, c.Contact AS 联系人, c.Addr AS %6, c.Fax AS 传真 "
            "FROM %1 m JOIN %2 d ON d.BillNo = m.BillNo "
            "LEFT JOIN Operationer o ON o.Id = m.Operationer LEFT JOIN Client c ON c.Id = m.%7 "
            "WHERE m.BillNo = :BillNo "
            "GROUP BY m.BillNo, m.Dates, c.Name, o.Name, m.OriginalNo, m.PaySum, m.AccountNo, m.Operator, m.GiveDate, "
            "m.GivePlace, m.Department, m.Remark, c.Tel, c.Contact, c.Addr, c.Fax")
            .arg(m_side.MasterTable, m_side.DetailTable,
                 sales ? QStringLiteral("客户") : QStringLiteral("供应商"),
                 sales ? QStringLiteral("收款额") : QStringLiteral("付款额"),
                 sales ? QStringLiteral("收款帐号") : QStringLiteral("付款帐号"),
                 sales ? QStringLiteral("地址") : QStringLiteral("客户地址"), m_side.PartnerColumn),
        {{QStringLiteral(":BillNo"), EditNo->text()}});
}

// ------------------------------------------------------------------------------- lines

void TFrmOrderBase::BindLineFields()
{
    TMDIBaseBill::BindLineFields();
    // Comes after the base binding, so the trade handlers assigned here are the ones that remain
    // on these fields.
    BindTradeLineHandlers(AdoqBillDlt, this, &TFrmOrderBase::AdoqBillDltQuantitySetText,
                          &TFrmOrderBase::AdoqBillDltSumsSetText, &TFrmOrderBase::AdoqBillDltQtyUnitSetText,
                          &TFrmOrderBase::AdoqBillDltStorageNoSetText);
}

void TFrmOrderBase::FillDefaultPrice()
{
    const QString partner = EditPartner->Hint;
    const QString goods = LineText(kGoodsId);
    DefaultPrice price;
    if (m_side.Receives) {
        // A whole-bill discount of 0 means none, so the discount from the client's or the
        // settings' rule stands.
        price = SalesDefaultPrice(business(), partner, goods, 0);
    } else {
        const core::TAcctSettings& s = Session().AcctSettings;
        const bills::PurchaseDefaultPrice p = bills::DefaultPurchasePrice(business(), partner, goods, s);
        // Without a purchase price, Price stays empty and PutDefaultPrice leaves the line's own
        // price alone; discount factor and tax rate are still set.
        if (p.HasPrice) price.Price = p.Price;
        price.Rebate = p.Rebate;
        price.TaxRate = s.TaxRate;
    }
    // Without a storage code the edit's text is not passed on, so a line never gets a storage name
    // that has no number.
    PutDefaultPrice(AdoqBillDlt, price, EditStorage->Hint, EditStorage->Hint.isEmpty() ? QString() : EditStorage->text());
}

// Despite its name, this handler also serves Price, Rebate and TaxRate, and BtpriceClick calls it
// for a chosen price.
void TFrmOrderBase::AdoqBillDltQuantitySetText(db::Field& field, const QString& text)
{
    TradeAmountFieldSetText(field, text);
}

void TFrmOrderBase::AdoqBillDltSumsSetText(db::Field& field, const QString& text)
{
    TradeSumsSetText(field, text);
}

void TFrmOrderBase::AdoqBillDltQtyUnitSetText(db::Field& field, const QString& text)
{
    TradeQtyUnitSetText(field, text);
}

void TFrmOrderBase::AdoqBillDltStorageNoSetText(db::Field& field, const QString& text)
{
    LineStorageSetText(field, text);
}

double TFrmOrderBase::StockOverStorages(const QString& goodsId)
{
    const QVariant sum = business().scalar(QStringLiteral("SELECT SUM(Quantity) FROM GoodsStock WHERE GoodsId = :g"),
                                           {{QStringLiteral(":g"), goodsId}});
    // SUM over no rows is null, so goods without stock rows show 0.
    return sum.isNull() ? 0.0 : core::RoundHalfAway(Session().AcctSettings.QuantDeci, sum.toDouble());
}

void TFrmOrderBase::PopupMenu4Popup()
{
    const QString goods = LineText(kGoodsId);
    // Without goods on the line, the menu keeps its previous text and no query is made.
    if (goods.isEmpty()) return;
    LineEntry->NStock->setText(QStringLiteral("库存数量:") + sys::floatToStr(StockOverStorages(goods)));
}

// ------------------------------------------------------------------------------- save

void TFrmOrderBase::takeHeader()
{
    // Partner and clerk are taken from Hint, not from the visible text, and their names are looked
    // up again from those codes for the ledger row.
    OrderHeader& h = Rules.Header;
    h.Dates = DateTime->date();
    h.GiveDate = DateGive->date();
    h.Partner = EditPartner->Hint;
    h.PartnerName = nameOf("Client", h.Partner);
    h.Clerk = EditOperationer->Hint;
    h.ClerkName = nameOf("Operationer", h.Clerk);
    h.OriginalNo = EditOriginal->text().trimmed();
    h.GivePlace = EditPlace->text();
    h.Department = EditDept->text().trimmed();
    h.Remark = EditRemark->text();
    // Stays text; OrderRules::Payment parses it and throws if it is not a number.
    h.PayText = EditPay->text();
    h.AccountNo = EditAccount->text().trimmed();
    // Reads the total back from the screen, so CheckBeforeSave must have refreshed Edit2 first.
    h.TotalSum = typed(Edit2->text());
}

// The checks run before anything is handed over: a refusal leaves Rules.Header as it was. The
// closed-month test comes first, then the date, the required header fields, the lines and the
// account.
bool TFrmOrderBase::CheckBeforeSave()
{
    const bool sales = m_side.Receives;
    const double pay = typed(EditPay->text());
    // State 2 is an edit, so the stored order's date and money are tested too. A new order passes
    // an empty number and is judged by its screen values alone.
    if (RefuseOrderMoneyInClosedMonth(business(), m_side, State == 2 ? CurBillNo : QString(), DateTime->date(), pay))
        return false;
    SalesCheckPrompts prompts;
    // No is the preselected answer, so a stray Enter does not confirm the question.
    prompts.Question = [this](const QString& text) {
        return ui::DialogService::messageBox(QStringLiteral("提示！"), text, QMessageBox::Question,
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                                             this) == QMessageBox::Yes;
    };
    // Orders move nothing of a month; only their money is held to closed months (above).
    if (!CheckBillDate(DateTime->date(), prompts, false)) return false;
    auto refuse = [](const QString& text) {
        core::ShowInfo(text);
        return false;
    };
    if (EditPartner->Hint.isEmpty())
        return refuse(sales ? QStringLiteral("请输入客户,否则不能保存!") : QStringLiteral("请输入供应商,否则不能保存!"));
    if (EditStorage->text().trimmed().isEmpty()) return refuse(QStringLiteral("请输入仓库,否则不能保存!"));
    const QList<BillRecord> lines = ScreenLines();
    if (lines.isEmpty()) return refuse(QStringLiteral("请输入业务明细数据,否则不能保存!"));
    // The account is demanded when the settings require one and the order holds money; an order
    // with 0 saves without it.
    if (Session().AcctSettings.isselacct && pay != 0 && EditAccount->text().trimmed().isEmpty())
        return refuse(sales ? QStringLiteral("请先选择收款帐号,否则不能保存!")
                            : QStringLiteral("请先选择付款帐号,否则不能保存!"));
    double total = 0;
    for (const BillRecord& l : lines) {
        // One line with quantity 0 stops the whole save, and the message names its goods code.
        if (l.number(kQuantity) == 0) {
            ui::showError(l.text(kGoodsId) + QStringLiteral("数量为零,不能存盘!"));
            return false;
        }
        total += l.number(QStringLiteral("Sums"));
    }
    // Rounding to 4 decimals removes binary residue: 0.1 + 0.2 adds up to 0.30000000000000004 and
    // is shown as 0.3. takeHeader then reads this text as the order's total.
    Edit2->setText(sys::floatToStr(core::RoundHalfAway(4, total)));
    if (EditPay->text().trimmed().isEmpty()) EditPay->setText(QStringLiteral("0"));
    takeHeader();
    return true;
}

bool TFrmOrderBase::CheckBeforeDelete()
{
    // With an amount of 0, the date on the screen plays no part; the stored date and stored money
    // decide.
    return !RefuseOrderMoneyInClosedMonth(business(), m_side, EditNo->text(), DateTime->date(), 0);
}

// An empty result means the conversion must not go on: either the user lacks the add right in the
// target module, or the order has no stored number yet.
QString TFrmOrderBase::BeginConversion(const QString& targetModule)
{
    if (!core::CheckRight(targetModule, QStringLiteral("RAdd"), true)) return QString();
    // Read before Close, while the window still shows the order.
    const QString number = EditNo->text().trimmed();
    if (bills::BillStore::IsUnsavedNumber(number)) {
        core::ShowMessage(QStringLiteral("单号不存在,请先保存!"));
        return QString();
    }
    // The conversion goes on with the order as stored, whatever the window held.
    Close();
    return number;
}

// ------------------------------------------------------------------------------- header entry

void TFrmOrderBase::BtAllPayClick()
{
    PayWholeAmount();
}

void TFrmOrderBase::BtpriceClick()
{
    // State 0 is browsing, where a line's price may not be changed; without a current line there
    // is nothing to price.
    if (State == 0 || !AdoqBillDlt.isActive() || AdoqBillDlt.isEmpty()) return;
    bills::TFrmAboutPrice dialog(this);
    dialog.PriceMode = m_side.Receives ? bills::TFrmAboutPrice::SalesMode : bills::TFrmAboutPrice::PurchaseMode;
    dialog.GoodsCode = LineText(kGoodsId);
    dialog.PartnerCode = EditPartner->Hint;
    dialog.ShowCaller(LineText(QStringLiteral("GoodsName")), LineText(QStringLiteral("Standard")), EditPartner->text());
    if (ui::DialogService::exec(&dialog) != QDialog::Accepted) return;
    if (!AdoqBillDlt.isEditing()) AdoqBillDlt.edit();
    // The chosen price goes in as if typed, so amount and tax follow. Since the field is Price,
    // the second-unit quantity is left alone.
    AdoqBillDltQuantitySetText(AdoqBillDlt.fieldByName(QStringLiteral("Price")), sys::floatToStr(dialog.ChosenPrice));
    AdoqBillDlt.post();
}

void TFrmOrderBase::PartnerPickerClick()
{
    if (m_side.Receives) PickClientInto(EditPartner);
    else PickSupplierInto(EditPartner);
}

void TFrmOrderBase::SpeedButton1Click()
{
    PickStaffInto(EditOperationer, EditDept);
}

void TFrmOrderBase::SpeedButton4Click()
{
    PickAccountInto(EditAccount);
}

void TFrmOrderBase::SpeedButton6Click()
{
    PickDepartmentInto(EditDept);
}

void TFrmOrderBase::StorageButtonClick()
{
    PickStorageInto(EditStorage);
}

void TFrmOrderBase::EditStorageExit()
{
    // Keeps the base window's current storage equal to the code in the header edit; an emptied
    // edit gives an empty code.
    CurStorageNo = EditStorage->Hint;
}

void TFrmOrderBase::EditAccountExit()
{
    DropUnknownAccount(EditAccount);
}

void TFrmOrderBase::focusNext(QWidget* from, bool forward)
{
    // The first nine entries repeat the tab order set in the constructor, so the two lists need to
    // change together. The null entry separates them from the payment edits in the footer.
    const QList<QWidget*> order{EditPartner, DateTime, EditOriginal, EditOperationer, EditDept, EditStorage,
                                DateGive,    EditPlace, EditRemark,  nullptr,         EditPay,  EditAccount};
    StepFocus(order, from, forward);
}

// Returning true keeps the key from the edit itself; keys not used here, and other events, go to
// the base filter.
bool TFrmOrderBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return TMDIBaseBill::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    const int key = e->key();
    // The lookup edits and the account open their picker on "+" or F5.
    const QList<std::pair<QWidget*, void (TFrmOrderBase::*)()>> pickers{
        {EditPartner, &TFrmOrderBase::PartnerPickerClick},
        {EditOperationer, &TFrmOrderBase::SpeedButton1Click},
        {EditStorage, &TFrmOrderBase::StorageButtonClick},
        {EditAccount, &TFrmOrderBase::SpeedButton4Click}};
    bool handled = false;
    ui::runHandler([&] {
        for (const auto& [edit, picker] : pickers) {
            if (w != edit) continue;
            // Tested before Enter and for all four edits, so the account opens its picker here as
            // well.
            if (isPickerKey(e)) {
                (this->*picker)();
                handled = true;
                return;
            }
            // The account is excluded because it is a plain QLineEdit, and the cast below holds
            // just for the three lookup edits.
            if (isEnter(key) && edit != EditAccount) {
                LookupOrPick(static_cast<TMyEdit*>(edit), QString(), [this, picker] { (this->*picker)(); });
                // Takes the new code over before the focus moves, so the next control already
                // works with the new storage.
                if (edit == EditStorage) EditStorageExit();
                focusNext(w, true);
                handled = true;
                return;
            }
        }
        // Enter on the account is swallowed and the focus stays. The edit never sees the key, so
        // EditAccountExit runs when the focus leaves, not on Enter.
        if (w == EditAccount && isEnter(key)) {
            handled = true;
            return;
        }
        // Reached by the remaining edits, and by the lookup edits for the arrow keys. On the two
        // date edits this replaces the usual stepping of the date with Up and Down.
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

} // namespace sales
