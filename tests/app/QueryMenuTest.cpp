// The query menu 【查帐】 as the program wires it: every one of its items against the query menu's
// table (module id and right, condition dialog, hand-over, the window, whether it is wired yet),
// the toolbar buttons that run its items, and the items wired so far pressed as the user presses
// them: the dialog confirmed opens the window once and again reuses it, the dialog cancelled opens
// nothing, and an item that checks another window's module also checks its window's own.

#include "app/Composition.h"
#include "core/MainMenuItems.h"
#include "core/uMain.h"
#include "framework/bases/DescribedQuery.h"
#include "framework/bases/uBaseCond.h"
#include "platform/ui/DialogService.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

using core::MenuEntry;
using core::QueryVariant;

namespace {

// One expected row of the query menu, written out by hand so that the menu table is checked
// against a second statement of it. The text fields are read as C strings and must not be null; an
// empty string means "none". The caption holds Chinese text and is read back with fromUtf8, the
// other strings with fromLatin1.
struct QueryItem {
    const char* name;
    const char* caption;
    // The module id expected in the first rights test, compared with case: a press of "N48" must
    // ask "frmQryBill/RBrow" first.
    const char* module;
    const char* dialog; // empty: none
    // Decides how the item is tested: whether a condition dialog is expected, whether the window
    // is modal or an MDI child, and which caption it ends up with.
    QueryVariant variant;
    // The class name without its namespace, as shortClass() cuts it.
    const char* window;
    bool wired;         // its window is built
    // A second module whose RBrow right is asked straight after the first. The default lets a row
    // leave it out, as all but three do, and the tests detect it by looking at the first
    // character.
    const char* alsoChecks = "";
};

using V = QueryVariant;

// The rows stand in the menu's own order, because the first test compares the whole list of names
// by position. A new menu item needs its row at the same place, not at the end.
const QueryItem Items[] = {
    {"N48", "业务单据", "frmQryBill", "", V::N, "TFrmQryBill", true},
    {"N49", "财务单据", "FrmQryFundBill", "", V::NModal, "TFrmQryFundBill", true},
    {"NOutGoodsList", "商品销售排行榜", "FrmOutGoodsList", "TFrmOutCondDlt", V::M, "TFrmOutGoodsList", true},
    {"NOutClientList", "客户销售排行榜", "FrmOutClientList", "TFrmOutCondDlt", V::M, "TFrmOutClientList", true},
    {"NOutOperationerList", "业务员销售排行榜", "FrmOutOperationerList", "TFrmOutCondDlt", V::M, "TFrmOutOperationerList", true},
    {"NQryMonGsSale", "月商品销售分析", "FrmMonGsSale", "", V::N, "TFrmMonGsSale", true},
    {"NQryOutClient", "客户销售汇总", "FrmOutClient", "TFrmOutCondDlt", V::A, "TFrmOutClient", true},
    {"NQryOutGoods", "商品销售汇总", "FrmOutGoods", "TFrmOutCondDlt", V::A, "TFrmOutGoods", true},
    {"NQryOutDept", "部门销售汇总", "FrmOutDept", "TFrmOutCondDlt", V::A, "TFrmOutDept", true},
    {"NQryOutClientDlt", "客户销售明细", "FrmOutClientDlt", "TFrmOutCondDlt", V::A, "TFrmOutClientDlt", true},
    {"NQryOutGoodsDlt", "商品销售明细", "FrmOutGoodsDlt", "TFrmOutCondDlt", V::A, "TFrmOutGoodsDlt", true},
    {"NQryOutyh", "客户优惠统计", "FrmOutClient", "TFrmOutCondDlt", V::A, "TFrmOutClientDec", true, "FrmOutClientDec"},
    {"N45", "销售毛利明细", "FrmOutGainDlt", "TFrmOutCondDlt", V::A, "TFrmOutGainDlt", true},
    {"NQryOutGain", "商品销售毛利", "FrmOutGain", "TFrmOutCondDlt", V::A, "TFrmOutGain", true},
    {"NOutClientGain", "客户销售毛利", "FrmOutClientGain", "TFrmOutCondDlt", V::A, "TFrmOutClientGain", true},
    {"NQryOutOperationer", "按单销售业绩分析", "FrmOutOperationersa", "TFrmOutCondOper", V::A, "TFrmOutOperationersa", true},
    {"NOutOprGain", "客户/员工利润分析", "FrmOutGainStat", "", V::N, "TFrmOutGainStat", true},
    {"NQryMonSale", "月销售报表统计", "FrmMonsaleStat", "TFrmOutSaleDateCond", V::C, "TFrmMonSaleStat", true},
    {"NQryYearSale", "年销售报表统计", "FrmYearsaleStat", "TFrmOutSaleYearCond", V::C, "TFrmYearSaleStat", true},
    {"NQryOrderOut", "销售订单查询", "FrmOutOrderBill", "TFrmOutOrderCond1", V::A, "TFrmOutOrderBill", true},
    {"NQryOutOrder", "销售订单明细", "FrmOutOrder", "TFrmOutCondDlt", V::A, "TFrmOutOrder", true},
    {"NQrySaleBack", "商品销售退货统计", "FrmSaleBackGoods", "TFrmOutCondDlt", V::A, "TFrmSaleBackGoods", true},
    {"NQrySaleBackClient", "客户销售退货统计", "FrmSaleBackClient", "TFrmOutCondDlt", V::A, "TFrmSaleBackClient", true},
    {"NQryOutBack", "销售退货明细", "FrmOutBack", "TFrmOutCondDlt", V::A, "TFrmOutBack", true},
    {"NQryInSupplierDlt", "供应商进货明细", "FrmInSupplierDlt", "TFrmInCondDlt", V::A, "TFrmINSupplierDlt", true},
    {"NQryInSupplier", "供应商进货汇总", "FrmInSupplier", "TFrmInCondDlt", V::A, "TFrmINSupplier", true},
    {"NInSupplieryh", "供应商进货优惠", "FrmInSupplier", "TFrmInCondDlt", V::A, "TFrmInSupplierDec", true, "FrmInSupplierDec"},
    {"NQryInGoodsDlt", "商品进货明细", "FrmInGoodsDlt", "TFrmInCondDlt", V::A, "TFrmINGoodsDlt", true},
    {"NQryInGoods", "商品进货汇总", "FrmInGoods", "TFrmInCondDlt", V::A, "TFrmINGoods", true},
    {"NQryInDept", "部门进货汇总", "FrmInDept", "TFrmInCondDlt", V::A, "TFrmINDept", true},
    {"NQryInOperationerDlt", "业务员进货明细", "FrmInOperationerDlt", "TFrmInCondDlt", V::A, "TFrmINOperationerDlt", true},
    {"NQryInOperationer", "业务员进货汇总", "FrmInOperationer", "TFrmInCondDlt", V::A, "TFrmINOperationer", true},
    {"NQryInPrice", "进货价格分析", "FrmINSupPrice", "TFrmInPriceCond", V::D, "TFrmINSupPrice", true},
    {"NQryInOrder", "进货订单查询", "FrmInOrder", "TFrmInCondDlt", V::A, "TFrmINOrder", true},
    {"N68", "商品进货退货统计", "FrmBuyBackGoods", "TFrmInCondDlt", V::A, "TFrmBuyBackGoods", true},
    {"N69", "供应商进货退货统计", "FrmBuyBackSupplier", "TFrmInCondDlt", V::A, "TFrmBuyBackSupplier", true},
    {"NQryInBack", "进货退货明细", "FrmInBack", "TFrmInCondDlt", V::A, "TFrmINBack", true},
    {"NQryStockQuick", "实时库存明细(分仓)", "FrmStock", "TFrmStockCond", V::E, "TFrmStock", true},
    {"NQryStockZong", "实时库存查询(总仓)", "FrmStockZong", "TFrmStockCond", V::E, "TFrmStockZong", true},
    {"NQryStockfb", "库存状况分布", "FrmStockfb", "TFrmStockfbCond", V::Computed, "TFrmStockfb", true},
    {"NQryStockDlt", "进销存明细帐", "FrmStockDlt", "", V::N, "TFrmStockDlt", true},
    {"NQryStockTotal", "进销存汇总帐", "FrmStockTotal", "", V::Computed, "TFrmStockTotal", true},
    {"N35", "实时库存金额", "FrmStockCang", "", V::NModal, "TFrmStockCang", true},
    {"NQryMoveGoods", "商品调拨查询", "FrmMoveGoods", "TFrmMoveCondDlt", V::A, "TFrmMoveGoods", true},
    {"NQryOtherOutGoods", "其他出库查询", "FrmOtherOutGoods", "TFrmOtherOutCondDlt", V::A, "TFrmOtherOutGoods", true},
    {"NQryOtherInGoods", "其他入库查询", "FrmOtherInGoods", "TFrmOtherInCondDlt", V::A, "TFrmOtherInGoods", true},
    {"N36", "盘点盈亏查询", "FrmcheckGoods", "TFrmStockCondDlt", V::A, "TFrmCheckGoods", true},
    {"NQryProdIn", "产品入库查询", "FrmProdInGoods", "TFrmProdInCond", V::A, "TFrmProdInGoods", true},
    {"NQryGoodsComb", "商品组拆查询", "FrmCombGoods", "TFrmCombCondDlt", V::A, "TFrmCombGoods", true},
    {"N54", "部门领料汇总", "FrmMatOutDeptZ", "TFrmProdInCond", V::B, "TFrmMatOutDeptZ", true},
    {"N60", "部门领料明细", "FrmMatOutDept", "TFrmProdInCond", V::B, "TFrmMatOutDept", true},
    {"NQryMatOutZ", "领料出库汇总", "FrmMatOutGoodsZ", "TFrmProdInCond", V::A, "TFrmMatOutGoodsZ", true},
    {"NQryMatOut", "领料出库明细", "FrmMatOutGoods", "TFrmProdInCond", V::A, "TFrmMatOutGoods", true},
    {"N63", "退料入库查询", "FrmMatInGoods", "TFrmProdInCond", V::A, "TFrmMatInGoods", true},
    {"NQryChgPriceGoods", "库存调价查询", "FrmchgPriceGoods", "TFrmStockCondDlt", V::A, "TFrmChgPriceGoods", true},
    {"NOtherBank", "现金银行日记帐", "frmBankDlt", "", V::N, "TFrmBankDlt", true},
    {"NOtherBankTotal", "现金银行余额", "FrmOtherAccount", "", V::NStatement, "TFrmOtherAccount", true},
    {"NQryGetTotal", "客户应收款汇总", "FrmGet", "", V::Computed, "TFrmGet", true},
    {"NQryGetClientdlt", "客户应收款明细", "FrmGetClientDlt", "", V::T, "TFrmGetClientDlt", true},
    {"N5", "客户应收款(对单)", "FrmGetNot", "", V::N, "TFrmGetNot", true},
    {"NQryPayTotal", "供应商应付款汇总", "FrmPay", "", V::Computed, "TFrmPay", true},
    {"NQryPaySupDlt", "供应商应付款明细", "FrmPaySupplierDlt", "", V::T, "TFrmPaySupplierDlt", true},
    {"N32", "供应商应付款(对单)", "FrmPayNot", "", V::N, "TFrmPayNot", true},
    {"N20", "单位往来对账", "FrmClientAcct", "TFrmClientAcctCond", V::A, "TFrmClientAcct", true},
    {"NQryGetDlt", "收款单收款明细", "FrmGetDlt", "TFrmGetCondDlt", V::M, "TFrmGetDlt", true},
    {"NQryPayDlt", "付款单付款明细", "FrmPayDlt", "TFrmPayCondDlt", V::M, "TFrmPayDlt", true},
    {"NQryFareType", "费用类型汇总", "FrmFareZong", "TFrmFareCondDlt", V::A, "TFrmFareZong", true},
    {"N66", "部门费用汇总", "FrmFareDept", "TFrmFareCondDlt", V::Computed, "TFrmFareDept", true},
    {"N67", "员工费用汇总", "FrmFareOpr", "TFrmFareCondDlt", V::Computed, "TFrmFareOpr", true},
    {"NOtherFare", "费用明细帐", "FrmFareDlt", "TFrmFareCondDlt", V::B, "TFrmFareDlt", true},
    {"NOtherInCome", "其他收支帐", "FrmInComeDlt", "TFrmInComeCondDlt", V::B, "TFrmInComeDlt", true},
    {"NOtherBankDlt", "银行存取款", "FrmOtherBankDlt", "TFrmBankCond", V::B, "TFrmOtherBankDlt", true},
    {"NQryDayOutStat", "月销售及回款统计", "FrmDaySaleStat2", "TFrmOutCondtj", V::CF, "TFrmDaySaleStat2", true},
    {"NQryMonthOutStat", "年销售及回款统计", "FrmMonthSaleStat2", "TFrmOutCondtj2", V::CF, "TFrmMonSaleStat2", true,
     "FrmMonSaleStat2"},
    {"NMonGainStat", "经营状况分析(时间段)", "FrmMonGainstat1", "", V::N, "TFrmMonGainStat1", true},
    {"NMonAcctStat", "资产负债分析(时间段)", "FrmMonAcctStat1", "", V::N, "TFrmMonAcctStat1", true},
    {"N50", "月经营状况分析", "FrmMonGainstat", "", V::N, "TFrmMonGainStat", true},
    {"N53", "月资产负债统计", "FrmMonAcctStat", "", V::N, "TFrmMonAcctStat", true},
    {"NQryMonStat", "月业务金额统计", "FrmMonstat", "", V::NModal, "TFrmMonStat", true},
};

// Walks the menu depth first and appends the names of the leaves, so the result has the order a
// user reads the menu in. A submenu contributes its items but not its own name, and separators are
// dropped.
void collect(const std::vector<MenuEntry>& entries, QStringList& out)
{
    for (const MenuEntry& e : entries) {
        if (e.isSeparator()) continue;
        if (e.isSubmenu()) collect(e.items, out);
        else out << e.name;
    }
}

QString shortClass(const char* name)
{
    const QString n = QString::fromLatin1(name);
    // Cuts after the last colon: for "core::TFrmMain" that colon is at index 5, so the text from
    // index 6 stays, "TFrmMain". Without a colon lastIndexOf gives -1, and mid(0) keeps the whole
    // name.
    return n.mid(n.lastIndexOf(u':') + 1);
}

// Drives one wired main window per test. The window is a plain member, so it is constructed after
// the SessionFixture base and before SetUp() runs. A test scripts the answers first, triggers an
// item, and then reads the active child window, the rights noted in `checks` and the boxes the
// script has seen.
class QueryMenuTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        main.MarkSessionStarted();
        app::WireSubsystems(main);
        main.resize(1100, 800);
        main.show();
    }
    // Also called in the middle of a test, between two items, so it may only close the child
    // windows and must leave the main window wired and usable.
    void TearDown() override
    {
        main.MdiArea->closeAllSubWindows();
        QCoreApplication::processEvents();
    }
    // Null both when no child is active and when the active one is not a described query, so an
    // ASSERT_TRUE on it covers the two cases at once.
    framework::TDescribedQuery* active() const
    {
        QMdiSubWindow* sub = main.MdiArea->activeSubWindow();
        return sub ? dynamic_cast<framework::TDescribedQuery*>(sub->widget()) : nullptr;
    }
    // Counts all child windows, not just the active one, which is how a second copy of a window or
    // a leftover one would be noticed.
    int windowCount() const { return int(main.MdiArea->subWindowList().size()); }
    // Presses the item with its dialog confirmed as shown (or changed by `fill`), noting the
    // dialog's class and the rights asked; `then` answers what comes after the dialog.
    void press(const QString& item, const std::function<void(framework::TFrmBaseCond&)>& fill = {},
               const std::function<void()>& then = {})
    {
        // Starts the list anew, so that index 0 is the first right asked by this press and not by
        // an earlier one.
        checks.clear();
        core::SetRightCheckObserver([this](const QString& m, const QString& r) { checks << m + u'/' + r; });
        // Queued before the trigger, because the dialog runs inside trigger() and the test gets no
        // chance to click until it has closed. `fill` is copied into the handler and runs before
        // the confirm click, so its changes are part of the condition.
        script.dialog<framework::TFrmBaseCond>([fill](framework::TFrmBaseCond& d) {
            if (fill) fill(d);
            d.BtConfirm->click();
        });
        // Queues its answers behind the condition dialog's, in the order the windows come up.
        if (then) then();
        // Runs the item's handler before returning, dialog included. A disabled action ignores the
        // trigger, in which case nothing is asked and nothing opens.
        main.Item(item)->trigger();
        // The observer is set through a free function and captures this fixture, so it is taken
        // off again before the fixture can go away, and so that rights asked later do not land in
        // `checks`.
        core::SetRightCheckObserver({});
    }
    void refuse(const QString& module)
    {
        // Marks the existing row of Admin as refused for browsing and leaves the other columns
        // alone. It adds no row, so the module must already have one.
        db().execute("UPDATE UserModule SET RBrow = 'ㄨ' WHERE UseCode = 'Admin' AND ModuleId = :m", {{":m", module}});
    }

    core::TFrmMain main;
    test::DialogScript script;
    // The rights asked, as "module/right" in the order of asking.
    QStringList checks;
};

} // namespace

