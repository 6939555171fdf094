// The band engine over data sets filled by the test: master/detail with groups, page breaks,
// repeated headers, sums per group, page and report, page numbers and the page count.

#include "ReportTestData.h"

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportFile.h"
#include "platform/sys/Errors.h"

#include <gtest/gtest.h>

using namespace report;
using namespace reporttest;

namespace {

// A bill list: title, page header with page x of y, master band per bill, detail header, detail
// band per line grouped by storage with a group sum, detail footer with the bill's total, page
// footer with the page's sum of quantities, summary with the grand total.
ReportTemplate billTemplate()
{
    // Bands are linked by name: "Bills" and "Lines" must match the data sets given to prepare, and
    // 'DetailData1' is repeated as text inside the sums below, so renaming one means changing the
    // others.
    ReportTemplate t;
    t.title = QStringLiteral("进货单列表");
    t.page.height = 120; // small pages so that a few lines already break
    ReportBand title = band(BandType::ReportTitle, QStringLiteral("Title"), 10);
    // ReportTitle is no field of either data set; it comes from the variables passed to prepare,
    // as 操作员 does in the page footer.
    title.items.append(text(QStringLiteral("[ReportTitle]"), 0, 0, 190, 8));
    ReportBand header = band(BandType::PageHeader, QStringLiteral("PageHeader"), 6);
    header.items.append(text(QStringLiteral("第[PAGE#]页 共[TOTALPAGES]页"), 140, 0, 50));
    ReportBand master = band(BandType::MasterData, QStringLiteral("MasterData1"), 6, QStringLiteral("Bills"));
    // The two items use both ways to write a field: with data set and quotes here, as a bare name
    // in the next one.
    master.items.append(text(QStringLiteral("单号:[Bills.\"BillNo\"]"), 0, 0, 60));
    master.items.append(text(QStringLiteral("供应商:[Supplier]"), 60, 0, 60));
    ReportBand dheader = band(BandType::DetailHeader, QStringLiteral("DetailHeader1"), 6);
    dheader.items.append(text(QStringLiteral("商品名称"), 10, 0, 60));
    ReportBand group = band(BandType::DetailGroupHeader, QStringLiteral("StorageGroup"), 6);
    // The group breaks when this value changes from one line to the next, so lines of one storage
    // have to stand together in the data set.
    group.condition = QStringLiteral("Lines.Storage");
    group.items.append(text(QStringLiteral("仓库:[Lines.Storage]"), 5, 0, 60));
    ReportBand detail = band(BandType::DetailData, QStringLiteral("DetailData1"), 6, QStringLiteral("Lines"));
    // This pair ties the detail to the master: for each bill only those lines print whose BillNo
    // equals the bill's. Without it, the lines could not be told apart by bill.
    detail.masterField = QStringLiteral("BillNo");
    detail.detailField = QStringLiteral("BillNo");
    detail.items.append(text(QStringLiteral("[LINE#].[GoodsName]"), 10, 0, 60));
    ReportItem qty = text(QStringLiteral("[Lines.\"Quantity\"]"), 70, 0, 20);
    detail.items.append(qty);
    ReportItem sums = text(QStringLiteral("[Sums]"), 90, 0, 30);
    sums.format = QStringLiteral("0.00");
    detail.items.append(sums);
    ReportBand gfooter = band(BandType::DetailGroupFooter, QStringLiteral("StorageFooter"), 6);
    ReportItem gsum = text(QStringLiteral("小计:[SUM(Lines.Sums)]"), 60, 0, 60);
    gsum.format = QStringLiteral("0.00");
    gfooter.items.append(gsum);
    ReportBand dfooter = band(BandType::DetailFooter, QStringLiteral("DetailFooter1"), 6);
    // The field stands here without its data set, while the group footer writes Lines.Sums. Both
    // forms have to find the same field, and the footer's place decides which rows are added: the
    // bill's here, the storage's there.
    ReportItem dsum = text(QStringLiteral("合计:[SUM(Sums)]"), 60, 0, 40);
    dsum.format = QStringLiteral("0.00");
    dfooter.items.append(dsum);
    dfooter.items.append(text(QStringLiteral("共[COUNT()]行"), 100, 0, 40));
    ReportBand summary = band(BandType::ReportSummary, QStringLiteral("Summary"), 6);
    // The second argument names the band whose printed rows are added. In the summary that covers
    // the whole report; the same form in the page footer covers just the rows of that page.
    ReportItem total = text(QStringLiteral("总计:[SUM(Lines.Sums, 'DetailData1')]"), 60, 0, 60);
    total.format = QStringLiteral("#,##0.00");
    summary.items.append(total);
    ReportBand footer = band(BandType::PageFooter, QStringLiteral("PageFooter"), 6);
    footer.items.append(text(QStringLiteral("本页数量:[SUM(Lines.Quantity, 'DetailData1')] 操作员:[操作员]"), 0, 0, 120));
    t.bands = {title, header, master, dheader, group, detail, gfooter, dfooter, summary, footer};
    // The list above is not in printing order, as the page footer follows the summary; sortBands
    // settles the order from the band types.
    t.sortBands();
    return t;
}

// The data sets live only until this function returns, while prepare gets plain pointers to them.
// The prepared report must therefore hold the finished texts and values itself and not refer back
// to the rows.
PreparedReport prepareBills(int billCount, int perBill)
{
    auto b = bills(billCount);
    auto l = lines(billCount, perBill);
    return ReportEngine::prepare(billTemplate(), {{QStringLiteral("Bills"), b.get()}, {QStringLiteral("Lines"), l.get()}},
                                 {{QStringLiteral("ReportTitle"), QStringLiteral("测试商贸公司")},
                                  {QStringLiteral("操作员"), QStringLiteral("张三")}});
}

TEST(ReportEngine, MasterDetailWithGroupsOnOnePage)
{
    const PreparedReport r = prepareBills(1, 4);
    ASSERT_EQ(r.pageCount(), 1);
    // The whole list is compared, so an extra band, a missing one or a wrong order fails as well
    // as a wrong value.
    EXPECT_EQ(r.pages[0].texts(), QStringList({
        QStringLiteral("测试商贸公司"), QStringLiteral("第1页 共1页"),
        QStringLiteral("单号:JH-001"), QStringLiteral("供应商:供应商1"),
        QStringLiteral("商品名称"),
        QStringLiteral("仓库:一号仓"),
        QStringLiteral("1.商品1-1"), QStringLiteral("1"), QStringLiteral("1.50"),
        QStringLiteral("2.商品1-2"), QStringLiteral("2"), QStringLiteral("3.00"),
        QStringLiteral("小计:4.50"),
        QStringLiteral("仓库:二号仓"),
        QStringLiteral("3.商品1-3"), QStringLiteral("3"), QStringLiteral("4.50"),
        QStringLiteral("4.商品1-4"), QStringLiteral("4"), QStringLiteral("6.00"),
        QStringLiteral("小计:10.50"),
        QStringLiteral("合计:15.00"), QStringLiteral("共4行"),
        QStringLiteral("总计:15.00"),
        QStringLiteral("本页数量:10 操作员:张三"),
    }));
    // Each name in the template has to be found in a data set or variable; an unknown one would
    // print empty and be listed here.
    EXPECT_TRUE(r.unresolved.isEmpty()) << r.unresolved.join(u',').toStdString();
}

TEST(ReportEngine, DetailSpanningPagesRepeatsItsHeaderAndKeepsTotals)
{
    // Forty lines of 6 mm need 240 mm, as much as two full pages of 120 mm before margins, headers
    // and footers are counted, so three pages are the least possible.
    const PreparedReport r = prepareBills(2, 20);
    ASSERT_GE(r.pageCount(), 3);
    // Page 1 is checked against the final count too, which is known only after the last page has
    // been laid out.
    const QString count = QString::number(r.pageCount());
    int pageQuantities = 0;
    int repeated = 0;
    for (int p = 0; p < r.pageCount(); ++p) {
        const QStringList texts = r.pages[p].texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("第%1页 共%2页").arg(p + 1).arg(count))) << p;
        // A page that goes on with lines starts with the repeated line header.
        if (p > 0) {
            // Index 0 is the page header, as the title prints on the first page only, so index 1
            // is the first text of the body. value() gives an empty string for a page without one
            // instead of asserting.
            EXPECT_FALSE(texts.value(1).contains(QRegularExpression(QStringLiteral("^\\d+\\.商品")))) << p + 1;
        }
        // Not every later page has to count: one may also begin with a footer, a group or the next
        // bill. The test asks for at least one repeat in the end.
        if (p > 0 && texts.value(1) == u"商品名称") ++repeated;
        EXPECT_EQ(texts.count(QStringLiteral("测试商贸公司")), p == 0 ? 1 : 0);
        // The page footer sums the quantities printed on its own page.
        int onPage = 0;
        // Quantity cells are found by position: the item starts at 70 in its band, and the window
        // from 75 to 85 allows for the left margin. Its neighbours at 60 and 90 fall outside, so
        // moving the items in billTemplate means moving this window.
        for (const PreparedItem& i : r.pages[p].items)
            if (i.rect.left() > 75 && i.rect.left() < 85 && i.value.isValid()) onPage += i.value.toInt();
        // value(0) turns a missing footer into an empty string, so the comparison below fails with
        // the page number rather than stopping the run.
        const QString footer = texts.filter(QStringLiteral("本页数量:")).value(0);
        EXPECT_EQ(footer, QStringLiteral("本页数量:%1 操作员:张三").arg(onPage)) << "page " << p + 1;
        pageQuantities += onPage;
        // Nothing runs below the page footer's top.
        for (const PreparedItem& i : r.pages[p].items)
            if (!i.text.startsWith(QStringLiteral("本页"))) {
                // The limit is 120 for the page less 10 for the margin and 6 for the footer band,
                // so 104 mm; the 0.01 takes up rounding.
                EXPECT_LE(i.rect.bottom(), 120 - 10 - 6 + 0.01) << i.text.toStdString();
            }
    }
    // The quantities 1 to 20 add up to 210 for each of the two bills. Together with the check per
    // page this shows that no line is lost or counted twice at a page break.
    EXPECT_EQ(pageQuantities, 2 * 210);
    EXPECT_GE(repeated, 1);
    const QStringList texts = r.texts();
    // Each bill comes to 210 * 1.5 = 315.00. Equal totals show that the sum runs on across pages
    // and starts again at the next bill.
    EXPECT_EQ(texts.filter(QStringLiteral("合计:")), QStringList({QStringLiteral("合计:315.00"), QStringLiteral("合计:315.00")}));
    EXPECT_EQ(texts.filter(QStringLiteral("共20行")).size(), 2);
    // Two storages in each of two bills make four group footers; a page break inside a group must
    // not add another.
    EXPECT_EQ(texts.filter(QStringLiteral("小计:")).size(), 4);
    EXPECT_EQ(texts.filter(QStringLiteral("小计:")).first(), QStringLiteral("小计:82.50"));
    EXPECT_TRUE(texts.contains(QStringLiteral("总计:630.00")));
    // Line numbers restart for each bill.
    EXPECT_TRUE(texts.contains(QStringLiteral("20.商品2-20")));
    // The plain filter also finds "11.商品", which contains the same characters, so the anchored
    // expression keeps only the texts that begin with 1, one for each bill.
    EXPECT_EQ(texts.filter(QStringLiteral("1.商品")).filter(QRegularExpression(QStringLiteral("^1\\."))).size(), 2);
}

