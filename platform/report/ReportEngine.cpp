/*
 * Lays out a template over its data sets as finished pages, in two stages. Compiling parses texts
 * and group conditions, links bands to each other and finds what each sum follows; a run then
 * walks the records level by level and offers bands for printing at a moving vertical position.
 * Each band passes through events, page break check, rendering and output, and data rows feed the
 * sums on the way. Rows are tracked inside the engine, so data set cursors stay put. A run clears
 * its own state, which lets the same compiled engine run again once the total page count is known.
 */
#include "platform/report/ReportEngine.h"

#include "platform/db/DataSet.h"
#include "platform/db/SqlValue.h"
#include "platform/report/Expression.h"
#include "platform/report/FunctionLibrary.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"

#include <QHash>
#include <QSet>
#include <limits>

namespace report {

namespace {

// Tolerance for the page-end test: a band that exactly fills the rest of a page must not be pushed
// to the next one by rounding.
constexpr double kEps = 0.01;

// A template item with its text already split into literals and expressions, so that printing a
// row needs no parsing. `item` points into the template.
struct CompiledItem {
    const ReportItem* item = nullptr;
    QList<TextPart> parts;
};

using BeforeHook = std::function<void(BandPrint&, ReportControl&)>;
using AfterHook = std::function<void(const BandPrint&, ReportControl&)>;
using NeedDataHook = std::function<bool(ReportControl&)>;

// A template band with its links resolved. The pointers to other bands lead into Engine::m_bands,
// the hook pointers into the caller's ReportHooks; neither may be changed while the engine lives.
struct CompiledBand {
    const ReportBand* band = nullptr;
    QList<CompiledItem> items;
    NodePtr condition;
    bool detailLevel = false;
    bool hasAggregates = false;
    // The data band whose data set and line number the band reads.
    const CompiledBand* context = nullptr;
    QList<const CompiledBand*> children;
    // Data bands: the sub-details that run per record, and the bands around the records.
    QList<const CompiledBand*> subDetails;
    const CompiledBand* header = nullptr;
    const CompiledBand* footer = nullptr;
    QList<const CompiledBand*> groupHeaders; // outermost first
    // Parallel to groupHeaders: the same index means the same group level, so a level without a
    // footer needs a null entry.
    QList<const CompiledBand*> groupFooters; // the footer of each group header (or null)
    const BeforeHook* before = nullptr;
    const AfterHook* after = nullptr;
    const NeedDataHook* needData = nullptr;
};

// The running state of one aggregate call in one item text. `target` is the data band whose
// records feed it; `ownerBand` is the band that shows it and normally decides when it starts
// again.
struct Aggregate {
    const Node* node = nullptr;
    BandType owner = BandType::ReportSummary;
    const CompiledBand* ownerBand = nullptr;
    const CompiledBand* target = nullptr;
    bool explicitMaster = false; // advances with a named data band; resets only after print
    bool resetAfterPrint = false;
    double sum = 0, min = 0, max = 0;
    int count = 0;
    void reset()
    {
        sum = min = max = 0;
        count = 0;
    }
};

// Where a data band stands in its present run.
struct Position {
    // Index of the record from 0; -1 before the first one.
    int index = -1;
    int count = -1; // -1: fed by need-data, the end is not known
};

// Thrown by checkCancelled() to leave nested levels at once; run() catches it and returns the
// pages made so far.
struct Cancelled {};

// Tells date patterns from number patterns by their letters: "yyyy-mm-dd" contains y, "#,##0.00"
// contains none of them. The letters m and s alone do not make a date pattern.
bool looksLikeDatePattern(const QString& f)
{
    for (const QChar c : f)
        if (QStringLiteral("yYdDhHnN").contains(c)) return true;
    return false;
}

class Engine final : public EvalContext, public ReportControl {
public:
    // The template and the hooks are kept by reference and must outlive the engine. Data sets and
    // variables go under lower-case names, so each later lookup has to lower its key too.
    Engine(const ReportTemplate& t, const NamedDataSets& sets, const NamedValues& vars, const ReportHooks& hooks)
        : m_t(t), m_hooks(hooks)
    {
        for (const auto& [name, ds] : sets) m_sets.insert(name.toLower(), ds);
        for (const auto& [name, value] : vars) m_vars.insert(name.toLower(), value);
        compile();
    }

    bool usesTotalPages() const { return m_usesTotalPages; }

