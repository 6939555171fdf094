// The cash and bank accounts opened from the menu item "期初现金银行": a new account with its
// running balance, a new opening balance moving the balance by the difference, a rename carried
// into every stored account name in one transaction, duplicate names refused, deletes and edits
// refused while anything names the account, and the account picker's "增加".

#include "core/uFirstIn.h"
#include "core/uMain.h"
#include "framework/bases/PopupButton.h"
#include "framework/pickers/uFindAccount.h"
#include "money/MoneyMenu.h"
#include "money/accounts/AccountRules.h"
#include "money/accounts/uAccountData.h"
#include "money/accounts/uAccountDataEdit.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/framework/pickers/PickerTesting.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

using namespace money;

namespace
{

// Drives the account list, its edit dialog, the account picker and the opening wizard inside one
// main window, then reads the tables to see what was stored. An account lives in two rows:
// FirstAccount holds the opening balance, AccountSet the running balance followed by the opening
// one, and the tests check that both move together. Dialogs and messages are answered by a script,
// so handlers and answers must be queued before the call that brings them up. Tests that change
// tables by SQL requery the list before they pick a row.
class AccountDataTest : public ::testing::Test, public test::SessionFixture
{
protected:
    void SetUp() override
    {
        main.MarkSessionStarted();
        main.show();
        money::WireMainWindow(main);
    }
    // Faults are reset first, so that one still armed cannot strike while windows close or in the
    // next test. Closing may only schedule windows for deletion; sending the DeferredDelete events
    // destroys them while the main window still exists. AddAccount is static and would otherwise
    // outlive this test's main window.
    void TearDown() override
    {
        db::faults::reset();
        main.MdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        framework::TFrmFindAccount::AddAccount = nullptr;
    }

