/*
 * Builds the payments' advance settlement window, passing the plain payment's module name to the
 * base and borrowing its wording.
 */
#include "money/uFundPay1.h"

#include "money/uFundPay.h"

#include <QLabel>

namespace money {

TFrmFundPay1::TFrmFundPay1(QWidget* parent)
    : TMDIAdvanceFund(FundKind::Payment(), QStringLiteral("FrmFundPay"), parent)
{
    setObjectName(QStringLiteral("FrmFundPay1"));
    LbCaption->setText(QStringLiteral("预付款对单结算"));
    DressAsPayment(*this);
}

} // namespace money
