/*
 * Checks that sys::IniFile reads and writes GBK text and leaves alone whatever it is not asked to
 * change. Each test works on a file in its own temporary directory and compares raw bytes through
 * readAll, so line endings, comments and blank lines count as much as the values.
 */
#include "platform/sys/Gbk.h"
#include "platform/sys/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
}

} // namespace

TEST(IniFile, ChineseValueAndNetworkPathRoundTripByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ConSQL.ini");
    const QByteArray original = "; settings\r\n[Server]\r\nPath=//server/share/velmo/\r\n\r\n[LOCATE]\r\n"
                                + gbk::encode(QStringLiteral("CurrImeName=中文(简体) - 微软拼音")) + "\r\n";
    writeAll(path, original);

    sys::IniFile ini(path);
    // Section and key are found without regard to case: the file spells them Server and Path.
    EXPECT_EQ(ini.readString("server", "PATH"), "//server/share/velmo/");
    EXPECT_EQ(ini.readString("LOCATE", "CurrImeName"), QStringLiteral("中文(简体) - 微软拼音"));

    // Writing the same values back leaves the file as it was.
    ini.writeString("Server", "Path", ini.readString("Server", "Path"));
    ini.writeString("LOCATE", "CurrImeName", ini.readString("LOCATE", "CurrImeName"));
    EXPECT_EQ(readAll(path), original);
}

TEST(IniFile, WritesGoIntoTheirSectionAndKeepEverythingElse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    writeAll(path, "[A]\nx=1\n\n[B]\ny=2\n");
    sys::IniFile ini(path);
    ini.writeString("A", "z", QStringLiteral("三"));
    // There is no section C yet, so it is added at the end of the file.
    ini.writeString("C", "w", "4");
    // This finds [B] and y=2; the header keeps its spelling while the key takes the one given
    // here.
    ini.writeString("b", "Y", "5");
    // z goes before the blank line that closes section A, and new lines follow the file's LF
    // endings.
    EXPECT_EQ(readAll(path), "[A]\nx=1\nz=" + gbk::encode(QStringLiteral("三")) + "\n\n[B]\nY=5\n[C]\nw=4\n");
    sys::IniFile again(path);
    EXPECT_EQ(again.readString("A", "z"), QStringLiteral("三"));
    EXPECT_EQ(again.readString("missing", "key", "d"), "d");
    EXPECT_EQ(again.keys("A"), QStringList({"x", "z"}));
}

TEST(IniFile, MissingFileReadsEmptyAndIsCreatedOnWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.ini");
    sys::IniFile ini(path);
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.readString("Server", "Path"), "");
    ini.writeString("Server", "Path", "/opt/velmo/");
    // With no existing file to follow, lines end in CRLF.
    EXPECT_EQ(readAll(path), "[Server]\r\nPath=/opt/velmo/\r\n");
}
