// The six query items whose handlers compute what their windows show, one table over them:
// "客户应收款汇总", "供应商应付款汇总" and "进销存汇总帐" (a default period, a filter over the rows
// fetched, the wait form), "部门费用汇总", "员工费用汇总" and "库存状况分布" (a condition dialog and
// a table filled row by row). For each: the right, the rows, a second run replacing them, a
// cancelled dialog keeping them, and the wait form (where there is one) shown over the
// computation and gone after it, also when it fails.

#include "framework/bases/uShowMess.h"
#include "ledgers/accounts/lines/uMoneyLineCond.h"
#include "ledgers/accounts/partners/uQryGet.h"
#include "ledgers/accounts/partners/uQryPay.h"
#include "ledgers/stock/uStockTotal.h"
#include "platform/ui/DateEdit.h"
#include "queries/statistics/uQryFareDept.h"
#include "queries/statistics/uQryFareOpr.h"
#include "queries/stock/uStockfb.h"
#include "queries/stock/uStockfbCond.h"
#include "tests/queries/flows/MoneyQueryFixture.h"

#include <QApplication>

namespace test {
namespace {

using ledgers::MoneyBillKind;

class ComputedItemsTest : public MoneyQueryFixture {
protected:
    void SetUp() override
    {
        MoneyQueryFixture::SetUp();
        core::Session().AcctSettings.StartDate = QDate(2024, 1, 1);
        // Partners with an opening debt and nothing else, and partners with nothing at all.
        db().execute("INSERT INTO Client (Id, Name, IsClient, IsSupplier, FirstOwe, SFirstOwe) VALUES "
                     "('C2', '客户乙', 1, 0, 300, NULL), ('C0', '客户零', 1, 0, NULL, NULL), "
                     "('K2', '供应商乙', 0, 1, NULL, 200), ('K0', '供应商零', 0, 1, 0, 0)");
        // Goods with a stock row that holds and moved nothing.
        db().execute("INSERT INTO Goods (Id, Name, Unit) VALUES ('Z0', '空货', '个')");
        db().execute("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) VALUES ('Z0', 'S1', 0, 0, 0)");
        MoneyFixture fare = MoneyBillOf(MoneyBillKind::Fare);
        SaveMoneyBill(db(), fare);
    }

    enum class Shows { Rows, Table };
    struct Item {
        const char* item;
        const char* module;
        // The condition dialog the item asks first (none: the item opens with its default period).
        std::function<void(ComputedItemsTest&, bool confirm)> answerDialog;
        std::function<framework::TDescribedQuery*(ComputedItemsTest&)> window;
        std::function<QStringList(framework::TDescribedQuery*)> keys; // the first column of each row shown
        QDate from, to;                                               // the default period (items without a dialog)
        std::function<std::pair<QDate, QDate>(framework::TDescribedQuery*)> shownPeriod;
        QStringList shown;  // keys that must be listed
        QStringList hidden; // keys the opening filter hides
        bool waits = false; // the wait form stands over the computation
    };
    // Counts the wait forms shown while an item runs.
    struct WaitFormsShown : QObject {
        int shown = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && qobject_cast<framework::TFrmShowMess*>(watched)) ++shown;
            return false;
        }
    };

    template <typename Dialog> static std::function<void(ComputedItemsTest&, bool)> dialogOf()
    {
        return [](ComputedItemsTest& t, bool confirm) {
            t.script.dialog<Dialog>([confirm](Dialog& d) {
                if (d.DateFrom) d.DateFrom->setDate(QDate(2024, 1, 1));
                (confirm ? d.BtConfirm : d.BtCancel)->click();
            });
        };
    }
    static QStringList rowKeys(framework::TDescribedQuery* w, const char* column)
    {
        QStringList out;
        for (const QString& r : rows(w, {QString::fromLatin1(column)})) out << r;
        return out;
    }
    static QStringList tableKeys(qv::TQvMemTable& t, const char* column)
    {
        QStringList out;
        for (t.first(); !t.eof(); t.next()) out << t.fieldByName(QString::fromUtf8(column)).asString();
        return out;
    }
    template <typename W> static std::pair<QDate, QDate> periodOf(framework::TDescribedQuery* w)
    {
        auto* window = static_cast<W*>(w);
        return {window->DateFrom->date(), window->DateTo->date()};
    }

