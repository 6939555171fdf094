#pragma once
// The line print query of a goods bill: the lines of one bill from the bill kind's print view,
// each column under the print alias of the line layout, which is the field name the bill's
// report templates use.

#include "bills/reports/PrintQuery.h"

namespace db {
class Connection;
}

namespace bills {

// Every layout row of `detailTable` in layout order (shown or not), then the storage name(s) and
// the barcode under their fixed names, for the lines of `billNo` in line order. Columns that the
// view does not have are left out.
PrintQuery LinePrintQuery(db::Connection& connection, const QString& detailTable, const QString& printView,
                          const QString& billNo);

} // namespace bills
