// The query pattern every query and ledger window is built on, with a sample window over the goods
// list: how each hand-over of the query menu carries the dialog's result into the window (or opens
// a window without a dialog), the statement a description makes, and a drill-down's condition.

#include "core/MainMenuItems.h"
#include "core/uMain.h"
#include "framework/MenuWiring.h"
#include "framework/bases/DescribedQuery.h"
#include "framework/bases/QueryConditions.h"
#include "framework/bases/uBaseCond.h"
#include "platform/ui/DateEdit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

using core::QueryVariant;
using framework::QueryDescription;

namespace {

// A condition dialog with a period and a name: "名称:" and the text as its summary.
class TFrmSampleCond : public framework::TFrmBaseCond {
public:
    explicit TFrmSampleCond(QWidget* parent = nullptr) : TFrmBaseCond(parent)
    {
        AddPeriod();
        EditName = new QLineEdit(Panel1);
        AddRow(QStringLiteral("名称："), EditName);
    }
    void BtConfirmClick() override
    {
        // The period is left out of the condition, since the goods have no date. It still reaches
        // the window through the date caption and TakePeriod.
        WhereText = framework::conditions::Contains(QStringLiteral("Name"), EditName->text());
        // AddCaption appends, so a second confirm would repeat the text without this. For 螺 the
        // result is "名称:螺  ", with the two trailing spaces the tests expect.
        CaptionText.clear();
        framework::conditions::AddCaption(CaptionText, QStringLiteral("名称:"), EditName->text());
        SetModalResult(QDialog::Accepted);
    }
    QLineEdit* EditName;
};

// A query window made from a description alone: the module for the rights, the dialog to ask, the
// select and its order. The menu hand-over and the window work from these same values.
class TFrmSampleGoods : public framework::TDescribedQuery {
public:
    explicit TFrmSampleGoods(QWidget* parent = nullptr) : TDescribedQuery(Description(), parent) {}
    static const QueryDescription& Description()
    {
        // Built on the first call and kept for the whole run. Being static, it can be passed to
        // the base constructor before the window itself exists, and a reference to it stays valid.
        static const QueryDescription d = [] {
            QueryDescription d;
            d.module = QStringLiteral("FrmSampleGoods");
            d.dialog = &framework::MakeConditionDialog<TFrmSampleCond>;
            d.select = QStringLiteral("SELECT Id, Name, SortCode FROM Goods");
            d.orderBy = QStringLiteral("Id");
            return d;
        }();
        return d;
    }
    // Just records the dates, so that a test can see what the menu passed.
    void TakePeriod(const QDate& from, const QDate& to) override { period = {from, to}; }
    std::pair<QDate, QDate> period;
};

class QueryPatternTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        // Two names contain 螺 and one contains 木, so a filter by either gives a result that
        // differs from the full list.
        db().execute("INSERT INTO Goods (Id, Name, SortCode) VALUES ('A1', '螺丝', '0001'), ('A2', '螺母', '0001'), "
                     "('B1', '木板', '0002')");
        main.MarkSessionStarted();
        main.show();
        // The start date of the account set is the first day of the period that variant T hands
        // over.
        core::Session().AcctSettings.StartDate = QDate(2024, 1, 1);
    }
    // Tests also call this halfway through to clear the windows between two menu items. It has to
    // stay harmless when run again, because it runs once more at the end of the test.
    void TearDown() override
    {
        main.MdiArea->closeAllSubWindows();
        QCoreApplication::processEvents();
    }
    // A menu row for the sample window. The module must be the one in Description, or the right
    // would be checked for another window; the variant alone decides how the result is handed
    // over.
    static core::MenuEntry row(QueryVariant variant)
    {
        core::MenuEntry e;
        e.name = QStringLiteral("NSample");
        e.rule = core::MenuRule::Query;
        e.moduleId = QStringLiteral("FrmSampleGoods");
        e.right = QStringLiteral("RBrow");
        e.variant = variant;
        return e;
    }
    // Null when no window is active or when the active one is of another type, so tests assert it
    // before they use it.
    TFrmSampleGoods* window() const
    {
        QMdiSubWindow* sub = main.MdiArea->activeSubWindow();
        return sub ? dynamic_cast<TFrmSampleGoods*>(sub->widget()) : nullptr;
    }
    // An empty list can mean that the query was never opened as well as that it found nothing; a
    // test that cares checks isActive itself. The walk leaves the cursor behind the last row.
    static QStringList ids(TFrmSampleGoods* w)
    {
        QStringList out;
        if (!w->ADOQueryBill.isActive()) return out;
        for (w->ADOQueryBill.first(); !w->ADOQueryBill.eof(); w->ADOQueryBill.next())
            out << w->ADOQueryBill.fieldByName(QStringLiteral("Id")).asString();
        return out;
    }

    core::TFrmMain main;
    test::DialogScript script;
};

