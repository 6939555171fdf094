// The grid print engine over a data grid on a real account set: the bands it builds (head and
// foot lines, column layout, zoom and span pages, landscape for the report alone) and the pages
// it prepares (rows per page with blank filler rows, page and total sums, page numbers per span
// read back from a PDF by pdftotext), the PAGECOUNT pre-pass, the busy flag that keeps a second
// preview out, and the preview and print paths a user takes.

#include "library/grids/QvDBGrid.h"
#include "library/print/preview/FrmNetScapePreview.h"
#include "library/print/engine/PrintGridState.h"
#include "library/print/preview/PrintProgressForm.h"
#include "library/print/preview/QRPrinter.h"
#include "library/print/engine/QvPrintGrid.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/sys/Gbk.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestInstallation.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using qv::TQvPrintGrid;

// Pixels of a millimetre box as the builder measured it.
double px(double mm)
{
    // At 96 pixels to the inch, 25.4 mm give 96. The result is not rounded; spanCells() rounds it
    // before it compares.
    return mm / 25.4 * 96;
}

// A test fills the ledger, adds columns, sets the engine's options and then builds with
// SetPrepared(true). The options must be in place before that call, because the bands are made
// there, and SetPrepared(false) drops the report again so that the next build starts anew.
class PrintGridTest : public ::testing::Test, public test::AccountSetFixture {
protected:
    // The engine gets the grid while it still has no columns and no data source. Tests add both
    // later, so the engine has to read them when it builds.
    void SetUp() override { engine.SetDBGrid(&grid); }

    // Goods-ledger rows: bill i, quantity i, price 2.
    void fill(int rows)
    {
        // One transaction holds the whole batch, so a failing insert leaves no part of the rows
        // behind.
        db::Transaction tx(*db);
        db::Statement st(*db, "INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, InQty, Inprice, "
                              "InSum) VALUES ('2024-03-01', :b, '进货入仓', :g, :s, :q, 2, :m)");
        // Counting from 1 makes the sums easy to check: n rows give a quantity of n * (n + 1) / 2
        // and twice that as money. Twelve rows give 78 and 156.
        for (int i = 1; i <= rows; ++i) {
            // Bill numbers are padded to three digits (JH001) and goods numbers are not (SP1), so
            // the two columns can be told apart in the printed text.
            st.bind(":b", QStringLiteral("JH%1").arg(i, 3, 10, QLatin1Char('0')));
            st.bind(":g", QStringLiteral("SP%1").arg(i));
            // The integer division puts the smaller half first: of 3 rows, one goes to the first
            // store and two to the second.
            st.bind(":s", i <= rows / 2 ? QStringLiteral("总仓") : QStringLiteral("门市"));
            st.bind(":q", i);
            st.bind(":m", i * 2.0);
            st.execute();
        }
        tx.commit();
        // The page tests expect bill 1 on the first page and the last bill on the last one, so the
        // rows must come in the order they were inserted.
        q.setSql("SELECT BillNo, GoodsId, StorageNo, InQty, InSum FROM GsInOutDlt ORDER BY Id");
        q.open();
        grid.SetDataSource(&source);
    }

    void column(const char* field, const char* title, int width)
    {
        // Field names are plain ASCII, but titles hold Chinese text and must be read as UTF-8. The
        // width is in screen pixels.
        qv::TQvColumn* c = grid.Columns()->Add();
        c->SetFieldName(QString::fromLatin1(field));
        c->Title()->SetCaption(QString::fromUtf8(title));
        c->SetWidth(width);
    }

    // A custom page whose printable width is `width` pixels and whose length is `length` mm.
    void page(int width, double length = 297)
    {
        engine.Page.SetPaperSize(qv::TQRPaperSize::Custom);
        // The margins are added on top, so the columns have exactly `width` pixels to share: 400
        // pixels are 105.83 mm, and the paper is wider than that by both margins.
        engine.Page.SetWidth(width * 25.4 / 96 + engine.Page.LeftMargin() + engine.Page.RightMargin());
        engine.Page.SetLength(length);
        // Left on, a table too wide for the page could turn it to landscape, and the tests that
        // expect span pages would find fewer of them.
        engine.AutoPageVertToHorz = false;
    }

