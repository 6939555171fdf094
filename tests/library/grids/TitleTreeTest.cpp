// The data grid's multi-level titles over a record set of the account set: captions with "_"
// grouped into bands (a table of caption sets and the trees they give), the widths and heights
// the title row takes from them, a run that reaches into another band, the band painted over
// the column lines and again by a repaint of one cell only; and the grid pack's grid, whose
// titles "a|b" stand under shared headings: which separator groups, a heading drawn once over its
// columns beside a title of one level, and a heading that follows a column resized or moved by
// the mouse.

#include "library/grids/DBGridEh.h"
#include "library/grids/QvDBGrid.h"
#include "library/grids/titles/HeadTreeNode.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"
#include "platform/sys/Errors.h"
#include "tests/library/grids/GridTestSupport.h"
#include "tests/support/TestInstallation.h"

#include <QFontMetrics>
#include <QPainter>

using namespace qv;

namespace
{

// "进货[数量,金额],销售[数量]": each node's text, a group's children in brackets.
QString describe(const THeadTreeNode& node)
{
    QStringList parts;
    for (const THeadTreeNode* c : node.Children())
        parts << (c->IsLeaf() ? c->Text : c->Text + u'[' + describe(*c) + u']');
    return parts.join(u',');
}

class TitleTreeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        query.setSql("SELECT TableCode, ColumnsCode, ColumnsName, ColumnsLength FROM TableStructure "
                     "WHERE TableCode = 'Goods' ORDER BY TableOrder");
        query.open();
        grid.resize(600, 240);
        grid.SetDataSource(&source);
    }

    // Captions separated by "|"; a caption starting with "-" is a hidden column.
    void setCaptions(TQvDBGrid& g, const QString& captions, int width = 70)
    {
        g.BeginLayout();
        for (QString caption : captions.split(u'|')) {
            TQvColumn* c = g.Columns()->Add();
            c->SetFieldName(QStringLiteral("ColumnsName"));
            c->SetWidth(width);
            if (caption.startsWith(u'-')) {
                caption.remove(0, 1);
                c->SetVisible(false);
            }
            c->Title()->SetCaption(caption);
        }
        g.EndLayout();
    }

    int oneLevel() const
    {
        return QFontMetrics(grid.TitleFont()).tightBoundingRect(QStringLiteral("Wg")).height() + TitleLineMargin;
    }

    test::AccountSetFixture fx;
    db::Query query{fx.db.get()};
    db::DataSource source{&query};
    TQvDBGrid grid;
};

} // namespace

TEST_F(TitleTreeTest, CaptionsGroupUnderTheirFirstWords)
{
    const struct {
        const char* captions;
        const char* tree;
        int levels;
    } cases[] = {
        {"进货_数量|进货_金额|销售_数量", "进货[数量,金额],销售[数量]", 2},
        {"A_B_1|A_B_2|A_3", "A[B[1,2],3]", 3},
        {"_X|Y", "_X,Y", 1},
        {"编码|名称|规格", "编码,名称,规格", 1},
        {"A_1|-隐藏|A_3", "A[1,3]", 2},
        {"A_1|-A_2|A_3", "A[1,3]", 2},
        {"A_1|B_2|A_3", "A[1],B[2],A[3]", 2},
        {"A__1|A_2", "A[1,2]", 2},
        {"数量|进货_数量", "数量,进货[数量]", 2},
    };
    for (const auto& c : cases) {
        TQvDBGrid g;
        g.SetDataSource(&source);
        setCaptions(g, QString::fromUtf8(c.captions));
        ASSERT_NE(g.TitleTree(), nullptr);
        EXPECT_EQ(describe(*g.TitleTree()), QString::fromUtf8(c.tree)) << c.captions;
        EXPECT_EQ(g.RowHeights(0), c.levels * oneLevel() - 1) << c.captions;
    }
}

TEST_F(TitleTreeTest, ABandIsAsWideAsItsColumnsWithTheLinesBetween)
{
    setCaptions(grid, QStringLiteral("进货_数量|进货_金额|-进货_税额|进货_单价|销售_数量"), 60);
    const THeadTreeNode* purchase = grid.TitleTree()->Child;
    ASSERT_EQ(purchase->Text, QStringLiteral("进货"));
    EXPECT_EQ(purchase->Width, 3 * 60 + 2);
    EXPECT_EQ(purchase->Next->Width, 60);
    EXPECT_EQ(grid.TitleLeaf(2), nullptr) << "a hidden column has no leaf";
    EXPECT_EQ(grid.TitleLeaf(3)->Host, purchase);
    // Each leaf stands on the band's height less the band's own text.
    EXPECT_EQ(grid.TitleLeaf(0)->Height, oneLevel());
    EXPECT_EQ(purchase->Height, oneLevel());
}

