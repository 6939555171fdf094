#pragma once
// All orders of a memory table by name, the row order first; it is never freed while the
// table lives.

#include "library/data/QvIndex.h"

#include <memory>

namespace qv {

class TQvIndexes {
public:
    explicit TQvIndexes(TQvCustomMemTable* table);

    int count() const { return int(m_list.size()); }
    TQvIndex* at(int i) const { return m_list[size_t(i)].get(); }
    TQvIndex* rowOrder() const { return m_list.front().get(); }
    // By name without regard to case; "Index %s does not exist" when there is none.
    TQvIndex* byName(const QString& name) const;
    TQvIndex* findByName(const QString& name) const;
    // The first index whose field names are exactly the text; none when there is no such.
    TQvIndex* byFieldNames(const QString& fieldNames) const;
    TQvIndex* add(std::unique_ptr<TQvIndex> index);
    TQvIndex* addFromDefinition(const TQvIndexDef& def);
    // Frees every index but the row order, which is emptied.
    void clear();
    void remove(TQvIndex* index);
    // Empties every index when the records are gone.
    void emptyAll();

private:
    TQvCustomMemTable* m_table;
    std::vector<std::unique_ptr<TQvIndex>> m_list;
};

} // namespace qv
