// The three partner pickers: which partners each lists, how each matches codes and telephone
// numbers, the remembered modes, the category tree and the supplier picker's category button.

#include "framework/basedata/uClientDataEdit.h"
#include "framework/categories/CategoryTree.h"
#include "framework/categories/uClientSort.h"
#include "framework/pickers/uFindCliSup.h"
#include "framework/pickers/uFindClient.h"
#include "framework/pickers/uFindSupplier.h"
#include "library/grids/DBGridEh.h"
#include "tests/framework/pickers/PickerTesting.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace framework;
using test::listed;

namespace
{

class PartnerPickerTest : public ::testing::Test, public test::SessionFixture
{
protected:
    void SetUp() override
    {
        CategoryTree tree(db(), CategoryKind::Client);
        east = tree.add("00", QStringLiteral("华东")).key;  // 0001
        north = tree.add("00", QStringLiteral("华北")).key; // 0002
        db().execute(
            "INSERT INTO Client (Id, Name, PY, WB, Contact, Tel, Addr, SortCode, SortName, IsClient, IsSupplier, "
            "IsStop) VALUES "
            "('1203', '东方贸易', 'DFMY', 'AY', '张三', '0571-8812', '杭州市文一路', '0001', '华东', 1, 1, 0),"
            "('5120', '南方商行', 'NFSH', 'FY', '李四', '8812-0571', '上海市杭州路', '0002', '华北', 1, 1, 0),"
            "('C3', '北方''百货', 'BFBH', 'UX', '王五', '010-5555', '北京市', '0002', '华北', 1, 0, 0),"
            "('S4', '100%_纯净', 'CJ', 'GN', '赵六', '021-6666', '天津市', '0001', '华东', 0, 1, 0),"
            "('X5', '停用户', 'TYH', 'WP', '钱七', '0571-9999', '杭州市', '0001', '华东', 1, 1, 1),"
            "('N6', '都不是', 'DBS', 'FG', '孙八', '0000', '广州市', NULL, NULL, 0, 0, 0)");
    }
    int stored(const char* row)
    {
        return db().scalar("SELECT OrderNo FROM ModuleTable WHERE ModuleCode=:m", {{":m", row}}).toInt();
    }
    // Runs a picker with the mode and the typed text; returns what it lists.
    template <typename Picker> QStringList find(int mode, const QString& text)
    {
        QStringList ids;
        script.dialog<Picker>([&](Picker& d) {
            d.Cbx1->setCurrentIndex(mode);
            d.Cbx1Change();
            d.Edit1->setText(text);
            ids = listed(d.ADOQuery1);
            d.BtCancelClick();
        });
        Picker picker;
        ui::DialogService::exec(&picker);
        return ids;
    }
    QString east, north;
    test::DialogScript script;
};

} // namespace

