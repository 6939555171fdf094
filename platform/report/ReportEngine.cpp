#include "platform/report/ReportEngine.h"

#include "platform/db/DataSet.h"
#include "platform/db/SqlValue.h"
#include "platform/report/Expression.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"

#include <QHash>
#include <QSet>
#include <limits>

namespace report {

namespace {

constexpr double kEps = 0.01;

struct CompiledItem {
    const ReportItem* item = nullptr;
    QList<TextPart> parts;
};

struct CompiledBand {
    const ReportBand* band = nullptr;
    QList<CompiledItem> items;
    NodePtr condition;
    bool detailLevel = false;
    bool hasAggregates = false;
};

struct Aggregate {
    const Node* node = nullptr;
    BandType owner = BandType::ReportSummary;
    const CompiledBand* ownerBand = nullptr;
    const CompiledBand* target = nullptr;
    double sum = 0, min = 0, max = 0;
    int count = 0;
    void reset()
    {
        sum = min = max = 0;
        count = 0;
    }
};

bool looksLikeDatePattern(const QString& f)
{
    for (const QChar c : f)
        if (QStringLiteral("yYdDhHnN").contains(c)) return true;
    return false;
}

class Engine final : public EvalContext {
public:
    Engine(const ReportTemplate& t, const NamedDataSets& sets, const NamedValues& vars) : m_t(t)
    {
        for (const auto& [name, ds] : sets) m_sets.insert(name.toLower(), ds);
        for (const auto& [name, value] : vars) m_vars.insert(name.toLower(), value);
        compile();
    }

    bool usesTotalPages() const { return m_usesTotalPages; }

    PreparedReport run(int totalPages)
    {
        m_totalPages = totalPages;
        m_out = PreparedReport();
        m_out.title = m_t.title;
        m_out.page = m_t.page;
        m_pageNo = 0;
        m_rows.clear();
        m_inMaster = m_inDetail = false;
        for (Aggregate& a : m_aggs) a.reset();

        startPage(true);
        if (m_masterData) runMaster();
        if (const CompiledBand* s = find(BandType::ReportSummary)) place(*s);
        finishPage();
        QStringList unresolved(m_unresolved.begin(), m_unresolved.end());
        unresolved.sort();
        m_out.unresolved = unresolved;
        return m_out;
    }

    // --- EvalContext ---
    QVariant fieldValue(const QString& dataSetName, const QString& fieldName) override
    {
        const QString setName = dataSetName.isEmpty() ? m_bandDataSet : dataSetName;
        db::DataSet* ds = m_sets.value(setName.toLower());
        const QString shown = (dataSetName.isEmpty() ? QString() : dataSetName + QLatin1Char('.')) + fieldName;
        if (!ds) {
            m_unresolved.insert(shown);
            return QVariant();
        }
        if (!ds->isActive()) return QVariant();
        const db::Field* f = ds->findField(fieldName);
        if (!f) {
            m_unresolved.insert(shown);
            return QVariant();
        }
        return valueOf(*ds, setName.toLower(), *f);
    }

    QVariant nameValue(const QString& name) override
    {
        const QString upper = name.toUpper();
        if (upper == u"PAGE#") return m_pageNo;
        if (upper == u"TOTALPAGES") return m_totalPages;
        if (upper == u"LINE#") return m_line;
        const auto v = m_vars.constFind(name.toLower());
        if (v != m_vars.constEnd()) return *v;
        if (db::DataSet* ds = m_sets.value(m_bandDataSet.toLower()); ds && ds->isActive())
            if (const db::Field* f = ds->findField(name)) return valueOf(*ds, m_bandDataSet.toLower(), *f);
        m_unresolved.insert(name);
        return QVariant();
    }

