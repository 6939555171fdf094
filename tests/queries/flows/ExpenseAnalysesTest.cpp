// The expense analyses of 【查帐】 > 流水帐 through their menu items: "费用类型汇总" per item and
// the cross tables "部门费用汇总" and "员工费用汇总" (every item a row, every department or staff
// name a column, "其他" what matches none, "合计" the row), their footers against the period's
// expense lines, a second run, the columns' names and the drill into "费用明细帐".

#include "ledgers/accounts/lines/uFareDlt.h"
#include "ledgers/accounts/lines/uMoneyLineCond.h"
#include "queries/statistics/uQryFareDept.h"
#include "queries/statistics/uQryFareOpr.h"
#include "queries/statistics/uQryFareZong.h"
#include "tests/queries/flows/MoneyQueryFixture.h"

using ledgers::MoneyBillKind;

namespace {

class ExpenseAnalysesTest : public test::MoneyQueryFixture {
protected:
    void SetUp() override
    {
        MoneyQueryFixture::SetUp();
        // An item without expenses, a department named like the remainder column, one whose name
        // differs from a line's only in letter case, and a second staff member named 王五.
        db().execute("INSERT INTO Fare (Id, Type) VALUES ('办公费', '支出')");
        db().execute("INSERT INTO Department (Id) VALUES ('其他'), ('Sales')");
        db().execute("INSERT INTO Operationer (Id, Name) VALUES ('Y3', '王五')");
        expense("财务部", "Y1", {{"房租", 60}, {"水电费", 30}});
        expense("销售部", "Y2", {{"房租", 40}});
        expense("其他", "Y3", {{"运输费", 7}});
        expense("sales", "Y2", {{"运输费", 5}});
        expense("旧部门", "Y1", {{"水电费", 3}, {"旧项目", 11}}); // a department and an item no longer on file
        expense("", "", {{"房租", 2}});
        test::MoneyFixture april = test::MoneyBillOf(MoneyBillKind::Fare);
        april.date = QDate(2024, 4, 2);
        test::SaveMoneyBill(db(), april); // outside the period
    }
    void expense(const char* department, const char* clerk, QList<std::pair<const char*, double>> lines)
    {
        test::MoneyFixture b = test::MoneyBillOf(MoneyBillKind::Fare);
        b.department = QString::fromUtf8(department);
        b.clerk = QString::fromLatin1(clerk);
        b.lines.clear();
        for (const auto& [item, amount] : lines) b.lines.append({QString::fromUtf8(item), amount});
        test::SaveMoneyBill(db(), b);
    }
    void run(const char* item, const std::function<void(ledgers::TFrmFareCondDlt&)>& fill = {})
    {
        pressItem<ledgers::TFrmFareCondDlt>(item, [fill](ledgers::TFrmFareCondDlt& d) {
            d.DateFrom->setDate(QDate(2024, 3, 1));
            d.DateTo->setDate(QDate(2024, 3, 31));
            if (fill) fill(d);
        });
    }
    // The table's rows: the item, then each column's amount, "其他" and "合计".
    static QStringList table(queries::TFareCrossTable* w)
    {
        QStringList out;
        qv::TQvMemTable& t = w->TblMain;
        for (t.first(); !t.eof(); t.next()) {
            QStringList cells{t.fieldByName("费用类型").asString()};
            for (const auto& c : w->Columns()) cells << sys::floatToStr(t.fieldByName(c.field).asFloat());
            cells << sys::floatToStr(t.fieldByName("其他").asFloat()) << sys::floatToStr(t.fieldByName("合计").asFloat());
            out << cells.join(u'|');
        }
        return out;
    }
    static QStringList titles(queries::TFareCrossTable* w)
    {
        QStringList out;
        for (const auto& c : w->Columns()) out << c.title + u'=' + c.field;
        return out;
    }
};

} // namespace

