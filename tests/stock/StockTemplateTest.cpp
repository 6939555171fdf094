// The template rows of the stock bill windows, one table over the six kinds: captions, tables,
// line layouts over the columns the window's lines really have, the masters' key rows, rights
// rows of both template users, the print format, the number prefix and the print views.

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "stock/StockBillKind.h"
#include "tests/support/TemplateRowsFixture.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

class StockTemplateTest : public test::TemplateRowsFixture {};

} // namespace

TEST_F(StockTemplateTest, EveryStockBillFindsItsCaptionTablesLayoutRightsFormatPrefixAndPrintView)
{
    // Each row pairs a bill kind with the caption and number prefix the template must hold; the
    // other expectations come from the kind's own fields. The captions include the spaces used to
    // widen them, so a trimmed caption would not match.
    const struct {
        const stock::StockBillKind& kind;
        const char* caption;
        const char* prefix;
    } windows[] = {
        {stock::kinds::Move(), "调 拨 单", "DB"},       {stock::kinds::OtherOut(), "其他出仓单", "QC"},
        {stock::kinds::OtherIn(), "其他入仓单", "QJ"},  {stock::kinds::MatOut(), "领料出仓单", "LC"},
        {stock::kinds::MatIn(), "退料入仓单", "LR"},     {stock::kinds::ProdIn(), "产品入仓单", "CR"},
        {stock::kinds::Check(), "盘  点  单", "PD"},    {stock::kinds::ChgPrice(), "调 价 单", "TJ"},
    };
    for (const auto& w : windows) {
        const stock::StockBillKind& k = w.kind;
        SCOPED_TRACE(k.ModuleCode.toStdString());
        EXPECT_EQ(rows("SELECT ModuleName FROM SystemModule WHERE ModuleCode = :m", {{":m", k.ModuleCode}}),
                  QStringList{QString::fromUtf8(w.caption)});
        // Sorting by IsMaster downwards puts the master table first, so the comparison also checks
        // which of the two is marked as master.
        EXPECT_EQ(rows("SELECT TableCode FROM ModuleTable WHERE ModuleCode = :m ORDER BY IsMaster DESC", {{":m", k.ModuleCode}}),
                  (QStringList{k.MasterTable, k.DetailTable}));
        // The result must be BillNo alone; a second key column in the template fails as much as
        // none.
        EXPECT_EQ(rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t AND IsKey = 1", {{":t", k.MasterTable}}),
                  QStringList{"BillNo"});
        // The master's layout is what the goods-bill browser lists: the master and the clerk's name.
        const QSet<QString> master = columnsOf("SELECT a.*, '' AS ClerkName FROM " + k.MasterTable + " a");
        // Names are compared in lower case, so the template may spell a column differently from
        // the table.
        for (const QString& c : rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t", {{":t", k.MasterTable}}))
            EXPECT_TRUE(master.contains(c.toLower())) << c.toStdString();
        const QStringList layout =
            rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t ORDER BY TableOrder", {{":t", k.DetailTable}});
        // The loop below passes on an empty layout, so a minimum size is asked for first.
        EXPECT_GE(layout.size(), 15);
        // The detail table alone lacks the goods' name, unit and model. The query joins them and
        // adds an empty StorageName, so that layout columns from outside the table are found too.
        // Only column names are read, so empty tables are enough.
        const QSet<QString> lines = columnsOf("SELECT d.*, g.Name AS GoodsName, g.Unit, g.Model, g.Standard, g.Unit1, "
                                              "g.QtyRate, '' AS StorageName FROM " +
                                              k.DetailTable + " d LEFT JOIN Goods g ON g.Id = d.GoodsId");
        for (const QString& c : layout) EXPECT_TRUE(lines.contains(c.toLower())) << c.toStdString();
        // The two menu levels are split by a slash, but RAdd and RRun are joined without one, so
        // "√⊙" is two fields. A duplicate row for a user would lengthen the list and fail.
        for (const char* user : {"000000", "Admin"})
            EXPECT_EQ(rows("SELECT Sortmst || '/' || Sortdlt || '/' || RAdd || RRun FROM UserModule "
                           "WHERE UseCode = :u AND ModuleId = :m",
                           {{":u", user}, {":m", k.ModuleCode}}),
                      QStringList{"进销存/库存管理/√⊙"})
                << user;
        // The code of the print format is the report class followed by 1, and it must be the sole
        // format of its class.
        EXPECT_EQ(rows("SELECT ReportCode FROM Reportbill WHERE ReportClass = :c", {{":c", k.ReportClass}}),
                  QStringList{k.ReportClass + "1"});
        // BillCode holds the name of the master table, not the module code.
        EXPECT_EQ(rows("SELECT BillType FROM BillType WHERE BillCode = :t", {{":t", k.MasterTable}}),
                  QStringList{QString::fromLatin1(w.prefix)});
        const QSet<QString> view = columnsOf("SELECT * FROM " + k.PrintView);
        for (const char* c : {"BillNo", "ItemIndex", "GoodsId", "GoodsName", "Unit", "Standard", "Barcode", "Quantity",
                              "Price", "Sums", "Dates"})
            EXPECT_TRUE(view.contains(QString::fromLatin1(c).toLower())) << c;
        // A transfer prints both its storages, under numbered names; the other kinds have one.
        // These names are already in lower case, as the set holds them.
        const QStringList storages =
            k.isTransfer() ? QStringList{"storagename1", "storagename2"} : QStringList{"storagename"};
        for (const QString& c : storages) EXPECT_TRUE(view.contains(c)) << c.toStdString();
    }
    // The material queries read the returns under either spelling.
    EXPECT_EQ(rows("SELECT count(*) FROM QueryMatin"), QStringList{"0"});
}
