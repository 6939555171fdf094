/*
 * Turns account fields, numbers and messages into request addresses, and reply texts into codes
 * and balances. The addresses are put together by one helper that takes values already encoded, so
 * the public functions must encode each value before handing it over. Replies are first read as a
 * whole number and only then interpreted. Nothing here keeps state or sends anything.
 */
#include "sms/SmsProtocol.h"

#include "platform/net/UrlEncoding.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

namespace sms
{

namespace
{

using Piece = std::pair<const char*, QString>; // "?ECODE=" and its encoded value

// The pieces are joined as they come: the first name brings the "?", the others their "&", and the
// list order is the order in the address. A base ending in "sms//" gives "sms/ACCOUNT.ewing", as
// all trailing slashes go and one is put back.
QString address(const QString& base, const char* endpoint, std::initializer_list<Piece> pieces)
{
    QString out = base;
    while (out.endsWith(u'/'))
        out.chop(1);
    out += u'/' + QString::fromLatin1(endpoint);
    for (const Piece& p : pieces)
        out += QString::fromLatin1(p.first) + p.second;
    return out;
}

} // namespace

QString SmsEncodeValue(const QString& text)
{
    return net::EncodeQueryValue(text.toUtf8());
}

// The input 138,"1,2" has two items and becomes 138,%221%2C2%22: the comma between items stays,
// the one inside the quotes is encoded along with them.
QString SmsEncodeNumbers(const QString& numbers)
{
    // Commas inside a quoted item belong to the item.
    QStringList items;
    QString item;
    bool quoted = false;
    for (const QChar c : numbers) {
        // A doubled quote inside an item flips the state twice and so leaves it unchanged. The
        // quotes stay part of the item.
        if (c == u'"') quoted = !quoted;
        if (c == u',' && !quoted) {
            items << SmsEncodeValue(item);
            item.clear();
            continue;
        }
        item += c;
    }
    // The last item has no comma after it, so it is added here. Empty input passes through as one
    // empty item and gives an empty result.
    items << SmsEncodeValue(item);
    return items.join(u',');
}

QString SmsBalanceAddress(const QString& base, const SmsAccountValues& a)
{
    return address(base, "ACCOUNT.ewing",
                   {{"?ECODE=", SmsEncodeValue(a.CorpCode)},
                    {"&USERNAME=", SmsEncodeValue(a.UserName)},
                    {"&PASSWORD=", SmsEncodeValue(a.Password)}});
}

QString SmsSendAddress(const QString& base, const SmsAccountValues& a, const QString& numbers,
                       const QString& content)
{
    return address(base, "MSMSEND.ewing",
                   {{"?ECODE=", SmsEncodeValue(a.CorpCode)},
                    {"&USERNAME=", SmsEncodeValue(a.UserName)},
                    {"&PASSWORD=", SmsEncodeValue(a.Password)},
                    {"&MOBILE=", SmsEncodeNumbers(numbers)},
                    {"&CONTENT=", SmsEncodeValue(content)}});
}

QString SmsSendAtAddress(const QString& base, const SmsAccountValues& a, const QString& numbers,
                         const QString& content, const QString& sendTime)
{
    // The time can simply be appended because the send address already has its "?". A time part "
    // 08:30:00" is written as "+08%3A30%3A00".
    return SmsSendAddress(base, a, numbers, content) + QStringLiteral("&SENDTIME=") +
           SmsEncodeValue(sendTime);
}

QString SmsPasswordAddress(const QString& base, const QString& corpCode, const QString& userName,
                           const QString& oldPassword, const QString& newPassword)
{
    return address(base, "UPDATEPASSWORD.ewing",
                   {{"?ECODE=", SmsEncodeValue(corpCode)},
                    {"&USERNAME=", SmsEncodeValue(userName)},
                    {"&PASSWORD=", SmsEncodeValue(oldPassword)},
                    {"&NEWPASSWORD=", SmsEncodeValue(newPassword)}});
}

QString SmsResultText(int code)
{
    static const std::pair<int, const char*> texts[] = {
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
    // The list has gaps, -15 for instance, and such a code gives the empty text, so the caller
    // needs words of its own for it.
    for (const auto& [listed, text] : texts)
        if (listed == code) return QString::fromUtf8(text);
    return QString();
}

// The code is written only on success, so the caller's variable keeps its value otherwise. " 12 "
// reads as 12, while an empty text, "12a" or a number too large for an int fails.
bool SmsReplyCode(const QString& reply, int* code)
{
    bool ok = false;
    const int value = reply.trimmed().toInt(&ok, 10);
    if (ok) *code = value;
    return ok;
}

// "37" gives the balance 37. "-5" is a number too, but gives a failure text and leaves the balance
// at 0, so failure has to be checked before balance is used.
SmsBalanceReading SmsReadBalance(const QString& reply)
{
    SmsBalanceReading r;
    int value = 0;
    if (!SmsReplyCode(reply, &value)) return r;
    r.isNumber = true;
    if (value == -50 || value == -5)
        r.failure = QStringLiteral("用户名密码认证失败");
    else if (value == -12)
        r.failure = QStringLiteral("系统出现异常，导致的通信数据传送错误");
    else
        r.balance = value;
    return r;
}

} // namespace sms
