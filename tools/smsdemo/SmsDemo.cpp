// Shows the SMS sending window as a clerk sees it, over a throw-away account set: opened from the
// main menu item "短信发送" with three recipients and two messages typed. With the argument
// "picker" the client picker "选择客户" opens over it as "添加手机号" → "添加客户" opens it; with
// "log" the sent-message query "已发短信查询", with "topups" the top-up list "短信充值" and with
// "account" the account dialog "帐户登记" open instead. Run from the staging or installation
// folder.

#include "core/uDMData.h"
#include "core/uMain.h"
#include "sms/SmsMenu.h"
#include "sms/uNtSend.h"
#include "sms/uQryNtSend.h"
#include "sms/uSmsAddData.h"
#include "tools/demosupport/DemoSession.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTimer>

namespace
{

void fill(db::Connection& c)
{
    const char* statements[] = {
        "insert into NtAcct (CorpName, CorpCode, UserName, Linker) values "
        "('上海维尔摩商贸有限公司', 'E2024', 'velmo', '张经理')",
        "insert into NtClientTel (HandTel, UserName, ClientName) values ('13800138001', "
        "'上海百货批发公司', "
        "'上海百货批发公司'), ('13900139002', '杭州联华超市', '杭州联华超市'), ('13700137003', "
        "'王五', '王五')",
        "insert into ClientSort (sKey, SortName, ParentKey) values ('0001', '华东', '00'), "
        "('000101', '上海', '0001'), "
        "('0002', '华北', '00')",
        "insert into Client (Id, Name, PY, Contact, Tel, HTel, Addr, SortCode, SortName, IsClient) "
        "values "
        "('K001', '上海百货批发公司', 'SHBHPFGS', '李明', '021-63218888', '13800138001', "
        "'上海市南京东路100号', '000101', '上海', 1), "
        "('K002', '杭州联华超市', 'HZLHCS', '陈芳', '0571-87654321', '13900139002', "
        "'杭州市延安路58号', '0001', '华东', 1), "
        "('K003', '北京华联商厦', 'BJHLSS', '赵强', '010-65432100', '13600136004', "
        "'北京市王府井大街8号', '0002', '华北', 1)",
        "insert into NtSendAdd (AddDate, AddQty, AddSum, Clerk, Remark) values ('2024-01-05', "
        "5000, 400, '张经理', '首次充值'), "
        "('2024-03-02', 2000, 160, '李会计', '')",
    };
    for (const char* sql : statements)
        c.execute(QString::fromUtf8(sql));
}

// A few sent messages of today, as the sending window logs them.
void fillLog(db::Connection& c)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    c.execute(
        QStringLiteral(
            "insert into NtSend (HandTel, UserName, ClientName, SendDate, SendMome, Sender, "
            "Remark) values "
            "('13800138001', '上海百货批发公司', '上海百货批发公司', :d1, "
            "'尊敬的客户：春季新品已到货。', '系统管理员', '发送成功'), "
            "('13900139002', '杭州联华超市', '杭州联华超市', :d1, '尊敬的客户：春季新品已到货。', "
            "'系统管理员', '发送成功'), "
            "('13700137003', '王五', '王五', :d2, '明早八点开会。', '系统管理员', '余额不足')"),
        {{QStringLiteral(":d1"), today + QStringLiteral(" 09:15:20")},
         {QStringLiteral(":d2"), today + QStringLiteral(" 16:40:05")}});
}

void open(core::TFrmMain& main, const QString& screen)
{
    if (screen == u"log") {
        fillLog(core::DMData()->ADOConnection1);
        demo::OpenFromMenu<sms::TFrmQryNtSend>(main, QStringLiteral("NQrySmsSend"))
            ->SubWindow()
            ->resize(1000, 520);
        return;
    }
    if (screen == u"account") {
        QTimer::singleShot(500, &main,
                           [&main] { main.Item(QStringLiteral("NSmsReg"))->trigger(); });
        return;
    }
    if (screen == u"topups") {
        demo::OpenFromMenu<sms::TFrmSmsAddData>(main, QStringLiteral("NSmsAdd"))
            ->SubWindow()
            ->resize(760, 440);
        return;
    }
    auto* send = demo::OpenFromMenu<sms::TFrmNtSend>(main, QStringLiteral("NSmsSend"));
    send->SubWindow()->resize(980, 560);
    send->Memo1->setPlainText(QStringLiteral("尊敬的客户：本公司春季新品已到货，欢迎来电订购。"));
    send->Memo2->setPlainText(QStringLiteral("五一期间（5月1日至3日）仓库休息，请提前安排提货。"));
    if (screen == u"picker") QTimer::singleShot(500, send, [send] { send->NClient->trigger(); });
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(argc, argv, {.fill = fill, .wire = sms::WireMainWindow, .open = open});
}
