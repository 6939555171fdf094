// The library's report functions, called by name through the report function library as a
// report expression calls them: money in capital digits and as "￥", dates, padding, stretching,
// date and time arithmetic, rounding, and the error value of a wrong call.

#include "library/print/reports/QvQryExpr.h"

#include "platform/report/Expression.h"
#include "platform/report/ReportEngine.h"

#include <gtest/gtest.h>

namespace {

// Fields, names and aggregates have no value here, so a result depends on the literals and
// functions in the expression alone. CURRENCY still gives its sign, so it is not looked up as a
// name in this context.
class NoData : public report::EvalContext {
public:
    QVariant fieldValue(const QString&, const QString&) override { return QVariant(); }
    QVariant nameValue(const QString&) override { return QVariant(); }
    QVariant aggregateValue(const report::Node&) override { return QVariant(); }
};

QVariant evaluate(const QString& expression)
{
    // Repeating this for each expression does no harm, because a name already taken is refused. It
    // lets the tests run alone and in any order.
    qv::RegisterQryRptFunctions();
    NoData context;
    return report::Expression::evaluate(*report::Expression::parse(expression), context);
}

// What a report prints for the expression; "<error>" for an error value without text.
QString printed(const QString& expression)
{
    const QVariant v = evaluate(expression);
    // An error value that carries a text prints that text, as RMB('7') does. The marker stands for
    // the silent ones, which could not be told from an empty result otherwise.
    if (report::isError(v) && report::errorText(v).isEmpty()) return QStringLiteral("<error>");
    return report::ReportEngine::formatValue(v, QString());
}

struct Case {
    const char* expression;
    const char* expected;
};

void check(const Case* cases, size_t count)
{
    // Both sides are compared as UTF-8 std::string, so a failure prints readable Chinese, followed
    // by the expression at fault.
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(printed(QString::fromUtf8(cases[i].expression)).toStdString(), std::string(cases[i].expected))
            << cases[i].expression;
}

TEST(ReportFunctions, MoneyInCapitalDigitsFillsTheTenPositionGrid)
{
    // RMB groups thousands, keeps two decimals and puts the mark before the minus sign. For a
    // wrong type it answers with a message, where RMBDX gives the silent error.
    const Case cases[] = {
        {"RMBDX(123.45)", " 仟 佰 拾 万￥仟壹佰贰拾叁元肆角伍分"},
        {"RMBDX(0.05)", " 仟 佰 拾 万 仟 佰 拾 元￥角伍分"},
        {"RMBDX(100)", " 仟 佰 拾 万￥仟壹佰零拾零元零角零分"},
        {"RMBDX(0.004)", " 仟 佰 拾 万 仟 佰 拾 元￥角零分"},
        // Ten digits of fen fill every position; there is none left for the mark.
        {"RMBDX(99999999.99)", "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        {"RMBDX(100000000)", ""},
        {"RMBDX(0)", ""},
        // A red reversal gets no capital digits (and stops nothing).
        {"RMBDX(-5.5)", "<error>"},
        {"RMBDX('12')", "<error>"},
        {"RMB(1234.5)", "￥1,234.50"},
        {"RMB(-1234.5)", "￥-1,234.50"},
        {"RMB(7)", "￥7.00"},
        {"RMB('7')", "数据类型必须为整数或浮点数"},
        {"CURRENCY", "￥"},
        {"ABS(-3)", "3"},
        {"ABS(-2.5)", "2.5"},
    };
    check(cases, std::size(cases));
}

// CALCDATE takes days, months, years. A day past the month's end runs on: January 31 plus a month
// is February 31, so March 3, or March 2 in a leap year. CALCTIME takes hours, minutes, seconds
// and wraps at midnight, so 08:00 plus 25 hours is 09:00.
TEST(ReportFunctions, DatesComeAndGoAsTextsInTheProgramsFormats)
{
    // A text that is no date gives a blank form of the same width, which keeps a printed line in
    // place; a number gives the error. DAYOFWEEK and DAYSTRING both count from 1 for Sunday to 7
    // for Saturday.
    const Case cases[] = {
        {"LongDate('2014-02-05')", "2014年02月05日"},
        {"LongDate('2014-02-05 13:20:00')", "2014年02月05日"},
        {"LongDate('不是日期')", "    年  月  日"},
        {"LongDate1('2014-2-5')", "2014-02-05"},
        {"'[' + LongDate1('abc') + ']'", "[          ]"},
        {"LongDate(5)", "<error>"},
        {"CALCDATE('2010-01-15', 0, -12, 0)", "2009-01-15"},
        {"CALCDATE('2010-01-31', 0, 1, 0)", "2010-03-03"},
        {"CALCDATE('2012-01-31', 0, 1, 0)", "2012-03-02"},
        {"CALCDATE('2010-12-31', 1, 0, 1)", "2012-01-01"},
        {"CALCDATE('1900-02-10', 20, 0, 0)", "1900-03-02"},
        {"CALCDATE('2079-06-06', 1, 0, 0)", "<error>"},
        {"CALCDATE('2010-01-15', 1.5, 0, 0)", "<error>"},
        {"CALCTIME('23:59:30', 0, 0, 30)", "00:00:00"},
        {"CALCTIME('00:00:10', 0, -1, -20)", "23:58:50"},
        {"CALCTIME('2014-02-05 08:00:00', 25, 0, 0)", "09:00:00"},
        {"DATEDIFF('2014-02-05', '2014-03-05')", "28"},
        {"EXTRACTDAY('2014-02-05')", "5"},
        {"EXTRACTMONTH('2014-02-05')", "2"},
        {"EXTRACTYEAR('2014-02-05')", "2014"},
        {"DAYOFWEEK('2014-02-09')", "1"}, // a Sunday
        {"DAYOFWEEK('2014-02-08')", "7"},
        {"DAYSTRING(1)", "星期日"},
        {"DAYSTRING(7)", "星期六"},
        {"DAYSTRING(0)", "<error>"},
        {"DAYSTRING(8)", "<error>"},
        {"MONTHSTRING(12)", "十二月"},
        {"MONTHSTRING(0)", "<error>"},
        {"MONTHSTRING(13)", "<error>"},
    };
    check(cases, std::size(cases));
}

// Widths count GBK bytes, two for a Chinese character: 'ab中文' is 6 long, and padding '中' to 4 adds
// two blanks. Padding does not shorten a longer text, and stretching puts blanks between
// characters but not after the last.
TEST(ReportFunctions, TextsArePaddedStretchedAndFormattedOnWholeCharacters)
{
    // INSERTSTR fills one %s and accepts a width, so %5s sets 'ab' behind three blanks, and %%
    // prints one percent sign. A second %s or a %d gives the error.
    const Case cases[] = {
        {"'[' + STRETCHSTR('ab', 1) + ']'", "[a b]"},
        {"'[' + STRETCHSTR('进销存', 2) + ']'", "[进  销  存]"},
        {"'[' + PADLEFT('7', 3) + ']'", "[  7]"},
        {"'[' + PADLEFT(12, 3) + ']'", "[ 12]"},
        {"'[' + PADLEFT(1.5, 4) + ']'", "[ 1.5]"},
        {"'[' + PADLEFT('abcd', 2) + ']'", "[abcd]"},
        {"'[' + PADRIGHT('中', 4) + ']'", "[中  ]"},
        {"PADLEFTZERO('7', 3)", "007"},
        {"PADLEFTZERO(42, 5)", "00042"},
        {"PADLEFTZERO(1.5, 5)", "<error>"},
        {"INSERTSTR('单号: %s 已审核', 'JH-001')", "单号: JH-001 已审核"},
        {"INSERTSTR('100%% %s', '完成')", "100% 完成"},
        {"INSERTSTR('[%5s]', 'ab')", "[   ab]"},
        {"INSERTSTR('%s 和 %s', 'x')", "<error>"},
        {"INSERTSTR('%d', 'x')", "<error>"},
        {"'[' + TRIM('  甲 乙  ') + ']'", "[甲 乙]"},
        {"STRLEN('ab中文')", "6"},
        {"CHR(65)", "A"},
        {"STRTOINT(' 42 ')", "42"},
        {"STRTOINT('4x')", "<error>"},
        {"STRTONUM('')", "0"},
        {"STRTONUM('2.5') * 2", "5"},
        {"STRTONUM('x')", "<error>"},
    };
    check(cases, std::size(cases));
    // String results keep at most 255 GBK bytes, cut on a whole character.
    EXPECT_EQ(printed(QStringLiteral("PADRIGHT('中', 300)")).size(), 254);
    // '中' takes 2 bytes and the blanks 253, which makes 255; '文' no longer fits. In the line
    // before, the same sum gives 1 + 253 = 254 characters.
    EXPECT_EQ(printed(QStringLiteral("STRETCHSTR('中文', 300)")), QStringLiteral("中") + QString(253, u' '));
}

// 2.5 lies midway between 2 and 3 and goes to 2, while 3.5 goes to 4. A negative second argument
// rounds before the decimal point: -1 turns 126.12 into 130. That argument must be an integer, and
// the first must be a float.
TEST(ReportFunctions, RoundRoundsHalvesToTheEvenNeighbour)
{
    const Case cases[] = {
        {"ROUND(126.12, 1)", "126.1"},
        {"ROUND(126.12, -1)", "130"},
        {"ROUND(2.5, 0)", "2"},
        {"ROUND(3.5, 0)", "4"},
        {"ROUND(-2.5, 0)", "-2"},
        {"ROUND(7, 0)", "<error>"}, // an integer is no float
        {"ROUND(2.5, 0.5)", "<error>"},
    };
    check(cases, std::size(cases));
}

TEST(ReportFunctions, AWrongArgumentCountGivesTheErrorValue)
{
    // The list has calls with too few and with too many arguments; both end in an error value, not
    // in an exception.
    for (const char* e : {"RMBDX()", "RMBDX(1, 2)", "LongDate()", "CALCDATE('2010-01-01', 1, 2)", "ROUND(1.5)",
                          "STRETCHSTR('ab')", "PADLEFT('a')", "DAYSTRING()", "TRIM('a', 'b')"})
        EXPECT_EQ(printed(QString::fromLatin1(e)), QStringLiteral("<error>")) << e;
    // RMB treats a missing argument like one of the wrong type and gives the same message.
    EXPECT_EQ(printed(QStringLiteral("RMB()")), QStringLiteral("数据类型必须为整数或浮点数"));
}

TEST(ReportFunctions, RegistrationKeepsTheFirstFunctionOfAName)
{
    qv::RegisterQryRptFunctions();
    // The lookup ignores case, so the lowercase name finds the function.
    const report::FunctionInfo* rmb = report::FunctionLibrary::find(QStringLiteral("rmbdx"));
    ASSERT_TRUE(rmb);
    EXPECT_EQ(rmb->vendor, QStringLiteral("QryRpt"));
    EXPECT_EQ(rmb->argumentCode, QStringLiteral("3N"));
    EXPECT_EQ(rmb->description, QStringLiteral("RMBDx(<F>)|将整数或浮点数转换成人民币大写"));
    // A second registration of a name, in any case, changes nothing.
    EXPECT_FALSE(qv::RegisterReportFunction([](const QVariantList&, report::EvalContext&) { return QVariant(1); },
                                            QStringLiteral("RmbDx"), QStringLiteral("x"), QStringLiteral("Other"),
                                            QStringLiteral("1")));
    EXPECT_EQ(printed(QStringLiteral("RMBDX(100)")), QStringLiteral(" 仟 佰 拾 万￥仟壹佰零拾零元零角零分"));
    // The engine's FORMATDATETIME(<format>, <date>) was there first and stays.
    const report::FunctionInfo* f = report::FunctionLibrary::find(QStringLiteral("FORMATDATETIME"));
    // The pointer is used on the next line, so a missing function has to end the test here.
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->builtIn());
    int ours = 0;
    for (const report::FunctionInfo& i : report::FunctionLibrary::all()) ours += i.vendor == u"QryRpt";
    // The count covers the entries registered under this vendor. Adding or removing one of the
    // library's functions changes it.
    EXPECT_EQ(ours, 26);
}

} // namespace
