// The template rows of the receipt and payment windows and their advance settlements: captions, tables, key, layouts over the
// columns their grids really have, rights rows of both template users, number prefixes, print
// formats, and the saved queries of open bills with the columns the windows read.

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "tests/support/TemplateRowsFixture.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Compares the seeded template rows with literal expectations and with the columns that real
// queries return. Each test walks a table of window rows and starts from the module code: it leads
// to the caption, the rights and the layout tables, and the table codes lead on to key, layout,
// prefix and print format. Results are compared as whole lists, so a missing row fails just as a
// surplus one does. The shown tests only read, so they need no order among themselves. Layout
// names are lowercased before they are looked up in a column set, which makes that comparison
// independent of case.
class MoneyTemplateTest : public test::TemplateRowsFixture {};

} // namespace

TEST_F(MoneyTemplateTest, EveryWindowFindsItsCaptionTablesLayoutRightsPrefixAndFormat)
{
    // The receipt window and its advance settlement share master, detail, prefix and view, and so
    // do the two payment windows. A change to the GoodsGet rows therefore shows up under two
    // module codes.
    const struct {
        const char* module;
        const char* caption;
        const char* master;
        const char* detail;
        const char* prefix;
        const char* view;
        const char* partner;
    } windows[] = {
        {"FrmFundGet", "收款单", "GoodsGet", "DetailGet", "SK", "QueryGetNot", "Client"},
        {"FrmFundPay", "付款单", "GoodsPay", "DetailPay", "FK", "QueryPayNot", "Supplier"},
        {"FrmFundGet1", "预收款对单结算", "GoodsGet", "DetailGet", "SK", "QueryGetNot", "Client"},
        {"FrmFundPay1", "预付款对单结算", "GoodsPay", "DetailPay", "FK", "QueryPayNot", "Supplier"},
    };
    for (const auto& w : windows) {
        const QString m = QString::fromLatin1(w.module);
        EXPECT_EQ(rows("SELECT ModuleName FROM SystemModule WHERE ModuleCode = :m", {{":m", m}}),
                  QStringList{QString::fromUtf8(w.caption)})
            << w.module;
        // The expected list has an order, so IsMaster must sort the master table ahead of the
        // detail table.
        EXPECT_EQ(rows("SELECT TableCode FROM ModuleTable WHERE ModuleCode = :m ORDER BY IsMaster DESC", {{":m", m}}),
                  (QStringList{w.master, w.detail}))
            << w.module;
        // A single expected entry also rules out a second key column on the master table.
        EXPECT_EQ(rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t AND IsKey = 1", {{":t", w.master}}),
                  QStringList{"FundBillNo"})
            << w.module;
        const QStringList layout = rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t AND isshow = 1 "
                                        "ORDER BY TableOrder",
                                        {{":t", w.detail}});
        // Only the first eight columns are fixed, in this order; the layout may go on after them.
        // On a shorter layout mid() returns what there is, so the comparison fails without reading
        // past the end.
        EXPECT_EQ(layout.mid(0, 8), (QStringList{"BillNo", "Dates", "TotalSum", "DecSum", "BePay", "NotPay", "ThisPay",
                                                 "ThisDecSum"}))
            << w.module;
        const QSet<QString> have = columnsOf(QStringLiteral("SELECT * FROM %1").arg(w.detail));
        // Covers the columns after the eighth as well: a grid column that the detail table lacks
        // is reported by name.
        for (const QString& c : layout) EXPECT_TRUE(have.contains(c.toLower())) << w.module << ": " << c.toStdString();
        // The six rights and the group are joined into one string, so one comparison covers seven
        // columns. In SQL a NULL in any of them makes the whole result NULL, which cannot match.
        // Here RRun is the one right that holds ⊙.
        for (const char* user : {"000000", "Admin"})
            EXPECT_EQ(rows("SELECT RBrow || RAdd || REdit || RDelete || RPrint || RRun || Sortmst FROM UserModule "
                           "WHERE UseCode = :u AND ModuleId = :m",
                           {{":u", user}, {":m", m}}),
                      QStringList{QStringLiteral("√√√√√⊙财务")})
                << w.module << " " << user;
        // The prefix hangs on the master table and not on the module, so both receipt windows
        // number with SK.
        EXPECT_EQ(rows("SELECT BillType FROM BillType WHERE BillCode = :t", {{":t", w.master}}),
                  QStringList{w.prefix});
        // The print format's code is the table name with 1 appended, GoodsGet1 for GoodsGet.
        EXPECT_EQ(rows("SELECT ReportCode FROM Reportbill WHERE ReportClass = :t", {{":t", w.master}}),
                  QStringList{QString::fromLatin1(w.master) + "1"});
        // The partner column differs by view: QueryGetNot must offer Client, QueryPayNot Supplier.
        const QSet<QString> view = columnsOf(QStringLiteral("SELECT * FROM %1").arg(w.view));
        for (const char* c : {w.partner, "BillNo", "Dates", "TotalSum", "DecSum", "PaySum"})
            EXPECT_TRUE(view.contains(QString::fromLatin1(c).toLower())) << w.view << "." << c;
    }
    // The finder's layout names columns of its list.
    const QSet<QString> list = columnsOf("SELECT m.*, m.PaySum AS TotalSum, '' AS ClientName, '' AS ClerkName "
                                         "FROM GoodsGet m");
    // Besides GoodsGet's own columns the layout may name TotalSum, ClientName and ClerkName,
    // because the query above adds them as aliases.
    for (const QString& c : rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = 'FindFundBill'"))
        EXPECT_TRUE(list.contains(c.toLower())) << c.toStdString();
}