    // Goes through the menu item as a user would. The result is null when no visible account list
    // turns up, so callers assert on it before use.
    TFrmAccountData* openList()
    {
        main.Item(QStringLiteral("NAccountSet"))->trigger();
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<TFrmAccountData*>(sub->widget()); w && sub->isVisible()) return w;
        return nullptr;
    }
    // Writes to the dataset behind the dialog, not to its edit controls, so leaving a control has
    // to be played separately, as the duplicate test does with EditCodeExit.
    static db::Field& field(TFrmAccountDataEdit& d, const char* name)
    {
        return d.EditDataSet()->fieldByName(QString::fromLatin1(name));
    }
    // Adds an account through the list's dialog.
    void addAccount(TFrmAccountData* list, const QString& name, double opening)
    {
        // Queued before the click, because the click is what opens the dialog that this handler
        // fills in.
        script.dialog<TFrmAccountDataEdit>([&](TFrmAccountDataEdit& d) {
            field(d, "Id").setAsString(name);
            field(d, "BalanceSum").setAsFloat(opening);
            d.BtSaveExitClick();
        });
        list->BtAdd->click();
    }
    // Edits the account through the list's dialog; false when the save was refused (its
    // message answered).
    bool editAccount(TFrmAccountData* list, const QString& name, const QString& newName, double opening)
    {
        // The edit button works on the list's current row, so the list is read afresh and placed
        // on the account first. This matters after a test has changed balances by SQL.
        list->ADOqData.requery();
        EXPECT_TRUE(list->ADOqData.locate("Id", name));
        bool saved = false;
        // The handler sets saved by reference while the click below runs, which is why it can be
        // returned straight after.
        script.dialog<TFrmAccountDataEdit>([&](TFrmAccountDataEdit& d) { saved = save(d, name, newName, opening); });
        list->BtEdit->click();
        return saved;
    }
    // The same dialog on the list's current row without the list's button, for a script whose
    // answers are already queued.
    bool editDirectly(TFrmAccountData* list, const QString& name, const QString& newName, double opening)
    {
        // Prepares the dialog by hand: mode 2 for an edit, the list's dataset, then FormShow,
        // which comes last so that it finds both set. By the time save() runs, OldName must hold
        // the stored name. No refusal answer is queued here, since an extra one would shift the
        // answers already waiting.
        list->ADOqData.requery();
        EXPECT_TRUE(list->ADOqData.locate("Id", name));
        TFrmAccountDataEdit d(list);
        d.EditMode = 2;
        d.DSEdit.setDataSet(&list->ADOqData);
        d.FormShow();
        return save(d, name, newName, opening, false);
    }
    // Returns true when the record was stored and false when the dialog aborted with EAbort, in
    // which case it is left through cancel. With answerRefusal one Ok is queued in advance for the
    // refusal's message.
    bool save(TFrmAccountDataEdit& d, const QString& name, const QString& newName, double opening,
              bool answerRefusal = true)
    {
        EXPECT_EQ(d.OldName, name);
        field(d, "Id").setAsString(newName);
        field(d, "BalanceSum").setAsFloat(opening);
        if (answerRefusal) script.answer(QMessageBox::Ok);
        try {
            d.BtSaveExitClick();
        } catch (const sys::EAbort&) {
            d.BtCancelExitClick();
            return false;
        }
        // A successful save shows no message, so the Ok queued above is still waiting. This blank
        // message box uses it up; otherwise the next question of the test would be answered by it.
        if (answerRefusal) ui::DialogService::messageBox(QString(), QString(), QMessageBox::NoIcon); // unused
        return true;
    }
    // Joins the cells of the matching row in table order, so AccountSet reads as name, running
    // balance, opening balance. An account that is not there gives an empty string, which the
    // tests use as proof of a delete or rename. The table name is put into the text because SQL
    // parameters can stand only for values.
    QString row(const char* table, const QString& id)
    {
        db::Statement st(db(), QStringLiteral("SELECT * FROM %1 WHERE Id = :id").arg(QString::fromLatin1(table)));
        st.bind(":id", id);
        QStringList out;
        while (st.step())
            for (int i = 0; i < st.columnCount(); ++i) out << st.value(i).toString();
        return out.join(u',');
    }
    // A row naming the account in the column; text keys get a number of their own.
    void seed(const framework::CodeColumn& c, const QString& name)
    {
        QString keyColumn;
        // Looks for a first key column of type TEXT other than the account column itself. Such a
        // key must be supplied by hand; without one the insert names the account column alone.
        for (const db::ColumnInfo& info : db().columns(c.table))
            if (info.primaryKeyIndex == 1 && info.declaredType.startsWith(u"TEXT") && info.name != c.column)
                keyColumn = info.name;
        if (keyColumn.isEmpty())
            db().execute("INSERT INTO " + c.table + " (" + c.column + ") VALUES (:v)", {{":v", name}});
        else
            db().execute("INSERT INTO " + c.table + " (" + keyColumn + ", " + c.column + ") VALUES (:k, :v)",
                         {{":k", QStringLiteral("K%1").arg(++m_keys)}, {":v", name}});
    }
    int named(const framework::CodeColumn& c, const QString& name)
    {
        return db().scalar("SELECT count(*) FROM " + c.table + " WHERE " + c.column + " = :v", {{":v", name}}).toInt();
    }

    core::TFrmMain main;
    test::DialogScript script;
    int m_keys = 0;
};

} // namespace

