// The open bills per client and supplier ("客户应收款(对单)", "供应商应付款(对单)") through their
// menu items, over bills and receipts saved through their stores: what is open and settled, the
// radio choices over the last condition, the first query of a new window, the opening-debt row,
// reversals, due dates and the pickers' conditions.

#include "framework/bases/PickedEdits.h"
#include "ledgers/accounts/partners/uQryGetNot.h"
#include "ledgers/accounts/partners/uQryPayNot.h"
#include "ledgers/browsers/GoodsBillReversal.h"
#include "ledgers/browsers/MoneyBillReversal.h"
#include "library/grids/DBGridEh.h"
#include "platform/ui/DateEdit.h"
#include "tests/ledgers/support/BrowserFixture.h"
#include "tests/ledgers/support/MoneyBooks.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace test {
namespace {

using K = ledgers::MoneyBillKind;
using G = ledgers::GoodsBillKind;

// Bills and receipts are saved through sale() and receipt(), open() brings up the receivables
// window, and rows() or choices() read it. As in the cash journal's fixture, the viewer only
// records the numbers it is given. Saved goods bills belong to client C1 unless a test changes
// that in the table.
class OpenBillsTest : public BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        InstallMoneyBooks(db());
        // The books start on 1 January, which is also where the period of the window's first query
        // is expected to begin.
        core::Session().AcctSettings.StartDate = QDate(2024, 1, 1);
        framework::SetBillViewer([this](const QString& number, const framework::BillOpening&) { opened << number; });
    }

    QString sale(double amount, double discount = 0, const QDate& date = QDate(2024, 3, 5))
    {
        FixtureBill b{G::Sale};
        // The line multiplies amount / 10 by 10, so its total is the amount asked for: a sale of
        // 1000 becomes 100 times 10.
        b.lines = {{QStringLiteral("G1"), amount / 10, 10}};
        b.discount = discount;
        b.date = date;
        return SaveBill(db(), b, false);
    }
    QString receipt(const QString& bill, double amount, const QDate& date = QDate(2024, 3, 8))
    {
        MoneyFixture b = MoneyBillOf(K::Receipt);
        b.amount = amount;
        // Naming the bill here ties the receipt to it, which is what later reduces the bill's open
        // sum.
        b.settles = bill;
        b.date = date;
        return SaveMoneyBill(db(), b);
    }
    ledgers::TFrmGetNot* open()
    {
        ledgers::TFrmGetNot* w = find<ledgers::TFrmGetNot>();
        // An open window is returned as it is, without a new query. Only a new window goes through
        // the menu item, which also runs its first query, so bills must be saved before the first
        // call.
        if (w) return w;
        main.Item(QStringLiteral("N5"))->trigger();
        return find<ledgers::TFrmGetNot>();
    }
    // The rows shown: bill, amount, discount, settled, open.
    static QStringList rows(framework::TMDIBaseQuery* w)
    {
        QStringList out;
        db::DataSet& ds = w->ADOQueryBill;
        for (ds.first(); !ds.eof(); ds.next())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(ds.fieldByName("BillNo").asString())
                       .arg(ds.fieldByName("TotalSum").asFloat())
                       .arg(ds.fieldByName("DecSum").asFloat())
                       .arg(ds.fieldByName("PaySum").asFloat())
                       .arg(ds.fieldByName("NotPaySum").asFloat());
        return out;
    }
    // The bills listed under each radio choice, in the order 全部, 仅欠收, 仅已收.
    QList<QStringList> choices(ledgers::TOpenBillsWindow* w)
    {
        QList<QStringList> out;
        for (QRadioButton* r : {w->Radio1, w->Radio2, w->Radio3}) {
            r->click();
            QStringList bills;
            for (const QString& row : rows(w)) bills << row.section(u'|', 0, 0);
            out << bills;
        }
        return out;
    }

    QStringList opened;
};

TEST_F(OpenBillsTest, ABillIsOpenUntilItsAmountLessDiscountIsSettledToTheCent)
{
    const QString bill = sale(1000, 50);
    receipt(bill, 900);
    ledgers::TFrmGetNot* w = open();
    // 1000 less the discount of 50 and the 900 received leaves 50 open.
    EXPECT_EQ(rows(w), QStringList{bill + "|1000|50|900|50"});
    EXPECT_EQ(choices(w), (QList<QStringList>{{bill}, {bill}, {}}));

    // The rest in three receipts whose float sum leaves a residue far below a cent.
    receipt(bill, 0.1);
    receipt(bill, 0.2);
    receipt(bill, 49.7);
    // The three receipts add up to 50, so the bill leaves the open list and joins the settled one.
    // A plain comparison of the sums with zero could keep it open because of the float residue.
    EXPECT_EQ(choices(w), (QList<QStringList>{{bill}, {}, {bill}}));
}

TEST_F(OpenBillsTest, ABillOfNoAmountIsListedOnlyByTheFirstQuery)
{
    // The bill is written straight into the table, with a discount but no amount, so its open sum
    // is 0 - 5 = -5. The first query shows it, while none of the three radio choices does.
    db().execute("INSERT INTO GoodsOut (BillNo, Dates, Client, TotalSum, DecSum) VALUES "
                 "('XS24030500099', '2024-03-05', 'C1', 0, 5)");
    ledgers::TFrmGetNot* w = open();
    EXPECT_EQ(rows(w), QStringList{"XS24030500099|0|5|0|-5"});
    EXPECT_EQ(choices(w), (QList<QStringList>{{}, {}, {}}));
}

