// The library data module: what every routine that needs it does while this program leaves it
// out, and the fake module the library's tests run over (its transactions and the dialect that
// lets the server's statements run on it).

#include "library/data/DmDatabase.h"
#include "library/dialogs/FrmBase.h"
#include "library/dialogs/QvMessageBoxes.h"
#include "library/dialogs/QvMsgdlg.h"
#include "library/controls/QvButton.h"
#include "library/controls/SystemColors.h"
#include "library/data/DbcsText.h"
#include "library/data/QvADODB.h"
#include "library/data/QvADOQuery.h"
#include "library/grids/QvColumn.h"
#include "library/grids/QvDBGrid.h"
#include "library/grids/vgrid/QvDBVGrid.h"
#include "library/layouts/FrmNewMaterial.h"
#include "library/layouts/FrmSelect.h"
#include "library/layouts/FrmSelectItemName.h"
#include "library/layouts/QvRctStr.h"
#include "library/pads/FrmIME.h"
#include "library/pads/QvEdit.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Query.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FakeLibraryModule.h"

#include <QBuffer>
#include <QLabel>
#include <QMainWindow>
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace qv;

namespace
{

// Pins down how the library behaves in two states: with dmDatabase null, and with a
// FakeLibraryModule in its place. For the null state each check function calls one routine on
// prepared data and compares result, data and dialogs afterwards; the first test takes the routine
// names from AbsentModuleTable() and runs the function its map holds under that name. The later
// tests build the fake module locally and run transactions and translated server statements on its
// connections. Checks share globals such as ImeLookupResult and the commit fault, so whoever sets
// one has to clear it again.
void checkGetMsgBox()
{
    TQvMsgdlg& box = TFrmBase::GetMsgBox();
    EXPECT_EQ(&box, &TFrmBase::GetMsgBox()) << "one dialog for the whole library";
    test::DialogScript script;
    // The answer is queued before the question, because the box needs it while QuestionBox is
    // still running. QuestionBox reports Yes as 6.
    script.answer(QMessageBox::Yes);
    EXPECT_EQ(box.QuestionBox(QStringLiteral("保存吗?"), QString(), 1), 6);
}

// The label is a child of the form, so a routine that walks the form's children would reach it.
// Title, text and colour are all set beforehand, and each must come back unchanged.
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
    // Stands for the leftover of an earlier lookup: a lookup that returns false must not overwrite
    // or empty it.
    ImeLookupResult = QStringLiteral("上次");
    EXPECT_FALSE(ShowImeLookup(QStringLiteral("ISName"), QString(), QStringLiteral("hd")));
    EXPECT_EQ(ImeLookupResult, QStringLiteral("上次"));
    EXPECT_TRUE(script.shown().isEmpty());
    // The result is a global, so it is emptied here to keep the leftover out of later checks.
    ImeLookupResult.clear();
}

// NextImeType takes no argument and nothing is read back from it, so the caption of a button named
// BtnIme in a main window is what shows whether it did something.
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
    // The lookup name goes in before the text, since changing the text is what would start the
    // search. An inactive QryIME afterwards shows that no query was opened.
    dialog.LookupName = QStringLiteral("ICName");
    dialog.EdtIME->setText(QStringLiteral("df"));
    EXPECT_FALSE(dialog.QryIME.isActive());
    EXPECT_TRUE(script.shown().isEmpty());
}

// A layout table with one field, open, as the library's dialogs would build it.
std::unique_ptr<TQvRctStr> openTable()
{
    auto t = std::make_unique<TQvRctStr>();
    // The field definition has to exist before CreateTable, and the table has to be open before a
    // caller can append to it.
    t->addFieldDef(QStringLiteral("ItemCode"), db::FieldType::String, 20);
    t->CreateTable();
    t->open();
    return t;
}

// A section and a table name are filled in first, so that the empty values afterwards prove that
// LoadLayout cleared them. The layout code is still taken over: the result is an empty layout
// named BMaterial.
void checkLoadLayout()
{
    TQvRctStr t;
    t.MstSections().Add().FieldName = QStringLiteral("ItemCode");
    t.MstTableName = QStringLiteral("tMaterial");
    t.LoadLayout(QStringLiteral("BMaterial"));
    EXPECT_EQ(t.MstSections().Count(), 0);
    EXPECT_TRUE(t.MstTableName.isEmpty());
    EXPECT_EQ(t.LayoutCode(), QStringLiteral("BMaterial"));
}

void checkSaveLayout()
{
    test::DialogScript script;
    TQvRctStr t;
    EXPECT_NO_THROW(t.SaveLayout(QStringLiteral("BMaterial")));
    EXPECT_TRUE(script.shown().isEmpty());
}

