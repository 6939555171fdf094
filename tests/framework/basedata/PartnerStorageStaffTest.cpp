/*
 * Drives the list windows for partners, storages, staff and departments, and the edit dialogs they
 * open, then checks fields, message boxes and stored rows. Each test prepares the database before
 * it opens its list. The steps for a dialog are queued in the script ahead of the click that opens
 * it, because they run inside that click, and the answer to a message box is queued ahead of the
 * call that raises it. Checks that follow the click therefore see what the dialog left behind.
 */
#include "framework/categories/CategoryTree.h"
#include "framework/categories/CategoryTreeView.h"
#include "framework/basedata/uClientData.h"
#include "framework/basedata/uClientDataEdit.h"
#include "framework/basedata/uClientMemo.h"
#include "framework/basedata/uDepartmentData.h"
#include "framework/basedata/uDepartmentDataEdit.h"
#include "framework/basedata/uOperationerData.h"
#include "framework/basedata/uOperationerDataEdit.h"
#include "framework/basedata/uStorageData.h"
#include "framework/basedata/uStorageDataEdit.h"
#include "platform/db/FaultInjection.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Handlers.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"
#include "tests/support/SessionFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace framework;

namespace
{

class PartnerStorageStaffTest : public ::testing::Test, public test::SessionFixture
{
protected:
    // The fault settings are reached through free functions and do not belong to the fixture, so
    // they are reset after each test, even one that failed, and cannot carry over into the next.
    void TearDown() override { db::faults::reset(); }
    // The caller owns the shown window. The tests close it themselves at the end, before the
    // pointer destroys it.
    template <typename T> std::unique_ptr<T> open()
    {
        auto window = std::make_unique<T>();
        window->show();
        return window;
    }
    // Gives access to the record being edited, not to the edit box. Setting a value this way does
    // not move the focus, so tests that need the check made on leaving the code box call
    // EditCodeExit themselves.
    static db::Field& field(TFrmBaseDataEdit& d, const char* name)
    {
        return d.EditDataSet()->fieldByName(QString::fromLatin1(name));
    }
    // Keeps the row order of the data set, so a caller must either expect that order or sort the
    // result.
    static QStringList codes(const db::DataSet& ds)
    {
        QStringList out;
        for (int r = 0; r < ds.rowCount(); ++r)
            out << ds.rowValue(r, ds.fieldByName("Id").index()).toString();
        return out;
    }
    // The result is text, which is why counts are compared with strings such as "2".
    QString value(const QString& sql) { return db().scalar(sql).toString(); }
    test::DialogScript script;
};

} // namespace

