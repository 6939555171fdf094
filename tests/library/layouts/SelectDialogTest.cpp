// The selection dialog driven as a user drives it: a line added from the results with "加入[+]"
// or the numeric-pad plus, a condition value chosen through its button, the search field stepped
// with F6, and the result grid's titles saved from its title menu.

#include "library/controls/QvButton.h"
#include "library/controls/QvLabel.h"
#include "library/grids/QvColumn.h"
#include "library/grids/QvDBGrid.h"
#include "library/grids/QvInplaceEdit.h"
#include "library/layouts/FrmAddItemRct.h"
#include "library/layouts/FrmSelect.h"
#include "library/layouts/QvRctStr.h"
#include "library/pads/QvEdit.h"
#include "platform/db/DataLink.h"
#include "tests/library/grids/GridTestSupport.h"
#include "tests/library/layouts/LayoutTestSupport.h"
#include "tests/support/DialogScript.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using namespace layouttest;

namespace
{

// A key pressed in the form where the user's keyboard is (the form itself when nothing in it has
// the focus).
void press(QWidget& form, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus && (focus == &form || form.isAncestorOf(focus)) ? focus : &form;
    QTest::keyClick(target, Qt::Key(key), mods);
}

// The item list as the lookup "BMaterial" shows it, captions in Chinese.
void storeItemLayout(LayoutModule& module, const QString& code)
{
    TQvRctStr layout;
    layout.SQLMstSQL = QStringLiteral("Select ItemCode, ItemName, Model, Unit from tMaterial");
    const std::pair<const char*, const char*> columns[] = {
        {"ItemCode", "编号"}, {"ItemName", "名称"}, {"Model", "型号"}, {"Unit", "单位"}};
    for (const auto& [field, caption] : columns)
        addSection(layout, QString::fromLatin1(field)).CFieldName = QString::fromUtf8(caption);
    module.storeLayout(code, layout);
}

// The dialog as the program opens it, kept by the test.
std::unique_ptr<TFrmSelect> openDialog(const QString& code, QWidget* control = nullptr,
                                       db::DataSet* table = nullptr)
{
    auto dialog = std::make_unique<TFrmSelect>(control, table, code);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    gridtest::showActive(*dialog);
    return dialog;
}

} // namespace

