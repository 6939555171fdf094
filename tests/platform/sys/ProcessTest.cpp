// What every entry point sets up before the application object (the tests' main does it too).

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

// The file dialogs list a file's date through the desktop's conventions; the program writes them
// the Chinese way whatever the desktop's language is (on an English desktop: "17 Dec 2024").
TEST(ProcessTest, TheDesktopsDatesAreWrittenTheChineseWay)
{
    if (!qEnvironmentVariableIsEmpty("LC_ALL"))
        GTEST_SKIP() << "a desktop that sets LC_ALL keeps its own dates";
    const QDateTime modified(QDate(2024, 12, 17), QTime(10, 5));
    EXPECT_EQ(QLocale::system().toString(modified, QLocale::ShortFormat),
              QStringLiteral("2024/12/17 10:05"));
    EXPECT_EQ(QLocale::system().monthName(12), QStringLiteral("十二月"));
}
