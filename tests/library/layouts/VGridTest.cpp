// The vertical data grid driven by the keys a user types: its layout, what DBGridMode lets the
// keys do to the data set, the column-exit check, the check box of a Boolean row and the edit
// button of a date row.

#include "library/data/QvMemTable.h"
#include "library/grids/PopupListbox.h"
#include "library/grids/QvIMEPad.h"
#include "library/grids/dialogs/FrmSetQueryDate.h"
#include "library/grids/vgrid/DBVGridInplaceEdit.h"
#include "library/grids/vgrid/QvDBVGrid.h"
#include "platform/db/DataLink.h"
#include "tests/library/grids/GridTestSupport.h"
#include "tests/support/DialogScript.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace qv;

namespace
{

// Table, data source and grid are bound in that order, since the source takes the table's address
// and the grid is given the source's. Members are destroyed in reverse, so the grid goes first and
// the table last; keep the order when adding a member.
struct Record {
    TQvMemTable table;
    db::DataSource source{&table};
    TQvDBVGrid grid;

    Record()
    {
        table.addFieldDef(QStringLiteral("Code"), db::FieldType::String, 10);
        table.addFieldDef(QStringLiteral("Name"), db::FieldType::String, 20);
        table.addFieldDef(QStringLiteral("Done"), db::FieldType::Boolean);
        table.addFieldDef(QStringLiteral("Day"), db::FieldType::DateTime);
        table.open();
        // The names come out as 名A, 名B and 名C, and Done starts false. A valid date with a null
        // QTime gives midnight, so Day holds 1 March 2024 at 00:00.
        for (const char* code : {"A", "B", "C"})
            table.appendRecord({QString::fromLatin1(code), QStringLiteral("名") + QString::fromLatin1(code), false,
                                QDateTime(QDate(2024, 3, 1), QTime())});
        // The tests count on starting at record A.
        table.first();
        // Day is in the table but gets no column here; the test that needs it adds a fourth
        // column, at index 3.
        for (const char* f : {"Code", "Name", "Done"}) grid.Columns()->Add()->SetFieldName(QString::fromLatin1(f));
        grid.resize(300, 200);
        grid.SetDataSource(&source);
    }
    // Reads the table's current record, so it tells which record the grid's keys have moved to.
    QString code() const { return table.fieldByName(QStringLiteral("Code")).asString(); }
};

} // namespace

TEST(VerticalGrid, ThreeColumnsGiveTwoGridColumnsAndFourRows)
{
    Record r;
    EXPECT_EQ(r.grid.ColCount(), 2);
    // Three columns give 3 + 1 = 4 rows. The extra one is row 0, which the next check finds to
    // have no height.
    EXPECT_EQ(r.grid.RowCount(), 4);
    EXPECT_EQ(r.grid.RowHeights(0), 0);
    EXPECT_GE(r.grid.DefaultRowHeight(), 20);
    EXPECT_EQ(r.grid.ColWidths(0), 100) << "laid out with dgIndicator";

    // A grid with neither columns nor data source keeps the title width it is given. Once a column
    // and the source are attached, the layout puts 100 in place of the 60.
    TQvDBVGrid designed;
    designed.SetTitlesWidth(60);
    EXPECT_EQ(designed.ColWidths(0), 60) << "until the grid lays out with its indicator";
    designed.Columns()->Add()->SetFieldName(QStringLiteral("Code"));
    designed.SetDataSource(&r.source);
    EXPECT_EQ(designed.ColWidths(0), 100);

    // Grid lines are drawn whatever dgColLines and dgRowLines say.
    r.grid.SetOptions(r.grid.Options() & ~(TDBVGridOption::dgColLines | TDBVGridOption::dgRowLines));
    // The qualified call reads the base grid's own option set, which is separate from the dg
    // options just cleared.
    EXPECT_TRUE(r.grid.TQvCustomGrid::Options() & goVertLine);
    EXPECT_TRUE(r.grid.TQvCustomGrid::Options() & goHorzLine);
}

