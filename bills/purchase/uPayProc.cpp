/*
 * Shows, for one purchase bill, what is due, what has been paid, what remains, and the payments
 * behind those figures. The constructor only builds empty read-only controls and ties the grid to
 * its dataset; no data is read there. SetupForm does all the reading, so BillNo has to be set
 * before it runs. Nothing here writes to the database.
 */
#include "bills/purchase/uPayProc.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/layouts/GridLayout.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Statement.h"
#include "platform/sys/Format.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Handlers.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bills {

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

TFrmPayProc::TFrmPayProc(QWidget* parent) : TFrmBaseD(parent), AdoqPays(&business()), DsPays(&AdoqPays)
{
    setObjectName(QStringLiteral("FrmPayProc"));
    setWindowTitle(QStringLiteral("付款过程"));
    auto* head = new QWidget(this);
    EditBillNo = shown(head);
    EditSupplier = shown(head);
    EditDue = shown(head);
    EditPaid = shown(head);
    EditNotPaid = shown(head);
    for (QLineEdit* e : {EditDue, EditPaid, EditNotPaid}) e->setAlignment(Qt::AlignRight);
    framework::FieldGrid grid(head, 3);
    grid.add(QStringLiteral("进货单号:"), EditBillNo);
    grid.add(QStringLiteral("供应商名称:"), EditSupplier, 2);
    grid.add(QStringLiteral("本单应付:"), EditDue);
    grid.add(QStringLiteral("本单已付:"), EditPaid);
    grid.add(QStringLiteral("本单未付:"), EditNotPaid);

    DBGrid1 = new qv::TDBGridEh(this);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
    DBGrid1->SetDataSource(&DsPays);
    BtExit = new QPushButton(QStringLiteral("退出"), this);
    // In a dialog Qt makes push buttons auto-default, so Enter could press this one and close the
    // window.
    BtExit->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(600, 380);
    ui::onEvent(BtExit, &QPushButton::clicked, this, &TFrmPayProc::BtExitClick);
}

void TFrmPayProc::SetupForm()
{
    TFrmBaseD::SetupForm();
    const int sumDeci = core::Session().AcctSettings.SumDeci;
    DBGrid1->SetFixedColor(ui::colors::Panel);
    EditBillNo->setText(BillNo);
    db::Connection& c = business();
    double lines = 0;
    double reduction = 0;
    {
        // The line total is a subquery, so the bill still gives one row when it has no lines; the
        // sum is then NULL and reads as 0.
        db::Statement st(c, QStringLiteral("SELECT m.Supplier, m.DecSum, (SELECT SUM(d.Sums) FROM DetailGsIn d "
                                           "WHERE d.BillNo = m.BillNo) FROM GoodsIn m WHERE m.BillNo = :b"));
        st.bind(QStringLiteral(":b"), BillNo);
        // If no bill matches, both amounts stay 0 and SupplierCode keeps the value it had.
        if (st.step()) {
            SupplierCode = st.value(0).toString();
            reduction = st.value(1).toDouble();
            lines = st.value(2).toDouble();
        }
    }
    EditSupplier->setText(c.scalar(QStringLiteral("SELECT Name FROM Client WHERE Id = :s"),
                                   {{QStringLiteral(":s"), SupplierCode}})
                              .toString());
    // Lines of 1000 with a reduction of 50 make 950 due; with 300 paid, 650 remains. Rounding to
    // four places removes floating-point residue, and NotPaid goes negative when more was paid
    // than is due.
    Due = core::RoundHalfAway(4, lines - reduction);
    Paid = core::RoundHalfAway(4, c.scalar(QStringLiteral("SELECT COALESCE(SUM(ThisPay), 0) FROM DetailPay WHERE BillNo = :b"),
                                           {{QStringLiteral(":b"), BillNo}})
                                      .toDouble());
    NotPaid = core::RoundHalfAway(4, Due - Paid);
    // The mask affects display only: with two decimals, 10.1234 shows as 10.12 while the member
    // keeps all four places.
    const QString mask = core::DecimalMask(sumDeci);
    EditDue->setText(sys::formatFloat(mask, Due));
    EditPaid->setText(sys::formatFloat(mask, Paid));
    EditNotPaid->setText(sys::formatFloat(mask, NotPaid));

    framework::BuildGridColumns(*DBGrid1, c, QStringLiteral("PayProc"), framework::LayoutFilter::VisibleAndShown);
    AdoqPays.close();
    // ThisPay comes from the detail row, so a payment that covers several bills shows only the
    // part settled on this one, the same column that Paid adds up.
    AdoqPays.setSql(QStringLiteral("SELECT p.Dates, p.FundBillNo, p.AccountNo, d.ThisPay FROM GoodsPay p "
                                   "JOIN DetailPay d ON d.FundBillNo = p.FundBillNo WHERE d.BillNo = :b "
                                   "ORDER BY p.Dates, p.FundBillNo"),
                    {{QStringLiteral(":b"), BillNo}});
    AdoqPays.open();
    // The field is looked up after the open, once the result's columns exist, and is formatted
    // like the totals above.
    if (db::Field* f = AdoqPays.findField(QStringLiteral("ThisPay"))) f->setDisplayFormat(mask);
}

void TFrmPayProc::BtExitClick()
{
    Close();
}

} // namespace bills
