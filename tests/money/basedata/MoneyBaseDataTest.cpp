// The four lists of the money base data (expense items, summary texts, income and expenditure
// types, currencies) opened from their menu items: what each lists, its dialog's required fields,
// the duplicate names refused on adding, on leaving the name and on renaming, and the pickers
// with their filter, their type filter and their "增加".

#include "core/MainMenuItems.h"
#include "core/uFirstIn.h"
#include "core/uMain.h"
#include "framework/bases/PopupButton.h"
#include "money/MoneyMenu.h"
#include "money/basedata/MoneyBaseEdit.h"
#include "money/basedata/uBriefSetData.h"
#include "money/basedata/uBriefSetDataEdit.h"
#include "money/basedata/uFareData.h"
#include "money/basedata/uFareDataEdit.h"
#include "money/basedata/uFindBrief.h"
#include "money/basedata/uFindFare.h"
#include "money/basedata/uFindOtherType.h"
#include "money/basedata/uMoneySortDataEdit.h"
#include "money/basedata/uOtherTypeData.h"
#include "money/basedata/uOtherTypeDataEdit.h"
#include "money/basedata/uPayModeData.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DataControls.h"
#include "tests/framework/pickers/PickerTesting.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

using namespace money;
using test::listed;

namespace
{

// Each test gets its own main window and dialog script. The lists are driven through real menu
// actions and buttons, and the stored rows are then read back by SQL. The session base is built
// before these members and destroyed after them, so the window lives inside the session's life.
class MoneyBaseDataTest : public ::testing::Test, public test::SessionFixture
{
protected:
    void SetUp() override
    {
        main.MarkSessionStarted();
        // The window has to be shown, because find() asks for isVisible(), which in Qt is false
        // for a child whose parent window is hidden.
        main.show();
        money::WireMainWindow(main);
    }
    void TearDown() override { closeAll(); }
    void closeAll()
    {
        main.MdiArea->closeAllSubWindows();
        // No event loop runs between two steps of a test, so deletions queued by closing the
        // windows are delivered here by hand. Otherwise the closed lists would stay in the window
        // list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The action runs its handlers before trigger() returns, so the new list can be looked up at
    // once. The result is null when no list is visible, which the rights test uses to see that
    // opening was refused.
    MoneyBaseList* openList(const char* item)
    {
        main.Item(QString::fromLatin1(item))->trigger();
        return find<MoneyBaseList>();
    }
    // Returns the first visible match, and the cast also accepts derived classes. With two lists
    // open the result could be the wrong one, so tests that open one list after another call
    // closeAll() in between.
    template <typename T> T* find()
    {
        // A window closed a moment ago may still be in the list until it is deleted.
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<T*>(sub->widget()); w && sub->isVisible()) return w;
        return nullptr;
    }
    // Writes go to the edit data set and not through the input controls, so no focus change takes
    // place. A test that needs the check on leaving the name calls EditCodeExit() itself.
    static db::Field& field(MoneyBaseEdit& d, const char* name)
    {
        return d.EditDataSet()->fieldByName(QString::fromLatin1(name));
    }
    // A complete row of the member under the name.
    static void fill(MoneyBaseEdit& d, const QString& name)
    {
        field(d, "Id").setAsString(name);
        // CbxType and EditRate are null in a dialog without that control, and the matching field
        // is then left out. The same two pointers tell the tests which extra field a member has.
        if (d.CbxType) field(d, "Type").setAsString(QStringLiteral("支出"));
        if (d.EditRate) field(d, "ExRate").setAsFloat(6.5);
    }
    // The table name is put into the text because SQL cannot bind an identifier; callers pass the
    // constants of the members table. The sorted result makes the expected lists fixed: 乙 (U+4E59)
    // comes before 甲 (U+7532).
    QStringList ids(const char* table)
    {
        QStringList out;
        db::Statement st(db(), QStringLiteral("SELECT Id FROM %1 ORDER BY Id").arg(QString::fromLatin1(table)));
        while (st.step()) out << st.value(0).toString();
        return out;
    }