TEST_F(OpenBillsTest, TheOpeningDebtIsListedAndOpensNothingWhileABillOpens)
{
    db().execute("UPDATE Client SET FirstOwe = 70 WHERE Id = 'C1'");
    db().execute("UPDATE AcctInfo SET StartDate = '2024-01-01'");
    const QString bill = sale(100);
    ledgers::TFrmGetNot* w = open();
    // The opening debt comes first and has a text in place of a bill number. Both rows are
    // double-clicked below, and only the real bill may reach the viewer.
    EXPECT_EQ(rows(w), (QStringList{"期初欠收|70|0|0|70", bill + "|100|0|0|100"}));
    for (int row = 0; row < 2; ++row) {
        w->ADOQueryBill.first();
        for (int i = 0; i < row; ++i) w->ADOQueryBill.next();
        w->DBGridEh1->OnDblClick(w->DBGridEh1);
    }
    EXPECT_EQ(opened, QStringList{bill});
}

TEST_F(OpenBillsTest, ARadioChoiceReusesTheConditionOfTheLastQuery)
{
    db().execute("INSERT INTO Client (Id, Name, IsClient) VALUES ('C2', '客户乙', 1)");
    const QString mine = sale(100);
    const QString theirs = sale(20);
    // sale() saves for C1, so the second sale is moved to C2 in the table. The amounts 100 and 20
    // then tell which client a query matched.
    db().execute("UPDATE GoodsOut SET Client = 'C2' WHERE BillNo = :b", {{":b", theirs}});
    ledgers::TFrmGetNot* w = open();
    framework::ShowPicked(w->EditClient, QStringLiteral("客户甲"), QStringLiteral("C1"));
    w->BitBtn1->click();
    EXPECT_EQ(w->CaptionText, QStringLiteral("客户:客户甲 "));
    EXPECT_EQ(rows(w).size(), 1);
    // Typed over the pick: the next query matches the text alone; the radio keeps the last one.
    w->EditClient->selectAll();
    // Real key strokes are sent so that the field sees a user's edit, which is what drops the
    // picked client.
    QTest::keyClicks(w->EditClient, QStringLiteral("C2"));
    w->Radio1->click();
    // The field already says C2, yet the radio choice still lists the sale of C1. Only the query
    // button takes the new text over.
    EXPECT_EQ(rows(w), QStringList{mine + "|100|0|0|100"});
    w->BitBtn1->click();
    EXPECT_EQ(rows(w), QStringList{theirs + "|20|0|0|20"});
}

TEST_F(OpenBillsTest, AReversedReceiptReopensItsBillAndAReversedSaleIsNotListed)
{
    const QString bill = sale(100);
    const QString in = receipt(bill, 100);
    const QString reversed = sale(30);
    ledgers::GoodsBillReversal saleReversal(db(), ledgers::GoodsBillTypeOf(G::Sale));
    ASSERT_EQ(saleReversal.Reverse(reversed), ledgers::WriteResult::Done);
    ledgers::TFrmGetNot* w = open();
    // The sale of 30 was reversed and appears under none of the choices. The other one is fully
    // paid, so it is listed under all and under settled.
    EXPECT_EQ(choices(w), (QList<QStringList>{{bill}, {}, {bill}}));

    ledgers::MoneyBillReversal receiptReversal(db(), ledgers::MoneyBillTypeOf(K::Receipt));
    ASSERT_EQ(receiptReversal.Reverse(in), ledgers::WriteResult::Done);
    w->Radio2->click();
    // After the receipt's reversal the settled sum is back to 0 and the full 100 is open again.
    EXPECT_EQ(rows(w), QStringList{bill + "|100|0|0|100"});
}

TEST_F(OpenBillsTest, ASaleFallsDueAfterItsDaysOfCredit)
{
    const QString bill = sale(100, 0, QDate(2024, 3, 1));
    // The period is compared with the due date, not the sale's date: 1 March plus 30 days is 31
    // March. The first query ends on the business date, 15 March, and so leaves the sale out.
    db().execute("UPDATE GoodsOut SET limitDay = 30 WHERE BillNo = :b", {{":b", bill}});
    ledgers::TFrmGetNot* w = open();
    EXPECT_EQ(rows(w), QStringList()) << "due on 31 March, after the business date";
    w->DateTo->setDate(QDate(2024, 3, 31));
    w->BitBtn1->click();
    ASSERT_EQ(rows(w).size(), 1);
    // The date column shows the due date as well, and a bill due on the last day of the period is
    // included.
    EXPECT_EQ(w->ADOQueryBill.fieldByName("Dates").asString().left(10), QStringLiteral("2024-03-31"));
}

TEST_F(OpenBillsTest, ThePayablesListThePurchasesOfASupplierAndNameTheSalesman)
{
    FixtureBill b{G::Purchase};
    b.lines = {{QStringLiteral("G1"), 4, 10}};
    const QString bill = SaveBill(db(), b, false);
    main.Item(QStringLiteral("N32"))->trigger();
    auto* w = find<ledgers::TFrmPayNot>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(rows(w), QStringList{bill + "|40|0|0|40"});
    // The picked salesman appears in the caption by name, although the pick also carries his id.
    framework::ShowPicked(w->EditOperationer, QStringLiteral("王五"), QStringLiteral("Y1"));
    w->BitBtn1->click();
    EXPECT_EQ(w->CaptionText, QStringLiteral("业务员:王五"));
    // The blank at the end is part of the caption and is compared too.
    EXPECT_EQ(w->DateCaption, QStringLiteral("日期: 从2024-01-01 到 2024-03-15 "));
}

} // namespace
} // namespace test
