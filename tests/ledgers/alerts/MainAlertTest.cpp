// The start-up alerts "启动报警" as the user reaches them: after login and through the menu item,
// the four lists under their conditions (one table per list), "进调价单" filling a new cost-price
// adjustment from the current row on, "查看单据" opening a sales bill of another month, the layout
// of the shown list saved, and the print right.

#include "bills/base/MyEdit.h"
#include "framework/bases/PickedEdits.h"
#include "ledgers/alerts/uMainAlert.h"
#include "library/grids/DBGridEh.h"
#include "platform/ui/DateEdit.h"
#include "sales/uBillOut.h"
#include "stock/count/uBillChgPrice.h"
#include "tests/ledgers/support/BrowserFixture.h"
#include "tests/ledgers/support/MoneyBooks.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRadioButton>

namespace test {
namespace {

using ledgers::AlertKind;
using ledgers::TFrmMainAlert;

// The tests put goods, stock and bills into the database, choose one of the lists by its button,
// set the conditions and search. Rows are compared as joined strings. The window keeps its
// conditions between searches, so a test either closes it before the next case or sets every
// condition it varies again.
class MainAlertTest : public BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        // The receivables list takes the first day of its period from this date.
        core::Session().AcctSettings.StartDate = QDate(2024, 1, 1);
        // Stock rows that come with the base books would otherwise turn up in the lists.
        db().execute("DELETE FROM GoodsStock");
    }
    // A goods item of its own with its category, limits and last purchase price.
    void goods(const QString& id, const QString& sort, double min, double max, double lastIn = 0)
    {
        db().execute("INSERT INTO Goods (Id, Name, Unit, SortCode, MinQuantity, MaxQuantity, LastInPrice) "
                     "VALUES (:id, :name, '个', :sort, :min, :max, :last)",
                     {{":id", id}, {":name", id + QStringLiteral("名")}, {":sort", sort}, {":min", min}, {":max", max},
                      {":last", lastIn}});
    }
    // The cost sum is kept equal to quantity times cost: 2 at 16 gives 32.
    void stock(const QString& goodsId, const QString& storage, double quantity, double cost = 0)
    {
        db().execute("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) VALUES (:g, :s, :q, :c, :sum)",
                     {{":g", goodsId}, {":s", storage}, {":q", quantity}, {":c", cost}, {":sum", quantity * cost}});
    }
    // Goes through the menu only when no alert window is open, so an open one keeps its list and
    // conditions. The result is null if the menu opened nothing.
    TFrmMainAlert* open()
    {
        if (TFrmMainAlert* w = find<TFrmMainAlert>()) return w;
        main.Item(QStringLiteral("NStockAlert"))->trigger();
        return find<TFrmMainAlert>();
    }
    // The rows listed: the `columns` of each joined by '/'.
    static QStringList rows(TFrmMainAlert* w, const QStringList& columns)
    {
        QStringList out;
        db::DataSet& ds = w->ADOQueryBill;
        // Leaves the cursor at the end of the list, so a test that acts on a certain row has to
        // move there afterwards.
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList cells;
            for (const QString& c : columns) cells << ds.fieldByName(c).asString();
            out << cells.join(u'/');
        }
        return out;
    }
    // A field without a column gives an empty variant, which reads as 0 when turned into a number.
    static QVariant footer(TFrmMainAlert* w, const QString& field)
    {
        qv::TDBGridColumnsEh* columns = w->DBGridEh1->Columns();
        for (int i = 0; i < columns->Count(); ++i)
            if (columns->GetColumn(i)->FieldName() == field) return w->DBGridEh1->GetFooterValue(0, columns->GetColumn(i));
        return QVariant();
    }
    // The columns belong to the list being shown, so the tests look a column up again after
    // pressing a list button. The result is null when the list has no such field.
    static qv::TColumnEh* column(TFrmMainAlert* w, const QString& field)
    {
        qv::TDBGridColumnsEh* columns = w->DBGridEh1->Columns();
        for (int i = 0; i < columns->Count(); ++i)
            if (columns->GetColumn(i)->FieldName() == field) return columns->GetColumn(i);
        return nullptr;
    }
};

