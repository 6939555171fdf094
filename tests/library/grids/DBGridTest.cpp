// The data grid over a real record set of an account set made from the template: layout from
// the fields, frozen columns, Boolean cells, pick lists, the row and column moves of the keys,
// deleting selected records and the column-exit check.

#include "library/dialogs/QvMsgdlg.h"
#include "library/grids/GridArt.h"
#include "library/grids/GridDataLink.h"
#include "library/grids/PopupListbox.h"
#include "library/grids/QvBookmarkList.h"
#include "library/grids/QvDBGrid.h"
#include "library/grids/QvDBGridInplaceEdit.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"
#include "platform/ui/Appearance.h"
#include "tests/library/grids/GridTestSupport.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestInstallation.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace qv;

namespace
{

// Layout rows of one table code: an integer key, two texts, a width and a Boolean.
class DBGridFixture : public testing::Test
{
protected:
    // Writes twelve rows, C01 to C12, with lengths 10 to 120 and IsVisible true on the odd ones.
    // The query is opened here but the grid stays unbound, so a test can still set up columns,
    // options and field properties before it calls showGrid.
    void SetUp() override
    {
        for (int i = 1; i <= rows; ++i)
            fx.db->execute(
                "INSERT INTO TableStructure (TableCode, ColumnsCode, ColumnsName, "
                "ColumnsLength, TableOrder, IsVisible) VALUES ('GridTest', :c, :n, :w, :o, :v)",
                {{":c", QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'))},
                 {":n", QStringLiteral("列%1").arg(i)},
                 {":w", 10 * i},
                 {":o", i},
                 {":v", i % 2 == 1}});
        // TableOrder decides the order though it is not fetched, so record index n is the row with
        // number n + 1. The tests rely on this when they compare currentRow with a code.
        query.setSql(
            "SELECT Id, ColumnsCode, ColumnsName, ColumnsLength, IsVisible FROM TableStructure "
            "WHERE TableCode = 'GridTest' ORDER BY TableOrder");
        query.open();
        grid.resize(560, 300);
    }

    // Binds and then shows the grid. Tests that build their own columns do so first, because a
    // grid bound without columns makes one for each field.
    void showGrid()
    {
        grid.SetDataSource(&source);
        gridtest::showActive(grid);
    }

    // Columns built the way the windows build them.
    void buildColumns()
    {
        // Four columns for five fields: Id is left out. Data column indexes therefore run from 0
        // (ColumnsCode) to 3 (IsVisible), and grid columns from 1 to 4 behind the indicator.
        for (const char* f : {"ColumnsCode", "ColumnsName", "ColumnsLength", "IsVisible"}) {
            TQvColumn* c = grid.Columns()->Add();
            c->SetFieldName(QString::fromLatin1(f));
            c->SetWidth(90);
        }
    }

    void emptyList()
    {
        // The rows are deleted in the database behind the query's back, so the query has to be
        // closed and opened again to see the empty list.
        fx.db->execute("DELETE FROM TableStructure WHERE TableCode = 'GridTest'");
        query.close();
        query.open();
    }

    void focusColumn(const char* field)
    {
        // FindGridColumn returns null for an unknown name and the result is used unchecked, so the
        // field must have a column in the grid.
        grid.SetSelectedIndex(FindGridColumn(&grid, QString::fromLatin1(field))->Index());
    }

    // Asks the database and not the open query, so edits still waiting to be posted do not show.
    // The argument is appended to the WHERE clause as it stands and has to begin with " AND ".
    int count(const QString& where = QString())
    {
        return fx.db
            ->scalar("SELECT COUNT(*) FROM TableStructure WHERE TableCode = 'GridTest'" + where)
            .toInt();
    }

    static constexpr int rows = 12;
    // The grid is declared last and so destroyed first, while the source, the query and the
    // database below it still exist.
    test::AccountSetFixture fx;
    test::DialogScript script;
    db::Query query{fx.db.get()};
    db::DataSource source{&query};
    TQvDBGrid grid;
};

} // namespace

TEST_F(DBGridFixture, DefaultColumnsTakeWidthsAndCaptionsFromTheFields)
{
    // Label and display width are set before binding, since the default columns take their
    // captions and widths from the fields.
    query.fieldByName("ColumnsName").setDisplayLabel(QStringLiteral("列名"));
    query.fieldByName("ColumnsCode").setDisplayWidth(3);
    showGrid();
    ASSERT_EQ(grid.Columns()->Count(), 5);
    EXPECT_EQ(grid.Columns()->State(), TQvDBGridColumnsState::csDefault);
    EXPECT_EQ(grid.ColCount(), 6) << "indicator plus one column per field";
    // The lookup ignores case, and a name without a column gives null instead of an error.
    TQvColumn* name = FindGridColumn(&grid, "columnsname");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Title()->GetCaption(), QStringLiteral("列名"));
    EXPECT_EQ(FindGridColumn(&grid, "nosuchfield"), nullptr);
    // A three-character field is narrower than its title, so the title decides.
    TQvColumn* code = FindGridColumn(&grid, "ColumnsCode");
    const QFontMetrics titleFm(grid.TitleFont());
    // Four pixels are added to the measured text. The grid's own width list counts the indicator
    // as column 0, hence the index plus one below.
    EXPECT_EQ(code->Width(), titleFm.horizontalAdvance("ColumnsCode") + 4);
    EXPECT_EQ(grid.ColWidths(code->Index() + 1), code->Width());
    // ColumnsLength is an integer of display width 10.
    const QFontMetrics fm(grid.font());
    // The wider of two measures wins: ten digits in the grid's font or the title in the title
    // font, each with its four pixels.
    EXPECT_EQ(FindGridColumn(&grid, "ColumnsLength")->Width(),
              std::max(fm.horizontalAdvance(QLatin1Char('0')) * 10 + 4,
                       titleFm.horizontalAdvance("ColumnsLength") + 4));
    EXPECT_EQ(grid.ColWidths(0), 20) << "the indicator column is at least 20 wide";
    EXPECT_EQ(grid.Row(), 1);
    // The link holds no more records than fit the window, so with a low grid this is less than the
    // twelve rows.
    EXPECT_EQ(grid.DataLink()->RecordCount(), std::min(rows, grid.DataLink()->BufferCount()));
}