    // The data cells of each span pass: (left, width) in pixels.
    QList<QList<std::pair<int, int>>> spanCells()
    {
        QList<QList<std::pair<int, int>>> out;
        for (const qv::GridBand& b : engine.Report()->bands()) {
            // Detail bands without a data set bring no ledger rows, so they are passed over. What
            // remains is one entry for each span pass, in the order of printing.
            if (b.band.type != report::BandType::SubDetail || b.band.dataSet.isEmpty()) continue;
            QList<std::pair<int, int>> cells;
            // The rectangles are in millimetres, so the way back to pixels leaves small fractions.
            // Rounding makes them comparable with whole numbers.
            for (const qv::TsQRCustomLabel* l : b.labels)
                cells.append({int(std::lround(px(l->Rect.left()))), int(std::lround(px(l->Rect.width())))});
            out.append(cells);
        }
        return out;
    }

    // The report's pages as the printer object makes them.
    report::PreparedReport generated()
    {
        // The report has to exist while Generate() walks through it. The finished pages belong to
        // the printer object, so they can still be read after the report is dropped.
        engine.SetPrepared(true);
        // This is an EXPECT because gtest's ASSERT macros return without a value and so cannot
        // stand in a function that returns one.
        EXPECT_TRUE(engine.Prepared());
        qv::TQRPrinter printer;
        engine.Generate(printer);
        engine.SetPrepared(false);
        return printer.Pages();
    }

    // The report's pages made and printed into a PDF, read back page by page by pdftotext.
    QStringList pdfPages()
    {
        engine.SetPrepared(true);
        EXPECT_TRUE(engine.Prepared());
        qv::TQRPrinter printer;
        const QString pdf = dir.filePath(QStringLiteral("grid.pdf"));
        // Format and file name turn the printer into a PDF writer, so no real printer is needed.
        // The file lies in the fixture's temporary directory and goes away with it.
        printer.Printer().setOutputFormat(QPrinter::PdfFormat);
        printer.Printer().setOutputFileName(pdf);
        engine.Generate(printer);
        printer.Print();
        engine.SetPrepared(false);
        QProcess p;
        // With -layout the text keeps its place on the page, and the last "-" sends it to standard
        // output instead of a file.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        // pdftotext drops the blanks between Chinese characters and digits: compare without any.
        QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).remove(u' ').split(u'\f');
        // pdftotext ends a page with a form feed, the last one too, so the split leaves an empty
        // piece at the end. Without this step the page counts would be one too high.
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }

    QTemporaryDir dir;
    // The order of these members matters: the source points to the query, and the grid and engine
    // use the source. They are destroyed in reverse, so the engine goes first and the query last.
    // The database comes from the base class and outlives them.
    db::Query q{db.get()};
    db::DataSource source{&q};
    qv::TQvDBGrid grid;
    TQvPrintGrid engine;
};

TEST_F(PrintGridTest, HeadAndFootLinesSplitIntoLeftCentreAndRightLabels)
{
    fill(3);
    column("BillNo", "单号", 80);
    // Text before any mark goes left, as does text after <<. The mark || starts the centre part
    // and >> the right one. The labels come out as left, centre, right whatever the order in the
    // line, a repeated mark keeps its last text, and a line of blanks becomes the expression of a
    // single blank.
    const struct {
        const char* line;
        QList<std::pair<const char*, Qt::Alignment>> labels;
    } cases[] = {
        {"'甲'", {{"'甲'", Qt::AlignLeft}}},
        {"'左' || '中' >> '右'", {{"'左'", Qt::AlignLeft}, {"'中'", Qt::AlignHCenter}, {"'右'", Qt::AlignRight}}},
        {"||'中'", {{"'中'", Qt::AlignHCenter}}},
        {">>'右'<<'左'", {{"'左'", Qt::AlignLeft}, {"'右'", Qt::AlignRight}}},
        {"<<'一'<<'二'", {{"'二'", Qt::AlignLeft}}},
        {"   ", {{"' '", Qt::AlignLeft}}},
    };
    for (const auto& c : cases) {
        engine.PageHeadExpr = QStringList{QString::fromUtf8(c.line)};
        engine.SetPrepared(true);
        ASSERT_TRUE(engine.Prepared());
        const qv::GridBand* header = engine.Report()->pageHeader;
        // The sizes must agree before the loop below, which takes labels by index.
        ASSERT_EQ(header->labels.size(), c.labels.size()) << c.line;
        for (qsizetype i = 0; i < c.labels.size(); ++i) {
            // The band holds its labels by their base class; the expression and the sizing flags
            // belong to the derived one.
            auto* e = dynamic_cast<qv::TsQRExpr*>(header->labels[i]);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->Expression, QString::fromUtf8(c.labels[i].first)) << c.line;
            EXPECT_EQ(e->Alignment, c.labels[i].second) << c.line;
            EXPECT_TRUE(e->AutoSize && e->AlignToBand && !e->WordWrap);
        }
        // The band is as high as its line and 5 pixels more.
        EXPECT_EQ(header->height, int(std::lround(qv::ScreenMetrics::textHeight(engine.PageHeadFont))) + 1 + 5);
        // Dropping the report here makes the next case build its head band from the new line.
        engine.SetPrepared(false);
    }
}

