/*
 * Fills the given database with base data and equal opening stock, then saves stock bills over it.
 * The one-storage and transfer bills share a table of plain values and one save routine; the
 * count, the price change and the assembly have rules and headers of their own and are built by
 * hand at the end. All of them pass through SaveNewBill, which numbers them, so StockBill(kind, n)
 * finds a bill only while the saving order within its kind stays as it is.
 */
#include "tests/queries/support/StockBooks.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "stock/StockBillKind.h"
#include "stock/StockBillRules.h"
#include "stock/count/ChgPriceRules.h"
#include "stock/count/StockCountRules.h"
#include "stock/production/CombBillRules.h"
#include "tests/queries/support/SaveBill.h"

#include <gtest/gtest.h>

namespace test {

namespace {

struct Line {
    const char* goods;
    double quantity;
    double price;
    double qtyUnit = 0;
};

// Repeats the names of the Goods insert below, because bill lines store the name beside the code.
// The two must agree; a code absent here gives an empty name.
const QHash<QString, QString>& goodsNames()
{
    static const QHash<QString, QString> names = {{"A1", QStringLiteral("钢板")}, {"A10", QStringLiteral("钢管")},
                                                  {"BA1", QStringLiteral("螺栓")}, {"C2", QStringLiteral("O'Brien\"胶")},
                                                  {"P1", QStringLiteral("成品柜")}};
    return names;
}

// Makes the line record that all the bills here start from; callers add the columns their kind
// needs. The sum is rounded to 2 decimals, the same as SumDeci below.
bills::BillRecord record(const Line& l, const QString& storage = QString())
{
    bills::BillRecord r;
    r.set(QStringLiteral("GoodsId"), QString::fromLatin1(l.goods));
    r.set(QStringLiteral("GoodsName"), goodsNames().value(QString::fromLatin1(l.goods)));
    r.set(QStringLiteral("StorageNo"), storage);
    r.set(QStringLiteral("Quantity"), l.quantity);
    r.set(QStringLiteral("Price"), l.price);
    r.set(QStringLiteral("Sums"), core::RoundHalfAway(2, l.quantity * l.price));
    r.set(QStringLiteral("QtyUnit"), l.qtyUnit);
    r.set(QStringLiteral("CostPrice"), 0);
    return r;
}

// The kind is held by reference, so it must outlive the bill.
struct Bill {
    const stock::StockBillKind& kind;
    QDate date;
    const char* type;
    const char* storage;
    const char* storage2;
    const char* clerk;
    const char* department;
    const char* originalNo;
    QList<Line> lines;
};

// Knows the two staff rows only: any code other than Y1 gives the name of Y2.
QString staffName(const char* id)
{
    return QString::fromLatin1(id) == u"Y1" ? QStringLiteral("王五") : QStringLiteral("赵六");
}

void saveStockBill(db::Connection& c, const Bill& b)
{
    stock::StockBillRules rules(b.kind);
    stock::StockBillHeader& h = rules.Header;
    h.Dates = b.date;
    h.Type = QString::fromUtf8(b.type);
    h.StorageNo = QString::fromLatin1(b.storage);
    h.StorageNo2 = QString::fromLatin1(b.storage2);
    h.Clerk = QString::fromLatin1(b.clerk);
    h.ClerkName = staffName(b.clerk);
    h.Department = QString::fromUtf8(b.department);
    h.OriginalNo = QString::fromUtf8(b.originalNo);
    QList<bills::BillRecord> lines;
    for (const Line& l : b.lines) {
        // A transfer has two storages, both in the header, so its lines name none; lines of other
        // kinds repeat the header's storage.
        lines << record(l, b.kind.isTransfer() ? QString() : h.StorageNo);
        // Adds the rounded line sums, so the total matches the stored lines: the first bill gives
        // 30 + 20 = 50.
        h.TotalSum += lines.last().number(QStringLiteral("Sums"));
    }
    SaveNewBill(c, rules, b.kind.MasterTable, b.kind.DetailTable, {lines});
}

} // namespace

// The serial is padded by fixed zeros, so n must be 1 to 9.
QString StockBill(const char* kind, int n)
{
    return QString::fromLatin1(kind) + QStringLiteral("2403150000") + QString::number(n);
}

void InstallStockBooks(db::Connection& c)
{
    // Stock is inserted last, from Goods × Storage: 5 × 3 = 15 rows. Cost is 5 for all goods,
    // whatever their InPrice, and the First columns equal the current ones.
    const char* statements[] = {
        "insert into GoodsSort (sKey, SortName, ParentKey) values ('0001', '原料', '00'), "
        "('000101', '管材', '0001'), ('0002', '标准件', '00'), ('0003', '成品', '00')",
        "insert into Goods (Id, Name, Unit, Unit1, QtyRate, Model, Standard, Brand, Factory, SortCode, Barcode, InPrice) values "
        "('A1', '钢板', '张', '捆', 10, 'Q型', '2mm', '宝钢', '上海', '0001', '690001', 5), "
        "('A10', '钢管', '根', '', 0, '', '', '宝钢', '', '000101', '690010', 10), "
        "('BA1', '螺栓', '个', '', 0, 'M8', '', '', '', '0002', '690011', 2), "
        "('C2', 'O''Brien\"胶', '瓶', '', 0, '', '', '', '', NULL, '690002', 3), "
        "('P1', '成品柜', '台', '', 0, '', '', '', '', '0003', '690100', 50)",
        "insert into Storage (Id, Name) values ('S1', '一号仓'), ('S2', '二号仓'), ('S3', '三号仓')",
        "insert into Operationer (Id, Name, Department) values ('Y1', '王五', '生产部'), ('Y2', '赵六', '仓储部')",
        "insert into Department (Id) values ('生产部'), ('仓储部')",
        "insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, FirstQty, FirstPrice, FirstSum) "
        "select g.Id, s.Id, 100, 5, 500, 100, 5, 500 from Goods g, Storage s",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
    core::TAcctSettings& s = core::Session().AcctSettings;
    s.StartDate = QDate(2024, 1, 1);
    s.Ischeck = false;
    s.SumDeci = 2;
    s.PriceDeci = 2;
    s.QuantDeci = 2;

    namespace k = stock::kinds;
    // Order matters within a kind, not by date: the MatOut bill of 2024-02-20 stands fourth and so
    // becomes LC24031500004. Add new bills after the last of their kind to keep the numbers the
    // tests use.
    const Bill bills[] = {
        {k::Move(), {2024, 3, 2}, "", "S1", "S2", "Y1", "仓储部", "PZ-1", {{"A1", 5, 6}, {"A10", 2, 10}}},
        {k::Move(), {2024, 3, 6}, "", "S2", "S3", "Y2", "", "", {{"BA1", 3, 2}}},
        {k::OtherOut(), {2024, 3, 3}, "报损", "S1", "", "Y1", "仓储部", "", {{"A1", 1, 5}}},
        {k::OtherOut(), {2024, 3, 7}, "样品领用", "S2", "", "Y2", "", "", {{"BA1", 2, 2}, {"C2", 1, 3}}},
        {k::OtherIn(), {2024, 3, 4}, "报溢", "S1", "", "Y2", "仓储部", "", {{"A10", 1, 10}}},
        {k::ProdIn(), {2024, 3, 9}, "", "S3", "", "Y1", "生产部", "SC-9", {{"P1", 2, 50}}},
        {k::MatOut(), {2024, 3, 2}, "", "S1", "", "Y1", "生产部", "", {{"A1", 4, 5, 2}, {"A10", 2, 10}}},
        {k::MatOut(), {2024, 3, 10}, "", "S2", "", "Y1", "生产部", "", {{"A1", 1, 5}}},
        {k::MatOut(), {2024, 3, 11}, "", "S1", "", "Y2", "", "", {{"BA1", 3, 2}}},
        {k::MatOut(), {2024, 2, 20}, "", "S1", "", "Y1", "生产部", "", {{"A1", 1, 5}}},
        {k::MatOut(), {2024, 3, 12}, "", "S2", "", "Y2", "仓储部", "", {{"C2", 1, 3}}},
        {k::MatIn(), {2024, 3, 12}, "", "S1", "", "Y1", "生产部", "", {{"A1", 1, 5}}},
    };
    for (const Bill& b : bills) saveStockBill(c, b);

    stock::StockCountRules count;
    count.Header = {QDate(2024, 3, 5), QStringLiteral("S1"), QStringLiteral("一号仓"), QStringLiteral("Y1"),
                    QStringLiteral("王五"), QString()};
    // Quantity is the counted amount less the book amount: 102 − 100 = 2 here, and 99 − 100 = −1
    // for the loss, whose sum is then −5.
    bills::BillRecord gain = record({"A1", 2, 5});
    gain.set(QStringLiteral("Quantity1"), 100);
    gain.set(QStringLiteral("Quantity2"), 102);
    bills::BillRecord loss = record({"BA1", -1, 5});
    loss.set(QStringLiteral("Quantity1"), 100);
    loss.set(QStringLiteral("Quantity2"), 99);
    SaveNewBill(c, count, QStringLiteral("GoodsCheck"), QStringLiteral("DetailGsC"), {{gain, loss}});

    stock::ChgPriceRules price;
    price.Header.Dates = QDate(2024, 3, 8);
    price.Header.StorageNo = QStringLiteral("S2");
    price.Header.StorageName = QStringLiteral("二号仓");
    price.Header.Clerk = QStringLiteral("Y2");
    price.Header.ClerkName = QStringLiteral("赵六");
    price.Header.Department = QStringLiteral("仓储部");
    bills::BillRecord revalued = record({"A1", 106, 6});
    revalued.set(QStringLiteral("Price1"), 5);
    // The total is the whole value at the new price, 106 × 6 = 636, not the rise over the old
    // price of 5.
    price.Header.TotalSum = revalued.number(QStringLiteral("Sums"));
    SaveNewBill(c, price, QStringLiteral("GoodsChgPrice"), QStringLiteral("DetailChgPrice"), {{revalued}});

    stock::CombBillRules comb;
    comb.Header.Dates = QDate(2024, 3, 13);
    comb.Header.OriginalNo = QStringLiteral("ZZ-1");
    comb.Header.Clerk = QStringLiteral("Y2");
    comb.Header.ClerkName = QStringLiteral("赵六");
    comb.Header.Department = QStringLiteral("生产部");
    comb.Header.StorageOut = QStringLiteral("S1");
    comb.Header.StorageIn = QStringLiteral("S3");
    // Both totals are set by hand and must follow the lines below: P1 1 × 20 in, A1 2 × 5 plus A10
    // 1 × 10 out.
    comb.Header.TotalInSum = 20;
    comb.Header.TotalOutSum = 20;
    // The outer list has one entry per line table in the order the store is given them: first the
    // goods made, for the detail table, then the parts used, for the extra table. Swapping them
    // would store parts as products.
    SaveNewBill(c, comb, QStringLiteral("GoodsComb"), stock::kCombInTable,
         {{record({"P1", 1, 20}, "S3")}, {record({"A1", 2, 5}, "S1"), record({"A10", 1, 10}, "S1")}},
         {stock::kCombOutTable});
}

} // namespace test
