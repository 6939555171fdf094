/*
 * Turns the settlement window into the receipt: the constructor hands the base the receipt kind
 * and applies the wording, and SetupForm later sets the date and the print files. The wording and
 * the bill openers sit in a free function, so that a window of another class built on the same
 * base can take them too.
 */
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
    DressAsReceipt(*this);
}

// Writes to widgets the base constructor must already have created, so a derived constructor may
// call it. It leaves LbCaption alone, and the caller sets the title.
void DressAsReceipt(TMDIBaseFund& w)
{
    w.LbDate->setText(QStringLiteral("收款日期:"));
    w.LbPartner->setText(QStringLiteral("往来单位:"));
    w.LbPay->setText(QStringLiteral("收款金额:"));
    w.LbAccount->setText(QStringLiteral("收款帐户:"));
    w.LbNote->setText(QStringLiteral("注：如果是预收款不用录入下面表格的本次收款项了"));
    w.LbTotal->setText(QStringLiteral("总金额:"));
    w.LbBepay->setText(QStringLiteral("已收金额:"));
    w.LbNotPay->setText(QStringLiteral("未收金额:"));
    w.LbThisPay->setText(QStringLiteral("本次收款:"));
    w.BtSelectBill->show();
    w.BtLook->setToolTip(QStringLiteral("查看销售单明细,快捷键[Alt+L]"));
    w.BillOpeners.insert(QStringLiteral("XS"), {QStringLiteral("FrmBillOut"), [](const QString& billNo) {
                                                  bills::OpenReadOnly(*core::ShowMdiChild<sales::TFrmBillOut>(), billNo);
                                              }});
    w.BillOpeners.insert(QStringLiteral("XT"), {QStringLiteral("FrmBillOutT"), [](const QString& billNo) {
                                                  bills::OpenReadOnly(*core::ShowMdiChild<sales::TFrmBillOutT>(), billNo);
                                              }});
}

void TFrmFundGet::SetupForm()
{
    TMDIBaseFund::SetupForm();
    // Follows the base's SetupForm, so the session's business date replaces whatever date the base
    // left in the field.
    DateTime->setDate(core::Session().BusinessDate);
    ReportFile = QStringLiteral("GoodsGet.rmf");
    ReportClass = QStringLiteral("GoodsGet");
}

} // namespace money
