// Shows the stock count and the opening stock as a warehouse keeper sees them, over a throw-away
// account set: a count opened from the main menu item "盘点单" and filled in bulk from the stock
// of "一号仓", two counted quantities typed; with the argument "firststock" the list of the menu
// item "期初库存" with its batch window over it, three lines entered. Run from the staging or
// installation folder.

#include "bills/base/MyEdit.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "framework/pickers/uFindStorage.h"
#include "platform/ui/DialogService.h"
#include "stock/StockMenu.h"
#include "stock/count/uBillCheck.h"
#include "stock/count/uBillFirstStock.h"
#include "stock/count/uFirstStock.h"
#include "stock/count/uStockCheckCond.h"
#include "tools/demosupport/DemoBills.h"
#include "tools/demosupport/DemoSession.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

void fill(db::Connection& c)
{
    const char* statements[] = {
        "insert into Goods (Id, Name, Unit, Standard, InPrice, LastInPrice, QtyRate, Unit1) values "
        "('G1', '红富士苹果', '斤', '80#', 4.5, 4.5, 20, '箱'), ('G2', '海南香蕉', '斤', '一级', 3, 3, 25, '箱'), "
        "('G3', '赣南脐橙', '斤', '特级', 5.2, 5.2, 20, '箱'), ('G4', '砀山酥梨', '斤', '一级', 2.8, 2.8, 20, '箱')",
        "insert into Storage (Id, Name) values ('S1', '一号仓'), ('S2', '二号仓')",
        "insert into Operationer (Id, Name, Department) values ('Y1', '王五', '仓储部')",
        "insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, FirstQty, FirstPrice, FirstSum) values "
        "('G1', 'S1', 1000, 4.5, 4500, 1000, 4.5, 4500), ('G2', 'S1', 800, 3, 2400, 800, 3, 2400), "
        "('G3', 'S1', 600, 5.2, 3120, 600, 5.2, 3120), ('G4', 'S1', 350, 2.8, 980, 0, 0, 0)",
        "insert into FirstStock (GoodsId, StorageNo, Quantity, Price, Sums, Remark) values "
        "('G1', 'S1', 1000, 4.5, 4500, '建帐盘点'), ('G2', 'S1', 800, 3, 2400, '建帐盘点'), "
        "('G3', 'S1', 600, 5.2, 3120, '建帐盘点')",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
}

void open(core::TFrmMain& main, const QString& screen)
{
    if (screen == QLatin1String("firststock")) {
        main.Item(QStringLiteral("NFirstStock"))->trigger();
        if (QMdiSubWindow* sub = main.MdiArea->activeSubWindow()) sub->move(10, 10);
        // The batch window as the list's "新增" shows it, with a new batch entered; the main
        // window owns it and closes it with itself.
        auto* batch = new stock::TFrmBillFirstStock(&main);
        batch->setWindowModality(Qt::ApplicationModal);
        batch->show();
        batch->move(160, 170);
        batch->EditStorage->SetCodeAndName(QStringLiteral("S2"), QStringLiteral("二号仓"));
        batch->CurStorageNo = QStringLiteral("S2");
        batch->EditRemark->setText(QStringLiteral("二号仓建帐"));
        demo::EnterLines(batch->AdoqBillDlt, {{"G1", "200"}, {"G3", "150"}, {"G4", "90"}});
        return;
    }
    auto* bill = demo::OpenFromMenu<stock::TFrmBillCheck>(main, QStringLiteral("NCheck"));
    bill->EditClerk->SetCodeAndName(QStringLiteral("Y1"), QStringLiteral("王五"));
    bill->EditRemark->setText(QStringLiteral("月末盘点"));
    // The condition dialog answered as the keeper would: the storage picked, nothing else.
    ui::DialogService::startScript([](const QString&) {});
    ui::DialogService::answerDialog<stock::TFrmStockCheckCond>([](stock::TFrmStockCheckCond& d) {
        d.SpeedButton4Click();
        d.BtConfirmClick();
    });
    ui::DialogService::answerDialog<framework::TFrmFindStorage>([](framework::TFrmFindStorage& p) {
        p.SelectedId = QStringLiteral("S1");
        p.SelectedName = QStringLiteral("一号仓");
    });
    bill->BtFindGoods->click();
    ui::DialogService::stopScript();
    for (const auto& [row, counted] : {std::pair{0, "995"}, std::pair{2, "603"}}) {
        bill->AdoqBillDlt.moveToRow(row);
        bill->AdoqBillDlt.edit();
        bill->AdoqBillDlt.fieldByName(QStringLiteral("Quantity2")).setText(QString::fromLatin1(counted));
        bill->AdoqBillDlt.post();
    }
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(
        argc, argv, {.fill = fill, .wire = stock::WireMainWindow, .monthOpen = true, .open = open});
}
