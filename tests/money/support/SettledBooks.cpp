#include "tests/money/support/SettledBooks.h"

#include "bills/base/MyEdit.h"
#include "money/uBaseFund.h"
#include "platform/db/Connection.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace test {

QString SettleThroughWindow(money::TMDIBaseFund* m, const QString& partner, const QString& bill, double amount)
{
    m->EditClient->setText(partner);
    m->EditClientEnter();
    if (!m->AdoqTempDlt.locate("BillNo", bill)) {
        ADD_FAILURE() << bill.toStdString() << " is not among the open bills";
        return {};
    }
    m->AdoqTempDlt.edit();
    m->AdoqTempDlt.fieldByName("ThisPay").setAsFloat(amount);
    m->AdoqTempDlt.post();
    m->EditPay->setText(QString::number(amount));
    m->BtSave->click();
    if (m->State != 0) {
        ADD_FAILURE() << "the money bill was not saved";
        return {};
    }
    return m->EditNo->text();
}

QString PartnerBooks(db::Connection& c, const QString& partner, const QString& openBills,
                     const QString& partnerColumn, bool moneyIn)
{
    const QString owes = moneyIn ? "coalesce(PaySum, 0) - coalesce(GetSum, 0)" : "coalesce(GetSum, 0) - coalesce(PaySum, 0)";
    const double ledger =
        c.scalar(QStringLiteral("select coalesce(sum(%1), 0) from FundGetPayDlt where Client = :p").arg(owes),
                 {{":p", partner}})
            .toDouble();
    const double open = c.scalar(QStringLiteral("select coalesce(sum(TotalSum - DecSum - PaySum), 0) from %1 "
                                                "where %2 = :p")
                                     .arg(openBills, partnerColumn),
                                 {{":p", partner}})
                            .toDouble();
    return QString::asprintf("%.2f / %.2f", ledger, open);
}

} // namespace test
