#pragma once
// The description every line window of the purchase and sales queries shares: every column of a
// line view under the window's condition dialog, the lines in date order (a unique order: date,
// bill, line) and the bill of a row opened read-only with the line queries' standard options.

#include "framework/bases/QueryDescription.h"

namespace queries {

// The summed columns of the summaries over a line view, under their own names: quantity, amount,
// tax and what returns took back.
QString LineSums();

framework::QueryDescription LineWindowOf(const char* module, const char* view, const char* kind,
                                         framework::ConditionDialogMaker dialog);

} // namespace queries
