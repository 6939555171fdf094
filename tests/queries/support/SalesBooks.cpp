/*
 * Fills the given database with a small sales ledger: SQL inserts the base data and opening stock,
 * then each bill goes through the bill store with the rules of its kind. The saves themselves
 * produce the bill numbers, and SalesBill and SalesReturn rebuild them from a count, so a save
 * inserted in the middle renumbers the later bills of its kind. The delivery and the returns refer
 * to documents that must already be stored.
 */
#include "tests/queries/support/SalesBooks.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "sales/SalesBillRules.h"
#include "sales/orders/OrderRules.h"
#include "sales/sreturn/SalesReturnRules.h"
#include "tests/queries/support/BookLines.h"

#include <gtest/gtest.h>

namespace test {

namespace {

using Line = BookLine;

struct Sale {
    QDate date;
    const char* client;
    const char* clerk;
    const char* department;
    const char* storage;
    const char* originalNo;
    const char* discount;
    const char* paid;
    QList<Line> lines;
};

void saveSale(db::Connection& c, const Sale& s)
{
    sales::SalesBillRules rules;
    sales::SalesHeader& h = rules.Header;
    h.Dates = s.date;
    h.Client = QString::fromUtf8(s.client);
    h.Clerk = QString::fromUtf8(s.clerk);
    h.Department = QString::fromUtf8(s.department);
    h.StorageNo = QString::fromUtf8(s.storage);
    h.OriginalNo = QString::fromUtf8(s.originalNo);
    h.DecSumText = QString::fromUtf8(s.discount);
    h.PayText = QString::fromUtf8(s.paid);
    // Only money received at once needs an account. The name is that of the AccountSet row
    // inserted below; bill 1, with 20 paid, uses it.
    if (!h.PayText.isEmpty()) h.AccountNo = QStringLiteral("现金");
    h.FormType = QStringLiteral("发票");
    QList<bills::BillRecord> lines;
    for (const Line& l : s.lines) {
        lines << BookLineRecord(l, h.StorageNo);
        // The total is the gross sum of the lines, with the discount kept apart in DecSumText:
        // bill 1 gives 10 × 6 + 5 × 3 = 75 beside a discount of 5.
        h.TotalSum += l.quantity * l.price;
    }
    SaveBookBill(c, rules, "GoodsOut", "DetailGsO", lines);
}

// Saves a return of a single line against a stored sale. The storage is fixed to S1, which fits
// bills 1 and 5, both sold from S1.
void saveReturn(db::Connection& c, QDate date, const char* client, const char* clerk, const QString& bill, Line line)
{
    sales::SalesReturnRules rules;
    sales::SalesReturnHeader& h = rules.Header;
    h.Dates = date;
    h.Client = QString::fromUtf8(client);
    h.Clerk = QString::fromUtf8(clerk);
    h.BillOutNo = bill;
    h.FormType = QStringLiteral("发票");
    h.StorageNo = QStringLiteral("S1");
    h.TotalSum = line.quantity * line.price;
    bills::BillRecord returned = BookLineRecord(line, h.StorageNo);
    // The return is tied to the row Id of the sold line, found by bill number and goods code. The
    // sale must be saved first and hold these goods on one line, since a single Id is read.
    returned.set(sales::SalesReturnRules::SourceLineColumn,
                 c.scalar(QStringLiteral("SELECT Id FROM DetailGsO WHERE BillNo = :b AND GoodsId = :g"),
                          {{QStringLiteral(":b"), bill}, {QStringLiteral(":g"), QString::fromUtf8(line.goods)}}));
    SaveBookBill(c, rules, "GoodsOutT", "DetailGsOutT", {returned});
}

} // namespace

// The four zeros are fixed text, so n must be 1 to 9 to keep the five-digit serial: 6 gives
// XS24031500006.
QString SalesBill(int n)
{
    return QStringLiteral("XS2403150000%1").arg(n);
}

QString SalesReturn(int n)
{
    return QStringLiteral("XT2403150000%1").arg(n);
}

void InstallSalesBooks(db::Connection& c)
{
    // GoodsStock comes last because it is filled from Goods × Storage: 5 goods in 2 storages make
    // 10 rows, G3 with a cost sum of 100 × 20 = 2000.
    const char* statements[] = {
        "insert into GoodsSort (sKey, SortName, ParentKey) values ('0001', '五金', '00'), "
        "('000101', '紧固件', '0001'), ('0002', '建材', '00'), ('00020001', '板材', '0002')",
        "insert into ClientSort (sKey, SortName, ParentKey) values ('01', '华东', '00'), ('0101', '上海', '01'), "
        "('02', '华南', '00')",
        "insert into Goods (Id, Name, Unit, Model, Standard, Brand, Factory, SortCode, Barcode, Supplier, InPrice) values "
        "('G1', '螺丝', '个', 'A型', 'M6', '华牌', '上海', '000101', '690001', 'K1', 4), "
        "('G2', '螺母', '个', '', 'M8', '华牌', '', '0001', '690002', 'K2', 2), "
        "('G3', '木板', '张', 'B型', '', '', '', '00020001', '690003', 'K2', 20), "
        "('G12', '垫圈', '个', '', '', '', '', '000101', '690012', '', 1), "
        "('G4', '百分%_号', '个', '', '', '', '', '0002', '690004', '', 8)",
        "insert into Client (Id, Name, IsClient, IsSupplier, SortCode, Tel, Contact) values "
        "('C1', '客户甲', 1, 0, '01', '021-5555', '李四'), ('C2', '客户乙', 1, 0, '0101', '', ''), "
        "('C3', 'O''Neil商店', 1, 0, '02', '', ''), ('C4', '退光客户', 1, 0, '02', '', ''), "
        "('K1', '华东五金', 0, 1, '', '', ''), ('K2', '南方建材', 0, 1, '', '', '')",
        "insert into Storage (Id, Name) values ('S1', '一号仓'), ('S2', '二号仓')",
        "insert into Operationer (Id, Name, Department) values ('Y1', '王五', '销售一部'), ('Y2', '赵六', '销售二部')",
        "insert into Department (Id) values ('销售一部'), ('销售二部')",
        "insert into AccountSet (Id, BalanceSum, FirstSum) values ('现金', 1000, 1000)",
        "insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) "
        "select g.Id, s.Id, 100, g.InPrice, 100 * g.InPrice from Goods g, Storage s",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
    core::TAcctSettings& s = core::Session().AcctSettings;
    s.StartDate = QDate(2024, 1, 1);
    s.Ischeck = false;
    s.SumDeci = 2;
    s.PriceDeci = 2;
    s.QuantDeci = 2;

    saveSale(c, {QDate(2024, 3, 2), "C1", "Y1", "销售一部", "S1", "", "5", "20", {{"G1", 10, 6}, {"G2", 5, 3}}});
    saveSale(c, {QDate(2024, 3, 5), "C2", "Y2", "", "S2", "FP-7", "", "", {{"G1", 3, 6}, {"G3", 2, 30}}});
    saveSale(c, {QDate(2024, 3, 10), "C3", "Y1", "销售一部", "S1", "", "", "", {{"G4", 1, 12}, {"G12", 2, 2}}});
    saveSale(c, {QDate(2024, 2, 20), "C1", "Y1", "销售一部", "S1", "", "", "", {{"G1", 1, 6}}});
    saveSale(c, {QDate(2024, 3, 8), "C4", "Y2", "销售二部", "S1", "", "", "", {{"G2", 4, 3}}});

    sales::OrderRules order(sales::SalesOrderSide());
    order.Header.Dates = QDate(2024, 3, 3);
    order.Header.Partner = QStringLiteral("C1");
    order.Header.Clerk = QStringLiteral("Y1");
    // Kept by hand in step with the three lines below: 60 + 15 + 60 = 135.
    order.Header.TotalSum = 10 * 6 + 5 * 3 + 2 * 30;
    SaveBookBill(c, order, "GoodsOutOrder", "DetailOutOrder",
         {BookLineRecord({"G1", 10, 6}, "S1"), BookLineRecord({"G2", 5, 3}, "S1"), BookLineRecord({"G3", 2, 30}, "S1")});
    // constData() points into this array, so it is a named local that outlives the saveSale call.
    const QByteArray orderNo = SalesOrder.toLatin1();
    saveSale(c, {QDate(2024, 3, 9), "C1", "Y1", "销售一部", "S1", "", "", "",
                 {{"G2", 6, 3, orderNo.constData()}, {"G3", 2, 30, orderNo.constData()}}});

    saveReturn(c, QDate(2024, 3, 12), "C1", "Y1", SalesBill(1), {"G1", 2, 6});
    // Goods bought dearer since: the return comes back at the higher stock cost.
    c.execute(QStringLiteral("UPDATE GoodsStock SET CostPrice = 2.5 WHERE GoodsId = 'G2' AND StorageNo = 'S1'"));
    // Must run after the update: bill 5 went out at a cost of 2 each and comes back at 2.5, so 10
    // against 8.
    saveReturn(c, QDate(2024, 3, 13), "C4", "Y2", SalesBill(5), {"G2", 4, 3});
}

} // namespace test
