/*
 * Runs the entry window of a sales return: it builds the header and footer controls, shows a
 * stored bill in them, and hands the typed values to the posting rules on a save. The base window
 * drives the flow and calls back through the overrides here. During a save, CheckBeforeSave
 * gathers the screen into a check input, lets CheckSalesReturn judge it, and as its last step
 * copies the header into Rules. State (1 adding, 2 editing), CurBillNo and CurStorageNo are
 * inherited and shared with the base. Key presses in header and footer edits go through
 * eventFilter, which opens pickers, runs lookups and steps the focus.
 */
#include "sales/sreturn/uBillOutT.h"

#include "bills/base/HeaderEntry.h"
#include "bills/base/BillLineEntry.h"
#include "bills/base/HeaderPickers.h"
#include "bills/base/MyEdit.h"
#include "bills/preturn/InputCostPrice.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "framework/pickers/uFindClient.h"
#include "framework/pickers/uFindDepartment.h"
#include "framework/pickers/uFindOperationer.h"
#include "framework/pickers/uFindStorage.h"
#include "library/grids/DBSumList.h"
#include "platform/db/Statement.h"
#include "platform/sys/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "sales/TradeLineFields.h"
#include "sales/sreturn/SalesReturnChecks.h"
#include "sales/sreturn/uFindOutBill.h"
#include "sales/uClientDetail.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace sales {

using bills::BillRecord;
using bills::BillWrite;
using bills::nameOf;
using bills::pickInto;
using bills::shownNumber;
using bills::typed;
using bills::TMyEdit;
using core::Session;

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

} // namespace

// The base constructor has finished when this body runs, so Panel2, the lookup edits and the
// button row can be used. Controls are created first, then laid out, and the event filter and
// handlers come last, once the pointers they use are set.
TFrmBillOutT::TFrmBillOutT(QWidget* parent) : TMDIBaseBill(parent)
{
    // Rules is a member of this window, so the pointer stays valid as long as the window does, and
    // the header that takeHeader fills is the one the base posts from.
    SetPostingRules(&Rules);
    setObjectName(QStringLiteral("FrmBillOutT"));
    LbCaption->setText(QStringLiteral("销售退货单"));
    DateTime = new ui::DateEdit(Panel2);
    EditClient = HeaderLookup("Client");
    EditOperationer = HeaderLookup("Operationer");
    EditStorage = HeaderLookup("Storage");
    EditDept = new QLineEdit(Panel2);
    EditOriginal = new QLineEdit(Panel2);
    EditOriginal->setMaxLength(15);
    EditOutNo = new QLineEdit(Panel2);
    EditOutNo->setMaxLength(15);
    CmbPiao = new QComboBox(Panel2);
    CmbPiao->setEditable(true);
    CmbPiao->addItems({QStringLiteral("发票"), QStringLiteral("收据"), QStringLiteral("增值税发票")});
    EditRemark = new QLineEdit(Panel2);
    EditRemark->setMaxLength(200);
    SpeedButton1 = HeaderPickerButton(Panel2);
    SpeedButton2 = HeaderPickerButton(Panel2);
    SpeedButton3 = HeaderPickerButton(Panel2);
    SpeedButton5 = HeaderPickerButton(Panel2);

    framework::FieldGrid grid(Panel2, 4);
    grid.add(QStringLiteral("客  户:"), WithButton(EditClient, SpeedButton2));
    grid.add(QStringLiteral("日期:"), DateTime);
    grid.add(QStringLiteral("票  号:"), EditOriginal);
    grid.add(QStringLiteral("开票类型:"), CmbPiao);
    grid.add(QStringLiteral("业务员:"), WithButton(EditOperationer, SpeedButton1));
    grid.add(QStringLiteral("部门:"), WithButton(EditDept, SpeedButton5));
    grid.add(QStringLiteral("仓  库:"), WithButton(EditStorage, SpeedButton3));
    grid.add(QStringLiteral("销售单号:"), EditOutNo);
    grid.add(QStringLiteral("备  注:"), EditRemark, 3);

    const MoneyFooter money = BuildMoneyFooter(QStringLiteral("退款金额:"), QStringLiteral("请输入收款金额,切换键F8"),
                                               QStringLiteral("全收(&K)"), QStringLiteral("退款帐户:"));
    Edit3 = money.TaxTotal;
    EditDecSum = money.DecSum;
    EditPay = money.Pay;
    BtAllPay = money.AllPay;
    EditAccount = money.Account;
    SpeedButton4 = money.AccountButton;
    EditDecSum->setToolTip(QStringLiteral("请输入优惠金额"));
    BtAllPay->setToolTip(QStringLiteral("收全部款,快捷键[Alt+K]"));

    BtOrder->setText(QStringLiteral("调销售单(&O)"));
    BtOrder->setToolTip(QString());
    BtData = new QPushButton(QStringLiteral("客户(&Z)"), PanelBt);
    BtData->setToolTip(QStringLiteral("查看客户资料"));
    BtData->setAutoDefault(false);
    // The position is looked up from BtCopy rather than fixed, so the client button lands just
    // before it whatever else the base puts in the row.
    ButtonRow()->insertWidget(ButtonRow()->indexOf(BtCopy), BtData);

    framework::ChainTabOrder({EditClient, DateTime, EditOriginal, CmbPiao, EditOperationer, EditDept, EditStorage,
                              EditOutNo, EditRemark});
    // These are the same twelve widgets that focusNext steps through. A control added to one list
    // and not the other would either miss its Enter and arrow keys here or have no place in the
    // stepping order.
    for (QWidget* w : std::initializer_list<QWidget*>{DateTime, EditClient, EditOperationer, EditDept, EditStorage,
                                                      EditOriginal, EditOutNo, CmbPiao, EditRemark, EditDecSum, EditPay,
                                                      EditAccount})
        w->installEventFilter(this);

    ui::onEvent(BtData, &QPushButton::clicked, this, &TFrmBillOutT::BtDataClick);
    ui::onEvent(BtOrder, &QPushButton::clicked, this, &TFrmBillOutT::BtOrderClick);
    ui::onEvent(BtAllPay, &QPushButton::clicked, this, &TFrmBillOutT::BtAllPayClick);
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmBillOutT::SpeedButton1Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmBillOutT::SpeedButton2Click);
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this, &TFrmBillOutT::SpeedButton3Click);
    ui::onEvent(SpeedButton4, &QToolButton::clicked, this, &TFrmBillOutT::SpeedButton4Click);
    ui::onEvent(SpeedButton5, &QToolButton::clicked, this, &TFrmBillOutT::SpeedButton5Click);
    ui::onEvent(EditStorage, &TMyEdit::Exited, this, &TFrmBillOutT::EditStorageExit);
    ui::onEvent(EditAccount, &QLineEdit::editingFinished, this, &TFrmBillOutT::EditAccountExit);
    ui::onEvent(PopupMenu4, &QMenu::aboutToShow, this, &TFrmBillOutT::PopupMenu4Popup);
}