    // One complete pass. All state of an earlier pass is cleared here except the unresolved names,
    // which gather over the passes. `reportPages` false keeps the pageFinished hook silent.
    PreparedReport run(int totalPages, bool reportPages)
    {
        m_totalPages = totalPages;
        m_reportPages = reportPages;
        m_out = PreparedReport();
        m_page = nullptr;
        m_out.title = m_t.title;
        m_out.page = m_t.page;
        m_out.fontFamily = m_t.fontFamily;
        m_out.fontSize = m_t.fontSize;
        m_pageNo = 0;
        m_rows.clear();
        m_lines.clear();
        m_positions.clear();
        m_heights.clear();
        m_forceNewPage = false;
        m_inMaster = m_inDetail = false;
        for (Aggregate& a : m_aggs) a.reset();
        // Called after the heights are cleared, so band heights set in this hook hold for the
        // pass.
        if (m_hooks.beforeReport) m_hooks.beforeReport(*this);

        try {
            startPage(true);
            if (m_masterData) runMaster();
            if (const CompiledBand* s = find(BandType::ReportSummary)) offer(*s);
            finishPage(true);
        } catch (const Cancelled&) {
            // Cancelling is checked before a page is closed, so the current page is still open
            // here and gets its footer like a normal last page.
            finishPage(true);
            m_out.cancelled = true;
        }
        // A set has no fixed order; sorting gives the same list each time.
        QStringList unresolved(m_unresolved.begin(), m_unresolved.end());
        unresolved.sort();
        m_out.unresolved = unresolved;
        return m_out;
    }

    // --- EvalContext ---
    QVariant fieldValue(const QString& dataSetName, const QString& fieldName) override
    {
        // A field without a data set name belongs to the set of the band being printed, which
        // enterBand() must have chosen before.
        const QString setName = dataSetName.isEmpty() ? m_bandDataSet : dataSetName;
        db::DataSet* ds = m_sets.value(setName.toLower());
        const QString shown = (dataSetName.isEmpty() ? QString() : dataSetName + QLatin1Char('.')) + fieldName;
        if (!ds) {
            m_unresolved.insert(shown);
            return QVariant();
        }
        // A closed data set gives null without being listed as unresolved; an unknown set or field
        // is listed under the name as the template writes it.
        if (!ds->isActive()) return QVariant();
        const db::Field* f = ds->findField(fieldName);
        if (!f) {
            m_unresolved.insert(shown);
            return QVariant();
        }
        return valueOf(*ds, setName.toLower(), *f);
    }

    // Resolves a bare name in a fixed order: page and line counters, then the caller's variables,
    // then a field of the current band's data set. A variable therefore hides a field of the same
    // name.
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

    // Looks the sum up by the address of its expression node, so two equal calls in different
    // items keep separate sums. Only calls in item texts are registered; one in a group condition
    // gives null.
    QVariant aggregateValue(const Node& call) override
    {
        const auto it = m_aggIndex.constFind(&call);
        if (it == m_aggIndex.constEnd()) return QVariant();
        const Aggregate& a = m_aggs[*it];
        if (call.name == u"COUNT") return a.count;
        if (call.name == u"SUM") return a.sum;
        // With no values counted, COUNT and SUM have given 0 above, while AVG, MIN and MAX are
        // null and print as nothing.
        if (a.count == 0) return QVariant();
        if (call.name == u"AVG") return a.sum / a.count;
        return call.name == u"MIN" ? a.min : a.max;
    }

    // --- ReportControl ---
    int pageNumber() const override { return m_pageNo; }
    // Only a request: offer() carries it out before the next band that is not part of a page's
    // fixed head.
    void forceNewPage() override { m_forceNewPage = true; }

    // With 5 records the answer is true at index 4. A band fed by need-data has count -1 and never
    // answers true, since its end is not known.
    bool atLastRecord(const QString& dataBand) const override
    {
        const CompiledBand* b = named(dataBand);
        const Position p = b ? m_positions.value(b) : Position();
        return p.count >= 0 && p.index == p.count - 1;
    }

    // The row the engine is on, not the data set's cursor. The cursor is the answer only while the
    // report has not visited the set; an unknown set gives -1.
    int currentRow(const QString& dataSet) const override
    {
        const db::DataSet* ds = m_sets.value(dataSet.toLower());
        return m_rows.value(dataSet.toLower(), ds ? ds->currentRow() : -1);
    }

    double bandHeight(const QString& band) const override
    {
        const CompiledBand* b = named(band);
        return b ? height(*b) : 0;
    }

    // Stays in force for later prints of the band until it is set again or a new pass starts. An
    // unknown band name is ignored.
    void setBandHeight(const QString& band, double mm) override
    {
        if (const CompiledBand* b = named(band)) m_heights.insert(b, mm);
    }

