// The other windows of the 【短信】 menu, opened from their items: the account dialog (the password
// never shown, kept when left empty; "电话:" on a column of its own), the top-up list with its
// dialog and its one-day query, the sent-message query with its bound conditions, and the
// password change with each of its outcomes.

#include "library/grids/DBGridEh.h"
#include "platform/db/Statement.h"
#include "platform/ui/DataControls.h"
#include "sms/uChgSmspass.h"
#include "sms/uNtAcct.h"
#include "sms/uQryNtSend.h"
#include "sms/uSmsAddData.h"
#include "sms/uSmsAddDataEdit.h"
#include "tests/sms/SmsFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrlQuery>

using namespace sms;

namespace
{

// Drives the windows behind four items of the SMS menu and checks the database rows, captions,
// lists and message boxes they leave. A modal dialog gets its callback queued in the script before
// the menu item or button is triggered; the callback fills the boxes and saves or cancels. The two
// list windows stay open as MDI children, so their tests keep working on the returned pointer.
// Stored passwords are compared after decryption, or as raw text where the point is that nothing
// was written. Steps within a test build on the rows left by the steps before them.
class SmsAccountWindowsTest : public test::SmsFixture
{
protected:
    // Text typed into a box, as the keyboard changes it.
    static void type(QLineEdit* edit, const QString& text)
    {
        // QLineEdit::setText sends textChanged but not textEdited, so the second signal is sent by
        // hand for code that listens to real typing.
        edit->setText(text);
        emit edit->textEdited(text);
    }
    QString accountRow()
    {
        // The password column is left out, because its encrypted text differs on each save and
        // could not stand in a fixed expected string. A second account row would show up as
        // another part after a semicolon.
        db::Statement st(db(), "SELECT CorpName, Addr, Linker, PostCode, Tel, Fax, Email, HandTel, "
                               "CorpCode, UserName, "
                               "ExtendNo FROM NtAcct ORDER BY Id");
        QStringList rows;
        while (st.step()) {
            QStringList row;
            for (int i = 0; i < st.columnCount(); ++i)
                row << st.value(i).toString();
            rows << row.join(u',');
        }
        return rows.join(u';');
    }
    QStringList column(const db::DataSet& rows, const char* field)
    {
        QStringList out;
        // The field's index is looked up once and the rows are then read by number, so the check
        // does not step the list's current row, which the edit and delete steps depend on.
        const int f = rows.fieldByName(QString::fromLatin1(field)).index();
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.rowValue(r, f).toString();
        return out;
    }
    // Adds a top-up through the list's dialog.
    void addTopUp(TFrmSmsAddData* list, int qty, double sum, const QDate& date,
                  const QString& clerk)
    {
        // Queued before the click because the dialog runs inside click(). That is also why the
        // callback may capture the arguments by reference.
        script.dialog<TFrmSmsAddDataEdit>([&](TFrmSmsAddDataEdit& d) {
            // A new top-up starts on the system date, not on the business date 2024-03-15 that the
            // list uses.
            EXPECT_EQ(d.DTPAddDate->date(), QDate::currentDate());
            d.EditDataSet()->fieldByName("AddQty").setAsInteger(qty);
            d.EditDataSet()->fieldByName("AddSum").setAsFloat(sum);
            d.EditDataSet()->fieldByName("Clerk").setAsString(clerk);
            // The date goes in through the picker widget and not through the AddDate field, so the
            // save has to carry it over into the record.
            d.DTPAddDate->setDate(date);
            d.BtSaveExitClick();
        });
        list->BtAdd->click();
    }
};

} // namespace