    core::TFrmMain main;
    test::DialogScript script;
};

// One row describes one list, so the same steps can run for each of the four. The texts are UTF-8
// literals and are decoded with fromUtf8 where they are compared.
struct Member {
    const char* item;
    const char* table;
    const char* title;
    bool counts;            // "记录数:" shown
    const char* required;   // the message of an empty row; empty: nothing is required
    // The same text is expected on three paths: leaving the name, saving a new row and saving a
    // rename.
    const char* duplicate;
};

// Two rows differ in kind: the expense items require nothing, so their empty-row checks are
// skipped, and the currency list shows no record count. The menu item and the table need not share
// a name, as NPayModeSet with MoneySort shows.
const Member members[] = {
    {"NFareSet", "Fare", "费用设置", true, "", "该费用已重复！请重新录入"},
    {"N37", "BriefSet", "摘要设置", true, "摘要名称必须填写！", "该摘要名称已重复！请重新录入"},
    {"NOtherTypeSet", "OtherType", "其他收支设置", true, "支付方式和类型必须填写！", "该支付方式已重复！请重新录入"},
    {"NPayModeSet", "MoneySort", "币种汇率", false, "币种和汇率必须填写！", "该币种已重复！请重新录入"},
};

} // namespace

// Each pass takes one list from an empty table through add, refused duplicates, rename and delete.
// A dialog's steps are scripted before the click that opens it, because the click returns only
// after the dialog has closed.
TEST_F(MoneyBaseDataTest, EachListAddsRenamesAndRefusesMissingFieldsAndDuplicateNames)
{
    for (const Member& m : members) {
        SCOPED_TRACE(m.item);
        const QString dup = QString::fromUtf8(m.duplicate);
        MoneyBaseList* list = openList(m.item);
        // A missing list ends the whole test here, since every later step dereferences the
        // pointer.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), QString::fromUtf8(m.title));
        EXPECT_TRUE(list->BtFind->isHidden());
        EXPECT_TRUE(list->BtPrint->isHidden());
        // isHidden() reads the label's own state, so the result does not depend on whether its
        // parent is on screen.
        EXPECT_EQ(list->Lbreco->isHidden(), !m.counts);

        // An empty row: refused by the member's required fields, or saved when none is required.
        script.dialog<MoneyBaseEdit>([&](MoneyBaseEdit& d) {
            EXPECT_EQ(d.EditMode, 1);
            if (*m.required) {
                // The answer is queued first because SaveRecord shows its message before it
                // throws. EAbort then ends the save, and the dialog stays open for the next
                // attempt.
                script.answer(QMessageBox::Ok);
                EXPECT_THROW(d.SaveRecord(), sys::EAbort);
                EXPECT_EQ(script.texts().last(), QString::fromUtf8(m.required));
                // A currency without its rate, a type without its kind are refused the same way.
                if (d.CbxType || d.EditRate) {
                    field(d, "Id").setAsString(QStringLiteral("甲"));
                    script.answer(QMessageBox::Ok);
                    EXPECT_THROW(d.SaveRecord(), sys::EAbort);
                    EXPECT_EQ(script.texts().last(), QString::fromUtf8(m.required));
                }
            }
            fill(d, QStringLiteral("甲"));
            // Saves 甲 and keeps the dialog open on a new row. The empty OldName marks that row as
            // new, so 乙 becomes a second record instead of renaming the first.
            d.BtSaveAddClick();
            EXPECT_TRUE(d.OldName.isEmpty());
            fill(d, QStringLiteral("乙"));
            d.BtSaveExitClick();
        });
        list->BtAdd->click();
        EXPECT_EQ(ids(m.table), QStringList({"乙", "甲"}));
        if (m.counts) EXPECT_EQ(list->Lbreco->text(), QStringLiteral("记录数:2"));

        // A new row under an existing name: refused on leaving the name, and at the save.
        script.dialog<MoneyBaseEdit>([&](MoneyBaseEdit& d) {
            fill(d, QStringLiteral("甲"));
            script.answer(QMessageBox::Ok);
            // A refused new name is emptied, not kept. That is why the row is filled again before
            // the save is tried, or the save would meet an empty name instead of a duplicate.
            d.EditCodeExit();
            EXPECT_EQ(script.texts().last(), dup);
            EXPECT_TRUE(field(d, "Id").asString().isEmpty());
            fill(d, QStringLiteral("甲"));
            script.answer(QMessageBox::Ok);
            EXPECT_THROW(d.SaveRecord(), sys::EAbort);
            EXPECT_EQ(script.texts().last(), dup);
            EXPECT_TRUE(field(d, "Id").asString().isEmpty());
            d.BtCancelExitClick();
        });
        list->BtAdd->click();

        // A rename onto another row's name is refused on leaving the name and at the save; a
        // rename that changes only the letter case of its own name is no duplicate.
        ASSERT_TRUE(list->ADOqData.locate("Id", QStringLiteral("乙")));
        script.dialog<MoneyBaseEdit>([&](MoneyBaseEdit& d) {
            EXPECT_EQ(d.OldName, QStringLiteral("乙"));
            field(d, "Id").setAsString(QStringLiteral("甲"));
            script.answer(QMessageBox::Ok);
            d.EditCodeExit();
            EXPECT_EQ(script.texts().last(), dup);
            // On an existing row the refusal puts the old name back, where a new row gets an empty
            // one.
            EXPECT_EQ(field(d, "Id").asString(), QStringLiteral("乙"));
            field(d, "Id").setAsString(QStringLiteral("甲"));
            script.answer(QMessageBox::Ok);
            EXPECT_THROW(d.SaveRecord(), sys::EAbort);
            EXPECT_EQ(script.texts().last(), dup);
            // The Latin letter is there for the next step: Chinese characters have no case, so
            // only the x can change to X.
            field(d, "Id").setAsString(QStringLiteral("丙x"));
            d.BtSaveExitClick();
        });
        list->BtEdit->click();
        EXPECT_EQ(ids(m.table), QStringList({"丙x", "甲"}));
        ASSERT_TRUE(list->ADOqData.locate("Id", QStringLiteral("丙x")));
        script.dialog<MoneyBaseEdit>([&](MoneyBaseEdit& d) {
            // The changed name still matches its own row when case is ignored. No answer is
            // queued, because neither leaving the name nor saving may show the duplicate message.
            field(d, "Id").setAsString(QStringLiteral("丙X"));
            d.EditCodeExit();
            d.BtSaveExitClick();
        });
        list->BtEdit->click();
        EXPECT_EQ(ids(m.table), QStringList({"丙X", "甲"}));

        // The base delete, with its question.
        ASSERT_TRUE(list->ADOqData.locate("Id", QStringLiteral("甲")));
        script.answer(QMessageBox::Ok);
        list->BtDelete->click();
        EXPECT_EQ(ids(m.table), QStringList({"丙X"}));
        // The list must be gone before the next pass, or find() could return this one for the next
        // menu item.
        closeAll();
    }
}

