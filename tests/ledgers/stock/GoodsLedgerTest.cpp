// The stock ledger's rows (TempStockDlt): blocks, the skip rule, the period's edges, posting
// order, the running balance in four-decimal fixed point, the window's query and the scratch
// table's separation of windows and workstations, a closed window's rows freed; and the query
// plans the ledger relies on.

#include "core/uMain.h"
#include "ledgers/LedgersMenu.h"
#include "ledgers/stock/GoodsLedger.h"
#include "ledgers/stock/uStockDlt.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DateEdit.h"
#include "tests/ledgers/stock/StockLedgerBooks.h"
#include "tests/support/DialogScript.h"
#include "tests/support/MdiWindows.h"
#include "tests/support/SessionFixture.h"
#include "tests/support/TestServer.h"

#include <QAction>
#include <QMdiArea>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace test {
namespace {

const QDate kFrom(2024, 3, 1);
const QDate kTo(2024, 3, 10);

class GoodsLedgerTest : public ::testing::Test, public SessionFixture {
protected:
    void SetUp() override { InstallLedgerBase(db()); }
    // The rows of a ledger as "OpType|in|out|StkQty|StkSum".
    static QStringList rows(db::Connection& c, const ledgers::GoodsLedgerTable& t)
    {
        db::Statement st(c, t.SelectSql());
        st.bindAll(t.SelectParams());
        QStringList out;
        while (st.step())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(st.value(0).toString(), st.value(5).toString(), st.value(8).toString(),
                            st.value(12).toString(), st.value(13).toString());
        return out;
    }
    QStringList fill(const QString& goods, const QString& storage = QStringLiteral("S1"))
    {
        ledgers::GoodsLedgerTable t(db());
        t.Refill([&] { t.FillGoodsLedger({goods, QStringLiteral("n"), QStringLiteral("m"), QStringLiteral("s")}, storage, kFrom, kTo); });
        return rows(db(), t);
    }
};

TEST_F(GoodsLedgerTest, AnItemWithOnlyStockShowsItsThreeRows)
{
    Opening(db(), QStringLiteral("A"), QStringLiteral("S1"), 5, 20);
    EXPECT_EQ(fill(QStringLiteral("A")),
              (QStringList{QStringLiteral("n /A /m /s||||"), QStringLiteral("期初结存|||5|20"), QStringLiteral("期末结存|||5|20")}));
}

TEST_F(GoodsLedgerTest, AnItemWithNothingButACostAmountShowsNone)
{
    Opening(db(), QStringLiteral("A"), QStringLiteral("S1"), 0, 3.5);
    EXPECT_EQ(fill(QStringLiteral("A")), QStringList());
}

TEST_F(GoodsLedgerTest, MovementsOfThePeriodInPostingOrderWithTheirRunningStock)
{
    Opening(db(), QStringLiteral("A"), QStringLiteral("S1"), 10, 50);
    Post(db(), {"进货入仓", "2024-02-28", 1, 5, 0, 0});          // before the period: in the opening
    Post(db(), {"销售出仓", "2024-03-05", 0, 0, 2, 10});
    Post(db(), {"销售退货", "2024-03-05", 0, 0, -1, -5});        // same day, posted later, raises the stock
    Post(db(), {"进货入仓", "2024-03-10 17:30:00", 4, 24, 0, 0}); // on the last day
    Post(db(), {"销售出仓", "2024-03-11", 0, 0, 3, 15});         // the day after: not listed, nor in the closing
    SettleStock(db());
    EXPECT_EQ(fill(QStringLiteral("A")),
              (QStringList{QStringLiteral("n /A /m /s||||"), QStringLiteral("期初结存|||11|55"),
                           QStringLiteral("销售出仓|0|2|9|45"), QStringLiteral("销售退货|0|-1|10|50"),
                           QStringLiteral("进货入仓|4|0|14|74"), QStringLiteral("期末结存|||14|74")}));
    // Over all storages the stock of S2 joins in.
    Opening(db(), QStringLiteral("A"), QStringLiteral("S2"), 1, 1);
    EXPECT_EQ(fill(QStringLiteral("A"), QString()).value(1), QStringLiteral("期初结存|||12|56"));
}

TEST_F(GoodsLedgerTest, ALongPeriodListsEveryMovementInOrderUpToItsClosing)
{
    // A long run of movements on two days: none lost, none out of order, each row's stock from the
    // one before, arriving at the closing row.
    Opening(db(), QStringLiteral("A"), QStringLiteral("S1"), 1000, 5000);
    QStringList expected;
    double qty = 1000;
    for (int i = 0; i < 123; ++i) {
        const bool in = i % 3 == 0;
        const double q = 1 + i % 5;
        Post(db(), {in ? "进货入仓" : "销售出仓", i < 60 ? "2024-03-02" : "2024-03-09", in ? q : 0, in ? q * 5 : 0,
                    in ? 0 : q, in ? 0 : q * 5});
        qty += in ? q : -q;
        expected << QString::number(qty);
    }
    SettleStock(db());
    const QStringList listed = fill(QStringLiteral("A"));
    ASSERT_EQ(listed.size(), 123 + 3);
    QStringList running;
    for (const QString& row : listed.mid(2, 123)) running << row.section(u'|', 3, 3);
    EXPECT_EQ(running, expected);
    EXPECT_EQ(listed.last(), QStringLiteral("期末结存|||%1|%2").arg(qty).arg(qty * 5));
}

TEST_F(GoodsLedgerTest, TheRunningBalanceIsFixedPointWithHalvesToEven)
{
    Opening(db(), QStringLiteral("A"), QStringLiteral("S1"), 1, 0.03125);
    Opening(db(), QStringLiteral("B"), QStringLiteral("S1"), 1, 0.09375);
    Post(db(), {"其他入仓", "2024-03-02", 1, 0, 0, 0}, QStringLiteral("A"));
    Post(db(), {"其他入仓", "2024-03-02", 1, 0, 0, 0}, QStringLiteral("B"));
    SettleStock(db(), QStringLiteral("A"));
    SettleStock(db(), QStringLiteral("B"));
    EXPECT_EQ(fill(QStringLiteral("A")).mid(1, 2), (QStringList{QStringLiteral("期初结存|||1|0.0312"), QStringLiteral("其他入仓|1|0|2|0.0312")}));
    EXPECT_EQ(fill(QStringLiteral("B")).mid(1, 2), (QStringList{QStringLiteral("期初结存|||1|0.0938"), QStringLiteral("其他入仓|1|0|2|0.0938")}));

    // Each row carries the rounded balance of the row before it, not a rounded sum of the
    // movements: three costs of 0.00004 leave the running amount at 0.
    Opening(db(), QStringLiteral("A"), QStringLiteral("S2"), 1, 0);
    for (const char* day : {"2024-03-02", "2024-03-03", "2024-03-04"})
        Post(db(), {"其他入仓", day, 0, 0.00004, 0, 0}, QStringLiteral("A"), QStringLiteral("S2"));
    SettleStock(db(), QStringLiteral("A"), QStringLiteral("S2"));
    EXPECT_EQ(fill(QStringLiteral("A"), QStringLiteral("S2")).mid(2, 3),
              QStringList(3, QStringLiteral("其他入仓|0|0|1|0")));
}

TEST_F(GoodsLedgerTest, WindowsAndWorkstationsEachReadTheirOwnLedger)
{
    Opening(db(), QStringLiteral("A"), QStringLiteral("S1"), 5, 20);
    Opening(db(), QStringLiteral("B"), QStringLiteral("S1"), 7, 14);
    ledgers::GoodsLedgerTable one(db()), two(db());
    one.Refill([&] { one.FillGoodsLedger({QStringLiteral("A")}, QStringLiteral("S1"), kFrom, kTo); });
    two.Refill([&] { two.FillGoodsLedger({QStringLiteral("B")}, QStringLiteral("S1"), kFrom, kTo); });
    EXPECT_EQ(rows(db(), one).value(1), QStringLiteral("期初结存|||5|20"));
    EXPECT_EQ(rows(db(), two).value(1), QStringLiteral("期初结存|||7|14"));

    // Another workstation on the same file: its own table, and no write lock of the file taken.
    db::Connection other;
    other.open(db().fileName());
    ledgers::GoodsLedgerTable elsewhere(other);
    db().beginTrans(); // this workstation holds the file's write lock meanwhile
    elsewhere.Refill([&] { elsewhere.FillGoodsLedger({QStringLiteral("B")}, QStringLiteral("S1"), kFrom, kTo); });
    db().rollbackTrans();
    EXPECT_EQ(rows(other, elsewhere).size(), 3);
    EXPECT_EQ(rows(db(), one).value(1), QStringLiteral("期初结存|||5|20"));

    // A failed refill keeps the rows of the last one, whichever of its writes fails: the block
    // of B (no movements) and the block of A with its movements and their running stock.
    Post(db(), {"销售出仓", "2024-03-05", 0, 0, 2, 8});
    SettleStock(db());
    auto refill = [&] {
        one.Refill([&] {
            one.FillGoodsLedger({QStringLiteral("B")}, QStringLiteral("S1"), kFrom, kTo);
            one.FillGoodsLedger({QStringLiteral("A")}, QStringLiteral("S1"), kFrom, kTo);
        });
    };
    db::faults::reset();
    refill();
    const int writes = db::faults::writeStatementsSeen();
    const QStringList full = rows(db(), one);
    ASSERT_EQ(full.size(), 7);
    EXPECT_EQ(full.value(5), QStringLiteral("销售出仓|0|2|3|12"));
    one.Refill([&] { one.FillGoodsLedger({QStringLiteral("A")}, QStringLiteral("S1"), kFrom, kTo); });
    const QStringList last = rows(db(), one);
    ASSERT_EQ(last.size(), 4);
    for (int step = 1; step <= writes; ++step) {
        db::faults::reset();
        db::faults::failWriteStatement(step);
        EXPECT_ANY_THROW(refill()) << step;
        db::faults::reset();
        EXPECT_EQ(rows(db(), one), last) << step;
    }
    refill();
    EXPECT_EQ(rows(db(), one), full);
}

TEST_F(GoodsLedgerTest, QueriesOfAPeriodSearchTheirIndexes)
{
    SKIP_QUERY_PLAN_ON_SERVER();
    auto plan = [this](const QString& sql) {
        db::Statement st(db(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        for (int i = 1; i <= st.parameterCount(); ++i)
            st.bind(i, st.parameterName(i) == u":g" || st.parameterName(i) == u":s" ? QStringLiteral("A") : QStringLiteral("2024-03-01"));
        QString out;
        while (st.step()) out += st.value(3).toString() + u'\n';
        return out;
    };
    const QString ledger = plan(QStringLiteral(
        "SELECT OpType FROM QueryInOutDlt WHERE GoodsId = :g AND StorageNo = :s AND Dates >= :StartDate AND Dates < :AfterEnd "
        "ORDER BY Dates, Id"));
    EXPECT_NE(ledger.indexOf(QStringLiteral("GsInOutDlt_Goods (GoodsId=? AND StorageNo=? AND Dates>? AND Dates<?)")), -1) << ledger.toStdString();
    EXPECT_EQ(ledger.indexOf(QStringLiteral("TEMP B-TREE")), -1) << ledger.toStdString();
    const QString totals = plan(db::Query::savedQuerySql(db(), QStringLiteral("StkStockTotal")));
    EXPECT_NE(totals.indexOf(QStringLiteral("GsInOutDlt_Dates (Dates>?)")), -1) << totals.toStdString();
}

TEST_F(GoodsLedgerTest, TheCostRepairFindsEachLineByItsBillAndLineNumber)
{
    SKIP_QUERY_PLAN_ON_SERVER();
    // Each line the repair rewrites is one search, not a walk over every line of the goods item.
    for (const char* table : {"DetailGsO", "DetailGsOutT", "DetailGsM", "DetailMatOut", "DetailMatIn", "DetailOtherOut",
                              "DetailComb1", "DetailOtherIn", "DetailGsC"}) {
        const QString t = QString::fromLatin1(table);
        db::Statement st(db(), QStringLiteral("EXPLAIN QUERY PLAN UPDATE %1 SET %2 = 1 WHERE BillNo = 'B' AND "
                                              "ItemIndex = 1 AND GoodsId = 'A'")
                                   .arg(t, t == u"DetailGsC" ? QStringLiteral("Sums") : QStringLiteral("CostSum")));
        QString plan;
        while (st.step()) plan += st.value(3).toString();
        EXPECT_NE(plan.indexOf(QStringLiteral("(BillNo=? AND ItemIndex=?)")), -1) << table << ": " << plan.toStdString();
    }
}

// The window as the user opens it from "进销存明细帐".
class StockLedgerWindowTest : public GoodsLedgerTest {
protected:
    void SetUp() override
    {
        GoodsLedgerTest::SetUp();
        Opening(db(), QStringLiteral("A"), QStringLiteral("S1"), 10, 50);
        Opening(db(), QStringLiteral("B"), QStringLiteral("S1"), 3, 6);
        Post(db(), {"销售出仓", "2024-03-05", 0, 0, 2, 10});
        SettleStock(db());
        main.MarkSessionStarted();
        main.show();
        ledgers::WireMainWindow(main);
        main.Item(QStringLiteral("NQryStockDlt"))->trigger();
        w = FindMdiWindow<ledgers::TFrmStockDlt>(main);
    }
    void TearDown() override { CloseMdiWindows(main); }
    QStringList shown()
    {
        QStringList out;
        db::Query& q = w->ADOQueryBill;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QStringLiteral("OpType")).asString() + u'|' + q.fieldByName(QStringLiteral("StkQty")).asString();
        return out;
    }
    core::TFrmMain main;
    DialogScript script;
    ledgers::TFrmStockDlt* w = nullptr;
};

TEST_F(StockLedgerWindowTest, ListsEachMatchedItemFromItsOwnOpening)
{
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->DateFrom->date(), QDate(2024, 3, 1));
    EXPECT_EQ(w->DateTo->date(), QDate(2024, 3, 15));
    script.answer(QMessageBox::Ok);
    w->BtQuery->click();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("请选择商品!")});

    // The typed code names one item and the picked Id another: a block each, by code.
    w->EditGoods->setText(QStringLiteral("B"));
    w->EditGoods->setToolTip(QStringLiteral("A"));
    w->EditStorage->setText(QStringLiteral("一号仓"));
    w->EditStorage->setToolTip(QStringLiteral("S1"));
    w->BtQuery->click();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("螺丝 /A /M4 /10mm|"), QStringLiteral("期初结存|10"),
                                    QStringLiteral("销售出仓|8"), QStringLiteral("期末结存|8"),
                                    QStringLiteral("螺母 /B /M6 /|"), QStringLiteral("期初结存|3"),
                                    QStringLiteral("期末结存|3")}));
    EXPECT_EQ(w->CaptionText, QStringLiteral("商品:B 仓库:一号仓"));

    // The title and opening rows open nothing.
    script.clear();
    w->ADOQueryBill.first();
    w->BtLook->trigger();
    w->ADOQueryBill.next();
    w->BtLook->trigger();
    EXPECT_EQ(main.MdiArea->subWindowList().size(), 1);

    w->BtClear->click();
    EXPECT_TRUE(w->EditGoods->text().isEmpty());
    EXPECT_EQ(w->EditGoods->toolTip(), QStringLiteral("A"));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(StockLedgerWindowTest, AClosedWindowLeavesNoRowsBehind)
{
    ASSERT_NE(w, nullptr);
    auto scratchRows = [this] { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM TempStockDlt")).toInt(); };
    // Another ledger of the same connection keeps its rows.
    ledgers::GoodsLedgerTable other(db());
    other.Refill([&] { other.FillGoodsLedger({QStringLiteral("B")}, QStringLiteral("S1"), kFrom, kTo); });
    w->EditGoods->setText(QStringLiteral("A"));
    w->BtQuery->click();
    ASSERT_EQ(scratchRows(), 3 + 4);
    w->SubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(FindMdiWindow<ledgers::TFrmStockDlt>(main), nullptr);
    EXPECT_EQ(scratchRows(), 3);
    EXPECT_EQ(rows(db(), other).value(1), QStringLiteral("期初结存|||3|6"));
}

TEST_F(StockLedgerWindowTest, TheTypeColumnShowsAWholeTitleRow)
{
    ASSERT_NE(w, nullptr);
    auto typeColumn = [this]() -> qv::TColumnEh* {
        qv::TDBGridColumnsEh* columns = w->DBGridEh1->Columns();
        for (int i = 0; i < columns->Count(); ++i)
            if (columns->GetColumn(i)->FieldName() == u"OpType") return columns->GetColumn(i);
        return nullptr;
    };
    ASSERT_NE(typeColumn(), nullptr);
    const int layoutWidth = typeColumn()->Width();
    db().execute(QStringLiteral("UPDATE Goods SET Name = '十字槽盘头自攻螺丝（不锈钢）', Standard = '1220×2440×18' "
                                "WHERE Id = 'A'"));
    w->EditGoods->setText(QStringLiteral("A"));
    w->BtQuery->click();
    const QString title = shown().value(0).section(u'|', 0, 0);
    ASSERT_TRUE(title.startsWith(QStringLiteral("十字槽盘头自攻螺丝")));
    EXPECT_GT(typeColumn()->Width(), w->DBGridEh1->fontMetrics().horizontalAdvance(title));
    EXPECT_GT(typeColumn()->Width(), layoutWidth);

    // A short title gives the column back its layout's width.
    w->EditGoods->setText(QStringLiteral("B"));
    w->BtQuery->click();
    EXPECT_EQ(typeColumn()->Width(), layoutWidth);
}

} // namespace
} // namespace test