TEST_F(PartnerPickerTest, EachPickerMatchesCodesTelephonesAndAddressesItsOwnWay)
{
    struct Case {
        char picker; // C client, S supplier, A either
        int mode;
        const char* text;
        QStringList ids;
    } cases[] = {
        // Which partners: never a stopped one; a partner that is both is listed by all three.
        {'C', 0, "", {"1203", "5120", "C3"}},
        {'S', 0, "", {"1203", "5120", "S4"}},
        {'A', 0, "", {"1203", "5120", "C3", "N6", "S4"}},
        // Mode 0: the client picker finds the code anywhere, the others by its beginning.
        {'C', 0, "12", {"1203", "5120"}},
        {'S', 0, "12", {"1203"}},
        {'A', 0, "12", {"1203"}},
        {'C', 0, "fsh", {"5120"}},
        {'S', 0, "方", {"1203", "5120"}},
        // Typed text taken literally.
        {'C', 0, "'", {"C3"}},
        {'S', 0, "%", {"S4"}},
        {'S', 0, "_", {"S4"}},
        {'A', 0, "%_", {"S4"}},
        // Mode 1: the contact contains the text, ordered by contact.
        {'A', 1, "三", {"1203"}},
        // Mode 2: the telephone contains the text (client, either) or begins with it (supplier).
        {'C', 2, "0571", {"1203", "5120"}},
        {'A', 2, "0571", {"1203", "5120"}},
        {'S', 2, "0571", {"1203"}},
        // Mode 3: the address begins with the text in all three.
        {'C', 3, "杭州", {"1203"}},
        {'S', 3, "上海", {"5120"}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QStringList ids = c.picker == 'C'   ? find<TFrmFindClient>(c.mode, text)
                                : c.picker == 'S' ? find<TFrmFindSupplier>(c.mode, text)
                                                  : find<TFrmFindCliSup>(c.mode, text);
        EXPECT_EQ(ids, c.ids) << c.picker << " mode " << c.mode << " '" << c.text << "'";
    }
}

TEST_F(PartnerPickerTest, CaptionsLayoutsAndTheChoice)
{
    script.dialog<TFrmFindSupplier>([](TFrmFindSupplier& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("选择供应商"));
        EXPECT_EQ(d.Edit1->text(), "12");
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"1203"}));
        QTest::keyClick(d.Edit1, Qt::Key_Down);
        d.DBGrid1KeyPress(Qt::Key_Return);
    });
    TFrmFindSupplier supplier;
    supplier.SelectedId = "12";
    ui::DialogService::exec(&supplier);
    EXPECT_EQ(supplier.SelectedId, "1203");
    EXPECT_EQ(supplier.SelectedName, QStringLiteral("东方贸易"));

    script.dialog<TFrmFindClient>([](TFrmFindClient& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("选择客户"));
        EXPECT_EQ(d.SpeedButton1, nullptr);
        d.BtCancelClick();
    });
    TFrmFindClient client;
    client.SelectedId = "C3";
    ui::DialogService::exec(&client);
    EXPECT_TRUE(client.SelectedId.isEmpty());

    script.dialog<TFrmFindCliSup>([](TFrmFindCliSup& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("选择往来单位"));
        d.BtConfirmClick();
    });
    TFrmFindCliSup either;
    ui::DialogService::exec(&either);
    EXPECT_EQ(either.SelectedId, "1203");
}

TEST_F(PartnerPickerTest, ModesAreRememberedPerPickerRow)
{
    // The client picker's mode box: the client and the either picker open in that mode.
    find<TFrmFindClient>(1, QString());
    EXPECT_EQ(stored("FrmFindClient"), 1);
    script.dialog<TFrmFindCliSup>([](TFrmFindCliSup& d) {
        EXPECT_EQ(d.SearchMode, 1);
        EXPECT_EQ(d.OrderColumn(), "Contact");
        // Its own mode box and F6 store in the same row.
        d.Cbx1->setCurrentIndex(2);
        d.Cbx1Change();
        d.BtCancelClick();
    });
    TFrmFindCliSup either;
    ui::DialogService::exec(&either);
    EXPECT_EQ(stored("FrmFindClient"), 2);
    EXPECT_EQ(stored("FrmFindSupplier"), 0);

    // F6 sorts the shown rows by the mode's F6 column and stores the mode; later queries keep
    // the mode box's order. The supplier picker takes F6 in the list too.
    script.dialog<TFrmFindSupplier>([](TFrmFindSupplier& d) {
        EXPECT_EQ(d.SearchMode, 0);
        d.Cbx1->setCurrentIndex(1);
        d.Cbx1Change();
        int key = Qt::Key_F6;
        d.DBGrid1->OnKeyDown(d.DBGrid1, key, Qt::NoModifier);
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"5120", "1203", "S4"})); // by category name
        EXPECT_EQ(d.OrderColumn(), "Contact");
        d.BtCancelClick();
    });
    TFrmFindSupplier supplier;
    ui::DialogService::exec(&supplier);
    EXPECT_EQ(stored("FrmFindSupplier"), 1);
    EXPECT_EQ(stored("FrmFindClient"), 2);
}

