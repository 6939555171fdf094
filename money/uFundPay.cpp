/*
 * Turns the settlement window into the payment: the constructor passes the payment kind, and
 * DressAsPayment relabels the base's widgets and registers which windows show the settled bills.
 * SetupForm adds the date and the print files once the base has set itself up.
 */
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

// The base is constructed before this member is initialised, so EditClient is already set when its
// pointer is copied. Both names point to one widget, and a change through either shows in both.
TFrmFundPay::TFrmFundPay(QWidget* parent) : TMDIBaseFund(FundKind::Payment(), parent), EditSupplier(EditClient)
{
    setObjectName(QStringLiteral("FrmFundPay"));
    LbCaption->setText(QStringLiteral("付款单"));
    DressAsPayment(*this);
}

void DressAsPayment(TMDIBaseFund& w)
{
    w.LbDate->setText(QStringLiteral("日期:"));
    w.LbPartner->setText(QStringLiteral("供应商:"));
    w.LbPay->setText(QStringLiteral("总金额:"));
    w.LbAccount->setText(QStringLiteral("付款帐户:"));
    w.LbNote->setText(QStringLiteral("注：如果是预付款不用录入下面表格的本次付款项了"));
    w.LbTotal->setText(QStringLiteral("应付金额:"));
    w.LbBepay->setText(QStringLiteral("已付金额:"));
    w.LbNotPay->setText(QStringLiteral("未付金额:"));
    w.LbThisPay->setText(QStringLiteral("本次付款:"));
    w.BtSelectBill->show();
    w.BtLook->setToolTip(QStringLiteral("查看进货单明细,快捷键[Alt+L]"));
    // The opener under JH shows a purchase bill and the one under JT a purchase return. Both open
    // read-only, so looking at a bill from the settlement does not edit it.
    w.BillOpeners.insert(QStringLiteral("JH"), {QStringLiteral("FrmBillIn"), [](const QString& billNo) {
                                                  bills::OpenReadOnly(*core::ShowMdiChild<bills::TFrmBillIn>(), billNo);
                                              }});
    w.BillOpeners.insert(QStringLiteral("JT"), {QStringLiteral("FrmBillInT"), [](const QString& billNo) {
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
