#pragma once
// The partner and partner-category edits that the summaries and the open-bill windows carry on
// the window: the pickers that fill them (the name shown, the Id or key kept) and the rule that a
// partner and a category are not both given (entering one edit empties the other).

#include "ledgers/accounts/partners/PartnerBalances.h"

class QLineEdit;
class QWidget;

namespace ledgers {

// The client (supplier) picker into `edit`; the focus back to the edit.
void PickPartner(QWidget* owner, DebtSide side, QLineEdit* edit);
// The partner category tree as a picker into `edit`; the focus back to the edit.
void PickPartnerCategory(QWidget* owner, QLineEdit* edit);
// Entering `partner` empties `category` and the other way round.
void MakeExclusive(QLineEdit* partner, QLineEdit* category);

} // namespace ledgers
