#pragma once
// The library's files beside the program: its settings file "ConnectSQL.ini" (the lookup
// dialogs' placements, the import wizards' settings), the input-code dictionary "Ime.DCT" and the
// program folder both are found in. Plain routines without state of their own.
//
// Settings values may carry a comment: everything from the first "#" or "*" on is cut off when a
// value is read. The file is written through sys::IniFile, so every line the library does not
// touch stays byte for byte and values are never escaped.

#include <QString>
#include <QVariant>

namespace qv {

// The folder of the running program, with its trailing '/'.
QString ProgramFolder();
// Start-up, tests and demos may point the library at another program folder; an empty folder
// returns to the executable's.
void SetProgramFolder(const QString& folder);
// The program folder followed by fileName.
QString ProgramFilePath(const QString& fileName);

// Value cut at the first "#" or "*", trimmed at both ends.
QString StripIniComment(const QString& value);

// The value of section/key converted to the type of defaultValue: integers, floating-point
// numbers, dates and times ("yyyy-MM-dd HH:mm:ss"), Booleans (true exactly for the integer 1),
// text for every other type. A missing file, section or key or an empty value gives
// defaultValue; a value that is only a comment is not empty, so it gives an empty text or a
// conversion error. Text that does not convert raises sys::Error.
QVariant IniReadValue(const QString& fileName, const QString& section, const QString& key,
                      const QVariant& defaultValue);
// Writes value under section/key, creating the file on first write; sys::Error when it cannot
// be written.
void IniWriteValue(const QString& fileName, const QString& section, const QString& key,
                   const QString& value);

// The pinyin, stroke and wubi initials of text from the program folder's "Ime.DCT" (three
// empty texts without it); the same reading as the application's own.
void QvImeInitials(const QString& text, QString& PY, QString& WBH, QString& WB);

// The name of a library table as the library database knows it: unchanged.
QString ResolveTableName(const QString& name);

} // namespace qv