TEST_F(MainAlertTest, LoginAndTheMenuOpenTheShortageListAndTheMenuAsksTheBrowseRight)
{
    goods("A1", "0102", 10, 100);
    // Stock of 5 against a minimum of 10 leaves 5 missing, which is both the row's OverQty and the
    // footer total.
    stock("A1", "S1", 5);
    // The login path is called directly here; the menu path follows after the window has been
    // closed.
    main.OpenAlertWindow();
    TFrmMainAlert* w = find<TFrmMainAlert>();
    ASSERT_TRUE(w);
    // The alert window lies inside an MDI frame, and it is the frame that has the position.
    EXPECT_EQ(w->parentWidget()->pos(), QPoint(50, 50));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("启动报警"));
    EXPECT_EQ(w->Kind(), AlertKind::Shortage);
    EXPECT_EQ(w->LayoutCode(), QStringLiteral("QryStkAlert2"));
    EXPECT_EQ(w->LbCap->text(), QStringLiteral("库存缺货报警"));
    // Visibility is asked relative to the window itself, so the answer does not depend on whether
    // the main window is on screen. Only the condition groups of the shortage list may show.
    EXPECT_TRUE(w->GRB1->isVisibleTo(w) && w->Rg2->isVisibleTo(w));
    EXPECT_FALSE(w->Rg1->isVisibleTo(w) || w->GRB2->isVisibleTo(w) || w->GRB3->isVisibleTo(w));
    EXPECT_EQ(rows(w, {"GoodsId", "StorageName", "OverQty"}), QStringList{QStringLiteral("A1/一号仓/5")});
    EXPECT_EQ(footer(w, "OverQty").toDouble(), 5);
    // The window is closed first, so the last check proves that the refused menu item opened none.
    closeAll();

    // This mark in the column takes the browse right away from the user.
    db().execute("UPDATE UserModule SET RBrow = 'ㄨ' WHERE UseCode = 'Admin' AND ModuleId = 'FrmMainAlert'");
    script.answer(QMessageBox::Ok);
    main.Item(QStringLiteral("NStockAlert"))->trigger();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("对不起,你没有查询权限!")});
    EXPECT_EQ(find<TFrmMainAlert>(), nullptr);
}

