/*
 * Runs a table of codes through IncrementCode and checks each proposed next code, where an empty
 * string means none is proposed, as for a code that does not end in a digit.
 */
#include "framework/basedata/IncrementCode.h"

#include <gtest/gtest.h>

using framework::IncrementCode;

TEST(IncrementCodeTest, CountsTheNumericEndingUpKeepingItsWidth)
{
    // A full run of nines widens the ending: 999 becomes 1000.
    struct Case {
        const char* code;
        const char* next;
    } cases[] = {
        {"SP0099", "SP0100"},
        {"A9", "A10"},
        {"999", "1000"},
        {"2013-07", "2013-08"},
        {"0", "1"},
        {"009", "010"},
        {"商品01", "商品02"},
        {"A1B2", "A1B3"},
        {"ABC", ""},
        {"12A", ""},
        {"", ""},
        {"X2147483646", "X2147483647"},
        // beyond what a 32-bit number holds, no code can be proposed
        {"X2147483647", ""},
        {"X99999999999", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IncrementCode(QString::fromUtf8(c.code)), QString::fromUtf8(c.next)) << c.code;
}
