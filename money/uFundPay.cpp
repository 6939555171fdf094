#include "money/uFundPay.h"

#include "bills/base/MyEdit.h"
#include "bills/base/ReadOnlyOpening.h"
#include "bills/preturn/uBillInT.h"
#include "bills/purchase/uBillIn.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "platform/ui/DateEdit.h"

#include <QLabel>
#include <QPushButton>

namespace money {

TFrmFundPay::TFrmFundPay(QWidget* parent) : TMDIBaseFund(FundKind::Payment(), parent), EditSupplier(EditClient)
{
    setObjectName(QStringLiteral("FrmFundPay"));
    LbCaption->setText(QStringLiteral("付款单"));
    LbDate->setText(QStringLiteral("日期:"));
    LbPartner->setText(QStringLiteral("供应商:"));
    LbPay->setText(QStringLiteral("总金额:"));
    LbAccount->setText(QStringLiteral("付款帐户:"));
    LbNote->setText(QStringLiteral("注：如果是预付款不用录入下面表格的本次付款项了"));
    LbTotal->setText(QStringLiteral("应付金额:"));
    LbBepay->setText(QStringLiteral("已付金额:"));
    LbNotPay->setText(QStringLiteral("未付金额:"));
    LbThisPay->setText(QStringLiteral("本次付款:"));
    BtSelectBill->show();
    BtLook->setToolTip(QStringLiteral("查看进货单明细,快捷键[Alt+L]"));
    BillOpeners.insert(QStringLiteral("JH"), {QStringLiteral("FrmBillIn"), [](const QString& billNo) {
                                                  bills::OpenReadOnly(*core::ShowMdiChild<bills::TFrmBillIn>(), billNo);
                                              }});
    BillOpeners.insert(QStringLiteral("JT"), {QStringLiteral("FrmBillInT"), [](const QString& billNo) {
                                                  bills::OpenReadOnly(*core::ShowMdiChild<bills::TFrmBillInT>(), billNo);
                                              }});
}

void TFrmFundPay::SetupForm()
{
    TMDIBaseFund::SetupForm();
    DateTime->setDate(core::Session().BusinessDate);
    ReportFile = QStringLiteral("GoodsPay.rmf");
    ReportClass = QStringLiteral("GoodsPay");
}

} // namespace money
