/*
 * Takes up to three texts through one shared path: a set of checks, one request per text, then the
 * handling of its reply. Both entry points pass checkBalanceAndRows first, so no message leaves
 * before the account and the list are accepted. The joined number list it yields serves every text
 * of that call. takeReply then decides between a failure box and a result box with log rows. The
 * account and sender are kept as copies, while the connection is a reference that must outlive the
 * object.
 */
#include "sms/SmsSending.h"

#include "platform/db/Connection.h"
#include "platform/sys/Format.h"
#include "sms/SmsMessages.h"
#include "sms/SmsService.h"

namespace sms
{

namespace
{

// Indexed 0 to 2 in the order of the messages list; ordinal() does no range check and decodes the
// bytes as UTF-8.
const char* const Ordinals[3] = {"第一条短信", "第二条短信", "第三条短信"};

QString ordinal(int index)
{
    return QString::fromUtf8(Ordinals[index]);
}

QString failureText(int index, const QString& reply)
{
    return ordinal(index) + QStringLiteral("发送失败:错误码为") + reply;
}

} // namespace

SmsSending::SmsSending(db::Connection& connection, const SmsAccountValues& account,
                       const QString& sender)
    : m_db(connection), m_account(account), m_sender(sender)
{
}

// Writes *numbers only when it returns true, so callers must not use it after a refusal.
bool SmsSending::checkBalanceAndRows(const QList<SmsRecipient>& rows, QString* numbers)
{
    const SmsBalanceReading balance =
        SmsReadBalance(SmsQueryBalance(m_account.CorpCode, m_account.UserName, m_account.Password));
    if (!balance.isNumber) {
        SmsMessage(QStringLiteral("查询短信余额失败,请检查网络和帐号设置!"));
        return false;
    }
    // A numeric reply can still carry a failure text, so this is tested before the number is
    // compared.
    if (!balance.failure.isEmpty()) {
        SmsMessage(balance.failure);
        return false;
    }
    QStringList tels;
    for (const SmsRecipient& r : rows)
        tels << r.HandTel;
    // With 5 numbers a balance of 5 passes and 4 is refused. The count comes from SmsNumberList,
    // whereas the limit further down counts recipient rows.
    const SmsNumbers list = SmsNumberList(tels);
    // One comparison with the count of numbers, whatever the number of messages.
    if (balance.balance < list.count) {
        SmsMessage(QStringLiteral("余额不足,请先充值!"));
        return false;
    }
    // Exactly 100 rows pass; 101 are refused.
    if (rows.size() > SmsMaxRows) {
        SmsMessage(QStringLiteral("发送手机数每次不能超过100个!"));
        return false;
    }
    *numbers = list.numbers;
    return true;
}

void SmsSending::SendNow(const QList<SmsRecipient>& rows, const QStringList& messages)
{
    // All three lengths are checked before the first request, so one text of 71 characters holds
    // back the other two. value(i) gives an empty string past the end of a shorter list.
    for (int i = 0; i < 3; ++i) {
        if (SmsCountChars(messages.value(i)) > SmsMaxChars) {
            SmsMessage(ordinal(i) + QStringLiteral("超过70字，请修改!"));
            return;
        }
    }
    QString numbers;
    if (!checkBalanceAndRows(rows, &numbers)) return;
    for (int i = 0; i < 3; ++i) {
        const QString text = messages.value(i);
        // Trimming is only for this test; the text goes out with its blanks.
        if (text.trimmed().isEmpty()) continue;
        const QString reply =
            SmsSendNow(m_account.CorpCode, m_account.UserName, m_account.Password, numbers, text);
        takeReply(i, reply, rows, text, QDateTime::currentDateTime());
    }
}

void SmsSending::SendAt(const QList<SmsRecipient>& rows, const QStringList& messages,
                        const std::function<std::optional<QString>()>& askMoment)
{
    QString numbers;
    if (!checkBalanceAndRows(rows, &numbers)) return;
    // Asked after the checks, so nobody picks a moment for a send that is then refused.
    const std::optional<QString> moment = askMoment();
    if (!moment) return;
    // The parsed value is for the log alone; the service receives the chosen text itself.
    const QDateTime when = sys::strToDateTime(*moment);
    for (int i = 0; i < 3; ++i) {
        // A message of blanks alone is sent: only an empty memo is left out.
        const QString text = messages.value(i);
        if (text.isEmpty()) continue;
        const QString reply = SmsSendAt(m_account.CorpCode, m_account.UserName, m_account.Password,
                                        numbers, text, *moment);
        takeReply(i, reply, rows, text, when);
    }
}

void SmsSending::takeReply(int index, const QString& reply, const QList<SmsRecipient>& rows,
                           const QString& text, const QDateTime& when)
{
    int code = 0;
    // A reply that is no code, such as the empty one of a failed request, is shown but not logged.
    if (!SmsReplyCode(reply, &code)) {
        SmsMessage(failureText(index, reply.trimmed()));
        return;
    }
    SmsMessage(ordinal(index) + SmsResultText(code));
    // Catching here keeps a database error from ending the caller's loop, so later messages still
    // go out.
    try {
        writeLog(rows, text, when, SmsResultText(code));
    } catch (const std::exception&) {
        SmsMessage(failureText(index, reply.trimmed()));
    }
}

void SmsSending::writeLog(const QList<SmsRecipient>& rows, const QString& text,
                          const QDateTime& when, const QString& remark)
{
    if (rows.isEmpty()) return;
    // A moment that could not be parsed is logged as the current time.
    const QDateTime moment = when.isValid() ? when : QDateTime::currentDateTime();
    db::Transaction transaction(m_db);
    for (const SmsRecipient& r : rows)
        m_db.execute(
            QStringLiteral(
                "INSERT INTO NtSend (HandTel, UserName, ClientName, SendDate, SendMome, Sender, "
                "Remark) VALUES (:tel, :user, :client, :date, :text, :sender, :remark)"),
            {{QStringLiteral(":tel"), r.HandTel},
             {QStringLiteral(":user"), r.UserName},
             {QStringLiteral(":client"), r.ClientName},
             {QStringLiteral(":date"), moment},
             {QStringLiteral(":text"), text},
             {QStringLiteral(":sender"), m_sender},
             {QStringLiteral(":remark"), remark}});
    transaction.commit();
}

} // namespace sms