TEST_F(TitleTreeTest, ACaptionWiderThanItsColumnMakesTheTitleRowTaller)
{
    setCaptions(grid, QStringLiteral("数量|金额"), 40);
    const int oneLine = grid.RowHeights(0);
    EXPECT_EQ(oneLine, oneLevel() - 1) << "single titles measure as before";
    grid.Columns()->GetColumn(1)->Title()->SetCaption(QStringLiteral("本月累计进货金额合计"));
    EXPECT_GT(grid.RowHeights(0), oneLine);
    const int wrapped = grid.RowHeights(0);
    grid.Columns()->GetColumn(1)->SetWidth(400);
    EXPECT_EQ(grid.RowHeights(0), oneLine) << "wide enough for one line again";
    grid.Columns()->GetColumn(1)->SetWidth(40);
    EXPECT_EQ(grid.RowHeights(0), wrapped);
}

TEST_F(TitleTreeTest, ARunReachingIntoAnotherBandStopsTheLayout)
{
    try {
        setCaptions(grid, QStringLiteral("A_1|A_C_2|C_3"));
        FAIL() << "the layout went through";
    } catch (const sys::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("3结点没找到"));
    }
    // Other captions lay the grid out again.
    grid.Columns()->GetColumn(2)->Title()->SetCaption(QStringLiteral("D_3"));
    EXPECT_EQ(describe(*grid.TitleTree()), QStringLiteral("A[1,C[2]],D[3]"));
}

TEST_F(TitleTreeTest, NodesRefuseWhatIsNotInTheirTree)
{
    THeadTreeNode root(QStringLiteral("根接点"), 10, 0), stranger(QStringLiteral("外"), 10, 0);
    THeadTreeNode* a = root.AddChild(&root, QStringLiteral("a"), 30, 10);
    THeadTreeNode* b = root.Add(a, QStringLiteral("b"), 30, 20);
    EXPECT_EQ(a->Next, b);
    EXPECT_EQ(b->Next, a) << "siblings form a ring";
    try {
        root.AddChild(&stranger, QStringLiteral("x"), 1, 1);
        FAIL();
    } catch (const sys::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Node not in Tree"));
    }
    try {
        root.Add(&stranger, QStringLiteral("x"), 1, 1);
        FAIL();
    } catch (const sys::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("外结点不存在"));
    }
    // From b round to a is not a run: it would pass the host's first child.
    try {
        root.Union(b, a, QStringLiteral("g"), 20);
        FAIL();
    } catch (const sys::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("a结点没找到"));
    }
    EXPECT_EQ(describe(root), QStringLiteral("a,b")) << "a refused union changes nothing";
    THeadTreeNode* g = root.Union(a, b, QStringLiteral("g"), 20);
    EXPECT_EQ(root.Child, g);
    EXPECT_EQ(g->Next, g);
    EXPECT_EQ(g->Width, 31);
    EXPECT_EQ(a->Height, 10);
    EXPECT_TRUE(root.Find(b));
    root.FreeAllChild();
    EXPECT_EQ(root.Child, nullptr);
}

TEST_F(TitleTreeTest, TheBandCoversTheLinesBetweenItsColumnsAndSurvivesARepaintOfOneCell)
{
    setCaptions(grid, QStringLiteral("进货_数量|进货_金额|销售"), 80);
    gridtest::showActive(grid);
    const QRect first = grid.CellRect(1, 0), second = grid.CellRect(2, 0);
    const int lineX = first.right() + 1;
    const int bandY = first.top() + 3;
    const int leafY = first.bottom() - 3;
    const QImage whole = grid.viewport()->grab().toImage();
    EXPECT_EQ(whole.pixelColor(lineX, leafY), grid.LineColor()) << "the leaves keep their line";
    EXPECT_NE(whole.pixelColor(lineX, bandY), grid.LineColor()) << "the band spans the line";
    // The band's black line between it and the leaves.
    const int bandBottom = first.bottom() - grid.TitleLeaf(0)->Height;
    EXPECT_EQ(whole.pixelColor(first.center().x(), bandBottom), QColor(Qt::black));

    // Only the second title cell painted: its slice of the band is there all the same.
    QImage part(grid.viewport()->size(), QImage::Format_ARGB32);
    part.fill(Qt::magenta);
    grid.viewport()->render(&part, second.topLeft(), QRegion(second));
    EXPECT_EQ(part.pixelColor(second.right() - 3, bandY), whole.pixelColor(second.right() - 3, bandY));
    EXPECT_EQ(part.pixelColor(first.center().x(), bandY), QColor(Qt::magenta)) << "nothing outside the cell";
}

