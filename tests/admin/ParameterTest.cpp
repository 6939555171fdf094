/*
 * Opens the settings dialog on the AcctInfo row, works its controls as a user would and checks
 * what reaches the database and the session. The settings exist twice, in that row and in the
 * session's AcctSettings, and an UPDATE made directly in SQL leaves the session's copy behind
 * until core::LoadAcctSettings runs. Saving has to bring both up to date, while leaving the dialog
 * stores nothing. The remaining tests cover the refusal to switch auditing off, the filling in of
 * search codes, and the menu item with its right.
 */
#include "admin/AccountSettings.h"
#include "admin/AdminMenu.h"
#include "admin/uParameter.h"
#include "core/uMain.h"
#include "framework/pickers/uFindStorage.h"
#include "platform/ui/DataControls.h"
#include "tests/admin/AdminFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace admin;
using admintest::AdminTest;

namespace {

class ParameterTest : public AdminTest {
protected:
    // A fixed date gives the dialog's date label a known text.
    void SetUp() override { db().execute("UPDATE AcctInfo SET StartDate='2024-01-01'"); }

    // Replaces the text as a user would.
    static void type(QWidget* control, const QString& text)
    {
        // The ASSERT ends only this helper, not the test that called it, though the test is still
        // marked as failed.
        auto* edit = qobject_cast<QLineEdit*>(control);
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        // QLineEdit sends textEdited for typing but not for setText, so it is emitted by hand.
        // Code that listens for user edits would otherwise miss the change.
        emit edit->textEdited(text);
    }
    QVariant stored(const QString& column) { return value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM AcctInfo")); }
    void setFlag(const QString& column, bool on)
    {
        // A column name cannot be a bound parameter, so it is joined into the SQL, while the value
        // is bound. The reload afterwards keeps the session in step with the row.
        db().execute(QStringLiteral("UPDATE AcctInfo SET ") + column + QStringLiteral("=:v"), {{":v", on}});
        core::LoadAcctSettings();
    }
};

} // namespace

TEST_F(ParameterTest, OpensOnTheStoredSettings)
{
    // SelStorage holds only the Id '01'. The dialog shows the name, so the storage row must exist
    // for 总仓 to appear.
    db().execute("INSERT INTO Storage (Id, Name) VALUES ('01', '总仓')");
    db().execute("UPDATE AcctInfo SET TaxRate=17, Billfmt=2, SelStorage='01', QuantDeci=3");
    core::LoadAcctSettings();
    // Set before the dialog is built, since the dialog hands the name on to its field controls.
    core::Session().CurImeName = QStringLiteral("中文(简体) - 搜狗拼音输入法");
    TFrmParameter d;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("系统设置"));
    EXPECT_EQ(d.FieldControl("CorpName")->property("ImeName").toString(), core::Session().CurImeName);
    QStringList pages;
    for (int i = 0; i < d.PageControl1->count(); ++i) pages << d.PageControl1->tabText(i);
    EXPECT_EQ(pages.join(u','), QStringLiteral("基本设置,其他设置,价格设置,单据格式,拼音五笔"));
    EXPECT_EQ(d.Lbdate->text(), QStringLiteral("建帐日期:2024-01-01"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(d.FieldControl("CorpName"))->text(), QStringLiteral("测试商贸有限公司"));
    // The rate is kept and shown as a percentage with four decimals, so 17 reads 17.0000.
    EXPECT_EQ(qobject_cast<QLineEdit*>(d.FieldControl("TaxRate"))->text(), QStringLiteral("17.0000"));
    EXPECT_EQ(qobject_cast<QComboBox*>(d.FieldControl("QuantDeci"))->currentText(), QStringLiteral("3"));
    EXPECT_EQ(d.CmbBillfmt->currentText(), QStringLiteral("前缀+年+流水号"));
    EXPECT_EQ(d.EditStorage->text(), QStringLiteral("总仓"));
    EXPECT_EQ(d.StorageId, QStringLiteral("01"));
    // isHidden() is true only for a control hidden on purpose. isVisible() would also be false for
    // one that merely sits on a tab page not in front, and would prove nothing here.
    EXPECT_TRUE(d.ChkIscheck->isHidden());
    EXPECT_TRUE(d.ChkIsBrow->isHidden());
    // Showing the dialog already puts the table into editing, so the controls can write to the row
    // without a further step.
    EXPECT_TRUE(core::DMData()->ADOtAcctInfo.isEditing());
}

TEST_F(ParameterTest, SavingStoresTheRowAndRefreshesTheSession)
{
    db().execute("INSERT INTO Storage (Id, Name) VALUES ('01', '总仓'), ('02', '分仓')");
    TFrmParameter d;
    d.show();
    type(d.FieldControl("TaxRate"), "13");
    type(d.FieldControl("ReportTitle"), "新标题");
    qobject_cast<QComboBox*>(d.FieldControl("PriceDeci"))->setCurrentText("4");
    qobject_cast<QComboBox*>(d.FieldControl("SelPrice"))->setCurrentText("批发参考价");
    qobject_cast<QCheckBox*>(d.FieldControl("IfExcess"))->setChecked(false);
    d.CmbBillfmt->setCurrentIndex(2);
    d.StorageId = "02"; // as the storage picker leaves it
    d.EditStorage->setText("分仓");
    d.BtSaveClick();
    EXPECT_FALSE(d.isVisible());

    // The row keeps the percentage, 13, while the session holds the fraction for calculating: 13 /
    // 100 = 0.13. Mixing the two up would make tax a hundred times too large or too small.
    EXPECT_DOUBLE_EQ(stored("TaxRate").toDouble(), 13.0);
    EXPECT_EQ(stored("ReportTitle").toString(), QStringLiteral("新标题"));
    EXPECT_EQ(stored("PriceDeci").toInt(), 4);
    EXPECT_EQ(stored("SelPrice").toString(), QStringLiteral("批发参考价"));
    EXPECT_EQ(stored("IfExcess").toInt(), 0);
    EXPECT_EQ(stored("Billfmt").toInt(), 2);
    EXPECT_EQ(stored("SelStorage").toString(), QStringLiteral("02"));
    // The test does not call LoadAcctSettings after saving, so these values show that the save
    // itself refreshed the session.
    const core::TAcctSettings& s = core::Session().AcctSettings;
    EXPECT_DOUBLE_EQ(s.TaxRate, 0.13);
    EXPECT_EQ(s.ReportTitle, QStringLiteral("新标题"));
    EXPECT_EQ(s.PriceDeci, 4);
    EXPECT_EQ(s.SelPrice, QStringLiteral("批发参考价"));
    EXPECT_FALSE(s.IfExcess);
    EXPECT_EQ(s.Billfmt, 2);
    EXPECT_EQ(s.SelStorage, QStringLiteral("02"));

    // A cleared storage field stores no default storage.
    TFrmParameter again;
    again.show();
    EXPECT_EQ(again.EditStorage->text(), QStringLiteral("分仓"));
    // The test clears only the text and leaves StorageId alone. An empty text must be enough to
    // store no storage, whatever was picked before.
    again.EditStorage->clear();
    again.BtSaveClick();
    EXPECT_TRUE(stored("SelStorage").toString().isEmpty());
    EXPECT_TRUE(core::Session().AcctSettings.SelStorage.isEmpty());
}

TEST_F(ParameterTest, TheDefaultStorageIsPickedWithTheStoragePicker)
{
    db().execute("INSERT INTO Storage (Id, Name) VALUES ('01', '总仓'), ('02', '分仓')");
    db().execute("UPDATE AcctInfo SET SelStorage='01'");
    core::LoadAcctSettings();
    TFrmParameter d;
    d.show();
    // A picker left without a choice keeps the storage.
    script.dialog<framework::TFrmFindStorage>([](framework::TFrmFindStorage& p) { p.BtCancelClick(); });
    d.BtStorageClick();
    EXPECT_EQ(d.EditStorage->text(), QStringLiteral("总仓"));
    // The handler is queued before the click that opens the picker. It moves the picker's query to
    // the row 02, and confirming takes the row the query stands on.
    script.dialog<framework::TFrmFindStorage>([](framework::TFrmFindStorage& p) {
        ASSERT_TRUE(p.ADOQuery1.locate("Id", "02"));
        p.BtConfirmClick();
    });
    d.BtStorageClick();
    EXPECT_EQ(d.EditStorage->text(), QStringLiteral("分仓"));
    // The picker changes only the dialog. The choice reaches the table with this save.
    d.BtSaveClick();
    EXPECT_EQ(stored("SelStorage").toString(), QStringLiteral("02"));
}

TEST_F(ParameterTest, LeavingDirectlyDropsTheChanges)
{
    // The whole table is compared, so a change to a column the test did not touch would be caught
    // too.
    const QString before = dump("AcctInfo");
    TFrmParameter d;
    d.show();
    type(d.FieldControl("CorpName"), "别的公司");
    d.CmbBillfmt->setCurrentIndex(3);
    d.BtExitClick();
    EXPECT_EQ(dump("AcctInfo"), before);
    // The table must also be closed, so that no half-finished edit stays behind in the shared data
    // module.
    EXPECT_FALSE(core::DMData()->ADOtAcctInfo.isActive());
}

TEST_F(ParameterTest, AuditBeforeStockCannotBeSwitchedOffWhileABillWaitsForItsAudit)
{
    // Each table has its own wording, so the message tells which kind of bill stands in the way.
    const struct {
        const char* table;
        const char* message;
    } masters[] = {
        {"GoodsIn", "进货单还有没入库的,先审核入库后才能改设置!"},
        {"GoodsOut", "销售单还有没出库的,先审核出库后才能改设置!"},
        {"GoodsInT", "进货退货单还有没出库的,先审核出库后才能改设置!"},
        {"GoodsOutT", "销售退货单还有没入库的,先审核入库后才能改设置!"},
        {"GoodsCheck", "盘点单还有没入库的,先审核入库后才能改设置!"},
        {"GoodsMatIn", "退料单还有没入库的,先审核入库后才能改设置!"},
        {"GoodsMatOut", "领料单还有没出库的,先审核出库后才能改设置!"},
        {"GoodsMove", "调拨单还有没出入库的,先审核出入库后才能改设置!"},
        {"GoodsOtherIn", "其他入库单还有没入库的,先审核入库后才能改设置!"},
        {"GoodsOtherOut", "其他出库单还有没出库的,先审核出库后才能改设置!"},
        {"GoodsProdIn", "产品入库单还有没入库的,先审核入库后才能改设置!"},
    };
    // The refusal concerns switching from on to off, so the setting has to be on first.
    setFlag("Ischeck", true);
    EXPECT_TRUE(UnpostedBillMessage(db()).isEmpty());
    // Posted bills in every table do not stand in the way.
    for (const auto& m : masters)
        db().execute(QStringLiteral("INSERT INTO %1 (BillNo, isRk) VALUES ('P0000000001', 1)").arg(m.table));
    EXPECT_TRUE(UnpostedBillMessage(db()).isEmpty());
    // Each table in turn holds the only unposted bill.
    for (const auto& m : masters) {
        db().execute(QStringLiteral("INSERT INTO %1 (BillNo, isRk) VALUES ('U0000000001', 0)").arg(m.table));
        TFrmParameter d;
        d.show();
        // The box is hidden from the user but still takes a value, and saving acts on it.
        d.ChkIscheck->setChecked(false);
        script.answer(QMessageBox::Ok);
        d.BtSaveClick();
        EXPECT_EQ(script.texts().last(), QString::fromUtf8(m.message)) << m.table;
        EXPECT_TRUE(d.isVisible()) << m.table;
        // A refused save must leave the stored setting on, and the dialog stays open for the user.
        EXPECT_EQ(stored("Ischeck").toInt(), 1) << m.table;
        d.BtExitClick();
        // Without this delete the bill would still be waiting in the next round, and the message
        // could name this table instead of the next one.
        db().execute(QStringLiteral("DELETE FROM %1 WHERE BillNo='U0000000001'").arg(m.table));
    }
    // With every bill posted the switch goes off.
    TFrmParameter d;
    d.show();
    d.ChkIscheck->setChecked(false);
    // No answer is queued here, because this save is expected to go through without a message.
    d.BtSaveClick();
    EXPECT_EQ(stored("Ischeck").toInt(), 0);
    EXPECT_FALSE(core::Session().AcctSettings.Ischeck);
}

TEST_F(ParameterTest, SearchCodesAreGivenOnlyWhereNoneAreStored)
{
    // The rows cover the cases: G1 has all its codes, G2 mixes an empty text with NULLs, G3 has no
    // name to derive codes from, and G4 has only NULLs.
    db().execute("INSERT INTO Goods (Id, Name, PY, WBH, WB) VALUES ('G1', '打印机', 'old', 'oldh', 'oldw'),"
                 "('G2', '打印机', '', NULL, NULL), ('G3', '', NULL, NULL, NULL), ('G4', '打印机', NULL, NULL, NULL)");
    db().execute("INSERT INTO Client (Id, Name) VALUES ('C1', '打印机')");
    db().execute("INSERT INTO Supplier (Id, Name) VALUES ('S1', '打印机')");
    QString py, wbh, wb;
    // The expected codes come from the program's own function, so this test checks which rows
    // receive codes, not whether the codes themselves are right.
    core::ImeInitials(QStringLiteral("打印机"), py, wbh, wb);
    // If the initials were empty, a row given codes could look the same as a row without any.
    ASSERT_FALSE(py.isEmpty());

    TFrmParameter d;
    d.show();
    d.ChkGoods->setChecked(true);
    d.ChkClient->setChecked(true);
    script.answer(QMessageBox::Ok);
    d.BtCreateCodeClick();
    EXPECT_EQ(script.texts().last(), QStringLiteral("生成成功!"));
    auto codes = [&](const QString& table, const QString& id) {
        // IFNULL turns NULL into an empty text, so "//" stands for no codes whichever way the row
        // stores that.
        return value(QStringLiteral("SELECT IFNULL(PY,'')||'/'||IFNULL(WBH,'')||'/'||IFNULL(WB,'') FROM ") + table
                         + QStringLiteral(" WHERE Id=:id"),
                     {{":id", id}})
            .toString();
    };
    const QString fresh = py + u'/' + wbh + u'/' + wb;
    EXPECT_EQ(codes("Goods", "G1"), QStringLiteral("old/oldh/oldw"));
    EXPECT_EQ(codes("Goods", "G2"), fresh);
    EXPECT_EQ(codes("Goods", "G3"), QStringLiteral("//"));
    EXPECT_EQ(codes("Goods", "G4"), fresh);
    EXPECT_EQ(codes("Client", "C1"), fresh);
    EXPECT_EQ(codes("Supplier", "S1"), QStringLiteral("//")); // not chosen
}

TEST_F(ParameterTest, TheMenuItemChecksItsRightAndRenamesTheMainWindowAfterwards)
{
    core::TFrmMain main;
    WireMainWindow(main);
    // Queued before the trigger, which returns only when the dialog is done. That is why the title
    // can be checked straight after it.
    script.dialog<TFrmParameter>([&](TFrmParameter& d) {
        EXPECT_EQ(d.parentWidget(), &main);
        type(d.FieldControl("CorpName"), "新公司");
        d.BtSaveClick();
    });
    main.Item("NParameter")->trigger();
    // The title joins the company name and the set's name with four spaces. Only the first half
    // changes here.
    EXPECT_EQ(main.windowTitle(), QStringLiteral("新公司    测试帐套"));

    db().execute("UPDATE UserModule SET RRun='ㄨ' WHERE UseCode='Admin' AND ModuleId='FrmParameter'");
    // Only a message box is scripted this time: without the right, the refusal appears and the
    // dialog is not expected to open.
    script.answer(QMessageBox::Ok);
    main.Item("NParameter")->trigger();
    EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有运行权限!"));
}
