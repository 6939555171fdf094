// The two recipient pickers as the sending window's "添加客户" and "添加供应商" open them: what
// each search mode finds, that a typed search looks beyond the clicked category, where the category
// tree places each category, the key "按类别选择加入" returns, the search mode F6 remembers for the
// ordinary pickers too, the list's double click and Enter, and "增加(&A)".

#include "framework/basedata/uClientDataEdit.h"
#include "framework/pickers/uFindClient.h"
#include "library/grids/DBGridEh.h"
#include "sms/SmsCategoryTree.h"
#include "sms/uFindClient1.h"
#include "sms/uFindSupplier1.h"
#include "sms/uNtSend.h"
#include "tests/framework/pickers/PickerTesting.h"
#include "tests/sms/SmsFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace sms;
using test::listed;

namespace
{

// Opens the client and supplier pickers from the sending window and checks the rows they list, the
// category tree and the result they hand back. SetUp spreads the digits 13 over codes, initials,
// contacts, telephones and addresses, so that one search text tells the search modes apart.
// withPicker queues a check for the modal picker and then triggers the menu item; the check ends
// with a cancel or a pick. The remembered search mode lives in ModuleTable and so outlasts a
// single picker, while the test of category placement fills a bare tree without a picker.
class SmsPickerTest : public test::SmsFixture
{
protected:
    void SetUp() override
    {
        // Must come first: it wires the SMS menu into the main window, and the NSmsSend item is
        // triggered further down.
        SmsFixture::SetUp();
        db().execute(
            "INSERT INTO ClientSort (sKey, SortName, ParentKey) VALUES ('0001', '华东', '00'), "
            "('0002', '华北', '00'), ('000201', '北京', '0002')");
        // 1303 is both client and supplier, S4 a supplier only, and X5 is both but stopped, so it
        // must stay out of either list.
        db().execute("INSERT INTO Client (Id, Name, PY, WB, WBH, Contact, Tel, HTel, Addr, "
                     "SortCode, IsClient, IsSupplier, "
                     "IsStop) VALUES "
                     "('1303', '东方贸易', 'DFMY', 'AY', '1234', '张三', '13-8812', '13900000001', "
                     "'杭州市文一路', '0001', 1, 1, 0),"
                     "('5113', '南方商行', 'NFSH', 'FY', '5678', '李四', '0571-13', '13900000002', "
                     "'上海市13号', '000201', 1, 0, 0),"
                     "('C3', '北方百货', 'BFBH', 'UX', '9912', '王五13', '010-5555', "
                     "'13900000003', '13号大街', '0002', 1, 0, 0),"
                     "('S4', '纯净水厂', 'CJ13', 'GN', '4444', '赵六', '1300-6666', '13900000004', "
                     "'天津市', '0001', 0, 1, 0),"
                     "('X5', '停用户', 'TYH', 'WP', '5555', '钱七', '1399', '13900000005', "
                     "'杭州市', '0001', 1, 1, 1)");
        send = openFromMenu<TFrmNtSend>("NSmsSend");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use send
        // without checking it.
        ASSERT_NE(send, nullptr);
    }
    // Runs the picker the sending window opens; check sees it open and leaves it.
    void withPicker(bool supplier, const std::function<void(SmsPartnerPicker&)>& check)
    {
        // The script is given the concrete dialog type, which is why there are two branches; the
        // check sees either picker through their common base.
        if (supplier) {
            script.dialog<TFrmFindSupplier1>([&](TFrmFindSupplier1& p) { check(p); });
            send->NSupplier->trigger();
        } else {
            script.dialog<TFrmFindClient1>([&](TFrmFindClient1& p) { check(p); });
            send->NClient->trigger();
        }
    }
    static void chooseMode(SmsPartnerPicker& p, int mode)
    {
        // The handler is called by hand after the index is set. A combo box sends no change signal
        // when the index stays the same, as when mode 0 is chosen in a fresh picker.
        p.Cbx1->setCurrentIndex(mode);
        p.Cbx1Change();
    }
    int stored(const char* row)
    {
        // The remembered mode is the OrderNo of the row named after the ordinary picker, such as
        // FrmFindClient.
        return db()
            .scalar("SELECT OrderNo FROM ModuleTable WHERE ModuleCode=:m", {{":m", row}})
            .toInt();
    }

