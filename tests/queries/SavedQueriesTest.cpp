// The saved queries the query windows read: each provides the columns its windows select, filter
// and group on; every stored bill counts (a reversed bill and its red copy cancel); amounts are
// never NULL and grouped texts never NULL; the retail value rounds through the layer's RoundEven;
// and a month of purchase lines is read through the bills' date index.

#include "framework/bases/QueryConditions.h"
#include "platform/db/Statement.h"
#include "queries/purchase/uQryInGoods.h"
#include "queries/purchase/uQryInGoodsDlt.h"
#include "tests/support/TemplateRowsFixture.h"

#include <QSet>

namespace {

class SavedQueriesTest : public test::TemplateRowsFixture {
protected:
    double number(const QString& sql) { return db().scalar(sql).toDouble(); }
};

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

struct SavedQueryCase {
    const char* name;
    QString columns; // lower case compared; the windows' reads after the filters
};

} // namespace

TEST_F(SavedQueriesTest, EachSavedQueryHasTheColumnsItsWindowsRead)
{
    const SavedQueryCase cases[] = {
        {"QueryInDlt", QString::fromLatin1(PurchaseFilters) +
                           "Id ItemIndex Quantity Price Sums TaxSums BackQty BackSum Department Unit Factory SingleSums"},
        {"QueryInBack", QString::fromLatin1(PurchaseFilters) + "Id ItemIndex Quantity Price Sums TaxSums Department Unit"},
        {"QueryInOrder", QString::fromLatin1(PurchaseFilters) + "Id ItemIndex Quantity BeQuantity Price Sums NotQty"},
        {"QueryBuyBack", QString::fromLatin1(PurchaseFilters) +
                             "Unit Factory Tel Contact PostCode TaxNo BankNo InQty InSum BackQty BackSum DecSum QtyUnit"},
        {"QuerySupPrice", "Id Supplier SupplierName GoodsId GoodsName SortCode Model Standard Unit InDate Price"},
    };
    for (const SavedQueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Names compare without case: the view is found by any spelling.
        const QSet<QString> shown = columnsOf(QStringLiteral("SELECT * FROM %1 WHERE 0 = 1").arg(QString::fromLatin1(c.name).toUpper()));
        for (const QString& column : names(c.columns.toLatin1().constData()))
            EXPECT_TRUE(shown.contains(column)) << column.toStdString();
    }
}

TEST_F(SavedQueriesTest, AmountsAreNeverNullAndNamesAreEmptyWhereNothingIsNamed)
{
    // A line whose bill names no supplier, salesman or department, of goods and a storage the
    // set does not know, with its amounts left NULL.
    db().execute("INSERT INTO GoodsIn (BillNo, Dates) VALUES ('JH24031500009', '2024-03-09')");
    db().execute("INSERT INTO DetailGsIn (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, Sums, TaxSums, BackQty, BackSum) "
                 "VALUES ('JH24031500009', 1, 'GX', 'SX', NULL, NULL, NULL, NULL, NULL)");
    db().execute("INSERT INTO GoodsInT (BillNo, Dates) VALUES ('JT24031500009', '2024-03-09')");
    db().execute("INSERT INTO DetailGsInT (BillNo, ItemIndex, GoodsId, Quantity, Sums) VALUES ('JT24031500009', 1, 'GX', NULL, NULL)");
    db().execute("INSERT INTO GoodsInOrder (BillNo, Dates) VALUES ('JD24031500009', '2024-03-09')");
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
            const QStringList values = rows(QStringLiteral("SELECT %1 IS NULL FROM %2").arg(column, QString::fromLatin1(c.view)));
            EXPECT_EQ(values, QStringList{"0"}) << c.view << "." << column.toStdString();
        }
    EXPECT_EQ(number("SELECT NotQty FROM QueryInOrder"), 4);
}

