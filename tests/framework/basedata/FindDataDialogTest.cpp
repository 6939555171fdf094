/*
 * Drives the search dialog as a user would: choose a column, fill the input that appears, add the
 * condition, confirm. The chosen row of TblColumns decides which input is visible, BtAddClick
 * moves the entry into TblConditions, and BtOkClick leaves the finished condition in WhereText.
 * The tests run WhereText against seeded goods and compare the codes. Category pickers opened by
 * the dialog are answered by a script that has to be set up before the click.
 */
#include "framework/categories/CategoryTree.h"
#include "framework/categories/CategoryTreeView.h"
#include "framework/categories/uClientSort.h"
#include "framework/basedata/uFindData.h"
#include "framework/categories/uGoodsSort.h"
#include "platform/db/Statement.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace framework;

namespace
{

// Supplies a session with two nested categories and three goods, and helpers to choose a column
// and to run the resulting condition.
class FindDataDialogTest : public ::testing::Test, public test::SessionFixture
{
protected:
    void SetUp() override
    {
        // add() takes the key of the parent. The first call creates 0001 below the root 00, the
        // second 000101 below 0001, and G1 and G2 are filed under these two.
        CategoryTree goods(db(), CategoryKind::Goods);
        goods.add("00", QStringLiteral("饮料"));
        goods.add("0001", QStringLiteral("碳酸"));
        db().execute("insert into Goods (Id, Name, Model, SortCode) values "
                     "('G1', 'O''Brien', 'a''b', '0001'), ('G2', '50%off', '100%', '000101'), "
                     "('X3', '香蕉', 'M', NULL)");
    }
    QStringList select(const QString& table, const db::Condition& where)
    {
        QString sql = "select Id from " + table;
        db::Params params;
        db::Condition::appendWhere(&sql, &params, where);
        db::Statement st(db(), sql + " order by Id");
        st.bindAll(params);
        QStringList ids;
        while (st.step())
            ids << st.value(0).toString();
        return ids;
    }
    // Moving the record in TblColumns is what switches the dialog's input. A failed ASSERT here
    // ends only this helper; the calling test goes on.
    void choose(TFrmFindData& d, const char* column)
    {
        ASSERT_TRUE(d.TblColumns.locate("ColumnsCode", column));
    }
    // Holds the replies to modal dialogs. They must be registered before the call that opens the
    // dialog, since that call does not return until it is closed.
    test::DialogScript script;
};

} // namespace

TEST_F(FindDataDialogTest, EachColumnShowsTheInputOfItsKind)
{
    TFrmFindData d("Goods");
    d.show();
    QStringList offered;
    for (int r = 0; r < d.TblColumns.rowCount(); ++r)
        offered << d.TblColumns.rowValue(r, 0).toString();
    EXPECT_EQ(offered.mid(0, 3), QStringList({"商品编码", "商品简码", "商品名称"}));
    EXPECT_FALSE(offered.contains("商品类别")) << "columns without an input kind are not offered";

    choose(d, "Name");
    // Visibility is asked relative to the dialog, so the answer does not depend on whether the
    // window itself is on screen.
    EXPECT_TRUE(d.ComboBox1->isVisibleTo(&d));
    EXPECT_FALSE(d.Edit1->isVisibleTo(&d));
    EXPECT_EQ(d.LbCombo->text(), QStringLiteral("商品名称"));
    // One entry for each of the three seeded goods.
    EXPECT_EQ(d.ComboBox1->count(), 3);
    choose(d, "SortCode");
    EXPECT_TRUE(d.SbtSort->isVisibleTo(&d));
    // A category can only be picked, because a typed text would have no key to search by.
    EXPECT_TRUE(d.Edit1->isReadOnly());
    choose(d, "Model");
    EXPECT_FALSE(d.SbtSort->isVisibleTo(&d));
    EXPECT_EQ(d.LbEdit->text(), QStringLiteral("型号"));
    d.Close();
}

