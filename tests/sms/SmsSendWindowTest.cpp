// The sending window "短信发送" opened from its menu item, driven through its buttons and menus
// against the local SMS service: the character counts, the number list, every refusal (which
// sends nothing), the outcome box of each message and its log rows, the timed send, recipients
// from the pickers' four outcomes and the staff picker, emptying and deleting rows, and the
// rights that sending and deleting need.

#include "framework/pickers/uFindOperationer.h"
#include "library/grids/QvDBGrid.h"
#include "platform/db/Statement.h"
#include "sms/uFindClient1.h"
#include "sms/uFindSupplier1.h"
#include "sms/uNtDate.h"
#include "sms/uNtSend.h"
#include "tests/framework/pickers/PickerTesting.h"
#include "tests/sms/SmsFixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QUrlQuery>

using namespace sms;

namespace
{

// The longest text an immediate send accepts; tests append one character to get the 71 that is
// refused.
const QString Seventy = QString(70, QChar(0x77ED));

// Stores an account before each test and gives the tests two views to compare: the requests that
// reached the local service and the rows left in the database.
class SmsSendWindowTest : public test::SmsFixture
{
protected:
    // The account is in place before a test opens the window; the ECODE of E01 expected in the
    // sent queries comes from here.
    void SetUp() override
    {
        SmsFixture::SetUp();
        setAccount("E01", "user", "pw");
    }
    // Names are numbered from the position in the list, counting from 1, so the third row is 用户3
    // and 单位3 whatever its number is. An empty string makes a row without a number, which the
    // tests need to tell rows from numbers. The rows go straight into the table, so the tests add
    // them before they open the window.
    void addRows(const QStringList& tels)
    {
        for (int i = 0; i < tels.size(); ++i)
            db().execute(
                "INSERT INTO NtClientTel (HandTel, UserName, ClientName) VALUES (:t, :u, :c)",
                {{":t", tels[i]},
                 {":u", QStringLiteral("用户%1").arg(i + 1)},
                 {":c", QStringLiteral("单位%1").arg(i + 1)}});
    }
    // A window that did not open is recorded as a failure here and null is handed back. A test
    // that expects the opening to be refused calls openFromMenu directly instead.
    TFrmNtSend* openSend()
    {
        auto* w = openFromMenu<TFrmNtSend>("NSmsSend");
        EXPECT_NE(w, nullptr);
        return w;
    }
    // value(i) gives an empty string past the end of the list, so a short list also empties the
    // memos it does not name.
    static void write(TFrmNtSend* w, const QStringList& messages)
    {
        QPlainTextEdit* memos[3] = {w->Memo1, w->Memo2, w->Memo3};
        for (int i = 0; i < 3; ++i)
            memos[i]->setPlainText(messages.value(i));
    }
    // The query pieces of every send request, in order.
    QList<QUrlQuery> sends() const
    {
        // Immediate and timed sends share this path, so both are collected; a timed one is told
        // apart by its SENDTIME piece.
        QList<QUrlQuery> out;
        for (const auto& r : service.requests())
            if (r.path == u"/MSMSEND.ewing") out << QUrlQuery(r.query);
        return out;
    }
    int balanceQueries() const
    {
        int n = 0;
        for (const auto& r : service.requests())
            n += r.path == u"/ACCOUNT.ewing";
        return n;
    }
    // The column list is put into the SQL as text, so one call can ask for several columns, joined
    // by a bar in the result. Ordering by Id gives the rows in the order they were written.
    QStringList log(const char* columns = "HandTel, SendMome, Remark")
    {
        db::Statement st(
            db(),
            QStringLiteral("SELECT %1 FROM NtSend ORDER BY Id").arg(QString::fromLatin1(columns)));
        QStringList out;
        while (st.step()) {
            QStringList row;
            for (int i = 0; i < st.columnCount(); ++i)
                row << st.value(i).toString();
            out << row.join(u'|');
        }
        return out;
    }
    // The values of one column of the log, each once, in the order first logged.
    QStringList logOnce(const char* column)
    {
        // Shows that a column holds one value throughout the log, whatever the number of rows: a
        // single entry in the result means that no row differs.
        QStringList values = log(column);
        values.removeDuplicates();
        return values;
    }
    // A NULL column reads as an empty string here, so a recipient without a number shows as
    // "|name|name".
    QStringList recipients()
    {
        db::Statement st(db(), "SELECT HandTel, UserName, ClientName FROM NtClientTel ORDER BY id");
        QStringList out;
        while (st.step())
            out << st.value(0).toString() + u'|' + st.value(1).toString() + u'|' +
                       st.value(2).toString();
        return out;
    }
    // Partners and categories for the pickers.
    void addPartners()
    {
        // The category keys nest by prefix: 000101 lies below 0001, and 0002 stands beside it. C1
        // sits in the inner category, C2, C3 and S2 directly in 0001, and S1 in 0002, so choosing
        // 0001 must reach four partners and leave out S1. C3 is stopped, which separates the
        // outcomes that follow the picker's listing from those that follow the category.
        for (const char* sql : {
                 "INSERT INTO ClientSort (sKey, SortName, ParentKey) VALUES ('0001', '华北', "
                 "'00'), "
                 "('000101', '北京', '0001'), ('0002', '华南', '00')",
                 "INSERT INTO Client (Id, Name, HTel, SortCode, IsClient, IsSupplier, IsStop) "
                 "VALUES "
                 "('C1', '客户甲', '13800000001', '000101', 1, 0, 0), "
                 "('C2', '客户乙', '13800000002', '0001', 1, 0, 0), "
                 "('C3', '停用客户', '13800000003', '0001', 1, 0, 1), "
                 "('S1', '供应商甲', '13900000001', '0002', 0, 1, 0), "
                 "('S2', '供应商乙', '13900000002', '0001', 0, 1, 0)",
             })
            db().execute(QString::fromUtf8(sql));
    }
};

} // namespace

