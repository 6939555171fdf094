// The data grid's dialogs over goods-ledger rows of an account set, each opened the way a user
// opens it: the column dialog from the title menu (shown columns and cursor stops, its list
// menu, cancelling), the date dialog from the edit button of a date column, and the chart
// dialog from the title menu (way one and way two, their refusals, unknown chart types, the
// values of a column and printing the chart).

#include "library/controls/ImageList.h"
#include "library/controls/QvButton.h"
#include "library/controls/QvPanel.h"
#include "library/controls/QvListBox.h"
#include "library/dialogs/QvMsgdlg.h"
#include "library/grids/QvDBGrid.h"
#include "library/grids/dialogs/FrmDBGridDlg.h"
#include "library/grids/dialogs/FrmSetQueryDate.h"
#include "library/grids/dialogs/FrmdbGridChart.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"
#include "platform/report/ProgramPrinter.h"
#include "tests/library/grids/GridTestSupport.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestInstallation.h"

#include <QCalendarWidget>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace qv;

namespace
{

// Works through the dialogs from inside: a test hands DialogScript a callback for the dialog it
// expects, then triggers the menu item or edit button, and reads the results once that call has
// returned. SetUp leaves three ledger rows open in query and the grid focused, so key presses and
// title clicks reach it directly.
class GridDialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Later tests count on these figures: the quantities add up to 7 and the sums to 4.0833,
        // and the last row holds 1 and 0.3333.
        const struct {
            const char* date;
            const char* goods;
            double qty, sum;
        } rows[] = {{"2024-03-01", "钢笔", 2, 1.5}, {"2024-03-02", "铅笔", 4, 2.25}, {"2024-03-05", "橡皮", 1, 0.3333}};
        for (const auto& r : rows)
            fx.db->execute("INSERT INTO GsInOutDlt (Dates, BillNo, GoodsId, InQty, InSum) VALUES (:d, 'JH1', :g, :q, :s)",
                           {{":d", QString::fromLatin1(r.date)}, {":g", QString::fromUtf8(r.goods)}, {":q", r.qty}, {":s", r.sum}});
        // Ordering by Id keeps the order of insertion, so row 0 is 钢笔 and row 2 is 橡皮. Id itself
        // is selected without a column here; the test of three series adds one for it.
        query.setSql("SELECT Id, Dates, GoodsId, InQty, InSum FROM GsInOutDlt ORDER BY Id");
        query.open();
        window.resize(640, 320);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        // The tests address these columns by position: 0 date, 1 goods, 2 quantity, 3 sum. The
        // last two are the numeric ones the chart dialog offers as values.
        const struct {
            const char* field;
            const char* title;
        } columns[] = {{"Dates", "日期"}, {"GoodsId", "商品"}, {"InQty", "数量"}, {"InSum", "金额"}};
        for (const auto& c : columns) {
            TQvColumn* column = grid->Columns()->Add();
            column->SetFieldName(QString::fromLatin1(c.field));
            column->Title()->SetCaption(QString::fromUtf8(c.title));
            column->SetWidth(90);
        }
        grid->SetDataSource(&source);
        // tabStops sends its keys to whatever widget has the focus, so the grid has to be active
        // and focused before a test starts.
        gridtest::showActive(window, grid);
    }

    void pick(const char* caption) { gridtest::pickTitleMenuItem(*grid, caption); }

    // Queues fill before picking the item, because the dialog runs within the pick: by the time
    // this returns, the callers already check what the dialog did to the grid. fill has to close
    // the dialog itself, by OK or Cancel.
    void columnDialog(const std::function<void(TFrmDBGridDlg&)>& fill)
    {
        script.dialog<TFrmDBGridDlg>(fill);
        pick("输入及显示控制");
    }

    // The data columns Tab stops at, starting from the first, over one round of the row.
    QList<int> tabStops()
    {
        // Starting from column 0 means the first entry is the stop after it, so a grid with four
        // free columns gives 1, 2, 3, 0.
        grid->SetSelectedIndex(0);
        QList<int> seen;
        for (int i = 0; i < 4; ++i) {
            gridtest::key(Qt::Key_Tab);
            seen << grid->SelectedIndex();
        }
        return seen;
    }

    // Works like columnDialog. The drawing buttons leave the dialog open on its result page, so
    // the callers end fill with a click on BtnCancel.
    void chart(const std::function<void(TFrmdbGridChart&)>& fill)
    {
        script.dialog<TFrmdbGridChart>(fill);
        pick("数据图表");
    }

    // The chart dialog, during which one library message box is answered; its text.
    QString chartWithMessage(const std::function<void(TFrmdbGridChart&)>& fill)
    {
        // Scripted in the order of appearance: the chart dialog comes first, and the message box
        // comes up while fill is still inside its click on BtnOK1 or BtnOK2.
        script.dialog<TFrmdbGridChart>(fill);
        const auto shown = expectMessage();
        pick("数据图表");
        return *shown;
    }

    // Ticks a row by its exact caption, so tests need not know its position. A missing caption
    // fails the test, but the assertion leaves just this helper: the calling fill goes on and can
    // still close its dialog.
    static void tick(TQvListBox* list, const QString& caption)
    {
        const auto found = list->findItems(caption, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
        list->SetChecked(list->row(found.first()), true);
    }

    // The next library message box answered; its text once it was shown.
    std::shared_ptr<QString> expectMessage()
    {
        // Shared between the caller and the callback, which runs after this method has returned; a
        // reference to a local string would be dead by then. The text stays empty until a box is
        // answered, so a comparison with the expected message fails if none came up.
        auto text = std::make_shared<QString>();
        script.dialog<TQvMsgdlgForm>([text](TQvMsgdlgForm& f) {
            *text = f.MessageText();
            f.Press(0);
        });
        return text;
    }

    // The order of declaration matters: query needs the database of fx, and source needs query.
    // Destruction runs the other way, so window deletes its child grid while the data source is
    // still alive.
    test::AccountSetFixture fx;
    test::DialogScript script;
    db::Query query{fx.db.get()};
    db::DataSource source{&query};
    QWidget window;
    TQvDBGrid* grid = new TQvDBGrid(&window);
};

} // namespace

