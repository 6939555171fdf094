// The form report of a grid: what the grid shows, under the caller's header lines and above its
// footer, scaled or split to the page width.

#include "ReportTestData.h"

#include "platform/report/FormReport.h"
#include "platform/ui/Appearance.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Builds eight columns of equal pixel width, with quantity and amount right-aligned as numbers and
// the amount shown with two decimals. Row r holds quantity r and amount 2.5 * r, so the totals
// follow from the row count alone.
office::GridSnapshot grid(int rows, int widthEach)
{
    office::GridSnapshot g;
    g.font = ui::songTi(9);
    const char* titles[] = {"商品编码", "商品名称", "数量", "金额", "备注", "仓库", "单位", "规格"};
    for (int c = 0; c < 8; ++c)
        g.columns.append({QStringLiteral("F%1").arg(c), QString::fromUtf8(titles[c]), widthEach,
                          c == 2 || c == 3 ? Qt::AlignRight : Qt::AlignLeft, Qt::AlignHCenter,
                          c == 3 ? QStringLiteral("0.00") : QString(), c == 2 || c == 3 ? db::FieldType::Float : db::FieldType::String});
    for (int r = 1; r <= rows; ++r)
        g.rows.append({QStringLiteral("G%1").arg(r), QStringLiteral("商品%1").arg(r), r, r * 2.5, QString(),
                       QStringLiteral("一号仓"), QStringLiteral("个"), QStringLiteral("10*20")});
    // Closed forms of the two column sums: three rows give 3 * 4 / 2 = 6 and 3 * 4 * 1.25 = 15.
    // The second cell is blank, and the row stops after four cells although the grid has eight
    // columns.
    g.footerRows.append({QStringLiteral("合计:"), QVariant(), rows * (rows + 1) / 2, rows * (rows + 1) * 1.25});
    return g;
}

// Gives the tests the same five header lines and one footer line. The third header line is empty:
// it does not show up among the page's texts, so the tests find four header texts.
void queryReport(FormReport& f, const office::GridSnapshot& g)
{
    QFont kai = ui::kaiTi(12);
    kai.setBold(true);
    f.headerLines = {{QStringLiteral("测试商贸有限公司"), kai, Qt::AlignHCenter},
                     {QStringLiteral("进货明细查询"), ui::kaiTi(11), Qt::AlignHCenter},
                     {QString(), g.font, Qt::AlignLeft},
                     {QStringLiteral("日期: 从2024-03-01 到 2024-03-31"), g.font, Qt::AlignLeft},
                     {QStringLiteral("供应商:上海百货"), g.font, Qt::AlignLeft}};
    f.footerLines = {{QStringLiteral("操作员:张三  打印时间:2024-03-31 18:00:00"), ui::kaiTi(11), Qt::AlignRight}};
    f.setGrid(g);
}

