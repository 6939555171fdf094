#pragma once
// What the three partner pickers list from the table Client: which partners (clients, suppliers
// or all; never a stopped one) and which of them match the typed text in each of the four search
// modes, as conditions with bound values. The typed text is matched literally.

#include "platform/db/Condition.h"

#include <QStringList>

namespace framework
{

enum class PartnerRows { Clients, Suppliers, All };

// Where the pickers differ in matching: the code in mode 0 and the telephone in mode 2 either
// contain the text or begin with it.
struct PartnerMatch {
    bool codeBeginsWith = false;
    bool telBeginsWith = false;
};

// The captions of the mode box, in mode order: code or name, contact, telephone, address.
QStringList PartnerSearchModeCaptions();
inline constexpr int PartnerSearchModeCount = 4;

db::Condition PartnerRowsCondition(PartnerRows rows);
// The condition of a mode on the typed text; none for an empty text. An unknown mode counts as 0.
db::Condition PartnerModeCondition(int mode, const QString& text, PartnerMatch match);
// The column a mode orders the list by, and the column F6 re-sorts the shown rows by.
QString PartnerModeOrderColumn(int mode);
QString PartnerF6Column(int mode);

} // namespace framework
