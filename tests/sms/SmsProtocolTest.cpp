// The SMS service's language without the network: the four addresses piece by piece, the
// encoding of values (typed numbers cannot add or override a query piece), the texts of the reply
// codes, the balance rule, the character count of a message and the number list of a send.

#include "sms/SmsProtocol.h"
#include "sms/SmsMessages.h"

#include <gtest/gtest.h>

using namespace sms;

namespace
{

// Plain ASCII values that the encoding leaves unchanged, so the cases using them show what happens
// to their other values.
const SmsAccountValues Account{QStringLiteral("E01"), QStringLiteral("user"), QStringLiteral("pw")};
const QString Base = QStringLiteral("http://sms.example:8080");

} // namespace

// The addresses are built while the table is filled and then compared as whole strings, so a piece
// that moves, goes missing or is encoded differently fails its case. In the timed send "a b+c,d"
// becomes "a+b%2Bc%2Cd": the blank turns into a plus, so a real plus has to be escaped, and the
// comma is escaped in CONTENT although the separating commas of MOBILE stay. Empty values keep
// their names, and a base ending in a slash does not lead to a doubled one.
TEST(SmsProtocolTest, EachRequestHasItsEndpointAndPiecesInOrder)
{
    const struct {
        const char* name;
        QString address;
        QString expected;
    } cases[] = {
        {"balance", SmsBalanceAddress(Base, Account),
         Base + "/ACCOUNT.ewing?ECODE=E01&USERNAME=user&PASSWORD=pw"},
        {"send",
         SmsSendAddress(Base, Account, QStringLiteral("13800000001,13900000002"),
                        QStringLiteral("短信")),
         Base + "/MSMSEND.ewing?ECODE=E01&USERNAME=user&PASSWORD=pw&MOBILE=13800000001,13900000002"
                "&CONTENT=%E7%9F%AD%E4%BF%A1"},
        {"timed send",
         SmsSendAtAddress(Base, Account, QStringLiteral("138"), QStringLiteral("a b+c,d"),
                          QStringLiteral("2013-05-01 08:30:00")),
         Base + "/MSMSEND.ewing?ECODE=E01&USERNAME=user&PASSWORD=pw&MOBILE=138&CONTENT=a+b%2Bc%2Cd"
                "&SENDTIME=2013-05-01+08%3A30%3A00"},
        {"password",
         SmsPasswordAddress(Base, QStringLiteral("E01"), QStringLiteral("user"),
                            QStringLiteral("old"), QStringLiteral("n&w")),
         Base + "/UPDATEPASSWORD.ewing?ECODE=E01&USERNAME=user&PASSWORD=old&NEWPASSWORD=n%26w"},
        {"empty values", SmsSendAddress(Base, {}, QString(), QString()),
         Base + "/MSMSEND.ewing?ECODE=&USERNAME=&PASSWORD=&MOBILE=&CONTENT="},
        {"base with a slash", SmsBalanceAddress(Base + "/", {}),
         Base + "/ACCOUNT.ewing?ECODE=&USERNAME=&PASSWORD="},
        {"typed number",
         SmsSendAddress(Base, Account, QStringLiteral("139&CONTENT=x,\"138 1\""),
                        QStringLiteral("hi")),
         Base + "/MSMSEND.ewing?ECODE=E01&USERNAME=user&PASSWORD=pw&MOBILE=139%26CONTENT%3Dx,%"
                "22138+1%22&CONTENT=hi"},
        {"account values",
         SmsBalanceAddress(
             Base, {QStringLiteral("a#b"), QStringLiteral("张三"), QStringLiteral("p=1&q")}),
         Base + "/ACCOUNT.ewing?ECODE=a%23b&USERNAME=%E5%BC%A0%E4%B8%89&PASSWORD=p%3D1%26q"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.address, c.expected) << c.name;
}

// A comma is kept when it separates two items and escaped when it belongs to one: in "138,1",139
// the quoted comma becomes %2C and the next one stays. An ampersand inside an item becomes %26, so
// it cannot start a new query piece.
TEST(SmsProtocolTest, NumbersAreEncodedItemByItemAndTheirCommasStay)
{
    const struct {
        const char* numbers;
        const char* encoded;
    } cases[] = {
        {"13800000001,13900000002", "13800000001,13900000002"},
        {"139&CONTENT=x", "139%26CONTENT%3Dx"},
        {"\"138,1\",139", "%22138%2C1%22,139"}, // a comma inside quotes belongs to its item
        {"13 8", "13+8"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SmsEncodeNumbers(QString::fromUtf8(c.numbers)), QString::fromUtf8(c.encoded))
            << c.numbers;
}

TEST(SmsProtocolTest, EveryListedCodeHasItsTextAndOthersNone)
{
    const std::pair<int, const char*> codes[] = {
        {1, "发送成功"},
        {-1, "不能初始化SO"},
        {-2, "网络不通"},
        {-3, "一次发送的手机号码过多"},
        {-4, "内容包含不合法文字"},
        {-5, "登录账户错误"},
        {-6, "通信数据传送"},
        {-7, "没有进行参数初始化"},
        {-8, "扩展号码长度不对"},
        {-9, "手机号码不合"},
        {-10, "号码太长"},
        {-11, "内容太长"},
        {-12, "内部错误"},
        {-13, "余额不足"},
        {-14, "扩展号不正确"},
        {-17, "发送内容为空"},
        {-19, "没有找到该动作（不存在的url地址）"},
        {-20, "手机号格式不正确"},
        {-21, "不允许发送时段"},
        {-50, "配置参数错误"},
        {-52, "URL编码错误"},
        {-53, "参数大小写错误"},
    };
    // Pins the size of the table, so a code dropped from it is noticed even though the loop below
    // would still pass.
    EXPECT_EQ(std::size(codes), 22u);
    for (const auto& [code, text] : codes)
        EXPECT_EQ(SmsResultText(code), QString::fromUtf8(text)) << code;
    // These sit in the gaps and at the edges of the list: -15 and -16 between -14 and -17, -51
    // between -50 and -52, 0 and 2 on either side of 1. An unlisted code gives an empty text,
    // which callers can tell from a real one.
    for (int other : {-15, 2, 0, -16, -51})
        EXPECT_EQ(SmsResultText(other), QString()) << other;
}

// A failure still counts as a number: "-5" gives isNumber true, balance 0 and a text, so a caller
// has to look at failure as well as isNumber. A reply that is no whole number, such as "12.5",
// gives isNumber false with an empty failure, which leaves the wording to the caller.
TEST(SmsProtocolTest, TheBalanceRuleTellsABalanceFromAFailure)
{
    const struct {
        const char* reply;
        bool isNumber;
        int balance;
        const char* failure;
    } cases[] = {
        {" 120 ", true, 120, ""},
        {"-5", true, 0, "用户名密码认证失败"},
        {"-50", true, 0, "用户名密码认证失败"},
        {"-12", true, 0, "系统出现异常，导致的通信数据传送错误"},
        {"-2", true, -2, ""}, // any other code reads as the balance
        {"abc", false, 0, ""},
        {"", false, 0, ""},
        {"12.5", false, 0, ""},
    };
    for (const auto& c : cases) {
        const SmsBalanceReading r = SmsReadBalance(QString::fromUtf8(c.reply));
        EXPECT_EQ(r.isNumber, c.isNumber) << c.reply;
        EXPECT_EQ(r.balance, c.balance) << c.reply;
        EXPECT_EQ(r.failure, QString::fromUtf8(c.failure)) << c.reply;
    }
}

// Blanks, tabs and line ends are left out wherever they stand, so "a\r\nb\tc" counts 3, while
// full-width punctuation counts like any other character.
TEST(SmsProtocolTest, CharactersAreCountedAsTheServiceBillsThem)
{
    const QString seventy = QString(70, QChar(0x77ED)); // 短
    const struct {
        QString text;
        int count;
    } cases[] = {
        {seventy, 70},
        {seventy + QChar(0x4FE1), 71},
        {QStringLiteral("一二三四五 六七八九十    "), 10}, // 10 Chinese characters and 5 blanks
        {QStringLiteral("ab c"), 3},
        {QStringLiteral("a\r\nb\tc"), 3},
        {QStringLiteral("丂丂"), 2}, // characters outside the common set count one each too
        {QStringLiteral("，。！"), 3},
        {QString(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SmsCountChars(c.text), c.count) << c.text.toStdString();
}

// The count is of numbers, not of rows: "138 139" and "137" are two rows but three numbers. Quotes
// hold an item together and stay in the result, so a quoted "138 139" is one number with its blank
// kept, and a doubled quote inside it does not end it.
TEST(SmsProtocolTest, TheNumberListSkipsEmptyRowsAndSplitsAtCommasAndBlanks)
{
    const struct {
        QStringList rows;
        int count;
        const char* numbers;
    } cases[] = {
        {{"", "13800000001", "13900000002"}, 2, "13800000001,13900000002"},
        {{"138 139", "137"}, 3, "138,139,137"},
        {{"138,139"}, 2, "138,139"},
        {{"\"138 139\"", "137"}, 2, "\"138 139\",137"},
        {{"\"a\"\"b\""}, 1, "\"a\"\"b\""},
        {{}, 0, ""},
        {{"", ""}, 0, ""},
    };
    for (const auto& c : cases) {
        const SmsNumbers n = SmsNumberList(c.rows);
        EXPECT_EQ(n.count, c.count) << c.rows.join(u'|').toStdString();
        EXPECT_EQ(n.numbers, QString::fromUtf8(c.numbers)) << c.rows.join(u'|').toStdString();
    }
}
