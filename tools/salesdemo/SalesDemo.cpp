// Shows the sales bill as a clerk sees it, over a throw-away account set: opened from the main
// menu item "销售出库", a bill of three lines entered through the grid's fields with money taken in
// full, and saved; with the argument "preview" its print preview opened over it. Run from the
// staging or installation folder.

#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "platform/sys/Process.h"
#include "platform/ui/Appearance.h"
#include "sales/SalesMenu.h"
#include "sales/uBillOut.h"
#include "tools/demosupport/DemoSession.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace {

void fill(db::Connection& c)
{
    const char* statements[] = {
        "insert into Goods (Id, Name, Unit, Standard, InPrice, LastInPrice, SinglePrice, BatchPrice) values "
        "('G1', '红富士苹果', '箱', '80#', 45, 45, 68, 60), ('G2', '海南香蕉', '箱', '一级', 30, 30, 48, 42), "
        "('G3', '赣南脐橙', '箱', '特级', 52, 52, 78, 70)",
        "insert into Storage (Id, Name) values ('S1', '一号仓')",
        "insert into Client (Id, Name, IsClient, Addr, Tel, Contact, SelPrice, OutPricexs) values "
        "('C1', '华联超市', 1, '北京市朝阳区建国路88号', '010-65001234', '李经理', '批发参考价', 100)",
        "insert into Operationer (Id, Name) values ('Y1', '王五')",
        "insert into AccountSet (Id, BalanceSum) values ('现金', 5000)",
        "insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) values "
        "('G1', 'S1', 100, 45, 4500), ('G2', 'S1', 80, 30, 2400), ('G3', 'S1', 60, 52, 3120)",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
}

} // namespace

int main(int argc, char** argv)
{
    sys::initProcess();
    QApplication app(argc, argv);
    ui::initAppearance();
    const QString screen = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    demo::DemoSession session(fill);
    const QString folder = core::Session().ProgramPath;
    QDir().mkpath(folder + QStringLiteral("report"));
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/report/GoodsOut.rmf"),
                folder + QStringLiteral("report/GoodsOut.rmf"));
    core::TFrmMain main;
    sales::WireMainWindow(main);
    demo::DemoSession::showMain(main);
    core::Session().BusinessMonthOpen = core::IsMonthOpen(core::Session().BusinessDate);
    main.Item(QStringLiteral("NOut"))->trigger();
    auto* bill = core::ShowMdiChild<sales::TFrmBillOut>();
    bill->SubWindow()->move(10, 10);
    bill->EditClient->SetCodeAndName(QStringLiteral("C1"), QStringLiteral("华联超市"));
    bill->EditClientExit();
    bill->EditOperationer->SetCodeAndName(QStringLiteral("Y1"), QStringLiteral("王五"));
    bill->EditStorage->SetCodeAndName(QStringLiteral("S1"), QStringLiteral("一号仓"));
    bill->CurStorageNo = QStringLiteral("S1");
    bill->EditRemark->setText(QStringLiteral("节日促销"));
    for (const auto& [code, qty] : {std::pair{"G1", "10"}, std::pair{"G2", "6"}, std::pair{"G3", "4"}}) {
        bill->AdoqBillDlt.append();
        bill->AdoqBillDlt.fieldByName(QStringLiteral("GoodsId")).setText(QString::fromLatin1(code));
        bill->AdoqBillDlt.edit();
        bill->AdoqBillDlt.fieldByName(QStringLiteral("Quantity")).setText(QString::fromLatin1(qty));
        bill->AdoqBillDlt.post();
    }
    bill->EditDecSum->setText(QStringLiteral("12"));
    bill->EditAccount->setText(QStringLiteral("现金"));
    bill->BtAllPay->click();
    bill->BtSave->click();
    if (screen == QLatin1String("preview"))
        QTimer::singleShot(300, bill, [bill] { bill->ReportPreviewClick(); });
    const int code = app.exec();
    core::Session().CurUserCode.clear();
    return code;
}