    void setProgress(int percent) override
    {
        if (m_hooks.progress) m_hooks.progress(percent);
    }

private:
    // Reads a field at the engine's row and gives it the type of its field, so that expressions
    // and formatting can tell dates, numbers and booleans apart. `key` must be the lower-case set
    // name.
    QVariant valueOf(const db::DataSet& ds, const QString& key, const db::Field& f) const
    {
        int row = m_rows.value(key, ds.currentRow());
        // A cursor before the first record reads the first one when the set has rows.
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

    // Gives the first band of the type in template order, or null; used for types of which the
    // layout takes one.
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

    const CompiledBand* named(const QString& name) const { return m_byName.value(name.toLower()); }

    // A height set by an event or hook takes precedence over the template's.
    double height(const CompiledBand& b) const { return m_heights.value(&b, b.band->height); }

    [[noreturn]] void fail(const ReportBand& band, const QString& why) const
    {
        throw sys::Error(QStringLiteral("报表带区“%1”：%2").arg(band.name, why));
    }

    // Order matters: bands are parsed first, then named, then linked, and the sums come last
    // because they need the links. Faults of the template surface here as errors that name the
    // band, before any page is made.
    void compile()
    {
        m_bands.reserve(m_t.bands.size());
        for (const ReportBand& b : m_t.bands) {
            CompiledBand cb;
            cb.band = &b;
            cb.detailLevel = b.type == BandType::DetailHeader || b.type == BandType::DetailGroupHeader ||
                             b.type == BandType::DetailData || b.type == BandType::DetailGroupFooter ||
                             b.type == BandType::DetailFooter;
            // Parse errors know nothing of bands, so they are caught and raised again with the
            // band's name.
            try {
                if (b.type == BandType::MasterGroupHeader || b.type == BandType::DetailGroupHeader ||
                    b.type == BandType::SubDetailGroupHeader)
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
            // Events are looked up by the band's name as written, unlike m_byName, which ignores
            // case.
            if (const auto h = m_hooks.beforePrint.constFind(b.name); h != m_hooks.beforePrint.constEnd()) cb.before = &*h;
            if (const auto h = m_hooks.afterPrint.constFind(b.name); h != m_hooks.afterPrint.constEnd()) cb.after = &*h;
            if (const auto h = m_hooks.needData.constFind(b.name); h != m_hooks.needData.constEnd()) cb.needData = &*h;
            m_bands.append(cb);
        }
        // Addresses of the elements are kept from here on, in m_byName and in the links. Appending
        // to m_bands after this point could move the elements and leave them dangling.
        for (const CompiledBand& cb : m_bands) m_byName.insert(cb.band->name.toLower(), &cb);
        m_masterData = find(BandType::MasterData);
        m_detailData = find(BandType::DetailData);
        if (m_detailData && !m_masterData) fail(*m_detailData->band, QStringLiteral("明细数据带区需要一个主项数据带区"));
        // A data band may go without a data set, but a name it gives must be known.
        for (const CompiledBand& cb : m_bands)
            if (isDataBand(cb.band->type) && !cb.band->dataSet.isEmpty() && !m_sets.contains(cb.band->dataSet.toLower()))
                fail(*cb.band, QStringLiteral("没有名为“%1”的数据集").arg(cb.band->dataSet));
        linkBands();
        compileAggregates();
    }

    // The bands of the fixed layout around the master and detail bands, and the bands that
    // templates hang on named bands.
    void linkBands()
    {
        // The links are stored as pointers to const, though the bands belong to the non-const
        // m_bands; linking is the step that writes through them.
        auto mutableOf = [](const CompiledBand* b) { return const_cast<CompiledBand*>(b); };
        if (m_masterData) {
            CompiledBand* m = mutableOf(m_masterData);
            m->header = find(BandType::MasterHeader);
            m->footer = find(BandType::MasterFooter);
            m->groupHeaders = all(BandType::MasterGroupHeader);
            m->groupFooters = innermostFirst(m->groupHeaders.size(), all(BandType::MasterGroupFooter));
        }
        if (m_detailData) {
            CompiledBand* d = mutableOf(m_detailData);
            d->header = find(BandType::DetailHeader);
            d->footer = find(BandType::DetailFooter);
            d->groupHeaders = all(BandType::DetailGroupHeader);
            d->groupFooters = innermostFirst(d->groupHeaders.size(), all(BandType::DetailGroupFooter));
        }
        for (CompiledBand& cb : m_bands) {
            const BandType type = cb.band->type;
            if (type == BandType::SubDetail) {
                // A sub-detail that names no parent hangs on the master data band. Sub-details of
                // one parent run in template order.
                const CompiledBand* master = cb.band->parent.isEmpty() ? m_masterData : named(cb.band->parent);
                if (!master || !isDataBand(master->band->type))
                    fail(*cb.band, QStringLiteral("子明细的主带区“%1”不是数据带区").arg(cb.band->parent));
                mutableOf(master)->subDetails.append(&cb);
            } else if (type == BandType::SubDetailHeader || type == BandType::SubDetailFooter ||
                       type == BandType::SubDetailGroupHeader) {
                const CompiledBand* sub = named(cb.band->parent);
                if (!sub || sub->band->type != BandType::SubDetail)
                    fail(*cb.band, QStringLiteral("“%1”不是子明细带区").arg(cb.band->parent));
                CompiledBand* s = mutableOf(sub);
                if (type == BandType::SubDetailHeader) s->header = &cb;
                else if (type == BandType::SubDetailFooter) s->footer = &cb;
                else {
                    s->groupHeaders.append(&cb);
                    // Holds the place for this level's footer, which the second loop fills in if
                    // there is one.
                    s->groupFooters.append(nullptr);
                }
            } else if (type == BandType::Child) {
                const CompiledBand* parent = named(cb.band->parent);
                // A band that is its own parent is refused here; longer circles are found by
                // contextOf().
                if (!parent || parent == &cb) fail(*cb.band, QStringLiteral("没有名为“%1”的带区").arg(cb.band->parent));
                mutableOf(parent)->children.append(&cb);
            }
        }
        // A separate loop, because a footer may stand before its header in the template, and
        // indexOf() finds the header only once it has been linked.
        for (CompiledBand& cb : m_bands) {
            if (cb.band->type != BandType::SubDetailGroupFooter) continue;
            const CompiledBand* header = named(cb.band->parent);
            if (!header || header->band->type != BandType::SubDetailGroupHeader)
                fail(*cb.band, QStringLiteral("“%1”不是子明细的分组头").arg(cb.band->parent));
            CompiledBand* sub = mutableOf(named(header->band->parent));
            sub->groupFooters[sub->groupHeaders.indexOf(header)] = &cb;
        }
        // What each band reads: its own level's data band.
        for (CompiledBand& cb : m_bands) cb.context = contextOf(cb, 0);
    }

    // Headers are written outermost first, footers innermost first: the first footer closes
    // the last header's group, the second the one before it, and so on.
    static QList<const CompiledBand*> innermostFirst(qsizetype levels, const QList<const CompiledBand*>& footers)
    {
        // For three levels and footers A, B: level 0 looks for index 2 and gets null, level 1 gets
        // B, level 2 gets A. The outermost groups are the ones left without a footer.
        QList<const CompiledBand*> out;
        for (qsizetype level = 0; level < levels; ++level) {
            const qsizetype index = levels - 1 - level;
            out.append(index < footers.size() ? footers[index] : nullptr);
        }
        return out;
    }

    // Finds the data band that supplies fields and LINE# to a band. A child takes its parent's
    // answer, through as many parents as needed. The result is null for a band outside any data
    // level when the template has no master data.
    const CompiledBand* contextOf(const CompiledBand& cb, int depth) const
    {
        // A chain of parents without a repeat is shorter than the number of bands, so a greater
        // depth proves a circle.
        if (depth > m_bands.size()) fail(*cb.band, QStringLiteral("子带区的上级带区循环引用"));
        switch (cb.band->type) {
        case BandType::SubDetail:
            return &cb;
        case BandType::SubDetailHeader:
        case BandType::SubDetailFooter:
        case BandType::SubDetailGroupHeader:
            return named(cb.band->parent);
        case BandType::SubDetailGroupFooter:
            // Both lookups succeed: linkBands() has already checked the footer's header and that
            // header's sub-detail.
            return named(named(cb.band->parent)->band->parent);
        case BandType::Child:
            return contextOf(*named(cb.band->parent), depth + 1);
        default:
            return cb.detailLevel ? m_detailData : m_masterData;
        }
    }

    // Aggregates: where each one sums, and when it starts again.
    void compileAggregates()
    {
        // Walks the expressions of all item texts, registering each aggregate with the data band
        // that feeds it. Three rules choose that band, each overriding the one before: the band's
        // place, the item's aggregateMaster, the band named in the call.
        for (CompiledBand& cb : m_bands) {
            const BandType type = cb.band->type;
            for (const CompiledItem& ci : cb.items)
                for (const TextPart& p : ci.parts)
                    Expression::visit(p.expression, [&](const NodePtr& n) {
                        // A mention of the total is what makes prepare() run a second pass.
                        if (n->kind == Node::Name && n->name.toUpper() == u"TOTALPAGES") m_usesTotalPages = true;
                        if (!n->isAggregate()) return;
                        cb.hasAggregates = true;
                        Aggregate a;
                        a.node = n.get();
                        a.owner = type;
                        a.ownerBand = &cb;
                        a.resetAfterPrint = ci.item->resetAfterPrint;
                        // Depends on the order of the BandType values: types after PageFooter sum
                        // over their own context, the others over the detail or master data.
                        if (int(type) > int(BandType::PageFooter)) {
                            a.target = cb.context;
                        } else {
                            a.target = cb.detailLevel && m_detailData ? m_detailData : m_masterData;
                            if (!a.target) a.target = m_detailData;
                        }
                        if (!ci.item->aggregateMaster.isEmpty()) {
                            const CompiledBand* master = named(ci.item->aggregateMaster);
                            if (!master || !isDataBand(master->band->type))
                                fail(*cb.band, QStringLiteral("汇总的主带区“%1”不是数据带区").arg(ci.item->aggregateMaster));
                            a.target = master;
                            // Such a sum runs on across groups and pages; only resetAfterPrint or
                            // a new pass starts it again.
                            a.explicitMaster = true;
                        }
                        // COUNT takes the band as its first argument, the others after the value:
                        // in SUM(x, Band) it is argument 1.
                        const qsizetype bandArg = n->name == u"COUNT" ? 0 : 1;
                        if (n->args.size() > bandArg) {
                            const QString bandName = n->args[bandArg]->value.toString();
                            const CompiledBand* target = named(bandName);
                            if (!target || !isDataBand(target->band->type))
                                fail(*cb.band, QStringLiteral("汇总函数引用的数据带区“%1”不存在").arg(bandName));
                            a.target = target;
                        }
                        m_aggIndex.insert(n.get(), int(m_aggs.size()));
                        m_aggs.append(a);
                    });
        }
    }

    // Aggregates that start again with a band (never those that follow a named master).
    void resetAggregates(const std::function<bool(const Aggregate&)>& which)
    {
        for (Aggregate& a : m_aggs)
            if (!a.explicitMaster && which(a)) a.reset();
    }

    // Adds the current record to the sums that follow `dataBand`. enterBand() must have been
    // called for the band, because the arguments are evaluated against its data set.
    void accumulate(const CompiledBand& dataBand)
    {
        for (Aggregate& a : m_aggs) {
            if (a.target != &dataBand) continue;
            if (a.node->name == u"COUNT" && a.node->args.isEmpty()) {
                ++a.count;
                continue;
            }
            const QVariant v = Expression::evaluate(*a.node->args[0], *this);
            // Nulls and errors are left out of the count too: 10, null, 20 gives a sum of 30, a
            // count of 2 and an average of 15.
            if (v.isNull() || isError(v)) continue;
            double d = 0;
            if (Expression::isNumber(v)) d = v.toDouble();
            else if (v.metaType().id() == QMetaType::Bool) d = v.toBool() ? 1 : 0;
            else if (!sys::tryStrToFloat(v.toString(), &d)) d = 0;
            // The first value sets both ends; starting from the 0 of reset() would make the
            // minimum of 5 and 7 come out as 0.
            if (a.count == 0) a.min = a.max = d;
            a.min = qMin(a.min, d);
            a.max = qMax(a.max, d);
            a.sum += d;
            ++a.count;
        }
    }

    // Points bare field names and LINE# at the band's data. Rendering another band moves them, so
    // this has to be repeated before evaluating for a band again.
    void enterBand(const CompiledBand& cb)
    {
        const CompiledBand* data = cb.context;
        m_bandDataSet = data ? data->band->dataSet : QString();
        m_line = data ? m_lines.value(data) : 0;
    }

    // Joins the literals and the formatted values. `single` receives the raw value only when the
    // text is one lone expression; mixed text such as a label plus a value leaves it null.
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

    // Builds the band's items in band coordinates and returns the height they need, without
    // placing them or touching the sums. That is why place() can render a band again after a page
    // break.
    QList<PreparedItem> render(const CompiledBand& cb, double* height)
    {
        enterBand(cb);
        QList<PreparedItem> out;
        out.reserve(cb.items.size());
        double grow = 0;
        QList<int> stretching;
        const double bandHeight = this->height(cb);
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
                ItemPrint print{i, p.text, p.value, p, *this};
                // A hook that returns true has taken over the item: no text layout is made. If the
                // item stretches, the band still grows to its lower edge; an edge at 9 in a band 6
                // high adds 3.
                if (m_hooks.printItem && m_hooks.printItem(print)) {
                    if (i.stretch) {
                        grow = qMax(grow, p.rect.bottom() - bandHeight);
                    }
                    out.append(p);
                    continue;
                }
                const auto layout = TextMeasure::layout(p.text, p.font(), i.rect.width() - 2 * TextMeasure::kPadX,
                                                        i.wordWrap);
                p.lines = layout.lines;
                p.lineHeight = layout.lineHeight;
                p.clip = !i.stretch;
                if (i.stretch) {
                    // Growth is the text height with padding above and below, less the designed
                    // height. The largest growth in the band wins.
                    grow = qMax(grow, layout.height + 2 * TextMeasure::kPadY - i.rect.height());
                    stretching.append(int(out.size()));
                }
            }
            out.append(p);
        }
        // Stretching items all grow by the same amount, so frames side by side keep a common lower
        // edge: needs of 2 and 5 make both grow by 5, and the band with them.
        for (int k : stretching) out[k].rect.setHeight(out[k].rect.height() + grow);
        *height = bandHeight + qMax(0.0, grow);
        return out;
    }