    // Not owned by the test: the window belongs to the main window's MDI area, which TearDown
    // closes.
    TFrmNtSend* send = nullptr;
};

} // namespace

TEST_F(SmsPickerTest, EachSearchModeMatchesItsColumnsAndOnlyActivePartnersOfItsKind)
{
    // For the text 13, client 5113 has it inside its code, telephone and address but not at the
    // start, so modes 0, 2 and 3 all pass it by. S4 is found in mode 0 through its initials CJ13
    // and in mode 2 through 1300-6666.
    const struct {
        bool supplier;
        int mode;
        const char* text;
        QStringList ids;
    } cases[] = {
        {false, 0, "", {"1303", "5113", "C3"}},
        {true, 0, "", {"1303", "S4"}},
        // Mode 0: the code begins with the text, or name or an initial code contains it.
        {false, 0, "13", {"1303"}},
        {true, 0, "13", {"1303", "S4"}},
        {false, 0, "99", {"C3"}}, // stroke initials
        {false, 0, "方", {"1303", "5113", "C3"}},
        {false, 0, "%", {}},        // taken literally
        {false, 1, "13", {"C3"}},   // contact contains
        {false, 2, "13", {"1303"}}, // telephone begins with
        {true, 2, "13", {"1303", "S4"}},
        {false, 3, "13", {"C3"}}, // address begins with
        {false, 3, "杭州", {"1303"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.supplier ? "supplier " : "client ") + std::to_string(c.mode) +
                     " " + c.text);
        withPicker(c.supplier, [&](SmsPartnerPicker& p) {
            chooseMode(p, c.mode);
            // Setting the text is enough to run the search; the list is read straight afterwards.
            p.Edit1->setText(QString::fromUtf8(c.text));
            QStringList ids = listed(p.ADOQuery1);
            // Both sides are sorted because only the choice of rows matters here; the order has
            // its own test.
            ids.sort();
            QStringList expected = c.ids;
            expected.sort();
            EXPECT_EQ(ids, expected);
            p.BtCancelClick();
        });
    }
}

TEST_F(SmsPickerTest, TheListIsOrderedByTheModesColumnAndATypedSearchLooksInEveryCategory)
{
    withPicker(false, [&](SmsPartnerPicker& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("选择客户"));
        EXPECT_EQ(listed(p.ADOQuery1), QStringList({"1303", "5113", "C3"}));
        chooseMode(p, 2);
        EXPECT_EQ(p.SortColumn, QStringLiteral("Tel"));
        // Telephones sort as text: 010-5555, 0571-13, 13-8812.
        EXPECT_EQ(listed(p.ADOQuery1), QStringList({"C3", "5113", "1303"}));

        // Selecting the node does not filter yet; the click handler called next does.
        test::selectNode(*p.Tvtemp, "0002");
        p.TvtempClick();
        // 5113 belongs to 000201, so choosing 0002 also takes in the categories below it.
        EXPECT_EQ(listed(p.ADOQuery1), QStringList({"C3", "5113"}));
        chooseMode(p, 0);
        p.Edit1->setText(QStringLiteral("东方"));
        EXPECT_EQ(listed(p.ADOQuery1), QStringList({"1303"})); // of category 0001
        test::selectNode(*p.Tvtemp, "00");
        p.TvtempClick();
        EXPECT_TRUE(p.CategoryFilter.isEmpty());
        // All three clients are back although 东方 was the last text typed, so a click on a category
        // no longer narrows by that text.
        EXPECT_EQ(listed(p.ADOQuery1), QStringList({"1303", "5113", "C3"}));
        p.BtCancelClick();
    });
    withPicker(true, [&](SmsPartnerPicker& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("选择供应商"));
        p.BtCancelClick();
    });
}

