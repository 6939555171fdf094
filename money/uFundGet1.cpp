/*
 * Builds the receipts' advance settlement window, passing the plain receipt's module name to the
 * base and borrowing its wording.
 */
#include "money/uFundGet1.h"

#include "money/uFundGet.h"

#include <QLabel>

namespace money {

TFrmFundGet1::TFrmFundGet1(QWidget* parent)
    : TMDIAdvanceFund(FundKind::Receipt(), QStringLiteral("FrmFundGet"), parent)
{
    setObjectName(QStringLiteral("FrmFundGet1"));
    LbCaption->setText(QStringLiteral("预收款对单结算"));
    DressAsReceipt(*this);
}

} // namespace money