// An empty code is refused with a message, while a real code passes silently. The table stays
// closed in both cases, so a caller cannot take silence as a sign that it is open.
void checkPrepareTable()
{
    test::DialogScript script;
    TQvRctStr t;
    QStringList said;
    script.dialog<TQvMsgdlgForm>([&](TQvMsgdlgForm& f) { said << f.MessageText(); });
    t.PrepareTable(QString(), true);
    EXPECT_EQ(said, QStringList{QStringLiteral("RctStr 不能为空")});
    EXPECT_FALSE(t.isActive());
    t.PrepareTable(QStringLiteral("BMaterial"), true);
    // The script counts over the whole check: the 1 is the message of the first call, so the
    // second call added none.
    EXPECT_EQ(script.shown().size(), 1) << "nothing more for a code";
    EXPECT_FALSE(t.isActive());
}

void checkWriteBack()
{
    auto t = openTable();
    t->MstTableName = QStringLiteral("tMaterial");
    // One posted row gives WriteBack something to write, so its false is not merely the answer for
    // an empty table. The row must still be there afterwards.
    t->append();
    t->fieldByName(QStringLiteral("ItemCode")).setValue(QStringLiteral("A1"));
    t->post();
    EXPECT_FALSE(t->WriteBack(db::Condition(), false));
    EXPECT_EQ(t->recordCount(), 1);
}

void checkApplyLookup()
{
    test::DialogScript script;
    auto t = openTable();
    // The reference is not used after the next Add, so nothing here relies on it surviving a
    // growing section list.
    TMstSection& s = t->MstSections().Add();
    s.FieldName = QStringLiteral("ItemCode");
    s.LookUp = QStringLiteral("tMaterial");
    s.ActionType = QStringLiteral("BMaterial");
    t->MstSections().Add().LookupKey = QStringLiteral("ItemCode");
    t->append();
    // The appended row has no ItemCode yet, so the A1 read back can only come from this call.
    // Without the module the value is stored in the field and the lookup itself is passed over
    // without a message.
    t->ApplyLookup(t->fieldByName(QStringLiteral("ItemCode")), QStringLiteral("A1"));
    EXPECT_EQ(t->fieldByName(QStringLiteral("ItemCode")).asString(), QStringLiteral("A1"));
    EXPECT_TRUE(script.shown().isEmpty());
}

void checkRunFieldLookup()
{
    test::DialogScript script;
    // The table is open but has no sections, which is the case that brings up the message about
    // the missing browse structure. Locals are destroyed in reverse order, so the grid goes before
    // its source and the source before the table.
    auto t = openTable();
    db::DataSource source(t.get());
    TQvDBGrid grid;
    grid.SetDataSource(&source);
    QStringList said;
    script.dialog<TQvMsgdlgForm>([&](TQvMsgdlgForm& f) { said << f.MessageText(); });
    EXPECT_FALSE(RunFieldLookup(&grid));
    EXPECT_EQ(said, QStringList{QStringLiteral("请先设置数据浏览结构!!")});

    // A plain record set is not a layout table: its edit button does nothing.
    TQvMemTable plain;
    plain.addFieldDef(QStringLiteral("Name"), db::FieldType::String, 10);
    plain.open();
    plain.appendRecord({QStringLiteral("x")});
    db::DataSource plainSource(&plain);
    TQvDBGrid plainGrid;
    plainGrid.SetDataSource(&plainSource);
    // Registration comes before the click so that the click has a lookup to reach. The record must
    // come through it unchanged.
    RegisterFieldLookup();
    plainGrid.EditButtonClick();
    QWidget other;
    // A widget that is no grid gets false and no message. The count of 1 below is still the
    // message from the first grid.
    EXPECT_FALSE(RunFieldLookup(&other));
    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_EQ(plain.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("x"));
}

// The value is passed by reference and would carry the choice back, so it starts with a marker
// that has to survive the false result.
void checkShowSelectDialog()
{
    test::DialogScript script;
    QString value = QStringLiteral("kept");
    EXPECT_FALSE(ShowSelectDialog(QStringLiteral("ItemCode"), QStringLiteral("BMaterial"), value));
    EXPECT_EQ(value, QStringLiteral("kept"));
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_TRUE(FrmSelect.isNull());
}

// Differs from the RunFieldLookup check by one section with an action type. With it the lookup no
// longer complains about a missing structure; it returns false silently and leaves FrmSelect null.
void checkFrmSelect()
{
    test::DialogScript script;
    auto t = openTable();
    t->MstSections().Add().FieldName = QStringLiteral("ItemCode");
    t->MstSections()[0].ActionType = QStringLiteral("BMaterial");
    db::DataSource source(t.get());
    TQvDBGrid grid;
    grid.SetDataSource(&source);
    EXPECT_FALSE(RunFieldLookup(&grid));
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_TRUE(FrmSelect.isNull()) << "no dialog was made";
}