TEST_F(PartnerStorageStaffTest, ThePartnerTypeBoxAndSearchSelectExactlyTheExpectedRows)
{
    // The rows below rely on this first category under 00 getting the code 0001, which K1 and K3
    // carry as their SortCode.
    CategoryTree(db(), CategoryKind::Client).add("00", QStringLiteral("华东"));
    // The doubled quote stores a single one in the name of K2. Searching for a lone quote must
    // find that row, and not break the query.
    db().execute(
        "insert into Client (Id, Name, PY, IsClient, IsSupplier, SortCode) values "
        "('K1', '上海百货', 'SHBH', 1, 0, '0001'), ('K2', '北京''批发', 'BJPF', 0, 1, NULL), "
        "('K3', '双方', 'SF', 1, 1, '0001'), ('K4', '无关', 'WG', 0, 0, NULL)");
    auto list = open<TFrmClientData>();
    EXPECT_EQ(codes(list->ADOqData), QStringList({"K1", "K2", "K3", "K4"}));
    // As the expected rows show, type 0 does not filter, 1 takes clients, 2 suppliers, 3 those
    // that are both and 4 those that are neither. K3 has both flags set and so appears under 1, 2
    // and 3. Node 00 also brings up K2 and K4, which have no category, while 0001 leaves them out.
    struct Case {
        int type;
        const char* text;
        const char* node;
        QStringList ids;
    } cases[] = {
        {1, "", "", {"K1", "K3"}},     {2, "", "", {"K2", "K3"}},
        {3, "", "", {"K3"}},           {4, "", "", {"K4"}},
        {0, "'", "", {"K2"}},          {0, "sh", "", {"K1"}},
        {1, "", "0001", {"K1", "K3"}}, {0, "", "00", {"K1", "K2", "K3", "K4"}},
        {2, "", "0001", {"K3"}},
    };
    for (const Case& c : cases) {
        // Without this, a case that names no node would still be filtered by the node of the case
        // before it.
        list->Tvtemp->clearSelection();
        if (*c.node) list->Tvtemp->setCurrentItem(FindCategoryNode(*list->Tvtemp, c.node));
        list->EditFind->setText(QString::fromUtf8(c.text));
        // Changing the index would run the search by itself. With signals blocked until the end of
        // this pass, the result comes from SbtFindClick alone.
        const QSignalBlocker quiet(list->CbxType);
        list->CbxType->setCurrentIndex(c.type);
        list->SbtFindClick();
        QStringList got = codes(list->ADOqData);
        // The cases check which rows are found, not their order.
        got.sort();
        EXPECT_EQ(got, c.ids) << c.type << c.text << c.node;
    }
    list->CbxType->setCurrentIndex(0); // a change of the type box runs the search
    // The last case left node 0001 selected, which would hide K4, as its SortCode is null.
    list->Tvtemp->clearSelection();
    list->EditFind->clear();
    list->CbxType->setCurrentIndex(4);
    EXPECT_EQ(codes(list->ADOqData), QStringList({"K4"}));
    list->Close();
}

TEST_F(PartnerStorageStaffTest, ThePartnerDialogStartsAsNeitherThenAsAClientAndKeepsTheOpeningDate)
{
    db().execute("update AcctInfo set StartDate='2024-01-01'");
    // The settings are loaded again so that the session takes up the StartDate just written. The
    // dialog stores it as the Firstdate of the new partner, checked at the end.
    core::LoadAcctSettings();
    auto list = open<TFrmClientData>();
    script.dialog<TFrmClientDataEdit>([&](TFrmClientDataEdit& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("客户"));
        EXPECT_FALSE(field(d, "IsClient").asBoolean());
        EXPECT_FALSE(field(d, "IsSupplier").asBoolean());
        EXPECT_EQ(field(d, "SelPrice").asString(), QStringLiteral("无"));
        EXPECT_TRUE(field(d, "Id").asString().isEmpty()); // an empty table offers nothing
        field(d, "Id").setAsString("KH001");
        field(d, "Name").setAsString(QStringLiteral("采购入库"));
        d.BtSaveAddClick();
        EXPECT_TRUE(field(d, "IsClient").asBoolean()); // each row added after the first is a client
        // Counted up from the KH001 just saved.
        EXPECT_EQ(field(d, "Id").asString(), "KH002");
        // ChkCopy is not ticked yet, so the new row does not take over the name.
        EXPECT_TRUE(field(d, "Name").isNull());
        // With copying on, the next row takes over Name and Tel, but HTel starts out null and Id
        // still counts up, here from KH002 to KH003.
        d.ChkCopy->setChecked(true);
        field(d, "Name").setAsString(QStringLiteral("第二家"));
        field(d, "HTel").setAsString("139");
        field(d, "Tel").setAsString("010");
        d.BtSaveAddClick();
        EXPECT_EQ(field(d, "Id").asString(), "KH003");
        EXPECT_EQ(field(d, "Name").asString(), QStringLiteral("第二家"));
        EXPECT_EQ(field(d, "Tel").asString(), "010");
        EXPECT_TRUE(field(d, "HTel").isNull());
        // 31 letters are one more than the limit of 30. The save is refused and the dialog stays
        // open, so the third row is cancelled and only KH001 and KH002 remain in the table.
        field(d, "Id").setAsString(QString(31, u'K'));
        script.answer(QMessageBox::Ok);
        ui::runHandler([&] { d.BtSaveExitClick(); });
        d.BtCancelExitClick();
    });
    list->BtAddClick();
    const ui::ShownBox refusal = script.shown().last();
    EXPECT_EQ(refusal.text, QStringLiteral("客户编码不能超过30位！"));
    EXPECT_EQ(refusal.icon, QMessageBox::NoIcon); // a plain message box
    // PY was not filled in by the test: saving derived CGRK, the pinyin initials of the name 采购入库.
    EXPECT_EQ(test::joined(db(), "select PY, Firstdate from Client where Id='KH001'", {}, QStringLiteral(" ")),
              "CGRK 2024-01-01");
    EXPECT_EQ(value("select count(*) from Client"), "2");
    list->Close();
}

