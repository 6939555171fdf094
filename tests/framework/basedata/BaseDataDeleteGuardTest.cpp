/*
 * Checks when a goods item, client, storage, staff member or department may be deleted. The guard
 * looks for the code in the tables that can name it and gives a refusal text, or an empty one if
 * the record may go; a second form throws instead. The tests put one row into a table, ask for the
 * refusal and empty the table again. The columns come from the code cascade's list, and for
 * departments from the database itself.
 */
#include "framework/basedata/BaseDataDeleteGuard.h"
#include "framework/basedata/CodeCascade.h"
#include "tests/support/TestInstallation.h"

#include <gtest/gtest.h>

using namespace framework;

namespace
{

class BaseDataDeleteGuardTest : public ::testing::Test, public test::AccountSetFixture
{
protected:
    QString refusal(BaseDataKind kind, const QString& code)
    {
        return baseDataDeleteRefusal(*db, kind, code);
    }
    // A row of the table that names the code; a table keyed by a text of its own (a bill's
    // number) gets a key too, as a primary key is never empty.
    void name(const CodeColumn& c, const QString& code)
    {
        // Builds the statement as it goes. For a column Client in a table keyed by a text BillNo
        // it becomes (Client, BillNo) VALUES (:v, :k1), with K1 as the bill's number.
        QString columns = c.column, values = QStringLiteral(":v");
        db::Params params{{":v", code}};
        // Key columns that number themselves are left out, and so is the tested column when it is
        // itself part of the key, as it would be listed twice.
        for (const db::ColumnInfo& info : db->columns(c.table))
            if (info.primaryKeyIndex > 0 && !info.autoNumbered && info.name.compare(c.column, Qt::CaseInsensitive) != 0) {
                // The position in the key makes the parameter's name, so the parts of a compound
                // key get different ones.
                const QString key = QStringLiteral(":k%1").arg(info.primaryKeyIndex);
                columns += QStringLiteral(", ") + info.name;
                values += QStringLiteral(", ") + key;
                const bool number = info.declaredType.startsWith(u"INT", Qt::CaseInsensitive);
                params.append({key, number ? QVariant(1) : QVariant(QStringLiteral("K1"))});
            }
        db->execute("INSERT INTO " + c.table + " (" + columns + ") VALUES (" + values + ")", params);
    }
    // Empties the whole table, so the next row can use the same made-up key and no earlier row
    // causes a refusal.
    void clear(const CodeColumn& c) { db->execute("DELETE FROM " + c.table); }
};

} // namespace

TEST_F(BaseDataDeleteGuardTest, GoodsWithStockAreRefusedEmptyStockRowsGoWithTheItem)
{
    db->execute("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity) VALUES ('G1', '01', 0), "
                "('G1', '02', 0)");
    EXPECT_EQ(refusal(BaseDataKind::Goods, "G1"), QString());
    // Asking for the refusal changes nothing; this separate step removes the item's empty stock
    // rows.
    deleteBaseDataRelated(*db, BaseDataKind::Goods, "G1");
    EXPECT_EQ(db->scalar("SELECT count(*) FROM GoodsStock").toInt(), 0);

    db->execute("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity) VALUES ('G2', '01', 0), "
                "('G2', '02', 5)");
    EXPECT_EQ(refusal(BaseDataKind::Goods, "G2"), QStringLiteral("该商品还有库存数量,不能删除!"));
    EXPECT_THROW(checkBaseDataDelete(*db, BaseDataKind::Goods, "G2"), sys::Error);
    // The rows now hold 0 and -1. A negative quantity is stock as well, so the guard must not look
    // just for amounts above zero; the lower-case code is found too.
    db->execute("UPDATE GoodsStock SET Quantity = -1 WHERE GoodsId = 'G2' AND Quantity = 5");
    EXPECT_FALSE(refusal(BaseDataKind::Goods, "g2").isEmpty());
}

