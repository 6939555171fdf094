/*
 * Lets the user pick a date and a time and leaves the result in two public members for the caller
 * to read after the dialog ends. SetupForm resets the answer, and only the OK handler sets it to
 * true. The caller must test Confirmed before using SendTimeText.
 */
#include "sms/uNtDate.h"

#include "platform/ui/FieldNavigator.h"
#include "platform/ui/Handlers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

namespace sms
{

TFrmNtDate::TFrmNtDate(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmNtDate"));
    setWindowTitle(QStringLiteral("定时发送日期时间"));
    DtpDate = new ui::DateEdit(this);
    DtpTime = new QTimeEdit(this);
    DtpTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    BtOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    // Enter presses this button unless the focus is on another one that takes it.
    BtOk->setDefault(true);
    BtCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    BtCancel->setAutoDefault(false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("定时发送日期："), this), 0, 0);
    grid->addWidget(DtpDate, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("定时发送时间："), this), 1, 0);
    grid->addWidget(DtpTime, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    ui::FieldNavigator::install(this, {DtpDate, DtpTime});
    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmNtDate::BtOkClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, &TFrmNtDate::BtCancelClick);
}

void TFrmNtDate::SetupForm()
{
    TFrmBaseD::SetupForm();
    // Reset at each opening, so closing the window without a button counts as a refusal.
    Confirmed = false;
    // One reading serves both boxes; two could fall on either side of midnight and give a moment a
    // day off.
    const QDateTime now = QDateTime::currentDateTime();
    DtpDate->setDate(now.date());
    DtpTime->setTime(now.time());
    DtpDate->setFocus();
}

void TFrmNtDate::BtOkClick()
{
    // A date that does not settle keeps the dialog open; this must come before date() is read
    // below.
    if (!DtpDate->settle()) return;
    Confirmed = true;
    // Fields are padded to fixed width, so 9:07 in the morning becomes "09:07:00".
    SendTimeText = DtpDate->date().toString(QStringLiteral("yyyy-MM-dd")) + u' ' +
                   DtpTime->time().toString(QStringLiteral("HH:mm:ss"));
    SetModalResult(QDialog::Accepted);
}

void TFrmNtDate::BtCancelClick()
{
    // SendTimeText is left as it was.
    Confirmed = false;
    SetModalResult(QDialog::Rejected);
}

} // namespace sms