TFrmBillOutT::~TFrmBillOutT() = default;

// ------------------------------------------------------------------------------- set-up, states

void TFrmBillOutT::SetupForm()
{
    TMDIBaseBill::SetupForm();
    DateTime->setDate(Session().BusinessDate);
    ReportFile = QStringLiteral("GoodsOutT.rmf");
    LastEntryColumn = QStringLiteral("TaxRate");
    ReportClass = QStringLiteral("GoodsOutT");
    PrintView = QStringLiteral("QueryOutBack");
}

void TFrmBillOutT::clearHeader()
{
    DateTime->setDate(Session().BusinessDate);
    // Each lookup edit carries a code in Hint beside the shown name, and takeHeader reads the
    // code. Both are emptied together, or the next bill would be saved with the previous client,
    // salesman or storage.
    for (TMyEdit* e : {EditClient, EditOperationer, EditStorage}) e->SetCodeAndName(QString(), QString());
    for (QLineEdit* e : {EditOriginal, EditOutNo, EditDept, EditRemark, EditDecSum, EditPay, EditAccount}) e->clear();
    // The combo is editable and may hold a text that is not in its list, so the text is reset as
    // well as the index.
    CmbPiao->setCurrentIndex(-1);
    CmbPiao->setEditText(QString());
    // The refund account is always open on a return.
    EditAccount->setEnabled(true);
    EditAccount->show();
    SpeedButton4->setEnabled(true);
    SpeedButton4->show();
}

void TFrmBillOutT::SetBrowseControls()
{
    TMDIBaseBill::SetBrowseControls();
    // Runs after the base step, so the refund account and its button end up shown and enabled
    // whatever the base did to them.
    clearHeader();
}