TEST(ReportEngine, BandsGrowWithTheirText)
{
    ReportTemplate t;
    ReportBand data = band(BandType::MasterData, QStringLiteral("Data"), 6, QStringLiteral("Lines"));
    // Five names in a cell 20 mm wide cannot fit on one line and have to wrap.
    ReportItem name = text(QStringLiteral("[GoodsName][GoodsName][GoodsName][GoodsName][GoodsName]"), 0, 0, 20);
    name.stretch = true;
    // The quantity fits on one line; it stretches only because its neighbour in the row does.
    ReportItem qty = text(QStringLiteral("[Quantity]"), 20, 0, 20);
    qty.stretch = true;
    data.items = {name, qty};
    // With a single band and two items the page holds nothing else: items 0 and 1 are the first
    // row, item 2 begins the second.
    t.bands = {data};
    auto l = lines(1, 2);
    const PreparedReport r = ReportEngine::prepare(t, {{QStringLiteral("Lines"), l.get()}}, {});
    const PreparedItem& first = r.pages[0].items[0];
    EXPECT_GT(first.lines.size(), 2);
    EXPECT_GT(first.rect.height(), 10);
    // Equal heights keep the borders of a row level even though just one cell needed the room.
    EXPECT_DOUBLE_EQ(r.pages[0].items[1].rect.height(), first.rect.height()) << "cells of a row grow together";
    // The next row starts below the grown one, keeping the band's space under its items.
    EXPECT_NEAR(r.pages[0].items[2].rect.top(), first.rect.bottom() + 1, 1e-6);
}

