/*
 * Drives the goods, storage and department list windows through their handlers and buttons, and
 * compares the window's dataset and labels, the database rows and the boxes shown with what is
 * expected. Message boxes and dialogs open while a handler is still running, so a test queues its
 * answer or a dialog callback on the script before it makes the call that needs it. Special data,
 * such as withdrawn rights or a stop flag, is written before the window opens. The seeded
 * database, the installation folder and the script are shared by the helpers and the tests.
 */
#include "framework/basedata/uFindData.h"
#include "framework/basedata/uGoodsData.h"
#include "framework/layouts/uSetInterface.h"
#include "framework/basedata/uDepartmentData.h"
#include "framework/basedata/uDepartmentDataEdit.h"
#include "framework/basedata/uStorageData.h"
#include "framework/basedata/uStorageDataEdit.h"
#include "library/grids/QvDBGrid.h"
#include "platform/db/FaultInjection.h"
#include "platform/office/ExcelGridExport.h"
#include "platform/report/PreviewDialog.h"
#include "platform/ui/Handlers.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

using namespace framework;

namespace
{

class BaseDataListTest : public ::testing::Test, public test::SessionFixture
{
protected:
    // Tests depend on these exact rows: three storages give the record count 3, while departments
    // get no rows here, so that list starts at 0.
    void SetUp() override
    {
        db().execute("insert into Storage (Id, Name, Remarks) values ('01', '一号库', 'a'), "
                     "('02', '二号库', 'b'), ('03', '三号库', 'c')");
        // The doubled quote is SQL escaping, so the stored name is O'Brien 50%. The find test
        // searches for its "50%" and then looks for that text in the SQL.
        db().execute("insert into Goods (Id, Name, Model) values ('G1', '苹果', 'M1'), "
                     "('G2', 'O''Brien 50%', 'M2'), ('G3', '香蕉', 'M3')");
        // The running program keeps its exports in the program folder.
        office::ExcelGridExport::setExportFolder(installation.folder() + "Excel");
    }
    // Both settings live outside the fixture object and would outlast it. A fault left armed could
    // break a write in the next test.
    void TearDown() override
    {
        db::faults::reset();
        office::ExcelGridExport::setExportFolder(QString());
    }
    // The caller owns the window, so closing it must not delete it: tests call Close() first and
    // the pointer destroys it afterwards. The Escape test even reads isVisible() once the window
    // has closed.
    template <typename T> std::unique_ptr<T> open()
    {
        auto window = std::make_unique<T>();
        window->show();
        return window;
    }
    // Gives one field of the loaded rows in the dataset's present order, so a comparison checks
    // the sorting as well as the selection. An empty dataset gives an empty list.
    QStringList column(const db::DataSet& ds, const QString& name)
    {
        QStringList out;
        const int index = ds.fieldByName(name).index();
        for (int r = 0; r < ds.rowCount(); ++r)
            out << ds.rowValue(r, index).toString();
        return out;
    }
    // ASSERT_TRUE leaves only this helper; after a failed copy the calling test is marked as
    // failed but runs on. QFile::copy neither creates the folder nor overwrites a file, hence the
    // mkpath and the need for a target that doesn't exist yet.
    void copyReport(const QString& file)
    {
        QDir().mkpath(installation.folder() + "report");
        ASSERT_TRUE(QFile::copy(installation.stageFile("report/" + file),
                                installation.folder() + "report/" + file));
    }
    // Answers are used in the order they were queued. texts() and shown() keep what appeared,
    // oldest first, so last() is the most recent box.
    test::DialogScript script;
};

} // namespace

TEST_F(BaseDataListTest, SetUpTakesCaptionTableKeyAndColumnsFromTheMetadata)
{
    auto list = open<TFrmStorageData>();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("仓库资料"));
    EXPECT_EQ(list->ModuleCode, "FrmStorageData");
    EXPECT_EQ(list->TableCode, "Storage");
    EXPECT_EQ(list->KeyColumn, "Id");
    EXPECT_FALSE(list->Panel1->isVisibleTo(list.get())); // no search panel on this list
    QStringList titles;
    // The captions are compared as one ordered list, so a missing, additional or swapped column
    // fails too.
    for (int i = 0; i < list->DBGrid1->Columns()->Count(); ++i)
        titles << list->DBGrid1->Columns()->GetColumn(i)->Title()->GetCaption();
    EXPECT_EQ(titles, QStringList({"仓库编码", "仓库名称", "停用", "备注"}));
    EXPECT_EQ(list->Lbreco->text(), QStringLiteral("记录数:3"));
    // The session holds the caption, not the code FrmStorageData. The log row checked in the
    // Escape test carries the same caption in its ModuleCode.
    EXPECT_EQ(core::Session().CurModuleName, QStringLiteral("仓库资料"));
    list->Close();
}