TEST_F(MainAlertTest, TheShortageAndOverstockListsFollowTheirConditions)
{
    goods("A1", "0102", 10, 100);
    goods("A2", "010201", 10, 12);
    goods("A3", "0103", 0, 50);
    // Each row is judged by itself, not by the total of the item. A1 has 5 in S1 and 25 in S2, so
    // it is short in one storage and plentiful in the other.
    stock("A1", "S1", 5);
    stock("A1", "S2", 25);
    stock("A2", "S1", 15);
    stock("A3", "S2", 8);
    stock("A3", "S1", 60);
    // OverQty is measured against the item's own limit even when a fixed quantity selects the
    // rows. Below 20, A2 with 15 in stock and a minimum of 10 shows 10 - 15 = -5. Above 20, A1
    // with 25 and a maximum of 100 shows 25 - 100 = -75.
    const struct Case {
        const char* name;
        AlertKind kind;
        // Left empty when the case uses the conditions the window opens with.
        std::function<void(TFrmMainAlert*)> conditions;
        QStringList listed; // goods/storage/over
    } cases[] = {
        {"below the minimum", AlertKind::Shortage, {}, {"A1/S1/5"}},
        {"below 20", AlertKind::Shortage, [](TFrmMainAlert* w) { w->Rg2Quantity->setChecked(true); },
         {"A1/S1/5", "A2/S1/-5", "A3/S2/-8"}},
        {"below 20 in category 0102", AlertKind::Shortage,
         [](TFrmMainAlert* w) {
             // The category 0102 also takes in A2, whose code 010201 begins with it, and leaves
             // out A3 under 0103.
             w->Rg2Quantity->setChecked(true);
             w->Radio2->setChecked(true);
             framework::ShowPicked(w->EditGoods, QStringLiteral("五金"), QStringLiteral("0102"));
         },
         {"A1/S1/5", "A2/S1/-5"}},
        {"below 20 in the storage typed by name", AlertKind::Shortage,
         [](TFrmMainAlert* w) {
             // A1 also lies in this storage, but its 25 is not below 20, so only A3 with 8
             // remains.
             w->Rg2Quantity->setChecked(true);
             w->EditStorage->setText(QStringLiteral("二号仓"));
         },
         {"A3/S2/-8"}},
        {"below 20 of goods whose name holds the text", AlertKind::Shortage,
         [](TFrmMainAlert* w) {
             w->Rg2Quantity->setChecked(true);
             w->EditGoods->setText(QStringLiteral("A2名"));
         },
         {"A2/S1/-5"}},
        {"below 15", AlertKind::Shortage,
         [](TFrmMainAlert* w) {
             // The limit itself does not count as below: A2 has exactly 15 and drops out.
             w->Rg2Quantity->setChecked(true);
             w->EditQty2->setValue(15);
         },
         {"A1/S1/5", "A3/S2/-8"}},
        {"above the maximum", AlertKind::Overstock, {}, {"A2/S1/3", "A3/S1/10"}},
        {"above 20", AlertKind::Overstock, [](TFrmMainAlert* w) { w->Rg1Quantity->setChecked(true); },
         {"A1/S2/-75", "A3/S1/10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window for each case, so no condition is carried over from the case before.
        closeAll();
        TFrmMainAlert* w = open();
        ASSERT_TRUE(w);
        (c.kind == AlertKind::Shortage ? w->SbtStock2 : w->SbtStock1)->click();
        EXPECT_EQ(w->Rg1->isVisibleTo(w), c.kind == AlertKind::Overstock);
        // Calling an empty function object would throw, so it is tested first.
        if (c.conditions) c.conditions(w);
        w->SbtFind->click();
        EXPECT_EQ(rows(w, {"GoodsId", "StorageNo", "OverQty"}), c.listed);
    }
    // "清理条件" empties the goods and storage and goes back to goods codes; the list stays.
    TFrmMainAlert* w = open();
    // The window of the last case is still open, so its list is the one that must survive the
    // clearing.
    const int listed = w->ADOQueryBill.recordCount();
    w->Radio2->setChecked(true);
    w->EditGoods->setText(QStringLiteral("A"));
    w->EditStorage->setText(QStringLiteral("一号仓"));
    w->SbtClear->click();
    EXPECT_TRUE(w->EditGoods->text().isEmpty() && w->EditStorage->text().isEmpty() && w->Radio1->isChecked());
    EXPECT_EQ(w->ADOQueryBill.recordCount(), listed);
}

TEST_F(MainAlertTest, TheCostListShowsCostsAboveTheLastPriceByMoreThanTheRate)
{
    // With a last price of 10, B1 at 16 is 6 dearer, a rate of 0.6, and its 2 pieces make 12. B2
    // at 15 gives 5, 0.5 and 10. B4 costs less than its last price, and B3 has a last price of 0,
    // from which no rate can be worked out; neither is listed in any case.
    goods("B1", "", 0, 0, 10);
    goods("B2", "", 0, 0, 10);
    goods("B3", "", 0, 0, 0);
    goods("B4", "", 0, 0, 10);
    stock("B1", "S1", 2, 16);
    stock("B2", "S1", 2, 15);
    stock("B3", "S1", 2, 20);
    stock("B4", "S1", 2, 8);
    const struct Case {
        // Entered as a percentage, while DecRate is a fraction. The comparison is strict: at 50,
        // B2 with exactly 0.5 stays out, and at 40 it comes in. The storage may be given by name
        // or by code.
        double rate;
        const char* storage;
        QStringList listed; // goods/DecPrice/DecRate/DecSum
    } cases[] = {
        {50, "", {"B1/6/0.6/12"}},
        {40, "", {"B1/6/0.6/12", "B2/5/0.5/10"}},
        {40, "二号仓", {}},
        {0, "S1", {"B1/6/0.6/12", "B2/5/0.5/10"}},
    };
    TFrmMainAlert* w = open();
    ASSERT_TRUE(w);
    w->SbtStock3->click();
    // Choosing this list only shows its conditions and leaves the query closed, unlike the
    // shortage list, which opens filled.
    EXPECT_FALSE(w->ADOQueryBill.isActive()) << "the cost list waits for its search";
    EXPECT_TRUE(w->GRB2->isVisibleTo(w) && !w->GRB1->isVisibleTo(w));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // The same window serves all the cases, so both conditions are set every time, even when
        // the storage is empty.
        w->Editpc->setValue(c.rate);
        w->EditStorage1->setText(QString::fromUtf8(c.storage));
        w->SbtFind->click();
        EXPECT_EQ(rows(w, {"GoodsId", "DecPrice", "DecRate", "DecSum"}), c.listed);
    }
}

TEST_F(MainAlertTest, TheCostListFillsAnAdjustmentFromTheCurrentRowToTheLast)
{
    // Quantity and cost both differ from item to item, C1 with 1 at 21 up to C5 with 5 at 25, so
    // each line of the adjustment can be traced back to its row.
    for (int i = 1; i <= 5; ++i) {
        const QString id = QStringLiteral("C%1").arg(i);
        goods(id, "", 0, 0, 10);
        stock(id, "S1", i, 20 + i);
    }
    TFrmMainAlert* w = open();
    ASSERT_TRUE(w);
    w->SbtStock3->click();
    w->SbtFind->click();
    ASSERT_EQ(w->ADOQueryBill.recordCount(), 5);

    // Without a storage nothing opens.
    script.answer(QMessageBox::Ok);
    w->BtChgPrice->click();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("没有仓库,不能进入调价单!")});
    EXPECT_EQ(find<stock::TFrmBillChgPrice>(), nullptr);

    // From the third row: three lines at the stock, the cost as the old price, the last price as
    // the new one; the alerts close.
    script.clear();
    // The storage is set after the search and no new search follows, so the five rows stay and
    // only the adjustment gets the storage.
    framework::ShowPicked(w->EditStorage1, QStringLiteral("一号仓"), QStringLiteral("S1"));
    // Rows count from 0, so 2 is the third row, C3.
    w->ADOQueryBill.moveToRow(2);
    w->BtChgPrice->click();
    // The alert window is gone from here on, so its pointer must not be used below.
    EXPECT_EQ(find<TFrmMainAlert>(), nullptr);
    stock::TFrmBillChgPrice* bill = find<stock::TFrmBillChgPrice>();
    ASSERT_TRUE(bill);
    // State is 1 while the new adjustment is unsaved and becomes 0 once it has been saved.
    EXPECT_EQ(bill->State, 1);
    EXPECT_EQ(bill->EditStorage->Hint, QStringLiteral("S1"));
    QStringList lines;
    db::DataSet& ds = bill->AdoqBillDlt;
    for (ds.first(); !ds.eof(); ds.next())
        lines << QStringLiteral("%1/%2/%3/%4/%5/%6")
                     .arg(ds.fieldByName("GoodsId").asString(), ds.fieldByName("StorageNo").asString())
                     .arg(ds.fieldByName("Quantity").asFloat())
                     .arg(ds.fieldByName("Price1").asFloat())
                     .arg(ds.fieldByName("Price").asFloat())
                     .arg(ds.fieldByName("Sums").asFloat());
    // C3 has 3 in stock at a cost of 23 and a last price of 10. The sum uses the new price: 3
    // times 10 is 30.
    EXPECT_EQ(lines, (QStringList{"C3/S1/3/23/10/30", "C4/S1/4/24/10/40", "C5/S1/5/25/10/50"}));
    // The clerk saves it in its own window.
    bill->BtSave->click();
    EXPECT_EQ(bill->State, 0);
    // Read back from the table, since the lines in the window would look the same without a save.
    EXPECT_EQ(Rows(db(), "SELECT GoodsId, Quantity, Price FROM DetailChgPrice ORDER BY GoodsId"),
              (QStringList{"C3|3|10", "C4|4|10", "C5|5|10"}));
}

