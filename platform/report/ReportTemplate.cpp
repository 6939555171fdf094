/*
 * Looks up, orders and names the bands of a template, and translates band types to and from text.
 * One table drives the translations, so a type missing from it has neither name nor caption and
 * cannot be read back. Lookups scan the band list from the front and return the first match as a
 * pointer into the list itself.
 */
#include "platform/report/ReportTemplate.h"

#include <algorithm>

namespace report {

namespace {

struct TypeInfo {
    BandType type;
    const char* name;
    const char* caption;
};

// A new BandType needs a row here. The second column is matched exactly when a name is read, so
// changing it makes names written earlier unreadable.
const TypeInfo kTypes[] = {
    {BandType::ReportTitle, "reportTitle", "报表标题"},
    {BandType::PageHeader, "pageHeader", "页眉"},
    {BandType::MasterHeader, "masterHeader", "主项表头"},
    {BandType::MasterGroupHeader, "masterGroupHeader", "主项分组头"},
    {BandType::MasterData, "masterData", "主项数据"},
    {BandType::DetailHeader, "detailHeader", "明细表头"},
    {BandType::DetailGroupHeader, "detailGroupHeader", "明细分组头"},
    {BandType::DetailData, "detailData", "明细数据"},
    {BandType::DetailGroupFooter, "detailGroupFooter", "明细分组尾"},
    {BandType::DetailFooter, "detailFooter", "明细表尾"},
    {BandType::MasterGroupFooter, "masterGroupFooter", "主项分组尾"},
    {BandType::MasterFooter, "masterFooter", "主项表尾"},
    {BandType::ReportSummary, "reportSummary", "报表合计"},
    {BandType::PageFooter, "pageFooter", "页脚"},
    {BandType::SubDetail, "subDetail", "子明细"},
    {BandType::SubDetailHeader, "subDetailHeader", "子明细表头"},
    {BandType::SubDetailGroupHeader, "subDetailGroupHeader", "子明细分组头"},
    {BandType::SubDetailGroupFooter, "subDetailGroupFooter", "子明细分组尾"},
    {BandType::SubDetailFooter, "subDetailFooter", "子明细表尾"},
    {BandType::Child, "child", "子带区"},
};

} // namespace

QString bandTypeName(BandType type)
{
    for (const auto& t : kTypes)
        if (t.type == type) return QString::fromLatin1(t.name);
    return QString();
}

QString bandTypeCaption(BandType type)
{
    for (const auto& t : kTypes)
        if (t.type == type) return QString::fromUtf8(t.caption);
    return QString();
}

// The match is case-sensitive, unlike the one for band names. *type is written on success alone,
// so a caller's preset value survives an unknown name.
bool bandTypeFromName(const QString& name, BandType* type)
{
    for (const auto& t : kTypes)
        if (name == QLatin1String(t.name)) {
            *type = t.type;
            return true;
        }
    return false;
}

bool isDataBand(BandType type)
{
    return type == BandType::MasterData || type == BandType::DetailData || type == BandType::SubDetail;
}

bool isGroupBand(BandType type)
{
    return type == BandType::MasterGroupHeader || type == BandType::MasterGroupFooter ||
           type == BandType::DetailGroupHeader || type == BandType::DetailGroupFooter ||
           type == BandType::SubDetailGroupHeader || type == BandType::SubDetailGroupFooter;
}

// Adding or removing bands may leave the returned pointer dangling, and sorting may put another
// band behind it. Null when the type is absent.
ReportBand* ReportTemplate::band(BandType type)
{
    for (ReportBand& b : bands)
        if (b.type == type) return &b;
    return nullptr;
}

const ReportBand* ReportTemplate::band(BandType type) const
{
    for (const ReportBand& b : bands)
        if (b.type == type) return &b;
    return nullptr;
}

ReportBand* ReportTemplate::bandNamed(const QString& name)
{
    for (ReportBand& b : bands)
        if (b.name.compare(name, Qt::CaseInsensitive) == 0) return &b;
    return nullptr;
}

const ReportBand* ReportTemplate::bandNamed(const QString& name) const
{
    for (const ReportBand& b : bands)
        if (b.name.compare(name, Qt::CaseInsensitive) == 0) return &b;
    return nullptr;
}

// The declaration order of the enumerators is the sort key, so reordering BandType reorders bands.
// Sub-detail and child bands thus come after the page footer.
void ReportTemplate::sortBands()
{
    // Group footers close inner groups first: keep their relative order as written, which the
    // format defines as innermost first; headers are written outermost first.
    std::stable_sort(bands.begin(), bands.end(),
                     [](const ReportBand& a, const ReportBand& b) { return int(a.type) < int(b.type); });
}

// Bands and items share one set of names. With "Text1" and "text2" taken, the prefix "Text" gives
// "Text3". Nothing is reserved, so a second call before the name is put to use returns the same
// one.
QString ReportTemplate::uniqueName(const QString& prefix) const
{
    for (int n = 1;; ++n) {
        const QString candidate = prefix + QString::number(n);
        bool used = false;
        for (const ReportBand& b : bands) {
            if (b.name.compare(candidate, Qt::CaseInsensitive) == 0) used = true;
            for (const ReportItem& i : b.items)
                if (i.name.compare(candidate, Qt::CaseInsensitive) == 0) used = true;
        }
        if (!used) return candidate;
    }
}

} // namespace report