TEST_F(PartnerStorageStaffTest, AClosedMonthLocksTheOpeningBalancesOfExistingPartnersOnly)
{
    db().execute("insert into Client (Id, Name) values ('K1', 'k')");
    // Set on the session directly, without closing a month, and before either dialog opens.
    core::Session().AnyMonthClosed = true;
    auto list = open<TFrmClientData>();
    script.dialog<TFrmClientDataEdit>([](TFrmClientDataEdit& d) {
        EXPECT_FALSE(d.EditFirstOwe->isEnabled());
        EXPECT_FALSE(d.EditSFirstOwe->isEnabled());
        // The lock covers the two opening balances only and leaves other amounts of the same
        // partner open to editing.
        EXPECT_TRUE(d.EditBeliveSum->isEnabled());
        d.BtCancelExitClick();
    });
    list->BtEditClick();
    script.dialog<TFrmClientDataEdit>([](TFrmClientDataEdit& d) {
        EXPECT_TRUE(d.EditFirstOwe->isEnabled());
        d.BtCancelExitClick();
    });
    list->BtAddClick();
    list->Close();
}

TEST_F(PartnerStorageStaffTest, APartnerCodeChangedInTheDialogIsRewrittenOnBothSides)
{
    // One partner with both flags lets a single change of code be checked in the sales and the
    // purchase tables together.
    db().execute("insert into Client (Id, Name, IsClient, IsSupplier) values ('K1', 'k', 1, 1)");
    db().execute("insert into GoodsOut (BillNo, Client) values ('L1', 'K1')");
    db().execute("insert into GoodsIn (BillNo, Supplier) values ('J1', 'K1')");
    db().execute("insert into GsInOutDlt (GoodsId, Client) values ('G', 'K1')");
    auto list = open<TFrmClientData>();
    script.dialog<TFrmClientDataEdit>([&](TFrmClientDataEdit& d) {
        // The dialog keeps the code it was opened with, which still identifies the old references
        // once Id has been overwritten.
        EXPECT_EQ(d.OldCode, "K1");
        field(d, "Id").setAsString("K9");
        d.BtSaveExitClick();
    });
    list->BtEditClick();
    // The two values are joined into one string, so K9K9 means that both bills were rewritten.
    EXPECT_EQ(value("select Client from GoodsOut") + value("select Supplier from GoodsIn"), "K9K9");
    EXPECT_EQ(value("select Client from GsInOutDlt"), "K1"); // the ledger keeps what it posted

    // The partner is named by bills now: it is not deleted.
    script.answer(QMessageBox::Ok);
    // The refusal makes runHandler return false.
    EXPECT_FALSE(ui::runHandler([&] { list->BtDeleteClick(); }));
    EXPECT_EQ(script.texts().last(), QStringLiteral("该单位还有业务数据,不能删除!"));
    list->Close();
}

