/*
 * Ties menu rows to the windows they open and answers the balance row itself. That answer runs
 * from the stored account through a request to the service and ends in a message.
 */
#include "sms/SmsMenu.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/MenuWiring.h"
#include "sms/SmsAccountStore.h"
#include "sms/SmsService.h"
#include "sms/uChgSmspass.h"
#include "sms/uNtAcct.h"
#include "sms/uNtSend.h"
#include "sms/uQryNtSend.h"
#include "sms/uSmsAddData.h"

namespace sms
{

void NSmsBlsClick()
{
    // The account is read anew at each click, so a change saved in the table since the last
    // request counts.
    LoadSmsAccount(core::DMData()->ADOConnection1);
    const SmsAccountValues& a = SmsAccount();
    const SmsBalanceReading reading =
        SmsReadBalance(SmsQueryBalance(a.CorpCode, a.UserName, a.Password));
    // The order of the tests matters, since failure and balance mean something only for a numeric
    // reply. An empty reply gives the first message, "-5" the failure text and "120" the remaining
    // count.
    if (!reading.isNumber)
        core::ShowInfo(QStringLiteral("查询短信余额失败,请检查网络和帐号设置!"));
    else if (!reading.failure.isEmpty())
        core::ShowInfo(reading.failure);
    else
        core::ShowInfo(QStringLiteral("短信剩余") + QString::number(reading.balance) +
                       QStringLiteral("条数!"));
}

void WireMainWindow(core::TFrmMain& main)
{
    framework::WireModalItem<TFrmNtAcct>(main, "NSmsReg");
    framework::WireListItem<TFrmSmsAddData>(main, "NSmsAdd");
    // The balance has no window, so its row gets a plain handler.
    main.SetItemHandler(framework::MenuRow("NSmsBls").name, [] { NSmsBlsClick(); });
    framework::WireModalItem<TFrmSmsChgPass>(main, "NSmsChgpsw");
    framework::WireListItem<TFrmNtSend>(main, "NSmsSend");
    framework::WireListItem<TFrmQryNtSend>(main, "NQrySmsSend");
}

} // namespace sms
