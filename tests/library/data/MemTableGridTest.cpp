// A memory table where windows show it: the grid pack's grid with footer sums, edited through
// the grid, and a band report, side by side with a record set over the same rows.

#include "library/grids/DBGridEh.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"
#include "platform/report/ReportEngine.h"
#include "tests/library/data/MemTableTestSupport.h"
#include "tests/library/grids/GridTestSupport.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestInstallation.h"

using namespace qv;

namespace {

// Holds the same five rows twice, as a query on the test database and as a memory table copied
// from it, so a test can run one set of steps on both and expect the same numbers. InQty adds up
// to 11 and InSum to 27.5.
class MemTableShown : public testing::Test {
protected:
    void SetUp() override
    {
        // The goods codes do not follow ItemIndex, so a sort by GoodsId changes which row comes
        // first. InSum is InQty times 2.5: a quantity of 3 gives 7.5.
        const double qty[] = {3, 1.5, 2, 4, 0.5};
        const char* goods[] = {"G03", "G01", "G05", "G02", "G04"};
        for (int i = 0; i < 5; ++i)
            fx.db->execute("INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, InQty, Inprice, "
                           "InSum, ItemIndex) VALUES ('2024-03-01', 'JH24030100001', '进货入仓', :g, 'S1', :q, "
                           "2.5, :s, :i)",
                           {{":g", QString::fromLatin1(goods[i])}, {":q", qty[i]}, {":s", qty[i] * 2.5}, {":i", i + 1}});
        query.setSql("SELECT ItemIndex, GoodsId, InQty, InSum FROM GsInOutDlt ORDER BY ItemIndex");
        query.open();
        // The definitions must be in place before open(), and they repeat the query's four columns
        // by name and in order.
        mem.addFieldDef("ItemIndex", TFieldType::ftInteger);
        mem.addFieldDef("GoodsId", TFieldType::ftString, 20);
        mem.addFieldDef("InQty", TFieldType::ftFloat);
        mem.addFieldDef("InSum", TFieldType::ftCurrency);
        mem.open();
        // A wrong row count is fatal here: SetUp ends and the test body is not run on half-filled
        // data.
        ASSERT_EQ(mem.CopyRecords(&query, &mem, 0), 5);
        // Both cursors start on the first row, wherever the copying left them.
        mem.first();
        query.first();
    }

    test::AccountSetFixture fx;
    test::DialogScript script;
    // Needs fx.db, so it must stay declared below fx: members are built in this order and
    // destroyed in reverse.
    db::Query query{fx.db.get()};
    TQvMemTable mem;
};

} // namespace