TEST(SelectionDialog, AddingLinesFromTheResultsKeepsTheDialogOpen)
{
    LayoutModule module;
    storeItemLayout(module, QStringLiteral("BMaterial"));
    // The bill's lines: the item code looks up the item list and fills the name and unit.
    TQvRctStr lines;
    TMstSection& code = addSection(lines, QStringLiteral("ItemCode"));
    code.LookUp = QStringLiteral("tMaterial");
    code.TableName = QStringLiteral("tBillDlt");
    code.ActionType = QStringLiteral("BMaterial");
    addSection(lines, QStringLiteral("ItemName")).LookupKey = QStringLiteral("ItemCode");
    addSection(lines, QStringLiteral("Unit")).LookupKey = QStringLiteral("ItemCode[Unit]");
    addSection(lines, QStringLiteral("Qty"));
    defineTable(lines, {{"ItemCode", db::FieldType::String},
                        {"ItemName", db::FieldType::String},
                        {"Unit", db::FieldType::String},
                        {"Qty", db::FieldType::Float}});
    lines.fieldByName(QStringLiteral("ItemCode")).onSetText =
        [&](db::Field& f, const QString& text) { lines.ApplyLookup(f, text); };
    lines.append();
    lines.fieldByName(QStringLiteral("ItemCode")).setValue(QStringLiteral("A1"));
    lines.post();
    db::DataSource source(&lines);
    TQvDBGrid grid;
    grid.SetDataSource(&source);
    lines.BuildGridColumns(grid);
    grid.resize(500, 200);
    RegisterFieldLookup();
    gridtest::showActive(grid);
    grid.SetSelectedIndex(0);
    grid.ShowEditor();

    test::DialogScript script;
    // Enter takes the found item into the line, and the cell's open editor shows it.
    // (The dialog takes the keyboard as a modal one does, and gives it back when it closes.)
    script.dialog<TFrmSelect>([&](TFrmSelect& d) {
        gridtest::showActive(d);
        d.EdtFind->setText(QStringLiteral("ab"));
        press(d, Qt::Key_Return);
    });
    gridtest::key(Qt::Key_Plus, Qt::KeypadModifier);
    gridtest::showActive(grid, grid.InplaceEditor());
    EXPECT_EQ(lines.fieldByName(QStringLiteral("ItemName")).asString(), QStringLiteral("ab件"));
    ASSERT_TRUE(grid.InplaceEditor());
    EXPECT_EQ(grid.InplaceEditor()->text(), QStringLiteral("ab"));
    lines.post();

    QStringList quantities;
    auto quantity = [&](const char* qty) {
        script.dialog<TFrmAddItemRct>([&, qty](TFrmAddItemRct& d) {
            quantities << lines.fieldByName(QStringLiteral("ItemCode")).asString();
            lines.fieldByName(QStringLiteral("Qty")).setValue(QString::fromLatin1(qty));
            press(d, Qt::Key_F2);
        });
    };
    script.dialog<TFrmSelect>([&](TFrmSelect& d) {
        ASSERT_TRUE(d.BtnAddRct->isVisible()) << "a data grid on ItemCode of the item lookup";
        ASSERT_EQ(d.Notebook->currentWidget(), d.PageFind);
        d.EdtFind->setText(QStringLiteral("abc"));
        quantity("2");
        press(d, Qt::Key_Plus, Qt::KeypadModifier);
        d.EdtFind->setText(QStringLiteral("cab"));
        quantity("5");
        QTest::mouseClick(d.BtnAddRct, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open for further lines";
        d.BtnClose->Click();
    });
    gridtest::key(Qt::Key_Plus, Qt::KeypadModifier);

    EXPECT_EQ(quantities, QStringList({QStringLiteral("abc"), QStringLiteral("cab")}));
    EXPECT_EQ(values(lines, QStringLiteral("ItemCode")), QStringList({"ab", "abc", "cab"}));
    EXPECT_EQ(values(lines, QStringLiteral("ItemName")), QStringList({"ab件", "abc件", "cab件"}))
        << "the code's text handler ran the lookup";
    EXPECT_EQ(values(lines, QStringLiteral("Qty")), QStringList({"", "2", "5"}));

    // On any other field, or in any other lookup, there is no adding.
    grid.SetSelectedIndex(3);
    TFrmSelect other(&grid, &lines, QStringLiteral("BMaterial"));
    other.setAttribute(Qt::WA_DeleteOnClose, false);
    other.show();
    EXPECT_FALSE(other.BtnAddRct->isVisible());
    other.hide();
}

TEST(SelectionDialog, TheConditionValueButtonFillsTheValueFromANestedLookup)
{
    LayoutModule module;
    storeItemLayout(module, QStringLiteral("BItem"));
    TQvRctStr layout;
    layout.SQLMstSQL = QStringLiteral("Select ItemCode, ItemName, Unit from tMaterial");
    for (const char* f : {"ItemCode", "ItemName", "Unit"})
        addSection(layout, QString::fromLatin1(f));
    const struct {
        const char* field;
        const char* caption;
        const char* input;
    } finds[] = {{"ItemName", "名称", ""}, {"ItemCode", "编号", "BItem"}};
    for (const auto& f : finds) {
        TFindsection& s = layout.FindSections().Add();
        s.FieldName = QString::fromLatin1(f.field);
        s.CFieldName = QString::fromUtf8(f.caption);
        s.TableName = QStringLiteral("tMaterial");
        s.OperateChar = QStringLiteral("等于");
        s.FieldType = QStringLiteral("Varchar");
        s.InPutType = QString::fromLatin1(f.input);
    }
    module.storeLayout(QStringLiteral("BMaterial"), layout);

    test::DialogScript script;
    auto dialog = openDialog(QStringLiteral("BMaterial"));
    ASSERT_EQ(dialog->Notebook->currentWidget(), dialog->PageCondition);
    ASSERT_EQ(dialog->dbgCondition->SelectedField()->fieldName(), QStringLiteral("FieldValue"));
    db::Field& value = dialog->MMTCondition.fieldByName(QStringLiteral("FieldValue"));
    auto button = [&] {
        dialog->dbgCondition->setFocus();
        dialog->dbgCondition->ShowEditor();
        press(*dialog, Qt::Key_Plus, Qt::KeypadModifier);
    };

    // A condition without an input type: the button does nothing (no dialog is scripted).
    button();
    EXPECT_TRUE(value.isNull() || value.asString().isEmpty());

    // The nested lookup cancelled: the value stays as it was.
    dialog->MMTCondition.next();
    script.dialog<TFrmSelect>([&](TFrmSelect& nested) {
        EXPECT_EQ(nested.Code(), QStringLiteral("BItem"));
        nested.EdtFind->setText(QStringLiteral("ab"));
        press(nested, Qt::Key_Escape);
    });
    button();
    EXPECT_TRUE(value.asString().isEmpty());

    // Chosen with Enter: the row's ItemCode becomes the value, and Enter in the last value
    // runs the search on it.
    script.dialog<TFrmSelect>([&](TFrmSelect& nested) {
        nested.EdtFind->setText(QStringLiteral("abc"));
        press(nested, Qt::Key_Return);
    });
    button();
    EXPECT_EQ(value.asString(), QStringLiteral("abc"));
    dialog->dbgCondition->setFocus();
    press(*dialog, Qt::Key_Return);
    EXPECT_EQ(dialog->Notebook->currentWidget(), dialog->PageFind);
    EXPECT_EQ(values(dialog->TblSelect, QStringLiteral("ItemCode")),
              QStringList{QStringLiteral("abc")});
}

TEST(SelectionDialog, F6StepsTheSearchFieldThroughTheInputModes)
{
    LayoutModule module;
    module.BusinessConnection().execute(QStringLiteral(
        "CREATE TABLE tGoods (Code VARCHAR(10), Name VARCHAR(20), PY VARCHAR(10), WB VARCHAR(10), "
        "WBH VARCHAR(10))"));
    module.BusinessConnection().execute(
        QStringLiteral("INSERT INTO tGoods VALUES ('1', '中国', 'ZG', 'KL', '251'), "
                       "('2', '人民', 'RM', 'WN', '345'), ('3', '中工', 'ZG2', 'KA', '252')"));
    TQvRctStr layout;
    layout.SQLMstSQL = QStringLiteral("Select Code, Name, PY, WB, WBH from tGoods");
    for (const char* f : {"Code", "Name", "PY", "WB", "WBH"})
        addSection(layout, QString::fromLatin1(f));
    layout.MstSections()[0].CFieldName = QStringLiteral("编号");
    module.storeLayout(QStringLiteral("BGoods"), layout);
    module.SysControl().ImeType = 0;

    auto dialog = openDialog(QStringLiteral("BGoods"));
    ASSERT_EQ(dialog->Mode(), 2);
    const struct {
        const char* tip;
        const char* field;
        const char* typed;
        const char* found;
    } steps[] = {
        {"五笔输入:", "WB", "wn", "2"},
        {"五笔划输入:", "WBH", "252", "3"},
        {"编号输入:", "Code", "1", "1"},
        {"拼音输入:", "PY", "rm", "2"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.field);
        press(*dialog, Qt::Key_F6);
        EXPECT_EQ(dialog->LblTip->text(), QString::fromUtf8(s.tip));
        EXPECT_EQ(dialog->SearchField(), QString::fromLatin1(s.field));
        dialog->EdtFind->clear();
        dialog->EdtFind->setText(QString::fromLatin1(s.typed));
        EXPECT_EQ(dialog->TblSelect.fieldByName(QStringLiteral("Code")).asString(),
                  QString::fromLatin1(s.found));
    }
}

TEST(SelectionDialog, SavingTheResultTitlesAsksBeforeHidingAColumn)
{
    LayoutModule module;
    storeItemLayout(module, QStringLiteral("BMaterial"));
    auto dialog = openDialog(QStringLiteral("BMaterial"));
    TQvDBGrid& grid = *dialog->DBGrid;
    ASSERT_EQ(grid.Columns()->Count(), 4);
    // What the column dialog leaves: the unit moved first, the code and the model hidden, the
    // name wider.
    grid.Columns()->Move(3, 0);
    grid.Columns()->GetColumn(1)->SetVisible(false);
    grid.Columns()->GetColumn(3)->SetVisible(false);
    grid.Columns()->GetColumn(2)->SetWidth(140);

    test::DialogScript script;
    script.answer(QMessageBox::No).answer(QMessageBox::Yes);
    gridtest::pickTitleMenuItem(grid, "保存设置");
    EXPECT_EQ(script.texts(), QStringList({QStringLiteral("是否真的要屏蔽字段!编号"),
                                           QStringLiteral("是否真的要屏蔽字段!型号")}));

    TQvRctStr saved;
    saved.LoadLayout(QStringLiteral("BMaterial"));
    QStringList order, hidden;
    for (int i = 0; i < saved.MstSections().Count(); ++i) {
        const TMstSection& s = saved.MstSections()[i];
        order << s.FieldName;
        if (!s.Visible) hidden << s.FieldName;
    }
    EXPECT_EQ(order, QStringList({"Unit", "ItemCode", "ItemName", "Model"}));
    EXPECT_EQ(hidden, QStringList{QStringLiteral("Model")}) << "only the column answered Yes";
    EXPECT_EQ(saved.MstSections()[2].displaySize, 140);
}
