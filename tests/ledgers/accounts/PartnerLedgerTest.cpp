// The receivables and payables summaries and the client and supplier statements through their
// menu items, over bills saved through their stores: the balances before, during and after a
// period, the twins' signs, the radio filter, the conditions, the drill into a statement and the
// statement window's life beside its summary.

#include "framework/bases/PickedEdits.h"
#include "ledgers/accounts/partners/uGetClientDlt.h"
#include "ledgers/accounts/partners/uPaySupplierDlt.h"
#include "ledgers/accounts/partners/uQryGet.h"
#include "ledgers/accounts/partners/uQryPay.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Statement.h"
#include "platform/ui/DateEdit.h"
#include "tests/ledgers/support/BrowserFixture.h"
#include "tests/ledgers/support/MoneyBooks.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace test {
namespace {

using K = ledgers::MoneyBillKind;
using G = ledgers::GoodsBillKind;

// The tests write bills and openings straight to the books, then drive a window through its menu
// item and buttons and compare its grid with plain strings. Writing comes first: a window shows
// later changes only once its query button is pressed again, which is what summary and statement
// do after setting the period. The row readers walk the window's own dataset and leave its cursor
// at the end.
class PartnerLedgerTest : public BrowserFixture {
protected:
    // The base fixture goes first because the money books are installed into its database. The
    // viewer set here only records the number of a bill asked for, so a drill can be checked
    // without a bill window. It captures this fixture, so it is installed anew for each test.
    void SetUp() override
    {
        BrowserFixture::SetUp();
        InstallMoneyBooks(db());
        framework::SetBillViewer([this](const QString& number, const framework::BillOpening&) { opened << number; });
    }

    // Saves a goods bill with one line whose two figures multiply to the amount: 300 becomes 30
    // times 10. The bill number comes back, for use in the expected rows.
    QString goods(G kind, double amount, const QDate& date)
    {
        FixtureBill b{kind};
        b.lines = {{QStringLiteral("G1"), amount / 10, 10}};
        b.date = date;
        return SaveBill(db(), b, false);
    }
    QString money(K kind, double amount, const QDate& date)
    {
        MoneyFixture b = MoneyBillOf(kind);
        b.amount = amount;
        b.date = date;
        return SaveMoneyBill(db(), b);
    }
    // Both columns are overwritten on every call. They are variants so that a test can store an
    // empty value, which is not the same as 0 in the table.
    void opening(const char* partner, const QVariant& firstOwe, const QVariant& sFirstOwe)
    {
        db().execute("UPDATE Client SET FirstOwe = :f, SFirstOwe = :s WHERE Id = :c",
                     {{":f", firstOwe}, {":s", sFirstOwe}, {":c", QString::fromLatin1(partner)}});
    }

