// The saved queries the query windows read: each provides the columns its windows select, filter
// and group on; every stored bill counts (a reversed bill and its red copy cancel); amounts are
// never NULL and grouped texts never NULL; the retail value rounds through the layer's RoundEven;
// the stock bills' line views carry every column of their line tables (the bill prints find a
// new one); and a month of purchase, transfer or material-issue lines is read through the bills'
// date index.

#include "framework/bases/QueryConditions.h"
#include "platform/db/Statement.h"
#include "queries/purchase/uQryInGoods.h"
#include "queries/purchase/uQryInGoodsDlt.h"
#include "queries/stock/uQryMatOutGoods.h"
#include "queries/stock/uQryMatOutGoodsZ.h"
#include "queries/stock/uQryMoveGoods.h"
#include "tests/support/Rows.h"
#include "tests/support/TemplateRowsFixture.h"
#include "tests/support/TestServer.h"

#include <QSet>

namespace {

class SavedQueriesTest : public test::TemplateRowsFixture {
protected:
    // A NULL result reads as 0, so a sum over no rows looks the same as amounts that cancel. A
    // test that expects 0 needs another check that rows are there.
    double number(const QString& sql) { return db().scalar(sql).toDouble(); }
};

// Makes a lower-case set from a blank-separated list. A name given twice counts once, and the
// blank at the end of a list adds no empty name.
QSet<QString> names(const char* list)
{
    QSet<QString> out;
    for (const QString& n : QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts)) out.insert(n.toLower());
    return out;
}

// What the purchase condition dialog filters on.
const char* const PurchaseFilters =
    "Dates BillNo OriginalNo Supplier SupplierName GoodsId Barcode GoodsName SortCode Operationer "
    "OperationerName StorageNo StorageName Model Standard Brand ";

// What the sales condition dialog filters on.
const char* const SalesFilters =
    "Dates BillNo Client ClientSort GoodsId Barcode GoodsName SortCode Operationer StorageNo Supplier Model Standard "
    "Brand ";

// What the stock-movement, production and material dialogs filter on.
const char* const StockFilters = "Dates BillNo OriginalNo GoodsId Barcode GoodsName SortCode Model Standard Brand ";

// The line views of the stock bills with their master and line tables.
struct StockLineView {
    const char* view;
    // BillNo has to be unique in this table, as the tests insert with ON CONFLICT (BillNo).
    const char* master;
    // No two entries share a line table, so a view shows just the lines its own turn of a loop has
    // stored.
    const char* lines;
};
// GoodsComb is the master of both QueryCombIn and QueryCombOut. A test that stores the same bill
// numbers for each entry meets them there a second time, which is why its insert into the master
// has to tolerate a conflict.
const StockLineView StockLineViews[] = {
    {"QueryMove", "GoodsMove", "DetailGsM"},         {"QueryOtherOut", "GoodsOtherOut", "DetailOtherOut"},
    {"QueryOtherIn", "GoodsOtherIn", "DetailOtherIn"}, {"QueryMatOut", "GoodsMatOut", "DetailMatOut"},
    {"QueryMatIn", "GoodsMatIn", "DetailMatIn"},     {"QueryProdin", "GoodsProdIn", "DetailProdIn"},
    {"QueryCombIn", "GoodsComb", "DetailComb2"},     {"QueryCombOut", "GoodsComb", "DetailComb1"},
    {"QueryCheck", "GoodsCheck", "DetailGsC"},       {"Querychgprice", "GoodsChgPrice", "DetailChgPrice"},
};

struct SavedQueryCase {
    const char* name;
    // A QString, because a filter list and further names are joined with +. The filter lists end
    // in a blank so that "Brand " and "Id" stay two names and do not become "BrandId".
    QString columns; // lower case compared; the windows' reads after the filters
};

} // namespace