TEST_F(PartnerPickerTest, TheTreeShowsACategoryAndTypingSearchesEveryCategoryAgain)
{
    script.dialog<TFrmFindClient>([&](TFrmFindClient& d) {
        d.Edit1->setText(QStringLiteral("方"));
        test::selectNode(*d.Tvtemp, north);
        d.TvtempClick();
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"5120", "C3"}));
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("方"));
        d.Edit1->setText(QStringLiteral("东"));
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"1203"}));
        test::selectNode(*d.Tvtemp, "00");
        d.TvtempClick();
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"1203", "5120", "C3"}));
        d.BtCancelClick();
    });
    TFrmFindClient picker;
    ui::DialogService::exec(&picker);
}

TEST_F(PartnerPickerTest, TheSupplierCategoryButtonKeepsACategoryUntilItIsLifted)
{
    script.dialog<TFrmFindSupplier>([&](TFrmFindSupplier& d) {
        ASSERT_NE(d.SpeedButton1, nullptr);
        EXPECT_EQ(d.SpeedButton1->text(), QStringLiteral("选择类别(&S)"));
        script.dialog<TFrmClientSort>([&](TFrmClientSort& s) {
            EXPECT_EQ(s.PickOnly, 1);
            test::selectNode(*s.Tvtemp, east);
            s.TbtOkClick();
        });
        d.SpeedButton1->click();
        EXPECT_EQ(d.SpeedButton1->text(), QStringLiteral("取消类别(&S)"));
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"1203", "S4"}));
        // Typed searches keep the category.
        d.Edit1->setText(QStringLiteral("方"));
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"1203"}));
        // A tree click shows the tree's category, which typed searches then keep.
        test::selectNode(*d.Tvtemp, north);
        d.TvtempClick();
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"5120"}));
        d.Edit1->setText(QString());
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"5120"}));
        // The second press lifts it.
        d.SpeedButton1->click();
        EXPECT_EQ(d.SpeedButton1->text(), QStringLiteral("选择类别(&S)"));
        d.Edit1->setText(QStringLiteral("方"));
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"1203", "5120"}));
        // Cancelled in the category window: no restriction, yet the button is on.
        script.dialog<TFrmClientSort>([](TFrmClientSort& s) { s.TbtExitClick(); });
        d.SpeedButton1->click();
        EXPECT_TRUE(d.KeepsCategory());
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"1203", "5120"}));
        d.BtCancelClick();
    });
    TFrmFindSupplier picker;
    ui::DialogService::exec(&picker);
}

TEST_F(PartnerPickerTest, AddingNeedsTheRightOfThePartnerList)
{
    db().execute("UPDATE UserModule SET RAdd='ㄨ' WHERE UseCode='Admin' AND ModuleId='FrmClientData'");
    script.dialog<TFrmFindClient>([&](TFrmFindClient& d) {
        script.answer(QMessageBox::Ok);
        d.BtAdd->click();
        EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有新增权限!"));
        d.BtCancelClick();
    });
    TFrmFindClient refused;
    ui::DialogService::exec(&refused);

    db().execute("UPDATE UserModule SET RAdd='√' WHERE UseCode='Admin' AND ModuleId='FrmClientData'");
    QStringList after;
    script.dialog<TFrmFindClient>([&](TFrmFindClient& d) {
        script.dialog<TFrmClientDataEdit>([](TFrmClientDataEdit& e) {
            EXPECT_EQ(e.EditMode, 1);
            e.EditDataSet()->fieldByName("Id").setAsString("K9");
            e.EditDataSet()->fieldByName("Name").setAsString(QStringLiteral("新客户"));
            e.EditDataSet()->fieldByName("IsClient").setAsBoolean(true);
            e.BtSaveExitClick();
        });
        d.BtAdd->click();
        after = listed(d.ADOQuery1);
        d.BtCancelClick();
    });
    TFrmFindClient picker;
    ui::DialogService::exec(&picker);
    EXPECT_EQ(after, QStringList({"1203", "5120", "C3", "K9"}));
}