TEST_F(SmsSendWindowTest, EachMemosCountFollowsItsText)
{
    TFrmNtSend* w = openSend();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("短信发送"));
    const struct {
        QString text;
        const char* shown;
    } cases[] = {
        {Seventy, "70"},
        {Seventy + QStringLiteral("信"), "71"},
        {QStringLiteral("一二三四五六七八九十     "), "10"},
        {QStringLiteral("ab c"), "3"},
        {QString(), "0"},
    };
    QPlainTextEdit* memos[3] = {w->Memo1, w->Memo2, w->Memo3};
    QLabel* labels[3] = {w->lb1, w->lb2, w->lb3};
    for (int m = 0; m < 3; ++m)
        for (const auto& c : cases) {
            // Another text goes in first, so the label has to leave its previous value. Without it
            // the empty case could pass on a label that had shown 0 all along. "x" counts 1, which
            // none of the cases expects.
            memos[m]->setPlainText(QStringLiteral("x"));
            memos[m]->setPlainText(c.text);
            EXPECT_EQ(labels[m]->text(), QString::fromLatin1(c.shown)) << m << " " << c.shown;
        }
}

// The cases also fix the order of the tests made before a send. The length is looked at before the
// service is asked, so those cases expect no balance query; the limit of 100 comes after it, so
// that case expects one. The balance is compared with the numbers of one message: 2 is too little
// for three numbers.
TEST_F(SmsSendWindowTest, EveryRefusalComesBeforeAnyMessageGoesOut)
{
    const struct {
        const char* name;
        int rows;
        QStringList messages;
        const char* balanceReply; // nullptr: no balance query is made
        const char* refusal;
    } cases[] = {
        {"first too long", 1, {Seventy + "x", "hi"}, nullptr, "第一条短信超过70字，请修改!"},
        {"third too long", 1, {"hi", "", Seventy + "信"}, nullptr, "第三条短信超过70字，请修改!"},
        {"balance query failed", 1, {"hi"}, "abc", "查询短信余额失败,请检查网络和帐号设置!"},
        {"account refused", 1, {"hi"}, "-5", "用户名密码认证失败"},
        {"service error", 1, {"hi"}, "-12", "系统出现异常，导致的通信数据传送错误"},
        {"balance 2 for three numbers", 3, {"hi", "second"}, "2", "余额不足,请先充值!"},
        {"a negative code is a balance", 1, {"hi"}, "-2", "余额不足,请先充值!"},
        {"101 rows", 101, {"hi"}, "1000", "发送手机数每次不能超过100个!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the rows of the previous case have to go first.
        db().execute("DELETE FROM NtClientTel");
        QStringList tels;
        // Each tenth row, starting with the fourth, has no number. Three rows therefore hold three
        // numbers, but 101 rows hold only 91, and that case is still refused: the limit counts
        // rows, not numbers.
        for (int i = 0; i < c.rows; ++i)
            tels << (i % 10 == 3 ? QString()
                                 : QStringLiteral("1380000%1").arg(i, 4, 10, QChar(u'0')));
        addRows(tels);
        TFrmNtSend* w = openSend();
        // Cleared after the window has opened, so the counts below cover just what the click
        // causes.
        service.clear();
        script.clear();
        if (c.balanceReply) service.reply(c.balanceReply);
        write(w, c.messages);
        // The answer is queued before the click because the box appears while the click is still
        // being handled.
        answerOk(1);
        w->BtAdd->click();
        // Exactly one box: the first refusal ends the attempt, and no later test adds its own.
        EXPECT_EQ(boxes(), QStringList({QString::fromUtf8(c.refusal)}));
        EXPECT_EQ(boxes(true).value(0), QStringLiteral("提示:"));
        EXPECT_EQ(balanceQueries(), c.balanceReply ? 1 : 0);
        EXPECT_TRUE(sends().isEmpty());
        EXPECT_EQ(count("SELECT count(*) FROM NtSend"), 0);
        // The window is closed and pending events are run before the next case opens a window on
        // its own rows.
        w->Close();
        QCoreApplication::processEvents();
    }
}

TEST_F(SmsSendWindowTest, EachMessageGoesOutWithItsOwnBoxAndLogRowsPerRecipientRow)
{
    // Five rows, one of them without a number, give four numbers. The balance of 4 covers one
    // message to them and is accepted, although three messages would use twelve.
    addRows({"13800000001", "", "13800000003", "13800000004", "13800000005"});
    TFrmNtSend* w = openSend();
    // Three numbers against a balance of exactly three: sent, though three messages use nine.
    service.reply("4");
    // Replies are handed out in the order of the requests. After the balance query each message
    // takes one: a success, a code with a known text, and an empty reply.
    service.reply("1");
    service.reply("-13");
    service.reply("");
    write(w, {"第一条", "第二条", "第三条"});
    answerOk(3);
    w->BtAdd->click();
    // A refused message does not stop the ones after it. The third box has nothing behind its last
    // word because the reply held no code.
    EXPECT_EQ(boxes(), QStringList({QStringLiteral("第一条短信发送成功"),
                                    QStringLiteral("第二条短信余额不足"),
                                    QStringLiteral("第三条短信发送失败:错误码为")}));
    const QList<QUrlQuery> sent = sends();
    // Stops the test on a wrong count, since a single entry is read by index below.
    ASSERT_EQ(sent.size(), 3);
    for (const QUrlQuery& q : sent)
        EXPECT_EQ(q.queryItemValue("MOBILE"),
                  QStringLiteral("13800000001,13800000003,13800000004,13800000005"));
    // Compared in encoded form, which shows the bytes as they travelled: three characters of three
    // UTF-8 bytes each.
    EXPECT_EQ(sent[1].queryItemValue("CONTENT", QUrl::FullyEncoded),
              QStringLiteral("%E7%AC%AC%E4%BA%8C%E6%9D%A1"));
    // Two messages answered with a code, five rows each (the row without a number too); the
    // empty reply logs nothing.
    QStringList expected;
    // The refused second message is logged as well, with the service's text in Remark, so the log
    // records what was answered and not only what succeeded. Two messages times five rows make
    // ten.
    for (const char* text : {"第一条|发送成功", "第二条|余额不足"})
        for (const char* tel : {"13800000001", "", "13800000003", "13800000004", "13800000005"})
            expected << QString::fromUtf8(tel) + u'|' + QString::fromUtf8(text);
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(logOnce("Sender"), QStringList({QStringLiteral("系统管理员")}));
    // Index 2 is the third log row of the first message, so it must carry the names of the third
    // recipient.
    EXPECT_EQ(log("UserName, ClientName").value(2), QStringLiteral("用户3|单位3"));
    const QDateTime sentAt = db::dateTimeFromSql(db().scalar("SELECT max(SendDate) FROM NtSend"));
    // An immediate send is stamped with the current time; five seconds allow for the run of the
    // test, and the absolute value accepts a difference either way.
    EXPECT_LE(std::abs(sentAt.secsTo(QDateTime::currentDateTime())), 5);
}

// Rows logged and numbers sent are counted apart. "138 139" in one row and a quoted number in
// another give three numbers but two log rows, and a row without a number is logged though nothing
// goes to it. An empty list still sends its messages, with an empty MOBILE, and logs nothing.
TEST_F(SmsSendWindowTest, WhatIsSentDependsOnTheMemosAndTheList)
{
    const struct {
        const char* name;
        QStringList rows;
        QStringList messages;
        QStringList contents; // what goes out, in order
        const char* mobile;
        int logged;
    } cases[] = {
        {"empty first number",
         {"", "13800000001", "13900000002"},
         {"hi"},
         {"hi"},
         "13800000001,13900000002",
         3},
        {"numbers split at blanks and quotes kept",
         {"138 139", "\"137 1\""},
         {"hi"},
         {"hi"},
         "138,139,\"137 1\"",
         2},
        {"a typed number stays inside MOBILE",
         {"139&CONTENT=x"},
         {"hi"},
         {"hi"},
         "139&CONTENT=x",
         1},
        {"blank memos are skipped, text unchanged", {"138"}, {" ", " a ", ""}, {" a "}, "138", 1},
        {"empty list", {}, {"hi", "", "ho"}, {"hi", "ho"}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM NtClientTel");
        db().execute("DELETE FROM NtSend");
        addRows(c.rows);
        TFrmNtSend* w = openSend();
        service.clear();
        script.clear();
        // The queued 100 answers the balance query that comes first; the default then answers each
        // send with success, however many messages the case has.
        service.setDefaultReply("1");
        service.reply("100");
        write(w, c.messages);
        // One box follows each message that goes out, so the number of answers equals the number
        // of contents.
        answerOk(int(c.contents.size()));
        w->BtAdd->click();
        const QList<QUrlQuery> sent = sends();
        ASSERT_EQ(sent.size(), c.contents.size());
        for (int i = 0; i < sent.size(); ++i) {
            // QUrlQuery leaves a plus as it is, so the blank it stands for is put back by hand.
            // None of the cases sends a real plus, which this would also change.
            EXPECT_EQ(sent[i].queryItemValue("CONTENT", QUrl::FullyDecoded).replace(u'+', u' '),
                      c.contents[i]);
            // For the typed number this shows the whole "139&CONTENT=x" inside MOBILE, while the
            // comparison above shows that CONTENT is still "hi".
            EXPECT_EQ(sent[i].queryItemValue("MOBILE", QUrl::FullyDecoded).replace(u'+', u' '),
                      QString::fromUtf8(c.mobile));
            EXPECT_EQ(sent[i].queryItemValue("ECODE"), QStringLiteral("E01"));
        }
        EXPECT_EQ(count("SELECT count(*) FROM NtSend"), c.logged);
        w->Close();
        QCoreApplication::processEvents();
    }
}

TEST_F(SmsSendWindowTest, TheLogRowsOfAMessageAreWrittenWhollyOrNotAtAll)
{
    addRows({"13800000001", "13800000002", "13800000003"});
    TFrmNtSend* w = openSend();
    service.reply("10");
    service.reply("1");
    service.reply("1");
    write(w, {"一", "二"});
    // Armed last, so that the writes which set up the test are not counted. The first log row of
    // the first message is write 1 and succeeds; write 2 fails and must take that row back with
    // it.
    db::faults::failWriteStatement(2); // the second log row of the first message
    answerOk(3);
    w->BtAdd->click();
    // The success box comes before the log is written, so a failing log adds a second box for the
    // same message, carrying the service's code 1. The second message is still sent and logged.
    EXPECT_EQ(boxes(), QStringList({QStringLiteral("第一条短信发送成功"),
                                    QStringLiteral("第一条短信发送失败:错误码为1"),
                                    QStringLiteral("第二条短信发送成功")}));
    // Three rows for the second message and none for the first: the row already written before the
    // failure is gone.
    EXPECT_EQ(log("SendMome"), QStringList({"二", "二", "二"}));
}

TEST_F(SmsSendWindowTest, TheTimedSendAsksTheMomentAndSendsEvenALongMessage)
{
    addRows({"13800000001", "13800000002"});
    TFrmNtSend* w = openSend();
    // An immediate send would refuse the first text with its 71 characters and skip the second,
    // which is just a blank. The timed send lets both through; the third memo is empty and stays
    // out.
    write(w, {Seventy + "信", " "});

    // Cancelled: nothing goes out and nothing is shown.
    service.reply("100");
    // The handler is registered before the click because the dialog runs inside it. Confirmed is
    // false until BtOkClick, so leaving by cancel tells the window to send nothing.
    script.dialog<TFrmNtDate>([](TFrmNtDate& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("定时发送日期时间"));
        EXPECT_EQ(d.DtpDate->date(), QDate::currentDate());
        EXPECT_FALSE(d.Confirmed);
        d.BtCancelClick();
    });
    w->BtEdit->click();
    EXPECT_TRUE(sends().isEmpty());
    EXPECT_TRUE(boxes().isEmpty());

    // Three replies for the balance query and two sends. The 100 queued for the cancelled attempt
    // must have been used up by that attempt; otherwise it would be taken for the balance here,
    // and the first message would get 100 as its result.
    service.reply("100");
    service.reply("1");
    service.reply("-21");
    // The moment is composed when OK is clicked, from the date and the time fields, in the form
    // that goes into both SENDTIME and the log.
    script.dialog<TFrmNtDate>([](TFrmNtDate& d) {
        d.DtpDate->setDate(QDate(2013, 5, 1));
        d.DtpTime->setTime(QTime(8, 30, 0));
        d.BtOkClick();
        EXPECT_EQ(d.SendTimeText, QStringLiteral("2013-05-01 08:30:00"));
    });
    answerOk(2);
    w->BtEdit->click();
    EXPECT_EQ(boxes(), QStringList({QStringLiteral("第一条短信发送成功"),
                                    QStringLiteral("第二条短信不允许发送时段")}));
    const QList<QUrlQuery> sent = sends();
    ASSERT_EQ(sent.size(), 2); // the message of blanks goes out too
    // Read without full decoding, so the plus and the %3A appear as they were sent.
    for (const QUrlQuery& q : sent)
        EXPECT_EQ(q.queryItemValue("SENDTIME"), QStringLiteral("2013-05-01+08%3A30%3A00"));
    // The log holds the moment asked for, not the moment of the click. Two messages to two rows
    // make four entries, the refused one included.
    EXPECT_EQ(logOnce("SendDate"), QStringList({QStringLiteral("2013-05-01 08:30:00")}));
    EXPECT_EQ(count("SELECT count(*) FROM NtSend"), 4);
}

// Each case lets a picker end in one way and compares the complete recipient list afterwards.
// Ending with BtMultiClick takes the ticked rows, or every listed row when none is ticked; ending
// with BtSortClick takes the chosen category regardless of which picker is open, so the client
// picker can add suppliers too. The partner's name fills both UserName and ClientName.
TEST_F(SmsSendWindowTest, RecipientsComeFromThePickersFourOutcomesAndTheStaffPicker)
{
    addPartners();
    db().execute("INSERT INTO Operationer (Id, Name, Htel) VALUES ('E1', '王五', '13700000001'), "
                 "('E2', '赵六', NULL)");
    const struct {
        const char* name;
        bool supplier;
        std::function<void(SmsPartnerPicker&)> pick;
        QStringList added; // HandTel|UserName|ClientName
    } cases[] = {
        {"cancelled", false, [](SmsPartnerPicker& p) { p.BtCancelClick(); }, {}},
        {"current row",
         false,
         [](SmsPartnerPicker& p) {
             p.ADOQuery1.locate("Id", "C2");
             p.BtConfirmClick();
         },
         {"13800000002|客户乙|客户乙"}},
        {"ticked clients",
         false,
         [](SmsPartnerPicker& p) {
             // Ticked in the order C2, C1 but expected as C1, C2: the recipients follow the order
             // of the listing, not that of the ticking. Each tick has to be posted before the next
             // locate, so that it is stored in its row.
             for (const char* id : {"C2", "C1"}) {
                 p.ADOQuery1.locate("Id", id);
                 p.ADOQuery1.edit();
                 p.ADOQuery1.fieldByName("IsSelect").setValue(true);
                 p.ADOQuery1.post();
             }
             p.BtMultiClick();
         },
         {"13800000001|客户甲|客户甲", "13800000002|客户乙|客户乙"}},
        {"every supplier listed",
         true,
         [](SmsPartnerPicker& p) { p.BtMultiClick(); },
         {"13900000001|供应商甲|供应商甲", "13900000002|供应商乙|供应商乙"}},
        {"a category with everything below it, stopped units and suppliers too",
         false,
         [](SmsPartnerPicker& p) {
             // Below 0001 lie C1 through the inner category, C2, the stopped C3 and the supplier
             // S2; S1 belongs to 0002 and is left out.
             test::selectNode(*p.Tvtemp, "0001");
             p.BtSortClick();
         },
         {"13800000001|客户甲|客户甲", "13800000002|客户乙|客户乙", "13800000003|停用客户|停用客户",
          "13900000002|供应商乙|供应商乙"}},
        {"the root",
         true,
         [](SmsPartnerPicker& p) {
             test::selectNode(*p.Tvtemp, "00");
             p.BtSortClick();
         },
         {"13800000001|客户甲|客户甲", "13800000002|客户乙|客户乙", "13800000003|停用客户|停用客户",
          "13900000001|供应商甲|供应商甲", "13900000002|供应商乙|供应商乙"}},
        {"no node",
         false,
         [](SmsPartnerPicker& p) {
             // An empty key leaves no node selected, and the category button then adds nobody.
             test::selectNode(*p.Tvtemp, QString());
             p.BtSortClick();
         },
         {}},
    };
    TFrmNtSend* w = openSend();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty list and without ticks. The list is emptied through the
        // window's own button, which asks first, so an answer is queued. A tick left over from an
        // earlier case would make BtMultiClick take that row instead of the whole listing.
        script.answer(QMessageBox::Ok);
        w->BtDelete->click();
        db().execute("UPDATE Client SET IsSelect = 0");
        if (c.supplier) {
            // The handler is bound to the picker's type, so the wrong menu item would not satisfy
            // it. It runs inside trigger(), while the case it refers to still exists.
            script.dialog<TFrmFindSupplier1>([&](TFrmFindSupplier1& p) { c.pick(p); });
            w->NSupplier->trigger();
        } else {
            script.dialog<TFrmFindClient1>([&](TFrmFindClient1& p) { c.pick(p); });
            w->NClient->trigger();
        }
        EXPECT_EQ(recipients(), c.added);
        // The window must show the new rows as well, not just find them in the table.
        EXPECT_EQ(w->ADOqData.recordCount(), c.added.size());
    }
    // The ticks stay in the client rows.
    db().execute("DELETE FROM NtClientTel");
    EXPECT_EQ(count("SELECT count(*) FROM Client WHERE IsSelect = 1"), 0);

    // E2 has no telephone number and is added all the same, with an empty one. The cancelled third
    // picker adds nothing, so two recipients remain.
    for (const char* id : {"E1", "E2"}) {
        script.dialog<framework::TFrmFindOperationer>([id](framework::TFrmFindOperationer& p) {
            p.ADOQuery1.locate("Id", id);
            p.BtConfirmClick();
        });
        w->NStaff->trigger();
    }
    script.dialog<framework::TFrmFindOperationer>(
        [](framework::TFrmFindOperationer& p) { p.BtCancelClick(); });
    w->NStaff->trigger();
    EXPECT_EQ(recipients(), QStringList({"13700000001|王五|王五", "|赵六|赵六"}));
}

