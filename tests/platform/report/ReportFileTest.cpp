// The template file: what is saved loads back the same, and broken or hostile files are refused
// with the file, the line and the reason, never half read.

#include "ReportTestData.h"

#include "platform/report/ReportFile.h"
#include "platform/sys/Errors.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;
using namespace reporttest;

namespace {

ReportTemplate sample()
{
    ReportTemplate t;
    // The characters in the title have a meaning in XML and come back right only if they are
    // escaped on saving.
    t.title = QStringLiteral("样例 <&>");
    t.page.landscape = true;
    t.page.left = 15;
    ReportBand title = band(BandType::ReportTitle, QStringLiteral("Title"), 12);
    // The text mixes both kinds of quotes with an ampersand and a less-than sign, and the position
    // has a fraction, so escaping and number writing are both put to the test.
    ReportItem i = text(QStringLiteral("[RTitle.\"ReportTitle\"] & 'x' < y"), 1.5, 2, 100, 8);
    i.bold = true;
    i.fontFamily = QStringLiteral("楷体_GB2312");
    i.fontSize = 14;
    // Two flags are combined here and in the borders, so a loader that kept a single one would
    // show.
    i.alignment = Qt::AlignHCenter | Qt::AlignBottom;
    i.borders = LeftBorder | BottomBorder;
    i.fill = QColor(0xE8, 0xE8, 0xE8);
    i.stretch = true;
    i.format = QStringLiteral("0.00");
    title.items.append(i);
    ReportItem l;
    l.kind = ItemKind::Line;
    l.name = QStringLiteral("Line1");
    // A horizontal line has height 0, so the loader must not refuse an empty rectangle.
    l.rect = QRectF(0, 10, 190, 0);
    l.lineWidth = 0.5;
    title.items.append(l);
    ReportItem pic;
    pic.kind = ItemKind::Picture;
    pic.name = QStringLiteral("Logo");
    pic.rect = QRectF(0, 0, 10, 10);
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The buffer writes straight into pic.pictureData, so the image must be saved before pic is
    // appended, which copies it. Only the encoded bytes are set; the decoded picture is left for
    // the loader to make.
    QBuffer buf(&pic.pictureData);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    title.items.append(pic);
    ReportBand group = band(BandType::MasterGroupHeader, QStringLiteral("G"), 6);
    // A group header needs its condition: the loader refuses one without it, as the "group" case
    // below shows.
    group.condition = QStringLiteral("Lines.Storage");
    group.startNewPage = true;
    ReportBand data = band(BandType::MasterData, QStringLiteral("Data"), 6, QStringLiteral("Lines"));
    // The bands are given in the wrong order on purpose of the sort: afterwards the title is
    // first, the group second and the data last, which the indexes in the next test rely on.
    t.bands = {data, group, title};
    t.sortBands();
    return t;
}

TEST(ReportFile, SavedTemplateLoadsBackTheSame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("样例.rmf"));
    ReportFile::save(sample(), path);
    const ReportTemplate t = ReportFile::load(path);
    // The XML stands in for comparing field by field, so sample() must build the same template on
    // each call. A field that toXml left out would be missing on both sides and go unnoticed,
    // hence the direct checks that follow.
    EXPECT_EQ(ReportFile::toXml(t), ReportFile::toXml(sample()));
    EXPECT_EQ(t.title, QStringLiteral("样例 <&>"));
    ASSERT_EQ(t.bands.size(), 3);
    EXPECT_EQ(t.bands[0].type, BandType::ReportTitle);
    EXPECT_EQ(t.bands[1].condition, QStringLiteral("Lines.Storage"));
    const ReportItem& i = t.bands[0].items[0];
    EXPECT_EQ(i.text, QStringLiteral("[RTitle.\"ReportTitle\"] & 'x' < y"));
    EXPECT_EQ(i.alignment, Qt::AlignHCenter | Qt::AlignBottom);
    EXPECT_EQ(i.borders, LeftBorder | BottomBorder);
    // sample() fills only pictureData, so a picture that is not null shows that loading decoded
    // the bytes.
    EXPECT_FALSE(t.bands[0].items[2].picture.isNull());
}

TEST(ReportFile, BrokenTemplatesAreRefusedWithTheReason)
{
    const QByteArray good = ReportFile::toXml(sample());
    // The reason is a piece of the message that has to appear: the version, attribute, element or
    // item at fault where there is one. The small documents are each complete up to one fault, so
    // that another check does not answer first. The height 1e308 is a valid double, so it takes a
    // range check and not just a number check to refuse it.
    const struct {
        const char* name;
        QByteArray content;
        const char* reason;
    } cases[] = {
        {"truncated", good.left(good.size() / 2), "不完整"},
        {"garbage", QByteArray("\x00\x01\x02 not xml at all", 20), "XML"},
        {"empty", QByteArray(), "不完整"},
        {"root", QByteArray("<html><body/></html>"), "不是报表模板"},
        {"newer", QByteArray("<report version=\"9\"><page/></report>"), "版本9"},
        {"nopage", QByteArray("<report version=\"1\"></report>"), "page"},
        {"number", QByteArray("<report version=\"1\"><page width=\"abc\"/></report>"), "width"},
        {"huge", QByteArray("<report version=\"1\"><page/><band type=\"masterData\" height=\"1e308\"/></report>"), "height"},
        {"bandtype", QByteArray("<report version=\"1\"><page/><band type=\"script\"/></report>"), "script"},
        {"element", QByteArray("<report version=\"1\"><page/><band type=\"masterData\"><script>x</script></band></report>"), "script"},
        {"expression", QByteArray("<report version=\"1\"><page/><band type=\"masterData\"><text name=\"T1\">[1+]</text></band></report>"), "T1"},
        {"picture", QByteArray("<report version=\"1\"><page/><band type=\"masterData\"><picture name=\"P\">bm90IGFuIGltYWdl</picture></band></report>"), "图片"},
        {"group", QByteArray("<report version=\"1\"><page/><band type=\"masterGroupHeader\" name=\"G\"/></report>"), "分组条件"},
        {"entity", QByteArray("<!DOCTYPE r [<!ENTITY x \"y\">]><report version=\"1\"><page/><band type=\"masterData\"><text>&x;</text></band></report>"), "XML"},
    };
    for (const auto& c : cases) {
        try {
            // The content comes from memory, so the name passed along is all the message has to
            // tell which file is meant.
            ReportFile::fromXml(c.content, QStringLiteral("坏模板.rmf"));
            // Reached only when nothing was thrown; the loop then goes on with the other cases.
            ADD_FAILURE() << c.name << " loaded";
        } catch (const sys::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("坏模板.rmf"))) << c.name << ": " << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason))) << c.name << ": " << e.message().toStdString();
        }
    }
}

TEST(ReportFile, MissingFileAndFailedSave)
{
    EXPECT_THROW(ReportFile::load(QStringLiteral("/nonexistent/GoodsIn.rmf")), sys::Error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.rmf"));
    ReportFile::save(sample(), path);
    // Saving does not create missing directories; it has to throw, so that the user does not take
    // the template for saved.
    EXPECT_THROW(ReportFile::save(sample(), dir.filePath(QStringLiteral("no/such/dir/x.rmf"))), sys::Error);
    // The failed save went to another path, and the template written before it must still load.
    EXPECT_NO_THROW(ReportFile::load(path));
}

} // namespace
