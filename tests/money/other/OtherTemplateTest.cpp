// The template rows of the item-line money bills and the bank bill: captions, tables, keys, line
// layouts over the columns their grids really have, rights rows of both template users, number
// prefixes, print formats and the finders' layouts over the columns of their lists.

#include "money/other/FindOtherBillQuery.h"
#include "money/other/OtherBillKind.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "tests/support/TemplateRowsFixture.h"

#include <QSet>
#include <gtest/gtest.h>

using money::OtherBillKind;

namespace {

// Checks the seeded template rows that the item-line bills and the bank bill depend on, by
// querying them and comparing whole result lists. One test walks every kind in
// OtherBillKind::All(), taking the expected table, layout and report names from the kind itself,
// then checks the bank bill's rows by literal name. Lists are compared in order, so a missing,
// extra or misplaced row fails. A kind added to All() is covered without a change here.
class OtherTemplateTest : public test::TemplateRowsFixture {};

} // namespace

TEST_F(OtherTemplateTest, EveryWindowFindsItsCaptionTablesLayoutRightsPrefixAndFormat)
{
    for (const OtherBillKind* k : OtherBillKind::All()) {
        const std::string name = k->ModuleCode.toStdString();
        EXPECT_EQ(rows("SELECT count(*) FROM SystemModule WHERE ModuleCode = :m", {{":m", k->ModuleCode}}),
                  QStringList{"1"})
            << name;
        // Sorting by IsMaster descending puts the master table first, so swapped roles fail as
        // well as wrong names.
        EXPECT_EQ(rows("SELECT TableCode FROM ModuleTable WHERE ModuleCode = :m ORDER BY IsMaster DESC",
                       {{":m", k->ModuleCode}}),
                  (QStringList{k->MasterTable, k->DetailTable}))
            << name;
        EXPECT_EQ(rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t AND IsKey = 1", {{":t", k->MasterTable}}),
                  QStringList{"FundBillNo"})
            << name;
        // Only shown columns count, in TableOrder, so a reordered layout fails too.
        const QStringList layout = rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t AND isshow = 1 "
                                        "ORDER BY TableOrder",
                                        {{":t", k->LineLayout}});
        EXPECT_EQ(layout, (QStringList{"FareId", "Brief", "ItemSum"})) << name;
        // The layout is also held against the real detail table, since a layout row can name a
        // column the table lacks. Names are compared in lower case.
        const QSet<QString> have = columnsOf(QStringLiteral("SELECT * FROM %1").arg(k->DetailTable));
        for (const char* c : {"fundbillno", "itemindex", "fareid", "brief", "itemsum"})
            EXPECT_TRUE(have.contains(c)) << name << ": " << c;
        // Six rights and the menu group are joined into one string: five √, then ⊙ for RRun, then
        // 财务. One comparison thus covers all seven columns, and a second row for the same user
        // would fail it.
        for (const char* user : {"000000", "Admin"})
            EXPECT_EQ(rows("SELECT RBrow || RAdd || REdit || RDelete || RPrint || RRun || Sortmst FROM UserModule "
                           "WHERE UseCode = :u AND ModuleId = :m",
                           {{":u", user}, {":m", k->ModuleCode}}),
                      QStringList{QStringLiteral("√√√√√⊙财务")})
                << name << " " << user;
        // A kind without a prefix of its own needs exactly one BillType row under its master
        // table; the four values are checked after the loop.
        if (k->Prefix.isEmpty())
            EXPECT_EQ(rows("SELECT count(*) FROM BillType WHERE BillCode = :t", {{":t", k->MasterTable}}), QStringList{"1"})
                << name;
        EXPECT_EQ(rows("SELECT ReportCode FROM Reportbill WHERE ReportClass = :t", {{":t", k->ReportClass}}),
                  QStringList{k->ReportClass + "1"})
            << name;
    }
    // These values start the bill numbers, as FY does in FY24031500001, and come back sorted by
    // value, not in the order of the IN list.
    EXPECT_EQ(rows("SELECT BillType FROM BillType WHERE BillCode IN ('GoodsFare', 'GoodsIncome', 'GoodsOutcome', "
                   "'GoodsBank') ORDER BY BillType"),
              (QStringList{"FY", "QS", "QZ", "YH"}));
    EXPECT_EQ(rows("SELECT ModuleName FROM SystemModule WHERE ModuleCode = 'FrmOtherBank'"),
              QStringList{QStringLiteral("银行存取款")});
    for (const char* user : {"000000", "Admin"})
        EXPECT_EQ(rows("SELECT count(*) FROM UserModule WHERE UseCode = :u AND ModuleId = 'FrmOtherBank'", {{":u", user}}),
                  QStringList{"1"});
    EXPECT_EQ(rows("SELECT ReportCode FROM Reportbill WHERE ReportClass = 'GoodsBank'"), QStringList{"GoodsBank1"});

    // The finders' layouts name columns of their lists.
    const struct {
        const char* layout;
        // FindOtherBill is listed twice because one layout serves lists over two master tables, so
        // its columns must exist in both.
        const char* table;
    } finders[] = {{"FindOtherBill", "GoodsFare"}, {"FindOtherBill", "GoodstzAcct"}, {"FindBankBill", "GoodsBank"}};
    for (const auto& f : finders) {
        const QSet<QString> list = columnsOf(money::OtherFinderSql(f.table));
        for (const QString& c : rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t", {{":t", f.layout}}))
            EXPECT_TRUE(list.contains(c.toLower())) << f.layout << "/" << f.table << ": " << c.toStdString();
    }
}
