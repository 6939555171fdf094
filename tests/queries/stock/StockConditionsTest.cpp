// The condition dialogs of the stock-movement, production and material queries, each answered as
// the user fills it behind its menu item: every kind of field and goods mode against the lines the
// window then shows and the summary it prints. A picked goods code is matched as a part of the
// code; a category typed by hand without a pick selects every goods item that has a category; a
// typed storage code counts where the dialog matches codes and not where it matches names only;
// a pick overwritten by typing is tested on the text; the department and the type are matched
// exactly as typed, quotes literally; the empty dialog gives its date test alone.

#include "framework/bases/QueryConditions.h"
#include "framework/pickers/uFindDepartment.h"
#include "framework/pickers/uFindGoods.h"
#include "framework/pickers/uFindOperationer.h"
#include "framework/pickers/uFindStorage.h"
#include "platform/ui/DateEdit.h"
#include "queries/stock/conditions/uCombCondDlt.h"
#include "queries/stock/conditions/uMoveCondDlt.h"
#include "queries/stock/conditions/uOtherInCondDlt.h"
#include "queries/stock/conditions/uOtherOutCondDlt.h"
#include "queries/stock/conditions/uProdInCond.h"
#include "queries/stock/conditions/uStockCondDlt.h"
#include "tests/queries/support/StockQueryFixture.h"

#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>

using namespace queries;

namespace {

// Answers condition dialogs as a user would and compares the lines and captions of the query
// windows they lead to. Most cases sit in one table: each names a menu item, a fill for its dialog
// and the expected result, and on<D> lets fills written for different dialog classes share one
// type. The loop queues the dialog's answer, triggers the item, and the fill runs while the dialog
// is open, before confirm is pressed. Fills receive the test object because a picker's answer must
// be queued through it before the button that opens the picker is clicked. The later tests look at
// the empty dialog, the goods switches and the department picker.
class StockConditionsTest : public test::StockQueryFixture {};

using Fill = std::function<void(StockConditionsTest&, framework::TFrmBaseCond&)>;

// The fill of a dialog of class D.
template <typename D> Fill on(std::function<void(StockConditionsTest&, D&)> fill)
{
    // The cast is to a reference, so a menu item that opens another dialog class throws
    // std::bad_cast instead of running the fill on the wrong object. `fill` is captured by copy,
    // as the returned function outlives the argument.
    return [fill](StockConditionsTest& t, framework::TFrmBaseCond& d) { fill(t, dynamic_cast<D&>(d)); };
}

// One row of the table. `what` serves the failure trace, `lines` holds "bill:goods" labels whose
// order counts in the comparison, and `caption` is UTF-8 text including its trailing spaces.
struct ConditionCase {
    const char* what;
    const char* item;
    // May be empty, which means the dialog is confirmed untouched.
    Fill fill;
    QStringList lines;
    const char* caption;
};

// The issue lines with no field filled, against which the filtered cases can be read. The labels
// are shortened: LC3 is the bill LC24031500003. LC4 is missing because it appears once the period
// starts in February.
const QStringList MarchIssues = {"LC1:A1", "LC1:A10", "LC2:A1", "LC3:BA1", "LC5:C2"};

} // namespace