TEST_F(SmsAccountWindowsTest, TheAccountDialogNeverShowsThePasswordAndKeepsItWhenLeftEmpty)
{
    // An empty table: saving creates the account row.
    runFromMenu<TFrmNtAcct>("NSmsReg", [](TFrmNtAcct& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("帐户登记"));
        const std::pair<QLineEdit*, const char*> typed[] = {
            {d.EditCorpName, "测试商贸"}, {d.EditAddr, "北京路1号"},
            {d.EditLinker, "张三"},       {d.EditPostCode, "100000"},
            {d.EditTel, "010-1234"},      {d.EditFax, "010-5678"},
            {d.EditEmail, "a@b.c"},       {d.EditHandTel, "13800000001"},
            {d.EditCorpCode, "E01"},      {d.EditUserName, "user"},
            {d.EditExtendNo, "01"},       {d.EditPassword, " Pw 1 "}};
        // The password is typed with blanks at both ends and one inside, which matters for the
        // check of the stored value below.
        for (const auto& [edit, text] : typed)
            type(edit, QString::fromUtf8(text));
        EXPECT_EQ(d.EditPassword->echoMode(), QLineEdit::Password);
        EXPECT_EQ(d.EditCorpName->maxLength(), 50);
        EXPECT_EQ(d.EditPassword->maxLength(), 50);
        d.BtSaveClick();
    });
    EXPECT_EQ(
        accountRow(),
        QStringLiteral(
            "测试商贸,北京路1号,张三,100000,010-1234,010-5678,a@b.c,13800000001,E01,user,01"));
    // Kept to compare with the next save. Encrypting the same password again gives a different
    // text, so an identical value proves that the column was left alone and not just rewritten
    // with the same password.
    const QString stored = storedPassword();
    EXPECT_TRUE(IsProtectedSmsPassword(stored));
    // The typed " Pw 1 " comes back as "Pw 1": the outer blanks are cut, the inner one is kept.
    EXPECT_EQ(RevealSmsPassword(stored), QStringLiteral("Pw 1"));

    // Opened again: the password box is empty; left empty, the stored password stays; "电话:"
    // changes only its own column.
    runFromMenu<TFrmNtAcct>("NSmsReg", [](TFrmNtAcct& d) {
        EXPECT_EQ(d.EditPassword->text(), QString());
        EXPECT_EQ(d.EditCorpCode->text(), QStringLiteral("E01"));
        // With the input method off, keys typed into the code box are not composed into Chinese
        // characters.
        EXPECT_FALSE(d.EditCorpCode->testAttribute(Qt::WA_InputMethodEnabled));
        type(d.EditTel, QStringLiteral("010-9999"));
        d.BtSaveClick();
    });
    EXPECT_EQ(
        accountRow(),
        QStringLiteral(
            "测试商贸,北京路1号,张三,100000,010-9999,010-5678,a@b.c,13800000001,E01,user,01"));
    EXPECT_EQ(storedPassword(), stored);

    // A typed password replaces it; leaving without saving changes nothing.
    runFromMenu<TFrmNtAcct>("NSmsReg", [](TFrmNtAcct& d) {
        // Plain setText is used here, without the textEdited signal, so the save must take the new
        // password from the content of the box.
        d.EditPassword->setText(QStringLiteral("neu"));
        d.BtSaveClick();
    });
    EXPECT_EQ(RevealSmsPassword(storedPassword()), QStringLiteral("neu"));
    // Taken after the save of "neu", because that save produced a new encrypted text.
    const QString before = storedPassword();
    runFromMenu<TFrmNtAcct>("NSmsReg", [](TFrmNtAcct& d) {
        d.EditPassword->setText(QStringLiteral("verworfen"));
        type(d.EditUserName, QStringLiteral("other"));
        d.BtCancelClick();
    });
    EXPECT_EQ(storedPassword(), before);
    // The name typed before the cancel is gone, and four openings of the dialog have left a single
    // row: the first save inserted it, the later ones updated it.
    EXPECT_EQ(count("SELECT count(*) FROM NtAcct WHERE UserName = 'user'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM NtAcct"), 1);
}

