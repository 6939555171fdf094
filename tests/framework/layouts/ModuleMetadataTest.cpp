/*
 * These tests check how a stored grid layout is read, filtered by session rights and saved back,
 * and how a module's caption, tables and key column are looked up. The fixture puts its own rows
 * into TableStructure before each test, and codes() reduces what LayoutColumns returns to the
 * column codes in their order. The session flags are read when LayoutColumns runs, so a test sets
 * them before it asks for columns. SaveLayout changes the same rows, and its effect is checked
 * both through LayoutColumns and by direct queries.
 */
#include "framework/layouts/ModuleMetadata.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

using namespace framework;

namespace
{

class ModuleMetadataTest : public ::testing::Test, public test::SessionFixture
{
protected:
    void SetUp() override
    {
        // Rows already stored under these codes would mix with the ones below and upset the exact
        // lists the tests expect.
        db().execute(
            "delete from TableStructure where TableCode in ('TstLayout', 'DetailGsM', 'Goods2')");
        // Unit is inserted before Unit1 but has the higher order, so a result in insertion order
        // fails. Id1 is shown but not visible and Hidden is visible but not shown, so the three
        // filters give three different lists.
        const struct {
            const char* table;
            const char* code;
            int order;
            int visible, show;
        } rows[] = {
            {"TstLayout", "Unit", 2, 1, 1},     {"TstLayout", "Unit1", 1, 1, 1},
            {"TstLayout", "Id", 3, 1, 1},       {"TstLayout", "Id1", 4, 0, 1},
            {"TstLayout", "Hidden", 5, 1, 0},   {"DetailGsM", "Price", 1, 1, 1},
            {"DetailGsM", "Quantity", 2, 1, 1},
        };
        // The width is 60 plus the order, so every column of one table has its own: Unit1 with
        // order 1 gets 61.
        for (const auto& r : rows)
            db().execute("insert into TableStructure (TableCode, ColumnsCode, ColumnsName, "
                         "ColumnsLength, TableOrder, "
                         "IsVisible, isshow) values (:t, :c, :c || '列', :w, :o, :v, :s)",
                         {{":t", r.table},
                          {":c", r.code},
                          {":w", 60 + r.order},
                          {":o", r.order},
                          {":v", r.visible},
                          {":s", r.show}});
    }
    QStringList codes(const QString& table, LayoutFilter filter)
    {
        QStringList out;
        for (const LayoutColumn& c : LayoutColumns(db(), table, filter))
            out << c.code;
        return out;
    }
};

} // namespace

TEST_F(ModuleMetadataTest, FiltersOfTheGridFamilies)
{
    // Unit1 is listed only while this flag is on; the next test turns it off.
    core::Session().AcctSettings.IsOtherUnit = true;
    EXPECT_EQ(codes("TstLayout", LayoutFilter::Visible),
              QStringList({"Unit1", "Unit", "Id", "Hidden"}));
    EXPECT_EQ(codes("TstLayout", LayoutFilter::VisibleAndShown),
              QStringList({"Unit1", "Unit", "Id"}));
    EXPECT_EQ(codes("TstLayout", LayoutFilter::Shown), QStringList({"Unit1", "Unit", "Id", "Id1"}));
    // Columns whose codes share a prefix keep their own titles and widths.
    const QList<LayoutColumn> cols = LayoutColumns(db(), "TstLayout", LayoutFilter::Shown);
    EXPECT_EQ(cols[1].title, QStringLiteral("Unit列"));
    EXPECT_EQ(cols[0].width, 61);
    EXPECT_TRUE(codes("NoSuchLayout", LayoutFilter::Visible).isEmpty());
}

TEST_F(ModuleMetadataTest, CostAndSecondUnitColumnsAreDecidedPerSessionWithoutTouchingTheRows)
{
    core::Session().AcctSettings.IsOtherUnit = false;
    core::Session().ShowCostColumns = false;
    EXPECT_EQ(codes("TstLayout", LayoutFilter::Visible), QStringList({"Unit", "Id", "Hidden"}));
    // Price has both flags set in its row, so only the session can have removed it.
    EXPECT_EQ(codes("DetailGsM", LayoutFilter::VisibleAndShown), QStringList({"Quantity"}));
    EXPECT_EQ(codes("DetailGsM", LayoutFilter::Shown),
              QStringList({"Quantity"})); // not even offered
    // Another session with the right sees them: nothing was written.
    core::Session().ShowCostColumns = true;
    EXPECT_EQ(codes("DetailGsM", LayoutFilter::VisibleAndShown),
              QStringList({"Price", "Quantity"}));
    // Hidden is the one row inserted with isshow 0. Had Price or Unit1 been left out by writing to
    // its row, the count would be higher.
    EXPECT_EQ(db().scalar("select count(*) from TableStructure where isshow=0").toInt(), 1);
}

TEST_F(ModuleMetadataTest, SavingALayoutNumbersTheShownColumnsAndKeepsTheOthers)
{
    core::Session().AcctSettings.IsOtherUnit = true;
    // Numbers follow the position in this list: Id 1, Unit 2, NotInLayout 3, Unit1 4. A code
    // without a row uses up its number but adds no column.
    SaveLayout(db(), "TstLayout", {{"Id", 120}, {"Unit", 90}, {"NotInLayout", 50}, {"Unit1", 70}});
    // Unit1 now shares number 4 with Id1, which the grid did not show.
    EXPECT_EQ(codes("TstLayout", LayoutFilter::Shown), QStringList({"Id", "Unit", "Unit1", "Id1"}));
    const QList<LayoutColumn> cols = LayoutColumns(db(), "TstLayout", LayoutFilter::Shown);
    EXPECT_EQ(cols[0].width, 120);
    EXPECT_EQ(cols[0].order, 1);
    EXPECT_EQ(cols[3].order, 4); // "NotInLayout" took number 3
    // Hidden was not in the saved list, so it keeps the order 5 it was inserted with.
    EXPECT_EQ(db().scalar("select TableOrder from TableStructure where TableCode='TstLayout' and "
                          "ColumnsCode='Hidden'")
                  .toInt(),
              5);
}

TEST_F(ModuleMetadataTest, ModuleCaptionsTablesAndKeys)
{
    db().execute("insert into SystemModule values ('FrmTst', '测试模块')");
    db().execute("insert into ModuleTable (ModuleCode, TableCode, IsMaster) values ('FrmTst', "
                 "'TstDetail', 0), "
                 "('FrmTst', 'TstMaster', 1)");
    // Two columns are marked as key, yet KeyColumn returns a single code: Id, whose order is 3
    // against 4 for Id1.
    db().execute("update TableStructure set IsKey=1 where TableCode='TstLayout' and ColumnsCode in "
                 "('Id', 'Id1')");
    // The module code is found regardless of case.
    EXPECT_EQ(ResolveModule(db(), "frmtst").moduleName, QStringLiteral("测试模块"));
    EXPECT_FALSE(ResolveModule(db(), "FrmNone").found);
    // Leaving out the last argument gives the same table as passing false, the row with IsMaster
    // 0.
    EXPECT_EQ(ModuleTableCode(db(), "FrmTst"), "TstDetail");
    EXPECT_EQ(ModuleTableCode(db(), "FrmTst", true), "TstMaster");
    EXPECT_EQ(ModuleTableCode(db(), "FrmTst", false), "TstDetail");
    EXPECT_EQ(KeyColumn(db(), "TstLayout"), "Id");
    EXPECT_TRUE(KeyColumn(db(), "DetailGsM").isEmpty());
}
