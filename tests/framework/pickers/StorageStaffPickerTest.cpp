// The storage, department and staff pickers, and the two edit dialogs that open pickers: the
// goods dialog's supplier button and the staff dialog's department button.

#include "framework/basedata/uGoodsData.h"
#include "framework/basedata/uGoodsDataEdit.h"
#include "framework/basedata/uOperationerDataEdit.h"
#include "framework/basedata/uStorageDataEdit.h"
#include "framework/pickers/uFindDepartment.h"
#include "framework/pickers/uFindOperationer.h"
#include "framework/pickers/uFindStorage.h"
#include "framework/pickers/uFindSupplier.h"
#include "platform/ui/DataControls.h"
#include "library/grids/DBGridEh.h"
#include "tests/framework/pickers/PickerTesting.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace framework;
using test::listed;

namespace
{

// Fixture for the storage, department and staff pickers and the two edit dialogs that open them.
// SetUp fills the session's database with a few rows chosen so that one wrong match changes the
// list. A test first hands script a handler for the dialog class it expects, then opens the
// dialog; the handler checks and drives it and must end by closing it. A dialog opened from inside
// another gets its handler within the outer one, before the click that opens it.
class StorageStaffPickerTest : public ::testing::Test, public test::SessionFixture
{
protected:
    void SetUp() override
    {
        // Storage 03 is stopped and shares its first digit with 01 and 02, so a search for "0"
        // that returns only those two also proves that stopped storages are left out.
        db().execute("INSERT INTO Storage (Id, Name, IsStop) VALUES ('01', '总仓', 0), ('02', '门市', 0), "
                     "('10', '外仓', 0), ('03', '旧仓', 1)");
        // 市场销售部 contains 销 without beginning with it, which tells a search by beginning from a
        // search anywhere in the name.
        db().execute("INSERT INTO Department (Id) VALUES ('销售部'), ('市场销售部'), ('财务部')");
        // E03 is stopped but belongs to the same department as E01, so a search for 销售部 must
        // return E01 alone.
        db().execute("INSERT INTO Operationer (Id, Name, Department, Htel, Type, IsStop) VALUES "
                     "('E01', '张三', '销售部', '13900000001', '业务员', 0), "
                     "('E02', '李四', '财务部', '13900000002', '财务人员', 0), "
                     "('E03', '王五', '销售部', '13900000003', '业务员', 1)");
    }
    test::DialogScript script;
};

} // namespace

TEST_F(StorageStaffPickerTest, StoragesAreFoundByTheBeginningOfTheirCode)
{
    // The text is both the preset code and the filter. The quote and the percent sign must list
    // nothing: a percent sign taken as a wildcard would list all three storages.
    struct Case {
        const char* text;
        QStringList ids;
    } cases[] = {{"", {"01", "02", "10"}}, {"0", {"01", "02"}}, {"1", {"10"}}, {"'", {}}, {"%", {}}};
    for (const Case& c : cases) {
        // Filled by the handler while exec runs and compared after it, so it must outlive the
        // dialog.
        QStringList ids;
        script.dialog<TFrmFindStorage>([&](TFrmFindStorage& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("选择仓库编码"));
            EXPECT_EQ(d.Edit1->text(), QString::fromUtf8(c.text));
            ids = listed(d.ADOQuery1);
            d.BtCancelClick();
        });
        TFrmFindStorage picker;
        // Set before exec, because the picker takes its first search text from SelectedId when it
        // opens.
        picker.SelectedId = QString::fromUtf8(c.text);
        ui::DialogService::exec(&picker);
        EXPECT_EQ(ids, c.ids) << c.text;
    }

    // A storage added through "增加" is listed at once when it passes the filter.
    script.dialog<TFrmFindStorage>([&](TFrmFindStorage& d) {
        // Registered before the click on BtAdd, which opens the edit dialog from within the
        // picker.
        script.dialog<TFrmStorageDataEdit>([](TFrmStorageDataEdit& e) {
            e.EditDataSet()->fieldByName("Id").setAsString("04");
            e.EditDataSet()->fieldByName("Name").setAsString(QStringLiteral("新仓"));
            e.BtSaveExitClick();
        });
        d.BtAdd->click();
        // The filter "0", preset below through SelectedId, still applies after the save: 04 passes
        // it and 10 stays out.
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"01", "02", "04"}));
        // Return takes the current row. The result checked below is 01, so adding 04 does not make
        // the new storage the chosen one.
        d.DBGrid1KeyPress(Qt::Key_Return);
    });
    TFrmFindStorage picker;
    picker.SelectedId = "0";
    ui::DialogService::exec(&picker);
    EXPECT_EQ(picker.SelectedId, "01");
    EXPECT_EQ(picker.SelectedName, QStringLiteral("总仓"));
}

