#pragma once
// The period analyses as the user reaches them: the main window with the query and ledger items
// wired over the browser's and money books (goods, partners, the accounts 现金 and 银行), the
// windows opened from their menu items, a row put under the cursor and its button pressed.

#include "queries/statistics/periods/uMonAcctStat1.h"
#include "queries/statistics/periods/uMonGainDlt.h"
#include "queries/statistics/periods/uMonGainStat1.h"
#include "platform/ui/DateEdit.h"
#include "tests/ledgers/support/BrowserBooks.h"
#include "tests/ledgers/support/MoneyBooks.h"
#include "tests/queries/statistics/PeriodBooks.h"
#include "tests/queries/support/QueryWindowFixture.h"

#include <QPushButton>

namespace test {

class PeriodAnalysesFixture : public QueryWindowFixture {
protected:
    void InstallBooks() override
    {
        InstallBrowserBooks(db());
        InstallMoneyBooks(db());
    }
    template <typename W> W* open(const char* item)
    {
        main.Item(QString::fromLatin1(item))->trigger();
        return find<W>();
    }
    // "查询" over a period.
    static void search(queries::TPeriodAnalysis* w, const QDate& from, const QDate& to)
    {
        w->DateFrom->setDate(from);
        w->DateTo->setDate(to);
        w->BitBtn1->click();
    }
    // The row of the label under the cursor; false when there is none.
    static bool select(framework::TMDIBaseQuery* w, const QString& item)
    {
        return w->ADOQueryBill.locate(QStringLiteral("ItemName"), item);
    }
    static QStringList items(framework::TMDIBaseQuery* w) { return rows(w, {QStringLiteral("ItemName")}); }
    // ItemSum (and TotalSum) of the label's row.
    static QVariant value(framework::TMDIBaseQuery* w, const QString& item, const char* column = "ItemSum")
    {
        if (!select(w, item)) return QVariant(QStringLiteral("no row"));
        return w->ADOQueryBill.fieldByName(QString::fromLatin1(column)).value();
    }
    // A footer's text as a number (0 when it is empty).
    static double footerValue(framework::TMDIBaseQuery* w, const char* column)
    {
        return footer(w, QString::fromLatin1(column)).remove(u',').toDouble();
    }
};

} // namespace test
