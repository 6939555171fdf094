/*
 * Collects bands and labels in screen pixels and turns them into a millimetre template at the end.
 * Text is measured with the label's print font on a tiny image set to 96 dots per inch, so widths
 * do not depend on the real display. The names uniqueName gives out tie template items back to
 * their labels.
 */
#include "library/print/engine/GridReport.h"

#include <QFontMetricsF>
#include <QImage>

namespace qv {

namespace {

QPaintDevice* screen()
{
    static QImage device = [] {
        QImage img(4, 4, QImage::Format_ARGB32);
        const int dpm = int(ScreenMetrics::kDpi / 0.0254 + 0.5);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return &device;
}

QFont printed(const QFont& font)
{
    TsQRLabel probe;
    probe.Font = font;
    return probe.PrintFont();
}

QString bandPrefix(report::BandType type)
{
    switch (type) {
    case report::BandType::Child:
        return QStringLiteral("QRChildBand");
    case report::BandType::SubDetail:
        return QStringLiteral("QRSubDetail");
    case report::BandType::SubDetailGroupHeader:
        return QStringLiteral("QRGroup");
    default:
        return QStringLiteral("QRBand");
    }
}

QRectF toMm(const QRectF& px)
{
    return QRectF(ScreenMetrics::toMm(px.x()), ScreenMetrics::toMm(px.y()), ScreenMetrics::toMm(px.width()),
                  ScreenMetrics::toMm(px.height()));
}

} // namespace

double ScreenMetrics::textHeight(const QFont& font)
{
    return QFontMetricsF(printed(font), screen()).height();
}

double ScreenMetrics::textWidth(const QString& text, const QFont& font)
{
    return QFontMetricsF(printed(font), screen()).horizontalAdvance(text);
}

GridBand* GridReport::addBand(report::BandType type, const QString& parent)
{
    // A deque leaves its earlier elements in place when it grows at the end, so band pointers
    // handed out before stay valid.
    GridBand& b = m_bands.emplace_back();
    b.band.type = type;
    b.band.name = uniqueName(bandPrefix(type));
    b.band.parent = parent;
    return &b;
}

QString GridReport::uniqueName(const QString& prefix)
{
    // A new prefix counts from 0 and is raised first, giving QRBand1, then QRBand2; band kinds
    // that share a prefix share the count.
    return prefix + QString::number(++m_counters[prefix]);
}

TsQRCustomLabel* GridReport::label(const report::ReportItem& item)
{
    const auto it = m_byItem.constFind(&item);
    if (it != m_byItem.constEnd()) return *it;
    TsQRCustomLabel* found = m_byName.value(item.name);
    // The cache goes by address, so an item must stay where it is between lookups. An unknown name
    // is cached as null too.
    m_byItem.insert(&item, found);
    return found;
}

int GridReport::printableWidth() const
{
    return ScreenMetrics::toPixels(page.printableWidth());
}

int GridReport::pageHeight() const
{
    return ScreenMetrics::toPixels(page.size().height());
}

report::ReportTemplate GridReport::toTemplate()
{
    report::ReportTemplate t;
    t.title = title;
    t.page = page;
    t.fontFamily = font.family();
    // A font sized in pixels reports -1 points and gets 9 here.
    t.fontSize = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    t.lastPageFooter = lastPageFooter;
    for (GridBand& b : m_bands) {
        report::ReportBand band = b.band;
        band.height = ScreenMetrics::toMm(b.height);
        for (const report::ReportItem& shape : b.shapes) {
            report::ReportItem item = shape;
            item.rect = toMm(shape.rect);
            band.items.append(item);
        }
        for (TsQRCustomLabel* label : b.labels) {
            // Shapes are copied, but labels are changed in place, so a second call would shrink
            // them again: 96 pixels become 25.4 mm, then 6.72.
            label->Rect = toMm(label->Rect);
            label->BandWidth = ScreenMetrics::toMm(label->BandWidth);
            band.items.append(label->ToItem());
        }
        t.bands.append(band);
    }
    return t;
}

} // namespace qv