TEST_F(AccountDataTest, ANewAccountAndANewOpeningBalanceKeepTheMovementsInTheBalance)
{
    TFrmAccountData* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("现金银行设置"));
    EXPECT_EQ(list->LbFind->text(), QStringLiteral("期初现金银行"));
    EXPECT_TRUE(list->BtFind->isHidden());
    EXPECT_TRUE(list->BtPrint->isHidden());
    list->BtEdit->click(); // an empty list: nothing opens

    script.dialog<TFrmAccountDataEdit>([&](TFrmAccountDataEdit& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("期初现金银行"));
        EXPECT_TRUE(d.OldName.isEmpty());
        // The blanks around the name are deliberate: the row is looked up below as 现金, so the name
        // must be stored trimmed.
        field(d, "Id").setAsString(QStringLiteral(" 现金 "));
        field(d, "BalanceSum").setAsFloat(1000);
        // Saves and stays in the dialog with a new record, so the next field write starts the
        // second account.
        d.BtSaveAddClick();
        field(d, "Id").setAsString(QStringLiteral("银行"));
        d.BtSaveExitClick(); // an empty opening balance is 0
    });
    list->BtAdd->click();
    EXPECT_EQ(row("FirstAccount", "现金"), QStringLiteral("现金,1000"));
    EXPECT_EQ(row("AccountSet", "现金"), QStringLiteral("现金,1000,1000"));
    EXPECT_EQ(row("FirstAccount", "银行"), QStringLiteral("银行,0"));
    EXPECT_EQ(row("AccountSet", "银行"), QStringLiteral("银行,0,0"));
    EXPECT_EQ(list->Lbreco->text(), QStringLiteral("记录数:2"));

    // Stands in for movements booked since the opening: 1000 has gone down to 800, and 银行 has
    // risen from 0 to 70.
    db().execute("UPDATE AccountSet SET BalanceSum = 800 WHERE Id = '现金'");
    db().execute("UPDATE AccountSet SET BalanceSum = 70 WHERE Id = '银行'");
    EXPECT_TRUE(editAccount(list, QStringLiteral("现金"), QStringLiteral("现金"), 1500));
    EXPECT_EQ(row("FirstAccount", "现金"), QStringLiteral("现金,1500"));
    // The running balance moves by the change in the opening balance: 800 + (1500 - 1000) = 1300.
    // Setting it to 1500 would lose the 200 already spent.
    EXPECT_EQ(row("AccountSet", "现金"), QStringLiteral("现金,1300,1500"));
    EXPECT_EQ(row("AccountSet", "银行"), QStringLiteral("银行,70,0"));
}

TEST_F(AccountDataTest, ARenameReachesEveryStoredAccountNameInOneTransaction)
{
    TFrmAccountData* list = openList();
    ASSERT_NE(list, nullptr);
    addAccount(list, QStringLiteral("现金"), 100);
    addAccount(list, QStringLiteral("银行"), 0);
    // Both names go into each listed column, so that the rename can be shown to reach one account
    // and spare the other. AccountSet is skipped because addAccount has already made its rows.
    for (const framework::CodeColumn& c : accountNameColumns()) {
        if (c.table == u"AccountSet") continue;
        seed(c, QStringLiteral("现金"));
        seed(c, QStringLiteral("银行"));
    }

    // A column of any table that stores an account's name is in the rename's list (the month
    // balances keep the name a closed month had: an account with them is not edited at all).
    for (const QString& table : db().tableNames()) {
        for (const db::ColumnInfo& info : db().columns(table)) {
            // The prefix match also takes in names that continue after AccountNo. A table that
            // gains such a column fails here until accountNameColumns() lists it.
            if (!info.name.startsWith(u"AccountNo", Qt::CaseInsensitive) || table == u"MonBalance") continue;
            bool listed = false;
            for (const framework::CodeColumn& c : accountNameColumns())
                listed = listed || (c.table == table && c.column.compare(info.name, Qt::CaseInsensitive) == 0);
            EXPECT_TRUE(listed) << table.toStdString() << "." << info.name.toStdString();
        }
    }

    // The expected count follows the list, one for each column to be renamed, so it grows with
    // accountNameColumns(). The checks below need the rename to have gone through in the end.
    test::ExpectEveryFailureLeavesNoTrace(
        db(), "rename",
        [&] { return editDirectly(list, QStringLiteral("现金"), QStringLiteral("库存现金"), 100); }, "存盘失败！",
        int(accountNameColumns().size()));
    for (const framework::CodeColumn& c : accountNameColumns()) {
        SCOPED_TRACE((c.table + u'.' + c.column).toStdString());
        // Old name gone, new name once, the other account untouched: together these catch a missed
        // column as well as an update without a condition.
        EXPECT_EQ(named(c, QStringLiteral("现金")), 0);
        EXPECT_EQ(named(c, QStringLiteral("库存现金")), 1);
        EXPECT_EQ(named(c, QStringLiteral("银行")), 1);
    }
    EXPECT_EQ(row("FirstAccount", "库存现金"), QStringLiteral("库存现金,100"));
    EXPECT_EQ(row("FirstAccount", "现金"), QString());
}