// Reads the column names each view returns and looks up every listed name among them. The check
// goes one way: a view may have more columns than its entry lists, but a listed one that is
// missing fails with its name.
TEST_F(SavedQueriesTest, EachSavedQueryHasTheColumnsItsWindowsRead)
{
    // The entries are kept by hand. When a window starts to read another column, add it to the
    // entry of its view, or this test will not notice the column being dropped.
    const SavedQueryCase cases[] = {
        {"QueryInDlt", QString::fromLatin1(PurchaseFilters) +
                           "Id ItemIndex Quantity Price Sums TaxSums BackQty BackSum Department Unit Factory SingleSums"},
        {"QueryInBack", QString::fromLatin1(PurchaseFilters) + "Id ItemIndex Quantity Price Sums TaxSums Department Unit"},
        {"QueryInOrder", QString::fromLatin1(PurchaseFilters) + "Id ItemIndex Quantity BeQuantity Price Sums NotQty"},
        {"QueryBuyBack", QString::fromLatin1(PurchaseFilters) +
                             "Unit Factory Tel Contact PostCode TaxNo BankNo InQty InSum BackQty BackSum DecSum QtyUnit"},
        {"QuerySupPrice", "Id Supplier SupplierName GoodsId GoodsName SortCode Model Standard Unit InDate Price"},
        {"QueryOutDlt", QString::fromLatin1(SalesFilters) + "Id ItemIndex ClientName OperationerName Department Unit Factory "
                                                            "Quantity Price Sums TaxSums BackQty BackSum BCostsum CostSum "
                                                            "OriginalNo StorageName"},
        {"QueryOutBack", QString::fromLatin1(SalesFilters) + "Id ItemIndex ClientName OperationerName Department Unit "
                                                             "Quantity Price Sums TaxSums OldBillNo StorageName"},
        {"QueryOutOrder", QString::fromLatin1(SalesFilters) + "Id ItemIndex ClientName OperationerName Quantity BeQuantity "
                                                              "Notqty Price Sums"},
        {"QuerySaleBack", QString::fromLatin1(SalesFilters) + "Id ClientName Unit Factory Tel Contact PostCode TaxNo BankNo "
                                                              "OperationerName OriginalNo OutQty OutSum BackQty BackSum "
                                                              "DecSum TotalSum QtyUnit"},
        {"QueryOperationer", "Dates BillNo Client ClientName Operationer OperationerName SaleSum PaySum NotPaySum BackSum "
                             "CostSum GraspSum"},
        // The month closing reads Dates, Quantity, Sums, BackQty, BackSum, CostSum and BCostsum.
        {"QueryOutGain", QString::fromLatin1(SalesFilters) + "Id ItemIndex OriginalNo Unit Factory ClientName "
                                                             "OperationerName StorageName Quantity Sums BackQty BackSum "
                                                             "CostSum BCostsum"},
        {"QueryMove", QString::fromLatin1(StockFilters) +
                          "StorageNo1 StorageName1 StorageNo2 StorageName2 Department Clerk ClerkName Id ItemIndex "
                          "Quantity Sums"},
        {"QueryOtherOut", QString::fromLatin1(StockFilters) + "StorageNo StorageName TypeOut Department Clerk ClerkName"},
        {"QueryOtherIn", QString::fromLatin1(StockFilters) + "StorageNo StorageName TypeIn Department Clerk ClerkName"},
        {"QueryCheck", QString::fromLatin1(StockFilters) + "StorageNo StorageName Quantity1 Quantity2 Quantity Sums"},
        {"Querychgprice", QString::fromLatin1(StockFilters) + "StorageNo StorageName Quantity Sums"},
        {"QueryCombIn", QString::fromLatin1(StockFilters) + "StorageNo StorageName Department Operationer OperationerName"},
        {"QueryCombOut", QString::fromLatin1(StockFilters) + "StorageNo StorageName Department Operationer OperationerName"},
        {"QueryProdin", QString::fromLatin1(StockFilters) + "StorageNo StorageName Department Clerk ClerkName"},
        {"QueryMatIn", QString::fromLatin1(StockFilters) + "StorageNo StorageName Department Clerk ClerkName"},
        {"QueryMatOut", QString::fromLatin1(StockFilters) + "StorageNo StorageName Department Clerk ClerkName Factory "
                                                           "Unit1 QtyRate QtyUnit Quantity Sums"},
        // The money line queries and the money-bill browser's bank bills.
        {"QueryGet", "Id Dates FundBillNo BillNo Client Name PaySum ThisDecSum TotalSum AccountNo ClerkName Remarks"},
        {"QueryPay", "Id Dates FundBillNo BillNo Supplier Name PaySum ThisDecSum TotalSum AccountNo ClerkName Remarks"},
        {"QueryFare", "Id Dates FundBillNo Clerk ClerkName FareId ItemSum Department Brief AccountNo Remarks"},
        {"QueryIncome", "Id Dates FundBillNo Clerk ClerkName FareId Itemsum Itemsumz Brief AccountNo Department Remarks"},
        {"QueryBank", "FundBillNo Dates Sums AccountNo1 AccountNo2 Clerk ClerkName OriginalNo Operator Remarks Checkstr "
                      "IsRed Confirms ChongNo"},
    };
    for (const SavedQueryCase& c : cases) {
        // The select asks for no rows with WHERE 0 = 1, since only the column names matter, so no
        // data is needed.
        SCOPED_TRACE(c.name);
        // Names compare without case: the view is found by any spelling.
        const QSet<QString> shown = columnsOf(QStringLiteral("SELECT * FROM %1 WHERE 0 = 1").arg(QString::fromLatin1(c.name).toUpper()));
        // names gives lower-case names and shown is compared as it comes, so columnsOf has to
        // return lower case too.
        for (const QString& column : names(c.columns.toLatin1().constData()))
            EXPECT_TRUE(shown.contains(column)) << column.toStdString();
    }
}

