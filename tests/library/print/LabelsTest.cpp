// The library's report labels with a fixed font metric (every ASCII character the same width,
// a Chinese one twice that): line breaking with and without word wrap, AutoSize, words wider
// than the label, vertical centring, text kept clear of frame lines, masks and the stored
// font size; and the text export filter over the labels' character boxes, against golden
// files.

#include "library/data/ComponentStream.h"
#include "library/print/reports/QvQrenh.h"
#include "library/print/reports/SQRAsciiExportFilter.h"
#include "platform/report/FunctionLibrary.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Gbk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using qv::TsQRExpr;
using qv::TsQRLabel;

class FixedMetrics : public qv::LabelMetrics {
public:
    FixedMetrics(double charWidth, double height) : m_width(charWidth), m_height(height) {}
    double textWidth(const QString& text, const QFont&) const override { return gbk::byteLength(text) * m_width; }
    double textHeight(const QFont&) const override { return m_height; }

private:
    double m_width, m_height;
};

// A run without data: the labels need nothing of the engine but their own text.
class NoRun : public report::ReportControl {
public:
    int pageNumber() const override { return 1; }
    void forceNewPage() override {}
    bool atLastRecord(const QString&) const override { return false; }
    int currentRow(const QString&) const override { return -1; }
    double bandHeight(const QString&) const override { return 0; }
    void setBandHeight(const QString&, double) override {}
    void setProgress(int) override {}
};

report::PreparedItem print(qv::TsQRCustomLabel& label, const qv::LabelMetrics& metrics, bool textMode = false,
                           const QVariant& value = QVariant())
{
    NoRun run;
    const report::ReportItem item = label.ToItem();
    report::PreparedItem out;
    report::ItemPrint p{item, QString(), value, out, run};
    label.Print(p, textMode, metrics);
    return out;
}

TEST(Labels, LinesBreakAtBlanksAndDashesAndLongWordsAreCut)
{
    const FixedMetrics metrics(1, 4); // 1 mm a character
    const struct {
        const char* text;
        double width;
        bool wordWrap;
        QStringList lines;
    } cases[] = {
        {"aaa bbb ccc", 10, true, {"aaa bbb ", "ccc"}},
        {"ab-cd", 3, true, {"ab-", "cd"}},
        {"ab\r\ncd", 10, true, {"ab", "cd"}},
        // A word too wide for an empty line keeps what fits (narrower than the label) and loses
        // the rest; the piece's last line is still added, empty.
        {"abcdefgh", 5, true, {"abcd", ""}},
        // After other words it starts a line of its own, cut to the label's width.
        {"ab cdefgh", 5, true, {"ab ", "cdefg", ""}},
        // Chinese characters are never cut in half.
        {"中文字", 5, true, {"中文", ""}},
        // Without word wrap a word that does not fit is dropped; the words after it go on.
        {"aaa bbb ccc ddd", 10, false, {"aaa bbb ", "ddd"}},
        {"ab", 10, false, {"ab"}},
        {"", 10, true, {""}},
    };
    for (const auto& c : cases) {
        TsQRLabel label(QStringLiteral("L"));
        label.AutoSize = false;
        label.WordWrap = c.wordWrap;
        label.Rect = QRectF(0, 0, c.width, 20);
        label.SetCaption(QString::fromUtf8(c.text));
        label.FormatLines(metrics);
        EXPECT_EQ(label.FormattedLines(), c.lines) << c.text;
    }
}

TEST(Labels, AutoSizeFitsTheBoxToTheTextKeepingItsAnchor)
{
    const FixedMetrics metrics(1, 4);
    const struct {
        Qt::Alignment alignment;
        bool framed;
        QRectF box;
    } cases[] = {
        {Qt::AlignLeft, false, QRectF(10, 0, 11, 4 + 25.4 / 96)},
        {Qt::AlignRight, false, QRectF(19, 0, 11, 4 + 25.4 / 96)},   // the right edge stays at 30
        {Qt::AlignHCenter, false, QRectF(14.5, 0, 11, 4 + 25.4 / 96)}, // the centre stays at 20
        {Qt::AlignLeft, true, QRectF(10, 0, 11 + 2 * 25.4 / 72, 4 + 25.4 / 96)},
    };
    for (const auto& c : cases) {
        TsQRLabel label(QStringLiteral("L"));
        label.Rect = QRectF(10, 0, 20, 2);
        label.Alignment = c.alignment;
        label.Frame.DrawLeft = label.Frame.DrawRight = c.framed;
        label.SetCaption(QStringLiteral("aaa bbb ccc"));
        label.FormatLines(metrics);
        EXPECT_EQ(label.FormattedLines(), QStringList{QStringLiteral("aaa bbb ccc")});
        EXPECT_NEAR(label.Rect.left(), c.box.left(), 1e-9) << int(c.alignment);
        EXPECT_NEAR(label.Rect.width(), c.box.width(), 1e-9) << int(c.alignment);
        EXPECT_NEAR(label.Rect.height(), c.box.height(), 1e-9) << int(c.alignment);
    }
}