TEST_F(MainAlertTest, AReceivableIsOverdueFromItsDueDateOnAndItsBillOpensWhateverTheMonth)
{
    InstallMoneyBooks(db());
    FixtureBill credit{ledgers::GoodsBillKind::Sale};
    credit.lines = {{QStringLiteral("G1"), 10, 10}};
    credit.date = QDate(2024, 3, 1);
    const QString onCredit = SaveBill(db(), credit, false);
    // Thirty days from 1 March make the bill due on 31 March. The term is written to the saved
    // bill only, so the copies of the fixture made below do not have it.
    db().execute("UPDATE GoodsOut SET limitDay = 30 WHERE BillNo = :n", {{":n", onCredit}});
    FixtureBill paid = credit;
    const QString settled = SaveBill(db(), paid, false);
    MoneyFixture receipt = MoneyBillOf(ledgers::MoneyBillKind::Receipt);
    receipt.amount = 100;
    // The receipt of 100 pays this sale in full. It is dated 1 March without a term, so it would
    // be listed on each of the business dates if it were still unpaid.
    receipt.settles = settled;
    SaveMoneyBill(db(), receipt);
    FixtureBill january = credit;
    january.date = QDate(2024, 1, 20);
    const QString old = SaveBill(db(), january, false);

    // The listed date is the due date, not the bill's own: the bill of 1 March shows 2024-03-31.
    // It is missing on the 30th and present on the 31st, so the due day itself already counts as
    // overdue.
    const struct Case {
        QDate businessDate;
        QStringList listed;
    } cases[] = {
        {QDate(2024, 3, 30), {old + "/2024-01-20/100"}},
        {QDate(2024, 3, 31), {old + "/2024-01-20/100", onCredit + "/2024-03-31/100"}},
        {QDate(2024, 4, 15), {old + "/2024-01-20/100", onCredit + "/2024-03-31/100"}},
    };
    TFrmMainAlert* w = open();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.businessDate.toString(Qt::ISODate).toStdString());
        // Must be set before the click, because the list button takes the end of the period from
        // it and runs the query at once.
        core::Session().BusinessDate = c.businessDate;
        w->SbtNotGet->click();
        EXPECT_EQ(w->DateFrom->date(), QDate(2024, 1, 1));
        EXPECT_EQ(w->DateTo->date(), c.businessDate);
        QStringList listed;
        db::DataSet& ds = w->ADOQueryBill;
        for (ds.first(); !ds.eof(); ds.next())
            listed << QStringLiteral("%1/%2/%3")
                          .arg(ds.fieldByName("BillNo").asString(), ds.fieldByName("Dates").asDateTime().date().toString(Qt::ISODate))
                          .arg(ds.fieldByName("NotPaySum").asFloat());
        EXPECT_EQ(listed, c.listed);
    }
    // The two open bills of 100 each, as listed for the last business date.
    EXPECT_EQ(footer(w, "NotPaySum").toDouble(), 200);
    // A client condition lists only its bills.
    w->EditClient->setText(QStringLiteral("客户乙"));
    w->SbtFind->click();
    EXPECT_TRUE(w->ADOQueryBill.isEmpty());
    // Clearing leaves the list as it is, so a new search is needed to bring the bills back.
    w->SbtClear->click();
    w->SbtFind->click();

    // The January bill, outside the business month, opens read-only in the sales window.
    core::Session().BusinessDate = QDate(2024, 3, 15);
    w->ADOQueryBill.first();
    ASSERT_EQ(w->ADOQueryBill.fieldByName("BillNo").asString(), old);
    w->btLook->trigger();
    auto* sale = find<sales::TFrmBillOut>();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->EditNo->text(), old);
    // The bill is only being viewed. Adding, editing and deleting are off, while printing stays
    // possible.
    EXPECT_EQ(sale->State, 0);
    EXPECT_FALSE(sale->BtAdd->isEnabled() || sale->BtEdit->isEnabled() || sale->BtDelete->isEnabled());
    EXPECT_TRUE(sale->BtPrint->isEnabled());
}