TEST_F(SmsAccountWindowsTest, TopUpsAreAddedEditedDeletedAndListedForADay)
{
    // openFromMenu returns null when no visible child window of this type is found, so the
    // assertion stops the test before the pointer is used.
    auto* list = openFromMenu<TFrmSmsAddData>("NSmsAdd");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("短信充值"));
    EXPECT_EQ(list->ReportFile, QStringLiteral("SendAddData.rmf"));
    EXPECT_EQ(list->DtpFrom->date(), QDate(2024, 1, 1)); // the account start date
    EXPECT_EQ(list->DtpTo->date(), QDate(2024, 3, 15));  // the business date

    // Two of the three top-ups share 2024-03-02, which gives the one-day query below something to
    // keep and something to drop.
    addTopUp(list, 1000, 80, QDate(2024, 3, 1), QStringLiteral("张三"));
    addTopUp(list, 500, 45.5, QDate(2024, 3, 2), QStringLiteral("李四"));
    addTopUp(list, 200, 20, QDate(2024, 3, 2), QStringLiteral("王五"));
    EXPECT_EQ(column(list->ADOqData, "Clerk"), QStringList({"张三", "李四", "王五"}));
    EXPECT_EQ(list->Lbreco->text(), QStringLiteral("记录数:3"));
    // Read straight from the table to check the stored form: the plain ISO date without a time.
    db::Statement dates(db(), "SELECT AddDate FROM NtSendAdd ORDER BY id");
    ASSERT_TRUE(dates.step());
    EXPECT_EQ(dates.value(0).toString(), QStringLiteral("2024-03-01"));

    // Only the amount changed: the date stays, and the list stays on the row.
    list->ADOqData.locate("Clerk", QStringLiteral("李四"));
    script.dialog<TFrmSmsAddDataEdit>([](TFrmSmsAddDataEdit& d) {
        // When editing, the dialog starts from the date of the current row and not from today.
        EXPECT_EQ(d.DTPAddDate->date(), QDate(2024, 3, 2));
        d.EditDataSet()->fieldByName("AddSum").setAsFloat(50);
        d.BtSaveExitClick();
    });
    list->BtEdit->click();
    // This is the middle one of three rows, so a reload that fell back to the first or the last
    // row would fail here.
    EXPECT_EQ(list->ADOqData.fieldByName("Clerk").asString(), QStringLiteral("李四"));
    EXPECT_EQ(list->ADOqData.fieldByName("AddSum").displayText(),
              QStringLiteral("50.00")); // the set's decimals
    EXPECT_EQ(db().scalar("SELECT AddDate FROM NtSendAdd WHERE Clerk = '李四'").toString(),
              QStringLiteral("2024-03-02"));
    EXPECT_EQ(db().scalar("SELECT AddSum FROM NtSendAdd WHERE Clerk = '李四'").toDouble(), 50.0);

    // "查询" with both dates on one day.
    list->DtpFrom->setDate(QDate(2024, 3, 2));
    list->DtpTo->setDate(QDate(2024, 3, 2));
    list->SbtFind->click();
    // Both ends of the range are included: from and to 2024-03-02 finds the two rows of that day
    // and leaves out the one of 2024-03-01.
    EXPECT_EQ(column(list->ADOqData, "Clerk"), QStringList({"李四", "王五"}));

    list->ADOqData.locate("Clerk", QStringLiteral("王五"));
    // The answer to the confirmation has to be queued before the click that brings the box up.
    script.answer(QMessageBox::Ok);
    list->BtDelete->click();
    // The day's filter still holds after the deletion: the list shows one row while the table has
    // two, the other being the one of 2024-03-01.
    EXPECT_EQ(column(list->ADOqData, "Clerk"), QStringList({"李四"}));
    EXPECT_EQ(count("SELECT count(*) FROM NtSendAdd"), 2);
}

