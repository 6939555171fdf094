// What saving, editing and deleting an order writes: the prepayment of the purchase order and the
// advance of the sales order with their ledger rows and account balances, the closed-month rule
// of orders with money, and that a failure at any statement leaves nothing behind.

#include "bills/base/BillStore.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "sales/orders/OrderRules.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/sales/support/SalesData.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"

#include <gtest/gtest.h>

using bills::BillRecord;
using bills::BillStore;
using sales::OrderRules;
using sales::OrderSide;

namespace {

// Both accounts start at 1000 and every order is worth 20, so each balance checked below is 1000
// plus or minus the money passed to save(). The helpers go straight to the store and the rules,
// without a window.
class OrderRulesTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        test::InstallSalesData(db());
        db().execute("insert into Client (Id, Name, IsSupplier, SelInPrice, InPricexs) values ('S1', '供应商甲', 1, '无', 100)");
        db().execute("insert into AccountSet (Id, BalanceSum) values ('A', 1000), ('B', 1000)");
    }
    QList<BillRecord> lines()
    {
        // Quantity 2 at price 10 gives the 20 that save() writes as TotalSum; the two have to be
        // changed together.
        BillRecord l = test::SalesLine("A1", 2, 10);
        l.set("BeQuantity", 0);
        return {l};
    }
    // Saves the order shown as `shown` (empty: a new one) with money `pay` on `account`.
    QString save(const OrderSide& side, const QString& shown, double pay, const QString& account,
                 BillStore::Result* result = nullptr)
    {
        // The rules are built anew for each call, so an edit gets nothing from the previous save
        // through this object. What was paid before, and from which account, has to come from the
        // tables.
        OrderRules rules(side);
        sales::OrderHeader& h = rules.Header;
        h.Dates = h.GiveDate = core::Session().BusinessDate;
        // The side decides whether the partner is a client who pays in or a supplier who is paid,
        // so the same helper serves both kinds of order.
        h.Partner = side.Receives ? "C1" : "S1";
        h.PartnerName = side.Receives ? QStringLiteral("客户甲") : QStringLiteral("供应商甲");
        h.Clerk = "Y1";
        h.ClerkName = QStringLiteral("王五");
        h.PayText = QString::number(pay);
        h.AccountNo = account;
        h.TotalSum = 20;
        BillStore store(db(), rules);
        store.MasterTable = side.MasterTable;
        store.DetailTable = side.DetailTable;
        const BillStore::Result r = store.Save(shown, {lines()});
        if (result) *result = r;
        // An empty string stands for every result other than Done. The tests use it as the sign of
        // a failed save, and the failure tests depend on that.
        return r == BillStore::Result::Done ? store.SavedNumber() : QString();
    }
    BillStore::Result remove(const OrderSide& side, const QString& number)
    {
        // The header stays unfilled: a delete is given nothing but the number, so the money to
        // give back must be found from what is stored.
        OrderRules rules(side);
        BillStore store(db(), rules);
        store.MasterTable = side.MasterTable;
        store.DetailTable = side.DetailTable;
        return store.Delete(number);
    }
    QString one(const QString& sql) { return db().scalar(sql).toString(); }
    double balance(const char* account) { return test::Balance(db(), account); }

    test::DialogScript script;
};

} // namespace