void TFrmBillOutT::BtAddClick()
{
    TMDIBaseBill::BtAddClick();
    // State 1 means the base really started a new bill. In any other state the header on screen
    // still belongs to what was shown before and must not be wiped.
    if (State != 1) return;
    clearHeader();
    Edit3->clear();
    // Has to follow clearHeader, which empties the storage edit.
    TakeDefaultStorage(EditStorage);
    EditClient->setFocus(Qt::OtherFocusReason);
}

void TFrmBillOutT::BtEditClick()
{
    // Stands before the base step, so a red bill is turned away before the window can switch to
    // editing.
    RefuseRedBill(QStringLiteral("此单是红冲单,不能修改!"));
    TMDIBaseBill::BtEditClick();
    if (State == 2) EditClient->setFocus(Qt::OtherFocusReason);
}

void TFrmBillOutT::BtCopyClick()
{
    // With no master query open there is no bill to copy, and the click does nothing.
    if (!AdoqBillMast.isActive()) return;
    RefuseRedBill(QStringLiteral("此单是红冲单,无法复制!"));
    TMDIBaseBill::BtCopyClick();
}

void TFrmBillOutT::BtFindClick()
{
    TMDIBaseBill::BtFindClick();
    PreparePrint();
}

void TFrmBillOutT::BtSaveClick()
{
    // Lines without a storage get one before the base starts its save, so the checks and the
    // stored lines work on filled rows.
    FillEmptyLineStorage();
    TMDIBaseBill::BtSaveClick();
    PreparePrint();
}

// Moves the stored master row into the header. CurBillNo is set here and later serves as the key
// for PreparePrint and, in an edit, as the stored number given to the checks.
void TFrmBillOutT::ShowMaster()
{
    TMDIBaseBill::ShowMaster();
    const BillRecord m = ShownMaster();
    CurBillNo = m.text(QStringLiteral("BillNo"));
    DateTime->setDate(db::dateTimeFromSql(m.value(QStringLiteral("Dates"))).date());
    EditOriginal->setText(m.text(QStringLiteral("OriginalNo")));
    EditDept->setText(m.text(QStringLiteral("Department")));
    EditOutNo->setText(m.text(QStringLiteral("BillOutNo")));
    EditAccount->setText(m.text(QStringLiteral("AccountNo")));
    EditRemark->setText(m.text(QStringLiteral("Remark")));
    EditDecSum->setText(shownNumber(m.value(QStringLiteral("DecSum"))));
    EditPay->setText(shownNumber(m.value(QStringLiteral("PaySum"))));
    CmbPiao->setEditText(m.text(QStringLiteral("FormType")));
    const QString client = m.text(QStringLiteral("Client"));
    const QString clerk = m.text(QStringLiteral("Operationer"));
    // The bill stores codes only for client and salesman; the names are looked up at display time,
    // so a renamed client appears under the new name.
    EditClient->SetCodeAndName(client, nameOf("Client", client));
    EditOperationer->SetCodeAndName(clerk, nameOf("Operationer", clerk));
    ShowBillMarks(m, EditStorage);
}

void TFrmBillOutT::PreparePrint()
{
    PrintView = QStringLiteral("QueryOutBack");
    TMDIBaseBill::PreparePrint();
    ADOqPrint.close();
    // Builds one row per bill for the print header: grouping by the header columns folds the lines
    // together, so lines of quantity 3 and 2 print a total quantity of 5. The inner join to the
    // lines means a bill without lines gives no row, while the left joins keep a bill whose
    // salesman or client code has no match. A header column added to the SELECT must be added to
    // the GROUP BY too.
    ADOqPrint.setSql(
        QStringLiteral("SELECT m.BillNo AS 单号, m.Dates AS 录单日期, c.Name AS 客户, o.Name AS 业务员, "
                       "m.OriginalNo AS 票号, SUM(d.Quantity) AS 总数量, SUM(d.Sums) AS 总金额, m.Operator AS 操作员, "
                       "m.AccountNo AS 退货帐号, m.BillOutNo AS 销售单号, m.Department AS 部门, m.Remark AS 备注, "
                       "m.DecSum AS 优惠金额 "
                       "FROM GoodsOutT m JOIN DetailGsOutT d ON d.BillNo = m.BillNo "
                       "LEFT JOIN Operationer o ON o.Id = m.Operationer LEFT JOIN Client c ON c.Id = m.Client "
                       "WHERE m.BillNo = :BillNo "
                       "GROUP BY m.BillNo, m.Dates, c.Name, o.Name, m.OriginalNo, m.Operator, m.AccountNo, m.BillOutNo, "
                       "m.Department, m.Remark, m.DecSum"),
        {{QStringLiteral(":BillNo"), CurBillNo}});
}

