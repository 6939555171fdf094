#pragma once
// Sending up to three messages to the recipient list, at once or at a chosen moment, and the
// sent-message log. Before any message goes out the send is refused with its message when a
// message is too long (immediate send only), the balance query fails, the balance is lower than
// the number of numbers or the list has more than 100 rows. Then each non-empty message is sent
// on its own; its outcome is shown in a box of its own, and a reply code is logged with one
// NtSend row per recipient row. One message failing does not stop the next.
//
// What it keeps true: the log rows of one message are written in one transaction: all of them
// or, after a database error (shown with the message's failure text), none.

#include "sms/SmsProtocol.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace db
{
class Connection;
}

namespace sms
{

struct SmsRecipient {
    QString HandTel;
    QString UserName;
    QString ClientName;
};

// The longest message an immediate send takes, in counted characters.
inline constexpr int SmsMaxChars = 70;
// The most recipient rows one send takes.
inline constexpr int SmsMaxRows = 100;

class SmsSending
{
public:
    // sender: the user's name written into the log rows.
    SmsSending(db::Connection& connection, const SmsAccountValues& account, const QString& sender);

    // messages: the three memos' texts in order.
    void SendNow(const QList<SmsRecipient>& rows, const QStringList& messages);
    // askMoment runs the date dialog: the chosen moment as "yyyy-MM-dd HH:mm:ss", or nothing when
    // it was cancelled.
    void SendAt(const QList<SmsRecipient>& rows, const QStringList& messages,
                const std::function<std::optional<QString>()>& askMoment);

private:
    // The balance, number and row checks; false after the refusal's message.
    bool checkBalanceAndRows(const QList<SmsRecipient>& rows, QString* numbers);
    // Shows a reply and logs it when it is a code.
    void takeReply(int index, const QString& reply, const QList<SmsRecipient>& rows,
                   const QString& text, const QDateTime& when);
    void writeLog(const QList<SmsRecipient>& rows, const QString& text, const QDateTime& when,
                  const QString& remark);

    db::Connection& m_db;
    SmsAccountValues m_account;
    QString m_sender;
};

} // namespace sms
