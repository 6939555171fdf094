#pragma once
// The four small lists the money bills draw on (expense items, summary texts, income and
// expenditure types, currencies): what each member's list, dialog and picker differ in, and the
// checks of a row before it is saved. In every member a row's name is its code, so no two rows
// may share a name, a renamed row included; bills keep the name they were saved with.

#include <QString>

namespace db
{
class Connection;
}

namespace money
{

enum class MoneyBaseKind { Fare, Brief, OtherType, MoneySort };

struct MoneyBaseMember {
    MoneyBaseKind kind;
    const char* table;
    const char* listModule;     // the list's module, whose rights the list and the picker's add check
    const char* listTitle;
    const char* dialogTitle;
    const char* nameLabel;       // the dialog's label of the name
    const char* requiredMessage; // empty: no field is required
    const char* duplicateMessage;
    const char* pickerModule;    // empty: the member has no picker
    const char* pickerTitle;
    bool hasType;                // a "收入" / "支出" column Type
    bool ownListSetUp;           // the list takes nothing from the module metadata
};

const MoneyBaseMember& moneyBaseMember(MoneyBaseKind kind);

// The member's required-fields message when a required field is empty; empty when the row may
// be saved. `rateEmpty` concerns currencies only.
QString missingFieldsMessage(MoneyBaseKind kind, const QString& name, const QString& type, bool rateEmpty);

// Whether another row of the member has the name (compared as the table compares names).
// `ownName` is the name the edited row had when editing began (empty for a new row): the row
// itself is not another row.
bool nameTaken(db::Connection& connection, MoneyBaseKind kind, const QString& name, const QString& ownName);

} // namespace money
