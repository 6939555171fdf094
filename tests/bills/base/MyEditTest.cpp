// The lookup edit of the bill headers: code while typing, name elsewhere, and what leaving it
// makes of a code, a name or anything else.

#include "bills/base/MyEdit.h"
#include "tests/support/SessionFixture.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <gtest/gtest.h>

using bills::TMyEdit;

namespace {

class MyEditTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        db().execute("insert into Client (Id, Name) values ('K1', '上海百货'), ('K2', '北京商场'), ('K3', '北京商场'), "
                     "('K''4', '引号''公司')");
        edit.SetAConnection(&db());
        edit.SetTableName("Client");
    }
    void enter()
    {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &in);
    }
    void leave()
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &out);
    }
    TMyEdit edit;
};

} // namespace

TEST_F(MyEditTest, LeavingResolvesACodeOrANameToOneRow)
{
    const struct {
        const char* typed;
        const char* text;
        const char* code;
    } cases[] = {
        {"K1", "上海百货", "K1"},         // a code shows the row's name
        {"上海百货", "上海百货", "K1"},   // a name keeps the name and finds the code
        {"北京商场", "北京商场", "K2"},   // two rows of one name: the first
        {"K'4", "引号'公司", "K'4"},      // a quote is a value, not SQL
        {"K%", "", ""},                   // neither code nor name: both emptied
        {"", "", ""},
    };
    for (const auto& c : cases) {
        edit.Hint = "old";
        edit.setText(QString::fromUtf8(c.typed));
        leave();
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.text)) << c.typed;
        EXPECT_EQ(edit.Hint, QString::fromUtf8(c.code)) << c.typed;
    }
}

TEST_F(MyEditTest, EnteringShowsTheCodeAndLeavingTheNameAgain)
{
    int exits = 0;
    QObject::connect(&edit, &TMyEdit::Exited, [&] { ++exits; });
    edit.SetCodeAndName("K1", QStringLiteral("上海百货"));
    enter();
    EXPECT_EQ(edit.text(), "K1");
    leave();
    EXPECT_EQ(edit.text(), QStringLiteral("上海百货"));
    EXPECT_EQ(exits, 1);
    // A menu popping up does not take the user out of the edit.
    enter();
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&edit, &popup);
    EXPECT_EQ(edit.text(), "K1");
    EXPECT_EQ(exits, 1);
}

TEST_F(MyEditTest, WithoutATableItIsAPlainEditAndTheBordersAreDrawnByTheControl)
{
    TMyEdit plain;
    plain.Hint = "kept";
    plain.setText("K1");
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&plain, &in);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&plain, &out);
    EXPECT_EQ(plain.text(), "K1");
    EXPECT_EQ(plain.Hint, "kept");

    plain.resize(120, 22);
    plain.show();
    EXPECT_EQ(plain.Shape1->width(), 0);
    plain.SetBorderType(bills::TBorderType::btUnder);
    EXPECT_FALSE(plain.hasFrame());
    EXPECT_EQ(plain.Shape1->geometry(), QRect(1, 21, 119, 1));
    plain.SetBorderType(bills::TBorderType::btSingle);
    EXPECT_EQ(plain.Shape1->geometry(), QRect(1, 1, 118, 20));
    plain.resize(100, 30);
    EXPECT_EQ(plain.Shape1->geometry(), QRect(1, 1, 98, 28));
    plain.SetBorderType(bills::TBorderType::btNone);
    EXPECT_EQ(plain.Shape1->width(), 0);
}
