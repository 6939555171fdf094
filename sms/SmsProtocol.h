#pragma once
// The language of the SMS service, without the network: the addresses of its four requests
// (balance, immediate send, timed send, password change), how values are encoded into them, the
// text of each reply code and how a balance reply is read.
//
// What it keeps true: a value typed by a user (a number, a message, an account field) stays
// inside its own query piece; no character of it can end the piece or add another one.

#include <QString>

namespace sms
{

// The account every request carries; Password is the clear password, held only in memory.
struct SmsAccountValues {
    QString CorpCode;
    QString UserName;
    QString Password;
};

// A value as the service expects it in a query: UTF-8, then the web form encoding (letters,
// digits and * @ . _ - $ ! ' ( ) as they are, a blank as "+", every other byte as %XX).
QString SmsEncodeValue(const QString& text);
// The numbers of a send (items joined by commas, an item in double quotes when it holds a
// blank, comma or quote): each item encoded on its own, the commas between items kept.
QString SmsEncodeNumbers(const QString& numbers);

// The full addresses: base address, "/", the endpoint and the query pieces in the service's order.
// A trailing "/" of the base address is not doubled.
QString SmsBalanceAddress(const QString& base, const SmsAccountValues& account);
QString SmsSendAddress(const QString& base, const SmsAccountValues& account, const QString& numbers,
                       const QString& content);
// sendTime is "yyyy-MM-dd HH:mm:ss".
QString SmsSendAtAddress(const QString& base, const SmsAccountValues& account,
                         const QString& numbers, const QString& content, const QString& sendTime);
QString SmsPasswordAddress(const QString& base, const QString& corpCode, const QString& userName,
                           const QString& oldPassword, const QString& newPassword);

// The text shown for a reply code of the service; empty for a code it does not list.
QString SmsResultText(int code);

// A reply read as an integer code (blanks around it allowed); false when it is none.
bool SmsReplyCode(const QString& reply, int* code);

// A balance reply read by the balance rule.
struct SmsBalanceReading {
    bool isNumber = false; // false: the query failed (an empty reply too); the caller says so
    int balance = 0;       // when isNumber and failure is empty
    QString failure;       // the failure text of an authentication or service error
};
SmsBalanceReading SmsReadBalance(const QString& reply);

} // namespace sms
