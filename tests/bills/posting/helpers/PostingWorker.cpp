// A second workstation for the concurrency test: posts bills of the same goods into the same
// storage as another copy of itself, each bill in one transaction with its number drawn inside.
// Usage: bills_posting_worker <database> <worker name> <bills> <goods>. Exit code 0 when every
// bill was saved.

#include "bills/posting/ExportStock.h"
#include "bills/posting/NextBillNo.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"

#include <QString>
#include <cstdio>

// Reads its four arguments, sets up a session of its own and posts the requested number of bills
// through one connection and one TVLExportStock. A bill's number, its GoodsIn row, stock and
// ledger rows are committed together. An exception drops the bill in progress, keeps those already
// committed and ends the process with 1.
int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <database> <worker> <bills> <goods>\n", argv[0]);
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString worker = QString::fromLocal8Bit(argv[2]);
    const int billCount = QString::fromLatin1(argv[3]).toInt();
    const int goodsCount = QString::fromLatin1(argv[4]).toInt();

    // A separate process shares no session with the test, so the settings are repeated here. The
    // business date gives the bill numbers the 240315 the test looks for.
    core::TSession& s = core::Session();
    s.CurUserName = worker;
    s.BusinessDate = QDate(2024, 3, 15);
    s.AcctSettings.SumDeci = 2;
    s.AcctSettings.PriceDeci = 2;
    s.AcctSettings.Billfmt = 0;
    try {
        db::Connection connection;
        connection.open(file);
        bills::TVLExportStock poster(&connection);
        for (int b = 0; b < billCount; ++b) {
            db::Transaction tx(connection);
            // Drawn and stored in the same transaction; with a commit between the two, the other
            // process could draw the same number.
            const QString number = bills::NextBillNo(connection, "GoodsIn", "BillNo", bills::BillPrefix(connection, "GoodsIn"));
            connection.execute("INSERT INTO GoodsIn (BillNo, Dates, Operator) VALUES (:n, :d, :o)",
                               {{":n", number}, {":d", s.BusinessDate}, {":o", worker}});
            for (int g = 0; g < goodsCount; ++g) {
                const QString goods = QStringLiteral("G%1").arg(g);
                // Quantities run from 1 to 4. For b = 1 and g = 4 the quantity is 2, and since 5 %
                // 3 is 2 the line is a receipt, costing 2 * (2 + 1) = 6 at a price of 3.
                const double qty = 1 + (b + g) % 4;
                bills::GoodsLedgerEntry line{.Dates = s.BusinessDate, .BillNo = number, .GoodsId = goods,
                                             .StorageNo = "01", .Qty = qty, .ItemIndex = g + 1};
                if ((b + g) % 3 != 0) {
                    line.OpType = "进货入仓";
                    line.CostSum = qty * (2 + g % 3);
                    poster.PostAtGivenCost(1, goods, "01", qty, line.CostSum);
                    line.Price = line.CostSum / qty;
                    poster.WriteGoodsLedger(1, line);
                } else {
                    line.OpType = "销售出仓";
                    // The cost taken from stock is only known once the issue is posted, so the
                    // ledger line is completed afterwards with exactly that amount.
                    line.CostSum = poster.PostAtStockCost(2, goods, "01", qty);
                    line.Price = poster.GetCostPrice(goods, "01");
                    poster.WriteGoodsLedger(2, line);
                }
            }
            tx.commit();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[2], e.what());
        return 1;
    }
    return 0;
}
