// The data grid's find box and title menu over goods-ledger rows of an account set, driven as a
// user drives them: Ctrl+F in the grid and typing into the box (a prefix without regard to
// case, Enter staying, Esc going back, Up and Down moving the grid, refused letters, dates and
// an empty data set), and a right click on a title opening the menu whose items select every
// record, clear the selection and open each dialog.

#include "library/dialogs/QvMsgdlg.h"
#include "library/grids/DBGridEh.h"
#include "library/grids/QvBookmarkList.h"
#include "library/grids/QvDBGrid.h"
#include "library/grids/dialogs/FrmDBGridDlg.h"
#include "library/grids/dialogs/FrmdbGridChart.h"
#include "library/grids/titles/FindEdit.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"
#include "platform/ui/Beep.h"
#include "tests/library/grids/GridTestSupport.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestInstallation.h"

#include <QMenu>
#include <QVBoxLayout>

using namespace qv;

namespace
{

// Drives the find box and the title menu through real key presses and clicks. Keys go to the
// widget with the focus, so after Ctrl+F the typed text lands in the find box, and the effect is
// read from the query's current record. fill can replace the rows in the middle of a test.
class TitleMenuTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Mixed case is deliberate: "ab" fits both AB300 and ab400, and the earlier row has to
        // win.
        fill({"B100", "a200", "AB300", "ab400", "C500"});
        window.resize(640, 320);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        for (const char* f : {"Dates", "BillNo", "GoodsId", "InQty"}) {
            TQvColumn* c = grid->Columns()->Add();
            c->SetFieldName(QString::fromLatin1(f));
            c->SetWidth(100);
        }
        grid->SetOptions(grid->Options() | dgMultiSelect);
        grid->SetDataSource(&source);
        gridtest::showActive(window, grid);
    }

    // Replaces all ledger rows, numbering them from 1: the third goods gets 2024-03-03, JH0003 and
    // quantity 15, and stands on row 2 of the query. The number is also the day of March, so a
    // list may hold at most 31. An empty list leaves an open data set without records.
    void fill(std::initializer_list<const char*> goods)
    {
        fx.db->execute("DELETE FROM GsInOutDlt");
        int n = 0;
        for (const char* g : goods) {
            ++n;
            fx.db->execute("INSERT INTO GsInOutDlt (Dates, BillNo, GoodsId, InQty) VALUES (:d, :b, :g, :q)",
                           {{":d", QStringLiteral("2024-03-%1").arg(n, 2, 10, QLatin1Char('0'))},
                            {":b", QStringLiteral("JH%1").arg(n, 4, 10, QLatin1Char('0'))},
                            {":g", QString::fromLatin1(g)},
                            {":q", n * 5}});
        }
        query.close();
        query.setSql("SELECT Id, Dates, BillNo, GoodsId, InQty FROM GsInOutDlt ORDER BY Id");
        query.open();
    }

    // field must name one of the grid's columns, since the column found is used at once.
    void focusColumn(const char* field) { grid->SetSelectedIndex(FindGridColumn(grid, QString::fromLatin1(field))->Index()); }

    void rightClickTitle(int dataCol) { gridtest::rightClickTitle(*grid, dataCol); }

    // Searches the menu as it was last opened. Null means that no menu has been opened yet or that
    // no item has this caption.
    QAction* menuItem(const QString& caption)
    {
        if (!grid->TitleMenu()) return nullptr;
        for (QAction* a : grid->TitleMenu()->actions())
            if (a->text() == caption) return a;
        return nullptr;
    }

    void pick(const char* caption) { gridtest::pickTitleMenuItem(*grid, caption); }

    QString currentGoods() const { return query.fieldByName("GoodsId").asString(); }

    // Built in this order because query uses the database of fx and source uses query; window goes
    // first at the end and takes the grid with it.
    test::AccountSetFixture fx;
    test::DialogScript script;
    db::Query query{fx.db.get()};
    db::DataSource source{&query};
    QWidget window;
    TQvDBGrid* grid = new TQvDBGrid(&window);
};

} // namespace