// Each case runs a real menu item, so it covers the dialog's condition, the window's query and the
// caption together. Fields filled together narrow the result together.
TEST_F(StockConditionsTest, EachKindOfFieldSelectsItsLinesAndWritesItsSummary)
{
    using T = StockConditionsTest;
    using P = TFrmProdInCond;
    const char* issues = "NQryMatOut";
    const ConditionCase cases[] = {
        // The material-issue lines through the production dialog.
        {"nothing filled: the business month up to the business date", issues, {}, MarchIssues, ""},
        {"from the first of February", issues, on<P>([](T&, P& d) { d.DateFrom->setDate(QDate(2024, 2, 1)); }),
         QStringList{"LC4:A1"} + MarchIssues, ""},
        {"a bill number", issues, on<P>([](T&, P& d) { d.EditBillNo->setText("LC24031500003"); }), {"LC3:BA1"},
         "单号/票号:LC24031500003  "},
        {"a goods code typed matches anywhere in the code", issues, on<P>([](T&, P& d) { d.EditGoods->setText("A1"); }),
         {"LC1:A1", "LC1:A10", "LC2:A1", "LC3:BA1"}, "商品:A1  "},
        {"a goods code picked goes into the edit and matches anywhere in the code", issues,
         on<P>([](T& t, P& d) {
             // Queued before the click, because the click opens the picker. The first value is the
             // goods code and the second its name.
             t.answerPick<framework::TFrmFindGoods>("A1", "钢板");
             d.BtGoods->click();
             EXPECT_EQ(d.EditGoods->text(), "A1");
             // The tool tip is where an edit keeps the key of a pick. Left empty here, the code is
             // matched as plain text, so "A1" also brings in A10 and BA1.
             EXPECT_EQ(d.EditGoods->toolTip(), QString()) << "no Id is kept";
         }),
         {"LC1:A1", "LC1:A10", "LC2:A1", "LC3:BA1"}, "商品:A1  "},
        {"a barcode in full", issues, on<P>([](T&, P& d) { d.EditGoods->setText("690002"); }), {"LC5:C2"},
         "商品:690002  "},
        {"a goods name by name", issues,
         on<P>([](T&, P& d) {
             // The mode comes first, since switching to names empties the edit and would wipe text
             // entered earlier.
             d.Radio3->click();
             d.EditGoods->setText(QStringLiteral("钢"));
         }),
         {"LC1:A1", "LC1:A10", "LC2:A1"}, "商品:钢  "},
        {"a name picked in name mode goes into the edit", issues,
         on<P>([](T& t, P& d) {
             d.Radio3->click();
             t.answerPick<framework::TFrmFindGoods>("BA1", "螺栓");
             d.BtGoods->click();
             // The same button and picker as in code mode, but here the picked name goes into the
             // edit and not the code BA1.
             EXPECT_EQ(d.EditGoods->text(), QStringLiteral("螺栓"));
         }),
         {"LC3:BA1"}, "商品:螺栓  "},
        {"quotes in a name match literally", issues,
         on<P>([](T&, P& d) {
             d.Radio3->click();
             // Holds both kinds of quote, so text that broke out of the condition, or was altered
             // on the way, would not give this one line.
             d.EditGoods->setText(QStringLiteral("O'Brien\""));
         }),
         {"LC5:C2"}, "商品:O'Brien\"  "},
        {"a category picked takes its sub-categories", issues,
         on<P>([](T& t, P& d) {
             d.Radio2->click();
             t.answerCategory("0001");
             d.BtGoods->click();
             // The key goes into the tool tip while the edit shows the category's name, so the
             // caption reads 原料 and the selection runs on 0001.
             EXPECT_EQ(d.EditGoods->toolTip(), "0001");
         }),
         {"LC1:A1", "LC1:A10", "LC2:A1"}, "商品:原料  "},
        {"a category typed by hand: every goods item that has a category", issues,
         on<P>([](T&, P& d) {
             d.Radio2->click();
             // Category mode with text but no key. Of the five March lines LC5:C2 drops out, as
             // its goods item has no category.
             d.EditGoods->setText(QStringLiteral("随便"));
         }),
         {"LC1:A1", "LC1:A10", "LC2:A1", "LC3:BA1"}, "商品:随便  "},
        {"a storage code typed", issues, on<P>([](T&, P& d) { d.EditStorage->setText("S2"); }), {"LC2:A1", "LC5:C2"},
         "仓库:S2  "},
        {"a storage name typed", issues, on<P>([](T&, P& d) { d.EditStorage->setText(QStringLiteral("一号仓")); }),
         {"LC1:A1", "LC1:A10", "LC3:BA1"}, "仓库:一号仓  "},
        {"a storage picked shows its name", issues,
         on<P>([](T& t, P& d) {
             t.answerPick<framework::TFrmFindStorage>("S2", "二号仓");
             // After the pick the caption carries the storage's name, while the lines are the same
             // as for the typed code S2.
             d.BtStorage->click();
         }),
         {"LC2:A1", "LC5:C2"}, "仓库:二号仓  "},
        {"a department", issues, on<P>([](T&, P& d) { d.EditDept->setText(QStringLiteral("生产部")); }),
         {"LC1:A1", "LC1:A10", "LC2:A1"}, "部门:生产部  "},
        {"part of a department's name matches nothing", issues,
         on<P>([](T&, P& d) { d.EditDept->setText(QStringLiteral("生产")); }), {}, "部门:生产  "},
        {"a department picked", issues,
         on<P>([](T& t, P& d) {
             // One value is enough here: a department is identified by its name.
             t.answerPick<framework::TFrmFindDepartment>("仓储部");
             d.BtDept->click();
             EXPECT_EQ(d.EditDept->text(), QStringLiteral("仓储部"));
         }),
         {"LC5:C2"}, "部门:仓储部  "},
        {"a clerk's code typed in another case", issues, on<P>([](T&, P& d) { d.EditClerk->setText("y2"); }),
         {"LC3:BA1", "LC5:C2"}, "经办人:y2  "},
        {"a clerk's name typed", issues, on<P>([](T&, P& d) { d.EditClerk->setText(QStringLiteral("王五")); }),
         {"LC1:A1", "LC1:A10", "LC2:A1"}, "经办人:王五  "},
        {"a clerk picked and then overwritten is tested on the text", issues,
         on<P>([](T& t, P& d) {
             // The pick leaves Y2 as the key behind the edit, which the typing below must put out
             // of use.
             t.answerPick<framework::TFrmFindOperationer>("Y2", "赵六");
             d.BtClerk->click();
             EXPECT_EQ(d.EditClerk->toolTip(), "Y2");
             // Selects the picked name so that the typing replaces it and is not added to it.
             d.EditClerk->selectAll();
             // Entered through type() and not setText, as a user overwrites the field. Had the key
             // Y2 stayed in force, the lines would be LC3:BA1 and LC5:C2.
             type(d.EditClerk, "Y1");
         }),
         {"LC1:A1", "LC1:A10", "LC2:A1"}, "经办人:Y1  "},
        {"model and standard are not summarised", issues,
         on<P>([](T&, P& d) {
             // Both fields filter, although the expected caption is empty: the five March lines
             // shrink to the two of A1.
             d.EditModel->setText(QStringLiteral("Q"));
             d.EditStd->setText("2mm");
         }),
         {"LC1:A1", "LC2:A1"}, ""},
        {"every summarised field in the dialog's order", issues,
         on<P>([](T&, P& d) {
             // The fields are filled in the reverse of the caption's order, so the summary cannot
             // take its order from the filling. S1 removes LC2, and clerk Y1 removes LC3, which is
             // also in S1.
             d.EditBrand->setText(QStringLiteral("宝钢"));
             d.EditClerk->setText("Y1");
             d.EditDept->setText(QStringLiteral("生产部"));
             d.EditStorage->setText("S1");
             d.EditGoods->setText("A");
             d.EditBillNo->setText("LC");
         }),
         {"LC1:A1", "LC1:A10"}, "单号/票号:LC  商品:A  仓库:S1  部门:生产部  经办人:Y1  品牌:宝钢  "},

        // The transfer dialog: storages by a pick or a name only.
        {"a transfer's storage code typed matches no storage of that name", "NQryMoveGoods",
         on<TFrmMoveCondDlt>([](T&, TFrmMoveCondDlt& d) { d.EditStorage1->setText("S1"); }), {}, "调出仓:S1  "},
        {"a transfer's storage name typed", "NQryMoveGoods",
         on<TFrmMoveCondDlt>([](T&, TFrmMoveCondDlt& d) { d.EditStorage1->setText(QStringLiteral("一号仓")); }),
         {"DB1:A1", "DB1:A10"}, "调出仓:一号仓  "},
        {"a transfer's storage picked", "NQryMoveGoods",
         on<TFrmMoveCondDlt>([](T& t, TFrmMoveCondDlt& d) {
             t.answerPick<framework::TFrmFindStorage>("S3", "三号仓");
             // Unlike a code typed into this dialog, a picked storage does find its lines: the
             // pick supplies S3 and the caption shows its name.
             d.BtStorage2->click();
         }),
         {"DB2:BA1"}, "调入仓:三号仓  "},
        {"a transfer's clerk through the staff picker", "NQryMoveGoods",
         on<TFrmMoveCondDlt>([](T& t, TFrmMoveCondDlt& d) {
             t.answerPick<framework::TFrmFindOperationer>("Y2", "赵六");
             // The caption shows the picked name, not the code Y2.
             d.BtClerk->click();
         }),
         {"DB2:BA1"}, "经办人:赵六  "},
        {"a transfer's original number", "NQryMoveGoods",
         on<TFrmMoveCondDlt>([](T&, TFrmMoveCondDlt& d) {
             // Matched against the bill's original number, and combined with the department below.
             d.EditBillNo->setText("PZ");
             d.EditDept->setText(QStringLiteral("仓储部"));
         }),
         {"DB1:A1", "DB1:A10"}, "单号:PZ  部门:仓储部  "},

        // The stock-count and cost-adjustment dialog.
        {"a count's storage code typed", "N36",
         on<TFrmStockCondDlt>([](T&, TFrmStockCondDlt& d) { d.EditStorage->setText("s1"); }), {"PD1:A1", "PD1:BA1"},
         "仓库:s1  "},
        {"an adjustment's storage code typed", "NQryChgPriceGoods",
         on<TFrmStockCondDlt>([](T&, TFrmStockCondDlt& d) { d.EditStorage->setText("S2"); }), {"TJ1:A1"}, "仓库:S2  "},
        {"a count's goods and brand", "N36",
         on<TFrmStockCondDlt>([](T&, TFrmStockCondDlt& d) {
             d.EditGoods->setText("BA");
             // No counted line passes all three tests, so the list is empty, yet the caption still
             // names each filled field.
             d.EditBrand->setText(QStringLiteral("无"));
             d.EditBillNo->setText("PD");
         }),
         {}, "单号:PD  商品:BA  品牌:无  "},

        // The other stock-out and stock-in dialogs: the type as typed.
        {"a stock-out type from the list", "NQryOtherOutGoods",
         on<TFrmOtherOutCondDlt>([](T&, TFrmOtherOutCondDlt& d) {
             // Pins the length of the built-in list; the next line relies on its order, with 报损 as
             // the first entry.
             EXPECT_EQ(d.EditType->count(), 6);
             d.EditType->setCurrentIndex(0);
         }),
         {"QC1:A1"}, "出库类型:报损  "},
        {"a stock-out type typed by hand is tested as typed", "NQryOtherOutGoods",
         on<TFrmOtherOutCondDlt>([](T&, TFrmOtherOutCondDlt& d) { d.EditType->setEditText(QStringLiteral("样品领用")); }),
         {"QC2:BA1", "QC2:C2"}, "出库类型:样品领用  "},
        {"part of a stock-out type matches nothing", "NQryOtherOutGoods",
         on<TFrmOtherOutCondDlt>([](T&, TFrmOtherOutCondDlt& d) { d.EditType->setEditText(QStringLiteral("样品")); }),
         {}, "出库类型:样品  "},
        {"a stock-out's storage code and department picked", "NQryOtherOutGoods",
         on<TFrmOtherOutCondDlt>([](T& t, TFrmOtherOutCondDlt& d) {
             // A typed code works in this dialog, unlike in the transfer dialog, and is joined
             // with the picked department.
             d.EditStorage->setText("S1");
             t.answerPick<framework::TFrmFindDepartment>("仓储部");
             d.BtDept->click();
         }),
         {"QC1:A1"}, "仓库:S1  部门:仓储部  "},
        {"a stock-in's storage code and type", "NQryOtherInGoods",
         on<TFrmOtherInCondDlt>([](T&, TFrmOtherInCondDlt& d) {
             d.EditStorage->setText("S1");
             // Sets the text of the editable box and not an index, so the type is compared as
             // text.
             d.EditType->setEditText(QStringLiteral("报溢"));
         }),
         {"QJ1:A10"}, "仓库:S1  入库类型:报溢  "},

        // The assembly dialog: storage by a pick or a name, the clerk on the bill's Operationer.
        {"an assembly's storage code typed matches no storage of that name", "NQryGoodsComb",
         on<TFrmCombCondDlt>([](T&, TFrmCombCondDlt& d) { d.EditStorage->setText("S3"); }), {}, "仓库:S3  "},
        {"an assembly's storage name, clerk, department and number", "NQryGoodsComb",
         on<TFrmCombCondDlt>([](T&, TFrmCombCondDlt& d) {
             // Given by name, since the case above shows that a typed code finds nothing in this
             // dialog. The clerk below may still be given by code.
             d.EditStorage->setText(QStringLiteral("三号仓"));
             d.EditClerk->setText("Y2");
             d.EditDept->setText(QStringLiteral("生产部"));
             d.EditBillNo->setText("ZZ-1");
         }),
         {"ZC1:P1"}, "仓库:三号仓  经办人:Y2  部门：生产部  单号/票号:ZZ-1  "},

        // The production dialog behind the finished-product receipts.
        {"a receipt's storage code typed", "NQryProdIn",
         on<P>([](T&, P& d) { d.EditStorage->setText("S3"); }), {"CR1:P1"}, "仓库:S3  "},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(std::string(c.item) + ": " + c.what);
        // Leaves no window of the previous case that active() could return.
        closeAll();
        // Registered before the trigger, because the dialog opens during it. Capturing `c` by
        // reference is enough, as the answer is used within this round of the loop.
        script.dialog<framework::TFrmBaseCond>([this, &c](framework::TFrmBaseCond& d) {
            // Calling an empty std::function would throw, and the first case has no fill.
            if (c.fill) c.fill(*this, d);
            d.BtConfirm->click();
        });
        main.Item(QString::fromLatin1(c.item))->trigger();
        framework::TDescribedQuery* w = active();
        // Stops the test when no query window came up, since the checks below dereference the
        // pointer.
        ASSERT_TRUE(w);
        EXPECT_EQ(stockLines(w), c.lines);
        EXPECT_EQ(w->CaptionText, QString::fromUtf8(c.caption));
    }
}

