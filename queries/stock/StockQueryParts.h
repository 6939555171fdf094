#pragma once
// What the stock-movement, production and material query windows share: the line windows'
// description (every column of a line view under the condition, lines by date, the bill of a row
// opened read-only with "查看单据(&L)" and the double click). Each window's own description is in
// its own unit.

#include "framework/bases/QueryDescription.h"

namespace queries::stocklines {

// Lines of `view` in date order (a unique order: date, bill, line), asked for by `dialog`, whose
// rows open their bill as `bills` says.
framework::QueryDescription LineWindow(const char* module, const char* view, framework::ConditionDialogMaker dialog,
                                       const framework::BillOpening& bills);
// The same for a window of one kind of bill opened with the line queries' standard options.
framework::QueryDescription LineWindow(const char* module, const char* view, framework::ConditionDialogMaker dialog,
                                       const char* kind);

} // namespace queries::stocklines