TEST(ReportEngine, UnknownNamesPrintEmptyAndAreListed)
{
    ReportTemplate t;
    ReportBand data = band(BandType::MasterData, QStringLiteral("Data"), 6, QStringLiteral("Lines"));
    // One known field is followed by a bare unknown name, an unknown field of a known data set and
    // an unknown data set. The bars show that each unknown leaves just its own place empty.
    data.items = {text(QStringLiteral("[GoodsName]|[Nope]|[Lines.\"缺少\"]|[Other.X]"), 0, 0, 150)};
    t.bands = {data};
    auto l = lines(1, 1);
    // The data set is offered as "lines" while the band asks for "Lines", so the lookup has to
    // ignore case.
    const PreparedReport r = ReportEngine::prepare(t, {{QStringLiteral("lines"), l.get()}}, {});
    EXPECT_EQ(r.pages[0].texts(), QStringList({QStringLiteral("商品1-1|||")}));
    // The names come sorted and without their quotes, not in the order of the text, where Nope
    // stands first.
    EXPECT_EQ(r.unresolved, QStringList({QStringLiteral("Lines.缺少"), QStringLiteral("Nope"), QStringLiteral("Other.X")}));
}

TEST(ReportEngine, MissingDataSetOfADataBandIsAnError)
{
    ReportTemplate t;
    // Unlike an unknown name in a text, this cannot be printed as empty: without its data set the
    // band has no rows to run over.
    t.bands = {band(BandType::MasterData, QStringLiteral("Data"), 6, QStringLiteral("Rprintdlt"))};
    try {
        ReportEngine::prepare(t, {}, {});
        FAIL();
    } catch (const sys::Error& e) {
        // The message has to carry the name, since that is what tells the user which data set the
        // template wanted.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Rprintdlt"))) << e.message().toStdString();
    }
}

