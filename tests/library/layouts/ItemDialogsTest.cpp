// The item dialogs of the layout tables over the fake library module: the quantity dialog's
// edits, the item-name search with none, one and several matches, and a new item saved.

#include "library/data/QvMemTable.h"
#include "library/grids/QvColumn.h"
#include "library/grids/QvDBGrid.h"
#include "library/grids/vgrid/QvDBVGrid.h"
#include "library/layouts/FrmAddItemRct.h"
#include "library/layouts/FrmNewMaterial.h"
#include "library/layouts/FrmSelectItemName.h"
#include "library/pads/QvLabelEdit.h"
#include "platform/db/DataLink.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FakeLibraryModule.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace qv;

// Puts modal item dialogs through their paces without a user: a callback is queued in the
// DialogScript for a dialog type, then the function that opens that dialog is called, and the
// callback reads or drives the open dialog. The callback therefore has to be queued before the
// opening call. The first test works on a memory table behind a grid, while the other two start by
// building an ItemModule, whose tables and stored layout the dialogs read. Outcomes are checked
// after the call returns, in the bound field or by a query on the module's connections.
TEST(ItemDialogs, TheQuantityDialogPlacesAnEditPerGridColumn)
{
    TQvMemTable lines;
    for (const char* f : {"ItemCode", "ItemName", "Qty"}) lines.addFieldDef(QString::fromLatin1(f), db::FieldType::String, 10);
    lines.open();
    lines.appendRecord({QStringLiteral("A1"), QStringLiteral("螺丝"), QStringLiteral("1")});
    db::DataSource source(&lines);
    TQvDBGrid grid;
    for (const char* f : {"ItemCode", "ItemName", "Qty"}) grid.Columns()->Add()->SetFieldName(QString::fromLatin1(f));
    grid.SetDataSource(&source);

    test::DialogScript script;
    grid.SetSelectedIndex(1);
    // Starts at -1 so that a callback that never ran cannot pass for a dialog with 0 edits.
    int edits = -1;
    script.dialog<TFrmAddItemRct>([&](TFrmAddItemRct& d) { edits = int(d.Edits.size()); });
    ShowQuantityDialog(&grid);
    EXPECT_EQ(edits, 0) << "not on ItemCode: the dialog closes without an edit";

    grid.SetSelectedIndex(0);
    script.dialog<TFrmAddItemRct>([&](TFrmAddItemRct& d) {
        QList<int> tops;
        for (tQvDBLabelEdit* e : d.Edits) tops << e->y();
        // One edit for each of the three columns, the first at 65 and each following one 22 lower:
        // 65, 87, 109.
        EXPECT_EQ(tops, QList<int>({65, 87, 109}));
        EXPECT_EQ(d.focusWidget() ? d.focusWidget()->objectName() : QString(), QStringLiteral("EdtQty"));
        // The record is left in edit state on purpose: F2 has to post it, which the isEditing
        // check after the dialog shows.
        lines.edit();
        lines.fieldByName(QStringLiteral("Qty")).setValue(QStringLiteral("7"));
        int f2 = Qt::Key_F2;
        d.FormKeyDown(f2, Qt::NoModifier);
    });
    ShowQuantityDialog(&grid);
    EXPECT_EQ(lines.fieldByName(QStringLiteral("Qty")).asString(), QStringLiteral("7"));
    EXPECT_FALSE(lines.isEditing());
}

namespace
{

struct ItemModule : test::FakeLibraryModule {
    ItemModule()
    {
        BusinessConnection().execute(QStringLiteral(
            "CREATE TABLE tMaterial (ItemCode VARCHAR(30), PartsCode VARCHAR(30), LevelCode VARCHAR(30), "
            "ItemName VARCHAR(40), Model VARCHAR(20), PY VARCHAR(20), WBH VARCHAR(20), WB VARCHAR(20))"));
        // The names decide the search results below: 螺 is in two of them (A1, A2), 垫 in one (B1),
        // and "ab 123" in none.
        BusinessConnection().execute(QStringLiteral(
            "INSERT INTO tMaterial (ItemCode, ItemName, Model) VALUES ('A1', '螺丝', 'M4'), ('A2', '螺母', 'M4'), "
            "('B1', '垫圈', 'M5')"));
        // Left empty here, so the count of 1 in the last test can only come from the saved item.
        SysDBConnection().execute(QStringLiteral(
            "CREATE TABLE tMaterialName (ItemName VARCHAR(40), PY VARCHAR(20), WBH VARCHAR(20), WB VARCHAR(20), OrderID INTEGER)"));
        SysDBConnection().execute(QStringLiteral("CREATE TABLE tRctStr (RctCode VARCHAR(20), RctName VARCHAR(40), RctData BLOB)"));
        // The row for the code is in place before SaveLayout is called with that code at the end
        // of the constructor.
        SysDBConnection().execute(QStringLiteral("INSERT INTO tRctStr (RctCode) VALUES ('EMaterial')"));
        TQvRctStr layout;
        layout.MstTableName = QStringLiteral("tMaterial");
        layout.SQLMstSQL = QStringLiteral("Select ItemCode, PartsCode, LevelCode, ItemName, Model, PY, WBH, WB from tMaterial");
        // Read in step with the fields array: entry i names the grid that shows field i. DBVBase
        // gets ItemCode, PartsCode and ItemName, Base2 gets LevelCode and Model, dbvPlus the last
        // three. The column counts in the new-item test depend on this split.
        const char* grids[] = {"DBVBase", "DBVBase", "Base2", "DBVBase", "Base2", "dbvPlus", "dbvPlus", "dbvPlus"};
        const char* fields[] = {"ItemCode", "PartsCode", "LevelCode", "ItemName", "Model", "PY", "WBH", "WB"};
        // The bound has to equal the length of both arrays; a field added to one needs its partner
        // in the other and a new bound.
        for (int i = 0; i < 8; ++i) {
            TMstSection& s = layout.MstSections().Add();
            s.FieldName = QString::fromLatin1(fields[i]);
            s.CFieldName = QString::fromLatin1(fields[i]);
            s.DBControl = QString::fromLatin1(grids[i]);
            s.Visible = true;
        }
        layout.SaveLayout(QStringLiteral("EMaterial"));
    }
};

} // namespace