TEST(Labels, LinesAreCentredInTheirBoxAndKeptClearOfTheFrame)
{
    const FixedMetrics metrics(1, 4);
    const struct {
        Qt::Alignment alignment;
        bool frame;
        double textTop, textLeft, textRight;
    } cases[] = {
        // Two lines in a box three lines high: half a line below the top.
        {Qt::AlignLeft, false, 2, 0, 0},
        // A top frame line moves the text down by its width (1 point, 0.4 mm).
        {Qt::AlignLeft, true, 2.4, 0.7, 0},
        {Qt::AlignRight, true, 2.4, 0, 1.1},
        {Qt::AlignHCenter, true, 2.4, 0, 0},
    };
    for (const auto& c : cases) {
        TsQRLabel label(QStringLiteral("L"));
        label.AutoSize = false;
        label.Alignment = c.alignment;
        label.Rect = QRectF(0, 0, 4, 12);
        label.Frame.DrawLeft = label.Frame.DrawRight = label.Frame.DrawTop = label.Frame.DrawBottom = c.frame;
        label.SetCaption(QStringLiteral("ab cd"));
        const report::PreparedItem out = print(label, metrics);
        EXPECT_EQ(out.lines, QStringList({QStringLiteral("ab "), QStringLiteral("cd")}));
        EXPECT_TRUE(out.placedText);
        EXPECT_DOUBLE_EQ(out.lineHeight, 4);
        EXPECT_NEAR(out.textTop, c.textTop, 1e-9) << int(c.alignment) << c.frame;
        EXPECT_DOUBLE_EQ(out.textLeft, c.textLeft);
        EXPECT_DOUBLE_EQ(out.textRight, c.textRight);
        EXPECT_EQ(out.borders, c.frame ? int(report::AllBorders) : 0);
    }
    TsQRLabel label(QStringLiteral("L"));
    label.AutoSize = false;
    label.Rect = QRectF(0, 0, 4, 5);
    label.SetCaption(QStringLiteral("ab cd ef"));
    // Lines that start below the box are not printed.
    EXPECT_EQ(print(label, metrics).lines, QStringList({QStringLiteral("ab "), QStringLiteral("cd ")}));
}

