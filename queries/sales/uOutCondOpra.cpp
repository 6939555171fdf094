/*
 * Asks for a period, a client and a salesman and joins them by AND into one condition. The picker
 * buttons show a name and keep the Id, which confirming prefers to pass along with the text.
 */
#include "queries/sales/uOutCondOpra.h"

#include "bills/base/HeaderEdits.h"
#include "framework/bases/PickedEdits.h"
#include "framework/bases/QueryConditions.h"
#include "framework/pickers/uFindClient.h"
#include "framework/pickers/uFindOperationer.h"
#include "platform/ui/Handlers.h"

#include <QLineEdit>
#include <QToolButton>

namespace queries {

using namespace framework;
namespace cond = framework::conditions;

TFrmOutCondOper::TFrmOutCondOper(QWidget* parent) : TFrmBaseCond(parent)
{
    setObjectName(QStringLiteral("FrmOutCondOper"));
    // Called before the AddRow calls so that the period stands above the edits.
    AddPeriod();
    EditClient = NewPickedEdit(Panel1);
    SpeedButton1 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("客  户："), EditClient, SpeedButton1);
    EditOperationer = NewPickedEdit(Panel1);
    SpeedButton3 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("业务员："), EditOperationer, SpeedButton3);
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmOutCondOper::SpeedButton1Click);
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this, &TFrmOutCondOper::SpeedButton3Click);
    resize(400, 200);
}

void TFrmOutCondOper::SpeedButton1Click()
{
    PickInto<TFrmFindClient>(this, EditClient, PickShows::Name);
}

void TFrmOutCondOper::SpeedButton3Click()
{
    PickInto<TFrmFindOperationer>(this, EditOperationer, PickShows::Name);
}

void TFrmOutCondOper::BtConfirmClick()
{
    // Uses the range form, where TFrmOutCondDlt calls the inherited PeriodCondition. Below, the
    // client is given a name column as well, but the salesman is not, so a typed salesman is tried
    // against Operationer alone.
    db::Condition where = cond::DateRange(DateFrom->date(), DateTo->date());
    where &= cond::PickedOrTyped(QStringLiteral("Client"), PickedId(EditClient), EditClient->text(),
                                 QStringLiteral("ClientName"));
    where &= cond::PickedOrTyped(QStringLiteral("Operationer"), PickedId(EditOperationer), EditOperationer->text());
    WhereText = where;
    // Emptied so that no older summary stays in the member.
    CaptionText.clear();
    SetModalResult(QDialog::Accepted);
}

} // namespace queries