    // The result is null when the item opened no window of this type.
    template <typename W> W* openItem(const char* item)
    {
        main.Item(QString::fromLatin1(item))->trigger();
        return find<W>();
    }
    // The summary re-queried for a period through "查询确定".
    template <typename W> W* summary(const char* item, const QDate& from, const QDate& to = QDate(2024, 3, 15))
    {
        // An open summary is used again, so a test can change the books and call this in a loop
        // without collecting windows.
        W* w = find<W>();
        if (!w) w = openItem<W>(item);
        w->DateFrom->setDate(from);
        w->DateTo->setDate(to);
        w->BitBtn1->click();
        return w;
    }
    // The rows shown: partner, opening, added, settled, closing.
    static QStringList summaryRows(ledgers::TPartnerSummary* w)
    {
        QStringList out;
        db::DataSet& ds = w->ADOQueryBill;
        // The partner's code is read by position, the figures by name. Whole amounts print without
        // decimals, so 600.0 becomes "600" in the expected strings.
        for (ds.first(); !ds.eof(); ds.next())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(ds.field(0)->asString())
                       .arg(ds.fieldByName("LastNotpay").asFloat())
                       .arg(ds.fieldByName("TotalSum").asFloat())
                       .arg(ds.fieldByName("BePay").asFloat())
                       .arg(ds.fieldByName("Thisnotpay").asFloat());
        return out;
    }
    // The statement's rows: bill, in, out, balance.
    static QStringList statementRows(framework::TMDIBaseQuery* w)
    {
        QStringList out;
        db::DataSet& ds = w->ADOQueryBill;
        // A statement that was never queried gives an empty list, so the comparison fails with a
        // message instead of reading a closed dataset.
        if (!ds.isActive()) return out;
        for (ds.first(); !ds.eof(); ds.next())
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(ds.fieldByName("FundBillNo").asString())
                       .arg(ds.fieldByName("GetSum").asFloat())
                       .arg(ds.fieldByName("PaySum").asFloat())
                       .arg(ds.fieldByName("Balance").asFloat());
        return out;
    }
    // Reads the first footer row under the column bound to the field, ignoring case. A missing
    // column gives -1, which none of the expected totals equals.
    static double footer(framework::TMDIBaseQuery* w, const char* field)
    {
        qv::TDBGridColumnsEh* columns = w->DBGridEh1->Columns();
        for (int i = 0; i < columns->Count(); ++i)
            if (columns->GetColumn(i)->FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                return w->DBGridEh1->GetFooterValue(0, columns->GetColumn(i)).toDouble();
        return -1;
    }
    template <typename W> W* statement(const char* item, const char* partner, const char* name)
    {
        W* w = find<W>();
        if (!w) w = openItem<W>(item);
        w->DateFrom->setDate(QDate(2024, 3, 1));
        w->DateTo->setDate(QDate(2024, 3, 15));
        // Sets both the visible name and the code behind it. The name alone is not enough, because
        // the query refuses a partner that was not picked.
        framework::ShowPicked(w->Party(), QString::fromUtf8(name), QString::fromLatin1(partner));
        w->BitBtn1->click();
        return w;
    }

    // The window sits inside an MDI frame, so the frame holding it is looked up and closed.
    // Pending events are then run, so that what follows from the closing has happened before a
    // test looks for the remaining windows.
    void closeMdi(QWidget* w)
    {
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (sub->widget() == w) sub->close();
        QCoreApplication::processEvents();
    }

    // Bill numbers in the order the viewer was asked for them.
    QStringList opened;
};

TEST_F(PartnerLedgerTest, AClientsStatementRunsFromItsOpeningThroughSalesAndReceipts)
{
    // The balance runs 600, then 600 + 300 = 900 after the sale, then 900 - 100 = 800 after the
    // receipt. The first and last rows carry only a balance, so the footers add up the two bills
    // alone.
    opening("C1", 600, 0);
    const QString sale = goods(G::Sale, 300, QDate(2024, 3, 5));
    const QString in = money(K::Receipt, 100, QDate(2024, 3, 7));
    auto* w = statement<ledgers::TFrmGetClientDlt>("NQryGetClientdlt", "C1", "客户甲");
    EXPECT_EQ(statementRows(w), (QStringList{"|0|0|600", sale + "|300|0|900", in + "|0|100|800", "|0|0|800"}));
    EXPECT_EQ(footer(w, "GetSum"), 300);
    EXPECT_EQ(footer(w, "PaySum"), 100);
    EXPECT_EQ(w->CaptionText, QStringLiteral("客户:客户甲"));

    // The bills behind the movements open; the balance rows open nothing.
    for (int row = 0; row < 4; ++row) {
        // Reading the rows left the cursor at the end, so each round counts again from the top.
        // Rows 0 and 3 have no bill number and must leave the opened list as it is.
        w->ADOQueryBill.first();
        for (int i = 0; i < row; ++i) w->ADOQueryBill.next();
        w->BtLook->trigger();
    }
    EXPECT_EQ(opened, (QStringList{sale, in}));
}

TEST_F(PartnerLedgerTest, ASuppliersStatementRunsTheOtherWay)
{
    // The supplier side starts from SFirstOwe. A purchase raises the debt in the PaySum column and
    // a payment lowers it in GetSum: 1000 + 400 = 1400, then 1400 - 250 = 1150.
    opening("K1", 0, 1000);
    const QString purchase = goods(G::Purchase, 400, QDate(2024, 3, 5));
    const QString out = money(K::Payment, 250, QDate(2024, 3, 7));
    auto* w = statement<ledgers::TFrmPaySupplierDlt>("NQryPaySupDlt", "K1", "供应商甲");
    EXPECT_EQ(statementRows(w),
              (QStringList{"|0|0|1000", purchase + "|0|400|1400", out + "|250|0|1150", "|0|0|1150"}));
    // The cursor still stands at the end after the rows were read, so this is the closing row,
    // dated with the last day of the period.
    EXPECT_EQ(w->ADOQueryBill.fieldByName("Dates").asString().left(10), QStringLiteral("2024-03-15"));
}

TEST_F(PartnerLedgerTest, AStatementNeedsAPickedPartnerAndOpensWithTheAccountsStartAndAnEmptyGrid)
{
    // Set before the window opens, because the window takes its first date from here when it is
    // created.
    core::Session().AcctSettings.StartDate = QDate(2023, 7, 1);
    auto* w = openItem<ledgers::TFrmGetClientDlt>("NQryGetClientdlt");
    EXPECT_EQ(w->DateFrom->date(), QDate(2023, 7, 1));
    EXPECT_EQ(w->DateTo->date(), QDate(2024, 3, 15));
    EXPECT_FALSE(w->ADOQueryBill.isActive());

    // The answer is queued before the click, since the message box would otherwise wait for a
    // user. The typed text is the name of an existing client, yet it is refused because no code
    // was picked with it.
    script.answer(QMessageBox::Ok);
    w->EditClient->setText(QStringLiteral("客户甲"));
    w->BitBtn1->click();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("请先选择客户!")});

