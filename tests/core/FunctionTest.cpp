/*
 * Checks the general helpers: rounding, number masks, message boxes, input-code initials and the
 * loading of the account settings. Rounding and masks depend on their arguments alone. The
 * initials need a dictionary under the session's ProgramPath and the settings need the AcctInfo
 * row of the open database, so those tests prepare a session first.
 */
#include "core/uFunction.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace core;

TEST(RoundHalfAway, HalvesGoAwayFromZeroAfterTheExtendedIntermediate)
{
    // The scaled value decides: 2.675 times 100 is 267.5 in double precision and goes up to 2.68,
    // while 1.005 times 100 is 100.49999999999999 and goes down to 1.0. With 8 decimals 1e12 would
    // become 1e20, above the 64-bit limit of about 9.2e18, so it is not rounded.
    struct Case {
        int decimals;
        double x, expected;
    } cases[] = {
        {2, 2.675, 2.68},  {2, 1.005, 1.0},   {2, -2.345, -2.35}, {0, -0.4, 0},
        {0, 0.5, 1},       {0, -0.5, -1},     {0, 2.5, 3},        {2, 0, 0},
        {4, 1.23455, 1.2346}, {3, 123.4565, 123.457}, {6, 0.0000005, 0.000001},
        {2, 1e15 + 0.125, 1e15 + 0.13},   // still inside a 64-bit integer after scaling
        {8, 1e12, 1e12},                  // beyond it: the value comes back as it was
        {2, 1e300, 1e300},
        {255, 1.5, 1.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundHalfAway(c.decimals, c.x), c.expected) << c.x << " to " << c.decimals;
    // A result of minus zero passes, as it equals zero; only a negative value other than zero
    // fails.
    EXPECT_FALSE(std::signbit(RoundHalfAway(0, -0.4)) && RoundHalfAway(0, -0.4) != 0);
}

TEST(Helpers, MasksAndDigits)
{
    EXPECT_EQ(DecimalMask(0), "0");
    EXPECT_EQ(DecimalMask(2), "0.00");
    EXPECT_EQ(DecimalMask(4), "0.0000");
    EXPECT_EQ(DecimalMask(-1), "0.");
    // An empty text counts as all digits, so a caller that needs a number must test for that
    // itself; full-width digits do not count.
    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_TRUE(IsAllDigits("0123456789"));
    EXPECT_FALSE(IsAllDigits("12a"));
    EXPECT_FALSE(IsAllDigits("1 2"));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("１２")));
}

TEST(Helpers, InformationAndUnsavedQuestionBoxes)
{
    test::DialogScript script;
    script.answer(QMessageBox::Ok).answer(QMessageBox::No).answer(QMessageBox::Yes);
    ShowInfo(QStringLiteral("生成成功!"));
    EXPECT_FALSE(ConfirmExitUnsaved());
    EXPECT_TRUE(ConfirmExitUnsaved());
    const auto& shown = script.shown();
    EXPECT_EQ(shown[0].caption, QStringLiteral("信息"));
    EXPECT_EQ(shown[0].icon, QMessageBox::Information);
    EXPECT_EQ(shown[1].caption, QStringLiteral("提示！"));
    EXPECT_EQ(shown[1].text, QStringLiteral("数据未存盘，是否退出？"));
    EXPECT_EQ(shown[1].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(shown[1].defaultButton, QMessageBox::No);
}

TEST(Helpers, ImeInitialsReadTheDictionaryOfTheProgramFolder)
{
    test::TestInstallation inst;
    ResetSession();
    Session().ProgramPath = inst.folder();
    QString py, wbh, wb;
    ImeInitials(QStringLiteral("采购入库"), py, wbh, wb);
    EXPECT_EQ(py, "CGRK");
    EXPECT_EQ(wb.size(), 4);
    EXPECT_EQ(wbh.size(), 4);
    // The outputs are replaced, not appended to, and the Latin letters give nothing, so five
    // characters make only DYJ.
    ImeInitials(QStringLiteral("HP打印机"), py, wbh, wb);
    EXPECT_EQ(py, "DYJ");
    QFile::remove(inst.folder() + "Ime.DCT");
    // With the dictionary gone the outputs are cleared, so DYJ from the call before does not
    // remain.
    ImeInitials(QStringLiteral("采购"), py, wbh, wb);
    EXPECT_TRUE(py.isEmpty() && wbh.isEmpty() && wb.isEmpty());
    ResetSession();
}

TEST(Settings, LoadAcctSettingsConvertsTheRow)
{
    test::SessionFixture f;
    f.db().execute("UPDATE AcctInfo SET TaxRate=17, PriceDeci=4, Billfmt=2, IsOtherUnit=1, "
                   "SelStorage='01', StartDate='2024-03-15'");
    LoadAcctSettings();
    const TAcctSettings& s = Session().AcctSettings;
    EXPECT_DOUBLE_EQ(s.TaxRate, 0.17);
    EXPECT_EQ(s.PriceDeci, 4);
    EXPECT_EQ(s.Billfmt, 2);
    EXPECT_TRUE(s.IsOtherUnit);
    EXPECT_EQ(s.SelStorage, "01");
    EXPECT_EQ(s.StartDate, QDate(2024, 3, 15));
    EXPECT_EQ(s.CorpName, QStringLiteral("测试商贸有限公司"));
    EXPECT_EQ(s.BillLen, 80);

    f.db().execute("DELETE FROM AcctInfo");
    // Without a row the settings fall back to zero and empty text, so values loaded before do not
    // linger.
    LoadAcctSettings();
    EXPECT_DOUBLE_EQ(Session().AcctSettings.TaxRate, 0);
    EXPECT_TRUE(Session().AcctSettings.CorpName.isEmpty());
}
