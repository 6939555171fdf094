/*
 * Builds the condition dialogs of the bill lists from small tables of fields. Each ...Member()
 * function describes one dialog; the constructor turns its rows into labelled edits, with a picker
 * button where the field has one, and records them by field. A button click runs the picker and
 * writes the choice into the edit. On confirmation each row becomes a piece of SQL condition with
 * its values, the pieces are joined to the date range and audit state, and the result is left in
 * WhereText for the caller.
 */
#include "ledgers/browsers/uBillListCond.h"

#include "bills/base/HeaderEdits.h"
#include "core/uFunction.h"
#include "framework/bases/PickedEdits.h"
#include "framework/bases/QueryConditions.h"
#include "framework/pickers/uFindAccount.h"
#include "framework/pickers/uFindClient.h"
#include "framework/pickers/uFindDepartment.h"
#include "framework/pickers/uFindOperationer.h"
#include "framework/pickers/uFindStorage.h"
#include "framework/pickers/uFindSupplier.h"
#include "platform/db/Connection.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace ledgers {

using framework::PickShows;
namespace cond = framework::conditions;
using F = ListField;

namespace {

// clockDates is off unless asked for; when set, FormShow replaces the period with the current
// month up to today.
BillListMember member(const char* name, QList<ListFieldRow> fields, bool clockDates = false)
{
    return BillListMember{QString::fromLatin1(name), std::move(fields), clockDates};
}

// Edits whose typing drops the code a pick left: the partners and the salesman (or the clerk
// kept in the salesman's edit); the others keep their pick.
bool clearsHintOnTyping(ListField f)
{
    switch (f) {
    case F::Client:
    case F::Supplier:
    case F::Salesman:
    case F::ClerkOfMoney:
    case F::ClerkOfBank:
        return true;
    default:
        return false;
    }
}

// The two number fields are typed by hand. For them the constructor makes no button, and Button()
// returns null.
bool hasPicker(ListField f)
{
    return f != F::BillNo && f != F::FundBillNo;
}

// After these pickers the keyboard is back in the edit.
bool focusAfterPick(ListField f)
{
    switch (f) {
    case F::Client:
    case F::Supplier:
    case F::Department:
    case F::AccountOut:
    case F::AccountIn:
    case F::ClerkOfMoney:
    case F::ClerkOfBank:
        return true;
    default:
        return false;
    }
}

const QString kBillNo = QStringLiteral("单  号：");
const QString kClient = QStringLiteral("客  户：");
const QString kSupplier = QStringLiteral("供应商：");
const QString kSalesman = QStringLiteral("业务员：");
const QString kStorage = QStringLiteral("仓  库：");
const QString kDept = QStringLiteral("部 门：");
const QString kClerk = QStringLiteral("经办人：");

} // namespace

// Like the member functions below, returns a reference to a static built on the first call, so it
// stays valid while the program runs. The order of the rows is the order of the edits in the
// dialog.
const BillListMember& OutCondDlt1Member()
{
    static const BillListMember m = member("FrmOutCondDlt1", {{F::BillNo, kBillNo}, {F::Client, kClient},
                                                              {F::Salesman, kSalesman}, {F::Storage, kStorage},
                                                              {F::Department, kDept}});
    return m;
}

const BillListMember& InCondDlt1Member()
{
    static const BillListMember m = member("FrmInCondDlt1", {{F::BillNo, kBillNo}, {F::Supplier, kSupplier},
                                                             {F::Salesman, kSalesman}, {F::Storage, kStorage},
                                                             {F::Department, kDept}});
    return m;
}

const BillListMember& OutOrderCond1Member()
{
    static const BillListMember m = member("FrmOutOrderCond1", {{F::BillNo, kBillNo}, {F::Client, kClient},
                                                                {F::Salesman, kSalesman}, {F::Department, kDept}});
    return m;
}

const BillListMember& InOrderCond1Member()
{
    static const BillListMember m = member("FrmInOrderCond1", {{F::BillNo, kBillNo}, {F::Supplier, kSupplier},
                                                               {F::Salesman, kSalesman}, {F::Department, kDept}});
    return m;
}

