// The cell grid's model (counts, fixed counts, dimension arrays, moves, geometry) and its keys,
// mouse and in-place editor, driven through real Qt events on the offscreen platform.

#include "library/grids/QvCustomGrid.h"
#include "library/grids/QvInplaceEdit.h"
#include "tests/library/grids/GridTestSupport.h"
#include "tests/support/DialogScript.h"

#include <QClipboard>
#include <QMap>
#include <QPainter>
#include <QScrollBar>
#include <functional>

using namespace qv;

namespace
{

// The grid asks for its cell texts through virtual methods, and this class answers them from a
// map. It also counts or fails some notifications, so that tests can watch the base class from
// outside.
class TestGrid : public TQvCustomGrid
{
public:
    // The key is column first, then row, the same order as in the grid's own methods.
    QMap<QPair<int, int>, QString> cells;
    // Handed to the grid by GetEditLimit. The typing tests leave it at 0, which lets text in; -1
    // makes the editor read-only.
    int limit = 0;
    int failSizeChanged = 0; // the next n SizeChanged calls raise
    int colWidthsChanged = 0;

    void DrawCell(int col, int row, const QRect& rect, TSWGridDrawState) override
    {
        Canvas()->drawText(rect, Qt::AlignCenter, cells.value({col, row}));
    }
    QString GetEditText(int col, int row) override { return cells.value({col, row}); }
    // Writes straight into the map, so cells shows what the editor has passed on at that moment.
    void SetEditText(int col, int row, const QString& value) override { cells[{col, row}] = value; }
    int GetEditLimit() override { return limit; }
    void SizeChanged(int, int) override
    {
        // The count falls before the throw. With failSizeChanged at 1 the first call fails and a
        // second one goes through, so the fault hits one operation.
        if (failSizeChanged > 0) {
            --failSizeChanged;
            throw std::runtime_error("injected fault");
        }
    }
    void ColWidthsChanged() override
    {
        ++colWidthsChanged;
        // The base method still runs, so counting does not switch off the grid's own reaction.
        TQvCustomGrid::ColWidthsChanged();
    }
};

// The state a failed operation must leave as it was. It records whether the size arrays exist but
// not the sizes in them, so tests that care about a width or height check it separately.
struct Snapshot {
    int cols, rows, fixedCols, fixedRows;
    TGridCoord current, anchor;
    int left, top;
    bool widthArray, heightArray;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snap(const TQvCustomGrid& g)
{
    // The values are matched to the fields by position. Most are plain ints, so two in the wrong
    // order would still compile.
    return {g.ColCount(),
            g.RowCount(),
            g.FixedCols(),
            g.FixedRows(),
            TGridCoord{g.Col(), g.Row()},
            g.Anchor(),
            g.LeftCol(),
            g.TopRow(),
            g.HasColWidthArray(),
            g.HasRowHeightArray()};
}

// Turns a grid error into its text, and a normal return into an empty string. Exceptions of other
// types are not caught here and reach the test.
QString faultOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const EInvalidGridOperation& e) {
        return e.message();
    }
    return QString();
}

} // namespace

TEST(CellGridModel, ANewGridHasTheLibraryDefaults)
{
    TestGrid g;
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.DefaultColWidth(), 64);
    EXPECT_EQ(g.DefaultRowHeight(), 30);
    EXPECT_EQ(g.ColWidths(3), 64);
    EXPECT_EQ(g.RowHeights(3), 30);
    // Five columns of 64 and five rows of 30 make 320 x 150; the pixels of the grid lines are not
    // counted in.
    EXPECT_EQ(g.size(), QSize(320, 150));
    EXPECT_EQ(g.LineColor(), QColor(0, 0, 0));
    EXPECT_EQ(g.GridLineWidth(), 1);
    EXPECT_EQ(g.Options(),
              goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect);
    // The current cell starts at the first cell past the fixed column and row, not at (0, 0).
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 1, 1}));
    EXPECT_FALSE(g.HasColWidthArray());
}

