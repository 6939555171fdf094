// "销售订单查询" and its "中止执行" as the user reaches them: the orders of the condition listed
// through the menu item, the order under the cursor stopped with what its lines give up and the
// reservation lowered by it, a line delivered in full or beyond its quantity giving up nothing, a
// second stop refused before the right is asked, the right asked on the sales-order window, and a
// failure at any statement of the stop leaving every table as it was.

#include "ledgers/LedgersMenu.h"
#include "ledgers/browsers/uBillListCond.h"
#include "platform/db/Connection.h"
#include "platform/db/FaultInjection.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "queries/QueriesMenu.h"
#include "queries/sales/SalesOrderStop.h"
#include "queries/sales/uQryOutOrderBill.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/ledgers/support/BrowserBooks.h"
#include "tests/support/DialogScript.h"
#include "tests/support/MdiWindows.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QPushButton>
#include <gtest/gtest.h>

using ledgers::GoodsBillKind;
using queries::TFrmOutOrderBill;

namespace {

class OutOrderBillTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        test::InstallBrowserBooks(db());
        main.MarkSessionStarted();
        main.resize(1100, 800);
        main.show();
        ledgers::WireMainWindow(main);
        queries::WireMainWindow(main);
    }
    void TearDown() override { test::CloseMdiWindows(main); }

    // A sales order of G1 in S1 (which has a stock row) and G2 in S1 (which has none), each line
    // delivered as given.
    QString order(double ordered1, double delivered1, double ordered2, double delivered2)
    {
        test::FixtureBill bill{GoodsBillKind::SalesOrder, {{"G1", ordered1, 10}, {"G2", ordered2, 6}}};
        const QString number = test::SaveBill(db(), bill, false);
        for (const auto& [goods, delivered] : {std::pair{"G1", delivered1}, std::pair{"G2", delivered2}})
            db().execute("UPDATE DetailOutOrder SET BeQuantity = :q WHERE BillNo = :n AND GoodsId = :g",
                         {{":q", delivered}, {":n", number}, {":g", QString::fromLatin1(goods)}});
        return number;
    }
    // "销售订单查询" pressed and the orders of March listed.
    TFrmOutOrderBill* list()
    {
        script.dialog<ledgers::TFrmOutOrderCond1>([](ledgers::TFrmOutOrderCond1& d) {
            d.DateFrom->setDate(QDate(2024, 3, 1));
            d.BtConfirm->click();
        });
        main.Item(QStringLiteral("NQryOrderOut"))->trigger();
        script.clear();
        return test::FindMdiWindow<TFrmOutOrderBill>(main);
    }
    QStringList lines(const QString& number)
    {
        return test::Rows(db(), "SELECT GoodsId, isstop, stopqty FROM DetailOutOrder WHERE BillNo = :n ORDER BY ID",
                          {{":n", number}});
    }
    double reserved()
    {
        return db().scalar("SELECT COALESCE(OrdOutQty, 0) FROM GoodsStock WHERE GoodsId = 'G1' AND StorageNo = 'S1'")
            .toDouble();
    }

    core::TFrmMain main;
    test::DialogScript script;
};

} // namespace

TEST_F(OutOrderBillTest, StoppingAnOrderGivesUpWhatIsLeftOfEachLineAndLowersTheReservation)
{
    const QString first = order(10, 4, 5, 5);
    const QString second = order(10, 12, 3, 0);
    TFrmOutOrderBill* w = list();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->ADOQueryBill.recordCount(), 2);
    w->ADOQueryBill.first();
    script.answer(QMessageBox::Ok);
    w->BtStop->click();
    EXPECT_EQ(script.texts(), QStringList{first + "订单中止执行成功!"});
    EXPECT_EQ(lines(first), (QStringList{"G1|1|6", "G2|1|0"}));
    EXPECT_EQ(reserved(), -6);
    EXPECT_EQ(db().scalar("SELECT isstop FROM GoodsOutOrder WHERE BillNo = :n", {{":n", first}}).toInt(), 1);
    // The list is read again with the cursor back on the stopped order.
    EXPECT_EQ(w->ADOQueryBill.fieldByName("BillNo").asString(), first);
    EXPECT_TRUE(w->ADOQueryBill.fieldByName("isstop").value().toBool());

    // Delivered beyond its quantity: nothing given up, the reservation not raised.
    w->ADOQueryBill.next();
    script.clear();
    script.answer(QMessageBox::Ok);
    w->BtStop->click();
    EXPECT_EQ(lines(second), (QStringList{"G1|1|0", "G2|1|3"}));
    EXPECT_EQ(reserved(), -6);
    EXPECT_EQ(w->ADOQueryBill.fieldByName("BillNo").asString(), second);
}

