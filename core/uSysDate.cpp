/*
 * Asks for the business date and stores it in the session. Both the OK button and closing the
 * window go through TakeDate, which compares the date with the start date in AcctInfo and keeps
 * the dialog open when it fails.
 */
#include "core/uSysDate.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/sys/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FieldNavigator.h"
#include "platform/ui/Handlers.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace core {

// With a start date of 15 March 2024, 1 March 2024 passes, 29 February 2024 does not, and January
// 2025 passes by its year alone.
bool BusinessDatePasses(const QDate& date, const QDate& startDate)
{
    if (!startDate.isValid()) return true;
    return date.year() > startDate.year()
           || (date.year() == startDate.year() && date.month() >= startDate.month());
}

TFrmSysDate::TFrmSysDate(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmSysDate"));
    DTPDate = new ui::DateEdit(this);
    BtOk = new QPushButton(QStringLiteral("确认"), this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("请确认业务日期："), this), 0, 0);
    grid->addWidget(DTPDate, 1, 0);
    grid->addWidget(BtOk, 1, 1);
    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmSysDate::BtOkClick);
    ui::FieldNavigator::install(this, {DTPDate});
}

void TFrmSysDate::SetupForm()
{
    TFrmBaseD::SetupForm();
    setWindowTitle(QStringLiteral("业务日期"));
    DTPDate->setDate(QDate::currentDate());
    DTPDate->setFocus();
}

bool TFrmSysDate::TakeDate()
{
    const QVariant start = DMData()->ADOConnection1.scalar(QStringLiteral("Select StartDate from AcctInfo "));
    const QDate startDate = db::dateTimeFromSql(start).date();
    // The edit has to settle its typed text before date() is read; if it cannot, the dialog stays
    // open.
    if (!DTPDate->settle()) return false;
    const QDate picked = DTPDate->date();
    if (!BusinessDatePasses(picked, startDate)) {
        ShowInfo(QStringLiteral("业务日期不能小于建帐日期:") + sys::dateToStr(startDate) + u'!');
        // The date is typed again.
        DTPDate->setFocus();
        return false;
    }
    Session().BusinessDate = picked;
    return true;
}

void TFrmSysDate::BtOkClick()
{
    if (TakeDate()) SetModalResult(QDialog::Accepted);
}

void TFrmSysDate::FormCloseQuery(bool& canClose)
{
    // Accepted means BtOkClick has already taken the date; any other way of closing has to take it
    // now or is refused.
    canClose = result() == QDialog::Accepted || TakeDate();
}

void RunBusinessDateDialog()
{
    TFrmSysDate dialog;
    ui::DialogService::exec(&dialog);
}

} // namespace core
