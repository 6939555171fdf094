#pragma once
// What the sales query windows share: the line windows' description (every column of a line view,
// lines by date, the bill of a row opened read-only), the summed columns of the summaries, the
// gain of a row and its rate, and the fixed texts of the gain statements. Each window's own
// description is in its own unit.

#include "framework/bases/QueryDescription.h"

namespace db {
class DataSet;
}

namespace queries::sales {

// Lines of `view` in date order (a unique order: date, bill, line), under the sales condition
// dialog, whose rows open the bill of `kind` read-only.
framework::QueryDescription LineWindow(const char* module, const char* view, const char* kind);

// The summed columns of the summaries over QuerySaleBack.
QString SaleBackSums();

// The gain of the rows of QueryOutGain: sales less returns less the cost that left plus the cost
// that came back.
QString GainOf();
// The summed columns of the gain summaries: quantities and amounts sold and returned, the net cost
// (CostSum) and the gain (GainSum) with its rate.
QString GainSums();
// GainRate of a summary row in percent of its net sales (Sums - BackSum of the group), NULL when
// the net sales are 0; a group with only returns divides by its negative net sales.
QString GroupGainRate();

// The rate is computed exactly by the statement and shown, printed and exported rounded to two
// decimals, halves away from zero; it is set up on every opening of the window's rows.
void ShowGainRateRounded(db::DataSet& rows);

} // namespace queries::sales