TEST_F(MoneyBaseDataTest, AnExpenseItemMayLackItsTypeAndTheEditOfAnEmptyListDoesNothing)
{
    MoneyBaseList* list = openList("NFareSet");
    ASSERT_NE(list, nullptr);
    list->BtEdit->click(); // no dialog is scripted: none may open
    script.dialog<MoneyBaseEdit>([&](MoneyBaseEdit& d) {
        field(d, "Id").setAsString(QStringLiteral("运费"));
        d.BtSaveExitClick();
    });
    list->BtAdd->click();
    // IS NULL checks that the missing type is stored as NULL and not as an empty text.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Fare WHERE Id = '运费' AND Type IS NULL").toInt(), 1);
}

// The add right is taken away first while the list can still be opened, then the browse right as
// well, so each refusal is seen with its own message.
TEST_F(MoneyBaseDataTest, ListsRefuseWithoutTheirModulesRights)
{
    for (const Member& m : members) {
        SCOPED_TRACE(m.item);
        const QString module = core::FindMenuEntry(QString::fromLatin1(m.item))->moduleId;
        // The old rights row is removed so that the inserted one alone decides. It sets 'ㄨ' for
        // adding and leaves RBrow unset, and the list still opens.
        db().execute("DELETE FROM UserModule WHERE UseCode = 'Admin' AND ModuleId = :m", {{":m", module}});
        db().execute("INSERT INTO UserModule (UseCode, ModuleId, RAdd) VALUES ('Admin', :m, 'ㄨ')", {{":m", module}});
        MoneyBaseList* list = openList(m.item);
        ASSERT_NE(list, nullptr);
        script.answer(QMessageBox::Ok);
        list->BtAdd->click();
        EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有新增权限!"));
        db().execute("UPDATE UserModule SET RBrow = 'ㄨ' WHERE UseCode = 'Admin' AND ModuleId = :m", {{":m", module}});
        // The open list is closed before the second attempt; otherwise openList() would find it
        // and the refusal could not be told from a success.
        closeAll();
        script.answer(QMessageBox::Ok);
        EXPECT_EQ(openList(m.item), nullptr);
        EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有查询权限!"));
    }
}