TEST_F(PrintGridTest, AColumnsLayoutChoosesOrderAndWidthsFromTheGridsColumns)
{
    fill(3);
    column("BillNo", "单号", 80);
    column("InQty", "数量", 60);
    column("InSum", "金额", 60);
    // Without a layout the engine prints the visible columns, so hiding InSum leaves two.
    grid.Columns()->GetColumn(2)->SetVisible(false);
    EXPECT_EQ(engine.Columns().size(), 2);
    // The blanks around "InSum" are trimmed. An entry is dropped when its width is no number
    // (abc), zero or left out, or when its field is unknown (Nope); a bad width does not fall back
    // to the grid's 80 pixels. The lowercase billno gets no column either. Of seven entries two
    // remain, in the order of the layout.
    engine.ColumnsLayout = QStringList{QStringLiteral("InSum , 100"), QStringLiteral("BillNo,abc"),
                                       QStringLiteral("Nope,50"), QStringLiteral("InQty"), QStringLiteral("BillNo,0"),
                                       QStringLiteral("GoodsId,70"), QStringLiteral("billno,40")};
    const QList<TQvPrintGrid::Column> cols = engine.Columns();
    ASSERT_EQ(cols.size(), 2); // invisible InSum is printed; GoodsId is a field of the data set
    EXPECT_EQ(cols[0].fieldName, QStringLiteral("InSum"));
    EXPECT_EQ(cols[0].width, 100);
    EXPECT_EQ(cols[0].title, QStringLiteral("金额"));
    EXPECT_EQ(cols[1].fieldName, QStringLiteral("GoodsId"));
    EXPECT_EQ(cols[1].width, 70);
    // GoodsId has no grid column to take a title from, so the field name stands in for it.
    EXPECT_EQ(cols[1].title, QStringLiteral("GoodsId"));
    EXPECT_TRUE(TQvPrintGrid::ColumnsLayoutHint().startsWith(QStringLiteral("ColumnsLayout属性主要用于")));
}

TEST_F(PrintGridTest, ColumnsAreZoomedToThePageOrSplitIntoSpanPages)
{
    fill(3);
    // The page is 400 pixels wide. A cell is one pixel wider than its column, so neighbours share
    // a border line. Zooming 300 pixels to 400 turns 100 into 133. With one fixed column of 150,
    // each pass has room for one more, which is stretched to 250 except in the last pass.
    const struct {
        const char* name;
        QList<int> widths;
        int fixedCols;
        bool zoomToWidth;
        bool allowSpan;
        QList<QList<std::pair<int, int>>> spans;
    } cases[] = {
        {"all fit", {100, 100, 100}, 0, false, true, {{{0, 101}, {100, 101}, {200, 101}}}},
        {"zoom to page width", {100, 100, 100}, 0, true, true, {{{0, 134}, {133, 134}, {266, 134}}}},
        {"too wide with spans",
         {150, 150, 150, 150},
         1,
         false,
         true,
         {{{0, 151}, {150, 251}}, {{0, 151}, {150, 251}}, {{0, 151}, {150, 151}}}},
        {"too wide without spans", {150, 150, 150, 150}, 1, false, false, {{{0, 151}, {150, 251}}}},
        {"fixed columns alone too wide", {250, 250, 100}, 2, false, true, {{{0, 401}}, {{0, 251}, {250, 101}}}},
        {"one column too wide", {600, 100}, 0, false, true, {{{0, 401}}, {{0, 101}}}},
    };
    // A case takes as many of these as it has widths, at most four, and uses the names as titles
    // too.
    const char* fields[] = {"BillNo", "GoodsId", "StorageNo", "InQty"};
    for (const auto& c : cases) {
        // The grid is shared by the cases, so the columns of the one before must go first.
        grid.Columns()->Clear();
        for (qsizetype i = 0; i < c.widths.size(); ++i) column(fields[i], fields[i], c.widths[i]);
        page(400);
        engine.FixedCols = c.fixedCols;
        engine.ZoomToPageWidth = c.zoomToWidth;
        engine.AllowSpanPage = c.allowSpan;
        engine.SetPrepared(true);
        ASSERT_TRUE(engine.Prepared()) << c.name;
        // Two fixed columns of 250 do not fit into 400, so none is repeated: the first is
        // stretched to the full page, and the second follows with the third, 250 + 100. A single
        // column of 600 is cut to 400. With spans forbidden, the columns beyond the first pass are
        // not printed.
        EXPECT_EQ(spanCells(), c.spans) << c.name;
        // This count lives in the state shared by the print engines and leaves out the first pass:
        // three passes give 2.
        EXPECT_EQ(qv::PrintGrid().ExtraSpans, c.spans.size() - 1) << c.name;
        EXPECT_EQ(engine.FixedCols, c.fixedCols) << c.name; // restored after the build
        engine.SetPrepared(false);
    }
}