TEST_F(SmsPickerTest, CategoriesArePlacedUnderTheNodeTheirParentKeyLeadsTo)
{
    // key, parent key, the key of the node it stands under ("" for the top level)
    const struct {
        const char* key;
        const char* parent;
        const char* under;
    } cases[] = {
        {"0001", "00", "00"},
        {"0002", "00", "00"},
        {"0003", "01", "00"}, // any parent key of two characters is the root
        {"000101", "0001", "0001"},
        {"00010101", "000101", "000101"},
        {"000201", "0002", "0002"},
        {"00020101", "000201", "000201"}, // the way down passes the first top-level category by
        {"000901", "0009", ""},           // a missing parent
        {"00090101", "000901", ""},       // below a category that is not under the root
        {"00010901", "000109", ""},       // a missing parent deeper down
    };
    // Each case becomes one row with its key doubling as its name. The tree is filled from all
    // rows together, because a category finds its place through those above it.
    QList<framework::Category> rows;
    for (const auto& c : cases)
        rows.append({QString::fromLatin1(c.key), QString::fromLatin1(c.key),
                     QString::fromLatin1(c.parent)});
    QTreeWidget tree;
    FillSmsCategoryTree(tree, rows);
    ASSERT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("全部"));
    EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
    // Orphans must still be in the tree, at the top level. For 00010901 the way down reaches 0001
    // but finds no 000109, and it is not hung under 0001 instead.
    for (const auto& c : cases) {
        QTreeWidgetItem* node = framework::FindCategoryNode(tree, QString::fromLatin1(c.key));
        ASSERT_NE(node, nullptr) << c.key;
        // A top-level item has a null parent, and the cases expect the empty key for it.
        EXPECT_EQ(framework::CategoryNodeKey(node->parent()), QString::fromLatin1(c.under))
            << c.key;
    }
}

TEST_F(SmsPickerTest, TheCategoryButtonReturnsTheSelectedKey)
{
    // The empty case expects an empty key back, which is distinct from the "00" of the root.
    const struct {
        const char* selected;
        const char* key;
    } cases[] = {{"00", "00"}, {"0002", "0002"}, {"000201", "000201"}, {"", ""}};
    for (const auto& c : cases) {
        withPicker(false, [&](SmsPartnerPicker& p) {
            // Just 0001 and 0002 stand directly under the root; 000201 is one level further down.
            EXPECT_EQ(p.Tvtemp->topLevelItem(0)->childCount(), 2);
            test::selectNode(*p.Tvtemp, QString::fromLatin1(c.selected));
            p.BtSortClick();
            // 3 stands for a chosen category, 1 for a chosen partner, and 0 is left when nothing
            // was taken. The caller needs this to know whether CategoryKey or SelectedId counts.
            EXPECT_EQ(p.PickResult, 3);
            EXPECT_EQ(p.CategoryKey, QString::fromLatin1(c.key));
        });
    }
}