    auto* s = openItem<ledgers::TFrmPaySupplierDlt>("NQryPaySupDlt");
    // Forgets the first message, so the texts compared below hold only the supplier's.
    script.clear();
    script.answer(QMessageBox::Ok);
    s->BitBtn1->click();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("请先选择供应商!")});
}

TEST_F(PartnerLedgerTest, TheSummariesShowOpeningAddedSettledAndClosingOnBothSides)
{
    // The partner must be both client and supplier to appear in both summaries.
    db().execute("UPDATE Client SET IsSupplier = 1 WHERE Id = 'C1'");
    // The opening is 500 - 200 = 300, and the February sale lifts it to 600 before the period
    // starts. The March receipt settles 100, leaving 500. On the payables side the same receipt
    // counts as added: -600 + 100 = -500.
    opening("C1", 500, 200);
    goods(G::Sale, 300, QDate(2024, 2, 20));
    money(K::Receipt, 100, QDate(2024, 3, 7));
    auto* get = summary<ledgers::TFrmGet>("NQryGetTotal", QDate(2024, 3, 1));
    EXPECT_EQ(summaryRows(get), QStringList{"C1|600|0|100|500"});
    auto* pay = summary<ledgers::TFrmPay>("NQryPayTotal", QDate(2024, 3, 1));
    EXPECT_EQ(summaryRows(pay), QStringList{"C1|-600|100|0|-500"});
}