TEST_F(DBGridFixture, StoredColumnsKeepTheirWidthAndTitle)
{
    buildColumns();
    grid.Columns()->GetColumn(1)->Title()->SetCaption(QStringLiteral("名称"));
    grid.Columns()->GetColumn(1)->Title()->SetAlignment(Qt::AlignHCenter);
    showGrid();
    // Columns added by hand switch the state from default to customized, and the grid then adds
    // none of its own: four columns and the indicator make five.
    EXPECT_EQ(grid.Columns()->State(), TQvDBGridColumnsState::csCustomized);
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.Columns()->GetColumn(1)->Title()->GetCaption(), QStringLiteral("名称"));
    EXPECT_EQ(grid.ColWidths(2), 90);
    // Four columns have the indexes 0 to 3, so 4 is already out of range and throws.
    EXPECT_THROW(grid.Columns()->GetColumn(4), sys::Error);
    grid.Columns()->GetColumn(2)->SetVisible(false);
    // A hidden column reports -1 rather than the 90 it was given, so code that adds up widths has
    // to allow for it.
    EXPECT_EQ(grid.Columns()->GetColumn(2)->GetWidth(), -1);
}

TEST_F(DBGridFixture, AWidthGivenBeforeBindingIsKeptEvenWhenItEqualsTheDefault)
{
    TQvColumn* c = grid.Columns()->Add();
    c->SetFieldName("ColumnsName");
    // The value equals the default of 64, so comparing the two cannot tell whether a width was
    // given. The grid has to remember the assignment itself, or the binding would replace 64 with
    // a width taken from the field.
    c->SetWidth(grid.DefaultColWidth());
    showGrid();
    EXPECT_EQ(c->Width(), 64);
    EXPECT_EQ(grid.ColWidths(1), 64);
    c->SetFieldName("ColumnsCode");
    EXPECT_EQ(c->Width(), 64) << "the field changed, the width stays";
}

