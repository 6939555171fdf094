/*
 * Shows the statement of one picked partner, with Side choosing client or supplier wording and
 * picker. BtFindClick checks that a partner is picked and ShowStatementOf fills the edits itself;
 * both then call BuildStatement, which reads everything from those edits. TakePeriod only sets
 * dates and closes the grid.
 */
#include "ledgers/accounts/partners/StatementWindow.h"

#include "core/uFunction.h"
#include "framework/bases/PickedEdits.h"
#include "framework/pickers/uFindClient.h"
#include "framework/pickers/uFindSupplier.h"
#include "ledgers/browsers/BillOpenings.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Handlers.h"

#include <QLineEdit>
#include <QToolButton>

namespace ledgers {

TStatementWindow::TStatementWindow(const framework::QueryDescription& description, DebtSide side, QWidget* parent)
    : TJournalWindow(description, QStringLiteral("日期从："),
                     isClient(side) ? QStringLiteral("客  户：") : QStringLiteral("供应商："),
                     QStringLiteral("查看单据(&L)"),
                     OpeningOf(isClient(side) ? OpeningWindow::GetClientDlt : OpeningWindow::PaySupplierDlt), parent),
      Side(side)
{
    // A second name for the button the base already made, not a new widget.
    SpeedButton1 = PickerButton;
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TStatementWindow::SpeedButton1Click);
}

void TStatementWindow::TakePeriod(const QDate& from, const QDate& to)
{
    DateFrom->setDate(from);
    DateTo->setDate(to);
    // Without this, rows of an earlier period could stand under the new dates.
    ADOQueryBill.close();
}

void TStatementWindow::BtFindClick()
{
    TMDIBaseQuery::BtFindClick();
    WhereText = db::WhereText();
    CaptionText.clear();
    // The picked Id decides, not the text shown, because BuildStatement passes the Id to the
    // journal.
    if (framework::PickedId(PartyEdit).isEmpty()) {
        core::ShowInfo(isClient(Side) ? QStringLiteral("请先选择客户!") : QStringLiteral("请先选择供应商!"));
        return;
    }
    BuildStatement();
}

void TStatementWindow::BuildStatement()
{
    DateCaption = PeriodCaption();
    CaptionText = (isClient(Side) ? QStringLiteral("客户:") : QStringLiteral("供应商:")) + PartyEdit->text();
    const QString partner = framework::PickedId(PartyEdit);
    // The lambda captures by reference, so it is valid only during this call.
    Build([&] { Journal.BuildStatement(Side, partner, DateFrom->date(), DateTo->date()); });
}

// Skips the check in BtFindClick, so the caller must supply a partner Id. The edits are filled
// first because BuildStatement reads them.
void TStatementWindow::ShowStatementOf(const QString& partner, const QString& name, const QDate& from, const QDate& to)
{
    DateFrom->setDate(from);
    DateTo->setDate(to);
    framework::ShowPicked(PartyEdit, name, partner);
    BuildStatement();
}

void TStatementWindow::SpeedButton1Click()
{
    if (isClient(Side))
        framework::PickInto<framework::TFrmFindClient>(this, PartyEdit, framework::PickShows::Name);
    else
        framework::PickInto<framework::TFrmFindSupplier>(this, PartyEdit, framework::PickShows::Name);
    PartyEdit->setFocus();
}

} // namespace ledgers
