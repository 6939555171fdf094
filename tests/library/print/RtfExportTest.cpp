// The grid as RTF over a real account set: the document against a golden file (header, font and
// colour tables, row definitions, a page break every R rows, a second span, the final "}"), read
// back by unrtf with every cell text intact, names whose GBK bytes hold "\", "{" and "}"
// included; a grid without visible columns, a page too short for one row, and the paper sizes.

#include "library/grids/QvDBGrid.h"
#include "library/print/engine/QvPrintGrid.h"
#include "library/print/export/RtfWriter.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/sys/Gbk.h"
#include "tests/support/TestInstallation.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Names whose second GBK byte is "\" (抃), "{" (恵) or "}" (倉), and the three characters
// themselves in data.
const QStringList kGoods = {QStringLiteral("陈抃"), QStringLiteral("王恵"), QStringLiteral("张倉"),
                            QStringLiteral("A{1}\\B"), QStringLiteral("普通商品")};

class RtfExportTest : public ::testing::Test, public test::AccountSetFixture {
protected:
    void SetUp() override
    {
        db::Transaction tx(*db);
        db::Statement st(*db, "INSERT INTO GsInOutDlt (Dates, BillNo, GoodsId, InQty) VALUES ('2024-03-01', :b, :g, :q)");
        for (int i = 0; i < kGoods.size(); ++i) {
            st.bind(":b", QStringLiteral("JH%1").arg(i + 1, 3, 10, QLatin1Char('0')));
            st.bind(":g", kGoods[i]);
            st.bind(":q", i + 1);
            st.execute();
        }
        tx.commit();
        q.setSql("SELECT BillNo, GoodsId, InQty FROM GsInOutDlt ORDER BY Id");
        q.open();
        grid.SetDataSource(&source);
        column("BillNo", "单号", 100, Qt::AlignLeft);
        column("GoodsId", "商品", 150, Qt::AlignHCenter);
        column("InQty", "数量", 80, Qt::AlignRight);
        engine.SetDBGrid(&grid);
        engine.GridFootExpr = QStringList{QStringLiteral("第1页")};
        path = dir.filePath(QStringLiteral("grid.rtf"));
    }

    void column(const char* field, const char* title, int width, Qt::Alignment alignment)
    {
        qv::TQvColumn* c = grid.Columns()->Add();
        c->SetFieldName(QString::fromLatin1(field));
        c->Title()->SetCaption(QString::fromUtf8(title));
        c->SetWidth(width);
        c->SetAlignment(alignment);
    }

    // A custom page: `width` pixels between the margins (each 1 mm more than the page's own),
    // `length` mm long.
    void page(int width, double length)
    {
        engine.Page.SetPaperSize(qv::TQRPaperSize::Custom);
        engine.Page.SetWidth((width + 0.5) * 25.4 / 96 + engine.Page.LeftMargin() + engine.Page.RightMargin() + 2);
        engine.Page.SetLength(length);
    }

    QByteArray written()
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The document as unrtf reads it: the characters of its HTML output, tags left out.
    QString readBack()
    {
        QProcess p;
        p.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
        p.waitForFinished(30000);
        QString html = QString::fromUtf8(p.readAllStandardOutput());
        static const QRegularExpression entity(QStringLiteral("&#(\\d+);"));
        QString out;
        qsizetype last = 0;
        for (auto it = entity.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            out += html.mid(last, m.capturedStart() - last) + QChar(char16_t(m.captured(1).toInt()));
            last = m.capturedEnd();
        }
        out += html.mid(last);
        out.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
        return out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    }

    QTemporaryDir dir;
    QString path;
    db::Query q{db.get()};
    db::DataSource source{&q};
    qv::TQvDBGrid grid;
    qv::TQvPrintGrid engine;
};

// The font table and the font numbers depend on the fonts a machine has: the golden file has
// them taken out.
QString withoutFonts(const QByteArray& rtf)
{
    QString text = gbk::decode(rtf);
    text.replace(QRegularExpression(QStringLiteral("\\{\\\\fonttbl(\\{[^}]*\\})*\\}")), QStringLiteral("{\\fonttbl}"));
    text.replace(QRegularExpression(QStringLiteral("\\\\f\\d+")), QStringLiteral("\\f#"));
    return text;
}