TEST_F(DBGridFixture, FrozenColumnsWithAHiddenOneDoNotScroll)
{
    buildColumns();
    // Four more columns make the grid wider than its 560 pixels, so that End really has to scroll.
    for (int i = 0; i < 4; ++i)
        grid.Columns()->Add()->SetFieldName("ColumnsCode");
    grid.Columns()->GetColumn(1)->SetVisible(false);
    // Frozen columns are counted among the visible ones: the hidden column 1 is passed over, so
    // two frozen columns reach up to index 2. With the indicator that makes 1 + 3 = 4 fixed
    // columns.
    grid.SetFrozenCols(2);
    showGrid();
    // Indicator, ColumnsCode, the hidden ColumnsName and ColumnsLength stay put.
    EXPECT_EQ(grid.FixedCols(), 4);
    // Grid column 3 is ColumnsLength, the last frozen one. Its place is noted before scrolling to
    // compare with the place afterwards.
    const QRect frozen = grid.CellRect(3, 1);
    gridtest::key(Qt::Key_End);
    EXPECT_GT(grid.LeftCol(), 4) << "the grid scrolled";
    EXPECT_EQ(grid.CellRect(3, 1), frozen);
    EXPECT_TRUE(grid.CellRect(4, 1).isEmpty() || grid.CellRect(4, 1).left() > frozen.left());
}

TEST_F(DBGridFixture, BooleanCellsToggleBySpaceKeypadPlusAndClick)
{
    buildColumns();
    showGrid();
    focusColumn("IsVisible");
    db::Field& visible = query.fieldByName("IsVisible");
    ASSERT_TRUE(visible.asBoolean());
    // Each of the three inputs flips the value once: true, false by Space, true by keypad plus,
    // false by the click. Three flips leave false, which differs from the stored value, so the
    // count at the end can tell that the row was posted.
    gridtest::key(Qt::Key_F2);
    ASSERT_TRUE(grid.InplaceEditor()->isVisible());
    gridtest::key(Qt::Key_Space);
    EXPECT_FALSE(visible.asBoolean());
    EXPECT_TRUE(query.isEditing());
    gridtest::key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_TRUE(visible.asBoolean());
    QTest::mouseClick(grid.InplaceEditor(), Qt::LeftButton, {},
                      grid.InplaceEditor()->rect().center());
    EXPECT_FALSE(visible.asBoolean());
    gridtest::key(Qt::Key_Down);
    EXPECT_EQ(count(" AND ColumnsCode = 'C01' AND IsVisible = 0"), 1)
        << "posted when leaving the row";
}

TEST_F(DBGridFixture, PickListsDropDownAtMostDropDownRowsHigh)
{
    buildColumns();
    TQvColumn* name = grid.Columns()->GetColumn(1);
    // The current text 列1 is not among the three items. The first Down just opens the list, the
    // second moves from 甲 to 乙, and Enter takes it into the field.
    name->GetPickList() << "甲"
                        << "乙"
                        << "丙";
    showGrid();
    focusColumn("ColumnsName");
    gridtest::key(Qt::Key_F2);
    auto* editor = qobject_cast<TQvDBGridInplaceEdit*>(grid.InplaceEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->EditStyle(), TEditStyle::esPickList);
    gridtest::key(Qt::Key_Down);
    ASSERT_TRUE(editor->ListVisible());
    EXPECT_EQ(editor->PickList()->VisibleRows(), 3);
    gridtest::key(Qt::Key_Down);
    gridtest::key(Qt::Key_Return);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(query.fieldByName("ColumnsName").asString(), QStringLiteral("乙"));

    // This round moves on from 乙 but leaves the list with Esc, so the choice is dropped while the
    // earlier, unposted change stays.
    gridtest::key(Qt::Key_Down);
    gridtest::key(Qt::Key_Down);
    gridtest::key(Qt::Key_Escape);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(query.fieldByName("ColumnsName").asString(), QStringLiteral("乙"))
        << "Esc keeps the text";

    gridtest::key(Qt::Key_Escape);
    EXPECT_EQ(query.fieldByName("ColumnsName").asString(), QStringLiteral("列1"))
        << "Esc again cancels the record's change";
    // Ten items are now in the list but seven rows are shown; the three items before needed only
    // three rows.
    for (int i = 0; i < 7; ++i)
        name->GetPickList() << QStringLiteral("项%1").arg(i);
    gridtest::key(Qt::Key_F2);
    gridtest::type("k");
    ASSERT_TRUE(editor->ListVisible()) << "k opens the list instead of typing";
    EXPECT_EQ(editor->PickList()->VisibleRows(), 7);
    EXPECT_EQ(editor->text(), QStringLiteral("列1"));
}