    QVariant aggregateValue(const Node& call) override
    {
        const auto it = m_aggIndex.constFind(&call);
        if (it == m_aggIndex.constEnd()) return QVariant();
        const Aggregate& a = m_aggs[*it];
        if (call.name == u"COUNT") return a.count;
        if (call.name == u"SUM") return a.sum;
        if (a.count == 0) return QVariant();
        if (call.name == u"AVG") return a.sum / a.count;
        return call.name == u"MIN" ? a.min : a.max;
    }

private:
    QVariant valueOf(const db::DataSet& ds, const QString& key, const db::Field& f) const
    {
        int row = m_rows.value(key, ds.currentRow());
        if (row < 0 && ds.rowCount() > 0) row = 0;
        const QVariant v = ds.rowValue(row, f.index());
        if (v.isNull()) return v;
        switch (f.dataType()) {
        case db::FieldType::DateTime: {
            const QDateTime d = db::dateTimeFromSql(v);
            return d.isValid() ? QVariant(d) : QVariant();
        }
        case db::FieldType::Boolean:
            return v.toBool();
        case db::FieldType::Float:
        case db::FieldType::Currency:
            return v.toDouble();
        case db::FieldType::Integer:
        case db::FieldType::AutoInc:
            return v.toLongLong();
        default:
            return v;
        }
    }

    const CompiledBand* find(BandType type) const
    {
        for (const CompiledBand& b : m_bands)
            if (b.band->type == type) return &b;
        return nullptr;
    }

    QList<const CompiledBand*> all(BandType type) const
    {
        QList<const CompiledBand*> out;
        for (const CompiledBand& b : m_bands)
            if (b.band->type == type) out.append(&b);
        return out;
    }

    [[noreturn]] void fail(const ReportBand& band, const QString& why) const
    {
        throw sys::Error(QStringLiteral("报表带区“%1”：%2").arg(band.name, why));
    }

    void compile()
    {
        m_bands.reserve(m_t.bands.size());
        for (const ReportBand& b : m_t.bands) {
            CompiledBand cb;
            cb.band = &b;
            cb.detailLevel = b.type == BandType::DetailHeader || b.type == BandType::DetailGroupHeader ||
                             b.type == BandType::DetailData || b.type == BandType::DetailGroupFooter ||
                             b.type == BandType::DetailFooter;
            try {
                if (b.type == BandType::MasterGroupHeader || b.type == BandType::DetailGroupHeader)
                    cb.condition = Expression::parse(b.condition);
                for (const ReportItem& i : b.items) {
                    CompiledItem ci;
                    ci.item = &i;
                    if (i.kind == ItemKind::Text) ci.parts = parseTextTemplate(i.text);
                    cb.items.append(ci);
                }
            } catch (const sys::Error& e) {
                fail(b, e.message());
            }
            m_bands.append(cb);
        }
        m_masterData = find(BandType::MasterData);
        m_detailData = find(BandType::DetailData);
        if (m_detailData && !m_masterData) fail(*m_detailData->band, QStringLiteral("明细数据带区需要一个主项数据带区"));
        for (const CompiledBand* d : {m_masterData, m_detailData})
            if (d && !d->band->dataSet.isEmpty() && !m_sets.contains(d->band->dataSet.toLower()))
                fail(*d->band, QStringLiteral("没有名为“%1”的数据集").arg(d->band->dataSet));

        // Aggregates: where each one sums, and when it starts again.
        for (CompiledBand& cb : m_bands) {
            const BandType type = cb.band->type;
            for (const CompiledItem& ci : cb.items)
                for (const TextPart& p : ci.parts)
                    Expression::visit(p.expression, [&](const NodePtr& n) {
                        if (n->kind == Node::Name && n->name.toUpper() == u"TOTALPAGES") m_usesTotalPages = true;
                        if (!n->isAggregate()) return;
                        cb.hasAggregates = true;
                        Aggregate a;
                        a.node = n.get();
                        a.owner = type;
                        a.ownerBand = &cb;
                        a.target = cb.detailLevel && m_detailData ? m_detailData : m_masterData;
                        if (!m_detailData && !cb.detailLevel) a.target = m_masterData;
                        if (!a.target) a.target = m_detailData;
                        const qsizetype bandArg = n->name == u"COUNT" ? 0 : 1;
                        if (n->args.size() > bandArg) {
                            const QString bandName = n->args[bandArg]->value.toString();
                            const CompiledBand* target = nullptr;
                            for (const CompiledBand& other : m_bands)
                                if (isDataBand(other.band->type) &&
                                    other.band->name.compare(bandName, Qt::CaseInsensitive) == 0)
                                    target = &other;
                            if (!target) fail(*cb.band, QStringLiteral("汇总函数引用的数据带区“%1”不存在").arg(bandName));
                            a.target = target;
                        }
                        m_aggIndex.insert(n.get(), int(m_aggs.size()));
                        m_aggs.append(a);
                    });
        }
    }