// Compares the table with the menu in two passes: first the names as one list, which catches a
// missing, extra, repeated or moved item, then the fields of the row found by name.
TEST_F(QueryMenuTest, EveryQueryItemStandsInTheTableWithItsModuleDialogAndHandOver)
{
    const MenuEntry* top = nullptr;
    // Looks at the top level only and keeps a pointer to the entry itself, whose items are walked
    // below.
    for (const MenuEntry& e : core::MainMenuEntries())
        if (e.name == u"MenuQuery") top = &e;
    ASSERT_TRUE(top);
    EXPECT_EQ(top->caption, QStringLiteral("【查帐】"));
    QStringList names;
    collect(top->items, names);
    QStringList expected;
    for (const QueryItem& i : Items) expected << QString::fromLatin1(i.name);
    EXPECT_EQ(names, expected) << "the query menu's items in the menu's order";

    for (const QueryItem& i : Items) {
        SCOPED_TRACE(i.name);
        const MenuEntry* e = core::FindMenuEntry(QString::fromLatin1(i.name));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->caption, QString::fromUtf8(i.caption));
        EXPECT_EQ(e->rule, core::MenuRule::Query);
        EXPECT_EQ(e->moduleId, QString::fromLatin1(i.module));
        EXPECT_EQ(e->right, QStringLiteral("RBrow"));
        EXPECT_EQ(e->dialog, QString::fromLatin1(i.dialog));
        // Compared as numbers, so that a mismatch prints two readable values.
        EXPECT_EQ(int(e->variant), int(i.variant));
        EXPECT_EQ(e->windowModule, QString::fromLatin1(i.alsoChecks));
        // The `wired` flag ties two things together: a wired item must name its window and be
        // enabled, an unwired one must have an empty target and be disabled. Changing one in the
        // menu without the other fails here or on the next line.
        EXPECT_EQ(e->target, i.wired ? QString::fromLatin1(i.window) : QString());
        EXPECT_EQ(main.Item(e->name)->isEnabled(), i.wired);
    }
}