TEST_F(DBGridFixture, EnterInTheLastColumnGoesToTheFirstColumnOfTheNextRow)
{
    buildColumns();
    showGrid();
    focusColumn("IsVisible");
    // IsVisible is the last column, so Enter wraps to column 0 of the next record. The second
    // Enter is an ordinary step to the right.
    gridtest::key(Qt::Key_Return);
    EXPECT_EQ(query.currentRow(), 1);
    EXPECT_EQ(grid.SelectedIndex(), 0);
    gridtest::key(Qt::Key_Return);
    EXPECT_EQ(grid.SelectedIndex(), 1);
}

TEST_F(DBGridFixture, DownOnTheLastRowAddsOnlyWithAllowAdd)
{
    buildColumns();
    showGrid();
    query.last();
    focusColumn("ColumnsLength");
    gridtest::key(Qt::Key_Down);
    EXPECT_EQ(query.rowCount(), rows);
    EXPECT_FALSE(query.isEditing());
    EXPECT_EQ(grid.SelectedIndex(), 0) << "the first data column";

    gridtest::key(Qt::Key_Insert);
    EXPECT_EQ(query.rowCount(), rows) << "Insert needs dgAllowAdd";
    grid.SetOptions(grid.Options() | dgAllowAdd);
    // The refused Down above moved the selection to column 0, so the column is chosen again to
    // show that adding a row also goes back to the first column.
    focusColumn("ColumnsLength");
    gridtest::key(Qt::Key_Down);
    // The pending row is already counted, 13 instead of 12, although it has not been posted. Up
    // then removes it because nothing was typed.
    EXPECT_EQ(query.rowCount(), rows + 1);
    EXPECT_EQ(query.state(), db::DataSetState::Insert);
    EXPECT_EQ(grid.SelectedIndex(), 0);
    // The grid row of the current record is its place in the link's window plus the title rows
    // above it.
    EXPECT_EQ(grid.Row(), grid.TitleOffset() + grid.DataLink()->ActiveRecord());
    gridtest::key(Qt::Key_Up);
    EXPECT_EQ(query.rowCount(), rows) << "an untouched new row at the end is cancelled";
}

TEST_F(DBGridFixture, DeletingThreeSelectedRecordsAsksOnce)
{
    buildColumns();
    showGrid();
    // One mark and two steps down per round mark the records 0, 2 and 4, which are C01, C03 and
    // C05.
    for (int i = 0; i < 3; ++i) {
        gridtest::key(Qt::Key_Plus, Qt::KeypadModifier);
        gridtest::key(Qt::Key_Down);
        gridtest::key(Qt::Key_Down);
    }
    ASSERT_EQ(grid.SelectedRows()->Count(), 3);
    // The answer is queued before the key, since the question opens inside the key press. One
    // answer is enough for all three records.
    script.answer(QMessageBox::Ok);
    gridtest::key(Qt::Key_Delete);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].caption, QStringLiteral("询问"));
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("您是否确定删除?"));
    EXPECT_EQ(script.shown()[0].defaultButton, QMessageBox::Cancel);
    EXPECT_EQ(count(), rows - 3);
    EXPECT_EQ(count(" AND ColumnsCode IN ('C01','C03','C05')"), 0);
    EXPECT_EQ(grid.SelectedRows()->Count(), 0);

    // The log and the queued answers start afresh. The marks went with the deleted records, so
    // nothing is selected at this point.
    script.clear();
    script.answer(QMessageBox::Cancel);
    gridtest::key(Qt::Key_Delete);
    EXPECT_EQ(count(), rows - 3) << "Cancel deletes nothing";
}

TEST_F(DBGridFixture, IndicatorClickSelectsARowWithoutMovingThere)
{
    buildColumns();
    grid.SetOptions(grid.Options() | dgMultiSelect);
    showGrid();
    // Grid column 0 is the indicator and row 4 the fourth record. The click marks that record but
    // the current one stays at 0, and a second click takes the mark off again.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(0, 4).center());
    EXPECT_EQ(query.currentRow(), 0);
    EXPECT_EQ(grid.SelectedRows()->Count(), 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(0, 4).center());
    EXPECT_EQ(grid.SelectedRows()->Count(), 0);
    // A click in a data cell does move: grid column 2 and row 3 become column index 1 and record
    // index 2.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(2, 3).center());
    EXPECT_EQ(query.currentRow(), 2);
    EXPECT_EQ(grid.SelectedIndex(), 1);
}

