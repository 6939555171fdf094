// The library's settings file "ConnectSQL.ini" and its search initials, on small real files in
// a temporary program folder.

#include "core/uFunction.h"
#include "library/dialogs/LibraryFiles.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Gbk.h"
#include "tests/support/TestInstallation.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace qv;

namespace
{

// The file is opened without text translation, so \r\n comes back unchanged and the comparisons
// hold byte for byte. A file that cannot be opened gives the same empty array as an empty one.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void and leaves just this function when it fails; the
// calling test runs on. WriteOnly replaces whatever the file held.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The library looks for its files in this folder while the test runs.
struct TempProgramFolder {
    // Members are built before the constructor's body and destroyed after the destructor's. The
    // folder thus exists when its path is set, and the path is reset before the folder is removed.
    QTemporaryDir dir;
    TempProgramFolder() { SetProgramFolder(dir.path()); }
    ~TempProgramFolder() { SetProgramFolder(QString()); }
    QString ini() const { return ProgramFilePath(QStringLiteral("ConnectSQL.ini")); }
};

} // namespace

TEST(LibrarySettings, StripIniCommentCutsAtTheFirstMarkAndTrims)
{
    // Both * and # start a comment and the earlier one wins, so "a*b#c" and "a#b*c" both give "a".
    // The rest is trimmed: "12 # comment" loses the space after 12 as well.
    struct Case {
        const char* value;
        const char* stripped;
    } cases[] = {
        {"12 # comment", "12"},
        {"a*b#c", "a"},
        {"a#b*c", "a"},
        {"# only a comment", ""},
        {"  宋体  ", "宋体"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripIniComment(QString::fromUtf8(c.value)), QString::fromUtf8(c.stripped)) << c.value;
}

TEST(LibrarySettings, IniReadValueConvertsToTheDefaultsType)
{
    TempProgramFolder folder;
    // The text is encoded as GBK because the section and one key are Chinese; the lookups by these
    // names below depend on the bytes being in that encoding.
    writeBytes(folder.ini(), gbk::encode(QStringLiteral("[导入参数]\r\n"
                                                        "Count=7 *seven\r\n"
                                                        "Empty=\r\n"
                                                        "Remark=# only a comment\r\n"
                                                        "One=1\r\n"
                                                        "Two=2\r\n"
                                                        "Word=abc\r\n"
                                                        "Rate=2.5 # half\r\n"
                                                        "Day=2024-03-05\r\n"
                                                        "Moment=2024-03-05 08:09:10\r\n"
                                                        "商品第一表=tGoods # target\r\n")));
    // The type of the default picks the conversion. An absent key or an empty value gives the
    // default, but a value that is just a comment counts as present: it reads as an empty string
    // and fails as a number or a boolean. For a boolean 1 is true and 2 is false, whichever
    // default is passed.
    struct Case {
        const char* key;
        QVariant defaultValue;
        std::optional<QVariant> expected; // empty: a conversion error
    } cases[] = {
        {"Count", 5, 7},
        {"Empty", 5, 5},
        {"Missing", 5, 5},
        {"Empty", QStringLiteral("d"), QStringLiteral("d")},
        {"Remark", QStringLiteral("d"), QString()},
        {"Remark", 5, std::nullopt},
        {"Remark", false, std::nullopt},
        {"One", false, true},
        {"Two", false, false},
        {"Two", true, false},
        {"Word", 5, std::nullopt},
        {"Word", false, std::nullopt},
        {"Word", QStringLiteral("d"), QStringLiteral("abc")},
        {"Rate", 1.0, 2.5},
        {"Count", 1.0, 7.0},
        {"Day", QDate(2000, 1, 1), QDate(2024, 3, 5)},
        {"Moment", QDateTime(), QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10))},
        {"Word", QDate(2000, 1, 1), std::nullopt},
        {"商品第一表", QString(), QStringLiteral("tGoods")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 with a default of type %2").arg(QString::fromUtf8(c.key), c.defaultValue.typeName()).toStdString());
        // The call is wrapped so that the same read can run inside EXPECT_THROW or hand back its
        // value.
        const auto read = [&] {
            return IniReadValue(folder.ini(), QStringLiteral("导入参数"), QString::fromUtf8(c.key), c.defaultValue);
        };
        if (!c.expected) {
            EXPECT_THROW(read(), sys::Error);
            continue;
        }
        const QVariant v = read();
        // QVariant compares numbers across types, so 7 and 7.0 count as equal. This check is what
        // tells the int read with default 5 from the double read with default 1.0.
        EXPECT_EQ(v.metaType(), c.expected->metaType());
        EXPECT_EQ(v, *c.expected);
    }
}

TEST(LibrarySettings, AMissingFileReadsAsDefaultsAndIsMadeByTheFirstWrite)
{
    TempProgramFolder folder;
    // A file that does not exist is no error: the read gives back the default 3.
    EXPECT_EQ(IniReadValue(folder.ini(), QStringLiteral("导入参数"), QStringLiteral("X"), 3), QVariant(3));
    EXPECT_FALSE(QFile::exists(folder.ini())) << "reading creates nothing";
    // This one call has to make the file, the section and the key, which the read after it proves.
    IniWriteValue(folder.ini(), QStringLiteral("导入参数"), QStringLiteral("商品处理过程名"), QStringLiteral("spGoods"));
    EXPECT_EQ(IniReadValue(folder.ini(), QStringLiteral("导入参数"), QStringLiteral("商品处理过程名"), QString()),
              QVariant(QStringLiteral("spGoods")));
}

