// Dates typed into the bills and their finders as a clerk types them: an
// impossible date (2026-12-32, 2026-02-30) is refused with "您输入的日期不合法" where it was typed,
// the edit keeps the focus and its date, and a bill is never saved with a date the clerk did not
// type; after a click into the date the digits typed go over it.

#include "bills/base/uMDIBaseBill.h"
#include "bills/finder/uFindSourceBill.h"
#include "bills/finder/uFindbill.h"
#include "bills/purchase/uSelectInOrder.h"
#include "framework/bases/uMDIBase.h"
#include "platform/db/Connection.h"
#include "sales/uSelectOutOrder.h"
#include "tests/app/BillWindowFixture.h"
#include "tests/library/grids/GridTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

const QString kRefused = QStringLiteral("您输入的日期不合法");

class BillDatesTest : public test::BillWindowFixture
{
protected:
    // A click into the year of the date, as the mouse leaves the cursor there.
    static void clickYear(QDateEdit* edit)
    {
        QLineEdit* line = edit->findChild<QLineEdit*>();
        QTest::mouseClick(line, Qt::LeftButton, {},
                          QPoint(line->textMargins().left() + 6, line->height() / 2));
        QApplication::processEvents();
    }
    // The impossible dates refused in one date edit, the typing going on, and a date typed over.
    void checkDate(QDateEdit* edit)
    {
        for (const char* impossible : {"20261232", "20260230"}) {
            SCOPED_TRACE(impossible);
            const QDate before = edit->date();
            clickYear(edit);
            script.clear();
            script.answer(QMessageBox::Ok);
            QTest::keyClicks(edit, QString::fromLatin1(impossible));
            EXPECT_EQ(script.texts(), QStringList{kRefused});
            EXPECT_EQ(edit->date(), before);
            EXPECT_TRUE(edit->hasFocus());
            // The wrong day is typed again.
            QTest::keyClicks(edit, QStringLiteral("15"));
            EXPECT_EQ(edit->date(),
                      QDate(2026, QString::fromLatin1(impossible).mid(4, 2).toInt(), 15));
        }
        clickYear(edit);
        QTest::keyClicks(edit, QStringLiteral("20240320"));
        EXPECT_EQ(edit->date(), QDate(2024, 3, 20)) << "typed over after a click";
    }
    void checkDatesOf(QWidget* window)
    {
        const QList<QDateEdit*> dates = window->findChildren<QDateEdit*>();
        ASSERT_FALSE(dates.isEmpty());
        for (QDateEdit* d : dates) {
            if (!d->isVisible()) continue;
            SCOPED_TRACE(d->objectName().toStdString() + " at " + std::to_string(d->x()));
            checkDate(d);
        }
    }
};

} // namespace

TEST_F(BillDatesTest, EveryDateOfEveryBillRefusesAnImpossibleDate)
{
    for (const char* item :
         {"NInOrder",  "Nin",          "NInT",          "NOutOrder", "NOut",     "NOutT",
          "NMove",     "NCheck",       "NOtherIn",      "NOtherOut", "NMatOut",  "NMatIn",
          "NChgPrice", "NProdIn",      "NComb",         "NMix",      "NFundGet", "NFundPay",
          "NFundFare", "NFundOtherIn", "NFundOtherOut", "NFundBank", "NFundyszj"}) {
        SCOPED_TRACE(item);
        core::TFrmBaseD* w = openItem(QString::fromLatin1(item));
        ASSERT_TRUE(w);
        activate(w);
        checkDatesOf(w);
        closeWindows();
    }
}

TEST_F(BillDatesTest, TheFindersRefuseAnImpossibleDate)
{
    const struct {
        const char* item;
        const char* dialog;
        bool header; // the button needs the partner
        std::function<void(framework::TMDIBase*)> open;
    } cases[] = {
        {"Nin", "查单", false, [](framework::TMDIBase* w) { w->BtFind->click(); }},
        {"NFundGet", "收款单的查单", false, [](framework::TMDIBase* w) { w->BtFind->click(); }},
        {"Nin", "选择进货订单", true,
         [](framework::TMDIBase* w) { static_cast<bills::TMDIBaseBill*>(w)->BtOrder->click(); }},
        {"NOut", "选择销售订单", true,
         [](framework::TMDIBase* w) { static_cast<bills::TMDIBaseBill*>(w)->BtOrder->click(); }},
        {"NInT", "进货原单", false,
         [](framework::TMDIBase* w) { static_cast<bills::TMDIBaseBill*>(w)->BtOrder->click(); }},
        {"NOutT", "销售原单", false,
         [](framework::TMDIBase* w) { static_cast<bills::TMDIBaseBill*>(w)->BtOrder->click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        bool asked = false;
        script.dialog<QDialog>([&](QDialog& d) {
            asked = true;
            const QList<QDateEdit*> dates = d.findChildren<QDateEdit*>();
            ASSERT_FALSE(dates.isEmpty());
            gridtest::showActive(d, dates.first());
            checkDatesOf(&d);
            d.done(QDialog::Rejected);
        });
        auto* w = dynamic_cast<framework::TMDIBase*>(openItem(QString::fromLatin1(c.item)));
        ASSERT_TRUE(w);
        if (c.header) fillHeader(dynamic_cast<bills::TMDIBaseBill*>(w));
        c.open(w);
        EXPECT_TRUE(asked);
        closeWindows();
    }
}

TEST_F(BillDatesTest, ABillIsNotSavedWithADateThatWasRefused)
{
    for (const char* item : {"Nin", "NOut"}) {
        SCOPED_TRACE(item);
        script.clear();
        bills::TMDIBaseBill* w = openBill(QString::fromLatin1(item));
        fillHeader(w);
        w->AdoqBillDlt.append();
        w->AdoqBillDlt.fieldByName("GoodsId").setText("G1");
        QDateEdit* date = w->findChild<QDateEdit*>();
        activate(date);
        clickYear(date);
        script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        QTest::keyClicks(date, QStringLiteral("20240230"));
        // Saved straight away: the date is refused once more as it is left, and nothing is stored.
        QTest::mouseClick(w->BtSave, Qt::LeftButton);
        EXPECT_EQ(script.texts(), QStringList(2, kRefused));
        EXPECT_EQ(w->State, 1);
        EXPECT_EQ(db().scalar("select count(*) from " + w->MasterTable).toInt(), 0);
        EXPECT_EQ(date->date(), QDate(2024, 3, 15));
        // The day typed again: the bill is stored with the date typed.
        QTest::keyClicks(date, QStringLiteral("20240229"));
        QTest::mouseClick(w->BtSave, Qt::LeftButton);
        EXPECT_EQ(w->State, 0);
        EXPECT_EQ(db().scalar("select Dates from " + w->MasterTable).toString().left(10),
                  "2024-02-29");
        closeWindows();
    }
}
