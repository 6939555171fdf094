/*
 * Checks that the layout and rights data of an account set agree with each other and with the real
 * tables. The path followed is from a window's code to its caption and layout, from the layout to
 * its columns, and from those to the fields of the table or view behind it. The tests only read,
 * so they need no data of their own and no particular order.
 */
#include "platform/db/Statement.h"
#include "tests/support/TestInstallation.h"

#include <QSet>
#include <gtest/gtest.h>

namespace
{

class BaseDataTemplateTest : public ::testing::Test, public test::AccountSetFixture
{
protected:
    // Returns the first result column as text, in the order the query gives. Queries without ORDER
    // BY are used here only where one row is expected, where a set is built or where the rows are
    // just looped over.
    QStringList column(const QString& sql, const db::Params& params = {})
    {
        db::Statement st(*db, sql);
        st.bindAll(params);
        QStringList out;
        while (st.step())
            out << st.value(0).toString();
        return out;
    }
    bool hasColumn(const QString& table, const QString& name)
    {
        // Compared without regard to case, as SQL column names are, so a layout may spell a field
        // differently from the table.
        for (const db::ColumnInfo& c : db->columns(table))
            if (c.name.compare(name, Qt::CaseInsensitive) == 0) return true;
        return false;
    }
};

// Ties a window to the data it needs. Layout and source are separate because several pickers have
// a layout of their own over shared rows: FindGoods shows QueryGoods, and FindSupplier shows
// Client.
struct Module {
    const char* code;
    const char* caption;
    // The TableCode under which the columns are stored in TableStructure; it needn't be the name
    // of a real table.
    const char* layout;
    const char* source; // the table or view whose rows the layout shows
};

// A window added here is covered by the first test without further code. FrmFindDepartment uses
// the Department layout too, so that layout is checked twice.
const Module modules[] = {
    {"FrmGoodsData", "商品资料", "Goods", "Goods"},
    {"FrmClientData", "往来单位", "Client", "Client"},
    {"FrmStorageData", "仓库资料", "Storage", "Storage"},
    {"FrmDepartmentData", "部门资料", "Department", "Department"},
    {"FrmOperationerData", "员工资料", "Operationer", "Operationer"},
    {"FrmGoodsSort", "商品分类", "GoodsSort", "GoodsSort"},
    {"FrmClientSort", "单位分类", "ClientSort", "ClientSort"},
    {"FrmSupplierSort", "供应商分类", "SupplierSort", "SupplierSort"},
    {"FrmFindGoods", "选择商品", "FindGoods", "QueryGoods"},
    {"FrmFindGoodsA", "选择商品", "FindGoodsA", "QueryGoods"},
    {"FrmFindClient", "选择客户", "FindClient", "Client"},
    {"FrmFindSupplier", "选择供应商", "FindSupplier", "Client"},
    {"FrmFindCliSup", "选择往来单位", "FindCliSup", "Client"},
    {"FrmFindStorage", "选择仓库编码", "FindStorage", "Storage"},
    {"FrmFindDepartment", "选择部门", "Department", "Department"},
    {"FrmFindOperationer", "选择员工", "FindOperationer", "Operationer"},
};

} // namespace

TEST_F(BaseDataTemplateTest, EveryWindowFindsItsCaptionTableAndColumns)
{
    for (const Module& m : modules) {
        const std::string code = m.code;
        // Comparing with a list of one also fails when the module is missing or entered twice.
        EXPECT_EQ(
            column("SELECT ModuleName FROM SystemModule WHERE ModuleCode = :m", {{":m", m.code}}),
            QStringList({QString::fromUtf8(m.caption)}))
            << code;
        EXPECT_EQ(
            column("SELECT TableCode FROM ModuleTable WHERE ModuleCode = :m", {{":m", m.code}}),
            QStringList({QString::fromLatin1(m.layout)}))
            << code;

        const QStringList keys =
            column("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t AND IsKey = 1",
                   {{":t", m.layout}});
        // The three layouts ending in "Sort" are keyed by sKey, the others by Id. GoodsSort
        // therefore expects sKey, while FindGoods expects Id.
        const QString keyColumn = QString::fromLatin1(m.layout).endsWith(u"Sort")
                                      ? QStringLiteral("sKey")
                                      : QStringLiteral("Id");
        EXPECT_EQ(keys, QStringList({keyColumn})) << code;

        // every column names a field the window's rows have (the goods picker adds its tick
        // and its stock quantity), titles and print aliases are set, aliases are distinct
        const QStringList codes = column(
            "SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t ORDER BY TableOrder",
            {{":t", m.layout}});
        // An empty layout would pass the loop below without checking anything, so it ends the test
        // here.
        ASSERT_FALSE(codes.isEmpty()) << code;
        for (const QString& c : codes) {
            if (QString::fromLatin1(m.layout) == u"FindGoodsA" &&
                (c == u"IsSelect" || c == u"Quantity"))
                continue;
            EXPECT_TRUE(hasColumn(m.source, c)) << code << " " << c.toStdString();
        }
        // Counts the faulty rows and expects none. IFNULL is needed because a null title compared
        // with '' isn't true in SQL and would go unnoticed.
        EXPECT_EQ(db->scalar("SELECT count(*) FROM TableStructure WHERE TableCode = :t AND "
                             "(IFNULL(ColumnsName, '') = '' OR IFNULL(ColumnsNameb, '') = '' OR "
                             "ColumnsLength <= 0)",
                             {{":t", m.layout}})
                      .toInt(),
                  0)
            << code;
        // A repeated alias makes the set smaller than the list: A, B, A gives 2 against 3. The
        // aliases serve as field names in the print data, where a name must lead to one column.
        const QStringList aliases = column(
            "SELECT ColumnsNameb FROM TableStructure WHERE TableCode = :t", {{":t", m.layout}});
        EXPECT_EQ(QSet<QString>(aliases.begin(), aliases.end()).size(), aliases.size()) << code;
        // Two columns with the same TableOrder would have no defined order between them.
        const QStringList orders = column(
            "SELECT TableOrder FROM TableStructure WHERE TableCode = :t", {{":t", m.layout}});
        EXPECT_EQ(QSet<QString>(orders.begin(), orders.end()).size(), orders.size()) << code;
    }
}

