/*
 * Takes the main window through its life: session set-up with login and business date, menus,
 * child windows, switching account sets, print setup and shutdown. Set-up runs either from
 * SetupForm() or from showing the window, and it opens modal dialogs, so scriptLogin() must queue
 * their handlers first. The tests then compare the global session, the SystemLog rows and the
 * window's own texts. Closing asks a question only while a user is logged in, which is why some
 * tests clear CurUserCode at the end.
 */
#include "core/StartUp.h"
#include "core/uLogin.h"
#include "core/uSetAccount.h"
#include "core/uMain.h"
#include "core/uSysDate.h"
#include "platform/report/ProgramPrinter.h"
#include "platform/report/Report.h"
#include "platform/sys/IniFile.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <gtest/gtest.h>

using namespace core;

namespace {

// A child window with nothing but a fixed size, so that its place can be calculated.
class TFrmChild : public TFrmBaseD {
public:
    TFrmChild() { resize(400, 300); }
};

class TFrmRefusing : public TFrmBaseD {
public:
    // Refuses after the base set-up has run: without the right, the abort leaves ShowMdiChild as
    // an exception.
    void SetupForm() override
    {
        TFrmBaseD::SetupForm();
        if (!CheckRight("FrmRefusing", "RBrow", true)) sys::Abort();
    }
};

class MainWindowTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        // The start date is before the scripted business date, so that date is accepted; with
        // IfBackup at 0 closing makes no backup unless a test turns it on.
        db().execute("update AcctInfo set StartDate='2024-01-01', IfBackup=0");
        Session().CurUserCode.clear();
    }
    // Queues the two dialogs in the order the set-up opens them, first the login and then the
    // date. The password is left blank, which is what Admin has here.
    void scriptLogin(test::DialogScript& script, const QDate& date = QDate(2024, 3, 15))
    {
        script.dialog<TFrmLogin>([](TFrmLogin& d) {
            d.CmbId->setCurrentText("Admin");
            d.BtOkClick();
        });
        script.dialog<TFrmSysDate>([date](TFrmSysDate& d) {
            d.DTPDate->setDate(date);
            d.BtOkClick();
        });
    }
    int logRows(const QString& type)
    {
        // Counts only the rows of the system itself, told apart by their Type, in the account set
        // that is open now.
        return db().scalar("select count(*) from SystemLog where ModuleCode='系统' and Type=:t", {{":t", type}}).toInt();
    }
};

} // namespace

TEST_F(MainWindowTest, TheSessionSetUpLogsInAndShowsWhoAndWhere)
{
    test::DialogScript script;
    scriptLogin(script);
    TFrmMain main;
    // Called directly, so the set-up is tested without showing the window.
    ASSERT_TRUE(main.SetupForm());
    EXPECT_EQ(Session().CurUserCode, "Admin");
    EXPECT_EQ(Session().BusinessDate, QDate(2024, 3, 15));
    EXPECT_TRUE(Session().BusinessMonthOpen);
    EXPECT_EQ(logRows(QStringLiteral("进入")), 1);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("测试商贸有限公司      帐套名称：测试帐套"));
    EXPECT_EQ(main.StatusPanels[0]->text(), QStringLiteral("Velmo进销存管理系统8.1"));
    EXPECT_EQ(main.StatusPanels[1]->text(), QStringLiteral("当前用户：系统管理员"));
    EXPECT_EQ(main.StatusPanels[2]->text(), QStringLiteral("帐套名称:   测试帐套  业务日期:2024年3月15日 "));
}

