// Shows the recipe and the assembly bill as the workshop sees them, over a throw-away account
// set: an assembly bill opened from the main menu item "组拆单", both grids filled from the fruit
// platter's recipe through "调配料单(&O)" with a batch of 5, and saved; with the argument "mix" the
// recipe window opened from "配料单" on that recipe, found through the recipe picker; with "print" an
// assembly bill of two products, each from its recipe, saved and shown in "报表预览" with each
// product's out-lines under it. Run from the staging or installation folder.

#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "platform/ui/DialogService.h"
#include "sales/uSelectMixBill.h"
#include "stock/StockMenu.h"
#include "stock/production/uBillComb.h"
#include "stock/production/uBillMix.h"
#include "tools/demosupport/DemoSession.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

void fill(db::Connection& c)
{
    const char* statements[] = {
        "insert into Goods (Id, Name, Unit, Standard, InPrice, LastInPrice, QtyRate, Unit1) values "
        "('G1', '红富士苹果', '斤', '80#', 4.5, 4.5, 20, '箱'), ('G2', '海南香蕉', '斤', '一级', 3, 3, 25, '箱'), "
        "('G3', '赣南脐橙', '斤', '特级', 5.2, 5.2, 20, '箱'), ('P1', '果盘', '盘', '大', 30, 30, 0, '')",
        "insert into Storage (Id, Name) values ('S1', '一号仓'), ('S2', '二号仓'), ('S3', '成品仓')",
        "insert into Operationer (Id, Name, Department) values ('Y1', '王五', '加工部')",
        "insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) values "
        "('G1', 'S1', 1000, 4.5, 4500), ('G2', 'S1', 800, 3, 2400), ('G3', 'S2', 600, 5.2, 3120)",
        "insert into GoodsMix (BillNo, ProcGoodsId, ProcQty, ProcPrice, Dates, OriginalNo, Operationer, Remark, Operator, "
        "TotalSum) values ('PL24030100001', 'P1', 1, 18, '2024-03-01', 'GP-01', 'Y1', '大果盘', '系统管理员', 14.35)",
        "insert into DetailGsMix (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, Price, Sums) values "
        "('PL24030100001', 1, 'G1', 'S1', 1.5, 4.5, 6.75), ('PL24030100001', 2, 'G2', 'S1', 1, 3, 3), "
        "('PL24030100001', 3, 'G3', 'S2', 0.5, 5.2, 2.6)",
        // A gift box sharing the apples and the oranges of the platter.
        "insert into Goods (Id, Name, Unit, Standard, InPrice, LastInPrice) values ('P2', '水果礼盒', '盒', '中', 40, 40)",
        "insert into GoodsMix (BillNo, ProcGoodsId, ProcQty, ProcPrice, Dates, OriginalNo, Operationer, Remark, Operator, "
        "TotalSum) values ('PL24030100002', 'P2', 1, 25, '2024-03-01', 'GP-02', 'Y1', '礼盒', '系统管理员', 19.4)",
        "insert into DetailGsMix (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, Price, Sums) values "
        "('PL24030100002', 1, 'G3', 'S2', 2, 5.2, 10.4), ('PL24030100002', 2, 'G1', 'S1', 2, 4.5, 9)",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
}

void open(core::TFrmMain& main, const QString& screen)
{
    // The recipe picker answered as the clerk would: the recipe chosen, a batch of 5.
    ui::DialogService::startScript([](const QString&) {});
    ui::DialogService::answerDialog<sales::TFrmSelectMixBill>([](sales::TFrmSelectMixBill& d) {
        if (!d.EditBatch->isHidden()) d.EditBatch->setText(QStringLiteral("5"));
        d.bt_okClick();
    });
    const bool print = screen == QLatin1String("print");
    // The second recipe of the printed bill, 2 gift boxes.
    if (print)
        ui::DialogService::answerDialog<sales::TFrmSelectMixBill>([](sales::TFrmSelectMixBill& d) {
            d.AdoqMix.locate(QStringLiteral("BillNo"), QStringLiteral("PL24030100002"));
            d.EditBatch->setText(QStringLiteral("2"));
            d.bt_okClick();
        });
    if (screen == QLatin1String("mix")) {
        auto* bill = demo::OpenFromMenu<stock::TFrmBillMix>(main, QStringLiteral("NMix"));
        bill->BtFind->click();
    } else {
        auto* bill = demo::OpenFromMenu<stock::TFrmBillComb>(main, QStringLiteral("NComb"));
        bill->EditStorageOut->SetCodeAndName(QStringLiteral("S1"), QStringLiteral("一号仓"));
        bill->EditStorageIn->SetCodeAndName(QStringLiteral("S3"), QStringLiteral("成品仓"));
        bill->CurStorageNo = QStringLiteral("S3");
        bill->EditClerk->SetCodeAndName(QStringLiteral("Y1"), QStringLiteral("王五"));
        bill->EditDept->setText(QStringLiteral("加工部"));
        bill->EditRemark->setText(QStringLiteral("五盘果盘"));
        bill->BtOrder->click();
        if (print) bill->BtOrder->click();
        bill->BtSave->click();
        if (print)
            QTimer::singleShot(500, bill, [bill] { bill->PopupMenu2->actions().value(0)->trigger(); });
    }
    ui::DialogService::stopScript();
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(argc, argv,
                         {.fill = fill,
                          .report = QStringLiteral("GoodsComb.rmf"),
                          .wire = stock::WireMainWindow,
                          .monthOpen = true,
                          .open = open});
}
