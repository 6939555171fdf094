// The layout-driven table over the fake library module: section names, statements, defaults,
// line numbers, the lookup cascade, the write-back transaction, the layout stream; and the
// selection dialog's conditions, menu and placement.

#include "library/controls/QvButton.h"
#include "library/controls/QvPanel.h"
#include "library/data/QvStream.h"
#include "library/dialogs/LibraryFiles.h"
#include "library/grids/QvColumn.h"
#include "library/grids/QvDBGrid.h"
#include "library/layouts/FrmSelect.h"
#include "library/layouts/QvRctStr.h"
#include "library/pads/QvEdit.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Query.h"
#include "tests/library/layouts/LayoutTestSupport.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FakeLibraryModule.h"
#include "tests/support/TestInstallation.h"

#include <QDate>
#include <QMenu>
#include <QStackedWidget>
#include <gtest/gtest.h>

using namespace qv;
using namespace layouttest;

// Exercises the layout-driven table TQvRctStr and the selection dialog TFrmSelect built on stored
// layouts. The table tests add sections first, then define the matching fields and open the table,
// and after that append records and call lookups or the write-back. The dialog tests store a
// layout under a code in the module's system database, and the dialog is then created with that
// code. Tests that reach the database create a LayoutModule first, and its few item rows determine
// the expected codes, names and counts.
TEST(LayoutTable, SectionNamesAndStatements)
{
    TMstSection s;
    // The name splits at "as": the alias is what follows it, and the column is what precedes it,
    // with its trailing blank kept.
    s.FieldName = QStringLiteral("a.Code as ItemCode");
    EXPECT_EQ(s.AliasName(), QStringLiteral("ItemCode"));
    EXPECT_EQ(s.ColumnName(), QStringLiteral("a.Code "));
    s.FieldName = QStringLiteral("Name");
    // A lookup in the form table[column] takes over the column name, so CName wins over the
    // section's own Name. Without brackets, as in the next step, the section's field name is used
    // again.
    s.LookUp = QStringLiteral("tClient[CName]");
    EXPECT_EQ(s.ColumnName(), QStringLiteral("CName"));
    EXPECT_EQ(s.LookupTable(), QStringLiteral("tClient"));
    s.LookUp = QStringLiteral("tClient");
    EXPECT_EQ(s.ColumnName(), QStringLiteral("Name"));

    TQvRctStr t;
    addSection(t, QStringLiteral("a.Code as ItemCode"));
    addSection(t, QStringLiteral("Qty"));
    // Sections are found by alias and regardless of case. "Code" gives -1 because it occurs only
    // in the expression before "as", not as an alias.
    EXPECT_EQ(IndexOfMstSection(t.MstSections(), QStringLiteral("itemcode")), 0);
    EXPECT_EQ(IndexOfMstSection(t.MstSections(), QStringLiteral("QTY")), 1);
    EXPECT_EQ(IndexOfMstSection(t.MstSections(), QStringLiteral("Code")), -1);

    // Results are compared character by character, so the doubled blanks after the inserted parts
    // belong to the expectation. Without a where clause, " Where " and the condition are added at
    // the end; with one, the condition goes in front of the existing test, joined by "and". The
    // Top part goes right after Select.
    struct Case {
        const char* sql;
        const char* condition;
        const char* top;
        const char* result;
    } cases[] = {
        {"Select * from tMaterial", "", "", "Select * from tMaterial"},
        {"Select * from tMaterial", "", "Top 100", "Select Top 100  * from tMaterial"},
        {"Select * from tMaterial", "x = :w0", "", "Select * from tMaterial Where x = :w0"},
        {"Select * from tMaterial where Stop = 0", "x = :w0", "Top 5",
         "Select Top 5  * from tMaterial where x = :w0 and  Stop = 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatementWithCondition(QString::fromLatin1(c.sql), QString::fromLatin1(c.condition),
                                         QString::fromLatin1(c.top)),
                  QString::fromLatin1(c.result));
}

