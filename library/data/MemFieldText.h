#pragma once
// Field values as the memory table's text files write them: numbers with "." and no
// separators, dates "dd/mm/yyyy", times "hh:nn:ss", Booleans True/False. A file is always read
// this way, whatever settings wrote it; writing with the user's settings (the program's own
// formats) is the one alternative.

#include "library/data/MemTableTypes.h"

#include <QVariant>

namespace qv {

QString memFieldText(TFieldType type, const QVariant& value, bool localFormat = false);
// The value of a text read from a file; raises sys::Error naming the text when it does not
// convert. An empty text gives null.
QVariant memFieldValue(TFieldType type, const QString& text);

} // namespace qv