    void resetAggregates(const std::function<bool(const Aggregate&)>& which)
    {
        for (Aggregate& a : m_aggs)
            if (which(a)) a.reset();
    }

    void accumulate(const CompiledBand& dataBand)
    {
        for (Aggregate& a : m_aggs) {
            if (a.target != &dataBand) continue;
            if (a.node->name == u"COUNT" && a.node->args.isEmpty()) {
                ++a.count;
                continue;
            }
            const QVariant v = Expression::evaluate(*a.node->args[0], *this);
            if (v.isNull()) continue;
            double d = 0;
            if (Expression::isNumber(v)) d = v.toDouble();
            else if (v.metaType().id() == QMetaType::Bool) d = v.toBool() ? 1 : 0;
            else if (!sys::tryStrToFloat(v.toString(), &d)) d = 0;
            if (a.count == 0) a.min = a.max = d;
            a.min = qMin(a.min, d);
            a.max = qMax(a.max, d);
            a.sum += d;
            ++a.count;
        }
    }

    void enterBand(const CompiledBand& cb)
    {
        const CompiledBand* data = cb.detailLevel ? m_detailData : m_masterData;
        m_bandDataSet = data ? data->band->dataSet : QString();
        m_line = cb.detailLevel ? m_detailLine : m_masterLine;
    }

    QString evaluateText(const CompiledItem& ci, QVariant* single)
    {
        QString out;
        for (const TextPart& p : ci.parts) {
            if (!p.expression) {
                out += p.literal;
                continue;
            }
            const QVariant v = Expression::evaluate(*p.expression, *this);
            if (ci.parts.size() == 1) *single = v;
            out += ReportEngine::formatValue(v, ci.item->format);
        }
        return out;
    }

    QList<PreparedItem> render(const CompiledBand& cb, double* height)
    {
        enterBand(cb);
        QList<PreparedItem> out;
        double grow = 0;
        QList<int> stretching;
        for (const CompiledItem& ci : cb.items) {
            const ReportItem& i = *ci.item;
            PreparedItem p;
            p.kind = i.kind;
            p.rect = i.rect;
            p.fontFamily = i.fontFamily;
            p.fontSize = i.fontSize;
            p.bold = i.bold;
            p.italic = i.italic;
            p.underline = i.underline;
            p.color = i.color;
            p.fill = i.fill;
            p.alignment = i.alignment;
            p.borders = i.kind == ItemKind::Frame ? int(AllBorders) : i.borders;
            p.lineWidth = i.lineWidth;
            p.picture = i.picture;
            p.keepAspect = i.keepAspect;
            p.format = i.format;
            if (i.kind == ItemKind::Text) {
                p.text = evaluateText(ci, &p.value);
                const auto layout = TextMeasure::layout(p.text, p.font(), i.rect.width() - 2 * TextMeasure::kPadX,
                                                        i.wordWrap);
                p.lines = layout.lines;
                p.lineHeight = layout.lineHeight;
                p.clip = !i.stretch;
                if (i.stretch) {
                    grow = qMax(grow, layout.height + 2 * TextMeasure::kPadY - i.rect.height());
                    stretching.append(int(out.size()));
                }
            }
            out.append(p);
        }
        for (int k : stretching) out[k].rect.setHeight(out[k].rect.height() + grow);
        *height = cb.band->height + qMax(0.0, grow);
        return out;
    }

    void output(QList<PreparedItem> items, double top)
    {
        for (PreparedItem& p : items) {
            p.rect.translate(m_t.page.left, top);
            m_page->items.append(std::move(p));
        }
    }

    void place(const CompiledBand& cb, bool dataRow = false)
    {
        double h = 0;
        QList<PreparedItem> items = render(cb, &h);
        if (m_y + h > m_bottom + kEps && !m_fresh) {
            newPage();
            items = render(cb, &h);
        }
        if (dataRow) {
            enterBand(cb);
            accumulate(cb);
            if (cb.hasAggregates) items = render(cb, &h);
        }
        output(std::move(items), m_y);
        m_y += h;
        m_fresh = false;
    }

