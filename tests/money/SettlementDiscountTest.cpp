// A settlement discount typed on a receipt or a payment closes the bill it settles in the open-bill
// list and lowers what the partner owes in the money ledger alike; an edit that drops it and the
// delete of the money bill bring both back. Through the receipt and payment windows, and through
// the advance settlement, which replaces only the allocation lines.

#include "bills/base/BillStore.h"
#include "bills/base/MyEdit.h"
#include "bills/purchase/PurchaseBillRules.h"
#include "money/FundBillStore.h"
#include "money/OpenBillList.h"
#include "money/uFundGet.h"
#include "money/uFundPay.h"
#include "platform/db/Statement.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/money/support/FundWindowFixture.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

using bills::BillStore;
using money::FundKind;

namespace {

class SettlementDiscountTest : public test::FundWindowFixture
{
protected:
    void SetUp() override
    {
        FundWindowFixture::SetUp();
        db().execute("insert into Client (Id, Name, IsClient) values ('P2', '伙伴乙', 1)");
        db().execute("insert into Client (Id, Name, IsSupplier) values ('P3', '伙伴丙', 1)");
    }
    // The partner of the kind's bills: client P2, supplier P3.
    static QString partner(const FundKind& kind) { return kind.MoneyIn ? "P2" : "P3"; }
    // A sale to P2 (or a purchase from P3) of 100 saved with its ledger rows; its number.
    QString bill(const FundKind& kind)
    {
        bills::BillRecord line;
        line.set("GoodsId", "A1");
        line.set("StorageNo", "A");
        line.set("Quantity", 2.0);
        line.set("Price", 50.0);
        line.set("Sums", 100.0);
        if (kind.MoneyIn) {
            sales::SalesBillRules rules;
            rules.Header = test::SalesHeaderFor({line});
            rules.Header.Client = "P2";
            rules.Header.ClientName = QStringLiteral("伙伴乙");
            return test::SaveSalesBill(db(), rules, BillStore::NewBillText, {line});
        }
        bills::PurchaseBillRules rules;
        rules.Header.Dates = core::Session().BusinessDate;
        rules.Header.Supplier = "P3";
        rules.Header.SupplierName = QStringLiteral("伙伴丙");
        rules.Header.StorageNo = "A";
        rules.Header.FormType = QStringLiteral("发票");
        rules.Header.TotalSum = 100;
        BillStore store(db(), rules);
        store.MasterTable = "GoodsIn";
        store.DetailTable = "DetailGsIn";
        return store.Save(BillStore::NewBillText, {{line}}) == BillStore::Result::Done
                   ? store.SavedNumber()
                   : QString();
    }
    // What is open of the bill in the open-bill list, and what the partner owes (is owed) in the
    // ledger.
    QString books(const FundKind& kind, const QString& number)
    {
        const double open =
            one(QStringLiteral("select TotalSum - DecSum - PaySum from %1 where BillNo = :b")
                    .arg(kind.OpenBillView),
                {{":b", number}})
                .toDouble();
        const double owed =
            one(kind.MoneyIn ? "select sum(PaySum - GetSum) from FundGetPayDlt where Client = :p"
                             : "select sum(GetSum - PaySum) from FundGetPayDlt where Client = :p",
                {{":p", partner(kind)}})
                .toDouble();
        return QStringLiteral("open %1, owed %2").arg(open).arg(owed);
    }
    QStringList rowsOf(const QString& sql, const db::Params& params)
    {
        QStringList out;
        db::Statement st(db(), sql);
        st.bindAll(params);
        while (st.step()) {
            QStringList cells;
            for (int i = 0; i < st.columnCount(); ++i)
                cells << (st.value(i).typeId() == QMetaType::Double
                              ? QString::number(st.value(i).toDouble())
                              : st.value(i).toString());
            out << cells.join(u'|');
        }
        return out;
    }
    // The settlement cells of the bill's row in the window's grid.
    static void settle(money::TMDIBaseFund* w, const QString& number, double thisPay,
                       double discount)
    {
        ASSERT_TRUE(w->AdoqTempDlt.locate("BillNo", number));
        w->AdoqTempDlt.edit();
        w->AdoqTempDlt.fieldByName("ThisPay").setAsFloat(thisPay);
        w->AdoqTempDlt.fieldByName("ThisDecSum").setAsFloat(discount);
        w->AdoqTempDlt.post();
    }
};

} // namespace