TEST_F(MainAlertTest, TheShownListsLayoutIsSavedAndPrintingAsksThePrintRight)
{
    goods("A1", "", 10, 0);
    stock("A1", "S1", 5);
    TFrmMainAlert* w = open();
    ASSERT_TRUE(w);
    // The window opens on the shortage list, so its layout was in use before the switch. Saving
    // must write only the list now shown: the new width goes to QryStkCost, and QryStkAlert2 keeps
    // 150.
    w->SbtStock3->click();
    ASSERT_TRUE(column(w, "GoodsName"));
    column(w, "GoodsName")->SetWidth(222);
    w->N2->trigger();
    EXPECT_EQ(Rows(db(), "SELECT TableCode, ColumnsLength FROM TableStructure WHERE ColumnsCode = 'GoodsName' "
                         "AND TableCode IN ('QryStkCost', 'QryStkAlert2') ORDER BY TableCode"),
              (QStringList{"QryStkAlert2|150", "QryStkCost|222"}));
    EXPECT_EQ(w->QueryTitle, QStringLiteral("库存成本偏差报警"));

    // A title click marks its column ascending, a second one descending.
    w->SbtStock2->click();
    // Looked up again, since the list has changed since the width was set. The handler is then
    // called directly with the column, in place of a mouse click on its title.
    qv::TColumnEh* name = column(w, "GoodsName");
    ASSERT_TRUE(name);
    w->DBGridEh1TitleClick(name);
    EXPECT_TRUE(name->Title()->Caption().endsWith(QStringLiteral("▲")));
    w->DBGridEh1TitleClick(name);
    EXPECT_TRUE(name->Title()->Caption().endsWith(QStringLiteral("▼")));

    // The right is taken away while the window is already open, so the refusal shows that it is
    // asked for when printing starts.
    db().execute("UPDATE UserModule SET RPrint = 'ㄨ' WHERE UseCode = 'Admin' AND ModuleId = 'FrmMainAlert'");
    script.answer(QMessageBox::Ok);
    w->N7->trigger();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("对不起,你没有打印权限!")});
}

} // namespace
} // namespace test
