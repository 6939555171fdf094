#include "money/uFundGet.h"

#include "bills/base/MyEdit.h"
#include "bills/base/ReadOnlyOpening.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "platform/ui/DateEdit.h"
#include "sales/sreturn/uBillOutT.h"
#include "sales/uBillOut.h"

#include <QLabel>
#include <QPushButton>

namespace money {

TFrmFundGet::TFrmFundGet(QWidget* parent) : TMDIBaseFund(FundKind::Receipt(), parent)
{
    setObjectName(QStringLiteral("FrmFundGet"));
    LbCaption->setText(QStringLiteral("收款单"));
    LbDate->setText(QStringLiteral("收款日期:"));
    LbPartner->setText(QStringLiteral("往来单位:"));
    LbPay->setText(QStringLiteral("收款金额:"));
    LbAccount->setText(QStringLiteral("收款帐户:"));
    LbNote->setText(QStringLiteral("注：如果是预收款不用录入下面表格的本次收款项了"));
    LbTotal->setText(QStringLiteral("总金额:"));
    LbBepay->setText(QStringLiteral("已收金额:"));
    LbNotPay->setText(QStringLiteral("未收金额:"));
    LbThisPay->setText(QStringLiteral("本次收款:"));
    BtSelectBill->show();
    BtLook->setToolTip(QStringLiteral("查看销售单明细,快捷键[Alt+L]"));
    BillOpeners.insert(QStringLiteral("XS"), {QStringLiteral("FrmBillOut"), [](const QString& billNo) {
                                                  bills::OpenReadOnly(*core::ShowMdiChild<sales::TFrmBillOut>(), billNo);
                                              }});
    BillOpeners.insert(QStringLiteral("XT"), {QStringLiteral("FrmBillOutT"), [](const QString& billNo) {
                                                  bills::OpenReadOnly(*core::ShowMdiChild<sales::TFrmBillOutT>(), billNo);
                                              }});
}

void TFrmFundGet::SetupForm()
{
    TMDIBaseFund::SetupForm();
    DateTime->setDate(core::Session().BusinessDate);
    ReportFile = QStringLiteral("GoodsGet.rmf");
    ReportClass = QStringLiteral("GoodsGet");
}

} // namespace money