TEST_F(AccountDataTest, ANameAnotherAccountHasIsRefusedForANewAndARenamedAccount)
{
    TFrmAccountData* list = openList();
    ASSERT_NE(list, nullptr);
    addAccount(list, QStringLiteral("现金"), 100);
    addAccount(list, QStringLiteral("Bank"), 0);
    const QString duplicate = QStringLiteral("该帐号已重复！请重新录入");

    script.dialog<TFrmAccountDataEdit>([&](TFrmAccountDataEdit& d) {
        // Each refusal shows one message, so each attempt queues its own Ok first. SaveRecord is
        // called directly to let the EAbort be observed.
        script.answer(QMessageBox::Ok);
        EXPECT_THROW(d.SaveRecord(), sys::EAbort);
        EXPECT_EQ(script.texts().last(), QStringLiteral("帐号必须填写！"));
        field(d, "Id").setAsString(QStringLiteral("现金"));
        script.answer(QMessageBox::Ok);
        d.EditCodeExit();
        EXPECT_EQ(script.texts().last(), duplicate);
        // Leaving the field with a taken name empties it, so the next attempt has to enter a name
        // again.
        EXPECT_TRUE(field(d, "Id").asString().isEmpty());
        // Differs from the stored Bank only in case and is still a duplicate.
        field(d, "Id").setAsString(QStringLiteral("bank"));
        script.answer(QMessageBox::Ok);
        EXPECT_THROW(d.SaveRecord(), sys::EAbort);
        EXPECT_EQ(script.texts().last(), duplicate);
        d.BtCancelExitClick();
    });
    list->BtAdd->click();

    EXPECT_FALSE(editAccount(list, QStringLiteral("现金"), QStringLiteral("BANK"), 100));
    EXPECT_EQ(script.texts().last(), duplicate);
    EXPECT_EQ(row("AccountSet", "现金"), QStringLiteral("现金,100,100"));
    // Its own name in other letters is no other account's.
    EXPECT_TRUE(editAccount(list, QStringLiteral("Bank"), QStringLiteral("BANK"), 0));
    // The duplicate check has to pass over the account being edited, and the new spelling has to
    // be stored even though the two names count as equal.
    EXPECT_EQ(row("AccountSet", "BANK"), QStringLiteral("BANK,0,0"));
}

TEST_F(AccountDataTest, AnAccountThatAnythingNamesIsNeitherDeletedNorAClosedMonthsOneEdited)
{
    TFrmAccountData* list = openList();
    ASSERT_NE(list, nullptr);
    addAccount(list, QStringLiteral("现金"), 100);
    // Expects the refusal as the last message and an unchanged balance row. The account is located
    // anew each time because the tables change between calls.
    auto refusedDelete = [&](const QString& message) {
        list->ADOqData.requery();
        ASSERT_TRUE(list->ADOqData.locate("Id", QStringLiteral("现金")));
        script.answer(QMessageBox::Ok);
        list->BtDelete->click();
        EXPECT_EQ(script.texts().last(), message);
        EXPECT_EQ(row("AccountSet", "现金"), QStringLiteral("现金,100,100"));
    };
    // One column at a time names the account, and its table is emptied afterwards, so each refusal
    // is owed to that column alone. A column left out of the delete check would show up under its
    // own trace.
    for (const framework::CodeColumn& c : accountNameColumns()) {
        if (c.table == u"AccountSet") continue;
        SCOPED_TRACE((c.table + u'.' + c.column).toStdString());
        seed(c, QStringLiteral("现金"));
        refusedDelete(QStringLiteral("该帐户还有业务数据!"));
        db().execute("DELETE FROM " + c.table);
    }
    // Month balances are outside accountNameColumns() and have their own messages. They block the
    // edit as well as the delete, while the other references still allow a rename.
    db().execute("INSERT INTO MonBalance (years, months, AccountNo, LastSum) VALUES (2024, 2, '现金', 100)");
    refusedDelete(QStringLiteral("该帐户已经有月结数据!"));
    script.answer(QMessageBox::Ok);
    list->BtEdit->click(); // refused before any dialog
    EXPECT_EQ(script.texts().last(), QStringLiteral("该帐户已经有月结数据,不能修改了!"));
    // Takes away the last thing naming the account, so the delete below gets as far as its
    // question.
    db().execute("DELETE FROM MonBalance");

    // Cancelling the question keeps it; a failure at either statement keeps both rows.
    script.answer(QMessageBox::Cancel);
    list->BtDelete->click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("是否删除此记录？"));
    test::ExpectEveryFailureLeavesNoTrace(
        db(), "delete",
        [&] {
            list->ADOqData.requery();
            list->ADOqData.locate("Id", QStringLiteral("现金"));
            script.answer(QMessageBox::Ok); // the question
            try {
                // Called directly rather than through a click, so that the EAbort reaches this
                // catch without having to cross Qt's signal delivery. Returning false reports the
                // attempt as failed.
                list->BtDeleteClick();
            } catch (const sys::EAbort&) {
                return false;
            }
            return true;
        },
        "删除出错！", 2);
    EXPECT_EQ(row("FirstAccount", "现金"), QString());
    EXPECT_EQ(row("AccountSet", "现金"), QString());
    EXPECT_EQ(list->Lbreco->text(), QStringLiteral("记录数:0"));
}

