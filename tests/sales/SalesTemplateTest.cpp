// The template rows of the sales windows: captions, tables, layouts over the columns their
// queries really have, rights rows of both template users, the print formats, the return's
// finder and the saved queries QueryOutOrder, QueryMix and QueryOutBack.

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "tests/sales/support/SalesData.h"
#include "tests/support/TemplateRowsFixture.h"

#include <QSet>
#include <tuple>
#include <gtest/gtest.h>

namespace {

// Compares the template rows that describe the sales and order windows with the columns the
// database really returns. rows() reads the result of a statement as a list of texts, and
// columnsOf() gives the lower-case column names of a statement, so neither check needs any bills.
// Most cases are tables of names: a layout is read from TableStructure and each of its columns is
// looked up among those of its source. The last test is the exception, as it inserts bills and
// checks the order of the rows.
class SalesTemplateTest : public test::TemplateRowsFixture {};

} // namespace

TEST_F(SalesTemplateTest, EveryWindowFindsItsCaptionTablesLayoutRightsAndFormat)
{
    // Each row pairs a window with the statement its layout is shown over. The bill and order
    // statements join Goods and Storage, so that GoodsName and StorageName can be matched like the
    // columns of the detail table; the report reads the saved query QueryOutDlt directly.
    const struct {
        const char* module;
        const char* caption;
        const char* layout;
        const char* source; // the statement whose columns the layout shows
        const char* sortmst;
        const char* sortdlt;
    } windows[] = {
        {"FrmBillOut", "销售出仓单", "DetailGsO",
         "SELECT d.*, g.Name AS GoodsName, g.Unit, g.Model, g.Standard, g.Factory, g.Brand, g.Unit1, g.QtyRate, "
         "g.Barcode, s.Name AS StorageName FROM DetailGsO d LEFT JOIN Goods g ON g.Id = d.GoodsId "
         "LEFT JOIN Storage s ON s.Id = d.StorageNo",
         "进销存", "销售管理"},
        {"FrmOutGoodsDlt", "商品销售明细", "QryOutGoodsDlt", "SELECT * FROM QueryOutDlt", "查帐", "销售报表"},
        {"FrmBillOutT", "销售退货单", "DetailGsOutT",
         "SELECT d.*, g.Name AS GoodsName, g.Unit, g.Model, g.Standard, g.Factory, g.Brand, g.Unit1, g.QtyRate, "
         "g.Barcode, s.Name AS StorageName FROM DetailGsOutT d LEFT JOIN Goods g ON g.Id = d.GoodsId "
         "LEFT JOIN Storage s ON s.Id = d.StorageNo",
         "进销存", "销售管理"},
        {"FrmOrderIn", "采购订单", "DetailInOrder",
         "SELECT d.*, g.Name AS GoodsName, g.Unit, g.Model, g.Standard, g.Factory, g.Brand, g.Unit1, g.QtyRate, "
         "g.Barcode, s.Name AS StorageName FROM DetailInOrder d LEFT JOIN Goods g ON g.Id = d.GoodsId "
         "LEFT JOIN Storage s ON s.Id = d.StorageNo",
         "进销存", "进货管理"},
        {"FrmOrderOut", "销售订单", "DetailOutOrder",
         "SELECT d.*, g.Name AS GoodsName, g.Unit, g.Model, g.Standard, g.Factory, g.Brand, g.Unit1, g.QtyRate, "
         "g.Barcode, s.Name AS StorageName FROM DetailOutOrder d LEFT JOIN Goods g ON g.Id = d.GoodsId "
         "LEFT JOIN Storage s ON s.Id = d.StorageNo",
         "进销存", "销售管理"},
    };
    for (const auto& w : windows) {
        // Comparing with a list of one entry fails on a missing module row and on a doubled one
        // alike.
        EXPECT_EQ(rows("SELECT ModuleName FROM SystemModule WHERE ModuleCode = :m", {{":m", w.module}}),
                  QStringList{QString::fromUtf8(w.caption)}) << w.module;
        const QStringList layout = rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t ORDER BY TableOrder",
                                        {{":t", w.layout}});
        // Without a lower bound an empty layout would pass, because the loop over its columns
        // would have nothing to check.
        EXPECT_GE(layout.size(), 10) << w.module;
        const QSet<QString> have = columnsOf(w.source);
        // The check goes one way: each layout column must exist in the source, but the source may
        // return columns the layout does not show. Both sides are in lower case, so spelling such
        // as Notqty or NotQty makes no difference.
        for (const QString& c : layout) EXPECT_TRUE(have.contains(c.toLower())) << w.module << ": " << c.toStdString();
        // Both template users need exactly one rights row per window, filed under the same main
        // and sub group.
        for (const char* user : {"000000", "Admin"})
            EXPECT_EQ(rows("SELECT Sortmst || '/' || Sortdlt FROM UserModule WHERE UseCode = :u AND ModuleId = :m",
                           {{":u", user}, {":m", w.module}}),
                      QStringList{QString::fromUtf8(w.sortmst) + '/' + QString::fromUtf8(w.sortdlt)})
                << w.module << " " << user;
    }
    // IsMaster DESC puts the header table first, so the expected pair reads header, then lines.
    EXPECT_EQ(rows("SELECT TableCode FROM ModuleTable WHERE ModuleCode = 'FrmBillOut' ORDER BY IsMaster DESC"),
              (QStringList{"GoodsOut", "DetailGsO"}));
    // One key column and no more: a second column marked IsKey would make the list longer and
    // fail.
    EXPECT_EQ(rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = 'GoodsOut' AND IsKey = 1"), QStringList{"BillNo"});
    EXPECT_EQ(rows("SELECT ReportCode FROM Reportbill WHERE ReportClass = 'GoodsOut'"), QStringList{"GoodsOut1"});
    // The same two letters open the numbers given to saved sales bills, as in XS24031500001.
    EXPECT_EQ(rows("SELECT BillType FROM BillType WHERE BillCode = 'GoodsOut'"), QStringList{"XS"});
    // The return has its own tables, print format and bill letters, and gets the same four checks
    // as the sale.
    EXPECT_EQ(rows("SELECT TableCode FROM ModuleTable WHERE ModuleCode = 'FrmBillOutT' ORDER BY IsMaster DESC"),
              (QStringList{"GoodsOutT", "DetailGsOutT"}));
    EXPECT_EQ(rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = 'GoodsOutT' AND IsKey = 1"), QStringList{"BillNo"});
    EXPECT_EQ(rows("SELECT ReportCode FROM Reportbill WHERE ReportClass = 'GoodsOutT'"), QStringList{"GoodsOutT1"});
    EXPECT_EQ(rows("SELECT BillType FROM BillType WHERE BillCode = 'GoodsOutT'"), QStringList{"XT"});
    // The two orders differ only in names, so they share one loop; each tuple holds the window,
    // its header and line tables and the bill letters.
    for (const auto& [module, master, detail, prefix] :
         {std::tuple{"FrmOrderIn", "GoodsInOrder", "DetailInOrder", "JD"},
          std::tuple{"FrmOrderOut", "GoodsOutOrder", "DetailOutOrder", "XD"}}) {
        EXPECT_EQ(rows("SELECT TableCode FROM ModuleTable WHERE ModuleCode = :m ORDER BY IsMaster DESC", {{":m", module}}),
                  (QStringList{master, detail}));
        EXPECT_EQ(rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t AND IsKey = 1", {{":t", master}}),
                  QStringList{"BillNo"});
        // The format is named after the header table with a 1 added, as in GoodsInOrder1.
        EXPECT_EQ(rows("SELECT ReportCode FROM Reportbill WHERE ReportClass = :t", {{":t", master}}),
                  QStringList{QString::fromLatin1(master) + "1"});
        EXPECT_EQ(rows("SELECT BillType FROM BillType WHERE BillCode = :t", {{":t", master}}), QStringList{prefix});
        // Orders carry the stock flag the audit writes on every goods bill.
        EXPECT_TRUE(columnsOf(QStringLiteral("SELECT * FROM ") + master).contains("isrk")) << master;
    }
    // The finder of the return: its two lists over the columns its statements read of QueryOutDlt.
    const struct {
        const char* layout;
        const char* source;
    } finder[] = {
        {"FindOutBill", "SELECT DISTINCT Dates, BillNo, Client, ClientName, TotalSum, OriginalNo FROM QueryOutDlt"},
        {"FindOutBillDlt", "SELECT 0 AS IsSelect, Id AS OutLineId, GoodsId, GoodsName, Unit, Model, Standard, StorageNo, "
                           "NotBackQty AS Quantity, Price, Rebate, TaxRate, NotBackSum AS Sums, Factory, Brand, Unit1, "
                           "QtyRate FROM QueryOutDlt"},
    };
    // A finder layout is held against the names its statement gives out, aliases included:
    // NotBackQty is found as Quantity and NotBackSum as Sums.
    for (const auto& f : finder) {
        const QStringList layout = rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t ORDER BY TableOrder",
                                        {{":t", f.layout}});
        // The bill list has only six source columns, so the lower bound is smaller than for the
        // windows; it still catches an empty layout.
        EXPECT_GE(layout.size(), 5) << f.layout;
        const QSet<QString> have = columnsOf(f.source);
        for (const QString& c : layout) EXPECT_TRUE(have.contains(c.toLower())) << f.layout << ": " << c.toStdString();
    }
    // From here on the lists name the columns that must be there. Further columns in a query do no
    // harm, but renaming or dropping a listed one fails with its name.
    const QSet<QString> back = columnsOf("SELECT * FROM QueryOutBack");
    for (const char* c : {"BillNo", "ItemIndex", "GoodsId", "GoodsName", "Unit", "Quantity", "Price", "Sums", "StorageName",
                          "ClientName", "Dates"})
        EXPECT_TRUE(back.contains(QString::fromLatin1(c).toLower())) << "QueryOutBack." << c;
    // The columns the sales windows read of the saved queries.
    const QSet<QString> dlt = columnsOf("SELECT * FROM QueryOutDlt");
    // NotBackQty and NotBackSum are not listed because the finder statements above already select
    // them, and would fail if they were gone.
    for (const char* c : {"Dates", "BillNo", "Client", "ClientSort", "GoodsId", "Barcode", "GoodsName", "SortCode",
                          "Operationer", "StorageNo", "Supplier", "Model", "Standard", "Brand", "ClientName",
                          "OperationerName", "Department", "Unit", "Factory", "Quantity", "Sums", "TaxSums", "BackQty",
                          "BackSum", "Price", "CostSum"})
        EXPECT_TRUE(dlt.contains(QString::fromLatin1(c).toLower())) << "QueryOutDlt." << c;
    // The spelling in the list may differ from the query's, since each name is lowered before the
    // lookup.
    const QSet<QString> order = columnsOf("SELECT * FROM QueryOutOrder");
    for (const char* c : {"isSelect", "GoodsId", "GoodsName", "Unit", "Model", "Standard", "Quantity", "Notqty", "Price",
                          "Sums", "Rebate", "TaxRate", "StorageNo", "StorageName", "Factory", "Brand", "Unit1", "QtyRate",
                          "QtyUnit", "BeQuantity", "Dates", "Client"})
        EXPECT_TRUE(order.contains(QString::fromLatin1(c).toLower())) << "QueryOutOrder." << c;
    // QueryMix must give the bill fields and the goods and storage names together, as one row per
    // line is read from it.
    const QSet<QString> mix = columnsOf("SELECT * FROM QueryMix");
    for (const char* c : {"BillNo", "GoodsId", "Quantity", "Price", "Sums", "StorageNo", "StorageName", "Remarks",
                          "GoodsName", "Unit", "Standard", "Model", "Factory", "Barcode", "Brand", "Unit1", "QtyRate"})
        EXPECT_TRUE(mix.contains(QString::fromLatin1(c).toLower())) << "QueryMix." << c;
}

TEST_F(SalesTemplateTest, SalesLinesComeInDateOrder)
{
    // Unlike the test above, this one needs goods and a client for its bills, so the sales data is
    // installed first.
    test::InstallSalesData(db());
    db().execute("insert into GoodsOut (BillNo, Dates, Client) values ('XS2', '2024-03-02', 'C1'), ('XS1', '2024-03-05', 'C1')");
    // The lines go in as XS1, XS2, and the bill numbers sort the same way. Only the dates, 2 March
    // for XS2 and 5 March for XS1, put XS2 first.
    db().execute("insert into DetailGsO (BillNo, ItemIndex, GoodsId, Quantity) values ('XS1', 1, 'A1', 1), ('XS2', 1, 'A1', 2)");
    // The statement has no ORDER BY, so the order has to come from QueryOutDlt itself.
    EXPECT_EQ(rows("SELECT BillNo FROM QueryOutDlt"), (QStringList{"XS2", "XS1"}));
}
