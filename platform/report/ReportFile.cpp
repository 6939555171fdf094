/*
 * Reads and writes report templates as XML. Reading goes through a Reader that walks the text
 * once, builds the template and raises sys::Error with the source name and line at the first thing
 * it does not accept. Writing leaves out many attributes whose value is the one the Reader assumes
 * when they are missing, so the defaults on both sides have to change together. Validation joins
 * the two halves: it writes a template to XML and reads it back.
 */
#include "platform/report/ReportFile.h"

#include "platform/report/Expression.h"
#include "platform/sys/Errors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace report {

namespace {

// Checked against the file's size before its content is read into memory.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
// Upper limit for each measure that is read without a limit of its own.
constexpr double kMaxMm = 5000;

// A one-use pull parser. Each element is entered with m_x on its start tag and has to be left with
// m_x on its end tag, because nextChild takes the next end tag it meets as the end of the parent.
// Attributes belong to the current start tag, so they are read before m_x moves on.
class Reader {
public:
    Reader(const QByteArray& xml, const QString& source) : m_x(xml), m_source(source) {}

    ReportTemplate read()
    {
        ReportTemplate t;
        if (!nextStart()) fail(QStringLiteral("文件为空或不是报表模板"));
        if (m_x.name() != u"report") fail(QStringLiteral("文件不是报表模板（根元素应为report）"));
        const QString version = attr(u"version");
        bool ok = false;
        const int v = version.toInt(&ok);
        if (!ok || v < 1) fail(QStringLiteral("模板版本“%1”无效").arg(version));
        // Older versions from 1 up are read by the same code; a newer one is refused, since it may
        // hold things this reader does not know.
        if (v > ReportFile::kVersion)
            fail(QStringLiteral("模板版本%1比本程序支持的版本%2新，请升级程序").arg(v).arg(ReportFile::kVersion));
        t.title = attr(u"title");
        bool sawPage = false;
        while (nextChild()) {
            if (m_x.name() == u"page") {
                readPage(t.page);
                sawPage = true;
                // readPage looks only at attributes and leaves m_x on the start tag. Without this
                // step nextChild would meet the end tag of the page, take it for the end of the
                // report and stop before the bands.
                m_x.skipCurrentElement();
            } else if (m_x.name() == u"band") {
                t.bands.append(readBand());
            } else {
                fail(QStringLiteral("未知的元素“%1”").arg(m_x.name().toString()));
            }
        }
        checkXml();
        if (!sawPage) fail(QStringLiteral("缺少页面设置（page）"));
        // Nothing may follow the root element.
        while (!m_x.atEnd()) {
            // Reading on to the end also brings out malformed text behind the root element, which
            // checkXml then reports.
            m_x.readNext();
            if (m_x.isStartElement()) fail(QStringLiteral("根元素之后还有内容"));
        }
        checkXml();
        t.sortBands();
        return t;
    }

private:
    // The line is where m_x stands now. For an attribute that is the item's or band's start tag;
    // for an item's content, already read by then, it is the end tag.
    [[noreturn]] void fail(const QString& why) const
    {
        throw sys::Error(QStringLiteral("报表模板“%1”有错误（第%2行）：%3").arg(m_source).arg(m_x.lineNumber()).arg(why));
    }