TEST_F(SmsSendWindowTest, RowsAreTypedDeletedOneByOneOrAllAtOnce)
{
    addRows({"13800000001", "13800000002", "13800000003"});
    TFrmNtSend* w = openSend();
    EXPECT_EQ(w->Lbreco->text(), QStringLiteral("记录数:3"));
    // The menu item starts a new row in the window's own data set; posting it stores the number,
    // and the two names stay empty.
    w->NAppend->trigger();
    w->ADOqData.fieldByName("HandTel").setAsString("13600000009");
    w->ADOqData.post();
    EXPECT_EQ(recipients().last(), QStringLiteral("13600000009||"));

    w->ADOqData.locate("HandTel", "13800000002");
    // No answer is queued, because deleting a single row asks nothing. It acts on the current row,
    // so the locate before it decides which one goes.
    w->BtFind->click(); // "删除记录": no question
    EXPECT_EQ(count("SELECT count(*) FROM NtClientTel"), 3);
    EXPECT_FALSE(recipients().join(u',').contains(QStringLiteral("13800000002")));
    w->ADOqData.first();
    w->NDeleteRow->trigger();
    EXPECT_EQ(count("SELECT count(*) FROM NtClientTel"), 2);

    // Emptying the whole list asks first: cancelling leaves the two remaining rows, and OK removes
    // them from the table and from the window.
    script.answer(QMessageBox::Cancel);
    w->BtDelete->click();
    EXPECT_EQ(script.shown().last().caption, QStringLiteral("询问"));
    EXPECT_EQ(script.shown().last().text, QStringLiteral("是否清空全部记录？"));
    EXPECT_EQ(script.shown().last().icon, QMessageBox::Question);
    EXPECT_EQ(count("SELECT count(*) FROM NtClientTel"), 2);
    script.answer(QMessageBox::Ok);
    w->BtDelete->click();
    EXPECT_EQ(count("SELECT count(*) FROM NtClientTel"), 0);
    EXPECT_EQ(w->ADOqData.recordCount(), 0);
}

