#pragma once
// The encoding of a value inside a query string in the form web forms post it: the letters,
// the digits and the ten marks * @ . _ - $ ! ' ( ) stay as they are, a blank becomes "+", and
// every other byte becomes "%" with its value in two upper-case hexadecimal digits. The value is
// given as bytes (the caller chooses the character set, usually UTF-8), so the result is plain
// ASCII at most three times as long.

#include <QByteArray>
#include <QString>

namespace net
{

QString EncodeQueryValue(const QByteArray& bytes);

} // namespace net