// Checks the buttons against their items by position, then presses one of them to show that a
// button goes the item's whole way: rights, dialog, window.
TEST_F(QueryMenuTest, TheToolbarButtonsRunTheirQueryItems)
{
    const struct {
        const char* button;
        const char* caption;
        const char* item;
    } buttons[] = {{"TbtStock", "·库存明细", "NQryStockQuick"},
                   {"TbtOutGoods", "·销售汇总", "NQryOutGoods"},
                   {"TbtGet", "·应收款汇总", "NQryGetTotal"},
                   {"TbtPay", "·应付款汇总", "NQryPayTotal"},
                   {"TbtOtherBank", "·现金银行", "NOtherBank"}};
    // Has to stop the test on a mismatch, since the loop below indexes both lists with the same n.
    ASSERT_EQ(core::ToolBarEntries().size(), std::size(buttons));
    for (size_t n = 0; n < std::size(buttons); ++n) {
        const core::ToolButtonEntry& b = core::ToolBarEntries()[n];
        EXPECT_EQ(b.name, QString::fromLatin1(buttons[n].button));
        EXPECT_EQ(b.caption, QString::fromUtf8(buttons[n].caption));
        EXPECT_EQ(b.runsItem, QString::fromLatin1(buttons[n].item));
        // A button waits, disabled, with its item while the item's window is not built.
        EXPECT_EQ(main.Item(b.name)->isEnabled(), main.Item(b.runsItem)->isEnabled()) << buttons[n].button;
    }
    // "·销售汇总" runs "商品销售汇总": its dialog, then the goods summary.
    press(QStringLiteral("TbtOutGoods"));
    ASSERT_TRUE(active());
    EXPECT_EQ(shortClass(active()->metaObject()->className()), QStringLiteral("TFrmOutGoods"));
    // value(0) gives an empty string when no right was asked, so that case fails the comparison
    // instead of reading past the list.
    EXPECT_EQ(checks.value(0), QStringLiteral("FrmOutGoods/RBrow"));
}