TEST_F(PrintGridTest, APortraitPageTurnsLandscapeOnlyInTheReport)
{
    fill(3);
    column("BillNo", "单号", 400);
    // 800 pixels are 211.7 mm, more than the 210 mm of the paper even before the margins are taken
    // off.
    column("GoodsId", "商品", 400); // 800 pixels: wider than A4 portrait, narrower than landscape
    engine.SetPrepared(true);
    ASSERT_TRUE(engine.Prepared());
    EXPECT_TRUE(engine.Report()->page.landscape);
    EXPECT_EQ(spanCells().size(), 1);
    // The turn is made in the report's own page. The engine's page keeps what the user set, so a
    // later build with narrower columns starts from portrait again.
    EXPECT_EQ(engine.Page.Orientation(), qv::TPrinterOrientation::poPortrait);
    EXPECT_DOUBLE_EQ(engine.Page.Width(), 210);
    engine.SetPrepared(false);
    engine.AutoPageVertToHorz = false;
    engine.SetPrepared(true);
    EXPECT_FALSE(engine.Report()->page.landscape);
    // With the turn switched off the same two columns no longer fit side by side, and each gets a
    // pass of its own.
    EXPECT_EQ(spanCells().size(), 2);
    engine.SetPrepared(false);
}

TEST_F(PrintGridTest, RowsPerPageCloseEachPageAndFillTheLastWithBlankRows)
{
    fill(12);
    column("BillNo", "单号", 100);
    column("InQty", "数量", 80);
    engine.RowsPerPage = 5;
    engine.SumTotalColumn = QStringList{QStringLiteral("BillNo,'合计'"), QStringLiteral("InQty,SUM(InQty)")};
    const report::PreparedReport r = generated();
    ASSERT_EQ(r.pageCount(), 3);
    // Twelve rows at five a page.
    const QList<int> rows = {5, 5, 2};
    for (int p = 0; p < 3; ++p) {
        const QStringList texts = r.pages[p].texts();
        EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral("^JH\\d+$"))).size(), rows[p]) << p;
        // The trailing blank belongs to the text. The page number is printed although the test
        // sets no PageFootExpr.
        EXPECT_TRUE(texts.contains(QStringLiteral("第 %1 页 ").arg(p + 1))) << texts.join(u'|').toStdString();
    }
    // The last page: two rows, two blank ruled rows (one row left for the total), the total.
    int blanks = 0;
    // Other items may hold a blank too, so a filler cell must also have borders and some height.
    // The total takes one of the five rows: 2 rows + 2 blanks + 1 total = 5.
    for (const report::PreparedItem& i : r.pages[2].items) blanks += i.text == u" " && i.borders != 0 && i.rect.height() > 1;
    EXPECT_EQ(blanks, 2 * 2); // two filler rows of two cells each
    EXPECT_TRUE(r.pages[2].texts().contains(QStringLiteral("78"))); // 1 + 2 + … + 12
    // The total belongs to the end of the report and must not appear on the first page.
    EXPECT_FALSE(r.pages[0].texts().contains(QStringLiteral("合计")));
    EXPECT_EQ(engine.RowsPerPage, 5);
}

