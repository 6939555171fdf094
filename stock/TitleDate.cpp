/*
 * Adds a caption and a date edit to a bill's title row and returns the edit to the caller.
 */
#include "stock/TitleDate.h"

#include "bills/base/uMDIBaseBill.h"
#include "platform/ui/DateEdit.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace stock {

QDateEdit* AddTitleDate(bills::TMDIBaseBill& bill, const QString& caption)
{
    auto* date = new ui::DateEdit(bill.Panel2);
    QHBoxLayout* row = bill.TitleRow();
    // The position is worked out anew for each insert: in a row of 5 items the label goes in at 3,
    // the row grows to 6, and the date goes in at 4, right behind it.
    row->insertWidget(row->count() - 2, new QLabel(caption, bill.Panel1));
    row->insertWidget(row->count() - 2, date);
    return date;
}

} // namespace stock
