#include "core/Program.h"
#include "core/StartUp.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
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

// The program's own start-up, in its order: without its settings file the program ends with a
// message, and a chooser left without a choice ends it before any data module is made. Both run in
// one test because the settings file belongs to the test program's folder.
TEST(StartUp, AMissingSettingsFileOrACancelledChooserEndsTheProgramEarly)
{
    // The single-instance lock lives in the temporary folder: a private one keeps a running
    // program on the machine from answering for this test.
    QTemporaryDir temp;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    const QString ini = QCoreApplication::applicationDirPath() + QStringLiteral("/ConSQL.ini");
    ASSERT_FALSE(QFileInfo::exists(ini)) << "the test program's folder must hold no settings file";
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    int wired = 0;
    {
        test::DialogScript script;
        script.answer(QMessageBox::Ok);
        EXPECT_EQ(RunProgram(*app, [&](TFrmMain&) { ++wired; }), 1);
        EXPECT_EQ(script.texts(), QStringList({QStringLiteral("系统无法找到配置文件！")}));
    }
    // The installation's settings and its index of account sets, beside the test program.
    const QDir folder(QCoreApplication::applicationDirPath());
    const QStringList before = folder.entryList(QDir::Files);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMO_STAGE_DIR "/ConSQL.ini"), ini));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMO_STAGE_DIR "/AcctSet.mdb"), folder.filePath("AcctSet.mdb")));
    {
        test::DialogScript script;
        bool dataModulesMade = true;
        ui::DialogService::answerDialog([&](QDialog& d) {
            dataModulesMade = DMData() != nullptr;
            return int(QDialog::Rejected);
        });
        EXPECT_EQ(RunProgram(*app, [&](TFrmMain&) { ++wired; }), 0);
        EXPECT_FALSE(dataModulesMade);
        EXPECT_EQ(ui::DialogService::shown().first().text, QStringLiteral("core::TFrmSetAccount"));
    }
    for (const QString& file : folder.entryList(QDir::Files))
        if (!before.contains(file)) QFile::remove(folder.filePath(file));
    EXPECT_EQ(wired, 0);
    qputenv("TMPDIR", oldTmp);
    ResetSession();
}
