/*
 * Enters, stores, finds, deletes and prints bank transfers, each one amount moved between two
 * accounts with no item lines. State steers the window: 1 while a bill is being typed with the
 * panel open, 2 while the panel is locked. BtAddClick opens an entry, BtSaveClick hands the boxes
 * to BankBillStore and locks them, and showStored brings a saved row back in the locked state.
 * SetupForm must run before a save or a delete, because it creates the stock poster that the store
 * borrows.
 */
#include "money/other/uOtherBank.h"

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
#include "framework/bases/ModuleWindow.h"
#include "money/MoneyWindows.h"
#include "money/other/BankBillStore.h"
#include "money/other/uFindOtherBill.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/NumberBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace money {

using core::Session;

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

} // namespace

TFrmOtherBank::TFrmOtherBank(QWidget* parent)
    : TFrmBaseD(parent), AdoqBillMast(&business()), ADOqPrint(&business()), ADOqPrintDlt(&business())
{
    setObjectName(QStringLiteral("FrmOtherBank"));
    setWindowTitle(QStringLiteral("银行存取款"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    LbCaption = new QLabel(QStringLiteral("银行存取款"), this);
    QFont big = LbCaption->font();
    big.setPointSize(14);
    big.setBold(true);
    LbCaption->setFont(big);
    EditNo = new QLineEdit(this);
    EditNo->setReadOnly(true);
    EditNo->setFixedWidth(120);
    DateTime = new ui::DateEdit(this);
    top->addWidget(LbCaption);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("单据编号:"), this));
    top->addWidget(EditNo);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("日期:"), this));
    top->addWidget(DateTime);
    root->addLayout(top);

    Panel2 = new QWidget(this);
    EditSum = new QLineEdit(Panel2);
    EditSum->setAlignment(Qt::AlignRight);
    // Checked as every amount box of the bills is: a clerk who types something else is told so.
    ui::GuardNumberBox(EditSum);
    EditAccount1 = new QLineEdit(Panel2);
    EditAccount2 = new QLineEdit(Panel2);
    EditClerk = bills::LookupEdit(Panel2, "Operationer");
    EditOriginal = new QLineEdit(Panel2);
    // Qt applies the limit to setText as well, so showRow would display a longer stored value cut
    // to 30 characters.
    EditOriginal->setMaxLength(30);
    EditRemarks = new QLineEdit(Panel2);
    EditRemarks->setMaxLength(200);
    SpeedButton1 = bills::PickerButton(Panel2);
    SpeedButton2 = bills::PickerButton(Panel2);
    SpeedButton3 = bills::PickerButton(Panel2);
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        b->setToolTip(QStringLiteral("点击按钮或按+/F5键选择设定数据"));
    framework::FieldGrid grid(Panel2, 2);
    grid.add(QStringLiteral("金额:"), EditSum);
    grid.add(QStringLiteral("经办人:"), bills::WithPickerButton(EditClerk, SpeedButton3));
    grid.add(QStringLiteral("转出帐户:"), bills::WithPickerButton(EditAccount1, SpeedButton1));
    grid.add(QStringLiteral("转入帐户:"), bills::WithPickerButton(EditAccount2, SpeedButton2));
    grid.add(QStringLiteral("票号:"), EditOriginal);
    grid.add(QStringLiteral("摘要:"), EditRemarks);
    root->addWidget(Panel2);
    root->addStretch();
    // Locking a bill means disabling Panel2 as a whole, so its boxes must stay legible while
    // disabled.
    bills::KeepTextReadableWhenLocked(Panel2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtAdd = new QPushButton(QStringLiteral("新增(&A)"), this);
    BtSave = new QPushButton(QStringLiteral("保存(&S)"), this);
    BtDelete = new QPushButton(QStringLiteral("删除(&D)"), this);
    BtFind = new QPushButton(QStringLiteral("查找(&F)"), this);
    BtPrint = new QPushButton(QStringLiteral("打印(&P)"), this);
    BtExit = new QPushButton(QStringLiteral("关闭(&E)"), this);
    for (QPushButton* b : {BtAdd, BtSave, BtDelete, BtFind, BtPrint, BtExit}) {
        // In a dialog an auto-default button would react to Enter, the key eventFilter uses to
        // move between the boxes.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    ui::onEvent(BtAdd, &QPushButton::clicked, this, &TFrmOtherBank::BtAddClick);
    ui::onEvent(BtSave, &QPushButton::clicked, this, &TFrmOtherBank::BtSaveClick);
    ui::onEvent(BtDelete, &QPushButton::clicked, this, &TFrmOtherBank::BtDeleteClick);
    ui::onEvent(BtFind, &QPushButton::clicked, this, &TFrmOtherBank::BtFindClick);
    ui::onEvent(BtPrint, &QPushButton::clicked, this, &TFrmOtherBank::BtPrintClick);
    ui::onEvent(BtExit, &QPushButton::clicked, this, &TFrmOtherBank::BtExitClick);
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmOtherBank::SpeedButton1Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmOtherBank::SpeedButton2Click);
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this, &TFrmOtherBank::SpeedButton3Click);
    // eventFilter swallows Enter and moves the focus instead, so the account check runs as the box
    // is left, whether by key or by mouse.
    ui::onEvent(EditAccount1, &QLineEdit::editingFinished, this, &TFrmOtherBank::EditAccount1Exit);
    ui::onEvent(EditAccount2, &QLineEdit::editingFinished, this, &TFrmOtherBank::EditAccount2Exit);
    // This order also decides where Enter and the arrow keys lead, since eventFilter walks the
    // focus chain. The amount comes first because BtAddClick puts the cursor there.
    framework::ChainTabOrder({EditSum, EditClerk, EditAccount1, EditAccount2, EditOriginal, EditRemarks});
    for (QWidget* w : std::initializer_list<QWidget*>{DateTime, EditSum, EditAccount1, EditAccount2, EditClerk,
                                                      EditOriginal, EditRemarks})
        w->installEventFilter(this);
    resize(620, 300);
}