TEST_F(MainWindowTest, MenusOfLaterWindowsAreVisibleButDisabled)
{
    TFrmMain main;
    QStringList tops;
    for (QAction* a : main.MainMenu1->actions()) tops << a->text();
    EXPECT_EQ(tops, QStringList({QStringLiteral("【系统 】"), QStringLiteral("【资料】"), QStringLiteral("【进销存】"),
                                 QStringLiteral("【财务】"), QStringLiteral("【查帐】"), QStringLiteral("【辅助】"),
                                 QStringLiteral("【短信】"), QStringLiteral("【帮助】")}));
    EXPECT_TRUE(main.Item("NChangeAccount")->isEnabled());
    EXPECT_TRUE(main.Item("NLog")->isEnabled());
    EXPECT_EQ(main.Item("NGoodsSet")->text(), QStringLiteral("商品资料"));
    // An item whose window isn't there yet stays in the menu but can't be chosen, while
    // NPayModeSet below is hidden altogether.
    EXPECT_FALSE(main.Item("NGoodsSet")->isEnabled());
    EXPECT_TRUE(main.Item("NGoodsSet")->isVisible());
    EXPECT_FALSE(main.Item("NPayModeSet")->isVisible());
    EXPECT_FALSE(main.Item("TbtStock")->isEnabled());
    int runs = 0;
    // The tool button follows its menu item: a handler given to NQryStockQuick also enables
    // TbtStock, and a click on the button runs it once.
    main.SetItemHandler("NQryStockQuick", [&] { ++runs; });
    EXPECT_TRUE(main.Item("TbtStock")->isEnabled());
    main.Item("TbtStock")->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindowTest, ChildWindowsArePlacedOncePerClass)
{
    test::DialogScript script;
    scriptLogin(script);
    TFrmMain main;
    main.resize(1000, 760);
    main.show();
    // Read after show(), when the layout has given the area its real size.
    const QSize client = main.MdiArea->viewport()->size();
    // The session set-up opened its own windows (the navigation page, the wizard of a new set).
    const int opened = int(main.MdiArea->subWindowList().size());
    TFrmChild* child = ShowMdiChild<TFrmChild>();
    QMdiSubWindow* sub = child->SubWindow();
    EXPECT_EQ(sub->x(), (client.width() - sub->width()) / 2);
    // The window is centred across, but only a quarter of the free height is above it: with 200
    // pixels to spare it sits 50 from the top.
    EXPECT_EQ(sub->y(), (client.height() - sub->height()) / 4);
    // A second request for the same class returns the open window instead of making another.
    EXPECT_EQ(ShowMdiChild<TFrmChild>(), child);
    EXPECT_EQ(main.MdiArea->subWindowList().size(), opened + 1);

    // A window whose set-up refuses is not kept and the handler is abandoned.
    db().execute("insert into UserModule (UseCode, ModuleId, RBrow) values ('Admin', 'FrmRefusing', 'ㄨ')");
    // CheckRight reports the missing right in a box, which needs an answer before the abort is
    // thrown.
    script.answer(QMessageBox::Ok);
    EXPECT_THROW(ShowMdiChild<TFrmRefusing>(), sys::EAbort);
    // Lets events still queued by the refusal run before the windows are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(main.MdiArea->subWindowList().size(), opened + 1);
    Session().CurUserCode.clear(); // nobody to say goodbye for
}

TEST_F(MainWindowTest, BillItemsRefuseAClosedMonth)
{
    // The check reads only the session, so the month is set here without a login.
    Session().BusinessDate = QDate(2024, 3, 15);
    Session().BusinessMonthOpen = true;
    EXPECT_NO_THROW(CheckMonthOpenForBill());
    Session().BusinessMonthOpen = false;
    test::DialogScript script;
    script.answer(QMessageBox::Ok);
    EXPECT_THROW(CheckMonthOpenForBill(), sys::EAbort);
    // The month in the message comes from the business date, 2024-03-15.
    EXPECT_EQ(script.texts(), QStringList({QStringLiteral("2024年3月已经月结,不能再录入数据!")}));
}