TEST_F(SmsPickerTest, F6RemembersTheModeForTheOrdinaryPickerTooTheModeBoxDoesNot)
{
    withPicker(false, [&](SmsPartnerPicker& p) {
        EXPECT_EQ(p.SearchMode, 0);
        chooseMode(p, 3); // the box alone is not remembered
        p.BtCancelClick();
    });
    EXPECT_EQ(stored("FrmFindClient"), 0);
    withPicker(false, [&](SmsPartnerPicker& p) {
        EXPECT_EQ(p.Cbx1->currentIndex(), 0);
        chooseMode(p, 2);
        QTest::keyClick(p.Edit1, Qt::Key_F6);
        // The key press keeps mode 2 in effect: the list is still in telephone order.
        EXPECT_EQ(listed(p.ADOQuery1), QStringList({"C3", "5113", "1303"}));
        p.BtCancelClick();
    });
    EXPECT_EQ(stored("FrmFindClient"), 2);
    // The client picker has written to its own row and left the supplier's alone.
    EXPECT_EQ(stored("FrmFindSupplier"), 0);
    withPicker(false, [&](SmsPartnerPicker& p) {
        // A newly opened picker starts in the stored mode and shows it in the box as well.
        EXPECT_EQ(p.SearchMode, 2);
        EXPECT_EQ(p.Cbx1->currentIndex(), 2);
        p.BtCancelClick();
    });
    framework::TFrmFindClient ordinary;
    script.dialog<framework::TFrmFindClient>([](framework::TFrmFindClient& p) {
        EXPECT_EQ(p.SearchMode, 2);
        p.BtCancelClick();
    });
    // exec blocks until the picker is closed, so the callback above had to be queued first.
    ui::DialogService::exec(&ordinary);
    // The supplier picker keeps its own mode in the ordinary supplier picker's row.
    withPicker(true, [&](SmsPartnerPicker& p) {
        chooseMode(p, 1);
        QTest::keyClick(p.Edit1, Qt::Key_F6);
        p.BtCancelClick();
    });
    EXPECT_EQ(stored("FrmFindSupplier"), 1);
}

TEST_F(SmsPickerTest, ADoubleClickOrEnterInTheListTakesTheCurrentRow)
{
    for (const char* how : {"double click", "enter"}) {
        withPicker(false, [&](SmsPartnerPicker& p) {
            // 5113 is not the first row, so a pick that ignored the current row would be noticed.
            p.ADOQuery1.locate("Id", "5113");
            if (std::string(how) == "enter")
                p.DBGrid1KeyPress(Qt::Key_Return);
            else
                p.DBGridEh1->OnDblClick(p.DBGridEh1);
            EXPECT_EQ(p.PickResult, 1);
            EXPECT_EQ(p.SelectedId, QStringLiteral("5113"));
        });
    }
    // 13900000002 is the mobile number of 5113. It is there twice, once for each way of picking: a
    // second pick of the same partner adds another row.
    EXPECT_EQ(count("SELECT count(*) FROM NtClientTel WHERE HandTel = '13900000002'"), 2);
    // An empty list gives nothing to take.
    withPicker(false, [&](SmsPartnerPicker& p) {
        p.Edit1->setText(QStringLiteral("没有这个"));
        p.BtConfirmClick();
        EXPECT_EQ(p.PickResult, 0);
    });
    EXPECT_EQ(count("SELECT count(*) FROM NtClientTel"), 2);
}

TEST_F(SmsPickerTest, AddingAPartnerNeedsTheAddRightOfThePartnerList)
{
    withPicker(true, [&](SmsPartnerPicker& p) {
        // The edit dialog opens on top of the picker, so its callback is queued from inside the
        // picker's own.
        script.dialog<framework::TFrmClientDataEdit>([](framework::TFrmClientDataEdit& d) {
            d.EditDataSet()->fieldByName("Id").setAsString("S9");
            d.EditDataSet()->fieldByName("Name").setAsString("新供应商");
            // Without this flag the new partner would not belong in the supplier list that is
            // checked next.
            d.EditDataSet()->fieldByName("IsSupplier").setAsBoolean(true);
            d.BtSaveExitClick();
        });
        p.BtAdd->click();
        EXPECT_TRUE(listed(p.ADOQuery1).contains(QStringLiteral("S9")));
        p.BtCancelClick();
    });
    // The right is taken from the partner list's module, not from the picker. The same click
    // worked above, so the refusal below comes from this change.
    refuse("FrmClientData", "RAdd");
    withPicker(true, [&](SmsPartnerPicker& p) {
        // No edit dialog is scripted this time: the click is expected to end in a message box.
        answerOk(1);
        p.BtAdd->click();
        EXPECT_EQ(boxes().last(), QStringLiteral("对不起,你没有新增权限!"));
        p.BtCancelClick();
    });
}