    // Moves the items from band to page coordinates. Text pieces placed by a hook carry their own
    // positions and must be shifted along with the rectangle.
    void output(QList<PreparedItem> items, double top)
    {
        for (PreparedItem& p : items) {
            const QPointF shift(m_t.page.left, top);
            p.rect.translate(shift);
            for (PreparedItem::TextOut& t : p.textOuts) t.pos += shift;
            m_page->items.append(std::move(p));
        }
    }

    // Covers sums with a named master as well, which resetAggregates() passes over.
    void resetAfterPrint(const CompiledBand& cb)
    {
        for (Aggregate& a : m_aggs)
            if (a.resetAfterPrint && a.ownerBand == &cb) a.reset();
    }

    // hidden: printed at no height by its event, the band shows nothing.
    void place(const CompiledBand& cb, bool dataRow, bool hidden = false)
    {
        double h = 0;
        QList<PreparedItem> items = hidden ? QList<PreparedItem>() : render(cb, &h);
        // On a fresh page a band prints even if it is too tall; breaking again would give empty
        // pages without end.
        if (m_y + h > m_bottom + kEps && !m_fresh) {
            newPage();
            // Rendered again because the page number and the page's sums have changed.
            items = render(cb, &h);
        }
        // The row is added after the break, so it counts on the page where it prints. The new
        // page's headers may have switched the data set, hence enterBand() again.
        if (dataRow) {
            enterBand(cb);
            accumulate(cb);
            // The first rendering showed the sums without this row; a running total in the data
            // band has to include it.
            if (cb.hasAggregates && !hidden) items = render(cb, &h);
        }
        output(std::move(items), m_y);
        m_y += h;
        m_fresh = false;
        resetAfterPrint(cb);
    }