// An empty tab list means no restriction. The dialog ticks the shown columns from the grid's state
// but opens with no cursor stop ticked, and accepting it that way gives even column 1, switched
// off beforehand, its stop back.
TEST_F(GridDialogsTest, OkWithoutChangesKeepsTheShownColumnsAndMakesEveryColumnATabStop)
{
    grid->Columns()->GetColumn(3)->SetVisible(false);
    grid->Columns()->GetColumn(1)->TabStop = false;
    columnDialog([](TFrmDBGridDlg& d) {
        ASSERT_EQ(d.LbxColumns->count(), 4);
        EXPECT_EQ(d.LbxColumns->item(3)->text(), QStringLiteral("金额"));
        EXPECT_TRUE(d.LbxColumns->GetChecked(0));
        EXPECT_FALSE(d.LbxColumns->GetChecked(3)) << "a hidden column is not ticked";
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(d.LbxTabStop->GetChecked(i));
        EXPECT_EQ(d.LbxColumns->GetItemImageIndex(0), 0);
        EXPECT_EQ(d.LbxTabStop->GetItemImageIndex(0), 3);
        d.BtnOK->Click();
    });
    EXPECT_TRUE(grid->Columns()->GetColumn(0)->Visible());
    EXPECT_FALSE(grid->Columns()->GetColumn(3)->Visible());
    EXPECT_TRUE(grid->Columns()->GetColumn(1)->TabStop);
    // Column 3 stays hidden, so the round is 0 to 1, 2, back to 0, then 1.
    EXPECT_EQ(tabStops(), (QList<int>{1, 2, 0, 1})) << "Tab visits every shown column";
}

// Once some rows are ticked, the others stop taking the cursor: from column 0 Tab goes to 1, skips
// 2 to reach 3, then wraps past 0 to 1 again.
TEST_F(GridDialogsTest, TwoTickedTabRowsConfineTabToThem)
{
    columnDialog([](TFrmDBGridDlg& d) {
        d.LbxTabStop->SetChecked(1, true);
        d.LbxTabStop->SetChecked(3, true);
        d.BtnOK->Click();
    });
    EXPECT_EQ(tabStops(), (QList<int>{1, 3, 1, 3}));
}

