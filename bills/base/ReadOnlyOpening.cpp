#include "bills/base/ReadOnlyOpening.h"

#include "bills/base/uMDIBaseBill.h"
#include "platform/db/Connection.h"

namespace bills {

bool OpenReadOnly(TMDIBaseBill& w, const QString& billNo, const framework::ReadOnlyOptions& options)
{
    if (w.State != 0 && !w.LeaveUnsavedBill()) return false;
    w.BtCloseClick();
    framework::ApplyCopyOption(w, options);
    // The window's list narrowed to the one bill, shown as paging shows a bill: its lines (both
    // line lists of a window with two), header, footer sums and print queries.
    w.AdoqBillMast.close();
    w.AdoqBillMast.setSql(QStringLiteral("SELECT * FROM ") +
                              db::quoteIdentifier(w.AdoqBillMast.connection()->checkedTable(w.MasterTable)),
                          db::Condition::equals(w.KeyColumn, billNo));
    w.AdoqBillMast.open();
    // A bill deleted since the list was read leaves the window empty.
    if (!w.AdoqBillMast.isEmpty()) {
        w.AdoqBillMast.first();
        w.ShowListBill();
        w.PreparePrint();
    }
    framework::ApplyShownOptions(w, options);
    return true;
}

} // namespace bills