// Each block builds its own Record, so a mode, an option or a deleted record never carries over
// into the next case.
TEST(VerticalGrid, DBGridModeGatesWhatTheKeysDoToTheDataSet)
{
    {
        // [] as in the new-material dialog: the record never changes.
        Record r;
        r.grid.SetDBGridMode({});
        gridtest::showActive(r.grid);
        r.grid.SetSelectedIndex(0);
        gridtest::key(Qt::Key_Right);
        gridtest::key(Qt::Key_Left);
        EXPECT_EQ(r.code(), QStringLiteral("A"));
        gridtest::key(Qt::Key_Insert);
        gridtest::key(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(r.table.recordCount(), 3);
        // Index 2 is the last of the three columns, so Enter has no further field to go to and
        // lands on index 0.
        r.grid.SetSelectedIndex(2);
        gridtest::key(Qt::Key_Return);
        EXPECT_EQ(r.code(), QStringLiteral("A")) << "Enter wraps within the record";
        EXPECT_EQ(r.grid.SelectedIndex(), 0);
    }
    {
        // The read-only selection grid browses and deletes nothing.
        Record r;
        r.grid.SetReadOnly(true);
        gridtest::showActive(r.grid);
        gridtest::key(Qt::Key_Right);
        EXPECT_EQ(r.code(), QStringLiteral("B"));
        gridtest::key(Qt::Key_Left);
        EXPECT_EQ(r.code(), QStringLiteral("A"));
        // No answer is scripted here, because a read-only grid is expected to ignore the key
        // without asking.
        gridtest::key(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(r.table.recordCount(), 3);
    }
    {
        // A writable grid asks first and deletes only after OK.
        Record r;
        gridtest::showActive(r.grid);
        test::DialogScript script;
        // The answer is queued before the key is sent, since the question is asked and answered
        // while the key is being handled.
        script.answer(QMessageBox::Cancel);
        gridtest::key(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(r.table.recordCount(), 3);
        script.answer(QMessageBox::Ok);
        gridtest::key(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(r.table.recordCount(), 2);
        // Both presses must have asked: the Cancel given first is not remembered for the second.
        EXPECT_EQ(script.texts(), QStringList({QStringLiteral("Delete record?"), QStringLiteral("Delete record?")}));
    }
    {
        // Without dmNext, Right with an open editor writes the text and stays on the record (the
        // editor hands Right to the grid when it is always shown).
        Record r;
        r.grid.SetOptions(r.grid.Options() | TDBVGridOption::dgAlwaysShowEditor);
        gridtest::showActive(r.grid);
        r.grid.SetSelectedIndex(1);
        gridtest::key(Qt::Key_F2);
        ASSERT_TRUE(r.grid.InplaceEditor());
        // With the whole text selected, the typed x replaces 名A instead of being added to it.
        r.grid.InplaceEditor()->selectAll();
        gridtest::type(QStringLiteral("x"));
        EXPECT_EQ(r.grid.InplaceEditor()->text(), QStringLiteral("x"));
        gridtest::key(Qt::Key_Right);
        EXPECT_EQ(r.code(), QStringLiteral("A"));
        // The record is still A, so this reads the very field the editor was open on.
        EXPECT_EQ(r.table.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("x"));
    }
}

TEST(VerticalGrid, ARefusedColumnExitKeepsTheField)
{
    Record r;
    gridtest::showActive(r.grid);
    r.grid.SetSelectedIndex(0);
    bool allow = false;
    // The handler holds allow by reference and reads it at each exit, so changing the variable is
    // enough to turn the refusal into consent. Refused, Down leaves the index at 0; allowed, the
    // same key takes it to 1.
    r.grid.OnColExit = [&](QObject*, bool& canExit) { canExit = allow; };
    gridtest::key(Qt::Key_Down);
    EXPECT_EQ(r.grid.SelectedIndex(), 0);
    allow = true;
    gridtest::key(Qt::Key_Down);
    EXPECT_EQ(r.grid.SelectedIndex(), 1);
}

TEST(VerticalGrid, ABooleanRowIsACheckBox)
{
    Record r;
    gridtest::showActive(r.grid);
    r.grid.SetSelectedIndex(2);
    r.grid.ShowEditor();
    auto* editor = r.grid.findChild<TDBVGridInplaceEdit*>();
    ASSERT_TRUE(editor);
    // Done is false in the fixture, so one Space turns it to true. The later check for true shows
    // that the typed letters did not toggle it back.
    gridtest::key(Qt::Key_Space);
    EXPECT_TRUE(r.table.fieldByName(QStringLiteral("Done")).asBoolean());
    gridtest::type(QStringLiteral("ab"));
    EXPECT_TRUE(editor->text().isEmpty()) << "typing does nothing";
    EXPECT_TRUE(r.table.fieldByName(QStringLiteral("Done")).asBoolean());
}

TEST(VerticalGrid, TheEllipsisOfADateFieldOpensTheDateDialog)
{
    Record r;
    r.grid.Columns()->Add()->SetFieldName(QStringLiteral("Day"));
    // The style is set before the editor is shown, so the editor opens on a column that already
    // has its button.
    r.grid.Columns()->GetColumn(3)->SetButtonStyle(TQvColumnButtonStyle::cbsEllipsis);
    gridtest::showActive(r.grid);
    r.grid.SetSelectedIndex(3);
    r.grid.ShowEditor();
    test::DialogScript script;
    // The handler is registered before the key that opens the dialog. It picks the day and then
    // calls the double-click handler directly, which accepts the date without a simulated mouse
    // click.
    script.dialog<TFrmSetQueryDate>([](TFrmSetQueryDate& d) {
        d.MonthCalendar1->setSelectedDate(QDate(2024, 5, 6));
        d.MonthCalendar1DblClick();
    });
    gridtest::key(Qt::Key_Plus, Qt::KeypadModifier);
    // Only the date part is compared; it must have changed from the fixture's 1 March to 6 May.
    EXPECT_EQ(r.table.fieldByName(QStringLiteral("Day")).asDateTime().date(), QDate(2024, 5, 6));
}

namespace
{

// A character typed as the keyboard gives it (the key code of a Chinese character is unknown).
void typeChar(QWidget* target, const QString& text)
{
    // sendEvent delivers at once and does not take ownership, so both events can live on the
    // stack. The text travels in the event itself, which is where the receiver has to find the
    // character.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

TEST(VerticalGrid, APickListRowDropsDownFindsAndTakesItsItem)
{
    Record r;
    TVColumn* name = r.grid.Columns()->GetColumn(1);
    // Two of the items begin with 取, so the search below shows that the first match wins. Three
    // items against two visible rows also put the height limit to use.
    name->SetPickList({QStringLiteral("送货"), QStringLiteral("取货"), QStringLiteral("取消")});
    name->DropDownRows = 2;
    gridtest::showActive(r.grid);
    r.grid.SetSelectedIndex(1);
    r.grid.ShowEditor();
    auto* editor = r.grid.findChild<TDBVGridInplaceEdit*>();
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->EditStyle(), TEditStyle::esPickList);

    // Down opens the list on the row it is in, at most DropDownRows high.
    gridtest::key(Qt::Key_Down);
    ASSERT_TRUE(editor->ListVisible());
    EXPECT_EQ(r.grid.SelectedIndex(), 1) << "Down opens the list and stays on the row";
    TPopupListbox* list = editor->PickList();
    // Two rows of items plus the frame at top and bottom: with items 20 high and a frame of 1,
    // that would be 42.
    EXPECT_EQ(list->height(), 2 * list->ItemHeight() + 2 * list->frameWidth());

    // Esc closes it and the field keeps its text.
    gridtest::key(Qt::Key_Escape);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(r.table.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("名A"));

    // A typed character finds the first item beginning with it; Enter takes it.
    gridtest::key(Qt::Key_Down);
    ASSERT_TRUE(editor->ListVisible());
    // The character is sent to the editor, not to the list, yet it is the list's current item that
    // moves.
    typeChar(editor, QStringLiteral("取"));
    ASSERT_TRUE(list->currentItem());
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("取货"));
    gridtest::key(Qt::Key_Return);
    EXPECT_FALSE(editor->ListVisible());
    // Field and editor are checked separately, as the chosen item has to reach both.
    EXPECT_EQ(r.table.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("取货"));
    EXPECT_EQ(editor->text(), QStringLiteral("取货"));
    EXPECT_EQ(r.grid.SelectedIndex(), 1) << "the Enter that closed the list moves nowhere";
}

TEST(VerticalGrid, TheEditorSaysItsHotKeysWhenItTakesTheFocus)
{
    Record r;
    r.grid.Columns()->GetColumn(0)->SetPickList({QStringLiteral("A"), QStringLiteral("B")});
    // Column 0 has both a pick list and a button, so its hint must name both keys.
    r.grid.Columns()->GetColumn(0)->SetButtonStyle(TQvColumnButtonStyle::cbsEllipsis);
    r.grid.Columns()->GetColumn(1)->SetButtonStyle(TQvColumnButtonStyle::cbsEllipsis);
    QStringList hints;
    // Connected before the grid is shown, so that no hint given on taking the focus is missed.
    r.grid.OnHotKeyHint = [&](QObject*, const QString& hint) { hints << hint; };
    r.grid.SetOptions(r.grid.Options() | TDBVGridOption::dgAlwaysShowEditor);
    gridtest::showActive(r.grid);
    r.grid.SetSelectedIndex(0);
    r.grid.ShowEditor();
    // Stops the test here if no hint came, because last() must not be called on an empty list.
    ASSERT_FALSE(hints.isEmpty());
    EXPECT_EQ(
        hints.last(),
        QStringLiteral(" [↓键]:弹出下拉框  [+键]: 功能相当于点击右边按钮(如弹出对话框选择等)"))
        << "the pick-list text first, nothing between the two";

    // Focus leaving the editor for another control empties the hint line.
    QLineEdit other(&r.grid);
    other.show();
    other.setFocus(Qt::TabFocusReason);
    // A null QString compares equal to an empty one, so either form of cleared hint passes.
    EXPECT_EQ(hints.last(), QString());
}

TEST(VerticalGrid, TypingInAnImeControlRowShowsTheInputHelpPadAndEnterTakesTheCode)
{
    Record r;
    r.grid.Columns()->GetColumn(1)->IMEControl = true;
    QStringList asked;
    // Each change of text is recorded, but only zg in either case fills the pad; the z typed on
    // the way to it gets no candidates.
    r.grid.OnCellTextChange = [&](QObject*, const QString& text, TQvIMEPad*& pad) {
        asked << text;
        if (text.compare(QStringLiteral("zg"), Qt::CaseInsensitive) == 0)
            pad->Candidates = {QStringLiteral("ZG 中国"), QStringLiteral("ZG 中工")};
    };
    // Enter with no other choice made must ask for index 1 to yield 中国, so the candidates count
    // from 1 here. Any other index gives an empty code.
    r.grid.OnCellImeCode = [](QObject*, int index, QString& code) {
        code = index == 1 ? QStringLiteral("中国") : QString();
    };
    gridtest::showActive(r.grid);
    r.grid.SetSelectedIndex(1);
    r.grid.ShowEditor();
    ASSERT_TRUE(r.grid.InplaceEditor());
    // Selecting the old text first makes the handler receive zg alone, not zg joined to 名A.
    r.grid.InplaceEditor()->selectAll();
    gridtest::type(QStringLiteral("zg"));
    EXPECT_EQ(asked.last(), QStringLiteral("zg"));
    TQvIMEPad* pad = r.grid.ImePad();
    ASSERT_TRUE(pad->isVisible()) << "letters fill and show the pad";
    EXPECT_EQ(pad->EditControl(), r.grid.InplaceEditor());

    gridtest::key(Qt::Key_Return);
    EXPECT_EQ(r.table.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("中国"));
    EXPECT_FALSE(pad->isVisible());
    EXPECT_EQ(r.grid.SelectedIndex(), 2) << "Enter goes on to the next field";

    // Typing in a row without IMEControl asks for nothing.
    asked.clear();
    r.grid.SetSelectedIndex(0);
    r.grid.ShowEditor();
    gridtest::type(QStringLiteral("q"));
    EXPECT_TRUE(asked.isEmpty());
}