// In the column list an empty set of ticks is taken literally and hides everything, unlike the tab
// list, where it frees every column. The second dialog shows that the ticks are read back from the
// grid.
TEST_F(GridDialogsTest, ClearingTheListHidesEveryColumnAndItsMenuTicksThemAgain)
{
    columnDialog([](TFrmDBGridDlg& d) {
        const QList<QAction*> items = d.PopupMenu1->actions();
        ASSERT_EQ(items.size(), 4);
        EXPECT_EQ(items[0]->text(), QStringLiteral("全部选定"));
        EXPECT_EQ(items[1]->text(), QStringLiteral("设为默认值"));
        EXPECT_TRUE(items[2]->isSeparator());
        items[3]->trigger(); // "清除所选列表"
        d.BtnOK->Click();
    });
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(grid->Columns()->GetColumn(i)->Visible()) << i;

    // The title menu has to open even with every column hidden, since this is how the columns are
    // brought back.
    columnDialog([](TFrmDBGridDlg& d) {
        EXPECT_FALSE(d.LbxColumns->GetChecked(2));
        d.PopupMenu1->actions()[1]->trigger(); // "设为默认值"
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(d.LbxColumns->GetChecked(i));
        // Cleared again so that "全部选定" has to set the ticks itself and cannot pass on those left
        // by "设为默认值".
        d.MenuClearClick();
        d.PopupMenu1->actions()[0]->trigger(); // "全部选定"
        d.BtnOK->Click();
    });
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(grid->Columns()->GetColumn(i)->Visible()) << i;
}

// Changes both lists before cancelling. Had the single tab tick been taken over, Tab would stay on
// column 0 instead of visiting 1, 2, 3, 0.
TEST_F(GridDialogsTest, CancelChangesNothing)
{
    columnDialog([](TFrmDBGridDlg& d) {
        d.MenuClearClick();
        d.LbxTabStop->SetChecked(0, true);
        d.BtnCancel->Click();
    });
    EXPECT_TRUE(grid->Columns()->GetColumn(2)->Visible());
    EXPECT_EQ(tabStops(), (QList<int>{1, 2, 3, 0}));
}

// Accepting a day moves a browsed record into Edit and sets the field but does not post it; the
// test posts before it looks into the table.
TEST_F(GridDialogsTest, TheEditButtonOfADateColumnWritesThePickedDayIntoABrowsedRecord)
{
    ASSERT_EQ(query.state(), db::DataSetState::Browse);
    grid->SetSelectedIndex(0);
    bool today = false;
    script.dialog<TFrmSetQueryDate>([&](TFrmSetQueryDate& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("选择日期"));
        EXPECT_FALSE(d.PnlTop->isVisible());
        today = d.MonthCalendar1->selectedDate() == QDate::currentDate();
        d.MonthCalendar1->setSelectedDate(QDate(2024, 3, 9));
        // Return in the calendar accepts the selected day and closes the dialog.
        QTest::keyClick(d.MonthCalendar1, Qt::Key_Return);
    });
    grid->EditButtonClick();
    EXPECT_TRUE(today) << "the calendar opens on today";
    EXPECT_EQ(query.state(), db::DataSetState::Edit);
    EXPECT_EQ(query.fieldByName("Dates").asDate(), QDate(2024, 3, 9));
    query.post();
    // Only the first ten characters, the yyyy-MM-dd part, are compared, so a time stored after the
    // date does not matter.
    EXPECT_EQ(fx.db->scalar("SELECT Dates FROM GsInOutDlt WHERE GoodsId = '钢笔'").toString().left(10),
              QStringLiteral("2024-03-09"));
}

