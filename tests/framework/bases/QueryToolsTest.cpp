// What the query window base gives every query besides its grid: the Excel button, the desktop
// calculator, the grid report's page; and the input method the bases hand to their controls.

#include "framework/basedata/uGoodsDataEdit.h"
#include "framework/bases/uBaseQuery.h"
#include "framework/bases/uMDIBase.h"
#include "library/grids/DBGridEh.h"
#include "platform/report/FormReport.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/DataControls.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QLineEdit>
#include <QPrinter>
#include <gtest/gtest.h>

using namespace framework;

namespace
{

class TFrmSampleQuery : public TMDIBaseQuery
{
public:
    // The rights are looked up under this name, so it has to equal the ModuleId the print test
    // inserts.
    TFrmSampleQuery() { setObjectName("FrmSampleQuery"); }
};

class TFrmSampleBill : public TMDIBase
{
public:
    TFrmSampleBill() { setObjectName("FrmSampleBill"); }
};

class QueryToolsTest : public ::testing::Test, public test::SessionFixture
{
protected:
    // Writes the setting that the calculator button reads. The path is joined without a separator,
    // so ProgramPath has to end with one.
    void setCalculator(const QString& program)
    {
        sys::IniFile(core::Session().ProgramPath + "ConSQL.ini").writeString("Tools", "Calculator", program);
    }
    test::DialogScript script;
};

} // namespace

TEST_F(QueryToolsTest, TheExcelButtonNeedsThePrintRight)
{
    TFrmSampleQuery query;
    query.show();
    // The right is withdrawn after the window is shown, and the button still refuses: the check is
    // made on the click and not when the window opens.
    db().execute("INSERT INTO UserModule (UseCode, ModuleId, RPrint) VALUES ('Admin', 'FrmSampleQuery', 'ㄨ')");
    script.answer(QMessageBox::Ok);
    query.N7->trigger();
    EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有打印权限!"));
    query.Close();
}

TEST_F(QueryToolsTest, TheCalculatorIsTheOneTheSettingNames)
{
    TFrmSampleQuery query;
    query.show();
    setCalculator("/usr/bin/true");
    // The script decides whether the start succeeds, so the test doesn't depend on the programs
    // installed on the machine.
    script.external(true);
    query.CaculateClick();
    EXPECT_EQ(script.shown().last().kind, ui::ShownBox::External);
    EXPECT_EQ(script.texts().last(), "/usr/bin/true");

    // A calculator that cannot be started is reported.
    setCalculator("no-such-calculator");
    script.external(false).answer(QMessageBox::Ok);
    query.CaculateClick();
    EXPECT_EQ(script.texts().last(), QStringLiteral("没有找到计算器程序！"));
    query.Close();
}

TEST_F(QueryToolsTest, TheGridReportPrintsA4WithNarrowMarginsWithoutColour)
{
    TFrmSampleQuery query;
    // The window is never shown here: the page is already set up once it is constructed. Sizes and
    // margins are in millimetres.
    const report::PageSettings& page = query.RMFormReport1->page();
    EXPECT_DOUBLE_EQ(page.width, 210);
    EXPECT_DOUBLE_EQ(page.height, 297);
    EXPECT_FALSE(page.landscape);
    EXPECT_DOUBLE_EQ(page.left, 3.8);
    EXPECT_DOUBLE_EQ(page.bottom, 3.8);
    EXPECT_EQ(query.RMFormReport1->report().printer().colorMode(), QPrinter::GrayScale);
}

TEST_F(QueryToolsTest, TheBasesHandTheSessionsInputMethodToTheirControls)
{
    // Set before either window is made, so that it is there when they hand it to their controls.
    core::Session().CurImeName = QStringLiteral("中文(简体) - 拼音");
    TFrmSampleBill bill;
    bill.show();
    EXPECT_EQ(bill.DBGrid1->ImeName(), core::Session().CurImeName);
    // Covers the line edits at any depth in the window, including those the base creates itself.
    for (QLineEdit* e : bill.findChildren<QLineEdit*>())
        EXPECT_EQ(e->property("ImeName").toString(), core::Session().CurImeName);
    bill.Close();

    db::Query rows(&db());
    // The condition is never true, so the set has the columns of Goods for the dialog to bind to,
    // but no rows.
    rows.setSql("SELECT * FROM Goods WHERE 0 = 1");
    script.dialog<TFrmGoodsDataEdit>([](TFrmGoodsDataEdit& d) {
        EXPECT_EQ(d.EditName->property("ImeName").toString(), core::Session().CurImeName);
        d.BtCancelExitClick();
    });
    TFrmGoodsDataEdit dialog;
    dialog.DSEdit.setDataSet(&rows);
    ui::DialogService::exec(&dialog);
}
