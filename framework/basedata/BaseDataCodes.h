#pragma once
// The checks an edit dialog of goods, partners, storages, departments and staff makes on a code
// before the code may be stored: required, at most 30 bytes of GBK text (a Chinese character
// counts two), unique within its table without regard to case. Also the code a new record is
// offered. The messages are the dialogs' own; the dialog only shows them.

#include "framework/basedata/BaseDataKind.h"

#include <QString>

namespace db
{
class Connection;
}

namespace framework
{

struct BaseDataCheck {
    enum class Problem { None, Missing, TooLong, Duplicate };
    Problem problem = Problem::None;
    QString message;
    // Shown in a plain message box (ShowMessage) rather than the information box (ShowInfo).
    bool plainBox = false;
    bool passed() const { return problem == Problem::None; }
};

class BaseDataCodes
{
public:
    static constexpr int MaxCodeBytes = 30;

    BaseDataCodes(db::Connection& connection, BaseDataKind kind);

    // True when the text takes at most maxBytes bytes in GBK.
    static bool fitsBytes(const QString& text, int maxBytes);

    // Another row holds the code; editedAutoId is the row being edited (0: none).
    bool codeExists(const QString& code, qint64 editedAutoId = 0) const;

    // Leaving the code box (the name box of a department): the message to show, empty when the
    // code may stay. In edit mode only another row with the code counts; a department's name is
    // only tested while it is being added.
    QString checkCodeOnExit(const QString& code, bool adding, qint64 editedAutoId = 0) const;

    // The save's check: required fields, the byte limit, then uniqueness. For a department the
    // name is the code and `name` is not looked at.
    BaseDataCheck checkBeforeSave(const QString& code, const QString& name, bool adding,
                                  qint64 editedAutoId = 0) const;

    // The code offered to a new record when the list's switch is on: the greatest code of the
    // table (compared as text) counted up; empty for an empty table.
    QString proposeFirstCode() const;
    // The code offered after "保存增加": the code just saved counted up.
    static QString proposeNextCode(const QString& lastSavedCode);

private:
    db::Connection& m_db;
    BaseDataKind m_kind;
};

} // namespace framework