TEST(CellGridModel, GridLinesAreBlackOnePixelBetweenEveryCell)
{
    TestGrid g;
    g.SetFixedColor(QColor(242, 228, 185));
    g.resize(400, 200);
    const QImage img = g.viewport()->grab().toImage();
    // Column 0 is 64 wide, so the first vertical line is at x 64; row 0 gives a line at y 30.
    EXPECT_EQ(img.pixelColor(64, 10), QColor(0, 0, 0));
    EXPECT_EQ(img.pixelColor(10, 30), QColor(0, 0, 0));
    // Column 1 takes x 65 to 128, so the line after it is at 129. The height 45 lies inside row 1,
    // which takes y 31 to 60.
    EXPECT_EQ(img.pixelColor(64 + 65, 45), QColor(0, 0, 0)) << "between scrolling cells too";
    EXPECT_EQ(img.pixelColor(10, 10), QColor(242, 228, 185)) << "fixed cells are flat, no edge";
    // This is the last pixel of column 0, right before the line at x 64.
    EXPECT_EQ(img.pixelColor(63, 10), QColor(242, 228, 185));
    // The point lies in column 2 and row 2, an ordinary cell that is neither fixed nor selected.
    EXPECT_EQ(img.pixelColor(150, 75), QColor(255, 255, 255));
    EXPECT_EQ(img.pixelColor(100, 45), QColor(255, 255, 225)) << "the selected cell, unfocused";
}

