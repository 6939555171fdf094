/*
 * Drives the purchase bill window through the main menu and its line data set. SetUp fills the
 * database and wires the main window, which open needs before it can trigger the menu item; header
 * then fills the bill's head, and enterLine and type post lines through the fields' text setters.
 * TearDown closes what a test left open.
 */
#include "tests/bills/purchase/PurchaseWindow.h"

#include "bills/BillsMenu.h"
#include "platform/db/FaultInjection.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace test {

void PurchaseWindowTest::SetUp()
{
    InstallPurchaseData(db());
    core::TAcctSettings& s = core::Session().AcctSettings;
    // Sums are expected at two decimals, so 15 × 3.5 × 0.9 × 1.13 = 53.3925 is checked as 53.39.
    s.SumDeci = 2;
    s.PriceDeci = 2;
    s.QuantDeci = 2;
    main.MarkSessionStarted();
    main.show();
    bills::WireMainWindow(main);
}

void PurchaseWindowTest::TearDown()
{
    db::faults::reset();
    closeWindows();
    core::Session().CurUserCode.clear(); // no exit question for the main window
}

void PurchaseWindowTest::closeWindows()
{
    // State 0 is what a saved bill shows; it is set first so that no window is closed in the
    // middle of entry or editing.
    for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
        if (auto* w = dynamic_cast<bills::TFrmBillIn*>(sub->widget())) w->SetState(0);
    main.MdiArea->closeAllSubWindows();
    // Runs pending deletions now, since no event loop does it between two steps of a test; open
    // would otherwise risk finding the old window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bills::TFrmBillIn* PurchaseWindowTest::open()
{
    main.Item(QStringLiteral("Nin"))->trigger();
    // Takes the first purchase window in the list, so a test that wants a fresh one calls
    // closeWindows beforehand.
    for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
        if (auto* w = dynamic_cast<bills::TFrmBillIn*>(sub->widget())) return w;
    return nullptr;
}

void PurchaseWindowTest::header(bills::TFrmBillIn* w, const QString& supplier, const QString& storage)
{
    w->EditSupplier->SetCodeAndName(
        supplier, db().scalar("select Name from Client where Id = :s", {{":s", supplier}}).toString());
    w->EditOperationer->SetCodeAndName("Y1", QStringLiteral("王五"));
    w->EditStorage->SetCodeAndName(storage,
                                   db().scalar("select Name from Storage where Id = :s", {{":s", storage}}).toString());
    w->CurStorageNo = storage;
}

void PurchaseWindowTest::enterLine(bills::TFrmBillIn* w, const QString& code, const QString& quantity)
{
    w->AdoqBillDlt.append();
    w->AdoqBillDlt.fieldByName("GoodsId").setText(code);
    if (!quantity.isEmpty()) type(w, "Quantity", quantity);
}

void PurchaseWindowTest::type(bills::TFrmBillIn* w, const QString& field, const QString& text)
{
    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName(field).setText(text);
    w->AdoqBillDlt.post();
}

double PurchaseWindowTest::cell(bills::TFrmBillIn* w, const QString& field) const
{
    return w->AdoqBillDlt.fieldByName(field).asFloat();
}

} // namespace test
