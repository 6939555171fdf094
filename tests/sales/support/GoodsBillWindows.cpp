/*
 * Opens the purchase and sales bill windows through the main menu's own actions and works them
 * through their buttons and detail dataset. SetUp seeds the tables and session settings before it
 * shows and wires the main window, so that open can trigger a menu item and fill the header of the
 * bill it finds. The windows share one MDI area, which closeWindows empties at the end of a test.
 */
#include "tests/sales/support/GoodsBillWindows.h"

#include "bills/BillsMenu.h"
#include "bills/base/MyEdit.h"
#include "bills/preturn/uBillInT.h"
#include "bills/purchase/uBillIn.h"
#include "platform/db/Connection.h"
#include "sales/SalesMenu.h"
#include "sales/sreturn/uBillOutT.h"
#include "sales/uBillOut.h"
#include "tests/bills/support/BillChecks.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace test {

namespace {

// A false result means the window is not a T, which lets open try the next bill type. The partner
// edit comes as a member pointer because it is EditSupplier on some windows and EditClient on
// others.
template <typename T> bool fillHeader(bills::TMDIBaseBill* window, bills::TMyEdit* T::*partner)
{
    auto* w = dynamic_cast<T*>(window);
    if (!w) return false;
    (w->*partner)->SetCodeAndName("K1", QStringLiteral("华东五金"));
    w->EditOperationer->SetCodeAndName("Y1", QStringLiteral("王五"));
    w->EditStorage->SetCodeAndName("S1", QStringLiteral("一号仓"));
    w->CurStorageNo = "S1";
    return true;
}

} // namespace

void GoodsBillWindows::SetUp()
{
    for (const char* sql : {
             "insert into Goods (Id, Name, Unit, InPrice) values ('G1', '螺丝', '个', 1)",
             "insert into Goods (Id, Name, Unit, GsProp) values ('SV', '安装费', '次', '服务/劳务')",
             "insert into Storage (Id, Name) values ('S1', '一号仓')",
             "insert into Client (Id, Name, IsSupplier, IsClient, SelInPrice, InPricexs, SelPrice, OutPricexs) "
             "values ('K1', '华东五金', 1, 1, '无', 100, '无', 100)",
             "insert into Operationer (Id, Name) values ('Y1', '王五')",
             "insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, FirstQty, FirstPrice, "
             "FirstSum) values ('G1', 'S1', 100, 1, 100, 100, 1, 100)",
         })
        db().execute(QString::fromUtf8(sql));
    // A reference into the session, so the assignments change the settings the program itself
    // reads.
    core::TAcctSettings& s = core::Session().AcctSettings;
    s.SumDeci = 2;
    s.PriceDeci = 2;
    s.QuantDeci = 2;
    s.TaxRate = 0;
    s.IfExcess = false;
    s.Ischeck = false;
    s.StartDate = QDate(2024, 1, 1);
    main.MarkSessionStarted();
    main.show();
    bills::WireMainWindow(main);
    sales::WireMainWindow(main);
}

void GoodsBillWindows::TearDown()
{
    // SetUp does not assign this setting, so it is put back here for the next user of the session.
    core::Session().AcctSettings.IfTaxPrice = false;
    closeWindows();
    core::Session().CurUserCode.clear();
}

void GoodsBillWindows::closeWindows()
{
    for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
        if (auto* w = dynamic_cast<bills::TMDIBaseBill*>(sub->widget())) w->SetState(0);
    main.MdiArea->closeAllSubWindows();
    // Deletions queued by deleteLater wait for an event loop, so they are delivered by hand here
    // and such windows are gone before the next open searches the list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Expects no other priced bill to be open: the list runs in creation order and the first match is
// returned. Null when no window matches.
bills::TMDIBaseBill* GoodsBillWindows::open(const char* item)
{
    main.Item(QString::fromLatin1(item))->trigger();
    for (QMdiSubWindow* sub : main.MdiArea->subWindowList()) {
        auto* w = dynamic_cast<bills::TMDIBaseBill*>(sub->widget());
        if (!w) continue;
        if (fillHeader(w, &bills::TFrmBillIn::EditSupplier) || fillHeader(w, &bills::TFrmBillInT::EditSupplier) ||
            fillHeader(w, &sales::TFrmBillOut::EditClient) || fillHeader(w, &sales::TFrmBillOutT::EditClient))
            return w;
    }
    return nullptr;
}

void GoodsBillWindows::type(bills::TMDIBaseBill* w, const char* field, const QString& text)
{
    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName(field).setText(text);
    w->AdoqBillDlt.post();
}

// The goods id is set before the first post, which comes with the quantity. The price is typed
// last, so it replaces one filled in earlier.
void GoodsBillWindows::enterLine(bills::TMDIBaseBill* w, const char* goods, const char* quantity, const char* price)
{
    w->AdoqBillDlt.append();
    w->AdoqBillDlt.fieldByName("GoodsId").setText(goods);
    type(w, "Quantity", quantity);
    type(w, "Price", price);
}

void GoodsBillWindows::showStored(bills::TMDIBaseBill* w)
{
    // The window is still used after this click, so outside browse state BtClose leaves the bill,
    // not the window.
    if (w->State != 0) w->BtClose->click();
    w->BtFirst->click();
}

// A failed ASSERT returns from this helper only; the calling test runs on.
void GoodsBillWindows::expectEditRefused(bills::TMDIBaseBill* w, const QString& number,
                                         const std::function<void(bills::TMDIBaseBill*)>& change,
                                         const QString& refusal)
{
    showStored(w);
    ASSERT_EQ(w->EditNo->text(), number);
    w->BtEdit->click();
    ASSERT_EQ(w->State, 2);
    change(w);
    // Taken after the change, so a difference can come only from the save. Clearing the script
    // likewise drops messages raised by the change.
    const auto before = SnapshotTables(db());
    script.clear();
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(w->State, 2);
    EXPECT_EQ(script.texts(), QStringList{refusal});
    EXPECT_EQ(SnapshotDifference(before, SnapshotTables(db())), "");
}

} // namespace test
