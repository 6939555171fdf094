// The Alt letters of every bill window opened from the main menu, pressed as a clerk presses
// them: each letter on the window's buttons presses exactly one button that carries it, and where
// two buttons share a letter the first of them in the tab order that can be pressed acts (the
// captions stay as they are).

#include "platform/ui/AltLetters.h"
#include "bills/base/uMDIBaseBill.h"
#include "core/uMain.h"
#include "tests/app/BillWindowFixture.h"
#include "tests/library/grids/GridTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <map>

namespace
{

const char* const kBillItems[] = {
    "NInOrder",  "Nin",          "NInT",          "NOutOrder", "NOut",     "NOutT",
    "NMove",     "NCheck",       "NOtherIn",      "NOtherOut", "NMatOut",  "NMatIn",
    "NChgPrice", "NProdIn",      "NComb",         "NMix",      "NFundGet", "NFundPay",
    "NFundFare", "NFundOtherIn", "NFundOtherOut", "NFundBank", "NFundyszj"};

class AltLettersTest : public test::BillWindowFixture
{
protected:
    enum class Shown { NewBill, SavedBill };

    // The window of the item in the state asked for, active, with the keyboard in it.
    core::TFrmBaseD* prepare(const char* item, Shown shown)
    {
        core::TFrmBaseD* w = openItem(QString::fromLatin1(item));
        if (!w) return nullptr;
        if (shown == Shown::SavedBill) {
            auto* bill = dynamic_cast<bills::TMDIBaseBill*>(w);
            fillHeader(bill);
            bill->AdoqBillDlt.append();
            bill->AdoqBillDlt.fieldByName("GoodsId").setText("G1");
            bill->BtSave->click();
            EXPECT_EQ(bill->State, 0) << script.texts().join(u'/').toStdString();
        }
        activate(w);
        return w;
    }
    // Presses Alt+letter and returns the captions of the buttons it pressed. A pressed button
    // clicks a moment later; that click is kept from its handler, which is not what is tested.
    static QStringList press(core::TFrmBaseD* w, QChar letter)
    {
        std::map<QAbstractButton*, std::unique_ptr<QSignalSpy>> spies;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            spies[b] = std::make_unique<QSignalSpy>(b, &QAbstractButton::pressed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(letter.unicode()), Qt::AltModifier);
        QStringList pressed;
        for (const auto& [button, spy] : spies) {
            if (spy->isEmpty()) continue;
            pressed << button->text();
            button->blockSignals(true);
        }
        return pressed;
    }
    // Lets the pressed buttons' clicks pass unheard, then closes the windows.
    void settleAndClose(core::TFrmBaseD* w)
    {
        QTest::qWait(150);
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            b->blockSignals(false);
        closeWindows();
    }
    // The letters of the window's buttons that can be pressed.
    static QList<QChar> letters(core::TFrmBaseD* w)
    {
        QList<QChar> out;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            const QChar l = ui::AltLetterOf(b->text());
            if (!l.isNull() && b->isVisible() && b->isEnabled() && !out.contains(l)) out << l;
        }
        return out;
    }
};

} // namespace

// The letters that two buttons share, pressed where both can be pressed and where one cannot.
TEST_F(AltLettersTest, ASharedLetterPressesTheFirstButtonThatCanBePressed)
{
    const struct {
        const char* item;
        Shown shown;
        char letter;
        const char* expected;
    } cases[] = {
        {"Nin", Shown::SavedBill, 'Z', "复制(&Z)"},  // beside 供应商(&Z)
        {"Nin", Shown::NewBill, 'Z', "供应商(&Z)"},  // 复制 is off while a bill is typed
        {"NOut", Shown::SavedBill, 'Z', "复制(&Z)"}, // beside 查销售历史(&Z)
        {"NOut", Shown::NewBill, 'Z', "查销售历史(&Z)"},
        {"NOut", Shown::SavedBill, 'L', "查看收款(&L)"}, // beside 调配料单(&L)
        {"NOut", Shown::NewBill, 'L', "查看收款(&L)"},
        {"NCheck", Shown::NewBill, 'F', "查单(&F)"}, // beside 批量录入商品(&F)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " Alt+" + c.letter);
        core::TFrmBaseD* w = prepare(c.item, c.shown);
        ASSERT_TRUE(w);
        EXPECT_EQ(press(w, QChar(c.letter)), QStringList{QString::fromUtf8(c.expected)});
        settleAndClose(w);
    }
}

TEST_F(AltLettersTest, EveryLetterOfEveryBillWindowPressesOneButtonThatCarriesIt)
{
    for (const char* item : kBillItems) {
        SCOPED_TRACE(item);
        core::TFrmBaseD* w = prepare(item, Shown::NewBill);
        ASSERT_TRUE(w);
        for (QChar letter : letters(w)) {
            SCOPED_TRACE(std::string("Alt+") + char(letter.unicode()));
            const QStringList pressed = press(w, letter);
            ASSERT_EQ(pressed.size(), 1) << pressed.join(u' ').toStdString();
            EXPECT_EQ(ui::AltLetterOf(pressed.first()), letter);
        }
        settleAndClose(w);
    }
}