TEST(CellGridModel, CountAndFixedCountRulesWithTheirErrors)
{
    // A row has either an error text or a check. With an error the loop compares snapshots
    // instead, so check may be nullptr there and is not called.
    struct Case {
        const char* name;
        std::function<void(TestGrid&)> act;
        const char* error; // nullptr: no fault
        std::function<void(TestGrid&)> check;
    };
    // The first two rows show that lowering a count lowers the fixed count with it: one column is
    // left with no fixed column. Setting the fixed count up to the full count is refused instead.
    const Case cases[] = {
        {"ColCount 0 gives one column", [](TestGrid& g) { g.SetColCount(0); }, nullptr,
         [](TestGrid& g) {
             EXPECT_EQ(g.ColCount(), 1);
             EXPECT_EQ(g.FixedCols(), 0);
         }},
        {"RowCount 1 with one fixed row", [](TestGrid& g) { g.SetRowCount(1); }, nullptr,
         [](TestGrid& g) {
             EXPECT_EQ(g.RowCount(), 1);
             EXPECT_EQ(g.FixedRows(), 0);
         }},
        {"FixedCols equal to ColCount", [](TestGrid& g) { g.SetFixedCols(5); },
         "Fixed column count must be less than column count", nullptr},
        {"FixedRows equal to RowCount", [](TestGrid& g) { g.SetFixedRows(5); },
         "Fixed row count must be less than row count", nullptr},
        {"negative FixedCols", [](TestGrid& g) { g.SetFixedCols(-1); }, "Grid index out of range",
         nullptr},
        {"width of a column past the end", [](TestGrid& g) { g.SetColWidths(5, 10); },
         "Grid index out of range", nullptr},
        {"height of a negative row", [](TestGrid& g) { g.SetRowHeights(-1, 10); },
         "Grid index out of range", nullptr},
        {"tab stop past the end", [](TestGrid& g) { g.SetTabStops(5, false); },
         "Grid index out of range", nullptr},
        {"current cell outside", [](TestGrid& g) { g.MoveCurrent(5, 1, true, true); },
         "Grid index out of range", nullptr},
        {"FixedCols 2 resets the current cell",
         [](TestGrid& g) {
             // The current cell is first moved to the far corner. At the starting cell (1, 1) the
             // reset of the row would not show.
             g.MoveCurrent(4, 4, true, true);
             g.SetFixedCols(2);
         },
         nullptr,
         [](TestGrid& g) {
             EXPECT_EQ(g.Col(), 2);
             // The row goes back to the first scrolling row as well, although just the column
             // count was changed.
             EXPECT_EQ(g.Row(), 1);
             EXPECT_EQ(g.LeftCol(), 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a grid of its own, so what one case changes cannot reach the next.
        TestGrid g;
        g.resize(600, 300);
        const Snapshot before = snap(g);
        const QString fault = faultOf([&] { c.act(g); });
        if (c.error) {
            EXPECT_EQ(fault, QString::fromLatin1(c.error));
            EXPECT_TRUE(snap(g) == before) << "the grid changed after the fault";
        } else {
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
            c.check(g);
        }
    }
}

TEST(CellGridModel, DimensionArraysAreCreatedOnFirstWriteAndDiscardedByTheDefault)
{
    TestGrid g;
    // The first write creates the array, and the columns not written keep reading as 64.
    g.SetColWidths(2, 100);
    ASSERT_TRUE(g.HasColWidthArray());
    EXPECT_EQ(g.ColWidths(2), 100);
    EXPECT_EQ(g.ColWidths(1), 64);
    // The count is compared with an earlier reading and not with a fixed number, so it does not
    // matter how often the hook was called before.
    const int changes = g.colWidthsChanged;
    g.SetColWidths(2, 100);
    EXPECT_EQ(g.colWidthsChanged, changes) << "writing the value already held changes nothing";
    g.SetColCount(7);
    EXPECT_EQ(g.ColWidths(6), 64) << "new columns take the default";
    // A new default throws the array away, and with it the 100 stored for column 2, which now
    // reads 50.
    g.SetDefaultColWidth(50);
    EXPECT_FALSE(g.HasColWidthArray());
    EXPECT_EQ(g.ColWidths(2), 50);
    g.SetTabStops(3, false);
    EXPECT_FALSE(g.TabStops(3));
    EXPECT_TRUE(g.TabStops(2));
}

TEST(CellGridModel, ChangeSizeRollsBackAfterAFault)
{
    TestGrid g;
    g.resize(600, 300);
    // A height of its own gives the grid an array that the roll-back has to bring back too.
    g.SetRowHeights(2, 44);
    // Row 4 does not exist in a grid of three rows, so shrinking has to touch the current cell as
    // well as the count.
    g.MoveCurrent(3, 4, true, true);
    const Snapshot before = snap(g);
    g.failSizeChanged = 1;
    // The fault still reaches the caller; the grid restores itself and does not swallow it.
    EXPECT_THROW(g.SetRowCount(3), std::runtime_error);
    EXPECT_TRUE(snap(g) == before);
    EXPECT_EQ(g.RowHeights(2), 44);

    // A count that is too large is refused with a grid error and leaves the same state as the
    // injected fault does.
    EXPECT_EQ(faultOf([&] { g.SetRowCount(200000000); }), "Grid too large for operation");
    EXPECT_TRUE(snap(g) == before);
    EXPECT_EQ(g.RowHeights(4), 30);
}

TEST(CellGridModel, MovingColumnsAndRowsRenumbersCurrentAnchorAndEditorCell)
{
    struct Case {
        int from, to, current, expected;
    };
    // In order: the moved column is the current one, 3 to 1; moving 1 to 3 shifts column 2 down to
    // 1; moving 3 to 1 shifts column 2 up to 3; column 1 lies outside the move from 4 to 2 and
    // stays.
    const Case moves[] = {{3, 1, 3, 1}, {1, 3, 2, 1}, {3, 1, 2, 3}, {4, 2, 1, 1}};
    for (const Case& c : moves) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
        TestGrid g;
        g.resize(600, 300);
        g.SetColWidths(c.from, 90);
        g.MoveCurrent(c.current, 2, true, true);
        g.MoveColumn(c.from, c.to);
        EXPECT_EQ(g.Col(), c.expected);
        // The anchor has to be renumbered with the current cell, or the move would leave a
        // selected range behind.
        EXPECT_EQ(g.Anchor().X, c.expected);
        EXPECT_EQ(g.ColWidths(c.to), 90) << "the width travels with the column";
        // The same numbers are used for rows, with the current cell's two coordinates swapped.
        TestGrid r;
        r.resize(600, 300);
        r.MoveCurrent(2, c.current, true, true);
        r.MoveRow(c.from, c.to);
        EXPECT_EQ(r.Row(), c.expected);
    }
}

TEST(CellGridModel, TheEditorCellFollowsAMovedColumn)
{
    test::DialogScript script;
    TestGrid g;
    g.SetOptions(g.Options() | goEditing);
    g.resize(600, 300);
    gridtest::showActive(g);
    // The text is in the map before the editor opens, because the editor gets it through
    // GetEditText.
    g.cells[{3, 2}] = "abc";
    g.MoveCurrent(3, 2, true, true);
    g.ShowEditor();
    ASSERT_TRUE(g.InplaceEditor() && g.InplaceEditor()->isVisible());
    g.MoveColumn(3, 1);
    EXPECT_EQ(g.Col(), 1);
    // TestGrid has no code that shifts its map when a column moves, so the move itself does not
    // carry the text from {3, 2} to {1, 2}.
    EXPECT_EQ(g.InplaceEditor()->text(), "abc") << "the editor stays on its cell, now column 1";
}

TEST(CellGridModel, CellRectAndMouseCoordOffTheGrid)
{
    TestGrid g;
    g.resize(600, 300);
    g.SetColCount(20);
    // Each cell is followed by one pixel of line: column 1 starts at 64 + 1 and row 1 at 30 + 1.
    // The rectangle itself leaves the line out.
    EXPECT_EQ(g.CellRect(1, 1), QRect(65, 31, 64, 30));
    g.SetColWidths(2, 0);
    EXPECT_TRUE(g.CellRect(2, 1).isEmpty()) << "a hidden column";
    g.SetLeftCol(5);
    EXPECT_TRUE(g.CellRect(3, 1).isEmpty()) << "a scrolled-off column";
    // Column 5 now stands directly after the fixed column, at the place column 1 had before
    // scrolling.
    EXPECT_EQ(g.CellRect(5, 1).left(), 65);
    EXPECT_EQ(g.MouseCoord(70, 40), (TGridCoord{5, 1}));
    TestGrid small;
    small.resize(600, 300);
    // Five columns with their lines end at 5 * 65 = 325, so x 335 is past them but still inside
    // the 600 pixels of the widget. Both coordinates become -1, although y 40 alone would be row
    // 1.
    EXPECT_EQ(small.MouseCoord(5 * 65 + 10, 40), (TGridCoord{-1, -1}))
        << "right of the last column";
    EXPECT_EQ(small.MouseCoord(70, 5 * 31 + 10), (TGridCoord{-1, -1})) << "below the last row";
    EXPECT_EQ(small.MouseCoord(-3, 40), (TGridCoord{-1, -1}));
}

TEST(CellGridModel, OneWideColumnScrollsByTheWidthOfZero)
{
    TestGrid g;
    // One column leaves no fixed column, so column 0 itself can scroll.
    g.SetColCount(1);
    g.SetColWidths(0, 900);
    g.resize(300, 200);
    g.show();
    QScrollBar* bar = g.horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // With a single column there is no next column to scroll to, so the step is a distance in
    // pixels, taken from the grid's font.
    const int step = g.fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const int before = g.CellRect(0, 1).left();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(g.CellRect(0, 1).left(), before - step);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    // The bar's value is an offset in pixels, so at the maximum the column has moved left by
    // exactly that much from its first position.
    EXPECT_EQ(g.CellRect(0, 1).left(), before - bar->maximum());
}

TEST(CellGridModel, DeleteRowKeepsTheCurrentCellInPlace)
{
    TestGrid g;
    g.resize(600, 300);
    g.MoveCurrent(2, 2, true, true);
    g.DeleteRow(2);
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Row(), 2) << "the row that moved into its place";
    // Four rows are left, 0 to 3, so row 3 is now the last. Deleting it leaves nothing to move up,
    // and the current cell has to step back to 2.
    g.MoveCurrent(2, 3, true, true);
    g.DeleteRow(3);
    EXPECT_EQ(g.Row(), 2) << "deleting the last row leaves the new last row";
}

// --- keys -------------------------------------------------------------------------------------

TEST(CellGridKeys, KeyTable)
{
    test::DialogScript script;
    // The options in extra are added to the defaults, so each row names just what its key needs.
    struct Case {
        const char* name;
        TSWGridOptions extra;
        TGridCoord start;
        int key;
        Qt::KeyboardModifiers mods;
        TGridCoord expected;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // With five columns and rows, one of each fixed, the reachable cells run from 1 to 4 both
    // ways. That makes {1, 1} the first cell and {4, 4} the last.
    const Case cases[] = {
        {"Down on the last row", {}, {2, 4}, Qt::Key_Down, none, {2, 4}},
        {"Up on the first scrolling row", {}, {2, 1}, Qt::Key_Up, none, {2, 1}},
        {"Tab on the last cell wraps to the first scrolling cell",
         goTabs,
         {4, 4},
         Qt::Key_Tab,
         none,
         {1, 1}},
        {"Shift+Tab on the first scrolling cell wraps to the last",
         goTabs,
         {1, 1},
         Qt::Key_Tab,
         Qt::ShiftModifier,
         {4, 4}},
        {"Tab at the row end goes to the next row", goTabs, {4, 2}, Qt::Key_Tab, none, {1, 3}},
        {"Home", {}, {3, 2}, Qt::Key_Home, none, {1, 2}},
        {"End", {}, {2, 2}, Qt::Key_End, none, {4, 2}},
        {"Home with row select goes to the first row",
         goRowSelect,
         {1, 3},
         Qt::Key_Home,
         none,
         {1, 1}},
        {"End with row select goes to the last row",
         goRowSelect,
         {1, 2},
         Qt::Key_End,
         none,
         {1, 4}},
        {"Ctrl+Home", {}, {3, 3}, Qt::Key_Home, Qt::ControlModifier, {1, 1}},
        {"Ctrl+End", {}, {2, 2}, Qt::Key_End, Qt::ControlModifier, {4, 4}},
        {"Right", {}, {2, 2}, Qt::Key_Right, none, {3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGrid g;
        g.resize(600, 300);
        g.SetOptions(g.Options() | c.extra);
        // The grid is shown and made active before the key is sent, as the key helper is not told
        // which widget it is for.
        gridtest::showActive(g);
        g.MoveCurrent(c.start.X, c.start.Y, true, true);
        gridtest::key(c.key, c.mods);
        EXPECT_EQ(g.Col(), c.expected.X);
        EXPECT_EQ(g.Row(), c.expected.Y);
    }
}

TEST(CellGridKeys, PageDownMovesCurrentAndTopRowByAPage)
{
    test::DialogScript script;
    TestGrid g;
    g.SetRowCount(100);
    // A row takes 31 pixels with its line, so the height is six rows and a few pixels to spare.
    g.resize(400, 31 * 6 + 4);
    gridtest::showActive(g);
    const int page = g.VisibleRowCount() - 1;
    // A page of one row could not be told from a single step down, so the test needs at least two.
    ASSERT_GE(page, 2);
    gridtest::key(Qt::Key_PageDown);
    EXPECT_EQ(g.Row(), 1 + page);
    // The top row moves as far as the current row, so the current cell keeps its place on the
    // screen, and PageUp undoes both.
    EXPECT_EQ(g.TopRow(), 1 + page);
    EXPECT_GT(g.verticalScrollBar()->value(), 0);
    gridtest::key(Qt::Key_PageUp);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.TopRow(), 1);
}

TEST(CellGridKeys, TabWithoutTabStopsReturnsToTheStartingColumn)
{
    test::DialogScript script;
    TestGrid g;
    g.resize(600, 300);
    g.SetOptions(g.Options() | goTabs);
    // With no stop left to find, the search for the next one has to end when it comes round to
    // column 2 again.
    for (int c = 0; c < g.ColCount(); ++c)
        g.SetTabStops(c, false);
    gridtest::showActive(g);
    g.MoveCurrent(2, 2, true, true);
    gridtest::key(Qt::Key_Tab);
    EXPECT_EQ(g.Col(), 2);
}

TEST(CellGridKeys, ShiftExtendsTheRangeAndAPlainMoveCollapsesIt)
{
    test::DialogScript script;
    TestGrid g;
    g.resize(600, 300);
    gridtest::showActive(g);
    gridtest::key(Qt::Key_Down, Qt::ShiftModifier);
    gridtest::key(Qt::Key_Right, Qt::ShiftModifier);
    // From (1, 1) the two keys lead to (2, 2) while the anchor stays behind, so the range spans
    // both cells.
    EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 2, 2}));
    gridtest::key(Qt::Key_Down);
    // Down starts from the moving end (2, 2), not from the anchor, and the range shrinks to the
    // one cell (2, 3).
    EXPECT_EQ(g.Selection(), (TGridRect{2, 3, 2, 3}));
}

