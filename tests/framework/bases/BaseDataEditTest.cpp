/*
 * Runs a storage edit dialog over a real list and checks what reaches the database when the user
 * saves, moves, cancels or hits a failing write. The sample dialog adds a check before the save
 * and a related update to another table, so a save consists of more than one write. Each test
 * attaches the shared list to DSEdit, picks an edit mode if it needs one, and lets a scripted
 * handler act while exec runs. Faults and message box answers have to be set before the click that
 * meets them.
 */
#include "framework/bases/uBaseDataEdit.h"
#include "platform/db/FaultInjection.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Handlers.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace framework;

namespace {

// A storage dialog as the base-data dialogs are built: a code and a name, a related update
// that rewrites the old code elsewhere.
class TFrmStorageSample : public TFrmBaseDataEdit {
public:
    TFrmStorageSample()
    {
        auto* layout = new QVBoxLayout(Panel1);
        layout->addWidget(&EditCode);
        layout->addWidget(&EditName);
        // The edits are bound to the data source and not to a data set, so a test can attach its
        // list to DSEdit after the dialog is built.
        EditCode.setDataField(&DSEdit, "Id");
        EditName.setDataField(&DSEdit, "Name");
    }
    // Returning false stops the save and leaves the row in its edit state; the navigator obeys
    // this as well as the save buttons.
    bool CheckBeforeSave() override
    {
        if (EditDataSet()->fieldByName("Id").asString().isEmpty()) {
            core::ShowInfo(QStringLiteral("仓库编码必须填写!"));
            return false;
        }
        return true;
    }
    void UpdateRelated() override
    {
        // This touches rows whose StorageNo is 'none'. The failure test inserts one, so a rollback
        // of this write can be seen there: the value must still be 'none' and not 'x'.
        core::DMData()->ADOConnection1.execute("update GoodsStock set StorageNo='x' where StorageNo='none'");
        ++related;
    }
    ui::DBEdit EditCode, EditName;
    int related = 0;
};

class BaseDataEditTest : public ::testing::Test, public test::SessionFixture {
protected:
    // The list is opened before a test adds its rows, so a test that inserts storages by SQL has
    // to requery the list to see them.
    void SetUp() override
    {
        list.setSql("select * from Storage order by Id");
        list.open();
    }
    // Clears a fault that a failed test may have left set, which would otherwise hit the writes of
    // the next test.
    void TearDown() override { db::faults::reset(); }
    // Counts in the database and not in the list, so a row that is still being typed is not
    // included.
    int storages() { return db().scalar("select count(*) from Storage").toInt(); }
    db::Query list{&db()};
    test::DialogScript script;
};

} // namespace

TEST_F(BaseDataEditTest, SaveAndAddThreeTimesLeavesAnEmptyFourthRowThatIsDropped)
{
    script.dialog<TFrmStorageSample>([](TFrmStorageSample& d) {
        // Each pass fills the current row, saves it and is given a new one. After the passes for
        // 01, 02 and 03 the dialog therefore stands on a fourth, untouched row in Insert state.
        for (int i = 1; i <= 3; ++i) {
            d.EditDataSet()->fieldByName("Id").setAsString(QString("0%1").arg(i));
            d.EditDataSet()->fieldByName("Name").setAsString(QStringLiteral("仓库%1").arg(i));
            d.BtSaveAddClick();
        }
        EXPECT_EQ(d.EditDataSet()->state(), db::DataSetState::Insert);
        d.Close(); // Esc or the close box: the typed-nothing row goes
    });
    TFrmStorageSample dialog;
    dialog.DSEdit.setDataSet(&list);
    // Mode 1 starts on a new row and mode 2 edits the current one. A dialog whose mode is not set
    // also starts on a new row, as the failure test shows.
    dialog.EditMode = 1;
    ui::DialogService::exec(&dialog);
    EXPECT_EQ(storages(), 3);
    EXPECT_EQ(list.recordCount(), 3);
    EXPECT_EQ(list.state(), db::DataSetState::Browse);
}

