// Closing the program while bills are being typed: each window with unsaved entries asks its own
// question first, and a window that is to stay keeps the program running with its entries.

#include "bills/base/uMDIBaseBill.h"
#include "framework/bases/uMDIBase.h"
#include "tests/app/BillWindowFixture.h"

#include <QMdiArea>

namespace
{

using ShutdownTest = test::BillWindowFixture;

const QString kUnsaved = QStringLiteral("数据未存盘，是否退出？");
const QString kExit = QStringLiteral("确定退出Velmo进销存管理系统？");

} // namespace

TEST_F(ShutdownTest, EachWindowWithUnsavedEntriesAsksBeforeTheProgramDoes)
{
    bills::TMDIBaseBill* bill = openBill(QStringLiteral("Nin"));
    ASSERT_TRUE(bill);
    fillHeader(bill);
    bill->AdoqBillDlt.append();
    bill->AdoqBillDlt.fieldByName("GoodsId").setText("G1");
    auto* receipt = dynamic_cast<framework::TMDIBase*>(openItem(QStringLiteral("NFundGet")));
    ASSERT_TRUE(receipt);
    ASSERT_EQ(bill->State, 1);
    ASSERT_EQ(receipt->State, 1);

    const struct {
        QList<QMessageBox::StandardButton> answers;
        QStringList asked;
    } cases[] = {
        // "否" to the first window: nothing else is asked, the program and its windows stay.
        {{QMessageBox::No}, {kUnsaved}},
        // "是" to the first, "否" to the second: the program stays.
        {{QMessageBox::Yes, QMessageBox::No}, {kUnsaved, kUnsaved}},
        // Both may go; "否" to the program's own question keeps it running.
        {{QMessageBox::Yes, QMessageBox::Yes, QMessageBox::No}, {kUnsaved, kUnsaved, kExit}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked.join(u'/').toStdString());
        script.clear();
        for (QMessageBox::StandardButton b : c.answers)
            script.answer(b);
        EXPECT_FALSE(main->close());
        EXPECT_EQ(script.texts(), c.asked);
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(main->MdiArea->subWindowList().size(), 2);
        EXPECT_EQ(lines(bill), QStringList{"G1:1"}) << "the typed line is still there";
        EXPECT_EQ(bill->State, 1);
    }
}