// --- mouse ------------------------------------------------------------------------------------

TEST(CellGridMouse, ABorderDraggedBelowOnePixelStoresNothing)
{
    test::DialogScript script;
    TestGrid g;
    g.resize(600, 300);
    g.SetOptions(g.Options() | goColSizing);
    gridtest::showActive(g);
    QWidget* vp = g.viewport();
    // The border between columns 1 and 2 lies at x 129 (64 + 1 + 64).
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(129, 10));
    EXPECT_EQ(g.GridState(), TGridState::gsColSizing);
    // Column 1 starts at x 65, so a border at x 10 would give it a negative width. The drag ends
    // normally, but nothing is written, not even the array.
    QTest::mouseMove(vp, QPoint(10, 10));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(g.GridState(), TGridState::gsNormal);
    EXPECT_EQ(g.ColWidths(1), 64);
    EXPECT_FALSE(g.HasColWidthArray());

    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(129, 10));
    // The border goes from 129 to 150, which is 21 pixels, and 64 + 21 gives the 85 checked below.
    QTest::mouseMove(vp, QPoint(150, 10));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(g.ColWidths(1), 85);
}

TEST(CellGridMouse, TheWheelMovesTheCurrentRowNotTheView)
{
    test::DialogScript script;
    TestGrid g;
    g.resize(600, 300);
    gridtest::showActive(g);
    // The event is built by hand and sent directly, so it has been handled when sendEvent returns
    // and its accepted flag can be read. A turn of 120 is one notch; a negative one goes down.
    auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(100, 50), g.viewport()->mapToGlobal(QPointF(100, 50)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(g.viewport(), &e);
        return e.isAccepted();
    };
    EXPECT_TRUE(wheel(-120));
    EXPECT_EQ(g.Row(), 2);
    // The last row is set directly so that the next turn has nowhere to go.
    g.MoveCurrent(1, 4, true, true);
    EXPECT_TRUE(wheel(-120)) << "at the last row the turn is still handled";
    EXPECT_EQ(g.Row(), 4);
    EXPECT_TRUE(wheel(120));
    EXPECT_EQ(g.Row(), 3);
}