TEST_F(BaseDataEditTest, TheNavigatorSavesBeforeItMovesAndAFailedCheckStays)
{
    db().execute("insert into Storage (Id, Name) values ('01', '一号库'), ('02', '二号库')");
    list.requery();
    script.dialog<TFrmStorageSample>([&](TFrmStorageSample& d) {
        EXPECT_EQ(d.EditDataSet()->state(), db::DataSetState::Edit);
        d.EditDataSet()->fieldByName("Name").setAsString(QStringLiteral("总库"));
        // Moving on saves the new name of 01 first, then puts 02 straight into Edit state, so
        // typing can go on without another click.
        d.DBNavigator1->click(ui::DBNavigator::Next);
        EXPECT_EQ(d.EditDataSet()->fieldByName("Id").asString(), "02");
        EXPECT_EQ(d.EditDataSet()->state(), db::DataSetState::Edit);
        d.EditDataSet()->fieldByName("Id").setAsString("");
        script.answer(QMessageBox::Ok);
        ui::runHandler([&] { d.DBNavigator1->click(ui::DBNavigator::First); });
        EXPECT_EQ(d.EditDataSet()->state(), db::DataSetState::Edit); // stays with the entry
        EXPECT_EQ(d.EditDataSet()->fieldByName("Name").asString(), QStringLiteral("二号库"));
        d.BtCancelExitClick();
    });
    TFrmStorageSample dialog;
    dialog.DSEdit.setDataSet(&list);
    dialog.EditMode = 2;
    ui::DialogService::exec(&dialog);
    // The name saved by the move outlives the cancel, while the blanked code of 02 was never
    // written.
    EXPECT_EQ(db().scalar("select Name from Storage where Id='01'").toString(), QStringLiteral("总库"));
    EXPECT_EQ(db().scalar("select count(*) from Storage where Id='02'").toInt(), 1);
    EXPECT_EQ(script.texts().last(), QStringLiteral("仓库编码必须填写!"));
}

TEST_F(BaseDataEditTest, AFailureAtAnyStepOfTheSaveRollsEverythingBackAndKeepsTheEntries)
{
    db().execute("insert into GoodsStock (GoodsId, StorageNo) values ('G', 'none')");
    // The fault is moved from the first write to the second. When the second fails the first has
    // already run, so zero storages afterwards proves that it was undone.
    for (int step = 1; step <= 2; ++step) {
        script.dialog<TFrmStorageSample>([&](TFrmStorageSample& d) {
            d.EditDataSet()->fieldByName("Id").setAsString("09");
            d.EditDataSet()->fieldByName("Name").setAsString(QStringLiteral("新库"));
            db::faults::failWriteStatement(step);
            script.answer(QMessageBox::Ok);
            ui::runHandler([&] { d.BtSaveExitClick(); });
            EXPECT_TRUE(d.isVisible());
            // The rollback must not cost the user the typed values: the row is still in Insert
            // state and can be saved again or cancelled.
            EXPECT_EQ(d.EditDataSet()->state(), db::DataSetState::Insert);
            EXPECT_EQ(d.EditDataSet()->fieldByName("Name").asString(), QStringLiteral("新库"));
            d.BtCancelExitClick();
        });
        TFrmStorageSample dialog;
        dialog.DSEdit.setDataSet(&list);
        ui::DialogService::exec(&dialog);
        EXPECT_EQ(script.texts().last(), QStringLiteral("存盘失败！")) << step;
        EXPECT_EQ(storages(), 0) << step;
        EXPECT_EQ(db().scalar("select StorageNo from GoodsStock").toString(), "none") << step;
        EXPECT_EQ(list.recordCount(), 0) << step;
    }
    // And the commit itself.
    script.dialog<TFrmStorageSample>([&](TFrmStorageSample& d) {
        d.EditDataSet()->fieldByName("Id").setAsString("09");
        // Here both writes succeed and the commit fails. The fault is spent by the first click, so
        // the second one saves the same row without retyping.
        db::faults::failCommit();
        script.answer(QMessageBox::Ok);
        ui::runHandler([&] { d.BtSaveExitClick(); });
        EXPECT_EQ(d.EditDataSet()->state(), db::DataSetState::Insert);
        d.BtSaveExitClick(); // the second try goes through
    });
    TFrmStorageSample dialog;
    dialog.DSEdit.setDataSet(&list);
    EXPECT_EQ(ui::DialogService::exec(&dialog), QDialog::Accepted);
    EXPECT_EQ(storages(), 1);
    EXPECT_EQ(list.recordCount(), 1);
}