// Goes through eight menu items whose dialogs are confirmed untouched, so a field that added a
// test while empty would show up here.
TEST_F(StockConditionsTest, TheEmptyDialogGivesItsDateTestAlone)
{
    for (const char* item : {"NQryMoveGoods", "NQryOtherOutGoods", "NQryOtherInGoods", "N36", "NQryProdIn",
                             "NQryGoodsComb", "NQryMatOut", "NQryChgPriceGoods"}) {
        SCOPED_TRACE(item);
        pressItem<framework::TFrmBaseCond>(item);
        framework::TDescribedQuery* w = active();
        ASSERT_TRUE(w);
        // Built with the framework's own DateRange, from the first of the month to the business
        // date. Both the SQL and the bound values are compared, as an extra test could show in
        // either.
        const db::Condition period = framework::conditions::DateRange(QDate(2024, 3, 1), QDate(2024, 3, 15));
        EXPECT_EQ(w->WhereText.sql(), period.sql());
        EXPECT_EQ(w->WhereText.values(), period.values());
        // The period is kept out of the field summary and has a caption of its own, checked next.
        EXPECT_EQ(w->CaptionText, QString());
        EXPECT_EQ(w->DateCaption, QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
    }
}

// All steps work on one open dialog, so each starts from the state the previous one left. The last
// check then shows which fields still count once the dialog is done.
TEST_F(StockConditionsTest, TheGoodsSwitchesAndTheCategoryPickerHandleTheGoodsEdit)
{
    pressItem<TFrmProdInCond>("NQryMatOut", [this](TFrmProdInCond& d) {
        d.EditGoods->setText("A1");
        d.Radio3->click();
        EXPECT_EQ(d.EditGoods->text(), QString()) << "by name empties the edit";
        // Entered again because the switch to names has just emptied the edit.
        d.EditGoods->setText(QStringLiteral("钢"));
        d.Radio2->click();
        EXPECT_EQ(d.EditGoods->text(), QStringLiteral("钢")) << "by category keeps it";
        // The category picker closed without a choice empties the edit and its key.
        d.EditGoods->setToolTip("0001");
        // Leaves the category picker by its exit action, with nothing chosen. The key set above
        // stands for an earlier pick, which must go together with the text.
        script.dialog<framework::TFrmGoodsSort>([](framework::TFrmGoodsSort& s) { s.TbtExitClick(); });
        d.BtGoods->click();
        EXPECT_EQ(d.EditGoods->text(), QString());
        EXPECT_EQ(d.EditGoods->toolTip(), QString());
        // A cancelled storage picker leaves the edit as it was.
        d.EditStorage->setText("S1");
        // An empty answer stands for leaving the picker without a choice.
        answerPick<framework::TFrmFindStorage>("");
        d.BtStorage->click();
        EXPECT_EQ(d.EditStorage->text(), "S1");
        // Back to codes, which empties the goods edit as the switch to names did, so goods no
        // longer narrow the result.
        d.Radio1->click();
        EXPECT_EQ(d.EditGoods->text(), QString());
    });
    // With the goods edit empty, the storage S1 remains as the one field filled: LC2 and LC5 are
    // in S2 and drop out.
    EXPECT_EQ(stockLines(active()), (QStringList{"LC1:A1", "LC1:A10", "LC3:BA1"}));
}

// Follows the typed text into the picker and the picked name back into the edit, then checks the
// lines that name selects.
TEST_F(StockConditionsTest, TheDepartmentPickerStartsAtTheTypedTextAndPutsTheNameIntoTheEdit)
{
    pressItem<TFrmProdInCond>("NQryMatOut", [this](TFrmProdInCond& d) {
        d.EditDept->setText(QStringLiteral("仓"));
        // The picker is answered by hand here, and not through answerPick, so that its starting
        // state can be looked at before the choice.
        script.dialog<framework::TFrmFindDepartment>([](framework::TFrmFindDepartment& p) {
            EXPECT_EQ(p.Edit1->text(), QStringLiteral("仓"));
            // The typed 仓 has already narrowed the list to one department.
            EXPECT_EQ(p.ADOQuery1.recordCount(), 1);
            // Puts the department under the cursor before confirming, as the confirmed row is the
            // one handed back.
            ASSERT_TRUE(p.ADOQuery1.locate("Id", QStringLiteral("仓储部")));
            p.BtConfirmClick();
        });
        d.BtDept->click();
        EXPECT_EQ(d.EditDept->text(), QStringLiteral("仓储部"));
    });
    // The full name had to replace the typed part: departments are matched whole, so 仓 left in the
    // edit would select nothing.
    EXPECT_EQ(stockLines(active()), QStringList{"LC5:C2"});
}