TEST_F(BaseDataTemplateTest, TheTreesNameColumnIsTheirFirstVisibleColumn)
{
    for (const char* layout : {"GoodsSort", "ClientSort", "SupplierSort"}) {
        // The key must be sKey even though the column seen first is another one, so code can't
        // take the first visible column for the key.
        EXPECT_EQ(column("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t AND IsKey = 1",
                         {{":t", layout}}),
                  QStringList({"sKey"}));
        EXPECT_EQ(
            column("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t AND IsVisible = 1 "
                   "ORDER BY TableOrder LIMIT 1",
                   {{":t", layout}}),
            QStringList({"SortName"}));
    }
}

TEST_F(BaseDataTemplateTest, TheConditionBuilderOffersOnlyKnownInputKinds)
{
    // Columns without an input kind are left out by the IFNULL test, and only the five lists are
    // looked at. A new kind in one of them fails here.
    const QStringList kinds =
        column("SELECT DISTINCT ColumnsType FROM TableStructure WHERE "
               "TableCode IN ('Goods', 'Client', 'Storage', 'Department', 'Operationer') "
               "AND IFNULL(ColumnsType, '') <> '' ORDER BY 1");
    EXPECT_EQ(kinds, QStringList({"ComboBox", "Edit", "SpeedEdit"}));
    // a category is matched by its key, and a name list needs the table's names
    EXPECT_EQ(column("SELECT TableCode || '.' || ColumnsCode FROM TableStructure WHERE ColumnsType "
                     "= 'SpeedEdit' "
                     "ORDER BY 1"),
              QStringList({"Client.SortCode", "Goods.SortCode"}));
    // The TableCode is used directly as a table name, so a combo box column is accepted only in a
    // layout named after a real table or view that has a Name field.
    for (const QString& table :
         column("SELECT DISTINCT TableCode FROM TableStructure WHERE ColumnsType = 'ComboBox'"))
        EXPECT_TRUE(hasColumn(table, "Name")) << table.toStdString();
}

TEST_F(BaseDataTemplateTest, TheTemplateUsersHoldEveryRightOnTheLists)
{
    for (const char* user : {"Admin", "000000"}) {
        // other subsystems add their own lists behind the five goods-side ones
        EXPECT_EQ(column("SELECT ModuleId FROM UserModule WHERE UseCode = :u AND Sortmst = "
                         "'基础资料' ORDER BY OrderId",
                         {{":u", user}})
                      .mid(0, 5),
                  QStringList({"FrmGoodsData", "FrmClientData", "FrmDepartmentData",
                               "FrmOperationerData", "FrmStorageData"}))
            << user;
        // Counts the list rows that lack one of the nine rights and expects 0. A missing row would
        // give 0 as well, but the ordered comparison above has already required the five modules
        // to be there.
        EXPECT_EQ(
            db->scalar(
                  "SELECT count(*) FROM UserModule WHERE UseCode = :u AND Sortmst = '基础资料' AND "
                  "ModuleId IN ('FrmGoodsData', 'FrmClientData', 'FrmDepartmentData', "
                  "'FrmOperationerData', 'FrmStorageData') AND NOT "
                  "(RBrow = '√' AND RAdd = '√' AND REdit = '√' AND RDelete = '√' AND RPrint = '√' "
                  "AND RRun = '√' AND RFace = '√' AND RCheck = '√' AND RReCheck = '√')",
                  {{":u", user}})
                .toInt(),
            0)
            << user;
    }
}