// Stores purchase bills with hardly anything filled in and asks the views, column by column,
// whether the value is NULL. The views have to supply a value both for amounts stored as NULL and
// for texts that would come from a supplier, goods or storage row that does not exist.
TEST_F(SavedQueriesTest, AmountsAreNeverNullAndNamesAreEmptyWhereNothingIsNamed)
{
    // A line whose bill names no supplier, salesman or department, of goods and a storage the
    // set does not know, with its amounts left NULL.
    db().execute("INSERT INTO GoodsIn (BillNo, Dates) VALUES ('JH24031500009', '2024-03-09')");
    // Since GX and SX are not known to the set, a view that joined goods or storage with an inner
    // join would lose this line altogether.
    db().execute("INSERT INTO DetailGsIn (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, Sums, TaxSums, BackQty, BackSum) "
                 "VALUES ('JH24031500009', 1, 'GX', 'SX', NULL, NULL, NULL, NULL, NULL)");
    db().execute("INSERT INTO GoodsInT (BillNo, Dates) VALUES ('JT24031500009', '2024-03-09')");
    db().execute("INSERT INTO DetailGsInT (BillNo, ItemIndex, GoodsId, Quantity, Sums) VALUES ('JT24031500009', 1, 'GX', NULL, NULL)");
    db().execute("INSERT INTO GoodsInOrder (BillNo, Dates) VALUES ('JD24031500009', '2024-03-09')");
    // In SQL 4 - NULL is NULL, so BeQuantity has to count as 0. The outstanding NotQty is then 4 -
    // 0 = 4, which the last check of this test reads.
    db().execute("INSERT INTO DetailInOrder (BillNo, ItemIndex, GoodsId, Quantity, BeQuantity) VALUES ('JD24031500009', 1, 'GX', 4, NULL)");
    const struct {
        const char* view;
        const char* columns;
    } cases[] = {
        {"QueryInDlt", "Quantity Sums TaxSums BackQty BackSum SingleSums SupplierName OperationerName Department GoodsName "
                       "Unit Model Standard Factory Brand StorageName"},
        {"QueryInBack", "Quantity Sums TaxSums SupplierName OperationerName Department GoodsName StorageName"},
        {"QueryInOrder", "Quantity BeQuantity NotQty SupplierName OperationerName Department GoodsName"},
        {"QueryBuyBack", "InQty InSum BackQty BackSum DecSum SupplierName Tel Contact PostCode TaxNo BankNo OperationerName "
                         "Department GoodsName Unit Model Standard Factory"},
    };
    for (const auto& c : cases)
        for (const QString& column : QString::fromLatin1(c.columns).split(u' ')) {
            // IS NULL gives 0 or 1 for each row, so the result does not depend on the type of the
            // column.
            const QStringList values = rows(QStringLiteral("SELECT %1 IS NULL FROM %2").arg(column, QString::fromLatin1(c.view)));
            // Exactly one "0" is expected, which also proves that the view shows a row: an empty
            // view would give an empty list and fail.
            EXPECT_EQ(values, QStringList{"0"}) << c.view << "." << column.toStdString();
        }
    EXPECT_EQ(number("SELECT NotQty FROM QueryInOrder"), 4);
}