// One order goes through the whole life of its prepayment. Account A runs 1000, 900, 1000, 940,
// 1000 and account B runs 1000, 850, 1000, so each step has to undo the earlier booking before it
// makes its own.
TEST_F(OrderRulesTest, APurchaseOrderPrepaymentIsMadeMovedToAnotherAccountTakenOffAndGivenBackByTheDelete)
{
    const OrderSide& side = sales::PurchaseOrderSide();
    const QString no = save(side, "", 100, "A");
    ASSERT_EQ(no, "JD24031500001");
    EXPECT_EQ(test::joined(db(), "select substr(FundBillNo, 1, 2), PayType, Remarks, PaySum, AccountNo, Supplier "
                           "from GoodsPay"),
              QStringLiteral("FK/预付款/订单JD24031500001/100/A/S1"));
    // The payment's number is read back instead of being spelled out; the checks that follow use
    // it to prove that the ledger row and the order both point to this payment.
    const QString fk = one("select FundBillNo from GoodsPay");
    EXPECT_EQ(one("select count(*) from DetailPay"), "0");
    EXPECT_EQ(balance("A"), 900);
    EXPECT_EQ(test::joined(db(), "select FundBillNo, Optype, PaySum, GetSum, AccountNo from FundGetPayDlt"),
              fk + QStringLiteral("/进货订货/100/0/A"));
    EXPECT_EQ(one("select Brief from FundGetPayDlt"), QStringLiteral("【A】订货付款给【供应商甲】:王五:"));
    EXPECT_EQ(test::joined(db(), "select PaySum, AccountNo, FundBillNo from GoodsInOrder"), "100/A/" + fk);

    EXPECT_EQ(save(side, no, 150, "B"), no);
    // The payment keeps its number when amount and account change: it is altered in place and not
    // replaced by a second one.
    EXPECT_EQ(test::joined(db(), "select FundBillNo, PaySum, AccountNo from GoodsPay"), fk + "/150/B");
    EXPECT_EQ(balance("A"), 1000);
    EXPECT_EQ(balance("B"), 850);
    // Rows would be joined by a comma, so the bare "150/B" also proves that the 100 on A is no
    // longer in the ledger.
    EXPECT_EQ(test::joined(db(), "select PaySum, AccountNo from FundGetPayDlt order by Id", {}, "/", ","), "150/B");

    // Account B is still passed, yet an amount of 0 removes the payment and its ledger row and
    // empties both the account and the payment number on the order.
    EXPECT_EQ(save(side, no, 0, "B"), no);
    EXPECT_EQ(one("select count(*) from GoodsPay"), "0");
    EXPECT_EQ(one("select count(*) from FundGetPayDlt"), "0");
    EXPECT_EQ(balance("B"), 1000);
    EXPECT_EQ(test::joined(db(), "select PaySum, AccountNo, FundBillNo from GoodsInOrder"),
              "0//");

    // The order has no payment at this point, so this edit must create one. It also gives the
    // delete below 60 to return.
    EXPECT_EQ(save(side, no, 60, "A"), no);
    EXPECT_EQ(balance("A"), 940);
    ASSERT_EQ(remove(side, no), BillStore::Result::Done);
    EXPECT_EQ(balance("A"), 1000);
    for (const char* t : {"GoodsPay", "FundGetPayDlt", "GoodsInOrder", "DetailInOrder"})
        EXPECT_EQ(one(QStringLiteral("select count(*) from %1").arg(t)), "0") << t;
}

// The account is optional: the payment and its ledger row are written with an empty account, and
// neither balance moves.
TEST_F(OrderRulesTest, APrepaymentWithoutAnAccountMovesNoBalance)
{
    const QString no = save(sales::PurchaseOrderSide(), "", 100, "");
    ASSERT_FALSE(no.isEmpty());
    EXPECT_EQ(test::joined(db(), "select PaySum, AccountNo from GoodsPay"), "100/");
    EXPECT_EQ(test::joined(db(), "select PaySum, AccountNo from FundGetPayDlt"), "100/");
    EXPECT_EQ(test::joined(db(), "select BalanceSum from AccountSet where Id in ('A', 'B') order by Id", {}, "/", ","), "1000,1000");
}

TEST_F(OrderRulesTest, ASalesOrderAdvanceMovesItsReceiptByTheDifferenceSoAnotherWindowsChangeSurvives)
{
    const struct {
        const char* name;
        // The receipt changes by new minus old advance, here 150 - 100 = 50. Left alone it goes
        // from 100 to 150; set to 80 elsewhere it becomes 130, where writing the plain new amount
        // would lose the other change.
        double otherWindow; // PaySum another window set on the receipt; 0: none
        double expected;
    } cases[] = {{"alone", 0, 150}, {"changed elsewhere to 80", 80, 130}};
    for (const auto& c : cases) {
        const OrderSide& side = sales::SalesOrderSide();
        const QString no = save(side, "", 100, "A");
        ASSERT_FALSE(no.isEmpty()) << c.name;
        EXPECT_EQ(test::joined(db(), "select substr(FundBillNo, 1, 2), PayType, Remarks, PaySum, Client from GoodsGet"),
                  QStringLiteral("SK/预收款/订单") + no + "/100/C1")
            << c.name;
        EXPECT_EQ(balance("A"), 1100) << c.name;
        EXPECT_EQ(test::joined(db(), "select Optype, GetSum, PaySum from FundGetPayDlt"),
                  QStringLiteral("销售订货/100/0"))
            << c.name;
        EXPECT_EQ(one("select Brief from FundGetPayDlt"), QStringLiteral("【A】收到【客户甲】订货款:王五")) << c.name;
        // No condition is needed because there is a single receipt at this moment. The order's own
        // amount stays 100, and that is the figure the difference is taken from.
        if (c.otherWindow != 0) db().execute(QStringLiteral("update GoodsGet set PaySum = %1").arg(c.otherWindow));

        EXPECT_EQ(save(side, no, 150, "B"), no) << c.name;
        EXPECT_EQ(db().scalar("select PaySum from GoodsGet").toDouble(), c.expected) << c.name;
        EXPECT_EQ(one("select AccountNo from GoodsGet"), "B") << c.name;
        EXPECT_EQ(balance("A"), 1000) << c.name;
        // Balance and ledger follow the order's 150 even when the receipt itself shows 130.
        EXPECT_EQ(balance("B"), 1150) << c.name;
        EXPECT_EQ(test::joined(db(), "select GetSum, AccountNo from FundGetPayDlt order by Id", {}, "/", ","), "150/B") << c.name;

        EXPECT_EQ(save(side, no, 0, ""), no) << c.name;
        EXPECT_EQ(one("select count(*) from GoodsGet"), "0") << c.name;
        EXPECT_EQ(one("select count(*) from FundGetPayDlt"), "0") << c.name;
        // What is taken back from B is the order's 150, so the balance ends at 1000 in both cases.
        EXPECT_EQ(balance("B"), 1000) << c.name;
        // The second case needs this delete: its queries have no conditions and expect one receipt
        // and balances that start from 1000.
        ASSERT_EQ(remove(side, no), BillStore::Result::Done) << c.name;
    }
}

