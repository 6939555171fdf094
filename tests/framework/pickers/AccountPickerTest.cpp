// The account picker "选择帐户": every account by its name, filtered by the beginning of the
// name, and its "增加" that reaches the account dialog only through the hook the money windows
// install.

#include "framework/pickers/uFindAccount.h"
#include "tests/framework/pickers/PickerTesting.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace framework;
using test::listed;

namespace
{

class AccountPickerTest : public ::testing::Test, public test::SessionFixture
{
protected:
    void SetUp() override
    {
        db().execute("INSERT INTO AccountSet (Id, BalanceSum) VALUES ('现金', 100), ('工行', 5), ('现金2', 0), "
                     "('农行', 9)");
    }
    void TearDown() override { TFrmFindAccount::AddAccount = nullptr; }
    // Runs the picker with the caller's text; `inside` acts in it.
    QString pick(const QString& typed, const std::function<void(TFrmFindAccount&)>& inside)
    {
        script.dialog<TFrmFindAccount>(inside);
        TFrmFindAccount picker;
        picker.SelectedId = typed;
        ui::DialogService::exec(&picker);
        return picker.SelectedId;
    }
    test::DialogScript script;
};

} // namespace

TEST_F(AccountPickerTest, AccountsAreListedByNameAndFoundByItsBeginning)
{
    struct Case {
        const char* typed;
        QStringList ids;
    } cases[] = {{"", {"农行", "工行", "现金", "现金2"}}, {"现", {"现金", "现金2"}}, {"现金2", {"现金2"}},
                 {"%", {}}, {"'", {}}};
    for (const Case& c : cases) {
        const QString chosen = pick("工", [&](TFrmFindAccount& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("选择帐户"));
            // The caller's text does not filter the list.
            EXPECT_EQ(listed(d.ADOQuery1).size(), 4);
            d.Edit1->setText(QString::fromUtf8(c.typed));
            EXPECT_EQ(listed(d.ADOQuery1), c.ids) << c.typed;
            d.BtConfirmClick();
        });
        EXPECT_EQ(chosen, c.ids.value(0)) << c.typed;
    }
    EXPECT_EQ(pick("现金", [](TFrmFindAccount& d) { d.BtCancelClick(); }), QString());
}

TEST_F(AccountPickerTest, AddingAnAccountWaitsForTheAccountDialogAndItsRight)
{
    pick("", [](TFrmFindAccount& d) {
        EXPECT_FALSE(d.BtAdd->isEnabled());
        d.BtCancelClick();
    });

    int opened = 0;
    TFrmFindAccount::AddAccount = [&](QWidget*) {
        ++opened;
        db().execute("INSERT INTO AccountSet (Id) VALUES ('建行')");
    };
    pick("", [&](TFrmFindAccount& d) {
        EXPECT_TRUE(d.BtAdd->isEnabled());
        d.BtAdd->click();
        EXPECT_EQ(listed(d.ADOQuery1), QStringList({"农行", "工行", "建行", "现金", "现金2"}));
        d.BtCancelClick();
    });
    EXPECT_EQ(opened, 1);

    db().execute("DELETE FROM UserModule WHERE UseCode = 'Admin' AND ModuleId = 'FrmAccountData'");
    db().execute("INSERT INTO UserModule (UseCode, ModuleId, RAdd) VALUES ('Admin', 'FrmAccountData', 'ㄨ')");
    // The refusal is answered inside the picker, after the picker itself.
    script.dialog<TFrmFindAccount>([&](TFrmFindAccount& d) {
        d.BtAdd->click();
        d.BtCancelClick();
    });
    script.answer(QMessageBox::Ok);
    TFrmFindAccount picker;
    ui::DialogService::exec(&picker);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有新增权限!"));
}
