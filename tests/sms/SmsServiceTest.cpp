// The four requests against a local stand-in of the SMS service: what goes out (one POST, its
// header, no body, the address piece by piece), the reply as the callers get it, the time-out, a
// failure that never shows the address, the windows held still while a request waits, and a
// whole day's use after which neither a table, nor a file, nor any text shown holds the password.

#include "platform/db/Statement.h"
#include "platform/ui/DataControls.h"
#include "sms/uChgSmspass.h"
#include "sms/uNtAcct.h"
#include "sms/uNtSend.h"
#include "tests/sms/SmsFixture.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

using namespace sms;

namespace
{

// Adds nothing to the shared fixture and stores no account: the request functions take theirs as
// arguments, and the tests that go through the menu set one themselves.
class SmsServiceTest : public test::SmsFixture
{
};

} // namespace

// The replies carry blanks, tabs and line ends around their value, and the callers get it trimmed:
// " 120\r\n" comes back as "120". The password change goes to a service of its own, so its reply
// is queued there and the other service must end with three requests.
TEST_F(SmsServiceTest, EachRequestIsOnePostWithItsHeaderAndNoBody)
{
    service.reply(" 120\r\n");
    service.reply("1\n");
    service.reply("\t-13 ");
    passwordService.reply("1");
    EXPECT_EQ(SmsQueryBalance("E01", "user", "p w"), QStringLiteral("120"));
    EXPECT_EQ(SmsSendNow("E01", "user", "p w", "138,139", "短信"), QStringLiteral("1"));
    EXPECT_EQ(SmsSendAt("E01", "user", "p w", "138", "hi", "2013-05-01 08:30:00"),
              QStringLiteral("-13"));
    EXPECT_EQ(SmsChangePassword("E01", "user", "old", "new"), QStringLiteral("1"));

    const struct {
        const test::FakeHttpService::Request& got;
        const char* path;
        const char* query;
    } expected[] = {
        {service.requests().at(0), "/ACCOUNT.ewing", "ECODE=E01&USERNAME=user&PASSWORD=p+w"},
        {service.requests().at(1), "/MSMSEND.ewing",
         "ECODE=E01&USERNAME=user&PASSWORD=p+w&MOBILE=138,139&CONTENT=%E7%9F%AD%E4%BF%A1"},
        {service.requests().at(2), "/MSMSEND.ewing",
         "ECODE=E01&USERNAME=user&PASSWORD=p+w&MOBILE=138&CONTENT=hi&SENDTIME=2013-05-01+08%3A30%"
         "3A00"},
        {passwordService.requests().at(0), "/UPDATEPASSWORD.ewing",
         "ECODE=E01&USERNAME=user&PASSWORD=old&NEWPASSWORD=new"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.path);
        EXPECT_EQ(e.got.method, QStringLiteral("POST"));
        EXPECT_EQ(e.got.path, QString::fromLatin1(e.path));
        EXPECT_EQ(e.got.query, QString::fromLatin1(e.query));
        EXPECT_EQ(e.got.header("Content-type"), QByteArray("text/xml;charset=UTF-8"));
        // The values travel in the query alone. The empty body is announced by a length of 0
        // rather than by leaving the header out.
        EXPECT_TRUE(e.got.body.isEmpty());
        EXPECT_EQ(e.got.header("Content-Length"), QByteArray("0"));
    }
    EXPECT_EQ(service.requests().size(), 3);
}

TEST_F(SmsServiceTest, ARequestWithoutAReplyInTimeFailsAsAnUnreachableServiceDoes)
{
    // The limit of 300 milliseconds is a tenth of the delay of each reply, so both requests give
    // up long before an answer could come. The box shows the limit in seconds, as 0.3.
    SetSmsRequestTimeout(300);
    service.reply("100", 3000);
    service.reply("1", 3000);
    QElapsedTimer clock;
    clock.start();
    answerOk(1);
    EXPECT_EQ(SmsQueryBalance("E01", "user", "secret"), QString());
    EXPECT_EQ(boxes(), QStringList({QStringLiteral("网络请求失败：服务器在0.3秒内没有应答")}));
    EXPECT_EQ(boxes(true).value(0), QStringLiteral("提示:"));
    // The sends fail silently: their callers say what it means.
    EXPECT_EQ(SmsSendNow("E01", "user", "secret", "138", "hi"), QString());
    // Still the one box of the balance query: the send that timed out returned an empty string and
    // showed nothing.
    EXPECT_EQ(boxes().size(), 1);
    // Two time-outs take about 600 milliseconds. Waiting for even one reply would take 3000, so
    // staying below 2500 proves that neither was waited for.
    EXPECT_LT(clock.elapsed(), 2500);
}