TEST_F(MoneyBaseDataTest, PickersFilterByTheBeginningOfTheNameAndTheTypeFilter)
{
    db().execute("INSERT INTO OtherType (Id, Type) VALUES ('利息收入', '收入'), ('罚款', '支出'), "
                 "('利息支出', '支出'), ('房租', '支出')");
    db().execute("INSERT INTO Fare (Id, Type) VALUES ('运费', '支出'), ('运杂费', '支出'), ('电费', '支出')");
    db().execute("INSERT INTO BriefSet (Id) VALUES ('付货款'), ('收货款')");
    // Each case gives the type filter, the starting text and the expected names in list order.
    // Both conditions apply together: 支出 has three rows, and with 利息 only 利息支出 is left. The text
    // "%" is taken literally and finds nothing; as a wildcard it would list all four rows.
    struct Case {
        const char* filter;
        const char* typed;
        QStringList ids;
    } cases[] = {
        {"", "", {"利息支出", "利息收入", "房租", "罚款"}},
        {"支出", "", {"利息支出", "房租", "罚款"}},
        {"收入", "", {"利息收入"}},
        {"支出", "利息", {"利息支出"}},
        {"", "利息", {"利息支出", "利息收入"}},
        {"", "%", {}},
    };
    for (const Case& c : cases) {
        // The handler runs inside exec() below, after TypeFilter and SelectedId have been set on
        // the picker.
        script.dialog<TFrmFindOtherType>([&](TFrmFindOtherType& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("选择收支设置"));
            EXPECT_EQ(listed(d.ADOQuery1), c.ids) << c.filter << c.typed;
            d.BtConfirmClick();
        });
        TFrmFindOtherType picker;
        picker.TypeFilter = QString::fromUtf8(c.filter);
        picker.SelectedId = QString::fromUtf8(c.typed); // the caller's text filters at once
        ui::DialogService::exec(&picker);
        // SelectedId is both input and result. Confirm returns the first listed name, and value(0)
        // of an empty list is an empty string, so the "%" case also shows that the typed text is
        // not handed back as a choice.
        EXPECT_EQ(picker.SelectedId, c.ids.value(0)) << c.filter << c.typed;
    }

    script.dialog<TFrmFindFare>([&](TFrmFindFare& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("选择费用设置"));
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"电费", "运杂费", "运费"}));
        // Setting the text by code filters at once, as typing would: 电费 drops out and the two
        // names beginning with 运 stay.
        d.Edit1->setText(QStringLiteral("运"));
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"运杂费", "运费"}));
        d.N1->trigger();
        d.BtCancelClick();
    });
    TFrmFindFare fare;
    ui::DialogService::exec(&fare);
    EXPECT_EQ(fare.SelectedId, QString());

    script.dialog<TFrmFindBrief>([&](TFrmFindBrief& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("选择摘要设置"));
        // Without the filter 付货款 would be listed first and confirmed, so getting 收货款 below proves
        // that the text narrowed the list.
        d.Edit1->setText(QStringLiteral("收"));
        d.BtConfirmClick();
    });
    TFrmFindBrief brief;
    ui::DialogService::exec(&brief);
    EXPECT_EQ(brief.SelectedId, QStringLiteral("收货款"));
}