TEST_F(PartnerStorageStaffTest, StorageCodesCountOnAndAChangedCodeReachesBothSidesOfTransfers)
{
    db().execute("insert into Storage (Id, Name) values ('009', 'x')");
    auto list = open<TFrmStorageData>();
    script.dialog<TFrmStorageDataEdit>([&](TFrmStorageDataEdit& d) {
        // Counted on from the stored 009, with the width of three kept.
        EXPECT_EQ(field(d, "Id").asString(), "010");
        field(d, "Name").setAsString("a");
        d.BtSaveAdd->click();
        EXPECT_EQ(field(d, "Id").asString(), "011");
        // 009 is already stored, so leaving the code box brings up a message and empties the
        // field. The row is then cancelled, and of the two codes proposed only 010 reaches the
        // table.
        field(d, "Id").setAsString("009");
        script.answer(QMessageBox::Ok);
        d.EditCodeExit();
        EXPECT_TRUE(field(d, "Id").asString().isEmpty());
        d.BtCancelExitClick();
    });
    list->BtAddClick();
    EXPECT_EQ(test::listed(db(), "select Id from Storage order by Id"), "009,010");

    // The same storage stands on both sides of the transfer, so one row shows whether both columns
    // are rewritten.
    db().execute("insert into DetailGsM (BillNo, GoodsId, StorageNo1, StorageNo2) values ('M1', "
                 "'G', '009', '009')");
    db().execute("insert into GoodsStock (GoodsId, StorageNo, Quantity) values ('G', '009', 0)");
    // Edit and delete act on the current row of the list, so it is placed on 009 first.
    list->ADOqData.locate("Id", "009");
    script.dialog<TFrmStorageDataEdit>([&](TFrmStorageDataEdit& d) {
        field(d, "Id").setAsString("019");
        d.BtSaveExitClick();
    });
    list->BtEditClick();
    EXPECT_EQ(value("select StorageNo1 || StorageNo2 from DetailGsM"), "019019");
    EXPECT_EQ(value("select StorageNo from GoodsStock"), "019");
    // A stock row, even one holding nothing, keeps the storage.
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(ui::runHandler([&] { list->BtDeleteClick(); }));
    EXPECT_EQ(script.texts().last(), QStringLiteral("该仓库还有数据,不能删除!"));
    list->Close();
}

TEST_F(PartnerStorageStaffTest, StaffSearchMessagesCopyingAndTheDeleteGuard)
{
    db().execute("insert into Operationer (Id, Name, Department) values ('01', '张三', '销售部'), "
                 "('02', '销售部长', '财务部'), ('03', '李四', '财务部')");
    db().execute("insert into GoodsMove (BillNo, Clerk) values ('M1', '03')");
    auto list = open<TFrmOperationerData>();
    // Row 01 matches by its department 销售部 and row 02 by its name 销售部长, which contains the text.
    list->EditFind->setText(QStringLiteral("销售部"));
    list->EditFindKeyPress();
    EXPECT_EQ(codes(list->ADOqData), QStringList({"01", "02"})); // the department, or the name
    list->EditFind->setText(QStringLiteral("财务"));
    list->SbtFindClick();
    EXPECT_TRUE(codes(list->ADOqData).isEmpty()); // a department must be named in full

    // The last search left the list empty, so it must be filled again before 01 can be located.
    list->EditFind->clear();
    list->SbtFindClick();
    list->ADOqData.locate("Id", "01");
    script.dialog<TFrmOperationerDataEdit>([&](TFrmOperationerDataEdit& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("员工资料"));
        EXPECT_TRUE(d.SpeedButton2->isEnabled()); // the department picker
        field(d, "Id").setAsString("02");
        script.answer(QMessageBox::Ok);
        d.EditCodeExit();
        // Leaving the box with a duplicate puts the person's own code back, unlike the storage
        // dialog for a new row, which empties the field.
        EXPECT_EQ(field(d, "Id").asString(), "01");
        // The duplicate is entered again and saved without leaving the box, to show that saving
        // makes its own check.
        field(d, "Id").setAsString("02");
        script.answer(QMessageBox::Ok);
        ui::runHandler([&] { d.BtSaveExitClick(); });
        d.BtCancelExitClick();
    });
    list->BtEditClick();
    // The two checks word their message differently, the one on leaving the box first and the one
    // on saving second. Only the last two texts are compared, so earlier ones do not matter.
    EXPECT_EQ(script.texts().mid(script.texts().size() - 2),
              QStringList({"该员工已有重码！请重新录入", "该操作员已有重码！请重新录入"}));

    script.dialog<TFrmOperationerDataEdit>([&](TFrmOperationerDataEdit& d) {
        EXPECT_EQ(field(d, "Id").asString(), "04");
        // Copying carries Department and Type into the next row but not IsStop: a person added
        // after a stopped one starts as active.
        d.ChkCopy->setChecked(true);
        field(d, "Name").setAsString(QStringLiteral("王五"));
        field(d, "Department").setAsString(QStringLiteral("仓储部"));
        field(d, "Type").setAsString(QStringLiteral("业务员"));
        field(d, "IsStop").setAsBoolean(true);
        d.BtSaveAddClick();
        EXPECT_EQ(field(d, "Id").asString(), "05");
        EXPECT_EQ(field(d, "Department").asString(), QStringLiteral("仓储部"));
        EXPECT_EQ(field(d, "Type").asString(), QStringLiteral("业务员"));
        EXPECT_FALSE(field(d, "IsStop").asBoolean());
        d.BtCancelExitClick();
    });
    list->BtAddClick();

    // Named on a stock bill only: the person may go (the guard of the bills that name staff).
    list->ADOqData.locate("Id", "03");
    script.answer(QMessageBox::Ok);
    // Bill M1 names 03 as its Clerk, and the delete is refused. Person 04, saved above and named
    // by no bill, can be deleted next.
    EXPECT_FALSE(ui::runHandler([&] { list->BtDeleteClick(); }));
    EXPECT_EQ(script.texts().last(), QStringLiteral("该员工还有业务数据,不能删除!"));
    list->ADOqData.locate("Id", "04");
    script.answer(QMessageBox::Ok);
    list->BtDeleteClick();
    EXPECT_EQ(value("select count(*) from Operationer where Id='04'"), "0");
    list->Close();
}

