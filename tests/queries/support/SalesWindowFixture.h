#pragma once
// The query windows' main window over the sales books (SalesBooks.h) instead of the purchase
// books.

#include "tests/queries/support/QueryWindowFixture.h"
#include "tests/queries/support/SalesBooks.h"

namespace test {

class SalesWindowFixture : public QueryWindowFixture {
protected:
    void InstallBooks() override { InstallSalesBooks(db()); }
    // The sum of a column over the window's rows.
    static double total(framework::TMDIBaseQuery* w, const QString& field)
    {
        double sum = 0;
        for (const QString& v : rows(w, {field})) sum += v.toDouble();
        return sum;
    }
};

} // namespace test
