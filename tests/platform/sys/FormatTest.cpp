/*
 * Pins the text forms of numbers and dates: formatting by mask, the short text of a float, strict
 * parsing, and date patterns that do not follow the desktop's locale. Each test is a table or a
 * list of input and expected text, and no state passes between them. Masks and expected texts are
 * read as UTF-8 because some hold Chinese characters.
 */
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"

#include <gtest/gtest.h>

using namespace sys;

TEST(FormatFloat, MasksRoundHalfAwayAndPadAsDisplayed)
{
    struct Case {
        const char* mask;
        double value;
        const char* expected;
    } cases[] = {
        {"0.00", 2.5, "2.50"},
        {"0.00", 0.125, "0.13"},      // exact half in binary goes away from zero
        {"0.00", -0.125, "-0.13"},
        {"0.00", 2.675, "2.68"},      // 2.675 reads 2.67500000000000 at 15 digits
        {"0.00", 1.005, "1.01"},
        {"0", 2.5, "3"},
        {"0", -0.4, "0"},             // no "-0"
        {"0.", 3.0, "3"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0.00", -1234.5, "-1,234.50"},
        {"0.##", 1.5, "1.5"},
        {"0.##", 2.0, "2"},
        {"#.##", 0.5, ".5"},
        {"0.0000", 99.99999, "100.0000"},
        {"0.00;(0.00)", -3.0, "(3.00)"},
        {"0.00;-0.00;零", 0.0, "零"},
        {"\"¥\"0.00", 12.3, "¥12.30"},
        {"0.##'%'", 12.5, "12.5%"},   // quoted text after the digits follows the number
        {"0.##'%'", -3.333, "-3.33%"},
        {"0\"元\"", 7.0, "7元"},
        {"", 0.1, "0.1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected))
            << "mask " << c.mask << " value " << c.value;
}

TEST(FormatFloat, ShortestTextOfANumber)
{
    EXPECT_EQ(floatToStr(2.5), "2.5");
    // The sum is 0.30000000000000004 at 17 digits, so the text has to be cut to fewer digits to
    // read 0.3.
    EXPECT_EQ(floatToStr(0.1 + 0.2), "0.3");
    EXPECT_EQ(floatToStr(-17), "-17");
    EXPECT_EQ(floatToStr(1e20), "1E20");
}

TEST(StrToFloat, AcceptsNumbersWithBlanksAndRefusesTheRest)
{
    EXPECT_DOUBLE_EQ(strToFloat(" 12.5 "), 12.5);
    EXPECT_DOUBLE_EQ(strToFloat("-.5"), -0.5);
    // The empty text is refused as well, not read as zero, and a comma is no decimal mark.
    for (const char* bad : {"", "abc", "1,5", "1.2.3", "12元"}) {
        EXPECT_THROW(strToFloat(QString::fromUtf8(bad)), Error) << bad;
    }
}

TEST(DateText, FixedFormatsIgnoreTheLocale)
{
    const QDateTime t(QDate(2007, 3, 25), QTime(8, 5, 9));
    EXPECT_EQ(dateTimeToStr(t), "2007-03-25 08:05:09");
    // A time of exactly midnight drops out, leaving the date alone.
    EXPECT_EQ(dateTimeToStr(QDateTime(QDate(2007, 3, 25), QTime(0, 0))), "2007-03-25");
    EXPECT_EQ(formatDateTime("yymmdd", t), "070325");
    EXPECT_EQ(formatDateTime("yyyymmdd", t), "20070325");
    // mm is the month after yyyy but the minutes after hh; nn below names the minutes outright.
    EXPECT_EQ(formatDateTime("yyyy-mm-dd hh:mm:ss", t), "2007-03-25 08:05:09");
    EXPECT_EQ(formatDateTime("yyyy年m月d日", t), "2007年3月25日");
    EXPECT_EQ(formatDateTime("hh:nn", t), "08:05");
    EXPECT_EQ(strToDateTime("2024-3-1"), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(strToDateTime("2024-03-01 23:59:59"), QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59)));
    // An impossible date gives an invalid QDateTime, whereas strToFloat throws.
    EXPECT_FALSE(strToDateTime("2024-02-30").isValid());
    EXPECT_FALSE(strToDateTime("03/01/2024").isValid());
}