TEST_F(TitleMenuTest, CtrlFFindsTheFirstValueBeginningWithTheTextWithoutRegardToCase)
{
    focusColumn("GoodsId");
    // The counter keeps running across the program, so the tests compare differences. Taking it
    // before Ctrl+F also shows that opening the box is silent.
    const int beeps = ui::beepCount();
    gridtest::key(Qt::Key_F, Qt::ControlModifier);
    TFindEdit* box = grid->FindEdit();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(box->hasFocus());
    // Over the current column's title, its bottom on the title's bottom.
    const QRect title = grid->CellRect(grid->Col(), 0);
    // The title's rectangle is in viewport coordinates while the box is placed in the window, so
    // the corner is mapped before the two are compared. The -1 further down is there because
    // QRect::bottom() is the last row inside the rectangle.
    const QPoint titleTopLeft = grid->viewport()->mapTo(&window, title.topLeft());
    EXPECT_EQ(box->geometry().left(), titleTopLeft.x());
    EXPECT_EQ(box->width(), title.width());
    EXPECT_EQ(box->geometry().bottom(), titleTopLeft.y() + title.height() - 1);

    // Each step adds to the text: "a" passes B100 and finds a200, "ab" goes on to AB300, and "abx"
    // fits nothing, which beeps once and leaves the record where it was.
    const struct {
        const char* typed;
        const char* found;
        int beeps;
    } steps[] = {{"a", "a200", 0}, {"b", "AB300", 0}, {"x", "AB300", 1}};
    for (const auto& s : steps) {
        gridtest::type(QString::fromLatin1(s.typed));
        EXPECT_EQ(currentGoods(), QString::fromLatin1(s.found)) << "after " << s.typed;
        EXPECT_EQ(ui::beepCount() - beeps, s.beeps) << "after " << s.typed;
        EXPECT_TRUE(box->hasFocus());
    }
    // The unmatched x stayed in the box, so one Backspace gives "ab". A number column differs:
    // there a letter is not taken at all.
    gridtest::key(Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("ab"));
    gridtest::key(Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(currentGoods(), QStringLiteral("AB300")) << "Enter stays on the record found";
}

TEST_F(TitleMenuTest, EscGoesBackToTheRecordTheFindStartedOn)
{
    focusColumn("GoodsId");
    // Starts on row 1 rather than the first, so that Esc returning to the starting record can be
    // told from a jump to the top.
    query.moveToRow(1);
    gridtest::key(Qt::Key_F, Qt::ControlModifier);
    gridtest::type("c5");
    EXPECT_EQ(currentGoods(), QStringLiteral("C500"));
    gridtest::key(Qt::Key_Escape);
    EXPECT_FALSE(grid->FindEdit()->isVisible());
    EXPECT_EQ(query.currentRow(), 1);
    EXPECT_TRUE(grid->hasFocus());
}

// JH0003 is on row 2, counted from 0; Down leads to 3 and two Ups to 1. The grid moves although
// the box has the focus, and the search text is not run again to pull it back.
TEST_F(TitleMenuTest, UpAndDownMoveTheGridWhileTheBoxKeepsTheKeyboard)
{
    focusColumn("BillNo");
    gridtest::key(Qt::Key_F, Qt::ControlModifier);
    gridtest::type("jh0003");
    EXPECT_EQ(query.currentRow(), 2);
    gridtest::key(Qt::Key_Down);
    EXPECT_EQ(query.currentRow(), 3);
    gridtest::key(Qt::Key_Up);
    gridtest::key(Qt::Key_Up);
    EXPECT_EQ(query.currentRow(), 1);
    EXPECT_TRUE(grid->FindEdit()->hasFocus());
    EXPECT_EQ(grid->FindEdit()->text(), QStringLiteral("jh0003")) << "the moves typed nothing";
}

TEST_F(TitleMenuTest, ANumberColumnRefusesLettersAndFindsItsValue)
{
    focusColumn("InQty");
    gridtest::key(Qt::Key_F, Qt::ControlModifier);
    const int beeps = ui::beepCount();
    gridtest::type("x");
    EXPECT_EQ(grid->FindEdit()->text(), QString());
    EXPECT_EQ(ui::beepCount() - beeps, 1);
    // The third row's quantity is 3 * 5 = 15, which belongs to AB300.
    gridtest::type("15");
    EXPECT_EQ(currentGoods(), QStringLiteral("AB300"));
}

// Two ways of not opening: a date column ignores the key in silence, while an empty data set
// beeps. The box is not even created in either case, so FindEdit() stays null.
TEST_F(TitleMenuTest, CtrlFDoesNothingOnADateColumnAndBeepsOnAnEmptyDataSet)
{
    focusColumn("Dates");
    int beeps = ui::beepCount();
    gridtest::key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(grid->FindEdit(), nullptr);
    EXPECT_EQ(ui::beepCount(), beeps);

    fill({});
    focusColumn("GoodsId");
    beeps = ui::beepCount();
    gridtest::key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(ui::beepCount() - beeps, 1);
    EXPECT_EQ(grid->FindEdit(), nullptr);
    // The menu's "数据定位" is the same find.
    EXPECT_EQ(query.state(), db::DataSetState::Browse) << "the key typed no record";
    // The count still starts from before the key press: one beep from Ctrl+F and one from the menu
    // item make 2.
    pick("数据定位");
    EXPECT_EQ(ui::beepCount() - beeps, 2);
}

TEST_F(TitleMenuTest, ARightClickOnATitleOpensTheMenuInItsOrder)
{
    rightClickTitle(1);
    QMenu* menu = grid->TitleMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    QStringList items;
    for (QAction* a : menu->actions())
        items << QStringLiteral("%1:%2").arg(a->data().toInt()).arg(a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items.join(u' '), QStringLiteral("0:输入及显示控制 1:数据转入转出 2:数据定位 3:全部选定 4:清除所选 "
                                               "10:- 5:保存设置 6:恢复设置 7:- 8:数据输出 9:数据图表"));
    EXPECT_FALSE(menuItem(QStringLiteral("恢复设置"))->isEnabled());
    menu->hide();
    // Built anew at the next opening, not added to.
    rightClickTitle(0);
    // Eleven entries again, counting the two separators; a menu that was added to would now have
    // 22.
    EXPECT_EQ(grid->TitleMenu()->actions().size(), 11);
    grid->TitleMenu()->hide();
    // A right click on a record opens no title menu.
    grid->TitleMenu()->clear();
    const QPoint cell = grid->CellRect(1, 2).center();
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, cell);
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, cell);
    EXPECT_TRUE(grid->TitleMenu()->actions().isEmpty());
}

