#pragma once
// Number and date texts in the program's fixed formats: display masks such as "0.00" and
// "#,##0.00", the shortest text of a number, and the date patterns "yyyy-mm-dd" with minutes
// written "nn" (or "mm" right after an hour). Dates never follow the system locale.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace sys {

// Formats a number with a display mask of '0', '#', '.', ',' and quoted literal text, with
// optional ";"-separated sections for negative and zero values. Halves round away from zero
// on the number's 15-digit decimal form. An empty mask gives floatToStr.
QString formatFloat(const QString& mask, double value);

// The shortest text that reads back as the same number to 15 significant digits ("2.5", "0.1").
QString floatToStr(double value);

// Parses a number typed by a user (blanks around it allowed); raises sys::Error with the
// message "'text' is not a valid floating point value" otherwise.
double strToFloat(const QString& text);
bool tryStrToFloat(const QString& text, double* value);
int strToInt(const QString& text);

// "yyyy-MM-dd", "HH:mm:ss" and both together; a time of 00:00:00 is left out by dateTimeToStr.
QString dateToStr(const QDate& date);
QString timeToStr(const QTime& time);
QString dateTimeToStr(const QDateTime& value);
// Accepts "yyyy-M-d" with an optional " H:m[:s]"; an invalid text gives an invalid value.
QDateTime strToDateTime(const QString& text);

// Pattern letters: yyyy yy m mm d dd h hh n nn s ss and "mm" after an hour as minutes;
// quoted text and other characters are copied.
QString formatDateTime(const QString& pattern, const QDateTime& value);

} // namespace sys