// Stores a bill and its reversal, each naming the other in ChongNo, with opposite amounts: 5 and
// -5, 20 and -20, 1 and -1. Both have to appear in the views, so that a sum over them comes to
// zero without any filter on reversed bills.
TEST_F(SavedQueriesTest, EveryStoredBillCountsSoAReversedBillAndItsRedCopyCancel)
{
    // The price gives the lines retail values of 9 * 5 = 45 and 9 * -5 = -45, so the sum of
    // SingleSums cancels real amounts and is not just 0 + 0.
    db().execute("INSERT INTO Goods (Id, Name, SinglePrice) VALUES ('G1', '螺丝', 9)");
    db().execute("INSERT INTO GoodsIn (BillNo, Dates, Supplier, DecSum, ChongNo) VALUES "
                 "('JH24030100001', '2024-03-01', 'K1', 2, 'JH24030200001'), "
                 "('JH24030200001', '2024-03-02', 'K1', -2, 'JH24030100001')");
    // Only the second bill is marked red. A view that left red bills out would show one line and a
    // quantity of 5.
    db().execute("UPDATE GoodsIn SET isRed = 1 WHERE BillNo = 'JH24030200001'");
    db().execute("INSERT INTO DetailGsIn (BillNo, ItemIndex, GoodsId, Quantity, Sums, TaxSums) VALUES "
                 "('JH24030100001', 1, 'G1', 5, 20, 1), ('JH24030200001', 1, 'G1', -5, -20, -1)");
    // The count is needed beside the sums, which would read 0 for an empty view as well.
    EXPECT_EQ(rows("SELECT count(*) FROM QueryInDlt"), QStringList{"2"});
    for (const char* sum : {"Quantity", "Sums", "TaxSums", "SingleSums"})
        EXPECT_EQ(number(QStringLiteral("SELECT sum(%1) FROM QueryInDlt").arg(QString::fromLatin1(sum))), 0) << sum;
    EXPECT_EQ(number("SELECT sum(Sums) FROM QueryInDlt"), 0);
    EXPECT_EQ(number("SELECT sum(InSum) FROM QueryBuyBack"), 0);
    // DecSum is stored on the bill and not on its lines; here 2 and -2 cancel.
    EXPECT_EQ(number("SELECT sum(DecSum) FROM QueryBuyBack"), 0);
}

