/*
 * Lists the account balances from a saved query and leads from a row to that account's journal.
 * The toolbar action and the grid's double click both end in BtLookClick, which hands the current
 * row's Id to the journal window.
 */
#include "ledgers/accounts/journals/uOtherAccount.h"

#include "ledgers/accounts/journals/uBankDlt.h"
#include "library/grids/DBGridEh.h"
#include "platform/ui/Handlers.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>

namespace ledgers {

const framework::QueryDescription& TFrmOtherAccount::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmOtherAccount");
        q.handOver = core::QueryVariant::NStatement;
        q.select = QStringLiteral("SELECT * FROM StkGetPayTotal3");
        q.orderBy = QStringLiteral("Id");
        q.moreSums = {QStringLiteral("BalanceSum")};
        return q;
    }();
    return d;
}

TFrmOtherAccount::TFrmOtherAccount(QWidget* parent) : TDescribedQuery(Description(), parent)
{
    LbCaption->hide();
    BtLook = new QAction(QStringLiteral("查日记帐"), ToolBar1);
    // With fewer than three actions on the toolbar, value(2) is null and insertAction then appends
    // the new action at the end.
    ToolBar1->insertAction(ToolBar1->actions().value(2), BtLook);
    DBGridEh1->setToolTip(QStringLiteral("双击查看日记帐"));
    DBGridEh1->OnDblClick = [this](QObject*) { ui::runHandler([this] { BtLookClick(); }); };
    ui::onEvent(BtLook, &QAction::triggered, this, &TFrmOtherAccount::BtLookClick);
}

void TFrmOtherAccount::BtLookClick()
{
    // A closed or empty query has no current row to take an account from.
    if (!ADOQueryBill.isActive() || ADOQueryBill.isEmpty()) return;
    const QString account = ADOQueryBill.fieldByName(QStringLiteral("Id")).asString();
    core::ShowMdiChild<TFrmBankDlt>()->ShowJournalOf(account);
}

} // namespace ledgers
