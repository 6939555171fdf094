// Shows the goods-bill framework as a clerk sees it, over a throw-away account set: the sample
// bill of the tests with a saved bill on screen (lines, footers, stock hint), and with the
// argument "finder" or "report" its bill finder or its report-format manager opened over it.
// Run from the staging or installation folder.

#include "bills/base/BillLineEntry.h"
#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "tools/demosupport/DemoBills.h"
#include "tools/demosupport/DemoSession.h"
#include "tests/bills/support/SampleBill.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

void fill(db::Connection& c)
{
    test::InstallSampleBill(c);
    test::InstallSampleData(c);
    c.execute(QStringLiteral("update Goods set Name = '红富士苹果', Standard = '80#' where Id = 'G1'"));
    c.execute(QStringLiteral("update Goods set Name = '海南香蕉', Standard = '一级' where Id = 'G2'"));
    const char* more[][4] = {{"G3", "库尔勒香梨", "箱", "45"}, {"G4", "赣南脐橙", "箱", "68"}, {"G5", "阳光玫瑰葡萄", "盒", "32.5"}};
    for (const auto& g : more)
        c.execute(QStringLiteral("insert into Goods (Id, Name, Unit, InPrice, Barcode) values (:i, :n, :u, :p, '')"),
                  {{QStringLiteral(":i"), QString::fromLatin1(g[0])}, {QStringLiteral(":n"), QString::fromUtf8(g[1])},
                   {QStringLiteral(":u"), QString::fromUtf8(g[2])}, {QStringLiteral(":p"), QString::fromLatin1(g[3]).toDouble()}});
    c.execute(QStringLiteral("update Client set Name = '上海百货批发公司'"));
    c.execute(QStringLiteral("insert into Reportbill (ReportClass, ReportCode, ReportName, OrderId) values "
                             "('GoodsIn', 'GoodsIn2', '采购进货单(带价格)', 2)"));
}

// A bill as the clerk enters it: header, goods typed into the code cell, quantities.
void enterBill(test::TFrmSampleIn* w, const QList<std::pair<const char*, const char*>>& lines, const char* paid)
{
    if (w->State == 0) w->BtAdd->click();
    w->EditSupplier->SetCodeAndName(QStringLiteral("K1"), QStringLiteral("上海百货批发公司"));
    w->EditStorage->SetCodeAndName(QStringLiteral("S1"), QStringLiteral("一号仓"));
    w->EditClerk->SetCodeAndName(QStringLiteral("Y1"), QStringLiteral("王五"));
    w->CurStorageNo = QStringLiteral("S1");
    w->EditAccount->setText(QStringLiteral("现金"));
    w->EditPay->setText(QString::fromLatin1(paid));
    w->EditRemark->setText(QStringLiteral("春节备货"));
    demo::EnterLines(w->AdoqBillDlt, lines);
    w->BtSave->click();
}

void open(core::TFrmMain&, const QString& screen)
{
    auto* bill = core::ShowMdiChild<test::TFrmSampleIn>();
    bill->SubWindow()->move(10, 10);
    enterBill(bill, {{"G3", "2"}, {"G4", "1"}}, "");
    enterBill(bill, {{"G1", "12"}, {"G2", "30"}, {"G3", "5"}, {"G4", "8"}, {"G5", "20"}, {"690001", "6"}}, "500");
    bill->AdoqBillDlt.first();
    bill->LineEntry->RefreshStockHint();
    if (screen == QLatin1String("finder"))
        QTimer::singleShot(300, bill, [bill] { bill->BtFind->click(); });
    else if (screen == QLatin1String("report"))
        QTimer::singleShot(300, bill, [bill] { bill->BtPrint->click(); });
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(argc, argv,
                         {.fill = fill, .report = QStringLiteral("GoodsIn.rmf"), .open = open});
}
