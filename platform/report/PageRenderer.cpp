/*
 * Turns prepared items into painter calls, scaling millimetres to device pixels while fonts stay
 * in points. Images and PDFs go through the same render: renderImage gives its bitmap a resolution
 * from which render derives the scale, and writePdf draws page after page into a temporary file,
 * corrects its text maps and renames it to the target. Items are drawn in list order, so later
 * ones cover earlier ones. The table of radicals is built on first use and kept for later PDFs.
 */
#include "platform/report/PageRenderer.h"

#include "platform/sys/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QHash>

#include "platform/ui/Appearance.h"

namespace report {

namespace {

// Device pixels per millimetre, kept apart for the two axes because a device may have different
// resolutions across and down.
struct Scale {
    double x, y;
    QRectF rect(const QRectF& mm) const { return QRectF(mm.x() * x, mm.y() * y, mm.width() * x, mm.height() * y); }
    QPointF point(const QPointF& mm) const { return QPointF(mm.x() * x, mm.y() * y); }
};

QPen pen(const PreparedItem& i, const Scale& s)
{
    QPen p(i.color);
    // The floor of half a pixel keeps thin lines visible: at 96 dpi 0.2 mm gives 0.76 pixels, but
    // 0.1 mm would give 0.38 and is raised to 0.5.
    p.setWidthF(qMax(0.5, i.lineWidth * s.x));
    // Square caps reach half a pen width past each end, so two borders that meet fill their
    // corner.
    p.setCapStyle(Qt::SquareCap);
    return p;
}

void drawBorders(QPainter& painter, const PreparedItem& i, const QRectF& r, const Scale& s)
{
    if (!i.borders) return;
    painter.setPen(pen(i, s));
    if (i.borders & LeftBorder) painter.drawLine(r.topLeft(), r.bottomLeft());
    if (i.borders & TopBorder) painter.drawLine(r.topLeft(), r.topRight());
    if (i.borders & RightBorder) painter.drawLine(r.topRight(), r.bottomRight());
    if (i.borders & BottomBorder) painter.drawLine(r.bottomLeft(), r.bottomRight());
}

// A text its program laid out: the lines stand where it put them.
void drawPlacedText(QPainter& painter, const PreparedItem& i, const QRectF& r, const Scale& s)
{
    painter.setFont(i.font());
    painter.setPen(i.color);
    const double lineH = i.lineHeight * s.y;
    // Paired with the restore below, so that the clip ends with this item.
    painter.save();
    if (i.clip) painter.setClipRect(r);
    const Qt::Alignment h = i.alignment & Qt::AlignHorizontal_Mask;
    const double left = r.left() + i.textLeft * s.x;
    // The insets narrow the box in which the alignment works: 50 mm with textLeft 2 and textRight
    // 3 leaves 45 mm.
    const double width = r.width() - (i.textLeft + i.textRight) * s.x;
    for (int n = 0; n < i.lines.size(); ++n) {
        const QRectF line(left, r.top() + i.textTop * s.y + n * lineH, width, lineH);
        // With TextDontClip a line too wide for its rectangle runs past it; only the clip set
        // above, if any, cuts it at the box.
        painter.drawText(line, int(h | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine), i.lines[n]);
    }
    painter.restore();
}

void drawText(QPainter& painter, const PreparedItem& i, const QRectF& r, const Scale& s)
{
    // What is drawn is lines, not text, so an item that was never laid out shows nothing here.
    if (i.lines.isEmpty()) return;
    if (i.placedText) {
        drawPlacedText(painter, i, r, s);
        return;
    }
    painter.setFont(i.font());
    painter.setPen(i.color);
    const double padX = TextMeasure::kPadX * s.x;
    const double padY = TextMeasure::kPadY * s.y;
    const double lineH = i.lineHeight * s.y;
    const double available = r.height() - 2 * padY;
    const double total = lineH * i.lines.size();
    double offset = 0;
    // In a box 10 mm high with 0.3 mm padding, 9.4 mm are available; two lines of 4 mm take 8, so
    // centring moves them down 0.7 mm and bottom alignment 1.4 mm.
    if (i.alignment & Qt::AlignVCenter) offset = (available - total) / 2;
    else if (i.alignment & Qt::AlignBottom) offset = available - total;
    // Lines higher than the box start at its top, so the first ones stay readable and the overflow
    // is at the bottom.
    if (offset < 0) offset = 0;
    // Clips only when the lines are too high, with half a pixel of tolerance for rounding. A line
    // that is merely too wide does not set the clip.
    const bool clip = i.clip && total > available + 0.5;
    painter.save();
    if (clip) painter.setClipRect(r);
    const Qt::Alignment h = i.alignment & Qt::AlignHorizontal_Mask;
    for (int n = 0; n < i.lines.size(); ++n) {
        const QRectF line(r.left() + padX, r.top() + padY + offset + n * lineH, r.width() - 2 * padX, lineH);
        painter.drawText(line, int(h | Qt::AlignVCenter | Qt::TextDontClip | Qt::TextSingleLine), i.lines[n]);
    }
    painter.restore();
}

void drawPicture(QPainter& painter, const PreparedItem& i, const QRectF& r)
{
    if (i.picture.isNull()) return;
    QRectF target = r;
    if (i.keepAspect) {
        // The largest size of the picture's own proportions that fits, then centred: a 200 by 100
        // pixel picture in a 40 mm square becomes 40 by 20 mm with 10 mm free above and below.
        // Without keepAspect it is stretched to the box.
        QSizeF size = QSizeF(i.picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
        target = QRectF(r.center() - QPointF(size.width() / 2, size.height() / 2), size);
    }
    painter.drawImage(target, i.picture);
}

// Radicals (U+2E80..U+2FDF) to the ideographs the CJK face draws with the same glyph.
const QHash<uint, uint>& radicalToIdeograph()
{
    // Built once, because the loop below asks the font for nearly 21000 characters. The CJK family
    // in force at the first call decides the result.
    static const QHash<uint, uint> map = [] {
        QHash<uint, uint> out;
        QFont font(ui::cjkFamily());
        font.setPixelSize(32);
        const QRawFont raw = QRawFont::fromFont(font);
        QHash<quint32, uint> byGlyph;
        if (raw.isValid()) {
            for (uint c = 0x4E00; c <= 0x9FFF; ++c) {
                const QChar ch = QChar(char16_t(c));
                quint32 glyph = 0;
                int count = 1;
                // Glyph 0 stands for a missing character, and counting it would tie unrelated
                // characters together. Where ideographs share a glyph, the lowest code point is
                // kept.
                if (raw.glyphIndexesForChars(&ch, 1, &glyph, &count) && glyph != 0 && !byGlyph.contains(glyph))
                    byGlyph.insert(glyph, c);
            }
        }
        for (uint c = 0x2E80; c <= 0x2FDF; ++c) {
            const QChar ch = QChar(char16_t(c));
            quint32 glyph = 0;
            int count = 1;
            if (raw.isValid() && raw.glyphIndexesForChars(&ch, 1, &glyph, &count) && byGlyph.contains(glyph)) {
                out.insert(c, byGlyph.value(glyph));
                continue;
            }
            // Without a shared glyph or a usable font, Unicode's compatibility form decides:
            // U+2F47 becomes U+65E5. A radical with no such form stays below 0x4E00 and gets no
            // entry.
            const QString nfkc = QString(ch).normalized(QString::NormalizationForm_KC);
            if (nfkc.size() == 1 && nfkc[0].unicode() >= 0x4E00) out.insert(c, nfkc[0].unicode());
        }
        return out;
    }();
    return map;
}

} // namespace

void PageRenderer::fixPdfText(const QString& path)
{
    QFile f(path);
    // Failure is silent: the PDF stays as written and only its copied or searched text is
    // affected.
    if (!f.open(QIODevice::ReadWrite)) return;
    QByteArray data = f.readAll();
    const QHash<uint, uint>& map = radicalToIdeograph();
    static const QRegularExpression ref(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    bool changed = false;
    // Latin-1 turns each byte into one character, so binary parts cannot upset the search. The
    // matches come from this copy while the edits go to data.
    const QString text = QString::fromLatin1(data);
    for (auto it = ref.globalMatch(text); it.hasNext();) {
        // The leading line break makes the number match as a whole, so object 12 is not found
        // inside "112 0 obj".
        const QByteArray head = "\n" + it.next().captured(1).toLatin1() + " 0 obj";
        const qsizetype obj = data.indexOf(head);
        if (obj < 0) continue;
        const qsizetype begin = data.indexOf("beginbfrange", obj);
        const qsizetype end = data.indexOf("endbfrange", begin);
        if (begin < 0 || end < 0) continue;
        // Looks for four hex digits between angle brackets; the bound keeps i + 5 before the end
        // mark.
        for (qsizetype i = begin; i + 6 <= end; ++i) {
            if (data[i] != '<' || data[i + 5] != '>') continue;
            bool ok = false;
            const uint code = data.mid(i + 1, 4).toUInt(&ok, 16);
            if (!ok || code < 0x2E80 || code > 0x2FDF || !map.contains(code)) continue;
            // The targets are four-digit code points, so the replacement fills exactly the old
            // place: <2F47> becomes <65E5>.
            const QByteArray replacement = QByteArray::number(map.value(code), 16).toUpper().rightJustified(4, '0');
            data.replace(i + 1, 4, replacement);
            changed = true;
        }
    }
    if (!changed) return;
    // Overwrites from the start; as the length is unchanged, no old bytes remain behind the new
    // ones.
    f.seek(0);
    f.write(data);
}

void PageRenderer::render(QPainter& painter, const PreparedPage& page)
{
    const QPaintDevice* dev = painter.device();
    // Qt converts point sizes with the logical resolution too, so text and positions keep the same
    // proportion.
    const Scale s{dev->logicalDpiX() / 25.4, dev->logicalDpiY() / 25.4};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PreparedItem& i : page.items) {
        const QRectF r = s.rect(i.rect);
        switch (i.kind) {
        case ItemKind::Text:
            // Fill, then text, then borders: in another order the fill would hide what was drawn
            // before it.
            if (i.fill.isValid()) painter.fillRect(r, i.fill);
            drawText(painter, i, r, s);
            drawBorders(painter, i, r, s);
            break;
        case ItemKind::Frame:
            if (i.fill.isValid()) painter.fillRect(r, i.fill);
            drawBorders(painter, i, r, s);
            break;
        case ItemKind::Line:
            painter.setPen(pen(i, s));
            // Runs from one corner of the rectangle to the opposite one; zero height makes a
            // horizontal line, zero width a vertical one.
            painter.drawLine(s.point(i.rect.topLeft()), s.point(i.rect.bottomRight()));
            break;
        case ItemKind::Ellipse:
            painter.setPen(pen(i, s));
            // A default QBrush paints nothing and leaves the ellipse hollow. The reset afterwards
            // keeps this fill away from later items.
            painter.setBrush(i.fill.isValid() ? QBrush(i.fill) : QBrush());
            painter.drawEllipse(r);
            painter.setBrush(QBrush());
            break;
        case ItemKind::Picture:
            drawPicture(painter, i, r);
            break;
        }
    }
    painter.restore();
}

QImage PageRenderer::renderImage(const PreparedPage& page, double dpi)
{
    // Rounded to whole pixels: A4 at 96 dpi becomes 794 by 1123. At least one pixel each way,
    // because a painter cannot work on an empty image.
    const QSize px(qMax(1, int(page.size.width() * dpi / 25.4 + 0.5)), qMax(1, int(page.size.height() * dpi / 25.4 + 0.5)));
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    // render reads the scale back from this value, so it must be set before painting; 96 dpi is
    // 3780 dots per metre.
    const int dpm = int(dpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter painter(&img);
    render(painter, page);
    return img;
}

void PageRenderer::writePdf(const PreparedReport& report, const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    // Beside the target, so the final rename stays in one folder and an existing PDF is untouched
    // while pages are drawn.
    const QString temp = path + QStringLiteral(".part");
    {
        QPdfWriter writer(temp);
        writer.setCreator(QStringLiteral("Velmo"));
        writer.setTitle(report.title);
        writer.setResolution(1200);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // A report without pages still yields a PDF, with one blank page in the report's paper
        // size.
        const QSizeF first = report.pages.isEmpty() ? report.page.size() : report.pages.first().size;
        writer.setPageSize(QPageSize(first, QPageSize::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer)) {
            QFile::remove(temp);
            throw sys::Error(QStringLiteral("无法写入PDF文件“%1”。").arg(shown));
        }
        for (int n = 0; n < report.pages.size(); ++n) {
            if (n > 0) {
                // The size applies to pages started afterwards, so it must precede newPage. The
                // first page was opened by begin with the size set above.
                writer.setPageSize(QPageSize(report.pages[n].size, QPageSize::Millimeter));
                writer.newPage();
            }
            render(painter, report.pages[n]);
        }
        // Completes the PDF; the writer then goes out of scope, which releases the file before
        // fixPdfText opens it.
        painter.end();
    }
    fixPdfText(temp);
    // QFile::rename does not overwrite, so the old file has to go first. If it cannot be removed,
    // the rename fails and the error below is raised.
    QFile::remove(path);
    if (!QFileInfo::exists(temp) || !QFile::rename(temp, path)) {
        QFile::remove(temp);
        throw sys::Error(QStringLiteral("无法写入PDF文件“%1”，文件可能正被其他程序打开。").arg(shown));
    }
}

} // namespace report
