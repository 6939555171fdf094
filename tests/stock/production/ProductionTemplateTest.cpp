// The template rows of the recipe and the assembly bill, one table over both windows: caption,
// master and base line table as the bill base finds them, the masters' key rows, line layouts
// over the columns the grids really have (the assembly bill's upper grid too), rights rows of
// both template users, the print format, the number prefix and the assembly bill's print views.

#include "framework/layouts/ModuleMetadata.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "tests/support/TemplateRowsFixture.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

class ProductionTemplateTest : public test::TemplateRowsFixture {};

} // namespace

TEST_F(ProductionTemplateTest, TheRecipeAndTheAssemblyBillFindTheirTablesLayoutsRightsFormatsAndPrefixes)
{
    const struct {
        const char* module;
        const char* caption;
        const char* master;
        const char* lines;
        QStringList grids; // every line layout of the window
        const char* prefix;
    } windows[] = {
        {"FrmBillMix", "成品配料单", "GoodsMix", "DetailGsMix", {"DetailGsMix"}, "PL"},
        {"FrmBillComb", "组 拆 单", "GoodsComb", "DetailComb2", {"DetailComb2", "DetailComb1"}, "ZC"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.module);
        const QString module = QString::fromLatin1(w.module);
        EXPECT_EQ(rows("SELECT ModuleName FROM SystemModule WHERE ModuleCode = :m", {{":m", module}}),
                  QStringList{QString::fromUtf8(w.caption)});
        EXPECT_EQ(framework::ModuleTableCode(db(), module, true), w.master);
        EXPECT_EQ(framework::ModuleTableCode(db(), module, false), w.lines);
        EXPECT_EQ(rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t AND IsKey = 1", {{":t", w.master}}),
                  QStringList{"BillNo"});
        const QSet<QString> master = columnsOf(QStringLiteral("SELECT * FROM ") + w.master);
        for (const QString& c : rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t", {{":t", w.master}}))
            EXPECT_TRUE(master.contains(c.toLower())) << c.toStdString();
        for (const QString& grid : w.grids) {
            const QStringList layout =
                rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t ORDER BY TableOrder", {{":t", grid}});
            EXPECT_GE(layout.size(), 15) << grid.toStdString();
            const QSet<QString> lines = columnsOf("SELECT d.*, g.Name AS GoodsName, g.Unit, g.Model, g.Standard, g.Unit1, "
                                                  "g.QtyRate, '' AS StorageName FROM " +
                                                  grid + " d LEFT JOIN Goods g ON g.Id = d.GoodsId");
            for (const QString& c : layout) EXPECT_TRUE(lines.contains(c.toLower())) << grid.toStdString() << " " << c.toStdString();
        }
        for (const char* user : {"000000", "Admin"})
            EXPECT_EQ(rows("SELECT Sortmst || '/' || Sortdlt || '/' || RAdd || RRun FROM UserModule "
                           "WHERE UseCode = :u AND ModuleId = :m",
                           {{":u", user}, {":m", module}}),
                      QStringList{"进销存/库存管理/√⊙"})
                << user;
        EXPECT_EQ(rows("SELECT ReportCode FROM Reportbill WHERE ReportClass = :c", {{":c", w.master}}),
                  QStringList{QString::fromLatin1(w.master) + "1"});
        EXPECT_EQ(rows("SELECT BillType FROM BillType WHERE BillCode = :t", {{":t", w.master}}),
                  QStringList{QString::fromLatin1(w.prefix)});
    }
    for (const char* view : {"QueryCombIn", "QueryCombOut"}) {
        const QSet<QString> columns = columnsOf(QStringLiteral("SELECT * FROM ") + view);
        for (const char* c : {"BillNo", "ItemIndex", "GoodsId", "GoodsName", "Unit", "Standard", "Barcode", "Quantity",
                              "Price", "Sums", "Dates", "StorageName"})
            EXPECT_TRUE(columns.contains(QString::fromLatin1(c).toLower())) << view << " " << c;
    }
}
