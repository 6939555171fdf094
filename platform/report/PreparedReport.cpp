#include "platform/report/PreparedReport.h"

#include "platform/ui/Appearance.h"

#include <QImage>
#include <QTextLayout>
#include <algorithm>

namespace report {

namespace {

constexpr double kMeasureDpi = 1200;

// The paint device that all measuring goes through: a fixed, high resolution so that rounding
// in the font engine does not move line breaks.
QPaintDevice* measureDevice()
{
    static QImage device = [] {
        QImage img(4, 4, QImage::Format_ARGB32);
        const int dpm = int(kMeasureDpi / 0.0254 + 0.5);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return &device;
}

double toMm(double px)
{
    return px * 25.4 / kMeasureDpi;
}

// Building the metrics of a font costs more than measuring with them, and reports measure cell
// after cell in the same few fonts: the last ones built are kept.
const QFontMetricsF& metricsOf(const QFont& font)
{
    struct Entry {
        QFont font;
        QFontMetricsF metrics;
    };
    static QList<Entry> recent;
    for (qsizetype i = 0; i < recent.size(); ++i)
        if (recent[i].font == font) {
            if (i > 0) recent.move(i, 0);
            return recent.first().metrics;
        }
    if (recent.size() >= 8) recent.removeLast();
    recent.prepend({font, QFontMetricsF(font, measureDevice())});
    return recent.first().metrics;
}

} // namespace

QFont PreparedItem::font() const
{
    QFont f(fontFamily);
    const QString cjk = ui::cjkFamily();
    if (!cjk.isEmpty()) f.setFamilies({fontFamily, cjk});
    f.setPointSizeF(fontSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Glyphs straight from the character map: shaping may pick alternate digit forms that a PDF
    // cannot map back to text, and Chinese needs no shaping.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

QStringList PreparedPage::texts() const
{
    QList<const PreparedItem*> texts;
    for (const PreparedItem& i : items)
        if (i.kind == ItemKind::Text && !i.text.isEmpty()) texts.append(&i);
    std::stable_sort(texts.begin(), texts.end(), [](const PreparedItem* a, const PreparedItem* b) {
        if (qAbs(a->rect.top() - b->rect.top()) > 0.5) return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const PreparedItem* i : texts) out.append(i->text);
    return out;
}

QStringList PreparedReport::texts() const
{
    QStringList out;
    for (const PreparedPage& p : pages) out += p.texts();
    return out;
}

TextMeasure::Layout TextMeasure::layout(const QString& text, const QFont& font, double widthMm, bool wrap)
{
    Layout out;
    const QFontMetricsF& fm = metricsOf(font);
    out.lineHeight = toMm(fm.lineSpacing());
    const double widthPx = qMax(1.0, widthMm * kMeasureDpi / 25.4);
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& paragraph : normal.split(QLatin1Char('\n'))) {
        if (!wrap || paragraph.isEmpty()) {
            out.lines.append(paragraph);
            continue;
        }
        QTextLayout tl(paragraph, font, measureDevice());
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        tl.setTextOption(opt);
        tl.beginLayout();
        while (true) {
            QTextLine line = tl.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(widthPx);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            while (part.endsWith(QLatin1Char(' '))) part.chop(1);
            out.lines.append(part);
        }
        tl.endLayout();
    }
    out.height = out.lineHeight * out.lines.size();
    return out;
}

double TextMeasure::textWidth(const QString& text, const QFont& font)
{
    return toMm(metricsOf(font).horizontalAdvance(text));
}

double TextMeasure::textHeight(const QFont& font)
{
    return toMm(metricsOf(font).height());
}

} // namespace report