TEST_F(PrintGridTest, PageSumsAddUpEachPageAndTheTotalAllOfThem)
{
    fill(9);
    column("BillNo", "单号", 100);
    column("InQty", "数量", 80);
    column("InSum", "金额", 80);
    engine.SumOnEachPage = true;
    engine.RowsPerPage = 4;
    // Page sum and total use the same SUM(InQty); the band it stands in decides what is added.
    // Rows 1 to 4 give 10 and 20, rows 5 to 8 give 26 and 52, row 9 gives 9 and 18, and the total
    // is 45 and 90. The first page still holds four rows, so its sum line is not counted among
    // them.
    engine.SumPageColumn = QStringList{QStringLiteral("BillNo,'本页小计'"), QStringLiteral("InQty,SUM(InQty)"),
                                       QStringLiteral("InSum,SUM(InSum)")};
    engine.SumTotalColumn = QStringList{QStringLiteral("BillNo,'合计'"), QStringLiteral("InQty,SUM(InQty)"),
                                        QStringLiteral("InSum,SUM(InSum)")};
    const report::PreparedReport r = generated();
    ASSERT_EQ(r.pageCount(), 3);
    // texts() is a list, so contains() compares whole cells: "9" does not match "90".
    const QStringList p1 = r.pages[0].texts(), p2 = r.pages[1].texts(), p3 = r.pages[2].texts();
    EXPECT_TRUE(p1.contains(QStringLiteral("本页小计")) && p1.contains(QStringLiteral("10")) && p1.contains(QStringLiteral("20")));
    EXPECT_TRUE(p2.contains(QStringLiteral("26")) && p2.contains(QStringLiteral("52"))) << p2.join(u'|').toStdString();
    EXPECT_TRUE(p3.contains(QStringLiteral("9")) && p3.contains(QStringLiteral("18"))) << p3.join(u'|').toStdString();
    EXPECT_TRUE(p3.contains(QStringLiteral("合计")) && p3.contains(QStringLiteral("45")) && p3.contains(QStringLiteral("90")));
}

TEST_F(PrintGridTest, PageNumbersCountWithinEachSpanPass)
{
    fill(6);
    column("BillNo", "单号", 300);
    column("GoodsId", "商品", 300);
    column("InQty", "数量", 300);
    // Two columns of 300 do not fit into 400, so there are three passes. Six rows at four a page
    // make two pages in each of them, six in all.
    page(400);
    engine.RowsPerPage = 4;
    engine.PageFootExpr = QStringList{QStringLiteral("'拼页'+SPANPAGENUM+'/'+SPANPAGECOUNT")};
    const QStringList pages = pdfPages();
    ASSERT_EQ(pages.size(), 6);
    // The pages of one pass come together before the next pass begins, and the page number starts
    // again at 1. From the second pass on, the number carries the continuation mark.
    const char* expected[] = {"第 1 页", "第 2 页", "第 1 页 (续页)", "第 2 页 (续页)", "第 1 页 (续页)", "第 2 页 (续页)"};
    for (int p = 0; p < 6; ++p) {
        EXPECT_TRUE(pages[p].contains(QString::fromUtf8(expected[p]).remove(u' '))) << p + 1 << ": " << pages[p].toStdString();
        // p / 2 + 1 turns the pages 0 to 5 into the passes 1, 1, 2, 2, 3, 3.
        EXPECT_TRUE(pages[p].contains(QStringLiteral("拼页%1/3").arg(p / 2 + 1))) << pages[p].toStdString();
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("JH001")) && !pages[0].contains(QStringLiteral("SP1")));
    // Page 3 is the second page of the second pass: rows 5 and 6 of the goods column, without the
    // bill column.
    EXPECT_TRUE(pages[3].contains(QStringLiteral("SP6")) && !pages[3].contains(QStringLiteral("JH006")));
}