    // For bands at the head of a page. It makes no page break check, since startPage() calls it
    // and a break there would start pages within pages.
    void placeFixed(const CompiledBand& cb)
    {
        double h = 0;
        output(render(cb, &h), m_y);
        m_y += h;
        resetAfterPrint(cb);
    }

    void takeForcedPage()
    {
        // The request is dropped on a fresh page, which already is the new page asked for.
        if (!m_forceNewPage) return;
        m_forceNewPage = false;
        if (!m_fresh) newPage();
    }

    // Offers a band for printing: its events decide whether it prints and how high, a forced
    // page break is taken, then the band's children are offered in turn. A data row that does
    // not print still counts in the sums that follow its band.
    void offer(const CompiledBand& cb, bool dataRow = false, bool fixed = false)
    {
        // Takes a break asked for earlier, for example by the previous band's after event. Fixed
        // bands leave the request waiting for the next band in the flow.
        if (!fixed) takeForcedPage();
        BandPrint print{*cb.band, true, height(cb)};
        if (cb.before) {
            (*cb.before)(print, *this);
            // The height left by the event is also what the event is given next time, so one that
            // hides a row with height 0 has to set the height back for a later row.
            m_heights.insert(&cb, print.height);
        }
        // A second look, for a break asked for by this band's own before event.
        if (!fixed) takeForcedPage();
        if (print.print) {
            if (fixed) placeFixed(cb);
            else place(cb, dataRow, cb.before && print.height <= 0);
        } else if (dataRow) {
            enterBand(cb);
            accumulate(cb);
        }
        if (cb.after) (*cb.after)(print, *this);
        // Children are offered even when the band itself did not print, and never count as data
        // rows.
        for (const CompiledBand* child : cb.children) offer(*child, false, fixed);
    }