const BillListMember& MoveCondDlt1Member()
{
    static const BillListMember m =
        member("FrmMoveCondDlt1", {{F::BillNo, kBillNo}, {F::StorageOut, QStringLiteral("调出仓：")},
                                   {F::StorageIn, QStringLiteral("调入仓：")}, {F::Clerk, kClerk}, {F::Department, kDept}});
    return m;
}

const BillListMember& StockCondDlt1Member()
{
    static const BillListMember m =
        member("FrmStockCondDlt1", {{F::BillNo, kBillNo}, {F::Storage, kStorage}, {F::Department, kDept}});
    return m;
}

const BillListMember& GetCondDlt1Member()
{
    static const BillListMember m =
        member("FrmGetCondDlt1", {{F::Client, kClient}, {F::FundBillNo, QStringLiteral("收款单号：")}});
    return m;
}

const BillListMember& PayCondDlt1Member()
{
    static const BillListMember m =
        member("FrmPayCondDlt1", {{F::Supplier, kSupplier}, {F::FundBillNo, QStringLiteral("付款单号：")}});
    return m;
}

const BillListMember& FareCondDlt1Member()
{
    static const BillListMember m = member("FrmFareCondDlt1", {{F::ClerkOfMoney, kClerk}});
    return m;
}

const BillListMember& InComeCondDlt1Member()
{
    // The closing true sets clockDates; among the members here only this one does so.
    static const BillListMember m = member("FrmInComeCondDlt1", {{F::ClerkOfMoney, kClerk}}, true);
    return m;
}

const BillListMember& BankCondMember()
{
    static const BillListMember m =
        member("FrmBankCond", {{F::ClerkOfBank, kClerk}, {F::AccountOut, QStringLiteral("转出帐号：")},
                               {F::AccountIn, QStringLiteral("转入帐号：")}});
    return m;
}

TFrmBillListCond::TFrmBillListCond(const BillListMember& member, QWidget* parent)
    : TFrmBaseCond(parent), m_member(member)
{
    setObjectName(member.name);
    AddPeriod();
    for (const ListFieldRow& row : member.fields) {
        // An edit made by NewPickedEdit forgets the picked code once the user types, so an old
        // code cannot outlive the text it belonged to. The plain edits keep theirs.
        QLineEdit* edit = clearsHintOnTyping(row.field) ? framework::NewPickedEdit(Panel1) : new QLineEdit(Panel1);
        QToolButton* button = nullptr;
        if (hasPicker(row.field)) {
            button = bills::PickerButton(Panel1);
            // Numbered by the buttons made so far, not by row: in FrmOutCondDlt1 the bill number
            // has no button, so the client's is SpeedButton1 and the salesman's SpeedButton2.
            button->setObjectName(QStringLiteral("SpeedButton%1").arg(SpeedButtons.size() + 1));
            SpeedButtons.append(button);
            m_buttons.append({row.field, button});
            // Copied for the lambda, which runs long after the loop's row reference has gone out
            // of scope.
            const ListField f = row.field;
            ui::onEvent(button, &QToolButton::clicked, this, [this, f] { SpeedButtonClick(f); });
        }
        AddRow(row.label, edit, button);
        m_edits.append({row.field, edit});
        // Finds the named member that is to point to this edit as well. The switch has no default,
        // so a new ListField needs a case here, or the assignment after it would go through a null
        // pointer.
        QLineEdit** named = nullptr;
        switch (row.field) {
        case F::BillNo: named = &EditBillNo; break;
        case F::FundBillNo: named = &EditFundBillNo; break;
        case F::Client: named = &EditClient; break;
        case F::Supplier: named = &EditSupplier; break;
        // The three share EditOperationer, which holds only the last edit assigned; a member
        // should therefore have at most one of them. Edit() is not affected, since it searches by
        // field.
        case F::Salesman:
        case F::ClerkOfMoney:
        case F::ClerkOfBank: named = &EditOperationer; break;
        case F::Clerk: named = &EditClerk; break;
        case F::Storage: named = &EditStorage; break;
        case F::StorageOut: named = &EditStorage1; break;
        case F::StorageIn: named = &EditStorage2; break;
        case F::Department: named = &EditDept; break;
        case F::AccountOut: named = &EditAccountNo1; break;
        case F::AccountIn: named = &EditAccountNo2; break;
        }
        *named = edit;
    }
    Chk1 = new QRadioButton(QStringLiteral("全部"), Panel1);
    Chk2 = new QRadioButton(QStringLiteral("未审核"), Panel1);
    Chk3 = new QRadioButton(QStringLiteral("已审核"), Panel1);
    AddChoices({Chk1, Chk2, Chk3});
    // Grows by 30 pixels a row: one field gives a height of 190, five give 310.
    resize(400, 160 + 30 * int(member.fields.size()));
}