TEST_F(DBGridFixture, ARefusedColumnExitShowsItsTextAndKeepsTheCell)
{
    buildColumns();
    showGrid();
    int asked = 0;
    grid.OnColExit = [&](QObject*, bool& canExit, QString& err) {
        ++asked;
        canExit = false;
        err = QStringLiteral("请输入数量");
    };
    QString shownText, shownTitle;
    // The form's handler has to be registered before Tab, because the message opens while the key
    // is being handled. Pressing its single button closes it, and the texts are copied out for the
    // checks after the key.
    script.dialog<TQvMsgdlgForm>([&](TQvMsgdlgForm& f) {
        shownText = f.MessageText();
        shownTitle = f.windowTitle();
        EXPECT_EQ(f.ButtonCaptions(), QStringList{QStringLiteral("确定")});
        f.Press(0);
    });
    gridtest::key(Qt::Key_Tab);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shownText, QStringLiteral("请输入数量"));
    EXPECT_EQ(shownTitle, QStringLiteral("提示"));
    EXPECT_EQ(grid.SelectedIndex(), 0);
    EXPECT_EQ(query.currentRow(), 0);

    // With the editor open the check guards row moves too.
    grid.OnColExit = [&](QObject*, bool& canExit, QString&) { canExit = false; };
    // The new handler refuses without giving a text, and this time no form is scripted.
    gridtest::key(Qt::Key_F2);
    gridtest::key(Qt::Key_Down);
    EXPECT_EQ(query.currentRow(), 0);
}

TEST_F(DBGridFixture, TypedTextReachesTheFieldWhenTheRowIsLeft)
{
    buildColumns();
    showGrid();
    focusColumn("ColumnsName");
    // Typing opens the editor without F2, and the first character replaces the old text 列1.
    gridtest::type("A");
    EXPECT_EQ(grid.InplaceEditor()->text(), "A");
    gridtest::key(Qt::Key_Down);
    // The count comes from the database, so it shows that Down posted the text and did not just
    // leave it in the query.
    EXPECT_EQ(count(" AND ColumnsCode = 'C01' AND ColumnsName = 'A'"), 1);
    focusColumn("ColumnsLength");
    gridtest::type("x1");
    EXPECT_EQ(grid.InplaceEditor()->text(), "1") << "a number cell takes no letters";
}

TEST_F(DBGridFixture, PageDownMovesAWindowOfRecords)
{
    for (int i = rows + 1; i <= 200; ++i)
        fx.db->execute("INSERT INTO TableStructure (TableCode, ColumnsCode, TableOrder) VALUES "
                       "('GridTest', :c, :o)",
                       {{":c", QStringLiteral("C%1").arg(i)}, {":o", i}});
    // The rows were added past the open query, which has to fetch again to hold all 200.
    query.close();
    query.open();
    grid.SetScrollBars(TScrollStyle::ssBoth);
    showGrid();
    const int page = grid.DataLink()->BufferCount();
    ASSERT_GT(page, 3);
    gridtest::key(Qt::Key_PageDown);
    // With a window of 10 records, for example, the current record goes from 0 to 10. The window
    // slides by one to records 1 to 10, so the active place is 9, and the scroll bar, which counts
    // records from 1, stands at 11.
    EXPECT_EQ(query.currentRow(), page);
    EXPECT_EQ(grid.DataLink()->ActiveRecord(), page - 1) << "the window slid just enough";
    EXPECT_EQ(grid.verticalScrollBar()->value(), page + 1);
    gridtest::key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(query.currentRow(), 199);
    // At the end the window is full and ends with the last record: with 10 records it starts at
    // 190.
    EXPECT_EQ(grid.DataLink()->FirstRow(), 200 - page);
}

