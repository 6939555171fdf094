#pragma once
// What the purchase query windows share: the line windows' description (every column of a line
// view, lines by date, the bill of a row opened read-only) and the sums of the purchase summaries.
// Each window's own description is in its own unit.

#include "framework/bases/QueryDescription.h"

namespace queries::purchase {

// Lines of `view` in date order (a unique order: date, bill, line), whose rows open the bill of
// `kind` read-only.
framework::QueryDescription LineWindow(const char* module, const char* view, const char* kind);

// The summed columns of the summaries over QueryInDlt, under their own names.
QString InLineSums();
// The summed columns of the summaries over QueryBuyBack.
QString BuyBackSums();

} // namespace queries::purchase