// Goes through the ways the date dialog ends or is bypassed without touching the record. No dialog
// is scripted after the Esc case, because none of the later clicks may open one.
TEST_F(GridDialogsTest, TheDateDialogWritesNothingWithoutAFieldOrOnEsc)
{
    script.dialog<TFrmSetQueryDate>([](TFrmSetQueryDate& d) {
        d.MonthCalendar1->setSelectedDate(QDate(2024, 1, 1));
        d.MonthCalendar1DblClick();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    // With no field to write to, the dialog still opens and can be accepted; the day is dropped.
    PickQueryDate(nullptr);

    grid->SetSelectedIndex(0);
    script.dialog<TFrmSetQueryDate>([](TFrmSetQueryDate& d) { QTest::keyClick(d.MonthCalendar1, Qt::Key_Escape); });
    grid->EditButtonClick();
    // Still in Browse after Esc: the record is put into Edit only once a day has been accepted, so
    // cancelling leaves nothing to post or undo.
    EXPECT_EQ(query.state(), db::DataSetState::Browse);

    // Other columns, a handler of the grid's own and a read-only grid open no date dialog.
    grid->SetSelectedIndex(1);
    grid->EditButtonClick();
    grid->SetSelectedIndex(0);
    int handled = 0;
    grid->OnEditButtonClick = [&](QObject*) { ++handled; };
    grid->EditButtonClick();
    EXPECT_EQ(handled, 1);
    // With the handler gone, the read-only setting alone has to keep the dialog from opening.
    grid->OnEditButtonClick = nullptr;
    grid->SetReadOnly(true);
    grid->EditButtonClick();
    EXPECT_EQ(query.fieldByName("Dates").asDate(), QDate(2024, 3, 1));
}

TEST_F(GridDialogsTest, WayOneDrawsASeriesPerTickedColumnOverTheLabels)
{
    // Copied out of the dialog inside fill, since the reference to the dialog is not to be used
    // after it has closed.
    QList<TFrmdbGridChart::Series> plotted;
    QString type;
    chart([&](TFrmdbGridChart& d) {
        EXPECT_EQ(d.Notebook1->currentWidget(), d.PageSetting);
        EXPECT_EQ(d.lbx1X->count(), 4);
        ASSERT_EQ(d.lbx1Y->count(), 2) << "only numeric columns";
        EXPECT_EQ(d.lbxCurr->count(), 2);
        EXPECT_EQ(d.cbxGType1->currentText(), QStringLiteral("柱形"));
        EXPECT_EQ(d.cbxGType->currentText(), QStringLiteral("饼形"));
        EXPECT_EQ(d.cbxData->currentText(), QStringLiteral("最后一行"));
        // Row 1 is the goods column, whose values become the labels; row by row they line up with
        // the values of each series.
        d.lbx1X->setCurrentRow(1);
        tick(d.lbx1Y, QStringLiteral("数量"));
        tick(d.lbx1Y, QStringLiteral("金额"));
        d.cbxGType1->setCurrentText(QStringLiteral("线形"));
        d.BtnOK1->click();
        EXPECT_EQ(d.Notebook1->currentWidget(), d.PageResult);
        plotted = d.Plotted();
        type = d.PlottedType();
        EXPECT_EQ(d.dbchart->chart()->series().size(), 2);
        d.BtnPrior->click();
        EXPECT_EQ(d.Notebook1->currentWidget(), d.PageSetting);
        d.BtnCancel->click();
    });
    EXPECT_EQ(type, QStringLiteral("线形"));
    ASSERT_EQ(plotted.size(), 2);
    EXPECT_EQ(plotted[0].title, QStringLiteral("数量"));
    EXPECT_EQ(plotted[1].title, QStringLiteral("金额"));
    EXPECT_EQ(plotted[0].labels, (QStringList{QStringLiteral("钢笔"), QStringLiteral("铅笔"), QStringLiteral("橡皮")}));
    EXPECT_EQ(plotted[1].labels, plotted[0].labels);
    EXPECT_EQ(plotted[1].values, (QList<double>{1.5, 2.25, 0.3333}));
}

// Repeats the same choice for each chart type, because the types differ in how the plotted data
// become Qt series while Plotted() holds three entries for each of them.
TEST_F(GridDialogsTest, WayOneWithThreeColumnsGivesThreeSeriesOfEveryType)
{
    // A third numeric column: the record's Id.
    TQvColumn* id = grid->Columns()->Add();
    id->SetFieldName(QStringLiteral("Id"));
    id->Title()->SetCaption(QStringLiteral("序号"));
    for (const char* type : {"柱形", "线形", "饼形"}) {
        chart([&](TFrmdbGridChart& d) {
            d.lbx1X->setCurrentRow(0);
            for (int i = 0; i < d.lbx1Y->count(); ++i)
                d.lbx1Y->SetChecked(i, true);
            d.cbxGType1->setCurrentText(QString::fromUtf8(type));
            d.BtnOK1->click();
            EXPECT_EQ(d.Plotted().size(), 3) << type;
            // Bars are sets of one bar series; lines and pies are series of their own.
            const int drawn = int(d.dbchart->chart()->series().size());
            EXPECT_EQ(drawn, QString::fromUtf8(type) == QStringLiteral("柱形") ? 1 : 3) << type;
            EXPECT_EQ(d.Plotted()[0].labels.first(), QStringLiteral("2024-03-01")) << type;
            d.BtnCancel->click();
        });
    }
}

// Way two turns the table round: one series with a value for each ticked column, labelled by the
// column titles. The value is a total, the last row, the current row, or zero for a choice the
// dialog does not know.
TEST_F(GridDialogsTest, WayTwoComparesTheColumnsByTheChosenValue)
{
    // rowAfter is the row the data set must stand on afterwards, with -2 meaning past the end.
    // From row 0 the total reads 2 + 4 + 1 = 7 and runs to eof, the last row moves to row 2, and
    // the current row and the unknown choice do not move.
    const struct {
        const char* data;
        double qty, sum;
        int rowAfter;
    } cases[] = {{"合计", 7, 4.0833, -2}, {"最后一行", 1, 0.3333, 2}, {"当前行", 2, 1.5, 0}, {"其他", 0, 0, 0}};
    for (const auto& c : cases) {
        // Each case starts from row 0, as the one before may have left the data set on its last
        // row or at eof.
        query.first();
        chart([&](TFrmdbGridChart& d) {
            tick(d.lbxCurr, QStringLiteral("数量"));
            tick(d.lbxCurr, QStringLiteral("金额"));
            // A tick alone is not enough: with no row selected BtnOK2 asks for a field to compare,
            // which the noCompare case further down relies on.
            d.lbxCurr->item(0)->setSelected(true);
            d.cbxData->setCurrentText(QString::fromUtf8(c.data));
            d.BtnOK2->click();
            ASSERT_EQ(d.Plotted().size(), 1);
            EXPECT_EQ(d.Plotted()[0].labels, (QStringList{QStringLiteral("数量"), QStringLiteral("金额")}));
            EXPECT_EQ(d.Plotted()[0].values, (QList<double>{c.qty, c.sum})) << c.data;
            EXPECT_EQ(d.PlottedType(), QStringLiteral("饼形"));
            d.BtnCancel->click();
        });
        if (c.rowAfter == -2)
            EXPECT_TRUE(query.eof()) << "a total leaves the data set after its last record";
        else
            EXPECT_EQ(query.currentRow(), c.rowAfter) << c.data;
    }
}

// Without the 0.3333 row the total is 1.5 + 2.25 = 3.75, compared exactly.
TEST_F(GridDialogsTest, ATotalOfOnePointFiveAndTwoPointTwoFiveIsThreePointSevenFive)
{
    fx.db->execute("DELETE FROM GsInOutDlt WHERE GoodsId = '橡皮'");
    // The row is deleted behind the data set's back, so it is reopened to drop the record it has
    // already read.
    query.close();
    query.open();
    chart([&](TFrmdbGridChart& d) {
        tick(d.lbxCurr, QStringLiteral("金额"));
        d.lbxCurr->item(1)->setSelected(true);
        d.cbxData->setCurrentText(QStringLiteral("合计"));
        d.BtnOK2->click();
        EXPECT_EQ(d.Plotted()[0].values, QList<double>{3.75});
        d.BtnCancel->click();
    });
}

// Each refusal leaves out one choice: noX ticks a value column but sets no label column, noY does
// the reverse, and noCompare ticks a column without selecting a row. Nothing may be plotted in any
// of them.
TEST_F(GridDialogsTest, TheChartDialogSaysWhatIsMissingAndDrawsNothingOfAnUnknownType)
{
    const struct {
        const char* step;
        const char* message;
    } cases[] = {{"noX", "请设置X坐标字段"}, {"noY", "请设置Y坐标字段"}, {"noCompare", "请选择比较字段"}};
    for (const auto& c : cases) {
        const QString shown = chartWithMessage([&](TFrmdbGridChart& d) {
            const QString step = QString::fromLatin1(c.step);
            if (step == u"noX") {
                tick(d.lbx1Y, QStringLiteral("数量"));
                d.BtnOK1->click();
                EXPECT_EQ(d.Notebook1->currentWidget(), d.PageSetting);
            } else if (step == u"noY") {
                d.lbx1X->setCurrentRow(0);
                d.BtnOK1->click();
            } else {
                tick(d.lbxCurr, QStringLiteral("数量"));
                d.BtnOK2->click();
            }
            EXPECT_TRUE(d.Plotted().isEmpty()) << c.step;
            d.BtnCancel->click();
        });
        EXPECT_EQ(shown, QString::fromUtf8(c.message)) << c.step;
    }
    // An unknown chart type: no series and no message.
    chart([&](TFrmdbGridChart& d) {
        d.lbx1X->setCurrentRow(0);
        tick(d.lbx1Y, QStringLiteral("数量"));
        // A QComboBox takes a text outside its list only if it is editable, so this also relies on
        // the type boxes accepting typed text; otherwise the old type would stay and be drawn.
        d.cbxGType1->setCurrentText(QStringLiteral("雷达"));
        d.BtnOK1->click();
        EXPECT_TRUE(d.Plotted().isEmpty());
        EXPECT_TRUE(d.dbchart->chart()->series().isEmpty());
        tick(d.lbxCurr, QStringLiteral("数量"));
        d.lbxCurr->item(0)->setSelected(true);
        d.cbxGType->setCurrentText(QStringLiteral("雷达"));
        d.BtnOK2->click();
        EXPECT_TRUE(d.dbchart->chart()->series().isEmpty());
        d.BtnCancel->click();
    });
}

TEST_F(GridDialogsTest, AGridWithoutNumbersHasNothingToCompare)
{
    // Deletes from the highest index down. Going up, removing column 2 would shift the sum column
    // into its place and leave index 3 out of range.
    for (int i = 3; i >= 2; --i)
        grid->Columns()->Delete(i);
    const QString shown = chartWithMessage([&](TFrmdbGridChart& d) {
        EXPECT_EQ(d.lbx1Y->count(), 0);
        EXPECT_EQ(d.lbxCurr->count(), 0);
        d.lbx1X->setCurrentRow(0);
        d.BtnOK1->click();
        d.BtnCancel->click();
    });
    EXPECT_EQ(shown, QStringLiteral("请设置Y坐标字段"));
}

// Prints into a PDF file and reads its text back, so the check covers what reaches the page: the
// heading and a goods name used as a label.
TEST_F(GridDialogsTest, PrintingPutsTheChartOnTheProgramsPrinter)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    report::SetProgramPrinter({QString(), pdf});
    chart([&](TFrmdbGridChart& d) {
        d.lbx1X->setCurrentRow(1);
        tick(d.lbx1Y, QStringLiteral("金额"));
        d.cbxGType1->setCurrentText(QStringLiteral("饼形"));
        d.BtnOK1->click();
        QApplication::processEvents(); // the result page laid out, as the user sees it
        d.BtnPrint->click();
        d.BtnCancel->click();
    });
    // The printer setting belongs to the whole program, so it is reset before the temporary folder
    // goes away and before other tests print.
    report::SetProgramPrinter({});
    QProcess p;
    // The "-" sends the extracted text to standard output. The test needs pdftotext on the
    // machine; without it the text stays empty and both checks fail.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("图形分析"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("铅笔"))) << text.toStdString();
}
