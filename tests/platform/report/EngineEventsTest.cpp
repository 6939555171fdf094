// The engine as a program drives it at run time: sub-details per master record (over a data set
// or fed by need-data), their headers, footers and groups, child bands, the before/after-print
// events with the print flag and band heights, forced pages, sums that follow a named master
// and start again after print, the program's own item layout, the function library, pages as
// they are finished, cancelling, export filters and the page file.

#include "ReportTestData.h"

#include "platform/report/ExportFilter.h"
#include "platform/report/Expression.h"
#include "platform/report/FunctionLibrary.h"
#include "platform/report/PageFile.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportEngine.h"
#include "platform/sys/Errors.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;
using namespace reporttest;

namespace {

// Adds a parent to what band() builds. The parent is given by the other band's name, so the
// strings in a template have to match exactly. The empty default data set suits headers, footers
// and child bands, and also a sub-detail whose records come from a needData hook.
ReportBand linked(BandType type, const QString& name, const QString& parent, double height = 6,
                  const QString& dataSet = {})
{
    ReportBand b = band(type, name, height, dataSet);
    b.parent = parent;
    return b;
}

// Bills as the master; each bill's lines as a sub-detail grouped by storage, with a header, a
// group footer summing the group, and a footer whose sum follows the sub-detail and starts
// again after it printed.
ReportTemplate subDetailTemplate()
{
    ReportTemplate t;
    t.page.height = 200;
    ReportBand master = band(BandType::MasterData, QStringLiteral("Master"), 6, QStringLiteral("Bills"));
    master.items.append(text(QStringLiteral("单号:[BillNo]"), 0, 0, 60));
    ReportBand sub = linked(BandType::SubDetail, QStringLiteral("Lines"), QStringLiteral("Master"), 5, QStringLiteral("Lines"));
    sub.items.append(text(QStringLiteral("[LINE#].[GoodsName]"), 10, 0, 60));
    ReportBand head = linked(BandType::SubDetailHeader, QStringLiteral("LinesHead"), QStringLiteral("Lines"));
    head.items.append(text(QStringLiteral("明细"), 10, 0, 60));
    // The chain of parents runs from inside to outside: the group header names the sub-detail, and
    // the group footer below names the group header, not the sub-detail. The condition is an
    // expression on the sub-detail's record; a new value of Storage closes the running group and
    // opens the next.
    ReportBand group = linked(BandType::SubDetailGroupHeader, QStringLiteral("ByStorage"), QStringLiteral("Lines"));
    group.condition = QStringLiteral("Storage");
    group.items.append(text(QStringLiteral("仓库:[Storage]"), 5, 0, 60));
    ReportBand groupFoot = linked(BandType::SubDetailGroupFooter, QStringLiteral("ByStorageEnd"), QStringLiteral("ByStorage"));
    // No aggregateMaster is set here, so this sum covers the group just ended: with the four lines
    // of the test it gives 3 for the first storage and 7 for the second.
    groupFoot.items.append(text(QStringLiteral("小计:[SUM(Quantity)]"), 5, 0, 60));
    ReportBand foot = linked(BandType::SubDetailFooter, QStringLiteral("LinesFoot"), QStringLiteral("Lines"));
    ReportItem total = text(QStringLiteral("合计:[SUM(Sums)]"), 5, 0, 60);
    // Names the band whose records feed the sum. The footer itself has no records, so the item
    // says which band it adds up.
    total.aggregateMaster = QStringLiteral("Lines");
    // Clears the sum once it is printed, which makes the second bill show 15 again. The running
    // item below has the same expression and master but no reset, so it goes from 15 to 30 over
    // two bills.
    total.resetAfterPrint = true;
    foot.items.append(total);
    ReportItem running = text(QStringLiteral("累计:[SUM(Sums)]"), 80, 0, 60);
    running.aggregateMaster = QStringLiteral("Lines");
    foot.items.append(running);
    // The list order is not the print order: the header stands after its sub-detail here, yet the
    // test expects it above the rows. Type and parent decide the place.
    t.bands = {master, sub, head, group, groupFoot, foot};
    return t;
}

// Compares the complete text sequence, so a band that is missing, doubled or out of order fails
// the test as surely as a wrong sum.
TEST(EngineEvents, SubDetailsRunPerMasterRecordWithGroupsAndSumsThatFollowTheirMaster)
{
    auto b = bills(2);
    auto l = lines(1, 4); // the sub-detail has no link: every bill lists the same four lines
    const PreparedReport r = ReportEngine::prepare(subDetailTemplate(), {{QStringLiteral("Bills"), b.get()},
                                                                         {QStringLiteral("Lines"), l.get()}},
                                                   {});
    // The part that is the same under both bills. LINE# counts on through the groups (3 and 4 in
    // the second storage) but starts at 1 again for the next bill. The running sum is left out
    // because it differs from bill to bill.
    const QStringList perBill = {QStringLiteral("明细"),    QStringLiteral("仓库:一号仓"), QStringLiteral("1.商品1-1"),
                                 QStringLiteral("2.商品1-2"), QStringLiteral("小计:3"),      QStringLiteral("仓库:二号仓"),
                                 QStringLiteral("3.商品1-3"), QStringLiteral("4.商品1-4"), QStringLiteral("小计:7"),
                                 QStringLiteral("合计:15")};
    QStringList expected = {QStringLiteral("单号:JH-001")};
    expected += perBill;
    expected << QStringLiteral("累计:15") << QStringLiteral("单号:JH-002") << perBill << QStringLiteral("累计:30");
    EXPECT_EQ(r.texts(), expected);
}

// A sub-detail without a data set, fed by need-data, whose header and footer stay out when it
// has no record; the events see the print flag, change heights and force pages.
struct FedRun {
    // How many records the needData hook hands out before it reports the end.
    int wanted = 0;
    // Counts calls of the hook, not records: the call that is refused raises it too.
    int given = 0;
    QStringList events;
};

ReportTemplate fedTemplate(bool printIfEmpty)
{
    ReportTemplate t;
    t.page.height = 60; // 40 mm between the margins
    ReportBand master = band(BandType::MasterData, QStringLiteral("Master"), 5, QStringLiteral("Bills"));
    master.items.append(text(QStringLiteral("[BillNo]"), 0, 0, 60));
    // No data set is passed, so the rows of this band depend on the needData hook registered under
    // the name Fed.
    ReportBand fed = linked(BandType::SubDetail, QStringLiteral("Fed"), QStringLiteral("Master"), 5);
    fed.printIfEmpty = printIfEmpty;
    fed.items.append(text(QStringLiteral("行[LINE#]"), 10, 0, 40));
    ReportBand head = linked(BandType::SubDetailHeader, QStringLiteral("FedHead"), QStringLiteral("Fed"), 5);
    head.items.append(text(QStringLiteral("头"), 10, 0, 40));
    ReportBand foot = linked(BandType::SubDetailFooter, QStringLiteral("FedFoot"), QStringLiteral("Fed"), 5);
    foot.items.append(text(QStringLiteral("尾"), 10, 0, 40));
    t.bands = {master, fed, head, foot};
    return t;
}

// The bills alone, 5 mm a bill, on pages of 40 mm between the margins.
ReportTemplate billsOnly()
{
    // The flag passed here makes no difference, since the sub-detail it applies to is dropped in
    // the next line. What stays is the page height and the first band, the master; fedTemplate
    // must therefore keep the master first in its list.
    ReportTemplate t = fedTemplate(true);
    t.bands = {t.bands.first()};
    return t;
}

TEST(EngineEvents, NeedDataFeedsASubDetailAndAnEmptyOneMayLeaveOutItsHeaderAndFooter)
{
    // The flag matters just for the cases without records: with two records both settings print
    // the header and footer, with none the flag decides whether they appear under the bill.
    struct Case {
        bool printIfEmpty;
        int records;
        QStringList texts;
    } cases[] = {
        {true, 2, {"JH-001", "头", "行1", "行2", "尾"}},
        {false, 2, {"JH-001", "头", "行1", "行2", "尾"}},
        {true, 0, {"JH-001", "头", "尾"}},
        {false, 0, {"JH-001"}},
    };
    for (const Case& c : cases) {
        auto b = bills(1);
        // A fresh counter for each case, because given is not set back anywhere. One bill is
        // enough here; a second bill would find the counter already past wanted and get no rows.
        FedRun run;
        run.wanted = c.records;
        ReportHooks hooks;
        // Returning true supplies one more record, false ends the sub-detail. With wanted = 2 the
        // comparisons are 0 < 2, 1 < 2 and 2 < 2, so two rows print and the third call stops. The
        // hook holds run by reference, so run has to outlive prepare().
        hooks.needData.insert(QStringLiteral("Fed"), [&run](ReportControl&) { return run.given++ < run.wanted; });
        const PreparedReport r = ReportEngine::prepare(fedTemplate(c.printIfEmpty), {{QStringLiteral("Bills"), b.get()}}, {}, hooks);
        EXPECT_EQ(r.texts(), c.texts) << c.printIfEmpty << " " << c.records;
    }
}

TEST(EngineEvents, BeforePrintDecidesPrintingAndHeightAndAfterPrintSeesTheFlag)
{
    auto b = bills(4);
    ReportTemplate t = billsOnly(); // the master alone, 5 mm high
    QList<bool> seen;
    ReportHooks hooks;
    int row = 0;
    // The hook is found by band name and runs before the band is placed, so the flag and height it
    // sets apply to the record at hand. The flag is written on each call, so the outcome does not
    // depend on what it held before.
    hooks.beforePrint.insert(QStringLiteral("Master"), [&row](BandPrint& p, ReportControl&) {
        ++row;
        p.print = row != 2;       // the second bill is left out
        if (row == 3) p.height = 12; // from the third on the band is 12 mm high
    });
    // The event also comes for the bill that was left out, with print false; that is why four
    // flags are seen for three printed texts.
    hooks.afterPrint.insert(QStringLiteral("Master"), [&seen](const BandPrint& p, ReportControl&) { seen.append(p.print); });
    const PreparedReport r = ReportEngine::prepare(t, {{QStringLiteral("Bills"), b.get()}}, {}, hooks);
    EXPECT_EQ(r.texts(), QStringList({"JH-001", "JH-003", "JH-004"}));
    EXPECT_EQ(seen, QList<bool>({true, false, true, true}));
    QList<double> tops;
    for (const PreparedItem& i : r.pages[0].items) tops.append(i.rect.top());
    // The first bill starts at the top margin of 10 mm. The second takes no space, so the third
    // begins at 10 + 5 = 15, and its changed height of 12 puts the fourth at 27.
    EXPECT_EQ(tops, QList<double>({10, 15, 27}));
}

TEST(EngineEvents, AForcedPageStartsOnTheNextBandButNeverLeavesAnEmptyPage)
{
    auto b = bills(3);
    ReportTemplate t = billsOnly();
    ReportBand header = band(BandType::PageHeader, QStringLiteral("Head"), 5);
    header.items.append(text(QStringLiteral("第[PAGE#]页"), 0, 0, 40));
    t.bands.append(header);
    // The page header was appended behind the master, so the bands are put in order again before
    // the template is used.
    t.sortBands();
    ReportHooks hooks;
    // Every bill forces a page before it, the first one too (on a page still empty).
    hooks.beforePrint.insert(QStringLiteral("Master"), [](BandPrint&, ReportControl& c) { c.forceNewPage(); });
    const PreparedReport r = ReportEngine::prepare(t, {{QStringLiteral("Bills"), b.get()}}, {}, hooks);
    // An ASSERT, since the loop below indexes the pages and must not run past the end.
    ASSERT_EQ(r.pageCount(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(r.pages[p].texts(), QStringList({QStringLiteral("第%1页").arg(p + 1), QStringLiteral("JH-00%1").arg(p + 1)}));
}

TEST(EngineEvents, ChildBandsFollowTheirParentEvenWhenTheParentDoesNotPrint)
{
    auto b = bills(2);
    ReportTemplate t;
    // A header of no height and without items; it serves as the anchor for the two child bands
    // hanging from it.
    ReportBand header = band(BandType::PageHeader, QStringLiteral("Head"), 0);
    ReportBand first = linked(BandType::Child, QStringLiteral("Span0"), QStringLiteral("Head"), 5);
    first.items.append(text(QStringLiteral("标题甲"), 0, 0, 40));
    // Hangs from Span0, not from the header. As Span0 is switched off by its event, the second
    // title can appear only if the engine walks on through a parent that did not print.
    ReportBand second = linked(BandType::Child, QStringLiteral("Span1"), QStringLiteral("Span0"), 5);
    second.items.append(text(QStringLiteral("标题乙"), 0, 0, 40));
    ReportBand master = band(BandType::MasterData, QStringLiteral("Master"), 5, QStringLiteral("Bills"));
    master.items.append(text(QStringLiteral("[BillNo]"), 0, 0, 40));
    ReportBand child = linked(BandType::Child, QStringLiteral("AfterBill"), QStringLiteral("Master"), 5);
    // The child has no data set of its own; its field is read from the bill just printed above it,
    // hence a different supplier after each bill.
    child.items.append(text(QStringLiteral("供应商:[Supplier]"), 0, 0, 40));
    t.bands = {header, first, second, master, child};
    ReportHooks hooks;
    // Picks which of the two titles prints: 1 lets Span1 through and holds Span0 back, 0 would do
    // the reverse.
    int shownSpan = 1;
    hooks.beforePrint.insert(QStringLiteral("Span0"), [&](BandPrint& p, ReportControl&) { p.print = shownSpan == 0; });
    hooks.beforePrint.insert(QStringLiteral("Span1"), [&](BandPrint& p, ReportControl&) { p.print = shownSpan == 1; });
    const PreparedReport r = ReportEngine::prepare(t, {{QStringLiteral("Bills"), b.get()}}, {}, hooks);
    EXPECT_EQ(r.texts(), QStringList({"标题乙", "JH-001", "供应商:供应商1", "JH-002", "供应商:供应商2"}));
}

TEST(EngineEvents, EventsSeeTheLastRecordAndHandOnProgressAndPages)
{
    auto b = bills(12);
    ReportTemplate t = billsOnly();
    QList<bool> last;
    QList<int> progress, pages;
    ReportHooks hooks;
    hooks.afterPrint.insert(QStringLiteral("Master"), [&](const BandPrint&, ReportControl& c) {
        // Appended before the progress is worked out, so last.size() already counts the current
        // bill.
        last.append(c.atLastRecord(QStringLiteral("Master")));
        // Multiplying before dividing keeps the integer arithmetic useful: the first bill gives
        // 100 / 12 = 8 and the twelfth 1200 / 12 = 100. Dividing first would give 0 until the last
        // bill.
        c.setProgress(int(last.size()) * 100 / 12);
    });
    hooks.progress = [&](int p) { progress.append(p); };
    // Page numbers handed to the hook start at 1, while the pages of the report are indexed from
    // 0.
    hooks.pageFinished = [&](const PreparedPage& page, int number) {
        pages.append(number);
        EXPECT_FALSE(page.items.isEmpty());
    };
    const PreparedReport r = ReportEngine::prepare(t, {{QStringLiteral("Bills"), b.get()}}, {}, hooks);
    EXPECT_EQ(r.pageCount(), 2); // eight 5 mm rows on a 40 mm page
    EXPECT_EQ(pages, QList<int>({1, 2}));
    // Count and position are checked together: one true among the twelve, and that one at the end.
    // A flag that is set too early or more than once would fail.
    EXPECT_EQ(last.count(true), 1);
    EXPECT_TRUE(last.last());
    EXPECT_EQ(progress.last(), 100);
}

TEST(EngineEvents, ACancelledRunKeepsTheFinishedPagesAndSaysSo)
{
    auto b = bills(40);
    ReportTemplate t = billsOnly();
    int finished = 0;
    ReportHooks hooks;
    hooks.pageFinished = [&](const PreparedPage&, int) { ++finished; };
    // Turns true once two pages are finished, so the request to stop arises in the middle of the
    // run. Uncut, 40 bills at eight a page would make five pages.
    hooks.cancelled = [&] { return finished >= 2; };
    const PreparedReport r = ReportEngine::prepare(t, {{QStringLiteral("Bills"), b.get()}}, {}, hooks);
    EXPECT_TRUE(r.cancelled);
    // The run does not break off at page two: a third page is still kept and also passed to
    // pageFinished, so both counts are 3. Callers have to expect a last page that may be partly
    // filled.
    EXPECT_EQ(r.pageCount(), 3);
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(r.pages[1].texts().first(), QStringLiteral("JH-009"));
}

TEST(EngineEvents, AProgramLaysOutItsOwnTextItems)
{
    auto b = bills(1);
    ReportTemplate t = billsOnly();
    ReportHooks hooks;
    // Receives the item with its text already evaluated: p.text is JH-001, not [BillNo]. It is cut
    // into JH- and 001, and after the hook returns true the prepared item carries these lines
    // unchanged.
    hooks.printItem = [](ItemPrint& p) {
        p.out.lines = {p.text.left(3), p.text.mid(3)};
        p.out.lineHeight = 2;
        p.out.placedText = true;
        p.out.textTop = 0.5;
        // The position is given relative to the band. The band sits at 10, 10 on the page, so 1, 2
        // becomes 11, 12 in the prepared item.
        p.out.textOuts.append({QPointF(1, 2), QStringLiteral("|") + p.text + QStringLiteral("|")});
        return true;
    };
    const PreparedReport r = ReportEngine::prepare(t, {{QStringLiteral("Bills"), b.get()}}, {}, hooks);
    const PreparedItem& i = r.pages[0].items[0];
    EXPECT_EQ(i.lines, QStringList({"JH-", "001"}));
    EXPECT_TRUE(i.placedText);
    // Export texts move with the band onto the page.
    EXPECT_EQ(i.textOuts[0].pos, QPointF(11, 12));
}

TEST(EngineEvents, TheFunctionLibraryKeepsTheFirstRegistrationOfAName)
{
    // Checks the number of arguments before it looks at the first, so a call without arguments
    // does not index an empty list. Bad input gives an error value instead of an exception, and
    // the report then prints nothing in its place.
    const auto twice = [](const QVariantList& args, EvalContext&) {
        if (args.size() != 1 || !Expression::isNumber(args[0])) return errorValue();
        return QVariant(args[0].toLongLong() * 2);
    };
    // Exists to be turned down. Had one of its registrations replaced TwiceOf, the first text
    // below would be 63 instead of 42.
    const auto thrice = [](const QVariantList& args, EvalContext&) { return QVariant(args.value(0).toLongLong() * 3); };
    EXPECT_TRUE(FunctionLibrary::add(QStringLiteral("TwiceOf"), QStringLiteral("TWICEOF(<N>)|两倍"), QStringLiteral("Test"),
                                     QStringLiteral("2N"), twice));
    // Names are compared without regard to case, so this is the same name as TwiceOf. The false
    // result reports the refusal and the first entry stays, as the description read back below
    // shows.
    EXPECT_FALSE(FunctionLibrary::add(QStringLiteral("TWICEOF"), QString(), QString(), QString(), thrice));
    // The engine's own function comes first: a program cannot replace it.
    EXPECT_FALSE(FunctionLibrary::add(QStringLiteral("formatdatetime"), QString(), QString(), QString(), thrice));
    EXPECT_FALSE(FunctionLibrary::add(QStringLiteral("Sum"), QString(), QString(), QString(), thrice));
    // Ignores its arguments, which allows the bare name SEVEN and the call SEVEN() in the same
    // expression.
    EXPECT_TRUE(FunctionLibrary::add(QStringLiteral("SEVEN"), QStringLiteral("SEVEN|七"), QStringLiteral("Test"),
                                     QStringLiteral("2"), [](const QVariantList&, EvalContext&) { return QVariant(7); }));
    const FunctionInfo* f = FunctionLibrary::find(QStringLiteral("twiceof"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->description, QStringLiteral("TWICEOF(<N>)|两倍"));

    auto b = bills(1);
    ReportTemplate t;
    ReportBand master = band(BandType::MasterData, QStringLiteral("Master"), 5, QStringLiteral("Bills"));
    // The second expression is 7 * 2 + 7 = 21. The angle brackets around the two faulty calls, one
    // with text and one with two arguments, make an empty result visible as <>. A date given as
    // text comes out of FORMATDATETIME unchanged, not in the requested pattern.
    for (const char* e : {"[TwiceOf(21)]", "[twiceof(SEVEN)+SEVEN()]", "<[TWICEOF('x')]>", "<[TwiceOf(1, 2)]>",
                          "[FORMATDATETIME('yyyy年', '2014-02-05')]", "[IF(2>1,'是','否')]"})
        master.items.append(text(QString::fromUtf8(e), 0, master.items.size() * 5, 60));
    // The six items stand 5 mm apart, the last starting at 25 mm, so the band is made higher than
    // the 5 mm it was built with.
    master.height = 40;
    t.bands = {master};
    const PreparedReport r = ReportEngine::prepare(t, {{QStringLiteral("Bills"), b.get()}}, {});
    EXPECT_EQ(r.texts(), QStringList({"42", "21", "<>", "<>", "2014-02-05", "是"}));
    // An unknown function is refused while parsing, before any record is read; wrong arguments to
    // a known one show up only as an empty value at evaluation.
    EXPECT_THROW(Expression::parse(QStringLiteral("NOSUCHFN(1)")), sys::Error);
}

// Records every call a filter gets.
class RecordingFilter : public ExportFilter {
public:
    QStringList calls;
    void start(double w, double h, const QFont& font) override
    {
        calls << QStringLiteral("start %1x%2 %3").arg(w).arg(h).arg(font.pointSizeF());
    }
    void newPage() override { calls << QStringLiteral("page"); }
    void textOut(double x, double y, Qt::Alignment, const QString& text) override
    {
        calls << QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(text);
    }
    void endPage() override { calls << QStringLiteral("end"); }
    void finish() override { calls << QStringLiteral("finish"); }
};

TEST(EngineEvents, ExportFiltersGetEveryTextAtItsPlaceInTenthsOfAMillimetreFromTheMargin)
{
    PreparedReport r;
    r.page.width = 100;
    r.page.height = 50;
    r.page.left = 4;
    r.fontSize = 12;
    PreparedPage page;
    PreparedItem plain;
    // Lengths are in millimetres and the left margin is 4, so x is (10 - 4) * 10 = 60. The first
    // line is at (20 + 1) * 10 = 210, from the top of the item plus textTop, and the second one
    // line height lower, at 250.
    plain.rect = QRectF(10, 20, 30, 10);
    plain.lines = {QStringLiteral("甲"), QStringLiteral("乙")};
    plain.lineHeight = 4;
    plain.placedText = true;
    plain.textTop = 1;
    PreparedItem boxed = plain;
    // Keeps the two lines copied from plain, yet the filter gets just the placed text: textOuts
    // take the place of the lines. Its position is already on the page, giving (5 - 4) * 10 = 10
    // and 6 * 10 = 60.
    boxed.textOuts = {{QPointF(5, 6), QStringLiteral("+--+")}};
    page.items = {plain, boxed};
    r.pages = {page};
    RecordingFilter f;
    ExportFilter::exportReport(r, f);
    EXPECT_EQ(f.calls, QStringList({"start 1000x500 12", "page", "60,210 甲", "60,250 乙", "10,60 +--+", "end", "finish"}));
}

TEST(EngineEvents, APageFileReadBackDrawsTheSamePagesAndItsHeaderGivesTheCount)
{
    auto b = bills(3);
    auto l = lines(1, 4);
    ReportTemplate t = subDetailTemplate();
    // The ellipse and the picture are added so that the file has to carry shapes, fill colours and
    // image data as well as text.
    ReportItem circle;
    circle.kind = ItemKind::Ellipse;
    circle.rect = QRectF(100, 0, 5, 5);
    circle.fill = Qt::yellow;
    t.bands[0].items.append(circle);
    ReportItem picture;
    picture.kind = ItemKind::Picture;
    picture.rect = QRectF(120, 0, 5, 5);
    picture.picture = QImage(8, 8, QImage::Format_RGB32);
    // A QImage made from a size has undefined pixels until it is filled.
    picture.picture.fill(Qt::red);
    t.bands[0].items.append(picture);
    // Leaves 60 mm between the margins. One bill with its lines needs 62 mm (6 + 6 + 2 * 22 + 6),
    // so three bills are sure to spread over several pages.
    t.page.height = 80;
    const PreparedReport r = ReportEngine::prepare(t, {{QStringLiteral("Bills"), b.get()}, {QStringLiteral("Lines"), l.get()}}, {});
    ASSERT_GE(r.pageCount(), 2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pages.QRP"));
    PageFile::write(r, path);
    EXPECT_EQ(PageFile::pageCount(path), r.pageCount());
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.read(PageFile::kHeaderSize).size(), PageFile::kHeaderSize);
    raw.close();
    const PreparedReport back = PageFile::read(path);
    ASSERT_EQ(back.pageCount(), r.pageCount());
    // Compares the drawn images, not the fields, so the test holds the file to what a reader would
    // see.
    for (int p = 0; p < r.pageCount(); ++p)
        EXPECT_EQ(PageRenderer::renderImage(back.pages[p], 50), PageRenderer::renderImage(r.pages[p], 50)) << p;

    // A missing file, another kind of file and a cut-off file are refused with the file's name.
    EXPECT_EQ(PageFile::pageCount(dir.filePath(QStringLiteral("none.QRP"))), -1);
    EXPECT_THROW(PageFile::read(dir.filePath(QStringLiteral("none.QRP"))), sys::Error);
    QFile other(dir.filePath(QStringLiteral("other.QRP")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(QByteArray(300, 'x'));
    // Closed before it is examined, so the buffered bytes are on disk when pageCount and read open
    // the file by name.
    other.close();
    EXPECT_EQ(PageFile::pageCount(other.fileName()), -1);
    EXPECT_THROW(PageFile::read(other.fileName()), sys::Error);
    // ReadWrite keeps the existing content, which WriteOnly would have cleared; the file is then
    // cut to half its length.
    ASSERT_TRUE(raw.open(QIODevice::ReadWrite));
    raw.resize(raw.size() / 2);
    raw.close();
    // Written out in place of EXPECT_THROW because the message is checked too: it has to name the
    // file.
    try {
        PageFile::read(path);
        ADD_FAILURE() << "a cut-off page file was read";
    } catch (const sys::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("pages.QRP"))) << e.message().toStdString();
    }
}

} // namespace
