// The base windows driven through small descendants: the bill frame's states and rights, the
// query window's footers, layouts and sorting, the picker contract and the column chooser.

#include "core/uMain.h"
#include "framework/layouts/ModuleMetadata.h"
#include "framework/bases/uBaseQuery.h"
#include "framework/bases/uFindCode.h"
#include "framework/bases/uMDIBase.h"
#include "framework/layouts/uSetInterface.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace framework;

namespace {

class TFrmBillSample : public TMDIBase {
public:
    // The object name is the module code. It has to match a SystemModule row from SetUp, where the
    // window finds its title, and it is the key for the rights in UserModule.
    TFrmBillSample() { setObjectName("FrmBillSample"); }
};

class TFrmOtherBill : public TMDIBase {
public:
    TFrmOtherBill() { setObjectName("FrmOtherBill"); }
};

class TFrmStockQuery : public TMDIBaseQuery {
public:
    // ModuleTable maps this name to QrySample, which becomes the window's TableCode and so decides
    // which column layout the grid is built from.
    TFrmStockQuery() { setObjectName("FrmStockQuery"); }
};

// A picker over Storage that filters by the start of the code. The caller sets SelectedId before
// exec as the first search text, and reads the choice back from SelectedId and SelectedName.
class TFrmFindStorageSample : public TFrmFindCode {
public:
    TFrmFindStorageSample()
    {
        setObjectName("FrmFindStorageSample");
        LayoutTableCode = "FindStorageSample";
    }
    void SetupForm() override
    {
        TFrmFindCode::SetupForm();
        setWindowTitle(QStringLiteral("选择仓库"));
        SearchMode = ReadSearchMode("FrmFindStorageSample");
        Edit1->setText(SelectedId);
        // Called directly so that the list is filled even when SelectedId is empty: setText with
        // the same text changes nothing and would send no signal.
        Edit1Change();
    }
    // Reopens the list for the current text. With the storages from SetUp, "0" gives 01 and 02,
    // "1" gives 11, and "zz" gives an empty list.
    void Edit1Change() override
    {
        ADOQuery1.close();
        ADOQuery1.setSql("select Id, Name from Storage", db::Condition::startsWith("Id", Edit1->text()), " order by Id");
        ADOQuery1.open();
    }
};

class BaseWindowsTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        db().execute("insert into SystemModule values ('FrmBillSample', '样本单'), ('FrmOtherBill', '另一单'), "
                     "('FrmStockQuery', '库存查询'), ('FrmFindStorageSample', '选择仓库')");
        db().execute("insert into ModuleTable (ModuleCode, TableCode) values ('FrmStockQuery', 'QrySample'), "
                     "('FrmFindStorageSample', 'FindStorageSample')");
        // The last number becomes TableOrder, the position of the column. The tests rely on it
        // when they address grid columns by index: GoodsId 0, Quantity 1, CostSum 2, Sums 3.
        const struct {
            const char* table;
            const char* code;
            const char* title;
            int order;
        } rows[] = {{"QrySample", "GoodsId", "商品编码", 1}, {"QrySample", "Quantity", "数量", 2},
                    {"QrySample", "CostSum", "成本", 3},     {"QrySample", "Sums", "金额", 4},
                    {"FindStorageSample", "Id", "编码", 1},   {"FindStorageSample", "Name", "名称", 2}};
        for (const auto& r : rows)
            db().execute("insert into TableStructure (TableCode, ColumnsCode, ColumnsName, ColumnsLength, TableOrder) "
                         "values (:t, :c, :n, 80, :o)",
                         {{":t", r.table}, {":c", r.code}, {":n", QString::fromUtf8(r.title)}, {":o", r.order}});
        // The values are chosen for the tests below: a quantity of exactly 1.5 falls outside ">
        // 1.5", and the lowest cost belongs to G3, which is neither the first row inserted nor the
        // first code.
        db().execute("insert into GoodsStock (GoodsId, StorageNo, Quantity, CostSum) values "
                     "('G2', 'S1', 3, 30), ('G1', 'S1', 1.5, 10), ('G3', 'S2', 2, 7.25)");
        db().execute("insert into Storage (Id, Name) values ('01', '总仓'), ('02', '门市'), ('11', '外仓')");
    }
    // Withdraws one right from the test user by storing the refusal mark in its column. The column
    // name is joined into the statement because a parameter can't stand for a column, so pass
    // literal names only. The update reaches all UserModule rows of the module, whoever the user
    // is.
    void refuse(const QString& module, const QString& right)
    {
        db().execute("insert into UserModule (UseCode, ModuleId) values ('Admin', :m)", {{":m", module}});
        db().execute("update UserModule set " + right + "='ㄨ' where ModuleId=:m", {{":m", module}});
    }
    // Gives one digit per button, 1 for enabled, in the fixed order Add, Edit, Save, Delete,
    // Print, Copy, Find, Close. "11100011" thus means that Add, Edit, Save, Find and Close can be
    // used. Changing the order here breaks all the strings the tests compare with.
    QString enabledButtons(TMDIBase& w)
    {
        QString out;
        for (QWidget* b : {(QWidget*)w.BtAdd, (QWidget*)w.BtEdit, (QWidget*)w.BtSave, (QWidget*)w.BtDelete,
                           (QWidget*)w.BtPrint, (QWidget*)w.BtCopy, (QWidget*)w.BtFind, (QWidget*)w.BtClose})
            out += b->isEnabled() ? '1' : '0';
        return out;
    }
    // The log is searched by the module's title, such as 样本单, and not by its object name, although
    // the column is called ModuleCode.
    int logRows(const QString& module, const QString& type)
    {
        return db().scalar("select count(*) from SystemLog where ModuleCode=:m and Type=:t", {{":m", module}, {":t", type}})
            .toInt();
    }
    test::DialogScript script;
};

} // namespace

