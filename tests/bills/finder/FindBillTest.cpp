// The bill finder: its list over each side's bills, the filters bound as values, the operator's
// own bills, and the dialog's choice.

#include "bills/finder/FindBillQuery.h"
#include "bills/finder/uFindbill.h"
#include "bills/base/MyEdit.h"
#include "core/uFunction.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Query.h"
#include "framework/pickers/uFindDepartment.h"
#include "framework/pickers/uFindGoods.h"
#include "framework/pickers/uFindOperationer.h"
#include "framework/pickers/uFindSupplier.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace bills;

namespace {

// The tests put a small set of bills into the fixture's database and read them back in two ways:
// numbers() runs the list query by itself, and the dialog tests run TFrmFindBill with scripted
// answers. The bills differ in date, partner, remark, operator, clerk and goods, so a filter that
// narrows too little or too much changes the list a test expects.
class FindBillTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        db().execute("insert into Client (Id, Name) values ('K1', '上海''百货'), ('K2', '北京50%_商场')");
        db().execute("insert into Operationer (Id, Name) values ('Y1', '王五'), ('Y2', '赵六')");
        const struct {
            const char* table;
            const char* number;
            const char* date;
            const char* partner;
            const char* remark;
            const char* op;
        } bills[] = {
            {"GoodsIn", "JH24030100001", "2024-03-01", "K1", "含'引号", "张三"},
            {"GoodsIn", "JH24031000001", "2024-03-10", "K2", "50%_折扣", "李四"},
            {"GoodsIn", "JH24031500001", "2024-03-15", "K2", "", "张三"},
            {"GoodsIn", "JH24032000001", "2024-03-20", "K1", "下旬", "张三"}, // after the business date
            {"GoodsIn", "JH24030200001", "2024-03-02", "K1", "无明细", "张三"},
            {"GoodsOut", "XS24030500001", "2024-03-05", "K1", "", "张三"},
            {"GoodsOut", "LXS2403050001", "2024-03-05", "K1", "", "张三"},
        };
        for (const auto& b : bills) {
            const QString partner = QString::fromLatin1(b.table) == "GoodsIn" ? "Supplier" : "Client";
            // The partner column is Supplier for GoodsIn and Client for GoodsOut. Table and column
            // names cannot be bound, so they go into the text, while the values, one of them with
            // a quote, are bound.
            db().execute(QStringLiteral("insert into %1 (BillNo, Dates, %2, Operationer, Remark, Operator, OriginalNo) "
                                        "values (:n, :d, :p, 'Y1', :r, :o, 'P-' || :n)")
                             .arg(b.table, partner),
                         {{":n", b.number}, {":d", b.date}, {":p", b.partner}, {":r", QString::fromUtf8(b.remark)},
                          {":o", QString::fromUtf8(b.op)}});
            // JH24030200001 gets a master row but no lines. Its date lies in the period, so its
            // absence from the lists shows that bills without lines are left out.
            if (QString::fromUtf8(b.remark) == QStringLiteral("无明细")) continue;
            // Two lines, 10 and 5, so a join without grouping would list the bill twice. The
            // numbers here all end in 1, which makes the second line G2.
            db().execute(QStringLiteral("insert into %1 (BillNo, GoodsId, Sums) values (:n, 'G1', 10), (:n, :g, 5)")
                             .arg(QString::fromLatin1(b.table) == "GoodsIn" ? "DetailGsIn" : "DetailGsO"),
                         {{":n", b.number}, {":g", QString::fromLatin1(b.number).right(1) == "1" ? "G2" : "G3"}});
        }
        db().execute("update GoodsIn set Operationer = 'Y2' where BillNo = 'JH24031000001'");
        // As a pattern, G% would also take G1 and G2 and so find all three bills of the period; as
        // a plain value it finds just this one. The bill also loses its G2 line, which the goods
        // filter cases count on.
        db().execute("update DetailGsIn set GoodsId = 'G%' where BillNo = 'JH24031500001' and GoodsId <> 'G1'");
    }
    // Runs the list query without the dialog and returns the numbers in the order of the rows, so
    // comparing the result checks the sorting too. With first set, it asks for the list the dialog
    // opens with.
    QStringList numbers(const QString& master, const QString& detail, const FindBillFilter& f, bool first = false)
    {
        const PrintQuery q = FindBillListQuery(db(), master, detail, f, first);
        db::Query list(&db());
        list.setSql(q.Sql, q.Params);
        list.open();
        QStringList out;
        for (list.first(); !list.eof(); list.next()) out << list.fieldByName("BillNo").asString();
        return out;
    }
    // Leaves the dialog's dataset past its last row, so a caller has to locate a row again before
    // it reads fields or confirms a choice.
    static QStringList listedNumbers(TFrmFindBill& f)
    {
        QStringList out;
        for (f.ADOQuery1.first(); !f.ADOQuery1.eof(); f.ADOQuery1.next()) out << f.ADOQuery1.fieldByName("BillNo").asString();
        return out;
    }
    // Both ends belong to the period: the bills of 1 and 15 March are expected in the lists, the
    // one of 20 March is not.
    FindBillFilter march() const
    {
        FindBillFilter f;
        f.from = QDate(2024, 3, 1);
        f.to = QDate(2024, 3, 15);
        return f;
    }
    test::DialogScript script;
};

} // namespace