TEST_F(BaseDataListTest, ARefusedRightShowsItsMessageAndChangesNothing)
{
    // The rights are withdrawn before the window opens, so it never sees them granted.
    // BaseDataTemplateTest expects '√' for a right that is held.
    db().execute(
        "update UserModule set RAdd='ㄨ', REdit='ㄨ', RDelete='ㄨ', RBrow='ㄨ', RPrint='ㄨ', "
        "RFace='ㄨ' where UseCode='Admin' and ModuleId='FrmStorageData'");
    auto list = open<TFrmStorageData>();
    // Six rights cover eight handlers: NPrintClick and PopupMenu2Popup both give the print
    // refusal, N1Click and N2Click both the grid column one. The handlers are taken as members of
    // the base class, so they are called on the storage list through its inheritance.
    const struct {
        void (TMDIBaseData::*handler)();
        const char* message;
    } cases[] = {
        {&TMDIBaseData::BtAddClick, "对不起,你没有新增权限!"},
        {&TMDIBaseData::BtEditClick, "对不起,你没有修改权限!"},
        {&TMDIBaseData::BtDeleteClick, "对不起,你没有删除权限!"},
        {&TMDIBaseData::BtFindClick, "对不起,你没有查询权限!"},
        {&TMDIBaseData::NPrintClick, "对不起,你没有打印权限!"},
        {&TMDIBaseData::PopupMenu2Popup, "对不起,你没有打印权限!"},
        {&TMDIBaseData::N1Click, "对不起,你没有表格列权限!"},
        {&TMDIBaseData::N2Click, "对不起,你没有表格列权限!"},
    };
    for (const auto& c : cases) {
        script.answer(QMessageBox::Ok);
        // runHandler gives false when the handler breaks off, here after its refusal. The failed
        // delete below is read the same way.
        EXPECT_FALSE(ui::runHandler([&] { ((*list).*(c.handler))(); }));
        EXPECT_EQ(script.texts().last(), QString::fromUtf8(c.message));
    }
    // The table and the loaded rows are checked separately, since a handler could alter the list
    // without touching the database, or the reverse.
    EXPECT_EQ(db().scalar("select count(*) from Storage").toInt(), 3);
    EXPECT_EQ(list->ADOqData.recordCount(), 3);
    list->Close();
}

TEST_F(BaseDataListTest, DeleteAsksRollsBackAFailureAndCountsWhatIsLeft)
{
    auto list = open<TFrmStorageData>();
    // BtDeleteClick works on the current row, so the row has to be located first.
    list->ADOqData.locate("Id", "02");
    // Armed only after the window is open, so that the first write to be counted belongs to the
    // delete and not to the opening.
    db::faults::failWriteStatement(1);
    // Two boxes are expected: the first Ok confirms the question, the second closes the error
    // message.
    script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
    EXPECT_FALSE(ui::runHandler([&] { list->BtDeleteClick(); }));
    db::faults::reset();
    EXPECT_EQ(script.texts(), QStringList({"是否删除此记录？", "删除出错！"}));
    EXPECT_EQ(db().scalar("select count(*) from Storage").toInt(), 3);
    // The list must still show 02 in its old place after the failure, not just hold three rows.
    EXPECT_EQ(column(list->ADOqData, "Id"), QStringList({"01", "02", "03"}));

    // Takes the middle row, then the first, then the only one left, so the count falls from 3 to 0
    // and the last delete leaves an empty list. One answer per round is enough, because no error
    // box follows the question.
    for (const char* code : {"02", "01", "03"}) {
        list->ADOqData.locate("Id", code);
        script.answer(QMessageBox::Ok);
        list->BtDeleteClick();
    }
    EXPECT_EQ(db().scalar("select count(*) from Storage").toInt(), 0);
    EXPECT_EQ(list->Lbreco->text(), QStringLiteral("记录数:0"));
    list->Close();
}

