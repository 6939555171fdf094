// The money and quantity boxes in the headers and footers of the bills, opened from the main
// menu as a clerk opens them: text that is no number is refused where it is typed, before it can
// turn into 0 or into an English message, and the save that follows refuses it again.

#include "app/Composition.h"
#include "bills/preturn/uBillInT.h"
#include "bills/purchase/uBillIn.h"
#include "core/uMain.h"
#include "money/other/uMDIBaseOther.h"
#include "money/other/uOtherBank.h"
#include "money/uBaseFund.h"
#include "platform/ui/DialogService.h"
#include "sales/orders/uOrderBase.h"
#include "sales/sreturn/uBillOutT.h"
#include "sales/uBillOut.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AmountBoxesTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        main = std::make_unique<core::TFrmMain>();
        main->MarkSessionStarted();
        app::WireSubsystems(*main);
        main->resize(1200, 860);
        main->show();
        QApplication::setActiveWindow(main.get());
    }
    void TearDown() override
    {
        closeAllWindows();
        core::Session().CurUserCode.clear(); // no exit question for the main window
        main.reset();
    }
    // Each window holds a new bill: its "数据未存盘，是否退出？" is answered yes.
    void closeAllWindows()
    {
        ui::DialogService::startScript([](const QString&) {});
        for (qsizetype i = 0; i < main->MdiArea->subWindowList().size(); ++i) ui::DialogService::answer(QMessageBox::Yes);
        main->MdiArea->closeAllSubWindows();
        QCoreApplication::processEvents();
        ui::DialogService::stopScript();
    }
    QWidget* open(const char* item)
    {
        main->Item(QString::fromLatin1(item))->trigger();
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = main->MdiArea->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    int rows(const QString& table) { return db().scalar("select count(*) from " + table).toInt(); }

    std::unique_ptr<core::TFrmMain> main;
};


struct Box {
    const char* item;    // the main menu item that opens the window
    const char* caption; // the box as the clerk sees it
    const char* table;   // where a save would write
    std::function<QLineEdit*(QWidget*)> box;
    std::function<QPushButton*(QWidget*)> save;
};

template <typename W> std::function<QLineEdit*(QWidget*)> boxOf(QLineEdit* W::*m)
{
    return [m](QWidget* w) { return dynamic_cast<W*>(w)->*m; };
}

// Typed key by key, as the keyboard (or the input method, for a Chinese character) sends it.
void type(QLineEdit* box, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) QTest::keyClick(box, char(c.unicode()));
        else QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QPushButton* baseSave(QWidget* w)
{
    return dynamic_cast<framework::TMDIBase*>(w)->BtSave;
}

} // namespace

TEST_F(AmountBoxesTest, ABoxLeftWithTextThatIsNoNumberIsRefusedAndKeepsTheFocus)
{
    const Box boxes[] = {
        {"Nin", "进货入库 整单折扣", "GoodsIn", boxOf(&bills::TFrmBillIn::EditZhe), baseSave},
        {"Nin", "进货入库 优惠金额", "GoodsIn", boxOf(&bills::TFrmBillIn::EditDecSum), baseSave},
        {"Nin", "进货入库 付款金额", "GoodsIn", boxOf(&bills::TFrmBillIn::EditPay), baseSave},
        {"NInT", "进货退货 优惠金额", "GoodsInT", boxOf(&bills::TFrmBillInT::EditDecSum), baseSave},
        {"NInT", "进货退货 收款金额", "GoodsInT", boxOf(&bills::TFrmBillInT::EditPay), baseSave},
        {"NOut", "销售出库 整单折扣", "GoodsOut", boxOf(&sales::TFrmBillOut::EditZhe), baseSave},
        {"NOut", "销售出库 优惠金额", "GoodsOut", boxOf(&sales::TFrmBillOut::EditDecSum), baseSave},
        {"NOut", "销售出库 收款金额", "GoodsOut", boxOf(&sales::TFrmBillOut::EditPay), baseSave},
        {"NOutT", "销售退货 优惠金额", "GoodsOutT", boxOf(&sales::TFrmBillOutT::EditDecSum), baseSave},
        {"NOutT", "销售退货 退款金额", "GoodsOutT", boxOf(&sales::TFrmBillOutT::EditPay), baseSave},
        {"NInOrder", "进货订单 预付订金", "GoodsInOrder", boxOf(&sales::TFrmOrderBase::EditPay), baseSave},
        {"NOutOrder", "销售订单 预收订金", "GoodsOutOrder", boxOf(&sales::TFrmOrderBase::EditPay), baseSave},
        {"NFundGet", "收款单 金额", "GoodsGet", boxOf(&money::TMDIBaseFund::EditPay), baseSave},
        {"NFundPay", "付款单 金额", "GoodsPay", boxOf(&money::TMDIBaseFund::EditPay), baseSave},
        {"NFundzjzj", "资金增加 金额", "GoodstzAcct", boxOf(&money::TFrmBaseOther::EditFareSum), baseSave},
        {"NFundBank", "银行存取款 金额", "GoodsBank", boxOf(&money::TFrmOtherBank::EditSum),
         [](QWidget* w) { return dynamic_cast<money::TFrmOtherBank*>(w)->BtSave; }},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.caption);
        closeAllWindows();
        QWidget* window = open(b.item);
        ASSERT_NE(window, nullptr);
        QLineEdit* box = b.box(window);
        ASSERT_TRUE(box->isEnabled() && box->isVisible());
        const int stored = rows(QString::fromLatin1(b.table));
        for (const char* typed : {"1,000", "12元", "abc"}) {
            SCOPED_TRACE(typed);
            test::DialogScript script;
            box->setFocus(Qt::OtherFocusReason);
            box->clear();
            type(box, QString::fromUtf8(typed));
            script.answer(QMessageBox::Ok);
            QTest::keyClick(box, Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(script.texts(), QStringList({QStringLiteral("请输入正确的数字!")}));
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(box->text(), QString::fromUtf8(typed)) << "the text stays to be corrected";
            // The save refuses it too, before any check of the bill, and writes nothing.
            script.clear();
            script.answer(QMessageBox::Ok);
            b.save(window)->click();
            QCoreApplication::processEvents();
            EXPECT_EQ(script.texts(), QStringList({QStringLiteral("请输入正确的数字!")}));
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(rows(QString::fromLatin1(b.table)), stored);
        }
        // A number, or nothing, is left without a word.
        test::DialogScript script;
        for (const char* typed : {"1000", "-2.5", ""}) {
            box->setFocus(Qt::OtherFocusReason);
            box->clear();
            type(box, QString::fromLatin1(typed));
            QTest::keyClick(box, Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_FALSE(box->hasFocus()) << typed;
        }
        EXPECT_EQ(script.texts(), QStringList());
    }
}