TEST(Labels, ExpressionsWriteTheirValueThroughTheMask)
{
    const struct {
        QVariant value;
        const char* mask;
        const char* text;
    } cases[] = {
        {1234.5, "#,##0.00", "1,234.50"},
        {qlonglong(7), "0.00", "7.00"},
        {2.5, "", "2.5"},
        {QStringLiteral(" 12.5 "), "0.00", " 12.50 "},
        {QStringLiteral("1,234"), "0.00", "1,234"},
        // A text that is no number prints as it stands instead of stopping the report.
        {QStringLiteral("合计"), "0.00", "合计"},
        {QStringLiteral("abc"), "", "abc"},
        {true, "", "True"},
        {report::errorValue(QStringLiteral("数据类型必须为整数或浮点数")), "0.00", "数据类型必须为整数或浮点数"},
        {QVariant(), "0.00", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TsQRExpr::FormatValue(c.value, QString::fromLatin1(c.mask)), QString::fromUtf8(c.text)) << c.text;
    TsQRExpr expr(QStringLiteral("E"));
    EXPECT_EQ(expr.Caption(), QStringLiteral("(none)"));
    expr.Expression = QStringLiteral("SUM(Sums)");
    expr.Master = QStringLiteral("Data");
    expr.ResetAfterPrint = true;
    const report::ReportItem item = expr.ToItem();
    EXPECT_EQ(item.text, QStringLiteral("[SUM(Sums)]"));
    EXPECT_EQ(item.aggregateMaster, QStringLiteral("Data"));
    EXPECT_TRUE(item.resetAfterPrint);
}

TEST(Labels, TheFontSizeIsStoredInPointsAndAFixedCaptionFollowsTheName)
{
    TsQRLabel label(QStringLiteral("Label1"));
    label.Font.setPointSize(12);
    QByteArray stored;
    qv::TQvValueWriter writer(stored);
    label.WriteFontSize(writer);
    // Another screen gives the font a pixel size; the stored points win when read back.
    TsQRLabel other(QStringLiteral("Label2"));
    other.Font.setPixelSize(30);
    qv::TQvValueReader reader(stored);
    other.ReadFontSize(reader);
    EXPECT_EQ(other.Font.pointSize(), 12);

    label.SetName(QStringLiteral("Title"));
    EXPECT_EQ(label.Caption(), QStringLiteral("Title"));
    label.SetCaption(QStringLiteral("商品[编码]"));
    label.SetName(QStringLiteral("Other"));
    EXPECT_EQ(label.Caption(), QStringLiteral("商品[编码]"));
    // The caption is a fixed text, never an expression.
    EXPECT_EQ(label.ToItem().text, QStringLiteral("商品[[编码]"));
}

// --- the text export ---

// 9-point font: a text line and a column of the filter are 3.175 mm and 1.868 mm; the metric
// gives "X" the same width so that boxes and columns agree.
const FixedMetrics kText(1.9, 3.175);

QString golden(const QString& name)
{
    return QStringLiteral(VELMO_GOLDEN "/") + name;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::unique_ptr<TsQRLabel> cell(const QString& text, double left, double width, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto label = std::make_unique<TsQRLabel>(QStringLiteral("C"));
    label->AutoSize = false;
    label->Alignment = alignment;
    label->Rect = QRectF(left, 0, width, 4.8);
    label->Frame.DrawLeft = label->Frame.DrawRight = label->Frame.DrawTop = label->Frame.DrawBottom = true;
    label->SetCaption(text);
    return label;
}

// Exports one page holding the labels through the filter; returns the file's bytes.
QByteArray exportPage(const QList<TsQRLabel*>& labels)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    report::PreparedReport r;
    r.page.left = 0; // the labels stand at their places within the band
    report::PreparedPage page;
    for (TsQRLabel* l : labels) page.items.append(print(*l, kText, true));
    r.pages = {page};
    qv::TsQRAsciiExportFilter filter(path);
    report::ExportFilter::exportReport(r, filter);
    return readAll(path);
}

TEST(TextExport, PagesOfBoxesMatchTheGoldenFiles)
{
    auto one = cell(QStringLiteral("abc"), 0, 9.5);
    auto left = cell(QStringLiteral("abc"), 0, 9.5);
    auto right = cell(QStringLiteral("de"), 9.5, 9.5, Qt::AlignRight);
    auto money = cell(QStringLiteral("￥5"), 0, 15.2);
    // Four Chinese characters whose second bytes lie in 0x40-0x4F, in a box of nine bytes: the
    // text is cut after the third whole character, not inside the fourth.
    auto cut = cell(QStringLiteral("珺旻昇頔"), 0, 17.1);
    const struct {
        const char* file;
        QList<TsQRLabel*> labels;
    } cases[] = {
        {"cell.txt", {one.get()}},
        {"twocells.txt", {left.get(), right.get()}},
        {"yuan.txt", {money.get()}},
        {"cut.txt", {cut.get()}},
    };
    for (const auto& c : cases) {
        const QByteArray written = exportPage(c.labels);
        const QByteArray expected = readAll(golden(QString::fromLatin1(c.file)));
        if (qEnvironmentVariableIsSet("VELMO_WRITE_GOLDEN")) {
            QFile out(golden(QString::fromLatin1(c.file)));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(written);
        }
        EXPECT_EQ(gbk::decode(written).toStdString(), gbk::decode(expected).toStdString()) << c.file;
        EXPECT_EQ(written, expected) << c.file;
    }
}

TEST(TextExport, TheCornersBarsAndSharedBarOfTheBoxes)
{
    auto one = cell(QStringLiteral("abc"), 0, 9.5);
    const QStringList lines = gbk::decode(exportPage({one.get()})).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(u'┌') && lines[0].endsWith(u'┐')) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("│abc│"));
    EXPECT_TRUE(lines[2].startsWith(u'└') && lines[2].endsWith(u'┘')) << lines[2].toStdString();
    // Before the edge pass the top line is the box's width plus one in dashes.
    EXPECT_EQ(qv::TsQRAsciiExportFilter::DrawBoxes({"------", "|abc|"}).first(),
              gbk::encode(QStringLiteral("┌-─┐")));

    auto left = cell(QStringLiteral("abc"), 0, 9.5);
    auto right = cell(QStringLiteral("de"), 9.5, 9.5, Qt::AlignRight);
    const QStringList two = gbk::decode(exportPage({left.get(), right.get()})).split(QStringLiteral("\r\n"));
    EXPECT_EQ(two[1], QStringLiteral("│abc │ de│"));
    EXPECT_EQ(two[0].count(u'┬'), 1) << two[0].toStdString();
}

TEST(TextExport, AnEmptyPageWritesNothingAndAFileThatCannotBeMadeIsReported)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.txt"));
    report::PreparedReport r;
    r.pages = {report::PreparedPage()};
    qv::TsQRAsciiExportFilter filter(path);
    report::ExportFilter::exportReport(r, filter);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(readAll(path).size(), 0);

    qv::TsQRAsciiExportFilter missing(dir.filePath(QStringLiteral("no/such/dir/out.txt")));
    try {
        missing.start(2100, 2970, QFont());
        ADD_FAILURE() << "no error for a file that cannot be made";
    } catch (const sys::Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("生成文件:"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("出错！")));
    }
    // Lines far below the page's own length are kept.
    const QString deep = dir.filePath(QStringLiteral("deep.txt"));
    qv::TsQRAsciiExportFilter tall(deep);
    tall.start(2100, 2970, QFont());
    tall.newPage();
    tall.textOut(0, 0, Qt::AlignLeft, QStringLiteral("第一行"));
    tall.textOut(0, 31.75 * 300, Qt::AlignLeft, QStringLiteral("第三百行"));
    tall.endPage();
    tall.finish();
    EXPECT_EQ(gbk::decode(readAll(deep)), QStringLiteral("第一行\r\n第三百行\r\n \r\n \r\n"));
}

} // namespace