    void placeFixed(const CompiledBand& cb)
    {
        double h = 0;
        output(render(cb, &h), m_y);
        m_y += h;
    }

    void startPage(bool first)
    {
        m_out.pages.append(PreparedPage());
        m_page = &m_out.pages.last();
        m_page->size = m_t.page.size();
        ++m_pageNo;
        resetAggregates([](const Aggregate& a) {
            return a.owner == BandType::PageFooter || a.owner == BandType::PageHeader;
        });
        m_y = m_t.page.top;
        const CompiledBand* footer = find(BandType::PageFooter);
        m_bottom = m_t.page.size().height() - m_t.page.bottom - (footer ? footer->band->height : 0);
        if (first)
            if (const CompiledBand* title = find(BandType::ReportTitle)) placeFixed(*title);
        if (const CompiledBand* header = find(BandType::PageHeader); header && (!first || header->band->printOnFirstPage))
            placeFixed(*header);
        if (!first) {
            if (const CompiledBand* h = find(BandType::MasterHeader); h && m_inMaster && h->band->repeatOnNewPage)
                placeFixed(*h);
            if (const CompiledBand* h = find(BandType::DetailHeader); h && m_inDetail && h->band->repeatOnNewPage)
                placeFixed(*h);
        }
        m_fresh = true;
    }

    void finishPage()
    {
        const CompiledBand* footer = find(BandType::PageFooter);
        if (!footer || (m_pageNo == 1 && !footer->band->printOnFirstPage)) return;
        double h = 0;
        QList<PreparedItem> items = render(*footer, &h);
        output(std::move(items), m_t.page.size().height() - m_t.page.bottom - h);
    }

    void newPage()
    {
        finishPage();
        startPage(false);
    }

    QString groupKey(const CompiledBand& header)
    {
        enterBand(header);
        return ReportEngine::formatValue(Expression::evaluate(*header.condition, *this), QString()) +
               QLatin1Char('\x1f') + QString::number(Expression::evaluate(*header.condition, *this).metaType().id());
    }

    // Runs one data band over its rows with its groups, header and footer.
    void runLevel(const CompiledBand& data, const QList<int>& rows, BandType headerType, BandType footerType,
                  BandType groupHeaderType, BandType groupFooterType, bool* inLevel, int* line)
    {
        const QList<const CompiledBand*> headers = all(groupHeaderType);
        // Headers are written outermost first, footers innermost first: the first footer closes
        // the last header's group, the second the one before it, and so on.
        const QList<const CompiledBand*> footers = all(groupFooterType);
        const int levels = int(headers.size());
        auto footerOf = [&](int level) -> const CompiledBand* {
            const int index = levels - 1 - level;
            return index < footers.size() ? footers[index] : nullptr;
        };
        const QString key = data.band->dataSet.toLower();

        resetAggregates([&](const Aggregate& a) { return a.owner == headerType || a.owner == footerType; });
        *line = 0;
        if (const CompiledBand* h = find(headerType)) place(*h);
        *inLevel = true;

        QStringList current;
        for (int n = 0; n < rows.size(); ++n) {
            if (!key.isEmpty()) m_rows.insert(key, rows[n]);
            *line = n + 1;
            QStringList values;
            for (const CompiledBand* h : headers) values.append(groupKey(*h));
            int changed = n == 0 ? 0 : levels;
            for (int k = 0; n > 0 && k < levels; ++k)
                if (values[k] != current[k]) {
                    changed = k;
                    break;
                }
            if (n > 0 && changed < levels) {
                m_rows.insert(key, rows[n - 1]);
                *line = n;
                for (int k = levels - 1; k >= changed; --k)
                    if (const CompiledBand* f = footerOf(k)) place(*f);
                m_rows.insert(key, rows[n]);
                *line = n + 1;
            }
            for (int k = changed; k < levels; ++k) {
                const CompiledBand* footer = footerOf(k);
                resetAggregates([&](const Aggregate& a) {
                    return a.ownerBand == headers[k] || (footer && a.ownerBand == footer);
                });
                if (headers[k]->band->startNewPage && n > 0 && !m_fresh) newPage();
                place(*headers[k]);
            }
            current = values;
            place(data, true);
            if (&data == m_masterData && m_detailData) runDetail();
        }
        if (!rows.isEmpty())
            for (int k = levels - 1; k >= 0; --k)
                if (const CompiledBand* f = footerOf(k)) place(*f);
        *inLevel = false;
        if (const CompiledBand* f = find(footerType)) place(*f);
    }