TEST_F(MainWindowTest, ShutdownAsksLogsAndOffersTheBackup)
{
    test::DialogScript script;
    scriptLogin(script);
    TFrmMain main;
    int backups = 0;
    main.BackupOnExit = [&] { ++backups; };
    main.show();
    // Answering No must leave the window open and write no exit row.
    script.answer(QMessageBox::No);
    main.close();
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(logRows(QStringLiteral("退出")), 0);

    db().execute("update AcctInfo set IfBackup=1");
    // The flag is held in memory after loading, so changing the table has no effect until the
    // settings are read again.
    LoadAcctSettings();
    script.answer(QMessageBox::Yes);
    main.close();
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(backups, 1);
    EXPECT_FALSE(dm->ADOConnection1.isOpen());
    // Closing the program also closed the connection, so the folder is opened again to count the
    // exit row.
    dm->OpenFolder(Session().DataPath);
    EXPECT_EQ(logRows(QStringLiteral("退出")), 1);
    EXPECT_TRUE(script.texts().contains(QStringLiteral("确定退出Velmo进销存管理系统？")));
}

TEST_F(MainWindowTest, ClosingBeforeLoginAsksNothing)
{
    TFrmMain main;
    test::DialogScript script;
    EXPECT_TRUE(main.close());
    // No answer was queued either: with nobody logged in, the window closes without a question.
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(MainWindowTest, ReLoginSwitchesSetsAndACancelledLoginKeepsTheSessionAsItWas)
{
    installation.createAccountSet("002", QStringLiteral("第二帐套"));
    // A different company name shows later which set's database is really open.
    installation.openBusiness("002")->execute("update AcctInfo set CorpName='二号公司'");
    test::DialogScript script;
    scriptLogin(script);
    TFrmMain main;
    ASSERT_TRUE(main.SetupForm());
    const QDate business = Session().BusinessDate;
    // Queues the choice of set "002": the handler moves the dialog's query to that row, and the OK
    // button takes the current row.
    auto chooseSecond = [&] {
        script.dialog<TFrmSetAccount>([](TFrmSetAccount& d) {
            ASSERT_TRUE(d.ADOQuery1.locate("AcctCode", "002"));
            d.BtOkClick();
        });
    };

    chooseSecond();
    // The login is cancelled after the set has been chosen, so everything already switched has to
    // go back.
    script.dialog<TFrmLogin>([](TFrmLogin& d) { d.BtCancelClick(); });
    main.ReLogin();
    EXPECT_EQ(Session().CurAcctCode, "001");
    EXPECT_EQ(Session().CurUserCode, "Admin");
    // Asks the open database itself, since a restored code in the session would not prove that the
    // connection went back too.
    EXPECT_EQ(db().scalar("select CorpName from AcctInfo").toString(), QStringLiteral("测试商贸有限公司"));

    chooseSecond();
    // Only the login is queued, because a switch of sets doesn't ask for the date again.
    script.dialog<TFrmLogin>([](TFrmLogin& d) {
        d.CmbId->setCurrentText("Admin");
        d.BtOkClick();
    });
    main.ReLogin();
    EXPECT_EQ(Session().CurAcctCode, "002");
    EXPECT_EQ(Session().BusinessDate, business); // kept, not asked again
    // The blanks in the title, and in the status text below, differ from those after the first
    // login.
    EXPECT_EQ(main.windowTitle(), QStringLiteral("二号公司     帐套名称：第二帐套"));
    EXPECT_EQ(db().scalar("select count(*) from SystemLog where Type='进入'").toInt(), 1); // the new set's row
    // This counts in the new set's log, where nobody has logged out; the first set's log isn't
    // looked at.
    EXPECT_EQ(db().scalar("select count(*) from SystemLog where Type='退出'").toInt(), 0);
    EXPECT_EQ(main.StatusPanels[2]->text(),
              QStringLiteral("帐套名称: 第二帐套           业务日期:") + QStringLiteral("%1年%2月%3日 ")
                                                                      .arg(business.year())
                                                                      .arg(business.month())
                                                                      .arg(business.day()));
    Session().CurUserCode.clear();
}

TEST_F(MainWindowTest, TheSetUpOpensTheNavigationPageThenTheAlertsAndTheWizardOfANewSet)
{
    // The wizard needs both a first start and an empty stock. The second case fails on the stock,
    // the third on the flag.
    struct Case {
        int isFirstIn;
        bool stock;
        int ifAlert;
        bool wizard;
    } cases[] = {{1, false, 0, true}, {1, true, 1, false}, {0, false, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "IsFirstIn " << c.isFirstIn << " stock " << c.stock);
        db().execute("update AcctInfo set IsFirstIn=:f, IfAlert=:a", {{":f", c.isFirstIn}, {":a", c.ifAlert}});
        db().execute("delete from GoodsStock");
        if (c.stock) db().execute("insert into GoodsStock (GoodsId, StorageNo, Quantity) values ('G1', 'S1', 1)");
        test::DialogScript script;
        scriptLogin(script);
        TFrmMain main;
        int alerts = 0;
        main.OpenAlertWindow = [&] { ++alerts; };
        ASSERT_TRUE(main.SetupForm());
        QStringList open;
        // The class names carry their namespace, and the list keeps the order of opening, so the
        // navigation page comes first.
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList()) open << sub->widget()->metaObject()->className();
        EXPECT_EQ(open, c.wizard ? QStringList({"core::TFrmMainIDE1", "core::TFrmFirstIn"}) : QStringList({"core::TFrmMainIDE1"}));
        EXPECT_EQ(main.MdiArea->subWindowList().first()->pos(), QPoint(1, 1));
        EXPECT_EQ(main.NavPageState, 1);
        // The flag is 0 or 1 and so doubles as the expected number of calls.
        EXPECT_EQ(alerts, c.ifAlert);
        Session().CurUserCode.clear();
    }
}