TEST_F(PartnerStorageStaffTest, ADepartmentsNameIsCheckedInBytesAndLockedOnceSaved)
{
    // A department has no separate code: its name is stored as Id, so the checks on codes apply to
    // the name.
    db().execute("insert into Department (Id) values ('销售部')");
    db().execute("insert into Operationer (Id, Name, Department) values ('01', 'a', '销售部')");
    auto list = open<TFrmDepartmentData>();
    EXPECT_FALSE(list->ChkAdd->isVisibleTo(list.get()));
    // The limit is 30 bytes, with each of these characters counted as two. Fifteen make exactly 30
    // and are accepted, while the sixteenth added below makes 32 and is refused.
    const QString fifteen = QString(15, QChar(0x90E8));
    script.dialog<TFrmDepartmentDataEdit>([&](TFrmDepartmentDataEdit& d) {
        EXPECT_FALSE(d.DBNavigator1->isVisibleTo(&d));
        field(d, "Id").setAsString(QStringLiteral("销售部"));
        script.answer(QMessageBox::Ok);
        d.EditCodeExit();
        EXPECT_TRUE(field(d, "Id").asString().isEmpty());
        field(d, "Id").setAsString(fifteen + u'部');
        script.answer(QMessageBox::Ok);
        ui::runHandler([&] { d.BtSaveAddClick(); });
        // The refused save left the dialog open with its row, so the name can be shortened and
        // saved in the same run.
        field(d, "Id").setAsString(fifteen);
        d.BtSaveExitClick();
    });
    list->BtAddClick();
    EXPECT_TRUE(script.texts().contains(QStringLiteral("名称不能超过30位！")));
    // The seeded department and the one with fifteen characters. Neither the duplicate nor the
    // overlong name was stored.
    EXPECT_EQ(value("select count(*) from Department"), "2");

    list->ADOqData.locate("Id", QStringLiteral("销售部"));
    script.dialog<TFrmDepartmentDataEdit>([](TFrmDepartmentDataEdit& d) {
        EXPECT_TRUE(d.EditCode->isReadOnly());
        d.BtCancelExitClick();
    });
    list->BtEditClick();
    list->Close();
}