// The texts a window should show after the hand-over of one variant. They are plain UTF-8 strings
// and are converted where they are compared.
struct HandOverCase {
    QueryVariant variant;
    const char* dateCaption;
    const char* captionText;
    const char* label;
};

} // namespace

TEST_F(QueryPatternTest, EachHandOverCarriesTheDialogsResultAsItsVariantSays)
{
    const char* period = "日期: 从2024-03-01 到 2024-03-15";
    // A text starting with 先前 was put on the window before the hand-over, so expecting it means
    // that the variant leaves it alone: B keeps the old summary, E the old date caption and label.
    // C and CF put the summary in all three places, and D shows the end date alone.
    const HandOverCase cases[] = {
        {QueryVariant::A, period, "名称:螺  ", period},
        {QueryVariant::B, period, "先前", period},
        {QueryVariant::C, "名称:螺  ", "名称:螺  ", "名称:螺  "},
        {QueryVariant::CF, "名称:螺  ", "名称:螺  ", "名称:螺  "},
        {QueryVariant::D, "结束日期到 2024-03-15", "名称:螺  ", "结束日期到 2024-03-15"},
        {QueryVariant::E, "先前的日期", "名称:螺  ", "先前的标签"},
    };
    for (const HandOverCase& c : cases) {
        SCOPED_TRACE(int(c.variant));
        // The window is opened first and given old texts, so that each pass shows which of them
        // the variant replaces. It must also be the window the menu item then uses.
        auto* w = core::ShowMdiChild<TFrmSampleGoods>();
        w->DateCaption = QStringLiteral("先前的日期");
        w->CaptionText = QStringLiteral("先前");
        w->LbCaption->setText(QStringLiteral("先前的标签"));
        script.dialog<TFrmSampleCond>([](TFrmSampleCond& d) {
            d.EditName->setText(QStringLiteral("螺"));
            d.BtConfirm->click();
        });
        framework::OpenQueryItem<TFrmSampleGoods>(main, row(c.variant));
        EXPECT_EQ(window(), w) << "the open window is reused";
        EXPECT_EQ(ids(w), (QStringList{"A1", "A2"}));
        EXPECT_EQ(w->DateCaption, QString::fromUtf8(c.dateCaption));
        EXPECT_EQ(w->CaptionText, QString::fromUtf8(c.captionText));
        EXPECT_EQ(w->LbCaption->text(), QString::fromUtf8(c.label));
    }
}

TEST_F(QueryPatternTest, ItemsWithoutADialogOpenTheirWindowAsTheirVariantSays)
{
    framework::OpenQueryItem<TFrmSampleGoods>(main, row(QueryVariant::N));
    ASSERT_TRUE(window());
    EXPECT_FALSE(window()->ADOQueryBill.isActive()) << "the window asks its own conditions";
    // Closes this item's window; otherwise window() could return it in the next step and hide a
    // failure to open one.
    TearDown();

    // This variant runs the plain select without any condition, so all three goods appear.
    framework::OpenQueryItem<TFrmSampleGoods>(main, row(QueryVariant::NStatement));
    ASSERT_TRUE(window());
    EXPECT_EQ(ids(window()), (QStringList{"A1", "A2", "B1"}));
    TearDown();

    framework::OpenQueryItem<TFrmSampleGoods>(main, row(QueryVariant::T));
    ASSERT_TRUE(window());
    // From the start date set in SetUp up to the session's day.
    EXPECT_EQ(window()->period, std::pair(QDate(2024, 1, 1), QDate(2024, 3, 15)));
    TearDown();

    bool shownModally = false;
    // The handler is for the query window itself. A condition dialog would add a second entry to
    // the boxes the script has shown.
    script.dialog<TFrmSampleGoods>([&](TFrmSampleGoods&) { shownModally = true; });
    framework::OpenQueryItem<TFrmSampleGoods>(main, row(QueryVariant::NModal));
    EXPECT_TRUE(shownModally);
    EXPECT_EQ(main.MdiArea->subWindowList().size(), 0);
    EXPECT_EQ(script.shown().size(), 1) << "no condition dialog";
}