TEST_F(OrderRulesTest, AnOrderWithMoneyIsRefusedInAClosedMonthOneWithoutIsNot)
{
    db().execute("insert into Monstat (Years, Months) values (2024, 2)");
    const OrderSide& side = sales::PurchaseOrderSide();
    // The refusal needs both a closed month and money. This call has the month without money and
    // the next has money in an open month, so neither shows a message and no answer is queued for
    // them.
    EXPECT_FALSE(sales::RefuseOrderMoneyInClosedMonth(db(), side, "", QDate(2024, 2, 10), 0));
    EXPECT_FALSE(sales::RefuseOrderMoneyInClosedMonth(db(), side, "", QDate(2024, 3, 10), 100));
    script.answer(QMessageBox::Ok);
    EXPECT_TRUE(sales::RefuseOrderMoneyInClosedMonth(db(), side, "", QDate(2024, 2, 10), 100));
    EXPECT_EQ(script.texts().last(), QStringLiteral("此月数据已经月结,请将录单日期修改正确!"));
    // A stored order whose money lies in the closed month cannot lose it there either.
    const QString no = save(side, "", 100, "A");
    // The order was saved under the session's business date and is moved into February afterwards,
    // straight in the table.
    db().execute("update GoodsInOrder set Dates = '2024-02-10'");
    script.answer(QMessageBox::Ok);
    // The new date is in March and the new amount is 0, which would pass for a new order. The
    // refusal comes from the stored 100 in February.
    EXPECT_TRUE(sales::RefuseOrderMoneyInClosedMonth(db(), side, no, QDate(2024, 3, 10), 0));
}

TEST_F(OrderRulesTest, AFailureAtAnyStepOfASaveAnEditOrADeleteLeavesNoTrace)
{
    for (const OrderSide* side : {&sales::PurchaseOrderSide(), &sales::SalesOrderSide()}) {
        QString saved;
        // The action has to report true when it succeeds. It also keeps the number in a variable
        // outside, because the edits and the delete below work on the order that the successful
        // run left.
        test::ExpectEveryFailureLeavesNoTrace(
            db(), "new order", [&] { return !(saved = save(*side, "", 100, "A")).isEmpty(); }, "存盘失败！", 4);
        ASSERT_FALSE(saved.isEmpty());
        test::ExpectEveryFailureLeavesNoTrace(
            db(), "edit to another account", [&] { return !save(*side, saved, 150, "B").isEmpty(); }, "存盘失败！", 6);
        test::ExpectEveryFailureLeavesNoTrace(
            db(), "edit to no money", [&] { return !save(*side, saved, 0, "").isEmpty(); }, "存盘失败！", 5);
        // The previous step took the money off. Without this save the delete would have no
        // payment, ledger row or balance to undo, and failures in those statements would go
        // untested.
        EXPECT_EQ(save(*side, saved, 70, "A"), saved);
        test::ExpectEveryFailureLeavesNoTrace(
            db(), "delete", [&] { return remove(*side, saved) == BillStore::Result::Done; }, "删除出错！", 4);
    }
}
