/*
 * Sets up and tears down the process-wide core session that a save benchmark runs in, and fills a
 * database with the base rows its bills refer to. The constructor works on the one session reached
 * through core::Session(), so a second BenchSession alive at the same time would overwrite the
 * first one's state. The destructor gives up the data module and resets that shared session again.
 * SeedGoodsAndStock works through the connection it is handed, which can be the session's own.
 */
#include "bench/support/BenchSession.h"

#include "core/AccountSets.h"
#include "core/uFunction.h"
#include "platform/db/Statement.h"

namespace bench {

BenchSession::BenchSession(BenchInstallation& inst, const QDate& businessDate, bool fullSync)
{
    // The reset comes before any field is set, so it cannot wipe the values below.
    core::ResetSession();
    core::TSession& s = core::Session();
    s.ProgramPath = inst.folder();
    s.ServerPath = inst.folder();
    s.DataPath = core::setDataFolder(inst.folder(), QStringLiteral("B01"));
    s.CurAcctCode = QStringLiteral("B01");
    s.BusinessDate = businessDate;
    dm = std::make_unique<core::TDMData>();
    // The connection has to be open before the user's name can be read through it.
    dm->OpenFolder(s.DataPath);
    s.CurUserCode = QStringLiteral("Admin");
    s.CurUserName =
        dm->ADOConnection1.scalar(QStringLiteral("SELECT UseName FROM SystemUser WHERE UseCode = 'Admin'")).toString();
    core::LoadAcctSettings();
    // These overrides follow LoadAcctSettings so that loaded values do not replace them.
    s.AcctSettings.SumDeci = s.AcctSettings.PriceDeci = s.AcctSettings.QuantDeci = 2;
    s.AcctSettings.Ischeck = false;
    s.AcctSettings.IfExcess = false;
    s.BusinessMonthOpen = core::IsMonthOpen(businessDate);
    // SQLite keeps this setting per connection, so it ends with this session's data module.
    if (!fullSync) dm->ADOConnection1.execute(QStringLiteral("PRAGMA synchronous = OFF"));
}

void SeedGoodsAndStock(db::Connection& c, int goodsCount, const QString& clientName)
{
    db::Transaction tx(c);
    db::Statement goods(c, QStringLiteral("INSERT INTO Goods (Id, Name, LastInPrice, InPrice) VALUES (:i, :n, 6, 6)"));
    // CostSum has to agree with the other two figures: 1000000 pieces at cost 6 make 6000000.
    db::Statement stock(c, QStringLiteral("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) "
                                          "VALUES (:g, :s, 1000000, 6, 6000000)"));
    for (int g = 0; g < goodsCount; ++g) {
        // Pads to three digits: 7 gives "G007", while 1000 gives the longer "G1000".
        const QString id = QStringLiteral("G%1").arg(g, 3, 10, QLatin1Char('0'));
        goods.bind(QStringLiteral(":i"), id);
        goods.bind(QStringLiteral(":n"), QStringLiteral("商品") + id);
        goods.execute();
        for (const char* s : {"01", "02"}) {
            stock.bind(QStringLiteral(":g"), id);
            stock.bind(QStringLiteral(":s"), QString::fromLatin1(s));
            stock.execute();
        }
    }
    c.execute(QStringLiteral("INSERT INTO Storage (Id, Name) VALUES ('01', '一号仓'), ('02', '二号仓')"));
    c.execute(QStringLiteral("INSERT INTO Operationer (Id, Name) VALUES ('E01', '张三')"));
    if (!clientName.isEmpty())
        c.execute(QStringLiteral("INSERT INTO Client (Id, Name, IsClient) VALUES ('C01', :n, 1)"),
                  {{QStringLiteral(":n"), clientName}});
    tx.commit();
}

BenchSession::~BenchSession()
{
    dm.reset();
    core::ResetSession();
}

} // namespace bench