TEST_F(StorageStaffPickerTest, DepartmentsAreFoundByTheBeginningOfTheirName)
{
    script.dialog<TFrmFindDepartment>([](TFrmFindDepartment& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("选择部门"));
        EXPECT_FALSE(d.Sbtinterface->isVisible());
        // The caller's text is not taken as a filter.
        EXPECT_TRUE(d.Edit1->text().isEmpty());
        // Only the count is checked here; a filter on the preset 市场 would have left one row.
        EXPECT_EQ(listed(d.ADOQuery1).size(), 3);
        d.Edit1->setText(QStringLiteral("销"));
        // 市场销售部 is left out because 销 stands inside its name, not at the beginning.
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({QStringLiteral("销售部")}));
        d.BtConfirmClick();
    });
    TFrmFindDepartment picker;
    picker.SelectedId = QStringLiteral("市场");
    ui::DialogService::exec(&picker);
    EXPECT_EQ(picker.SelectedId, QStringLiteral("销售部"));
    // A department is inserted with an Id alone, so the choice comes back in SelectedId and the
    // name stays empty.
    EXPECT_TRUE(picker.SelectedName.isEmpty());
}

TEST_F(StorageStaffPickerTest, TheStaffPickerReturnsDepartmentAndMobile)
{
    script.dialog<TFrmFindOperationer>([](TFrmFindOperationer& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("选择员工"));
        // No search mode is selected at first; index 1 below searches by department and index 0
        // finds a name by its beginning.
        EXPECT_EQ(d.Cbx1->currentIndex(), -1);
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"E01", "E02"}));
        // By department the department must be typed in full.
        d.Cbx1->setCurrentIndex(1);
        // The tests call the change handler themselves after setting the index, so that the new
        // mode is in force before the text is typed.
        d.Cbx1Change();
        d.Edit1->setText(QStringLiteral("销售"));
        // 销售 is only the beginning of 销售部, so an exact comparison finds nobody.
        EXPECT_TRUE(d.ADOQuery1.isEmpty());
        d.Edit1->setText(QStringLiteral("销售部"));
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"E01"}));
        d.Cbx1->setCurrentIndex(0);
        d.Cbx1Change();
        d.Edit1->setText(QStringLiteral("李"));
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"E02"}));
        // A double click on the grid chooses the current row, here the only one, E02.
        d.DBGrid1->OnDblClick(d.DBGrid1);
    });
    TFrmFindOperationer picker;
    ui::DialogService::exec(&picker);
    EXPECT_EQ(picker.SelectedId, "E02");
    EXPECT_EQ(picker.SelectedName, QStringLiteral("李四"));
    EXPECT_EQ(picker.SelectedDepartment, QStringLiteral("财务部"));
    EXPECT_EQ(picker.SelectedPhone, "13900000002");

    // Nothing chosen: all four stay empty.
    script.dialog<TFrmFindOperationer>([](TFrmFindOperationer& d) {
        // The preset "01" stands at the end of the code E01, not at its beginning, so this picker
        // does not search by the beginning of the code as the storage picker does.
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"E01"}));
        QTest::keyClick(d.Edit1, Qt::Key_Escape);
    });
    TFrmFindOperationer cancelled;
    // Preset to a value so that the empty SelectedId after Escape shows that cancelling clears it,
    // rather than that it was never set.
    cancelled.SelectedId = "01";
    ui::DialogService::exec(&cancelled);
    EXPECT_TRUE(cancelled.SelectedId.isEmpty());
    EXPECT_TRUE(cancelled.SelectedDepartment.isEmpty());
    EXPECT_TRUE(cancelled.SelectedPhone.isEmpty());
}