TEST(LibrarySettings, ADialogsPlacementIsWrittenAndReadBackByteForByte)
{
    TempProgramFolder folder;
    // A hand-edited file: a comment, a blank line and odd spacing that must survive.
    const QByteArray before = gbk::encode(QStringLiteral("; 选择窗口的位置\r\n"
                                                         "[选择窗口BGoods]\r\n"
                                                         "Top = 120 # 上\r\n"
                                                         "Left=80\r\n"
                                                         "\r\n"
                                                         "[导入参数]\r\n"
                                                         "商品第一表=tGoods\r\n"));
    writeBytes(folder.ini(), before);
    const QString section = QStringLiteral("选择窗口BGoods");
    // The key is asked for as "top" though the file has "Top", and "Top = 120 # 上" must lose its
    // spaces and comment before it becomes 120.
    EXPECT_EQ(IniReadValue(folder.ini(), section, QStringLiteral("top"), 0), QVariant(120));
    // The write finds the line "Left=80" whatever the case of the key and replaces it where it
    // stands, with the caller's spelling: "left=95".
    IniWriteValue(folder.ini(), section, QStringLiteral("left"), QStringLiteral("95"));
    // Width and Height are new. They go after the last entry of their section and before the blank
    // line, so the next section stays separated.
    IniWriteValue(folder.ini(), section, QStringLiteral("Width"), QStringLiteral("640"));
    IniWriteValue(folder.ini(), section, QStringLiteral("Height"), QStringLiteral("480"));
    EXPECT_EQ(readBytes(folder.ini()), gbk::encode(QStringLiteral("; 选择窗口的位置\r\n"
                                                                   "[选择窗口BGoods]\r\n"
                                                                   "Top = 120 # 上\r\n"
                                                                   "left=95\r\n"
                                                                   "Width=640\r\n"
                                                                   "Height=480\r\n"
                                                                   "\r\n"
                                                                   "[导入参数]\r\n"
                                                                   "商品第一表=tGoods\r\n")));
    // Each key is spelled differently from its line in the file, so these reads pass just when the
    // lookup ignores case.
    for (const auto& [key, value] : {std::pair{"Left", 95}, {"WIDTH", 640}, {"height", 480}})
        EXPECT_EQ(IniReadValue(folder.ini(), section, QString::fromLatin1(key), 0), QVariant(value)) << key;

    // Writing the values read back changes no byte.
    const QByteArray written = readBytes(folder.ini());
    // The keys are spelled as they now stand in the file, since a write also replaces the
    // spelling. The string default makes the read return text that can be written back as it is.
    for (const char* key : {"left", "Width", "Height"})
        IniWriteValue(folder.ini(), section, QString::fromLatin1(key),
                      IniReadValue(folder.ini(), section, QString::fromLatin1(key), QString()).toString());
    EXPECT_EQ(readBytes(folder.ini()), written);
}

TEST(LibrarySettings, TheLibrarysInitialsAreTheApplications)
{
    test::TestInstallation inst;
    // The application's routine and the library's are given the folder in different ways. Both
    // must point to the same one, or the comparison would be between two dictionaries.
    core::Session().ProgramPath = inst.folder();
    SetProgramFolder(inst.folder());
    // Runs both routines and fills differs when one of the three results disagrees, so an empty
    // differs means agreement on all three. It returns the library's py, the one result the table
    // spells out.
    const auto both = [](const QString& text, QString* differs) {
        QString py, wbh, wb, cpy, cwbh, cwb;
        QvImeInitials(text, py, wbh, wb);
        core::ImeInitials(text, cpy, cwbh, cwb);
        if (py != cpy || wbh != cwbh || wb != cwb)
            *differs = QStringLiteral("%1/%2/%3 against %4/%5/%6").arg(py, wbh, wb, cpy, cwbh, cwb);
        return py;
    };
    // Latin letters and digits add nothing to the initials, also in the middle of a text: "中A文"
    // gives "ZW" and "12" gives an empty string.
    struct Case {
        const char* text;
        const char* py;
    } cases[] = {
        {"采购入库", "CGRK"},
        {"HP打印机", "DYJ"},
        {"中A文", "ZW"},
        {"ab", ""},
        {"12", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        QString differs;
        EXPECT_EQ(both(QString::fromUtf8(c.text), &differs), QString::fromUtf8(c.py)) << c.text;
        EXPECT_TRUE(differs.isEmpty()) << c.text << ": " << differs.toStdString();
    }

    // The name is joined to the folder without a separator, so folder() has to end in one. The
    // file is removed after the table has run, so the calls below must not answer from a
    // dictionary read earlier.
    ASSERT_TRUE(QFile::remove(inst.folder() + QStringLiteral("Ime.DCT")));
    QString differs;
    // With the dictionary these two characters give "CG", the start of the table's first row.
    EXPECT_EQ(both(QStringLiteral("采购"), &differs), QString()) << "no dictionary, no initials";
    EXPECT_TRUE(differs.isEmpty()) << differs.toStdString();
    // This test sets the folder by hand and not through TempProgramFolder, so it also has to reset
    // it by hand.
    SetProgramFolder(QString());
}
