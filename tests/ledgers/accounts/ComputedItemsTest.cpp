// The query items whose handlers compute what their windows show ("客户应收款汇总",
// "供应商应付款汇总", "进销存汇总帐"), one table over them: the right, the default period, the first
// rows replaced by a second run, and the wait form gone also when the computation fails.

#include "framework/bases/uShowMess.h"
#include "ledgers/accounts/partners/uQryGet.h"
#include "ledgers/accounts/partners/uQryPay.h"
#include "ledgers/stock/uStockTotal.h"
#include "platform/ui/DateEdit.h"
#include "tests/ledgers/support/BrowserFixture.h"

#include <QApplication>

namespace test {
namespace {

// items() describes each query once, and both tests run the same steps over that table. An item
// names its menu entry, the module its right is stored under, the first day of its default period,
// and how to find its window and read the date shown there.
class ComputedItemsTest : public BrowserFixture {
protected:
    struct Item {
        const char* item;
        const char* module;
        QDate from;
        std::function<framework::TDescribedQuery*(ComputedItemsTest&)> window;
        // Receives the window that the window function of the same item returned, so the static
        // cast to the concrete type holds.
        std::function<QDate(framework::TDescribedQuery*)> shownFrom;
    };
    // The two partner totals start with the year, 1 January, while the stock total starts with the
    // business month, 1 March.
    std::vector<Item> items()
    {
        return {
            {"NQryGetTotal", "FrmGet", QDate(2024, 1, 1), [](ComputedItemsTest& t) { return t.find<ledgers::TFrmGet>(); },
             [](framework::TDescribedQuery* w) { return static_cast<ledgers::TFrmGet*>(w)->DateFrom->date(); }},
            {"NQryPayTotal", "FrmPay", QDate(2024, 1, 1), [](ComputedItemsTest& t) { return t.find<ledgers::TFrmPay>(); },
             [](framework::TDescribedQuery* w) { return static_cast<ledgers::TFrmPay*>(w)->DateFrom->date(); }},
            {"NQryStockTotal", "FrmStockTotal", QDate(2024, 3, 1),
             [](ComputedItemsTest& t) { return t.find<ledgers::TFrmStockTotal>(); },
             [](framework::TDescribedQuery* w) { return static_cast<ledgers::TFrmStockTotal*>(w)->DateFrom->date(); }},
        };
    }
    // Counts visible wait forms only, so a form that still exists but is hidden counts as gone.
    static int waitForms()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<framework::TFrmShowMess*>(w) && w->isVisible()) ++n;
        return n;
    }
};

TEST_F(ComputedItemsTest, EachItemChecksItsRightOpensItsPeriodAndRunsAgain)
{
    // Opening debts on both the customer and the supplier side give the two partner totals
    // something to list, which the row count below requires.
    db().execute("UPDATE Client SET FirstOwe = 10, SFirstOwe = 20");
    for (const Item& i : items()) {
        SCOPED_TRACE(i.item);
        // Windows from the previous round are closed first; otherwise the check that a refused
        // item opens no window could find an old one.
        closeAll();
        // This sign takes the browse right away and the tick further down gives it back, so the
        // same menu item is tried once without and once with the right.
        db().execute("UPDATE UserModule SET RBrow = 'ㄨ' WHERE UseCode = 'Admin' AND ModuleId = :m",
                     {{":m", QString::fromLatin1(i.module)}});
        script.clear();
        script.answer(QMessageBox::Ok);
        main.Item(QString::fromLatin1(i.item))->trigger();
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("对不起,你没有查询权限!")});
        EXPECT_EQ(i.window(*this), nullptr);
        db().execute("UPDATE UserModule SET RBrow = '√' WHERE UseCode = 'Admin' AND ModuleId = :m",
                     {{":m", QString::fromLatin1(i.module)}});

        main.Item(QString::fromLatin1(i.item))->trigger();
        framework::TDescribedQuery* w = i.window(*this);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(i.shownFrom(w), i.from);
        EXPECT_TRUE(w->ADOQueryBill.isActive());
        const int rows = w->ADOQueryBill.recordCount();
        EXPECT_GT(rows, 0);
        // A second run replaces the rows; the wait form is gone.
        main.Item(QString::fromLatin1(i.item))->trigger();
        EXPECT_EQ(i.window(*this), w);
        // If the second run added its rows to the first ones instead of replacing them, the count
        // would grow.
        EXPECT_EQ(w->ADOQueryBill.recordCount(), rows);
        EXPECT_EQ(waitForms(), 0);
    }
}

TEST_F(ComputedItemsTest, TheWaitFormGoesAlsoWhenTheComputationFails)
{
    // With both tables renamed, the computations fail on a missing table after they have been
    // started from the menu.
    db().execute("ALTER TABLE FundGetPayDlt RENAME TO FundGetPayDltGone");
    db().execute("ALTER TABLE GsInOutDlt RENAME TO GsInOutDltGone");
    for (const Item& i : items()) {
        SCOPED_TRACE(i.item);
        closeAll();
        script.clear();
        script.answer(QMessageBox::Ok);
        main.Item(QString::fromLatin1(i.item))->trigger();
        // Exactly one message is expected: the error is told once, and the scripted Ok closes it.
        EXPECT_EQ(script.texts().size(), 1) << "the error told";
        EXPECT_EQ(waitForms(), 0);
    }
}

} // namespace
} // namespace test