void checkSelectItemName()
{
    test::DialogScript script;
    auto t = openTable();
    t->append();
    db::Field& code = t->fieldByName(QStringLiteral("ItemCode"));
    code.setValue(QStringLiteral("A1"));
    // The two calls both return false but treat the code differently: a name leaves A1 in place,
    // an empty name sets the field to null. The keeping case has to run first, because the second
    // call destroys the value it looks at.
    EXPECT_FALSE(SelectItemName(QStringLiteral("螺丝"), QString(), &code));
    EXPECT_EQ(code.asString(), QStringLiteral("A1")) << "nothing searched";
    EXPECT_FALSE(SelectItemName(QString(), QString(), &code));
    EXPECT_TRUE(code.isNull());
    EXPECT_TRUE(script.shown().isEmpty());
}

void checkNewMaterialDialog()
{
    test::DialogScript script;
    // A null first argument and an empty second one must be accepted. The check can only see that
    // no dialog appears.
    NewMaterialDialog(nullptr, QString(), QStringLiteral("螺丝"));
    EXPECT_TRUE(script.shown().isEmpty());
}

void checkRefreshField()
{
    // The query gets a private in-memory database, since there is no module to lend a connection.
    db::Connection c;
    c.open(QStringLiteral(":memory:"), true);
    c.execute(QStringLiteral("CREATE TABLE t (Qty FLOAT)"));
    TQvADOQuery q(&c);
    q.setSql(QStringLiteral("SELECT Qty FROM t"));
    q.open();
    q.DictTableName = QStringLiteral("t");
    // The query is open and has a dictionary table name, so a relabelling has all it needs except
    // the module. The label must stay the plain field name.
    q.SetRefreshField(true);
    EXPECT_EQ(q.fieldByName(QStringLiteral("Qty")).displayLabel(), QStringLiteral("Qty"));
}

void checkCopyTableToSqlServer()
{
    TQvMemTable t;
    t.addFieldDef(QStringLiteral("Code"), db::FieldType::String, 10);
    t.open();
    t.appendRecord({QStringLiteral("A")});
    // False is also what a successful copy returns when a module is present, so this result alone
    // does not tell a caller that nothing was copied.
    EXPECT_FALSE(CopyTableToSqlServer(t, QStringLiteral("tImport")));
}

void checkRunLibraryQuery()
{
    // The 7 is a marker: a return of 0 means no values were delivered, and the variable must be
    // left as it was.
    QVariant values = 7;
    EXPECT_EQ(RunLibraryQuery(QStringLiteral("Select 1"), {}, values, true), 0);
    EXPECT_EQ(values.toInt(), 7);
}

void checkTranslateDbcsText()
{
    // The table holds two bytes per double-byte code, counted from DbcsTableFirstCode, so code
    // B9FA sits at twice its distance from that first code. Only this entry is filled, the rest
    // are blanks. The single byte a is copied as it is.
    QByteArray table(DbcsTableSize, ' ');
    table[2 * (0xB9FA - DbcsTableFirstCode)] = char(0xB0);
    table[2 * (0xB9FA - DbcsTableFirstCode) + 1] = char(0xEA);
    QBuffer buffer(&table);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(TranslateDbcsText(buffer, "a\xB9\xFA"), QByteArray("a\xB0\xEA"));
}

} // namespace

TEST(LibraryDataModule, EveryRoutineOfTheAbsentModuleTableDoesWhatItSays)
{
    // The checks below describe the state without a module, so a module left set by another test
    // must stop this one at once.
    ASSERT_EQ(dmDatabase, nullptr) << "this program never sets the module";
    // Keys have to equal the routine names of the table exactly. A row without a key fails the
    // test, but a key without a row is never run and goes unnoticed.
    const std::map<std::string, void (*)()> checks = {
        {"GetMsgBox", checkGetMsgBox},
        {"LocaliseForm", checkLocaliseForm},
        {"ShowImeLookup", checkShowImeLookup},
        {"NextImeType", checkNextImeType},
        {"TFrmIME.EdtIMEChange", checkImeDialogSearch},
        {"TQvRctStr.LoadLayout", checkLoadLayout},
        {"TQvRctStr.SaveLayout", checkSaveLayout},
        {"TQvRctStr.PrepareTable", checkPrepareTable},
        {"TQvRctStr.WriteBack", checkWriteBack},
        {"TQvRctStr.ApplyLookup", checkApplyLookup},
        {"RunFieldLookup", checkRunFieldLookup},
        {"ShowSelectDialog", checkShowSelectDialog},
        {"TFrmSelect", checkFrmSelect},
        {"SelectItemName", checkSelectItemName},
        {"NewMaterialDialog", checkNewMaterialDialog},
        {"TQvADOQuery.RefreshField", checkRefreshField},
        {"CopyTableToSqlServer", checkCopyTableToSqlServer},
        {"RunLibraryQuery", checkRunLibraryQuery},
        {"TranslateDbcsText", checkTranslateDbcsText},
    };
    for (const AbsentModuleBehaviour& row : AbsentModuleTable()) {
        SCOPED_TRACE(std::string(row.routine) + ": " + row.withoutModule);
        const auto check = checks.find(row.routine);
        // Must be an assertion that ends the test, because the next line would otherwise
        // dereference the end iterator.
        ASSERT_NE(check, checks.end()) << "a routine of the table without its check here";
        check->second();
    }
}