// The retail value is Quantity times SinglePrice, rounded to the number of decimals in AcctInfo.
// 0.125 is the case that tells the rules apart: half to even gives 0.12, half away from zero would
// give 0.13. 0.175 gives 0.18 under both.
TEST_F(SavedQueriesTest, TheRetailValueOfALineRoundsHalvesToEvenAtTheSetsDecimals)
{
    // The quantities below make the products 2.5 * 0.05 = 0.125 and 3.5 * 0.05 = 0.175. The first
    // check needs the set to start with two decimals.
    db().execute("INSERT INTO Goods (Id, Name, SinglePrice) VALUES ('G1', '螺丝', 0.05)");
    db().execute("INSERT INTO GoodsIn (BillNo, Dates) VALUES ('JH24030100001', '2024-03-01')");
    db().execute("INSERT INTO DetailGsIn (BillNo, ItemIndex, GoodsId, Quantity) VALUES "
                 "('JH24030100001', 1, 'G1', 2.5), ('JH24030100001', 2, 'G1', 3.5)");
    // 0.125 and 0.175 to two decimals: halves go to the even neighbour.
    EXPECT_EQ(rows("SELECT SingleSums FROM QueryInDlt ORDER BY ItemIndex"), (QStringList{"0.12", "0.18"}));
    // The lines stay as they are; the view rounds when it is read, so the new setting shows in the
    // next select.
    db().execute("UPDATE AcctInfo SET SumDeci = 1");
    // 0.125 and 0.175 to one decimal: no half, the nearer neighbour.
    EXPECT_EQ(rows("SELECT SingleSums FROM QueryInDlt ORDER BY ItemIndex"), (QStringList{"0.1", "0.2"}));
}