// Null when this dialog's member does not have the field, so the result must be tested unless the
// field comes from the member's own rows.
QLineEdit* TFrmBillListCond::Edit(ListField field) const
{
    for (const auto& [f, edit] : m_edits)
        if (f == field) return edit;
    return nullptr;
}

QToolButton* TFrmBillListCond::Button(ListField field) const
{
    for (const auto& [f, button] : m_buttons)
        if (f == field) return button;
    return nullptr;
}

void TFrmBillListCond::FormShow()
{
    // The base runs first, so that the dates set below are the ones left standing.
    TFrmBaseCond::FormShow();
    if (!m_member.clockDates) return;
    const QDate today = QDate::currentDate();
    // Opened on the 17th, the dialog shows the 1st to the 17th of the month, by the clock of this
    // computer.
    DateFrom->setDate(QDate(today.year(), today.month(), 1));
    DateTo->setDate(today);
}

// Most pickers go through PickInto, which shows the name in the edit; pieceOf later asks PickedId
// for the code behind it. Department and account pickers put the chosen id itself into the edit,
// as pieceOf compares that text directly with the column.
void TFrmBillListCond::SpeedButtonClick(ListField field)
{
    QLineEdit* edit = Edit(field);
    if (!edit) return;
    bool picked = false;
    switch (field) {
    case F::Client:
        picked = framework::PickInto<framework::TFrmFindClient>(this, edit, PickShows::Name);
        break;
    case F::Supplier:
        picked = framework::PickInto<framework::TFrmFindSupplier>(this, edit, PickShows::Name);
        break;
    case F::Salesman:
    case F::Clerk:
    case F::ClerkOfMoney:
    case F::ClerkOfBank:
        picked = framework::PickInto<framework::TFrmFindOperationer>(this, edit, PickShows::Name);
        break;
    case F::Storage:
    case F::StorageOut:
    case F::StorageIn:
        picked = framework::PickInto<framework::TFrmFindStorage>(this, edit, PickShows::Name);
        break;
    case F::Department: {
        framework::TFrmFindDepartment picker(this);
        // The picker starts from what the edit holds now. An empty SelectedId afterwards counts as
        // no pick and leaves the edit as it was.
        picker.SelectedId = edit->text();
        ui::DialogService::exec(&picker);
        if ((picked = !picker.SelectedId.isEmpty())) edit->setText(picker.SelectedId);
        break;
    }
    case F::AccountOut:
    case F::AccountIn: {
        framework::TFrmFindAccount picker(this);
        picker.SelectedId = edit->text();
        ui::DialogService::exec(&picker);
        if ((picked = !picker.SelectedId.isEmpty())) edit->setText(picker.SelectedId);
        break;
    }
    default:
        break;
    }
    // Without a pick the focus is not moved by this handler, whatever the field.
    if (picked && focusAfterPick(field)) edit->setFocus(Qt::OtherFocusReason);
}