// ------------------------------------------------------------------------------- lines

void TFrmBillOutT::BindLineFields()
{
    TMDIBaseBill::BindLineFields();
    // Attached after the base has bound its fields. From here on, text typed into quantity,
    // amount, unit quantity or storage goes through the handlers below instead of straight into
    // the field.
    BindTradeLineHandlers(AdoqBillDlt, this, &TFrmBillOutT::AdoqBillDltQuantitySetText,
                          &TFrmBillOutT::AdoqBillDltSumsSetText, &TFrmBillOutT::AdoqBillDltQtyUnitSetText,
                          &TFrmBillOutT::AdoqBillDltStorageNoSetText);
}

void TFrmBillOutT::FillDefaultPrice()
{
    // The price can be written only while the row is in edit mode; a row already being edited is
    // left in that mode so its pending values stay.
    if (!AdoqBillDlt.isEditing()) AdoqBillDlt.edit();
    // The price depends on the client's code and the goods of the current line. The storage name
    // is passed only together with a code, because text in the edit without a code is just
    // something typed and not a known storage.
    PutDefaultPrice(AdoqBillDlt, SalesDefaultPrice(business(), EditClient->Hint, LineText(QStringLiteral("GoodsId")), 0),
                    EditStorage->Hint, EditStorage->Hint.isEmpty() ? QString() : EditStorage->text());
}

// Serves typed quantities and also the lines BtOrderClick takes over, so both get their amounts
// from the same trade-line arithmetic.
void TFrmBillOutT::AdoqBillDltQuantitySetText(db::Field& field, const QString& text)
{
    TradeAmountFieldSetText(field, text);
}

void TFrmBillOutT::AdoqBillDltSumsSetText(db::Field& field, const QString& text)
{
    TradeSumsSetText(field, text);
}

void TFrmBillOutT::AdoqBillDltQtyUnitSetText(db::Field& field, const QString& text)
{
    TradeQtyUnitSetText(field, text);
}

void TFrmBillOutT::AdoqBillDltStorageNoSetText(db::Field& field, const QString& text)
{
    LineStorageSetText(field, text);
}

void TFrmBillOutT::DBSumList1SumListChanged()
{
    // Sums the lines' TaxSums first and rounds once, half away from zero, to the set's number of
    // decimals: with 2 decimals a sum of 0.125 is shown as 0.13.
    Edit3->setText(sys::floatToStr(
        core::RoundHalfAway(Session().AcctSettings.SumDeci, DBSumList1->SumValue(QStringLiteral("TaxSums")))));
}

void TFrmBillOutT::BtAllPayClick()
{
    PayWholeAmount();
}

void TFrmBillOutT::PopupMenu4Popup()
{
    ShowLineStock(EditStorage);
}

// ------------------------------------------------------------------------------- save

void TFrmBillOutT::takeHeader()
{
    // Called at the end of CheckBeforeSave, after the checks passed. The rules work on this copy,
    // so an edit made to a control afterwards does not reach them until the next save.
    SalesReturnHeader& h = Rules.Header;
    h.Dates = DateTime->date();
    h.Client = EditClient->Hint;
    h.ClientName = nameOf("Client", h.Client);
    h.Clerk = EditOperationer->Hint;
    h.ClerkName = nameOf("Operationer", h.Clerk);
    h.OriginalNo = EditOriginal->text().trimmed();
    // Kept as typed; SalesReturnRules::SourceBill trims it and turns it to upper case when it is
    // used.
    h.BillOutNo = EditOutNo->text();
    h.FormType = CmbPiao->currentText().trimmed();
    h.Department = EditDept->text().trimmed();
    h.Remark = EditRemark->text();
    h.DecSumText = EditDecSum->text();
    h.PayText = EditPay->text();
    h.AccountNo = EditAccount->text().trimmed();
    // Reads back the total that CheckBeforeSave has just written into Edit2, so calling this any
    // earlier would pick up an old figure.
    h.TotalSum = typed(Edit2->text());
    h.StorageNo = EditStorage->Hint;
    h.StorageName = nameOf("Storage", h.StorageNo);
    h.CurrentGoodsName = LineText(QStringLiteral("GoodsName"));
}

