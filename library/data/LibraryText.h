#pragma once
// Text routines the library and the application share: replacing a text case-insensitively,
// turning a database error into Chinese, and finding a name in a comma-separated list.

#include <QString>

namespace qv {

// Every occurrence of oldText (compared without regard to case) replaced by newText, from left
// to right; the search goes on after each inserted text, so a newText that contains oldText is
// never replaced again (and the routine always ends). An empty oldText changes nothing.
QString ReplaceAllText(const QString& text, const QString& oldText, const QString& newText);

// A database error text in Chinese: the first known phrase found decides (see the table in the
// source), and every "Field" (any case) becomes "字段".
QString TranslateDbError(const QString& text);

// Whether name is one item of the comma-separated list, compared without regard to case; blanks
// count, so "BMaterial, BStock" does not hold "BStock".
bool InCommaList(const QString& list, const QString& name);

} // namespace qv