// Takes the statement built from each window's description for one month and reads the database's
// plan for it instead of its rows. The plan has to name the date index and must not scan a bill
// table from end to end, which would grow slower with every bill stored.
TEST_F(SavedQueriesTest, AMonthOfPurchaseLinesIsReadThroughTheDateIndex)
{
    // EXPLAIN QUERY PLAN and the wording of its steps are SQLite's own, so the check makes sense
    // only there.
    SKIP_QUERY_PLAN_ON_SERVER();
    const db::Condition month = framework::conditions::DateRange(QDate(2024, 3, 1), QDate(2024, 3, 31));
    for (const framework::QueryDescription* d : {&queries::TFrmINGoodsDlt::Description(), &queries::TFrmINGoods::Description()}) {
        SCOPED_TRACE(d->module.toStdString());
        db::Params params;
        // QueryStatement returns the SQL and fills params with the values for its placeholders.
        // The two belong together, so the same params are bound to the plan statement below.
        const QString sql = framework::QueryStatement(*d, month, &params);
        db::Statement plan(db(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        plan.bindAll(params);
        // Column 3 of a plan row is the text of the step, such as "SEARCH m USING INDEX
        // GoodsIn_Dates (Dates>? AND Dates<?)".
        QStringList steps;
        while (plan.step()) steps << plan.value(3).toString();
        // The steps are joined so that one search covers the whole plan and a failure prints all
        // of it. The wording looked for is exact: a step that reads "USING COVERING INDEX" would
        // not match.
        const QString all = steps.join(u'\n');
        // The loop after this check compares the first two words of each step, so "SCAN m" fails
        // whatever follows it. m and d are listed beside the table names because a plan names a
        // table by its alias where it has one.
        EXPECT_TRUE(all.contains(QStringLiteral("USING INDEX GoodsIn_Dates"))) << all.toStdString();
        // The co-routine of the view is scanned; the bill tables are only searched.
        for (const QString& step : steps)
            for (const char* table : {"GoodsIn", "DetailGsIn", "m", "d"})
                EXPECT_NE(step.section(u' ', 0, 1), QStringLiteral("SCAN ") + QString::fromLatin1(table)) << all.toStdString();
    }
}

// Here the expected names come from the line table itself and not from a list, so a column added
// to a table but not to its view fails without any change to this test.
TEST_F(SavedQueriesTest, EachStockLineViewHasEveryColumnOfItsLineTable)
{
    for (const StockLineView& v : StockLineViews) {
        SCOPED_TRACE(v.view);
        const QSet<QString> shown = columnsOf(QStringLiteral("SELECT * FROM %1 WHERE 0 = 1").arg(QString::fromLatin1(v.view)));
        // The table gives its names as declared, so they are put in lower case to match the set.
        for (const db::ColumnInfo& c : db().columns(QString::fromLatin1(v.lines)))
            EXPECT_TRUE(shown.contains(c.name.toLower())) << c.name.toStdString();
    }
}

// For each view, stores one line with every column NULL except its keys and goods, then checks
// that the view still shows it and puts a value in place of each NULL. The columns to fill come
// from the table, while the ones to check come from the fixed list below, so a new amount or text
// column has to be added to that list.
TEST_F(SavedQueriesTest, AStockLineOfNothingNamedHasNoNullAmountsAndAnEmptyDepartment)
{
    // A line of goods and a storage the set does not know, its amounts NULL, on a bill that names
    // no department, clerk or number.
    for (const StockLineView& v : StockLineViews) {
        SCOPED_TRACE(v.view);
        db().execute(QStringLiteral("INSERT INTO %1 (BillNo, Dates) VALUES ('XX24031500001', '2024-03-09') "
                                    "ON CONFLICT (BillNo) DO NOTHING").arg(QString::fromLatin1(v.master)));
        QStringList nulls;
        // Id is left to the database, and BillNo and GoodsId get real values in the insert. The
        // comparison is case-sensitive and relies on the tables spelling these three names in just
        // this way.
        for (const db::ColumnInfo& c : db().columns(QString::fromLatin1(v.lines)))
            if (c.name != u"Id" && c.name != u"BillNo" && c.name != u"GoodsId") nulls << c.name;
        // The column names and the NULLs are joined from lists of equal length: for columns A and
        // B the insert ends in "A,B" and "NULL,NULL". Writing the NULLs out also keeps a column
        // default from filling in a value.
        db().execute(QStringLiteral("INSERT INTO %1 (BillNo, GoodsId, %2) VALUES ('XX24031500001', 'GX', %3)")
                         .arg(QString::fromLatin1(v.lines), nulls.join(u','), QStringList(nulls.size(), "NULL").join(u',')));
        const QSet<QString> columns = columnsOf(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(v.view)));
        // The list covers all the stock views together, and a view is asked only for the columns
        // it has. Quantity1 and Quantity2, for example, are there for QueryCheck.
        for (const char* column : {"Quantity", "Quantity1", "Quantity2", "Price", "Price1", "Sums", "CostPrice", "CostSum",
                                   "QtyUnit", "QtyRate", "Department", "OriginalNo", "ClerkName", "OperationerName",
                                   "TypeOut", "TypeIn", "GoodsName", "Unit", "Unit1", "Model", "Standard", "Factory",
                                   "Brand", "StorageName", "StorageName1", "StorageName2"}) {
            if (!columns.contains(QString::fromLatin1(column).toLower())) continue;
            EXPECT_EQ(rows(QStringLiteral("SELECT %1 IS NULL FROM %2").arg(QString::fromLatin1(column), QString::fromLatin1(v.view))),
                      QStringList{"0"})
                << column;
        }
        // An = comparison is never true for NULL. To count 1, the view has to give an empty text
        // for the department, and the null QString bound to :d has to arrive as an empty text as
        // well.
        if (columns.contains(QStringLiteral("department")))
            EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM %1 WHERE Department = :d").arg(QString::fromLatin1(v.view)),
                           {{":d", QString()}}),
                      QStringList{"1"}) << "the drill of the row of no department finds the line";
    }
}

