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
#include "platform/sys/Process.h"
#include "platform/ui/Appearance.h"
#include "tests/bills/purchase/PurchaseData.h"
#include "tools/demosupport/DemoSession.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

int main(int argc, char** argv)
{
    sys::initProcess();
    QApplication app(argc, argv);
    ui::initAppearance();
    demo::DemoSession session([](db::Connection& c) { test::InstallPurchaseData(c); });
    const QString folder = core::Session().ProgramPath;
    QDir().mkpath(folder + QStringLiteral("report"));
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/report/GoodsIn.rmf"),
                folder + QStringLiteral("report/GoodsIn.rmf"));
    core::TFrmMain main;
    bills::WireMainWindow(main);
    demo::DemoSession::showMain(main);
    // The demo set is new: its business month is open, as the login would have found.
    core::Session().BusinessMonthOpen = core::IsMonthOpen(core::Session().BusinessDate);
    main.Item(QStringLiteral("Nin"))->trigger();
    bills::TFrmBillIn* bill = nullptr;
    for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
        if (auto* w = dynamic_cast<bills::TFrmBillIn*>(sub->widget())) bill = w;
    if (bill) {
        bill->SubWindow()->move(10, 10);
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
    const int code = app.exec();
    core::Session().CurUserCode.clear();
    return code;
}
