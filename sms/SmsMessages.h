#pragma once
// What the sending window counts before it sends: the characters of a message as the service
// bills them, and the numbers of the recipient list as one value of the send request.

#include <QString>
#include <QStringList>

namespace sms
{

// Printable ASCII characters count one each, every other character (a Chinese character, a
// full-width mark) counts one; blanks, line breaks and other control characters count nothing.
int SmsCountChars(const QString& text);

struct SmsNumbers {
    int count = 0;   // how many numbers the service is asked to send to
    QString numbers; // the items joined by "," (an item holding a blank, comma or quote quoted)
};
// The numbers of the recipient rows in list order: the non-empty ones joined by commas, then
// taken apart at commas and blanks (a double-quoted piece stays one item) as the service reads
// a number list.
SmsNumbers SmsNumberList(const QStringList& handTels);

} // namespace sms
