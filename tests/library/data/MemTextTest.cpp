// The text file's escapes and blob encoding, and the component stream's values: tags, the
// 80-bit float converted bit by bit, and a reader that refuses damaged data.

#include "library/data/ComponentStream.h"
#include "library/data/MemText.h"

#include <QRandomGenerator>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace qv;

// Carriage return, line feed, the zero character and the percent sign become a percent sign plus
// one character: "a\r\nb" turns into "a%c%nb". Text and byte versions must agree, and unescaping
// must give the text back.
TEST(MemText, EscapesTheFourCharactersAndNothingElse)
{
    struct Case {
        QString text, escaped;
    } cases[] = {
        {"plain", "plain"},
        {"a\r\nb", "a%c%nb"},
        {QString("x") + QChar(0) + "y", "x%0y"},
        {"100%", "100%%"},
        {QStringLiteral("中文%\n"), QStringLiteral("中文%%%n")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeMemText(c.text), c.escaped) << c.text.toStdString();
        EXPECT_EQ(UnescapeMemText(c.escaped), c.text) << c.escaped.toStdString();
        EXPECT_EQ(escapeMemBytes(c.text.toUtf8()), c.escaped.toUtf8());
    }
    EXPECT_EQ(UnescapeMemText("50%x%"), "50%x%") << "an unknown pair and a last percent stay";
}

// Each character carries six bits, lowest bits first, with 0x20 added. For "abc" the low six bits
// of 0x61 are 0x21, and adding 0x20 gives 0x41, the letter A.
TEST(MemText, BlobsBecomeSixBitCharacters)
{
    EXPECT_EQ(EncodeMemBlob("abc"), "A)V8");
    EXPECT_EQ(DecodeMemBlob("A)V8"), QByteArray("abc"));
    EXPECT_EQ(EncodeMemBlob(QByteArray()), QString());
    auto* rng = QRandomGenerator::global();
    for (int n = 0; n < 40; ++n) {
        QByteArray bytes(n, Qt::Uninitialized);
        for (char& b : bytes) b = char(rng->bounded(256));
        const QString text = EncodeMemBlob(bytes);
        // This is 4n/3 rounded up, as no padding is added: 1 byte takes 2 characters, 2 take 3 and
        // 3 take 4.
        ASSERT_EQ(text.size(), (4 * n + 2) / 3) << n;
        for (QChar c : text) ASSERT_TRUE(c.unicode() >= 0x20 && c.unicode() <= 0x5F);
        EXPECT_EQ(DecodeMemBlob(text), bytes) << n;
    }
}

// The bytes run from low to high: eight of mantissa with an explicit leading bit, then sign and
// exponent with a bias of 16383. 100.25 lies between 64 and 128, so its exponent is 16383 + 6 =
// 0x4005, stored as 05 40.
TEST(ComponentStream, ExtendedFloatsHaveTheirTenBytes)
{
    struct Case {
        double value;
        const char* hex;
    } cases[] = {
        {1.0, "0000000000000080ff3f"},
        {-2.5, "00000000000000a000c0"},
        {0.0, "00000000000000000000"},
        {100.25, "00000000000080c80540"},
        {std::numeric_limits<double>::infinity(), "0000000000000080ff7f"},
        {std::numeric_limits<double>::denorm_min(), "0000000000000080cd3b"},
    };
    for (const Case& c : cases) {
        const Extended80 e = doubleToExtended(c.value);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(e.data()), 10).toHex(), QByteArray(c.hex)) << c.value;
        // Compares bits, not values, so a lost sign of zero would show too.
        EXPECT_EQ(std::bit_cast<quint64>(extendedToDouble(e)), std::bit_cast<quint64>(c.value)) << c.value;
    }
    EXPECT_TRUE(std::isnan(extendedToDouble(doubleToExtended(std::nan("")))));
}