TEST_F(SmsServiceTest, AFailingBalanceQueryShowsWhyButNeverTheAddress)
{
    setAccount("E01", "user", "Pw#secret");
    const struct {
        const char* name;
        QString base;
        const char* reason;
    } cases[] = {
        {"not set", QString(), "网络请求失败：服务地址无效"},
        {"refused", QStringLiteral("http://127.0.0.1:1"), "网络请求失败：服务器拒绝连接"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The address is rewritten in the ini file for each case while the program keeps running,
        // so the test relies on it being read again for a request. An empty address counts as
        // invalid.
        sys::IniFile(installation.folder() + QStringLiteral("ConSQL.ini"))
            .writeString(QStringLiteral("Sms"), QStringLiteral("SmsServiceUrl"), c.base);
        script.clear();
        // Two boxes come up: the request says why it failed, then the menu item says what that
        // means for the balance.
        answerOk(2);
        main.Item("NSmsBls")->trigger();
        EXPECT_EQ(boxes(), QStringList({QString::fromUtf8(c.reason),
                                        QStringLiteral("查询短信余额失败,请检查网络和帐号设置!")}));
        // The part of the password after the # is searched for, because the # itself would be
        // escaped in an address and hide a match on the whole. "ewing" occurs in each endpoint, so
        // it would give away a shown address even without the password.
        for (const QString& text : boxes()) {
            EXPECT_FALSE(text.contains(QStringLiteral("secret"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("ewing"))) << text.toStdString();
        }
    }
}

// A reply that is no number and an empty one lead to the same general text, while -5 and -12 bring
// the texts of the balance rule. The account stored above must arrive in the query unchanged.
TEST_F(SmsServiceTest, TheBalanceItemShowsTheBalanceOrTheRulesFailure)
{
    setAccount("E01", "user", "pw");
    const struct {
        const char* reply;
        const char* text;
    } cases[] = {
        {" 120 ", "短信剩余120条数!"},
        {"-5", "用户名密码认证失败"},
        {"-12", "系统出现异常，导致的通信数据传送错误"},
        {"abc", "查询短信余额失败,请检查网络和帐号设置!"},
        {"", "查询短信余额失败,请检查网络和帐号设置!"},
    };
    for (const auto& c : cases) {
        service.reply(c.reply);
        script.clear();
        answerOk(1);
        main.Item("NSmsBls")->trigger();
        EXPECT_EQ(boxes(), QStringList({QString::fromUtf8(c.text)})) << c.reply;
        EXPECT_EQ(boxes(true).value(0), QStringLiteral("信息"));
    }
    EXPECT_EQ(service.requests().last().query,
              QStringLiteral("ECODE=E01&USERNAME=user&PASSWORD=pw"));
}

TEST_F(SmsServiceTest, WhileARequestWaitsTheWindowsAreDisabledUnderTheWaitCursor)
{
    service.reply("100", 400);
    // Both start with the values of an idle program, so the test also fails if the timer never
    // runs during the wait.
    bool enabledDuringWait = true;
    Qt::CursorShape cursorDuringWait = Qt::ArrowCursor;
    // Due at 150 milliseconds, well inside the 400 the reply takes. It can run only because the
    // waiting request keeps handling events, and those same events are why the windows have to be
    // disabled.
    QTimer::singleShot(150, &main, [&] {
        enabledDuringWait = main.isEnabled();
        if (const QCursor* c = QApplication::overrideCursor()) cursorDuringWait = c->shape();
    });
    EXPECT_EQ(SmsQueryBalance("E01", "user", "pw"), QStringLiteral("100"));
    EXPECT_FALSE(enabledDuringWait);
    EXPECT_EQ(cursorDuringWait, Qt::WaitCursor);
    // Both states are undone before the call returns, and no override cursor is left behind.
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SmsServiceTest, NoTableFileOrTextShownEverHoldsThePassword)
{
    // Letters, digits and hyphens pass through the encoding unchanged, so a plain text search
    // would also find these passwords inside an address. They differ from each other, which lets
    // the old and the new one be traced separately.
    const QString password = QStringLiteral("Pw-4711-geheim");
    const QString newPassword = QStringLiteral("Nw-0815-geheim");
    // The account typed into its dialog, the balance, a send, the password change.
    runFromMenu<TFrmNtAcct>("NSmsReg", [&](TFrmNtAcct& d) {
        for (QLineEdit* e :
             {static_cast<QLineEdit*>(d.EditCorpCode), static_cast<QLineEdit*>(d.EditUserName)}) {
            e->setText(e == d.EditCorpCode ? "E01" : "user");
            // setText does not raise textEdited as typing does, so the signal is sent by hand to
            // give the dialog what a user's input would.
            emit e->textEdited(e->text());
        }
        d.EditPassword->setText(password);
        d.BtSaveClick();
    });
    service.setDefaultReply("100");
    answerOk(1);
    main.Item("NSmsBls")->trigger();
    db().execute("INSERT INTO NtClientTel (HandTel, UserName, ClientName) VALUES ('13800000001', "
                 "'张三', '张三')");
    auto* send = openFromMenu<TFrmNtSend>("NSmsSend");
    ASSERT_NE(send, nullptr);
    send->Memo1->setPlainText("您好");
    // These two queued replies come before the default: the balance query takes 100 and the
    // message takes 1.
    service.reply("100");
    service.reply("1");
    answerOk(1);
    send->BtAdd->click();
    passwordService.reply("1");
    runFromMenu<TFrmSmsChgPass>("NSmsChgpsw", [&](TFrmSmsChgPass& d) {
        d.EditOld->setText(password);
        d.EditNew->setText(newPassword);
        d.EditNew1->setText(newPassword);
        // Queued inside the handler, just before the save whose result box it answers.
        answerOk(1);
        d.BtSaveClick();
    });
    send->Close();
    QCoreApplication::processEvents();
    // Shows that the password was really in use; without this the searches below could pass
    // because it had never been entered.
    EXPECT_TRUE(service.everythingReceived().contains(password.toUtf8())); // the service did get it

    for (const QString& secret : {password, newPassword}) {
        SCOPED_TRACE(secret.toStdString());
        // The script is not cleared during the test, so this covers the boxes of all the steps
        // above.
        for (const QString& text : boxes())
            EXPECT_FALSE(text.contains(secret)) << text.toStdString();
        for (const QString& table : db().tableNames()) {
            db::Statement rows(db(), "SELECT * FROM " + db::quoteIdentifier(table));
            while (rows.step())
                for (int i = 0; i < rows.columnCount(); ++i)
                    EXPECT_FALSE(rows.value(i).toString().contains(secret)) << table.toStdString();
        }
        QDirIterator files(installation.folder(), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile f(files.next());
            // A file that cannot be opened stops the test instead of passing unread.
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            // Searched in UTF-8 and in the local encoding, since a file may have been written in
            // either.
            EXPECT_FALSE(bytes.contains(secret.toUtf8())) << f.fileName().toStdString();
            EXPECT_FALSE(bytes.contains(secret.toLocal8Bit())) << f.fileName().toStdString();
        }
    }
    // The stored value still gives back the new password, so it is kept in a form other than its
    // plain text, and the change replaced the old one.
    EXPECT_EQ(RevealSmsPassword(storedPassword()), newPassword);
    EXPECT_EQ(passwordService.requests().value(0).query,
              "ECODE=E01&USERNAME=user&PASSWORD=" + password + "&NEWPASSWORD=" + newPassword);
}
