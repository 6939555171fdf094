/*
 * Keeps the recipient list in table NtClientTel, shows it in an editable grid and passes it with
 * the three memo texts to SmsSending. Rows typed in the grid go through the dataset ADOqData,
 * while picked rows are inserted by SQL behind its back. AppendRows therefore settles a typed row
 * before inserting and reopens the list afterwards. The buttons and menu inherited from the list
 * base are given new meanings in the constructor, and SetupForm loads the account that the sends
 * use.
 */
#include "sms/uNtSend.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/bases/PopupButton.h"
#include "framework/layouts/GridLayout.h"
#include "framework/layouts/ModuleMetadata.h"
#include "framework/pickers/uFindOperationer.h"
#include "library/grids/QvDBGrid.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "sms/SmsAccountStore.h"
#include "sms/SmsMessages.h"
#include "sms/SmsSending.h"
#include "sms/uFindClient1.h"
#include "sms/uFindSupplier1.h"
#include "sms/uNtDate.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace sms
{

namespace
{

// The list, the account, the picked rows and the message log all go through this one connection.
db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

const QString InsertRecipient = QStringLiteral(
    "INSERT INTO NtClientTel (HandTel, UserName, ClientName) VALUES (:tel, :name, :client)");

// Opens no transaction itself; callers wrap it through AppendRows, so a group of rows is added
// together.
void insertRecipient(db::Connection& c, const QString& tel, const QString& name,
                     const QString& client)
{
    c.execute(InsertRecipient, {{QStringLiteral(":tel"), tel},
                                {QStringLiteral(":name"), name},
                                {QStringLiteral(":client"), client}});
}

// The fixed columns of the recipient list; typing goes into every one of them.
void showRecipientColumns(qv::TQvDBGrid& grid, bool fixed)
{
    // With fixed the three columns are rebuilt; without it the present columns stay and are only
    // opened for typing.
    if (fixed)
        framework::BuildGridColumns(
            grid, {{0, QStringLiteral("HandTel"), QStringLiteral("手机号"), QString(), 100},
                   {0, QStringLiteral("UserName"), QStringLiteral("用户名"), QString(), 85},
                   {0, QStringLiteral("ClientName"), QStringLiteral("客户名"), QString(), 207}});
    for (int i = 0; i < grid.Columns()->Count(); ++i)
        grid.Columns()->GetColumn(i)->SetReadOnly(false);
}

} // namespace

TFrmNtSend::TFrmNtSend(QWidget* parent) : TMDIBaseData(parent)
{
    setObjectName(QStringLiteral("FrmNtSend"));
    setWindowTitle(QStringLiteral("短信发送"));
    BtAdd->setText(QStringLiteral("发送(&S)"));
    BtEdit->setText(QStringLiteral("定时发送(&M)"));
    BtDelete->setText(QStringLiteral("清空(&D)"));
    BtFind->setText(QStringLiteral("删除记录"));
    BtFind->setToolTip(QStringLiteral("删除一条记录"));
    BtPrint->hide();
    ChkAdd->hide();
    LbFind->hide();
    EditFind->hide();
    SbtFind->hide();
    // The list base asks before deleting one row; here the button empties the whole list, and
    // "显示控制" leaves the recipient columns open for typing.
    QObject::disconnect(BtDelete, &QPushButton::clicked, this, nullptr);
    ui::onEvent(BtDelete, &QPushButton::clicked, this, &TFrmNtSend::BtDeleteClick);
    QObject::disconnect(N2, &QAction::triggered, this, nullptr);
    // The inherited action runs first, because the columns must be opened for typing after it has
    // done its work.
    ui::onEvent(N2, &QAction::triggered, this, [this] {
        N2Click();
        showRecipientColumns(*DBGrid1, false);
    });

    DBGrid1->SetReadOnly(false);
    // Emptying these two handlers removes whatever the list base does on a double click or a title
    // click.
    DBGrid1->OnDblClick = {};
    DBGrid1->OnTitleClick = {};
    PopupMenu4 = new QMenu(DBGrid1);
    NAppend = PopupMenu4->addAction(QStringLiteral("新增记录"));
    NDeleteRow = PopupMenu4->addAction(QStringLiteral("删除记录"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives a position inside the grid, while a menu needs one on the screen.
    ui::onEvent(DBGrid1, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { PopupMenu4->popup(DBGrid1->mapToGlobal(at)); });
    ui::onEvent(NAppend, &QAction::triggered, this, &TFrmNtSend::NAppendClick);
    ui::onEvent(NDeleteRow, &QAction::triggered, this, [this] { BtFindClick(); });

    SpeedButton1 = new framework::PopupButton(QStringLiteral("添加手机号"), Panel1);
    PopupMenu3 = new QMenu(this);
    NClient = PopupMenu3->addAction(QStringLiteral("添加客户"));
    NSupplier = PopupMenu3->addAction(QStringLiteral("添加供应商"));
    NStaff = PopupMenu3->addAction(QStringLiteral("添加员工"));
    SpeedButton1->onMouseRelease = [this](const QPoint& at) { PopupMenu3->exec(at); };
    ui::onEvent(SpeedButton1, &QPushButton::clicked, this, [this] {
        PopupMenu3->exec(SpeedButton1->mapToGlobal(SpeedButton1->rect().bottomLeft()));
    });
    ui::onEvent(NClient, &QAction::triggered, this, &TFrmNtSend::NClientClick);
    ui::onEvent(NSupplier, &QAction::triggered, this, &TFrmNtSend::NSupplierClick);
    ui::onEvent(NStaff, &QAction::triggered, this, &TFrmNtSend::NStaffClick);
    // Positions 0 and 1 put the button and its hint ahead of what the base placed in this row.
    SearchRow()->insertWidget(0, SpeedButton1);
    SearchRow()->insertWidget(1,
                              new QLabel(QStringLiteral("(每次发送手机号不能多于100个)"), Panel1));

    auto* messages = new QWidget(Panel4);
    messages->setFixedWidth(330);
    auto* column = new QVBoxLayout(messages);
    column->setContentsMargins(6, 4, 6, 4);
    column->addWidget(new QLabel(QStringLiteral("(短信内容每条限70字)"), messages));
    // The last argument is the memo's place in the arrays of MemoChange and in Messages(), so all
    // three must keep the same order.
    column->addWidget(NewMessageBox(QStringLiteral(" 第一条短信"), Memo1, lb1, 0));
    column->addWidget(NewMessageBox(QStringLiteral("第二条短信"), Memo2, lb2, 1));
    column->addWidget(NewMessageBox(QStringLiteral("第三条短信"), Memo3, lb3, 2));
    column->addStretch();
    // The cast is unchecked: Panel4 must have a QHBoxLayout.
    static_cast<QHBoxLayout*>(Panel4->layout())->addWidget(messages);
    resize(960, 560);
}

// Stores the new memo and counter through the reference parameters, which fills the members such
// as Memo1 and lb1 that MemoChange reads later.
QGroupBox* TFrmNtSend::NewMessageBox(const QString& title, QPlainTextEdit*& memo, QLabel*& count,
                                     int index)
{
    auto* box = new QGroupBox(title);
    memo = new QPlainTextEdit(box);
    // Tab moves to the next control instead of entering a tab character that would count as text.
    memo->setTabChangesFocus(true);
    memo->setFixedHeight(86);
    count = new QLabel(QStringLiteral("0"), box);
    count->setMinimumWidth(24);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* row = new QHBoxLayout(box);
    row->addWidget(memo, 1);
    row->addWidget(count);
    row->addWidget(new QLabel(QStringLiteral("字"), box));
    // The index is captured by value, so each memo updates its own label. The starting "0" is
    // right for an empty memo, as no change signal has come yet.
    ui::onEvent(memo, &QPlainTextEdit::textChanged, this, [this, index] { MemoChange(index); });
    return box;
}

void TFrmNtSend::SetupForm()
{
    // Calls the form base directly and passes over the SetupForm of the list base, so painting,
    // module codes, columns and the opening of the list are all done here.
    core::TFrmBaseD::SetupForm();
    for (QWidget* w : {Panel1, Panel2, Panel3, Panel4})
        framework::Paint(w, ui::colors::Panel);
    framework::Paint(PanelBt, ui::colors::ButtonBar);
    DBGrid1->SetFixedColor(ui::colors::ButtonBar);
    // Set before the next line, which looks up the table code by it.
    ModuleCode = Name();
    TableCode = framework::ModuleTableCode(business(), ModuleCode);
    KeyColumn = QStringLiteral("id");
    // The send buttons read the shared account and do not load it themselves.
    LoadSmsAccount(business());
    showRecipientColumns(*DBGrid1, true);
    ReopenList();
    ReportFile.clear();
}

void TFrmNtSend::ReopenList()
{
    // Closed before the statement is replaced. The order by id also decides where last() lands in
    // AppendRows: on the highest id.
    ADOqData.close();
    ADOqData.setSql(QStringLiteral("SELECT * FROM NtClientTel ORDER BY id"));
    ADOqData.open();
    ShowRecordCount();
}

void TFrmNtSend::FormClose()
{
    // The window wrote no entry row, so it writes no exit row either.
    ADOqData.close();
}

void TFrmNtSend::MemoChange(int index)
{
    // index must be 0 to 2. The label uses the same SmsCountChars as the limit in SendNow, so the
    // number shown is the one that is checked.
    const QPlainTextEdit* memos[3] = {Memo1, Memo2, Memo3};
    QLabel* labels[3] = {lb1, lb2, lb3};
    labels[index]->setText(QString::number(SmsCountChars(memos[index]->toPlainText())));
}

QStringList TFrmNtSend::Messages() const
{
    return {Memo1->toPlainText(), Memo2->toPlainText(), Memo3->toPlainText()};
}

QList<SmsRecipient> TFrmNtSend::Recipients()
{
    QList<SmsRecipient> rows;
    // A list that is not open gives no recipients rather than an error.
    if (!ADOqData.isActive()) return rows;
    // Settles a row still being typed, so that it is part of the send.
    ADOqData.checkBrowseMode();
    // The positions are looked up once and then used for every row.
    const int tel = ADOqData.fieldByName(QStringLiteral("HandTel")).index();
    const int name = ADOqData.fieldByName(QStringLiteral("UserName")).index();
    const int client = ADOqData.fieldByName(QStringLiteral("ClientName")).index();
    for (int r = 0; r < ADOqData.rowCount(); ++r)
        rows.append({ADOqData.rowValue(r, tel).toString(), ADOqData.rowValue(r, name).toString(),
                     ADOqData.rowValue(r, client).toString()});
    return rows;
}

void TFrmNtSend::BtAddClick()
{
    // The right is asked for before the list is read or the service is contacted; the timed send
    // asks for the same one.
    RequireRight("RAdd");
    // The object lives for this one call and takes the account as it stands at the click, so a
    // password changed since the last send is used.
    SmsSending(business(), SmsAccount(), core::Session().CurUserName)
        .SendNow(Recipients(), Messages());
}

void TFrmNtSend::BtEditClick()
{
    RequireRight("RAdd");
    SmsSending(business(), SmsAccount(), core::Session().CurUserName)
        .SendAt(Recipients(), Messages(), [this]() -> std::optional<QString> {
            // Runs only when SendAt calls back, after its checks; the recipients and texts were
            // already collected by then.
            TFrmNtDate dialog(this);
            ui::DialogService::exec(&dialog);
            // Covers both the cancel button and closing the window; an empty optional makes SendAt
            // stop.
            if (!dialog.Confirmed) return std::nullopt;
            return dialog.SendTimeText;
        });
}

void TFrmNtSend::BtDeleteClick()
{
    RequireRight("RDelete");
    // Any answer but OK, closing the box included, leaves the list alone.
    if (ui::DialogService::messageBox(QStringLiteral("询问"), QStringLiteral("是否清空全部记录？"),
                                      QMessageBox::Question,
                                      QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    // A row in editing is dropped rather than posted, since the whole table is emptied next.
    if (ADOqData.isActive() && ADOqData.isEditing()) ADOqData.cancel();
    // Has no condition: it removes every row of the table, not just a selection.
    business().execute(QStringLiteral("DELETE FROM NtClientTel"));
    ReopenList();
}

void TFrmNtSend::BtFindClick()
{
    RequireRight("RDelete");
    // Without a row there is nothing to delete or cancel.
    if (!ADOqData.isActive() || ADOqData.isEmpty()) return;
    // A row being typed and not yet posted only needs to be dropped.
    if (ADOqData.state() == db::DataSetState::Insert)
        ADOqData.cancel();
    else
        ADOqData.deleteRecord();
    ShowRecordCount();
}

void TFrmNtSend::NAppendClick()
{
    if (!ADOqData.isActive()) return;
    // Opens an empty row in the dataset; it reaches the table only when posted, and BtFindClick
    // can still drop it.
    ADOqData.append();
    DBGrid1->setFocus();
}

// Shared by all ways of adding picked rows: insert does the writing on the connection it is given,
// and either all its rows are kept or none.
void TFrmNtSend::AppendRows(const std::function<void(db::Connection&)>& insert)
{
    // A row still being typed is settled first, as reopening the list would otherwise lose it.
    if (ADOqData.isActive()) ADOqData.checkBrowseMode();
    db::Connection& c = business();
    {
        // The inner block ends the transaction before the list is read again. If insert raises,
        // commit and the reopening are both skipped.
        db::Transaction transaction(c);
        insert(c);
        transaction.commit();
    }
    ReopenList();
    // Shows the user the end of the list, where the highest id stands.
    ADOqData.last();
}

// PickResult chooses the source: 1 the picker's current row, 2 its picked rows, 3 a whole
// category. With any other value nothing is added. The picker must still be alive, because its
// query is read here.
void TFrmNtSend::AddFromPicker(SmsPartnerPicker& picker)
{
    const db::Query& list = picker.ADOQuery1;
    // Reads a field by row number through a const query, so the picker's current row does not
    // move.
    auto rowOf = [&list](int r, const char* field) {
        return list.rowValue(r, list.fieldByName(QString::fromLatin1(field)).index()).toString();
    };
    switch (picker.PickResult) {
    case 1:
        if (!list.isActive() || list.isEmpty()) return;
        AppendRows([&](db::Connection& c) {
            const int r = list.currentRow();
            // The partner's name fills both the user name and the client name.
            insertRecipient(c, rowOf(r, "HTel"), rowOf(r, "Name"), rowOf(r, "Name"));
        });
        return;
    case 2: {
        // The numbers are row positions in the picker's query, not in the recipient list. An empty
        // choice returns before a transaction is opened.
        const QList<int> rows = picker.PickedRows();
        if (rows.isEmpty()) return;
        AppendRows([&](db::Connection& c) {
            for (int r : rows)
                insertRecipient(c, rowOf(r, "HTel"), rowOf(r, "Name"), rowOf(r, "Name"));
        });
        return;
    }
    case 3: {
        // An empty prefix would match every SortCode and add the whole table.
        if (picker.CategoryKey.isEmpty()) return;
        // Every unit of the category and below, clients and suppliers alike, stopped or not.
        QString sql = QStringLiteral("INSERT INTO NtClientTel (HandTel, UserName, ClientName) "
                                     "SELECT HTel, Name, Name FROM Client");
        db::Params params;
        // Adds the condition to the text and its value to params. With the key "01", codes such as
        // "01" and "0103" are taken and "02" is not.
        db::Condition::appendWhere(
            &sql, &params,
            db::Condition::startsWith(QStringLiteral("SortCode"), picker.CategoryKey));
        // Appended last because ORDER BY must follow the WHERE clause added above.
        sql += QStringLiteral(" ORDER BY Id");
        // The database copies the rows in one statement, so they never pass through the program.
        AppendRows([&](db::Connection& c) { c.execute(sql, params); });
        return;
    }
    default:
        return;
    }
}

void TFrmNtSend::NClientClick()
{
    TFrmFindClient1 picker(this);
    // The picker stays on the stack after the dialog ends, so AddFromPicker can still read its
    // result and query.
    ui::DialogService::exec(&picker);
    AddFromPicker(picker);
}

void TFrmNtSend::NSupplierClick()
{
    TFrmFindSupplier1 picker(this);
    ui::DialogService::exec(&picker);
    AddFromPicker(picker);
}

void TFrmNtSend::NStaffClick()
{
    // This picker is no SmsPartnerPicker: it hands over one person through its Selected members,
    // so the row is inserted here.
    framework::TFrmFindOperationer picker(this);
    ui::DialogService::exec(&picker);
    // No id means nobody was chosen, and the list is not reopened.
    if (picker.SelectedId.isEmpty()) return;
    AppendRows([&](db::Connection& c) {
        insertRecipient(c, picker.SelectedPhone, picker.SelectedName, picker.SelectedName);
    });
}

} // namespace sms