TEST(ReportEngine, EmptyDataSetStillPrintsHeadersAndTotals)
{
    ReportTemplate t = billTemplate();
    auto b = bills(0);
    auto l = lines(0, 0);
    // No variables are passed either, so the title's name stays unresolved; that must not stop the
    // report.
    const PreparedReport r = ReportEngine::prepare(t, {{QStringLiteral("Bills"), b.get()}, {QStringLiteral("Lines"), l.get()}}, {});
    ASSERT_EQ(r.pageCount(), 1);
    // A sum over no rows is zero and goes through the number format, so it prints 0.00 and not an
    // empty text.
    EXPECT_TRUE(r.pages[0].texts().contains(QStringLiteral("总计:0.00")));
}

TEST(ReportEngine, ExpressionsAndFormats)
{
    // Division by zero prints empty, a string plus a number joins them, a doubled opening bracket
    // stands for a plain one, and a closing bracket inside quotes does not end the expression. A
    // date without a format prints as year-month-day.
    const struct {
        const char* text;
        const char* format;
        const char* expected;
    } cases[] = {
        {"[1+2*3]", "", "7"},
        {"[(1+2)*3]", "", "9"},
        {"[10/4]", "0.00", "2.50"},
        {"[10/0]", "", ""},
        {"['a'+'b'+1]", "", "ab1"},
        {"[-Quantity]", "", "-1"},
        {"[IIF(Quantity>0, '有', '无')]", "", "有"},
        {"[FORMATFLOAT('#,##0.00', 1234.5)]", "", "1,234.50"},
        {"[FORMATDATETIME('yyyy年mm月dd日', D)]", "", "2024年03月01日"},
        {"[D]", "", "2024-03-01"},
        {"[D]", "yyyy/mm/dd", "2024/03/01"},
        {"[Sums]", "0.000", "1.500"},
        {"[[不是表达式]", "", "[不是表达式]"},
        {"['包含]的文字']", "", "包含]的文字"},
    };
    for (const auto& c : cases) {
        ReportTemplate t;
        ReportBand data = band(BandType::MasterData, QStringLiteral("Data"), 6, QStringLiteral("L"));
        ReportItem i = text(QString::fromUtf8(c.text), 0, 0, 150);
        i.format = QString::fromUtf8(c.format);
        data.items = {i};
        t.bands = {data};
        // A single row makes the band print once, so item 0 is the case's result. Quantity is 1,
        // which gives -1 when negated and makes the IIF condition true.
        auto l = makeDataSet(QStringLiteral("L"),
                             {{QStringLiteral("Quantity"), db::FieldType::Integer}, {QStringLiteral("Sums"), db::FieldType::Float},
                              {QStringLiteral("D"), db::FieldType::DateTime}},
                             {{1, 1.5, QDate(2024, 3, 1)}});
        const PreparedReport r = ReportEngine::prepare(t, {{QStringLiteral("L"), l.get()}}, {});
        const QString got = r.pages[0].items[0].text;
        EXPECT_EQ(got, QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST(ReportEngine, SyntaxErrorsNameTheBandAndTheFault)
{
    // In order: a missing operand, too many arguments, an unknown function, a sum within a sum, a
    // bracket and a quote left open, and two values with no operator between them.
    const char* bad[] = {"[1+]", "[SUM(1,2,3)]", "[UNKNOWNFN(1)]", "[SUM(SUM(Quantity))]", "[Quantity", "['open]", "[1 2]"};
    for (const char* b : bad) {
        ReportTemplate t;
        ReportBand data = band(BandType::MasterData, QStringLiteral("数据带"), 6);
        data.items = {text(QString::fromUtf8(b), 0, 0, 50)};
        t.bands = {data};
        try {
            // No data sets are passed, so the fault has to be found without reading a row.
            ReportEngine::prepare(t, {}, {});
            // ADD_FAILURE lets the loop go on to the remaining texts, where FAIL would leave the
            // test at the first one accepted.
            ADD_FAILURE() << b << " accepted";
        } catch (const sys::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("数据带"))) << e.message().toStdString();
        }
    }
}

} // namespace