TEST(FormReport, PrintsWhatTheGridShowsUnderItsHeaderLines)
{
    // Comes first because grid() and queryReport() both ask the ui code for fonts.
    ui::initAppearance();
    FormReport f;
    queryReport(f, grid(3, 80));
    const PreparedReport r = f.prepare();
    ASSERT_EQ(r.pageCount(), 1);
    const QStringList t = r.pages[0].texts();
    EXPECT_EQ(t.mid(0, 4), QStringList({QStringLiteral("测试商贸有限公司"), QStringLiteral("进货明细查询"),
                                        QStringLiteral("日期: 从2024-03-01 到 2024-03-31"), QStringLiteral("供应商:上海百货")}));
    EXPECT_EQ(t.mid(4, 8), QStringList({QStringLiteral("商品编码"), QStringLiteral("商品名称"), QStringLiteral("数量"),
                                        QStringLiteral("金额"), QStringLiteral("备注"), QStringLiteral("仓库"),
                                        QStringLiteral("单位"), QStringLiteral("规格")}));
    // Seven texts for eight columns, as the empty remark leaves none. The amount 2.5 appears as
    // 2.50 through the column's format.
    EXPECT_EQ(t.mid(12, 7), QStringList({QStringLiteral("G1"), QStringLiteral("商品1"), QStringLiteral("1"), QStringLiteral("2.50"),
                                         QStringLiteral("一号仓"), QStringLiteral("个"), QStringLiteral("10*20")}));
    EXPECT_EQ(t.mid(t.size() - 4), QStringList({QStringLiteral("合计:"), QStringLiteral("6"), QStringLiteral("15.00"),
                                                QStringLiteral("操作员:张三  打印时间:2024-03-31 18:00:00")}));
    // Eight columns of 80 px (21.2 mm each) fit the 190 mm: no scaling.
    for (const PreparedItem& i : r.pages[0].items)
        if (i.text == u"商品名称") {
            // Pixels are turned into millimetres at 96 to the inch: 80 * 25.4 / 96 is about 21.17,
            // and eight such columns take about 169 mm.
            EXPECT_NEAR(i.rect.width(), 80 * 25.4 / 96, 1e-6);
        }
    for (const PreparedItem& i : r.pages[0].items)
        if (i.text.startsWith(QStringLiteral("操作员"))) {
            EXPECT_TRUE(i.alignment & Qt::AlignRight);
        }
}

TEST(FormReport, WideGridIsScaledOrSplit)
{
    ui::initAppearance();
    // fitWidth is left at its default, which shrinks the columns to the page; the second half of
    // the test sets Split instead.
    FormReport scaled; // 8 x 42.3 mm = 339 mm
    queryReport(scaled, grid(2, 160));
    const PreparedReport s = scaled.prepare();
    ASSERT_EQ(s.pageCount(), 1);
    // Stays 0 if the last column's title is not found, and the check below then fails too.
    double right = 0;
    for (const PreparedItem& i : s.pages[0].items)
        if (i.text == u"规格") right = i.rect.right();
    // The left margin of 10 mm plus the printable 190 mm.
    EXPECT_NEAR(right, 200, 1e-6) << "the last column ends at the right margin";

    FormReport split;
    queryReport(split, grid(2, 160));
    split.fitWidth = FormReport::FitWidth::Split;
    // The pairs are first and last column, both included. Four columns of 42.3 mm take about 169
    // mm, while a fifth would bring them to about 212 mm and past the 190 mm, so the grid breaks
    // after column 3.
    ASSERT_EQ(split.columnRuns(), (QList<std::pair<int, int>>{{0, 3}, {4, 7}}));
    const PreparedReport p = split.prepare();
    // Two rows fit on a single page, so the two pages come from the two column runs.
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_TRUE(p.pages[0].texts().contains(QStringLiteral("商品名称")));
    EXPECT_FALSE(p.pages[0].texts().contains(QStringLiteral("规格")));
    EXPECT_TRUE(p.pages[1].texts().contains(QStringLiteral("规格")));
    EXPECT_TRUE(p.pages[1].texts().contains(QStringLiteral("测试商贸有限公司"))) << "each run has the header";
}

// Titles and the caller's footer line repeat on each page, while the grid's own total row belongs
// to the end of the data and must be missing from the first page.
TEST(FormReport, LongGridRunsOverPagesWithTitlesOnEach)
{
    ui::initAppearance();
    FormReport f;
    queryReport(f, grid(120, 80));
    const PreparedReport r = f.prepare();
    ASSERT_GE(r.pageCount(), 3);
    for (const PreparedPage& p : r.pages) {
        EXPECT_TRUE(p.texts().contains(QStringLiteral("商品编码")));
        EXPECT_TRUE(p.texts().contains(QStringLiteral("操作员:张三  打印时间:2024-03-31 18:00:00")));
    }
    // The amount total for 120 rows: 120 * 121 * 1.25 = 18150, in the two-decimal format of its
    // column.
    EXPECT_TRUE(r.pages.last().texts().contains(QStringLiteral("18150.00")));
    EXPECT_FALSE(r.pages.first().texts().contains(QStringLiteral("合计:")));
}

} // namespace
