#pragma once
// The four requests of the SMS service: each builds its address, sends one POST without a body
// with the header "Content-type: text/xml;charset=UTF-8", waits for the reply (at most the
// request time-out) and returns the reply without blanks and control characters around it,
// empty when no reply came. While a request waits, the program's windows are disabled under the
// wait cursor: they keep painting, and no handler runs a second time.
//
// The service's two base addresses are settings of the installation, keys SmsServiceUrl and
// SmsPasswordServiceUrl of section "Sms" in "ConSQL.ini"; while one is empty its requests fail
// as an unreachable service does. A failure never shows or logs the address, which carries the
// password.

#include <QString>

namespace sms
{

QString SmsServiceUrl();
QString SmsPasswordServiceUrl();

// How long a request waits for its reply before it counts as failed: 30 seconds.
int SmsRequestTimeout();
void SetSmsRequestTimeout(int milliseconds);

// The balance request. A failed request shows its reason in a box "提示:" and gives an empty
// reply.
QString SmsQueryBalance(const QString& CorpCode, const QString& UserName, const QString& Password);
// The sends and the password change: a failed request is silent and gives an empty reply.
QString SmsSendNow(const QString& CorpCode, const QString& UserName, const QString& Password,
                   const QString& Numbers, const QString& Content);
QString SmsSendAt(const QString& CorpCode, const QString& UserName, const QString& Password,
                  const QString& Numbers, const QString& Content, const QString& SendTime);
QString SmsChangePassword(const QString& CorpCode, const QString& UserName,
                          const QString& OldPassword, const QString& NewPassword);

// The boxes of the SMS windows: caption "提示:" and an OK button.
void SmsMessage(const QString& text);

} // namespace sms
