// The library data module: what every routine that needs it does while this program leaves it
// out, and the fake module the library's tests run over (its transactions and the dialect that
// lets the server's statements run on it).

#include "library/data/DmDatabase.h"
#include "library/dialogs/FrmBase.h"
#include "library/dialogs/QvMessageBoxes.h"
#include "library/dialogs/QvMsgdlg.h"
#include "library/controls/QvButton.h"
#include "library/controls/SystemColors.h"
#include "library/pads/FrmIME.h"
#include "library/pads/QvEdit.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Query.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FakeLibraryModule.h"

#include <QLabel>
#include <QMainWindow>
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace qv;

namespace
{

void checkGetMsgBox()
{
    TQvMsgdlg& box = TFrmBase::GetMsgBox();
    EXPECT_EQ(&box, &TFrmBase::GetMsgBox()) << "one dialog for the whole library";
    test::DialogScript script;
    script.answer(QMessageBox::Yes);
    EXPECT_EQ(box.QuestionBox(QStringLiteral("保存吗?"), QString(), 1), 6);
}

void checkLocaliseForm()
{
    test::DialogScript script;
    QWidget form;
    form.setWindowTitle(QStringLiteral("选择"));
    auto* label = new QLabel(QStringLiteral("名称"), &form);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, clr::Green);
    label->setPalette(p);
    LocaliseForm(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("选择"));
    EXPECT_EQ(label->text(), QStringLiteral("名称"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), clr::Green);
    EXPECT_TRUE(script.shown().isEmpty()) << "no message of its own";
}

void checkShowImeLookup()
{
    test::DialogScript script;
    ImeLookupResult = QStringLiteral("上次");
    EXPECT_FALSE(ShowImeLookup(QStringLiteral("ISName"), QString(), QStringLiteral("hd")));
    EXPECT_EQ(ImeLookupResult, QStringLiteral("上次"));
    EXPECT_TRUE(script.shown().isEmpty());
    ImeLookupResult.clear();
}

void checkNextImeType()
{
    QMainWindow main;
    auto* button = new TQvButton(&main);
    button->setObjectName(QStringLiteral("BtnIme"));
    button->SetCaption(QStringLiteral("拼音"));
    NextImeType();
    EXPECT_EQ(button->Caption(), QStringLiteral("拼音"));
}

void checkImeDialogSearch()
{
    test::DialogScript script;
    TFrmIME dialog;
    dialog.LookupName = QStringLiteral("ICName");
    dialog.EdtIME->setText(QStringLiteral("df"));
    EXPECT_FALSE(dialog.QryIME.isActive());
    EXPECT_TRUE(script.shown().isEmpty());
}

} // namespace

TEST(LibraryDataModule, EveryRoutineOfTheAbsentModuleTableDoesWhatItSays)
{
    ASSERT_EQ(dmDatabase, nullptr) << "this program never sets the module";
    const std::map<std::string, void (*)()> checks = {
        {"GetMsgBox", checkGetMsgBox},
        {"LocaliseForm", checkLocaliseForm},
        {"ShowImeLookup", checkShowImeLookup},
        {"NextImeType", checkNextImeType},
        {"TFrmIME.EdtIMEChange", checkImeDialogSearch},
    };
    for (const AbsentModuleBehaviour& row : AbsentModuleTable()) {
        SCOPED_TRACE(std::string(row.routine) + ": " + row.withoutModule);
        const auto check = checks.find(row.routine);
        ASSERT_NE(check, checks.end()) << "a routine of the table without its check here";
        check->second();
    }
}

namespace
{

int rows(db::Connection& c)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM tWork")).toInt();
}

} // namespace