TEST_F(SettlementDiscountTest, ADiscountClosesTheBillInTheOpenListAndInTheLedgerUntilItIsTakenAway)
{
    struct Kind {
        const FundKind& kind;
        const char* item;
        const char* discountRow;
    } kinds[] = {{FundKind::Receipt(), "NFundGet", "收款优惠|5|0"},
                 {FundKind::Payment(), "NFundPay", "付款优惠|0|5"}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.item);
        const QString number = bill(k.kind);
        ASSERT_FALSE(number.isEmpty());
        EXPECT_EQ(books(k.kind, number), "open 100, owed 100");

        money::TMDIBaseFund* w =
            k.kind.MoneyIn ? static_cast<money::TMDIBaseFund*>(window<money::TFrmFundGet>(k.item))
                           : window<money::TFrmFundPay>(k.item);
        ASSERT_TRUE(w);
        w->EditClient->setText(partner(k.kind));
        w->EditClientEnter();
        settle(w, number, 95, 5);
        w->EditPay->setText("95");
        w->EditAccount->setText(QStringLiteral("现金"));
        w->BtSave->click();
        ASSERT_EQ(w->State, 0) << script.texts().join(' ').toStdString();
        const QString money = w->EditNo->text();
        EXPECT_EQ(books(k.kind, number), "open 0, owed 0");
        // One row for the discount, with the partner and without an account.
        EXPECT_EQ(
            rowsOf("select Optype, GetSum, PaySum from FundGetPayDlt where FundBillNo = :n and "
                   "coalesce(AccountNo, '') = ''",
                   {{":n", money}}),
            QStringList{QString::fromUtf8(k.discountRow)});

        // The discount edited away: 5 open again on both sides.
        w->BtEdit->click();
        ASSERT_EQ(w->State, 2);
        settle(w, number, 95, 0);
        w->BtSave->click();
        ASSERT_EQ(w->State, 0) << script.texts().join(' ').toStdString();
        EXPECT_EQ(books(k.kind, number), "open 5, owed 5");
        w->BtEdit->click();
        settle(w, number, 95, 5);
        w->BtSave->click();
        EXPECT_EQ(books(k.kind, number), "open 0, owed 0");

        // The money bill deleted: the whole bill is open and owed again.
        script.answer(QMessageBox::Ok);
        w->BtDelete->click();
        EXPECT_EQ(one("select count(*) from FundGetPayDlt where FundBillNo = :n", {{":n", money}})
                      .toInt(),
                  0);
        EXPECT_EQ(books(k.kind, number), "open 100, owed 100");
        main.MdiArea->closeAllSubWindows();
    }
}

TEST_F(SettlementDiscountTest, AnAdvanceSettledWithADiscountBooksItAndLeavesItsMoneyRowAlone)
{
    const QString number = bill(FundKind::Receipt());
    money::FundHeader h = test::FundHeaderFor(FundKind::Receipt(), 95);
    h.Partner = "P2";
    h.PartnerName = QStringLiteral("伙伴乙");
    const QString advance =
        test::SaveFund(db(), FundKind::Receipt(), BillStore::NewBillText, h, {});
    ASSERT_FALSE(advance.isEmpty());
    EXPECT_EQ(books(FundKind::Receipt(), number), "open 100, owed 5");

    QList<money::AllocationRow> rows = money::OpenBillList::Load(db(), FundKind::Receipt(), "P2");
    ASSERT_EQ(rows.size(), 1);
    rows[0].ThisPay = 95;
    rows[0].ThisDecSum = 5;
    money::FundBillStore store(db(), FundKind::Receipt());
    ASSERT_EQ(store.SaveAllocation(advance, rows), money::FundBillStore::Result::Done);
    EXPECT_EQ(books(FundKind::Receipt(), number), "open 0, owed 0");
    EXPECT_EQ(
        rowsOf(
            "select Optype, AccountNo, GetSum from FundGetPayDlt where FundBillNo = :n order by Id",
            {{":n", advance}}),
        (QStringList{QStringLiteral("收款单|现金|95"), QStringLiteral("收款优惠||5")}));

    rows[0].ThisDecSum = 0;
    ASSERT_EQ(store.SaveAllocation(advance, rows), money::FundBillStore::Result::Done);
    EXPECT_EQ(books(FundKind::Receipt(), number), "open 5, owed 5");
    EXPECT_EQ(rowsOf("select Optype from FundGetPayDlt where FundBillNo = :n", {{":n", advance}}),
              QStringList{QStringLiteral("收款单")});
}
