/*
 * Lets the clerk search stored sales bills and tick the lines to take back. The base dialog calls
 * ListBills for the bill list, LoadLines for the lines of one bill and TakePartner to hand over
 * the client, and this class supplies the queries on QueryOutDlt. Filter edits keep a picked code
 * in their tool tip and the readable name as text, which codeOrText turns into a condition.
 */
#include "sales/sreturn/uFindOutBill.h"

#include "bills/base/HeaderPickers.h"
#include "framework/bases/uBaseCond.h"
#include "framework/pickers/uFindClient.h"
#include "platform/db/Condition.h"
#include "platform/ui/DateEdit.h"

#include <QLabel>
#include <QLineEdit>

namespace sales {

using db::Condition;

namespace {

// A typed filter: the picked code (kept in the tool tip) or the text within the code or name.
Condition codeOrText(const QLineEdit* edit, const QString& codeColumn, const QString& nameColumn)
{
    const QString text = edit->text().trimmed();
    Condition c = Condition::contains(codeColumn, text) || Condition::contains(nameColumn, text);
    // A picked code widens the text match and does not replace it: code C01 with text Li finds
    // rows whose code is C01, or whose code or name contains Li.
    if (!edit->toolTip().isEmpty()) c = Condition::equals(codeColumn, edit->toolTip()) || c;
    return c;
}

} // namespace

TFrmFindOutBill::TFrmFindOutBill(QWidget* parent)
    : TFrmFindSourceBill(QStringLiteral("FindOutBill"), QStringLiteral("FindOutBillDlt"), parent)
{
    setObjectName(QStringLiteral("FrmFindOutBill"));
    LbObj->setText(QStringLiteral("客  户："));
}

void TFrmFindOutBill::SetupForm()
{
    LbObj->setText(QStringLiteral("客户"));
    // The preset client is put in before the base set-up, so the filter is already filled when
    // that runs.
    if (!PresetClient.isEmpty()) {
        EditObj->setText(PresetClientName);
        EditObj->setToolTip(PresetClient);
    }
    TFrmFindSourceBill::SetupForm();
}

void TFrmFindOutBill::ListBills(bool withConditions)
{
    // The period applies in both modes. Without conditions only the preset client narrows it
    // further; with them, each filled filter must hold, and empty ones are skipped.
    Condition where = framework::TFrmBaseCond::PeriodCondition(Date1->date(), Date2->date());
    if (!withConditions) {
        if (!PresetClient.isEmpty()) where &= Condition::equals(QStringLiteral("Client"), PresetClient);
    } else {
        const QString number = ed_billno->text().trimmed();
        if (!number.isEmpty())
            where &= Condition::contains(QStringLiteral("BillNo"), number) ||
                     Condition::contains(QStringLiteral("OriginalNo"), number);
        if (!EditObj->text().trimmed().isEmpty())
            where &= codeOrText(EditObj, QStringLiteral("Client"), QStringLiteral("ClientName"));
        if (!EditGoods->text().trimmed().isEmpty())
            where &= codeOrText(EditGoods, QStringLiteral("GoodsId"), QStringLiteral("GoodsName"));
    }
    // QueryOutDlt has a row per sales line, which allows filtering by goods; DISTINCT on header
    // columns brings a bill with three lines back to one row.
    QString sql = QStringLiteral("SELECT DISTINCT Dates, BillNo, Client, ClientName, TotalSum, OriginalNo FROM QueryOutDlt");
    db::Params params;
    Condition::appendWhere(&sql, &params, where);
    sql += QStringLiteral(" ORDER BY BillNo DESC");
    ShowBills(sql, params);
}

// Aliases shape the rows for the take-over: the remaining quantity arrives as Quantity, the line's
// Id as OutLineId, and IsSelect 0 leaves each line unticked. A line with 6 left is offered with
// quantity 6, one with 0 left is omitted.
void TFrmFindOutBill::LoadLines(const QString& bill)
{
    // What earlier returns took back is not offered again.
    AdoqLines.setSql(QStringLiteral("SELECT 0 AS IsSelect, Id AS OutLineId, GoodsId, GoodsName, Unit, Model, Standard, "
                                    "StorageNo, NotBackQty AS Quantity, Price, Rebate, TaxRate, NotBackSum AS Sums, "
                                    "Factory, Brand, Unit1, QtyRate FROM QueryOutDlt "
                                    "WHERE BillNo = :b AND NotBackQty > 0 ORDER BY ItemIndex, Id"),
                     {{QStringLiteral(":b"), bill}});
    AdoqLines.open();
}

void TFrmFindOutBill::SBtObjClick()
{
    bills::pickInto<framework::TFrmFindClient>(this, EditObj, [this](framework::TFrmFindClient& p) {
        // Name and code are set together, since codeOrText reads both.
        EditObj->setText(p.SelectedName);
        EditObj->setToolTip(p.SelectedId);
    });
}

void TFrmFindOutBill::TakePartner(bool chosen)
{
    // Without a choice both fields are emptied, so no client from an earlier selection remains.
    SelectedClient = chosen ? AdoqBills.fieldByName(QStringLiteral("Client")).asString() : QString();
    SelectedClientName = chosen ? AdoqBills.fieldByName(QStringLiteral("ClientName")).asString() : QString();
}

} // namespace sales
