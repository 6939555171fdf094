/*
 * Shows the amounts owed, received and open for one sales bill, above a grid of its receipts.
 * SalesBillNo must be set before the dialog runs, because SetupForm reads it to fetch both the
 * totals and the receipt rows. The form only displays, so closing it is all its button does.
 */
#include "sales/uGetProc.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "framework/layouts/GridLayout.h"
#include "library/grids/DBGridEh.h"
#include "platform/sys/Format.h"
#include "platform/ui/Handlers.h"
#include "sales/DialogColumns.h"
#include "sales/SalesPickers.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

QLineEdit* shown(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}


} // namespace

// DsGets takes the address of AdoqGets, so the query has to stay declared before the data source:
// members are built in that order and destroyed in reverse.
TFrmGetProc::TFrmGetProc(QWidget* parent) : TFrmBaseD(parent), AdoqGets(&business()), DsGets(&AdoqGets)
{
    setObjectName(QStringLiteral("FrmGetProc"));
    setWindowTitle(QStringLiteral("收款过程"));
    auto* head = new QWidget(this);
    EditNo = shown(head);
    EditClient = shown(head);
    EditTotal = shown(head);
    EditBePay = shown(head);
    EditNotPay = shown(head);
    for (QLineEdit* e : {EditTotal, EditBePay, EditNotPay}) e->setAlignment(Qt::AlignRight);
    framework::FieldGrid grid(head, 3);
    grid.add(QStringLiteral("销售单号:"), EditNo);
    grid.add(QStringLiteral("客户名称:"), EditClient, 2);
    grid.add(QStringLiteral("本单应收:"), EditTotal);
    grid.add(QStringLiteral("本单已收:"), EditBePay);
    grid.add(QStringLiteral("本单未收:"), EditNotPay);
    DBGrid1 = new qv::TDBGridEh(this);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(&DsGets);
    // Columns are tied to the query by field name; ThisPay is also looked up by name in SetupForm
    // to get its number format.
    framework::BuildGridColumns(*DBGrid1, DialogColumns({{"Dates", "收款日期", 90}, {"FundBillNo", "收款单号", 120},
                                           {"AccountNo", "收款帐户", 110}, {"ThisPay", "收款金额", 100}}));
    BtCancel = new QPushButton(QStringLiteral("退出"), this);
    BtCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(600, 380);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, &TFrmGetProc::BtCancelClick);
}

void TFrmGetProc::SetupForm()
{
    TFrmBaseD::SetupForm();
    // One mask built from the account's decimals setting serves the three boxes and the grid, so
    // their amounts show the same number of places.
    const QString mask = core::DecimalMask(core::Session().AcctSettings.SumDeci);
    DBGrid1->SetFixedColor(QColor(220, 232, 251));
    EditNo->setText(SalesBillNo);
    // A single read supplies the client and the figures; the open amount comes from the same
    // history object, so it belongs to the same total and received values.
    const ReceiptHistory h = ReadReceiptHistory(business(), SalesBillNo);
    ClientId = h.ClientId;
    EditClient->setText(h.ClientName);
    EditTotal->setText(sys::formatFloat(mask, h.Total));
    EditBePay->setText(sys::formatFloat(mask, h.Received));
    EditNotPay->setText(sys::formatFloat(mask, h.NotPaid()));
    const SqlWithCondition q = ReceiptRowsQuery(SalesBillNo);
    // Closed first so that a further setup with another bill number replaces the statement and
    // loads fresh rows.
    AdoqGets.close();
    AdoqGets.setSql(q.Sql, q.Where, q.Tail);
    AdoqGets.open();
    // Set after the open, when the result's fields can be looked up; if the column is absent the
    // format is skipped.
    if (db::Field* f = AdoqGets.findField(QStringLiteral("ThisPay"))) f->setDisplayFormat(mask);
}

void TFrmGetProc::BtCancelClick()
{
    Close();
}

} // namespace sales
