#include "core/StartUp.h"
#include "tests/support/SessionFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace core;

TEST(StartUp, DataRootIsTheProgramFolderUnlessItIsANetworkRoot)
{
    struct Case {
        const char* stored;
        const char* expectedRoot;
        const char* storedAfter;
    } cases[] = {
        {"", "/opt/velmo/", "/opt/velmo/"},
        {"/opt/velmo/", "/opt/velmo/", "/opt/velmo/"},
        {"/OPT/Velmo/", "/opt/velmo/", "/opt/velmo/"},            // another spelling is rewritten
        {"/srv/elsewhere/", "/opt/velmo/", "/opt/velmo/"},
        {"//fileserver/share/velmo/", "//fileserver/share/velmo/", "//fileserver/share/velmo/"},
        {"\\\\fileserver\\share\\velmo\\", "//fileserver/share/velmo/", "\\\\fileserver\\share\\velmo\\"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        sys::IniFile ini(dir.filePath("ConSQL.ini"));
        ini.writeString("Server", "Path", QString::fromUtf8(c.stored));
        EXPECT_EQ(ResolveDataRoot("/opt/velmo/", ini), QString::fromUtf8(c.expectedRoot)) << c.stored;
        EXPECT_EQ(sys::IniFile(dir.filePath("ConSQL.ini")).readString("Server", "Path"), QString::fromUtf8(c.storedAfter))
            << c.stored;
    }
}

TEST(StartUp, ASecondInstanceIsRefusedAndTheFirstKeepsRunning)
{
    const QString key = QStringLiteral("velmo-test-%1").arg(QCoreApplication::applicationPid());
    auto first = std::make_unique<SingleInstance>(key);
    EXPECT_TRUE(first->isFirst());
    SingleInstance second(key);
    EXPECT_FALSE(second.isFirst());
    EXPECT_TRUE(first->isFirst());
    first.reset();
    SingleInstance third(key);
    EXPECT_TRUE(third.isFirst());
}

TEST(StartUp, LogRowsCarryTheUserNameAndTheTimeToTheSecond)
{
    test::SessionFixture f;
    WriteLogRow(QStringLiteral("商品资料"), QStringLiteral("进入"), QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5, 700)));
    WriteLogRow(QStringLiteral("系统"), QStringLiteral("退出"), QDateTime(QDate(2024, 3, 16), QTime(0, 0)));
    db::Query q(&f.db());
    q.setSql("select UseCode, ModuleCode, IntoTime, Type from SystemLog order by LogId");
    q.open();
    EXPECT_EQ(q.fieldByName("UseCode").asString(), QStringLiteral("系统管理员"));
    EXPECT_EQ(q.fieldByName("ModuleCode").asString(), QStringLiteral("商品资料"));
    EXPECT_EQ(f.db().scalar("select IntoTime from SystemLog order by LogId").toString(), "2024-03-15 09:30:05");
    q.next();
    EXPECT_EQ(q.fieldByName("Type").asString(), QStringLiteral("退出"));
}
