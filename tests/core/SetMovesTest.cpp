// A set moved between its file and the server when a step fails: it stays where it was, whole,
// and the index still says so. Runs where the tests have a server (tests/support/TestServer.h).

#include "core/AccountSets.h"
#include "core/SetMoves.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Server.h"
#include "tests/support/Rows.h"
#include "tests/support/TestInstallation.h"
#include "tests/support/TestServer.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace core;

namespace {

// Gives a test one file set, F01, with a goods item and a stock row. The helpers open the index or
// the set for a single statement, so they leave no connection in the set when a move starts.
class SetMovesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test's body from running; TearDown still runs.
        if (!test::onServer()) GTEST_SKIP() << "needs a database server";
        auto index = inst.openIndex();
        NewAccountSet set{QStringLiteral("F01"), QStringLiteral("文件帐套"), QStringLiteral("华东商贸"), {}, {},
                          QDate(2024, 1, 1)};
        ASSERT_EQ(createAccountSet(*index, inst.folder(), set), CreateResult::Created);
        auto business = inst.openBusiness(QStringLiteral("F01"));
        business->execute("INSERT INTO Goods (Id, Name, InPrice) VALUES ('G1', '打印机', 0.1)");
        business->execute("INSERT INTO GoodsStock (Id, GoodsId, StorageNo, Quantity) VALUES (12, 'G1', '01', 1.5)");
    }
    // The faults are shared by the whole process. Resetting them here also covers a test that an
    // ASSERT ended with a fault still armed.
    void TearDown() override { db::faults::reset(); }

    QString folder() const { return inst.folder() + QStringLiteral("Data/F01"); }
    QStringList contents() const { return test::everyTable(*inst.openBusiness(QStringLiteral("F01"))); }
    QString dbName() const
    {
        return inst.openIndex()->scalar("SELECT DbName FROM AcctSet WHERE AcctCode='F01'").toString();
    }
    MoveResult toServer(QString* error = nullptr)
    {
        return moveSetToServer(*inst.openIndex(), inst.folder(), QStringLiteral("F01"), test::serverTemplate(), error);
    }
    MoveResult toFile(QString* error = nullptr)
    {
        // The last path is the business file in the installation's folder, not the one in the
        // set's folder; it has the place that the server template has in toServer.
        return moveSetToFile(*inst.openIndex(), inst.folder(), QStringLiteral("F01"),
                             inst.folder() + BusinessFileName, error);
    }
    // Fails the move at its first, middle and last write and at its commit; each time the set must
    // be where it was, as it was.
    void failEachStage(const std::function<MoveResult()>& move, const std::function<void()>& unchanged)
    {
        // Starts the count of write statements anew, so that the number read below belongs to this
        // one move.
        db::faults::reset();
        // Counting the steps moves the set there and back.
        ASSERT_EQ(move(), MoveResult::Moved);
        const int steps = db::faults::writeStatementsSeen();
        // With more than 10 writes the first, middle and last are different statements: 40 writes
        // would be failed at 1, 20 and 40.
        ASSERT_GT(steps, 10);
        // Where the set is after the counting move tells which move undoes it, so the helper
        // serves both directions.
        const bool wasOnServer = !serverDatabaseOf(folder()).isEmpty();
        ASSERT_EQ(wasOnServer ? toFile() : toServer(), MoveResult::Moved);
        // Step 0 is no statement; it stands for the failing commit, after all writes have gone
        // through.
        for (int step : {1, steps / 2, steps, 0}) {
            SCOPED_TRACE(step);
            db::faults::reset();
            if (step > 0) db::faults::failWriteStatement(step);
            else db::faults::failCommit();
            EXPECT_EQ(move(), MoveResult::Failed);
            // The fault is disarmed before the check, which opens the databases itself.
            db::faults::reset();
            unchanged();
        }
    }

    test::TestInstallation inst;
};

} // namespace

TEST_F(SetMovesTest, AMoveOntoTheServerThatFailsAtAnyStageLeavesTheFileSet)
{
    const QStringList before = contents();
    failEachStage([&] { return toServer(); },
                  [&] {
                      // The folder, the index and the data must agree: no database named, no
                      // server file left in the folder, an empty DbName and the same rows.
                      EXPECT_TRUE(serverDatabaseOf(folder()).isEmpty());
                      EXPECT_FALSE(QFile::exists(folder() + u'/' + ServerSetFileName));
                      EXPECT_EQ(dbName(), QString());
                      EXPECT_EQ(contents(), before);
                  });
}

TEST_F(SetMovesTest, AMoveBackThatFailsAtAnyStageLeavesTheSetOnTheServer)
{
    ASSERT_EQ(toServer(), MoveResult::Moved);
    const QStringList before = contents();
    failEachStage([&] { return toFile(); },
                  [&] {
                      // The counting move took the set to its file and back, so its database may
                      // have another name than at the start. The name is read again and compared
                      // with the index instead of with an old one.
                      const QString now = serverDatabaseOf(folder());
                      EXPECT_FALSE(now.isEmpty());
                      EXPECT_EQ(dbName(), now);
                      EXPECT_FALSE(QFile::exists(folder() + u'/' + BusinessFileName));
                      EXPECT_TRUE(db::serverDatabaseExists(now));
                      EXPECT_EQ(contents(), before);
                  });
}

TEST_F(SetMovesTest, ASetIsMovedOnlyFromWhereItIs)
{
    QString error;
    // Either move checks first where the set is. On a file set the move back is refused, and after
    // a successful move a second one to the server is refused, both with a text for the user.
    EXPECT_EQ(toFile(&error), MoveResult::Failed);
    EXPECT_EQ(error, QStringLiteral("帐套不在数据库服务器上"));
    ASSERT_EQ(toServer(), MoveResult::Moved);
    EXPECT_EQ(toServer(&error), MoveResult::Failed);
    EXPECT_EQ(error, QStringLiteral("帐套不是数据文件"));
}
