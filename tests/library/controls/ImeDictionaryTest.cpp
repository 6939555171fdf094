#include "library/controls/ImeDictionary.h"
#include "platform/sys/Gbk.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Dictionary = QStringLiteral(VELMO_STAGE_DIR "/Ime.DCT");

// A dictionary line: the character, wubi at column 7, stroke at 13, pinyin at 37.
QByteArray line(const QString& ch, char wb, char wbh, char py)
{
    QByteArray l = gbk::encode(ch) + QByteArray(40, ' ');
    l[6] = wb;
    l[12] = wbh;
    l[36] = py;
    return l.left(37) + "\r\n";
}

} // namespace

TEST(ImeInitials, CodesOfChineseNamesFromTheShippedDictionary)
{
    struct Case {
        const char* text;
        const char* py;
    } cases[] = {
        {"采购入库", "CGRK"},
        {"HP打印机", "DYJ"},   // ASCII characters are stepped over one at a time
        {"A4纸", "Z"},
        {"中A文", "ZW"},
        {"123", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::imeInitials(QString::fromUtf8(c.text), Dictionary).py, QString::fromUtf8(c.py)) << c.text;
    const qv::ImeCodes zhong = qv::imeInitials(QStringLiteral("中"), Dictionary);
    EXPECT_EQ(zhong.wb, "K");
    EXPECT_EQ(zhong.wbh, "S");
}

TEST(ImeInitials, MissingFileAndMissingCharactersAddNothing)
{
    QTemporaryDir dir;
    const qv::ImeCodes none = qv::imeInitials(QStringLiteral("采购"), dir.filePath("Ime.DCT"));
    EXPECT_TRUE(none.py.isEmpty() && none.wb.isEmpty() && none.wbh.isEmpty());

    QFile f(dir.filePath("Ime.DCT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(line(QStringLiteral("采"), 'E', 'P', 'C') + line(QStringLiteral("购"), ' ', 'H', 'G')
            + line(QStringLiteral("采"), 'X', 'X', 'X'));
    f.close();
    const qv::ImeCodes codes = qv::imeInitials(QStringLiteral("采x购库"), dir.filePath("Ime.DCT"));
    EXPECT_EQ(codes.py, "CG");   // the first line of a character counts; 库 has none
    EXPECT_EQ(codes.wbh, "PH");
    EXPECT_EQ(codes.wb, "E");    // a blank column adds nothing
}
