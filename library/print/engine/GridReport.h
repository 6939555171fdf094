#pragma once
// The report the grid printing builds at run time, before it becomes a template: its bands in
// order with their labels and shapes, all measured in screen pixels as the band rules count,
// the hooks of its events, and the data sets its expressions may name. toTemplate turns it into
// the engine's template in millimetres; the labels stay here, and lay themselves out when the
// engine hands their items back.

#include "library/print/reports/QvQrenh.h"
#include "platform/report/ReportEngine.h"

#include <deque>
#include <memory>
#include <vector>

namespace qv {

// Texts measured as on a screen of 96 pixels per inch.
class ScreenMetrics {
public:
    static constexpr double kDpi = 96;
    static double textHeight(const QFont& font);
    static double textWidth(const QString& text, const QFont& font);
    static int toPixels(double mm) { return int(std::lround(mm / 25.4 * kDpi)); }
    static double toMm(double px) { return px * 25.4 / kDpi; }
};

struct GridBand {
    report::ReportBand band; // kind, name, parent, data set, condition; its height is set by toTemplate
    int height = 0;          // pixels
    int tag = 0;
    QList<TsQRCustomLabel*> labels;
    QList<report::ReportItem> shapes; // rectangles in pixels
};

class GridReport {
public:
    report::PageSettings page;
    QString title;
    QFont font;
    bool lastPageFooter = true;
    report::ReportHooks hooks;
    report::NamedDataSets dataSets;
    bool textMode = false;

    GridBand* pageHeader = nullptr;
    GridBand* pageFooter = nullptr;
    GridBand* detail = nullptr;

    // A band named by its kind and a number unique in the report.
    GridBand* addBand(report::BandType type, const QString& parent = QString());
    template <typename Label>
    Label* addLabel(GridBand* band)
    {
        auto label = std::make_unique<Label>(uniqueName(labelPrefix<Label>()));
        Label* raw = label.get();
        m_labels.push_back(std::move(label));
        band->labels.append(raw);
        m_byName.insert(raw->Name(), raw);
        return raw;
    }
    QString uniqueName(const QString& prefix);
    TsQRCustomLabel* label(const QString& name) const { return m_byName.value(name); }
    // The label of a template item, found by name once and then by the item itself.
    TsQRCustomLabel* label(const report::ReportItem& item);

    // Widths in pixels of the printable page and of the paper.
    int printableWidth() const;
    int pageHeight() const;

    // Once the bands are complete: the labels' boxes go over to millimetres.
    report::ReportTemplate toTemplate();
    const std::deque<GridBand>& bands() const { return m_bands; }

private:
    template <typename Label>
    static QString labelPrefix();
    std::deque<GridBand> m_bands;
    std::vector<std::unique_ptr<TsQRCustomLabel>> m_labels;
    QHash<QString, TsQRCustomLabel*> m_byName;
    QHash<const report::ReportItem*, TsQRCustomLabel*> m_byItem;
    QHash<QString, int> m_counters;
};

template <>
inline QString GridReport::labelPrefix<TsQRLabel>()
{
    return QStringLiteral("sQRLabel");
}
template <>
inline QString GridReport::labelPrefix<TsQRExpr>()
{
    return QStringLiteral("sQRExpr");
}
template <>
inline QString GridReport::labelPrefix<TsQRDBText>()
{
    return QStringLiteral("sQRDBText");
}

} // namespace qv