    std::vector<Item> items()
    {
        return {
            {"NQryGetTotal", "FrmGet", {}, [](ComputedItemsTest& t) { return t.find<ledgers::TFrmGet>(); },
             [](framework::TDescribedQuery* w) { return rowKeys(w, "Client"); }, QDate(2024, 1, 1), QDate(2024, 3, 15),
             &periodOf<ledgers::TFrmGet>, {"C2"}, {"C0"}, true},
            {"NQryPayTotal", "FrmPay", {}, [](ComputedItemsTest& t) { return t.find<ledgers::TFrmPay>(); },
             [](framework::TDescribedQuery* w) { return rowKeys(w, "Supplier"); }, QDate(2024, 1, 1), QDate(2024, 3, 15),
             &periodOf<ledgers::TFrmPay>, {"K2"}, {"K0"}, true},
            {"NQryStockTotal", "FrmStockTotal", {}, [](ComputedItemsTest& t) { return t.find<ledgers::TFrmStockTotal>(); },
             [](framework::TDescribedQuery* w) { return rowKeys(w, "GoodsId"); }, QDate(2024, 3, 1), QDate(2024, 3, 15),
             &periodOf<ledgers::TFrmStockTotal>, {"G1", "G2"}, {"Z0"}, true},
            {"N66", "FrmFareDept", dialogOf<ledgers::TFrmFareCondDlt>(),
             [](ComputedItemsTest& t) { return t.find<queries::TFrmFareDept>(); },
             [](framework::TDescribedQuery* w) { return tableKeys(static_cast<queries::TFrmFareDept*>(w)->TblMain, "费用类型"); },
             {}, {}, {}, {"房租", "水电费", "运输费"}, {}},
            {"N67", "FrmFareOpr", dialogOf<ledgers::TFrmFareCondDlt>(),
             [](ComputedItemsTest& t) { return t.find<queries::TFrmFareOpr>(); },
             [](framework::TDescribedQuery* w) { return tableKeys(static_cast<queries::TFrmFareOpr*>(w)->TblMain, "费用类型"); },
             {}, {}, {}, {"房租", "水电费", "运输费"}, {}},
            {"NQryStockfb", "FrmStockfb", dialogOf<queries::TFrmStockfbCond>(),
             [](ComputedItemsTest& t) { return t.find<queries::TFrmStockfb>(); },
             [](framework::TDescribedQuery* w) { return tableKeys(static_cast<queries::TFrmStockfb*>(w)->TblMain, "GoodsId"); },
             {}, {}, {}, {"G1", "G2"}, {}},
        };
    }
    void press(const Item& i, bool confirm = true)
    {
        if (i.answerDialog) i.answerDialog(*this, confirm);
        main.Item(QString::fromLatin1(i.item))->trigger();
    }
    void setBrowseRight(const Item& i, const char* mark)
    {
        db().execute("UPDATE UserModule SET RBrow = :r WHERE UseCode = 'Admin' AND ModuleId = :m",
                     {{":r", QString::fromUtf8(mark)}, {":m", QString::fromLatin1(i.module)}});
    }
    static int waitForms()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<framework::TFrmShowMess*>(w) && w->isVisible()) ++n;
        return n;
    }
};

TEST_F(ComputedItemsTest, EachItemChecksItsRightOpensItsRowsAndRunsAgain)
{
    for (const Item& i : items()) {
        SCOPED_TRACE(i.item);
        closeAll();
        // A refused right: the message and nothing opened or asked.
        setBrowseRight(i, "ㄨ");
        script.clear();
        script.answer(QMessageBox::Ok);
        main.Item(QString::fromLatin1(i.item))->trigger();
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("对不起,你没有查询权限!")});
        EXPECT_EQ(i.window(*this), nullptr);
        setBrowseRight(i, "√");

        WaitFormsShown waits;
        qApp->installEventFilter(&waits);
        press(i);
        qApp->removeEventFilter(&waits);
        EXPECT_EQ(waits.shown, i.waits ? 1 : 0);
        framework::TDescribedQuery* w = i.window(*this);
        ASSERT_NE(w, nullptr);
        if (i.shownPeriod) EXPECT_EQ(i.shownPeriod(w), std::make_pair(i.from, i.to));
        const QStringList keys = i.keys(w);
        for (const QString& k : i.shown) EXPECT_TRUE(keys.contains(k)) << k.toStdString() << " listed";
        for (const QString& k : i.hidden) EXPECT_FALSE(keys.contains(k)) << k.toStdString() << " filtered out";
        EXPECT_EQ(waitForms(), 0);

        // A second run replaces the rows.
        press(i);
        EXPECT_EQ(i.window(*this), w);
        EXPECT_EQ(windowCount(), 1);
        EXPECT_EQ(i.keys(w), keys);

        // A cancelled dialog keeps them.
        if (i.answerDialog) {
            press(i, false);
            EXPECT_EQ(i.window(*this), w);
            EXPECT_EQ(i.keys(w), keys);
        }
    }
}

TEST_F(ComputedItemsTest, TheWaitFormGoesAlsoWhenTheComputationFails)
{
    // Ledgers gone, and the views an old account set may lack (a renamed table would take its
    // views along).
    for (const char* table : {"FundGetPayDlt", "GsInOutDlt"})
        db().execute(QStringLiteral("ALTER TABLE %1 RENAME TO %1Gone").arg(QString::fromLatin1(table)));
    for (const char* view : {"QueryFare", "QueryStock"})
        db().execute(QStringLiteral("DROP VIEW %1").arg(QString::fromLatin1(view)));
    for (const Item& i : items()) {
        SCOPED_TRACE(i.item);
        closeAll();
        script.clear();
        if (i.answerDialog) i.answerDialog(*this, true);
        script.answer(QMessageBox::Ok);
        WaitFormsShown waits;
        qApp->installEventFilter(&waits);
        main.Item(QString::fromLatin1(i.item))->trigger();
        qApp->removeEventFilter(&waits);
        EXPECT_EQ(waits.shown, i.waits ? 1 : 0);
        // The dialog (where the item asks one), then the error told.
        EXPECT_EQ(script.texts().size(), i.answerDialog ? 2 : 1) << script.texts().join(u',').toStdString();
        EXPECT_EQ(waitForms(), 0);
    }
}

} // namespace
} // namespace test