// The same rule as for the purchase views, checked for each view in StockLineViews with a bill of
// 5 pieces worth 20 and a red copy with the opposite amounts.
TEST_F(SavedQueriesTest, EveryStoredStockBillCountsSoAReversedBillAndItsRedCopyCancel)
{
    for (const StockLineView& v : StockLineViews) {
        SCOPED_TRACE(v.view);
        const QString master = QString::fromLatin1(v.master);
        const QString lines = QString::fromLatin1(v.lines);
        db().execute(QStringLiteral("INSERT INTO %1 (BillNo, Dates) VALUES ('XX24030100001', '2024-03-01'), "
                                    "('XX24030200001', '2024-03-02') ON CONFLICT (BillNo) DO NOTHING").arg(master));
        // For the second view on GoodsComb the bills are already there and already marked, and the
        // update changes nothing.
        db().execute(QStringLiteral("UPDATE %1 SET isRed = 1 WHERE BillNo = 'XX24030200001'").arg(master));
        // The lines are stored in every turn, even where the master's bills exist already, because
        // the two views on GoodsComb read different line tables.
        db().execute(QStringLiteral("INSERT INTO %1 (BillNo, ItemIndex, GoodsId, Quantity, Sums) VALUES "
                                    "('XX24030100001', 1, 'G1', 5, 20), ('XX24030200001', 1, 'G1', -5, -20)").arg(lines));
        // The three values are joined with colons: two lines, then 1 for each sum that equals 0.
        // If the red copy were left out the text would be "1:0:0". Comparing with 0 inside the SQL
        // keeps the result independent of how a zero is written, and a sum over no rows would be
        // NULL and not 1.
        EXPECT_EQ(test::joined(db(), QStringLiteral("SELECT count(*), sum(Quantity) = 0, sum(Sums) = 0 FROM %1")
                                         .arg(QString::fromLatin1(v.view)),
                               {}, QStringLiteral(":")),
                  "2:1:1");
    }
}