// Returns false to stop the save, and in that case Rules.Header keeps its former content. The
// window supplies the data and the two dialogs, while the decisions lie in CheckSalesReturn.
bool TFrmBillOutT::CheckBeforeSave()
{
    SalesReturnCheckInput in;
    in.Dates = DateTime->date();
    in.Client = EditClient->Hint;
    in.PayText = EditPay->text();
    in.AccountNo = EditAccount->text();
    // Normalised the same way as SalesReturnRules::SourceBill, so the checks and the posting look
    // for the same sales bill.
    in.SourceBill = EditOutNo->text().trimmed().toUpper();
    // Filled only when a stored return is being edited; for a new one it stays empty, which lets
    // the checks tell the two cases apart.
    in.StoredBillNo = State == 2 ? CurBillNo : QString();
    in.Lines = ScreenLines();
    // Fills the storage in the lines handed to the checks, which then see the header storage
    // wherever a line names none.
    for (BillRecord& l : in.Lines)
        if (l.text(QStringLiteral("StorageNo")).isEmpty()) l.set(QStringLiteral("StorageNo"), CurStorageNo);
    SalesCheckPrompts prompts;
    // The checks ask through these callbacks and so need no knowledge of the window. No is the
    // default button, so a hasty Enter does not accept the question.
    prompts.Question = [this](const QString& text) {
        return ui::DialogService::messageBox(QStringLiteral("提示！"), text, QMessageBox::Question,
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                                             this) == QMessageBox::Yes;
    };
    // Leaving the dialog unconfirmed yields no value at all, which differs from a confirmed price
    // of 0.
    prompts.CostPrice = [this](const QString& goods, const QString& storage) -> std::optional<double> {
        bills::TFrmInputCostPrice dialog(this);
        dialog.EditGoods->setText(goods);
        dialog.EditStorage->setText(storage);
        ui::DialogService::exec(&dialog);
        if (!dialog.Confirmed) return std::nullopt;
        return dialog.EnteredPrice;
    };
    // Cost prices entered during the checks are collected in Rules.CostPrices and not written
    // here, since the save's transaction has not begun.
    if (!CheckSalesReturn(business(), in, prompts, Rules.CostPrices)) return false;
    // The unrounded line amounts are added and the total is rounded once. With 2 decimals, two
    // lines of 0.125 give 0.25; rounding each line first would give 0.26.
    double total = 0;
    for (const BillRecord& l : in.Lines) total += l.number(QStringLiteral("Sums"));
    Edit2->setText(sys::floatToStr(core::RoundHalfAway(Session().AcctSettings.SumDeci, total)));
    // Blank footer amounts become "0" before takeHeader copies the discount and refund texts.
    for (QLineEdit* e : {Edit3, EditDecSum, EditPay})
        if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
    takeHeader();
    return true;
}

// ------------------------------------------------------------------------------- header entry

void TFrmBillOutT::SpeedButton2Click()
{
    PickClientInto(EditClient);
}

void TFrmBillOutT::SpeedButton1Click()
{
    PickStaffInto(EditOperationer, EditDept);
}

void TFrmBillOutT::SpeedButton3Click()
{
    PickStorageInto(EditStorage);
}

void TFrmBillOutT::SpeedButton4Click()
{
    PickAccountInto(EditAccount);
}

void TFrmBillOutT::SpeedButton5Click()
{
    PickDepartmentInto(EditDept);
}

void TFrmBillOutT::EditStorageExit()
{
    // Keeps the storage code that CheckBeforeSave gives to lines without one in step with the
    // header edit.
    CurStorageNo = EditStorage->Hint;
}

void TFrmBillOutT::EditAccountExit()
{
    DropUnknownAccount(EditAccount);
}

