/*
 * Fills a database with a small set of purchase books for the query tests. Base data goes in by
 * plain SQL, while purchases, an order and a return are saved through their bill rules, so they
 * pass the same checks as a user's bills. The order of saving matters: purchases are later
 * referred to by their running number, and the order must exist before the purchase that draws on
 * it.
 */
#include "tests/queries/support/PurchaseBooks.h"

#include "bills/preturn/PurchaseReturnRules.h"
#include "bills/purchase/PurchaseBillRules.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "sales/orders/OrderRules.h"
#include "tests/queries/support/BookLines.h"

#include <gtest/gtest.h>

namespace test {

void SavePurchase(db::Connection& c, const Purchase& p)
{
    bills::PurchaseBillRules rules;
    bills::PurchaseHeader& h = rules.Header;
    h.Dates = p.date;
    h.Supplier = QString::fromUtf8(p.supplier);
    h.Clerk = QString::fromUtf8(p.clerk);
    h.Department = QString::fromUtf8(p.department);
    h.StorageNo = QString::fromUtf8(p.storage);
    h.OriginalNo = QString::fromUtf8(p.originalNo);
    // The discount is passed on as text, and TotalSum below is added up without it: 10 * 4 + 5 * 2
    // = 50 for the first bill, whose discount is "5".
    h.DecSumText = QString::fromUtf8(p.discount);
    h.FormType = QStringLiteral("发票");
    QList<bills::BillRecord> lines;
    for (const BookLine& l : p.lines) {
        lines << BookLineRecord(l, h.StorageNo);
        h.TotalSum += l.quantity * l.price;
    }
    SaveBookBill(c, rules, "GoodsIn", "DetailGsIn", lines);
}

QString PurchaseBill(int n)
{
    // The number is appended without padding, so n runs from 1 to 9: 1 gives JH24031500001.
    return QStringLiteral("JH2403150000%1").arg(n);
}

void InstallPurchaseBooks(db::Connection& c)
{
    // Some rows are awkward by design of their values: G1 is a prefix of G12, G4's name holds the
    // LIKE wildcards % and _, and K3's holds a quote.
    const char* statements[] = {
        "insert into GoodsSort (sKey, SortName, ParentKey) values ('0001', '五金', '00'), "
        "('000101', '紧固件', '0001'), ('0002', '建材', '00'), ('00020001', '板材', '0002')",
        "insert into Goods (Id, Name, Unit, Model, Standard, Brand, Factory, SortCode, Barcode, InPrice, SinglePrice) values "
        "('G1', '螺丝', '个', 'A型', 'M6', '华牌', '上海', '000101', '690001', 4, 9), "
        "('G2', '螺母', '个', '', 'M8', '华牌', '', '0001', '690002', 2, 5), "
        "('G3', '木板', '张', 'B型', '', '', '', '00020001', '690003', 20, 30), "
        "('G12', '垫圈', '个', '', '', '', '', '000101', '690012', 1, 2), "
        "('G4', '百分%_号', '个', '', '', '', '', '0002', '690004', 8, 10)",
        "insert into Client (Id, Name, IsSupplier, Tel, Contact) values ('K1', '华东五金', 1, '021-5555', '李四'), "
        "('K2', '南方建材', 1, '', ''), ('K3', 'O''Neil商行', 1, '', '')",
        "insert into Storage (Id, Name) values ('S1', '一号仓'), ('S2', '二号仓')",
        "insert into Operationer (Id, Name, Department) values ('Y1', '王五', '采购部'), ('Y2', '赵六', '仓储部')",
        "insert into Department (Id) values ('采购部'), ('仓储部')",
        "insert into AccountSet (Id, BalanceSum, FirstSum) values ('现金', 1000, 1000)",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
    core::TAcctSettings& s = core::Session().AcctSettings;
    // The start date lies before the earliest bill below, that of 2024-02-20.
    s.StartDate = QDate(2024, 1, 1);
    s.Ischeck = false;

    // This must stay the first purchase saved, since the return below refers to it as
    // PurchaseBill(1).
    SavePurchase(c, {QDate(2024, 3, 2), "K1", "Y1", "采购部", "S1", "", "5", {{"G1", 10, 4}, {"G2", 5, 2}}});
    SavePurchase(c, {QDate(2024, 3, 5), "K2", "Y2", "仓储部", "S2", "FP-7", "", {{"G1", 3, 4}, {"G3", 2, 20}}});
    SavePurchase(c, {QDate(2024, 3, 10), "K3", "Y1", "采购部", "S1", "", "", {{"G4", 1, 8}, {"G12", 2, 1}}});
    SavePurchase(c, {QDate(2024, 2, 20), "K1", "Y1", "采购部", "S1", "", "", {{"G1", 1, 4}}});

    sales::OrderRules order(sales::PurchaseOrderSide());
    order.Header.Dates = QDate(2024, 3, 3);
    order.Header.Partner = QStringLiteral("K1");
    order.Header.Clerk = QStringLiteral("Y1");
    order.Header.TotalSum = 10 * 4 + 5 * 2 + 2 * 20;
    SaveBookBill(c, order, "GoodsInOrder", "DetailInOrder",
         {BookLineRecord({"G1", 10, 4}, "S1"), BookLineRecord({"G2", 5, 2}, "S1"), BookLineRecord({"G3", 2, 20}, "S1")});
    // BookLine stores only a pointer, so the bytes need a variable that lives until the purchase
    // is saved.
    const QByteArray orderNo = PurchaseOrder.toLatin1();
    // Against the order, G2 comes in at 6 for 5 ordered, G3 in full at 2, and G1 not at all.
    SavePurchase(c, {QDate(2024, 3, 8), "K1", "Y1", "采购部", "S1", "", "",
                     {{"G2", 6, 2, orderNo.constData()}, {"G3", 2, 20, orderNo.constData()}}});

    bills::PurchaseReturnRules back;
    bills::PurchaseReturnHeader& h = back.Header;
    h.Dates = QDate(2024, 3, 12);
    h.Supplier = QStringLiteral("K1");
    h.Clerk = QStringLiteral("Y1");
    h.Department = QStringLiteral("采购部");
    h.BillInno = PurchaseBill(1);
    h.FormType = QStringLiteral("发票");
    h.StorageNo = QStringLiteral("S1");
    h.TotalSum = 8;
    bills::BillRecord returned = BookLineRecord({"G1", 2, 4}, "S1");
    // The returned line names the purchase line it comes from by Id. Bill 1 has one line of G1, so
    // the query finds exactly one.
    returned.set(bills::PurchaseReturnRules::SourceLineColumn,
                 c.scalar(QStringLiteral("SELECT Id FROM DetailGsIn WHERE BillNo = :b AND GoodsId = 'G1'"),
                          {{QStringLiteral(":b"), PurchaseBill(1)}}));
    SaveBookBill(c, back, "GoodsInT", "DetailGsInT", {returned});
}

} // namespace test
