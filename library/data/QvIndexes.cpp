/*
 * Owns a table's indexes and hands out plain pointers to them. The row order is created with the
 * list and holds place 0, which clear and remove both leave alone. Other indexes are appended and
 * can be freed, so a pointer to one is good only until then.
 */
#include "library/data/QvIndexes.h"

namespace qv {

TQvIndexes::TQvIndexes(TQvCustomMemTable* table) : m_table(table)
{
    auto row = std::make_unique<TQvIndex>(table, TQvIndex::RowOrderName, QString(), TIndexOptions(), false);
    row->rowOrder = true;
    m_list.push_back(std::move(row));
}

TQvIndex* TQvIndexes::findByName(const QString& name) const
{
    for (const auto& i : m_list)
        if (i->name.compare(name, Qt::CaseInsensitive) == 0) return i.get();
    return nullptr;
}

TQvIndex* TQvIndexes::byName(const QString& name) const
{
    if (TQvIndex* i = findByName(name)) return i;
    throw EMemTableError(QStringLiteral("Index %1 does not exist").arg(name));
}

TQvIndex* TQvIndexes::byFieldNames(const QString& fieldNames) const
{
    for (const auto& i : m_list)
        if (!i->rowOrder && i->fieldNames == fieldNames) return i.get();
    return nullptr;
}

TQvIndex* TQvIndexes::add(std::unique_ptr<TQvIndex> index)
{
    // Taken before the append, so it equals the place the index is about to get.
    index->position = count();
    m_list.push_back(std::move(index));
    return m_list.back().get();
}

TQvIndex* TQvIndexes::addFromDefinition(const TQvIndexDef& def)
{
    return add(std::make_unique<TQvIndex>(m_table, def.name, def.fields, def.options, true));
}

void TQvIndexes::clear()
{
    // Frees everything behind the row order; pointers to those indexes end here.
    m_list.resize(1);
    rowOrder()->entries.clear();
    rowOrder()->ordered = false;
}

void TQvIndexes::remove(TQvIndex* index)
{
    // Starts at 1, so a request to remove the row order has no effect.
    for (size_t i = 1; i < m_list.size(); ++i)
        if (m_list[i].get() == index) {
            m_list.erase(m_list.begin() + qsizetype(i));
            break;
        }
    // Indexes behind the removed one have moved up, so the stored positions are renumbered.
    for (size_t i = 0; i < m_list.size(); ++i) m_list[i]->position = int(i);
}

void TQvIndexes::emptyAll()
{
    // Only done when the records are gone: an empty index holds every record there is.
    for (const auto& i : m_list) {
        i->entries.clear();
        i->ordered = true;
        i->slotOrdered = true;
    }
}

} // namespace qv
