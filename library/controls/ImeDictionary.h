#pragma once
// Search codes from the input-code dictionary "Ime.DCT": for each Chinese character of a text,
// its pinyin, stroke and wubi initials. Single-byte characters take no part: they are stepped
// over one at a time, so "HP打印机" gives the codes of 打印机 and not of the pairs "HP", "P打"...
//
// The file is consulted on every call as the program always did, but it is parsed again only
// when its size or time changed, so regenerating codes for a long goods list stays fast.

#include <QString>

namespace qv {

struct ImeCodes {
    QString py;  // pinyin initials
    QString wbh; // stroke initials
    QString wb;  // wubi initials
};

// The codes of text from the dictionary file; three empty codes when the file is missing.
ImeCodes imeInitials(const QString& text, const QString& dictionaryFile);

} // namespace qv
