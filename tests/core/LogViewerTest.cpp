/*
 * Seeds a log table with five rows around the edges of a date range and checks what the log window
 * lists and deletes. The tests set the fields of TFrmLog and call its handlers or click its
 * button; listed() then reads the query result from the shared dm->ADOQueryLog, while the clean-up
 * tests count the rows left in SystemLog.
 */
#include "core/StartUp.h"
#include "core/uLog.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QDateEdit>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace core;

namespace {

class LogViewerTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        // Against the range 2024-03-01 to 2024-03-10 used below, three rows are in and two are
        // out: one a second before it starts, one a second past the midnight that ends it. That
        // midnight itself is written as a bare date.
        const struct {
            const char* user;
            const char* module;
            const char* time;
        } rows[] = {
            {"系统管理员", "商品资料", "2024-03-01 08:00:00"}, {"系统管理员", "进货入库单", "2024-03-10 23:59:59"},
            {"操作员甲", "商品资料", "2024-03-11"},            {"操作员甲", "系统", "2024-03-11 00:00:01"},
            {"系统管理员", "系统", "2024-02-29 23:59:59"},
        };
        for (const auto& r : rows)
            db().execute("insert into SystemLog (UseCode, ModuleCode, IntoTime, Type) values (:u, :m, :t, '进入')",
                         {{":u", QString::fromUtf8(r.user)}, {":m", QString::fromUtf8(r.module)},
                          {":t", QString::fromUtf8(r.time)}});
        // No columns are named, so the four values must match SystemUser in number and order.
        db().execute("insert into SystemUser values ('op', '操作员甲', '操作员', '')");
    }
    QStringList listed()
    {
        QStringList out;
        // A reference to the window's own query, so the walk moves its cursor and leaves it at the
        // end.
        db::Query& q = dm->ADOQueryLog;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName("UseCode").asString() + "/" + q.fieldByName("ModuleCode").asString();
        return out;
    }
};

} // namespace

TEST_F(LogViewerTest, RangeModuleAndUserFilters)
{
    TFrmLog viewer;
    viewer.show();
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("操作日志"));
    EXPECT_EQ(viewer.Date1->date().day(), 1);
    EXPECT_EQ(viewer.CmbName->count(), 3);
    viewer.Date1->setDate(QDate(2024, 3, 1));
    viewer.Date2->setDate(QDate(2024, 3, 10));
    viewer.BtQueryClick();
    // 23:59:59 of the last day and midnight after it are in; a second later is not.
    EXPECT_EQ(listed(), QStringList({QStringLiteral("系统管理员/商品资料"), QStringLiteral("系统管理员/进货入库单"),
                                     QStringLiteral("操作员甲/商品资料")}));
    viewer.Edit1->setText(QStringLiteral("入库"));
    viewer.BtQueryClick();
    EXPECT_EQ(listed(), QStringList({QStringLiteral("系统管理员/进货入库单")}));
    // The filters combine: "资料" alone would match two rows in the range, and the user name leaves
    // one.
    viewer.Edit1->setText(QStringLiteral("资料"));
    viewer.CmbName->setCurrentText(QStringLiteral("操作员甲"));
    viewer.BtQueryClick();
    EXPECT_EQ(listed(), QStringList({QStringLiteral("操作员甲/商品资料")}));
    // A typed percent sign is an ordinary character; as a wildcard it would list the row found
    // just before.
    viewer.Edit1->setText(QStringLiteral("%"));
    viewer.BtQueryClick();
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(LogViewerTest, CleanUpDeletesTheWholeRangeWhateverTheFilters)
{
    TFrmLog viewer;
    viewer.show();
    viewer.Date1->setDate(QDate(2024, 3, 1));
    viewer.Date2->setDate(QDate(2024, 3, 10));
    // This filter matches two of the three rows in the range, yet all three go: 5 - 3 = 2.
    viewer.Edit1->setText(QStringLiteral("资料"));
    viewer.BtCleanClick();
    EXPECT_EQ(db().scalar("select count(*) from SystemLog").toInt(), 2);
    EXPECT_EQ(viewer.Date2->date(), QDate::currentDate());
}

TEST_F(LogViewerTest, AnImpossibleTypedDateCleansNothing)
{
    // The clerk types the end of the range wrongly and clicks "清除" at once: the refused date is
    // neither taken nor replaced by the one the edit went back to.
    TFrmLog viewer;
    viewer.show();
    QApplication::setActiveWindow(&viewer);
    // The start lies before all the seeded rows, so a clean-up up to a later date would lower the
    // count.
    viewer.Date1->setDate(QDate(2024, 2, 1));
    const int rows = db().scalar("select count(*) from SystemLog").toInt();
    test::DialogScript script;
    script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
    viewer.Date2->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(viewer.Date2, "2024-02-30");
    QTest::mouseClick(viewer.BtClean, Qt::LeftButton);
    EXPECT_EQ(script.texts(), QStringList(2, QStringLiteral("您输入的日期不合法")));
    EXPECT_EQ(db().scalar("select count(*) from SystemLog").toInt(), rows);
}