TEST_F(PrintGridTest, PageCountStartsAPrePassAndSpanPageCountDoesNot)
{
    // PAGECOUNT is sought in the text in any case of letters. In the last line the first hit is
    // the tail of SPANPAGECOUNT, so the later PAGECOUNT is not noticed. No data is needed, since
    // nothing is built here.
    const struct {
        const char* line;
        bool prePass;
    } cases[] = {{"'共'+PAGECOUNT+'页'", true},
                 {"'共'+pagecount", true},
                 {"SPANPAGECOUNT", false},
                 {"'第'+PAGENUM+'页'", false},
                 {"SPANPAGECOUNT+PAGECOUNT", false}}; // only the first occurrence counts
    for (const auto& c : cases) {
        engine.PageFootExpr = QStringList{QString::fromUtf8(c.line)};
        EXPECT_EQ(engine.NeedsPageCount(), c.prePass) << c.line;
    }
    // With the foot empty, a pre-pass can come from the sum column alone.
    engine.PageFootExpr.clear();
    engine.SumTotalColumn = QStringList{QStringLiteral("InQty,PAGECOUNT")};
    EXPECT_TRUE(engine.NeedsPageCount());
}

TEST_F(PrintGridTest, ThePreviewShowsThePageCountOfThePrePassAndKeepsASecondOneOut)
{
    fill(12);
    column("BillNo", "单号", 100);
    engine.RowsPerPage = 5;
    engine.PageFootExpr = QStringList{QStringLiteral("'第'+PAGENUM+'页 共'+PAGECOUNT+'页'")};
    test::DialogScript script;
    QStringList seen;
    // The script must be set before PreviewOrPrint, because the handler runs while that call has
    // the preview open.
    script.dialog<qv::TfrmNetScapePreview>([&](qv::TfrmNetScapePreview& preview) {
        preview.StartGeneration();
        for (const report::PreparedPage& p : preview.Printer().Pages().pages) seen += p.texts().filter(QStringLiteral("共"));
        // The flag is in the shared state, not in one engine, which is how it can also stop
        // `other` below.
        EXPECT_TRUE(qv::PrintGrid().PrintBusy);
        // A second preview, of this engine or another, is kept out while this one runs.
        engine.PreviewOrPrint(true);
        TQvPrintGrid other;
        other.SetDBGrid(&grid);
        other.PreviewOrPrint(true);
        preview.btnCloseClick();
    });
    engine.PreviewOrPrint(true);
    // Page 1 already shows the total of 3, which is known only after a first run through the rows.
    EXPECT_EQ(seen, QStringList({QStringLiteral("第1页 共3页"), QStringLiteral("第2页 共3页"), QStringLiteral("第3页 共3页")}));
    EXPECT_FALSE(qv::PrintGrid().PrintBusy);
    EXPECT_FALSE(engine.Prepared());
    EXPECT_EQ(engine.RowsPerPage, 5);
    // Both runs went through the rows, so the query must be back on its first record with its
    // controls enabled, or the user's grid would be left elsewhere or frozen.
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_FALSE(q.controlsDisabled());
}

TEST_F(PrintGridTest, ComputedRowsPerPageHoldOnlyForThatRun)
{
    fill(40);
    column("BillNo", "单号", 100);
    column("InQty", "数量", 80);
    engine.SumOnEachPage = true;
    engine.SumPageColumn = QStringList{QStringLiteral("InQty,SUM(InQty)")};
    test::DialogScript script;
    // The computed value stands only while the run lasts, so it has to be read inside the dialog.
    int rowsInRun = 0;
    script.dialog<qv::TfrmNetScapePreview>([&](qv::TfrmNetScapePreview& preview) {
        rowsInRun = engine.RowsPerPage;
        preview.StartGeneration();
        EXPECT_GT(preview.Printer().PageCount(), 1);
        preview.btnCloseClick();
    });
    engine.PreviewOrPrint(true);
    EXPECT_GT(rowsInRun, 5);
    // 0 asks for the number to be computed. If the result stayed in the property, the next run
    // would take it as the user's own choice, even on another paper size.
    EXPECT_EQ(engine.RowsPerPage, 0);
}

TEST_F(PrintGridTest, AFaultyExpressionStopsTheBuildingWithItsMessage)
{
    fill(3);
    column("BillNo", "单号", 100);
    // The plus sign has no right operand, so the expression cannot be parsed.
    engine.PageFootExpr = QStringList{QStringLiteral("'第'+")};
    test::DialogScript script;
    script.answer(QMessageBox::Ok);
    engine.PreviewOrPrint(true);
    // The entry is read by index below, so there must be exactly one.
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].caption, QStringLiteral("错误"));
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("建立报表时，发生错误！"));
    // A failed build has to clear the busy flag as well, or no later preview would open.
    EXPECT_FALSE(qv::PrintGrid().PrintBusy);
    EXPECT_FALSE(engine.Prepared());
}

