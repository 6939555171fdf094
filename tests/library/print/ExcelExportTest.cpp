/*
 * Builds a grid over three stock rows, exports it to an Excel workbook and checks the file as read
 * back by xlsx2csv. The fixture fills the table, opens the query and sets up four columns, one of
 * them hidden, with a footer of sums. Each test sets up the dialog script before it exports,
 * because the path of the finished workbook is afterwards taken from the last box the script
 * recorded.
 */
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "library/print/export/GridSnapshots.h"
#include "library/print/export/QvExcelExport.h"
#include "platform/db/Query.h"
#include "platform/office/ExcelGridExport.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestInstallation.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class ExcelExportTest : public ::testing::Test, public test::AccountSetFixture {
protected:
    void SetUp() override
    {
        // The folder is a static setting that outlives the fixture, so TearDown sets it back to an
        // empty string.
        office::ExcelGridExport::setExportFolder(exports.path());
        // The quantities add up to 2 + 3.25 - 1 = 4.25, the footer sum expected below, and the
        // negative row checks that signs survive.
        db->execute("insert into GoodsStock (GoodsId, StorageNo, Quantity, CostSum) values "
                    "('001', '总仓', 2, 5.5), ('A-2', '门市', 3.25, 10), ('B3', '总仓', -1, -2.5)");
        q.setSql("select GoodsId, StorageNo, Quantity, CostSum from GoodsStock order by Id");
        q.open();
        grid.SetDataSource(&source);
        const struct {
            const char* field;
            const char* title;
            bool visible;
        } cols[] = {{"GoodsId", "商品编码", true}, {"StorageNo", "仓库", false}, {"Quantity", "数量", true},
                    {"CostSum", "金额", true}};
        for (const auto& c : cols) {
            auto* col = static_cast<qv::TColumnEh*>(grid.Columns()->Add());
            col->SetFieldName(c.field);
            col->Title()->SetCaption(QString::fromUtf8(c.title));
            col->SetVisible(c.visible);
            if (QString(c.field) != "GoodsId") {
                col->SetDisplayFormat("0.00");
                col->Footer()->SetValueType(qv::TFooterValueType::fvtSum);
            }
        }
        grid.SetFooterRowCount(1);
        static_cast<qv::TColumnEh*>(grid.Columns()->GetColumn(0))->Footer()->SetValueType(qv::TFooterValueType::fvtStaticText);
        static_cast<qv::TColumnEh*>(grid.Columns()->GetColumn(0))->Footer()->SetValue(QStringLiteral("合计:"));
    }

    // The exported workbook read back by Debian's xlsx2csv.
    QStringList exportedRows(test::DialogScript& script)
    {
        // The script must already have recorded the export's box, since last() needs a non-empty
        // list. The box text is a file URL, hence the conversion to a local path.
        const QString path = QUrl(script.shown().last().text).toLocalFile();
        QProcess p;
        p.start("xlsx2csv", {path});
        p.waitForFinished(30000);
        // Blank lines are dropped, so row indexes count non-empty lines only, with the header at
        // 0.
        return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    void TearDown() override { office::ExcelGridExport::setExportFolder(QString()); }

    // Members are destroyed in reverse order, so the grid goes before its data source and the
    // source before its query.
    QTemporaryDir exports;
    db::Query q{db.get()};
    db::DataSource source{&q};
    qv::TDBGridEh grid;
};

} // namespace

TEST_F(ExcelExportTest, TheWorkbookHoldsWhatTheGridShows)
{
    test::DialogScript script;
    script.external();
    qv::TQvExcelExport exporter;
    ASSERT_TRUE(exporter.ExportGrid(grid));
    const QStringList rows = exportedRows(script);
    // One header and three records make four lines; a footer line may follow. The assertion stops
    // the test before rows[3] could run out of range.
    ASSERT_GE(rows.size(), 4);
    EXPECT_EQ(rows[0], QStringLiteral("商品编码,数量,金额"));
    // Numbers are stored as numbers (shown with two decimals); a numeric-looking code stays text.
    EXPECT_EQ(rows[1], "001,2,5.5");
    EXPECT_EQ(rows[3], "B3,-1,-2.5");
    EXPECT_EQ(q.recNo(), 1); // the cursor did not move
}

TEST_F(ExcelExportTest, TheFooterGridExportsItsTitleAndFooterRows)
{
    // Grid indexes count the hidden StorageNo column, so Quantity is 2 here but 1 in the snapshot,
    // which leaves hidden columns out.
    grid.SortByTitleClick(grid.Columns()->GetColumn(2));
    const office::GridSnapshot snap = qv::SnapshotOf(grid);
    EXPECT_EQ(snap.columns[1].title, QStringLiteral("数量")); // no sort mark
    ASSERT_EQ(snap.footerRows.size(), 1);
    EXPECT_EQ(snap.footerRows[0].value(0).toString(), QStringLiteral("合计:"));
    EXPECT_EQ(snap.footerRows[0].value(1).toString(), "4.25");

    test::DialogScript script;
    script.external();
    qv::TQvExcelExport exporter;
    ASSERT_TRUE(exporter.ExportGridEh(QStringLiteral("库存"), QStringLiteral("制表人"), grid));
    const QStringList rows = exportedRows(script);
    EXPECT_TRUE(rows.first().startsWith(QStringLiteral("库存"))) << rows.join('|').toStdString();
    // The whole line is searched for rather than indexed, as the title click and the extra title
    // row make its position differ from the plain export.
    EXPECT_TRUE(rows.contains(QStringLiteral("B3,-1,-2.5"))) << rows.join('|').toStdString();
    EXPECT_TRUE(rows.join('\n').contains(QStringLiteral("制表人"))) << rows.join('|').toStdString();
}