// Uses far more records than a grid 320 pixels high can show, so the selection has to reach beyond
// the visible rows. Walking through them must not leave the cursor elsewhere.
TEST_F(TitleMenuTest, SelectAllTakesEveryRecordAndKeepsTheCurrentOne)
{
    fx.db->execute("DELETE FROM GsInOutDlt");
    for (int i = 1; i <= 100; ++i)
        fx.db->execute("INSERT INTO GsInOutDlt (BillNo, GoodsId) VALUES (:b, 'G')",
                       {{":b", QStringLiteral("JH%1").arg(i, 4, 10, QLatin1Char('0'))}});
    query.close();
    query.open();
    // Rows count from 0, so row 41 is the forty-second record, JH0042.
    query.moveToRow(41);
    pick("全部选定");
    EXPECT_EQ(grid->SelectedRows()->GetCount(), 100);
    EXPECT_EQ(query.currentRow(), 41);
    EXPECT_EQ(query.fieldByName("BillNo").asString(), QStringLiteral("JH0042"));
    pick("清除所选");
    EXPECT_EQ(grid->SelectedRows()->GetCount(), 0);
}

TEST_F(TitleMenuTest, EachItemOpensItsDialog)
{
    QObject* saved = nullptr;
    grid->OnSaveTitleClick = [&](QObject* sender) { saved = sender; };
    pick("保存设置");
    EXPECT_EQ(saved, grid);

    TQvDBGrid* exported = nullptr;
    TQvDBGrid::SetExportDialog([&](TQvDBGrid* g) { exported = g; });
    pick("数据输出");
    // The export hook is static and so shared by all grids; it is cleared because it refers to a
    // local variable of this test.
    TQvDBGrid::SetExportDialog(nullptr);
    EXPECT_EQ(exported, grid);

    // Two menu items open the same dialog class and differ in Mode: 0 for the first, 1 for the
    // second. The counter gives the expected mode and, at the end, proves that both dialogs really
    // opened.
    int columnDialogs = 0;
    script.dialog<TFrmDBGridDlg>([&](TFrmDBGridDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("数据编辑框参数设定"));
        EXPECT_EQ(d.Grid, grid);
        EXPECT_EQ(d.Mode, columnDialogs++);
        d.BtnCancelClick();
    });
    pick("输入及显示控制");
    script.dialog<TFrmDBGridDlg>([&](TFrmDBGridDlg& d) {
        EXPECT_EQ(d.Mode, columnDialogs++);
        d.BtnCancelClick();
    });
    pick("数据转入转出");
    EXPECT_EQ(columnDialogs, 2);

    // Set inside the dialog and checked outside, so a dialog that did not open fails the test too.
    bool chart = false;
    script.dialog<TFrmdbGridChart>([&](TFrmdbGridChart& d) {
        chart = d.windowTitle() == QStringLiteral("图形分析表") && d.Grid == grid;
        d.BtnCancelClick();
    });
    pick("数据图表");
    EXPECT_TRUE(chart);
}

// The same right click on the first data column's title, grid column 1, that builds a menu in
// TQvDBGrid leaves TitleMenu() null here.
TEST_F(TitleMenuTest, TheGridPackGridHasNoTitleMenu)
{
    TDBGridEh eh(&window);
    eh.Columns()->Add()->SetFieldName(QStringLiteral("GoodsId"));
    eh.SetDataSource(&source);
    eh.show();
    const QPoint at = eh.CellRect(1, 0).center();
    QTest::mousePress(eh.viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(eh.viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(eh.TitleMenu(), nullptr);
}
