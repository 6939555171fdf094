/*
 * Builds a condition dialog from a member's list of fields and turns what is filled in into a
 * condition and a caption. The constructor makes one edit per field, and a picker button where the
 * field has one, and files them by field; the click handlers and the confirm step look them up
 * there. Confirming walks the same list, so its order sets the rows on screen, the condition and
 * the caption alike. The opener reads WhereText and CaptionText after the dialog is accepted.
 */
#include "ledgers/accounts/lines/uMoneyLineCond.h"

#include "bills/base/HeaderEdits.h"
#include "framework/bases/PickedEdits.h"
#include "framework/bases/QueryConditions.h"
#include "framework/pickers/uFindClient.h"
#include "framework/pickers/uFindOperationer.h"
#include "framework/pickers/uFindSupplier.h"
#include "money/basedata/uFindFare.h"
#include "money/basedata/uFindOtherType.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Handlers.h"

#include <QLineEdit>
#include <QToolButton>

namespace ledgers {

using framework::PickShows;
namespace cond = framework::conditions;
using F = LineField;

namespace {

MoneyLineMember member(const char* name, QList<LineFieldRow> fields, bool clockDates = false)
{
    return MoneyLineMember{QString::fromLatin1(name), std::move(fields), clockDates};
}

LineFieldRow row(LineField field, const char* label, const char* summary)
{
    // Labels hold Chinese text and so are read as UTF-8; the member names above are plain ASCII.
    return LineFieldRow{field, QString::fromUtf8(label), QString::fromUtf8(summary)};
}

// The partner and clerk edits forget their pick when typed over; the item edits hold a code.
bool keepsPick(LineField f)
{
    return f == F::Client || f == F::Supplier || f == F::Clerk;
}

bool hasPicker(LineField f)
{
    // Bill numbers are only typed. A field that gets a picker here also needs its case in
    // SpeedButtonClick, or its button does nothing.
    return f != F::BillNo && f != F::FundBillNo;
}

} // namespace

// The dialog keeps a reference to its member, not a copy, so the member must outlive it; the
// function-local static does.
const MoneyLineMember& GetCondDltMember()
{
    static const MoneyLineMember m = member("FrmGetCondDlt", {row(F::Client, "客  户：", "客户："),
                                                              row(F::BillNo, "销售单号：", "销售单号:"),
                                                              row(F::FundBillNo, "收款单号：", "收款单号:")});
    return m;
}

const MoneyLineMember& PayCondDltMember()
{
    static const MoneyLineMember m = member("FrmPayCondDlt", {row(F::Supplier, "供应商：", "供应商："),
                                                              row(F::BillNo, "进货单号：", "进货单号："),
                                                              row(F::FundBillNo, "付款单号：", "付款单号：")});
    return m;
}

const MoneyLineMember& FareCondDltMember()
{
    static const MoneyLineMember m =
        member("FrmFareCondDlt", {row(F::Clerk, "经办人：", "经办人："), row(F::FareItem, "费用类型：", "费用类型：")});
    return m;
}

const MoneyLineMember& InComeCondDltMember()
{
    // The final true sets clockDates, which makes FormShow replace the period with the computer's
    // month.
    static const MoneyLineMember m = member(
        "FrmInComeCondDlt", {row(F::Clerk, "经办人：", "经办人："), row(F::OtherType, "收入类型：", "收入类型：")}, true);
    return m;
}

TFrmMoneyLineCond::TFrmMoneyLineCond(const MoneyLineMember& member, QWidget* parent)
    : TFrmBaseCond(parent), m_member(member)
{
    setObjectName(member.name);
    AddPeriod();
    for (const LineFieldRow& r : member.fields) {
        // Only an edit made by NewPickedEdit carries a picked code besides its text; the others
        // are plain edits.
        QLineEdit* edit = keepsPick(r.field) ? framework::NewPickedEdit(Panel1) : new QLineEdit(Panel1);
        QToolButton* button = nullptr;
        if (hasPicker(r.field)) {
            button = bills::PickerButton(Panel1);
            // Buttons are numbered by pickers made so far, not by row: with clerk and expense type
            // they are SpeedButton1 and SpeedButton2, while in the receipt dialog only the client
            // row has one.
            button->setObjectName(QStringLiteral("SpeedButton%1").arg(m_buttons.size() + 1));
            m_buttons.append({r.field, button});
            const LineField f = r.field;
            ui::onEvent(button, &QToolButton::clicked, this, [this, f] { SpeedButtonClick(f); });
        }
        AddRow(r.label, edit, button);
        m_edits.append({r.field, edit});
        switch (r.field) {
        case F::Client: EditClient = edit; break;
        case F::Supplier: EditSupplier = edit; break;
        case F::BillNo: EditBillNo = edit; break;
        case F::FundBillNo: EditFundBillNo = edit; break;
        case F::Clerk: EditOperationer = edit; break;
        case F::FareItem:
        // Both item kinds share EditFare, so a member should list at most one of them; with two,
        // the later edit would take the pointer.
        case F::OtherType: EditFare = edit; break;
        }
    }
    // Each field adds 30 to the height: two fields give 190, three give 220.
    resize(380, 130 + 30 * int(member.fields.size()));
}

QLineEdit* TFrmMoneyLineCond::Edit(LineField field) const
{
    for (const auto& [f, edit] : m_edits)
        if (f == field) return edit;
    // Null means that this member does not have the field.
    return nullptr;
}

QToolButton* TFrmMoneyLineCond::Button(LineField field) const
{
    for (const auto& [f, button] : m_buttons)
        if (f == field) return button;
    return nullptr;
}

void TFrmMoneyLineCond::FormShow()
{
    TFrmBaseCond::FormShow();
    if (!m_member.clockDates) return;
    const QDate today = QDate::currentDate();
    // Opened on 17 May, the dialog proposes 1 May to 17 May. This comes after the base call so
    // that these dates are the ones left in the edits.
    DateFrom->setDate(QDate(today.year(), today.month(), 1));
    DateTo->setDate(today);
}

void TFrmMoneyLineCond::SpeedButtonClick(LineField field)
{
    QLineEdit* edit = Edit(field);
    if (!edit) return;
    switch (field) {
    case F::Client: framework::PickInto<framework::TFrmFindClient>(this, edit, PickShows::Name); break;
    case F::Supplier: framework::PickInto<framework::TFrmFindSupplier>(this, edit, PickShows::Name); break;
    case F::Clerk: framework::PickInto<framework::TFrmFindOperationer>(this, edit, PickShows::Name); break;
    // The item's code itself is the text: nothing else is kept.
    case F::FareItem: framework::PickInto<money::TFrmFindFare>(this, edit, PickShows::Code, false); break;
    case F::OtherType: framework::PickInto<money::TFrmFindOtherType>(this, edit, PickShows::Code, false); break;
    default: break;
    }
}

db::Condition TFrmMoneyLineCond::pieceOf(LineField field) const
{
    // The edit is not null here: the confirm step passes only the member's own fields, and the
    // constructor made an edit for each.
    const QLineEdit* edit = Edit(field);
    const QString text = edit->text().trimmed();
    const QString id = framework::PickedId(edit);
    const auto equal = [&text](const char* column) {
        // An empty text gives an empty condition, so a blank field does not narrow the result.
        return text.isEmpty() ? db::Condition() : db::Condition::equals(QString::fromLatin1(column), text);
    };
    switch (field) {
    // The code left by the picker and the typed text are both passed on, since a user may type a
    // code or a name without using the picker.
    case F::Client: return cond::PickedOrTyped(QStringLiteral("Client"), id, text, QStringLiteral("Name"));
    case F::Supplier: return cond::PickedOrTyped(QStringLiteral("Supplier"), id, text, QStringLiteral("Name"));
    case F::Clerk: return cond::PickedOrTyped(QStringLiteral("Clerk"), id, text, QStringLiteral("ClerkName"));
    case F::BillNo: return equal("BillNo");
    case F::FundBillNo: return equal("FundBillNo");
    case F::FareItem:
    // Expense items and other income types are both matched in the FareId column; the saved query
    // behind the window decides which lines that covers.
    case F::OtherType: return equal("FareId");
    }
    return db::Condition();
}

void TFrmMoneyLineCond::BtConfirmClick()
{
    db::Condition where = cond::DateRange(DateFrom->date(), DateTo->date());
    QString caption;
    for (const LineFieldRow& r : m_member.fields) {
        where &= pieceOf(r.field);
        // The caption uses the same trimmed text as the condition, so stray spaces show up in
        // neither.
        cond::AddCaption(caption, r.summary, Edit(r.field)->text().trimmed());
    }
    // Both results are set before the dialog is accepted, and they replace those of an earlier
    // confirmation.
    WhereText = where;
    CaptionText = caption;
    SetModalResult(QDialog::Accepted);
}

} // namespace ledgers