TEST_F(SmsAccountWindowsTest, TheSentMessageQueryNarrowsTheLogByBoundConditions)
{
    // The dates sit on the edges of the opening range 2024-01-01 to 2024-03-15: the last second of
    // the end day is in, midnight of the next day is out, and 2023-12-31 is before the start.
    // "发送成功" is a message text in one row and a remark in others, which shows which column the
    // content search reads.
    db().execute("INSERT INTO NtSend (HandTel, UserName, ClientName, SendDate, SendMome, Sender, "
                 "Remark) VALUES "
                 "('13800000001', '张三', '东方贸易', '2024-03-01 09:00:00', '春节问候', "
                 "'系统管理员', '发送成功'),"
                 "('13912013899', '李四', '南方商行', '2024-03-15 23:59:59', '到货通知 100%', "
                 "'系统管理员', '余额不足'),"
                 "('13700000003', '王五', '东方贸易', '2024-02-10 08:00:00', '发送成功', '系统', "
                 "'发送成功'),"
                 "('13800000004', '赵六', '北方百货', '2024-03-16 00:00:00', '春节问候', "
                 "'系统管理员', '发送成功'),"
                 "('13600000005', '钱七', '东方贸易分部', '2023-12-31 10:00:00', '旧消息', "
                 "'系统管理员', '发送成功')");
    auto* q = openFromMenu<TFrmQryNtSend>("NQrySmsSend");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->windowTitle(), QStringLiteral("已发短信查询"));
    EXPECT_EQ(q->LbCaption->text(), QStringLiteral("发送日期: 从2024-01-01 到 2024-03-15"));
    // Oldest first by send date (02-10, 03-01, 03-15), although the rows were inserted in another
    // order.
    EXPECT_EQ(column(q->ADOQueryBill, "UserName"), QStringList({"王五", "张三", "李四"}));
    EXPECT_EQ(q->LbRecord->text(), QStringLiteral("记录数:3"));

    // An empty text sets no condition and adds nothing to the caption. The client part of the
    // caption has no leading blank, the other parts have one, hence " 手机:138" but "客户:东方贸易 姓名:三".
    // The digits 138 are found at the start of 13800000001 and also inside 13912013899.
    const struct {
        const char* name;
        const char* client;
        const char* mobile;
        const char* person;
        const char* content;
        const char* sender;
        QStringList found;
        const char* caption;
    } cases[] = {
        {"mobile contains", "", "138", "", "", "", {"张三", "李四"}, " 手机:138"},
        {"exact sender", "", "", "", "", "系统", {"王五"}, " 发送人:系统"},
        {"content is the message text", "", "", "", "发送成功", "", {"王五"}, " 内容:发送成功"},
        {"content taken literally", "", "", "", "100%", "", {"李四"}, " 内容:100%"},
        {"exact client", "东方贸易", "", "", "", "", {"王五", "张三"}, "客户:东方贸易"},
        {"name contains, with the client",
         "东方贸易",
         "",
         "三",
         "",
         "",
         {"张三"},
         "客户:东方贸易 姓名:三"},
        {"a quote", "", "", "'", "", "", {}, " 姓名:'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::pair<QLineEdit*, const char*> edits[] = {{q->EditClient, c.client},
                                                            {q->EditHtel, c.mobile},
                                                            {q->Editxm, c.person},
                                                            {q->EditMemo, c.content},
                                                            {q->EditSender, c.sender}};
        // The empty texts are written too, so that a condition of the previous case does not stay
        // in its box.
        for (const auto& [edit, text] : edits)
            edit->setText(QString::fromUtf8(text));
        q->BtQuery->click();
        EXPECT_EQ(column(q->ADOQueryBill, "UserName"), c.found);
        EXPECT_EQ(q->CaptionText, QString::fromUtf8(c.caption));
        EXPECT_EQ(q->LbRecord->text(), QStringLiteral("记录数:%1").arg(c.found.size()));
    }

    // Every moment of the last day counts.
    for (QLineEdit* e : {q->EditClient, q->EditHtel, q->Editxm, q->EditMemo, q->EditSender})
        e->clear();
    q->DtpFrom->setDate(QDate(2024, 3, 15));
    q->DtpTo->setDate(QDate(2024, 3, 16));
    q->BtQuery->click();
    // The two messages lie one second apart across midnight. The later one was outside the range
    // when it ended on 03-15 and is inside now.
    EXPECT_EQ(column(q->ADOQueryBill, "UserName"), QStringList({"李四", "赵六"}));
    EXPECT_EQ(q->DateCaption, QStringLiteral("发送日期: 从2024-03-15 到 2024-03-16"));
    // The date range has its own caption, so this one is empty when no condition is set.
    EXPECT_TRUE(q->CaptionText.isEmpty());
}