    void checkXml()
    {
        // The stream reader does not throw; it stops and keeps its error. A file cut short gets
        // its own message, apart from other XML errors.
        if (m_x.hasError()) {
            if (m_x.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                fail(QStringLiteral("文件不完整"));
            fail(QStringLiteral("XML格式错误：%1").arg(m_x.errorString()));
        }
    }

    // Used for the root element only. A document type can stand only before the root, so nextChild
    // needs no such check.
    bool nextStart()
    {
        while (!m_x.atEnd()) {
            m_x.readNext();
            // Templates are plain data: no document type, so no entities to expand.
            if (m_x.isDTD()) fail(QStringLiteral("XML格式错误：模板中不允许DTD"));
            if (m_x.isStartElement()) return true;
        }
        checkXml();
        return false;
    }

    // The next child element of the current one; false at its end.
    bool nextChild()
    {
        // Comments and white space between elements are passed over; other text is an error.
        // Reaching the end of the document here means an end tag is missing, which checkXml
        // raises.
        while (!m_x.atEnd()) {
            m_x.readNext();
            if (m_x.isStartElement()) return true;
            if (m_x.isEndElement()) return false;
            if (m_x.isCharacters() && !m_x.isWhitespace()) fail(QStringLiteral("此处不应有文字"));
        }
        checkXml();
        return false;
    }

    // A missing attribute and an empty one both give an empty string, so the callers treat both as
    // not set.
    QString attr(QStringView name) const { return m_x.attributes().value(name.toString()).toString(); }

    // The default is returned without a range check. With the usual lower limit of 0 a negative
    // position or size is refused.
    double number(QStringView name, double def, double lo = 0, double hi = kMaxMm) const
    {
        const QString s = attr(name);
        if (s.isEmpty()) return def;
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (!ok || !(d >= lo && d <= hi))
            fail(QStringLiteral("属性%1的值“%2”无效（应在%3到%4之间）").arg(name.toString(), s).arg(lo).arg(hi));
        return d;
    }

    bool flag(QStringView name, bool def) const
    {
        const QString s = attr(name);
        if (s.isEmpty()) return def;
        if (s == u"true" || s == u"1") return true;
        if (s == u"false" || s == u"0") return false;
        fail(QStringLiteral("属性%1的值“%2”无效（应为true或false）").arg(name.toString(), s));
    }

    QColor color(QStringView name, const QColor& def) const
    {
        const QString s = attr(name);
        if (s.isEmpty()) return def;
        const QColor c = QColor::fromString(s);
        // QColor also knows names such as "red"; the test for # admits only the numeric form,
        // which is also what toXml writes.
        if (!c.isValid() || !s.startsWith(u'#')) fail(QStringLiteral("颜色“%1”无效").arg(s));
        return c;
    }

    void readPage(PageSettings& p)
    {
        // Without a size the page is A4, 210 by 297 mm.
        p.width = number(u"width", 210, 10);
        p.height = number(u"height", 297, 10);
        const QString o = attr(u"orientation");
        if (!o.isEmpty() && o != u"portrait" && o != u"landscape") fail(QStringLiteral("纸张方向“%1”无效").arg(o));
        p.landscape = o == u"landscape";
        p.left = number(u"left", 10, 0, 500);
        p.top = number(u"top", 10, 0, 500);
        p.right = number(u"right", 10, 0, 500);
        p.bottom = number(u"bottom", 10, 0, 500);
        // Each margin may pass its own limit and still leave no room together with the others, so
        // the remaining area is tested once all the values, the orientation included, are set.
        if (p.printableWidth() < 10 || p.printableHeight() < 10) fail(QStringLiteral("页边距太大，没有可打印的区域"));
    }

    ReportBand readBand()
    {
        ReportBand b;
        const QString type = attr(u"type");
        if (!bandTypeFromName(type, &b.type)) fail(QStringLiteral("未知的带区类型“%1”").arg(type));
        b.name = attr(u"name");
        // toXml always writes the name, so a band that took its type's name here carries it
        // explicitly once saved.
        if (b.name.isEmpty()) b.name = bandTypeName(b.type);
        b.height = number(u"height", 8);
        b.dataSet = attr(u"dataset");
        b.condition = attr(u"condition");
        b.masterField = attr(u"masterField");
        b.detailField = attr(u"detailField");
        b.repeatOnNewPage = flag(u"repeat", true);
        b.printOnFirstPage = flag(u"firstPage", true);
        b.startNewPage = flag(u"newPage", false);
        b.parent = attr(u"parent");
        b.printIfEmpty = flag(u"printIfEmpty", true);
        // A group header decides by its condition where a group starts, so it must have one that
        // parses. On other band types a condition is stored without being checked.
        if (b.type == BandType::MasterGroupHeader || b.type == BandType::DetailGroupHeader ||
            b.type == BandType::SubDetailGroupHeader) {
            if (b.condition.isEmpty()) fail(QStringLiteral("分组带区“%1”没有分组条件").arg(b.name));
            parseChecked(b.condition, b.name);
        }
        while (nextChild()) b.items.append(readItem(b));
        return b;
    }

    // Parses only to find errors and drops the result. The parser's error is raised again through
    // fail, which adds the template, the line and the name of the band.
    void parseChecked(const QString& expression, const QString& where) const
    {
        try {
            Expression::parse(expression);
        } catch (const sys::Error& e) {
            fail(QStringLiteral("“%1”：%2").arg(where, e.message()));
        }
    }

    // Reads one item of the band and leaves m_x on the item's end tag. The band is passed for its
    // name and its item count, from which an unnamed item gets a name.
    ReportItem readItem(const ReportBand& band)
    {
        ReportItem i;
        const auto tag = m_x.name();
        if (tag == u"text") i.kind = ItemKind::Text;
        else if (tag == u"line") i.kind = ItemKind::Line;
        else if (tag == u"frame") i.kind = ItemKind::Frame;
        else if (tag == u"picture") i.kind = ItemKind::Picture;
        else if (tag == u"ellipse") i.kind = ItemKind::Ellipse;
        else fail(QStringLiteral("未知的项目“%1”").arg(tag.toString()));
        i.name = attr(u"name");
        i.rect = QRectF(number(u"x", 0), number(u"y", 0), number(u"w", 0), number(u"h", 0));
        // Without a font attribute the family that ReportItem starts with stays.
        i.fontFamily = attr(u"font").isEmpty() ? i.fontFamily : attr(u"font");
        i.fontSize = number(u"size", 9, 1, 200);
        i.bold = flag(u"bold", false);
        i.italic = flag(u"italic", false);
        i.underline = flag(u"underline", false);
        i.color = color(u"color", Qt::black);
        i.fill = color(u"fill", QColor());
        i.wordWrap = flag(u"wrap", true);
        i.stretch = flag(u"stretch", false);
        i.format = attr(u"format");
        i.lineWidth = number(u"lineWidth", 0.2, 0, 20);
        i.keepAspect = flag(u"keepAspect", true);
        i.aggregateMaster = attr(u"master");
        i.resetAfterPrint = flag(u"resetAfterPrint", false);
        // Cleared first because the flags below are added with |=; a starting value in ReportItem
        // would otherwise stay set beside the one read.
        i.alignment = Qt::Alignment();
        const QString align = attr(u"align");
        if (align.isEmpty() || align == u"left") i.alignment |= Qt::AlignLeft;
        else if (align == u"center") i.alignment |= Qt::AlignHCenter;
        else if (align == u"right") i.alignment |= Qt::AlignRight;
        else fail(QStringLiteral("对齐方式“%1”无效").arg(align));
        const QString valign = attr(u"valign");
        if (valign.isEmpty() || valign == u"center") i.alignment |= Qt::AlignVCenter;
        else if (valign == u"top") i.alignment |= Qt::AlignTop;
        else if (valign == u"bottom") i.alignment |= Qt::AlignBottom;
        else fail(QStringLiteral("垂直对齐方式“%1”无效").arg(valign));
        const QString frame = attr(u"frame");
        // The letters may come in any order and may repeat: "lt" and "tl" both give the left and
        // top borders. An empty attribute gives none.
        for (const QChar c : frame) {
            if (c == u'l') i.borders |= LeftBorder;
            else if (c == u't') i.borders |= TopBorder;
            else if (c == u'r') i.borders |= RightBorder;
            else if (c == u'b') i.borders |= BottomBorder;
            else fail(QStringLiteral("边框“%1”无效（用l、t、r、b表示左、上、右、下）").arg(frame));
        }
        // Moves m_x to the end tag, so no attribute can be read after this. An element nested in
        // an item is an error, which the stream reader only records; checkXml has to turn it into
        // an exception before the content is used. Lines, frames and ellipses drop their content.
        const QString content = m_x.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        checkXml();
        // The item is not yet in the band's list, hence the 1: the third item of a band named
        // Header becomes Header_3.
        if (i.name.isEmpty()) i.name = band.name + QStringLiteral("_") + QString::number(band.items.size() + 1);
        if (i.kind == ItemKind::Text) {
            i.text = content;
            try {
                // Called for its errors only; the item keeps the text as written, and toXml writes
                // that back.
                parseTextTemplate(i.text);
            } catch (const sys::Error& e) {
                fail(QStringLiteral("项目“%1”：%2").arg(i.name, e.message()));
            }
        } else if (i.kind == ItemKind::Picture) {
            // fromBase64 skips characters outside its alphabet, so damaged data shows up only when
            // the picture fails to decode. The encoded bytes are kept beside the image and are
            // what toXml saves, so saving again does not recompress the picture. No data at all is
            // allowed and leaves the picture null.
            i.pictureData = QByteArray::fromBase64(content.trimmed().toLatin1());
            if (!i.pictureData.isEmpty()) {
                i.picture = decodePicture(i.pictureData);
                if (i.picture.isNull()) fail(QStringLiteral("图片“%1”的数据无效（应为JPEG、BMP或PNG）").arg(i.name));
            }
        }
        return i;
    }

    // Tries the formats in turn and gives a null image when none of them can read the data, which
    // readItem reports as an error.
    static QImage decodePicture(const QByteArray& data)
    {
        for (const char* format : {"JPG", "BMP", "PNG"}) {
            QImage img;
            if (img.loadFromData(data, format)) return img;
        }
        return QImage();
    }

    QXmlStreamReader m_x;
    QString m_source;
};

QString fmt(double d)
{
    return QString::number(d, 'g', 10);
}

} // namespace

ReportTemplate ReportFile::fromXml(const QByteArray& xml, const QString& source)
{
    return Reader(xml, source).read();
}

ReportTemplate ReportFile::load(const QString& path)
{
    // For messages only; the file is opened by the path as given.
    const QString shown = QDir::toNativeSeparators(path);
    QFile f(path);
    if (!f.exists()) throw sys::Error(QStringLiteral("报表模板“%1”不存在。").arg(shown));
    if (!f.open(QIODevice::ReadOnly))
        throw sys::Error(QStringLiteral("无法打开报表模板“%1”：%2").arg(shown, f.errorString()));
    if (f.size() > kMaxFileSize) throw sys::Error(QStringLiteral("报表模板“%1”过大。").arg(shown));
    return fromXml(f.readAll(), shown);
}

// Raises sys::Error for whatever the Reader would refuse in a saved file, such as an item at x =
// -3 or a group header without a condition. The template read back is dropped and t stays as it
// is. The line in the message counts in the generated XML.
void ReportFile::validate(const ReportTemplate& t, const QString& source)
{
    fromXml(toXml(t), source);
}

// Does no checking of its own: a template the Reader would refuse is written all the same, and
// validate is the way to find out.
QByteArray ReportFile::toXml(const ReportTemplate& t)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    w.writeAttribute(QStringLiteral("version"), QString::number(kVersion));
    if (!t.title.isEmpty()) w.writeAttribute(QStringLiteral("title"), t.title);
    w.writeEmptyElement(QStringLiteral("page"));
    w.writeAttribute(QStringLiteral("width"), fmt(t.page.width));
    w.writeAttribute(QStringLiteral("height"), fmt(t.page.height));
    w.writeAttribute(QStringLiteral("orientation"), t.page.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    w.writeAttribute(QStringLiteral("left"), fmt(t.page.left));
    w.writeAttribute(QStringLiteral("top"), fmt(t.page.top));
    w.writeAttribute(QStringLiteral("right"), fmt(t.page.right));
    w.writeAttribute(QStringLiteral("bottom"), fmt(t.page.bottom));
    for (const ReportBand& b : t.bands) {
        w.writeStartElement(QStringLiteral("band"));
        w.writeAttribute(QStringLiteral("type"), bandTypeName(b.type));
        w.writeAttribute(QStringLiteral("name"), b.name);
        w.writeAttribute(QStringLiteral("height"), fmt(b.height));
        if (!b.dataSet.isEmpty()) w.writeAttribute(QStringLiteral("dataset"), b.dataSet);
        if (!b.condition.isEmpty()) w.writeAttribute(QStringLiteral("condition"), b.condition);
        if (!b.masterField.isEmpty()) w.writeAttribute(QStringLiteral("masterField"), b.masterField);
        if (!b.detailField.isEmpty()) w.writeAttribute(QStringLiteral("detailField"), b.detailField);
        // From here on a flag is written only when it differs from what readBand assumes: repeat,
        // firstPage and printIfEmpty are true when missing, newPage is false.
        if (!b.repeatOnNewPage) w.writeAttribute(QStringLiteral("repeat"), QStringLiteral("false"));
        if (!b.printOnFirstPage) w.writeAttribute(QStringLiteral("firstPage"), QStringLiteral("false"));
        if (b.startNewPage) w.writeAttribute(QStringLiteral("newPage"), QStringLiteral("true"));
        if (!b.parent.isEmpty()) w.writeAttribute(QStringLiteral("parent"), b.parent);
        if (!b.printIfEmpty) w.writeAttribute(QStringLiteral("printIfEmpty"), QStringLiteral("false"));
        for (const ReportItem& i : b.items) {
            // Indexed by the value of ItemKind, so the order has to match that enum, and a new
            // kind needs its tag here and in readItem.
            static const char* tags[] = {"text", "line", "frame", "picture", "ellipse"};
            w.writeStartElement(QString::fromLatin1(tags[int(i.kind)]));
            w.writeAttribute(QStringLiteral("name"), i.name);
            w.writeAttribute(QStringLiteral("x"), fmt(i.rect.x()));
            w.writeAttribute(QStringLiteral("y"), fmt(i.rect.y()));
            w.writeAttribute(QStringLiteral("w"), fmt(i.rect.width()));
            w.writeAttribute(QStringLiteral("h"), fmt(i.rect.height()));
            // These attributes are saved for text items only; readItem accepts them on the other
            // kinds, but they are lost on the next save.
            if (i.kind == ItemKind::Text) {
                w.writeAttribute(QStringLiteral("font"), i.fontFamily);
                w.writeAttribute(QStringLiteral("size"), fmt(i.fontSize));
                if (i.bold) w.writeAttribute(QStringLiteral("bold"), QStringLiteral("true"));
                if (i.italic) w.writeAttribute(QStringLiteral("italic"), QStringLiteral("true"));
                if (i.underline) w.writeAttribute(QStringLiteral("underline"), QStringLiteral("true"));
                // Left and vertically centred are what readItem assumes, so neither is written.
                if (i.alignment & Qt::AlignHCenter) w.writeAttribute(QStringLiteral("align"), QStringLiteral("center"));
                else if (i.alignment & Qt::AlignRight) w.writeAttribute(QStringLiteral("align"), QStringLiteral("right"));
                if (i.alignment & Qt::AlignTop) w.writeAttribute(QStringLiteral("valign"), QStringLiteral("top"));
                else if (i.alignment & Qt::AlignBottom) w.writeAttribute(QStringLiteral("valign"), QStringLiteral("bottom"));
                if (!i.wordWrap) w.writeAttribute(QStringLiteral("wrap"), QStringLiteral("false"));
                if (i.stretch) w.writeAttribute(QStringLiteral("stretch"), QStringLiteral("true"));
                if (!i.format.isEmpty()) w.writeAttribute(QStringLiteral("format"), i.format);
                if (i.borders) {
                    QString frame;
                    if (i.borders & LeftBorder) frame += u'l';
                    if (i.borders & TopBorder) frame += u't';
                    if (i.borders & RightBorder) frame += u'r';
                    if (i.borders & BottomBorder) frame += u'b';
                    w.writeAttribute(QStringLiteral("frame"), frame);
                }
            }
            // An invalid colour means no fill and is left out, which reads back as invalid. name()
            // gives the #rrggbb form that the Reader asks for.
            if (i.fill.isValid() && (i.kind == ItemKind::Text || i.kind == ItemKind::Frame || i.kind == ItemKind::Ellipse))
                w.writeAttribute(QStringLiteral("fill"), i.fill.name());
            if (!i.aggregateMaster.isEmpty()) w.writeAttribute(QStringLiteral("master"), i.aggregateMaster);
            if (i.resetAfterPrint) w.writeAttribute(QStringLiteral("resetAfterPrint"), QStringLiteral("true"));
            if (i.color != QColor(Qt::black)) w.writeAttribute(QStringLiteral("color"), i.color.name());
            // The exact comparison works because a width read as "0.2", or missing, becomes the
            // same double as this literal.
            if (i.kind != ItemKind::Picture && i.lineWidth != 0.2)
                w.writeAttribute(QStringLiteral("lineWidth"), fmt(i.lineWidth));
            if (i.kind == ItemKind::Picture && !i.keepAspect)
                w.writeAttribute(QStringLiteral("keepAspect"), QStringLiteral("false"));
            // writeCharacters escapes < and &, so expressions that contain them come back
            // unchanged.
            if (i.kind == ItemKind::Text) w.writeCharacters(i.text);
            if (i.kind == ItemKind::Picture) w.writeCharacters(QString::fromLatin1(i.pictureData.toBase64()));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// QSaveFile writes to a temporary file and puts it in place of the old one only in commit, so a
// failed save leaves the existing template untouched.
void ReportFile::save(const ReportTemplate& t, const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw sys::Error(QStringLiteral("无法保存报表模板“%1”：%2").arg(shown, f.errorString()));
    // The result is not tested here, because commit fails after a failed write and the error is
    // raised there.
    f.write(toXml(t));
    if (!f.commit()) throw sys::Error(QStringLiteral("无法保存报表模板“%1”：%2").arg(shown, f.errorString()));
}

} // namespace report