TEST(CellGridMouse, AClickMovesTheCurrentCellAndShiftClickExtends)
{
    test::DialogScript script;
    TestGrid g;
    g.resize(600, 300);
    gridtest::showActive(g);
    // The point comes from CellRect and not from fixed numbers, so the click still meets the cell
    // if sizes change.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(3, 2).center());
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.Row(), 2);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, g.CellRect(4, 4).center());
    // The plain click set the anchor to (3, 2), and the click with Shift moves just the other end.
    EXPECT_EQ(g.Selection(), (TGridRect{3, 2, 4, 4}));
}

// --- editor -----------------------------------------------------------------------------------

class EditingGrid : public testing::Test
{
protected:
    // Leaves each test with an active, editable grid whose current cell holds "hello" and whose
    // editor has not been opened by a key yet.
    void SetUp() override
    {
        g.resize(600, 300);
        g.SetOptions(g.Options() | goEditing);
        g.cells[qMakePair(2, 2)] = "hello";
        gridtest::showActive(g);
        g.MoveCurrent(2, 2, true, true);
    }
    // Declared before the grid, so it is built first and destroyed after it.
    test::DialogScript script;
    TestGrid g;
};

TEST_F(EditingGrid, TypingALetterReplacesTheCellText)
{
    gridtest::type("A");
    ASSERT_NE(g.InplaceEditor(), nullptr);
    EXPECT_TRUE(g.InplaceEditor()->isVisible());
    // The letter both opens the editor and becomes its whole text; "hello" is gone.
    EXPECT_EQ(g.InplaceEditor()->text(), "A");
    gridtest::type("b");
    // No Enter has been pressed and the cell already holds both letters.
    EXPECT_EQ(g.cells[qMakePair(2, 2)], "Ab") << "every change reaches SetEditText";
}