TEST_F(FindBillTest, TheFiltersNarrowTheListAndTypedTextIsOnlyEverAValue)
{
    const QStringList all{"JH24031500001", "JH24031000001", "JH24030100001"};
    struct Case {
        const char* name;
        // Changes a filter that already holds the March period, so a case names just the fields it
        // is about.
        std::function<void(FindBillFilter&)> set;
        QStringList expected;
    };
    // A code from a pick wins over the text beside it: 随便 names no partner, yet K1 finds its bill.
    // Without a code the text itself is matched, against part of a name for the partner and
    // against the code for goods and clerk. The number filter also searches OriginalNo, the only
    // column where P- occurs.
    const Case cases[] = {
        {"dates only, newest first, bills with lines", [](FindBillFilter&) {}, all},
        {"number part", [](FindBillFilter& f) { f.billNo = "0310"; }, {"JH24031000001"}},
        {"paper number part", [](FindBillFilter& f) { f.billNo = "P-JH240301"; }, {"JH24030100001"}},
        {"a quote in the remark", [](FindBillFilter& f) { f.remark = "'引"; }, {"JH24030100001"}},
        {"% and _ match only themselves", [](FindBillFilter& f) { f.remark = "0%_"; }, {"JH24031000001"}},
        {"% alone is no wildcard", [](FindBillFilter& f) { f.remark = "%"; }, {"JH24031000001"}},
        {"partner name part", [](FindBillFilter& f) { f.partnerText = "百货"; }, {"JH24030100001"}},
        {"partner name with % and _", [](FindBillFilter& f) { f.partnerText = "50%_"; }, {"JH24031500001", "JH24031000001"}},
        {"picked partner by code", [](FindBillFilter& f) { f.partnerText = "随便"; f.partnerCode = "K1"; }, {"JH24030100001"}},
        {"goods code", [](FindBillFilter& f) { f.goodsText = "G%"; }, {"JH24031500001"}},
        {"goods picked", [](FindBillFilter& f) { f.goodsText = "香蕉"; f.goodsCode = "G2"; }, {"JH24031000001", "JH24030100001"}},
        {"clerk typed code", [](FindBillFilter& f) { f.clerkText = "Y2"; }, {"JH24031000001"}},
        {"clerk picked", [](FindBillFilter& f) { f.clerkText = "王五"; f.clerkCode = "Y1"; }, {"JH24031500001", "JH24030100001"}},
        {"an operator's own bills", [](FindBillFilter& f) { f.onlyOperator = QStringLiteral("张三"); }, {"JH24031500001", "JH24030100001"}},
        {"a later period", [](FindBillFilter& f) { f.to = QDate(2024, 3, 31); }, QStringList{"JH24032000001"} + all},
    };
    for (const Case& c : cases) {
        // A fresh filter for each case, so no setting of one case reaches the next.
        FindBillFilter f = march();
        c.set(f);
        EXPECT_EQ(numbers("GoodsIn", "DetailGsIn", f), c.expected) << c.name;
    }
    // The first list lists by date only, with the audit column.
    FindBillFilter f = march();
    // No remark contains this word, so the list would come back empty if the first list applied
    // the filter.
    f.remark = "ignored";
    EXPECT_EQ(numbers("GoodsIn", "DetailGsIn", f, true), all);
    // Sales bills numbered with L in front are never listed.
    EXPECT_EQ(numbers("GoodsOut", "DetailGsO", march(), true), QStringList{"XS24030500001"});
}