TEST_F(DBGridFixture, RowHeightsFollowTheFontOnlyAt25OrLess)
{
    struct Case {
        int designed;
        int expected;
    };
    // With the 9-point font the font-based height stays under the floor of 20.
    const Case cases[] = {{20, 20}, {30, 30}, {25, 20}, {12, 20}};
    // A height above 25 is kept as designed, so 30 stays 30. From 25 down it is worked out from
    // the font and raised to at least 20, which turns both 25 and 12 into 20.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.designed);
        TQvDBGrid g;
        g.setFont(ui::songTi(9));
        g.SetDefaultRowHeight(c.designed);
        g.LayoutChanged();
        EXPECT_EQ(g.DefaultRowHeight(), c.expected);
    }
    TQvDBGrid noIndicator;
    // Without the indicator, grid column 0 is the first data column, and the minimum of 20 applies
    // to it: the given 8 is raised.
    noIndicator.SetOptions(noIndicator.Options() & ~TQvDBGridOptions(dgIndicator));
    TQvColumn* c = noIndicator.Columns()->Add();
    c->SetWidth(8);
    EXPECT_EQ(noIndicator.ColWidths(0), 20) << "the first column is at least 20 wide";
}

TEST_F(DBGridFixture, CellStylesSelectedBarsFrozenColumnsAndCheckBoxesArePainted)
{
    buildColumns();
    grid.SetFrozenCols(1);
    grid.SetOptions(grid.Options() | dgMultiSelect | dgSelectedBar);
    // The handler is called with the field name and the text and may change text and colour
    // through the references. Just the name cell of the third record matches.
    grid.OnGetCellTextStyle = [](QObject*, const QString& field, QString& text, QColor& color) {
        if (field == u"ColumnsName" && text == QStringLiteral("列3")) color = Qt::red;
    };
    showGrid();
    // The second record is marked and then left, so its bar comes from the mark and not from being
    // the current row.
    query.moveToRow(1);
    grid.SelectedRows()->SetCurrentRowSelected(true);
    query.first();
    QApplication::processEvents();
    const QImage img = grid.viewport()->grab().toImage();
    auto bg = [&](int col, int row) {
        const QRect r = grid.CellRect(col, row);
        // The pixel lies just inside the top right corner, away from the cell's text and its
        // border.
        return img.pixelColor(r.right() - 1, r.top() + 1);
    };
    EXPECT_EQ(bg(2, 3), QColor(227, 227, 227)) << "a styled cell sits on the light colour";
    EXPECT_EQ(bg(3, 2), QColor(227, 227, 227)) << "a selected row shows the light bar";
    EXPECT_EQ(bg(1, 2), QColor(255, 255, 255)) << "a frozen column keeps the grid's colour";
    // The check box of row 1 (IsVisible true) has dark ink in its middle; row 2's is empty.
    const QRect checked = grid.CellRect(4, 1), unchecked = grid.CellRect(4, 2);
    // Counts dark pixels in a square of 7 by 7 around the cell's centre, where a tick would be
    // drawn and the box's own frame does not reach.
    auto dark = [&](const QRect& r) {
        int n = 0;
        for (int x = r.center().x() - 3; x <= r.center().x() + 3; ++x)
            for (int y = r.center().y() - 3; y <= r.center().y() + 3; ++y)
                if (img.pixelColor(x, y).lightness() < 80) ++n;
        return n;
    };
    EXPECT_GT(dark(checked), 4);
    EXPECT_EQ(dark(unchecked), 0);
}

TEST_F(DBGridFixture, AnEllipsisButtonTakesItsGlyphFromTheFieldType)
{
    db::Query ledger(fx.db.get());
    ledger.setSql("SELECT Dates, BillNo FROM GsInOutDlt");
    ledger.open();
    db::DataSource ds(&ledger);
    grid.SetDataSource(&ds);
    TQvColumn* date = grid.Columns()->Add();
    date->SetFieldName("Dates");
    // The glyph is chosen when the button style is set, so the field name has to be given first.
    // For the bill column a glyph is already there and is left alone.
    date->SetButtonStyle(TQvColumnButtonStyle::cbsEllipsis);
    EXPECT_EQ(date->Glyph.toImage(), art::resourceBitmap("QVDATEBMP").toImage());
    TQvColumn* bill = grid.Columns()->Add();
    bill->SetFieldName("BillNo");
    bill->Glyph = art::resourceBitmap("QVMEMOBMP");
    bill->SetButtonStyle(TQvColumnButtonStyle::cbsEllipsis);
    EXPECT_EQ(bill->Glyph.toImage(), art::resourceBitmap("QVMEMOBMP").toImage())
        << "a glyph is kept";
    EXPECT_THROW(art::resourceBitmap("NOSUCHBMP"), sys::Error);
}

