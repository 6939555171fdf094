// "单位往来对账" through its menu item and its condition dialog: the two modes over the same
// condition, the reconciliation mark of every kind of item stored where the item lives, a second
// click clearing it, the current row kept, and the storage condition of the goods-detail mode.

#include "core/uMain.h"
#include "ledgers/accounts/partners/uClientAcct.h"
#include "ledgers/accounts/partners/uClientAcctCond.h"
#include "library/grids/DBGridEh.h"
#include "platform/ui/DateEdit.h"
#include "tests/ledgers/support/BrowserFixture.h"
#include "tests/ledgers/support/MoneyBooks.h"

#include <QLineEdit>
#include <QRadioButton>

namespace test {
namespace {

using G = ledgers::GoodsBillKind;

// SetUp saves one bill of each goods kind and one receipt, so both modes have every kind of item
// to show. open() goes through the menu item and the dialog, moveTo() picks the current row,
// clickColumn() acts on that row, and marks() then reads the result from the tables rather than
// from the window.
class ClientAcctTest : public BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        InstallMoneyBooks(db());
        for (G kind : {G::Sale, G::SalesReturn, G::Purchase, G::PurchaseReturn}) {
            FixtureBill b = TwoLineBill(kind);
            // The discount makes each bill yield three items in the detail mode: its two lines and
            // a separate discount item.
            b.discount = 2;
            bills[kind] = SaveBill(db(), b, false);
        }
        MoneyFixture r = MoneyBillOf(ledgers::MoneyBillKind::Receipt);
        receipt = SaveMoneyBill(db(), r);
    }

    // The dialog's script is registered before the menu item is triggered, because the dialog
    // comes up during the trigger. The caller's fill runs after the start date is set, so it may
    // change that too, and the confirming click comes last.
    ledgers::TFrmClientAcct* open(const std::function<void(ledgers::TFrmClientAcctCond&)>& fill = {})
    {
        script.dialog<ledgers::TFrmClientAcctCond>([fill](ledgers::TFrmClientAcctCond& d) {
            d.DateFrom->setDate(QDate(2024, 3, 1));
            if (fill) fill(d);
            d.BtConfirm->click();
        });
        main.Item(QStringLiteral("N20"))->trigger();
        return find<ledgers::TFrmClientAcct>();
    }
    static bool moveTo(ledgers::TFrmClientAcct* w, const QString& optype, const QString& bill)
    {
        db::DataSet& ds = w->ADOQueryBill;
        for (ds.first(); !ds.eof(); ds.next())
            if (ds.fieldByName("Optype").asString() == optype && ds.fieldByName("BillNo").asString() == bill) return true;
        return false;
    }
    // Calls the grid's click handler directly with the wanted column, and the handler works on the
    // data set's current row. Field names are compared without regard to case, and a missing
    // column fails the test instead of being passed over.
    static void clickColumn(ledgers::TFrmClientAcct* w, const char* field)
    {
        qv::TDBGridColumnsEh* columns = w->DBGridEh1->Columns();
        for (int i = 0; i < columns->Count(); ++i)
            if (columns->GetColumn(i)->FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                return w->DBGridEh1->OnCellClick(columns->GetColumn(i));
        ADD_FAILURE() << "no column " << field;
    }
    // Every mark set in the tables the marks live in, as "table:key".
    QStringList marks()
    {
        QStringList out;
        for (const char* t : {"DetailGsO", "DetailGsOutT", "DetailGsIn", "DetailGsInT"})
            out << Rows(db(), QStringLiteral("SELECT '%1:' || BillNo || '/' || ItemIndex FROM %1 WHERE Isdz = 1 "
                                             "ORDER BY BillNo, ItemIndex").arg(QLatin1String(t)));
        for (const char* t : {"GoodsOut", "GoodsOutT", "GoodsIn", "GoodsInT"})
            out << Rows(db(), QStringLiteral("SELECT '%1:' || BillNo FROM %1 WHERE Isdz = 1 ORDER BY BillNo").arg(QLatin1String(t)));
        out << Rows(db(), "SELECT 'FundGetPayDlt:' || FundBillNo FROM FundGetPayDlt WHERE Isdz = 1 ORDER BY Id");
        return out;
    }

    QMap<G, QString> bills;
    QString receipt;
};

TEST_F(ClientAcctTest, AClickMarksTheItemWhereItLivesAndASecondClearsIt)
{
    struct Case {
        const char* optype;
        G kind;
        const char* table; // "" for the receipt's ledger row
        bool line;
    };
    // Each goods kind appears twice: its lines are marked in the detail table, its discount on the
    // bill itself. The last case is the receipt, whose mark lives in its ledger row.
    const std::vector<Case> cases = {
        {"销售出仓", G::Sale, "DetailGsO", true},          {"销售退货", G::SalesReturn, "DetailGsOutT", true},
        {"进货入仓", G::Purchase, "DetailGsIn", true},     {"进货退货", G::PurchaseReturn, "DetailGsInT", true},
        {"销售优惠", G::Sale, "GoodsOut", false},          {"销售退货优惠", G::SalesReturn, "GoodsOutT", false},
        {"进货优惠", G::Purchase, "GoodsIn", false},       {"进货退货优惠", G::PurchaseReturn, "GoodsInT", false},
        {"", G::Sale, "FundGetPayDlt", false},
    };
    ledgers::TFrmClientAcct* w = open();
    ASSERT_NE(w, nullptr);
    w->Rb2->click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const bool ledgerRow = QLatin1String(c.table) == QLatin1String("FundGetPayDlt");
        const QString bill = ledgerRow ? receipt : bills[c.kind];
        QString optype = QString::fromUtf8(c.optype);
        // The receipt's type is read from its ledger row, so moveTo() searches for exactly what
        // was stored.
        if (ledgerRow) optype = db().scalar("SELECT Optype FROM FundGetPayDlt WHERE FundBillNo = :b", {{":b", bill}}).toString();
        ASSERT_TRUE(moveTo(w, optype, bill));
        // The row number is kept because marking may read the items again, and the cursor must not
        // jump away from the clicked item.
        const int row = w->ADOQueryBill.recNo();
        const QString key = QString::fromLatin1(c.table) + u':' + bill + (c.line ? QStringLiteral("/1") : QString());
        clickColumn(w, "Isdz");
        EXPECT_EQ(marks(), QStringList{key});
        EXPECT_EQ(w->ADOQueryBill.recNo(), row) << "the current row stays";
        EXPECT_TRUE(w->ADOQueryBill.fieldByName("Isdz").asBoolean());
        // The same click on the same row takes the mark back, which also leaves the tables empty
        // for the next case.
        clickColumn(w, "Isdz");
        EXPECT_EQ(marks(), QStringList());
    }
    // A click in another column marks nothing.
    w->ADOQueryBill.first();
    clickColumn(w, "BillNo");
    EXPECT_EQ(marks(), QStringList());
}

