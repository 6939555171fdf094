#pragma once
// The library's query: a record set that shows money with two decimals and can take the display
// labels and Required flags of its fields from the library's field dictionary (table tDictDlt of
// the library data module's system database).

#include "platform/db/Query.h"

#include <functional>

namespace qv {

class TQvADOQuery : public db::Query {
public:
    explicit TQvADOQuery(db::Connection* connection = nullptr) : db::Query(connection) {}

    // The name under which the dictionary describes this query's fields; empty: none.
    QString DictTableName;
    // Writing it (any value) applies the dictionary to the open query; reading gives false.
    bool RefreshField() const { return false; }
    void SetRefreshField(bool value);
    // Kept for the forms that assign it; nothing calls it.
    std::function<void(db::Field& sender, QString& text, bool displayText)> OnQvGetText;

protected:
    // Every Currency field shows "0.00" once the query is open.
    void doAfterOpen() override;

private:
    void applyDictionary();
};

} // namespace qv