// The plan check of the purchase windows, repeated for the transfer and material-issue windows.
// Two of the windows read the same material-issue tables, but each has its own description and so
// its own statement to check.
TEST_F(SavedQueriesTest, AMonthOfTransferOrMaterialIssueLinesIsReadThroughTheDateIndex)
{
    SKIP_QUERY_PLAN_ON_SERVER();
    const db::Condition month = framework::conditions::DateRange(QDate(2024, 3, 1), QDate(2024, 3, 31));
    const struct {
        const framework::QueryDescription* window;
        // The name must match the index in the database exactly, as it is looked for in the text
        // of the plan.
        const char* index;
        const char* master;
        const char* lines;
    } cases[] = {
        {&queries::TFrmMoveGoods::Description(), "GoodsMove_Dates", "GoodsMove", "DetailGsM"},
        {&queries::TFrmMatOutGoods::Description(), "GoodsMatOut_Dates", "GoodsMatOut", "DetailMatOut"},
        {&queries::TFrmMatOutGoodsZ::Description(), "GoodsMatOut_Dates", "GoodsMatOut", "DetailMatOut"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window->module.toStdString());
        db::Params params;
        // As in the purchase test, the SQL and its params come from one call and have to be used
        // together.
        const QString sql = framework::QueryStatement(*c.window, month, &params);
        db::Statement plan(db(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        plan.bindAll(params);
        QStringList steps;
        while (plan.step()) steps << plan.value(3).toString();
        const QString all = steps.join(u'\n');
        // One step that uses the index is enough here; the loop below rules out scans of the bill
        // tables in all the other steps.
        EXPECT_TRUE(all.contains(QStringLiteral("USING INDEX ") + QString::fromLatin1(c.index))) << all.toStdString();
        // The master and line tables differ from case to case, so the names that must not be
        // scanned are taken from the case, with m and d added for the aliases.
        for (const QString& step : steps)
            for (const char* table : {c.master, c.lines, "m", "d"})
                EXPECT_NE(step.section(u' ', 0, 1), QStringLiteral("SCAN ") + QString::fromLatin1(table)) << all.toStdString();
    }
}

// Stores one bill of each money kind with as little as possible filled in, then checks that the
// amounts and the texts the windows group on are never NULL. The last two checks show that
// QueryIncome draws on both the income and the outcome tables and keeps their amounts in separate
// columns.
TEST_F(SavedQueriesTest, TheMoneyLinesHaveNoNullAmountsOrGroupingTextsAndSplitIncomeFromExpenditure)
{
    // Bills naming no partner, clerk, department or account, with their amounts left NULL.
    db().execute("INSERT INTO GoodsGet (FundBillNo, Dates) VALUES ('SK24031500009', '2024-03-09')");
    // The amounts are written as NULL and not left out, so no column default can hide a view that
    // passes a NULL on.
    db().execute("INSERT INTO DetailGet (FundBillNo, BillNo, ThisPay, ThisDecSum, TotalSum) VALUES "
                 "('SK24031500009', 'XS1', NULL, NULL, NULL)");
    db().execute("INSERT INTO GoodsPay (FundBillNo, Dates) VALUES ('FK24031500009', '2024-03-09')");
    db().execute("INSERT INTO DetailPay (FundBillNo, BillNo, ThisPay) VALUES ('FK24031500009', 'JH1', NULL)");
    db().execute("INSERT INTO GoodsFare (FundBillNo, Dates) VALUES ('FY24031500009', '2024-03-09')");
    // FareId is NULL too, so QueryFare has to replace a missing grouping text as well as a missing
    // amount.
    db().execute("INSERT INTO DetailFare (FundBillNo, FareId, ItemSum) VALUES ('FY24031500009', NULL, NULL)");
    db().execute("INSERT INTO GoodsIncome (FundBillNo, Dates) VALUES ('QS24031500009', '2024-03-09')");
    // The amounts 7 here and 5 in the outcome bill differ, so the last checks can tell which bill
    // a value came from.
    db().execute("INSERT INTO DetailIncome (FundBillNo, FareId, ItemSum) VALUES ('QS24031500009', 'A', 7)");
    db().execute("INSERT INTO GoodsOutcome (FundBillNo, Dates) VALUES ('QZ24031500009', '2024-03-09')");
    db().execute("INSERT INTO DetailOutcome (FundBillNo, FareId, ItemSum) VALUES ('QZ24031500009', 'B', 5)");
    // This bill gets no lines: QueryBank has to show it from GoodsBank alone, with its sum and
    // both accounts not given.
    db().execute("INSERT INTO GoodsBank (FundBillNo, Dates) VALUES ('YH24031500009', '2024-03-09')");
    const struct {
        const char* view;
        const char* columns;
    } cases[] = {
        {"QueryGet", "PaySum ThisDecSum TotalSum Name ClerkName Department AccountNo"},
        {"QueryPay", "PaySum ThisDecSum TotalSum Name ClerkName Department AccountNo"},
        {"QueryFare", "ItemSum FareId ClerkName Department AccountNo ClientName"},
        {"QueryIncome", "Itemsum Itemsumz FareId ClerkName Department AccountNo"},
        {"QueryBank", "Sums AccountNo1 AccountNo2 ClerkName"},
    };
    for (const auto& c : cases)
        for (const QString& column : QString::fromLatin1(c.columns).split(u' ')) {
            // QueryIncome returns two rows, one for each bill, and DISTINCT folds equal answers
            // into one. A single "0" then means that no row has a NULL, while an empty view still
            // fails with an empty list.
            const QStringList values = rows(QStringLiteral("SELECT DISTINCT %1 IS NULL FROM %2").arg(column, QString::fromLatin1(c.view)));
            EXPECT_EQ(values, QStringList{"0"}) << c.view << "." << column.toStdString();
        }
    // QS sorts before QZ, so the income bill comes first. Its 7 stands in Itemsum with 0 in
    // Itemsumz, and the outcome bill has 0 in Itemsum and its 5 in Itemsumz.
    EXPECT_EQ(rows("SELECT Itemsum FROM QueryIncome ORDER BY FundBillNo"), (QStringList{"7", "0"}));
    EXPECT_EQ(rows("SELECT Itemsumz FROM QueryIncome ORDER BY FundBillNo"), (QStringList{"0", "5"}));
}
