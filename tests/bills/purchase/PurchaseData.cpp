/*
 * Fills the tables that purchase tests start from, builds lines to save, and turns query results
 * into text that fits in one expectation. A test installs the rows first, saves lines made by
 * PurchaseLine, then reads the tables back through Rows.
 */
#include "tests/bills/purchase/PurchaseData.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/sys/Format.h"

namespace test {

void InstallPurchaseData(db::Connection& c)
{
    // No GoodsStock row is inserted, so the first receipt of goods in a storage finds none unless
    // a test adds it.
    const char* statements[] = {
        "insert into Goods (Id, Name, Unit, Standard, Model, InPrice, SinglePrice, BatchPrice, SalePrice1, "
        "SalePrice2, Unit1, QtyRate, Barcode, PY) values "
        "('G1', '螺丝', '个', 'M6', 'A型', 4, 9, 8, 7, 6, '', 0, '690001', 'LS'), "
        "('G2', '螺母', '个', 'M8', '', 2.5, 5, 4.5, 4, 3.5, '箱', 10, '690002', 'LM')",
        "insert into Goods (Id, Name, Unit, InPrice, GsProp, PY) values ('SV', '安装费', '次', 50, '服务/劳务', 'AZF')",
        "insert into Storage (Id, Name) values ('S1', '一号仓'), ('S2', '二号仓')",
        "insert into Client (Id, Name, IsSupplier, Contact, Tel, Addr, Fax, Bank, BankNo, TaxNo, SFirstOwe, FirstOwe, "
        "SelInPrice, InPricexs, PY) values "
        "('K1', '华东五金', 1, '李四', '021-5555', '上海市', '021-6666', '工行', '6222', '9131', 300, 0, '无', 100, 'HDWJ'), "
        "('K2', '南方建材', 1, '', '', '', '', '', '', '', 0, 0, '批发参考价', 90, 'NFJC')",
        "insert into Operationer (Id, Name, Department) values ('Y1', '王五', '采购部')",
        "insert into Department (Id) values ('采购部')",
        "insert into AccountSet (Id, BalanceSum, FirstSum) values ('现金', 1000, 1000), ('工行', 5000, 5000)",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
}

QStringList Rows(db::Connection& c, const QString& sql, const db::Params& params)
{
    QStringList out;
    db::Statement st(c, sql);
    st.bindAll(params);
    while (st.step()) {
        QStringList cells;
        for (int i = 0; i < st.columnCount(); ++i) {
            const QVariant v = st.value(i);
            // NULL is tested before the type, as a null number would otherwise be converted to 0.
            // An empty string gives the same empty cell, so the result cannot tell the two apart.
            if (v.isNull())
                cells.append(QString());
            else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
                     v.typeId() == QMetaType::Int)
                cells.append(sys::floatToStr(v.toDouble()));
            else
                cells.append(v.toString());
        }
        // Separators inside values are not escaped, so a value containing '|' looks like two
        // cells.
        out.append(cells.join(u'|'));
    }
    return out;
}

// Sums and tax are stored as given, not derived from quantity and price, so the caller works them
// out: 10 at 5 with rate 0.17 makes 58.5 and 8.5.
bills::BillRecord PurchaseLine(const QString& goods, double quantity, double price, double sums, double taxSums,
                               double taxRate, const QString& storage)
{
    bills::BillRecord r;
    r.set(QStringLiteral("GoodsId"), goods);
    r.set(QStringLiteral("StorageNo"), storage);
    r.set(QStringLiteral("Quantity"), quantity);
    r.set(QStringLiteral("Price"), price);
    r.set(QStringLiteral("Rebate"), 0.0);
    r.set(QStringLiteral("TaxRate"), taxRate);
    r.set(QStringLiteral("Sums"), sums);
    r.set(QStringLiteral("TaxSums"), taxSums);
    return r;
}

} // namespace test