TEST_F(StorageStaffPickerTest, TheGoodsDialogPicksItsSupplier)
{
    db().execute("INSERT INTO Client (Id, Name, IsSupplier) VALUES ('S1', '茶叶公司', 1), ('S2', '水厂', 1)");
    db().execute("INSERT INTO Goods (Id, Name, Supplier, SupplierName) VALUES ('G01', '红茶', 'S1', '茶叶公司')");
    TFrmGoodsData list;
    // The edit dialog is opened from the list, so the list must be showing its goods before
    // BtEditClick is called.
    list.show();
    script.dialog<TFrmGoodsDataEdit>([&](TFrmGoodsDataEdit& e) {
        EXPECT_TRUE(e.SpeedButton2->isEnabled());
        // The picker starts from the kept supplier code.
        script.dialog<TFrmFindSupplier>([](TFrmFindSupplier& p) {
            EXPECT_EQ(p.Edit1->text(), "S1");
            p.Edit1->setText("S2");
            p.BtConfirmClick();
        });
        e.SpeedButton2->click();
        // The box shows the supplier's name while SupplierKey holds the code; both have to change
        // together, since both are saved.
        EXPECT_EQ(e.EditSupplier->text(), QStringLiteral("水厂"));
        EXPECT_EQ(e.SupplierKey, "S2");
        EXPECT_EQ(e.focusWidget(), e.EditSupplier);
        // Nothing chosen leaves the box as it was.
        script.dialog<TFrmFindSupplier>([](TFrmFindSupplier& p) { p.BtCancelClick(); });
        e.SpeedButton2->click();
        EXPECT_EQ(e.SupplierKey, "S2");
        e.BtSaveExitClick();
    });
    list.BtEditClick();
    // Joins both columns so that one comparison covers code and name; in SQL a null in either
    // would make the whole result null and fail the test.
    EXPECT_EQ(db().scalar("SELECT Supplier || '/' || SupplierName FROM Goods WHERE Id='G01'").toString(),
              QStringLiteral("S2/水厂"));
    list.Close();
}

TEST_F(StorageStaffPickerTest, TheStaffDialogPicksTheDepartment)
{
    // Declared before the dialog that edits through it, so it is destroyed after the dialog.
    db::Query rows(&db());
    rows.setSql("SELECT * FROM Operationer WHERE Id='E01'");
    rows.open();
    script.dialog<TFrmOperationerDataEdit>([&](TFrmOperationerDataEdit& e) {
        EXPECT_TRUE(e.SpeedButton2->isEnabled());
        script.dialog<TFrmFindDepartment>([](TFrmFindDepartment& p) {
            p.Edit1->setText(QStringLiteral("财"));
            p.BtConfirmClick();
        });
        e.SpeedButton2->click();
        EXPECT_EQ(e.EditDepartment->text(), QStringLiteral("财务部"));
        e.BtSaveExitClick();
    });
    TFrmOperationerDataEdit dialog;
    // Mode 2 is used with an existing row: the mode and the open data set must both be in place
    // before exec.
    dialog.EditMode = 2;
    dialog.DSEdit.setDataSet(&rows);
    ui::DialogService::exec(&dialog);
    // Read from the table with a new query, so the check sees what was saved and not what the data
    // set holds in memory.
    EXPECT_EQ(db().scalar("SELECT Department FROM Operationer WHERE Id='E01'").toString(), QStringLiteral("财务部"));
}