TEST(LayoutTable, NewRecordsTakeTheirDefaultsAndLinesAreRenumbered)
{
    TQvRctStr t;
    // Defaults are texts in the layout's own notation: a quoted literal, a bare number, or 系统时间
    // for the current time. Checked has none on purpose, yet a new record must not leave that
    // Boolean null.
    addSection(t, QStringLiteral("Done")).DefaultValue = QStringLiteral("'True'");
    addSection(t, QStringLiteral("Stop")).DefaultValue = QStringLiteral("0");
    addSection(t, QStringLiteral("Checked"));
    addSection(t, QStringLiteral("Day")).DefaultValue = QStringLiteral("系统时间");
    // Blanks around the quotes and the quotes themselves have to go: " '个' " ends up as 个, both in
    // the field and in the text given to the handler.
    addSection(t, QStringLiteral("Unit")).DefaultValue = QStringLiteral(" '个' ");
    defineTable(t, {{"Done", db::FieldType::Boolean}, {"Stop", db::FieldType::Boolean},
                    {"Checked", db::FieldType::Boolean}, {"Day", db::FieldType::DateTime},
                    {"Unit", db::FieldType::String}, {"ItemIndex", db::FieldType::Integer}});
    QStringList handled;
    // Logs each text and stores it in the field itself, so the test sees both that the handler was
    // called and with what.
    t.fieldByName(QStringLiteral("Unit")).onSetText = [&](db::Field& f, const QString& text) {
        handled << text;
        f.setValue(text);
    };
    // Names the field that holds the line number; it has to be set before the first append for
    // that record to be numbered.
    t.ItemField = QStringLiteral("ItemIndex");
    t.append();
    EXPECT_TRUE(t.fieldByName(QStringLiteral("Done")).asBoolean());
    EXPECT_FALSE(t.fieldByName(QStringLiteral("Stop")).asBoolean());
    EXPECT_FALSE(t.fieldByName(QStringLiteral("Checked")).isNull());
    EXPECT_EQ(t.fieldByName(QStringLiteral("Day")).asDateTime().date(), QDate::currentDate());
    EXPECT_EQ(t.fieldByName(QStringLiteral("Unit")).asString(), QStringLiteral("个"));
    EXPECT_EQ(handled, QStringList{QStringLiteral("个")}) << "the text handler starts the cascade";
    // The number is already there before the post.
    EXPECT_EQ(t.fieldByName(QStringLiteral("ItemIndex")).asInteger(), 1);
    t.post();
    for (int i = 0; i < 3; ++i) {
        t.append();
        t.post();
    }
    EXPECT_EQ(values(t, QStringLiteral("ItemIndex")), QStringList({"1", "2", "3", "4"}));
    // Removing a record from among the others would leave a gap in the numbers; the lines that
    // remain have to run 1, 2, 3 again.
    t.setRecNo(2);
    t.deleteRecord();
    EXPECT_EQ(values(t, QStringLiteral("ItemIndex")), QStringList({"1", "2", "3"}));
}