// The account list and the money base data: the lists under "基础资料", the pickers with no right
// that applies.
TEST_F(MoneyTemplateTest, TheAccountListAndTheMoneyBaseDataFindTheirCaptionLayoutAndRights)
{
    // Layout and source are separate because a picker has a layout of its own over the list's
    // table: FindFare lays out the columns of Fare.
    const struct {
        const char* module;
        const char* caption;
        const char* layout;
        const char* source;
        const char* rights; // RBrow RAdd REdit RDelete RPrint RRun and the group
    } modules[] = {
        {"FrmAccountData", "现金银行设置", "FirstAccount", "FirstAccount", "√√√√√√基础资料"},
        {"FrmFareData", "费用设置", "Fare", "Fare", "√√√√√√基础资料"},
        {"FrmBriefSetData", "摘要设置", "BriefSet", "BriefSet", "√√√√√√基础资料"},
        {"FrmOtherTypeData", "其他收支设置", "OtherType", "OtherType", "√√√√√√基础资料"},
        {"FrmPayModeData", "币种汇率", "MoneySort", "MoneySort", "√√√√√√基础资料"},
        {"FrmFindFare", "选择费用设置", "FindFare", "Fare", "⊙⊙⊙⊙⊙⊙"},
        {"FrmFindBrief", "选择摘要设置", "FindBrief", "BriefSet", "⊙⊙⊙⊙⊙⊙"},
        {"FrmFindOtherType", "选择收支设置", "FindOtherType", "OtherType", "⊙⊙⊙⊙⊙⊙"},
    };
    for (const auto& m : modules) {
        SCOPED_TRACE(m.module);
        const QString module = QString::fromLatin1(m.module);
        EXPECT_EQ(rows("SELECT ModuleName FROM SystemModule WHERE ModuleCode = :m", {{":m", module}}),
                  QStringList{QString::fromUtf8(m.caption)});
        // No ORDER BY is needed, since each of these modules has exactly one table.
        EXPECT_EQ(rows("SELECT TableCode FROM ModuleTable WHERE ModuleCode = :m", {{":m", module}}),
                  QStringList{QString::fromLatin1(m.layout)});
        EXPECT_EQ(rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t AND IsKey = 1",
                       {{":t", QString::fromLatin1(m.layout)}}),
                  QStringList{"Id"});
        // The columns come from the source table, as a picker's layout code such as FindBrief is
        // not the table it reads.
        const QSet<QString> have = columnsOf(QStringLiteral("SELECT * FROM %1").arg(m.source));
        const QStringList layout = rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t",
                                        {{":t", QString::fromLatin1(m.layout)}});
        // Without this an empty layout would pass, because the loop below would have nothing to
        // check.
        ASSERT_FALSE(layout.isEmpty());
        for (const QString& c : layout) EXPECT_TRUE(have.contains(c.toLower())) << c.toStdString();
        // For the pickers the expected string ends after six ⊙, so their Sortmst has to be an
        // empty string; a NULL there would turn the whole concatenation into NULL.
        for (const char* user : {"000000", "Admin"})
            EXPECT_EQ(rows("SELECT RBrow || RAdd || REdit || RDelete || RPrint || RRun || Sortmst FROM UserModule "
                           "WHERE UseCode = :u AND ModuleId = :m",
                           {{":u", user}, {":m", module}}),
                      QStringList{QString::fromUtf8(m.rights)})
                << user;
    }
}
