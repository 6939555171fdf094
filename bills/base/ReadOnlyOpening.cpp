#include "bills/base/ReadOnlyOpening.h"

#include "bills/base/uMDIBaseBill.h"
#include "platform/db/Connection.h"

#include <QPushButton>
#include <QToolButton>

namespace bills {

void OpenReadOnly(TMDIBaseBill& w, const QString& billNo)
{
    w.BtCloseClick();
    w.BtCopy->setEnabled(false);
    // The window's list narrowed to the one bill; paging to it shows the bill, its lines, sums
    // and print queries as any paging does.
    w.AdoqBillMast.close();
    w.AdoqBillMast.setSql(QStringLiteral("SELECT * FROM ") +
                              db::quoteIdentifier(w.AdoqBillMast.connection()->checkedTable(w.MasterTable)),
                          db::Condition::equals(w.KeyColumn, billNo));
    w.AdoqBillMast.open();
    w.BtLastClick();
    for (QWidget* b : {(QWidget*)w.BtAdd, (QWidget*)w.BtEdit, (QWidget*)w.BtDelete, (QWidget*)w.BtClose})
        b->setEnabled(false);
    w.BtPrint->setEnabled(true);
}

} // namespace bills