// Takes the items one after another through a single main window. By variant, an item either opens
// its window at once (N, NStatement, T), shows it modally after the dialog (M), or opens an MDI
// child after the dialog (the remaining ones tested here). Each path ends with the script empty,
// ready for the next item.
TEST_F(QueryMenuTest, EachWiredItemAsksItsDialogAndOpensItsWindowAfterItsRights)
{
    for (const QueryItem& i : Items) {
        if (!i.wired) continue;
        // The items whose handlers compute what they show, and the modal window, are opened by
        // the tests of their windows (tests/ledgers/stock, tests/queries/stock).
        if (i.variant == V::Computed || i.variant == V::NModal) continue;
        SCOPED_TRACE(i.name);
        // Closes the window of the item before, so that the active child found below can only come
        // from this item.
        TearDown();
        if (i.variant == V::N || i.variant == V::NStatement || i.variant == V::T) {
            // A window that asks for its own conditions opens at once, after its rights (with
            // its first statement run, or its period set, as the variant says).
            checks.clear();
            core::SetRightCheckObserver([this](const QString& m, const QString& r) { checks << m + u'/' + r; });
            // Triggered without any scripted answer, because no dialog is expected on this path;
            // the check that nothing was shown confirms it.
            main.Item(QString::fromLatin1(i.name))->trigger();
            core::SetRightCheckObserver({});
            QMdiSubWindow* sub = main.MdiArea->activeSubWindow();
            ASSERT_TRUE(sub);
            EXPECT_EQ(shortClass(sub->widget()->metaObject()->className()), QString::fromLatin1(i.window));
            // Only the first right is compared, as the window may ask for more while it opens.
            // mid(0, 1) of an empty list is an empty list, so a press without a rights test fails
            // cleanly.
            EXPECT_EQ(checks.mid(0, 1), QStringList{QString::fromLatin1(i.module) + QStringLiteral("/RBrow")});
            EXPECT_TRUE(script.shown().isEmpty());
            // Applies to NOtherBankTotal alone, whose window must come up with its statement
            // already run.
            if (i.variant == V::NStatement)
                EXPECT_TRUE(static_cast<framework::TDescribedQuery*>(sub->widget())->ADOQueryBill.isActive());
            continue;
        }
        if (i.variant == V::NModal) {
            // A modal window that asks for its own conditions is shown at once, after its rights.
            checks.clear();
            core::SetRightCheckObserver([this](const QString& m, const QString& r) { checks << m + u'/' + r; });
            QString shownClass;
            script.dialog<core::TFrmBaseD>([&shownClass](core::TFrmBaseD& w) {
                shownClass = shortClass(w.metaObject()->className());
                w.Close();
            });
            main.Item(QString::fromLatin1(i.name))->trigger();
            core::SetRightCheckObserver({});
            EXPECT_EQ(shownClass, QString::fromLatin1(i.window));
            EXPECT_EQ(checks.mid(0, 1), QStringList{QString::fromLatin1(i.module) + QStringLiteral("/RBrow")});
            EXPECT_EQ(windowCount(), 0) << "released, never an MDI child";
            script.clear();
            continue;
        }
        // A modal window is shown over the main window and looked at while it is open; the line
        // windows run their statement as they are shown, while over an empty set a ranking's period
        // has no net sales, so its grid stays empty.
        QString modalClass;
        // Both results are copied out while the modal window is open, because it is released by
        // the time press() returns.
        bool modalRan = false;
        // The outer lambda runs inside press() and only queues the handler; the inner one runs
        // when the window appears. Both write to locals of this loop pass, which outlive the
        // press.
        auto lookAtModal = [this, &modalClass, &modalRan] {
            script.dialog<framework::TDescribedQuery>([&modalClass, &modalRan](framework::TDescribedQuery& w) {
                modalClass = shortClass(w.metaObject()->className());
                modalRan = w.ADOQueryBill.isActive();
                // The dialog was confirmed unchanged, so this is the period it proposes: from the
                // first of the business month to the business date, 2024-03-15.
                EXPECT_EQ(w.LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
            });
        };
        // The explicit std::function gives the two branches of the conditional a common type. The
        // null becomes an empty function, which press() skips.
        press(QString::fromLatin1(i.name), {}, i.variant == V::M ? std::function<void()>(lookAtModal) : nullptr);
        // Proves that the dialog came up, and guards the last() call further down, which needs a
        // non-empty list.
        ASSERT_FALSE(script.shown().isEmpty());
        QStringList expected{QString::fromLatin1(i.module) + QStringLiteral("/RBrow")};
        // The order counts: the item's own module first, then the window's. For NQryOutyh the list
        // becomes "FrmOutClient/RBrow", "FrmOutClientDec/RBrow".
        if (*i.alsoChecks) expected << QString::fromLatin1(i.alsoChecks) + QStringLiteral("/RBrow");
        // Compares just the leading entries, so rights asked later by the window itself do not
        // disturb the result.
        EXPECT_EQ(checks.mid(0, expected.size()), expected);
        if (i.variant == V::M) {
            EXPECT_EQ(modalClass, QString::fromLatin1(i.window));
            // The class name tells the two kinds apart: TFrmGetDlt ends in "Dlt" and must have run
            // its statement, TFrmOutGoodsList does not and must not have.
            EXPECT_EQ(modalRan, QString::fromLatin1(i.window).endsWith(u"Dlt"));
            EXPECT_EQ(windowCount(), 0) << "the modal window is released when it closes";
            script.clear();
            continue;
        }
        // The script records a dialog under its class name, which is cut to the short form before
        // comparing.
        EXPECT_EQ(shortClass(script.shown().last().text.toLatin1().constData()), QString::fromLatin1(i.dialog));
        framework::TDescribedQuery* w = active();
        ASSERT_TRUE(w);
        EXPECT_EQ(shortClass(w->metaObject()->className()), QString::fromLatin1(i.window));
        // The cross tables fill a memory table of their own instead of a statement's rows.
        if (i.variant != V::Computed) EXPECT_TRUE(w->ADOQueryBill.isActive()) << "the first statement ran";
        // The income dialog proposes the computer's month, the others the business date's.
        const QDate today = QDate::currentDate();
        // Only NOtherInCome uses the income dialog. With a computer date of 2030-05-09 its
        // expected text is "日期: 从2030-05-01 到 2030-05-09", whatever the business date is.
        const QString period = QString::fromLatin1(i.dialog) == u"TFrmInComeCondDlt"
                                   ? QStringLiteral("日期: 从%1 到 %2")
                                         .arg(QDate(today.year(), today.month(), 1).toString(Qt::ISODate),
                                              today.toString(Qt::ISODate))
                                   : QStringLiteral("日期: 从2024-03-01 到 2024-03-15");
        // The calendar reports (C, CF) show the summary of their year and month instead.
        const QHash<QString, QString> calendar = {{"TFrmOutSaleDateCond", " 年=2024 月=3"}, {"TFrmOutSaleYearCond", " 年=2024"},
                                                  {"TFrmOutCondtj", "年:2024  月:3"}, {"TFrmOutCondtj2", "年:2024"}};
        // Without dates (E) the label keeps the window's empty date caption.
        EXPECT_EQ(w->LbCaption->text(), i.variant == V::D   ? QStringLiteral("结束日期到 2024-03-15")
                                        : i.variant == V::E ? QString()
                                        : i.variant == V::C || i.variant == V::CF
                                            ? calendar.value(QString::fromLatin1(i.dialog))
                                            : period);
        // Forgets the boxes of this item. Left in place, they would fail the next item that must
        // open without showing anything.
        script.clear();
    }
}

// Opens the same item three times: with the proposed period, with an earlier start, and cancelled.
// The number of rows tells which condition the window is showing.
TEST_F(QueryMenuTest, ASecondOpeningReusesTheWindowWithTheNewConditionAndCaptions)
{
    db().execute("INSERT INTO Goods (Id, Name) VALUES ('G1', '螺丝')");
    // One receipt lies before the proposed period and one on its first day, so the period from
    // 2024-03-01 finds one line and the one from 2024-02-01 finds two.
    db().execute("INSERT INTO GoodsIn (BillNo, Dates, Supplier) VALUES ('JH24020100001', '2024-02-01', 'K1'), "
                 "('JH24030100001', '2024-03-01', 'K1')");
    db().execute("INSERT INTO DetailGsIn (BillNo, ItemIndex, GoodsId, Quantity, Sums) VALUES "
                 "('JH24020100001', 1, 'G1', 1, 4), ('JH24030100001', 1, 'G1', 2, 8)");
    press("NQryInGoodsDlt");
    framework::TDescribedQuery* first = active();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ADOQueryBill.recordCount(), 1);
    // Only the start date is moved; the end stays at the proposed 2024-03-15, as the caption below
    // shows.
    press("NQryInGoodsDlt", [](framework::TFrmBaseCond& d) {
        d.DateFrom->setDate(QDate(2024, 2, 1));
    });
    // The same pointer as before: the open window was run again, not replaced by a second one.
    EXPECT_EQ(active(), first);
    EXPECT_EQ(windowCount(), 1);
    EXPECT_EQ(first->ADOQueryBill.recordCount(), 2);
    EXPECT_EQ(first->LbCaption->text(), QStringLiteral("日期: 从2024-02-01 到 2024-03-15"));

    // Cancelled, the open window keeps what it shows.
    script.dialog<framework::TFrmBaseCond>([](framework::TFrmBaseCond& d) { d.BtCancel->click(); });
    // Triggered directly, because press() would confirm the dialog and this step needs it
    // cancelled.
    main.Item("NQryInGoodsDlt")->trigger();
    EXPECT_EQ(first->ADOQueryBill.recordCount(), 2);
    EXPECT_EQ(first->LbCaption->text(), QStringLiteral("日期: 从2024-02-01 到 2024-03-15"));
}

// Covers the items with two rights tests: the first module stays granted, and the refusal of the
// second alone must be enough to keep the window shut.
TEST_F(QueryMenuTest, AnItemCheckingAnotherWindowsModuleRefusesAUserRefusedTheWindowItself)
{
    // This is the second module of the NInSupplieryh row. Its first, FrmInSupplier, is left as it
    // was, which the last step of the test depends on.
    refuse(QStringLiteral("FrmInSupplierDec"));
    // Answers the refusal's message box, which comes up inside the trigger and so has to be
    // scripted beforehand.
    script.answer(QMessageBox::Ok);
    main.Item("NInSupplieryh")->trigger();
    // Exactly one message is expected: a second refusal or any other box would make the list
    // longer.
    EXPECT_EQ(script.texts(), QStringList{"对不起,你没有查询权限!"});
    EXPECT_EQ(windowCount(), 0);
    // The supplier summary itself, on the module the item names, still opens.
    script.clear();
    // NQryInSupplier asks for FrmInSupplier and names no second module, so the refusal set above
    // does not touch it.
    press("NQryInSupplier");
    EXPECT_EQ(windowCount(), 1);
}