TEST_F(BaseDataListTest, TheRecordCountFollowsEveryAddAndDelete)
{
    auto list = open<TFrmDepartmentData>();
    EXPECT_EQ(list->Lbreco->text(), QStringLiteral("记录数:0"));
    // The callback runs inside the click on BtAdd below. BtSaveAdd stores the first department and
    // leaves the dialog on a new row, which takes the second Id; BtSaveExit stores that one and
    // ends the dialog.
    script.dialog<TFrmDepartmentDataEdit>([&](TFrmDepartmentDataEdit& d) {
        d.EditDataSet()->fieldByName("Id").setAsString(QStringLiteral("销售部"));
        d.BtSaveAdd->click();
        d.EditDataSet()->fieldByName("Id").setAsString(QStringLiteral("财务部"));
        d.BtSaveExit->click();
    });
    // Clicking the button instead of calling the handler also tests that the two are connected.
    list->BtAdd->click();
    EXPECT_EQ(list->ADOqData.recordCount(), 2);
    EXPECT_EQ(list->Lbreco->text(), QStringLiteral("记录数:2"));

    // No row is located here, so which department goes is left open; only the count, from 2 to 1,
    // matters.
    script.answer(QMessageBox::Ok);
    list->BtDelete->click();
    EXPECT_EQ(list->Lbreco->text(), QStringLiteral("记录数:1"));

    // Opened while the department list is still open, so two lists exist at once. The three seeded
    // storages and the new one make 4.
    auto storages = open<TFrmStorageData>();
    script.dialog<TFrmStorageDataEdit>([&](TFrmStorageDataEdit& d) {
        d.EditDataSet()->fieldByName("Id").setAsString("04");
        d.EditDataSet()->fieldByName("Name").setAsString(QStringLiteral("四号库"));
        d.BtSaveExit->click();
    });
    storages->BtAdd->click();
    EXPECT_EQ(storages->Lbreco->text(), QStringLiteral("记录数:4"));
    storages->Close();
    list->Close();
}

TEST_F(BaseDataListTest, FindListsTheRowsOfTheConditionsCancelKeepsTheListAndEscListsAll)
{
    auto list = open<TFrmGoodsData>();
    // The two conditions must be joined with "and": Id with "G" fits G1, G2 and G3, Name with
    // "50%" fits only G2. Joined with "or" they would list three rows. Name takes its value from
    // the combo box, Id from the plain edit.
    script.dialog<TFrmFindData>([](TFrmFindData& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("查询条件设定"));
        d.TblColumns.locate("ColumnsCode", "Name");
        d.ComboBox1->setEditText("50%");
        d.BtAddClick();
        d.TblColumns.locate("ColumnsCode", "Id");
        d.Edit1->setText("G");
        d.BtAddClick();
        d.BtOkClick();
    });
    list->BtFindClick();
    EXPECT_EQ(column(list->ADOqData, "Id"), QStringList({"G2"}));
    EXPECT_EQ(list->Lbreco->text(), QStringLiteral("记录数:1"));
    // Kept so that the next step can show that cancelling leaves the condition untouched.
    const QString sql = list->WhereText.sql();
    EXPECT_FALSE(sql.contains("50%")) << "values are bound, not spliced";

    // Model "M1" would select G1. As the dialog is cancelled after the condition was added, the
    // list must stay at G2.
    script.dialog<TFrmFindData>([](TFrmFindData& d) {
        d.TblColumns.locate("ColumnsCode", "Model");
        d.Edit1->setText("M1");
        d.BtAddClick();
        d.BtCancelClick();
    });
    list->BtFindClick();
    EXPECT_EQ(column(list->ADOqData, "Id"), QStringList({"G2"}));
    EXPECT_EQ(list->WhereText.sql(), sql);

    // Closing without a button isn't the same as cancelling: it drops the earlier condition and
    // brings back the three goods.
    script.dialog<TFrmFindData>([](TFrmFindData& d) { d.Close(); }); // Esc
    list->BtFindClick();
    EXPECT_EQ(column(list->ADOqData, "Id"), QStringList({"G1", "G2", "G3"}));
    EXPECT_TRUE(list->WhereText.isEmpty());
    list->Close();
}

