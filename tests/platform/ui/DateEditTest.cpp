#include "platform/ui/DateEdit.h"
#include "tests/support/DialogScript.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with the date edit and a second field to leave it for, as a clerk has them.
class DateEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setDate(QDate(2025, 7, 31));
        edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    QString text() const { return edit->findChild<QLineEdit*>()->text(); }
    // Clicks into the text at the given character, as the mouse leaves the cursor there.
    void clickAt(int character)
    {
        QLineEdit* line = edit->findChild<QLineEdit*>();
        const int x = line->fontMetrics().horizontalAdvance(line->text().left(character)) +
                      line->textMargins().left() + 4;
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
        QApplication::processEvents();
    }

    QWidget window;
    ui::DateEdit* edit = new ui::DateEdit;
    QLineEdit* other = new QLineEdit;
    test::DialogScript script;
};

} // namespace

TEST_F(DateEditTest, TypedDatesAreTakenAsTypedAndImpossibleOnesRefused)
{
    struct Case {
        const char* typed;
        QDate expected;
        int refusals;
    } cases[] = {
        {"2026-02-28", {2026, 2, 28}, 0},
        {"20260228", {2026, 2, 28}, 0}, // full fields move on by themselves
        {"2026-2-5", {2026, 2, 5}, 0},  // a month above 1 and a day above 3 are full at once
        {"2024-02-29", {2024, 2, 29}, 0},
        {"2026-02-30", {2025, 7, 31}, 1},
        {"2025-02-29", {2025, 7, 31}, 1},
        {"2026-13", {2025, 7, 31}, 1},
        {"2026-04-31", {2025, 7, 31}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        edit->setDate(QDate(2025, 7, 31));
        edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        script.clear();
        for (int i = 0; i < c.refusals; ++i) script.answer(QMessageBox::Ok);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->date(), c.expected);
        EXPECT_EQ(script.texts(), QStringList(c.refusals, QStringLiteral("您输入的日期不合法")));
        EXPECT_TRUE(edit->hasFocus());
        // Whatever happened, the edit is left with its date (a refused one is left as it was).
        if (c.refusals) script.answer(QMessageBox::Ok);
        other->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(edit->date(), c.expected);
    }
}

TEST_F(DateEditTest, AfterARefusalTheWrongFieldIsTypedAgain)
{
    script.answer(QMessageBox::Ok);
    QTest::keyClicks(edit, "2026-02-30");
    EXPECT_EQ(text(), "2026-02-30") << "the fields before the wrong one stay";
    QTest::keyClicks(edit, "28");
    EXPECT_EQ(edit->date(), QDate(2026, 2, 28));
}

TEST_F(DateEditTest, LeavingAnImpossibleDateKeepsTheOldDateAndTheFocus)
{
    script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
    QTest::keyClicks(edit, "2026-13");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(script.texts().size(), 2);
    EXPECT_EQ(edit->date(), QDate(2025, 7, 31));
    EXPECT_EQ(text(), "2025-07-31");
    EXPECT_TRUE(edit->hasFocus());
    // Leaving again works; a day typed half way is the day typed.
    QTest::keyClicks(edit, "2026-02-3");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit->date(), QDate(2026, 2, 3));
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(DateEditTest, AClickAnywhereInTheTextLeavesItTypeable)
{
    // After a click the cursor sits inside a full field; digits start that field afresh.
    other->setFocus();
    QApplication::processEvents();
    clickAt(2); // in the year
    QTest::keyClicks(edit, "2027");
    EXPECT_EQ(text(), "2027-07-31");
    clickAt(9); // in the day
    QTest::keyClicks(edit, "15");
    EXPECT_EQ(edit->date(), QDate(2027, 7, 15));
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, "20");
    EXPECT_EQ(edit->date(), QDate(2027, 7, 20)) << "typed after the cursor went to the end";
}