TEST_F(RtfExportTest, TheDocumentMatchesItsGoldenFileAndReadsBackWithEveryText)
{
    page(260, 82); // the quantity column does not fit beside the others: a second span
    engine.FixedCols = 1;
    engine.PageTitle1 = QStringLiteral("商品明细{表}");
    engine.ExportToRtf(path);
    const QByteArray rtf = written();
    ASSERT_FALSE(rtf.isEmpty());
    const QString golden = QStringLiteral(VELMO_GOLDEN "/grid.rtf");
    if (qEnvironmentVariableIsSet("VELMO_WRITE_GOLDEN")) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(gbk::encode(withoutFonts(rtf)));
    }
    QFile expected(golden);
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(withoutFonts(rtf).toStdString(), gbk::decode(expected.readAll()).toStdString());
    EXPECT_TRUE(rtf.endsWith("}\r\n"));
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_FALSE(q.controlsDisabled());

    // The font table names every font the document uses, each face once, sorted.
    QStringList faces;
    for (const auto& [face, family] : engine.FontList()) faces << face;
    EXPECT_TRUE(faces.contains(QStringLiteral("宋体")));
    EXPECT_EQ(faces.removeDuplicates(), 0);

    const QString back = readBack();
    for (const QString& text : kGoods + QStringList{QStringLiteral("单号"), QStringLiteral("商品"), QStringLiteral("JH005"),
                                                    QStringLiteral("商品明细{表}")})
        EXPECT_TRUE(back.contains(text)) << text.toStdString() << "\n" << back.toStdString();
}

TEST_F(RtfExportTest, AGridWithoutVisibleColumnsWritesTheHeaderAndTheEnd)
{
    for (int i = 0; i < grid.Columns()->Count(); ++i) grid.Columns()->GetColumn(i)->SetVisible(false);
    engine.ExportToRtf(path);
    const QList<QByteArray> lines = written().split('\n');
    ASSERT_EQ(lines.size(), 6); // four lines, "}" and nothing after the last line end
    EXPECT_TRUE(lines[0].startsWith("{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052\\deftab720"));
    EXPECT_TRUE(lines[1].startsWith("{\\colortbl\\red0\\green0\\blue0;\\red128\\green0\\blue0;"));
    EXPECT_EQ(lines[2], "\\deflang2052\r");
    EXPECT_EQ(lines[3], "\\viewkind4\\uc1\r");
    EXPECT_EQ(lines[4], "}\r");
}

TEST_F(RtfExportTest, PaperSizesAndPagesOfOneRowWhenTheEstimateFindsNone)
{
    // A4 from the table: its size in twips and its number.
    engine.ExportToRtf(path);
    QByteArray rtf = written();
    EXPECT_TRUE(rtf.contains("\\paperh16838\\paperw11906\\psz9\\margl850\\margr850\\margt1134\\margb1134{\\fonttbl"));
    EXPECT_EQ(rtf.count("{\\page}"), 1);
    // A page too short for a row: one row a page; a custom page writes no paper size.
    page(600, 20);
    engine.ExportToRtf(path);
    rtf = written();
    EXPECT_FALSE(rtf.contains("\\paperh"));
    EXPECT_EQ(rtf.count("{\\page}"), kGoods.size());
    EXPECT_EQ(rtf.count("\\row"), 2 * kGoods.size()); // a title row and a data row each page
}

TEST(RtfWriter, TextsAreEscapedWithEveryChineseByteAsAHexPair)
{
    EXPECT_EQ(qv::RtfWriter::Escape(QStringLiteral("a{b}\\c")), QByteArray("a\\{b\\}\\\\c"));
    EXPECT_EQ(qv::RtfWriter::Escape(QStringLiteral("抃")), QByteArray("\\'92\\'5c"));
    EXPECT_EQ(qv::RtfWriter::Escape(QStringLiteral("恵倉")), QByteArray("\\'90\\'7b\\'82\\'7d"));
    EXPECT_EQ(qv::RtfWriter::Cell(QStringLiteral("   ")), QByteArray("\\cell"));
    EXPECT_EQ(qv::RtfWriter::Cell(QStringLiteral("x")), QByteArray(" x\\cell"));
}

} // namespace
