// The data grid's multi-level titles over a record set of the account set: captions with "_"
// grouped into bands (a table of caption sets and the trees they give), the widths and heights
// the title row takes from them, a run that reaches into another band, the band painted over
// the column lines and again by a repaint of one cell only, and the grid pack's grid, which
// keeps its single titles.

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