TEST_F(TitleTreeTest, TheGridPackGridKeepsItsSingleTitles)
{
    TDBGridEh eh;
    eh.SetDataSource(&source);
    setCaptions(eh, QStringLiteral("进货_数量|进货_金额"));
    EXPECT_EQ(describe(*eh.TitleTree()), QStringLiteral("进货_数量,进货_金额"));
    EXPECT_EQ(eh.RowHeights(0), oneLevel() - 1);
}

TEST_F(TitleTreeTest, AFieldsDefaultColumnOutlivesItsChangesAndItsTitlesFollowThem)
{
    // The grid makes one column per field; windows change such a column through one pointer.
    gridtest::showActive(grid);
    ASSERT_EQ(grid.Columns()->State(), TQvDBGridColumnsState::csDefault);
    TQvColumn* c = grid.Columns()->GetColumn(2);
    const int width = c->Width();
    c->SetWidth(width + 1);
    c->SetWidth(width);
    c->Title()->SetCaption(QStringLiteral("名称_中文"));
    grid.Columns()->GetColumn(3)->Title()->SetCaption(QStringLiteral("名称_长度"));
    QApplication::processEvents();
    const THeadTreeNode* band = grid.TitleTree()->Children().value(2);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(describe(*band), QStringLiteral("中文,长度"));
    EXPECT_EQ(band->Text, QStringLiteral("名称"));
}

// --- the grid pack's grid: titles "a|b" under shared headings --------------------------------

namespace
{

class GroupedTitleTest : public TitleTreeTest
{
protected:
    void SetUp() override
    {
        TitleTreeTest::SetUp();
        eh.resize(640, 240);
        eh.SetDataSource(&source);
    }
    void setTitles(TQvDBGrid& g, const QStringList& captions, int width = 80)
    {
        g.BeginLayout();
        for (const QString& caption : captions) {
            TQvColumn* c = g.Columns()->Add();
            c->SetFieldName(QStringLiteral("ColumnsName"));
            c->SetWidth(width);
            c->Title()->SetCaption(caption);
        }
        g.EndLayout();
    }
    // Whether the heading band of a title cell holds text (a dark pixel) between x0 and x1.
    static bool inked(const QImage& image, int x0, int x1, int y0, int y1)
    {
        for (int x = std::max(0, x0); x <= std::min(image.width() - 1, x1); ++x)
            for (int y = y0; y <= y1; ++y)
                if (image.pixelColor(x, y).lightness() < 100) return true;
        return false;
    }
    // The band between a title cell's top and its leaf: rows clear of the band's own lines.
    std::pair<int, int> bandRows(int dataCol) const
    {
        const QRect cell = eh.CellRect(dataCol + 1, 0);
        return {cell.top() + 2, cell.bottom() - eh.TitleLeaf(dataCol)->Height - 2};
    }

    TDBGridEh eh;
};

} // namespace

TEST_F(GroupedTitleTest, TheSeparatorDecidesWhatGroups)
{
    const struct {
        bool pack; // the grid pack's grid ("|"), else the library's ("_")
        QStringList captions;
        const char* tree;
        int levels;
    } cases[] = {
        {true, {"期初|数量", "期初|金额", "入库|数量", "摘要"}, "期初[数量,金额],入库[数量],摘要", 2},
        {true, {"商品编码", "商品名称"}, "商品编码,商品名称", 1},
        {true, {"期初_数量", "期初_金额"}, "期初_数量,期初_金额", 1},
        {true, {"入库|数量", "出库|数量", "入库|金额"}, "入库[数量],出库[数量],入库[金额]", 2},
        {false, {"期初|数量", "期初|金额"}, "期初|数量,期初|金额", 1},
    };
    for (const auto& c : cases) {
        TDBGridEh pack;
        TQvDBGrid library;
        TQvDBGrid& g = c.pack ? static_cast<TQvDBGrid&>(pack) : library;
        g.SetDataSource(&source);
        setTitles(g, c.captions);
        ASSERT_NE(g.TitleTree(), nullptr);
        EXPECT_EQ(describe(*g.TitleTree()), QString::fromUtf8(c.tree)) << c.captions.join(u',').toStdString();
        EXPECT_EQ(g.RowHeights(0), c.levels * oneLevel() - 1) << c.captions.join(u',').toStdString();
    }
}

