#include "sms/SmsProtocol.h"

#include "platform/net/UrlEncoding.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

namespace sms {

namespace {

using Piece = std::pair<const char*, QString>; // "?ECODE=" and its encoded value

QString address(const QString& base, const char* endpoint, std::initializer_list<Piece> pieces)
{
    QString out = base;
    while (out.endsWith(u'/')) out.chop(1);
    out += u'/' + QString::fromLatin1(endpoint);
    for (const Piece& p : pieces) out += QString::fromLatin1(p.first) + p.second;
    return out;
}

} // namespace

QString SmsEncodeValue(const QString& text)
{
    return net::EncodeQueryValue(text.toUtf8());
}

QString SmsEncodeNumbers(const QString& numbers)
{
    // Commas inside a quoted item belong to the item.
    QStringList items;
    QString item;
    bool quoted = false;
    for (const QChar c : numbers) {
        if (c == u'"') quoted = !quoted;
        if (c == u',' && !quoted) {
            items << SmsEncodeValue(item);
            item.clear();
            continue;
        }
        item += c;
    }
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

QString SmsSendAddress(const QString& base, const SmsAccountValues& a, const QString& numbers, const QString& content)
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
    return SmsSendAddress(base, a, numbers, content) + QStringLiteral("&SENDTIME=") + SmsEncodeValue(sendTime);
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
    switch (code) {
    case 1: return QStringLiteral("发送成功");
    case -1: return QStringLiteral("不能初始化SO");
    case -2: return QStringLiteral("网络不通");
    case -3: return QStringLiteral("一次发送的手机号码过多");
    case -4: return QStringLiteral("内容包含不合法文字");
    case -5: return QStringLiteral("登录账户错误");
    case -6: return QStringLiteral("通信数据传送");
    case -7: return QStringLiteral("没有进行参数初始化");
    case -8: return QStringLiteral("扩展号码长度不对");
    case -9: return QStringLiteral("手机号码不合");
    case -10: return QStringLiteral("号码太长");
    case -11: return QStringLiteral("内容太长");
    case -12: return QStringLiteral("内部错误");
    case -13: return QStringLiteral("余额不足");
    case -14: return QStringLiteral("扩展号不正确");
    case -17: return QStringLiteral("发送内容为空");
    case -19: return QStringLiteral("没有找到该动作（不存在的url地址）");
    case -20: return QStringLiteral("手机号格式不正确");
    case -21: return QStringLiteral("不允许发送时段");
    case -50: return QStringLiteral("配置参数错误");
    case -52: return QStringLiteral("URL编码错误");
    case -53: return QStringLiteral("参数大小写错误");
    default: return QString();
    }
}

bool SmsReplyCode(const QString& reply, int* code)
{
    bool ok = false;
    const int value = reply.trimmed().toInt(&ok, 10);
    if (ok) *code = value;
    return ok;
}

SmsBalanceReading SmsReadBalance(const QString& reply)
{
    SmsBalanceReading r;
    int value = 0;
    if (!SmsReplyCode(reply, &value)) return r;
    r.isNumber = true;
    if (value == -50 || value == -5) r.failure = QStringLiteral("用户名密码认证失败");
    else if (value == -12) r.failure = QStringLiteral("系统出现异常，导致的通信数据传送错误");
    else r.balance = value;
    return r;
}

} // namespace sms