TEST(LayoutTable, TheLayoutStreamRoundTripsAndRenamesAndAsksBeforeWriting)
{
    TQvRctStr source;
    source.Name = QStringLiteral("Layout1");
    TMstSection& s = addSection(source, QStringLiteral("a.Code as ItemCode"));
    // Filled before the next section is added (adding moves the sections).
    s.CFieldName = QStringLiteral("编号");
    // These values differ from those of a plain section, so they can only be right after reading
    // if they were streamed. The Qty section keeps its CanNull, which shows that the settings are
    // held per section.
    s.CanNull = false;
    s.displaySize = 80;
    s.ActionType = QStringLiteral("BMaterial");
    addSection(source, QStringLiteral("Qty")).IsReadOnly = true;
    TFindsection& f = source.FindSections().Add();
    f.FieldName = QStringLiteral("ItemName");
    f.OperateChar = QStringLiteral("包含于");
    source.MstTableName = QStringLiteral("tMaterial");
    source.SQLMstSQL = QStringLiteral("Select * from tMaterial");
    source.ItemField = QStringLiteral("ItemIndex");

    // The writer has no owner; what it writes is just the component added to it by hand.
    TQvStream writer(nullptr);
    writer.AddComponent(&source);
    const QByteArray data = writer.WriteComponents();
    // The stream opens with the signature TPF0.
    EXPECT_TRUE(data.startsWith("TPF0"));

    // The owner already uses the streamed name: the component takes the class name with 1.
    TQvComponentOwner owner;
    // The same bytes are read twice into one owner: the first copy keeps Layout1, and the second
    // meets that name and becomes QvRctStr1.
    TQvStream reader(&owner);
    reader.ReadComponents(data);
    reader.ReadComponents(data);
    // An ASSERT and not an EXPECT, because the lines below index both components.
    ASSERT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.Component(0)->Name, QStringLiteral("Layout1"));
    EXPECT_EQ(owner.Component(1)->Name, QStringLiteral("QvRctStr1"));
    // The owner hands out the base type; the cast also proves that the reader created the right
    // class from the stream.
    auto* read = dynamic_cast<TQvRctStr*>(owner.Component(1));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->MstSections().Count(), 2);
    EXPECT_EQ(read->MstSections()[0].FieldName, QStringLiteral("a.Code as ItemCode"));
    EXPECT_EQ(read->MstSections()[0].CFieldName, QStringLiteral("编号"));
    EXPECT_FALSE(read->MstSections()[0].CanNull);
    EXPECT_EQ(read->MstSections()[0].displaySize, 80);
    EXPECT_TRUE(read->MstSections()[1].IsReadOnly);
    EXPECT_TRUE(read->MstSections()[1].CanNull);
    EXPECT_EQ(read->FindSections()[0].OperateChar, QStringLiteral("包含于"));
    EXPECT_EQ(read->MstSQL(), source.SQLMstSQL);
    EXPECT_EQ(read->ItemField, QStringLiteral("ItemIndex"));

    // A refused component is not written, but it is still reported as handled.
    QStringList written;
    // The writer still holds the source component, so this second run would write it again if the
    // hook did not refuse it.
    writer.OnWritingComponent = [](TQvStream&, TQvStreamComponent*, bool& allow) { allow = false; };
    writer.OnWriteComponent = [&](TQvStream&, TQvStreamComponent* c) { written << c->Name; };
    // With its only component refused, the output is a single zero byte.
    EXPECT_EQ(writer.WriteComponents(), QByteArray(1, '\0'));
    EXPECT_EQ(written, QStringList{QStringLiteral("Layout1")});

    // Cutting the data in half makes the reader throw partway through a component. The count after
    // it must still be 2, so a component may join the owner only once it has been read completely.
    EXPECT_ANY_THROW(TQvStream(&owner).ReadComponents(data.left(data.size() / 2))) << "a damaged stream";
    EXPECT_EQ(owner.ComponentCount(), 2) << "nothing half-read joins the owner";
}

namespace
{

// Lines of a bill: ItemCode with the item table as lookup, ItemName and Unit depending on it.
void billLayout(TQvRctStr& t)
{
    // The reference is used up before the next addSection call, since adding a section can move
    // the ones already there.
    TMstSection& code = addSection(t, QStringLiteral("ItemCode"));
    code.TableName = QStringLiteral("tBillDlt");
    // No column in brackets, so the lookup compares with the column named like the field itself,
    // ItemCode.
    code.LookUp = QStringLiteral("tMaterial");
    code.ActionType = QStringLiteral("BMaterial");
    // LookupKey ties a field to the section whose lookup fills it. ItemName gives only the key and
    // takes the column of its own name, while Unit names its column in brackets.
    addSection(t, QStringLiteral("ItemName")).LookupKey = QStringLiteral("ItemCode");
    addSection(t, QStringLiteral("Unit")).LookupKey = QStringLiteral("ItemCode[Unit]");
    addSection(t, QStringLiteral("Qty"));
    // The table that the write-back fills; the statement below it lists the same four fields that
    // the tests define.
    t.MstTableName = QStringLiteral("tBillDlt");
    t.SQLMstSQL = QStringLiteral("Select ItemCode, ItemName, Unit, Qty from tBillDlt");
}

} // namespace

