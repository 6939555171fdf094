/*
 * Keeps totals of data set fields by adding up the rows afresh on each reported change. A private
 * link on the list's own data source passes notifications to changed(), which recomputes the items
 * of one edited field or sends everything else through RecalcAll(). Both paths end in recompute(),
 * whose answer decides whether OnSumListChanged runs.
 */
#include "library/grids/DBSumList.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace qv
{

class TDBSumList::Link : public db::DataLink
{
public:
    explicit Link(TDBSumList* owner) : m_owner(owner) {}

protected:
    void activeChanged() override { m_owner->changed(nullptr); }
    void dataSetChanged() override { m_owner->changed(nullptr); }
    // Moving to another row alters no value, so scrolling costs no recount.
    void dataSetScrolled(int) override {}
    void recordChanged(db::Field* field) override { m_owner->changed(field); }

private:
    TDBSumList* m_owner;
};

TDBSumList::TDBSumList()
    : m_source(std::make_unique<db::DataSource>()), m_link(std::make_unique<Link>(this))
{
    m_link->setDataSource(m_source.get());
}

TDBSumList::~TDBSumList()
{
    // Members are destroyed in reverse order, the items before the link, so the link is detached
    // while the items still exist.
    m_link->setDataSource(nullptr);
}

db::DataSet* TDBSumList::DataSet() const
{
    return m_source->dataSet();
}

void TDBSumList::SetDataSet(db::DataSet* dataSet)
{
    m_source->setDataSet(dataSet);
}

void TDBSumList::SetActive(bool value)
{
    m_active = value;
    // Switching on ignores recompute()'s answer and runs both handlers even when no value moved;
    // switching off zeroes the items and runs neither.
    if (value) {
        recompute(nullptr);
        if (OnAfterRecalcAll) OnAfterRecalcAll(*this);
        if (OnSumListChanged) OnSumListChanged(*this);
    } else {
        for (auto& i : m_items)
            i->m_value = 0;
    }
}

TSumItem* TDBSumList::Find(const QString& fieldName, TGroupOperation operation) const
{
    for (const auto& i : m_items)
        if (i->m_operation == operation &&
            i->m_fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i.get();
    return nullptr;
}

TSumItem* TDBSumList::Add(const QString& fieldName, TGroupOperation operation)
{
    if (TSumItem* existing = Find(fieldName, operation)) return existing;
    m_items.push_back(std::make_unique<TSumItem>(fieldName, operation));
    // The new item is filled here without running a handler; in a list that is off it stays 0
    // until SetActive(true).
    if (m_active) recompute(nullptr);
    return m_items.back().get();
}

void TDBSumList::Clear()
{
    // Pointers handed out by Add, Find or Item dangle after this.
    m_items.clear();
}

double TDBSumList::SumValue(const QString& fieldName, TGroupOperation operation) const
{
    const TSumItem* i = Find(fieldName, operation);
    return i && m_active ? i->m_value : 0;
}

bool TDBSumList::recompute(const db::Field* onlyField)
{
    const db::DataSet* ds = DataSet();
    const bool open = ds && ds->isActive();
    const int rows = open ? ds->rowCount() : 0;
    bool anyChange = false;
    for (auto& item : m_items) {
        double value = 0;
        if (item->m_operation == TGroupOperation::goCount) {
            // A count is the number of rows, whatever the field holds, so an edit within one field
            // cannot move it.
            if (onlyField) continue;
            value = rows;
        } else {
            const db::Field* f = open ? ds->findField(item->m_fieldName) : nullptr;
            if (onlyField && f != onlyField) continue;
            if (f) {
                const int index = f->index();
                double v = 0;
                // A row for which rowNumber gives false is left out: 2, none, 3.5 make 5.5. A
                // closed data set or unknown field gives 0.
                for (int r = 0; r < rows; ++r)
                    if (ds->rowNumber(r, index, &v)) value += v;
            }
        }
        if (value != item->m_value) anyChange = true;
        item->m_value = value;
    }
    return anyChange;
}

void TDBSumList::RecalcAll()
{
    if (!m_active) return;
    const bool anyChange = recompute(nullptr);
    if (OnAfterRecalcAll) OnAfterRecalcAll(*this);
    if (anyChange && OnSumListChanged) OnSumListChanged(*this);
}

void TDBSumList::changed(const db::Field* field)
{
    if (!m_active || m_items.empty()) return;
    if (field) {
        // Only the items of that field can have moved.
        if (recompute(field) && OnSumListChanged) OnSumListChanged(*this);
        return;
    }
    RecalcAll();
}

} // namespace qv
