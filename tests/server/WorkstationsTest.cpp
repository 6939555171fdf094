// Two workstations on one account set kept on the server, each a process of its own
// (helpers/Workstation.cpp): bills saved at the same time get numbers of their own and leave
// every stock row equal to its opening plus its ledger; a workstation that dies, even in the
// middle of a save, frees the set and its write lock, and what it had half written is gone.
// These need a database server (tests/support/TestServer.h).

#include "tests/bills/support/BillChecks.h"
#include "platform/db/Statement.h"
#include "tests/support/SessionFixture.h"
#include "tests/support/TestServer.h"

#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class WorkstationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::onServer()) GTEST_SKIP() << "needs a database server";
        session = std::make_unique<test::SessionFixture>();
    }

    db::Connection& db() { return session->db(); }

    // A workstation started on the set; the caller waits for it or kills it.
    std::unique_ptr<QProcess> start(const QStringList& arguments)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->setReadChannel(QProcess::StandardOutput);
        p->start(QStringLiteral(SERVER_WORKSTATION), QStringList{core::Session().DataPath} + arguments);
        return p;
    }
    static bool ready(QProcess& p)
    {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(30000)) return false;
        return p.readLine().trimmed() == "ready";
    }
    static void kill(QProcess& p)
    {
        p.kill();
        p.waitForFinished(10000);
    }

    int count(const QString& sql) { return db().scalar(sql).toInt(); }

    std::unique_ptr<test::SessionFixture> session;
};

} // namespace

TEST_F(WorkstationsTest, BillsOfTheSameGoodsSavedAtOnceGetTheirOwnNumbersAndKeepStockWithTheLedger)
{
    constexpr int Bills = 40; // each: purchases and sales in turns
    db::Transaction tx(db());
    db().execute("INSERT INTO Goods (Id, Name, LastInPrice, InPrice) VALUES ('G0', '商品0', 2, 2), ('G1', '商品1', 3, 3), "
                 "('G2', '商品2', 2, 2), ('G3', '商品3', 4, 4)");
    // G0 and G1 have opening stock; G2 and G3 get their first receipt from both at once.
    db().execute("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, FirstQty, FirstPrice, "
                 "FirstSum) VALUES ('G0', '01', 500, 2, 1000, 500, 2, 1000), ('G1', '01', 200, 3, 600, 200, 3, 600)");
    db().execute("INSERT INTO Storage (Id, Name) VALUES ('01', '一号仓')");
    db().execute("INSERT INTO Operationer (Id, Name) VALUES ('W0', 'W0'), ('W1', 'W1')");
    db().execute("INSERT INTO Client (Id, Name, IsClient, IsSupplier) VALUES ('C01', '客户甲', 1, 0), "
                 "('S01', '供应商甲', 0, 1)");
    db().execute("INSERT INTO AccountSet (Id, BalanceSum) VALUES ('现金', 10000)");
    db().execute("INSERT INTO FirstAccount (Id, BalanceSum) VALUES ('现金', 10000)");
    tx.commit();

    std::unique_ptr<QProcess> workers[] = {start({"save", "W0", QString::number(Bills)}),
                                           start({"save", "W1", QString::number(Bills)})};
    // Both logged in, both start at once.
    for (auto& w : workers) ASSERT_TRUE(ready(*w)) << w->readAllStandardError().toStdString();
    for (auto& w : workers) {
        w->write("go\n");
        w->waitForBytesWritten(10000);
    }
    for (auto& w : workers) {
        ASSERT_TRUE(w->waitForFinished(180000));
        EXPECT_EQ(w->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(w->exitCode(), 0) << w->readAllStandardError().toStdString();
    }

    struct Kind {
        const char* master;
        const char* number;
    } kinds[] = {{"GoodsIn", "BillNo"}, {"GoodsOut", "BillNo"}, {"GoodsPay", "FundBillNo"}, {"GoodsGet", "FundBillNo"}};
    for (const Kind& k : kinds) {
        const QString table = QString::fromLatin1(k.master);
        const QString number = QString::fromLatin1(k.number);
        const int bills = count("SELECT count(*) FROM " + table);
        EXPECT_EQ(count("SELECT count(DISTINCT " + number + ") FROM " + table), bills) << k.master;
        // The numbers run without a gap: each was drawn inside its save's write lock.
        const QString highest = db().scalar("SELECT max(" + number + ") FROM " + table).toString();
        EXPECT_EQ(highest.right(5).toInt(), bills) << k.master << ' ' << highest.toStdString();
    }
    EXPECT_EQ(count("SELECT count(*) FROM GoodsIn") + count("SELECT count(*) FROM GoodsOut"), 2 * Bills);
    EXPECT_EQ(count("SELECT count(DISTINCT Operator) FROM GoodsIn"), 1); // both log in as Admin
    EXPECT_EQ(count("SELECT count(DISTINCT Operationer) FROM GoodsIn"), 2);
    // They did save at the same time: in the order of the numbers, the clerks take turns.
    QStringList clerks;
    db::Statement order(db(), "SELECT Operationer FROM GoodsIn ORDER BY BillNo");
    while (order.step()) clerks << order.value(0).toString();
    int turns = 0;
    for (qsizetype i = 1; i < clerks.size(); ++i) turns += clerks.at(i) != clerks.at(i - 1);
    EXPECT_GE(turns, 3) << clerks.join(u' ').toStdString();
    EXPECT_EQ(count("SELECT count(DISTINCT BillNo) FROM GsInOutDlt"), 2 * Bills);
    EXPECT_EQ(count("SELECT count(*) FROM GoodsStock"), 4);
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
    // The cash account moved by every payment and receipt of both.
    EXPECT_GT(count("SELECT count(*) FROM FundGetPayDlt WHERE AccountNo = '现金'"), 0);
    EXPECT_EQ(test::AccountsAgainstLedger(db()), QStringList());
}

TEST_F(WorkstationsTest, AnExclusiveOpenIsRefusedWhileAWorkstationIsInAndGrantedOnceItIsKilled)
{
    const QString target = db().fileName();
    for (const char* mode : {"", "write"}) {
        SCOPED_TRACE(mode);
        session->dm->ADOConnection1.close();
        auto workstation = start(*mode ? QStringList{"hold", mode} : QStringList{"hold"});
        ASSERT_TRUE(ready(*workstation)) << workstation->readAllStandardError().toStdString();

        db::Connection exclusive;
        exclusive.setShareMode(db::ShareMode::Exclusive);
        EXPECT_THROW(exclusive.open(target), db::DbError);
        // Another workstation still gets in beside it.
        {
            db::Connection shared;
            shared.open(target);
            EXPECT_TRUE(shared.isOpen());
        }

        kill(*workstation);
        // The server ends a dead workstation's session, however it ended, and its locks with it.
        for (int attempt = 0; attempt < 100 && !exclusive.isOpen(); ++attempt) {
            try {
                exclusive.open(target);
            } catch (const db::DbError&) {
                QThread::msleep(100);
            }
        }
        ASSERT_TRUE(exclusive.isOpen());
        // What it had half written is gone, and its write lock with it.
        exclusive.setBusyTimeout(2000);
        EXPECT_EQ(exclusive.scalar("SELECT count(*) FROM GoodsIn").toInt(), 0);
        db::Transaction tx(exclusive);
        exclusive.execute("INSERT INTO GoodsIn (BillNo, Dates) VALUES ('JH-WHOLE', '2024-03-15')");
        tx.commit();
        exclusive.execute("DELETE FROM GoodsIn");
        exclusive.close();
        session->dm->ADOConnection1.open(target);
    }
}