TEST_F(MemTableShown, TheFooterGridEditsAMemoryTableAsItEditsARecordSet)
{
    // The casts give both elements one type, which the braced list needs. The memory table has its
    // own copy of the rows, so its pass starts again from 11 and 27.50 after the query's rows were
    // edited, added and deleted.
    for (db::DataSet* ds : {static_cast<db::DataSet*>(&query), static_cast<db::DataSet*>(&mem)}) {
        SCOPED_TRACE(ds == &mem ? "memory table" : "record set");
        // Declared before the grid so that it outlives the grid that points to it.
        db::DataSource source(ds);
        TDBGridEh grid;
        grid.resize(520, 260);
        grid.SetFooterRowCount(1);
        auto add = [&](const char* field) {
            TColumnEh* c = grid.Columns()->Add();
            c->SetFieldName(QString::fromLatin1(field));
            c->SetWidth(90);
            return c;
        };
        add("ItemIndex");
        TColumnEh* goods = add("GoodsId");
        goods->Footer()->SetValueType(TFooterValueType::fvtCount);
        TColumnEh* qty = add("InQty");
        qty->Footer()->SetValueType(TFooterValueType::fvtSum);
        TColumnEh* sum = add("InSum");
        sum->SetDisplayFormat(QStringLiteral("0.00"));
        sum->Footer()->SetValueType(TFooterValueType::fvtSum);
        int changes = 0;
        grid.OnSumListChanged = [&](TDBGridEh&) { ++changes; };
        grid.SetDataSource(&source);
        gridtest::showActive(grid);
        EXPECT_EQ(grid.GetFooterValue(0, qty), "11");
        EXPECT_EQ(grid.GetFooterValue(0, sum), "27.50");
        // One title row, five records and one footer row.
        EXPECT_EQ(grid.RowCount(), 1 + 5 + 1);

        // Drops the events raised while the grid was being connected and shown, so the next count
        // covers the edit alone.
        changes = 0;
        grid.SetSelectedIndex(qty->Index());
        gridtest::type("7");
        // Moving down leaves the edited row; the footer is read after that, when 11 - 3 + 7 has
        // become 15.
        gridtest::key(Qt::Key_Down);
        EXPECT_EQ(grid.GetFooterValue(0, qty), "15") << "3 became 7 through the grid";
        EXPECT_EQ(changes, 1);
        ds->first();
        EXPECT_DOUBLE_EQ(ds->fieldByName("InQty").asFloat(), 7);

        changes = 0;
        ds->append();
        ds->fieldByName("InQty").setAsFloat(10);
        // InSum is a stored value that the edit of InQty did not touch, so the footer goes from
        // 27.50 to 52.50 with these 25.
        ds->fieldByName("InSum").setAsFloat(25);
        ds->fieldByName("GoodsId").setAsString("G09");
        ds->post();
        EXPECT_EQ(changes, 3) << "one event for the new row and one per summed field";
        EXPECT_EQ(grid.GetFooterValue(0, goods), "6");
        EXPECT_EQ(grid.GetFooterValue(0, sum), "52.50");

        // Back to the row whose quantity is now 7; deleting it takes the sum from 25 to 18 and the
        // count from 6 to 5.
        ds->first();
        grid.setFocus();
        // The answer has to be queued before the key, because the deletion asks for confirmation
        // while the key is being handled.
        script.answer(QMessageBox::Ok);
        gridtest::key(Qt::Key_Delete);
        EXPECT_EQ(grid.GetFooterValue(0, qty), "18");
        EXPECT_EQ(grid.GetFooterValue(0, goods), "5");

        grid.OnTitleClick = [&](TQvColumn* c) { grid.SortByTitleClick(c); };
        // Cell columns are one ahead of the column's index, and row 0 is the title row.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(goods->Index() + 1, 0).center());
        ds->first();
        EXPECT_EQ(ds->fieldByName("GoodsId").asString(), "G01") << "sorted by a click on the title";
        EXPECT_EQ(grid.GetFooterValue(0, qty), "18");
    }
}

TEST_F(MemTableShown, AReportPrintsAMemoryTableAsItPrintsARecordSet)
{
    report::ReportTemplate t;
    report::ReportBand data;
    data.type = report::BandType::MasterData;
    data.name = QStringLiteral("MasterData1");
    data.height = 6;
    // Must equal the key under which prepare() receives the data set, and the prefix used in the
    // item expressions.
    data.dataSet = QStringLiteral("Rows");
    auto item = [](const QString& text, double x) {
        report::ReportItem i;
        i.text = text;
        i.name = QStringLiteral("T%1").arg(int(x));
        i.rect = QRectF(x, 0, 40, 5);
        return i;
    };
    data.items.append(item(QStringLiteral("[Rows.\"GoodsId\"]"), 0));
    data.items.append(item(QStringLiteral("[Rows.\"InQty\"]"), 40));
    report::ReportItem money = item(QStringLiteral("[Rows.\"InSum\"]"), 80);
    money.format = QStringLiteral("0.00");
    data.items.append(money);
    report::ReportBand summary;
    summary.type = report::BandType::ReportSummary;
    summary.name = QStringLiteral("Summary");
    summary.height = 6;
    // The second argument of SUM names the band whose rows are added up, so it has to match
    // data.name.
    summary.items.append(item(QStringLiteral("合计:[SUM(Rows.InSum, 'MasterData1')]"), 0));
    t.bands = {data, summary};
    auto texts = [&](db::DataSet* ds) {
        QStringList out;
        for (const report::PreparedPage& p : report::ReportEngine::prepare(t, {{QStringLiteral("Rows"), ds}}, {}).pages)
            out += p.texts();
        return out;
    };
    const QStringList fromQuery = texts(&query);
    // Three items for each of the five rows, and one summary text.
    EXPECT_EQ(fromQuery.size(), 5 * 3 + 1);
    EXPECT_EQ(texts(&mem), fromQuery);
    // Starting from the third row must still print all five, so the report cannot depend on where
    // the cursor stands.
    mem.setRecNo(3);
    EXPECT_EQ(texts(&mem), fromQuery);
    EXPECT_EQ(mem.recNo(), 3) << "printing does not move the cursor";
}