TEST_F(EditingGrid, PlusIsNeverTyped)
{
    gridtest::type("+");
    // The editor may not exist yet or may exist hidden, and both count as not open.
    EXPECT_TRUE(!g.InplaceEditor() || !g.InplaceEditor()->isVisible())
        << "+ does not open the editor";
    gridtest::key(Qt::Key_F2);
    ASSERT_TRUE(g.InplaceEditor()->isVisible());
    gridtest::type("1+2");
    // F2 opens the editor with the caret after "hello", so the 1 and the 2 are appended and the
    // plus between them is dropped.
    EXPECT_EQ(g.InplaceEditor()->text(), "hello12");
    // A default QChar is null, so it stays null unless the handler below runs.
    QChar seen;
    g.OnKeyPress = [&](QObject*, QChar& k) { seen = k; };
    gridtest::type("+");
    EXPECT_TRUE(seen.isNull()) << "OnKeyPress never sees +";
}

TEST_F(EditingGrid, EnterClosesTheEditorAndKeepsTheText)
{
    gridtest::type("Z");
    gridtest::key(Qt::Key_Return);
    EXPECT_FALSE(g.InplaceEditor()->isVisible());
    EXPECT_FALSE(g.EditorMode());
    EXPECT_EQ(g.cells[qMakePair(2, 2)], "Z");
    // The focus has to come back to the grid, or the next arrow key would not reach it.
    EXPECT_TRUE(g.hasFocus());
}

