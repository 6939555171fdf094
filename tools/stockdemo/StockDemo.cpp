// Shows the stock bills as a warehouse keeper sees them, over a throw-away account set: a
// transfer of three lines from "一号仓" to "二号仓" opened from the main menu item "调拨单",
// entered through the grid's fields and saved; with the argument "recipe" a material issue opened
// from "领料出库", its lines loaded from a recipe through "调配料单(&O)", and saved; with "prodin" a
// finished-product receipt of two lines from "产品入库", saved. Run from the
// staging or installation folder.

#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "platform/ui/DialogService.h"
#include "sales/uSelectMixBill.h"
#include "stock/StockMenu.h"
#include "stock/uBillMatOut.h"
#include "stock/uBillMove.h"
#include "stock/uBillProdIn.h"
#include "tools/demosupport/DemoBills.h"
#include "tools/demosupport/DemoSession.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

void fill(db::Connection& c)
{
    const char* statements[] = {
        "insert into Goods (Id, Name, Unit, Standard, InPrice, LastInPrice, QtyRate, Unit1) values "
        "('G1', '红富士苹果', '斤', '80#', 4.5, 4.5, 20, '箱'), ('G2', '海南香蕉', '斤', '一级', 3, 3, 25, '箱'), "
        "('G3', '赣南脐橙', '斤', '特级', 5.2, 5.2, 20, '箱'), ('P1', '果盘', '盘', '大', 30, 30, 0, '')",
        "insert into Storage (Id, Name) values ('S1', '一号仓'), ('S2', '二号仓')",
        "insert into Operationer (Id, Name, Department) values ('Y1', '王五', '仓储部')",
        "insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) values "
        "('G1', 'S1', 1000, 4.5, 4500), ('G2', 'S1', 800, 3, 2400), ('G3', 'S1', 600, 5.2, 3120)",
        "insert into GoodsMix (BillNo, ProcGoodsId, ProcQty, Dates) values ('PF24031500001', 'P1', 2, '2024-03-01')",
        "insert into DetailGsMix (BillNo, ItemIndex, GoodsId, Quantity, Sums) values "
        "('PF24031500001', 1, 'G1', 1.5, 6.75), ('PF24031500001', 2, 'G2', 1, 3), ('PF24031500001', 3, 'G3', 0.5, 2.6)",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
}

void header(stock::TFrmStockBill* bill)
{
    bill->EditStorage->SetCodeAndName(QStringLiteral("S1"), QStringLiteral("一号仓"));
    bill->CurStorageNo = QStringLiteral("S1");
    if (bill->EditStorageIn) bill->EditStorageIn->SetCodeAndName(QStringLiteral("S2"), QStringLiteral("二号仓"));
    bill->EditClerk->SetCodeAndName(QStringLiteral("Y1"), QStringLiteral("王五"));
    bill->EditDept->setText(QStringLiteral("仓储部"));
}

void open(core::TFrmMain& main, const QString& screen)
{
    if (screen == QLatin1String("recipe")) {
        auto* bill = demo::OpenFromMenu<stock::TFrmBillMatOut>(main, QStringLiteral("NMatOut"));
        header(bill);
        bill->EditRemark->setText(QStringLiteral("果盘加工"));
        // The recipe picker answered as the keeper would: the recipe chosen, a batch of 5.
        ui::DialogService::startScript([](const QString&) {});
        ui::DialogService::answerDialog<sales::TFrmSelectMixBill>([](sales::TFrmSelectMixBill& d) {
            d.EditBatch->setText(QStringLiteral("5"));
            d.bt_okClick();
        });
        bill->BtOrder->click();
        ui::DialogService::stopScript();
        bill->BtSave->click();
    } else if (screen == QLatin1String("prodin")) {
        auto* bill = demo::OpenFromMenu<stock::TFrmBillProdIn>(main, QStringLiteral("NProdIn"));
        header(bill);
        bill->EditRemark->setText(QStringLiteral("本周成品"));
        demo::EnterLines(bill->AdoqBillDlt, {{"G1", "30"}, {"G2", "20"}});
        bill->BtSave->click();
    } else {
        auto* bill = demo::OpenFromMenu<stock::TFrmBillMove>(main, QStringLiteral("NMove"));
        header(bill);
        bill->EditRemark->setText(QStringLiteral("二号仓补货"));
        demo::EnterLines(bill->AdoqBillDlt, {{"G1", "120"}, {"G2", "75"}, {"G3", "40"}});
        bill->BtSave->click();
    }
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(
        argc, argv, {.fill = fill, .wire = stock::WireMainWindow, .monthOpen = true, .open = open});
}