    void startPage(bool first)
    {
        // Read before the append, which can move the pages and leave m_page pointing at nothing.
        const qsizetype itemsBefore = m_page ? m_page->items.size() : 0;
        m_out.pages.append(PreparedPage());
        m_page = &m_out.pages.last();
        m_page->items.reserve(itemsBefore); // pages of a report hold about as many items each
        m_page->size = m_t.page.size();
        ++m_pageNo;
        // Page sums restart before the page header is rendered, so they cover this page alone.
        resetAggregates([](const Aggregate& a) {
            return a.owner == BandType::PageFooter || a.owner == BandType::PageHeader;
        });
        m_y = m_t.page.top;
        const CompiledBand* footer = find(BandType::PageFooter);
        // The footer's room is reserved in advance. With a page 297 high, a bottom margin of 10
        // and a footer of 8, bands may reach down to 279.
        m_bottom = m_t.page.size().height() - m_t.page.bottom - (footer ? height(*footer) : 0);
        m_fresh = true;
        if (first)
            if (const CompiledBand* title = find(BandType::ReportTitle)) offer(*title, false, true);
        if (const CompiledBand* header = find(BandType::PageHeader); header && (!first || header->band->printOnFirstPage))
            offer(*header, false, true);
        if (!first) {
            // Column headers repeat only while their level is running, so a break before the first
            // record or after the last one does not bring them back.
            if (const CompiledBand* h = m_masterData ? m_masterData->header : nullptr;
                h && m_inMaster && h->band->repeatOnNewPage)
                offer(*h, false, true);
            if (const CompiledBand* h = m_detailData ? m_detailData->header : nullptr;
                h && m_inDetail && h->band->repeatOnNewPage)
                offer(*h, false, true);
        }
        // Fresh means that no band of the flow stands on the page yet; titles and headers do not
        // count.
        m_fresh = true;
    }

    void finishPage(bool last)
    {
        const CompiledBand* footer = find(BandType::PageFooter);
        // Page 1 goes by the footer's own setting and the last page by the template's; a report of
        // one page needs both to show a footer.
        if (footer && !(m_pageNo == 1 && !footer->band->printOnFirstPage) && !(last && !m_t.lastPageFooter)) {
            double h = 0;
            QList<PreparedItem> items = render(*footer, &h);
            // Measured up from the bottom margin, so a footer that stretches grows upwards.
            output(std::move(items), m_t.page.size().height() - m_t.page.bottom - h);
            resetAfterPrint(*footer);
        }
        if (m_reportPages && m_hooks.pageFinished) m_hooks.pageFinished(*m_page, m_pageNo);
    }

    void newPage()
    {
        checkCancelled();
        finishPage(false);
        startPage(false);
    }

    void checkCancelled()
    {
        if (m_hooks.cancelled && m_hooks.cancelled()) throw Cancelled();
    }

    // The text that decides whether two records share a group. The value's type is part of it, so
    // a null and an empty string, which both format as nothing, are different groups.
    QString groupKey(const CompiledBand& header)
    {
        enterBand(header);
        const QVariant v = Expression::evaluate(*header.condition, *this);
        return ReportEngine::formatValue(v, QString()) + QLatin1Char('\x1f') + QString::number(v.metaType().id());
    }