// The expected rows show that quotes and percent signs are taken literally: "%" in the name finds
// only 50%off, and "a" does not find the model a'b, which must match whole.
TEST_F(FindDataDialogTest, TheConditionSelectsExactlyTheRowsAlsoWithQuotesAndPercent)
{
    struct Case {
        const char* column;
        const char* text;
        QStringList ids;
    } cases[] = {
        {"Id", "G", {"G1", "G2"}},                        // Id: contains
        {"Model", "a'b", {"G1"}},                         // other edits: equal
        {"Model", "a", {}},        {"Name", "'", {"G1"}}, // the combo: contains
        {"Name", "%", {"G2"}},     {"Model", "100%", {"G2"}},
    };
    for (const Case& c : cases) {
        TFrmFindData d("Goods");
        d.show();
        choose(d, c.column);
        // Name is entered in the combo box, the other columns in Edit1; text put into the hidden
        // input would not be the one added.
        if (QString(c.column) == "Name")
            d.ComboBox1->setEditText(QString::fromUtf8(c.text));
        else
            d.Edit1->setText(QString::fromUtf8(c.text));
        d.BtAddClick();
        d.BtOkClick();
        EXPECT_FALSE(d.Cancelled);
        EXPECT_EQ(select("Goods", d.WhereText), c.ids) << c.column << " " << c.text;
        EXPECT_EQ(d.TblConditions.rowCount(), 1);
    }
}

// Conditions on different columns are joined by AND: a code containing G leaves G1 and G2, and the
// model 100% leaves G2. Had the ignored "X" replaced "G", no row would remain.
TEST_F(FindDataDialogTest, ConditionsCombineASecondOnOneColumnIsIgnoredAndResetClearsThem)
{
    TFrmFindData d("Goods");
    d.show();
    choose(d, "Id");
    d.Edit1->setText("G");
    d.BtAddClick();
    d.Edit1->setText("X"); // the column has its condition already
    d.BtAddClick();
    choose(d, "Model");
    d.Edit1->setText(""); // nothing for an empty text
    d.BtAddClick();
    d.Edit1->setText("100%");
    d.BtAddClick();
    ASSERT_EQ(d.TblConditions.rowCount(), 2);
    EXPECT_EQ(d.TblConditions.rowValue(0, 1).toString(), "G");
    EXPECT_EQ(d.TblConditions.rowValue(1, 0).toString(), QStringLiteral("型号"));
    d.BtOkClick();
    EXPECT_EQ(select("Goods", d.WhereText), QStringList({"G2"}));

    TFrmFindData again("Goods"); // a second dialog starts empty and leaves the first alone
    again.show();
    EXPECT_EQ(again.TblConditions.rowCount(), 0);
    // The first dialog was confirmed before the second opened and still holds its two conditions.
    EXPECT_EQ(d.Conditions().conditions().size(), 2);
    // Reset also empties WhereText, although it had already been filled by the confirmation above.
    d.BtResetClick();
    EXPECT_EQ(d.TblConditions.rowCount(), 0);
    EXPECT_TRUE(d.WhereText.isEmpty());
    again.Close();
}

TEST_F(FindDataDialogTest, ACategoryIsPickedFromItsTreeAndMatchesItsSubtree)
{
    TFrmFindData d("Goods");
    d.show();
    choose(d, "SortCode");
    // The picker must open in pick-only mode. Selecting node 0001 and confirming hands both name
    // and key back to the search dialog.
    script.dialog<TFrmGoodsSort>([](TFrmGoodsSort& s) {
        EXPECT_EQ(s.PickOnly, 1);
        s.Tvtemp->setCurrentItem(FindCategoryNode(*s.Tvtemp, "0001"));
        s.TbtOkClick();
    });
    d.SbtSortClick();
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("饮料"));
    d.BtAddClick();
    d.BtOkClick();
    EXPECT_EQ(d.TblConditions.rowValue(0, 1).toString(), QStringLiteral("饮料"));
    // The seeded goods carry no category name, so these rows can only be found through the key; G2
    // is found because 000101 starts with 0001.
    EXPECT_EQ(select("Goods", d.WhereText), QStringList({"G1", "G2"}));

    TFrmFindData partners("Client"); // the partner list picks from the partner tree
    partners.show();
    choose(partners, "SortCode");
    // Scripting TFrmClientSort proves which tree is opened. Leaving it without a choice keeps the
    // input empty.
    script.dialog<TFrmClientSort>([](TFrmClientSort& s) { s.TbtExitClick(); });
    partners.SbtSortClick();
    EXPECT_TRUE(partners.Edit1->text().isEmpty());
    partners.Close();
}

// Only the cancel button sets Cancelled. Esc leaves the flag false with an empty WhereText, so a
// caller must look at both to know how the dialog ended.
TEST_F(FindDataDialogTest, CancelIsToldApartFromEsc)
{
    TFrmFindData d("Goods");
    d.show();
    choose(d, "Id");
    d.Edit1->setText("G");
    d.BtAddClick();
    d.BtCancelClick();
    EXPECT_TRUE(d.Cancelled);
    TFrmFindData e("Goods");
    e.show();
    e.FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(e.Cancelled);
    EXPECT_TRUE(e.WhereText.isEmpty());
}