TEST_F(BaseWindowsTest, BillFrameButtonsFollowTheState)
{
    TFrmBillSample w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("样本单"));
    EXPECT_EQ(w.Lbstate->text(), QStringLiteral("    状态:浏览"));
    //                        Add Edit Save Del Print Copy Find Close
    w.SetBrowseControls();
    EXPECT_EQ(enabledButtons(w), "11011111");
    // Editing locks Delete, Print and Copy and opens Save; Add stays enabled, which is what lets
    // the next step go from editing straight to adding.
    w.BtEditClick();
    EXPECT_EQ(w.State, 2);
    EXPECT_EQ(enabledButtons(w), "11100011");
    EXPECT_EQ(w.Lbstate->text(), QStringLiteral("    状态:修改"));
    w.BtAddClick();
    EXPECT_EQ(w.State, 1);
    EXPECT_EQ(enabledButtons(w), "10100011");
    EXPECT_EQ(w.LbOpr->text(), QStringLiteral("制单人:系统管理员"));
    // During an entry this button ends the entry and not the window: the state returns to 0, the
    // maker's name is blanked and the browse buttons come back.
    w.BtCloseClick();
    EXPECT_EQ(w.State, 0);
    EXPECT_EQ(w.LbOpr->text(), QStringLiteral("制单人:"));
    EXPECT_EQ(enabledButtons(w), "11011111");
}

TEST_F(BaseWindowsTest, ARefusedRightLeavesStateAndButtonsAsTheyWere)
{
    refuse("FrmBillSample", "RAdd");
    refuse("FrmBillSample", "REdit");
    TFrmBillSample w;
    w.show();
    w.SetBrowseControls();
    // One answer for each of the three refused clicks. Copy makes a new bill, so it is refused
    // with the text for adding and not with one of its own.
    script.answer(QMessageBox::Ok).answer(QMessageBox::Ok).answer(QMessageBox::Ok);
    w.BtAdd->click();
    w.BtCopy->click();
    w.BtEdit->click();
    EXPECT_EQ(w.State, 0);
    EXPECT_EQ(enabledButtons(w), "11011111");
    EXPECT_EQ(script.texts(), QStringList({QStringLiteral("对不起,你没有新增权限!"), QStringLiteral("对不起,你没有新增权限!"),
                                           QStringLiteral("对不起,你没有修改权限!")}));
}

TEST_F(BaseWindowsTest, EachWindowLogsItsOwnModuleAndAsksBeforeDroppingEntries)
{
    core::TFrmMain main;
    main.MarkSessionStarted();
    main.show();
    TFrmBillSample* first = core::ShowMdiChild<TFrmBillSample>();
    // Opening the second window makes it the current module. The first window is closed
    // afterwards, so its log row would carry the wrong title if it were taken from the session's
    // current module.
    core::ShowMdiChild<TFrmOtherBill>();
    EXPECT_EQ(core::Session().CurModuleName, QStringLiteral("另一单"));
    // Starts an entry, so that closing has something to lose and asks first. Answering No must
    // leave the window visible and write no exit row.
    first->BtAddClick();
    script.answer(QMessageBox::No);
    first->Close();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(logRows(QStringLiteral("样本单"), QStringLiteral("退出")), 0);
    script.answer(QMessageBox::Yes);
    first->Close();
    // Lets the pending events of the close run before the log rows are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(logRows(QStringLiteral("样本单"), QStringLiteral("进入")), 1);
    EXPECT_EQ(logRows(QStringLiteral("样本单"), QStringLiteral("退出")), 1);
    EXPECT_EQ(logRows(QStringLiteral("另一单"), QStringLiteral("退出")), 0);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("数据未存盘，是否退出？"));
    core::Session().CurUserCode.clear(); // no exit question for the main window
}