TEST(LibraryDataModule, StartingATransactionCommitsTheOpenOneFirst)
{
    test::FakeLibraryModule module;
    db::Connection& c = module.BusinessConnection();
    c.execute(QStringLiteral("CREATE TABLE tWork (Id INTEGER)"));

    EXPECT_FALSE(module.StartLibraryTransaction());
    c.execute(QStringLiteral("INSERT INTO tWork VALUES (1)"));
    EXPECT_FALSE(module.StartLibraryTransaction());
    c.execute(QStringLiteral("INSERT INTO tWork VALUES (2)"));
    module.RollbackLibraryTransaction();
    EXPECT_EQ(rows(c), 1) << "the first transaction was committed by the second start";

    // A commit that fails rolls the open transaction back before the new one begins.
    module.StartLibraryTransaction();
    c.execute(QStringLiteral("INSERT INTO tWork VALUES (3)"));
    db::faults::failCommit();
    module.StartLibraryTransaction();
    db::faults::reset();
    EXPECT_TRUE(c.inTransaction());
    c.execute(QStringLiteral("INSERT INTO tWork VALUES (4)"));
    module.CommitLibraryTransaction();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT GROUP_CONCAT(Id) FROM tWork")).toString(), QStringLiteral("1,4"));

    EXPECT_NO_THROW(module.RollbackLibraryTransaction()) << "nothing open: nothing to roll back";
    EXPECT_FALSE(module.SysDBConnection().inTransaction()) << "only the business database takes part";
}

TEST(LibraryDataModule, TheServersStatementsRunOnTheFakeModule)
{
    struct Case {
        const char* server;
        const char* sqlite;
    } cases[] = {
        {"Select Top 0 * from [tMaterial]", "Select * from \"tMaterial\" LIMIT 0"},
        {"SELECT DISTINCT TOP 200 ItemCode FROM tMaterial WHERE ItemName LIKE :n ORDER BY ItemCode;",
         "SELECT DISTINCT ItemCode FROM tMaterial WHERE ItemName LIKE :n ORDER BY ItemCode LIMIT 200;"},
        {"select top (3) a from t where b in (select top 1 c from u order by c) order by a",
         "select a from t where b in (select c from u order by c LIMIT 1) order by a LIMIT 3"},
        {"SELECT [Item Name] FROM t WHERE x = '[not a name] TOP 5'",
         "SELECT \"Item Name\" FROM t WHERE x = '[not a name] TOP 5'"},
        {"SELECT 'it''s [x]' FROM [t]", "SELECT 'it''s [x]' FROM \"t\""},
        {"CREATE TABLE [tWork] ([Memo] ntext, Note varchar(max), Code nvarchar(20), Text2 text)",
         "CREATE TABLE \"tWork\" (\"Memo\" LONGTEXT, Note LONGTEXT, Code nvarchar(20), Text2 LONGTEXT)"},
        {"SELECT Text FROM t", "SELECT Text FROM t"},
    };
    const test::SqliteLibraryDialect dialect;
    for (const Case& c : cases)
        EXPECT_EQ(dialect.Statement(QString::fromUtf8(c.server)).toStdString(), c.sqlite);

    test::FakeLibraryModule module;
    db::Connection& b = module.BusinessConnection();
    b.execute(module.Sql(QStringLiteral("CREATE TABLE [tMaterial] ([ItemCode] nvarchar(20), [Remark] ntext)")));
    for (const char* code : {"A1", "A2", "B1"})
        b.execute(module.Sql(QStringLiteral("INSERT INTO [tMaterial] ([ItemCode]) VALUES (:c)")),
                  {{QStringLiteral("c"), QString::fromLatin1(code)}});
    db::Query& q = module.QryBusinessTemp();
    q.setSql(module.Sql(QStringLiteral("Select Top 2 [ItemCode], [Remark] from [tMaterial] order by [ItemCode] desc")));
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName(QStringLiteral("ItemCode")).asString(), QStringLiteral("B1"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("Remark")).dataType(), db::FieldType::Memo) << "the server's long text is a memo";
    q.close();
}

TEST(LibraryDataModule, ARowLimitBelowThirtyIsReplacedByAHundred)
{
    TQvSysControl settings;
    for (const auto& [stored, effective] : {std::pair{29, 100}, {30, 30}, {0, 100}, {250, 250}}) {
        settings.RowLimit = stored;
        EXPECT_EQ(settings.EffectiveRowLimit(), effective) << stored;
        EXPECT_EQ(settings.RowLimit, effective) << "written back";
    }
}
