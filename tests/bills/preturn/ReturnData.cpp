/*
 * Seeds a database and the session with a small purchase that can be returned, and builds the
 * header and lines of a return against it. InstallReturnData has to run before SourceLineId, which
 * looks up the Ids the inserted lines received. Those Ids are then passed to ReturnLine to tie a
 * return line to its purchase line.
 */
#include "tests/bills/preturn/ReturnData.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"

namespace test {

void InstallReturnData(db::Connection& c)
{
    // The bill's total of 185 is 90 + 50 + 45. Its two G1 lines brought 15 units at 9, but the
    // stock row holds 10 at 8, so stock cost and purchase price differ.
    const char* statements[] = {
        "insert into Goods (Id, Name, Unit, InPrice, GsProp) values ('G1', '螺丝', '个', 8, '库存商品'), "
        "('G2', '安装费', '次', 0, '服务/劳务'), ('G3', '垫片', '个', 1, '库存商品')",
        "insert into Storage (Id, Name) values ('S1', '一号仓'), ('S2', '二号仓')",
        "insert into Client (Id, Name, IsSupplier) values ('K1', '华东五金', 1)",
        "insert into Operationer (Id, Name) values ('Y1', '李四')",
        "insert into AccountSet (Id, BalanceSum) values ('A', 1000)",
        "insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, FirstQty, FirstPrice, FirstSum) values "
        "('G1', 'S1', 10, 8, 80, 10, 8, 80)",
        "insert into GoodsIn (BillNo, Dates, Supplier, TotalSum, IsRk) values ('JH24031000001', '2024-03-10', 'K1', 185, 1)",
        "insert into DetailGsIn (BillNo, ItemIndex, GoodsId, StorageNo, Quantity, Price, Sums, CostPrice, CostSum) values "
        "('JH24031000001', 1, 'G1', 'S1', 10, 9, 90, 9, 90), ('JH24031000001', 2, 'G2', '', 1, 50, 50, 50, 50), "
        "('JH24031000001', 3, 'G1', 'S1', 5, 9, 45, 9, 45)",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
}

void UseReturnSettings()
{
    // A reference, so the assignments change the session itself and stay in force after this
    // function returns.
    core::TAcctSettings& s = core::Session().AcctSettings;
    s.StartDate = QDate(2024, 1, 1);
    s.PriceDeci = 2;
    s.SumDeci = 2;
    s.QuantDeci = 2;
    s.Ischeck = false;
    s.IfExcess = false;
    s.IfTaxPrice = false;
    s.TaxRate = 0;
    s.isselacct = false;
    s.IsNoHint = false;
}

qint64 SourceLineId(db::Connection& c, int itemIndex)
{
    // A null result converts to 0, which ReturnLine reads as no source line.
    return c.scalar(QStringLiteral("SELECT Id FROM DetailGsIn WHERE BillNo = :b AND ItemIndex = :i"),
                    {{QStringLiteral(":b"), SourceBill}, {QStringLiteral(":i"), itemIndex}})
        .toLongLong();
}

bills::PurchaseReturnHeader ReturnHeader()
{
    bills::PurchaseReturnHeader h;
    h.Dates = QDate(2024, 3, 15);
    h.Supplier = QStringLiteral("K1");
    h.SupplierName = QStringLiteral("华东五金");
    h.Clerk = QStringLiteral("Y1");
    h.ClerkName = QStringLiteral("李四");
    // Gives "jh24031000001 ", in lower case with a trailing blank, which equals the stored number
    // only where case and that blank are disregarded.
    h.BillInno = SourceBill.toLower() + QStringLiteral(" ");
    h.FormType = QStringLiteral("发票");
    h.StorageNo = QStringLiteral("S1");
    h.StorageName = QStringLiteral("一号仓");
    h.CurrentGoodsName = QStringLiteral("螺丝");
    return h;
}

bills::BillRecord ReturnLine(const QString& goods, double quantity, double price, qint64 sourceLine, const QVariant& id)
{
    bills::BillRecord r;
    if (id.isValid()) r.set(QStringLiteral("Id"), id);
    r.set(QStringLiteral("GoodsId"), goods);
    r.set(QStringLiteral("Quantity"), quantity);
    r.set(QStringLiteral("Price"), price);
    // Rounds to a fixed two places, the SumDeci of UseReturnSettings; a test with another setting
    // has to replace Sums.
    r.set(QStringLiteral("Sums"), core::RoundHalfAway(2, quantity * price));
    r.set(QStringLiteral("TaxSums"), 0.0);
    if (sourceLine) r.set(bills::PurchaseReturnRules::SourceLineColumn, sourceLine);
    return r;
}

} // namespace test
