// Adds goods to an account set's database: goodsfill <RaruzAzivad.mdb> [count] (50000 unless
// given), in two categories, with codes G000001.. that follow any goods already there. One
// transaction: the set gets all of them or none.

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

// Returns 2 when the database path is not given, 1 when an exception stops the work and 0 on
// success. An exception leaves the try block before the commit, so neither the categories nor the
// goods stay.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: goodsfill <account set database> [count]\n");
        return 2;
    }
    // Text that is not a number reads as 0; the loop then adds no goods, though the categories are
    // still written.
    const int count = args.size() > 2 ? args[2].toInt() : 50000;
    try {
        db::Connection c;
        c.open(args[1]);
        db::Transaction transaction(c);
        // Categories already present from an earlier run are kept as they are.
        c.execute(QStringLiteral("INSERT INTO GoodsSort (sKey, SortName, ParentKey) VALUES "
                                 "('0001', '饮料', '00'), ('0002', '办公用品', '00') ON CONFLICT (sKey) DO NOTHING"));
        // Numbering goes by the number of goods, not by the highest code: with 120 goods the first
        // new code is G000121. This relies on existing codes running from 1 without gaps.
        const int first = c.scalar(QStringLiteral("SELECT count(*) FROM Goods")).toInt() + 1;
        db::Statement insert(c, QStringLiteral("INSERT INTO Goods (Id, Name, Unit, SortCode, SortName, "
                                               "Model, InPrice, SalePrice1) VALUES (:id, :name, :unit, "
                                               ":sort, :sortName, :model, :inPrice, :price)"));
        for (int i = first; i < first + count; ++i) {
            const bool drink = i % 2 == 0;
            insert.reset();
            insert.bind(QStringLiteral(":id"), QStringLiteral("G%1").arg(i, 6, 10, QLatin1Char('0')));
            insert.bind(QStringLiteral(":name"), (drink ? QStringLiteral("矿泉水") : QStringLiteral("签字笔")) +
                                                    QString::number(i));
            insert.bind(QStringLiteral(":unit"), drink ? QStringLiteral("瓶") : QStringLiteral("支"));
            insert.bind(QStringLiteral(":sort"), drink ? QStringLiteral("0001") : QStringLiteral("0002"));
            insert.bind(QStringLiteral(":sortName"), drink ? QStringLiteral("饮料") : QStringLiteral("办公用品"));
            insert.bind(QStringLiteral(":model"), QStringLiteral("M%1").arg(i % 97));
            // The remainders only vary the data. For i = 123 the model is M26 (123 % 97), the
            // purchase price 1.0 + 2.3 = 3.3 and the sale price 4.3, so the sale price stays 1.0
            // above the purchase price.
            insert.bind(QStringLiteral(":inPrice"), 1.0 + (i % 50) / 10.0);
            insert.bind(QStringLiteral(":price"), 2.0 + (i % 50) / 10.0);
            insert.execute();
        }
        transaction.commit();
        std::printf("goods: %d\n", c.scalar(QStringLiteral("SELECT count(*) FROM Goods")).toInt());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "goodsfill: %s\n", e.what());
        return 1;
    }
    return 0;
}