    // Runs one data band over its records with its groups, header, footer and sub-details.
    // rows: the data set's rows; empty with a need-data event, which is asked for each record.
    void runLevel(const CompiledBand& data, const QList<int>& rows, bool fed, bool* inLevel)
    {
        // Records are handled in a strict order: close the groups that ended, open the new ones,
        // print the row, run the levels below. `inLevel`, when given, tells startPage() whether to
        // repeat this level's header.
        const QList<const CompiledBand*>& headers = data.groupHeaders;
        const int levels = int(headers.size());
        const QString key = data.band->dataSet.toLower();
        const bool isSub = data.band->type == BandType::SubDetail;
        // A need-data event may step to its next record when asked, so it is called once per
        // record and the answer is kept in hasNext.
        auto more = [&](int n) { return fed ? (*data.needData)(*this) : n < rows.size(); };

        bool hasNext = more(0);
        // A sub-detail without records leaves out its header and footer unless printIfEmpty is
        // set; master and detail levels print theirs even with no records.
        if (isSub && !hasNext && !data.band->printIfEmpty) return;
        // Sums shown in this level's header and footer start again with each run, while those of
        // the report summary carry on.
        resetAggregates([&](const Aggregate& a) {
            return (data.header && a.ownerBand == data.header) || (data.footer && a.ownerBand == data.footer);
        });
        m_lines.insert(&data, 0);
        m_positions.insert(&data, Position{-1, fed ? -1 : int(rows.size())});
        // Offered before inLevel is set: if the header itself causes a page break, it would
        // otherwise appear twice on the new page.
        if (data.header) offer(*data.header);
        if (inLevel) *inLevel = true;

        QStringList current;
        int n = 0;
        for (; hasNext; ++n) {
            checkCancelled();
            if (!fed && !key.isEmpty()) m_rows.insert(key, rows[n]);
            m_lines.insert(&data, n + 1);
            m_positions[&data].index = n;
            QStringList values;
            for (const CompiledBand* h : headers) values.append(groupKey(*h));
            // The outermost level whose key changed; equal to `levels` when none did. With two
            // levels, North/A to North/B gives 1 and North/A to South/A gives 0, which restarts
            // the inner group although its key is the same. The first record opens all levels.
            int changed = n == 0 ? 0 : levels;
            for (int k = 0; n > 0 && k < levels; ++k)
                if (values[k] != current[k]) {
                    changed = k;
                    break;
                }
            if (n > 0 && changed < levels) {
                // A footer belongs to the group that has ended, so its fields and line number must
                // be those of the previous record. The new record is restored below, before the
                // headers are offered.
                if (!fed && !key.isEmpty()) m_rows.insert(key, rows[n - 1]);
                m_lines.insert(&data, n);
                // Innermost first. The new record has not been added yet, so the footers show the
                // finished group alone.
                for (int k = levels - 1; k >= changed; --k)
                    if (const CompiledBand* f = data.groupFooters.value(k)) offer(*f);
                if (!fed && !key.isEmpty()) m_rows.insert(key, rows[n]);
                m_lines.insert(&data, n + 1);
            }
            for (int k = changed; k < levels; ++k) {
                const CompiledBand* footer = data.groupFooters.value(k);
                // Only after the old footers have printed their totals may these sums go back to
                // zero.
                resetAggregates([&](const Aggregate& a) {
                    return a.ownerBand == headers[k] || (footer && a.ownerBand == footer);
                });
                // The first record never breaks, and neither does a page that is still fresh, so
                // no empty page comes out.
                if (headers[k]->band->startNewPage && n > 0 && !m_fresh) newPage();
                offer(*headers[k]);
            }
            current = values;
            offer(data, true);
            // The detail level runs for the master record just printed, followed by its
            // sub-details.
            if (&data == m_masterData && m_detailData) runDetail();
            for (const CompiledBand* sub : data.subDetails) runSub(*sub);
            // The sub-details moved their own rows; this level's record is current again.
            if (!fed && !key.isEmpty()) m_rows.insert(key, rows[n]);
            // Asked only when everything below this record has printed, since the event may
            // already move its data on.
            hasNext = more(n + 1);
        }
        // The last record is still current, so the remaining footers need no step back. Without
        // records no group was opened and none is closed.
        if (n > 0)
            for (int k = levels - 1; k >= 0; --k)
                if (const CompiledBand* f = data.groupFooters.value(k)) offer(*f);
        // Cleared before the footer, so a break at the footer does not repeat the header above it.
        if (inLevel) *inLevel = false;
        if (data.footer) offer(*data.footer);
    }

    QList<int> allRows(db::DataSet* ds) const
    {
        QList<int> rows;
        if (!ds) {
            rows.append(-1);
            return rows;
        }
        // A closed data set counts as having no records.
        if (!ds->isActive()) return rows;
        for (int r = 0; r < ds->rowCount(); ++r) rows.append(r);
        return rows;
    }

    void runMaster()
    {
        db::DataSet* ds = m_sets.value(m_masterData->band->dataSet.toLower());
        runLevel(*m_masterData, allRows(ds), false, &m_inMaster);
    }