TEST_F(OutOrderBillTest, ASecondStopIsRefusedEvenWithoutTheRightAndTheRightGuardsTheFirst)
{
    const QString number = order(10, 4, 5, 5);
    TFrmOutOrderBill* w = list();
    db().execute("UPDATE UserModule SET REdit = 'ㄨ' WHERE UseCode = 'Admin' AND ModuleId = 'FrmOrderOut'");
    script.answer(QMessageBox::Ok);
    w->BtStop->click();
    EXPECT_EQ(script.texts(), QStringList{"对不起,你没有修改权限!"});
    EXPECT_EQ(lines(number), (QStringList{"G1|0|0", "G2|0|0"}));

    db().execute("UPDATE UserModule SET REdit = '√' WHERE UseCode = 'Admin' AND ModuleId = 'FrmOrderOut'");
    script.clear();
    script.answer(QMessageBox::Ok);
    w->BtStop->click();
    db().execute("UPDATE UserModule SET REdit = 'ㄨ' WHERE UseCode = 'Admin' AND ModuleId = 'FrmOrderOut'");
    const auto before = test::SnapshotTables(db());
    script.clear();
    script.answer(QMessageBox::Ok);
    w->BtStop->click();
    EXPECT_EQ(script.texts(), QStringList{"此商品已经中止执行过了"});
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
}

TEST_F(OutOrderBillTest, AStopByAnotherWorkstationSinceTheListingIsRefused)
{
    const QString number = order(10, 4, 5, 5);
    TFrmOutOrderBill* w = list();
    ASSERT_EQ(queries::StopSalesOrder(db(), number), ledgers::WriteResult::Done);
    const auto before = test::SnapshotTables(db());
    script.answer(QMessageBox::Ok);
    w->BtStop->click();
    EXPECT_EQ(script.texts(), QStringList{"此商品已经中止执行过了"});
    EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
}

TEST_F(OutOrderBillTest, AnEmptyListStopsNothingAndSaysNothing)
{
    TFrmOutOrderBill* w = list();
    ASSERT_EQ(w->ADOQueryBill.recordCount(), 0);
    w->BtStop->click();
    EXPECT_TRUE(script.texts().isEmpty());
}

TEST_F(OutOrderBillTest, AFailureAtAnyStatementOfAStopLeavesTheOrderRunning)
{
    const QString number = order(10, 4, 5, 5);
    for (int step = 0;; ++step) {
        ASSERT_LT(step, 50);
        const auto before = test::SnapshotTables(db());
        db::faults::reset();
        if (step == 0)
            db::faults::failCommit();
        else
            db::faults::failWriteStatement(step);
        ui::DialogService::answer(QMessageBox::Ok);
        const ledgers::WriteResult result = queries::StopSalesOrder(db(), number);
        db::faults::reset();
        if (result == ledgers::WriteResult::Done) {
            EXPECT_GE(step, 3) << "the order and its two lines are written";
            ui::DialogService::messageBox(QString(), QString(), QMessageBox::NoIcon);
            break;
        }
        EXPECT_EQ(result, ledgers::WriteResult::Failed) << step;
        EXPECT_FALSE(ui::DialogService::shownTexts().last().isEmpty()) << "the error's own text is shown";
        EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "") << step;
    }
    EXPECT_EQ(lines(number), (QStringList{"G1|1|6", "G2|1|0"}));
}