TEST_F(PartnerLedgerTest, EachEmptyOpeningColumnCountsAsZero)
{
    // An empty variant stands for an empty column. In SQL, 500 minus NULL is NULL, so one empty
    // column could wipe out the other's figure unless each is turned into zero by itself.
    struct Case {
        const char* name;
        QVariant firstOwe, sFirstOwe;
        const char* row;
    };
    const std::vector<Case> cases = {
        {"both", 500, 200, "C1|300|0|0|300"},
        {"no supplier opening", 500, QVariant(), "C1|500|0|0|500"},
        {"no client opening", QVariant(), 200, "C1|-200|0|0|-200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opening("C1", c.firstOwe, c.sFirstOwe);
        EXPECT_EQ(summaryRows(summary<ledgers::TFrmGet>("NQryGetTotal", QDate(2024, 3, 1))), QStringList{c.row});
    }
}

TEST_F(PartnerLedgerTest, SalesOnBothEndDaysCountInThePeriod)
{
    // The amounts use separate digits, so a misplaced bill shows in the sum. The sales on 1 and 15
    // March give 300 + 20 = 320 in the period, and the one on 29 February makes the opening 7.
    goods(G::Sale, 300, QDate(2024, 3, 1));
    goods(G::Sale, 20, QDate(2024, 3, 15));
    goods(G::Sale, 7, QDate(2024, 2, 29));
    auto* w = summary<ledgers::TFrmGet>("NQryGetTotal", QDate(2024, 3, 1));
    EXPECT_EQ(summaryRows(w), QStringList{"C1|7|320|0|327"});
}

TEST_F(PartnerLedgerTest, TheRadioFilterHidesSettledClientsAndSuppliersAreNoClients)
{
    // C3 has no balance and no movement and is left out even of the unfiltered list. K2 bears the
    // same name as client C1 but is only a supplier; its 90 would show up if the summary looked at
    // names alone.
    db().execute("INSERT INTO Client (Id, Name, IsClient, IsSupplier, FirstOwe) VALUES ('C2', '客户乙', 1, 0, 0), "
                 "('C3', '客户丙', 1, 0, 0), ('K2', '客户甲', 0, 1, 90)");
    goods(G::Sale, 100, QDate(2024, 3, 5));
    money(K::Receipt, 100, QDate(2024, 3, 6));
    db().execute("UPDATE Client SET FirstOwe = 40 WHERE Id = 'C2'");
    auto* w = summary<ledgers::TFrmGet>("NQryGetTotal", QDate(2024, 3, 1));
    EXPECT_EQ(summaryRows(w), (QStringList{"C1|0|100|100|0", "C2|40|0|0|40"}));
    // Clicking the radio is enough to filter the list. C1 has movements but closes at 100 - 100 =
    // 0, so it goes, and the footer total follows the rows still shown.
    w->Rb1->click();
    EXPECT_EQ(summaryRows(w), QStringList{"C2|40|0|0|40"});
    EXPECT_EQ(footer(w, "Thisnotpay"), 40);
    w->Rb2->click();
    EXPECT_EQ(summaryRows(w).size(), 2);

    // The typed name of a supplier-only partner lists no client.
    w->EditClient->setText(QStringLiteral("客户甲"));
    w->BitBtn1->click();
    EXPECT_EQ(summaryRows(w), QStringList{"C1|0|100|100|0"});
    EXPECT_EQ(w->CaptionText, QStringLiteral("客户:客户甲"));
}

TEST_F(PartnerLedgerTest, ACategoryListsItsSubCategoriesAndEnteringThePartnerEditEmptiesIt)
{
    // Code 0102 begins with the picked 01 and is listed together with 01 itself, while 02 is not.
    db().execute("INSERT INTO Client (Id, Name, IsClient, SortCode, FirstOwe) VALUES ('C2', '客户乙', 1, '0102', 10), "
                 "('C3', '客户丙', 1, '01', 20), ('C4', '客户丁', 1, '02', 30)");
    auto* w = openItem<ledgers::TFrmGet>("NQryGetTotal");
    framework::ShowPicked(w->EditClientSort, QStringLiteral("华东"), QStringLiteral("01"));
    w->BitBtn1->click();
    EXPECT_EQ(summaryRows(w), (QStringList{"C2|10|0|0|10", "C3|20|0|0|20"}));
    EXPECT_EQ(w->CaptionText, QStringLiteral(" 客户类别:华东"));
    // The event is sent straight to the edit, so the test does not depend on the window being
    // active. The hidden code must go with the text, or the next query would still be limited to
    // the category.
    QFocusEvent entering(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w->EditClient, &entering);
    EXPECT_EQ(w->EditClientSort->text(), QString());
    EXPECT_EQ(framework::PickedId(w->EditClientSort), QString());
}

TEST_F(PartnerLedgerTest, TheMenuOpensTheYearSoFarAndTheDrilledStatementHasTheRowsFigures)
{
    opening("C1", 600, 0);
    // This sale lies inside a period that starts in January. A statement that kept a March start
    // would open at 900 instead of the 600 expected below.
    goods(G::Sale, 300, QDate(2024, 2, 5));
    money(K::Receipt, 100, QDate(2024, 3, 7));
    auto* w = openItem<ledgers::TFrmGet>("NQryGetTotal");
    EXPECT_EQ(w->DateFrom->date(), QDate(2024, 1, 1));
    EXPECT_EQ(w->DateCaption, QStringLiteral("日期: 从2024-01-01 到 2024-03-15"));
    EXPECT_EQ(summaryRows(w), QStringList{"C1|600|300|100|800"});

    // The grid's handler is called directly and drills into the current row, here the only one.
    w->DBGridEh1->OnDblClick(w->DBGridEh1);
    auto* s = find<ledgers::TFrmGetClientDlt>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->EditClient->text(), QStringLiteral("客户甲"));
    const QStringList rows = statementRows(s);
    ASSERT_GE(rows.size(), 2); // a statement that failed to open reports, not crashes
    EXPECT_EQ(rows.first(), QStringLiteral("|0|0|600"));
    EXPECT_EQ(rows.last(), QStringLiteral("|0|0|800"));
    EXPECT_EQ(footer(s, "GetSum"), 300);
    EXPECT_EQ(footer(s, "PaySum"), 100);

    // The statement the summary opened closes with it.
    closeMdi(w);
    EXPECT_EQ(find<ledgers::TFrmGetClientDlt>(), nullptr);
}

TEST_F(PartnerLedgerTest, AStatementOpenedFromTheMenuStaysWhenTheSummaryCloses)
{
    openItem<ledgers::TFrmGetClientDlt>("NQryGetClientdlt");
    auto* w = openItem<ledgers::TFrmGet>("NQryGetTotal");
    // With the query closed there is no row to drill into, and the action must cope with that.
    w->ADOQueryBill.close();
    w->BtLook->trigger();
    // A client whose figures are all zero is not listed, so an opening of 5 gives the second drill
    // a row. That drill finds the statement already open from the menu, and such a statement does
    // not belong to the summary.
    opening("C1", 5, 0);
    w->BitBtn1->click();
    w->BtLook->trigger();
    closeMdi(w);
    EXPECT_NE(find<ledgers::TFrmGetClientDlt>(), nullptr);
}

} // namespace
} // namespace test