    void runSub(const CompiledBand& sub)
    {
        if (sub.band->dataSet.isEmpty() && sub.needData) {
            runLevel(sub, {}, true, nullptr);
            return;
        }
        const QString key = sub.band->dataSet.toLower();
        // -2 marks a set with no row noted so far, as -1 is a row value used here. A row noted
        // earlier is put back after the run, so an outer level reading the same set finds its own
        // record again.
        const int keep = m_rows.value(key, -2);
        runLevel(sub, allRows(m_sets.value(key)), false, nullptr);
        if (keep != -2) m_rows.insert(key, keep);
    }

    void runDetail()
    {
        const ReportBand& band = *m_detailData->band;
        db::DataSet* ds = m_sets.value(band.dataSet.toLower());
        QList<int> rows = allRows(ds);
        // Without both link fields the whole detail set runs again under each master record.
        if (ds && !band.masterField.isEmpty() && !band.detailField.isEmpty()) {
            const db::Field* df = ds->findField(band.detailField);
            if (!df) fail(band, QStringLiteral("数据集“%1”没有字段“%2”").arg(band.dataSet, band.detailField));
            // The master field is read through the current band's data set, so the master band has
            // to be entered first.
            enterBand(*m_masterData);
            const QVariant masterValue = fieldValue(QString(), band.masterField);
            QList<int> linked;
            // Scans the whole detail set for each master record, in row order. A null master value
            // matches nothing.
            for (int r : rows)
                if (!masterValue.isNull() &&
                    db::compareValues(ds->rowValue(r, df->index()), masterValue, df->dataType(), true) == 0)
                    linked.append(r);
            rows = linked;
        }
        runLevel(*m_detailData, rows, false, &m_inDetail);
    }

    const ReportTemplate& m_t;
    const ReportHooks& m_hooks;
    QHash<QString, db::DataSet*> m_sets;
    QHash<QString, QVariant> m_vars;
    QList<CompiledBand> m_bands;
    QHash<QString, const CompiledBand*> m_byName;
    const CompiledBand* m_masterData = nullptr;
    const CompiledBand* m_detailData = nullptr;
    QList<Aggregate> m_aggs;
    QHash<const Node*, int> m_aggIndex;
    bool m_usesTotalPages = false;

    PreparedReport m_out;
    // Points into m_out.pages and is set anew with each page, as appending may move them.
    PreparedPage* m_page = nullptr;
    double m_y = 0;
    // Lowest position a band of the flow may reach on this page, above the footer's room.
    double m_bottom = 0;
    bool m_fresh = true;
    bool m_forceNewPage = false;
    bool m_reportPages = true;
    int m_pageNo = 0;
    int m_totalPages = 0;
    // The current row of each visited data set, by lower-case name; it stands in for the set's
    // cursor.
    QHash<QString, int> m_rows;
    // Record numbers from 1, shown as LINE#; a level starts again at 1 with each run.
    QHash<const CompiledBand*, int> m_lines;
    QHash<const CompiledBand*, Position> m_positions;
    QHash<const CompiledBand*, double> m_heights;
    bool m_inMaster = false;
    bool m_inDetail = false;
    int m_line = 0;
    QString m_bandDataSet;
    QSet<QString> m_unresolved;
};

} // namespace

// Turns a value into the text shown. A format that does not suit the type is ignored: a number
// pattern on a date, or a date pattern on a number, falls back to the plain form. Null gives empty
// text, an error value its error text.
QString ReportEngine::formatValue(const QVariant& v, const QString& format)
{
    if (v.isNull()) return QString();
    if (isError(v)) return errorText(v);
    if (Expression::isDate(v)) {
        const QDateTime d = v.toDateTime();
        return !format.isEmpty() && looksLikeDatePattern(format) ? sys::formatDateTime(format, d) : sys::dateTimeToStr(d);
    }
    if (Expression::isNumber(v)) {
        if (!format.isEmpty() && !looksLikeDatePattern(format)) return sys::formatFloat(format, v.toDouble());
        if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
            return sys::floatToStr(v.toDouble());
        // Whole numbers skip the conversion to double, which could not hold very large ones
        // exactly.
        return QString::number(v.toLongLong());
    }
    if (v.metaType().id() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

// Runs the layout once, or again with the total when a text asks for TOTALPAGES. The events run in
// each pass, so they must bear being repeated.
PreparedReport ReportEngine::prepare(const ReportTemplate& t, const NamedDataSets& dataSets,
                                     const NamedValues& variables, const ReportHooks& hooks)
{
    Engine engine(t, dataSets, variables, hooks);
    // During a counting pass TOTALPAGES is 0 and finished pages are not reported, because their
    // text is not final.
    PreparedReport out = engine.run(0, !engine.usesTotalPages());
    if (engine.usesTotalPages() && !out.cancelled) {
        // Second pass with the page count known; the layout does not depend on it otherwise.
        const int pages = out.pageCount();
        out = engine.run(pages, true);
        // The total itself, or an event that reads it, can change the layout: if 12 pages become
        // 13, one more pass runs with 13. There is no further try after that.
        if (out.pageCount() != pages && !out.cancelled) out = engine.run(out.pageCount(), true);
    }
    return out;
}

} // namespace report
