/*
 * Collects a calendar period, a client and a salesman and turns them into a condition and a
 * summary text. The picker buttons show a name in an edit and keep the picked Id behind it.
 * Confirming reads the calendar first, then the two edits, and fills WhereText and CaptionText
 * before the dialog closes as accepted.
 */
#include "queries/sales/statistics/uOutCondtj2.h"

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

TFrmOutCondtj2::TFrmOutCondtj2(QWidget* parent) : TFrmOutCondtj2(parent, false)
{
    setObjectName(QStringLiteral("FrmOutCondtj2"));
}

TFrmOutCondtj2::TFrmOutCondtj2(QWidget* parent, bool withMonth) : TFrmCalendarCond(parent, withMonth)
{
    EditClient = NewPickedEdit(Panel1);
    SpeedButton1 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("客  户："), EditClient, SpeedButton1);
    EditOperationer = NewPickedEdit(Panel1);
    SpeedButton2 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("业务员："), EditOperationer, SpeedButton2);
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmOutCondtj2::SpeedButton1Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmOutCondtj2::SpeedButton2Click);
    resize(360, 240);
}

void TFrmOutCondtj2::SpeedButton1Click()
{
    if (PickInto<TFrmFindClient>(this, EditClient, PickShows::Name)) EditClient->setFocus();
}

void TFrmOutCondtj2::SpeedButton2Click()
{
    PickInto<TFrmFindOperationer>(this, EditOperationer, PickShows::Name);
}

void TFrmOutCondtj2::BtConfirmClick()
{
    int year = 0, month = 0;
    // When the calendar cannot be read, the dialog stays open and WhereText and CaptionText keep
    // their former values.
    if (!ReadCalendar(&year, &month)) return;
    db::Condition where = CalendarRange(year, month);
    where &= cond::PickedOrTyped(QStringLiteral("Client"), PickedId(EditClient), EditClient->text(),
                                 QStringLiteral("ClientName"));
    const QString salesman = EditOperationer->text().trimmed();
    // The picked Id is tested against Clerk and the trimmed text against ClerkName, joined by OR.
    // An Id 007 shown as N gives Clerk = 007 or ClerkName = N, while 007 merely typed is tried on
    // ClerkName alone.
    if (!salesman.isEmpty()) {
        db::Condition byPickOrName;
        if (!PickedId(EditOperationer).isEmpty())
            byPickOrName = db::Condition::equals(QStringLiteral("Clerk"), PickedId(EditOperationer));
        byPickOrName |= db::Condition::equals(QStringLiteral("ClerkName"), salesman);
        where &= byPickOrName;
    }
    WhereText = where;

    QString caption = QStringLiteral("年:") + QString::number(year);
    // A month of 0 stands for the whole year and is left out: 2024 with 5 gives "年:2024  月:5",
    // 2024 with 0 gives "年:2024".
    if (month > 0) caption += QStringLiteral("  月:") + QString::number(month);
    cond::AddCaption(caption, QStringLiteral("客户:"), EditClient->text());
    cond::AddCaption(caption, QStringLiteral("业务员:"), EditOperationer->text());
    CaptionText = caption;
    SetModalResult(QDialog::Accepted);
}

} // namespace queries