TEST_F(ExpenseAnalysesTest, TheDepartmentTableHasEveryItemAndEveryDepartmentAndAddsUpByRowAndColumn)
{
    run("N66");
    auto* w = find<queries::TFrmFareDept>();
    ASSERT_TRUE(w);
    // Departments in the order of their Id; the one named 其他 keeps its title under a field of its own.
    EXPECT_EQ(titles(w), (QStringList{"Sales=Sales", "其他=其他_2", "财务部=财务部", "销售部=销售部"}));
    const QStringList expected{"办公费|0|0|0|0|0|0", "房租|0|0|60|40|2|102", "水电费|0|0|30|0|3|33",
                               "运输费|0|7|0|0|5|12"};
    EXPECT_EQ(table(w), expected);
    // The footers: each column's sum; "合计" the period's lines of items on file (旧项目 counts nowhere).
    EXPECT_EQ(footer(w, "合计"), "147.00");
    EXPECT_EQ(footer(w, "其他"), "10.00");
    EXPECT_EQ(footer(w, "财务部"), "90.00");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("部门费用统计"));

    // A second run in the open window shows each item once.
    run("N66");
    EXPECT_EQ(find<queries::TFrmFareDept>(), w);
    EXPECT_EQ(windowCount(), 1);
    EXPECT_EQ(table(w), expected);

    // A condition on one item leaves every other row at 0.
    run("N66", [](ledgers::TFrmFareCondDlt& d) { d.EditFare->setText("水电费"); });
    EXPECT_EQ(table(w), (QStringList{"办公费|0|0|0|0|0|0", "房租|0|0|0|0|0|0", "水电费|0|0|30|0|3|33",
                                     "运输费|0|0|0|0|0|0"}));

    // The drill lists the row item's lines of every department.
    run("N66");
    w->TblMain.first();
    w->TblMain.next(); // 房租
    w->BtLookDetailClick();
    auto* lines = find<ledgers::TFrmFareDlt>();
    ASSERT_TRUE(lines);
    EXPECT_EQ(rows(lines, {"Department", "ItemSum"}), (QStringList{"财务部|60", "销售部|40", "|2"}));
    EXPECT_EQ(lines->CaptionText, QStringLiteral("费用类型:房租"));
    EXPECT_EQ(lines->LbCaption->text(), QStringLiteral("日期: 从2024-03-01 到 2024-03-31"));
}

TEST_F(ExpenseAnalysesTest, StaffSharingANameShareAColumnAndADepartmentAddedLaterCountsInOther)
{
    run("N67");
    auto* w = find<queries::TFrmFareOpr>();
    ASSERT_TRUE(w);
    EXPECT_EQ(titles(w), (QStringList{"王五=王五", "李四=李四"}));
    EXPECT_EQ(table(w), (QStringList{"办公费|0|0|0|0", "房租|60|40|2|102", "水电费|33|0|0|33", "运输费|7|5|0|12"}));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("员工费用统计"));

    run("N66");
    auto* dept = find<queries::TFrmFareDept>();
    db().execute("INSERT INTO Department (Id) VALUES ('旧部门')");
    run("N66");
    EXPECT_EQ(dept->Columns().size(), 4) << "a column only in a window opened anew";
    EXPECT_EQ(table(dept).at(2), QStringLiteral("水电费|0|0|30|0|3|33"));
}

TEST_F(ExpenseAnalysesTest, TheItemSummaryDrillsIntoTheItemsLines)
{
    run("NQryFareType");
    auto* w = find<queries::TFrmFareZong>();
    ASSERT_TRUE(w);
    EXPECT_EQ(rows(w, {"FareId", "ItemSum"}), (QStringList{"房租|102", "旧项目|11", "水电费|33", "运输费|12"}));
    EXPECT_EQ(footer(w, "ItemSum"), "158.00");
    w->ADOQueryBill.first();
    w->DBGridEh1DblClick();
    EXPECT_FALSE(find<ledgers::TFrmFareDlt>()) << "only the button drills";
    w->Drill(w->description().drills.first());
    auto* lines = find<ledgers::TFrmFareDlt>();
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->ADOQueryBill.recordCount(), 3);
    EXPECT_EQ(footer(lines, "ItemSum"), "102.00");
}
