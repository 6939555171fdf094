#pragma once
// The bookmark of any row of a data set, not only the current one, so the grid can tell which
// shown rows belong to the multi-selection without moving the cursor (moving would post edits
// and run the data set's scroll events for every painted row).

#include "platform/db/DataSet.h"

namespace qv
{

// The bookmark of row `row` in the data set's current order; invalid for a row out of range
// and for a new record not yet posted.
inline db::Bookmark rowBookmark(const db::DataSet& dataSet, int row)
{
    return dataSet.rowBookmark(row);
}

} // namespace qv
