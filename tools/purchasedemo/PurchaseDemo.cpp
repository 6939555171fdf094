// Shows the purchase bill "采购入仓单" as a clerk opens it from "进货入库", over a throw-away
// account set, on a new bill with its header filled and the keyboard in the goods code cell, so
// that the lines can be typed. Run from the staging or installation folder.

#include "bills/BillsMenu.h"
#include "bills/base/MyEdit.h"
#include "bills/purchase/uBillIn.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "library/grids/DBGridEh.h"
#include "tests/bills/purchase/PurchaseData.h"
#include "tools/demosupport/DemoSession.h"

#include <QLineEdit>
#include <QTimer>

namespace {

void open(core::TFrmMain& main, const QString&)
{
    auto* bill = demo::OpenFromMenu<bills::TFrmBillIn>(main, QStringLiteral("Nin"));
    bill->EditSupplier->SetCodeAndName(QStringLiteral("K1"), QStringLiteral("华东五金"));
    bill->EditOperationer->SetCodeAndName(QStringLiteral("Y1"), QStringLiteral("王五"));
    bill->EditDept->setText(QStringLiteral("采购部"));
    bill->EditStorage->SetCodeAndName(QStringLiteral("S1"), QStringLiteral("一号仓"));
    bill->CurStorageNo = QStringLiteral("S1");
    bill->EditRemark->setText(QStringLiteral("三月补货"));
    bill->EditSupplierExit();
    QTimer::singleShot(300, bill, [bill] {
        bill->DBGrid1->setFocus();
        for (int i = 0; i < bill->DBGrid1->Columns()->Count(); ++i)
            if (bill->DBGrid1->Columns()->GetColumn(i)->FieldName() == QLatin1String("GoodsId"))
                bill->DBGrid1->SetSelectedIndex(i);
    });
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(argc, argv,
                         {.fill = test::InstallPurchaseData,
                          .report = QStringLiteral("GoodsIn.rmf"),
                          .wire = bills::WireMainWindow,
                          .monthOpen = true,
                          .open = open});
}