TEST(LayoutTable, TheLookupCascadeFillsTheDependentFields)
{
    // Has to exist before the lookups run, since they search its tMaterial rows.
    LayoutModule module;
    TQvRctStr t;
    billLayout(t);
    defineTable(t, {{"ItemCode", db::FieldType::String}, {"ItemName", db::FieldType::String},
                    {"Unit", db::FieldType::String}, {"Qty", db::FieldType::Float}});
    t.append();
    db::Field& code = t.fieldByName(QStringLiteral("ItemCode"));
    // The leading blank is ignored for the search, so A1 is found, but the code field keeps the
    // text as entered, " A1".
    t.ApplyLookup(code, QStringLiteral(" A1"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("ItemName")).asString(), QStringLiteral("螺丝"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Unit")).asString(), QStringLiteral("个"));
    EXPECT_EQ(code.asString(), QStringLiteral(" A1"));

    // Not found in a field that is not one of the code fields: the dependents are emptied.
    TQvRctStr other;
    // The key is called Code here, so the lookup has to name the column to search, ItemCode, in
    // brackets.
    TMstSection& key = addSection(other, QStringLiteral("Code"));
    key.LookUp = QStringLiteral("tMaterial[ItemCode]");
    key.ActionType = QStringLiteral("BMaterial");
    addSection(other, QStringLiteral("ItemName")).LookupKey = QStringLiteral("Code");
    addSection(other, QStringLiteral("Unit")).LookupKey = QStringLiteral("Code[Unit]");
    defineTable(other, {{"Code", db::FieldType::String}, {"ItemName", db::FieldType::String},
                        {"Unit", db::FieldType::String}});
    other.append();
    // Fills the dependents first; otherwise the nulls after the failed lookup would prove nothing.
    other.ApplyLookup(other.fieldByName(QStringLiteral("Code")), QStringLiteral("A1"));
    EXPECT_EQ(other.fieldByName(QStringLiteral("Unit")).asString(), QStringLiteral("个"));
    // ZZ is no item code: the typed text stays in the key field while the values left from A1 are
    // removed.
    other.ApplyLookup(other.fieldByName(QStringLiteral("Code")), QStringLiteral("ZZ"));
    EXPECT_TRUE(other.fieldByName(QStringLiteral("ItemName")).isNull());
    EXPECT_TRUE(other.fieldByName(QStringLiteral("Unit")).isNull());
    EXPECT_EQ(other.fieldByName(QStringLiteral("Code")).asString(), QStringLiteral("ZZ"));

    // A numeric field takes the text and nothing else.
    t.ApplyLookup(t.fieldByName(QStringLiteral("Qty")), QStringLiteral("3"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Qty")).asFloat(), 3.0);

    // A layout name from outside the schema never reaches a statement.
    t.MstSections()[0].LookUp = QStringLiteral("tMaterial; DROP TABLE tMaterial");
    // The sections can be changed while the table is open, and the next lookup already uses the
    // new name.
    EXPECT_ANY_THROW(t.ApplyLookup(code, QStringLiteral("A1")));
    // The exception alone could also come from a statement that had already run in part, so the
    // table itself is checked.
    EXPECT_TRUE(module.BusinessConnection().tableExists(QStringLiteral("tMaterial")));
}

TEST(LayoutTable, AnUnknownItemCodeAsksForTheItemByName)
{
    LayoutModule module;
    TQvRctStr t;
    billLayout(t);
    defineTable(t, {{"ItemCode", db::FieldType::String}, {"ItemName", db::FieldType::String},
                    {"Unit", db::FieldType::String}, {"Qty", db::FieldType::Float}});
    t.OnQvSetText = nullptr;
    t.append();
    db::Field& code = t.fieldByName(QStringLiteral("ItemCode"));
    // One item whose name holds the text: its code is taken without a dialog.
    test::DialogScript script;
    // 螺 is no item code, but it is part of one name, 螺丝, so the search by name ends at A1. A
    // second item with this character in LayoutModule would bring up the dialog and break the
    // test.
    t.ApplyLookup(code, QStringLiteral("螺"));
    EXPECT_EQ(code.asString(), QStringLiteral("A1"));
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST(LayoutTable, WriteBackIsOneTransaction)
{
    LayoutModule module;
    TQvRctStr t;
    billLayout(t);
    defineTable(t, {{"ItemCode", db::FieldType::String}, {"ItemName", db::FieldType::String},
                    {"Unit", db::FieldType::String}, {"Qty", db::FieldType::Float}});
    // Three lines to write, which together with the removal of the old line sets the number of
    // write statements below.
    for (const char* c : {"A1", "ab", "abc"}) {
        t.append();
        t.fieldByName(QStringLiteral("ItemCode")).setValue(QString::fromLatin1(c));
        t.fieldByName(QStringLiteral("Qty")).setValue(2);
        t.post();
    }
    db::Connection& b = module.BusinessConnection();
    // The line already stored, with Unit y, so that the condition below selects it for
    // replacement.
    b.execute(QStringLiteral("INSERT INTO tBillDlt VALUES ('old', 'x', 'y', 1)"));
    const db::Condition all = db::Condition::equals(QStringLiteral("Unit"), QStringLiteral("y"));
    // Each round makes a different write statement fail, first to fourth: one to delete the old
    // line and three to insert the new ones. After every failure the old line must be back and
    // alone, so the count is 1, and no transaction may stay open.
    for (int step = 1; step <= 4; ++step) {
        db::faults::failWriteStatement(step);
        EXPECT_FALSE(t.WriteBack(all, false)) << step;
        // The fault is lifted at once, so it cannot reach beyond the write-back it was meant for.
        db::faults::reset();
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM tBillDlt")).toInt(), 1) << step;
        EXPECT_FALSE(b.inTransaction());
    }
    // Moves off the last line; the write-back goes through the records and has to return to this
    // one.
    t.setRecNo(2);
    EXPECT_TRUE(t.WriteBack(all, false));
    EXPECT_EQ(t.recNo(), 2) << "the current record is kept";
    // The old line is gone and the three new ones are in: 1 - 1 + 3 = 3.
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM tBillDlt")).toInt(), 3);
}

TEST(SelectionDialog, ConditionsAreBoundWithTheirOperators)
{
    LayoutModule module;
    TQvRctStr layout;
    layout.MstTableName = QStringLiteral("tMaterial");
    layout.SQLMstSQL = QStringLiteral("Select ItemCode, ItemName, Model, Unit, Price, Stop from tMaterial");
    for (const char* f : {"ItemCode", "ItemName", "Model", "Unit", "Price", "Stop"})
        addSection(layout, QString::fromLatin1(f)).CFieldName = QString::fromLatin1(f);
    // The dialogs below are created by this code, so the layout has to be stored before the first
    // of them.
    module.storeLayout(QStringLiteral("BMaterial"), layout);

    // The expected codes follow from the module's rows: codes A1, ab, abc, cab with prices 1.5, 2,
    // 3, 4, and only ab stopped. "Price 大于 2" thus leaves abc and cab. An operator the dialog does
    // not know, 像, adds no restriction and returns all four. The percent sign in the last case is
    // searched as a plain character, which no name contains, so nothing is found.
    struct Case {
        const char* field;
        const char* type;
        const char* op;
        const char* value;
        const char* codes;
    } cases[] = {
        {"ItemCode", "Varchar", "前几位字符为", "ab", "ab,abc"},
        {"ItemCode", "Varchar", "后几位字符为", "ab", "ab,cab"},
        {"ItemCode", "Varchar", "包含于", "ab", "ab,abc,cab"},
        {"ItemCode", "Varchar", "等于", "ab", "ab"},
        {"ItemCode", "Varchar", "不等于", "ab", "A1,abc,cab"},
        {"Price", "Money", "大于", "2", "abc,cab"},
        {"Price", "Money", "小于等于", "2", "A1,ab"},
        {"Price", "Money", "大于等于", "3", "abc,cab"},
        {"Price", "Money", "小于", "2", "A1"},
        {"Stop", "Boolean", "等于", "是", "ab"},
        {"Stop", "Boolean", "等于", "否", "A1,abc,cab"},
        {"ItemCode", "Varchar", "像", "ab", "A1,ab,abc,cab"},
        {"ItemName", "Varchar", "包含于", "%", ""},
    };
    for (const Case& c : cases) {
        // Names the operator and value in a failure message, since all cases share the same
        // checks.
        SCOPED_TRACE(std::string(c.op) + " " + c.value);
        // A new dialog for each case, so no condition is carried over from the one before.
        TFrmSelect dialog(nullptr, nullptr, QStringLiteral("BMaterial"));
        dialog.MMTCondition.LoadLayout(QStringLiteral("BMaterial"));
        dialog.MMTCondition.append();
        // One condition as pairs of field name and value; the table name is the same for all
        // cases.
        const std::pair<const char*, const char*> row[] = {{"FieldName", c.field}, {"TableName", "tMaterial"},
                                                           {"FieldType", c.type},   {"OperateChar", c.op},
                                                           {"FieldValue", c.value}};
        for (const auto& [name, value] : row)
            dialog.MMTCondition.fieldByName(QString::fromLatin1(name)).setValue(QString::fromUtf8(value));
        dialog.MMTCondition.post();
        // Stands for the user's click on Next: it runs the search with the posted condition and
        // moves on to the results, mode 2.
        dialog.BtnNextClick();
        EXPECT_EQ(dialog.Mode(), 2);
        // Sorted so that the joined codes do not depend on the order in which the database returns
        // the rows.
        dialog.TblSelect.setSort(QStringLiteral("ItemCode"));
        EXPECT_EQ(values(dialog.TblSelect, QStringLiteral("ItemCode")).join(u','), QString::fromLatin1(c.codes));
    }

    // A name the schema does not know never reaches the statement.
    TFrmSelect dialog(nullptr, nullptr, QStringLiteral("BMaterial"));
    dialog.MMTCondition.append();
    // The field name is text in the condition table and can hold anything, here a whole
    // expression. Building the condition has to throw before a statement is made from it.
    dialog.MMTCondition.fieldByName(QStringLiteral("FieldName")).setValue(QStringLiteral("1=1 or ItemCode"));
    dialog.MMTCondition.fieldByName(QStringLiteral("TableName")).setValue(QStringLiteral("tMaterial"));
    dialog.MMTCondition.fieldByName(QStringLiteral("FieldValue")).setValue(QStringLiteral("x"));
    dialog.MMTCondition.post();
    EXPECT_ANY_THROW(dialog.SearchCondition());
}

TEST(SelectionDialog, ResultsMenuPlacementAndTheCallingField)
{
    test::TestInstallation inst;
    // The placement is saved in a file under the program folder, so the folder is pointed at the
    // test installation before any dialog is created.
    SetProgramFolder(inst.folder());
    LayoutModule module;
    TQvRctStr layout;
    layout.SQLMstSQL = QStringLiteral("Select * from tWide");
    QStringList columns;
    // 31 columns and the Name section below give 32 menu entries, enough for two column breaks.
    for (int i = 1; i <= 31; ++i) {
        columns << QStringLiteral("C%1 VARCHAR(10)").arg(i);
        addSection(layout, QStringLiteral("C%1").arg(i)).CFieldName = QStringLiteral("列%1").arg(i);
    }
    addSection(layout, QStringLiteral("Name")).CFieldName = QStringLiteral("姓名");
    module.BusinessConnection().execute(QStringLiteral("CREATE TABLE tWide (%1, Name VARCHAR(10))").arg(columns.join(u',')));
    // Only C1 and Name are filled; the search and the value handed back need no more.
    module.BusinessConnection().execute(QStringLiteral("INSERT INTO tWide (C1, Name) VALUES ('W01', '张三'), ('W02', '李四')"));
    module.storeLayout(QStringLiteral("BWorker"), layout);

    // The calling field: a worker's code is replaced by the worker's name.
    TQvRctStr lines;
    // The action type is the code of the stored layout and links this field to the worker
    // selection.
    addSection(lines, QStringLiteral("C1")).ActionType = QStringLiteral("BWorker");
    defineTable(lines, {{"C1", db::FieldType::String}});
    lines.append();
    db::DataSource source(&lines);
    TQvDBGrid grid;
    grid.SetDataSource(&source);

    test::DialogScript script;
    auto* dialog = new TFrmSelect(&grid, &lines, QStringLiteral("BWorker"));
    // Accepting closes the dialog, and deletion on close would free it while the unique_ptr below
    // still owns it, so the object would be deleted twice.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TFrmSelect> owner(dialog);
    // Called directly, because the dialog is never executed here and the page is chosen in this
    // step.
    dialog->FormShow();
    EXPECT_EQ(dialog->Notebook->currentWidget(), dialog->PageFind) << "no conditions: straight to the results";
    EXPECT_FALSE(dialog->BtnPre->isVisibleTo(dialog));
    const QList<QAction*> items = dialog->Menu->actions();
    ASSERT_EQ(items.size(), 32);
    // Indexes count from 0, so the breaks sit on the 16th and the 31st entry: each menu column
    // holds 15, and the last two entries stand in a third.
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->property("menuBreak").toBool(), i == 15 || i == 30) << "item " << i + 1;

    // Typing is the search itself: the small w finds W02, the table moves to that row, and the
    // panel shows the code found.
    dialog->EdtFind->setText(QStringLiteral("w02"));
    EXPECT_EQ(dialog->SearchField(), QStringLiteral("C1"));
    EXPECT_EQ(dialog->TblSelect.fieldByName(QStringLiteral("C1")).asString(), QStringLiteral("W02"));
    EXPECT_EQ(dialog->PnlFound->Caption(), QStringLiteral("[W02]"));
    dialog->EdtFind->setText(QStringLiteral("X"));
    EXPECT_TRUE(dialog->PnlFound->Caption().isEmpty());
    // The failed search for X is followed by a good one, so that the row taken by OK is certainly
    // that of W02.
    dialog->EdtFind->setText(QStringLiteral("W02"));
    dialog->BtnOkClick();
    // The field C1 receives 李四, the Name of the row, and not the code W02 that was searched for.
    EXPECT_EQ(lines.fieldByName(QStringLiteral("C1")).asString(), QStringLiteral("李四"));

    // Placement: written under the code and read back by the next dialog.
    dialog->setGeometry(40, 50, 500, 360);
    dialog->BtnSaveClick();
    const QString file = ProgramFilePath(QStringLiteral("ConnectSQL.ini"));
    // The section name is 选择窗口 followed by the layout code, so each code has a placement of its
    // own.
    EXPECT_EQ(IniReadValue(file, QStringLiteral("选择窗口BWorker"), QStringLiteral("left"), 0).toInt(), dialog->x());
    // Made without grid or table: the code alone is enough to find the saved placement.
    TFrmSelect again(nullptr, nullptr, QStringLiteral("BWorker"));
    EXPECT_EQ(again.width(), 500);
    EXPECT_EQ(again.height(), 360);
    EXPECT_EQ(again.pos(), dialog->pos());
}