TEST_F(EditingGrid, MovingToAnotherCellSavesTheTextFirst)
{
    gridtest::key(Qt::Key_F2);
    gridtest::type("!");
    // Down is pressed while the editor is open; it leaves the cell and is not kept for the text.
    gridtest::key(Qt::Key_Down);
    EXPECT_EQ(g.cells[qMakePair(2, 2)], "hello!");
    EXPECT_EQ(g.Row(), 3);
}

TEST_F(EditingGrid, ALimitOfMinusOneRefusesTypingPasteCutAndDelete)
{
    // Set before F2, so the limit already holds when the editor opens. The editor does open and
    // show the text; it just refuses changes.
    g.limit = -1;
    gridtest::key(Qt::Key_F2);
    TQvInplaceEdit* e = g.InplaceEditor();
    ASSERT_TRUE(e && e->isVisible());
    EXPECT_EQ(e->text(), "hello");
    gridtest::type("x");
    QApplication::clipboard()->setText("pasted");
    gridtest::key(Qt::Key_V, Qt::ControlModifier);
    // The whole text is selected so that Cut, Delete and Backspace would have something to remove.
    // With the caret at the end, Delete would change nothing in an ordinary editor either.
    e->selectAll();
    gridtest::key(Qt::Key_X, Qt::ControlModifier);
    gridtest::key(Qt::Key_Delete);
    gridtest::key(Qt::Key_Backspace);
    EXPECT_EQ(e->text(), "hello");
    // The cell is checked as well as the editor, so a refused key must not have stored a change.
    EXPECT_EQ(g.cells[qMakePair(2, 2)], "hello");
}

TEST_F(EditingGrid, RightAtTheEndMovesOnOnlyWithAlwaysShowEditor)
{
    gridtest::key(Qt::Key_F2);
    gridtest::key(Qt::Key_Right);
    EXPECT_EQ(g.Col(), 2) << "without goAlwaysShowEditor Right only moves the caret";
    g.SetOptions(g.Options() | goAlwaysShowEditor);
    g.InplaceEditor()->setFocus();
    // The editor has the focus again and no text is selected, so Right meets a bare caret, the
    // state in which it is to leave the cell.
    g.InplaceEditor()->Deselect();
    gridtest::key(Qt::Key_Right);
    EXPECT_EQ(g.Col(), 3);
    EXPECT_TRUE(g.InplaceEditor()->isVisible()) << "the editor follows the current cell";
}