void TFrmBillOutT::headerEnter(QWidget* w)
{
    if (w == EditClient) {
        LookupOrPick(EditClient, QString(), [this] { SpeedButton2Click(); });
    } else if (w == EditOperationer) {
        // The department follows the salesman only if LookupOrPick returns true, so a failed
        // lookup leaves a typed department alone. The picker fills it by itself, as PickStaffInto
        // is given EditDept.
        if (LookupOrPick(EditOperationer, QString(), [this] { SpeedButton1Click(); }))
            EditDept->setText(bills::departmentOf(EditOperationer->Hint));
    } else if (w == EditStorage) {
        LookupOrPick(EditStorage, QString(), [this] { SpeedButton3Click(); });
        // Updates CurStorageNo at once instead of waiting for the edit's Exited signal.
        EditStorageExit();
    } else if (w == EditAccount) {
        EditAccountExit();
        // The account is the last stop in the focus order, so Enter checks it and the focus stays.
        return;
    }
    focusNext(w, true);
}

void TFrmBillOutT::focusNext(QWidget* from, bool forward)
{
    // Same sequence as the Tab chain, then the footer. The null entry marks the gap between header
    // and footer and is passed on to StepFocus, so it must keep its place.
    const QList<QWidget*> order{EditClient, DateTime,  EditOriginal, CmbPiao,    EditOperationer, EditDept,
                                EditStorage, EditOutNo, EditRemark,   nullptr,    EditDecSum,      EditPay,
                                EditAccount};
    StepFocus(order, from, forward);
}

bool TFrmBillOutT::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return TMDIBaseBill::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    const int key = e->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Only the plus of the numeric keypad opens a picker; the one on the main keyboard can still
    // be typed as text.
    const bool pickerKey = key == Qt::Key_F5 || (key == Qt::Key_Plus && (e->modifiers() & Qt::KeypadModifier));
    // Starts as true and is cleared only in the last branch. A picker key in an edit without a
    // picker, such as F5 in the remark, falls through to that branch and goes on to the base.
    bool handled = true;
    ui::runHandler([&] {
        if (key == Qt::Key_Escape)
            Close();
        else if (pickerKey && w == EditClient)
            SpeedButton2Click();
        else if (pickerKey && w == EditOperationer)
            SpeedButton1Click();
        else if (pickerKey && w == EditStorage)
            SpeedButton3Click();
        else if (pickerKey && w == EditAccount)
            SpeedButton4Click();
        else if (enter)
            headerEnter(w);
        else if (key == Qt::Key_Down)
            focusNext(w, true);
        else if (key == Qt::Key_Up)
            focusNext(w, false);
        else
            handled = false;
    });
    // Returning true consumes the key. Up and Down therefore move the focus and do not change the
    // date or the invoice kind, as those widgets would do on their own.
    return handled || TMDIBaseBill::eventFilter(watched, event);
}

// ------------------------------------------------------------------------------- dialogs

void TFrmBillOutT::BtOrderClick()
{
    EditOutNo->setFocus(Qt::OtherFocusReason);
    // Lives until this method returns, so everything needed from it, ticked lines included, has to
    // be copied before then.
    TFrmFindOutBill finder(this);
    ui::DialogService::exec(&finder);
    // Without a chosen bill or an open line set, the header and the lines stay as they were.
    if (finder.SelectedBillNo.isEmpty() || !AdoqBillDlt.isActive()) return;
    EditOutNo->setText(finder.SelectedBillNo);
    EditClient->SetCodeAndName(finder.SelectedClient, finder.SelectedClientName);
    // Lines entered and not saved give way to the lines taken over.
    OpenLines();
    // Copies the listed columns of the ticked lines. Quantity goes through the setter instead, so
    // the amounts are worked out as if the clerk had typed it. SourceLineColumn carries the Id of
    // the sales line; without it the return line would have to be matched by its goods at the
    // first save.
    AppendTickedLines(finder.AdoqLines,
                      {QStringLiteral("GoodsId"), QStringLiteral("GoodsName"), QStringLiteral("Unit"),
                       QStringLiteral("Standard"), QStringLiteral("Model"), QStringLiteral("StorageNo"),
                       QStringLiteral("Price"), QStringLiteral("Rebate"), QStringLiteral("TaxRate"),
                       QStringLiteral("Unit1"), QStringLiteral("QtyRate"), QStringLiteral("Factory"),
                       QStringLiteral("Brand"), SalesReturnRules::SourceLineColumn},
                      [this](db::Field& f, const QString& text) { AdoqBillDltQuantitySetText(f, text); });
}

void TFrmBillOutT::BtDataClick()
{
    ShowClientCard(this, EditClient->text(), EditClient->Hint);
}

} // namespace sales