TEST_F(QueryPatternTest, TheModalVariantHandsTheConditionToAWindowOfItsOwn)
{
    // Two dialogs open one after the other, first the conditions and then the window, and their
    // handlers are given in that order.
    script.dialog<TFrmSampleCond>([](TFrmSampleCond& d) {
        d.EditName->setText(QStringLiteral("木"));
        d.BtConfirm->click();
    });
    // Copied inside the handler, while the window is open. It never joins the MDI area, so
    // window() couldn't find it afterwards.
    QString where, dateCaption;
    script.dialog<TFrmSampleGoods>([&](TFrmSampleGoods& w) {
        where = w.WhereText.sql();
        dateCaption = w.DateCaption;
    });
    framework::OpenQueryItem<TFrmSampleGoods>(main, row(QueryVariant::M));
    EXPECT_TRUE(where.contains(QStringLiteral("Name LIKE")));
    EXPECT_EQ(dateCaption, QStringLiteral("日期: 从2024-03-01 到 2024-03-15"));
    EXPECT_EQ(main.MdiArea->subWindowList().size(), 0);
}

TEST_F(QueryPatternTest, ACancelledDialogOrARefusedRightOpensNothing)
{
    script.dialog<TFrmSampleCond>([](TFrmSampleCond& d) { d.BtCancel->click(); });
    framework::OpenQueryItem<TFrmSampleGoods>(main, row(QueryVariant::A));
    EXPECT_EQ(main.MdiArea->subWindowList().size(), 0);

    // The entry names two modules, and the right is refused for the window's module alone. The
    // item must therefore check both: a check of FrmOther by itself would let it through.
    core::MenuEntry checksTwo = row(QueryVariant::A);
    checksTwo.moduleId = QStringLiteral("FrmOther");
    checksTwo.windowModule = QStringLiteral("FrmSampleGoods");
    db().execute("INSERT INTO UserModule (UseCode, ModuleId, RBrow) VALUES ('Admin', 'FrmSampleGoods', 'ㄨ')");
    script.answer(QMessageBox::Ok);
    // A refusal shows its message and then ends the action with EAbort, so no window is made and
    // the caller has to expect the exception.
    EXPECT_THROW(framework::OpenQueryItem<TFrmSampleGoods>(main, checksTwo), sys::EAbort);
    EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有查询权限!"));
    EXPECT_EQ(main.MdiArea->subWindowList().size(), 0);
}

TEST_F(QueryPatternTest, TheStatementIsTheDescriptionsUnderTheWindowsCondition)
{
    QueryDescription d;
    d.select = QStringLiteral("SELECT SortCode, count(*) AS n FROM Goods");
    // The fixed condition is ANDed with the window's, and each side gets its own brackets. Without
    // them the OR in the window's condition would let B1 in whatever the fixed part says.
    d.fixed = db::Condition(QStringLiteral("Id <> 'X'"));
    d.groupBy = QStringLiteral("SortCode");
    d.orderBy = QStringLiteral("SortCode");
    db::Params params;
    const QString sql = framework::QueryStatement(
        d, db::Condition::contains(QStringLiteral("Name"), QStringLiteral("'螺")) || db::Condition::equals("Id", "B1"), &params);
    // The name filter takes :w1 and the code takes :w2, so the quote in the searched text stays
    // out of the statement. The fixed part is plain text without a value, which leaves two
    // parameters.
    EXPECT_EQ(sql, QStringLiteral("SELECT SortCode, count(*) AS n FROM Goods WHERE ((Id <> 'X') AND ((Name LIKE :w1 ESCAPE "
                                  "'\\') OR (Id = :w2))) GROUP BY SortCode ORDER BY SortCode"));
    EXPECT_EQ(params.size(), 2);
}