TEST_F(PartnerStorageStaffTest, ADepartmentThatStaffOrBillsNameIsNotDeleted)
{
    // One department is named by a staff member, one by a purchase bill and the third by nothing,
    // so only the third may be deleted.
    db().execute("insert into Department (Id) values ('销售部'), ('采购部'), ('财务部')");
    db().execute("insert into Operationer (Id, Name, Department) values ('01', 'a', '销售部')");
    db().execute("insert into GoodsIn (BillNo, Department) values ('JH-001', '采购部')");
    auto list = open<TFrmDepartmentData>();
    for (const char* name : {"销售部", "采购部"}) {
        SCOPED_TRACE(name);
        list->ADOqData.locate("Id", QString::fromUtf8(name));
        // Emptying the record lets the check below demand exactly one text: the refusal is the
        // only box shown, with no question before it.
        script.clear();
        script.answer(QMessageBox::Ok);
        list->BtDelete->click();
        EXPECT_EQ(script.texts(), QStringList({QStringLiteral("该部门还有业务数据,不能删除!")}));
    }
    EXPECT_EQ(value("select count(*) from Department"), "3");
    list->ADOqData.locate("Id", QStringLiteral("财务部"));
    script.answer(QMessageBox::Ok);
    list->BtDelete->click();
    // The list is ordered by name and not by insertion, as 采购部 was inserted after 销售部 but comes
    // first.
    EXPECT_EQ(codes(list->ADOqData), QStringList({QStringLiteral("采购部"), QStringLiteral("销售部")}));
    list->Close();
}

TEST_F(PartnerStorageStaffTest, TheNameOfASavedDepartmentShowsItCannotBeTypedInto)
{
    db().execute("insert into Department (Id) values ('销售部')");
    auto list = open<TFrmDepartmentData>();
    // Declared outside the dialog steps because the two colours come from different dialogs and
    // are compared after both have closed.
    QColor editable, locked;
    script.dialog<TFrmDepartmentDataEdit>([&](TFrmDepartmentDataEdit& d) {
        // Taken from a new department, whose name can still be typed in.
        editable = d.EditCode->palette().color(QPalette::Base);
        d.BtCancelExitClick();
    });
    list->BtAdd->click();
    list->ADOqData.locate("Id", QStringLiteral("销售部"));
    script.dialog<TFrmDepartmentDataEdit>([&](TFrmDepartmentDataEdit& d) {
        EXPECT_TRUE(d.EditCode->isReadOnly());
        locked = d.EditCode->palette().color(QPalette::Base);
        // Compared within the same dialog first, where the user sees the locked box beside an
        // editable one.
        EXPECT_NE(locked, d.EditRemarks->palette().color(QPalette::Base))
            << "the remarks beside it can be typed into";
        // Real key events are sent to the box, so this tests the behaviour itself and not just the
        // read-only flag.
        d.EditCode->setFocus();
        QTest::keyClicks(d.EditCode, "x");
        EXPECT_EQ(d.EditCode->text(), QStringLiteral("销售部"));
        d.BtCancelExitClick();
    });
    list->BtEdit->click();
    EXPECT_NE(locked, editable) << "a name that cannot be typed into does not look like one that can";
    list->Close();
}

TEST_F(PartnerStorageStaffTest, AnEditedDepartmentKeepsItsNameAndSavesItsRemarks)
{
    db().execute("insert into Department (Id) values ('销售部'), ('财务部')");
    auto list = open<TFrmDepartmentData>();
    list->ADOqData.locate("Id", QStringLiteral("财务部"));
    // The loop below goes through everything the script has recorded, so it must start empty.
    script.clear();
    script.dialog<TFrmDepartmentDataEdit>([&](TFrmDepartmentDataEdit& d) {
        // The check for duplicates must leave out the row being edited, or an unchanged name would
        // be reported as taken.
        d.EditCodeExit(); // its own name is no duplicate
        field(d, "Remarks").setAsString("r");
        d.BtSaveExitClick();
    });
    list->BtEditClick();
    // The record can hold entries of other kinds, so only message boxes count as a complaint here.
    for (const ui::ShownBox& box : script.shown())
        EXPECT_NE(box.kind, ui::ShownBox::MessageBox) << box.text.toStdString();
    EXPECT_EQ(value("select Remarks from Department where Id='财务部'"), "r");
    // After saving, the list must still stand on the edited department and not fall back to
    // another row.
    EXPECT_EQ(list->CurrentCode(), QStringLiteral("财务部"));
    list->Close();
}