TEST_F(BaseDataDeleteGuardTest, ARecordThatBillsLedgersOrOpeningBalancesNameIsKept)
{
    struct Case {
        BaseDataKind kind;
        const char* message;
    } cases[] = {
        {BaseDataKind::Goods, "该商品还有业务数据,不能删除!"},
        {BaseDataKind::Client, "该单位还有业务数据,不能删除!"},
        {BaseDataKind::Storage, "该仓库还有数据,不能删除!"},
        {BaseDataKind::Operationer, "该员工还有业务数据,不能删除!"},
    };
    // Taking the columns from the cascade's list means that a column added there is tested here
    // without a change, and is expected to keep the record unless it is excepted below.
    for (const Case& c : cases)
        for (const CodeColumn& column : codeCascadeColumns(c.kind)) {
            const std::string where = (column.table + u'.' + column.column).toStdString();
            // Memories of the last prices, a goods item's default supplier and a goods item's
            // stock (tested on its own) keep nothing alive.
            const bool remembersOnly =
                column.table == u"ClientPrice" || column.table == u"SupplierPrice" ||
                (c.kind == BaseDataKind::Client && column.table == u"Goods") ||
                (c.kind == BaseDataKind::Goods && column.table == u"GoodsStock");
            name(column, QStringLiteral("X1"));
            EXPECT_EQ(refusal(c.kind, "X1"),
                      remembersOnly ? QString() : QString::fromUtf8(c.message))
                << where;
            // Another code is free although the table has a row, so the guard compares the code
            // and not merely whether the table is empty.
            EXPECT_EQ(refusal(c.kind, "X2"), QString()) << where;
            clear(column);
        }
}

TEST_F(BaseDataDeleteGuardTest, NamedOnlyOnAReturnOrAMoneyBillIsStillNamed)
{
    // One table at a time names the code, so the refusal can come from no other bill.
    db->execute("INSERT INTO GoodsOutT (BillNo, Client) VALUES ('XT1', 'C1')");
    EXPECT_EQ(refusal(BaseDataKind::Client, "C1"), QStringLiteral("该单位还有业务数据,不能删除!"));
    db->execute("INSERT INTO GoodsFare (FundBillNo, Client) VALUES ('FY1', 'C2')");
    EXPECT_FALSE(refusal(BaseDataKind::Client, "C2").isEmpty());
    db->execute("INSERT INTO GoodsMove (BillNo, Clerk) VALUES ('DB1', 'P1')");
    EXPECT_EQ(refusal(BaseDataKind::Operationer, "P1"),
              QStringLiteral("该员工还有业务数据,不能删除!"));
    // an opening-stock entry and a recipe line keep a goods item
    db->execute("INSERT INTO FirstStock (GoodsId, StorageNo, Quantity) VALUES ('G1', '01', 3)");
    EXPECT_EQ(refusal(BaseDataKind::Goods, "G1"), QStringLiteral("该商品还有业务数据,不能删除!"));
    db->execute("INSERT INTO DetailGsMix (GoodsId) VALUES ('G2')");
    EXPECT_FALSE(refusal(BaseDataKind::Goods, "G2").isEmpty());
}

TEST_F(BaseDataDeleteGuardTest, StorageWithOnlyEmptyStockRowsIsStillKept)
{
    // The same row with quantity 0 would let the goods item go, but it keeps the storage.
    db->execute("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity) VALUES ('G1', '01', 0)");
    EXPECT_EQ(refusal(BaseDataKind::Storage, "01"), QStringLiteral("该仓库还有数据,不能删除!"));
    EXPECT_EQ(refusal(BaseDataKind::Storage, "02"), QString());
}

TEST_F(BaseDataDeleteGuardTest, ADepartmentThatStaffOrAnyBillNamesIsKept)
{
    // Staff and every bill store the department's name in a column of that name; a table added
    // later is found as well.
    db->execute("CREATE TABLE LaterBill (BillNo TEXT, department TEXT)");
    int tables = 0;
    for (const QString& table : db->tableNames()) {
        // The department's own row is the record to be deleted, not a use of it.
        if (table == u"Department") continue;
        for (const db::ColumnInfo& c : db->columns(table)) {
            // Compared without regard to case, so that the "department" column of the table
            // created above counts.
            if (c.name.compare(u"Department", Qt::CaseInsensitive) != 0) continue;
            ++tables;
            const CodeColumn column{table, c.name};
            name(column, QStringLiteral("销售部"));
            EXPECT_EQ(refusal(BaseDataKind::Department, "销售部"),
                      QStringLiteral("该部门还有业务数据,不能删除!"))
                << table.toStdString();
            EXPECT_EQ(refusal(BaseDataKind::Department, "财务部"), QString()) << table.toStdString();
            clear(column);
        }
    }
    // Shows that the loop did find tables; with none it would pass without having tested anything.
    EXPECT_GT(tables, 10) << "staff and the bills";
    // With all the rows cleared again nothing names the department, and it may be deleted.
    EXPECT_EQ(refusal(BaseDataKind::Department, "销售部"), QString());
}