TEST_F(BaseDataListTest, PrintAndPreviewListTheSelectionThroughTheTemplate)
{
    copyReport("GoodsData.rmf");
    db().execute("update AcctInfo set ReportTitle='测试商贸有限公司'");
    // Must follow the update, so that the title loaded here is the one the preview is expected to
    // print.
    core::LoadAcctSettings();
    auto list = open<TFrmGoodsData>();
    list->EditFind->setText("M"); // every row, and the list is no longer limited
    list->SbtFindClick();
    // Name descending in the grid: the print menu takes the grid's order.
    qv::TQvColumn* name = nullptr;
    // The column is looked up by field name because its position comes from the layout data. If it
    // isn't found, name stays null and the assertion stops the test before the clicks.
    for (int i = 0; i < list->DBGrid1->Columns()->Count(); ++i)
        if (list->DBGrid1->Columns()->GetColumn(i)->FieldName() == "Name")
            name = list->DBGrid1->Columns()->GetColumn(i);
    ASSERT_NE(name, nullptr);
    // Two clicks are needed, as the descending order is expected only after the second one.
    list->DBGrid1TitleClick(name);
    list->DBGrid1TitleClick(name);
    const QStringList gridOrder = column(list->ADOqData, "Id");
    // Opening the print menu fills AdoqPrint, whose fields go by their print titles: Id is read
    // there as 商品编码.
    list->PopupMenu2Popup();
    EXPECT_EQ(column(list->AdoqPrint, QStringLiteral("商品编码")), gridOrder);
    QStringList texts;
    // The page texts are read while the preview is open and checked after N4Click returns, which
    // is why they are captured by reference.
    script.dialog<report::PreviewDialog>([&](report::PreviewDialog& preview) {
        EXPECT_GE(preview.pageCount(), 1);
        texts = list->Report1.prepared().pages.first().texts();
        preview.CloseClick();
    });
    list->N4Click();
    for (const char* expected : {"测试商贸有限公司", "商品资料", "苹果", "O'Brien 50%", "香蕉"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected)))
            << expected << texts.join('|').toStdString();
    // filter() also accepts a text that merely contains the name, while contains() above needs an
    // equal text. The user's name may therefore be part of a longer line, but of exactly one on
    // the first page.
    EXPECT_TRUE(texts.filter(QStringLiteral("系统管理员")).size() == 1)
        << texts.join('|').toStdString();
    // indexOf gives -1 for a missing text, which would satisfy this comparison by itself; the
    // contains() checks above cover that case.
    EXPECT_LT(texts.indexOf("香蕉"), texts.indexOf("苹果")); // descending by name, as in the grid

    // "打印(&P)" itself prints in code order; the print dialog is cancelled.
    script.dialog<QPrintDialog>([](QPrintDialog&) {});
    list->BtPrintClick();
    // The grid is still sorted by name, so code order shows that AdoqPrint was filled anew and not
    // left as the menu had it.
    EXPECT_EQ(column(list->AdoqPrint, QStringLiteral("商品编码")), QStringList({"G1", "G2", "G3"}));
    list->Close();
}

TEST_F(BaseDataListTest, ExcelExportHandsTheWorkbookToTheDesktop)
{
    auto list = open<TFrmStorageData>();
    // Plays a desktop that accepts the file, so the test needs no spreadsheet program.
    script.external(true);
    list->Excel1Click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().first().kind, ui::ShownBox::External);
    // The request to the desktop carries a URL, which has to become a local path before the file
    // checks.
    const QString file = QUrl(script.shown().first().text).toLocalFile();
    EXPECT_TRUE(file.endsWith(".xlsx")) << file.toStdString();
    EXPECT_TRUE(QFile::exists(file));
    QFile::remove(file);
    list->Close();
}

// A flag column (停用) is written as the grid shows it, a tick or nothing, not as TRUE/FALSE.
TEST_F(BaseDataListTest, TheExportWritesFlagsAsTheGridShowsThem)
{
    db().execute("update Storage set IsStop = 1 where Id = '02'");
    auto list = open<TFrmStorageData>();
    script.external(true);
    list->PopupMenu2Popup();
    list->Excel1->trigger();
    ASSERT_EQ(script.shown().size(), 1);
    const QString file = QUrl(script.shown().first().text).toLocalFile();
    // Needs the xlsx2csv tool on the machine. If it can't be started, waitForFinished gives false
    // and the test stops here.
    QProcess reader;
    reader.start(QStringLiteral("xlsx2csv"), {file});
    ASSERT_TRUE(reader.waitForFinished(30000));
    // Skipping empty parts drops the piece after the final line break, so one heading and three
    // storages make 4 rows.
    const QStringList rows = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 4);
    const int stop = rows[0].split(u',').indexOf(QStringLiteral("停用"));
    ASSERT_GE(stop, 0) << rows[0].toStdString();
    QStringList flags;
    // A plain split on commas is enough because the seeded names and remarks contain none. value()
    // gives an empty string for a row that is too short, which counts as no tick.
    for (int r = 1; r < rows.size(); ++r) flags << rows[r].split(u',').value(stop);
    EXPECT_EQ(flags, QStringList({"", QStringLiteral("√"), ""}));
    QFile::remove(file);
    list->Close();
}