TEST_F(MainWindowTest, ThePrinterChosenUnderPrintSetupIsWhereReportsPrintInThisSessionAndTheNext)
{
    const QString chosen = installation.folder() + QStringLiteral("chosen.pdf");
    // The chosen printer is global to the program, so one left by another test is dropped first.
    report::SetProgramPrinter({});
    {
        test::DialogScript script;
        TFrmMain main;
        // Cancelled, the choice stays as it was.
        script.dialog<QPrintDialog>([](QPrintDialog& d) { d.setResult(QDialog::Rejected); });
        main.Item("NPrint")->trigger();
        EXPECT_TRUE(report::ProgramPrinter().isEmpty());
        script.dialog<QPrintDialog>([&](QPrintDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("打印设置"));
            // Output to a PDF file gives the test a result to look at without a real printer.
            d.printer()->setOutputFormat(QPrinter::PdfFormat);
            d.printer()->setOutputFileName(chosen);
            d.setResult(QDialog::Accepted);
        });
        main.Item("NPrint")->trigger();
    }
    EXPECT_EQ(sys::IniFile(installation.folder() + "ConSQL.ini").readString("Print", "OutputFile"), chosen);

    // The next start reads it back from the installation's settings.
    report::SetProgramPrinter({});
    // Building the window is enough to read the setting; neither set-up nor login is needed.
    TFrmMain next;
    EXPECT_EQ(report::ProgramPrinter().outputFile, chosen);

    // A report prints there, and its own print dialog starts there.
    report::ReportTemplate t;
    // The smallest report that prints something: one title band with one text item.
    report::ReportBand title;
    title.type = report::BandType::ReportTitle;
    title.name = QStringLiteral("ReportTitle1");
    report::ReportItem text;
    text.rect = QRectF(0, 0, 80, 8);
    text.text = QStringLiteral("打印测试");
    title.items.append(text);
    t.bands.append(title);
    report::Report r;
    r.setTemplate(t);
    test::DialogScript script;
    script.dialog<QPrintDialog>([&](QPrintDialog& d) {
        // The print dialog has to open with the chosen file already set; the handler changes
        // nothing and accepts.
        EXPECT_EQ(d.printer()->outputFileName(), chosen);
        d.setResult(QDialog::Accepted);
    });
    ASSERT_TRUE(r.printPreparedReport(nullptr, true));
    // The choice alone writes no page, so a file with content shows that the report went there.
    EXPECT_TRUE(QFileInfo(chosen).size() > 0);
    report::SetProgramPrinter({});
}