// The storage belongs to the lines and not to the master, so with a LineTable the test is wrapped
// in a subquery on the bill number. A bill with ten lines is then listed once as soon as one of
// them matches.
db::Condition TFrmBillListCond::onLines(const QString& column, const QLineEdit* edit) const
{
    const db::Condition test = cond::PickedOrTyped(column, framework::PickedId(edit), edit->text());
    // An empty edit gives no condition. Without a LineTable the test goes out unwrapped and so
    // needs a listing that has the storage column itself.
    if (test.isEmpty() || LineTable.isEmpty()) return test;
    // A table name cannot be bound like a value and goes into the SQL text, so anything but a
    // plain identifier stops here.
    if (!db::isPlainIdentifier(LineTable)) throw sys::Error(QStringLiteral("非法的表名: %1").arg(LineTable));
    // The two-argument arg() fills both places in one pass, so a percent sign inside the test's
    // own SQL is not taken for a placeholder. The values are handed on unchanged because the inner
    // test still holds their marks.
    return db::Condition(QStringLiteral("a.BillNo IN (SELECT BillNo FROM %1 WHERE %2)").arg(LineTable, test.sql()),
                         test.values());
}

// Turns one row into its condition, with typed text passed as a value and not written into the
// SQL. Columns prefixed with a. need a listing that gives its master table that alias; the others
// must be unambiguous among the tables it joins.
db::Condition TFrmBillListCond::pieceOf(const ListFieldRow& row) const
{
    // Not tested for null: the rows come from m_member.fields, and the constructor made an edit
    // for each of them.
    const QLineEdit* edit = Edit(row.field);
    const QString text = edit->text().trimmed();
    const QString id = framework::PickedId(edit);
    switch (row.field) {
    case F::BillNo: return cond::Contains(QStringLiteral("a.BillNo"), text);
    // Matches the whole number, unlike the bill number above, which may be typed in part.
    case F::FundBillNo: return text.isEmpty() ? db::Condition() : db::Condition::equals(QStringLiteral("a.FundBillNo"), text);
    case F::Client: return cond::PickedOrTyped(QStringLiteral("Client"), id, text);
    case F::Supplier: return cond::PickedOrTyped(QStringLiteral("Supplier"), id, text);
    case F::Salesman: return cond::PickedOrTyped(QStringLiteral("Operationer"), id, text);
    case F::Clerk:
    case F::ClerkOfMoney: return cond::PickedOrTyped(QStringLiteral("Clerk"), id, text);
    case F::ClerkOfBank: return cond::PickedOrTyped(QStringLiteral("Clerk"), id, text, QStringLiteral("ClerkName"));
    case F::Storage: return onLines(QStringLiteral("StorageNo"), edit);
    // With a LineTable, the two storages of a transfer are tested by separate subqueries, so one
    // line of the bill may satisfy the first and another line the second.
    case F::StorageOut: return onLines(QStringLiteral("StorageNo1"), edit);
    case F::StorageIn: return onLines(QStringLiteral("StorageNo2"), edit);
    case F::Department: return text.isEmpty() ? db::Condition() : db::Condition::equals(QStringLiteral("a.Department"), text);
    case F::AccountOut: return text.isEmpty() ? db::Condition() : db::Condition::equals(QStringLiteral("AccountNo1"), text);
    case F::AccountIn: return text.isEmpty() ? db::Condition() : db::Condition::equals(QStringLiteral("AccountNo2"), text);
    }
    return db::Condition();
}

void TFrmBillListCond::BtConfirmClick()
{
    // Collected in a local variable: if onLines throws for a bad table name, WhereText keeps its
    // former value and the dialog is not accepted.
    db::Condition where = cond::DateRange(DateFrom->date(), DateTo->date());
    for (const ListFieldRow& row : m_member.fields) where &= pieceOf(row);
    // The radio buttons exclude each other, so at most one of these two tests is added. With Chk1
    // chosen neither is, and bills in both states are listed.
    if (Chk2->isChecked()) where &= db::Condition::equals(QStringLiteral("CheckStr"), QStringLiteral("未审核"));
    if (Chk3->isChecked()) where &= db::Condition::equals(QStringLiteral("CheckStr"), QStringLiteral("已审核"));
    WhereText = where;
    CaptionText.clear();
    // Comes last, so that WhereText and CaptionText are already set when the caller sees the
    // dialog accepted.
    SetModalResult(QDialog::Accepted);
}

} // namespace ledgers