TFrmOtherBank::~TFrmOtherBank() = default;

// Builds the store on first use and keeps it until SetupForm or FormClose drops it. It takes the
// poster as a raw pointer, so StockPoster must exist before the first call and outlive the store.
BankBillStore& TFrmOtherBank::store()
{
    if (!m_store) m_store = std::make_unique<BankBillStore>(business(), StockPoster.get());
    return *m_store;
}

// Only the first show reaches the base; hiding and showing the window again leaves the entry on
// screen as it was.
void TFrmOtherBank::FormShow()
{
    if (m_shown) return;
    m_shown = true;
    TFrmBaseD::FormShow();
}

void TFrmOtherBank::SetupForm()
{
    TFrmBaseD::SetupForm();
    framework::Paint(this, ui::colors::Panel);
    m_moduleName = framework::ApplyModuleCaption(this, ModuleCode);
    if (m_moduleName.isEmpty()) m_moduleName = QStringLiteral("银行存取款");
    LbCaption->setText(windowTitle());
    // Panel and save button start locked and are opened by BtAddClick only after its right check,
    // so a user without RAdd is left with a locked form.
    Panel2->setEnabled(false);
    DateTime->setDate(Session().BusinessDate);
    StockPoster = std::make_unique<bills::TVLExportStock>(&business());
    StockPoster->setTableName(QStringLiteral("GoodsStock"));
    // A store built earlier would still point at the previous poster; dropping it makes the next
    // store() call pick up the new one.
    m_store.reset();
    BtSave->setEnabled(false);
    framework::LogModuleEntry(QStringLiteral("银行存取款"));
    // Must precede BtAddClick, which in state 1 would first try to save the still empty form.
    State = 2;
    BtAddClick();
}

void TFrmOtherBank::requireRight(const char* right)
{
    if (!core::CheckRight(ModuleCode, QString::fromLatin1(right), true)) sys::Abort();
}

// Resets the boxes but not State, CurBillNo or the panel, which the callers handle. The date
// returns to the business date instead of going blank, and the bill number is emptied, so
// BtAddClick writes its placeholder afterwards.
void TFrmOtherBank::clearEntry()
{
    DateTime->setDate(Session().BusinessDate);
    for (QLineEdit* e : {EditAccount1, EditAccount2, EditOriginal, EditRemarks, EditSum, EditNo}) e->clear();
    EditClerk->SetCodeAndName(QString(), QString());
}

void TFrmOtherBank::BtAddClick()
{
    requireRight("RAdd");
    // The pending bill is saved first; whatever refuses it keeps what was typed.
    if (State == 1) BtSaveClick();
    // Comes after the pending save, which locks the panel again, and before setFocus, which Qt
    // ignores on a disabled widget.
    Panel2->setEnabled(true);
    BtSave->setEnabled(true);
    clearEntry();
    EditNo->setText(bills::BillStore::NewBillText);
    CurBillNo.clear();
    EditSum->setFocus(Qt::OtherFocusReason);
    State = 1;
}