TEST_F(GroupedTitleTest, ASharedHeadingIsDrawnOnceOverItsColumns)
{
    setTitles(eh, {"期初|数量", "期初|金额", "摘要"});
    gridtest::showActive(eh);
    const QRect first = eh.CellRect(1, 0), second = eh.CellRect(2, 0), plain = eh.CellRect(3, 0);
    const auto [top, bottom] = bandRows(0);
    const QImage image = eh.viewport()->grab().toImage();
    const int line = first.right() + 1;
    EXPECT_NE(image.pixelColor(line, (top + bottom) / 2), eh.LineColor()) << "the heading spans the line";
    EXPECT_EQ(image.pixelColor(line, first.bottom() - 3), eh.LineColor()) << "the columns keep theirs";
    // "期初" centred over both columns: ink over the line between them, none over either centre.
    EXPECT_TRUE(inked(image, line - 6, line + 6, top, bottom));
    EXPECT_FALSE(inked(image, first.left() + 4, first.left() + 20, top, bottom));
    EXPECT_FALSE(inked(image, second.right() - 20, second.right() - 4, top, bottom));
    // Each column's own title stands in the lower part.
    EXPECT_TRUE(inked(image, first.left() + 2, first.right() - 2, bottom + 4, first.bottom() - 2));
    // A title without "|" fills its whole cell: its text sits in the middle, not in a band.
    EXPECT_EQ(eh.TitleLeaf(2)->Host, eh.TitleTree());
    EXPECT_FALSE(inked(image, plain.left() + 2, plain.right() - 2, top, plain.top() + (plain.height() / 4)));
    EXPECT_TRUE(inked(image, plain.left() + 2, plain.right() - 2, plain.center().y() - 4, plain.center().y() + 4));
}

TEST_F(GroupedTitleTest, ResizingAColumnWidensItsHeadingAndMovingItOutLeavesTheHeading)
{
    setTitles(eh, {"期初|数量", "期初|金额", "入库|数量", "入库|金额"});
    eh.SetOptions(eh.Options() | dgColumnResize);
    gridtest::showActive(eh);
    QWidget* vp = eh.viewport();

    // The border between the two 期初 columns dragged 40 pixels to the right.
    const int border = eh.CellRect(1, 0).right() + 1;
    const int y = eh.CellRect(1, 0).bottom() - 3;
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(border, y));
    QTest::mouseMove(vp, QPoint(border + 40, y));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(border + 40, y));
    QApplication::processEvents();
    ASSERT_EQ(eh.Columns()->GetColumn(0)->Width(), 120);
    const THeadTreeNode* opening = eh.TitleTree()->Child;
    EXPECT_EQ(opening->Width, 120 + 1 + 80);
    eh.viewport()->repaint();
    const auto [top, bottom] = bandRows(0);
    QImage image = eh.viewport()->grab().toImage();
    const int line = eh.CellRect(1, 0).right() + 1;
    EXPECT_NE(image.pixelColor(line, (top + bottom) / 2), eh.LineColor()) << "the heading spans the moved line";
    const int headingEnd = eh.CellRect(2, 0).right() + 1;
    EXPECT_EQ(image.pixelColor(headingEnd, (top + bottom) / 2), eh.LineColor()) << "and ends with its columns";

    // "期初|金额" dragged by its title to the end: it gets a heading of its own there.
    const QPoint from = eh.CellRect(2, 0).center(), to = eh.CellRect(4, 0).center();
    QTest::mousePress(vp, Qt::LeftButton, {}, from);
    QTest::mouseMove(vp, to);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    QApplication::processEvents();
    EXPECT_EQ(describe(*eh.TitleTree()), QStringLiteral("期初[数量],入库[数量,金额],期初[金额]"));
    EXPECT_EQ(eh.TitleTree()->Child->Width, 120);
    EXPECT_EQ(eh.Columns()->GetColumn(3)->Title()->GetCaption(), QStringLiteral("期初|金额"))
        << "the layout keeps the whole title";

    // And back beside its neighbour: one heading again.
    QTest::mousePress(vp, Qt::LeftButton, {}, eh.CellRect(4, 0).center());
    QTest::mouseMove(vp, eh.CellRect(2, 0).center());
    QTest::mouseRelease(vp, Qt::LeftButton, {}, eh.CellRect(2, 0).center());
    QApplication::processEvents();
    EXPECT_EQ(describe(*eh.TitleTree()), QStringLiteral("期初[数量,金额],入库[数量,金额]"));
}