TEST_F(FindBillTest, TheDialogListsTheMonthAndReturnsTheChosenNumberAndItsRange)
{
    TFrmFindBill d;
    // The tables are set before exec because the list is already filled when the script gets the
    // dialog.
    d.MasterTable = "GoodsIn";
    d.DetailTable = "DetailGsIn";
    script.dialog<TFrmFindBill>([](TFrmFindBill& f) {
        EXPECT_EQ(f.Date1->date(), QDate(2024, 3, 1));
        EXPECT_EQ(f.Date2->date(), QDate(2024, 3, 15));
        EXPECT_EQ(f.ADOQuery1.recordCount(), 3);
        // CheckStr tells the two lists apart: it is there on opening and gone after the first
        // search.
        EXPECT_TRUE(f.ADOQuery1.findField("CheckStr"));
        EXPECT_TRUE(f.EditObj->isVisible());
        f.EditObj->SetCodeAndName("K1", QStringLiteral("上海'百货"));
        f.EditObj->setText(QStringLiteral("北京")); // typed over the pick: matched as text only
        // QLineEdit emits textEdited for typing but not for setText, so the signal is sent by
        // hand. It has to drop the picked K1: the text 北京 then finds the two bills of K2, while K1
        // would find one.
        emit f.EditObj->textEdited(f.EditObj->text());
        f.bt_findClick();
        EXPECT_EQ(f.ADOQuery1.recordCount(), 2);
        EXPECT_FALSE(f.ADOQuery1.findField("CheckStr"));
        // With the newest first, the last of the two rows is the older bill, JH24031000001.
        f.ADOQuery1.last();
        f.bt_okClick();
    });
    ui::DialogService::exec(&d);
    EXPECT_EQ(d.FoundBillNo, "JH24031000001");
    EXPECT_FALSE(d.DateCondition.isEmpty());

    // An operator limited to his own bills; an empty list returns no number.
    core::Session().AcctSettings.IsBrow = true;
    // The limit compares the user's name with the bills' Operator. 张三 entered two of the three
    // bills in the period, 李四 the third. The login comes after the update so that the session
    // takes over the new duty and name.
    db().execute("update SystemUser set Duty = '操作员', UseName = '张三' where UseCode = 'Admin'");
    loginAs("Admin");
    TFrmFindBill own;
    own.MasterTable = "GoodsIn";
    own.DetailTable = "DetailGsIn";
    script.dialog<TFrmFindBill>([](TFrmFindBill& f) {
        EXPECT_EQ(f.ADOQuery1.recordCount(), 2);
        f.ed_billno->setText("nothing");
        f.bt_findClick();
        f.bt_okClick();
    });
    ui::DialogService::exec(&own);
    EXPECT_EQ(own.FoundBillNo, "");
    // Put back so that the limit does not stay in the session after this test.
    core::Session().AcctSettings.IsBrow = false;
}

TEST_F(FindBillTest, TheStockBillsTotalIsHiddenFromUsersWithoutTheCostRight)
{
    for (bool costRight : {true, false}) {
        core::Session().ShowCostColumns = costRight;
        for (const char* master : {"GoodsMove", "GoodsIn"}) {
            TFrmFindBill d;
            d.MasterTable = master;
            d.DetailTable = QString::fromLatin1(master) == "GoodsMove" ? "DetailGsM" : "DetailGsIn";
            // Gathered over all columns of the grid; a hidden total is expected to have no column
            // at all.
            bool shown = false;
            script.dialog<TFrmFindBill>([&](TFrmFindBill& f) {
                for (int i = 0; i < f.DBGrid1->Columns()->Count(); ++i)
                    shown |= f.DBGrid1->Columns()->GetColumn(i)->FieldName() == "TotalSum";
                f.bt_cancel->click();
            });
            ui::DialogService::exec(&d);
            // Of the four combinations just one hides the total: GoodsMove without the cost right.
            // GoodsIn shows it either way.
            EXPECT_EQ(shown, costRight || QString::fromLatin1(master) == "GoodsIn") << master << costRight;
        }
    }
    core::Session().ShowCostColumns = true;
    // The shared layout row is not rewritten for one user.
    EXPECT_TRUE(db().scalar("select IsVisible from TableStructure where TableCode = 'FindBill' and ColumnsCode = 'TotalSum'").toBool());
}