// The rights are taken away before the window opens. Both send buttons depend on the add right,
// and the delete buttons and the row's menu item on the delete right.
TEST_F(SmsSendWindowTest, SendingNeedsTheAddRightAndDeletingTheDeleteRight)
{
    addRows({"13800000001", "13800000002"});
    refuse("FrmNtSend", "RAdd");
    refuse("FrmNtSend", "RDelete");
    TFrmNtSend* w = openSend();
    write(w, {"hi"});
    const struct {
        QPushButton* button;
        const char* refusal;
    } cases[] = {
        {w->BtAdd, "对不起,你没有新增权限!"},
        {w->BtEdit, "对不起,你没有新增权限!"},
        {w->BtDelete, "对不起,你没有删除权限!"},
        {w->BtFind, "对不起,你没有删除权限!"},
    };
    for (const auto& c : cases) {
        script.clear();
        answerOk(1);
        c.button->click();
        EXPECT_EQ(boxes(), QStringList({QString::fromUtf8(c.refusal)})) << c.refusal;
    }
    script.clear();
    answerOk(1);
    w->NDeleteRow->trigger();
    EXPECT_EQ(boxes(), QStringList({QStringLiteral("对不起,你没有删除权限!")}));
    // The right is looked at before the balance query, so a refused send does not contact the
    // service at all, and the recipient rows are untouched.
    EXPECT_TRUE(service.requests().isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM NtClientTel"), 2);

    // Without the browse right the window does not open.
    w->Close();
    QCoreApplication::processEvents();
    refuse("FrmNtSend", "RBrow");
    script.clear();
    answerOk(1);
    // Opened directly rather than through openSend, which would count the missing window as a
    // failure.
    EXPECT_EQ(openFromMenu<TFrmNtSend>("NSmsSend"), nullptr);
    EXPECT_EQ(boxes(), QStringList({QStringLiteral("对不起,你没有查询权限!")}));
}
