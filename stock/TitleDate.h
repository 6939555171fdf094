#pragma once
// The date of a stock-side bill (the stock bills, the count, the recipe, the assembly bill): a
// date edit with its calendar, after its caption in the bill's title row.

class QDateEdit;
class QString;

namespace bills {
class TMDIBaseBill;
}

namespace stock {

// `caption` and the date edit, placed before the last two items of the title row.
QDateEdit* AddTitleDate(bills::TMDIBaseBill& bill, const QString& caption);

} // namespace stock