TEST(ComponentStream, EveryDoubleSurvivesTheRoundTripAndWiderValuesRound)
{
    auto* rng = QRandomGenerator::global();
    for (int i = 0; i < 20000; ++i) {
        const quint64 bits = rng->generate64();
        const double d = std::bit_cast<double>(bits);
        // A NaN is not required to keep its exact bits; the test above checks that it stays a NaN.
        if (std::isnan(d)) continue;
        ASSERT_EQ(std::bit_cast<quint64>(extendedToDouble(doubleToExtended(d))), bits) << std::hex << bits;
    }
    // 1 + 2^-53 exactly halfway: ties to even gives 1; a little more rounds up.
    Extended80 e = doubleToExtended(1.0);
    e[1] = 0x04; // mantissa bit 10 = 2^-53 relative to the leading bit
    EXPECT_EQ(extendedToDouble(e), 1.0);
    // Adds 2 to the power -63, which puts the value just past the halfway point, so it rounds to
    // the next double above 1.
    e[0] = 0x01;
    EXPECT_EQ(extendedToDouble(e), std::nextafter(1.0, 2.0));
    // Beyond the range of a double: infinity and zero.
    Extended80 big = doubleToExtended(1.0);
    // The exponent becomes 0x7FF0, which is 16369 above the bias; a double ends at 1023.
    big[9] = 0x7F;
    big[8] = 0xF0;
    EXPECT_TRUE(std::isinf(extendedToDouble(big)));
    Extended80 tiny = doubleToExtended(1.0);
    // Exponent 16 lies 16367 below the bias, far under the smallest double at -1074.
    tiny[9] = 0x00;
    tiny[8] = 0x10;
    EXPECT_EQ(extendedToDouble(tiny), 0.0);
}

// 200 exceeds a signed byte and takes two bytes after tag 03, -5 fits one after 02, and 70000
// needs four after 04. "ab" has a one-byte length; 300 characters do not fit that and take the
// four-byte length 2c010000.
TEST(ComponentStream, IntegersTakeTheSmallestTagAndStringsTheirForm)
{
    QByteArray out;
    TQvValueWriter w(out);
    w.writeInteger(200);
    w.writeInteger(-5);
    w.writeInteger(70000);
    w.writeString("ab");
    w.writeString(QStringLiteral("中"));
    w.writeString(QString(300, u'x'));
    EXPECT_EQ(out.left(19).toHex(), QByteArray("03c80002fb0470110100060261621403000000"));
    EXPECT_EQ(out.mid(19, 3), QByteArray("\xE4\xB8\xAD"));
    EXPECT_EQ(out.mid(22, 5).toHex(), QByteArray("0c2c010000"));

    // The reader has to ask in the order of writing, as it goes through the same bytes from front
    // to back.
    TQvValueReader r(out);
    EXPECT_EQ(r.readInteger(), 200);
    EXPECT_EQ(r.readInteger(), -5);
    EXPECT_EQ(r.readFloat(), 70000.0) << "a float may come as an integer";
    EXPECT_EQ(r.readString(), "ab");
    EXPECT_EQ(r.readString(), QStringLiteral("中"));
    EXPECT_EQ(r.readString(), QString(300, u'x'));
    EXPECT_TRUE(r.atEnd());
}

TEST(ComponentStream, DamagedDataRaisesInsteadOfReadingOn)
{
    // The sizes are given explicitly because some of the data contains zero bytes, where a plain C
    // string would end.
    const QByteArray cases[] = {
        QByteArray("\x04\x01\x02", 3),             // integer cut short
        QByteArray("\x0c\xff\xff\xff\x7f" "abc", 8), // a long string claiming 2 GB
        QByteArray("\x0c\xff\xff\xff\xff", 5),     // a negative length
        QByteArray("\x05\x00\x00", 3),             // float cut short
        QByteArray("\x07", 1),                     // a tag no reader takes
        QByteArray(),
    };
    for (const QByteArray& data : cases) {
        // One reader per call, so a position moved by a failed read cannot affect the next check.
        TQvValueReader a(data), b(data), c(data);
        EXPECT_THROW(a.readInteger(), sys::Error) << data.toHex().constData();
        EXPECT_THROW(b.readString(), sys::Error) << data.toHex().constData();
        EXPECT_THROW(c.readFloat(), sys::Error) << data.toHex().constData();
    }
    // All four bytes are present, so the refusal comes from their value and not from their number.
    TQvValueReader sig(QByteArray("TPF1"));
    EXPECT_THROW(sig.readSignature(), sys::Error);
}