void TFrmOtherBank::BtSaveClick()
{
    // Only a bill being entered is saved: a saved or found one is never stored again.
    if (State != 1) return;
    // Amount and date are settled before anything is read from the boxes, so a refused value stops
    // the save with the entry still open.
    ui::CheckNumberBoxes(this);
    if (!DateTime->settle()) sys::Abort();
    BankBill b;
    b.Dates = DateTime->date();
    b.SumText = EditSum->text();
    b.AccountOut = EditAccount1->text();
    b.AccountIn = EditAccount2->text();
    // Hint carries the clerk's code while the box may show the name. With Hint 07 the code 07 is
    // saved whatever the text says; with no Hint, a typed " 12 " is saved as 12.
    b.Clerk = EditClerk->Hint.isEmpty() ? EditClerk->text().trimmed() : EditClerk->Hint;
    b.ClerkName = bills::nameOf("Operationer", b.Clerk);
    b.OriginalNo = EditOriginal->text();
    b.Remarks = EditRemarks->text();
    // Any result but Done leaves before the number, the panel or State changes, so the entry stays
    // open for another try.
    if (store().Save(b) != BankBillStore::Result::Done) sys::Abort();
    CurBillNo = store().SavedNumber();
    EditNo->setText(CurBillNo);
    BtSave->setEnabled(false);
    BtFind->setEnabled(true);
    Panel2->setEnabled(false);
    // From here a second click on save returns at once, and closing asks nothing.
    State = 2;
}

// Works on the number shown in EditNo. The checks run from right to existence, confirmation and
// the store's own refusal, so nothing is written until all have passed.
void TFrmOtherBank::BtDeleteClick()
{
    requireRight("RDelete");
    const QString number = EditNo->text();
    if (bills::BillStore::IsUnsavedNumber(number)) {
        core::ShowInfo(QStringLiteral("单据不存在!"));
        return;
    }
    if (!ConfirmDeleteBill(this)) return;
    const QString refusal = BankBillStore::DeleteRefusal(business(), number);
    if (!refusal.isEmpty()) {
        core::ShowInfo(refusal);
        return;
    }
    // On failure the bill stays on screen. After success the boxes are emptied but no new entry
    // starts; that takes BtAddClick.
    if (store().Delete(number) != BankBillStore::Result::Done) return;
    clearEntry();
    CurBillNo.clear();
}

void TFrmOtherBank::BtFindClick()
{
    requireRight("RBrow");
    TFrmFindBankBill finder(this);
    finder.TableName = QStringLiteral("GoodsBank");
    ui::DialogService::exec(&finder);
    // An empty number means nothing was chosen, and the current entry stays untouched.
    if (finder.SelectedFundBillNo.isEmpty()) return;
    if (!showStored(finder.SelectedFundBillNo)) return;
    // Browsed as after its save: the next bill, its delete, another find and its print, each
    // checking its own right when clicked.
    for (QWidget* w : std::initializer_list<QWidget*>{BtAdd, BtDelete, BtFind, BtPrint}) w->setEnabled(true);
}

// Fills the boxes from the stored row. A number that is not found returns false before any box is
// written, so the entry on screen survives. State and the panel are left to showStored.
bool TFrmOtherBank::showRow(const QString& number)
{
    AdoqBillMast.close();
    AdoqBillMast.setSql(QStringLiteral("SELECT * FROM GoodsBank WHERE FundBillNo = :n"), {{QStringLiteral(":n"), number}});
    AdoqBillMast.open();
    if (AdoqBillMast.isEmpty()) return false;
    auto f = [this](const char* name) { return AdoqBillMast.fieldByName(QString::fromLatin1(name)); };
    DateTime->setDate(f("Dates").asDate());
    EditAccount1->setText(f("AccountNo1").asString());
    EditAccount2->setText(f("AccountNo2").asString());
    const QString clerk = f("Clerk").asString();
    EditClerk->SetCodeAndName(clerk, bills::nameOf("Operationer", clerk));
    EditOriginal->setText(f("OriginalNo").asString());
    EditRemarks->setText(f("Remarks").asString());
    EditSum->setText(bills::shownNumber(f("Sums").value()));
    EditNo->setText(f("FundBillNo").asString());
    CurBillNo = EditNo->text();
    return true;
}