    QList<int> allRows(db::DataSet* ds) const
    {
        QList<int> rows;
        if (!ds) {
            rows.append(-1);
            return rows;
        }
        if (!ds->isActive()) return rows;
        for (int r = 0; r < ds->rowCount(); ++r) rows.append(r);
        return rows;
    }

    void runMaster()
    {
        db::DataSet* ds = m_sets.value(m_masterData->band->dataSet.toLower());
        runLevel(*m_masterData, allRows(ds), BandType::MasterHeader, BandType::MasterFooter,
                 BandType::MasterGroupHeader, BandType::MasterGroupFooter, &m_inMaster, &m_masterLine);
    }

    void runDetail()
    {
        const ReportBand& band = *m_detailData->band;
        db::DataSet* ds = m_sets.value(band.dataSet.toLower());
        QList<int> rows = allRows(ds);
        if (ds && !band.masterField.isEmpty() && !band.detailField.isEmpty()) {
            const db::Field* df = ds->findField(band.detailField);
            if (!df) fail(band, QStringLiteral("数据集“%1”没有字段“%2”").arg(band.dataSet, band.detailField));
            enterBand(*m_masterData);
            const QVariant masterValue = fieldValue(QString(), band.masterField);
            QList<int> linked;
            for (int r : rows)
                if (!masterValue.isNull() &&
                    db::compareValues(ds->rowValue(r, df->index()), masterValue, df->dataType(), true) == 0)
                    linked.append(r);
            rows = linked;
        }
        runLevel(*m_detailData, rows, BandType::DetailHeader, BandType::DetailFooter, BandType::DetailGroupHeader,
                 BandType::DetailGroupFooter, &m_inDetail, &m_detailLine);
    }

    const ReportTemplate& m_t;
    QHash<QString, db::DataSet*> m_sets;
    QHash<QString, QVariant> m_vars;
    QList<CompiledBand> m_bands;
    const CompiledBand* m_masterData = nullptr;
    const CompiledBand* m_detailData = nullptr;
    QList<Aggregate> m_aggs;
    QHash<const Node*, int> m_aggIndex;
    bool m_usesTotalPages = false;

    PreparedReport m_out;
    PreparedPage* m_page = nullptr;
    double m_y = 0;
    double m_bottom = 0;
    bool m_fresh = true;
    int m_pageNo = 0;
    int m_totalPages = 0;
    QHash<QString, int> m_rows;
    bool m_inMaster = false;
    bool m_inDetail = false;
    int m_masterLine = 0;
    int m_detailLine = 0;
    int m_line = 0;
    QString m_bandDataSet;
    QSet<QString> m_unresolved;
};

} // namespace

QString ReportEngine::formatValue(const QVariant& v, const QString& format)
{
    if (v.isNull()) return QString();
    if (Expression::isDate(v)) {
        const QDateTime d = v.toDateTime();
        return !format.isEmpty() && looksLikeDatePattern(format) ? sys::formatDateTime(format, d) : sys::dateTimeToStr(d);
    }
    if (Expression::isNumber(v)) {
        if (!format.isEmpty() && !looksLikeDatePattern(format)) return sys::formatFloat(format, v.toDouble());
        if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
            return sys::floatToStr(v.toDouble());
        return QString::number(v.toLongLong());
    }
    if (v.metaType().id() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

PreparedReport ReportEngine::prepare(const ReportTemplate& t, const NamedDataSets& dataSets,
                                     const NamedValues& variables)
{
    Engine engine(t, dataSets, variables);
    PreparedReport out = engine.run(0);
    if (engine.usesTotalPages()) {
        // Second pass with the page count known; the layout does not depend on it otherwise.
        const int pages = out.pageCount();
        out = engine.run(pages);
        if (out.pageCount() != pages) out = engine.run(out.pageCount());
    }
    return out;
}

} // namespace report