TEST_F(BaseDataListTest, WithoutASpreadsheetProgramTheExportSaysWhereTheWorkbookIs)
{
    auto list = open<TFrmStorageData>();
    // The desktop refuses the file first, and the Ok then closes the message that follows, so two
    // entries are recorded in that order.
    script.external(false).answer(QMessageBox::Ok);
    list->PopupMenu2Popup();
    list->Excel1->trigger();
    ASSERT_EQ(script.shown().size(), 2);
    const QString file = QUrl(script.shown().first().text).toLocalFile();
    // Only the folder and the start of the name are fixed here; what follows the hyphen is left
    // open.
    EXPECT_TRUE(file.startsWith(installation.folder() + "Excel/" + QStringLiteral("仓库资料-")))
        << file.toStdString();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(script.texts().last(), QStringLiteral("没有发现Excel!\n工作簿已保存在: ") + file);
    list->Close();
}

TEST_F(BaseDataListTest, LayoutSaveAndTheColumnChooserRebuildTheGrid)
{
    auto list = open<TFrmStorageData>();
    // Column 1 is Name, the second column of the storage layout. N1Click must write its new width
    // to the stored layout.
    list->DBGrid1->Columns()->GetColumn(1)->SetWidth(210);
    list->N1Click();
    EXPECT_EQ(db().scalar("select ColumnsLength from TableStructure where TableCode='Storage' and "
                          "ColumnsCode='Name'")
                  .toInt(),
              210);

    // The change is posted in the dialog's dataset, yet BtCancelClick must keep it from the grid,
    // which stays at 4 columns.
    script.dialog<TFrmSetInterface>([](TFrmSetInterface& d) {
        d.ADOQuery1.locate("ColumnsCode", "Remarks");
        d.ADOQuery1.edit();
        d.ADOQuery1.fieldByName("IsVisible").setAsBoolean(false);
        d.ADOQuery1.post();
        d.BtCancelClick();
    });
    list->N2Click();
    EXPECT_EQ(list->DBGrid1->Columns()->Count(), 4);

    // The same edit has to be made again, since the cancel discarded it. Confirmed with BtOkClick,
    // it leaves three columns.
    script.dialog<TFrmSetInterface>([](TFrmSetInterface& d) {
        d.ADOQuery1.locate("ColumnsCode", "Remarks");
        d.ADOQuery1.edit();
        d.ADOQuery1.fieldByName("IsVisible").setAsBoolean(false);
        d.ADOQuery1.post();
        d.BtOkClick();
    });
    list->N2Click();
    QStringList fields;
    for (int i = 0; i < list->DBGrid1->Columns()->Count(); ++i) {
        fields << list->DBGrid1->Columns()->GetColumn(i)->FieldName();
        // The rebuilt columns must be read-only again, as the list isn't meant for typing in the
        // grid.
        EXPECT_TRUE(list->DBGrid1->Columns()->GetColumn(i)->ReadOnly());
    }
    EXPECT_EQ(fields, QStringList({"Id", "Name", "IsStop"}));
    list->Close();
}

TEST_F(BaseDataListTest, HelpAndTheGridsEscape)
{
    auto list = open<TFrmStorageData>();
    script.external(true).external(true); // the general help, then the list's own
    list->FormKeyDown(Qt::Key_F1, Qt::NoModifier);
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_TRUE(script.shown().last().text.endsWith("Velmotekkvd.chm"));
    // Sent to the grid and not to the window, because the key must close the list when the grid
    // receives it. sendEvent returns after the event is handled, so the result can be checked at
    // once.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(list->DBGrid1, &esc);
    EXPECT_FALSE(list->isVisible());
    // Leaving the list writes exactly one log row. Escape has already closed the window, so no
    // Close() follows.
    EXPECT_EQ(
        db().scalar("select count(*) from SystemLog where ModuleCode='仓库资料' and Type='退出'")
            .toInt(),
        1);
}