// Asks before replacing an entry, then loads and locks. Only these five boxes count as typed: an
// amount of 100 in state 1 brings the question, while a fresh entry is replaced without one. On
// No, or when the row is missing, the entry remains open.
bool TFrmOtherBank::showStored(const QString& number)
{
    bool typed = false;
    for (QLineEdit* e : {EditAccount1, EditAccount2, EditOriginal, EditRemarks, EditSum}) typed = typed || !e->text().isEmpty();
    if (State == 1 && typed && !AskYesNo(this, QStringLiteral("数据未存盘，是否继续？"))) return false;
    if (!showRow(number)) return false;
    // The stored bill is shown, not typed: a save would store it a second time, so there is
    // nothing to save, and closing asks nothing.
    State = 2;
    Panel2->setEnabled(false);
    BtSave->setEnabled(false);
    return true;
}

// Call it after SetupForm, which ends by starting an empty entry and would clear the bill. Saving
// is already off through showStored, so only adding and deleting are disabled here.
bool TFrmOtherBank::ShowReadOnly(const QString& number)
{
    if (!showStored(number)) return false;
    for (QWidget* w : std::initializer_list<QWidget*>{BtAdd, BtDelete}) w->setEnabled(false);
    return true;
}

void TFrmOtherBank::BtPrintClick()
{
    // Printing checks the right as every other bill does.
    requireRight("RPrint");
    // The report reads the stored row by its number, not the text in the boxes. The left join
    // keeps a bill whose clerk is not in Operationer, with that name empty.
    ADOqPrint.close();
    ADOqPrint.setSql(QStringLiteral("SELECT m.FundBillNo AS 单号, m.Dates AS 录单日期, m.Sums AS 总金额, "
                                    "m.AccountNo1 AS 转出帐户, m.AccountNo2 AS 转入帐户, o.Name AS 经办人, "
                                    "m.Operator AS 操作员, m.OriginalNo AS 票号, m.Remarks AS 备注 FROM GoodsBank m "
                                    "LEFT JOIN Operationer o ON o.Id = m.Clerk WHERE m.FundBillNo = :n"),
                     {{QStringLiteral(":n"), EditNo->text()}});
    bills::RunReportManager(this, QStringLiteral("GoodsBank"), ModuleCode, ADOqPrint, ADOqPrintDlt);
}

void TFrmOtherBank::BtExitClick()
{
    Close();
}

void TFrmOtherBank::SpeedButton1Click()
{
    PickAccountInto(this, EditAccount1);
}

void TFrmOtherBank::SpeedButton2Click()
{
    PickAccountInto(this, EditAccount2);
}

void TFrmOtherBank::SpeedButton3Click()
{
    PickClerkInto(this, EditClerk, nullptr);
}

void TFrmOtherBank::EditAccount1Exit()
{
    DropUnknownAccount(EditAccount1);
}

void TFrmOtherBank::EditAccount2Exit()
{
    DropUnknownAccount(EditAccount2);
}

// Gives the boxes their keyboard handling. The returns inside the lambda leave only the lambda, so
// handled carries the outcome out; true swallows the key, and anything else goes on to the base.
bool TFrmOtherBank::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return TFrmBaseD::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    const bool lookup = w == EditAccount1 || w == EditAccount2 || w == EditClerk;
    bool handled = false;
    ui::runHandler([&] {
        if (lookup && bills::isPickerKey(e)) {
            if (w == EditAccount1) SpeedButton1Click();
            else if (w == EditAccount2) SpeedButton2Click();
            else SpeedButton3Click();
            handled = true;
            return;
        }
        // Up and Down move the focus only in the two account boxes and the clerk box; Enter moves
        // on from every watched box.
        if (lookup && e->key() == Qt::Key_Up) {
            w->previousInFocusChain()->setFocus(Qt::BacktabFocusReason);
            handled = true;
            return;
        }
        const bool next = bills::isEnter(e->key()) || (lookup && e->key() == Qt::Key_Down);
        if (!next) return;
        // An empty clerk is let through, but typed text that matches nobody opens the picker
        // first. The focus then moves on whatever was picked; accounts are checked by their own
        // exit handlers.
        if (w == EditClerk && !EditClerk->text().trimmed().isEmpty() && !bills::ResolveTyped(EditClerk))
            SpeedButton3Click();
        w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        handled = true;
    });
    return handled || TFrmBaseD::eventFilter(watched, event);
}

void TFrmOtherBank::FormCloseQuery(bool& canClose)
{
    // In state 1 the question comes even for an untouched entry, unlike in showStored.
    canClose = State != 1 || core::ConfirmExitUnsaved();
}

void TFrmOtherBank::FormClose()
{
    framework::LogModuleExit(QStringLiteral("银行存取款"));
    // The store goes first because it holds a raw pointer to the poster.
    m_store.reset();
    StockPoster.reset();
}

} // namespace money
