#pragma once
// The query windows over the stock books (StockBooks.h), opened as the user opens them, with the
// lines of a window read as "<kind><n>:<goods>" (LC1:A1 is the line of A1 on the first material
// issue).

#include "tests/queries/support/QueryWindowFixture.h"
#include "tests/queries/support/StockBooks.h"

namespace test {

class StockQueryFixture : public QueryWindowFixture {
protected:
    void InstallBooks() override { InstallStockBooks(db()); }

    framework::TDescribedQuery* active() const
    {
        QMdiSubWindow* sub = main.MdiArea->activeSubWindow();
        return sub ? dynamic_cast<framework::TDescribedQuery*>(sub->widget()) : nullptr;
    }
    static QStringList stockLines(framework::TMDIBaseQuery* w)
    {
        QStringList out;
        for (const QString& r : rows(w, {QStringLiteral("BillNo"), QStringLiteral("GoodsId")}))
            out << r.left(2) + QString::number(r.section(u'|', 0, 0).right(5).toInt()) + u':' + r.section(u'|', 1);
        return out;
    }
};

} // namespace test