TEST_F(FindBillTest, ThePickersPutNameAndCodeIntoTheFilters)
{
    // Marks the clients as suppliers too, for the supplier picker to offer them.
    db().execute("update Client set IsSupplier = 1, IsClient = 1");
    db().execute("insert into Goods (Id, Name) values ('G2', '香蕉')");
    db().execute("insert into Department (Id) values ('采购部')");
    TFrmFindBill d;
    d.MasterTable = "GoodsIn";
    d.DetailTable = "DetailGsIn";
    script.dialog<TFrmFindBill>([&](TFrmFindBill& f) {
        // The script of a picker is registered before the click that opens it, because the click
        // does not return until the picker is closed.
        script.dialog<framework::TFrmFindSupplier>([](framework::TFrmFindSupplier& p) {
            ASSERT_TRUE(p.ADOQuery1.locate("Id", "K2"));
            p.BtConfirmClick();
        });
        f.SBtObj->click();
        EXPECT_EQ(f.EditObj->text(), QStringLiteral("北京50%_商场"));
        // The name goes into the text and the code into Hint, from where the search can take it.
        EXPECT_EQ(f.EditObj->Hint, "K2");
        script.dialog<framework::TFrmFindGoods>([](framework::TFrmFindGoods& p) {
            ASSERT_TRUE(p.ADOQuery1.locate("Id", "G2"));
            p.BtConfirmClick();
        });
        f.SpeedButton1->click();
        EXPECT_EQ(f.Ed_Goods->Hint, "G2");
        script.dialog<framework::TFrmFindDepartment>([](framework::TFrmFindDepartment& p) {
            ASSERT_TRUE(p.ADOQuery1.locate("Id", QStringLiteral("采购部")));
            p.BtConfirmClick();
        });
        f.SbtDept->click();
        EXPECT_EQ(f.EditDept->text(), QStringLiteral("采购部"));
        script.dialog<framework::TFrmFindOperationer>([](framework::TFrmFindOperationer& p) {
            ASSERT_TRUE(p.ADOQuery1.locate("Id", "Y2"));
            p.BtConfirmClick();
        });
        f.SbtClerk->click();
        EXPECT_EQ(f.EditClerk->text(), QStringLiteral("赵六"));
        // The search now also filters by department, and the stored bills have none yet.
        db().execute("update GoodsIn set Department = '采购部'");
        f.bt_findClick();
        // The filters add up: partner K2 leaves the bills of 10 and 15 March, and goods G2 and
        // clerk Y2 leave the first of them.
        EXPECT_EQ(listedNumbers(f), QStringList{"JH24031000001"});
        f.bt_cancel->click();
    });
    ui::DialogService::exec(&d);
}

// The list follows the bill numbers, newest first, however the bills were stored, however many
// share a date and whatever they leave empty: the order is written out, not left to a table scan.
TEST_F(FindBillTest, BillsAreListedNewestNumberFirstWhateverTheirDatesAndEmptyColumns)
{
    // Number 3 is stored before number 2, and both share their date with JH24031000001, so neither
    // storage order nor date can produce the expected order. The NULL partner and clerk would lose
    // the bill in an inner join.
    db().execute("insert into GoodsIn (BillNo, Dates, Supplier, Operationer, Operator) values "
                 "('JH24031000003', '2024-03-10', 'K1', 'Y1', '张三'), "
                 "('JH24031000002', '2024-03-10', NULL, NULL, '张三')");
    db().execute("insert into DetailGsIn (BillNo, GoodsId, Sums) values "
                 "('JH24031000003', 'G1', 1), ('JH24031000002', 'G1', 2), ('JH24031000002', 'G2', 3)");
    TFrmFindBill d;
    d.MasterTable = "GoodsIn";
    d.DetailTable = "DetailGsIn";
    QStringList shown;
    script.dialog<TFrmFindBill>([&](TFrmFindBill& f) {
        shown = listedNumbers(f);
        // Needed because listedNumbers() ran to the end of the list. The bill's lines of 2 and 3
        // make the total of 5.
        f.ADOQuery1.locate("BillNo", "JH24031000002");
        EXPECT_DOUBLE_EQ(f.ADOQuery1.fieldByName("TotalSum").asFloat(), 5);
        EXPECT_TRUE(f.ADOQuery1.fieldByName("ClientName").isNull());
        f.bt_okClick();
    });
    ui::DialogService::exec(&d);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(shown, (QStringList{"JH24031500001", "JH24031000003", "JH24031000002", "JH24031000001",
                                  "JH24030100001"}));
}