TEST_F(SavedQueriesTest, EveryStoredBillCountsSoAReversedBillAndItsRedCopyCancel)
{
    db().execute("INSERT INTO Goods (Id, Name, SinglePrice) VALUES ('G1', '螺丝', 9)");
    db().execute("INSERT INTO GoodsIn (BillNo, Dates, Supplier, DecSum, ChongNo) VALUES "
                 "('JH24030100001', '2024-03-01', 'K1', 2, 'JH24030200001'), "
                 "('JH24030200001', '2024-03-02', 'K1', -2, 'JH24030100001')");
    db().execute("UPDATE GoodsIn SET isRed = 1 WHERE BillNo = 'JH24030200001'");
    db().execute("INSERT INTO DetailGsIn (BillNo, ItemIndex, GoodsId, Quantity, Sums, TaxSums) VALUES "
                 "('JH24030100001', 1, 'G1', 5, 20, 1), ('JH24030200001', 1, 'G1', -5, -20, -1)");
    EXPECT_EQ(rows("SELECT count(*) FROM QueryInDlt"), QStringList{"2"});
    for (const char* sum : {"Quantity", "Sums", "TaxSums", "SingleSums"})
        EXPECT_EQ(number(QStringLiteral("SELECT sum(%1) FROM QueryInDlt").arg(QString::fromLatin1(sum))), 0) << sum;
    EXPECT_EQ(number("SELECT sum(Sums) FROM QueryInDlt"), 0);
    EXPECT_EQ(number("SELECT sum(InSum) FROM QueryBuyBack"), 0);
    EXPECT_EQ(number("SELECT sum(DecSum) FROM QueryBuyBack"), 0);
}

TEST_F(SavedQueriesTest, TheRetailValueOfALineRoundsHalvesToEvenAtTheSetsDecimals)
{
    db().execute("INSERT INTO Goods (Id, Name, SinglePrice) VALUES ('G1', '螺丝', 0.05)");
    db().execute("INSERT INTO GoodsIn (BillNo, Dates) VALUES ('JH24030100001', '2024-03-01')");
    db().execute("INSERT INTO DetailGsIn (BillNo, ItemIndex, GoodsId, Quantity) VALUES "
                 "('JH24030100001', 1, 'G1', 2.5), ('JH24030100001', 2, 'G1', 3.5)");
    // 0.125 and 0.175 to two decimals: halves go to the even neighbour.
    EXPECT_EQ(rows("SELECT SingleSums FROM QueryInDlt ORDER BY ItemIndex"), (QStringList{"0.12", "0.18"}));
    db().execute("UPDATE AcctInfo SET SumDeci = 1");
    // 0.125 and 0.175 to one decimal: no half, the nearer neighbour.
    EXPECT_EQ(rows("SELECT SingleSums FROM QueryInDlt ORDER BY ItemIndex"), (QStringList{"0.1", "0.2"}));
}

TEST_F(SavedQueriesTest, AMonthOfPurchaseLinesIsReadThroughTheDateIndex)
{
    const db::Condition month = framework::conditions::DateRange(QDate(2024, 3, 1), QDate(2024, 3, 31));
    for (const framework::QueryDescription* d : {&queries::TFrmINGoodsDlt::Description(), &queries::TFrmINGoods::Description()}) {
        SCOPED_TRACE(d->module.toStdString());
        db::Params params;
        const QString sql = framework::QueryStatement(*d, month, &params);
        db::Statement plan(db(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        plan.bindAll(params);
        QStringList steps;
        while (plan.step()) steps << plan.value(3).toString();
        const QString all = steps.join(u'\n');
        EXPECT_TRUE(all.contains(QStringLiteral("USING INDEX GoodsIn_Dates"))) << all.toStdString();
        // The co-routine of the view is scanned; the bill tables are only searched.
        for (const QString& step : steps)
            for (const char* table : {"GoodsIn", "DetailGsIn", "m", "d"})
                EXPECT_NE(step.section(u' ', 0, 1), QStringLiteral("SCAN ") + QString::fromLatin1(table)) << all.toStdString();
    }
}