TEST_F(DBGridFixture, DraggingATitleMovesTheColumn)
{
    buildColumns();
    showGrid();
    // Neither value is a valid index, so a drag that raises no event fails the checks.
    int from = -1, to = -1;
    grid.OnColumnMoved = [&](QObject*, int f, int t) {
        from = f;
        to = t;
    };
    QWidget* vp = grid.viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, grid.CellRect(1, 0).center());
    QTest::mouseMove(vp, grid.CellRect(3, 0).center());
    QTest::mouseRelease(vp, Qt::LeftButton, {}, grid.CellRect(3, 0).center());
    // The event reports data column indexes without the indicator: grid column 1 is 0 and grid
    // column 3 is 2. The columns in between move one place to the left, which puts ColumnsName
    // first.
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 2);
    EXPECT_EQ(grid.Columns()->GetColumn(2)->FieldName(), "ColumnsCode");
    EXPECT_EQ(grid.Columns()->GetColumn(0)->FieldName(), "ColumnsName");
}

TEST_F(DBGridFixture, AnEmptyListShowsNoBlankRecordButAnEditableGridKeepsItsRowToTypeInto)
{
    buildColumns();
    emptyList();
    grid.SetReadOnly(true);
    showGrid();
    EXPECT_EQ(grid.RowHeights(1), 0) << "an empty read-only list draws no row";
    EXPECT_TRUE(grid.CellRect(1, 1).isEmpty());

    // Changing the read-only state alone brings the row back; the grid is not bound or opened
    // again.
    grid.SetReadOnly(false);
    EXPECT_EQ(grid.RowHeights(1), grid.DefaultRowHeight()) << "the row where the first record is typed";

    // The grid is locked again first, so the row's height can only come from the fetched record
    // and not from the grid being editable.
    grid.SetReadOnly(true);
    fx.db->execute("INSERT INTO TableStructure (TableCode, ColumnsCode) VALUES ('GridTest', 'C1')");
    query.close();
    query.open();
    EXPECT_EQ(grid.RowHeights(1), grid.DefaultRowHeight()) << "a record shows in a row of its own";
}

TEST_F(DBGridFixture, TypingIntoAnEmptyEditableGridStartsTheFirstRecord)
{
    buildColumns();
    emptyList();
    // As a bill shows its lines: locked while browsing, opened for typing on "新增".
    grid.SetReadOnly(true);
    showGrid();
    // The row had no height while the grid was locked, so unlocking has to restore it before a
    // cell can take the typing.
    grid.SetReadOnly(false);
    focusColumn("ColumnsName");
    // The first key has to insert the record, open the editor and leave it focused, or the second
    // key would be lost and the text would be just A.
    gridtest::type("AB");
    EXPECT_EQ(query.state(), db::DataSetState::Insert) << "the keystroke inserts a record and keeps it";
    EXPECT_EQ(grid.InplaceEditor()->text(), "AB");
    EXPECT_EQ(QApplication::focusWidget(), grid.InplaceEditor()) << "the keyboard stays in the cell";
}

TEST_F(DBGridFixture, TheKeyboardComesBackToTheGridWhenItsEditorWasHiddenUnderADialog)
{
    // The grid below another control of its window, as in a bill.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(&grid);
    // The layout makes the window the grid's parent, and a window deletes its children, but the
    // grid is a member of the fixture. The guard is declared after the window and so runs before
    // it is destroyed, also when an ASSERT leaves the test early.
    const auto giveBack = qScopeGuard([&] { grid.setParent(nullptr); });
    buildColumns();
    grid.SetDataSource(&source);
    gridtest::showActive(window, &grid);
    focusColumn("ColumnsName");
    gridtest::type("A");
    ASSERT_EQ(QApplication::focusWidget(), grid.InplaceEditor());
    // A dialog (a picker) takes the keyboard; what it does to the data hides the grid's editor.
    QWidget dialog;
    gridtest::showActive(dialog);
    // The editor is hidden while another window is active, so the grid cannot simply take the
    // keyboard at that moment. The focus has to be right once its own window is active again, and
    // must not land on the line edit above.
    grid.HideEditor();
    dialog.close();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    // Activation arrives as an event, so the focus is checked only after the window has really
    // become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), &grid) << "typing goes on in the grid";
}
