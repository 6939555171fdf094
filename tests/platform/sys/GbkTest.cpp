#include "platform/sys/Gbk.h"

#include <gtest/gtest.h>

TEST(Gbk, ByteLengthCountsTwoPerChineseCharacter)
{
    EXPECT_EQ(gbk::byteLength("A4"), 2);
    EXPECT_EQ(gbk::byteLength(QStringLiteral("A4纸")), 4);
    EXPECT_EQ(gbk::byteLength(QString(15, QChar(0x4E2D))), 30);
    EXPECT_EQ(gbk::encode(QStringLiteral("采购")).size(), 4);
    EXPECT_EQ(gbk::decode(gbk::encode(QStringLiteral("采购入库A"))), QStringLiteral("采购入库A"));
}

TEST(Gbk, TruncateNeverSplitsACharacter)
{
    EXPECT_EQ(gbk::truncateToBytes(QStringLiteral("A中文"), 4), QStringLiteral("A中"));
    EXPECT_EQ(gbk::truncateToBytes(QStringLiteral("A中文"), 5), QStringLiteral("A中文"));
    EXPECT_EQ(gbk::truncateToBytes(QStringLiteral("中文"), 1), QString());
}

TEST(Gbk, CompareFollowsPinyinOrderAndFoldsAsciiCase)
{
    // First-level characters are in pinyin order in GBK: an < bei < chang.
    EXPECT_LT(gbk::compare(QStringLiteral("安"), QStringLiteral("北")), 0);
    EXPECT_LT(gbk::compare(QStringLiteral("北"), QStringLiteral("长")), 0);
    EXPECT_EQ(gbk::compare("abc", "ABC"), 0);
    EXPECT_LT(gbk::compare("ab", "abc"), 0);
    EXPECT_LT(gbk::compare("Z", QStringLiteral("啊")), 0);
    // 0x81 0x41 and 0x81 0x61: two characters whose second bytes look like A and a.
    const QString a = gbk::decode(QByteArray("\x81\x41")), b = gbk::decode(QByteArray("\x81\x61"));
    ASSERT_NE(a, b);
    EXPECT_NE(gbk::compare(a, b), 0);
    EXPECT_EQ(gbk::compare(a + "x", a + "X"), 0) << "ASCII after them still folds";
}