TEST_F(PrintGridTest, NothingToPrintShowsNothing)
{
    q.setSql("SELECT BillNo FROM GsInOutDlt");
    q.open(); // an empty ledger
    grid.SetDataSource(&source);
    column("BillNo", "单号", 100);
    test::DialogScript script;
    engine.PreviewOrPrint(true);
    engine.PreviewOrPrint(false);
    EXPECT_TRUE(script.shown().isEmpty());
    // An engine without a grid must also return quietly and leave the busy flag clear.
    TQvPrintGrid none;
    none.PreviewOrPrint(true);
    EXPECT_FALSE(qv::PrintGrid().PrintBusy);
}

TEST_F(PrintGridTest, TheTextExportWritesTheGridAsBoxesOfGbkText)
{
    fill(3);
    column("BillNo", "单号", 100);
    column("InQty", "数量", 60);
    // A file name of blanks must leave the engine fit for the real export that follows.
    engine.ExportToText(QStringLiteral("  "));
    const QString path = dir.filePath(QStringLiteral("grid.txt"));
    engine.ExportToText(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds GBK bytes with CR LF line ends, so it is decoded first and then split.
    const QStringList lines = gbk::decode(f.readAll()).split(QStringLiteral("\r\n"));
    const QString all = lines.join(u'\n');
    for (const char* text : {"单号", "数量", "JH001", "JH003", "第 1 页"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text << "\n" << all.toStdString();
    // The table is drawn with box characters: corners at its edges, crossings between its cells.
    EXPECT_TRUE(all.contains(u'┌') && all.contains(u'┐') && all.contains(u'│') && all.contains(u'┼')) << all.toStdString();
    // value(0) gives an empty string when no line matches, so the checks below fail instead of
    // reading past the list.
    const QString row = lines.filter(QStringLiteral("JH002")).value(0);
    EXPECT_TRUE(row.startsWith(u'│') && row.endsWith(u'│')) << row.toStdString();
    EXPECT_FALSE(engine.Prepared());
    // The export walks through the rows too and has to return the query to its first record.
    EXPECT_EQ(q.recNo(), 1);
}

TEST_F(PrintGridTest, PrintingWithoutPreviewGoesThroughTheProgressWindow)
{
    fill(30);
    column("BillNo", "单号", 100);
    // The test prepares the report itself instead of calling PreviewOrPrint, so that it can hand
    // over a printer that writes a PDF.
    engine.SetPrepared(true);
    qv::TQRPrinter printer;
    const QString pdf = dir.filePath(QStringLiteral("progress.pdf"));
    printer.Printer().setOutputFormat(QPrinter::PdfFormat);
    printer.Printer().setOutputFileName(pdf);
    // Bind comes before the window opens, since the form makes the pages of the report bound to
    // its printer.
    engine.Bind(printer);
    test::DialogScript script;
    QStringList info;
    bool closed = false;
    script.dialog<qv::TPrintProgressForm>([&](qv::TPrintProgressForm& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("正在打印..."));
        form.FormActivate(); // makes the pages and prints them
        EXPECT_TRUE(form.Printed());
        // The timer's method is called by hand, so the test does not wait. The first call shows
        // the progress and sets the half second; the second closes the window as accepted.
        form.Timer1Timer();
        info << form.Info->text();
        EXPECT_EQ(form.Timer1->interval(), 500);
        form.Timer1Timer(); // half a second later the window closes
        closed = form.result() == QDialog::Accepted;
    });
    // The scripted dialog is still unused after this call and is met by the next one.
    qv::PrintWithProgress(nullptr); // no report: no window
    qv::PrintWithProgress(&printer);
    // The report may go only now, since the window made its pages from it.
    engine.SetPrepared(false);
    EXPECT_EQ(info, QStringList{QStringLiteral("100 %")});
    EXPECT_TRUE(closed);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The first and the last of the 30 bills show that the print ran from end to end.
    EXPECT_TRUE(text.contains(QStringLiteral("JH001")) && text.contains(QStringLiteral("JH030"))) << text.toStdString();
}

} // namespace