TEST(ItemDialogs, SelectItemNameWithNoneOneAndSeveralMatches)
{
    ItemModule module;
    TQvMemTable lines;
    lines.addFieldDef(QStringLiteral("ItemCode"), db::FieldType::String, 30);
    lines.open();
    // The new record stays unposted, so the searches have a current record whose field they can
    // fill.
    lines.append();
    db::Field& code = lines.fieldByName(QStringLiteral("ItemCode"));
    QStringList handled;
    // This handler only logs the text and stores nothing in the field, so the codes checked below
    // did not come from it.
    code.onSetText = [&](db::Field& f, const QString& text) { handled << text; Q_UNUSED(f); };

    test::DialogScript script;
    SelectItemName(QStringLiteral("垫"), QString(), &code);
    EXPECT_EQ(code.asString(), QStringLiteral("B1")) << "one match: no dialog";
    EXPECT_TRUE(script.shown().isEmpty());

    // Queued only now, after the single match has shown that no dialog opens for it.
    script.dialog<TFrmSelectItemName>([](TFrmSelectItemName& d) {
        EXPECT_EQ(d.QryItemName.recordCount(), 2);
        EXPECT_EQ(d.QryItemName.fieldByName(QStringLiteral("ItemCode")).displayLabel(), QStringLiteral("编号"));
        // Moves off the first match, so Return has to take the current row.
        d.QryItemName.last();
        int enter = Qt::Key_Return;
        d.FormKeyDown(enter, Qt::NoModifier);
    });
    SelectItemName(QStringLiteral("螺"), QString(), &code);
    EXPECT_FALSE(code.asString().isEmpty());
    // Either code passes, because the test does not fix the order in which the two matches are
    // listed.
    EXPECT_TRUE(code.asString() == u"A1" || code.asString() == u"A2");

    QString nameOffered;
    // With no match the search goes on to the new-item dialog and hands it the searched text as
    // the name; rejecting it leaves the search without a code.
    script.dialog<TFrmNewMaterial>([&](TFrmNewMaterial& d) {
        nameOffered = d.ItemName;
        d.reject();
    });
    SelectItemName(QStringLiteral("ab 123"), QString(), &code);
    EXPECT_EQ(nameOffered, QStringLiteral("ab 123"));
    // The field held A1 or A2 from the search before, so a null here shows that it was cleared and
    // not just left alone.
    EXPECT_TRUE(code.isNull()) << "no match: the field is emptied";
}

TEST(ItemDialogs, ANewItemIsSavedWithUpperCaseCodesAndItsLevelCode)
{
    ItemModule module;
    test::DialogScript script;
    script.dialog<TFrmNewMaterial>([](TFrmNewMaterial& d) {
        EXPECT_EQ(d.DBVBase->Columns()->Count(), 3);
        EXPECT_EQ(d.Base2->Columns()->Count(), 2);
        // Three sections of the layout name dbvPlus, and the dialog's own price mode column makes
        // four.
        EXPECT_EQ(d.dbvPlus->Columns()->Count(), 4) << "the price mode and three sections";
        // A failed ASSERT leaves just this callback, which keeps the append below from running on
        // a closed table.
        ASSERT_TRUE(d.TblMaterial.isActive());
        d.TblMaterial.append();
        // The leading space and the small letters are deliberate: " ab 123" has to be stored as
        // "AB 123", and the part after the inner space, "123", becomes the LevelCode.
        d.TblMaterial.fieldByName(QStringLiteral("ItemCode")).setValue(QStringLiteral(" ab 123"));
        d.TblMaterial.fieldByName(QStringLiteral("ItemName")).setValue(QStringLiteral("新件"));
        d.TblMaterial.fieldByName(QStringLiteral("Model")).setValue(QStringLiteral("m6"));
        // F5 is the key that saves, so no explicit post is needed here.
        int f5 = Qt::Key_F5;
        d.FormKeyDown(f5, Qt::NoModifier);
    });
    NewMaterialDialog(nullptr, QString(), QString());
    db::Connection& b = module.BusinessConnection();
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT LevelCode FROM tMaterial WHERE ItemCode = 'AB 123'")).toString(),
              QStringLiteral("123"));
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT Model FROM tMaterial WHERE ItemCode = 'AB 123'")).toString(),
              QStringLiteral("M6"));
    // Saving also enters the item's name in the name table, which lives on the system connection
    // and not beside tMaterial.
    EXPECT_EQ(module.SysDBConnection().scalar(QStringLiteral("SELECT COUNT(*) FROM tMaterialName WHERE ItemName = '新件'")).toInt(), 1);
}