TEST_F(BaseWindowsTest, QueryWindowFootersSumTheFixedFieldsUnderTheTotalText)
{
    TFrmStockQuery w;
    w.show();
    EXPECT_EQ(w.TableCode, "QrySample");
    // Leaves G2 with 3 and G3 with 2, so the quantities add up to 5 and Sums, being ten times the
    // quantity, to 30 + 20 = 50.
    w.WhereText = db::Condition::compare("Quantity", ">", 1.5);
    w.RunQuery("select GoodsId, Quantity, CostSum, Quantity * 10 as Sums from GoodsStock", " order by GoodsId");
    EXPECT_EQ(w.ADOQueryBill.recordCount(), 2);
    auto* grid = w.DBGridEh1;
    ASSERT_EQ(grid->Columns()->Count(), 4);
    EXPECT_EQ(grid->GetFooterValue(0, grid->Columns()->GetColumn(0)), QStringLiteral("合计:"));
    // The sums show the set's decimals (two in a new account set), as the cells do.
    EXPECT_EQ(grid->GetFooterValue(0, grid->Columns()->GetColumn(1)), "5.00");
    EXPECT_EQ(grid->GetFooterValue(0, grid->Columns()->GetColumn(2)), ""); // CostSum is not summed
    EXPECT_EQ(grid->GetFooterValue(0, grid->Columns()->GetColumn(3)), "50.00");

    // A summed field placed first shows the text, not its sum.
    SaveLayout(db(), "QrySample", {{"Quantity", 90}, {"GoodsId", 80}, {"CostSum", 80}, {"Sums", 80}});
    // The grid takes up the layout saved above only when its columns are rebuilt. Quantity now
    // comes first, so its footer shows the text where it showed 5.00 before.
    w.BuildColumns();
    EXPECT_EQ(grid->Columns()->GetColumn(0)->FieldName(), "Quantity");
    EXPECT_EQ(grid->GetFooterValue(0, grid->Columns()->GetColumn(0)), QStringLiteral("合计:"));
}

TEST_F(BaseWindowsTest, TheSavedLayoutIsTheNextWindowsLayoutAndTitlesSortTheRows)
{
    {
        TFrmStockQuery w;
        w.show();
        // Sums is selected under that name because the layout has a column for it; its value does
        // not matter here.
        w.RunQuery("select GoodsId, Quantity, CostSum, Quantity as Sums from GoodsStock");
        auto* grid = w.DBGridEh1;
        grid->Columns()->GetColumn(2)->SetIndex(0); // CostSum dragged to the front
        // After the move GoodsId stands at index 1 and Quantity at 2, so the new width belongs to
        // GoodsId. The second window must show both changes.
        grid->Columns()->GetColumn(1)->SetWidth(150);
        // Saves the layout. Order and width have to be set before this call, as the second window
        // reads them from the database.
        w.N2Click();

        auto* costTitle = grid->Columns()->GetColumn(0)->Title();
        // Repeated clicks on one title switch between rising and falling. Three clicks end on
        // rising, which the check of the first row depends on.
        for (const char* expected : {"成本▲", "成本▼", "成本▲"}) {
            w.DBGridEh1TitleClick(grid->Columns()->GetColumn(0));
            EXPECT_EQ(costTitle->Caption(), QString::fromUtf8(expected));
        }
        w.ADOQueryBill.first();
        EXPECT_EQ(w.ADOQueryBill.fieldByName("GoodsId").asString(), "G3"); // 7.25 first
        // Sorting by another column has to take the arrow off the old title, so that one column at
        // most is marked.
        w.DBGridEh1TitleClick(grid->Columns()->GetColumn(1));
        EXPECT_EQ(costTitle->Caption(), QStringLiteral("成本"));
        w.Close();
    }
    TFrmStockQuery again;
    again.show();
    auto* grid = again.DBGridEh1;
    EXPECT_EQ(grid->Columns()->GetColumn(0)->FieldName(), "CostSum");
    EXPECT_EQ(grid->Columns()->GetColumn(1)->FieldName(), "GoodsId");
    EXPECT_EQ(grid->Columns()->GetColumn(1)->Width(), 150);
}