TEST_F(MoneyBaseDataTest, APickersAddOpensTheMembersDialogWithTheRightToAddOnItsList)
{
    db().execute("INSERT INTO OtherType (Id, Type) VALUES ('罚款', '支出')");
    script.dialog<TFrmFindOtherType>([&](TFrmFindOtherType& d) {
        // The inner dialog is scripted from within the picker's handler, just before the click on
        // BtAdd that opens it.
        script.dialog<TFrmOtherTypeDataEdit>([&](TFrmOtherTypeDataEdit& e) {
            EXPECT_EQ(e.windowTitle(), QStringLiteral("收支设置"));
            field(e, "Id").setAsString(QStringLiteral("赔款"));
            field(e, "Type").setAsString(QStringLiteral("支出"));
            e.BtSaveExitClick();
        });
        d.BtAdd->click();
        // The picker reloads after the add. The new row appears because its type 支出 also passes
        // the picker's type filter.
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"罚款", "赔款"}));
        d.BtCancelClick();
    });
    TFrmFindOtherType picker;
    picker.TypeFilter = QStringLiteral("支出");
    ui::DialogService::exec(&picker);

    db().execute("DELETE FROM UserModule WHERE UseCode = 'Admin' AND ModuleId = 'FrmFareData'");
    // The refused right belongs to the module of the expense item list, which shows that the
    // picker's add button follows the list's rights and has none of its own.
    db().execute("INSERT INTO UserModule (UseCode, ModuleId, RAdd) VALUES ('Admin', 'FrmFareData', 'ㄨ')");
    script.dialog<TFrmFindFare>([&](TFrmFindFare& d) {
        d.BtAdd->click();
        d.BtCancelClick();
    });
    script.answer(QMessageBox::Ok);
    TFrmFindFare fare;
    ui::DialogService::exec(&fare);
    EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有新增权限!"));
    // The table was empty before, so a count of 0 proves that the refused add wrote nothing.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Fare").toInt(), 0);
}

TEST_F(MoneyBaseDataTest, TheWizardsButtonsOpenTheExpenseItemAndIncomeExpenseTypeLists)
{
    const struct {
        const char* button;
        const char* title;
    } buttons[] = {{"BtFareSort", "费用设置"}, {"SbtOtherType", "其他收支设置"}};
    for (const auto& b : buttons) {
        auto* wizard = core::ShowMdiChild<core::TFrmFirstIn>();
        QPushButton* button = wizard->PageButtonNamed(QString::fromLatin1(b.button));
        wizard->Note1->setCurrentIndex(4);
        // click() does nothing on a disabled button, so this check reports the real cause instead
        // of a missing list later.
        ASSERT_TRUE(button->isEnabled()) << b.button;
        button->click();
        MoneyBaseList* list = find<MoneyBaseList>();
        ASSERT_NE(list, nullptr) << b.button;
        EXPECT_EQ(list->windowTitle(), QString::fromUtf8(b.title)) << b.button;
        // Closes the wizard together with the list it opened, so the next button starts from an
        // empty window area.
        closeAll();
    }
}
