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
#include "platform/sys/Process.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "sales/uSelectMixBill.h"
#include "stock/StockMenu.h"
#include "stock/uBillMatOut.h"
#include "stock/uBillMove.h"
#include "stock/uBillProdIn.h"
#include "tools/demosupport/DemoSession.h"

#include <QAction>
#include <QApplication>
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
    bill->SubWindow()->move(10, 10);
    bill->EditStorage->SetCodeAndName(QStringLiteral("S1"), QStringLiteral("一号仓"));
    bill->CurStorageNo = QStringLiteral("S1");
    if (bill->EditStorageIn) bill->EditStorageIn->SetCodeAndName(QStringLiteral("S2"), QStringLiteral("二号仓"));
    bill->EditClerk->SetCodeAndName(QStringLiteral("Y1"), QStringLiteral("王五"));
    bill->EditDept->setText(QStringLiteral("仓储部"));
}

} // namespace

int main(int argc, char** argv)
{
    sys::initProcess();
    QApplication app(argc, argv);
    ui::initAppearance();
    const QString screen = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    demo::DemoSession session(fill);
    core::TFrmMain main;
    stock::WireMainWindow(main);
    demo::DemoSession::showMain(main);
    core::Session().BusinessMonthOpen = core::IsMonthOpen(core::Session().BusinessDate);
    if (screen == QLatin1String("recipe")) {
        main.Item(QStringLiteral("NMatOut"))->trigger();
        auto* bill = core::ShowMdiChild<stock::TFrmBillMatOut>();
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
        main.Item(QStringLiteral("NProdIn"))->trigger();
        auto* bill = core::ShowMdiChild<stock::TFrmBillProdIn>();
        header(bill);
        bill->EditRemark->setText(QStringLiteral("本周成品"));
        for (const auto& [code, qty] : {std::pair{"G1", "30"}, std::pair{"G2", "20"}}) {
            bill->AdoqBillDlt.append();
            bill->AdoqBillDlt.fieldByName(QStringLiteral("GoodsId")).setText(QString::fromLatin1(code));
            bill->AdoqBillDlt.edit();
            bill->AdoqBillDlt.fieldByName(QStringLiteral("Quantity")).setText(QString::fromLatin1(qty));
            bill->AdoqBillDlt.post();
        }
        bill->BtSave->click();
    } else {
        main.Item(QStringLiteral("NMove"))->trigger();
        auto* bill = core::ShowMdiChild<stock::TFrmBillMove>();
        header(bill);
        bill->EditRemark->setText(QStringLiteral("二号仓补货"));
        for (const auto& [code, qty] : {std::pair{"G1", "120"}, std::pair{"G2", "75"}, std::pair{"G3", "40"}}) {
            bill->AdoqBillDlt.append();
            bill->AdoqBillDlt.fieldByName(QStringLiteral("GoodsId")).setText(QString::fromLatin1(code));
            bill->AdoqBillDlt.edit();
            bill->AdoqBillDlt.fieldByName(QStringLiteral("Quantity")).setText(QString::fromLatin1(qty));
            bill->AdoqBillDlt.post();
        }
        bill->BtSave->click();
    }
    const int code = app.exec();
    core::Session().CurUserCode.clear();
    return code;
}