TEST_F(BaseWindowsTest, TheColumnChooserSavesOnlyOnConfirm)
{
    // Hides Quantity and renames it in the dialog's own rows. The changes are posted before either
    // button is pressed, so a cancel has to discard rows that are already posted and not just an
    // open edit.
    auto untickQuantity = [](TFrmSetInterfaceT& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("界面设置"));
        ASSERT_TRUE(d.ADOQuery1.locate("ColumnsCode", "Quantity"));
        d.ADOQuery1.edit();
        d.ADOQuery1.fieldByName("IsVisible").setAsBoolean(false);
        d.ADOQuery1.fieldByName("ColumnsName").setAsString(QStringLiteral("件数"));
        d.ADOQuery1.post();
    };
    script.dialog<TFrmSetInterface>([&](TFrmSetInterface& d) {
        untickQuantity(d);
        d.BtCancelClick();
    });
    // False tells the caller that nothing was changed; the layout still has its four visible
    // columns.
    EXPECT_FALSE(ChooseModuleColumns("FrmStockQuery"));
    EXPECT_EQ(LayoutColumns(db(), "QrySample", LayoutFilter::Visible).size(), 4);
    script.dialog<TFrmSetInterface>([&](TFrmSetInterface& d) {
        untickQuantity(d);
        d.BtOkClick();
    });
    EXPECT_TRUE(ChooseModuleColumns("FrmStockQuery"));
    // Four columns less Quantity leave three visible. The Shown filter still returns the unticked
    // column, which is why its new title can be read there at index 1.
    const auto visible = LayoutColumns(db(), "QrySample", LayoutFilter::Visible);
    EXPECT_EQ(visible.size(), 3);
    EXPECT_EQ(LayoutColumns(db(), "QrySample", LayoutFilter::Shown)[1].title, QStringLiteral("件数"));
}

TEST_F(BaseWindowsTest, PickerContract)
{
    // Typing a prefix, Enter, Enter chooses the first matching row.
    script.dialog<TFrmFindStorageSample>([](TFrmFindStorageSample& d) {
        // The text comes from SelectedId by way of SetupForm. The first Enter moves the focus to
        // the grid, and the second takes its current row, 01.
        EXPECT_EQ(d.Edit1->text(), "0");
        QTest::keyClick(d.Edit1, Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), d.DBGrid1);
        d.DBGrid1KeyPress(Qt::Key_Return);
    });
    TFrmFindStorageSample picker;
    picker.SelectedId = "0";
    ui::DialogService::exec(&picker);
    EXPECT_EQ(picker.SelectedId, "01");
    EXPECT_EQ(picker.SelectedName, QStringLiteral("总仓"));

    // Esc right away chooses nothing.
    script.dialog<TFrmFindStorageSample>([](TFrmFindStorageSample& d) { QTest::keyClick(d.Edit1, Qt::Key_Escape); });
    TFrmFindStorageSample second;
    // The picker starts with a text, so the empty result below proves that Esc clears SelectedId
    // and doesn't just leave it unset.
    second.SelectedId = "1";
    ui::DialogService::exec(&second);
    EXPECT_TRUE(second.SelectedId.isEmpty());

    // "确定" on an empty list closes with nothing.
    script.dialog<TFrmFindStorageSample>([](TFrmFindStorageSample& d) {
        d.Edit1->setText("zz");
        d.BtConfirmClick();
    });
    TFrmFindStorageSample third;
    ui::DialogService::exec(&third);
    EXPECT_TRUE(third.SelectedId.isEmpty());
}

TEST_F(BaseWindowsTest, TheSearchModeIsRememberedPerPickerModule)
{
    TFrmFindCode::StoreSearchMode("FrmFindStorageSample", 2);
    EXPECT_EQ(TFrmFindCode::ReadSearchMode("FrmFindStorageSample"), 2);
    // The module name is bound, never spliced.
    TFrmFindCode::StoreSearchMode("x' or '1'='1", 5);
    // Spliced into the statement, this name would make the condition true for all rows and set
    // each of them to 5. Bound, it matches no module and changes nothing.
    EXPECT_EQ(db().scalar("select count(*) from ModuleTable where OrderNo=5").toInt(), 0);
    EXPECT_EQ(TFrmFindCode::ReadSearchMode("FrmFindStorageSample"), 2);
}