TEST_F(ClientAcctTest, TheMarksOfTheTwoModesAreSeparate)
{
    ledgers::TFrmClientAcct* w = open();
    ASSERT_TRUE(w->Rb1->isChecked());
    const QString sale = bills[G::Sale];
    db::DataSet& ds = w->ADOQueryBill;
    // Stops on the sale's row; the assertion below fails if the loop ran to the end without
    // finding it.
    for (ds.first(); !ds.eof() && ds.fieldByName("FundBillNo").asString() != sale; ds.next()) {}
    ASSERT_FALSE(ds.eof());
    clickColumn(w, "Isdz");
    // In the bill mode even a sale is marked in its money ledger row, not in GoodsOut or its
    // lines. The detail mode reads the latter, so the same sale still shows as unmarked there.
    EXPECT_EQ(marks(), QStringList{"FundGetPayDlt:" + sale});
    w->Rb2->click();
    ASSERT_TRUE(moveTo(w, QStringLiteral("销售出仓"), sale));
    EXPECT_FALSE(ds.fieldByName("Isdz").asBoolean());
}

TEST_F(ClientAcctTest, TheModesShareTheConditionAndOnlyTheDetailModeOffersAStorage)
{
    ledgers::TFrmClientAcct* w = open([](ledgers::TFrmClientAcctCond& d) {
        EXPECT_TRUE(d.EditStorage->isHidden());
        // Only the sale's number contains this text, so the bill mode shows one row. The switch to
        // the detail mode below opens no dialog and must apply the same text.
        d.EditBillNo->setText(QStringLiteral("XS"));
    });
    QStringList numbers;
    db::DataSet& ds = w->ADOQueryBill;
    for (ds.first(); !ds.eof(); ds.next()) numbers << ds.fieldByName("FundBillNo").asString();
    EXPECT_EQ(numbers, QStringList{bills[G::Sale]});
    w->Rb2->click();
    EXPECT_EQ(ds.recordCount(), 3) << "the sale's two lines and its discount";

    script.dialog<ledgers::TFrmClientAcctCond>([](ledgers::TFrmClientAcctCond& d) {
        EXPECT_FALSE(d.EditStorage->isHidden());
        d.DateFrom->setDate(QDate(2024, 3, 1));
        // The storage field is visible now because the dialog is opened from the detail mode. None
        // of the saved bills has an item in S2, so nothing may remain, not even the discounts.
        d.EditStorage->setText(QStringLiteral("S2"));
        d.BtConfirm->click();
    });
    w->BtFind->trigger();
    EXPECT_EQ(ds.recordCount(), 0);
    // The bill mode has no storage: the condition's storage test is left out there.
    w->Rb1->click();
    // Four goods bills and the receipt make at least five rows. A result this large shows that
    // neither the storage nor the bill number of the first condition still narrows the list.
    EXPECT_GT(ds.recordCount(), 4);
}

} // namespace
} // namespace test