TEST_F(SmsAccountWindowsTest, APasswordChangeStoresTheNewPasswordOnlyWhenTheServiceAcceptsIt)
{
    // An empty reply is not the same as nullptr: the request goes out and comes back with nothing,
    // while nullptr expects the window to stop before sending.
    const struct {
        const char* name;
        const char* old;
        const char* fresh;
        const char* confirm;
        const char* reply; // nullptr: no request
        const char* box;
        const char* storedAfter;
        bool closes;
    } cases[] = {
        {"confirmation differs", "pw", "neu1", "neu2", nullptr, "两次输入密码不一致，请重新输入!",
         "pw", false},
        {"wrong old password", "falsch", "neu", "neu", nullptr, "旧密码输入错误，请重新输入!", "pw",
         false},
        {"refused by the service", "pw", "neu", "neu", "-5", "登录账户错误", "pw", false},
        {"no answer", "pw", "neu", "neu", "", "更改密码失败,短信服务没有应答!", "pw", false},
        {"accepted, blanks around ignored", " pw ", " neu ", "neu", "1", "发送成功", "neu", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, because an accepted change leaves another password behind. Clearing
        // the service and the script makes the counts and boxes below belong to this case alone.
        setAccount("E01", "user", "pw");
        passwordService.clear();
        script.clear();
        if (c.reply) passwordService.reply(c.reply);
        bool closed = false;
        runFromMenu<TFrmSmsChgPass>("NSmsChgpsw", [&](TFrmSmsChgPass& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("更改密码"));
            d.EditOld->setText(QString::fromUtf8(c.old));
            d.EditNew->setText(QString::fromUtf8(c.fresh));
            d.EditNew1->setText(QString::fromUtf8(c.confirm));
            // The box comes up during the save, so its answer must be waiting beforehand.
            answerOk(1);
            d.BtSaveClick();
            // The dialog is reachable only inside the callback, so its result is copied out here.
            closed = d.result() == QDialog::Accepted;
        });
        EXPECT_EQ(boxes(), QStringList({QString::fromUtf8(c.box)}));
        EXPECT_EQ(boxes(true), QStringList({QStringLiteral("提示:")}));
        EXPECT_EQ(passwordService.requests().size(), c.reply ? 1 : 0);
        // The old password is sent without its blanks as well: " pw " typed in the last case still
        // gives PASSWORD=pw.
        if (c.reply)
            EXPECT_EQ(passwordService.requests().first().query,
                      QStringLiteral("ECODE=E01&USERNAME=user&PASSWORD=pw&NEWPASSWORD=") +
                          QString::fromUtf8(c.fresh).trimmed());
        EXPECT_TRUE(IsProtectedSmsPassword(storedPassword()));
        EXPECT_EQ(RevealSmsPassword(storedPassword()), QString::fromUtf8(c.storedAfter));
        EXPECT_EQ(closed, c.closes);
    }
    // Password changes go to the second service; the one for messages and balance has seen no
    // request through all five cases.
    EXPECT_TRUE(service.requests().isEmpty());

    // An account without a password takes an empty old password.
    db().execute("UPDATE NtAcct SET Password = NULL");
    passwordService.reply("1");
    script.clear();
    // EditOld is left untouched, so its empty text has to match the NULL in the database.
    runFromMenu<TFrmSmsChgPass>("NSmsChgpsw", [&](TFrmSmsChgPass& d) {
        d.EditNew->setText(QStringLiteral("erst"));
        d.EditNew1->setText(QStringLiteral("erst"));
        answerOk(1);
        d.BtSaveClick();
    });
    EXPECT_EQ(RevealSmsPassword(storedPassword()), QStringLiteral("erst"));
}