namespace
{

// Counts on the connection that did the inserts, so rows of a transaction still open are included.
int rows(db::Connection& c)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM tWork")).toInt();
}

} // namespace

TEST(LibraryDataModule, StartingATransactionCommitsTheOpenOneFirst)
{
    test::FakeLibraryModule module;
    db::Connection& c = module.BusinessConnection();
    // Created before the first transaction starts, so that no rollback below can take the table
    // away with the rows.
    c.execute(QStringLiteral("CREATE TABLE tWork (Id INTEGER)"));

    EXPECT_FALSE(module.StartLibraryTransaction());
    c.execute(QStringLiteral("INSERT INTO tWork VALUES (1)"));
    EXPECT_FALSE(module.StartLibraryTransaction());
    c.execute(QStringLiteral("INSERT INTO tWork VALUES (2)"));
    // Row 1 belongs to the first transaction and row 2 to the second. The rollback removes only
    // row 2, which leaves a count of 1.
    module.RollbackLibraryTransaction();
    EXPECT_EQ(rows(c), 1) << "the first transaction was committed by the second start";

    // A commit that fails rolls the open transaction back before the new one begins.
    module.StartLibraryTransaction();
    c.execute(QStringLiteral("INSERT INTO tWork VALUES (3)"));
    // The fault hits the commit that StartLibraryTransaction makes for the open transaction. Row 3
    // is therefore rolled back, and the call still ends with a new transaction open.
    db::faults::failCommit();
    module.StartLibraryTransaction();
    // Switched off before the final commit, which has to succeed for row 4 to stay.
    db::faults::reset();
    EXPECT_TRUE(c.inTransaction());
    c.execute(QStringLiteral("INSERT INTO tWork VALUES (4)"));
    module.CommitLibraryTransaction();
    // Lists the ids because a count could not tell which rows survived: 2 went with the explicit
    // rollback, 3 with the failed commit.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT GROUP_CONCAT(Id) FROM tWork")).toString(), QStringLiteral("1,4"));

    EXPECT_NO_THROW(module.RollbackLibraryTransaction()) << "nothing open: nothing to roll back";
    EXPECT_FALSE(module.SysDBConnection().inTransaction()) << "only the business database takes part";
}

TEST(LibraryDataModule, TheServersStatementsRunOnTheFakeModule)
{
    // SQLite has no TOP, so the number moves to a LIMIT at the end of the select it belongs to,
    // before a closing parenthesis or semicolon. In the third case the inner TOP 1 becomes LIMIT 1
    // inside the parentheses, and TOP (3) becomes LIMIT 3 at the very end. Bracketed names get
    // double quotes, string literals stay untouched, and text is a type only in a column
    // definition, not as a column name.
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
    // Remark is left without a value, so its memo type below has to come from the declared column
    // type, which the dialect turned from ntext into LONGTEXT.
    for (const char* code : {"A1", "A2", "B1"})
        b.execute(module.Sql(QStringLiteral("INSERT INTO [tMaterial] ([ItemCode]) VALUES (:c)")),
                  {{QStringLiteral("c"), QString::fromLatin1(code)}});
    db::Query& q = module.QryBusinessTemp();
    // Of A1, A2 and B1 in descending order the limit keeps B1 and A2. A limit applied before the
    // sorting could give other rows.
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
    // The boundary is inclusive: 30 is kept, 29 and 0 become 100, and larger values pass
    // unchanged.
    for (const auto& [stored, effective] : {std::pair{29, 100}, {30, 30}, {0, 100}, {250, 250}}) {
        settings.RowLimit = stored;
        // This call also corrects the stored setting, so RowLimit can only be compared after it.
        EXPECT_EQ(settings.EffectiveRowLimit(), effective) << stored;
        EXPECT_EQ(settings.RowLimit, effective) << "written back";
    }
}