TEST_F(AccountDataTest, ThePickersAddRunsTheAccountDialogWithTheRightToAddOnTheList)
{
    // The account is put into both tables, as the dialog would store it.
    db().execute("INSERT INTO FirstAccount (Id, BalanceSum) VALUES ('现金', 5)");
    db().execute("INSERT INTO AccountSet (Id, BalanceSum, FirstSum) VALUES ('现金', 5, 5)");
    script.dialog<framework::TFrmFindAccount>([&](framework::TFrmFindAccount& d) {
        EXPECT_TRUE(d.BtAdd->isEnabled());
        // Queued inside the outer handler, because the account dialog opens while the picker is
        // still running and only once its add button is clicked.
        script.dialog<TFrmAccountDataEdit>([&](TFrmAccountDataEdit& e) {
            EXPECT_EQ(e.EditMode, 1);
            field(e, "Id").setAsString(QStringLiteral("现金2"));
            field(e, "BalanceSum").setAsFloat(30);
            e.BtSaveExitClick();
        });
        d.BtAdd->click();
        d.Edit1->setText(QStringLiteral("现"));
        // The new account is found without reopening the picker, so its list must have been read
        // again after the add.
        EXPECT_EQ(test::listed(d.ADOQuery1), QStringList({"现金", "现金2"}));
        // Both search items search by the name, which is the code.
        d.N2->trigger();
        d.Edit1->setText(QStringLiteral("现金2"));
        EXPECT_EQ(test::listed(d.ADOQuery1), QStringList({"现金2"}));
        d.BtConfirmClick();
    });
    framework::TFrmFindAccount picker;
    ui::DialogService::exec(&picker);
    EXPECT_EQ(picker.SelectedId, QStringLiteral("现金2"));
    EXPECT_EQ(row("AccountSet", "现金2"), QStringLiteral("现金2,30,30"));

    // The existing rights row is removed first, leaving the one with ㄨ for RAdd as the only answer
    // for Admin. The right belongs to the list's module FrmAccountData, not to the picker.
    db().execute("DELETE FROM UserModule WHERE UseCode = 'Admin' AND ModuleId = 'FrmAccountData'");
    db().execute("INSERT INTO UserModule (UseCode, ModuleId, RAdd) VALUES ('Admin', 'FrmAccountData', 'ㄨ')");
    script.dialog<framework::TFrmFindAccount>([&](framework::TFrmFindAccount& d) {
        d.BtAdd->click();
        d.BtCancelClick();
    });
    // Has to be queued before exec, since the refusal appears while the handler above is clicking
    // the add button.
    script.answer(QMessageBox::Ok);
    framework::TFrmFindAccount refused;
    ui::DialogService::exec(&refused);
    EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有新增权限!"));
}

TEST_F(AccountDataTest, TheWizardsButtonOpensTheAccountList)
{
    auto* wizard = core::ShowMdiChild<core::TFrmFirstIn>();
    // Turns to the page at index 4, the fifth, before the button is tried.
    wizard->Note1->setCurrentIndex(4);
    ASSERT_TRUE(wizard->BtFirstBankSet->isEnabled());
    wizard->BtFirstBankSet->click();
    bool opened = false;
    // The wizard is an MDI child too, so the windows are searched by type instead of taking the
    // first or the active one.
    for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
        opened = opened || dynamic_cast<TFrmAccountData*>(sub->widget());
    EXPECT_TRUE(opened);
}
